// Alarms: the X server's bell, named "note", "warning" or "error" so listeners can tell them apart.
#include <FL/x.H>
#include <X11/XKBlib.h>

#include <cstdio>

#include "host/hwin.h"
#include "host_report.h"
#include "win_display.h"

int hwin_alarm(int kind) {
    struct Bell {
        const char* name;
        int percent;
    };
    static constexpr Bell kBells[] = {{"note", 50}, {"warning", 75}, {"error", 100}};
    if (kind < HW_ALARM_NOTE || kind > HW_ALARM_ERROR) {
        hsys_detail::report("alarm kind %d is not known", kind);
        return 0;
    }
    if (!winsys::require_ui_thread("cannot ring the alarm")) return 0;
    const Bell& b = kBells[kind - HW_ALARM_NOTE];
    Bool ok = XkbBell(fl_display, None, b.percent, XInternAtom(fl_display, b.name, False));
    XFlush(fl_display);
    return ok ? 1 : 0;
}
