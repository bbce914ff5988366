// Test hooks of the dialog controls: the pages of a notebook.
#include "htesting.h"

#include <cstdio>

#include "ctl_notebook.h"

using namespace winsys;

int hdlg_probe_notebook_page(HWIN notebook, size_t index, HdlgPageProbe* out) {
    auto* nb = control_widget<Notebook>(notebook);
    const NotebookPage* p = nb ? nb->page_at(index) : nullptr;
    // One test covers both failures, a control that yields no notebook and an index past its
    // pages; out stays untouched then.
    if (!p || !out) return 0;
    *out = HdlgPageProbe{};
    out->id = p->id;
    out->window = p->window;
    // Tab and status text longer than 63 bytes is cut to fit, always with a NUL.
    std::snprintf(out->tab, sizeof out->tab, "%s", p->tab.c_str());
    std::snprintf(out->status, sizeof out->status, "%s", p->status.c_str());
    out->tab_rect = nb->tab_rect_host(index);
    return 1;
}
