// What a frame tells the desktop about itself: the program's class, its window type, its owner.
#pragma once

class Fl_Window;

namespace winsys {

enum class FrameKind { normal, dialog };

// Before the frame's X window exists: WM_CLASS is the program's name and that name capitalized
// ("talmo", "Talmo"), the name given to hsys_set_identity.
void frame_identity_prepare(Fl_Window& w);
// Just after FLTK made and mapped the X window, with the server held so that a manager finds
// them when it takes the window on: the window type, and for a dialog the frame it is transient
// for (null: none). FLTK sets _NET_WM_PID and WM_CLIENT_MACHINE itself.
void frame_identity_created(Fl_Window& w, FrameKind kind, Fl_Window* owner);
// A dialog's owner may be shown only later than the dialog. An owner that is hidden but kept by
// the manager (iconic) is none while it is hidden: see frame_identity_release_owned.
void frame_identity_owner(Fl_Window& w, Fl_Window* owner);
// A dialog that runs modally, or no longer does: _NET_WM_STATE_MODAL, so that a manager keeps
// it above the window it is transient for and gives it the keyboard that goes to that window.
void frame_identity_modal(Fl_Window& w, bool modal);
// A manager iconifies the dialogs of a window with it. Hidden that way, an owner lets its shown
// dialogs stand alone, so that the user works on in them; shown again, it takes them back.
void frame_identity_release_owned(Fl_Window& owner);
void frame_identity_reclaim_owned(Fl_Window& owner);

} // namespace winsys
