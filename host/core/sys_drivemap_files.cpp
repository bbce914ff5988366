// The `drives` file of the host folder: its parsed entries settled against the file system
// into the drive table and the boot drive.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "sys_internal.h"

namespace hsys_detail {

namespace {

namespace fs = std::filesystem;

// Checks parsed drive map entries against the file system and fills env.drives and env.boot.
// settle_drive_map runs a Settler over the entries in file order and picks the boot drive last,
// since that choice needs the finished table. File queries go through DriveFiles and messages
// through a sink, so a caller can replace either. A folder entry that fails its checks leaves the
// drive unmapped, while a swap entry is kept even when its file cannot be read.
std::string drive_name(unsigned n) {
    return std::string(1, char('A' + n - 1)) + ":";
}

// Works on the text alone: "/h" with "x/../drive_c/" gives "/h/drive_c", without following links.
// The loop stops at one character so that "/" survives.
std::string absolute_from(const std::string& base, std::string_view p) {
    fs::path path(p);
    if (path.is_relative()) path = fs::path(base) / path;
    std::string s = path.lexically_normal().string();
    while (s.size() > 1 && s.back() == '/')
        s.pop_back();
    return s;
}

constexpr unsigned k_max_warnings = 20; // a file of garbage must not flood the terminal
constexpr size_t k_echo = 100;          // bytes of a path from the file shown in a warning

struct RealDriveFiles final : DriveFiles {
    Folder folder(const std::string& path) const override {
        Folder f;
        struct stat st {};
        // stat follows links, so a link to a folder counts as a folder.
        if (::stat(path.c_str(), &st) != 0) {
            f.err = errno;
            return f;
        }
        f.is_folder = S_ISDIR(st.st_mode);
        if (!f.is_folder) return f;
        std::error_code ec;
        // The error_code form does not throw when resolving fails; the reason goes into why and
        // real stays empty, which is what Settler::folder tests.
        const fs::path real = fs::canonical(path, ec);
        if (ec)
            f.why = ec.message();
        else
            f.real = real.string();
        return f;
    }
    SwapFile swap_file(const std::string& path) const override {
        SwapFile s;
        struct stat st {};
        // The || stops at the first call that fails, so errno belongs to it. After a failed stat
        // the mode is 0, and callers must look at err first.
        if (::stat(path.c_str(), &st) != 0 || ::access(path.c_str(), R_OK) != 0) s.err = errno;
        s.mode = st.st_mode;
        return s;
    }
};

// Holds references only, so the table, the files and the sink must outlive it.
struct Settler {
    const DriveFiles& files;
    HostEnv& env;
    const DriveMapSink& sink;
    unsigned warnings = 0;

    void warn(unsigned line, const std::string& message) {
        // Counting goes on past the limit; settle_drive_map reports the excess.
        if (++warnings <= k_max_warnings) sink(line, message);
    }

    void folder(unsigned n, unsigned line, std::string_view target) {
        const std::string alias = absolute_from(env.host_dir, target);
        const DriveFiles::Folder f = files.folder(alias);
        if (f.err != 0) {
            // ENOTDIR means that a parent in the path is no folder, so it too is told as a missing
            // folder.
            warn(line, "drive " + drive_name(n) + " folder " + shown(alias, k_echo) +
                           (f.err == ENOENT || f.err == ENOTDIR ? std::string(" does not exist")
                                                                : std::string(": ") + std::strerror(f.err)) +
                           "; entry ignored");
            return;
        }
        if (!f.is_folder) {
            warn(line,
                 "drive " + drive_name(n) + " " + shown(alias, k_echo) + " is not a folder; entry ignored");
            return;
        }
        if (f.real.empty()) {
            warn(line, "drive " + drive_name(n) + " folder " + shown(alias, k_echo) + ": " + f.why +
                           "; entry ignored");
            return;
        }
        // Reached only when every check has passed. Until then the kind stays none, so after a
        // failed "C:" line a later one can still map C: without being called a duplicate.
        Drive& d = env.drives[n - 1];
        d.kind = DriveKind::folder;
        // root is the path with links resolved, alias the one built from the map's own words.
        d.root = f.real;
        d.alias = alias;
    }

    void swap(unsigned n, unsigned line, std::string_view file) {
        Drive& d = env.drives[n - 1];
        d.kind = DriveKind::swap;
        d.meminfo = file.empty() ? std::string("/proc/meminfo") : absolute_from(env.host_dir, file);
        // Kept all the same: the file may become readable, and until then queries fail.
        const std::string what = "drive " + drive_name(n) + " swap file " + shown(d.meminfo, k_echo);
        const DriveFiles::SwapFile s = files.swap_file(d.meminfo);
        if (s.err != 0)
            warn(line, what + " cannot be read: " + std::strerror(s.err));
        else if (!S_ISREG(s.mode) && !S_ISDIR(s.mode)) // a folder holds a system tree
            warn(line, what + " is " + file_kind(s.mode) +
                           ", not a regular file: the swap file counts as missing while it is one");
    }

    void entry(const DriveMapEntry& e) {
        // The parser's warnings come out here, between the entries, so messages keep file order.
        // This must precede the table lookups: a warning has drive 0, and e.drive - 1 would be no
        // valid index.
        if (e.kind == DriveMapEntry::Kind::warning) {
            warn(e.line, e.text);
            return;
        }
        if (env.drives[e.drive - 1].kind != DriveKind::none) {
            warn(e.line, "drive " + drive_name(e.drive) + " given twice; entry ignored");
            return;
        }
        if (e.kind == DriveMapEntry::Kind::swap)
            swap(e.drive, e.line, e.text);
        else
            folder(e.drive, e.line, e.text);
    }

    // Only a folder drive can boot: the boot drive holds CONFIG.SYS.
    void settle_boot(unsigned boot_letter, unsigned boot_line) {
        const auto is_folder = [&](unsigned n) { return env.drives[n - 1].kind == DriveKind::folder; };
        if (boot_letter != 0) {
            if (is_folder(boot_letter)) {
                env.boot = boot_letter;
                return;
            }
            // Falls through to the default choice below, so a bad boot line does not by itself
            // leave the system without a boot drive.
            warn(boot_line,
                 "boot drive " + drive_name(boot_letter) + " is not a folder drive; entry ignored");
        }
        env.boot = 0;
        // Drive 3 is C:, preferred when it is a folder; otherwise the lowest letter that is one.
        if (is_folder(3)) {
            env.boot = 3;
            return;
        }
        for (unsigned n = 1; n <= 26; ++n)
            if (is_folder(n)) {
                env.boot = n;
                return;
            }
        warn(0, "no folder drive is mapped, so there is no boot drive and no CONFIG.SYS");
    }
};

} // namespace

const DriveFiles& real_drive_files() {
    // Built on first use and kept until exit, so the reference may be held.
    static const RealDriveFiles files;
    return files;
}

// Expects env.host_dir to be set already, and drives to be of kind none: one mapped earlier would
// make its entry a duplicate.
void settle_drive_map(const DriveMapText& map, const std::string& label, HostEnv& env,
                      const DriveFiles& files, const DriveMapSink* sink) {
    // A named object, since Settler keeps a reference to the sink and a temporary would be gone
    // before the first message.
    const DriveMapSink to_stderr = [&](unsigned line, const std::string& message) {
        warn(label, line, message);
    };
    Settler s{files, env, sink != nullptr ? *sink : to_stderr};
    for (const DriveMapEntry& e : map.entries)
        s.entry(e);
    // Adds the warnings the parser counted but did not store. With 25 bad lines, 20 arrive as
    // entries and 5 here, and the last message says 5 more.
    s.warnings += map.more_warnings;
    s.settle_boot(map.boot, map.boot_line);
    if (s.warnings > k_max_warnings)
        s.sink(0, std::to_string(s.warnings - k_max_warnings) + " more lines in error ignored");
}

void load_drive_map(std::string_view text, const std::string& label, HostEnv& env, const DriveMapSink* sink) {
    settle_drive_map(parse_drive_map(text), label, env, real_drive_files(), sink);
}

} // namespace hsys_detail
