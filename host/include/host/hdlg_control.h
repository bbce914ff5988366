// Messages to and from the dialog controls: notices, check states, spin buttons, entry fields,
// notebooks.
//
// Numbers only: no calls. A message's answer, where it has one, is said beside it.
#pragma once

#include <cstdint>

#include "host/hwin_types.h"

enum : HwMsg {
    // Notices (HM_CONTROL p1 high word).
    HW_BN_CLICKED = 1,   // a check box or radio button was clicked (push buttons command)
    HW_EN_KILLFOCUS = 2, // an entry field lost the focus
    HW_SPN_ENDSPIN = 3,  // the user let go of a spin arrow
    HW_EN_CHANGE = 4,    // the user changed an entry field's text
    HW_EN_ENTER = 5,     // Enter in an entry field, when no push button of the dialog took it
};
// Page attributes (HM_NB_INSERTPAGE p1).
enum : uint32_t {
    HW_NBP_MAJORTAB = 0x0001,   // the page has a major tab
    HW_NBP_STATUSTEXT = 0x0002, // the page shows its status line
    HW_NBP_AUTOSIZE = 0x0004,   // the notebook sizes the page window to the page area
};
enum : HwMsg {
    HM_BTN_QUERYCHECK = 0x0200,   // answer: 1 checked, 0 not
    HM_BTN_SETCHECK = 0x0201,     // p1: 1 or 0; makes no clicked notice (a checked radio
                                  // button unchecks the others of its group)
    HM_SPIN_SETLIMITS = 0x0210,   // p1: upper, p2: lower (int32_t); the value is kept inside
    HM_SPIN_SETVALUE = 0x0211,    // p1: value (int32_t), held to the limits
    HM_SPIN_QUERYVALUE = 0x0212,  // p1: pointer to int32_t; answer 1
    HM_ENTRY_SETLIMIT = 0x0220,   // p1: most characters
    HM_NB_SETTABSIZE = 0x0230,    // p1: width | height << 16 of the major tabs, in pixels
    HM_NB_INSERTPAGE = 0x0231,    // p1: HW_NBP_*; answer: the new page id (after the last page)
    HM_NB_SETSTATUSTEXT = 0x0232, // p1: page id, p2: text
    HM_NB_SETTABTEXT = 0x0233,    // p1: page id, p2: text
    HM_NB_SETPAGEWINDOW = 0x0234, // p1: page id, p2: the page's window (shown on its turn)
    HM_NB_TURNTOPAGE = 0x0235,    // p1: page id
    HM_NB_QUERYPAGE = 0x0236,     // answer: the page id on top, 0 when there is none
    HM_NB_QUERYPAGEAREA = 0x0237, // p1: pointer to HwRect, the page area from the notebook's
                                  // lower-left corner
};
