// The local clock's calendar, one call at a time, in the zone of the moment.
#include "local_time.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

namespace {

std::mutex ZoneLock;

// What the zone was last taken from: the TZ variable and the identity of its file.
struct ZONESTAMP {
    bool fTzSet;
    std::string strTz;
    int err; // of stat: 0 when the file was there
    dev_t dev;
    ino_t ino;
    off_t size;
    timespec mtime;

    bool operator==(const ZONESTAMP& o) const {
        return fTzSet == o.fTzSet && strTz == o.strTz && err == o.err && dev == o.dev && ino == o.ino &&
               size == o.size && mtime.tv_sec == o.mtime.tv_sec && mtime.tv_nsec == o.mtime.tv_nsec;
    }
};

bool fZoneSeen = false;
ZONESTAMP LastZone;

// The file the C library reads the zone from: /etc/localtime without TZ, else the file TZ
// names (":NAME" or "NAME", absolute or below TZDIR); empty for none (TZ empty is UTC).
std::string ZoneFile(const char* pszTz) {
    if (!pszTz) return "/etc/localtime";
    if (*pszTz == ':') ++pszTz;
    if (*pszTz == '\0') return {};
    if (*pszTz == '/') return pszTz;
    const char* pszDir = std::getenv("TZDIR");
    return std::string(pszDir && *pszDir ? pszDir : "/usr/share/zoneinfo") + "/" + pszTz;
}

// Takes up a zone that changed since the last call, as a desktop's clock does: a TZ of another
// value, or its file replaced or rewritten (the system's zone set anew). One stat a call, under
// ZoneLock.
void FollowZone() {
    const char* pszTz = std::getenv("TZ");
    ZONESTAMP now{};
    now.fTzSet = pszTz != nullptr;
    if (pszTz) now.strTz = pszTz;
    const std::string strFile = ZoneFile(pszTz);
    struct stat st {};
    if (strFile.empty() || stat(strFile.c_str(), &st) != 0) {
        now.err = strFile.empty() ? ENOENT : errno;
    } else {
        now.dev = st.st_dev;
        now.ino = st.st_ino;
        now.size = st.st_size;
        now.mtime = st.st_mtim;
    }
    if (fZoneSeen && now == LastZone) return;
    const bool fSameTz = fZoneSeen && now.fTzSet && LastZone.fTzSet && now.strTz == LastZone.strTz;
    fZoneSeen = true;
    LastZone = now;
    // The C library reads the file of an unchanged TZ only once: a value of another kind in
    // between makes it read the file again.
    if (fSameTz) {
        setenv("TZ", "UTC0", 1);
        tzset();
        setenv("TZ", now.strTz.c_str(), 1);
    }
    tzset();
}

} // namespace

void LocalCalendar(time_t t, struct tm* ptm) {
    std::lock_guard<std::mutex> guard(ZoneLock);
    FollowZone();
    localtime_r(&t, ptm);
}

time_t LocalMakeTime(struct tm* ptm) {
    std::lock_guard<std::mutex> guard(ZoneLock);
    FollowZone();
    return mktime(ptm);
}
