// The measurements of the last day: the hour one by one, half minutes condensed beyond it.
#include "history_store.h"

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <new>

namespace {

uint32_t Kib(uint64_t ulBytes) {
    const uint64_t ul = ulBytes / 1024u;
    return ul > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(ul);
}

uint32_t Stored(const HISTORY* p, int64_t llTime) {
    return static_cast<uint32_t>(static_cast<uint64_t>(llTime) - p->ullBase);
}

// Back in full: every stored time lies within 2^31 ms of the newest measurement.
int64_t Full(const HISTORY* p, uint32_t ulTime) {
    return p->llNewest + static_cast<int32_t>(ulTime - Stored(p, p->llNewest));
}

template <size_t N> uint32_t Slot(const HISTRING& r, uint32_t i) {
    return (r.iFirst + i) % N;
}

template <size_t N> uint32_t Push(HISTRING& r) {
    if (r.cUsed == N) r.iFirst = (r.iFirst + 1) % N, r.cUsed--;
    return Slot<N>(r, r.cUsed++);
}

void Pop(HISTRING& r, uint32_t n) {
    r.iFirst = (r.iFirst + 1) % n;
    r.cUsed--;
}

int64_t FloorTo(int64_t ll, int64_t llStep) {
    const int64_t q = ll / llStep;
    return (ll % llStep < 0 ? q - 1 : q) * llStep;
}

// A measurement leaves the hour: into the span it falls in, or a new one.
void Condense(HISTORY* p, const HISTSAMPLE& s) {
    const int64_t llTime = Full(p, s.ulTime);
    if (llTime <= p->llNewest - HISTORY_DAY_MS) return; // out of the day already
    HISTSPAN* pSpan = nullptr;
    if (p->spans.cUsed > 0) {
        HISTSPAN& last = p->aSpans[Slot<HISTORY_SPAN_SLOTS>(p->spans, p->spans.cUsed - 1)];
        if (llTime < Full(p, last.ulTime) + HISTORY_SPAN_MS) pSpan = &last;
    }
    if (pSpan) {
        for (int i = 0; i < 2; i++) {
            uint32_t* aul = i == 0 ? pSpan->aulSwap : pSpan->aulFree;
            const uint32_t ul = i == 0 ? s.ulSwapKiB : s.ulFreeKiB;
            if (ul < aul[HIST_MIN]) aul[HIST_MIN] = ul;
            if (ul > aul[HIST_MAX]) aul[HIST_MAX] = ul;
            aul[HIST_LAST] = ul;
        }
        return;
    }
    // Spans begin on the clock's half minutes, but never inside the one before (after the
    // clock was set back, that one may begin off the half minute).
    int64_t llStart = FloorTo(llTime, HISTORY_SPAN_MS);
    if (p->spans.cUsed > 0) {
        const int64_t llAfterLast =
            Full(p, p->aSpans[Slot<HISTORY_SPAN_SLOTS>(p->spans, p->spans.cUsed - 1)].ulTime) +
            HISTORY_SPAN_MS;
        if (llStart < llAfterLast) llStart = llAfterLast;
    }
    HISTSPAN& span = p->aSpans[Push<HISTORY_SPAN_SLOTS>(p->spans)];
    span.ulTime = Stored(p, llStart);
    span.aulSwap[HIST_MIN] = span.aulSwap[HIST_MAX] = span.aulSwap[HIST_LAST] = s.ulSwapKiB;
    span.aulFree[HIST_MIN] = span.aulFree[HIST_MAX] = span.aulFree[HIST_LAST] = s.ulFreeKiB;
}

// What the newest measurement's time leaves behind: the hour's oldest into spans, spans and
// marks out of the day.
void Retire(HISTORY* p) {
    while (p->recent.cUsed > 0) {
        const HISTSAMPLE& s = p->aRecent[p->recent.iFirst];
        if (Full(p, s.ulTime) > p->llNewest - HISTORY_RECENT_MS) break;
        Condense(p, s);
        Pop(p->recent, HISTORY_RECENT_SLOTS);
    }
    while (p->spans.cUsed > 0 &&
           Full(p, p->aSpans[p->spans.iFirst].ulTime) + HISTORY_SPAN_MS <= p->llNewest - HISTORY_DAY_MS)
        Pop(p->spans, HISTORY_SPAN_SLOTS);
    while (p->marks.cUsed > 0 && Full(p, p->aMarks[p->marks.iFirst].ulTime) <= p->llNewest - HISTORY_DAY_MS)
        Pop(p->marks, HISTORY_MARK_SLOTS);
}

void Include(HISTFIGURES* pFig, const uint32_t* aulSwap, const uint32_t* aulFree) {
    if (!pFig->fAny) {
        *pFig = {1, {aulSwap[0], aulSwap[1], aulSwap[2]}, {aulFree[0], aulFree[1], aulFree[2]}};
        return;
    }
    for (int i = 0; i < 2; i++) {
        uint32_t* aul = i == 0 ? pFig->aulSwap : pFig->aulFree;
        const uint32_t* aulNew = i == 0 ? aulSwap : aulFree;
        if (aulNew[HIST_MIN] < aul[HIST_MIN]) aul[HIST_MIN] = aulNew[HIST_MIN];
        if (aulNew[HIST_MAX] > aul[HIST_MAX]) aul[HIST_MAX] = aulNew[HIST_MAX];
        aul[HIST_LAST] = aulNew[HIST_LAST];
    }
}

// The used slots of a ring in order, as at most two runs of the array, without a division for
// each slot.
template <size_t N, typename T, typename F> void Each(const HISTRING& r, const T* a, F&& fn) {
    const uint32_t cFirst = r.cUsed < N - r.iFirst ? r.cUsed : static_cast<uint32_t>(N - r.iFirst);
    for (uint32_t i = 0; i < cFirst; i++)
        fn(a[r.iFirst + i]);
    for (uint32_t i = 0; i < r.cUsed - cFirst; i++)
        fn(a[i]);
}

// Every slot, oldest first: the spans, then the measurements of the hour, all later than them.
template <typename F> void Visit(const HISTORY* p, F&& fn) {
    Each<HISTORY_SPAN_SLOTS>(p->spans, p->aSpans,
                             [&](const HISTSPAN& s) { fn(Full(p, s.ulTime), true, s.aulSwap, s.aulFree); });
    Each<HISTORY_RECENT_SLOTS>(p->recent, p->aRecent, [&](const HISTSAMPLE& s) {
        const uint32_t aulSwap[3] = {s.ulSwapKiB, s.ulSwapKiB, s.ulSwapKiB};
        const uint32_t aulFree[3] = {s.ulFreeKiB, s.ulFreeKiB, s.ulFreeKiB};
        fn(Full(p, s.ulTime), false, aulSwap, aulFree);
    });
}

// The first of a ring's used slots at or after llTime (cUsed when there is none): they lie in
// the order of time.
template <size_t N, typename T>
uint32_t FirstFrom(const HISTORY* p, const HISTRING& r, const T* a, int64_t llTime) {
    uint32_t lo = 0, hi = r.cUsed;
    while (lo < hi) {
        const uint32_t mid = lo + (hi - lo) / 2;
        if (Full(p, a[Slot<N>(r, mid)].ulTime) < llTime)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

// The slot before llTime, if any, then every slot from llTime on in the order of time, while fn
// answers true.
template <typename F> void VisitFrom(const HISTORY* p, int64_t llTime, F&& fn) {
    const uint32_t iSpan = FirstFrom<HISTORY_SPAN_SLOTS>(p, p->spans, p->aSpans, llTime);
    const uint32_t iRecent =
        iSpan < p->spans.cUsed ? 0 : FirstFrom<HISTORY_RECENT_SLOTS>(p, p->recent, p->aRecent, llTime);
    auto span = [&](uint32_t i) {
        const HISTSPAN& s = p->aSpans[Slot<HISTORY_SPAN_SLOTS>(p->spans, i)];
        return fn(Full(p, s.ulTime), s.aulSwap, s.aulFree);
    };
    auto sample = [&](uint32_t i) {
        const HISTSAMPLE& s = p->aRecent[Slot<HISTORY_RECENT_SLOTS>(p->recent, i)];
        const uint32_t aulSwap[3] = {s.ulSwapKiB, s.ulSwapKiB, s.ulSwapKiB};
        const uint32_t aulFree[3] = {s.ulFreeKiB, s.ulFreeKiB, s.ulFreeKiB};
        return fn(Full(p, s.ulTime), aulSwap, aulFree);
    };
    // The one before.
    if (iRecent > 0)
        sample(iRecent - 1);
    else if (iSpan > 0)
        span(iSpan - 1);
    for (uint32_t i = iSpan; i < p->spans.cUsed; i++)
        if (!span(i)) return;
    for (uint32_t i = iRecent; i < p->recent.cUsed; i++)
        if (!sample(i)) return;
}

} // namespace

HISTORY* HistoryCreate(void) {
    // calloc leaves the pages untouched until they are written: the store grows resident as
    // it fills, up to its budget.
    void* pv = std::calloc(1, sizeof(HISTORY));
    return pv ? new (pv) HISTORY : nullptr;
}

int64_t HistoryClock(void) {
    struct timespec ts {};
    clock_gettime(CLOCK_REALTIME, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

void HistoryDestroy(HISTORY* pHistory) {
    if (!pHistory) return;
    pHistory->~HISTORY();
    std::free(pHistory);
}

void HistoryAdd(HISTORY* p, int64_t llTime, uint64_t ulSwapBytes, uint64_t ulFreeBytes) {
    if (!p) return;
    std::lock_guard<std::mutex> guard(p->lock);
    int64_t llAhead = 0;
    if (p->fAny && llTime < p->llNewest) {
        // Every stored time moves back by as much.
        p->ullEpoch++;
        p->ullBase -= static_cast<uint64_t>(p->llNewest) - static_cast<uint64_t>(llTime);
        p->fActivity = false; // its minutes are not moved back: what it held is dropped
    } else if (!p->fAny || __builtin_sub_overflow(llTime, p->llNewest, &llAhead) ||
               llAhead >= HISTORY_DAY_MS) {
        // A day or more ahead nothing held stays, and its times could no longer be told back.
        p->fAny = true;
        p->ullEpoch++;
        p->ullBase = static_cast<uint64_t>(llTime);
        p->recent = p->spans = p->marks = HISTRING{};
    }
    p->llNewest = llTime;
    Retire(p);
    if (p->recent.cUsed == HISTORY_RECENT_SLOTS) {
        // Faster than ten a second: the hour's oldest is condensed early.
        p->ullEpoch++;
        Condense(p, p->aRecent[p->recent.iFirst]);
        Pop(p->recent, HISTORY_RECENT_SLOTS);
    }
    p->aRecent[Push<HISTORY_RECENT_SLOTS>(p->recent)] = {Stored(p, llTime), Kib(ulSwapBytes),
                                                         Kib(ulFreeBytes)};
}

namespace {

// The slot of minute llMinute (minutes since 1970, before it negative).
HISTACTIVITY& MinuteSlot(HISTORY* p, int64_t llMinute) {
    return p->aActivity[(llMinute % HISTORY_MINUTE_SLOTS + HISTORY_MINUTE_SLOTS) % HISTORY_MINUTE_SLOTS];
}

} // namespace

uint16_t HistoryActivityCode(double dPerSec) {
    if (!(dPerSec > 0)) return 1; // none, and a NaN, as nothing swapped
    const double d = 1.0 + std::round(std::log2(1.0 + dPerSec) * 2048.0);
    return d >= 65535.0 ? 65535 : static_cast<uint16_t>(d);
}

double HistoryActivityRate(uint16_t usCode) {
    return usCode <= 1 ? 0.0 : std::exp2((usCode - 1) / 2048.0) - 1.0;
}

void HistoryActivity(HISTORY* p, int64_t llTime, double dInPerSec, double dOutPerSec) {
    if (!p) return;
    std::lock_guard<std::mutex> guard(p->lock);
    const int64_t llMinute = FloorTo(llTime, HISTORY_MINUTE_MS) / HISTORY_MINUTE_MS;
    if (p->fActivity && llMinute < p->llActivityMinute) p->fActivity = false; // the clock went back
    if (!p->fActivity) {
        for (HISTACTIVITY& a : p->aActivity)
            a = {};
    } else {
        // The minutes passed since the newest one written held nothing.
        const int64_t llPassed = llMinute - p->llActivityMinute;
        const int64_t llClear = llPassed < HISTORY_MINUTE_SLOTS ? llPassed : HISTORY_MINUTE_SLOTS;
        for (int64_t i = 1; i <= llClear; i++)
            MinuteSlot(p, p->llActivityMinute + i) = {};
    }
    p->fActivity = true;
    p->llActivityMinute = llMinute;
    HISTACTIVITY& a = MinuteSlot(p, llMinute);
    const uint16_t usIn = HistoryActivityCode(dInPerSec), usOut = HistoryActivityCode(dOutPerSec);
    if (usIn > a.usIn) a.usIn = usIn;
    if (usOut > a.usOut) a.usOut = usOut;
}

void HistoryMark(HISTORY* p, int64_t llTime, uint32_t ulKind) {
    if (!p) return;
    std::lock_guard<std::mutex> guard(p->lock);
    // A mark more than a day away from the newest measurement could not be told back.
    if (!p->fAny || llTime <= p->llNewest - HISTORY_DAY_MS || llTime >= p->llNewest + HISTORY_DAY_MS) return;
    p->aMarks[Push<HISTORY_MARK_SLOTS>(p->marks)] = {Stored(p, llTime), ulKind};
}

bool HistoryNewest(HISTORY* p, int64_t* pllTime) {
    if (!p) return false;
    std::lock_guard<std::mutex> guard(p->lock);
    if (p->fAny) *pllTime = p->llNewest;
    return p->fAny;
}

bool HistoryNewestEpoch(HISTORY* p, int64_t* pllTime, uint64_t* pullEpoch) {
    if (!p) return false;
    std::lock_guard<std::mutex> guard(p->lock);
    if (p->fAny) *pllTime = p->llNewest;
    *pullEpoch = p->ullEpoch;
    return p->fAny;
}

void HistoryColumns(HISTORY* p, int64_t llLeft, int64_t llColumnMs, uint32_t cColumns, HISTFIGURES* aColumns,
                    HISTFIGURES* pBefore) {
    for (uint32_t i = 0; i < cColumns; i++)
        aColumns[i] = {};
    *pBefore = {};
    if (!p || llColumnMs <= 0 || cColumns == 0) return;
    std::lock_guard<std::mutex> guard(p->lock);
    // The slots come in the order of time: the column moves on as they do, without a division
    // for each.
    uint32_t iColumn = 0;
    int64_t llEnd = llLeft + llColumnMs;
    const int64_t llLast = llLeft + llColumnMs * static_cast<int64_t>(cColumns);
    VisitFrom(p, llLeft, [&](int64_t llTime, const uint32_t* aulSwap, const uint32_t* aulFree) {
        if (llTime < llLeft) {
            const uint32_t aulS[3] = {aulSwap[HIST_LAST], aulSwap[HIST_LAST], aulSwap[HIST_LAST]};
            const uint32_t aulF[3] = {aulFree[HIST_LAST], aulFree[HIST_LAST], aulFree[HIST_LAST]};
            *pBefore = {};
            Include(pBefore, aulS, aulF);
            return true;
        }
        if (llTime >= llLast) return false;
        if (llTime >= llEnd) {
            const int64_t llSkip = (llTime - llEnd) / llColumnMs + 1; // most often 1, at once
            iColumn += static_cast<uint32_t>(llSkip);
            llEnd += llSkip * llColumnMs;
        }
        Include(&aColumns[iColumn], aulSwap, aulFree);
        return true;
    });
}

void HistoryActivityColumns(HISTORY* p, int64_t llLeft, int64_t llColumnMs, uint32_t cColumns,
                            HISTRATES* aColumns) {
    for (uint32_t i = 0; i < cColumns; i++)
        aColumns[i] = {};
    if (!p || llColumnMs <= 0 || cColumns == 0) return;
    std::lock_guard<std::mutex> guard(p->lock);
    if (!p->fActivity) return;
    const int64_t llRight = llLeft + llColumnMs * static_cast<int64_t>(cColumns);
    // The minutes held: the newest and those of the day before it.
    int64_t llFirst = FloorTo(llLeft, HISTORY_MINUTE_MS) / HISTORY_MINUTE_MS;
    const int64_t llOldest = p->llActivityMinute - (HISTORY_MINUTE_SLOTS - 1);
    if (llFirst < llOldest) llFirst = llOldest;
    for (int64_t m = llFirst; m <= p->llActivityMinute && m * HISTORY_MINUTE_MS < llRight; m++) {
        const HISTACTIVITY& a = MinuteSlot(p, m);
        if (a.usIn == 0 && a.usOut == 0) continue;
        const double dIn = HistoryActivityRate(a.usIn), dOut = HistoryActivityRate(a.usOut);
        // The columns the minute overlaps.
        const int64_t llFrom = m * HISTORY_MINUTE_MS - llLeft, llTo = llFrom + HISTORY_MINUTE_MS;
        int64_t i = llFrom <= 0 ? 0 : llFrom / llColumnMs;
        const int64_t iEnd = (llTo - 1) / llColumnMs; // the last column it reaches
        for (; i <= iEnd && i < static_cast<int64_t>(cColumns); i++) {
            HISTRATES& r = aColumns[i];
            if (!r.fAny || dIn > r.dIn) r.dIn = dIn;
            if (!r.fAny || dOut > r.dOut) r.dOut = dOut;
            r.fAny = 1;
        }
    }
}

uint32_t HistoryMarks(HISTORY* p, int64_t llFrom, int64_t llTo, int64_t* allTimes, uint32_t* aulKinds,
                      uint32_t cMax) {
    if (!p) return 0;
    std::lock_guard<std::mutex> guard(p->lock);
    uint32_t n = 0;
    for (uint32_t i = 0; i < p->marks.cUsed && n < cMax; i++) {
        const HISTMARK& m = p->aMarks[Slot<HISTORY_MARK_SLOTS>(p->marks, i)];
        const int64_t llTime = Full(p, m.ulTime);
        if (llTime < llFrom || llTime > llTo) continue;
        allTimes[n] = llTime;
        aulKinds[n++] = m.ulKind;
    }
    return n;
}

HISTCOUNTS HistoryCounts(HISTORY* p) {
    if (!p) return {};
    std::lock_guard<std::mutex> guard(p->lock);
    return {p->recent.cUsed, p->spans.cUsed, p->marks.cUsed};
}

size_t HistoryEntries(HISTORY* p, HISTENTRY* aEntries, size_t cMax) {
    if (!p) return 0;
    std::lock_guard<std::mutex> guard(p->lock);
    size_t n = 0;
    Visit(p, [&](int64_t llTime, bool fSpan, const uint32_t* aulSwap, const uint32_t* aulFree) {
        if (n == cMax) return;
        aEntries[n] = {llTime, fSpan, {}};
        Include(&aEntries[n++].figures, aulSwap, aulFree);
    });
    return n;
}
