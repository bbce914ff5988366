// The critical level as the Warnings dialog and the Misc page take it: never above the warning
// level, which would then never show.
#include <cstdio>

#include "host/hdlg_dialog.h"
#include "host/hdlg_msgbox.h"
#include "settings.h"
#include "warn_levels.h"

// A level as the user set it: "120 MB free", or "30 % of the swap (120 MB)" while the swap
// drive's size is known.
static void DescribeLevel(ULONG ulValue, USHORT usUnit, uint64_t ulTotalBytes, char* pszText, size_t cb) {
    if (usUnit != LEVEL_UNIT_PERCENT) {
        std::snprintf(pszText, cb, "%lu MB free", static_cast<unsigned long>(ulValue));
    } else if (ulTotalBytes == 0) {
        std::snprintf(pszText, cb, "%lu %% of the swap", static_cast<unsigned long>(ulValue));
    } else {
        const uint64_t ulMB = LevelBytes(ulValue, usUnit, ulTotalBytes) / 1048576u;
        std::snprintf(pszText, cb, "%lu %% of the swap (%llu MB)", static_cast<unsigned long>(ulValue),
                      static_cast<unsigned long long>(ulMB));
    }
}

bool CriticalLevelAllowed(HWIN hwnd, USHORT idField, ULONG ulCritical, USHORT usCriticalUnit, ULONG ulWarning,
                          USHORT usWarnUnit) {
    const uint64_t ulTotalBytes = SettingsTotalBytes();
    if (!CriticalAboveWarning(ulCritical, usCriticalUnit, ulWarning, usWarnUnit, ulTotalBytes)) return true;
    char szCritical[64], szWarning[64], szText[320];
    DescribeLevel(ulCritical, usCriticalUnit, ulTotalBytes, szCritical, sizeof szCritical);
    DescribeLevel(ulWarning, usWarnUnit, ulTotalBytes, szWarning, sizeof szWarning);
    std::snprintf(szText, sizeof szText,
                  "The critical level, %s, lies above the warning level, %s. Choose a critical level at "
                  "or below the warning level, or raise the warning level first.",
                  szCritical, szWarning);
    hwin_message_box(hwnd, szText, "Critical level", HW_MB_OK | HW_MB_ERROR | HW_MB_MOVEABLE);
    hwin_set_focus(hdlg_item(hwnd, idField));
    return false;
}
