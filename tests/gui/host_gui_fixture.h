// Shared by the host's GUI tests: the display, a queue per test, bounded waits, X inspection.
#pragma once

// gtest first: Xlib's macros (None, Bool) would break its templates.
#include <gtest/gtest.h>
// clang-format off
#include <X11/Xlib.h>
#include <X11/Xatom.h>
// clang-format on

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "host/hwin.h"
#include "win_probe.h"

namespace hosttest {

constexpr double kPatience = 5.0; // seconds any awaited condition may take

// Runs the host's loop until `cond` holds or the patience runs out.
inline bool PumpUntil(const std::function<bool()>& cond, double seconds = kPatience) {
    auto call = [](void* arg) { return (*static_cast<const std::function<bool()>*>(arg))() ? 1 : 0; };
    return hwin_pump_until(call, const_cast<std::function<bool()>*>(&cond), seconds) == 1;
}

// A second connection to the server: sees what other clients (a task bar, a manager) see.
class Observer {
  public:
    Observer() : d_(XOpenDisplay(nullptr)) {}
    ~Observer() {
        if (d_) XCloseDisplay(d_);
    }
    Display* display() const { return d_; }

    struct Geometry {
        int x, y, w, h;
        bool operator==(const Geometry&) const = default;
    };
    Geometry RootGeometry(Window w) const {
        XWindowAttributes a{};
        XGetWindowAttributes(d_, w, &a);
        int rx = 0, ry = 0;
        Window child;
        XTranslateCoordinates(d_, w, DefaultRootWindow(d_), 0, 0, &rx, &ry, &child);
        return {rx, ry, a.width, a.height};
    }
    bool Viewable(Window w) const {
        XWindowAttributes a{};
        return w && XGetWindowAttributes(d_, w, &a) && a.map_state == IsViewable;
    }
    std::vector<std::string> Atoms(Window w, const char* property) const {
        std::vector<std::string> names;
        unsigned char* data = nullptr;
        Atom type;
        int format;
        unsigned long count, after;
        if (XGetWindowProperty(d_, w, XInternAtom(d_, property, False), 0, 64, False, XA_ATOM, &type, &format,
                               &count, &after, &data) == Success &&
            data) {
            auto* atoms = reinterpret_cast<Atom*>(data);
            for (unsigned long i = 0; i < count; ++i) {
                char* n = XGetAtomName(d_, atoms[i]);
                names.emplace_back(n);
                XFree(n);
            }
        }
        if (data) XFree(data);
        return names;
    }
    std::string Utf8(Window w, const char* property) const {
        std::string out;
        unsigned char* data = nullptr;
        Atom type;
        int format;
        unsigned long count, after;
        if (XGetWindowProperty(d_, w, XInternAtom(d_, property, False), 0, 256, False,
                               XInternAtom(d_, "UTF8_STRING", False), &type, &format, &count, &after,
                               &data) == Success &&
            data)
            out.assign(reinterpret_cast<char*>(data), count);
        if (data) XFree(data);
        return out;
    }
    bool HasAtom(Window w, const char* property, const char* atom) const {
        for (const std::string& a : Atoms(w, property))
            if (a == atom) return true;
        return false;
    }

  private:
    Display* d_;
};

// The display opened once for the process, and a queue for each test.
class HostGui : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        static bool opened = [] {
            char why[256] = "";
            bool ok = hwin_open_display(why, sizeof why) == 0;
            if (!ok) ADD_FAILURE() << why;
            return ok;
        }();
        (void)opened;
    }
    void SetUp() override {
        queue_ = hwin_queue_create();
        ASSERT_NE(queue_, nullptr);
        ASSERT_NE(observer_.display(), nullptr) << "no X display: set DISPLAY";
    }
    void TearDown() override {
        hwin_pump(0.02);
        hwin_queue_destroy(queue_);
    }
    // Waits until the frame's X window is shown where a manager (if any) put it.
    Window ShownWindow(HWIN frame) {
        Window w = 0;
        PumpUntil([&] { return (w = hwin_x11_window(frame)) && observer_.Viewable(w); });
        return w;
    }
    HQUEUE queue_ = nullptr;
    Observer observer_;
};

} // namespace hosttest
