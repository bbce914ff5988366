// The process's host environment: loaded once, lazily, and kept for the life of the process.
#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <cstring>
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

std::unique_ptr<HostEnv> load() {
    auto e = std::make_unique<HostEnv>();
    e->host_dir = choose_host_dir();
    struct stat st {};
    if (::lstat(e->host_dir.c_str(), &st) != 0 && errno == ENOENT) create_default_host(e->host_dir);

    const std::string file = e->host_dir + "/drives";
    std::string text;
    if (const int err = read_file(file, text); err == 0) {
        parse_drive_map(text, file, *e);
    } else {
        if (err != ENOENT)
            warn(file, 0, std::string("cannot be read (") + std::strerror(err) + "); default drive map used");
        parse_drive_map(k_default_drive_map, file + " (missing: the default map)", *e);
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
    env();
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
