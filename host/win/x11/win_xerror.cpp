// The X error handlers: a failed request is reported and the program goes on; a lost
// connection ends the program in order.
#include "win_xerror.h"
#include "host_report.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>

#include "host/hthread.h"
#include "host/hwin.h"
#include "win_queue.h"
#include "win_signal.h"

namespace winsys {
namespace {

std::atomic<void (*)(void)> g_on_lost{nullptr};
std::atomic<int> g_errors{0};

// A window that keeps failing (each paint, say) must not flood standard error.
constexpr int kReportedErrors = 20;
// How long the program's own stop may take when it did not choose (hwin_end_within).
constexpr int kLostDeadlineMs = 1000;

// A failed request (too large a pixmap, a glyph set beyond the server's limits, a window that
// is gone) costs that request, not the program. Only local look-ups here: no request may be
// made from inside the handler.
int on_x_error(Display* d, XErrorEvent* e) {
    const int n = g_errors.fetch_add(1, std::memory_order_relaxed);
    if (n > kReportedErrors) return 0;
    if (n == kReportedErrors) {
        hsys_detail::report("more X errors follow; they are not reported");
        return 0;
    }
    char what[160] = "";
    XGetErrorText(d, e->error_code, what, sizeof what);
    char code[32], request[96] = "";
    std::snprintf(code, sizeof code, "%d", e->request_code);
    XGetErrorDatabaseText(d, "XRequest", code, "", request, sizeof request);
    if (!request[0]) std::snprintf(request, sizeof request, "number %d", e->request_code);
    hsys_detail::report("X request %s failed: %s (resource 0x%lx); going on", request, what, e->resourceid);
    return 0;
}

// The display must not be touched again: no window is destroyed and no exit handler runs
// (FLTK's would talk to the dead server). The sends that wait for this thread are released and
// every sleeper is woken, so that the program's stop can join its threads; the deadline ends the
// process should that stop hang. Then the program's own end of the process ends it; where the
// program gave none, Xlib ends it as this returns.
int on_x_io_error(Display* d) {
    hsys_detail::report("lost the connection to the X display \"%s\"; ending", DisplayString(d));
    ending_deadline_arm(1, kLostDeadlineMs);
    if (std::shared_ptr<Queue> q = current_queue()) queue_close(*q);
    hthr_request_quit();
    if (void (*stop)(void) = g_on_lost.load()) stop();
    std::fflush(nullptr);
    if (void (*end)(int) = ending_process()) end(1);
    return 0;
}

} // namespace

void x_errors_install() {
    XSetErrorHandler(on_x_error);
    XSetIOErrorHandler(on_x_io_error);
}

} // namespace winsys

void hwin_on_display_lost(void (*stop)(void)) {
    winsys::g_on_lost.store(stop);
}
