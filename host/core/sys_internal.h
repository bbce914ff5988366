// Private to the host's system services: the loaded host environment and its drive map.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "host_report.h"

namespace hsys_detail {

enum class DriveKind { none, folder, swap };

struct Drive {
    DriveKind kind = DriveKind::none;
    std::string root;    // folder drives: canonical absolute folder ("/" for the file system root)
    std::string alias;   // folder drives: the folder as configured, made absolute lexically
    std::string meminfo; // swap drives: the file read for the swap figures
};

struct HostEnv {
    std::string host_dir;
    std::array<Drive, 26> drives; // index 0 is A:
    unsigned boot = 0;            // drive number, 0 when no folder drive is mapped
};

// Built-in text of the drive map, written into a new host folder.
extern const char* const k_default_drive_map;

// Parses a drive map into env.drives / env.boot; `label` names the file in warnings.
void parse_drive_map(std::string_view text, const std::string& label, HostEnv& env);

// The host folder as the environment variables choose it, absolute and lexically normal.
std::string choose_host_dir();
// Makes the default host folder; true when this call made it.
bool create_default_host(const std::string& dir);

// The loaded environment; loads it on the first call. The reference stays valid for the life
// of the process, even across reload_env.
const HostEnv& env();
// Re-reads the environment variables and the host folder.
void reload_env();
// Forgets the loaded environment: the next call that needs it loads it afresh.
void unload_env();

// "PROGRAM: FILE:LINE: message" on standard error (LINE left out when 0).
void warn(const std::string& file, unsigned line, const std::string& message);

// Reads a whole file (up to 1 MiB); 0 or the errno of the failure.
int read_file(const std::string& path, std::string& out);

// Maps the locale's separator strings to one printable byte each.
void map_separators(const char* thousands_in, const char* decimal_in, char* thousands, char* decimal);

// The value of NAME from the text of a CONFIG.SYS: the first SET NAME=value line.
bool config_sys_lookup(std::string_view text, std::string_view name, std::string& value);

// hsys_getenv into a string, for any length of value.
bool getenv_string(const char* name, std::string& value);

} // namespace hsys_detail
