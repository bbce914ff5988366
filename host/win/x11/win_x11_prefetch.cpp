// What the first frame's show asks the X server for, asked while the font configuration is
// still loading on its own thread: the main thread would otherwise wait for these answers
// after that load, one round trip after the other, before the first paint.
#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/extensions/Xrender.h>

#include "win_x11.h"

namespace winsys {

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
