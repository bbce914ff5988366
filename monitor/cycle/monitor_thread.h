// The measurement thread: swap file size, free space, drives text, alarms, the change signal.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

#include "host/hthread.h"
#include "monitor.h"

// The change signal for the log thread, the values of the last change and the number of changes
// since the monitor started. They are stored and read together under LoggedLock, so an entry
// never pairs a new size with old bytes.
extern HSEMEVENT LogEvent;
// What hsem_event_create answered for LogEvent: 0, or why there is no event.
extern int LogEventError;
extern uint64_t LoggedSwapSize;
extern uint64_t LoggedFreeBytes;
extern uint64_t LoggedChanges;
extern std::mutex LoggedLock;

// The pause between two cycles, kept within sane bounds whatever the settings hold.
#define MIN_INTERVAL_MS INTERVAL_MS_LOWEST
#define MAX_INTERVAL_MS INTERVAL_MS_HIGHEST
ULONG ClampInterval(ULONG ulInterval);

void MonitorThread(void* pArg);
// On the main thread, after a page may have changed ulInterval: a changed interval ends the
// pause in progress, so that the next cycle and the new pause begin at once.
void NoteIntervalChange(const OPTIONSREC* pOptions);

// Starts the thread for the client window's records, with the change values and the exit status
// of any earlier run reset. StopMonitorThread asks every thread to end (hthr_request_quit) and
// waits for the monitor thread, which first stops the log thread.
int StartMonitorThread(WINDATA* pWinData);
void StopMonitorThread(void);
// 1 when the thread ended the program because the swap file could not be found, else 0.
int MonitorExitStatus(void);
