// Following a change of the display's resolution while the program runs.
#pragma once

namespace winsys {

// The resolution changed (win_dpi.h): every font of the UI thread's windows is resolved anew,
// frames take their new border and title-bar row, and every window hears HM_ATTRCHANGED for its
// font with 1 as the second parameter, so that dialogs lay themselves out again and the
// program measures its font again.
void display_scale_changed();

} // namespace winsys
