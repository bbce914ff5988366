// The dialog manager's own state: what a dialog keeps beside its window record.
#pragma once

#include <string>
#include <vector>

#include "host/hdlg.h"
#include "win_types.h"

namespace winsys {

// Dialog units in pixels for one font.
struct DialogUnits {
    int avg_width = 8; // average character width over a-z and A-Z
    int height = 17;   // the font's full height
    int x(int du) const;
    int y(int du) const;
};
// Measures the font the way hwin_font_metrics does.
DialogUnits dialog_units(const ResolvedFont& font);

struct ModalRun {
    bool done = false;
    uint32_t result = HW_DLG_ERROR;
};

// Where the layout put a control, in dialog units, so that a new font can place it again.
struct LaidOut {
    HWIN ctl;
    int16_t x, y, cx, cy;
};

struct DialogState {
    bool top = false;    // a frame of its own, not a page inside another window
    bool loading = true; // until its HM_INITDLG has been answered
    bool dismissed = false;
    uint32_t result = 0;
    ModalRun* run = nullptr;        // the hdlg_process loop running it, if any
    bool modal = false;             // its owner waits while it runs (the desktop is told)
    int client_x = 0, client_y = 0; // the client area's lower-left corner in the dialog window
    DialogUnits units;
    HWIN last_focus = 0;   // given back when the window gets the keyboard again
    HWIN focus_before = 0; // had the keyboard when the dialog was made: given it back at its end
    // The layout in dialog units: the dialog's own place and size, and its controls'.
    bool laid_out = false;
    int16_t du_x = 0, du_y = 0, du_cx = 0, du_cy = 0;
    int extra_cx = 0, extra_cy = 0; // border and title bar around the client area
    std::vector<LaidOut> controls;
    // The font that fitting gave the dialog, and the font attribute of its own it had before
    // (empty: none); both empty while it has its own size.
    std::string fitted_font, unfitted_font;
};

// The widgets of dialogs (a frame window, or a pane inside a parent) carry the state.
class DialogHost {
  public:
    virtual ~DialogHost() = default;
    DialogState& dialog() { return state_; }
    const DialogState& dialog() const { return state_; }

  private:
    DialogState state_;
};

DialogState* dialog_state(HWIN win); // null when the window is not a dialog
// The dialog a window belongs to: the innermost one (itself for a dialog), or the outermost.
HWIN dialog_of(HWIN win);
HWIN top_dialog_of(HWIN win);

// The class of dialogs run by `proc`: dialogs with a frame, or panes.
const WinClass& dialog_class(HwProc proc, bool top);

// Places the dialog and its controls again in the dialog units of its font as it is now (after
// its font attribute, or a parent's that it inherits, changed). A dialog already shown keeps its
// top-left corner; a notebook's page keeps the place the notebook gives it.
void dialog_relayout(HWIN dlg);

// A dialog with a frame of its own that would not fit whole into the work area of its monitor
// is given a smaller font, the largest that fits, down to the smallest that is still readable
// (and gets its own back once it fits again); then it is moved inside the work area.
void dialog_fit(HWIN dlg);
// The smallest dialog font fitting takes, in pixels: 8 points at 96 dpi; and the fewest whole
// points, up to `most`, that give at least that many at the display's resolution.
constexpr int kDialogLeastPixels = 11;
int dialog_least_points(int most);

// Creates a dialog from a layout (one of the program's or the host's own).
HWIN dialog_create(const HwDialogTemplate& t, HWIN parent, HWIN owner, HwProc proc, void* create_param);

// Every control of the dialog and of its visible pages, in creation order.
std::vector<HWIN> dialog_controls(HWIN top);
// A control can get the focus: it and the windows between it and `within` (its outermost
// dialog when 0) are shown and enabled; `within` itself may still be hidden.
bool dialog_can_focus(HWIN ctl, HWIN within = 0);
// The first tab stop of the dialog and its visible pages; 0 when there is none.
HWIN dialog_first_tabstop(HWIN top);
// The keys a dialog handles itself, for FLTK's current keyboard event.
bool dialog_key(HWIN top);
// Ctrl+C in a message box: its text, as it was given, to the clipboard. False for any other
// dialog.
bool msgbox_copy(HWIN dlg);

// Before a modal dialog runs: the frame of its owner and the owner's other frames (not the
// dialog's own) take no input; the frames disabled, to be enabled again when it ends.
std::vector<HWIN> modal_disable_owner(HWIN dlg, HWIN owner);
void modal_enable_again(const std::vector<HWIN>& disabled);
// Tells the desktop that the dialog's frame runs modally, or no longer does.
void frame_set_modal(HWIN dlg, bool modal);

// The text typed into the spin fields of the dialog and its pages, not yet taken, becomes their
// values: a push button that commands the dialog counts as the focus leaving the field.
void dialog_take_typed(HWIN top);

// A control of a dialog got the focus (so that the dialog can give it back).
void control_focused(HWIN ctl);

} // namespace winsys
