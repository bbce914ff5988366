// The process's host environment: loaded once, lazily, and kept for the life of the process.
#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <vector>

#include "host/hsys.h"
#include "sys_internal.h"

namespace hsys_detail {

namespace {

std::mutex g_load_mutex;
std::atomic<const HostEnv*> g_env{nullptr};

// Every environment ever loaded stays alive: callers hold plain references to it.
std::vector<std::unique_ptr<HostEnv>>& loaded() {
    static auto* all = new std::vector<std::unique_ptr<HostEnv>>();
    return *all;
}

// Says what stands at the host folder's place when it is no folder, so that the default map
// that follows is no surprise. True when it is a folder.
bool check_host_dir(const std::string& dir) {
    struct stat st {};
    if (::stat(dir.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return true;
        warn(dir, 0, std::string("the host folder is ") + file_kind(st.st_mode) + ", not a folder");
        return false;
    }
    const int err = errno;
    std::error_code ec;
    const std::filesystem::path target = std::filesystem::read_symlink(dir, ec);
    if (!ec)
        warn(dir, 0,
             "the host folder is a symbolic link to " + shown(target.string(), 200) +
                 ", which does not exist; nothing is made there");
    else
        warn(dir, 0, std::string("the host folder cannot be reached: ") + std::strerror(err));
    return false;
}

std::unique_ptr<HostEnv> load() {
    auto e = std::make_unique<HostEnv>();
    e->host_dir = choose_host_dir();
    struct stat st {};
    bool folder;
    if (::lstat(e->host_dir.c_str(), &st) != 0 && errno == ENOENT)
        // A folder that cannot be made was told about; one made meanwhile by another copy is fine.
        folder = create_default_host(e->host_dir) ||
                 (::stat(e->host_dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode));
    else
        folder = check_host_dir(e->host_dir);

    const std::string file = e->host_dir + "/drives";
    std::string text, why;
    bool missing = false;
    if (read_file(file, text, why, missing)) {
        load_drive_map(text, file, *e);
    } else {
        // A host folder that is not there was told about above; the rest is told here.
        if (folder)
            warn(file, 0,
                 (missing ? std::string("does not exist") : why) + "; the default drive map is used");
        load_drive_map(k_default_drive_map, file + " (missing: the default map)", *e);
    }
    return e;
}

const HostEnv* install(std::unique_ptr<HostEnv> e) {
    const HostEnv* p = e.get();
    loaded().push_back(std::move(e));
    g_env.store(p, std::memory_order_release);
    return p;
}

} // namespace

const HostEnv& env() {
    if (const HostEnv* e = g_env.load(std::memory_order_acquire)) return *e;
    std::lock_guard<std::mutex> lock(g_load_mutex);
    if (const HostEnv* e = g_env.load(std::memory_order_acquire)) return *e;
    return *install(load());
}

void reload_env() {
    std::lock_guard<std::mutex> lock(g_load_mutex);
    install(load());
}

void unload_env() {
    std::lock_guard<std::mutex> lock(g_load_mutex);
    g_env.store(nullptr, std::memory_order_release);
}

} // namespace hsys_detail

using namespace hsys_detail;

HOST_API int hsys_init(void) {
    boot_config(); // loads the environment first
    return 0;
}

HOST_API const char* hsys_host_dir(void) {
    return env().host_dir.c_str();
}

HOST_API int hsys_boot_drive(uint32_t* drive) {
    if (drive == nullptr) return HFS_ERR_INVALID_PARAMETER;
    const unsigned boot = env().boot;
    *drive = boot;
    return boot != 0 ? 0 : HFS_ERR_INVALID_DRIVE;
}
