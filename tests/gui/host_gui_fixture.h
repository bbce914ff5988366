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
#include "htesting.h"
#include "x_display.h"

namespace hosttest {

constexpr double kPatience = 5.0; // seconds any awaited condition may take

// Runs the host's loop until `cond` holds or the patience runs out.
inline bool PumpUntil(const std::function<bool()>& cond, double seconds = kPatience) {
    auto call = [](void* arg) { return (*static_cast<const std::function<bool()>*>(arg))() ? 1 : 0; };
    return hwin_pump_until(call, const_cast<std::function<bool()>*>(&cond), seconds) == 1;
}

// A second connection to the server: sees what other clients (a task bar, a manager) see.
class Observer : public testsupport::XDisplay {
  public:
    Display* display() const { return dpy(); }

    struct Geometry {
        int x, y, w, h;
        bool operator==(const Geometry&) const = default;
    };
    Geometry RootGeometry(Window w) {
        auto g = XDisplay::Geometry(w);
        return g ? Geometry{g->x, g->y, g->width, g->height} : Geometry{0, 0, 0, 0};
    }
    std::vector<std::string> Atoms(Window w, const char* property) { return AtomNames(w, property); }
    std::string Utf8(Window w, const char* property) { return Utf8Text(w, property); }
    bool HasAtom(Window w, const char* property, const char* atom) {
        for (const std::string& a : Atoms(w, property))
            if (a == atom) return true;
        return false;
    }
};

// The display opened once for the process, and a queue for each test.
class HostGui : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        static bool opened = [] {
            char why[256] = "";
            bool ok = hwin_open_display(why, sizeof why) != 0;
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
