// The history: what a measurement costs the store, what the store holds after a day at the
// fastest interval, and what working out and drawing the plot of the whole day take.
#include <benchmark/benchmark.h>

#include <X11/Xlib.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "history_plot.h"
#include "history_store.h"
#include "host/hwin.h"
#include "htesting.h"

namespace {

constexpr int64_t kStart = 1798200000000;
constexpr int64_t kInterval = 100; // the fastest

// Figures that wander as swap does: a slow wave with a quick ripple, so that no two
// neighbouring columns of the plot look alike.
uint64_t SwapAt(int64_t i) {
    return static_cast<uint64_t>((1.0 + 0.5 * std::sin(i / 20000.0) + 0.05 * std::sin(i / 37.0)) *
                                 (1u << 30));
}

// A store after a day and an hour at the fastest interval, with an alarm every ten minutes.
HISTORY* FullStore() {
    static HISTORY* s = [] {
        HISTORY* p = HistoryCreate();
        const int64_t n = (HISTORY_DAY_MS + HISTORY_RECENT_MS) / kInterval;
        for (int64_t i = 0; i <= n; i++) {
            HistoryAdd(p, kStart + i * kInterval, SwapAt(i), (4ull << 30) - SwapAt(i));
            if (i % 6000 == 0) HistoryMark(p, kStart + i * kInterval, HISTMARK_FREE);
        }
        return p;
    }();
    return s;
}

int64_t g_next = kStart + HISTORY_DAY_MS + HISTORY_RECENT_MS;

// One measurement into a full store, as every cycle stores one: the hour's oldest condensed, a
// span out of the day now and then.
void BM_HistoryAdd(benchmark::State& state) {
    HISTORY* p = FullStore();
    int64_t i = 0;
    for (auto _ : state) {
        g_next += kInterval;
        HistoryAdd(p, g_next, SwapAt(i), (4ull << 30) - SwapAt(i));
        i++;
    }
}
BENCHMARK(BM_HistoryAdd);

// The store after a day at ten measurements a second: its size, and how much of it is resident.
void BM_HistoryMemoryAfterADay(benchmark::State& state) {
    HISTORY* p = nullptr;
    for (auto _ : state) {
        state.PauseTiming();
        HistoryDestroy(p);
        state.ResumeTiming();
        p = HistoryCreate();
        for (int64_t i = 0; i * kInterval <= HISTORY_DAY_MS; i++)
            HistoryAdd(p, kStart + i * kInterval, SwapAt(i), (4ull << 30) - SwapAt(i));
    }
    const long page = sysconf(_SC_PAGESIZE);
    const uintptr_t first = reinterpret_cast<uintptr_t>(p) & ~uintptr_t(page - 1);
    const uintptr_t end = reinterpret_cast<uintptr_t>(p) + sizeof(HISTORY);
    std::vector<unsigned char> resident((end - first + page - 1) / page);
    size_t pages = 0;
    if (mincore(reinterpret_cast<void*>(first), end - first, resident.data()) == 0)
        for (unsigned char r : resident)
            pages += r & 1;
    const HISTCOUNTS n = HistoryCounts(p);
    state.counters["store_KiB"] = static_cast<double>(sizeof(HISTORY)) / 1024;
    state.counters["resident_KiB"] = static_cast<double>(pages * page) / 1024;
    state.counters["measurements"] = n.cRecent;
    state.counters["spans"] = n.cSpans;
    HistoryDestroy(p);
}
BENCHMARK(BM_HistoryMemoryAfterADay)->Iterations(1)->Unit(benchmark::kMillisecond);

// The plot of the whole day worked out, as a paint and a refresh do, at the plot's size at 96
// and at 192 dpi, with text widths of a font of that size.
struct PlotRoom {
    PLOTMODEL model;
    PLOTGATHER scratch;
    HwPoint points[PLOT_POINTS];
};

int32_t WidthOf(void* pv, const char* psz) {
    return static_cast<int32_t>(std::strlen(psz)) * *static_cast<int32_t*>(pv);
}

PLOTINPUT DayInput(int32_t cx, int32_t cy, int32_t* pcxChar) {
    PLOTINPUT in{};
    in.cx = cx, in.cy = cy;
    in.lLineHeight = cy > 400 ? 34 : 17;
    in.lAscender = cy > 400 ? 26 : 13;
    in.lDescender = cy > 400 ? 8 : 4;
    *pcxChar = cy > 400 ? 16 : 8;
    in.llRangeMs = HISTORY_DAY_MS;
    in.chThousands = ',';
    in.levels = {1, 100 * 1048576ull, 0, 0};
    in.pfnTextWidth = WidthOf;
    in.pvText = pcxChar;
    return in;
}

void BM_PlotModelOfADay(benchmark::State& state) {
    HISTORY* p = FullStore();
    auto* room = static_cast<PlotRoom*>(std::calloc(1, sizeof(PlotRoom)));
    int32_t cxChar = 0;
    const PLOTINPUT in =
        DayInput(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)), &cxChar);
    for (auto _ : state)
        BuildPlotModel(p, &in, &room->scratch, &room->model);
    state.counters["columns"] = room->model.cColumns;
    std::free(room);
}
BENCHMARK(BM_PlotModelOfADay)
    ->Args({440, 276})
    ->Args({900, 540})
    ->ArgNames({"cx", "cy"})
    ->Unit(benchmark::kMicrosecond);

// The open plot after one more measurement, at the hour's and the day's range: followed from
// the last update (the columns the measurement touches gathered again), against built from the
// whole store as each update did before.
PLOTINPUT RangeInput(int64_t llRangeMs, int32_t* pcxChar) {
    PLOTINPUT in = DayInput(440, 276, pcxChar);
    in.llRangeMs = llRangeMs;
    return in;
}

void BM_PlotModelAfterAMeasurement(benchmark::State& state) {
    HISTORY* p = FullStore();
    struct Room {
        PLOTFOLLOW follow;
        PLOTGATHER scratch;
        PLOTMODEL model;
    };
    auto* room = static_cast<Room*>(std::calloc(1, sizeof(Room)));
    int32_t cxChar = 0;
    const PLOTINPUT in = RangeInput(state.range(0) * 60000LL, &cxChar);
    const bool fFollowed = state.range(1) != 0;
    UpdatePlotModel(p, &in, &room->follow, &room->model);
    int64_t i = 0;
    for (auto _ : state) {
        g_next += kInterval;
        HistoryAdd(p, g_next, SwapAt(i), (4ull << 30) - SwapAt(i));
        i++;
        if (fFollowed)
            UpdatePlotModel(p, &in, &room->follow, &room->model);
        else
            BuildPlotModel(p, &in, &room->scratch, &room->model);
    }
    if (fFollowed) state.counters["walks"] = static_cast<double>(room->follow.cGathered);
    std::free(room);
}
BENCHMARK(BM_PlotModelAfterAMeasurement)
    ->Args({60, 1})
    ->Args({60, 0})
    ->Args({1440, 1})
    ->Args({1440, 0})
    ->ArgNames({"range_min", "followed"})
    ->Unit(benchmark::kMicrosecond);

// The same plot drawn on the X display: worked out and drawn in a paint as the history window
// paints it, flushed, and waited for until the X server has put it on the screen.
PlotRoom* g_room = nullptr;
PLOTINPUT g_in{};

HwResult BenchPlotProc(HWIN win, HwMsg msg, HwParam p1, HwParam p2) {
    if (msg != HM_PAINT) return hwin_default_proc(win, msg, p1, p2);
    HDRAW h = hwin_begin_paint(win, nullptr);
    BuildPlotModel(FullStore(), &g_in, &g_room->scratch, &g_room->model);
    DrawPlot(h, &g_room->model, g_room->points);
    hwin_end_paint(h);
    return 0;
}

void BM_PlotDrawnOfADay(benchmark::State& state) {
    static bool open = [] {
        char why[256];
        return hwin_open_display(why, sizeof why) != 0;
    }();
    if (!open) {
        state.SkipWithError("no X display (set DISPLAY)");
        return;
    }
    static HQUEUE queue = hwin_queue_create();
    (void)queue;
    HISTORY* p = FullStore();
    g_room = static_cast<PlotRoom*>(std::calloc(1, sizeof(PlotRoom)));
    const int32_t cx = static_cast<int32_t>(state.range(0)), cy = static_cast<int32_t>(state.range(1));
    int32_t cxChar = 0;
    g_in = DayInput(cx, cy, &cxChar);
    hwin_register_class("BenchPlot", BenchPlotProc, HW_CS_SIZEREDRAW, 0);
    HWIN frame = hwin_frame_create(HWIN_DESKTOP, HW_FRAME_NOTASKLIST, "", 0, 0, 0, cx, cy, 1, 0);
    HWIN plot = hwin_create(frame, "BenchPlot", "", HW_WS_VISIBLE, 0, 0, cx, cy, 0, HW_ID_CLIENT, nullptr);
    hwin_show(frame, 1);
    hwin_pump(0.5);
    Display* dpy = static_cast<Display*>(hwin_x11_display());
    (void)p;
    for (auto _ : state) {
        hwin_invalidate(plot, 0);
        hwin_update(plot);
        XSync(dpy, False);
    }
    hwin_destroy(frame);
    std::free(g_room);
    g_room = nullptr;
}
BENCHMARK(BM_PlotDrawnOfADay)
    ->Args({440, 276})
    ->Args({900, 540})
    ->ArgNames({"cx", "cy"})
    ->Unit(benchmark::kMicrosecond);

} // namespace
