// Frame windows: creation, their controls, the layout of the title-bar row and the client.
#include "win_frame.h"

#include <FL/Fl.H>
#include <FL/Fl_Pixmap.H>
#include <FL/Fl_RGB_Image.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "win_class.h"
#include "win_display.h"
#include "win_frame_window.h"
#include "win_queue.h"
#include "win_table.h"
#include "win_widget.h"
#include "win_window.h"

namespace winsys {
namespace {

Fl_Widget* make_frame_widget(WinRec& rec) {
    int w = rec.cx > 0 ? rec.cx : 1, h = rec.cy > 0 ? rec.cy : 1;
    return new FrameWindow(rec.x, screen_height() - (rec.y + h), w, h, frame_border(rec));
}

HwResult frame_proc(HWIN win, HwMsg msg, HwParam p1, HwParam p2) {
    switch (msg) {
    case HM_CLOSE:
    case HM_COMMAND:
        // The frame passes these on to its client, whose default for HM_CLOSE ends the loop.
        if (HWIN client = hwin_child_by_id(win, HW_ID_CLIENT)) return hwin_send(client, msg, p1, p2);
        break;
    case HM_SYSCOMMAND: frame_syscommand(win, static_cast<uint32_t>(p1)); return 0;
    default: break;
    }
    return hwin_default_proc(win, msg, p1, p2);
}

// Moves a frame part to its place and tells it when its size changed.
void place_part(HWIN win, int32_t x, int32_t y, int32_t cx, int32_t cy) {
    WinRec* r = table_find_own(win);
    if (!r) return;
    int32_t ocx = r->cx, ocy = r->cy;
    r->x = x, r->y = y, r->cx = cx, r->cy = cy;
    widget_place(*r);
    if ((ocx == cx && ocy == cy) || !r->created) return;
    if ((r->cls->style & HW_CS_SIZEREDRAW) && r->widget) r->widget->redraw();
    auto pack = [](int32_t w, int32_t h) {
        return static_cast<HwParam>(static_cast<uint16_t>(w)) | static_cast<HwParam>(static_cast<uint16_t>(h))
                                                                    << 16;
    };
    call_proc(win, HM_SIZE, pack(ocx, ocy), pack(cx, cy));
}

HWIN create_part(HWIN frame, const WinClass& cls, uint16_t id, const char* text) {
    CreateArgs a;
    a.parent = frame;
    a.cls = &cls;
    a.text = text;
    a.style = HW_WS_VISIBLE;
    a.id = id;
    return window_create(std::move(a));
}

} // namespace

const WinClass& frame_class() {
    static const WinClass c{"#frame", frame_proc, 0, 0, make_frame_widget, true};
    return c;
}

void frame_icon_apply(Fl_Window& w, uint16_t id) {
    const HwResources* res = hwin_program_resources();
    if (!res) return;
    std::vector<std::unique_ptr<Fl_RGB_Image>> images;
    for (size_t i = 0; i < res->icon_count; ++i) {
        if (res->icons[i].id != id || !res->icons[i].xpm) continue;
        Fl_Pixmap pixmap(res->icons[i].xpm);
        images.push_back(std::make_unique<Fl_RGB_Image>(&pixmap, FL_GRAY));
    }
    for (size_t i = 0; i < res->icon_image_count; ++i) {
        const HwIconImage& more = res->icon_images[i];
        if (more.id == id && more.rgba && more.width > 0 && more.height > 0)
            images.push_back(std::make_unique<Fl_RGB_Image>(more.rgba, more.width, more.height, 4));
    }
    std::vector<const Fl_RGB_Image*> list;
    for (auto& image : images)
        if (image->w() > 0 && image->h() > 0) list.push_back(image.get());
    if (!list.empty()) w.icons(list.data(), static_cast<int>(list.size())); // FLTK copies them
}

int frame_border(const WinRec& frame) {
    return frame.frame && (frame.frame->flags & (HW_FRAME_SIZEBORDER | HW_FRAME_DLGBORDER)) ? border_width()
                                                                                            : 0;
}

Fl_Window* frame_window(const WinRec& frame) {
    return frame.widget ? frame.widget->as_window() : nullptr;
}

void frame_layout(HWIN frame) {
    WinRec* f = table_find_own(frame);
    if (!f || !f->widget) return;
    const int b = frame_border(*f), t = titlebar_height();
    const int w = f->widget->w(), h = f->widget->h();
    HWIN sys = hwin_child_by_id(frame, HW_ID_SYSMENU), title = hwin_child_by_id(frame, HW_ID_TITLEBAR);
    HWIN min = hwin_child_by_id(frame, HW_ID_MINBUTTON), client = hwin_child_by_id(frame, HW_ID_CLIENT);
    const bool row = sys || title || min;
    const int row_y = h - b - t;
    int left = b, right = w - b;
    if (sys) place_part(sys, b, row_y, t, t), left += t;
    if (min) place_part(min, w - b - t, row_y, t, t), right -= t;
    if (title) place_part(title, left, row_y, std::max(1, right - left), t);
    if (client) place_part(client, b, b, std::max(1, w - 2 * b), std::max(1, h - 2 * b - (row ? t : 0)));
    f->widget->redraw();
}

void frame_title_changed(WinRec& frame) {
    if (HWIN title = hwin_child_by_id(frame.handle, HW_ID_TITLEBAR)) {
        if (WinRec* t = table_find_own(title); t && t->widget) t->widget->redraw();
    }
}

} // namespace winsys

using namespace winsys;

HWIN hwin_frame_create(HWIN parent, uint32_t frame_flags, const char* title, uint32_t style, int32_t x,
                       int32_t y, int32_t cx, int32_t cy, uint16_t id, uint16_t resource_id) {
    if (!require_ui_thread("cannot create a frame window")) return 0;
    if (parent != HWIN_DESKTOP && parent != 0) {
        report_failure("cannot create a frame window", "frames inside windows are not supported");
        return 0;
    }
    CreateArgs a;
    a.cls = &frame_class();
    a.text = title;
    a.style = style & ~HW_WS_VISIBLE; // shown once its controls are in place
    a.x = x, a.y = y, a.cx = cx, a.cy = cy;
    a.id = id;
    a.frame = std::make_unique<FrameState>();
    a.frame->flags = frame_flags;
    a.frame->resource_id = resource_id;
    HWIN frame = window_create(std::move(a));
    if (!frame) return 0;
    if (frame_flags & HW_FRAME_ICON)
        static_cast<FrameWindow*>(table_find_own(frame)->widget)->icon_resource(resource_id);
    hwin_frame_create_controls(frame, frame_flags, resource_id, nullptr);
    if (!(frame_flags & HW_FRAME_NOTASKLIST)) {
        HwTaskEntry e{};
        e.frame = frame;
        e.pid = static_cast<int32_t>(getpid());
        e.visible = 1;
        e.jumpable = 1;
        std::snprintf(e.title, sizeof e.title, "%s", title ? title : "");
        hwin_tasklist_add(&e);
    }
    if (style & HW_WS_VISIBLE) hwin_show(frame, 1);
    return frame;
}

int hwin_frame_create_controls(HWIN frame, uint32_t flags, uint16_t, const char* title) {
    WinRec* f = table_find_own(frame);
    if (!f || !f->frame) return 0;
    if (title) f->text = title;
    struct Part {
        uint32_t flag;
        uint16_t id;
        const WinClass& cls;
    };
    const Part parts[] = {{HW_FRAME_SYSMENU, HW_ID_SYSMENU, sysmenu_class()},
                          {HW_FRAME_TITLEBAR, HW_ID_TITLEBAR, titlebar_class()},
                          {HW_FRAME_MINBUTTON, HW_ID_MINBUTTON, minbutton_class()}};
    int ok = 1;
    for (const Part& p : parts) {
        if ((flags & p.flag) && !hwin_child_by_id(frame, p.id) && !create_part(frame, p.cls, p.id, ""))
            ok = 0;
    }
    frame_title_changed(*table_find_own(frame));
    return ok;
}

void hwin_frame_update(HWIN frame) {
    frame_layout(frame);
}

int32_t hwin_sysvalue(int which) {
    switch (which) {
    case HW_SV_TITLEBAR_HEIGHT: return titlebar_height();
    case HW_SV_SCREEN_WIDTH: return screen_width();
    case HW_SV_SCREEN_HEIGHT: return screen_height();
    case HW_SV_BORDER_WIDTH: return border_width();
    default: return 0;
    }
}
