// Start-up and tear-down of the program, apart from its message loop.
#pragma once

#include "monitor.h"
#include "switches.h"

// How long the ending after SIGTERM or SIGINT may take at most, however it is stuck; the
// orderly ending takes a few milliseconds.
#define END_DEADLINE_MS 800

struct TALMOSESSION {
    HQUEUE hqMain;
    WINDATA* pWinData;
};

// Steps before the message loop: the records, the queue, the class, the frame and client
// window (whose creation starts the measurement thread). False when no display.
// Should the display be lost later, the threads are stopped and the process ends with 1.
bool StartTalmo(const SWITCHES* pSwitches, TALMOSESSION* pSession);
// Steps after it: stops the threads, destroys help and the windows, frees the records. The
// answer is the exit status: 1 when the swap file could not be found, else 0.
int EndTalmo(TALMOSESSION* pSession);
