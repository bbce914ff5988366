// Frame windows: the borderless top-level window, its controls, layout and states.
#pragma once

#include "win_types.h"

class Fl_Window;

namespace winsys {

constexpr int kBorderWidth = 4;
constexpr int kTitleBarHeight96 = 22; // fits DejaVu Sans 10 pt (17 px high at 96 dpi) with room

int titlebar_height();
int frame_border(const WinRec& frame);
Fl_Window* frame_window(const WinRec& frame);

// Calls `action` once the frame's X window is mapped: it looks once after `first_delay`, then
// waits for the server's MapNotify, giving up `checks` x `interval` seconds later; `finished`
// (may be null) is called in every case when the waiting ends, mapped or not. A window manager
// takes some requests only for windows it has mapped.
void frame_after_mapped(HWIN frame, double first_delay, double interval, int checks, void (*action)(HWIN),
                        void (*finished)(HWIN));

// Places the title-bar row and the client in what the frame's size leaves.
void frame_layout(HWIN frame);
void frame_title_changed(WinRec& frame);
// Called when the frame's widget goes: its task-list entry and drag state go with it.
void frame_teardown(WinRec& frame);

void frame_show(HWIN frame, bool show);
void frame_minimize(HWIN frame);
void frame_restore(HWIN frame);
void frame_hide(HWIN frame);
bool frame_minimized(HWIN frame);
void frame_syscommand(HWIN frame, uint32_t command);

// Brings the task-list entry's title and task-bar state onto the X window.
void frame_apply_task(HWIN frame);

// FLTK's event dispatch, which first offers key presses to the frame's accelerator table.
int frame_event_dispatch(int event, Fl_Window* window);

} // namespace winsys
