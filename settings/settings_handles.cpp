// The settings library's two handles and the way every page reaches the settings record.
#include "settings.h"

HWIN hwndSettingsDlg = 0;
HWIN hwndClientWnd = 0;
EXTRASREC* pSettingsExtras = nullptr;
DISPLAYREC* pSettingsDisplay = nullptr;

OPTIONSREC* SettingsRecord(void) {
    return static_cast<OPTIONSREC*>(hwin_query_ptr(hwndSettingsDlg, 0));
}

uint64_t SettingsTotalBytes(void) {
    if (!pSettingsDisplay) return 0;
    std::lock_guard<std::mutex> guard(pSettingsDisplay->lock);
    return pSettingsDisplay->ulTotalBytes;
}
