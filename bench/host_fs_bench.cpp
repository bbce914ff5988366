// Benchmarks of the measurement loop's file services: the watched swap file, allocation
// queries on the swap drive, and file search on a folder drive.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>

#include "host/hfile.h"
#include "host/hsys.h"
#include "htesting.h"

namespace fs = std::filesystem;

namespace {

// A host folder of its own: C: with a folder of many files, S: on a fixture meminfo file and
// R: on the running system (its tree under /).
class BenchHost {
  public:
    BenchHost() {
        std::string templ = fs::temp_directory_path().string() + "/talmo-bench-XXXXXX";
        if (::mkdtemp(templ.data()) == nullptr) std::abort();
        dir_ = templ;
        fs::create_directories(dir_ / "drive_c/many");
        for (int i = 0; i < 2000; ++i)
            std::ofstream(dir_ / "drive_c/many" / ("file" + std::to_string(i) + ".dat")) << i;
        std::ofstream(dir_ / "drive_c/many/Target.Ini") << "x";
        std::ofstream(dir_ / "meminfo") << "MemTotal: 16000000 kB\nSwapCached: 0 kB\nSwapTotal: 8388604 kB\n"
                                           "SwapFree: 8000000 kB\n";
        std::ofstream(dir_ / "drives") << "C: drive_c\nS: swap meminfo\nR: swap\n";
        hsys_set_identity("talmo", "TALMO_HOST"); // else the host ignores TALMO_HOST
        ::setenv("TALMO_HOST", dir_.c_str(), 1);
        hsys_reload_for_tests(); // whatever ran before, these benchmarks see this folder
    }
    ~BenchHost() {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

  private:
    fs::path dir_;
};

BenchHost& host() {
    static BenchHost h;
    return h;
}

// What a cycle asks of the swap drive: the size through the watch, then the free space, from
// the watch's own reading (one reading a cycle) or from a query of the drive (a second one).
void watch_and_alloc(benchmark::State& state, const char* path, unsigned drive, bool same_reading) {
    host();
    HfWatch* w = hfs_watch_open(path);
    HfFindInfo info{};
    HfAllocInfo alloc{};
    if (hfs_watch_find(w, &info) != 0 || hfs_query_alloc(drive, &alloc) != 0) {
        state.SkipWithError("the swap drive cannot be read");
        hfs_watch_close(w);
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(hfs_watch_find(w, &info));
        benchmark::DoNotOptimize(same_reading ? hfs_watch_alloc(w, &alloc) : hfs_query_alloc(drive, &alloc));
    }
    hfs_watch_close(w);
}

void BM_SwapCycleFixture(benchmark::State& state) {
    watch_and_alloc(state, "S:\\SWAPPER.DAT", 19, true);
}
void BM_SwapCycleFixtureTwoReadings(benchmark::State& state) {
    watch_and_alloc(state, "S:\\SWAPPER.DAT", 19, false);
}
void BM_SwapCycleProcMeminfo(benchmark::State& state) {
    watch_and_alloc(state, "R:\\SWAPPER.DAT", 18, true);
}

// The watch on a folder drive, its name given in another case: one stat call a cycle.
void BM_WatchFolderFile(benchmark::State& state) {
    host();
    HfWatch* w = hfs_watch_open("C:\\MANY\\TARGET.INI");
    HfFindInfo info{};
    if (hfs_watch_find(w, &info) != 0) state.SkipWithError("C:\\MANY\\TARGET.INI not found");
    for (auto _ : state)
        benchmark::DoNotOptimize(hfs_watch_find(w, &info));
    hfs_watch_close(w);
}

// hfs_find_first scans the folder of 2000 files each call when the case differs.
void BM_FindFirstFolder(benchmark::State& state, const char* path) {
    host();
    HfFindInfo info{};
    if (hfs_find_first(path, &info) != 0) state.SkipWithError("the file is not found");
    for (auto _ : state)
        benchmark::DoNotOptimize(hfs_find_first(path, &info));
}

} // namespace

BENCHMARK(BM_SwapCycleFixture);
BENCHMARK(BM_SwapCycleFixtureTwoReadings);
BENCHMARK(BM_SwapCycleProcMeminfo);
BENCHMARK(BM_WatchFolderFile);
BENCHMARK_CAPTURE(BM_FindFirstFolder, exact_name, "C:\\many\\Target.Ini");
BENCHMARK_CAPTURE(BM_FindFirstFolder, other_case, "C:\\MANY\\TARGET.INI");
BENCHMARK_CAPTURE(BM_FindFirstFolder, wildcard, "C:\\many\\file1999.*");
