// The Misc page's interval field: its text written at initialisation and read back.
#include <cstdio>

#include "host/hdlg_dialog.h"
#include "host/hwin_queue.h"
#include "settings.h"

// The field holds 9 characters; the buffer has one more for the NUL.
#define CCH_INTERVAL 10

LONG ParseInterval(const char* pszText) {
    const char* p = pszText;
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\v' || *p == '\f' || *p == '\r')
        p++;
    const bool fNegative = *p == '-';
    if (*p == '-' || *p == '+') p++;
    // At most 9 digits reach here, so the value fits a LONG.
    LONG lValue = 0;
    for (; *p >= '0' && *p <= '9'; p++)
        lValue = lValue * 10 + (*p - '0');
    return fNegative ? -lValue : lValue;
}

void FormatInterval(ULONG ulInterval, char* pszText, size_t cb) {
    // A value whose text would not fit is shown as the largest that does: read back, it stays a
    // pause longer than the measurement thread ever takes, as the stored value was.
    int cch = std::snprintf(pszText, cb, "%ld", static_cast<long>(static_cast<LONG>(ulInterval)));
    if (cch < 0 || static_cast<size_t>(cch) >= cb) std::snprintf(pszText, cb, "%s", "999999999");
}

void ApplyUpdateInterval(HWIN hwndPage, OPTIONSREC* pOptions) {
    char szText[CCH_INTERVAL] = "";
    hdlg_query_item_text(hwndPage, IDC_MISC_INTERVAL, szText, sizeof szText);
    pOptions->ulInterval.Set(static_cast<ULONG>(ParseInterval(szText)));
    hwin_post(hwndClientWnd, UM_REFRESH, 0, 0);
}
