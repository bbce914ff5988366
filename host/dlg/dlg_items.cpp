// A dialog's items by id: their text and messages.
#include "host/hdlg.h"

HWIN hdlg_item(HWIN dlg, uint16_t id) {
    return hwin_child_by_id(dlg, id);
}

int hdlg_set_item_text(HWIN dlg, uint16_t id, const char* text) {
    HWIN item = hdlg_item(dlg, id);
    return item ? hwin_set_text(item, text) : 0;
}

// Returns the length hwin_query_text gives, or 0 for a missing item; then a buffer with room gets
// an empty string, so the caller doesn't read stale text.
int hdlg_query_item_text(HWIN dlg, uint16_t id, char* buf, size_t cb) {
    HWIN item = hdlg_item(dlg, id);
    if (!item) {
        if (buf && cb) buf[0] = '\0';
        return 0;
    }
    return hwin_query_text(item, buf, cb);
}

// A missing item also answers 0, the same as a handler that returns 0.
HwResult hdlg_send_item(HWIN dlg, uint16_t id, HwMsg msg, HwParam p1, HwParam p2) {
    HWIN item = hdlg_item(dlg, id);
    return item ? hwin_send(item, msg, p1, p2) : 0;
}
