// The process-wide window table: 32-bit handles with a generation part.
#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "win_types.h"

namespace winsys {

// Stores the record and gives it its handle; 0 when the table is full.
HWIN table_insert(std::unique_ptr<WinRec> rec);
std::unique_ptr<WinRec> table_remove(HWIN win);
// The record of a live window that the calling thread owns, else null. Only the window's own
// thread may keep the pointer past the call, because only that thread destroys the window.
WinRec* table_find_own(HWIN win);
// Runs `fn(rec)` under the table lock: for reads from any thread. False when there is no window.
template <class Fn> bool table_read(HWIN win, Fn&& fn);

// Every live window that the calling thread owns, in the order their slots were made.
std::vector<HWIN> table_own_windows();

std::mutex& table_mutex();
WinRec* table_find_locked(HWIN win);

template <class Fn> bool table_read(HWIN win, Fn&& fn) {
    std::lock_guard lock(table_mutex());
    WinRec* rec = table_find_locked(win);
    if (!rec) return false;
    fn(*rec);
    return true;
}

} // namespace winsys
