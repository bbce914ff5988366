// Threads, interruptible sleep, a process-wide critical section and event semaphores.
//
// Every function is thread-safe and returns 0 or one of the error codes below.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/hapi.h"

enum : int {
    HTHR_ERR_INVALID_PARAMETER = 101,
    HTHR_ERR_NO_RESOURCES = 102, // the system would not start another thread
    HTHR_ERR_INVALID_HANDLE = 103,
    HSEM_ERR_DUPLICATE_NAME = 110, // a live process (this one included) holds the name
    HSEM_ERR_INVALID_HANDLE = 111, // null, closed or never created
    HSEM_ERR_TIMEOUT = 112,
    HSEM_ERR_INVALID_NAME = 113, // empty, or longer than HSEM_MAXNAME - 1 bytes
    HSEM_ERR_NAME_FOLDER = 114,  // the per-user folder of names is unsafe or cannot be made
    HSEM_ERR_SYSTEM = 115,       // any other system failure
    HSEM_ERR_INVALID_PARAMETER = 116,
};

// ---- Threads -------------------------------------------------------------------------------
typedef struct HThreadRec* HThread;

// Starts fn(arg) on a new thread. The stack is at least stack_bytes, raised to what the
// platform needs (at least 256 KiB). Every started thread must be joined once. It runs as a
// background thread: waking up, it waits for the running thread's turn to end.
HOST_API int hthr_start(void (*fn)(void*), void* arg, size_t stack_bytes, HThread* out);
// Waits for the thread to end; the handle is invalid afterwards.
HOST_API int hthr_join(HThread thread);

// Sleeps ms milliseconds: 0 after the full time, 1 when cut short by hthr_request_quit (and
// at once for every sleep after it).
HOST_API int hthr_sleep(uint32_t ms);
// Asks every thread of the process to end: wakes every sleeper at once.
HOST_API void hthr_request_quit(void);
HOST_API int hthr_quit_requested(void);

// A process-wide critical section, recursive. It is mutual exclusion only: other threads keep
// running, and only those that enter the section too are held off until it is left.
HOST_API void hthr_enter_critical(void);
HOST_API void hthr_leave_critical(void);

// ---- Event semaphores ----------------------------------------------------------------------
// The event lives in the process; only its name is system-wide, held by the process until the
// event is closed or the process ends (a crashed process never keeps a name). Names such as
// \SEM32\EVENT are compared without regard to case. A null name makes a private event.
typedef struct HsemEventRec* HSEMEVENT;

#define HSEM_WAIT_FOREVER UINT32_C(0xFFFFFFFF)
#define HSEM_MAXNAME 81

HOST_API int hsem_event_create(const char* name, bool posted, HSEMEVENT* out);
// Posts the event: every waiter is released, and it stays posted until reset.
HOST_API int hsem_event_post(HSEMEVENT event);
// Clears the event; *post_count (may be null) gets the number of posts since the last reset.
HOST_API int hsem_event_reset(HSEMEVENT event, uint32_t* post_count);
// Waits until the event is posted: HSEM_ERR_TIMEOUT after timeout_ms, HSEM_ERR_INVALID_HANDLE
// when the event is closed meanwhile.
HOST_API int hsem_event_wait(HSEMEVENT event, uint32_t timeout_ms);
HOST_API int hsem_event_close(HSEMEVENT event);
// Sleeps ms milliseconds as hthr_sleep does, and wakes early when `wake` is posted: 0 after the
// full time, 1 when cut short by hthr_request_quit, 2 when `wake` is posted (it stays posted
// until reset), HSEM_ERR_INVALID_HANDLE when `wake` is not open or is closed meanwhile.
HOST_API int hthr_sleep_event(uint32_t ms, HSEMEVENT wake);
