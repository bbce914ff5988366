// Shared by the dialog tests: layouts installed as the program's, a recording dialog procedure,
// X windows found by name and input driven with xdotool from a helper thread.
#pragma once

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "host/hdlg.h"
#include "host_gui_fixture.h"

namespace dlgtest {

using hosttest::kPatience;
using hosttest::PumpUntil;

// A message that reached a dialog procedure, with windows named by their ids so that a static
// table can hold what is expected.
struct Seen {
    uint16_t dlg; // the layout id
    HwMsg msg;
    HwParam p1, p2;
    bool operator==(const Seen&) const = default;
};

inline void PrintTo(const Seen& s, std::ostream* os) {
    *os << "{dlg " << s.dlg << ", msg 0x" << std::hex << s.msg << ", p1 0x" << s.p1 << ", p2 0x" << s.p2
        << std::dec << "}";
}

inline std::vector<Seen> g_seen;        // UI thread only
inline std::atomic<HWIN> g_dialog{0};   // the dialog being run, for helper threads
inline bool g_keep_open = false;        // commands are recorded but dismiss nothing
inline uint16_t g_focus_at_command = 0; // the id of the focused window when a command came
// Shown at once, with border, title bar and system menu.
constexpr uint32_t kFramed = HW_DS_BORDER | HW_DS_TITLEBAR | HW_DS_SYSMENU | HW_DS_VISIBLE;
constexpr HwMsg kGiveUp = HM_USER + 0x70; // a helper ends a dialog that input did not end
constexpr uint32_t kGaveUp = 0xDEAD;

// Keeps what the tests compare; commands dismiss with their id, as the default would.
inline HwResult RecordingProc(HWIN dlg, HwMsg msg, HwParam p1, HwParam p2) {
    const uint16_t id = hwin_id(dlg);
    switch (msg) {
    case HM_INITDLG:
        g_dialog = dlg;
        g_seen.push_back({id, msg, hwin_id(static_cast<HWIN>(p1)), p2});
        return 0;
    case HM_CONTROL: g_seen.push_back({id, msg, p1, hwin_id(static_cast<HWIN>(p2))}); break;
    case HM_COMMAND:
        g_focus_at_command = hwin_id(hwin_query_focus());
        g_seen.push_back({id, msg, p1, p2});
        if (g_keep_open) return 0;
        break;
    case HM_HELP: g_seen.push_back({id, msg, p1, p2}); break;
    case kGiveUp: hdlg_dismiss(dlg, kGaveUp); return 0;
    default: break;
    }
    return hdlg_default_proc(dlg, msg, p1, p2);
}

inline std::vector<Seen> SeenOf(HwMsg msg) {
    std::vector<Seen> out;
    for (const Seen& s : g_seen)
        if (s.msg == msg) out.push_back(s);
    return out;
}

inline HwParam Notice(uint16_t id, uint16_t code) {
    return static_cast<HwParam>(id) | static_cast<HwParam>(code) << 16;
}

// Polls from any thread, with a connection of its own, until this process's window named
// `name` is viewable and has the keyboard (a manager may give it a moment after mapping).
inline Window AwaitWindow(const std::string& name) {
    testsupport::XDisplay x;
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(kPatience);
    while (std::chrono::steady_clock::now() < end) {
        std::optional<Window> w = x.FindWindow(getpid(), name);
        Window focus = 0;
        int revert;
        XGetInputFocus(x.dpy(), &focus, &revert);
        if (w && focus == *w) return *w;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return 0;
}

// Runs xdotool; the window id replaces every "%w" in `args`. Its complaints stay quiet: a key
// that closes a dialog leaves the key's release for a window that is gone.
inline int Xdo(const std::string& args, Window w = 0) {
    // Built by appending: replacing in place trips GCC 12's -Wrestrict at -O3.
    const std::string id = std::to_string(w);
    std::string cmd = "xdotool ";
    for (size_t i = 0; i < args.size(); i++) {
        if (args.compare(i, 2, "%w") == 0) {
            cmd += id;
            i++;
        } else {
            cmd += args[i];
        }
    }
    cmd += " 2>/dev/null";
    return std::system(cmd.c_str());
}

// A point of a window, given from its lower-left corner, in its frame's X window (origin top
// left, y down).
struct Point {
    int x, y;
};
inline Point PointAt(HWIN win, int32_t x, int32_t y) {
    HWIN frame = win;
    for (; frame && hwin_parent(frame) != HWIN_DESKTOP; frame = hwin_parent(frame)) {
        HwPos p{};
        hwin_query_pos(frame, &p);
        x += p.x, y += p.y;
    }
    HwPos f{};
    hwin_query_pos(frame, &f);
    return {x, f.cy - 1 - y};
}
// The point at the fractions `fx` across and `fy` up of the window's size.
inline Point PointIn(HWIN win, double fx = 0.5, double fy = 0.5) {
    HwPos pos{};
    hwin_query_pos(win, &pos);
    return PointAt(win, static_cast<int32_t>(pos.cx * fx), static_cast<int32_t>(pos.cy * fy));
}

inline std::string MoveTo(Point p) {
    return "mousemove --window %w " + std::to_string(p.x) + " " + std::to_string(p.y);
}

// Runs xdotool from another thread while this one goes on handling events (a held mouse button
// repeats only while the loop runs).
inline int XdoPumping(const std::string& args, Window w) {
    auto run = std::async(std::launch::async, [&] { return Xdo(args, w); });
    PumpUntil([&] { return run.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    return run.get();
}

inline int Click(Window w, Point p) {
    return XdoPumping(MoveTo(p) + " click 1", w);
}

// Drives a modal dialog from another thread: waits for its window, runs `drive`, and if the
// dialog is still there after the patience, ends it with kGiveUp so that the test goes on.
inline std::future<bool> DriveModal(const std::string& title, std::function<void(Window)> drive,
                                    std::atomic<bool>* finished) {
    return std::async(std::launch::async, [title, drive, finished] {
        Window w = AwaitWindow(title);
        if (w) drive(w);
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(kPatience);
        while (!*finished && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (!*finished && g_dialog) hwin_send(g_dialog, kGiveUp, 0, 0);
        return w != 0;
    });
}

// Layouts installed as the program's resources for the test, and an owner frame.
class DialogGui : public hosttest::HostGui {
  protected:
    void SetUp() override {
        HostGui::SetUp();
        before_ = hwin_program_resources();
        g_seen.clear();
        g_dialog = 0;
        g_keep_open = false;
        g_focus_at_command = 0;
    }
    void TearDown() override {
        if (owner_frame_) hwin_destroy(owner_frame_);
        hwin_set_program_resources(before_);
        HostGui::TearDown();
    }
    void UseLayouts(std::vector<const HwDialogTemplate*> layouts) {
        layouts_ = std::move(layouts);
        res_ = HwResources{};
        res_.dialogs = layouts_.data();
        res_.dialog_count = layouts_.size();
        hwin_set_program_resources(&res_);
    }
    // The X window of a shown dialog once it has the keyboard, as X and as FLTK see it.
    Window FocusedWindow(HWIN dlg) {
        Window w = ShownWindow(dlg);
        PumpUntil([&] {
            Window focus = 0;
            int revert;
            XGetInputFocus(observer_.display(), &focus, &revert);
            HWIN inside = hwin_query_focus();
            while (inside && inside != dlg && inside != HWIN_DESKTOP)
                inside = hwin_parent(inside);
            return focus == w && inside == dlg;
        });
        return w;
    }
    // A shown frame with a client window, to own dialogs.
    HWIN MakeOwner(HwProc client_proc = hwin_default_proc) {
        std::string cls = "DialogTestOwner" + std::to_string(reinterpret_cast<uintptr_t>(client_proc));
        hwin_register_class(cls.c_str(), client_proc, 0, 0);
        owner_frame_ =
            hwin_frame_create(HWIN_DESKTOP, HW_FRAME_CONTROLS, "Dialog owner", 0, 0, 0, 0, 0, 1, 1);
        owner_client_ =
            hwin_create(owner_frame_, cls.c_str(), "", HW_WS_VISIBLE, 0, 0, 0, 0, 0, HW_ID_CLIENT, nullptr);
        hwin_set_pos(owner_frame_, 40, 40, 240, 100, HW_POS_SIZE | HW_POS_MOVE | HW_POS_SHOW);
        ShownWindow(owner_frame_);
        return owner_client_;
    }

    HWIN owner_frame_ = 0;
    HWIN owner_client_ = 0;

  private:
    const HwResources* before_ = nullptr;
    std::vector<const HwDialogTemplate*> layouts_;
    HwResources res_{};
};

} // namespace dlgtest
