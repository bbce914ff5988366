// The real program talmo started by a test: its folder with a fixture host, finding and
// reading its window at the X server, driving it with xdotool.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "child_process.h"
#include "extras.h"
#include "profile_text.h"
#include "talmo_program.h"
#include "x_display.h"

namespace testsupport {

using namespace std::chrono_literals;

// A folder for one copy of the program: its host environment with a swap drive fed by a
// meminfo file that the test rewrites, and the current directory, where TALMO.INI is found.
class ProgramHost {
  public:
    ProgramHost() {
        namespace fs = std::filesystem;
        fs::create_directories(dir_.path() + "/host/drive_c/VEM");
        Write("host/drives", "C: drive_c\nS: swap meminfo\nZ: /\nboot C:\n");
        Write("host/drive_c/CONFIG.SYS", "SWAPPATH=S:\\\r\nSET DPATH=C:\\VEM\r\n");
        SetFreeMb(200);
    }
    // 400 MB of swap, `mb` of them free.
    void SetFreeMb(uint64_t mb) { SetSwapMb(400, mb); }
    void SetSwapMb(uint64_t total, uint64_t free) { SetSwapKb(total * 1024, free * 1024); }
    void SetSwapKb(uint64_t total, uint64_t free) {
        Write("host/meminfo.tmp", "MemTotal: 16000000 kB\nSwapTotal: " + std::to_string(total) +
                                      " kB\nSwapFree: " + std::to_string(free) + " kB\n");
        std::filesystem::rename(dir_.path() + "/host/meminfo.tmp", dir_.path() + "/host/meminfo");
    }
    // TALMO.INI with the settings beside the record too.
    void WriteProfile(const OPTIONSREC& rec, const EXTRASREC& extras) {
        std::string hex;
        const unsigned char* b = reinterpret_cast<const unsigned char*>(&extras);
        char pair[4];
        for (size_t i = 0; i < sizeof extras; i++) {
            std::snprintf(pair, sizeof pair, "%02x ", b[i]);
            hex += pair;
        }
        Write("TALMO.INI", ProfileText(rec) + "EXTRAS = " + hex + "\n");
    }
    void WriteProfile(const OPTIONSREC& rec) { Write("TALMO.INI", ProfileText(rec)); }
    std::string Profile() const {
        std::ifstream in(dir_.path() + "/TALMO.INI");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    const std::string& dir() const { return dir_.path(); }
    ChildProcess::Options Opts(const std::string& display = "") const {
        ChildProcess::Options o = TalmoOptions(dir_.path());
        if (!display.empty()) o.env["DISPLAY"] = display;
        return o;
    }

  private:
    void Write(const std::string& rel, const std::string& text) {
        std::ofstream(dir_.path() + "/" + rel, std::ios::binary) << text;
    }
    TempDir dir_;
};

// The window's picture once the program has drawn it: the same picture twice in a row, with
// the title bar in it unless the frame has none.
inline XPixels Painted(XDisplay& x, Window w, bool titleBar = true) {
    XPixels last, now;
    WaitFor(
        [&] {
            last = now;
            now = x.Pixels(w);
            return !now.rgb.empty() && (!titleBar || TitleBarRows(now) > 0) && now == last;
        },
        5s);
    return now;
}

// xdotool on `display` (empty: the test's own).
inline int Xdo(const std::string& display, const std::string& args) {
    const std::string on = display.empty() ? "" : "DISPLAY=" + display + " ";
    return std::system((on + "xdotool " + args + " >/dev/null 2>&1").c_str());
}

// A click at a point of the window, given in the window's own pixels.
inline int ClickAt(const std::string& display, Window w, int x, int y) {
    return Xdo(display, "mousemove --window " + std::to_string(w) + " " + std::to_string(x) + " " +
                            std::to_string(y) + " click 1");
}

} // namespace testsupport
