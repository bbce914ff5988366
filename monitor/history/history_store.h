// The measurements of the last day in memory: one fixed block of at most 512 KiB.
//
// Every measurement of the last hour is kept as it came (room for ten a second, the fastest
// interval); before that hour each half minute is condensed into its smallest, largest and last
// values, back 24 hours; beside them the moments the alarms fired and, a minute a slot, the
// highest rates of pages swapped in and out. The block is allocated once
// (HistoryCreate) and nothing is allocated afterwards. The figures are held in KiB, the unit in
// which the kernel counts swap, up to 4 TiB (larger ones are held as 4 TiB).
//
// The measurement thread adds, the main thread reads; every call takes the store's own lock.
// A null store (none could be allocated) takes nothing and holds nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>

#define HISTORY_RECENT_MS 3600000LL  // kept one by one
#define HISTORY_DAY_MS 86400000LL    // kept at least this far back
#define HISTORY_SPAN_MS 30000LL      // condensed into one slot beyond the hour
#define HISTORY_RECENT_SLOTS 36000   // the hour at ten measurements a second
#define HISTORY_SPAN_SLOTS 2762      // the 23 hours beyond it, and a span cut at each end
#define HISTORY_MARK_SLOTS 512       // the latest alarms of the day
#define HISTORY_MINUTE_MS 60000LL    // the swap activity is kept a minute a slot
#define HISTORY_MINUTE_SLOTS 1442    // the day's minutes, and a minute cut at each end
#define HISTORY_BUDGET_BYTES 524288u // what the whole store may take

// The kinds of alarm marked.
enum : uint32_t {
    HISTMARK_FREE = 1,    // the free-space alarm brought the window back
    HISTMARK_GROW = 2,    // the growth alarm beeped
    HISTMARK_WARNING = 3, // a warning of the free space running low
    HISTMARK_AREAS = 4,   // a swap area appeared or went
};

// Stored times are milliseconds since the store's base, modulo 2^32; every stored time lies
// within a day of the newest measurement, which gives them back in full.
struct HISTSAMPLE {
    uint32_t ulTime;
    uint32_t ulSwapKiB;
    uint32_t ulFreeKiB;
};
struct HISTSPAN {
    uint32_t ulTime;     // where the span begins
    uint32_t aulSwap[3]; // smallest, largest, last
    uint32_t aulFree[3];
};
struct HISTMARK {
    uint32_t ulTime;
    uint32_t ulKind;
};
// The highest rates of a minute, in pages a second, log-scaled (see HistoryActivityCode); 0:
// nothing measured in that minute.
struct HISTACTIVITY {
    uint16_t usIn, usOut;
};
struct HISTRING {
    uint32_t iFirst; // the oldest slot
    uint32_t cUsed;
};

struct HISTORY {
    std::mutex lock;
    bool fAny;         // a measurement was stored
    uint64_t ullBase;  // the time that stored times count from, modulo 2^64
    int64_t llNewest;  // the newest measurement's time
    uint64_t ullEpoch; // counts the changes beyond those of time going on (see HistoryNewestEpoch)
    HISTRING recent, spans, marks;
    HISTSAMPLE aRecent[HISTORY_RECENT_SLOTS];
    HISTSPAN aSpans[HISTORY_SPAN_SLOTS];
    HISTMARK aMarks[HISTORY_MARK_SLOTS];
    // The swap activity: minute m (time / HISTORY_MINUTE_MS) in slot m % HISTORY_MINUTE_SLOTS,
    // back from llActivityMinute, the newest minute written; no time is stored.
    bool fActivity;
    int64_t llActivityMinute;
    HISTACTIVITY aActivity[HISTORY_MINUTE_SLOTS];
};
static_assert(sizeof(HISTORY) <= HISTORY_BUDGET_BYTES, "the store keeps its budget");

// The store, empty; its pages are the system's until they are written. Null when there is no
// memory for it.
HISTORY* HistoryCreate(void);
void HistoryDestroy(HISTORY* pHistory);
// The wall clock in milliseconds since 1970: the time the program stores its measurements at.
int64_t HistoryClock(void);

// A measurement at llTime (milliseconds since 1970). A time before the newest measurement means
// the clock was set back: everything held moves back with it, so the history keeps its
// spacing and the new measurement is the newest (the swap activity held is dropped). A time far ahead
// condenses and drops what falls out of the hour and the day.
void HistoryAdd(HISTORY* pHistory, int64_t llTime, uint64_t ulSwapBytes, uint64_t ulFreeBytes);
// An alarm of kind ulKind (HISTMARK_*) fired at llTime; dropped while nothing is measured yet.
void HistoryMark(HISTORY* pHistory, int64_t llTime, uint32_t ulKind);

// The rates of pages swapped in and out a second measured at llTime: the minute it falls in keeps
// the highest. A minute a day or more before the newest minute written is dropped; a time before
// the newest minute means the clock was set back, and the activity held so far is dropped.
void HistoryActivity(HISTORY* pHistory, int64_t llTime, double dInPerSec, double dOutPerSec);
// The 16-bit form a rate is held in: 1 + 2048 log2(1 + rate), so that 0 says "none"; a rate
// is given back within a 2048th of a doubling (0.04 %).
uint16_t HistoryActivityCode(double dPerSec);
double HistoryActivityRate(uint16_t usCode);

// ---- Reading ----------------------------------------------------------------------------------

// What a stretch of time held: its smallest, largest and last figures in KiB.
struct HISTFIGURES {
    uint32_t fAny;
    uint32_t aulSwap[3];
    uint32_t aulFree[3];
};
enum { HIST_MIN = 0, HIST_MAX = 1, HIST_LAST = 2 };

// The newest measurement's time; false when there is none.
bool HistoryNewest(HISTORY* pHistory, int64_t* pllTime);
// The same, and the store's epoch: it changes when what is held changes otherwise than by time
// going on. While it stays, a measurement at a later time only adds itself, condenses what was
// measured from an hour and a half minute before the last one to an hour before itself, and
// drops what lies a day before itself; a reader may follow the store by these rules.
bool HistoryNewestEpoch(HISTORY* pHistory, int64_t* pllTime, uint64_t* pullEpoch);
// Gathers the figures of cColumns stretches of llColumnMs each from llLeft on, and in *pBefore
// the last figures before llLeft. A condensed span counts where it begins. Walks only the slots
// from llLeft to the columns' end.
void HistoryColumns(HISTORY* pHistory, int64_t llLeft, int64_t llColumnMs, uint32_t cColumns,
                    HISTFIGURES* aColumns, HISTFIGURES* pBefore);
// What a stretch of time held of the swap activity: the highest rates in and out of the minutes
// that overlap it, in pages a second.
struct HISTRATES {
    uint32_t fAny;
    double dIn, dOut;
};
// The activity of cColumns stretches of llColumnMs each from llLeft on.
void HistoryActivityColumns(HISTORY* pHistory, int64_t llLeft, int64_t llColumnMs, uint32_t cColumns,
                            HISTRATES* aColumns);
// The alarms marked from llFrom to llTo, oldest first; answers how many, at most cMax.
uint32_t HistoryMarks(HISTORY* pHistory, int64_t llFrom, int64_t llTo, int64_t* allTimes, uint32_t* aulKinds,
                      uint32_t cMax);

// One slot as it is held, for looking at the whole store: a measurement (min, max and last
// alike) or a condensed span.
struct HISTENTRY {
    int64_t llTime;
    bool fSpan;
    HISTFIGURES figures;
};
struct HISTCOUNTS {
    uint32_t cRecent, cSpans, cMarks;
};
HISTCOUNTS HistoryCounts(HISTORY* pHistory);
// Copies at most cMax slots, oldest first: the spans, then the measurements. Answers how many.
size_t HistoryEntries(HISTORY* pHistory, HISTENTRY* aEntries, size_t cMax);
