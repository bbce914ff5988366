// The default window procedure: what a window does with a message its own procedure passes on.
#include "win_default_proc.h"

#include <atomic>

#include "win_queue.h"
#include "win_table.h"

namespace winsys {
namespace {

std::atomic<HelpHandler> g_help{nullptr};

} // namespace

void default_proc_help_by(HelpHandler handler) {
    g_help.store(handler, std::memory_order_release);
}

} // namespace winsys

using namespace winsys;

HwResult hwin_default_proc(HWIN win, HwMsg msg, HwParam p1, HwParam p2) {
    switch (msg) {
    case HM_CLOSE: {
        std::shared_ptr<Queue> q;
        table_read(win, [&](WinRec& r) { q = r.queue; });
        if (q) queue_post(*q, {0, HM_QUIT, 0, 0});
        return 0;
    }
    case HM_PAINT: {
        HwRect rc;
        HDRAW d = hwin_begin_paint(win, &rc);
        hwin_erase(d, &rc);
        hwin_end_paint(d);
        return 0;
    }
    case HM_HELP: {
        // A child's request goes up to its parent, so that the dialog or frame around it hears of
        // it; a top-level window hands it to the help manager.
        HWIN parent = hwin_parent(win);
        if (parent && parent != HWIN_DESKTOP) return hwin_send(parent, HM_HELP, p1, p2);
        if (HelpHandler help = g_help.load(std::memory_order_acquire)) help(win, static_cast<uint16_t>(p1));
        return 0;
    }
    default: return 0;
    }
}
