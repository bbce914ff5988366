// A frame's icon on the X server: the XPM icon and the further RGBA sizes of its id, pixel for
// pixel, on every X window the frame gets (a hidden frame gets a new one when shown again).
#include <map>

#include "host_gui_fixture.h"

namespace {

using hosttest::HostGui;
using hosttest::PumpUntil;

constexpr uint16_t kIconId = 3;
const char* const kXpm[] = {"2 2 2 1", ". c None", "b c #0000FF", "b.", ".b"};
const HwIcon kIcons[] = {{kIconId, 2, 2, kXpm}, {kIconId + 1, 2, 2, kXpm}};
// Red, green, half-transparent blue and clear, in the order the rows give them.
const unsigned char kRgba1[] = {0xFF, 0, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0, 0xFF, 0x80, 0, 0, 0, 0};
const unsigned char kRgba2[3 * 3 * 4] = {0x10, 0x20, 0x30, 0xFF};
const HwIconImage kSizes[] = {{kIconId, 1, 4, kRgba1}, {kIconId, 3, 3, kRgba2}, {kIconId + 1, 3, 3, kRgba2}};

// _NET_WM_ICON's images by their size (width, height): ARGB pixels.
std::map<std::pair<unsigned long, unsigned long>, std::vector<unsigned long>> Icons(Display* dpy, Window w) {
    Atom type;
    int format;
    unsigned long n = 0, after;
    unsigned char* data = nullptr;
    std::map<std::pair<unsigned long, unsigned long>, std::vector<unsigned long>> out;
    if (XGetWindowProperty(dpy, w, XInternAtom(dpy, "_NET_WM_ICON", False), 0, 1 << 16, False, XA_CARDINAL,
                           &type, &format, &n, &after, &data) == Success &&
        data && format == 32) {
        const unsigned long* v = reinterpret_cast<unsigned long*>(data);
        for (unsigned long at = 0; at + 2 <= n && at + 2 + v[at] * v[at + 1] <= n;
             at += 2 + v[at] * v[at + 1]) {
            std::vector<unsigned long>& pixels = out[{v[at], v[at + 1]}];
            // Xlib widens each 32-bit value to a long, sign and all; a clear pixel has no colour.
            for (unsigned long i = 0; i < v[at] * v[at + 1]; ++i) {
                const unsigned long argb = v[at + 2 + i] & 0xFFFFFFFFul;
                pixels.push_back(argb >> 24 ? argb : 0);
            }
        }
    }
    if (data) XFree(data);
    return out;
}

class HostFrameIcon : public HostGui {
  protected:
    void SetUp() override {
        HostGui::SetUp();
        res_.icons = kIcons;
        res_.icon_count = 2;
        res_.icon_images = kSizes;
        res_.icon_image_count = 3;
        before_ = hwin_program_resources();
        hwin_set_program_resources(&res_);
    }
    void TearDown() override {
        hwin_set_program_resources(before_);
        HostGui::TearDown();
    }
    HwResources res_{};
    const HwResources* before_ = nullptr;
};

TEST_F(HostFrameIcon, EveryXWindowOfTheFrameCarriesEverySizeOfItsIcon) {
    HWIN frame =
        hwin_frame_create(HWIN_DESKTOP, HW_FRAME_TITLEBAR | HW_FRAME_ICON, "Icon", 0, 0, 0, 0, 0, 1, kIconId);
    ASSERT_NE(frame, 0u);
    hwin_set_pos(frame, 100, 100, 200, 100, HW_POS_SIZE | HW_POS_MOVE | HW_POS_SHOW);
    const std::map<std::pair<unsigned long, unsigned long>, std::vector<unsigned long>> expected = {
        {{2, 2}, {0xFF0000FF, 0, 0, 0xFF0000FF}},
        {{1, 4}, {0xFFFF0000, 0xFF00FF00, 0x800000FF, 0}},
        {{3, 3}, {0xFF102030, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const char* when : {"first shown", "shown again"}) {
        SCOPED_TRACE(when);
        Window xid = ShownWindow(frame);
        ASSERT_NE(xid, 0u);
        EXPECT_EQ(Icons(observer_.display(), xid), expected);
        hwin_show(frame, 0);
        ASSERT_TRUE(PumpUntil([&] { return !observer_.Viewable(xid); }));
        hwin_show(frame, 1);
    }
    hwin_destroy(frame);
}

} // namespace
