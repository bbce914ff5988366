// The local clock's calendar, one call at a time.
#include "local_time.h"

#include <mutex>

namespace {
std::mutex ZoneLock;
} // namespace

void LocalCalendar(time_t t, struct tm* ptm) {
    std::lock_guard<std::mutex> guard(ZoneLock);
    localtime_r(&t, ptm);
}

time_t LocalMakeTime(struct tm* ptm) {
    std::lock_guard<std::mutex> guard(ZoneLock);
    return mktime(ptm);
}
