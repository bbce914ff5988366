// The message box: a modal box with a text, a title and one OK button.
//
// hwin_message_box answers HW_MBID_OK once the user has closed the box, and HW_MBID_ERROR (0)
// when it cannot be shown.
#pragma once

#include <cstdint>

#include "host/hwin_types.h"

enum : uint32_t { HW_MB_OK = 0x0000, HW_MB_NOICON = 0x0000, HW_MB_ERROR = 0x0001, HW_MB_MOVEABLE = 0x0002 };
enum : int { HW_MBID_OK = 1, HW_MBID_ERROR = 0 };
// A modal message box owned by `owner` (HWIN_DESKTOP for none) with one OK button.
HOST_API int hwin_message_box(HWIN owner, const char* text, const char* title, uint32_t style);
