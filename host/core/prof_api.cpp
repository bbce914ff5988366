// The profile functions of the host API: open, read, write, close.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <mutex>
#include <set>

#include "host/hprofile.h"
#include "prof_internal.h"
#include "sys_internal.h"

using namespace hprof_detail;

// Keeps a profile file in memory behind a handle and writes changes back by replacing the whole
// file. Opening reads and parses the file, creating it if need be, and reads are then answered
// from memory alone. A write takes the handle's mutex and then the folder lock, reads the file
// again if its stamp has changed, sets the values in a copy and replaces the file. The handle
// takes over the copy and the new stamp only once the file has been replaced. Failures travel as a
// code with a message, and the API functions turn exceptions from opening and saving into the same
// form.
struct HprofRec {
    // Guards doc and stamp, which writes change. path and target are set while opening and stay
    // fixed, so they may be read without it.
    std::mutex mutex;
    std::string path;   // as the caller gave it, for messages
    std::string target; // the file itself, symbolic links resolved: saves replace it
    Document doc;
    FileStamp stamp; // the version of the file that doc holds
};

namespace {

constexpr unsigned k_max_warnings = 20; // per file: a binary file must not flood the terminal

// Copies the message into the caller's buffer, cut to fit and always terminated: with cb = 8,
// seven bytes and the NUL. Returns the code, so a caller can pass it straight on.
int report(const Failure& f, char* why, size_t cb) {
    if (why != nullptr && cb > 0) {
        const size_t n = std::min(f.why.size(), cb - 1);
        std::memcpy(why, f.why.data(), n);
        why[n] = '\0';
    }
    return f.code;
}

// Whether this process has said this of the file before: a file read again (by a save's open,
// or after another process changed it) tells only damage not yet told.
bool told_before(const std::string& path, unsigned line, std::string_view message, std::string_view text) {
    static std::mutex mutex;
    static auto* told = new std::set<std::string>(); // a few lines a process: never freed
    std::string id = path;
    id.append(1, '\0').append(std::to_string(line)).append(1, '\0').append(message).append(1, '\0');
    // Only the first 200 bytes of the text count, which bounds the memory a long damaged line
    // takes up.
    id.append(text.substr(0, 200));
    const std::lock_guard lock(mutex);
    // insert reports true for a new entry, hence the negation.
    return !told->insert(std::move(id)).second;
}

Document parse_file(std::string_view text, const std::string& path) {
    unsigned count = 0;
    Document doc = parse(text, [&](unsigned line, std::string_view message, std::string_view raw) {
        // count goes up for each report, shown or not. With 25 of them, the first 20 are offered
        // one by one and the line below speaks of 5 more.
        if (++count <= k_max_warnings && !told_before(path, line, message, raw))
            hsys_detail::warn(path, line, std::string(message));
    });
    if (count > k_max_warnings) {
        const std::string more = std::to_string(count - k_max_warnings) + " more damaged lines ignored";
        if (!told_before(path, 0, more, {})) hsys_detail::warn(path, 0, more);
    }
    return doc;
}

// Returns a descriptor the caller must close, or -1 with f filled in. A missing file is created
// empty, so that opening a new profile succeeds.
int open_file(const char* path, Failure& f) {
    int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK); // O_NONBLOCK: a FIFO must not hang us
    if (fd >= 0) return fd;
    if (errno != ENOENT) {
        f = failure(std::string("cannot open ") + path, errno);
        return -1;
    }
    // Without O_EXCL: if another process creates the file between the two calls, this simply opens
    // that one.
    fd = ::open(path, O_RDONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
    if (fd < 0) f = failure(std::string("cannot create ") + path, errno);
    return fd;
}

HPROFILE open_profile(const char* path, Failure& f) {
    const int fd = open_file(path, f);
    if (fd < 0) return nullptr;
    // Owned here until release hands it to the caller, so every early return frees it.
    auto rec = std::make_unique<HprofRec>();
    rec->path = path;
    std::string text;
    f = read_profile(fd, rec->path, text, rec->stamp);
    ::close(fd);
    if (f.code != HPROF_OK) return nullptr;
    char real[PATH_MAX];
    // Comes after open_file because realpath needs the file to exist. Without it, a save through a
    // symbolic link would replace the link and not the file it leads to.
    if (::realpath(path, real) == nullptr) {
        f = failure("cannot open " + rec->path, errno);
        return nullptr;
    }
    rec->target = real;
    rec->doc = parse_file(text, rec->path);
    // Reading needs no lock (saves replace the file whole); only the clean-up does, and it can
    // wait for the next open.
    const FolderLock folder(rec->target, 0);
    if (folder.busy())
        hsys_detail::warn_once(rec->path,
                               "its folder is locked by another process: read all the same, and a save "
                               "waits at most a second for the lock");
    remove_stale_temporaries(folder, rec->target);
    return rec.release();
}

// Re-reads the file when it changed since the handle last saw it; mode gets the mode for the
// new file.
Failure refresh(HprofRec& rec, mode_t& mode) {
    // The mode for a file that is gone; an existing file's own mode takes its place below.
    mode = 0644;
    const int fd = ::open(rec.target.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        // Deleted meanwhile: the values in memory are all there is to save.
        if (errno == ENOENT) {
            // The old stamp must go, since write_values skips the save when the stamp says the
            // file exists and the values match.
            rec.stamp = FileStamp{};
            return {};
        }
        return failure("cannot read " + rec.path, errno);
    }
    struct stat st;
    Failure f;
    // Asks the open descriptor and not the path, so the stamp and the text come from the same file
    // even if the path is replaced meanwhile.
    if (::fstat(fd, &st) != 0) {
        f = failure("cannot read " + rec.path, errno);
    } else {
        // Keeps the permission bits and drops the file type: 0100640 becomes 0640.
        mode = st.st_mode & 07777;
        if (!(stamp_of(st) == rec.stamp)) {
            std::string text;
            FileStamp stamp;
            // Reads into locals, so a failed read leaves the handle's document and stamp as they
            // were.
            f = read_profile(fd, rec.path, text, stamp);
            if (f.code == HPROF_OK) {
                rec.doc = parse_file(text, rec.path);
                // Set after the document: if parsing throws, the old stamp stays and the next
                // refresh reads the file again.
                rec.stamp = stamp;
            }
        }
    }
    ::close(fd);
    return f;
}

bool holds(const Document& doc, const char* app, const char* key, const void* data, size_t cb) {
    const Line* line = doc.find(app, key);
    // Comparing lengths first avoids decoding a value that cannot match, and makes the buffer
    // below exactly as long as the value.
    if (line == nullptr || hex_length(line->hex()) != cb) return false;
    std::string bytes(cb, '\0');
    decode_hex(line->hex(), bytes.data(), cb);
    // An empty value matches by its length alone; data may be null then and must not reach memcmp.
    return cb == 0 || std::memcmp(bytes.data(), data, cb) == 0;
}

// Tells which name is at fault. The key is held to stricter rules than the application name, by
// the second argument of valid_name.
Failure check_names(const HprofRec& rec, const char* app, const char* key) {
    if (!valid_name(app, false))
        return Failure{HPROF_ERR_BAD_NAME,
                       "cannot save " + rec.path + ": application name \"" + app +
                           "\" is empty, has blanks at an end or holds ']', '=' or a control character"};
    if (!valid_name(key, true))
        return Failure{HPROF_ERR_BAD_NAME,
                       "cannot save " + rec.path + ": key name \"" + key +
                           "\" is empty, has blanks at an end, begins with ';', '#' or '[' or "
                           "holds ']', '=' or a control character"};
    return {};
}

// Sets every value and saves them all in one replace of the file.
Failure write_values(HprofRec& rec, const HprofValue* values, size_t count) {
    const auto too_large = [&] {
        return Failure{HPROF_ERR_TOO_LARGE, "cannot save " + rec.path +
                                                ": the profile would be larger than " +
                                                std::to_string(HPROF_MAX_FILE) + " bytes"};
    };
    // An early bound, checked before any lock is waited for. It counts the data alone, so the
    // finished text is measured again further down.
    size_t total = 0;
    for (size_t i = 0; i < count; ++i) {
        if (Failure f = check_names(rec, values[i].app, values[i].key); f.code != HPROF_OK) return f;
        // Each size is tested before it is added: both terms are then at most half the limit, and
        // total cannot wrap around.
        if (values[i].cb > HPROF_MAX_FILE / 2) return too_large(); // two hex digits a byte
        total += values[i].cb;
        if (total > HPROF_MAX_FILE / 2) return too_large();
    }

    // The mutex keeps out other threads using this handle, the folder lock other processes. Both
    // are held until the function returns, so that no save by another process that takes the lock
    // can fall between the refresh and the replace and be lost.
    const std::lock_guard guard(rec.mutex);
    const FolderLock folder(rec.target);
    if (folder.fd() < 0)
        return failure("cannot save " + rec.path + ": folder " + folder.folder(), folder.error());
    if (folder.ending())
        return Failure{HPROF_ERR_ENDING,
                       "cannot save " + rec.path +
                           ": the program is ending and waits no longer for another process "
                           "to unlock its folder " +
                           folder.folder()};
    if (folder.busy())
        return Failure{HPROF_ERR_BUSY, "cannot save " + rec.path +
                                           ": the file is busy: another process has "
                                           "locked its folder " +
                                           folder.folder() + " for more than a second"};
    mode_t mode;
    // Run under the folder lock, so the new values go on top of what other processes have saved by
    // now.
    if (Failure f = refresh(rec, mode); f.code != HPROF_OK) return f;
    const auto said = [&](const HprofValue& v) { return holds(rec.doc, v.app, v.key, v.data, v.cb); };
    // With a count of 0, all_of is true: nothing is written if the file exists, while a deleted
    // file is written again from memory.
    if (rec.stamp.exists && std::all_of(values, values + count, said)) return {}; // the file already says so

    Document next = rec.doc; // the handle keeps the old values when the save fails
    for (size_t i = 0; i < count; ++i) {
        const HprofValue& v = values[i];
        next.set(v.app, v.key,
                 std::string_view(static_cast<const char*>(v.data), v.data == nullptr ? 0 : v.cb));
    }
    const std::string text = next.text();
    if (text.size() > HPROF_MAX_FILE) return too_large();
    bool replaced = false;
    FileStamp stamp;
    Failure f = replace_file(folder, rec.target, rec.path, text, mode, stamp, replaced);
    // Tests replaced and not f.code: should a failure be reported after the file was replaced, the
    // handle must still match what is on disk.
    if (replaced) {
        rec.doc = std::move(next);
        rec.stamp = stamp;
    }
    return f;
}

} // namespace

HOST_API HPROFILE hprof_open(const char* path, char* why, size_t cb) {
    Failure f;
    HPROFILE prof = nullptr;
    if (path == nullptr || *path == '\0') {
        f = Failure{HPROF_ERR_INVALID_PARAMETER, "no profile path given"};
    } else {
        try {
            // Exceptions are caught here so that none leaves the API function; prof is still null
            // then.
            prof = open_profile(path, f);
        } catch (const std::exception& e) { // out of memory, mostly
            f = Failure{HPROF_ERR_IO, std::string("cannot open ") + path + ": " + e.what()};
        }
    }
    // Called on success too, so why is a terminated string either way.
    report(f, why, cb);
    return prof;
}

HOST_API int hprof_read(HPROFILE prof, const char* app, const char* key, void* buf, size_t cb,
                        size_t* found) {
    // Cleared before the checks, so every failing call leaves 0.
    if (found != nullptr) *found = 0;
    if (prof == nullptr || app == nullptr || key == nullptr || (buf == nullptr && cb > 0))
        return HPROF_ERR_INVALID_PARAMETER;
    // Another thread may be writing through the same handle, which replaces doc; line points into
    // doc and needs the lock until it is decoded.
    const std::lock_guard guard(prof->mutex);
    // Looks in memory only: what another process saves shows up after a write through this handle
    // has refreshed it, or in a new open.
    const Line* line = prof->doc.find(app, key);
    if (line == nullptr) return HPROF_ERR_NOT_FOUND;
    const size_t n = decode_hex(line->hex(), buf, cb);
    if (found != nullptr) *found = n;
    return HPROF_OK;
}

// A batch of one, so a single value passes the same checks, locks and replace as many.
HOST_API int hprof_write(HPROFILE prof, const char* app, const char* key, const void* data, size_t cb,
                         char* why, size_t whycb) {
    const HprofValue value{app, key, data, cb};
    return hprof_write_values(prof, &value, 1, why, whycb);
}

HOST_API int hprof_write_values(HPROFILE prof, const HprofValue* values, size_t count, char* why,
                                size_t whycb) {
    Failure f;
    // Null data is accepted only with a size of 0, which saves an empty value.
    const auto given = [](const HprofValue& v) {
        return v.app != nullptr && v.key != nullptr && (v.data != nullptr || v.cb == 0);
    };
    // The order matters: prof and values are tested before all_of walks the array. A null array
    // with a count of 0 is allowed.
    if (prof == nullptr || (values == nullptr && count > 0) || !std::all_of(values, values + count, given)) {
        f = Failure{HPROF_ERR_INVALID_PARAMETER, "no profile, application, key or data given"};
    } else {
        try {
            // An exception unwinds through write_values, which releases the folder lock and the
            // mutex before the handler builds its message.
            f = write_values(*prof, values, count);
        } catch (const std::exception& e) {
            f = Failure{HPROF_ERR_IO, "cannot save " + prof->path + ": " + e.what()};
        }
    }
    return report(f, why, whycb);
}

// Writes nothing, as every successful write has already been saved. It takes no lock, so no other
// thread may still be using the handle, which is invalid afterwards.
HOST_API int hprof_close(HPROFILE prof) {
    if (prof == nullptr) return HPROF_ERR_INVALID_PARAMETER;
    delete prof;
    return HPROF_OK;
}
