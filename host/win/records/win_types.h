// Private records of the window system: classes, windows, frames and drawing contexts.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "host/hwin.h"

class Fl_Widget;
struct HwQueueRec;

// A drawing context: one lives in every window record, so painting allocates nothing.
namespace winsys {
struct WinRec;
}
struct HwDrawRec {
    winsys::WinRec* rec = nullptr; // the record it is part of
    bool in_draw = false;          // FLTK is drawing the window's widget now
    bool painting = false;         // between begin and end of painting, inside a draw
    bool measuring = false;
    uint32_t color = 0;      // what the paint draws in: 0xRRGGBB
    int32_t line_width = 1;  // pixels
    uint32_t line_style = 0; // HW_LINE_*
};

namespace winsys {

using Queue = HwQueueRec;
struct WinRec;

// Builds the FLTK widget of a window of a built-in class; null for a class without one.
using WidgetFactory = Fl_Widget* (*)(WinRec& rec);

struct WinClass {
    std::string name;
    HwProc proc = nullptr;
    uint32_t style = 0;
    uint16_t data_bytes = 0;
    WidgetFactory factory = nullptr; // built-in classes; registered ones get the generic widget
    bool is_frame = false;
};

// The state a frame window keeps beside its record.
struct FrameState {
    uint32_t flags = 0;
    uint16_t resource_id = 0;
    bool minimized = false; // the host's own state; mirrors the iconic state under a manager
    // Hidden in the manager's iconic state, not withdrawn, to keep its task-bar entry.
    bool hidden_iconic = false;
    HTASK task = 0;
    bool map_watch = false; // waiting for the manager to map it, to set its task-bar state
    // The task-bar state last set on the X window task_state_xid: it stands until the frame is
    // shown or hidden again, or the manager takes it on.
    unsigned long task_state_xid = 0;
    uint32_t task_state_bits = 0;  // the states set there: HW_PLACE_* and kStateSkip
    uint32_t placement = 0;        // HW_PLACE_*, as the program asked
    bool all_desktops_set = false; // asked for every desktop on some X window of the frame
    int min_digits = 0;            // the client's least room: lines of digits of its font
    int min_lines = 0;
    int min_cx = 0, min_cy = 0; // the least frame size the program fixed (a sizable dialog's layout)
};

struct MenuItem {
    std::string text; // as appended, with '~' before the mnemonic
    uint16_t command = 0;
    bool separator = false;
    bool system = false; // a standard item: `command` is an HW_SC_* value
    bool check = false;  // a check item, with its mark while `checked`
    bool checked = false;
};

// A font resolved to FLTK terms, cached per window until its attribute changes.
struct ResolvedFont {
    bool valid = false;
    int fl_font = 0;
    int pixels = 13;
    int points = 10;
    std::string face;
};

struct WinRec {
    HWIN handle = 0;
    HWIN parent = 0;
    HWIN owner = 0;
    uint16_t id = 0;
    const WinClass* cls = nullptr;
    std::shared_ptr<Queue> queue;
    std::thread::id thread;
    uint32_t style = 0;
    std::string text;
    std::string font;                     // its own font attribute; empty when inherited
    int32_t x = 0, y = 0, cx = 0, cy = 0; // lower-left corner in the parent, and size
    bool visible = false;
    bool enabled = true;
    bool destroying = false;
    bool created = false; // its HM_CREATE was answered: from then on it hears of changes
    std::unique_ptr<std::atomic<uintptr_t>[]> data;
    size_t data_slots = 0;
    std::vector<HWIN> children;
    Fl_Widget* widget = nullptr; // none for object windows
    std::unique_ptr<FrameState> frame;
    std::vector<MenuItem> menu; // system menu items
    ResolvedFont resolved;
    HwDrawRec draw;
};

} // namespace winsys
