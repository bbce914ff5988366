// Window attributes: the font, inherited by children that have none, with its change notice.
#include <FL/Fl_Widget.H>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "host_report.h"
#include "win_font.h"
#include "win_queue.h"
#include "win_table.h"

namespace winsys {
namespace {

// The notice goes to the window and down to every child that inherits from it.
void notify_font_changed(HWIN win) {
    // The window procedure may destroy the window or change its children, so the record is looked
    // up only after the call. A pointer fetched before it could dangle.
    call_proc(win, HM_ATTRCHANGED, HW_ATTR_FONT, 0);
    WinRec* rec = table_find_own(win);
    if (!rec) return;
    if (rec->widget) rec->widget->redraw();
    // A copy, because the procedures called below may add or remove children while the loop runs.
    // Handles are looked up again, so one that is gone is skipped.
    std::vector<HWIN> children = rec->children;
    for (HWIN c : children) {
        WinRec* cr = table_find_own(c);
        // A child with its own font ends the descent here: nothing below it can inherit from
        // `win`.
        if (cr && cr->font.empty()) notify_font_changed(c);
    }
}

} // namespace

void font_attr_replace(HWIN win, const std::string& attr) {
    WinRec* rec = table_find_own(win);
    if (!rec) return;
    rec->font = attr;
    // The caches are dropped before the notice goes out, since a window that measures text while
    // handling it would otherwise still get the old font.
    font_forget(win);
    notify_font_changed(win);
}

// Unlike notify_font_changed, this also descends through children that have their own font. It
// leaves cached fonts as they are.
void font_notify_all(HWIN win, HwParam rescaled) {
    call_proc(win, HM_ATTRCHANGED, HW_ATTR_FONT, rescaled);
    WinRec* rec = table_find_own(win);
    if (!rec) return;
    if (rec->widget) rec->widget->redraw();
    const std::vector<HWIN> children = rec->children;
    for (HWIN c : children)
        font_notify_all(c, rescaled);
}

} // namespace winsys

using namespace winsys;

int hwin_set_attr(HWIN win, uint32_t attr, const void* data, size_t cb) {
    WinRec* rec = table_find_own(win);
    if (!rec || !data) return 0;
    if (attr != HW_ATTR_FONT) {
        hsys_detail::report("window attribute %u is not known", attr);
        return 0;
    }
    const char* text = static_cast<const char*>(data);
    // `cb` bounds the search for the NUL, so unterminated data is read no further than its size.
    // An empty value fails the parse, so it cannot clear a window's font.
    std::string_view value(text, strnlen(text, cb));
    FontAttribute parsed;
    if (!font_attribute_parse(value, &parsed)) {
        hsys_detail::report("font \"%.*s\" is not of the form points.face name",
                            static_cast<int>(value.size()), value.data());
        return 0;
    }
    std::string font(value);
    if (parsed.points < kFontMinPoints || parsed.points > kFontMaxPoints) {
        // What is asked for afterwards is what is drawn.
        const int points = std::clamp(parsed.points, kFontMinPoints, kFontMaxPoints);
        hsys_detail::report("font \"%s\": %d points is outside %d to %d; %d points are used", font.c_str(),
                            parsed.points, kFontMinPoints, kFontMaxPoints, points);
        // The stored text is rewritten, so "300.DejaVu Sans" is kept and later queried as
        // "200.DejaVu Sans".
        font = std::to_string(points) + "." + parsed.face;
    }
    font_attr_replace(win, font);
    return 1;
}

size_t hwin_query_attr(HWIN win, uint32_t attr, uint32_t flags, void* buf, size_t cb) {
    if (attr != HW_ATTR_FONT || !buf) return 0;
    for (WinRec* r = table_find_own(win); r; r = table_find_own(r->parent)) {
        if (!r->font.empty()) {
            // Returns the bytes copied, without the NUL, which is added only if it fits: "10.Sans"
            // with `cb` 8 is terminated, with `cb` 7 it is not.
            size_t n = std::min(r->font.size(), cb);
            std::memcpy(buf, r->font.data(), n);
            if (n < cb) static_cast<char*>(buf)[n] = '\0';
            return n;
        }
        if (flags & HW_QA_NOINHERIT) break;
    }
    return 0;
}
