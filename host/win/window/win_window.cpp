// Creating and destroying windows, their data, ids, text and family.
#include "win_window.h"
#include "host_report.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "win_class.h"
#include "win_display.h"
#include "win_frame.h"
#include "win_queue.h"
#include "win_table.h"
#include "win_widget.h"

namespace winsys {
namespace {

void link_child(HWIN parent, HWIN child) {
    std::lock_guard lock(table_mutex());
    if (WinRec* p = table_find_locked(parent)) p->children.push_back(child);
}

void unlink_child(HWIN parent, HWIN child) {
    std::lock_guard lock(table_mutex());
    if (WinRec* p = table_find_locked(parent)) std::erase(p->children, child);
}

// A window gets a widget when it is a frame or lives in a window that has one.
bool wants_widget(const CreateArgs& a) {
    if (a.cls->is_frame) return true;
    if (a.parent == HWIN_DESKTOP || !display_open() || !on_ui_thread()) return false;
    WinRec* p = table_find_own(a.parent);
    return p && p->widget;
}

} // namespace

void report_failure(const char* what, const char* why) {
    hsys_detail::report("%s: %s", what, why);
}

HWIN frame_of(HWIN win) {
    std::lock_guard lock(table_mutex());
    for (WinRec* r = table_find_locked(win); r; r = table_find_locked(r->parent)) {
        if (r->frame) return r->handle;
    }
    return 0;
}

HWIN window_create(CreateArgs a) {
    std::shared_ptr<Queue> q = current_queue();
    if (!q) {
        report_failure("cannot create a window", "the calling thread has no message queue");
        return 0;
    }
    if (a.parent != HWIN_DESKTOP && !table_find_own(a.parent)) {
        report_failure("cannot create a window", "its parent does not exist or belongs to another thread");
        return 0;
    }
    bool widget = wants_widget(a);
    if (widget && !require_ui_thread("cannot create a window")) return 0;

    auto rec = std::make_unique<WinRec>();
    rec->parent = a.parent;
    rec->owner = a.owner;
    rec->id = a.id;
    rec->cls = a.cls;
    rec->queue = q;
    rec->thread = std::this_thread::get_id();
    rec->style = a.style;
    rec->text = a.text ? a.text : "";
    bound_geometry(&a.x, &a.y, &a.cx, &a.cy, a.frame != nullptr);
    rec->x = a.x, rec->y = a.y, rec->cx = a.cx, rec->cy = a.cy;
    rec->frame = std::move(a.frame);
    rec->data_slots = (a.cls->data_bytes + sizeof(uintptr_t) - 1) / sizeof(uintptr_t);
    rec->data = std::make_unique<std::atomic<uintptr_t>[]>(rec->data_slots); // zero-filled
    HWIN h = table_insert(std::move(rec));
    if (!h) {
        report_failure("cannot create a window", "the window table is full");
        return 0;
    }
    WinRec* r = table_find_own(h);
    r->draw.rec = r;
    if (a.parent != HWIN_DESKTOP) link_child(a.parent, h);
    if (widget && !widget_attach(*r)) {
        report_failure("cannot create a window", "its widget could not be made");
        hwin_destroy(h);
        return 0;
    }
    if (WinRec* p = table_find_own(a.parent); widget && p && p->frame) frame_layout(a.parent);
    if (call_proc(h, HM_CREATE, reinterpret_cast<HwParam>(a.create_data), 0) != 0) {
        hwin_destroy(h); // refused by its procedure
        return 0;
    }
    if (WinRec* created = table_find_own(h)) created->created = true;
    if ((a.style & HW_WS_VISIBLE) && table_find_own(h)) hwin_show(h, 1);
    return h;
}

} // namespace winsys

using namespace winsys;

HWIN hwin_create(HWIN parent, const char* class_name, const char* text, uint32_t style, int32_t x, int32_t y,
                 int32_t cx, int32_t cy, HWIN owner, uint16_t id, void* create_data) {
    const WinClass* cls = class_find(class_name);
    if (!cls || cls->is_frame) {
        hsys_detail::report("cannot create a window: no window class \"%s\"", class_name ? class_name : "");
        return 0;
    }
    CreateArgs a;
    a.parent = parent ? parent : HWIN_DESKTOP;
    a.cls = cls;
    a.text = text;
    a.style = style;
    a.x = x, a.y = y, a.cx = cx, a.cy = cy;
    a.owner = owner;
    a.id = id;
    a.create_data = create_data;
    return window_create(std::move(a));
}

int hwin_destroy(HWIN win) {
    WinRec* rec = table_find_own(win);
    if (!rec || rec->destroying) return 0;
    rec->destroying = true;
    call_proc(win, HM_DESTROY, 0, 0);
    std::vector<HWIN> children;
    {
        std::lock_guard lock(table_mutex());
        children = rec->children;
    }
    for (HWIN c : children)
        hwin_destroy(c);
    if (rec->widget) widget_detach(*rec);
    if (rec->parent != HWIN_DESKTOP) unlink_child(rec->parent, win);
    queue_release_sends(*rec->queue, win);
    std::unique_ptr<WinRec> gone = table_remove(win);
    return 1;
}

int hwin_is_window(HWIN win) {
    return table_read(win, [](WinRec&) {}) ? 1 : 0;
}

void* hwin_query_ptr(HWIN win, int offset) {
    void* out = nullptr;
    table_read(win, [&](WinRec& r) {
        size_t slot = static_cast<size_t>(offset) / sizeof(uintptr_t);
        if (offset >= 0 && offset % sizeof(uintptr_t) == 0 && slot < r.data_slots)
            out = reinterpret_cast<void*>(r.data[slot].load(std::memory_order_acquire));
    });
    return out;
}

int hwin_set_ptr(HWIN win, int offset, void* ptr) {
    int ok = 0;
    table_read(win, [&](WinRec& r) {
        size_t slot = static_cast<size_t>(offset) / sizeof(uintptr_t);
        if (offset < 0 || offset % sizeof(uintptr_t) != 0 || slot >= r.data_slots) return;
        r.data[slot].store(reinterpret_cast<uintptr_t>(ptr), std::memory_order_release);
        ok = 1;
    });
    return ok;
}

HWIN hwin_parent(HWIN win) {
    HWIN p = 0;
    table_read(win, [&](WinRec& r) { p = r.parent; });
    return p;
}

HWIN hwin_owner(HWIN win) {
    HWIN o = 0;
    table_read(win, [&](WinRec& r) { o = r.owner; });
    return o;
}

uint16_t hwin_id(HWIN win) {
    uint16_t id = 0;
    table_read(win, [&](WinRec& r) { id = r.id; });
    return id;
}

HWIN hwin_child_by_id(HWIN parent, uint16_t id) {
    std::lock_guard lock(table_mutex());
    WinRec* p = table_find_locked(parent);
    if (!p) return 0;
    for (HWIN c : p->children) {
        WinRec* r = table_find_locked(c);
        if (r && r->id == id && !r->destroying) return c;
    }
    return 0;
}

int hwin_set_text(HWIN win, const char* text) {
    WinRec* rec = table_find_own(win);
    if (!rec) return 0;
    rec->text = text ? text : "";
    if (rec->widget) widget_text_changed(*rec);
    return 1;
}

int hwin_query_text(HWIN win, char* buf, size_t cb) {
    WinRec* rec = table_find_own(win);
    if (!rec || !buf || cb == 0) return 0;
    size_t n = std::min(rec->text.size(), cb - 1);
    std::memcpy(buf, rec->text.data(), n);
    buf[n] = '\0';
    return static_cast<int>(n);
}

int hwin_enable(HWIN win, int enable) {
    WinRec* rec = table_find_own(win);
    if (!rec) return 0;
    rec->enabled = enable != 0;
    if (rec->widget) widget_enable(*rec);
    return 1;
}

int hwin_is_enabled(HWIN win) {
    int on = 0;
    table_read(win, [&](WinRec& r) { on = r.enabled ? 1 : 0; });
    return on;
}
