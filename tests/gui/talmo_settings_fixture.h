// The real program with a settings notebook to drive: talmo in a folder of its own, started on
// a TALMO.INI of the test's, worked with xdotool and observed on the X server and in what it saves.
#pragma once

#include <gtest/gtest.h>

#include <X11/Xutil.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "child_process.h"
#include "host/hprofile.h"
#include "profile_text.h"
#include "talmo_program.h"
#include "x_display.h"

namespace settingsprogram {

using namespace std::chrono_literals;
using testsupport::ChildProcess;
using testsupport::TempDir;
using testsupport::WaitFor;

using testsupport::kTalmo;

inline int Xdo(const std::string& args) {
    return std::system(("xdotool " + args + " 2>/dev/null").c_str());
}

// talmo in a folder of its own: a host environment whose swap drive S: is fed by a meminfo file
// the test writes, and a TALMO.INI that puts the window top right, clear of the notebook.
class TalmoSettings : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(x.ok()) << "these tests need an X display";
        namespace fs = std::filesystem;
        fs::create_directories(Host() + "/drive_c/VEM");
        // Z: holds the current directory, where talmo looks for TALMO.INI first.
        Write(Host() + "/drives", "C: drive_c\nS: swap meminfo\nZ: /\nboot C:\n");
        Write(Host() + "/drive_c/CONFIG.SYS", "SWAPPATH=S:\\\r\nSET DPATH=C:\\VEM\r\n");
        SetSwapFree(500000);
        rec = testsupport::DefaultOptions();
        rec.wpFrame.x = 560;
        rec.wpFrame.y = 560;
        rec.wpFrame.cx = 400;
        rec.wpFrame.cy = 150;
    }
    std::string Host() const { return dir.path() + "/host"; }
    std::string Ini() const { return dir.path() + "/TALMO.INI"; }
    void Write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }
    // The swap space in use is the total, 1,000,000 kB, less what is free.
    void SetSwapFree(uint64_t kb) {
        Write(Host() + "/meminfo.tmp",
              "MemTotal: 16000000 kB\nSwapTotal: 1000000 kB\nSwapFree: " + std::to_string(kb) + " kB\n");
        std::filesystem::rename(Host() + "/meminfo.tmp", Host() + "/meminfo");
    }

    // Starts talmo with `rec` as its TALMO.INI (or none) and waits for its window; without help
    // (the h switch) unless asked for, and then with the library beside the program. With
    // `home`, HOME names that folder.
    void Start(bool profile = true, bool help = false, const std::string& home = "") {
        if (profile) Write(Ini(), testsupport::ProfileText(rec));
        ChildProcess::Options o = testsupport::TalmoOptions(dir.path(), help ? std::vector<std::string>{}
                                                                             : std::vector<std::string>{"h"});
        if (!home.empty()) o.env["HOME"] = home;
        talmo = std::make_unique<ChildProcess>(kTalmo, o);
        std::optional<Window> w;
        ASSERT_TRUE(
            WaitFor([&] { return (w = x.FindWindow(talmo->pid())).has_value() || !talmo->Running(); }, 10s));
        ASSERT_TRUE(w) << talmo->Stderr();
        main = *w;
        ASSERT_TRUE(WaitFor([&] { return x.Viewable(main); }, 5s));
    }
    // Mouse button 2 of the notebook's window system (the right button) on the numbers.
    void RightClick() {
        auto g = x.Geometry(main);
        ASSERT_TRUE(g);
        ASSERT_EQ(Xdo("mousemove " + std::to_string(g->x + 30) + " " + std::to_string(g->y + g->height - 20) +
                      " click 3"),
                  0)
            << "xdotool is needed";
    }
    std::vector<Window> Notebooks() {
        std::vector<Window> out;
        for (Window w : x.WindowsOfPid(talmo->pid()))
            if (x.Viewable(w) && x.Name(w) == "TALMO Settings") out.push_back(w);
        return out;
    }
    bool HasFocus(Window w) {
        Window focus = 0;
        int revert;
        XGetInputFocus(x.dpy(), &focus, &revert);
        return focus == w;
    }
    // Opens the notebook with a right click and waits until it has the keyboard.
    Window OpenNotebook() {
        RightClick();
        Window nb = 0;
        EXPECT_TRUE(WaitFor([&] { return Notebooks().size() == 1 && HasFocus(nb = Notebooks()[0]); }, 10s));
        return nb;
    }
    void Keys(const std::string& keys) { ASSERT_EQ(Xdo("key --delay 60 " + keys), 0); }
    void Type(const std::string& text) { ASSERT_EQ(Xdo("type --delay 40 -- '" + text + "'"), 0); }
    // Waits until the program shows a window of this title and it has the keyboard.
    std::optional<Window> Focused(const std::string& title) {
        std::optional<Window> w;
        if (!WaitFor([&] { return (w = x.FindWindow(talmo->pid(), title)) && HasFocus(*w); }, 5s))
            return std::nullopt;
        return w;
    }
    bool Gone(const std::string& title) {
        return WaitFor([&] { return !x.FindWindow(talmo->pid(), title); }, 5s);
    }
    // What the window shows, pixel for pixel: raised above the notebook, which may cover it on
    // a small screen, and once its repaint is done (two looks alike).
    std::string Pixels(Window w) {
        XRaiseWindow(x.dpy(), w);
        XSync(x.dpy(), False);
        std::string last, now = Grab(w);
        for (int i = 0; i < 20 && now != last; ++i) {
            std::this_thread::sleep_for(50ms);
            last = std::exchange(now, Grab(w));
        }
        return now;
    }
    // The part of the window on the screen: the notebook may be larger than a small screen.
    std::string Grab(Window w) {
        auto g = x.Geometry(w);
        if (!g) return "";
        const int left = std::max(0, -g->x), top = std::max(0, -g->y);
        const int width = std::min(g->width, x.ScreenWidth() - g->x) - left;
        const int height = std::min(g->height, x.ScreenHeight() - g->y) - top;
        if (width <= 0 || height <= 0) return "";
        XImage* image = XGetImage(x.dpy(), w, left, top, width, height, AllPlanes, ZPixmap);
        if (!image) return "";
        std::string bytes(image->data, static_cast<size_t>(image->bytes_per_line) * image->height);
        XDestroyImage(image);
        return bytes;
    }
    // The record as TALMO.INI holds it.
    std::optional<OPTIONSREC> Saved(const std::string& path) {
        char why[256] = "";
        HPROFILE prof = hprof_open(path.c_str(), why, sizeof why);
        if (!prof) return std::nullopt;
        OPTIONSREC out{};
        size_t found = 0;
        hprof_read(prof, "TALMO", "OPTIONS", &out, sizeof out, &found);
        hprof_close(prof);
        if (found != sizeof out) return std::nullopt;
        return out;
    }
    // Saves with the Save page's button, from anywhere in the notebook, and waits until
    // TALMO.INI holds a record for which `saved` is true.
    std::optional<OPTIONSREC> SaveFromTheSavePage(const std::function<bool(const OPTIONSREC&)>& saved) {
        Keys("ctrl+Next ctrl+Next ctrl+Next ctrl+Next space");
        std::optional<OPTIONSREC> r;
        WaitFor([&] { return (r = Saved(Ini())) && saved(*r); }, 5s);
        return r;
    }

    TempDir dir;
    testsupport::XDisplay x;
    OPTIONSREC rec{};
    std::unique_ptr<ChildProcess> talmo;
    Window main = 0;
};

} // namespace settingsprogram
