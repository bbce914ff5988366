// Start-up tuning that follows FLTK 1.3's own start-up, so that the first paint comes sooner.
#include <FL/Enumerations.H>
#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/extensions/Xrender.h>
#include <fontconfig/fontconfig.h>
#include <malloc.h>

#include <iterator>
#include <mutex>

#include "host/hthread.h"
#include "win_startup_tuning.h"

// Measured with FLTK 1.3.8. Another minor version opens the display, shows a window and opens
// its first font in ways of its own: measure the start again (tools/footprint, with and without
// each piece), keep what still pays, and move this check to the version measured.
#if FL_MAJOR_VERSION != 1 || FL_MINOR_VERSION != 3
#error "the start-up tuning was measured with FLTK 1.3: measure it again with this FLTK"
#endif

namespace winsys {
namespace {

// Loading it reads every configuration and cache file: the longest step before the first
// paint, and one that needs no display. The thread is started as any other host thread is, so
// that the next one started (the program's measurement thread) takes over its stack and its
// allocation arena instead of adding its own.
struct ConfigLoad {
    std::mutex mutex;
    HThread thread = nullptr;
    ~ConfigLoad() { font_config_wait(); } // a program that never looked up a font
};
ConfigLoad g_load;

void load(void*) {
    FcInit();
}

} // namespace

void font_config_preload() {
    std::lock_guard lock(g_load.mutex);
    // Without a thread the first lookup loads it instead.
    if (!g_load.thread && hthr_start(load, nullptr, 0, &g_load.thread) != 0) g_load.thread = nullptr;
}

void font_config_wait() {
    std::lock_guard lock(g_load.mutex);
    if (!g_load.thread) return;
    hthr_join(g_load.thread);
    g_load.thread = nullptr;
    // The parsing's scratch memory stays in the thread's arena, where the main thread's
    // allocations would not reuse it: handed back, the process keeps the memory it kept before.
    malloc_trim(0);
}

void x_prefetch_toolkit_atoms(Display* d) {
    // The atoms FLTK 1.3 asks for while it opens the display, in its order, then those of a
    // window's first show (FLTK's and the frame identity's).
    static const char* const names[] = {"WM_DELETE_WINDOW",
                                        "WM_PROTOCOLS",
                                        "_MOTIF_WM_HINTS",
                                        "TARGETS",
                                        "CLIPBOARD",
                                        "TIMESTAMP",
                                        "PRIMARY_TIMESTAMP",
                                        "CLIPBOARD_TIMESTAMP",
                                        "XdndAware",
                                        "XdndSelection",
                                        "XdndEnter",
                                        "XdndTypeList",
                                        "XdndPosition",
                                        "XdndLeave",
                                        "XdndDrop",
                                        "XdndStatus",
                                        "XdndActionCopy",
                                        "XdndFinished",
                                        "text/uri-list",
                                        "text/plain;charset=UTF-8",
                                        "text/plain;charset=utf-8",
                                        "text/plain",
                                        "TEXT",
                                        "COMPOUND_TEXT",
                                        "UTF8_STRING",
                                        "image/bmp",
                                        "image/png",
                                        "INCR",
                                        "_NET_WM_PID",
                                        "_NET_WM_NAME",
                                        "_NET_WM_ICON_NAME",
                                        "_NET_SUPPORTING_WM_CHECK",
                                        "_NET_WM_STATE",
                                        "_NET_WM_STATE_FULLSCREEN",
                                        "_NET_WM_FULLSCREEN_MONITORS",
                                        "_NET_WORKAREA",
                                        "_NET_WM_ICON",
                                        "_NET_ACTIVE_WINDOW",
                                        "_NET_WM_STATE_SKIP_TASKBAR",
                                        "_NET_WM_STATE_SKIP_PAGER",
                                        "_NET_WM_STATE_STICKY",
                                        "_NET_WM_STATE_ABOVE",
                                        "_NET_WM_STATE_BELOW",
                                        "_NET_WM_DESKTOP",
                                        "RESOURCE_MANAGER",
                                        "WM_LOCALE_NAME",
                                        "_NET_WM_WINDOW_TYPE",
                                        "_NET_WM_WINDOW_TYPE_NORMAL",
                                        "_NET_WM_WINDOW_TYPE_DIALOG"};
    Atom atoms[std::size(names)];
    XInternAtoms(d, const_cast<char**>(names), static_cast<int>(std::size(names)), False, atoms);
}

void x_prefetch_display_state(Display* d) {
    // FLTK's screens and their resolution, which every font size in pixels needs; FLTK keeps
    // them until the screens change.
    float hdpi = 0, vdpi = 0;
    Fl::screen_dpi(hdpi, vdpi);
    // The RENDER version and formats, which Xft asks for when it first opens a font. (Not Xft's
    // own record of the display: it calls into fontconfig, whose configuration is loading.)
    int event_base = 0, error_base = 0;
    if (XRenderQueryExtension(d, &event_base, &error_base)) XRenderQueryFormats(d);
    // The colour management's screen data, read at the first colour name parsed: FLTK parses
    // an icon's transparent colour "None" as one. (A "#rrggbb" is parsed without it.)
    XColor colour{};
    XParseColor(d, fl_colormap, "None", &colour);
}

} // namespace winsys
