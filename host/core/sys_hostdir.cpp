// Where the host environment folder is, and the default folder made when there is none.
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "sys_internal.h"

namespace hsys_detail {

namespace {

namespace fs = std::filesystem;

const char* nonempty_env(const char* name) {
    const char* v = std::getenv(name);
    return (v != nullptr && *v != '\0') ? v : nullptr;
}

std::string home_dir() {
    if (const char* h = nonempty_env("HOME")) return h;
    std::vector<char> buf(16384);
    passwd pw{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr)
        return found->pw_dir;
    return "/";
}

bool write_file(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) {
        warn(path.string(), 0, "cannot be written");
        return false;
    }
    return true;
}

bool make_dir(const fs::path& path, mode_t mode) {
    if (::mkdir(path.c_str(), mode) == 0) return true;
    warn(path.string(), 0, std::string("cannot make the folder: ") + std::strerror(errno));
    return false;
}

} // namespace

std::string choose_host_dir() {
    fs::path dir;
    const char* var = host_dir_variable();
    if (const char* t = var ? nonempty_env(var) : nullptr) {
        dir = t;
    } else if (const char* x = nonempty_env("XDG_DATA_HOME"); x != nullptr && x[0] == '/') {
        // A relative XDG_DATA_HOME is invalid by its own rules and so is passed over.
        dir = fs::path(x) / program_name();
    } else {
        dir = fs::path(home_dir()) / ".local/share" / program_name();
    }
    std::error_code ec;
    if (dir.is_relative()) dir = fs::absolute(dir, ec);
    std::string s = dir.lexically_normal().string();
    while (s.size() > 1 && s.back() == '/')
        s.pop_back();
    return s;
}

bool create_default_host(const std::string& dir) {
    const fs::path host(dir);
    std::error_code ec;
    fs::create_directories(host.parent_path(), ec);
    if (ec) {
        // Told here: the mkdir below would only say that the parent does not exist.
        warn(dir, 0,
             "cannot make the host folder: cannot make " + host.parent_path().string() + ": " + ec.message());
        return false;
    }
    // The mkdir decides: of two processes starting at once only one fills the folder.
    if (::mkdir(host.c_str(), 0700) != 0) {
        if (errno != EEXIST)
            warn(dir, 0, std::string("cannot make the host folder: ") + std::strerror(errno));
        return false;
    }
    bool ok = write_file(host / "drives", k_default_drive_map);
    if (make_dir(host / "drive_c", 0755)) {
        ok = write_file(host / "drive_c" / "CONFIG.SYS", "SWAPPATH=S:\\\r\nSET DPATH=C:\\VEM\r\n") && ok;
        ok = make_dir(host / "drive_c" / "VEM", 0755) && ok;
    }
    return ok;
}

} // namespace hsys_detail
