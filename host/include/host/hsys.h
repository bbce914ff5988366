// The host environment folder, its drive map, the boot drive, the user's separators.
//
// Every function is thread-safe and returns 0 or an HFS_ERR_* code (hfile.h), unless it says
// otherwise.
//
// The folder is named by the program's variable (hsys_set_identity; Talmo's is TALMO_HOST),
// else it is $XDG_DATA_HOME/PROGRAM, else $HOME/.local/share/PROGRAM. When it
// does not exist it is made with a default drive map (file `drives`), drive_c/CONFIG.SYS and
// drive_c/VEM; an existing folder is never changed. It is read once per process, on the first
// call that needs it.
//
// The `drives` file, one entry a line, '#' to the end of a line is a comment:
//   X: FOLDER          drive X: is FOLDER (absolute, or relative to the host folder)
//   X: swap [FILE]     drive X: is the swap drive, read from the running system's tree (the
//                      default), from FILE alone (a meminfo-format file), or, when FILE is
//                      a folder, from the tree under it (FILE/proc/swaps, FILE/sys/block/...)
//   boot X:            the boot drive (a folder drive)
// Without a boot line the boot drive is C: when C: is a folder drive, else the lowest folder
// drive. Entries in error are reported on standard error and ignored; after 20 such lines one
// more counts the rest, and text echoed from the file is cut short, control bytes replaced.
// The map, CONFIG.SYS and the swap drives' files are read only when they are regular files (a
// FIFO, a device or a folder is said on standard error and counts as missing; a swap drive's
// folder is its tree), through opens
// that never block. CONFIG.SYS is read once, whole, at hsys_init (or at the first call that
// needs it): a file of more than 1 MiB is not read, and said so with its size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "host/hapi.h"
#include "host/hfile.h"

// Names the program that the host serves, before any other call: `program` prefixes every
// message the host writes on standard error ("talmo: ...") and names its folders
// ($XDG_DATA_HOME/talmo), and the environment variable `host_dir_var` (may be null), when set
// and not empty, names the host environment folder.
HOST_API void hsys_set_identity(const char* program, const char* host_dir_var);

// Loads the host folder and reads CONFIG.SYS now, if no call has yet; returns 0.
HOST_API int hsys_init(void);
// The host environment folder (absolute); valid for the life of the process.
HOST_API const char* hsys_host_dir(void);
// The boot drive's number (3 = C:); HFS_ERR_INVALID_DRIVE when no folder drive is mapped.
HOST_API int hsys_boot_drive(uint32_t* drive);

// The boot drive's CONFIG.SYS as it was read once: a read-only stream over its text, which the
// caller closes. Null when there is no boot drive or the file was not read; `why` then says why,
// to follow the file's name ("does not exist", "is a FIFO, not a regular file", "is 2147483648
// bytes, more than the 1 MiB a CONFIG.SYS may have").
HOST_API FILE* hsys_boot_config_open(char* why, size_t cb);

// The user's digit-group and decimal separators (LC_NUMERIC), each one printable byte, never
// the same byte. The process's locale is left alone. When the user's locale cannot be loaded
// the answer is ',' and '.' and the return value HFS_ERR_NOT_FOUND.
HOST_API int hsys_country_separators(char* thousands, char* decimal);
