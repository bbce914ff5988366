// The message box is modal, named by its title, and its nested loop serves other threads' sends;
// it shows every character of its text, and Ctrl+C copies it.
// gtest first: Xlib's macros (None, Bool) would break its templates.
#include "host_gui_fixture.h"
// clang-format off
#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <FL/x.H>
// clang-format on

#include <future>
#include <sstream>

#include "ctl_class.h"
#include "win_table.h"
#include "win_widget.h"

namespace {

using hosttest::HostGui;
using hosttest::Observer;

constexpr HwMsg kPing = HM_USER + 7;
HWIN g_owner_frame = 0;

// Answers whether the owner's frame is disabled, which it is while the box runs.
HwResult MsgBoxTestProc(HWIN win, HwMsg msg, HwParam p1, HwParam p2) {
    if (msg == kPing) return hwin_is_enabled(g_owner_frame) ? 1 : 2;
    return hwin_default_proc(win, msg, p1, p2);
}

// The top-level X window whose WM_NAME is `name`, searched from another connection.
Window FindByName(Display* d, Window w, const std::string& name) {
    char* n = nullptr;
    if (XFetchName(d, w, &n) && n) {
        bool match = name == n;
        XFree(n);
        if (match) return w;
    }
    Window root, parent, *kids = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (XQueryTree(d, w, &root, &parent, &kids, &count)) {
        for (unsigned i = 0; i < count && !found; ++i)
            found = FindByName(d, kids[i], name);
        if (kids) XFree(kids);
    }
    return found;
}

class HostMsgBox : public HostGui {};

TEST_F(HostMsgBox, ItsModalLoopHandlesSendsUntilItIsClosed) {
    hwin_register_class("MsgBoxTestClient", MsgBoxTestProc, 0, 0);
    g_owner_frame = hwin_frame_create(HWIN_DESKTOP, HW_FRAME_CONTROLS, "Owner", 0, 0, 0, 0, 0, 1, 1);
    HWIN client = hwin_create(g_owner_frame, "MsgBoxTestClient", "", HW_WS_VISIBLE, 0, 0, 0, 0, 0,
                              HW_ID_CLIENT, nullptr);
    hwin_set_pos(g_owner_frame, 100, 100, 300, 120, HW_POS_SIZE | HW_POS_MOVE | HW_POS_SHOW);
    ASSERT_NE(ShownWindow(g_owner_frame), 0u);

    // Another thread finds the box by its title, sends to the owner's client, then closes the box.
    auto helper = std::async(std::launch::async, [client] {
        Observer o;
        Window box = 0;
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(hosttest::kPatience);
        while (!box && std::chrono::steady_clock::now() < end) {
            box = FindByName(o.display(), DefaultRootWindow(o.display()), "Box Title");
            if (!box) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        HwResult answer = box ? hwin_send(client, kPing, 0, 0) : 0;
        if (box) {
            XEvent ev{};
            ev.xclient.type = ClientMessage;
            ev.xclient.window = box;
            ev.xclient.message_type = XInternAtom(o.display(), "WM_PROTOCOLS", False);
            ev.xclient.format = 32;
            ev.xclient.data.l[0] = static_cast<long>(XInternAtom(o.display(), "WM_DELETE_WINDOW", False));
            XSendEvent(o.display(), box, False, NoEventMask, &ev);
            XFlush(o.display());
        }
        return answer;
    });
    EXPECT_EQ(hwin_message_box(client, "Some text for the box.", "Box Title", HW_MB_OK), HW_MBID_OK);
    ASSERT_EQ(helper.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(helper.get(), 2) << "the send was not handled inside the box, or the owner was not disabled";
    EXPECT_TRUE(hwin_is_enabled(g_owner_frame));
    hwin_destroy(g_owner_frame);
}

// Ctrl+C copies the text as it was given, with its own line breaks and tildes, not the lines
// the box broke it into.
TEST_F(HostMsgBox, CtrlCCopiesTheTextAsGiven) {
    const char* text = "Online help is not available: the help library TALMO.HLP is in none of the folders "
                       "where help is looked for.\nThey are ~/bin and C:\\VEM, which is long enough to be "
                       "broken by the box.";
    auto helper = std::async(std::launch::async, [] {
        Observer o;
        Window box = 0;
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(hosttest::kPatience);
        while (!box && std::chrono::steady_clock::now() < end) {
            box = FindByName(o.display(), DefaultRootWindow(o.display()), "Box Title");
            if (!box) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        std::string copied;
        if (box &&
            std::system(("xdotool windowfocus --sync " + std::to_string(box) + " key ctrl+c").c_str()) == 0)
            copied = o.Clipboard();
        if (box) o.SendDeleteRequest(box);
        return copied;
    });
    EXPECT_EQ(hwin_message_box(HWIN_DESKTOP, text, "Box Title", HW_MB_OK), HW_MBID_OK);
    ASSERT_EQ(helper.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(helper.get(), text);
}

// The pixels that are not `face` in a part of a picture.
int Ink(const testsupport::XPixels& p, int x0, int y0, int w, int h, uint32_t face) {
    int ink = 0;
    for (int y = std::max(0, y0); y < std::min(p.height, y0 + h); ++y)
        for (int x = std::max(0, x0); x < std::min(p.width, x0 + w); ++x)
            ink += p.at(x, y) != face ? 1 : 0;
    return ink;
}

// What a word draws, alone on the face colour, in the box's font: glyphs are drawn at whole
// pixels, so a word shows the same pixels wherever a line puts it.
int WordInk(const std::string& word, Fl_Font font, int size, uint32_t face) {
    fl_font(font, size);
    const int w = static_cast<int>(fl_width(word.c_str())) + 8, h = fl_height() + 4;
    Fl_Offscreen off = fl_create_offscreen(w, h);
    fl_begin_offscreen(off);
    fl_color(static_cast<Fl_Color>(face << 8));
    fl_rectf(0, 0, w, h);
    fl_color(FL_BLACK);
    fl_font(font, size);
    fl_draw(word.c_str(), 4, 2 + fl_height() - fl_descent());
    XImage* image = XGetImage(fl_display, off, 0, 0, static_cast<unsigned>(w), static_cast<unsigned>(h),
                              AllPlanes, ZPixmap);
    fl_end_offscreen();
    int ink = 0;
    for (int y = 0; image && y < h; ++y)
        for (int x = 0; x < w; ++x)
            ink += (XGetPixel(image, x, y) & 0xFFFFFF) != face ? 1 : 0;
    if (image) XDestroyImage(image);
    fl_delete_offscreen(off);
    return ink;
}

struct BoxLook {
    int ink = -1, expected = -2;
    int width = 0, height = 0;
};

// Runs inside the box's loop: once its picture is there, compares the ink of its text control
// with the ink of every word of the text, then closes the box.
struct Inspection {
    std::string text;
    Observer* observer = nullptr;
    int tries = 200;
    testsupport::XPixels last;
    BoxLook look;
};

void InspectBox(void* data) {
    auto* in = static_cast<Inspection*>(data);
    Fl_Window* box = Fl::first_window();
    winsys::WinRec* rec = box ? winsys::table_find_own(winsys::widget_handle(box)) : nullptr;
    Fl_Widget* text = nullptr;
    for (HWIN c : rec ? rec->children : std::vector<HWIN>{})
        if (winsys::WinRec* cr = winsys::table_find_own(c); cr && cr->cls == &winsys::static_class())
            text = cr->widget;
    testsupport::XPixels now;
    if (text && box->shown()) {
        Fl::flush();
        XSync(fl_display, False);
        now = in->observer->Pixels(fl_xid(box));
    }
    if (--in->tries > 0 && (now.rgb.empty() || now != in->last)) {
        in->last = now;
        Fl::repeat_timeout(0.05, InspectBox, data);
        return;
    }
    if (!now.rgb.empty()) {
        const uint32_t face = now.at(text->x(), text->y());
        in->look.ink = Ink(now, text->x(), text->y(), text->w(), text->h(), face);
        in->look.expected = 0;
        std::istringstream words(in->text);
        for (std::string word; words >> word;)
            in->look.expected += WordInk(word, text->labelfont(), text->labelsize(), face);
        in->look.width = now.width, in->look.height = now.height;
    }
    if (rec) hwin_post(rec->handle, HM_COMMAND, HW_MBID_OK, HW_CMDSRC_PUSHBUTTON);
}

TEST_F(HostMsgBox, EveryCharacterOfTheTextIsShown) {
    const char* texts[] = {
        "Short.",
        "The file C:\\NOPE\\TALMO.INI cannot be written: No such file or directory",
        "The settings could not be saved in Q:\\FOO\\TALMO.INI: no such file or directory",
        "A path without spaces: "
        "Q:\\A_FOLDER_WITH_A_LONG_NAME\\ANOTHER_FOLDER_EVEN_LONGER_THAN_THAT\\TALMO.INI",
        "Tildes and ampersands: ~/notes & ~ && ~~ stay as they are.",
        "Three lines:\nthe second,\nand the third one, which is long enough to be broken once or twice "
        "by the box, as a long message would be.",
    };
    for (const char* t : texts) {
        SCOPED_TRACE(t);
        Inspection in;
        in.text = t;
        in.observer = &observer_;
        Fl::add_timeout(0.05, InspectBox, &in);
        EXPECT_EQ(hwin_message_box(HWIN_DESKTOP, t, "Box Text", HW_MB_OK), HW_MBID_OK);
        Fl::remove_timeout(InspectBox, &in);
        EXPECT_GT(in.look.expected, 0);
        EXPECT_EQ(in.look.ink, in.look.expected)
            << "pixels of the text that the box shows, and that its words draw";
        EXPECT_LE(in.look.width, observer_.ScreenWidth());
        EXPECT_LE(in.look.height, observer_.ScreenHeight());
    }
}

} // namespace
