// A test's own connection to the X server: finding windows, their geometry, bells, close requests.
#pragma once

#include <X11/Xlib.h>

#include <optional>
#include <string>
#include <vector>

namespace testsupport {

struct XGeometry {
    int x, y; // top-left corner in root coordinates (X's origin, y downwards)
    int width, height;
    bool mapped;
};

class XDisplay {
  public:
    XDisplay(); // opens $DISPLAY; ok() tells whether it worked
    ~XDisplay();
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

    bool ok() const { return dpy_ != nullptr; }
    Display* dpy() const { return dpy_; }
    int ScreenWidth() const;
    int ScreenHeight() const;

    // Top-level windows (children of the root) whose _NET_WM_PID is `pid`.
    std::vector<Window> WindowsOfPid(long pid);
    // The first mapped top-level window of `pid` whose name (_NET_WM_NAME or WM_NAME) is `name`,
    // or any mapped one when `name` is empty.
    std::optional<Window> FindWindow(long pid, const std::string& name = "");
    std::optional<XGeometry> Geometry(Window w);
    std::string Name(Window w);                    // _NET_WM_NAME, else WM_NAME
    std::vector<std::string> NetWmState(Window w); // atom names of _NET_WM_STATE
    // A property's atoms by name, or its UTF-8 text; empty when the window has none.
    std::vector<std::string> AtomNames(Window w, const char* property);
    std::string Utf8Text(Window w, const char* property);
    bool Viewable(Window w);
    void SendDeleteRequest(Window w); // WM_PROTOCOLS / WM_DELETE_WINDOW

    // Bells: start observing, then collect the names of the bells rung since.
    void WatchBells();
    std::vector<std::string> BellNames();

  private:
    Display* dpy_ = nullptr;
    int xkb_event_ = -1;
};

} // namespace testsupport
