// A test's own connection to the X server: finding windows, their geometry, bells, close requests.
//
// GUI tests decide whether something is shown, where it is, how big it is and what it shows by
// asking the X server through this connection (map state, geometry, names, pixels), never from
// the host's own records, and with no pixel size taken from a font or a resolution: what the
// tests expect holds at any DPI and font size.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

struct XGeometry {
    int x, y; // top-left corner in root coordinates (X's origin, y downwards)
    int width, height;
    bool mapped; // viewable
};

// The host counts y upwards from the bottom of the area to a box's lower edge, X downwards from
// the top to its upper edge: this turns a box's y of either into the other's.
constexpr int FlipY(int areaHeight, int y, int height) {
    return areaHeight - (y + height);
}

// What a window shows, as the server has it: 0xRRGGBB per pixel, row by row from the top.
struct XPixels {
    int width = 0, height = 0;
    std::vector<uint32_t> rgb;
    uint32_t at(int x, int y) const { return rgb[static_cast<size_t>(y) * width + x]; }
    bool operator==(const XPixels&) const = default;
};

// The face of the host's self-drawn title bar, and how many pixel rows of it a picture shows:
// the title bar's height as drawn, whatever the DPI and the font.
constexpr uint32_t kTitleBarFace = 0x1C3C78;
int TitleBarRows(const XPixels& pixels);
// The first row of the title bar (the frame's border above it), -1 when there is none.
int TitleBarTop(const XPixels& pixels);

class XDisplay {
  public:
    XDisplay(); // opens $DISPLAY; ok() tells whether it worked
    explicit XDisplay(const std::string& name);
    ~XDisplay();
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

    bool ok() const { return dpy_ != nullptr; }
    Display* dpy() const { return dpy_; }
    int ScreenWidth() const;
    int ScreenHeight() const;
    // Where the window's lower edge is as the host counts it, from the bottom of the screen.
    int HostY(const XGeometry& g) const { return FlipY(ScreenHeight(), g.y, g.height); }

    // Top-level windows (children of the root) whose _NET_WM_PID is `pid`.
    std::vector<Window> WindowsOfPid(long pid);
    // The first mapped top-level window of `pid` whose name (_NET_WM_NAME or WM_NAME) is `name`,
    // or any mapped one when `name` is empty.
    std::optional<Window> FindWindow(long pid, const std::string& name = "");
    std::optional<XGeometry> Geometry(Window w);
    std::string Name(Window w);                    // _NET_WM_NAME, else WM_NAME
    std::vector<std::string> NetWmState(Window w); // atom names of _NET_WM_STATE
    // The windows a manager keeps (_NET_CLIENT_LIST of the root), which task bars list from.
    std::vector<Window> ClientList();
    // A property's atoms by name, or its UTF-8 text; empty when the window has none.
    std::vector<std::string> AtomNames(Window w, const char* property);
    std::string Utf8Text(Window w, const char* property);
    bool Viewable(Window w);
    // IsUnmapped, IsUnviewable or IsViewable; nullopt when the window does not exist.
    std::optional<int> MapState(Window w);
    // The window's pixels (raise it first if something may cover it); empty when it is gone or
    // not viewable.
    XPixels Pixels(Window w);
    // The part of the window that lies on the screen, all of it when it fits (a window that
    // reaches past the screen's edge has no picture as a whole).
    XPixels VisiblePixels(Window w);
    // WM_STATE as a manager sets it (NormalState, IconicState, WithdrawnState); nullopt when
    // the window has none (no manager, or never managed).
    std::optional<long> WmState(Window w);
    void SendDeleteRequest(Window w); // WM_PROTOCOLS / WM_DELETE_WINDOW
    // What the clipboard holds as UTF-8, asked of its owner as a program that pastes asks;
    // empty when nobody owns it or the owner does not answer within five seconds.
    std::string Clipboard();

    // Bells: start observing, then collect the bells rung since, or only their names.
    struct Bell {
        std::string name;
        unsigned long time; // the server's, in milliseconds
    };
    void WatchBells();
    std::vector<Bell> Bells();
    std::vector<std::string> BellNames();

  private:
    Display* dpy_ = nullptr;
    int xkb_event_ = -1;
};

} // namespace testsupport
