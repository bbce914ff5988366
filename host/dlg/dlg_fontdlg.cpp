// The standard font dialog. Not built yet: it answers as if the user had cancelled.
#include "host/hdlg.h"

uint32_t hdlg_font_dialog(HWIN, HWIN, HwFontDialog* fd) {
    if (!fd) return HW_DLG_ERROR;
    return 0;
}
