// Private to the host's system services: the loaded host environment and its drive map.
#pragma once

#include <array>
#include <cerrno>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "host_report.h"
#include "sys_lines.h"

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

// What a drive map's text says, before the file system is asked about any of it: its entries
// and the warnings of its lines, in line order.
struct DriveMapEntry {
    enum class Kind : uint8_t { warning, folder, swap };
    Kind kind = Kind::warning;
    unsigned line = 0;  // from 1; 0 for the file as a whole
    unsigned drive = 0; // folder and swap: 1 for A: to 26 for Z:
    std::string text;   // warning: the message; folder: the folder as written; swap: the path
                        // written after "swap", empty for the default
};
struct DriveMapText {
    std::vector<DriveMapEntry> entries; // at most the first 20 warnings among them
    unsigned more_warnings = 0;         // the warnings of lines after those, only counted
    unsigned boot = 0, boot_line = 0;   // "boot X:": the drive and its line, 0 when none
};
// The drive map's parser: text in, the description out; it asks nothing of the file system.
DriveMapText parse_drive_map(std::string_view text);

// What the file system says of a drive map's paths.
struct DriveFiles {
    struct Folder {
        int err = 0; // of stat: 0 when the path exists
        bool is_folder = false;
        std::string real; // the folder, symbolic links resolved; empty with `why` when that failed
        std::string why;
    };
    struct SwapFile {
        int err = 0;       // of stat, then of the check for read access: 0 when it can be read
        unsigned mode = 0; // of stat
    };
    virtual ~DriveFiles() = default;
    virtual Folder folder(const std::string& path) const = 0;
    virtual SwapFile swap_file(const std::string& path) const = 0;
};
// The file system itself.
const DriveFiles& real_drive_files();

// Makes env.drives / env.boot of a parsed drive map, asking `files` about each path (absolute,
// or relative to env.host_dir); `label` names the file in warnings. Lines in error are warned
// about (to standard error, or to sink when given: line 0 for the file as a whole) and skipped;
// after 20 warnings the rest are counted in one last line.
using DriveMapSink = std::function<void(unsigned line, const std::string& message)>;
void settle_drive_map(const DriveMapText& map, const std::string& label, HostEnv& env,
                      const DriveFiles& files, const DriveMapSink* sink = nullptr);
// Both: the text of a drive map parsed and settled against the file system.
void load_drive_map(std::string_view text, const std::string& label, HostEnv& env,
                    const DriveMapSink* sink = nullptr);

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
// The same, only the first time this process says this about `file`: for files read again
// and again, whose fault would otherwise be told every time.
void warn_once(const std::string& file, const std::string& message);

// Text from a file, fit to be echoed in a message: control bytes become '?', and more than
// `max` bytes are cut (at a character boundary) and end in "...".
std::string shown(std::string_view text, size_t max = 60);

// What a file that is no regular file is, for messages: "a FIFO", "a device", "a folder"...
const char* file_kind(unsigned mode);

// A file opened for reading that can never block: O_NONBLOCK, so that a FIFO does not wait
// for a writer, then fstat, and only a regular file is kept. On failure fd is -1 and either
// err holds the errno or kind says what the file is instead of a regular file.
struct Opened {
    int fd = -1;
    int err = 0;
    const char* kind = nullptr;
    uint64_t dev = 0, ino = 0; // of the file opened
    // "No such file or directory", "it is a FIFO, not a regular file"
    std::string why() const;
    bool missing() const { return fd < 0 && err == ENOENT; }
};
Opened open_regular(const char* path);

// Reads a whole regular file of at most `limit` bytes; false with the reason in why.
bool read_file(const std::string& path, std::string& out, std::string& why, bool& missing,
               size_t limit = size_t(1) << 20);

// Maps the locale's separator strings to one printable byte each.
void map_separators(const char* thousands_in, const char* decimal_in, char* thousands, char* decimal);

// One line of a CONFIG.SYS: whether it is "SET NAME=value" for the name (SET and the name in
// any case, blanks around them), and then the value (everything after the '=').
bool config_sys_set_line(std::string_view line, std::string_view name, std::string_view& value);
// The first SET line of the name in a CONFIG.SYS read line by line, however large the text;
// a line of line_max bytes or more is passed over with a warning. 0 (found tells whether the
// name was there) or the errno of a failed read.
inline constexpr size_t k_config_line = 64 * 1024;
int config_sys_scan(ByteSource& src, const std::string& label, std::string_view name, std::string& value,
                    bool& found, size_t line_max = k_config_line);

// The boot drive's CONFIG.SYS as it was read, once for the loaded environment: the whole file
// when it is a regular file of at most k_boot_config_limit bytes. A file that cannot be read
// is said on standard error when it is read (one that does not exist is no fault).
inline constexpr size_t k_boot_config_limit = size_t(1) << 20;
struct BootConfig {
    bool read = false;              // text holds the whole file
    bool missing = false;           // there is no such file
    std::string drive_path, native; // "C:\CONFIG.SYS" and the Linux path; empty without a boot drive
    std::string text;
    std::string why; // when not read, after the file's name: "does not exist", "is a FIFO, ..."
};
const BootConfig& boot_config();

// hsys_getenv into a string, for any length of value.
bool getenv_string(const char* name, std::string& value);

} // namespace hsys_detail
