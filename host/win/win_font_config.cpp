// The font configuration, loaded on a thread of its own while the display opens.
#include <fontconfig/fontconfig.h>

#include <mutex>
#include <system_error>
#include <thread>

#include "win_font.h"

namespace winsys {
namespace {

// Loading it reads every configuration and cache file: the longest step before the first
// paint, and one that needs no display.
struct ConfigLoad {
    std::mutex mutex;
    std::thread thread;
    ~ConfigLoad() { font_config_wait(); } // a program that never looked up a font
};
ConfigLoad g_load;

} // namespace

void font_config_preload() {
    std::lock_guard lock(g_load.mutex);
    if (g_load.thread.joinable()) return;
    try {
        g_load.thread = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
        // No thread: the first lookup loads it instead.
    }
}

void font_config_wait() {
    std::lock_guard lock(g_load.mutex);
    if (g_load.thread.joinable()) g_load.thread.join();
}

} // namespace winsys
