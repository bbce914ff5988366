// The profile parser: text in, lines and values out, damaged lines reported and kept.
#include <algorithm>
#include <cstdint>

#include "prof_internal.h"

namespace hprof_detail {

namespace {

enum class In { none, app, ignored }; // where the parser stands: before any section, in one, in a damaged one
enum class Hex { ok, bad, odd };

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Blanks may stand between pairs but not inside one: "01 02" is ok, "0 1" is bad, "012" is odd. No
// digits at all is ok too, a value of zero bytes.
Hex check_hex(std::string_view s) {
    bool half = false; // one digit of a pair seen
    for (const char c : s) {
        if (is_blank(c)) {
            if (half) return Hex::bad;
        } else if (hex_digit(c) < 0) {
            return Hex::bad;
        } else {
            half = !half;
        }
    }
    return half ? Hex::odd : Hex::ok;
}

// Trims the blanks around a name and records only offsets into raw: "[ AB ]" with from 1 and to 5
// gives name_pos 2 and name_len 2. A name of blanks alone ends with length 0, which the caller
// refuses.
Line named(std::string_view raw, size_t from, size_t to, LineKind kind) {
    while (from < to && is_blank(raw[from]))
        ++from;
    while (to > from && is_blank(raw[to - 1]))
        --to;
    return Line{{}, uint32_t(from), uint32_t(to - from), 0, kind};
}

// Carries the current section from line to line, so the lines must come in file order. It keeps a
// reference to the sink, which has to outlive it.
class Parser {
  public:
    explicit Parser(const WarnSink& warn) : warn_(warn) {}

    // What the line is and where its name and value lie; the caller gives it its text.
    Line classify(std::string_view raw, unsigned number) {
        raw_ = raw;
        // Positions within a line are kept in 32 bits.
        if (raw.size() > UINT32_MAX) return damaged(number, "line too long; line ignored");
        size_t b = 0, e = raw.size();
        while (b < e && is_blank(raw[b]))
            ++b;
        while (e > b && is_blank(raw[e - 1]))
            --e;
        if (b == e || raw[b] == ';' || raw[b] == '#') return Line{};

        if (raw[b] == '[') {
            // Set before the checks, so that each early return below leaves the section ignored;
            // only a line that passes them all opens it.
            in_ = In::ignored;
            const size_t close = raw.find(']', b);
            // A missing ']' gives npos, which this comparison catches as well.
            if (close >= e) return damaged(number, "section line without ']'; section ignored", true);
            if (close + 1 != e)
                return damaged(number, "text after ']' in section line; section ignored", true);
            Line line = named(raw, b + 1, close, LineKind::section);
            if (line.name_len == 0) return damaged(number, "empty application name; section ignored", true);
            if (!valid_name(raw.substr(line.name_pos, line.name_len), false))
                return damaged(number, "bad application name; section ignored", true);
            in_ = In::app;
            return line;
        }
        if (in_ == In::ignored) return Line{}; // its section line had the warning

        // The first '=' ends the name; a later one falls among the digits and makes them bad, as
        // in "A=B=01".
        const size_t eq = raw.find('=', b);
        if (eq >= e) return damaged(number, "neither a section nor a value; line ignored");
        if (in_ == In::none) return damaged(number, "value outside any section; line ignored");
        Line line = named(raw, b, eq, LineKind::value);
        if (line.name_len == 0) return damaged(number, "empty key name; line ignored");
        if (!valid_name(raw.substr(line.name_pos, line.name_len), true))
            return damaged(number, "bad key name; line ignored");
        // The digits come last, so a bad_value line has a valid name by which Document::set can
        // find and replace it.
        switch (check_hex(raw.substr(eq + 1))) {
        case Hex::bad: return bad_value(raw, number, "bad hexadecimal value; line ignored", line);
        case Hex::odd: return bad_value(raw, number, "odd number of hexadecimal digits; line ignored", line);
        case Hex::ok: break;
        }
        line.hex_pos = uint32_t(eq + 1);
        return line;
    }

  private:
    Line damaged(unsigned number, std::string_view why, bool section = false) {
        warn_(number, why, raw_);
        return Line{{}, 0, 0, 0, section ? LineKind::bad_section : LineKind::other};
    }
    // A value line of a good name whose digits are damaged: a save of its key replaces it.
    Line bad_value(std::string_view raw, unsigned number, std::string_view why, Line line) {
        warn_(number, why, raw);
        line.kind = LineKind::bad_value;
        return line;
    }

    const WarnSink& warn_;
    std::string_view raw_; // the line being classified
    In in_ = In::none;
};

} // namespace

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// Refuses what the parser would trim, split or take for another kind of line. The key-only test is
// not needed for application names, since they follow a '['.
bool valid_name(std::string_view name, bool is_key) {
    if (name.empty() || is_blank(name.front()) || is_blank(name.back())) return false;
    if (is_key && (name.front() == ';' || name.front() == '#' || name.front() == '[')) return false;
    for (const char c : name) {
        // Unsigned, so that bytes from 0x80 up, as in UTF-8 names, are not taken for control
        // characters where char is signed.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f || c == ']' || c == '=') return false;
    }
    return true;
}

size_t hex_length(std::string_view hex) {
    size_t digits = 0;
    for (const char c : hex)
        digits += hex_digit(c) >= 0;
    return digits / 2;
}

// Writes at most cb bytes but returns the full length, so a caller can tell that buf was too
// small: "0a1f" with cb 1 stores 0x0a and returns 2.
size_t decode_hex(std::string_view hex, void* buf, size_t cb) {
    auto* out = static_cast<unsigned char*>(buf);
    size_t n = 0;
    int high = -1;
    for (const char c : hex) {
        const int d = hex_digit(c);
        if (d < 0) continue;
        if (high < 0) {
            high = d;
            continue;
        }
        if (n < cb) out[n] = static_cast<unsigned char>(high << 4 | d);
        ++n;
        high = -1;
    }
    return n;
}

std::string format_value(std::string_view key, std::string_view bytes) {
    static constexpr char k_digits[] = "0123456789abcdef";
    std::string out;
    // Nine bytes make 18 digits in three groups, each led by a space; with the key and " =" that
    // is key.size() + 23, just what is reserved.
    out.reserve(key.size() + 3 + bytes.size() * 2 + bytes.size() / 4);
    out.append(key);
    out += " =";
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i % 4 == 0) out += ' ';
        const auto u = static_cast<unsigned char>(bytes[i]);
        out += k_digits[u >> 4];
        out += k_digits[u & 15];
    }
    return out;
}

Document parse(std::string_view text, const WarnSink& warn) {
    Document doc;
    std::vector<Line>& lines = doc.lines();
    // Left in place, the mark would hide a '[' at the start of the first line.
    if (text.starts_with(k_bom)) {
        text.remove_prefix(k_bom.size());
        doc.bom = true;
    }
    Parser parser(warn);
    // At most one entry a line: the vector grows once.
    lines.reserve(size_t(std::count(text.begin(), text.end(), '\n')) + 1);
    // Counts lines of the file, not entries, because a joined run is one entry.
    unsigned number = 0;
    // A final LF starts no further line, so the LF that text() puts at the end does not add a
    // blank line at each save.
    for (size_t pos = 0; pos < text.size();) {
        const size_t end = text.find('\n', pos);
        std::string_view raw =
            text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
        pos = end == std::string_view::npos ? text.size() : end + 1;
        // The CR of a CRLF is dropped here and text() writes LF alone.
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        Line line = parser.classify(raw, ++number);
        // Runs of comments and blank lines share one entry: a big file of them stays small.
        if (line.kind == LineKind::other && !lines.empty() && lines.back().kind == LineKind::other) {
            lines.back().text += '\n';
            lines.back().text += raw;
        } else {
            // The text must be exactly the raw line, since the offsets from classify count from
            // its start.
            line.text.assign(raw);
            lines.push_back(std::move(line));
        }
    }
    doc.reindex();
    return doc;
}

} // namespace hprof_detail
