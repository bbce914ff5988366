// Test hooks of the window system: the X window of a frame, running the loop for a while, the
// items of a system menu and the entries of the task list.
#include "htesting.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

#include <chrono>
#include <cstdio>

#include "win_display.h"
#include "win_frame_layout.h"
#include "win_menu.h"
#include "win_queue.h"
#include "win_table.h"
#include "win_tasklist.h"

using namespace winsys;

unsigned long hwin_x11_window(HWIN frame) {
    WinRec* r = table_find_own(frame);
    Fl_Window* w = r && r->frame ? frame_window(*r) : nullptr;
    return w && w->shown() ? fl_xid(w) : 0;
}

void* hwin_x11_display(void) {
    return display_open() ? fl_display : nullptr;
}

namespace {

WinRec* sysmenu_rec(HWIN win) {
    WinRec* r = table_find_own(win);
    return r && r->cls == &sysmenu_class() ? r : nullptr;
}

} // namespace

int hwin_menu_item_count(HWIN sysmenu) {
    WinRec* r = sysmenu_rec(sysmenu);
    return r ? static_cast<int>(r->menu.size()) : 0;
}

int hwin_menu_item(HWIN sysmenu, int index, char* text, size_t cb) {
    WinRec* r = sysmenu_rec(sysmenu);
    if (!r || index < 0 || static_cast<size_t>(index) >= r->menu.size()) return -1;
    const MenuItem& item = r->menu[static_cast<size_t>(index)];
    if (text && cb) std::snprintf(text, cb, "%s", item.text.c_str());
    return item.command;
}

int hwin_tasklist_query(HTASK task, HwTaskEntry* entry) {
    return entry && tasklist_entry(task, entry) ? 1 : 0;
}

namespace {

// One round: what is queued now, then a short wait for more.
bool pump_once(double wait) {
    std::shared_ptr<Queue> q = current_queue();
    if (!q) return true;
    queue_handle_sends(*q);
    for (;;) {
        HwMessage m{};
        {
            std::lock_guard lock(q->mutex);
            if (q->posted.empty()) break;
            m = q->posted.front();
            q->posted.pop_front();
        }
        if (m.msg == HM_QUIT) return false;
        hwin_dispatch(&m);
    }
    if (on_ui_thread()) Fl::wait(wait);
    return true;
}

} // namespace

int hwin_pump_until(int (*done)(void* arg), void* arg, double seconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done(arg)) {
        if (std::chrono::steady_clock::now() >= end) return 0;
        if (!pump_once(0.01)) return -1;
    }
    return 1;
}

int hwin_pump(double seconds) {
    return hwin_pump_until([](void*) { return 0; }, nullptr, seconds) == -1 ? 0 : 1;
}
