// Test hooks of the system services: environment values, a fresh host environment and a
// cleared quit request.
#include <cstring>

#include "fs_internal.h"
#include "htesting.h"
#include "sys_internal.h"
#include "thread_internal.h"

int hsys_getenv(const char* name, char* buf, size_t cb) {
    if (buf == nullptr && cb != 0) return HFS_ERR_INVALID_PARAMETER;
    if (cb != 0) buf[0] = '\0';
    if (name == nullptr || *name == '\0' || std::strchr(name, '=') != nullptr)
        return HFS_ERR_INVALID_PARAMETER;
    std::string value;
    if (!hsys_detail::getenv_string(name, value)) return HFS_ERR_NOT_FOUND;
    return hfs_detail::copy_out(value, buf, cb);
}

void hsys_reload_for_tests(void) {
    hsys_detail::reload_env();
}

void hsys_unload_for_tests(void) {
    hsys_detail::unload_env();
}

void hthr_reset_quit_for_tests(void) {
    hthr_detail::reset_quit();
}
