// What tests may look at inside the dialog controls, behind the public interface.
#pragma once

#include <cstddef>

#include "host/hapi.h"
#include "host/hwin.h"

struct HdlgPageProbe {
    uint32_t id;
    HWIN window;
    char tab[64];
    char status[64];
    HwRect tab_rect; // from the notebook's lower-left corner; empty when the page has no tab
};

// Page `index` (in page order) of a notebook control; 0 when there is no such page.
HOST_API int hdlg_probe_notebook_page(HWIN notebook, size_t index, HdlgPageProbe* out);
