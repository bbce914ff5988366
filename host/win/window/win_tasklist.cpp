// Task-list entries: the task-bar title (_NET_WM_NAME) and whether the task bar shows a frame.
#include "win_tasklist.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>
#include <unistd.h>

#include <cstring>
#include <iterator>
#include <map>
#include <mutex>

#include "win_display.h"
#include "win_frame_layout.h"
#include "win_frame_mapped.h"
#include "win_table.h"
#include "win_x11.h"

namespace winsys {
namespace {

struct Slot {
    HwTaskEntry entry;
    bool own = false; // the frame's own entry, made with the frame
};

struct TaskList {
    std::mutex mutex;
    std::map<HTASK, Slot> entries;
    HTASK next = 1;
};

TaskList& tasks() {
    static TaskList* t = new TaskList;
    return *t;
}

using Entries = std::map<HTASK, Slot>;

// Runs use(entries, place of the entry) under the list's lock; false when the task has none.
template <class Use> bool with_entry(HTASK task, Use&& use) {
    TaskList& t = tasks();
    std::lock_guard lock(t.mutex);
    auto it = t.entries.find(task);
    if (it == t.entries.end()) return false;
    use(t.entries, it);
    return true;
}

// An entry stays with the frame it was added for, and its title always ends within its field.
void store_entry(HwTaskEntry& slot, const HwTaskEntry& entry, HWIN frame) {
    slot = entry;
    slot.frame = frame;
    slot.title[sizeof slot.title - 1] = '\0';
}

// The task-bar state beside the placement bits (HW_PLACE_*) of what was set last.
constexpr uint32_t kStateSkip = 0x100;

// A manager reads the state when it takes the window on, so the first map is followed up:
// once mapped, the state is sent again, which also undoes what FLTK added at show().
constexpr int kMapChecks = 100;
constexpr double kMapCheckSeconds = 0.05;

void end_map_watch(HWIN frame) {
    if (WinRec* r = table_find_own(frame); r && r->frame) r->frame->map_watch = false;
}

// Once the manager has mapped the frame, the state is set again whatever was set before.
void reapply_task_after_map(HWIN frame) {
    frame_task_state_changed(frame);
    frame_apply_task(frame);
}

void set_frame_task(HWIN frame, HTASK task) {
    if (WinRec* r = table_find_own(frame); r && r->frame) r->frame->task = task;
}

} // namespace

void frame_apply_task(HWIN frame) {
    WinRec* r = table_find_own(frame);
    Fl_Window* w = r && r->frame ? frame_window(*r) : nullptr;
    if (!w) return;
    HwTaskEntry e{};
    bool listed = r->frame->task && tasklist_entry(r->frame->task, &e);
    if (listed && (!w->label() || std::strcmp(w->label(), e.title) != 0)) w->copy_label(e.title);
    if (!w->shown()) return;
    Window xid = fl_xid(w);
    // Minimized, a frame is listed whatever its entry says: nothing else could bring it back.
    const bool skip = (!listed || !e.visible) && !r->frame->minimized;
    FrameState& f = *r->frame;
    // Above wins where both are asked for; a manager would take them as it pleased.
    uint32_t place = f.placement & (HW_PLACE_STICKY | HW_PLACE_ABOVE | HW_PLACE_BELOW);
    if (place & HW_PLACE_ABOVE) place &= ~HW_PLACE_BELOW;
    const uint32_t bits = place | (skip ? kStateSkip : 0);
    // Set already on this window since it was shown: asking again would only cost round trips
    // to the server and a property change that FLTK reads back.
    if (f.task_state_xid == xid && f.task_state_bits == bits) return;
    const bool wm = wm_running();
    // Out of the task bar, out of the pagers too: a frame the user keeps off the one list of
    // windows belongs in none.
    const Atom states[] = {x_atom("_NET_WM_STATE_SKIP_TASKBAR"), x_atom("_NET_WM_STATE_SKIP_PAGER"),
                           x_atom("_NET_WM_STATE_STICKY"), x_atom("_NET_WM_STATE_ABOVE"),
                           x_atom("_NET_WM_STATE_BELOW")};
    const bool on[] = {skip, skip, (bits & HW_PLACE_STICKY) != 0, (bits & HW_PLACE_ABOVE) != 0,
                       (bits & HW_PLACE_BELOW) != 0};
    x_set_wm_states(xid, states, on, static_cast<int>(std::size(states)), wm);
    // Managers that keep no sticky state go by the desktop the window is on: every one. Taken
    // back only where it was asked for, so that a window stays on the desktop it was put on.
    const bool sticky = bits & HW_PLACE_STICKY;
    const bool was =
        f.task_state_xid == xid ? (f.task_state_bits & HW_PLACE_STICKY) != 0 : f.all_desktops_set;
    if (sticky || was) x_set_all_desktops(xid, sticky, wm);
    f.all_desktops_set = f.all_desktops_set || sticky;
    f.task_state_xid = xid;
    f.task_state_bits = bits;
    if (!f.map_watch && wm && !x_window_mapped(xid)) {
        f.map_watch = true;
        frame_after_mapped(frame, kMapCheckSeconds, kMapCheckSeconds, kMapChecks, reapply_task_after_map,
                           end_map_watch);
    }
}

void frame_task_state_changed(HWIN frame) {
    if (WinRec* r = table_find_own(frame); r && r->frame) r->frame->task_state_xid = 0;
}

bool tasklist_entry(HTASK task, HwTaskEntry* out, bool* frame_own) {
    return with_entry(task, [&](Entries&, Entries::iterator it) {
        *out = it->second.entry;
        if (frame_own) *frame_own = it->second.own;
    });
}

HTASK tasklist_add(const HwTaskEntry* entry, bool frame_own) {
    if (!entry) return 0;
    HTASK id;
    {
        TaskList& t = tasks();
        std::lock_guard lock(t.mutex);
        id = t.next++;
        Slot& slot = t.entries[id];
        store_entry(slot.entry, *entry, entry->frame);
        slot.own = frame_own;
    }
    if (on_ui_thread()) {
        set_frame_task(entry->frame, id);
        frame_apply_task(entry->frame);
    }
    return id;
}

} // namespace winsys

using namespace winsys;

HTASK hwin_tasklist_add(const HwTaskEntry* entry) {
    return tasklist_add(entry, false);
}

HTASK hwin_tasklist_find(HWIN frame, int32_t pid) {
    TaskList& t = tasks();
    std::lock_guard lock(t.mutex);
    for (const auto& [id, slot] : t.entries) {
        if (slot.entry.frame == frame && slot.entry.pid == pid) return id;
    }
    return 0;
}

int hwin_tasklist_change(HTASK task, const HwTaskEntry* entry) {
    if (!entry) return 0;
    HWIN frame = 0;
    const bool found = with_entry(task, [&](Entries&, Entries::iterator it) {
        frame = it->second.entry.frame;
        store_entry(it->second.entry, *entry, frame);
    });
    if (!found) return 0;
    if (on_ui_thread()) frame_apply_task(frame);
    return 1;
}

int hwin_tasklist_remove(HTASK task) {
    HWIN frame = 0;
    const bool found = with_entry(task, [&](Entries& entries, Entries::iterator it) {
        frame = it->second.entry.frame;
        entries.erase(it);
    });
    if (!found) return 0;
    if (on_ui_thread()) {
        WinRec* r = table_find_own(frame);
        if (r && r->frame && r->frame->task == task) {
            r->frame->task = 0;
            if (!r->destroying) frame_apply_task(frame);
        }
    }
    return 1;
}
