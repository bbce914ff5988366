// Who the host serves: the program's name, which prefixes every message of the host and names
// its folders, and the environment variable that names the host environment folder.
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "host/hsys.h"
#include "sys_internal.h"

namespace hsys_detail {
namespace {

// Set once at start, before any other thread runs; read-only afterwards.
char g_program[32] = "host";
char g_host_var[64] = "";

void copy_name(char* dst, size_t cb, const char* src) {
    if (src == nullptr || *src == '\0') return;
    std::snprintf(dst, cb, "%s", src);
}

} // namespace

void set_identity(const char* program, const char* host_dir_var) {
    copy_name(g_program, sizeof g_program, program);
    copy_name(g_host_var, sizeof g_host_var, host_dir_var);
}

const char* program_name() {
    return g_program;
}

const char* host_dir_variable() {
    return g_host_var[0] != '\0' ? g_host_var : nullptr;
}

void report(const char* format, ...) {
    char text[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    // One call, so that lines from several threads never interleave.
    std::fprintf(stderr, "%s: %s\n", g_program, text);
}

} // namespace hsys_detail

HOST_API void hsys_set_identity(const char* program, const char* host_dir_var) {
    hsys_detail::set_identity(program, host_dir_var);
}
