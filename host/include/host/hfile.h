// Drive-letter files over the host environment folder: paths, search, allocation, path lists.
//
// Every function is thread-safe and returns 0 or one of the HFS_ERR_* codes unless it says
// otherwise (hfs_fopen and hfs_watch_open answer what they open, or null).
//
// Drive paths look like C:\VEM\TALMO.INI ('/' is accepted as a separator too). Each component
// is matched case-insensitively (ASCII letters) when the exact name does not exist; the exact
// name wins, and among several matches the first in byte order is taken. '.' and '..' are
// resolved lexically and never climb above the root of the drive. A path without a drive is
// relative to the process's current directory; one beginning with '\' is relative to the root
// of the current drive; "X:name" is relative to the current directory when X: is the current
// drive and to the root of X: otherwise. Drive paths are at most HFS_MAXPATH - 1 characters.
// The current drive is the folder drive whose folder is the longest prefix of the current
// directory; when none is, the boot drive (but drive-less relative paths still start from the
// real current directory).
//
// Drive numbers count from 1 (1 = A:, 3 = C:); drive maps have bit 0 for A:.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "host/hapi.h"

#define HFS_MAXPATH 260 // longest drive path, 259 characters, plus the NUL

enum : int {
    HFS_OK = 0,
    HFS_ERR_NOT_FOUND = 1,         // no such file (or environment name)
    HFS_ERR_PATH_NOT_FOUND = 2,    // a folder on the way does not exist
    HFS_ERR_ACCESS_DENIED = 3,     // the file system or the drive refuses it
    HFS_ERR_INVALID_DRIVE = 4,     // the drive is not mapped, or no drive holds the path
    HFS_ERR_BUFFER_OVERFLOW = 5,   // the answer does not fit the caller's buffer
    HFS_ERR_INVALID_PARAMETER = 6, // null or empty argument, or flags not understood
    HFS_ERR_PATH_TOO_LONG = 7,     // longer than HFS_MAXPATH - 1 characters
    HFS_ERR_INVALID_NAME = 8,      // a Linux name the drive form cannot carry (it holds '\')
    HFS_ERR_VIRTUAL_DRIVE = 9,     // the swap drive: no Linux file lies behind the path
    HFS_ERR_READ_FAULT = 10,       // the swap drive's meminfo file is unreadable or incomplete
    HFS_ERR_IO = 11,               // any other system failure
};

// ---- Paths ---------------------------------------------------------------------------------
// Drive path -> Linux path. Existing components are resolved case-insensitively, the first
// missing one and those after it are kept as given. Swap-drive paths: HFS_ERR_VIRTUAL_DRIVE.
HOST_API int hfs_resolve(const char* path, char* native, size_t cb);

// Opens a drive path through the C stdio; nullptr with errno set on failure. Only regular
// files are opened, and the open never blocks: a folder fails with EISDIR, a FIFO, a device
// or a socket with ENXIO. On the swap drive every write, append or update mode fails with
// EACCES, and so does reading SWAPPER.DAT (it has no content to read); other names there fail
// with ENOENT.
HOST_API FILE* hfs_fopen(const char* path, const char* mode);

// ---- File search ---------------------------------------------------------------------------
struct HfFindInfo {
    uint64_t size;  // bytes
    char name[256]; // the name as stored on the drive
};

// A path searched again and again for the first ordinary file (regular, not a folder, not a
// hidden dot-file) that matches it, first in byte order of the names. The last component may
// hold '*' and '?', matched case-insensitively; a pattern ending in ".*" also matches names
// without a dot. hfs_watch_open resolves the path once (nullptr for an unmapped drive or a
// malformed path); each hfs_watch_find then checks the file found last with one stat call and
// searches afresh only when that file is gone. On the swap drive each find reads the meminfo
// file once, from a descriptor kept open (or, for /proc/meminfo, asks sysinfo); hfs_watch_alloc
// then answers from that same reading. A watch may be used by one thread at a time.
typedef struct HfWatch HfWatch;
struct HfAllocInfo;
HOST_API HfWatch* hfs_watch_open(const char* path);
HOST_API int hfs_watch_find(HfWatch* watch, HfFindInfo* info);
// The allocation figures of the drive that holds the watched path: on the swap drive those of
// the last successful find's reading (read afresh when the last find did not read them).
HOST_API int hfs_watch_alloc(HfWatch* watch, HfAllocInfo* info);
// Why the last find or allocation query failed, for a message: the file, the line and the
// problem ("/x/meminfo:3: SwapTotal is given in \"MB\", not in kB"), cut to fit buf; "" when
// there is nothing to add to the return code.
HOST_API int hfs_watch_error(const HfWatch* watch, char* buf, size_t cb);
HOST_API void hfs_watch_close(HfWatch* watch);

// ---- Drives --------------------------------------------------------------------------------
// Bytes = bytes_per_sector * sectors_per_unit * units, exact in 64 bits.
struct HfAllocInfo {
    uint32_t sectors_per_unit;
    uint64_t total_units;
    uint64_t avail_units; // for folders: the space an unprivileged user may still fill
    uint16_t bytes_per_sector;
};

// drive 0 is the current drive.
HOST_API int hfs_query_alloc(unsigned drive, HfAllocInfo* info);
// The current drive and the map of drives that exist (mapped, and for folders present now).
HOST_API int hfs_query_current_disk(unsigned* drive, uint32_t* map);

// ---- Path lists ----------------------------------------------------------------------------
enum : unsigned {
    HFS_SEARCH_CURRENT = 1,     // look in the current directory before the list
    HFS_SEARCH_ENVIRONMENT = 2, // `list` names an environment variable holding the list: the
                                // process's, else the first "SET NAME=value" line of the boot
                                // drive's CONFIG.SYS (SET and the name in any case)
};
// Looks for `file` (a name or a relative path) in each folder of the ';'-separated list of
// drive paths; the answer is the full drive path of the first ordinary file found. A file in
// the current directory while that lies on no drive cannot be named by a drive path: it is
// passed over, and said so once on standard error, and so is a match that is no regular file.
HOST_API int hfs_search_path(unsigned flags, const char* list, const char* file, char* buf, size_t cb);
