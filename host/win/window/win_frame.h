// Frame windows: the borderless top-level window, its controls, layout and states.
#pragma once

#include "win_types.h"

class Fl_Window;

namespace winsys {

// Gives the window every size of icon `id` of the program's resources (the XPM icon and its
// further sizes), for the X window made at its next show: the manager picks the one it shows.
void frame_icon_apply(Fl_Window& w, uint16_t id);

// The title-bar row's height (the size of its buttons too) and the sizing border's width, from
// the measured height of the default font: they grow with it on a display of finer resolution.
int titlebar_height();
int border_width();
int frame_border(const WinRec& frame);
Fl_Window* frame_window(const WinRec& frame);

// Calls `action` once the frame's X window is mapped: it looks once after `first_delay`, then
// waits for the server's MapNotify, giving up `checks` x `interval` seconds later; `finished`
// (may be null) is called in every case when the waiting ends, mapped or not. A window manager
// takes some requests only for windows it has mapped.
void frame_after_mapped(HWIN frame, double first_delay, double interval, int checks, void (*action)(HWIN),
                        void (*finished)(HWIN));

struct FrameSize {
    int w, h;
};
// The least size the user may give the frame now: its border, its title-bar row while it has
// one, and the client's room for the lines of digits asked for, at most the screen's size.
FrameSize frame_least_size(WinRec& frame);
// Tells the manager the least size of a frame with a sizing border (FLTK fixes other frames).
void frame_publish_size_range(Fl_Window& w);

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
// The server mapped or unmapped a shown frame: keeps the minimized state in step with a manager.
void frame_map_changed(HWIN frame, bool mapped);
void frame_syscommand(HWIN frame, uint32_t command);

// Brings the task-list entry's title and task-bar state onto the X window.
void frame_apply_task(HWIN frame);
// The frame was shown or hidden: the next frame_apply_task sets the task-bar state again.
void frame_task_state_changed(HWIN frame);

// FLTK's event dispatch, which first offers key presses to the frame's accelerator table.
int frame_event_dispatch(int event, Fl_Window* window);

} // namespace winsys
