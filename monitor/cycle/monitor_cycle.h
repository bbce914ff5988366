// One measurement cycle and the state it keeps from cycle to cycle.
#pragma once

#include "drives_line.h"
#include "free_trend.h"
#include "host/hfile.h"
#include "host/hthread.h"
#include "monitor.h"
#include "swap_follow.h"
#include "swap_path.h"
#include "swap_rate.h"

// What a refresh shows and decides from, as one cycle measured it.
struct CYCLEFIGURES {
    uint64_t ulSwapBytes, ulFreeBytes, ulTotalBytes;
    double dTrendSlope;
    int64_t llColumn; // the open history plot's column of the measurement, 0 with none open
    char szDrives[DISPLAY_DRIVES_SIZE];
};
bool SameFigures(const CYCLEFIGURES* pA, const CYCLEFIGURES* pB);

// The own state of the thread, allocated once before its loop.
struct MONITORSTATE {
    char szSwapPath[SWAP_PATH_SIZE];
    unsigned uSwapDrive;
    HfWatch* pWatch;
    HfFindInfo findInfo;
    char szDrives[DISPLAY_DRIVES_SIZE];
    uint64_t ulAlarmRef;
    HThread hLogThread;
    char szWhy[640];     // why the swap file is not found: its drive unmapped, or its last search
    char szPathWhy[640]; // how its path came: why there is none, or that CONFIG.SYS names none
    // With the log switch the history's earlier part comes from TALMO.LOG, read after the first
    // cycle has shown its figures; that cycle's measurement waits here until then.
    bool fHistoryFromLog;
    bool fHeld;
    int64_t llHeldTime;
    uint64_t ulHeldSwap, ulHeldFree;
    HsSwapState swapNow; // the swap drive's picture of this cycle
    bool fSwapRead;      // swapNow was read this cycle
    SWAPRATE swapRate;   // the activity counts of the cycle before
    SWAPFOLLOW swapFollow;
    FREETREND trend; // sampled at every measurement, its slope stored beside the figures
    // What the last refresh was sent for: a cycle with the same figures sends none.
    bool fRefreshed;
    CYCLEFIGURES last;
};

// Finds the swap file's path and the swap drive, and sets the smallest free space seen to the
// drive's capacity; allocates everything the cycles need.
MONITORSTATE* OpenMonitorState(WINDATA* pWinData);
void CloseMonitorState(MONITORSTATE* pState);

// The free megabytes of every drive of flDrives that answers; the others are left out unnoticed.
void MeasureDrives(ULONG flDrives, DRIVEFIGURES* pFigures);

// Measures, stores into DISPLAYREC, the trend and the history, signals a change, sounds the
// growth alarm and posts UM_REFRESH when the figures differ from the last refresh's or the main
// thread asks for it (DISPLAYREC's fRefreshEveryCycle and llPlotColumnMs). False when the swap
// file stayed missing through every retry.
bool MeasureCycle(WINDATA* pWinData, MONITORSTATE* pState);
// The swap areas of this cycle's reading: shared with the UI thread, no swap stored for the
// display, changes said on standard error, marked in the history and the spill posted.
void FollowSwapAreas(WINDATA* pWinData, MONITORSTATE* pState);
// Once, after the first cycle: the log's entries of the last day into the history, then the
// measurement held back for them.
void LoadHistoryLog(WINDATA* pWinData, MONITORSTATE* pState);

// The line on standard error when the program ends for want of the swap file: its path and
// what is wrong (the file, the line and the problem where the host can tell).
void ReportSwapFileMissing(const MONITORSTATE* pState);
