// Creating and destroying windows, their text and whether they are enabled.
#include "win_window.h"
#include "host_report.h"

#include <FL/Fl_Widget.H>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "win_display.h"
#include "win_queue.h"
#include "win_table.h"
#include "win_widget.h"

namespace winsys {
namespace {

// The list of children is changed under the table's lock, which frame_of also holds while it
// follows records.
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
    // A frame is answered before the thread is looked at, so creating one off the UI thread
    // reaches require_ui_thread in window_create. A child there just goes without a widget.
    if (a.cls->is_frame) return true;
    if (a.parent == HWIN_DESKTOP || !display_open() || !on_ui_thread()) return false;
    WinRec* p = table_find_own(a.parent);
    return p && p->widget;
}

} // namespace

void report_failure(const char* what, const char* why) {
    hsys_detail::report("%s: %s", what, why);
}

// The search begins with the window itself, so a frame is its own answer. It follows parents, not
// owners, and holds the lock throughout so that no record goes away under it.
HWIN frame_of(HWIN win) {
    std::lock_guard lock(table_mutex());
    for (WinRec* r = table_find_locked(win); r; r = table_find_locked(r->parent)) {
        if (r->frame) return r->handle;
    }
    return 0;
}

// The record enters the table first, then come the link to the parent, the widget, HM_CREATE and
// last the showing. Each step relies on the one before, and a failure after the insertion is
// undone through hwin_destroy.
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
    // Rounded up to whole slots: with 8-byte slots, 12 bytes need (12 + 7) / 8 = 2, and 0 bytes
    // need none.
    rec->data_slots = (a.cls->data_bytes + sizeof(uintptr_t) - 1) / sizeof(uintptr_t);
    rec->data = std::make_unique<std::atomic<uintptr_t>[]>(rec->data_slots); // zero-filled
    HWIN h = table_insert(std::move(rec));
    if (!h) {
        report_failure("cannot create a window", "the window table is full");
        return 0;
    }
    // The record was moved into the table, so it is reached through its handle from here on.
    WinRec* r = table_find_own(h);
    r->draw.rec = r;
    if (a.parent != HWIN_DESKTOP) link_child(a.parent, h);
    if (widget && !widget_attach(*r)) {
        report_failure("cannot create a window", "its widget could not be made");
        hwin_destroy(h);
        return 0;
    }
    // The parent frame hears of the new widget before HM_CREATE, so it knows the child by the time
    // the child's procedure runs.
    if (WinRec* p = table_find_own(a.parent); widget && p) {
        if (auto* frame = dynamic_cast<FrameView*>(p->widget)) frame->frame_child_attached(*p);
    }
    if (call_proc(h, HM_CREATE, reinterpret_cast<HwParam>(a.create_data), 0) != 0) {
        hwin_destroy(h); // refused by its procedure
        return 0;
    }
    // Looked up again instead of using r, as the procedure may have destroyed the window during
    // HM_CREATE.
    if (WinRec* created = table_find_own(h)) created->created = true;
    if ((a.style & HW_WS_VISIBLE) && table_find_own(h)) hwin_show(h, 1);
    return h;
}

} // namespace winsys

using namespace winsys;

int hwin_destroy(HWIN win) {
    WinRec* rec = table_find_own(win);
    // A second call, such as one made from the HM_DESTROY handler, stops here and returns 0.
    if (!rec || rec->destroying) return 0;
    rec->destroying = true;
    // The window hears HM_DESTROY before its children do, while they and its widget still exist.
    call_proc(win, HM_DESTROY, 0, 0);
    std::vector<HWIN> children;
    {
        std::lock_guard lock(table_mutex());
        // Copied because each child takes itself out of this list as it is destroyed.
        children = rec->children;
    }
    for (HWIN c : children)
        hwin_destroy(c);
    // By now the children have taken their widgets out, so this one no longer holds them when it
    // is deleted.
    if (rec->widget) widget_detach(*rec);
    if (rec->parent != HWIN_DESKTOP) unlink_child(rec->parent, win);
    queue_release_sends(*rec->queue, win);
    // The record is freed when this pointer goes out of scope, so rec must be used only above this
    // line.
    std::unique_ptr<WinRec> gone = table_remove(win);
    return 1;
}

int hwin_set_text(HWIN win, const char* text) {
    WinRec* rec = table_find_own(win);
    if (!rec) return 0;
    // Null text counts as empty.
    rec->text = text ? text : "";
    if (rec->widget) widget_text_changed(*rec);
    return 1;
}

int hwin_query_text(HWIN win, char* buf, size_t cb) {
    WinRec* rec = table_find_own(win);
    if (!rec || !buf || cb == 0) return 0;
    // Cut to fit with its terminator: "Settings" into 6 bytes gives "Setti" and returns 5.
    size_t n = std::min(rec->text.size(), cb - 1);
    std::memcpy(buf, rec->text.data(), n);
    buf[n] = '\0';
    return static_cast<int>(n);
}

int hwin_enable(HWIN win, int enable) {
    WinRec* rec = table_find_own(win);
    if (!rec) return 0;
    // The flag is kept even without a widget.
    rec->enabled = enable != 0;
    if (rec->widget) widget_enable(*rec);
    return 1;
}

int hwin_is_enabled(HWIN win) {
    // Stays 0 when the window is not found, so an unknown handle reads as disabled.
    int on = 0;
    table_read(win, [&](WinRec& r) { on = r.enabled ? 1 : 0; });
    return on;
}
