// The measurement thread: swap file size, free space, the drives' figures, alarms, the change signal.
#include "monitor_thread.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "drives_line.h"
#include "grow_alarm.h"
#include "history_log.h"
#include "history_store.h"
#include "host/hfile.h"
#include "host/hsys.h"
#include "host/hwin_queue.h"
#include "log_thread.h"
#include "monitor_cycle.h"
#include "swap_path.h"
#include "swap_shared.h"

HSEMEVENT LogEvent = nullptr;
int LogEventError = 0;
uint64_t LoggedSwapSize = 0;
uint64_t LoggedFreeBytes = 0;
uint64_t LoggedChanges = 0;
std::mutex LoggedLock;

namespace {

HThread hMonitorThread = nullptr;
std::atomic<int> fSwapFileMissing{0};
// Posted when the interval changes, to end the pause in progress; the main thread keeps the
// interval it last saw, to tell a change.
HSEMEVENT hIntervalChanged = nullptr;
ULONG ulIntervalSeen = 0;

#define SEARCH_RETRIES 5
#define RETRY_PAUSE_MS 50

// Free space and capacity are counts of allocation units of this many bytes.
uint64_t UnitBytes(const HfAllocInfo& ai) {
    return static_cast<uint64_t>(ai.bytes_per_sector) * ai.sectors_per_unit;
}

uint64_t FreeBytes(const HfAllocInfo& ai) {
    return UnitBytes(ai) * ai.avail_units;
}

int SearchSwapFile(HfWatch* pWatch, HfFindInfo* pInfo) {
    return pWatch ? hfs_watch_find(pWatch, pInfo) : HFS_ERR_NOT_FOUND;
}

// The monotonic seconds of the trend's samples, the clock that the warnings count in.
double TrendClock(void) {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

// Stores one cycle's figures together, the trend's sample among them; answers them. The free
// space comes from the same reading as the size: the watch's figures of the swap drive.
CYCLEFIGURES StoreCycle(WINDATA* pWinData, MONITORSTATE* pState, uint64_t ulSize, ULONG flDrives) {
    DISPLAYREC* pDisplay = pWinData->pDisplay;
    HfAllocInfo ai{};
    bool fFreeKnown = hfs_watch_alloc(pState->pWatch, &ai) == 0;
    const double dNow = TrendClock();
    CYCLEFIGURES figures{};
    std::lock_guard<std::mutex> guard(pDisplay->lock);
    // A failed free-space query keeps the last value rather than showing a false zero.
    if (fFreeKnown) {
        pDisplay->ulFreeBytes = FreeBytes(ai);
        pDisplay->ulTotalBytes = UnitBytes(ai) * ai.total_units;
    }
    pDisplay->ulSwapBytes = ulSize;
    if (flDrives) std::memcpy(pDisplay->szDrives, pState->szDrives, sizeof pDisplay->szDrives);
    if (pDisplay->ulFreeMinBytes > pDisplay->ulFreeBytes) pDisplay->ulFreeMinBytes = pDisplay->ulFreeBytes;
    if (pDisplay->ulSwapMaxBytes < ulSize) pDisplay->ulSwapMaxBytes = ulSize;
    // Without swap there is nothing to estimate; the trend starts afresh with the first area.
    if (pDisplay->fNoSwap)
        ResetFreeTrend(&pState->trend);
    else
        AddFreeSample(&pState->trend, dNow, pDisplay->ulFreeBytes);
    pDisplay->dTrendSlope = pState->trend.dSlope;
    figures.ulSwapBytes = ulSize;
    figures.ulFreeBytes = pDisplay->ulFreeBytes;
    figures.ulTotalBytes = pDisplay->ulTotalBytes;
    figures.dTrendSlope = pDisplay->dTrendSlope;
    if (flDrives) std::memcpy(figures.szDrives, pDisplay->szDrives, sizeof figures.szDrives);
    return figures;
}

// Whether the main thread is to see this cycle: its first, one whose figures differ from those
// of the last refresh, or one it asked for.
bool RefreshWanted(const DISPLAYREC* pDisplay, MONITORSTATE* pState, CYCLEFIGURES* pFigures, int64_t llNow) {
    const int64_t llColumnMs = pDisplay->llPlotColumnMs.load();
    pFigures->llColumn = llColumnMs > 0 ? llNow / llColumnMs + 1 : 0;
    if (pState->fRefreshed && SameFigures(&pState->last, pFigures) && !pDisplay->fRefreshEveryCycle.load())
        return false;
    pState->fRefreshed = true;
    pState->last = *pFigures;
    return true;
}

void SignalChange(uint64_t ulSize, uint64_t ulFree) {
    {
        std::lock_guard<std::mutex> guard(LoggedLock);
        if (ulSize == LoggedSwapSize) return;
        LoggedSwapSize = ulSize;
        LoggedFreeBytes = ulFree;
        LoggedChanges++;
    }
    hsem_event_post(LogEvent);
}

} // namespace

bool SameFigures(const CYCLEFIGURES* pA, const CYCLEFIGURES* pB) {
    return pA->ulSwapBytes == pB->ulSwapBytes && pA->ulFreeBytes == pB->ulFreeBytes &&
           pA->ulTotalBytes == pB->ulTotalBytes && pA->dTrendSlope == pB->dTrendSlope &&
           pA->llColumn == pB->llColumn && std::memcmp(pA->szDrives, pB->szDrives, sizeof pA->szDrives) == 0;
}

void MeasureDrives(ULONG flDrives, DRIVEFIGURES* pFigures) {
    *pFigures = {};
    for (unsigned n = 0; n < DRIVE_LETTERS; n++) {
        if (!(flDrives & (1u << n))) continue;
        HfAllocInfo ai{};
        if (hfs_query_alloc(n + 1, &ai) != 0) continue;
        pFigures->flAnswered |= 1u << n;
        pFigures->aulFreeMB[n] = FreeBytes(ai) >> 20;
    }
}

// One cycle; false when the swap file stayed missing and the program is to end.
bool MeasureCycle(WINDATA* pWinData, MONITORSTATE* pState) {
    OPTIONSREC* pOptions = pWinData->pOptions;
    ULONG flDrives = pOptions->flDrives.Get();
    if (flDrives) {
        DRIVEFIGURES drives;
        MeasureDrives(flDrives, &drives);
        ComposeDrivesText(&drives, pState->szDrives, sizeof pState->szDrives);
    }

    if (SearchSwapFile(pState->pWatch, &pState->findInfo) != 0) {
        for (int i = 0; i < SEARCH_RETRIES; i++) {
            if (hthr_sleep(RETRY_PAUSE_MS)) return true;
            // Back within the retries: this cycle shows nothing new, the next one measures.
            if (SearchSwapFile(pState->pWatch, &pState->findInfo) == 0) return true;
        }
        if (pState->pWatch) hfs_watch_error(pState->pWatch, pState->szWhy, sizeof pState->szWhy);
        return false;
    }

    FollowSwapAreas(pWinData, pState);
    uint64_t ulSize = pState->findInfo.size;
    CYCLEFIGURES figures = StoreCycle(pWinData, pState, ulSize, flDrives);
    const uint64_t ulFree = figures.ulFreeBytes;
    SignalChange(ulSize, ulFree);
    const int64_t llNow = HistoryClock();
    if (pState->fHistoryFromLog)
        pState->fHeld = true, pState->llHeldTime = llNow, pState->ulHeldSwap = ulSize,
        pState->ulHeldFree = ulFree;
    else
        HistoryAdd(pWinData->pHistory, llNow, ulSize, ulFree);
    double dIn = 0, dOut = 0;
    const HsSwapState& swap = pState->swapNow;
    // The rate's interval on the monotonic clock, which a clock set ahead or back leaves alone.
    const int64_t llSteadyMs = static_cast<int64_t>(TrendClock() * 1000.0);
    if (SwapRateNext(&pState->swapRate, pState->fSwapRead && swap.activity_known, swap.pages_in,
                     swap.pages_out, llSteadyMs, &dIn, &dOut))
        HistoryActivity(pWinData->pHistory, llNow, dIn, dOut);
    if (CheckGrowAlarm(ulSize, &pState->ulAlarmRef) && pOptions->fGrowAlarm.Get()) {
        HistoryMark(pWinData->pHistory, llNow, HISTMARK_GROW);
        hwin_post(pWinData->hwndClient.Get(), UM_GROWALARM, 0, 0);
    }
    // Posted, not sent: nothing here waits for the main thread, which reads the figures when the
    // refresh begins.
    DISPLAYREC* pDisplay = pWinData->pDisplay;
    if (RefreshWanted(pDisplay, pState, &figures, llNow) && !pDisplay->fRefreshPosted.exchange(true) &&
        !hwin_post(pWinData->hwndClient.Get(), UM_REFRESH, 0, 0)) {
        pDisplay->fRefreshPosted.store(false);
        pState->fRefreshed = false; // the next cycle tries again
    }
    return true;
}

static bool QuitRequested(void) {
    return hthr_quit_requested() != 0;
}

void LoadHistoryLog(WINDATA* pWinData, MONITORSTATE* pState) {
    if (!pState->fHistoryFromLog) return;
    pState->fHistoryFromLog = false;
    LoadHistoryFromLog(pWinData->pHistory, "TALMO.LOG", HistoryClock(), QuitRequested);
    if (pState->fHeld)
        HistoryAdd(pWinData->pHistory, pState->llHeldTime, pState->ulHeldSwap, pState->ulHeldFree);
    pState->fHeld = false;
}

MONITORSTATE* OpenMonitorState(WINDATA* pWinData) {
    MONITORSTATE* pState = static_cast<MONITORSTATE*>(std::calloc(1, sizeof(MONITORSTATE)));
    QuerySwapPath(pState->szSwapPath, sizeof pState->szSwapPath, pState->szPathWhy, sizeof pState->szPathWhy);
    const unsigned char chDrive = static_cast<unsigned char>(pState->szSwapPath[0]);
    pState->uSwapDrive = chDrive >= 'A' && chDrive <= 'Z' ? chDrive - 64u : 0u;
    pState->pWatch = pState->szSwapPath[0] ? hfs_watch_open(pState->szSwapPath) : nullptr;
    pState->fHistoryFromLog = fLogging && pWinData->pHistory;
    if (pState->szSwapPath[0] && !pState->pWatch)
        std::snprintf(pState->szWhy, sizeof pState->szWhy, "its drive is not in the drive map %s/drives",
                      hsys_host_dir());
    // Read before the lock is taken: the painter must never wait for file input.
    HfAllocInfo ai{};
    // Any measured free space is smaller than the capacity, so the first cycle replaces it.
    const uint64_t ulCapacity = pState->pWatch && hfs_watch_alloc(pState->pWatch, &ai) == 0
                                    ? UnitBytes(ai) * ai.total_units
                                    : UINT64_MAX;
    {
        std::lock_guard<std::mutex> guard(pWinData->pDisplay->lock);
        pWinData->pDisplay->ulFreeMinBytes = ulCapacity;
    }
    return pState;
}

void ReportSwapFileMissing(const MONITORSTATE* pState) {
    const char* pszWhy = pState->szWhy;
    const char* pszPathWhy = pState->szPathWhy;
    if (pState->szSwapPath[0])
        std::fprintf(stderr, "talmo: the swap file %s cannot be found%s%s%s%s; ending\n", pState->szSwapPath,
                     pszWhy[0] || pszPathWhy[0] ? ": " : "", pszWhy, pszWhy[0] && pszPathWhy[0] ? "; " : "",
                     pszPathWhy);
    else
        std::fprintf(stderr, "talmo: there is no swap file to watch: %s; ending\n",
                     pszPathWhy[0] ? pszPathWhy : "its path is unknown");
}

void CloseMonitorState(MONITORSTATE* pState) {
    hfs_watch_close(pState->pWatch);
    std::free(pState);
}

ULONG ClampInterval(ULONG ulInterval) {
    if (ulInterval < MIN_INTERVAL_MS) return MIN_INTERVAL_MS;
    if (ulInterval > MAX_INTERVAL_MS) return MAX_INTERVAL_MS;
    return ulInterval;
}

// The pause between two cycles; true when the thread is to end. The event is reset before the
// interval is read, so a change stored after the reading always cuts the pause short.
static bool PauseBetweenCycles(const OPTIONSREC* pOptions) {
    if (!hIntervalChanged) return hthr_sleep(ClampInterval(pOptions->ulInterval.Get())) != 0;
    hsem_event_reset(hIntervalChanged, nullptr);
    return hthr_sleep_event(ClampInterval(pOptions->ulInterval.Get()), hIntervalChanged) == 1;
}

void NoteIntervalChange(const OPTIONSREC* pOptions) {
    const ULONG ulInterval = pOptions->ulInterval.Get();
    if (ulInterval == ulIntervalSeen) return;
    ulIntervalSeen = ulInterval;
    hsem_event_post(hIntervalChanged);
}

void MonitorThread(void* pArg) {
    WINDATA* pWinData = static_cast<WINDATA*>(pArg);
    HQUEUE hq = hwin_queue_create();

    // Only a copy that logs holds the log's name, so a copy started with the log switch logs
    // unless a running copy logs already; then LogEvent stays null and this copy does not log.
    // Without the switch the change signal is posted to a private event, to no effect.
    LogEventError = hsem_event_create(fLogging ? "\\SEM32\\EVENT" : nullptr, false, &LogEvent);
    hsem_event_reset(LogEvent, nullptr);
    MONITORSTATE* pState = OpenMonitorState(pWinData);
    if (fLogging) StartLogThread(&pState->hLogThread);
    hwin_queue_exempt_shutdown(hq, 1);

    for (;;) {
        if (!MeasureCycle(pWinData, pState)) {
            ReportSwapFileMissing(pState);
            fSwapFileMissing.store(1);
            hwin_post(pWinData->hwndClient.Get(), HM_QUIT, 0, 0);
            break;
        }
        LoadHistoryLog(pWinData, pState);
        if (hthr_quit_requested() || PauseBetweenCycles(pWinData->pOptions)) break;
    }

    // The log thread writes what is left of the changes and ends before the event goes.
    if (pState->hLogThread) StopLogThread(pState->hLogThread);
    hsem_event_close(LogEvent);
    LogEvent = nullptr;
    CloseMonitorState(pState);
    hwin_queue_destroy(hq);
}

int StartMonitorThread(WINDATA* pWinData) {
    // Nothing of an earlier monitor in this process carries over into this one.
    {
        std::lock_guard<std::mutex> guard(LoggedLock);
        LoggedSwapSize = 0;
        LoggedFreeBytes = 0;
        LoggedChanges = 0;
    }
    ForgetSwapState();
    fSwapFileMissing.store(0);
    ulIntervalSeen = pWinData->pOptions->ulInterval.Get();
    if (!hIntervalChanged) hsem_event_create(nullptr, false, &hIntervalChanged);
    return hthr_start(MonitorThread, pWinData, 8192, &hMonitorThread);
}

void StopMonitorThread(void) {
    if (!hMonitorThread) return;
    hthr_request_quit();
    hthr_join(hMonitorThread);
    hMonitorThread = nullptr;
    hsem_event_close(hIntervalChanged);
    hIntervalChanged = nullptr;
}

int MonitorExitStatus(void) {
    return fSwapFileMissing.load();
}
