// Parsers of the swap drive's system tree: /proc/swaps, /proc/meminfo, /proc/vmstat and the
// zram device's attributes. Text in, record out; nothing is read here.
#include <cstdint>

#include "swap_tree.h"
#include "text_trim.h"

namespace hswap_detail {

namespace {

// Turns the text of a few kernel files into records, with small helpers that take words off either
// end of a string_view. Those views point into the caller's text, so a name is copied only when it
// is stored. Parsers that need many lines go through each_line, whose callback returns false to
// stop early. Figures pass through digits, which refuses signs, blanks and overflow. On failure
// parse_number and parse_enabled leave their output as it was, while parse_mm_stat, parse_vmstat
// and parse_algorithm leave it cleared.
bool blank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

using htext_detail::trim;

// Calls fn(line) for each line, without its LF.
template <typename Fn> void each_line(std::string_view text, Fn&& fn) {
    // A final LF opens no extra line: "a\nb\n" gives two calls, and empty text gives none. An
    // empty line in between is still passed on.
    while (!text.empty()) {
        const size_t nl = text.find('\n');
        if (!fn(text.substr(0, nl))) return;
        if (nl == std::string_view::npos) return;
        text.remove_prefix(nl + 1);
    }
}

// Unsigned decimal digits, all of s; false on anything else or on overflow past max.
bool digits(std::string_view s, uint64_t& v, uint64_t max = UINT64_MAX) {
    // UINT64_MAX has 20 digits, so longer input is refused even if it is only leading zeros. v is
    // written on success alone.
    if (s.empty() || s.size() > 20) return false;
    uint64_t x = 0;
    for (const char c : s) {
        if (c < '0' || c > '9') return false;
        const uint64_t d = uint64_t(c - '0');
        // Tested before multiplying, so x never wraps. With max 25 and x = 2, d = 5 gives
        // (25-5)/10 = 2 and passes; d = 6 gives 1 and fails. max must be at least 9, or max - d
        // would itself wrap.
        if (x > (max - d) / 10) return false;
        x = x * 10 + d;
    }
    v = x;
    return true;
}

bool signed_digits(std::string_view s, int& v) {
    bool negative = false;
    if (!s.empty() && s.front() == '-') negative = true, s.remove_prefix(1);
    uint64_t x = 0;
    // The bound is 2147483648, the magnitude of the lowest int, so "-2147483648" passes; the next
    // test refuses that number without its minus. A lone "-" fails because digits refuses an empty
    // string.
    if (!digits(s, x, uint64_t(INT32_MAX) + 1)) return false;
    if (!negative && x > uint64_t(INT32_MAX)) return false;
    // Negated as int64_t, since 2147483648 does not fit an int before its sign is applied.
    v = negative ? int(-int64_t(x)) : int(x);
    return true;
}

// The next word of s (blanks before it skipped), taken off s.
std::string_view next_word(std::string_view& s) {
    // At the end of s the word comes back empty, which digits refuses, so callers need no separate
    // test for a missing column.
    size_t i = 0;
    while (i < s.size() && blank(s[i]))
        ++i;
    size_t j = i;
    while (j < s.size() && !blank(s[j]))
        ++j;
    const std::string_view w = s.substr(i, j - i);
    s.remove_prefix(j);
    return w;
}

// The last word of s, taken off s.
std::string_view last_word(std::string_view& s) {
    // Trimmed first, or trailing blanks would yield an empty word. The blank before the word stays
    // on s until the next call trims it.
    s = trim(s);
    size_t i = s.size();
    while (i > 0 && !blank(s[i - 1]))
        --i;
    const std::string_view w = s.substr(i);
    s.remove_suffix(s.size() - i);
    return w;
}

// Largest count of KiB that can still be multiplied by 1024 without wrapping a uint64_t.
constexpr uint64_t k_max_kb = UINT64_MAX / 1024;

} // namespace

bool parse_proc_swaps(std::string_view text, ProcSwaps& out) {
    out = {};
    bool header = false;
    unsigned number = 0;
    each_line(text, [&](std::string_view raw) {
        // Counts the header and empty lines too, so first_bad is the line's place in the file,
        // from 1.
        ++number;
        std::string_view line = trim(raw);
        if (!header) {
            // Only the very first line may be the header. Anything else there, even an empty line,
            // ends the walk with header still false.
            if (next_word(line) != "Filename") return false;
            header = true;
            return true;
        }
        if (line.empty()) return true;
        // From the right, so that a name that kept a blank still parses.
        ProcSwap a;
        // The order of these declarations matters, as each call shortens line. "/dev/sda2
        // partition 8000 16 -2" gives up -2, 16, 8000 and partition in turn, and what is left is
        // the name.
        const std::string_view prio = last_word(line), used = last_word(line), size = last_word(line),
                               type = last_word(line);
        const std::string_view name = trim(line);
        // Missing columns arrive as empty words and fail here. Requiring used <= size means that
        // size minus used cannot wrap below zero.
        const bool ok = !name.empty() && digits(size, a.size_kb, k_max_kb) &&
                        digits(used, a.used_kb, k_max_kb) && signed_digits(prio, a.priority) &&
                        (type == "partition" || type == "file") && a.used_kb <= a.size_kb;
        if (!ok) {
            if (out.bad++ == 0) out.first_bad = number;
            return true;
        }
        a.type = type == "partition" ? HSWAP_PARTITION : HSWAP_FILE;
        a.name.assign(name.substr(0, HSWAP_NAME_SIZE - 1));
        // Areas past this count are dropped without being added to bad.
        if (out.areas.size() < 1024) out.areas.push_back(std::move(a)); // more is no kernel's
        return true;
    });
    return header;
}

void parse_meminfo(std::string_view text, MemInfo& out) {
    out = {};
    struct Field {
        std::string_view key;
        bool MemInfo::*has;
        uint64_t MemInfo::*value;
    };
    static constexpr Field fields[] = {
        {"MemAvailable:", &MemInfo::has_available, &MemInfo::available_kb},
        {"MemFree:", &MemInfo::has_free, &MemInfo::free_kb},
        {"SwapTotal:", &MemInfo::has_total, &MemInfo::swap_total_kb},
        {"SwapFree:", &MemInfo::has_swap_free, &MemInfo::swap_free_kb},
        {"Zswap:", &MemInfo::has_zswap, &MemInfo::zswap_kb},
        {"Zswapped:", &MemInfo::has_zswapped, &MemInfo::zswapped_kb},
    };
    each_line(text, [&](std::string_view line) {
        for (const Field& f : fields) {
            // The keys include their colon, so "Zswap:" does not match a "Zswapped:" line. The
            // first line that parses wins; one with a bad number leaves the flag down, and a later
            // line may still fill it.
            if (out.*f.has || line.substr(0, f.key.size()) != f.key) continue;
            std::string_view rest = line.substr(f.key.size());
            const std::string_view number = next_word(rest);
            const std::string_view unit = trim(rest);
            uint64_t v = 0;
            if ((unit.empty() || unit == "kB") && digits(number, v, k_max_kb)) {
                out.*f.value = v;
                out.*f.has = true;
            }
        }
        return true;
    });
}

bool parse_mm_stat(std::string_view text, MmStat& out) {
    out = {};
    const size_t nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    // In the order of the file's columns; further columns on the line are ignored.
    uint64_t* const slots[] = {&out.orig, &out.compr, &out.mem_used, &out.mem_limit, &out.mem_used_max};
    for (uint64_t* slot : slots)
        if (!digits(next_word(line), *slot)) {
            // Slots filled before the bad column are wiped too, so a caller does not get half a
            // record.
            out = {};
            return false;
        }
    return true;
}

bool parse_vmstat(std::string_view text, VmStat& out) {
    out = {};
    bool in = false, outgoing = false;
    each_line(text, [&](std::string_view line) {
        const std::string_view key = next_word(line);
        bool* have = key == "pswpin" ? &in : key == "pswpout" ? &outgoing : nullptr;
        // Skips other keys, and repeats of a key already read.
        if (have == nullptr || *have) return true;
        uint64_t v = 0;
        if (!digits(trim(line), v)) return true;
        (key == "pswpin" ? out.pswpin : out.pswpout) = v;
        *have = true;
        // Stops the walk once both figures are in.
        return !(in && outgoing);
    });
    if (!(in && outgoing)) out = {};
    return in && outgoing;
}

bool parse_number(std::string_view text, uint64_t& out) {
    const size_t nl = text.find('\n');
    // Text after the first line is refused: "4096\n" passes, "4096\n1" does not.
    if (nl != std::string_view::npos && !trim(text.substr(nl + 1)).empty()) return false;
    return digits(trim(text.substr(0, nl)), out);
}

bool parse_algorithm(std::string_view text, std::string& out) {
    out.clear();
    std::string_view line = trim(text.substr(0, text.find('\n')));
    const size_t open = line.find('[');
    if (open != std::string_view::npos) {
        // Searched from the opening bracket on, so a stray ']' before it cannot end the name.
        const size_t close = line.find(']', open);
        if (close == std::string_view::npos) return false;
        line = trim(line.substr(open + 1, close - open - 1));
    } else if (line.find_first_of(" \t") != std::string_view::npos) {
        return false; // several names and none chosen
    }
    // A name too long is refused, not cut, since a shortened one could read as another algorithm.
    if (line.empty() || line.size() >= HSWAP_ALGORITHM_SIZE) return false;
    for (const char c : line)
        if (c < '!' || c > '~' || c == '[' || c == ']') return false;
    out.assign(line);
    return true;
}

bool parse_enabled(std::string_view text, bool& on) {
    const std::string_view v = trim(text.substr(0, text.find('\n')));
    // The comma sets on and then returns true in one statement.
    if (v == "Y" || v == "y" || v == "1") return on = true, true;
    if (v == "N" || v == "n" || v == "0") return on = false, true;
    return false;
}

int zram_index(std::string_view name) {
    constexpr std::string_view prefix = "/dev/zram";
    if (name.substr(0, prefix.size()) != prefix) return -1;
    const std::string_view number = name.substr(prefix.size());
    uint64_t n = 0;
    // The kernel names them zram0, zram1...: "zram06" is no such device.
    if (number.size() > 1 && number.front() == '0') return -1;
    // The bound keeps the result within an int. "/dev/zram" with no number and "/dev/zram1p1" both
    // end here as -1.
    if (!digits(number, n, 1u << 20)) return -1;
    return int(n);
}

} // namespace hswap_detail
