// Benchmarks of composing both display lines, as every paint does, and the drives line, as every
// cycle with chosen drives does.
#include <benchmark/benchmark.h>

#include "default_options.h"
#include "display_lines.h"
#include "drives_line.h"

namespace {

using testsupport::DisplayedDefaults;

void Compose(benchmark::State& state, const OPTIONSREC& opt, const DISPLAYCOUNTS& counts) {
    char szLine1[DISPLAY_LINE_SIZE] = "";
    char szLine2[DISPLAY_LINE_SIZE] = "";
    for (auto _ : state) {
        ComposeDisplayLines(&opt, &counts, szLine1, szLine2);
        benchmark::DoNotOptimize(szLine1);
        benchmark::DoNotOptimize(szLine2);
        benchmark::ClobberMemory();
    }
}

const DISPLAYCOUNTS kTypical = {12582912, 14680064, 45678912, 40123456};
const DISPLAYCOUNTS kLargest = {UINT64_MAX, UINT64_MAX, UINT64_MAX, UINT64_MAX};

// Both counts in bytes joined on line 1.
void BM_ComposeDefaults(benchmark::State& state) {
    Compose(state, DisplayedDefaults(), state.range(0) ? kLargest : kTypical);
}
BENCHMARK(BM_ComposeDefaults)->ArgName("largest")->Arg(0)->Arg(1);

// Both counts in megabytes with three decimals, each with its appended value.
void BM_ComposeMegabytesAppended(benchmark::State& state) {
    OPTIONSREC opt = DisplayedDefaults();
    opt.usSwapUnit = UNIT_SWAP_MEGABYTES;
    opt.usFreeUnit = UNIT_FREE_MEGABYTES;
    opt.ulSwapDecimals = 3;
    opt.ulFreeDecimals = 3;
    opt.fShowSwapMax = 1;
    opt.fShowFreeMin = 1;
    Compose(state, opt, state.range(0) ? kLargest : kTypical);
}
BENCHMARK(BM_ComposeMegabytesAppended)->ArgName("largest")->Arg(0)->Arg(1);

// The drives line of two drives, or of all 26 at the largest figures a drive can report.
void BM_ComposeDrivesText(benchmark::State& state) {
    DRIVEFIGURES figures{};
    if (state.range(0)) {
        figures.flAnswered = (1u << DRIVE_LETTERS) - 1;
        for (uint64_t& mb : figures.aulFreeMB)
            mb = UINT64_MAX >> 20;
    } else {
        figures.flAnswered = 1u << 2 | 1u << 3;
        figures.aulFreeMB[2] = 812;
        figures.aulFreeMB[3] = 45;
    }
    char szDrives[DISPLAY_DRIVES_SIZE];
    for (auto _ : state) {
        ComposeDrivesText(&figures, szDrives, sizeof szDrives);
        benchmark::DoNotOptimize(szDrives);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ComposeDrivesText)->ArgName("largest26")->Arg(0)->Arg(1);

} // namespace
