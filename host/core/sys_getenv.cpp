// Environment values: the process's environment, then the SET lines of the boot CONFIG.SYS.
#include <cstdlib>
#include <cstring>

#include "fs_internal.h"
#include "host/hsys.h"
#include "sys_internal.h"

namespace hsys_detail {

namespace {

constexpr std::string_view k_blanks = " \t";

std::string_view skip_blanks(std::string_view s) {
    const size_t i = s.find_first_not_of(k_blanks);
    return i == std::string_view::npos ? std::string_view() : s.substr(i);
}

} // namespace

bool config_sys_lookup(std::string_view text, std::string_view name, std::string& value) {
    while (!text.empty()) {
        const size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
            line.remove_suffix(1);

        line = skip_blanks(line);
        if (line.size() < 4 || !hfs_detail::iequals(line.substr(0, 3), "SET") ||
            k_blanks.find(line[3]) == std::string_view::npos)
            continue;
        line = skip_blanks(line.substr(4));
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        std::string_view key = line.substr(0, eq);
        while (!key.empty() && k_blanks.find(key.back()) != std::string_view::npos)
            key.remove_suffix(1);
        if (!key.empty() && hfs_detail::iequals(key, name)) {
            value.assign(line.substr(eq + 1));
            return true;
        }
    }
    return false;
}

bool getenv_string(const char* name, std::string& value) {
    if (name == nullptr || *name == '\0' || std::strchr(name, '=') != nullptr) return false;
    if (const char* v = std::getenv(name)) {
        value = v;
        return true;
    }
    const HostEnv& e = env();
    if (e.boot == 0) return false;
    const std::string config = hfs_detail::resolve_parts(e.drives[e.boot - 1].root, {"CONFIG.SYS"}, 1);
    std::string text;
    if (read_file(config, text) != 0) return false;
    return config_sys_lookup(text, name, value);
}

} // namespace hsys_detail

HOST_API int hsys_getenv(const char* name, char* buf, size_t cb) {
    if (buf == nullptr && cb != 0) return HFS_ERR_INVALID_PARAMETER;
    if (cb != 0) buf[0] = '\0';
    if (name == nullptr || *name == '\0' || std::strchr(name, '=') != nullptr)
        return HFS_ERR_INVALID_PARAMETER;
    std::string value;
    if (!hsys_detail::getenv_string(name, value)) return HFS_ERR_NOT_FOUND;
    return hfs_detail::copy_out(value, buf, cb);
}
