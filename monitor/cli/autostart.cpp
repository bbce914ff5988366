// talmo --autostart on|off: an XDG autostart entry that starts this program at every login.
#include "autostart.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Turns starting at login on or off by writing or removing one desktop entry in the user's
// autostart folder. Turning on finds the running program's path, chooses between its bare name and
// that path, builds the entry's text, makes the folder and puts the file in place by a rename; the
// first step that fails ends it with a message and status 1. Turning off only removes the file.
// The helpers hand back error numbers or reasons, and the messages are printed by the functions
// that turn the entry on and off.
#define AUTOSTART_FILE "talmo.desktop"

std::string AutostartFolder(void) {
    const char* pszConfig = std::getenv("XDG_CONFIG_HOME");
    if (pszConfig && pszConfig[0] == '/') return std::string(pszConfig) + "/autostart";
    const char* pszHome = std::getenv("HOME");
    if (!pszHome || !pszHome[0]) {
        // The user database is asked only when HOME is unset or empty. The record belongs to the C
        // library and a later lookup may overwrite it, so its path is copied into the returned
        // string straight away.
        const struct passwd* pw = getpwuid(getuid());
        pszHome = pw ? pw->pw_dir : nullptr;
    }
    // A relative HOME gives no folder at all, since the entry would otherwise land wherever the
    // program was started.
    if (!pszHome || pszHome[0] != '/') return std::string();
    return std::string(pszHome) + "/.config/autostart";
}

// Valid UTF-8 without control characters: what a desktop entry's string value may hold.
static bool PlainText(const char* psz) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(psz);
    while (*p) {
        unsigned c = *p++;
        if (c < 0x20 || c == 0x7f) return false;
        // The lead byte tells how many continuation bytes follow. 0xc0 and 0xc1 could only begin
        // overlong forms, and bytes above 0xf4 lie beyond Unicode, so both are refused. For 0xc3
        // 0xa9 one byte must follow, and 0xa9 passes the test below.
        int more = c < 0x80                          ? 0
                   : (c & 0xe0) == 0xc0 && c >= 0xc2 ? 1
                   : (c & 0xf0) == 0xe0              ? 2
                   : (c & 0xf8) == 0xf0 && c <= 0xf4 ? 3
                                                     : -1;
        if (more < 0) return false;
        // A sequence cut short meets the closing NUL, which is no continuation byte, so the
        // function returns before reading past the end.
        for (; more > 0; more--)
            if ((*p++ & 0xc0) != 0x80) return false;
    }
    return true;
}

// A string value: a backslash is written as two.
static std::string StringValue(const std::string& s) {
    std::string out;
    for (char ch : s) {
        if (ch == '\\') out += '\\';
        out += ch;
    }
    return out;
}

// The program as the one argument of Exec: quoted when it holds a reserved character, with
// ", `, $ and \ escaped inside the quotes, and every % doubled (field codes).
static std::string ExecArgument(const char* pszProgram) {
    static const char szReserved[] = " \t\n\"'\\><~|&;$*?#()`";
    std::string arg;
    const bool fQuote = std::strpbrk(pszProgram, szReserved) != nullptr;
    if (fQuote) arg += '"';
    for (const char* p = pszProgram; *p; p++) {
        if (fQuote && std::strchr("\"`$\\", *p)) arg += '\\';
        arg += *p;
        // A percent sign alone does not call for quotes: /opt/50%/talmo becomes /opt/50%%/talmo.
        if (*p == '%') arg += '%';
    }
    if (fQuote) arg += '"';
    // The escapes nest: a reader undoes the string value first and the quoting second, so they are
    // applied the other way round. The path /opt/a$b is first quoted as "/opt/a\$b" and then
    // stored as "/opt/a\\$b".
    return StringValue(arg);
}

// Searches the list for the program's last path component and stops at the first executable
// regular file, as a launcher would. True means that file is this very program. On false, `pFound`
// tells the cases apart: empty when nothing was found, otherwise the other program that PATH would
// start.
bool AutostartByName(const char* pszProgram, const char* pszPathList, std::string* pFound) {
    pFound->clear();
    const char* pszName = std::strrchr(pszProgram, '/');
    pszName = pszName ? pszName + 1 : pszProgram;
    struct stat stProgram;
    if (!pszName[0] || stat(pszProgram, &stProgram) != 0) return false;
    const std::string list = pszPathList ? pszPathList : "";
    // For /usr/bin:/bin the pieces start at 0 and 9; after the last one `at` is 14, past the
    // length of 13, which ends the loop.
    for (size_t at = 0; at <= list.size();) {
        size_t end = list.find(':', at);
        if (end == std::string::npos) end = list.size();
        const std::string folder = list.substr(at, end - at);
        at = end + 1;
        // An empty or relative piece depends on the current folder, which at login need not be the
        // one of now.
        if (folder.empty() || folder[0] != '/') continue;
        const std::string candidate = folder + "/" + pszName;
        struct stat st;
        if (stat(candidate.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || access(candidate.c_str(), X_OK) != 0)
            continue;
        *pFound = candidate;
        // Device and inode identify the file itself, so a symbolic or hard link to the program
        // counts as the same program.
        return st.st_dev == stProgram.st_dev && st.st_ino == stProgram.st_ino;
    }
    return false;
}

// `pszCommand` may be a bare name or an absolute path. Exec is a command line and needs the
// argument quoting, while TryExec holds just a file name and takes only the string escaping. On
// failure `pText` is left untouched.
bool AutostartEntry(const char* pszCommand, std::string* pText, const char** ppszWhy) {
    if (!PlainText(pszCommand)) {
        *ppszWhy = "its path holds control characters or is not UTF-8";
        return false;
    }
    // Name, Comment and Icon as in the desktop entry of the menu (data/talmo.desktop).
    *pText = "[Desktop Entry]\n"
             "Type=Application\n"
             "Name=Talmo\n"
             "Comment=Watch the swap space in use and the free space left\n"
             "Exec=" +
             ExecArgument(pszCommand) +
             "\n"
             "TryExec=" +
             StringValue(pszCommand) +
             "\n"
             "Icon=talmo\n"
             "Terminal=false\n";
    return true;
}

// The absolute path of the running program.
static bool ProgramPath(std::string* pPath, const char** ppszWhy) {
    char szPath[4096];
    // readlink writes no closing NUL, so one byte of the buffer is held back for it.
    ssize_t n = readlink("/proc/self/exe", szPath, sizeof szPath - 1);
    if (n <= 0) {
        *ppszWhy = std::strerror(errno);
        return false;
    }
    szPath[n] = '\0';
    // Linux adds this ending to the link once the running file is unlinked. A program whose real
    // name ends that way can still be reached under it, so the access test keeps it from being
    // refused.
    static const char szDeleted[] = " (deleted)";
    const size_t cchDeleted = sizeof szDeleted - 1;
    if (static_cast<size_t>(n) > cchDeleted && std::strcmp(szPath + n - cchDeleted, szDeleted) == 0 &&
        access(szPath, X_OK) != 0) {
        *ppszWhy = "the program's own file has been removed";
        return false;
    }
    *pPath = szPath;
    return true;
}

// Makes the folder and those above it that are missing, 0700 as XDG asks.
static int MakeFolders(const std::string& folder) {
    // Each slash after the first, and the end of the string, closes a prefix to make:
    // /h/.config/autostart gives /h, /h/.config and then the whole. A prefix that exists already
    // is no error.
    for (size_t at = 1; at <= folder.size(); at++) {
        if (at < folder.size() && folder[at] != '/') continue;
        std::string part = folder.substr(0, at);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return errno;
    }
    // mkdir also answers EEXIST for a plain file, so the last part is checked to be a folder.
    struct stat st;
    if (stat(folder.c_str(), &st) != 0) return errno;
    return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
}

// Answers 0 or the error number.
static int WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    // write may take only part of the text, so the loop goes on from where it stopped; a signal
    // merely repeats the call, and a result of 0 becomes an error because it would otherwise loop
    // for ever.
    while (done < text.size()) {
        ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return EIO;
        done += static_cast<size_t>(n);
    }
    return 0;
}

// A temporary file beside the entry, renamed over it: the entry is the old one or the new one,
// whole, whenever the session reads it.
static int WriteAtomically(const std::string& folder, const std::string& file, const std::string& text) {
    // It must lie in the same folder, because a rename cannot cross file systems. The random
    // ending also keeps it from having the .desktop suffix of an entry.
    std::string tmp = folder + "/." AUTOSTART_FILE ".XXXXXX";
    int fd = mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0) return errno;
    // mkostemp creates the file for its owner alone; 0644 lets others read it, as is usual for
    // such entries.
    int err = fchmod(fd, 0644) != 0 ? errno : WriteAll(fd, text);
    // The data reaches the disk before the rename, or a crash could leave the new name on an empty
    // file. The first error is the one kept, and the file is closed in any case.
    if (!err && fsync(fd) != 0) err = errno;
    if (close(fd) != 0 && !err) err = errno;
    if (!err && rename(tmp.c_str(), file.c_str()) != 0) err = errno;
    if (err) {
        unlink(tmp.c_str());
        return err;
    }
    // Syncing the folder makes the rename itself last through a crash. A failure here is not
    // reported, as the new entry is already in place.
    int dirfd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirfd >= 0) {
        fsync(dirfd);
        close(dirfd);
    }
    return 0;
}

// The program by its name when PATH finds this same program by it, which keeps the entry working
// when an installed program moves with its PATH; by its absolute path otherwise (a build tree).
// `pHow` tells which, and why.
static std::string AutostartCommand(const std::string& program, std::string* pHow) {
    std::string found;
    if (AutostartByName(program.c_str(), std::getenv("PATH"), &found)) {
        const std::string name = program.substr(program.rfind('/') + 1);
        *pHow = ", by its name, as PATH finds " + found;
        return name;
    }
    *pHow = found.empty() ? ", by its path, as PATH finds no program of its name"
                          : ", by its path, as PATH finds another program of its name, " + found;
    return program;
}

static int TurnOn(const std::string& folder, const std::string& file) {
    std::string program, command, how, text;
    const char* pszWhy = nullptr;
    // An empty command means that the path was not found. `pszWhy` is set by whichever of the two
    // steps failed, so one message serves both, and nothing on disk has been touched yet.
    if (ProgramPath(&program, &pszWhy)) command = AutostartCommand(program, &how);
    if (command.empty() || !AutostartEntry(command.c_str(), &text, &pszWhy)) {
        std::fprintf(stderr, "talmo: cannot make Talmo start at login: %s\n", pszWhy);
        return 1;
    }
    if (int err = MakeFolders(folder)) {
        std::fprintf(stderr, "talmo: cannot make Talmo start at login: cannot make the folder %s: %s\n",
                     folder.c_str(), std::strerror(err));
        return 1;
    }
    if (int err = WriteAtomically(folder, file, text)) {
        std::fprintf(stderr, "talmo: cannot make Talmo start at login: cannot write %s: %s\n", file.c_str(),
                     std::strerror(err));
        return 1;
    }
    std::printf("Talmo starts at every login from now on: %s starts %s%s\n", file.c_str(), command.c_str(),
                how.c_str());
    return 0;
}

static int TurnOff(const std::string& file) {
    if (unlink(file.c_str()) == 0) {
        std::printf("Talmo no longer starts at login: %s is removed\n", file.c_str());
        return 0;
    }
    // A missing entry, or a missing folder, is already the state asked for and counts as success.
    if (errno == ENOENT) {
        std::printf("Talmo does not start at login: there is no %s\n", file.c_str());
        return 0;
    }
    std::fprintf(stderr, "talmo: cannot stop Talmo starting at login: cannot remove %s: %s\n", file.c_str(),
                 std::strerror(errno));
    return 1;
}

int SetAutostart(bool fOn) {
    const std::string folder = AutostartFolder();
    if (folder.empty()) {
        std::fprintf(stderr, "talmo: cannot find the autostart folder: neither XDG_CONFIG_HOME nor a home "
                             "folder is known\n");
        return 1;
    }
    const std::string file = folder + "/" AUTOSTART_FILE;
    int status = fOn ? TurnOn(folder, file) : TurnOff(file);
    // Standard output may be buffered, so a failed write, to a full disk for instance, shows only
    // at the flush. The status then becomes 1 although the entry itself was changed.
    if (status == 0 && (std::fflush(stdout) != 0 || std::ferror(stdout))) status = 1;
    return status;
}
