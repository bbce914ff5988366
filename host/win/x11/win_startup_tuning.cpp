// The font configuration, loaded on a thread of its own while the display opens.
#include <fontconfig/fontconfig.h>
#include <malloc.h>

#include <mutex>

#include "host/hthread.h"
#include "win_font.h"

namespace winsys {
namespace {

// Loading it reads every configuration and cache file: the longest step before the first
// paint, and one that needs no display. The thread is started as any other host thread is, so
// that the next one started (the program's measurement thread) takes over its stack and its
// allocation arena instead of adding its own.
struct ConfigLoad {
    std::mutex mutex;
    HThread thread = nullptr;
    ~ConfigLoad() { font_config_wait(); } // a program that never looked up a font
};
ConfigLoad g_load;

void load(void*) {
    FcInit();
}

} // namespace

void font_config_preload() {
    std::lock_guard lock(g_load.mutex);
    // Without a thread the first lookup loads it instead.
    if (!g_load.thread && hthr_start(load, nullptr, 0, &g_load.thread) != 0) g_load.thread = nullptr;
}

void font_config_wait() {
    std::lock_guard lock(g_load.mutex);
    if (!g_load.thread) return;
    hthr_join(g_load.thread);
    g_load.thread = nullptr;
    // The parsing's scratch memory stays in the thread's arena, where the main thread's
    // allocations would not reuse it: handed back, the process keeps the memory it kept before.
    malloc_trim(0);
}

} // namespace winsys
