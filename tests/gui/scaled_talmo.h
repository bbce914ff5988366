// The real program on an X server of the test's own at a resolution the test chooses (the
// server's, or the desktop's Xft.dpi), driven with xdotool and measured at the server.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "child_process.h"
#include "talmo_child.h"
#include "talmo_program.h"
#include "x_server.h"

namespace scaled {

using namespace std::chrono_literals;
using testsupport::ChildProcess;
using testsupport::WaitFor;
using Geometry = testsupport::XGeometry;

struct Resolution {
    const char* name;
    int server_dpi;
    const char* resources; // merged with xrdb before talmo starts; "" for none
    const char* screen;
};
inline void PrintTo(const Resolution& r, std::ostream* os) {
    *os << r.name;
}

// talmo on a server of its own, a first start unless a profile is written before Start().
class Session {
  public:
    explicit Session(const Resolution& r, bool manager = false) : server_({r.server_dpi, manager, r.screen}) {
        if (!server_.ok()) return;
        x_ = server_.Connect(); // held, so that the server keeps what xrdb merges
        if (r.resources[0]) error_ = server_.MergeResources(r.resources);
    }
    std::string error() const { return !server_.error().empty() ? server_.error() : error_; }
    testsupport::XServer& server() { return server_; }
    testsupport::XDisplay& x() { return *x_; }
    testsupport::ProgramHost& host() { return host_; }
    ChildProcess& talmo() { return *talmo_; }
    Window main() const { return main_; }

    // Starts talmo (or `program`) with `args` and waits for its first window.
    bool Start(std::vector<std::string> args = {"h"}, const std::string& program = testsupport::kTalmo) {
        ChildProcess::Options o = server_.On(host_.Opts());
        o.args = std::move(args);
        talmo_ = std::make_unique<ChildProcess>(program, o);
        main_ = testsupport::WaitForWindow(*x_, *talmo_).value_or(0);
        return main_ != 0;
    }
    // Ends talmo with SIGTERM; its exit status.
    std::optional<int> Stop() {
        talmo_->Signal(SIGTERM);
        return talmo_->Wait(10s);
    }

    // The mapped window of talmo named `title`, 0 when none came within ten seconds.
    Window WaitForTitled(const std::string& title) {
        std::optional<Window> w;
        WaitFor([&] { return (w = x_->FindWindow(talmo_->pid(), title)).has_value(); }, 10s);
        return w.value_or(0);
    }
    bool Gone(const std::string& title) {
        return WaitFor([&] { return !x_->FindWindow(talmo_->pid(), title); }, 5s);
    }
    // xdotool with the words of `args`.
    bool Xdo(const std::string& args) {
        std::istringstream words(args);
        std::vector<std::string> v;
        for (std::string w; words >> w;)
            v.push_back(w);
        return server_.Xdotool(v);
    }
    bool Keys(const std::string& keys) { return Xdo("key --delay 80 " + keys); }

    // The main window's frame as drawn: its border, the title bar's first row and its height.
    struct Frame {
        int border = 0, titlebar = 0;
    };
    Frame FrameOf(Window w) {
        const testsupport::XPixels shot = testsupport::Painted(*x_, w);
        return {std::max(0, testsupport::TitleBarTop(shot)), testsupport::TitleBarRows(shot)};
    }
    // A click with `button` in the middle of the main window's numbers, below the title bar.
    bool ClickNumbers(int button) {
        const std::optional<Geometry> g = x_->Geometry(main_);
        const Frame f = FrameOf(main_);
        if (!g) return false;
        const int y = g->y + f.border + f.titlebar + (g->height - f.border - f.titlebar) / 2;
        return Xdo("mousemove " + std::to_string(g->x + g->width / 2) + " " + std::to_string(y) + " click " +
                   std::to_string(button));
    }
    // Opens the main window's system menu with a click on its button.
    bool OpenSystemMenu() {
        const std::optional<Geometry> g = x_->Geometry(main_);
        const Frame f = FrameOf(main_);
        if (!g || f.titlebar <= 0) return false;
        const int at = f.border + f.titlebar / 2;
        return Xdo("mousemove " + std::to_string(g->x + at) + " " + std::to_string(g->y + at) +
                   " click 1 sleep 0.5");
    }

  private:
    testsupport::XServer server_;
    std::unique_ptr<testsupport::XDisplay> x_;
    std::string error_;
    testsupport::ProgramHost host_;
    std::unique_ptr<ChildProcess> talmo_;
    Window main_ = 0;
};

// The whole window on the screen.
inline bool OnTheScreen(testsupport::XDisplay& x, const Geometry& g) {
    return g.x >= 0 && g.y >= 0 && g.x + g.width <= x.ScreenWidth() && g.y + g.height <= x.ScreenHeight();
}

} // namespace scaled
