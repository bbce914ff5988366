// Where the frame goes at start: a stored or first-start geometry brought to a sound one.
#pragma once

#include "monitor.h"

// The frame's lower-left corner and size, in screen coordinates (origin lower left).
struct FRAMEPLACE {
    LONG x;
    LONG y;
    LONG cx;
    LONG cy;
};

// Raises the size to the least one (cxMin, cyMin), bounds it by the screen, and brings a frame
// that lies off every monitor whole onto the nearest one. Without monitors the screen counts
// as one. The arithmetic holds for any 32-bit values.
FRAMEPLACE PlaceFrame(FRAMEPLACE place, LONG cxMin, LONG cyMin, const HwRect* prclMonitors, int cMonitors,
                      const HwRect* prclScreen);

// PlaceFrame with the frame's least size, the monitors and the screen as the host has them now.
FRAMEPLACE QueryFramePlace(HWIN hwndFrame, FRAMEPLACE place);

// The width of the frame at a first start: 2/5 of the screen's, or wider where the figures of
// the settings in the client window's font need it, with the frame's border.
LONG FirstFrameWidth(HWIN hwndClient, const OPTIONSREC* pOptions);
