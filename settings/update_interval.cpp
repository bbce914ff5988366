// The Misc page's interval field: its text written at initialisation and read back, within
// the bounds of the pause.
#include <cstdio>
#include <cstring>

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

// A pause as the measurement thread keeps to it: within the bounds that the help states.
static ULONG BoundInterval(LONG lValue) {
    if (lValue < static_cast<LONG>(INTERVAL_MS_LOWEST)) return INTERVAL_MS_LOWEST;
    if (lValue > static_cast<LONG>(INTERVAL_MS_HIGHEST)) return INTERVAL_MS_HIGHEST;
    return static_cast<ULONG>(lValue);
}

void FormatInterval(ULONG ulInterval, char* pszText, size_t cb) {
    // A stored value outside the bounds (an older profile) is shown as the pause that runs.
    const ULONG ulShown = ulInterval < INTERVAL_MS_LOWEST    ? INTERVAL_MS_LOWEST
                          : ulInterval > INTERVAL_MS_HIGHEST ? INTERVAL_MS_HIGHEST
                                                             : ulInterval;
    std::snprintf(pszText, cb, "%lu", static_cast<unsigned long>(ulShown));
}

void ApplyUpdateInterval(HWIN hwndPage, OPTIONSREC* pOptions) {
    char szText[CCH_INTERVAL] = "";
    hdlg_query_item_text(hwndPage, IDC_MISC_INTERVAL, szText, sizeof szText);
    // What the field shows once it is taken is what runs: a number outside the bounds becomes
    // the nearest bound, in the record and in the field.
    const ULONG ulInterval = BoundInterval(ParseInterval(szText));
    char szShown[CCH_INTERVAL];
    FormatInterval(ulInterval, szShown, sizeof szShown);
    if (std::strcmp(szShown, szText) != 0) hdlg_set_item_text(hwndPage, IDC_MISC_INTERVAL, szShown);
    pOptions->ulInterval.Set(ulInterval);
    hwin_post(hwndClientWnd, UM_REFRESH, 0, 0);
}
