// The client window: creation, painting, commands and the private messages.
#include "client_wnd.h"

#include <unistd.h>

#include <cstring>
#include <utility>

#include "format.h"
#include "frame_controls.h"
#include "frame_place.h"
#include "free_alarm.h"
#include "history_store.h"
#include "history_wnd.h"
#include "host/hwin_alarm.h"
#include "host/hwin_font.h"
#include "host/hwin_frame.h"
#include "host/hwin_paint.h"
#include "host/hwin_queue.h"
#include "host/hwin_screen.h"
#include "host/hwin_tasklist.h"
#include "monitor_thread.h"
#include "online_help.h"
#include "options.h"
#include "paint.h"
#include "placement.h"
#include "profile.h"
#include "settings_dialogs.h"
#include "swap_areas_dlg.h"
#include "swap_cycle.h"
#include "warn_levels.h"
#include "warnings.h"

void MeasureFont(HWIN hwndClient, FONTINFO* pFontInfo) {
    HDRAW hdraw = hwin_get_draw(hwndClient);
    HwFontMetrics fm{};
    hwin_font_metrics(hdraw, &fm);
    hwin_release_draw(hdraw);
    pFontInfo->lAscender = fm.max_ascender;
    pFontInfo->lLineHeight = fm.max_baseline_extent + fm.external_leading;
}

// The client window's own font attribute into szFont. An attribute too long for szFont and its
// NUL leaves the previous text: a cut face name would name another font, or none.
void QueryOwnFont(HWIN hwndClient, CHAR* pszFont) {
    char szAttr[sizeof(OPTIONSREC::szFont) + 1] = "";
    hwin_query_attr(hwndClient, HW_ATTR_FONT, HW_QA_NOINHERIT, szAttr, sizeof szAttr);
    size_t cch = strnlen(szAttr, sizeof szAttr);
    if (cch >= sizeof(OPTIONSREC::szFont)) return;
    std::memset(pszFont, 0, sizeof(OPTIONSREC::szFont));
    std::memcpy(pszFont, szAttr, cch);
}

// The program's task-list entry: the frame, this process, "Talmo", visible or not.
static HwTaskEntry TaskListEntry(HWIN hwndFrame, int visible) {
    HwTaskEntry entry{};
    entry.frame = hwndFrame;
    entry.pid = static_cast<int32_t>(getpid());
    entry.visible = visible;
    entry.jumpable = 1;
    std::strcpy(entry.title, "Talmo");
    return entry;
}

static void AddTaskListEntry(WINDATA* pWinData) {
    HwTaskEntry entry = TaskListEntry(pWinData->hwndFrame, pWinData->pOptions->fTaskList ? 1 : 0);
    hwin_tasklist_add(&entry);
}

static void ChangeTaskListEntry(HWIN hwndFrame, int visible) {
    HwTaskEntry entry = TaskListEntry(hwndFrame, visible);
    hwin_tasklist_change(hwin_tasklist_find(hwndFrame, entry.pid), &entry);
}

// Whether the measurement thread is to refresh at every cycle, its figures changed or not: while
// the warnings wait on the clock, and while the alarm would act on the window's being hidden or
// brought back, which the user does without a measurement, and while the Swap Areas dialog is open. Asked of
// a copy of the alarm's state, which the question leaves as it is.
static void AskRefreshes(HWIN hwnd, WINDATA* pWinData, bool fNoSwap) {
    const bool fOther = hwin_is_visible(hwnd) == 0;
    const bool fCritical = pWinData->pDisplay->ulLevel == WARNLEVEL_CRITICAL;
    FREEALARMSTATE state = pWinData->alarm;
    const bool fVisibilityActs =
        (fNoSwap ? NoSwapAlarm(&state, fOther)
                 : FreeSpaceAlarm(pWinData->pOptions, &state, fCritical, fOther)) != FREEALARM_NONE;
    // The Swap Areas dialog follows each measurement, also of areas whose sums stay the same.
    const bool fAreasShown = SwapAreasDialogWindow() != 0;
    pWinData->pDisplay->fRefreshEveryCycle.store(fVisibilityActs || fAreasShown ||
                                                 WarningsWaitOnClock(pWinData));
}

// The warnings set the level of the free space; the free-space alarm follows the same level, so
// that its beeps, the colours and the notices agree; then a repaint when the figures would
// change what the screen shows.
static void FreeSpaceAlarmCheck(HWIN hwnd, WINDATA* pWinData) {
    uint64_t ulFreeBytes, ulTotalBytes;
    bool fNoSwap;
    {
        std::lock_guard<std::mutex> guard(pWinData->pDisplay->lock);
        ulFreeBytes = pWinData->pDisplay->ulFreeBytes;
        ulTotalBytes = pWinData->pDisplay->ulTotalBytes;
        fNoSwap = pWinData->pDisplay->fNoSwap != 0;
    }
    CheckWarnings(pWinData, ulFreeBytes, ulTotalBytes, WarningClock());
    const bool fCritical = pWinData->pDisplay->ulLevel == WARNLEVEL_CRITICAL;
    const bool fVisible = hwin_is_visible(hwnd) != 0;
    switch (fNoSwap ? NoSwapAlarm(&pWinData->alarm, fVisible)
                    : FreeSpaceAlarm(pWinData->pOptions, &pWinData->alarm, fCritical, fVisible)) {
    case FREEALARM_SHOW:
        HistoryMark(pWinData->pHistory, HistoryClock(), HISTMARK_FREE);
        hwin_show(pWinData->hwndFrame, 1);
        for (int i = 0; i < 3; i++)
            hwin_alarm(HW_ALARM_WARNING);
        break;
    case FREEALARM_RESTORE: hwin_show(pWinData->hwndFrame, 1); break;
    case FREEALARM_HIDE: hwin_show(pWinData->hwndFrame, 0); break;
    case FREEALARM_NONE: break;
    }
    RefreshClient(hwnd, pWinData);
    AskRefreshes(hwnd, pWinData, fNoSwap);
}

// Brings frame and task list in line with the settings, captures position and font, saves.
static void SaveRequest(HWIN hwnd, WINDATA* pWinData, SAVERESULT* pResult) {
    OPTIONSREC* pOptions = pWinData->pOptions;
    const bool fHasControls = hwin_child_by_id(pWinData->hwndFrame, HW_ID_SYSMENU) != 0;
    if (!pOptions->fFrameControls && fHasControls) {
        HideFrameControls(hwnd);
    } else if (pOptions->fFrameControls && !fHasControls) {
        ShowFrameControls(hwnd);
        hwin_set_focus(pWinData->hwndFrame);
    }
    hwin_post(hwnd, pOptions->fTaskList ? UM_TASKLISTSHOW : UM_TASKLISTHIDE, 0, 0);
    HwPos pos{};
    hwin_query_pos(pWinData->hwndFrame, &pos);
    std::memcpy(&pOptions->wpFrame, &pos, sizeof pOptions->wpFrame);
    QueryOwnFont(hwnd, pOptions->szFont);
    MeasureFont(hwnd, pWinData->pFontInfo);
    SaveOptions(pWinData, pResult);
}

static HwResult CreateClient(HWIN hwnd, WINDATA* pWinData) {
    OPTIONSREC* pOptions = pWinData->pOptions;
    pWinData->hwndClient.Set(hwnd);
    hwin_set_ptr(hwnd, 0, pWinData);

    LONG cx, cy, x, y;
    char szProfile[PROFILE_PATH_SIZE] = "";
    const bool fFound = SearchProfile(szProfile, sizeof szProfile);
    const bool fStored = fFound && fLoadProfile && LoadProfileOptions(szProfile, pOptions, pWinData->pExtras);
    if (fStored) {
        if (!pOptions->fFrameControls)
            HideFrameControls(hwnd);
        else
            AddSysMenuItems(hwnd);
        cy = pOptions->wpFrame.cy;
        cx = pOptions->wpFrame.cx;
        y = pOptions->wpFrame.y;
        x = pOptions->wpFrame.x;
        if (pOptions->szFont[0])
            hwin_set_attr(hwnd, HW_ATTR_FONT, pOptions->szFont, std::strlen(pOptions->szFont) + 1);
    } else {
        // First start: five title bars high, 2/5 of the screen wide (or as wide as the figures
        // need, below), one height above the bottom.
        cy = 5 * hwin_sysvalue(HW_SV_TITLEBAR_HEIGHT);
        cx = 0; // once the separators are known
        x = 0;
        y = cy;
        SetDefaultOptions(pOptions);
        SetDefaultExtras(pWinData->pExtras);
        AddSysMenuItems(hwnd);
    }
    QueryCountrySeparators(&pOptions->chThousands, &pOptions->chDecimal);
    if (!fStored) cx = FirstFrameWidth(hwnd, pOptions);

    // The font is loaded before the frame is shown, so the first exposure paints at once.
    MeasureFont(hwnd, pWinData->pFontInfo);
    // Never smaller than one line of ten digits, and on a monitor; the record keeps what was
    // saved until the next save.
    hwin_frame_set_min_text(pWinData->hwndFrame, 10, 1);
    const FRAMEPLACE place = QueryFramePlace(pWinData->hwndFrame, {x, y, cx, cy});
    // The entry and the placement before the frame is shown: its title and its states go with
    // the first map.
    AddTaskListEntry(pWinData);
    ApplyPlacement(pWinData->hwndFrame, pWinData->pExtras);
    hwin_set_pos(pWinData->hwndFrame, place.x, place.y, place.cx, place.cy,
                 HW_POS_SIZE | HW_POS_MOVE | HW_POS_SHOW | HW_POS_ACTIVATE);
    StartWarnings(hwnd, pWinData);
    StartMonitorThread(pWinData);
    hwin_show(hwnd, 1);
    return 0;
}

HwResult ClientWndProc(HWIN hwnd, HwMsg msg, HwParam mp1, HwParam mp2) {
    WINDATA* pWinData = static_cast<WINDATA*>(hwin_query_ptr(hwnd, 0));
    switch (msg) {
    case HM_CREATE:
        hwin_default_proc(hwnd, msg, mp1, mp2);
        return CreateClient(hwnd, reinterpret_cast<WINDATA*>(mp1));

    case HM_PAINT:
        PaintClient(hwnd, pWinData);
        // Handled once this paint has reached the X server: help is not needed before that.
        if (std::exchange(pWinData->fHelpWanted, false)) hwin_post(hwnd, UM_SETUPHELP, 0, 0);
        return 0;

    case HM_BUTTON1DOWN:
        // A drag of the numbers moves the window, which is how a bare one is moved at all.
        hwin_frame_drag_move(pWinData->hwndFrame);
        break;

    case HM_BUTTON1DBLCLK:
        if (pWinData->pOptions->fFrameControls) {
            HideFrameControls(hwnd);
            pWinData->pOptions->fFrameControls = 0;
        } else {
            ShowFrameControls(hwnd);
            pWinData->pOptions->fFrameControls = 1;
        }
        SettingsChangedOutside(); // "Hide frame controls" follows
        hwin_invalidate(hwnd, 1);
        hwin_set_focus(pWinData->hwndFrame);
        return 0;

    case HM_ATTRCHANGED:
        if (mp1 == HW_ATTR_FONT) {
            QueryOwnFont(hwnd, pWinData->pOptions->szFont);
            MeasureFont(hwnd, pWinData->pFontInfo);
            hwin_invalidate(hwnd, 0);
        }
        return 0;

    case HM_COMMAND:
        switch (static_cast<uint16_t>(mp1)) {
        case IDM_SAVE: hwin_post(hwnd, UM_SAVEOPTIONS, 0, 0); break;
        case IDM_OPTIONS: OpenSettingsNotebook(hwnd, pWinData); break;
        case IDM_ABOUT: RunAboutBox(hwnd); break;
        case IDM_HISTORY: OpenHistoryWindow(hwnd, pWinData); break;
        case IDM_SWAPAREAS:
            OpenSwapAreasDialog(hwnd);
            pWinData->pDisplay->fRefreshEveryCycle.store(true); // it follows every measurement
            break;
        default:
            if (PickPlacementItem(pWinData->pExtras, static_cast<uint16_t>(mp1)))
                ApplyPlacement(pWinData->hwndFrame, pWinData->pExtras);
            break;
        }
        return 0;

    case HM_BUTTON2CLICK: OpenSettingsNotebook(hwnd, pWinData); return 0;

    case UM_TASKLISTSHOW: ChangeTaskListEntry(pWinData->hwndFrame, 1); return 0;
    case UM_TASKLISTHIDE: ChangeTaskListEntry(pWinData->hwndFrame, 0); return 0;

    case UM_FRAMESHOW:
        if (!pWinData->pOptions->fFrameControls) {
            ShowFrameControls(hwnd);
            pWinData->pOptions->fFrameControls = 1;
            hwin_set_focus(pWinData->hwndFrame);
        }
        hwin_invalidate(hwnd, 1);
        return 0;
    case UM_FRAMEHIDE:
        if (pWinData->pOptions->fFrameControls) {
            HideFrameControls(hwnd);
            pWinData->pOptions->fFrameControls = 0;
        }
        hwin_invalidate(hwnd, 1);
        return 0;

    case UM_GROWALARM: hwin_alarm(HW_ALARM_NOTE); return 0;
    case UM_SWAPSPILL: PostSpillNotice(pWinData); return 0;
    case UM_SETUPHELP: SetUpOnlineHelp(pWinData); return 0;

    case UM_REFRESH:
        // Before the figures are read: a measurement stored after this posts a refresh of its own.
        pWinData->pDisplay->fRefreshPosted.store(false);
        // The pages post a refresh after every change, the interval's among them.
        NoteIntervalChange(pWinData->pOptions);
        FreeSpaceAlarmCheck(hwnd, pWinData);
        HistoryMeasured();
        SwapAreasMeasured();
        return 0;

    case UM_SAVEOPTIONS: SaveRequest(hwnd, pWinData, reinterpret_cast<SAVERESULT*>(mp1)); return 0;

    case UM_NOTEBOOKCLOSED: SettingsNotebookClosed(); return 0;

    case UM_NOTICEEVENT: WarningNoticeEvent(hwnd, pWinData, mp1, mp2); return 0;
    case UM_WARNINGSCHANGED: WarningSettingsChanged(hwnd, pWinData); return 0;

    case HM_DESTROY:
        CloseHistoryWindow();
        CloseSwapAreasDialog();
        CloseSettingsNotebook();
        StopWarnings();
        break;

    default: break;
    }
    return hwin_default_proc(hwnd, msg, mp1, mp2);
}
