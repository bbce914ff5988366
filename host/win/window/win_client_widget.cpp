// The widget of windows of registered classes: paints through HM_PAINT, turns input into messages.
#include "win_client_widget.h"

#include <FL/Fl.H>
#include <FL/Fl_Group.H>
#include <FL/fl_draw.H>

#include <cstdlib>

#include "win_frame_window.h"
#include "win_key.h"
#include "win_message_params.h"
#include "win_queue.h"
#include "win_table.h"
#include "win_widget.h"

namespace winsys {
namespace {

// Bridges FLTK and a window procedure: each callback finds the window's handle through
// widget_handle and sends messages with call_proc. The procedure may destroy the window during a
// call, so record pointers must not be kept across one.
class ClientWidget : public Fl_Group {
  public:
    ClientWidget(int x, int y, int w, int h) : Fl_Group(x, y, w, h) {
        // The Fl_Group constructor makes the new group current; without end(), widgets created
        // afterwards would become its children.
        end();
        box(FL_NO_BOX);
        clip_children(1);
    }

    void draw() override {
        HWIN h = widget_handle(this);
        if (WinRec* rec = table_find_own(h)) {
            fl_push_clip(x(), y(), w(), this->h());
            rec->draw.in_draw = true;
            call_proc(h, HM_PAINT, 0, 0);
            // Looked up again because the procedure may have destroyed the window, leaving the
            // earlier pointer dangling. Clearing both flags also covers a procedure that began
            // painting and did not end it.
            if ((rec = table_find_own(h))) rec->draw.in_draw = rec->draw.painting = false;
            fl_pop_clip();
        }
        draw_children();
    }

    void resize(int X, int Y, int W, int H) override {
        // Skips Fl_Group::resize, which would scale the children in proportion to the group.
        Fl_Widget::resize(X, Y, W, H); // children follow their own host geometry instead
        widget_place_children(widget_handle(this));
    }

    int handle(int event) override {
        // Children come first: an event that one of them uses is not sent to this window's
        // procedure.
        if (Fl_Group::handle(event)) return 1;
        HWIN h = widget_handle(this);
        if (!h) return 0;
        switch (event) {
        case FL_PUSH: return on_push(h);
        case FL_DRAG:
            // Measured in screen coordinates, so a window that moves under the pointer does not
            // distort the distance. Once set, moved_ stays set until the next press, so dragging
            // away and back is still no click.
            if (std::abs(Fl::event_x_root() - press_x_) > kClickSlop ||
                std::abs(Fl::event_y_root() - press_y_) > kClickSlop)
                moved_ = true;
            offer_to_frame_drag(event);
            return 1;
        case FL_RELEASE: offer_to_frame_drag(event); return on_release(h);
        case FL_FOCUS:
        case FL_UNFOCUS: call_proc(h, HM_SETFOCUS, 0, event == FL_FOCUS ? 1 : 0); return 1;
        case FL_KEYBOARD: {
            KeyStroke k = key_stroke_from_fltk();
            // The flags take the low 16 bits and the character starts at bit 16: character 0x41
            // gives 0x410000 combined with the flags. A zero answer tells FLTK that the key was
            // not used, so it can offer it elsewhere.
            return call_proc(h, HM_CHAR, k.flags | static_cast<HwParam>(k.character) << 16, k.keysym) ? 1 : 0;
        }
        case FL_ENTER:
        case FL_LEAVE:
        // Accepting FL_ENTER makes FLTK track this widget as the one below the mouse.
        case FL_MOVE: return 1;
        default: return 0;
        }
    }

  private:
    // A press that the window's procedure let move the frame (hwin_frame_drag_move) goes on here:
    // FLTK gives the pointer's motion to the pressed widget, not to its window.
    void offer_to_frame_drag(int event) {
        if (auto* frame = dynamic_cast<FrameWindow*>(window()); frame && frame->drag().active())
            frame->drag().handle(*frame, event);
    }

    int on_push(HWIN h) {
        int32_t x, y;
        host_event_point(*this, &x, &y);
        press_x_ = Fl::event_x_root(), press_y_ = Fl::event_y_root();
        moved_ = false;
        // FLTK counts clicks from 0: 0 sends HM_BUTTON1DOWN, 1 sends HM_BUTTON1DBLCLK, and 2 sends
        // HM_BUTTON1DOWN again.
        if (Fl::event_button() == FL_LEFT_MOUSE)
            // Clicks pair up: the second of each pair is a double click, a third starts anew.
            call_proc(h, Fl::event_clicks() % 2 == 1 ? HM_BUTTON1DBLCLK : HM_BUTTON1DOWN, pack_point(x, y),
                      0);
        else if (Fl::event_button() == FL_RIGHT_MOUSE)
            call_proc(h, HM_BUTTON2DOWN, pack_point(x, y), 0);
        return 1;
    }

    int on_release(HWIN h) {
        int32_t x, y;
        host_event_point(*this, &x, &y);
        if (Fl::event_button() == FL_LEFT_MOUSE) {
            call_proc(h, HM_BUTTON1UP, pack_point(x, y), 0);
        } else if (Fl::event_button() == FL_RIGHT_MOUSE) {
            call_proc(h, HM_BUTTON2UP, pack_point(x, y), 0);
            // The click follows the button-up message, and only when the pointer stayed within
            // kClickSlop of the press on both axes.
            if (!moved_) call_proc(h, HM_BUTTON2CLICK, pack_point(x, y), 0);
        }
        return 1;
    }

    int press_x_ = 0, press_y_ = 0;
    bool moved_ = false;
};

} // namespace

Fl_Widget* make_client_widget(WinRec& rec) {
    // A record with no size yet still gets a widget of at least 1 by 1 pixel.
    return new ClientWidget(0, 0, rec.cx > 0 ? rec.cx : 1, rec.cy > 0 ? rec.cy : 1);
}

} // namespace winsys
