// Environment values: the process's environment, then the SET lines of the boot CONFIG.SYS as read.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "fs_internal.h"
#include "host/hsys.h"
#include "sys_internal.h"
#include "sys_lines.h"

namespace hsys_detail {

namespace {

// Looks a name up in the process's environment first, then among the SET lines of the boot
// CONFIG.SYS text kept by boot_config(). getenv_string wraps that text in a TextSource,
// config_sys_scan has split_lines cut it into lines, and config_sys_set_line tests them one by one
// until the first match stops the walk.
constexpr std::string_view k_blanks = " \t";

std::string_view skip_blanks(std::string_view s) {
    const size_t i = s.find_first_not_of(k_blanks);
    return i == std::string_view::npos ? std::string_view() : s.substr(i);
}

} // namespace

bool config_sys_set_line(std::string_view line, std::string_view name, std::string_view& value) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
        line.remove_suffix(1);
    line = skip_blanks(line);
    // Four bytes are the least that hold SET and one blank, so line[3] can be read; "SETX=1" fails
    // on that blank.
    if (line.size() < 4 || !hfs_detail::iequals(line.substr(0, 3), "SET") ||
        k_blanks.find(line[3]) == std::string_view::npos)
        return false;
    line = skip_blanks(line.substr(4));
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos) return false;
    std::string_view key = line.substr(0, eq);
    // "SET DPATH =C:\VEM" still names DPATH, while blanks after the '=' stay in the value.
    while (!key.empty() && k_blanks.find(key.back()) != std::string_view::npos)
        key.remove_suffix(1);
    if (key.empty() || !hfs_detail::iequals(key, name)) return false;
    // A view into the caller's line, good only while that buffer is unchanged; config_sys_scan
    // copies it before the next read.
    value = line.substr(eq + 1);
    return true;
}

int config_sys_scan(ByteSource& src, const std::string& label, std::string_view name, std::string& value,
                    bool& found, size_t line_max) {
    found = false;
    std::vector<char> buf(line_max);
    // 65536 reads as "64 KiB", 1000 as "1000 bytes".
    const std::string longest =
        line_max % 1024 == 0 ? std::to_string(line_max >> 10) + " KiB" : std::to_string(line_max) + " bytes";
    // With no byte limit here EFBIG cannot come back, so a nonzero err is a failed read.
    const int err = split_lines(
        src, buf.data(), buf.size(), UINT64_MAX, [&](std::string_view line, unsigned number, bool whole) {
            std::string_view v;
            if (!config_sys_set_line(line, name, v)) return true;
            if (!whole) {
                // Its value cannot be had whole: a later line may still
                // give one.
                warn_once(label + ":" + std::to_string(number),
                          "the SET line of " + shown(name) + " is longer than " + longest + "; ignored");
                return true;
            }
            value.assign(v);
            found = true;
            return false;
        });
    return found ? 0 : err;
}

bool getenv_string(const char* name, std::string& value) {
    if (name == nullptr || *name == '\0' || std::strchr(name, '=') != nullptr) return false;
    // A variable set to nothing still counts as found and hides a SET line of the same name.
    if (const char* v = std::getenv(name)) {
        value = v;
        return true;
    }
    const BootConfig& c = boot_config();
    if (!c.read) return false;
    TextSource src(c.text);
    bool found = false;
    config_sys_scan(src, c.native, name, value, found); // memory is never a failed read
    return found;
}

} // namespace hsys_detail
