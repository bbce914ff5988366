// What a refresh costs the main thread when the figures stay the same: composing the lines as
// the next paint would and comparing them, the drives text and the font with the screen's.
#include <benchmark/benchmark.h>

#include "client_records.h"
#include "paint.h"

namespace {

// The records of a client window whose last paint showed the current figures.
struct Shown : testsupport::ClientRecords {
    explicit Shown(ULONG flDrives) : ClientRecords(1073741824, 3221225472, "C:81234 D:4567 ") {
        options.flDrives.Set(flDrives);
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
