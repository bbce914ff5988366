// One measurement cycle and the state it keeps from cycle to cycle.
#pragma once

#include "drives_line.h"
#include "host/hfile.h"
#include "host/hthread.h"
#include "monitor.h"
#include "swap_path.h"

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
};

// Finds the swap file's path and the swap drive, and sets the smallest free space seen to the
// drive's capacity; allocates everything the cycles need.
MONITORSTATE* OpenMonitorState(WINDATA* pWinData);
void CloseMonitorState(MONITORSTATE* pState);

// The free megabytes of every drive of flDrives that answers; the others are left out unnoticed.
void MeasureDrives(ULONG flDrives, DRIVEFIGURES* pFigures);

// Measures, stores into DISPLAYREC, signals a change, sounds the growth alarm and sends
// UM_REFRESH. False when the swap file stayed missing through every retry.
bool MeasureCycle(WINDATA* pWinData, MONITORSTATE* pState);

// The line on standard error when the program ends for want of the swap file: its path and
// what is wrong (the file, the line and the problem where the host can tell).
void ReportSwapFileMissing(const MONITORSTATE* pState);
