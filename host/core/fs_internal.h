// Private to the host's file services: parsed drive paths, name lookup, the swap drive.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/hfile.h"
#include "host/hswap.h"
#include "sys_internal.h"
#include "sys_lines.h"

namespace hfs_detail {

using hsys_detail::Drive;
using hsys_detail::DriveKind;
using hsys_detail::HostEnv;

// A drive path made absolute and lexically normal.
struct DrivePath {
    unsigned drive = 0;             // 1..26; 0 when under no drive (parts then start at "/")
    std::vector<std::string> parts; // the components below the drive's root
};

// Parses a drive path, relative ones against the current directory.
int parse_path(const HostEnv& env, const char* path, DrivePath& out);

// The current drive (the folder drive holding the current directory, else the boot drive);
// parts, when given, gets the current directory's components below that drive's root, and
// *inside whether the current directory lies inside the drive at all.
unsigned current_drive(const HostEnv& env, std::vector<std::string>* parts = nullptr, bool* inside = nullptr);

// The Linux folder of a drive path's root: the drive's folder, or "/" for drive 0.
const std::string& root_of(const HostEnv& env, unsigned drive);

// Linux path of the first `count` parts below root, existing components resolved case-
// insensitively; *existing gets how many of them exist.
std::string resolve_parts(const std::string& root, const std::vector<std::string>& parts, size_t count,
                          size_t* existing = nullptr);

// The name in dir: the exact name when it exists, else the first case-insensitive match in
// byte order.
bool lookup_name(const std::string& dir, std::string_view name, std::string& actual);

// Appends one component to a Linux folder path.
void append_native(std::string& path, std::string_view name);

// Linux path (absolute or relative) -> full drive path by the longest matching drive folder.
int native_to_drive(const HostEnv& env, std::string_view native, std::string& out);

// ASCII case-insensitive comparison and wildcard match ('*', '?' = one UTF-8 character).
bool iequals(std::string_view a, std::string_view b);
bool has_wildcards(std::string_view s);
bool wild_match(std::string_view pattern, std::string_view name);

// Copies s and its NUL into buf, or writes "" and answers HFS_ERR_BUFFER_OVERFLOW.
int copy_out(std::string_view s, char* buf, size_t cb);

// ---- The swap drive ----
inline constexpr std::string_view k_swap_file = "SWAPPER.DAT";

struct SwapFigures {
    uint64_t total_kb = 0;
    uint64_t free_kb = 0;
    uint64_t used_bytes() const { return total_kb > free_kb ? (total_kb - free_kb) * 1024 : 0; }
};
// The drive's figures from its picture of the areas: the swap in use and the free space of
// the honest rule, total their sum.
SwapFigures figures_of(const HsSwapState& state);
// Whether a swap drive's path names a system tree: a folder, or /proc/meminfo itself (the
// running system, read from /). root gets the tree's root.
bool swap_tree_root(const std::string& path, std::string& root);
// SwapTotal and SwapFree from meminfo-format text, allocating nothing: 0, or
// HFS_ERR_READ_FAULT with the reason in why when why is not null ("LABEL:LINE: problem").
int scan_swap(hsys_detail::ByteSource& src, const char* label, SwapFigures& out, char* why, size_t cb);
// The same from a file opened for this one reading; only a regular file is read, and never
// more than 1 MiB of it. A path that names a system tree (swap_tree_root) reads the tree.
int read_swap(const std::string& meminfo, SwapFigures& out, char* why = nullptr, size_t cb = 0);

// A swap drive's source read again and again: a system tree is read afresh each time; a
// meminfo file's descriptor is kept open and read from offset 0, and opened afresh only when
// the path names another file now. Whether the path names a tree is asked at each reading.
class SwapSource {
  public:
    explicit SwapSource(std::string path) : path_(std::move(path)) {}
    ~SwapSource();
    SwapSource(const SwapSource&) = delete;
    SwapSource& operator=(const SwapSource&) = delete;
    int read(SwapFigures& out, char* why, size_t cb);
    // The picture of the last successful read.
    const HsSwapState& state() const { return *state_; }

  private:
    // st: the path's status as read this cycle, or null when it could not be read.
    int read_meminfo(const struct stat* st, SwapFigures& out, char* why, size_t cb);
    std::string path_;
    std::unique_ptr<HsSwapState> state_ = std::make_unique<HsSwapState>();
    int fd_ = -1;
    uint64_t dev_ = 0, ino_ = 0;
};

void swap_alloc(const SwapFigures& f, HfAllocInfo* info);
// Allocation figures of a drive of the environment (the swap drive read once for them).
int query_alloc(const HostEnv& env, unsigned drive, HfAllocInfo* info);

// Allocation figures from statvfs values.
int alloc_from_statvfs(uint64_t frsize, uint64_t blocks, uint64_t bavail, HfAllocInfo* info);

// ---- Search ----
// The first ordinary file of a Linux folder matching pattern; *native gets its path.
int find_in_folder(const std::string& dir, std::string_view pattern, HfFindInfo* info, std::string* native);
// The same for a parsed drive path on any drive.
int find_first(const HostEnv& env, const DrivePath& path, HfFindInfo* info, std::string* native);

// errno for a host error code.
int errno_of(int err);

// fopen of a Linux path that never blocks and opens only regular files (see hfs_fopen).
FILE* open_regular_stream(const char* native, const char* mode);

} // namespace hfs_detail
