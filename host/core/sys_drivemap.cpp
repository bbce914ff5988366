// The `drives` file of the host folder: parsing it into the drive table and the boot drive.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "sys_internal.h"

namespace hsys_detail {

const char* const k_default_drive_map =
    "# Talmo drive map: one drive a line; '#' starts a comment.\n"
    "#   X: FOLDER        drive X: shows FOLDER (absolute, or relative to this folder)\n"
    "#   X: swap [FILE]   drive X: holds SWAPPER.DAT, the swap space in use, read from the\n"
    "#                    running system (the default), from FILE like /proc/meminfo, or\n"
    "#                    from a folder that holds proc/ and sys/ as the system does\n"
    "#   boot X:          the boot drive, whose CONFIG.SYS holds SET lines\n"
    "C: drive_c\n"
    "S: swap\n"
    "Z: /\n"
    "boot C:\n";

namespace {

namespace fs = std::filesystem;

constexpr std::string_view k_blanks = " \t\r\v\f";

std::string_view trim(std::string_view s) {
    const size_t b = s.find_first_not_of(k_blanks);
    if (b == std::string_view::npos) return {};
    return s.substr(b, s.find_last_not_of(k_blanks) - b + 1);
}

bool iequals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto fold = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
        if (fold(a[i]) != fold(b[i])) return false;
    }
    return true;
}

// "X:" -> 1..26, anything else 0.
unsigned drive_token(std::string_view t) {
    if (t.size() != 2 || t[1] != ':') return 0;
    const char c = t[0];
    if (c >= 'A' && c <= 'Z') return unsigned(c - 'A') + 1;
    if (c >= 'a' && c <= 'z') return unsigned(c - 'a') + 1;
    return 0;
}

std::string drive_name(unsigned n) {
    return std::string(1, char('A' + n - 1)) + ":";
}

std::string absolute_from(const std::string& base, std::string_view p) {
    fs::path path(p);
    if (path.is_relative()) path = fs::path(base) / path;
    std::string s = path.lexically_normal().string();
    while (s.size() > 1 && s.back() == '/')
        s.pop_back();
    return s;
}

constexpr unsigned k_max_warnings = 20; // a file of garbage must not flood the terminal
constexpr size_t k_echo = 100;          // bytes of a path from the file shown in a warning

struct Parser {
    const std::string& label;
    HostEnv& env;
    const DriveMapSink& sink;
    unsigned boot_letter = 0;
    unsigned boot_line = 0;
    unsigned warnings = 0;

    void warn(unsigned line, const std::string& message) {
        if (++warnings <= k_max_warnings) sink(line, message);
    }
    void finish() {
        if (warnings > k_max_warnings)
            sink(0, std::to_string(warnings - k_max_warnings) + " more lines in error ignored");
    }

    void folder(unsigned n, unsigned line, std::string_view target) {
        const std::string alias = absolute_from(env.host_dir, target);
        struct stat st {};
        if (::stat(alias.c_str(), &st) != 0) {
            const int err = errno;
            warn(line, "drive " + drive_name(n) + " folder " + shown(alias, k_echo) +
                           (err == ENOENT || err == ENOTDIR ? std::string(" does not exist")
                                                            : std::string(": ") + std::strerror(err)) +
                           "; entry ignored");
            return;
        }
        if (!S_ISDIR(st.st_mode)) {
            warn(line,
                 "drive " + drive_name(n) + " " + shown(alias, k_echo) + " is not a folder; entry ignored");
            return;
        }
        std::error_code ec;
        const fs::path real = fs::canonical(alias, ec);
        if (ec) {
            warn(line, "drive " + drive_name(n) + " folder " + shown(alias, k_echo) + ": " + ec.message() +
                           "; entry ignored");
            return;
        }
        Drive& d = env.drives[n - 1];
        d.kind = DriveKind::folder;
        d.root = real.string();
        d.alias = alias;
    }

    void swap(unsigned n, unsigned line, std::string_view file) {
        Drive& d = env.drives[n - 1];
        d.kind = DriveKind::swap;
        d.meminfo = file.empty() ? std::string("/proc/meminfo") : absolute_from(env.host_dir, file);
        // Kept all the same: the file may become readable, and until then queries fail.
        const std::string what = "drive " + drive_name(n) + " swap file " + shown(d.meminfo, k_echo);
        struct stat st {};
        if (::stat(d.meminfo.c_str(), &st) != 0 || ::access(d.meminfo.c_str(), R_OK) != 0)
            warn(line, what + " cannot be read: " + std::strerror(errno));
        else if (!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) // a folder holds a system tree
            warn(line, what + " is " + file_kind(st.st_mode) +
                           ", not a regular file: the swap file counts as missing while it is one");
    }

    void drive_entry(unsigned n, unsigned line, std::string_view rest) {
        if (env.drives[n - 1].kind != DriveKind::none) {
            warn(line, "drive " + drive_name(n) + " given twice; entry ignored");
            return;
        }
        const size_t word_end = rest.find_first_of(k_blanks);
        if (iequals(rest.substr(0, word_end), "swap"))
            swap(n, line,
                 word_end == std::string_view::npos ? std::string_view() : trim(rest.substr(word_end)));
        else
            folder(n, line, rest);
    }

    void boot_entry(unsigned n, unsigned line) {
        if (boot_letter != 0) {
            warn(line, "boot drive given twice; entry ignored");
            return;
        }
        boot_letter = n;
        boot_line = line;
    }

    void parse_line(std::string_view raw, unsigned line) {
        const std::string_view text = trim(raw.substr(0, raw.find('#')));
        if (text.empty()) return;
        const size_t end = text.find_first_of(k_blanks);
        const std::string_view first = text.substr(0, end);
        const std::string_view rest =
            end == std::string_view::npos ? std::string_view() : trim(text.substr(end));
        if (const unsigned n = drive_token(first); n != 0 && !rest.empty()) {
            drive_entry(n, line, rest);
        } else if (const unsigned b = drive_token(rest); iequals(first, "boot") && b != 0) {
            boot_entry(b, line);
        } else {
            warn(line,
                 "line not understood (expected 'X: folder', 'X: swap [file]' or 'boot X:'); entry ignored");
        }
    }

    // Only a folder drive can boot: the boot drive holds CONFIG.SYS.
    void settle_boot() {
        const auto is_folder = [&](unsigned n) { return env.drives[n - 1].kind == DriveKind::folder; };
        if (boot_letter != 0) {
            if (is_folder(boot_letter)) {
                env.boot = boot_letter;
                return;
            }
            warn(boot_line,
                 "boot drive " + drive_name(boot_letter) + " is not a folder drive; entry ignored");
        }
        env.boot = 0;
        if (is_folder(3)) {
            env.boot = 3;
            return;
        }
        for (unsigned n = 1; n <= 26; ++n)
            if (is_folder(n)) {
                env.boot = n;
                return;
            }
        warn(0, "no folder drive is mapped, so there is no boot drive and no CONFIG.SYS");
    }
};

} // namespace

void parse_drive_map(std::string_view text, const std::string& label, HostEnv& env,
                     const DriveMapSink* sink) {
    const DriveMapSink to_stderr = [&](unsigned line, const std::string& message) {
        warn(label, line, message);
    };
    Parser p{label, env, sink != nullptr ? *sink : to_stderr};
    unsigned line = 0;
    while (!text.empty() || line == 0) {
        const size_t nl = text.find('\n');
        p.parse_line(text.substr(0, nl), ++line);
        if (nl == std::string_view::npos) break;
        text.remove_prefix(nl + 1);
    }
    p.settle_boot();
    p.finish();
}

} // namespace hsys_detail
