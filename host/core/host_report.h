// The host's messages on standard error and the program it serves, for every layer of the host.
#pragma once

namespace hsys_detail {

// The program's name ("host" until the program gives its own) and the variable that names the
// host environment folder (null until given).
void set_identity(const char* program, const char* host_dir_var);
const char* program_name();
const char* host_dir_variable();

// "PROGRAM: message" on standard error, as one line.
void report(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace hsys_detail
