// Profiles: small text files of binary values filed by application and key, saved atomically.
//
// Every function returns 0 or an HPROF_ERR_* code, but hprof_open, which returns the handle, or
// null with the reason.
//
// File format (UTF-8 text, one item a line, lines ending in LF or CR LF):
//
//     ; Talmo settings            <- a comment: first non-blank character ';' or '#'
//     [Talmo]                     <- starts the section of application "Talmo"
//     Window = 0a000000 14000000  <- key "Window": bytes 0a 00 00 00 14 00 00 00
//     Font = 38 2e 48 65 6c 76
//     Empty =                     <- a value of no bytes
//
// - Blanks are spaces, tabs and carriage returns. Blank lines are ignored, and so are blanks
//   around names, around '=' and at the ends of lines.
// - A value is pairs of hexadecimal digits, either case, with blanks allowed between pairs
//   (not inside one).
// - Application and key names are byte strings compared exactly (case-sensitive). A name is
//   never empty, has no blank at either end and holds no control character, ']' or '='; a key
//   does not begin with ';', '#' or '['. Writing refuses any other name, so that each value
//   written reads back as written.
// - When a key appears twice for the same application, the last one counts; a section header
//   may appear more than once, and its values all belong to the one application.
// - A damaged line is skipped with a warning "PROGRAM: FILE:LINE: reason; line ignored" on
//   standard error, and the rest of the file still reads: a value line before any section, a
//   line that is neither a section nor a value, a bad name, bad or odd hexadecimal digits. A
//   damaged section line ("[" without "]", text after "]", a bad name) ignores the whole
//   section up to the next section line, with one warning. After 20 warnings for one file
//   the rest are counted in one last line. A process tells each damaged line once: the file
//   read again (opened anew, or re-read before a save) says only what it has not said.
// - A leading UTF-8 byte-order mark is ignored (and written back). Files larger than HPROF_MAX_FILE are
// refused.
//
// Writing keeps the rest of the file as it was: other values, comments, blank lines, damaged
// lines and their order. The value written replaces the line of its key that counts, and any
// earlier lines of the same key go, and so do the key's value lines with damaged digits (when
// the key had no good line, the value takes the place of the last of them); a new key goes after the last
// value of its application, a new application at the end after one blank line. Values are written in
// lower-case hex, a blank after every 4 bytes, and every line ends in LF.
//
// Every write replaces the whole file: a new file beside it, flushed to the disk, renamed over
// the old one, so that a crash at any moment leaves either the old file or the new one. Writers
// lock the folder while they save, waiting at most a second for a lock that another process
// holds (then the write fails with HPROF_ERR_BUSY); opening and reading take no lock; a write first re-reads
// the file when it changed on disk since this handle last read or wrote it, so that values saved meanwhile
// through other handles or processes are kept. Reads answer from the copy in memory. A save cut short by a
// crash may leave a hidden temporary file ".NAME.new-XXXXXX" beside the profile; the next open removes it.
//
// A handle may be used by several threads at once. Functions return 0 or an HPROF_ERR_* code;
// those taking a `why` buffer also describe a failure there (truncated to fit, always ended by
// a NUL when the buffer has room for one; `why` may be null).
#pragma once

#include <cstddef>

#include "host/hapi.h"

#define HPROF_MAX_FILE (4u << 20) // bytes: larger files are refused, larger saves too

enum : int {
    HPROF_OK = 0,
    HPROF_ERR_INVALID_PARAMETER = 200, // null handle or name, or null data with a length
    HPROF_ERR_NOT_FOUND = 201,         // no such application or key
    HPROF_ERR_BAD_NAME = 202,          // a name that the file format cannot carry
    HPROF_ERR_TOO_LARGE = 203,         // the file would exceed HPROF_MAX_FILE
    HPROF_ERR_NO_FOLDER = 204,         // the folder of the file does not exist (any more)
    HPROF_ERR_ACCESS_DENIED = 205,     // permissions or a read-only file system
    HPROF_ERR_DISK_FULL = 206,         // no space left, or the disk quota reached
    HPROF_ERR_IO = 207,                // any other failure of the system, or a file unreadable
    HPROF_ERR_BUSY = 208,              // another process held the folder's lock for over a second
    HPROF_ERR_ENDING = 209,            // the process is to end (SIGTERM): it gave up waiting for the lock
};

typedef struct HprofRec* HPROFILE;

// Opens the profile at a Linux path, creating an empty file when there is none, and reads it.
// nullptr on failure, with the reason in why ("cannot create /x/TALMO.INI: Permission denied").
HOST_API HPROFILE hprof_open(const char* path, char* why, size_t cb);

// Copies up to cb bytes of a value into buf (buf may be null when cb is 0) and sets *found (when
// found is not null) to the value's full length, or to 0 when there is no such value.
HOST_API int hprof_read(HPROFILE prof, const char* app, const char* key, void* buf, size_t cb, size_t* found);

// Sets a value (data may be null when cb is 0) and saves the file. On failure the file on disk
// and the values read through this handle stay as they were.
HOST_API int hprof_write(HPROFILE prof, const char* app, const char* key, const void* data, size_t cb,
                         char* why, size_t whycb);

// One value of a save of several: application, key and bytes as hprof_write takes them.
typedef struct HprofValue {
    const char* app;
    const char* key;
    const void* data;
    size_t cb;
} HprofValue;

// Sets count values (in order: a key given twice keeps the later one) and saves them all in one
// replace of the file, so that a crash leaves all of them or none. On failure the file on disk
// and the values read through this handle stay as they were; a bad name fails the whole save.
HOST_API int hprof_write_values(HPROFILE prof, const HprofValue* values, size_t count, char* why,
                                size_t whycb);

// Frees the handle; every write has already been saved.
HOST_API int hprof_close(HPROFILE prof);
