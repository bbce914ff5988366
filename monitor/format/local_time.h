// The local clock's calendar for every thread of the program: one lock around the time zone.
#pragma once

#include <ctime>

// localtime_r and mktime, taken one at a time. The C library keeps one time zone state, which
// mktime reads again at every call; the library's own lock of it is one that the thread
// sanitizer cannot see, so the program's threads (the log, the history's reading of the log,
// the history's time axis) share this one. Each call follows a change of the zone: TZ set to
// another value, or the zone's file (TZ's, or /etc/localtime) replaced or rewritten.
void LocalCalendar(time_t t, struct tm* ptm);
time_t LocalMakeTime(struct tm* ptm);
