// The X display's owner: whether it is open, and which thread is the UI thread.
#include "win_display.h"
#include "host_report.h"

#include <atomic>
#include <thread>

namespace winsys {
namespace {

std::atomic<bool> g_open{false};
std::thread::id g_ui_thread;

} // namespace

bool display_open() {
    return g_open.load(std::memory_order_acquire);
}

bool on_ui_thread() {
    return display_open() && std::this_thread::get_id() == g_ui_thread;
}

bool require_ui_thread(const char* what) {
    if (on_ui_thread()) return true;
    hsys_detail::report("%s: %s", what,
                        display_open() ? "only the thread that opened the display may do this"
                                       : "no X display is open");
    return false;
}

void display_opened_here() {
    g_ui_thread = std::this_thread::get_id();
    g_open.store(true, std::memory_order_release);
}

} // namespace winsys
