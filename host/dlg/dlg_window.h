// The widgets of dialogs: a frame window of their own, or a pane inside a parent (a page).
#pragma once

#include <FL/Fl_Group.H>

#include "dlg_internal.h"
#include "win_frame_window.h"
#include "win_widget.h"

namespace winsys {

class DialogWindow : public FrameWindow, public DialogHost, public TextView {
  public:
    DialogWindow(int x, int y, int w, int h, bool border, bool sizable);
    void draw() override;
    int handle(int event) override;
    void show() override;
    bool preview_key() override;
    FrameKind kind() const override { return FrameKind::dialog; }
    Fl_Window* owner_window() const override;
    bool runs_modal() const override { return dialog().modal; }
    bool keeps_window_hidden() const override { return false; }
    void window_text_changed(const std::string& text) override;
    int sizing_border() const override; // a sizable dialog's border; none for another

  private:
    bool border_;
    bool sizable_;
};

class DialogPane : public Fl_Group, public DialogHost {
  public:
    DialogPane(int x, int y, int w, int h);
    int handle(int event) override;
    void resize(int x, int y, int w, int h) override;
};

// Gives a dialog's frame the keyboard once the server has mapped it: a manager takes activation
// requests only for windows it has taken on.
void dialog_activate_when_mapped(HWIN frame);

} // namespace winsys
