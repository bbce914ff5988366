// Private to the host's thread services: the system-wide names of event semaphores, quitting.
#pragma once

#include <string>
#include <string_view>

namespace hthr_detail {

// The lock file's name for an event name: case folded, every byte outside [A-Z0-9.-] written
// as _XX (hex), so that distinct names never share a file and no name leaves the folder.
std::string lock_file_name(std::string_view name);

// Takes the system-wide name: *fd and *path get the locked file. 0 or an HSEM_ERR_* code.
int name_acquire(std::string_view name, int* fd, std::string* path);
void name_release(int fd, const std::string& path);

// Wakes every thread that sleeps on an event, so that it sees a quit request.
void wake_event_sleepers();

// Clears a quit request and a signal's ending, so that threads can be started and put to sleep
// again, and waits wait again.
void reset_quit();

// The process is to end (SIGTERM, SIGINT): a wait that another process could keep going, such
// as that for a folder's lock, gives up instead. note_ending is async-signal-safe.
void note_ending();
bool ending();
void reset_ending();

} // namespace hthr_detail
