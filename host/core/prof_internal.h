// Private to the profile store: the parsed document, its parser and the atomic file writer.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "host/hprofile.h"

namespace hprof_detail {

enum class LineKind : uint8_t {
    other,       // blank lines, comments, damaged lines and ignored sections: kept as written
    section,     // [NAME]
    bad_section, // a damaged section line: what follows up to the next section is ignored
    value,       // KEY = HEX
    bad_value,   // KEY = damaged digits, under a section: kept as written, until KEY is written
};

// One line of the file, or a run of consecutive `other` lines joined by LF.
struct Line {
    std::string text;                    // as written, without the line end
    uint32_t name_pos = 0, name_len = 0; // sections, values, bad values: where the name lies in text
    uint32_t hex_pos = 0;                // values: where the hexadecimal digits begin
    LineKind kind = LineKind::other;

    std::string_view name() const { return std::string_view(text).substr(name_pos, name_len); }
    std::string_view hex() const { return std::string_view(text).substr(hex_pos); }
};

struct AppEntry {
    std::map<std::string, size_t, std::less<>> keys; // key -> the line of the value that counts
    size_t last = 0; // the application's last section or value line: new keys go after it
};

// A profile in memory: its lines in file order and an index of the values that count.
class Document {
  public:
    // The line of the value that counts, or nullptr when there is none.
    const Line* find(std::string_view app, std::string_view key) const;
    // Sets a value; both names must pass valid_name. Damaged value lines of the key go: the
    // value takes the place of the last of them when the key had no value.
    void set(std::string_view app, std::string_view key, std::string_view bytes);
    // The file's text: the lines, each ended by LF.
    std::string text() const;

    const std::map<std::string, AppEntry, std::less<>>& apps() const { return apps_; }
    // The parser fills the lines, then builds the index.
    std::vector<Line>& lines() { return lines_; }
    void reindex();

    bool bom = false; // the file began with a UTF-8 byte-order mark: it is written back

  private:
    std::vector<Line> lines_;
    std::map<std::string, AppEntry, std::less<>> apps_;
};

inline constexpr std::string_view k_bom = "\xEF\xBB\xBF";

// Receives each damaged line's number (from 1), the reason and the line as written.
using WarnSink = std::function<void(unsigned line, std::string_view message, std::string_view text)>;

// Parses a profile's text; never fails: damaged lines go to warn and are kept as `other`.
Document parse(std::string_view text, const WarnSink& warn);

bool is_blank(char c);
// Whether a name can be written and read back as it is (see hprofile.h).
bool valid_name(std::string_view name, bool is_key);
// The bytes of a value's digits (checked by the parser): length only, or copied into buf.
size_t hex_length(std::string_view hex);
size_t decode_hex(std::string_view hex, void* buf, size_t cb);
// "KEY = 00010203 04050607 08"
std::string format_value(std::string_view key, std::string_view bytes);

// ---- Files ----

// What tells one version of a file from another.
struct FileStamp {
    bool exists = false;
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    timespec mtime{};
    bool operator==(const FileStamp& o) const {
        return exists == o.exists && dev == o.dev && ino == o.ino && size == o.size &&
               mtime.tv_sec == o.mtime.tv_sec && mtime.tv_nsec == o.mtime.tv_nsec;
    }
};
FileStamp stamp_of(const struct stat& st);

// A failure: one of the HPROF_ERR_* codes and a sentence for the caller.
struct Failure {
    int code = HPROF_OK;
    std::string why;
};
int code_of_errno(int err);
Failure failure(std::string_view what, int err); // "WHAT: strerror(err)", code from err

// How long a save waits for the folder lock that another process holds.
inline constexpr unsigned k_lock_wait_ms = 1000;

// The folder of a file, opened and locked against the writers of other handles and processes
// for the life of the object; the lock is waited for at most wait_ms, after which busy() is
// true, and not at all once the process is to end (ending()). fd() is -1 when the folder
// cannot be opened (see error()).
class FolderLock {
  public:
    explicit FolderLock(const std::string& file, unsigned wait_ms = k_lock_wait_ms);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    int fd() const { return fd_; }
    bool locked() const { return locked_; }
    bool busy() const { return busy_; } // another process held the lock all the time
    bool ending() const { return ending_; }
    const std::string& folder() const { return folder_; }
    int error() const { return err_; }

  private:
    std::string folder_;
    int fd_ = -1;
    int err_ = 0;
    bool locked_ = false;
    bool busy_ = false;
    bool ending_ = false;
};

// Reads a whole profile file of at most HPROF_MAX_FILE bytes from an open descriptor.
Failure read_profile(int fd, const std::string& path, std::string& text, FileStamp& stamp);

// Replaces `file` by a new one holding text, through a temporary file in the locked folder;
// the new file gets `mode`, and `label` names it in failures. On failure the old file stays and
// the temporary file is removed; `replaced` tells whether the new file took its place all the
// same (only the last step, syncing the folder, failed).
Failure replace_file(const FolderLock& folder, const std::string& file, const std::string& label,
                     std::string_view text, mode_t mode, FileStamp& stamp, bool& replaced);

// Removes the temporary files that writers killed in the middle of a save left in the folder.
void remove_stale_temporaries(const FolderLock& folder, const std::string& file);

} // namespace hprof_detail
