// What talmo's windows tell the desktop: the program's class, its process and machine, normal
// and dialog window types, dialogs transient for their owners; with and without a window manager.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <X11/Xatom.h>

#include <cstdio>
#include <cstring>
#include <map>

#include "child_process.h"
#include "resources.h"
#include "talmo_program.h"
#include "x_identity.h"
#include "x_server.h"

namespace {

using namespace std::chrono_literals;
using testsupport::ChildProcess;
using testsupport::XServer;

using testsupport::kTalmo;

using testsupport::Desktop;

class TalmoIdentity : public testing::TestWithParam<Desktop> {
  protected:
    XServer server_{{96, GetParam().window_manager}};
    testsupport::TempDir dir_;
};

TEST_P(TalmoIdentity, EveryWindowNamesTheProgramAndItsKind) {
    if (GetParam().window_manager) TALMO_NEED_PROGRAMS(TALMO_WINDOW_MANAGER);
    ASSERT_EQ(server_.error(), "");
    auto x = server_.Connect();
    ASSERT_TRUE(x->ok());
    Display* dpy = x->dpy();
    ChildProcess talmo(kTalmo, server_.On(testsupport::TalmoOptions(dir_.path())));
    const Window main = testsupport::WaitForWindow(*x, talmo).value_or(0);
    ASSERT_NE(main, 0u) << talmo.Stderr();

    char host[256] = "";
    gethostname(host, sizeof host - 1);
    struct Expected {
        const char* what;
        Window window;
        const char* type;
        Window transient_for;
        const char* manager_type; // as openbox took it on
    };
    auto check = [&](const Expected& e) {
        SCOPED_TRACE(e.what);
        EXPECT_EQ(testsupport::WmClass(dpy, e.window),
                  std::make_pair(std::string("talmo"), std::string("Talmo")));
        EXPECT_EQ(testsupport::Cardinal(dpy, e.window, "_NET_WM_PID"), talmo.pid());
        EXPECT_EQ(testsupport::ClientMachine(dpy, e.window), host);
        EXPECT_EQ(x->AtomNames(e.window, "_NET_WM_WINDOW_TYPE"), std::vector<std::string>{e.type});
        EXPECT_EQ(testsupport::TransientFor(dpy, e.window), e.transient_for);
        if (GetParam().window_manager) {
            EXPECT_EQ(x->Utf8Text(e.window, "_OB_APP_TYPE"), e.manager_type);
        }
    };
    check({"main frame", main, "_NET_WM_WINDOW_TYPE_NORMAL", 0, "normal"});

    // The first save asks where TALMO.INI goes, in a dialog of the main window.
    auto g = x->Geometry(main);
    ASSERT_TRUE(g);
    ASSERT_TRUE(server_.Xdotool({"mousemove", std::to_string(g->x + g->width / 2),
                                 std::to_string(g->y + g->height * 2 / 3), "click", "1", "key", "ctrl+s"}));
    const Window dialog = testsupport::WaitForDialog(*x, talmo, main);
    ASSERT_NE(dialog, 0u) << talmo.Stderr();
    check({"dialog", dialog, "_NET_WM_WINDOW_TYPE_DIALOG", main, "dialog"});

    // The notebook, and on its Font page "Select a font", a dialog of the notebook.
    auto shown = [&](const char* title) {
        std::optional<Window> w;
        testsupport::WaitFor([&] { return (w = x->FindWindow(talmo.pid(), title)).has_value(); }, 10s);
        return w.value_or(0);
    };
    ASSERT_TRUE(server_.Xdotool({"key", "Escape", "sleep", "0.5", "click", "3"}));
    const Window notebook = shown("TALMO Settings");
    ASSERT_NE(notebook, 0u) << talmo.Stderr();
    check({"notebook", notebook, "_NET_WM_WINDOW_TYPE_DIALOG", main, "dialog"});
    ASSERT_TRUE(server_.Xdotool(
        {"sleep", "0.5", "key", "--delay", "60", "ctrl+Next", "ctrl+Next", "ctrl+Next", "Return"}));
    const Window font = shown("Select a font");
    ASSERT_NE(font, 0u) << talmo.Stderr();
    check({"font dialog", font, "_NET_WM_WINDOW_TYPE_DIALOG", notebook, "dialog"});
    talmo.Signal(SIGTERM);
    EXPECT_EQ(talmo.Wait(10s), 0) << talmo.Stderr();
}

INSTANTIATE_TEST_SUITE_P(Desktops, TalmoIdentity, testing::ValuesIn(testsupport::kDesktops),
                         testsupport::DesktopName);

// The images of _NET_WM_ICON by width: ARGB pixels, row by row.
std::map<int, std::vector<unsigned long>> NetWmIcons(Display* dpy, Window w) {
    Atom type;
    int format;
    unsigned long n = 0, after;
    unsigned char* data = nullptr;
    std::map<int, std::vector<unsigned long>> icons;
    if (XGetWindowProperty(dpy, w, XInternAtom(dpy, "_NET_WM_ICON", False), 0, 1 << 20, False, XA_CARDINAL,
                           &type, &format, &n, &after, &data) == Success &&
        data && format == 32) {
        const unsigned long* v = reinterpret_cast<unsigned long*>(data); // Xlib hands out longs
        for (unsigned long at = 0; at + 2 <= n;) {
            const unsigned long width = v[at], height = v[at + 1];
            if (width == 0 || width != height || at + 2 + width * height > n) break;
            std::vector<unsigned long>& pixels = icons[static_cast<int>(width)];
            for (unsigned long i = 0; i < width * height; ++i)
                pixels.push_back(v[at + 2 + i] & 0xFFFFFFFFul); // Xlib widens them with their sign
            at += 2 + width * height;
        }
    }
    if (data) XFree(data);
    return icons;
}

// The colour an XPM row character stands for, as 0xRRGGBB, or -1 for None.
std::map<char, long> XpmColours(const char* const* xpm) {
    int w, h, colours, cpp;
    std::sscanf(xpm[0], "%d %d %d %d", &w, &h, &colours, &cpp);
    std::map<char, long> out;
    for (int i = 1; i <= colours; ++i) {
        const char* colour = std::strstr(xpm[i], " c ");
        out[xpm[i][0]] = colour && colour[3] == '#' ? std::strtol(colour + 4, nullptr, 16) : -1;
    }
    return out;
}

// The main frame offers its icon at every size a task bar or a switcher may want, each drawn
// from the window icon's artwork: sampled on the icon's 32 x 32 grid, nearly every cell is the
// icon's colour there (transparent where it is transparent).
TEST(TalmoIcon, TheMainFrameOffersTheIconAtSeveralSizesOfOneArtwork) {
    testsupport::XDisplay x;
    ASSERT_TRUE(x.ok()) << "this test needs an X display";
    testsupport::TempDir dir;
    ChildProcess talmo(kTalmo, testsupport::TalmoOptions(dir.path()));
    const Window main = testsupport::WaitForWindow(x, talmo).value_or(0);
    ASSERT_NE(main, 0u) << talmo.Stderr();
    const auto icons = NetWmIcons(x.dpy(), main);

    const char* const* xpm = TalmoResources.icons[0].xpm;
    const std::map<char, long> colours = XpmColours(xpm);
    const int rows_at = 1 + static_cast<int>(colours.size());
    auto near = [](unsigned long argb, long rgb) {
        if (rgb < 0) return (argb >> 24) < 0x80;
        if ((argb >> 24) < 0x80) return false;
        for (int shift : {0, 8, 16}) {
            const long a = static_cast<long>(argb >> shift & 0xFF), b = rgb >> shift & 0xFF;
            if (std::labs(a - b) > 0x50) return false;
        }
        return true;
    };
    struct Size {
        int pixels;
        double at_least; // the share of cells that match; a halved icon blends its edges
    };
    for (const Size& size :
         {Size{16, 0.70}, Size{32, 1.0}, Size{48, 0.90}, Size{64, 0.90}, Size{128, 0.90}}) {
        SCOPED_TRACE(size.pixels);
        auto it = icons.find(size.pixels);
        ASSERT_NE(it, icons.end());
        int match = 0;
        for (int cy = 0; cy < 32; ++cy) {
            for (int cx = 0; cx < 32; ++cx) {
                const int px = (2 * cx + 1) * size.pixels / 64, py = (2 * cy + 1) * size.pixels / 64;
                match += near(it->second[static_cast<size_t>(py * size.pixels + px)],
                              colours.at(xpm[rows_at + cy][cx]));
            }
        }
        EXPECT_GE(match, size.at_least * 32 * 32);
    }
    talmo.Signal(SIGTERM);
    EXPECT_EQ(talmo.Wait(10s), 0) << talmo.Stderr();
}

} // namespace
