// What a refresh costs the main thread when the figures stay the same: composing the lines as
// the next paint would and comparing them, the drives text and the font with the screen's.
#include <benchmark/benchmark.h>

#include <cstring>

#include "paint.h"

namespace {

// The records of a client window whose last paint showed the current figures. Without a window
// (handle 0) the paint draws nothing but notes what it would have drawn.
struct Shown {
    OPTIONSREC options{};
    DISPLAYREC display{};
    FONTINFO font{13, 17};
    WINDATA data{};
    explicit Shown(ULONG flDrives) {
        options.fShowSwap = 1;
        options.fShowFree = 1;
        options.usSwapUnit = UNIT_SWAP_BYTES;
        options.usFreeUnit = UNIT_FREE_BYTES;
        options.chThousands = ',';
        options.chDecimal = '.';
        options.flDrives.Set(flDrives);
        display.ulSwapBytes = display.ulSwapMaxBytes = 1073741824;
        display.ulFreeBytes = display.ulFreeMinBytes = 3221225472;
        std::strcpy(display.szDrives, "C:81234 D:4567 ");
        data.pOptions = &options;
        data.pDisplay = &display;
        data.pFontInfo = &font;
        RefreshClient(0, &data); // asked for, so the paint counts as whole
        PaintClient(0, &data);
    }
};

void BM_RefreshUnchanged(benchmark::State& state) {
    Shown s(static_cast<ULONG>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(RefreshClient(0, &s.data));
    if (RefreshClient(0, &s.data)) state.SkipWithError("the unchanged figures count as a change");
}
BENCHMARK(BM_RefreshUnchanged)->Arg(0)->Arg(0x0C)->ArgName("drives");

} // namespace
