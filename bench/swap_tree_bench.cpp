// The swap drive's cycle read from a system tree, against the reading of one meminfo file that
// the drive did before, and the bare system calls of each.
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "host/hfile.h"
#include "host/hswap.h"
#include "host/hsys.h"
#include "htesting.h"

namespace fs = std::filesystem;

namespace {

const std::string k_trees = TALMO_SWAP_TREES;

// A host folder whose drives read the machine's tree (T:), the same tree's meminfo alone (M:)
// and the running system (R:), beside the boot drive C:.
class TreeHost {
  public:
    explicit TreeHost(const std::string& machine) : tree_(k_trees + "/" + machine) {
        std::string templ = fs::temp_directory_path().string() + "/talmo-bench-XXXXXX";
        if (::mkdtemp(templ.data()) == nullptr) std::abort();
        dir_ = templ;
        fs::create_directories(dir_ / "drive_c");
        std::ofstream(dir_ / "drives")
            << "C: drive_c\nT: swap " << tree_ << "\nM: swap " << tree_ << "/proc/meminfo\nR: swap\n";
        hsys_set_identity("talmo", "TALMO_HOST");
        ::setenv("TALMO_HOST", dir_.c_str(), 1);
        hsys_reload_for_tests();
    }
    ~TreeHost() {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    const std::string& tree() const { return tree_; }

  private:
    std::string tree_;
    fs::path dir_;
};

// What a cycle asks of the swap drive: the size through the watch, then the free space of the
// same reading, and (for a tree) the areas' picture.
void Cycle(benchmark::State& state, const char* machine, const char* path, bool picture) {
    TreeHost host(machine);
    HfWatch* w = hfs_watch_open(path);
    HfFindInfo info{};
    HfAllocInfo alloc{};
    HsSwapState swap;
    if (hfs_watch_find(w, &info) != 0) {
        state.SkipWithError("the swap drive cannot be read");
        hfs_watch_close(w);
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(hfs_watch_find(w, &info));
        benchmark::DoNotOptimize(hfs_watch_alloc(w, &alloc));
        if (picture) benchmark::DoNotOptimize(hfs_watch_swap(w, &swap));
    }
    hfs_watch_close(w);
}

void BM_SwapTreeCycle(benchmark::State& state, const char* machine) {
    Cycle(state, machine, "T:\\SWAPPER.DAT", true);
}
void BM_SwapMeminfoCycle(benchmark::State& state, const char* machine) {
    Cycle(state, machine, "M:\\SWAPPER.DAT", false);
}
// The running system's tree, whatever swap this machine has.
void BM_SwapTreeCycleRunningSystem(benchmark::State& state) {
    Cycle(state, "disk_only", "R:\\SWAPPER.DAT", true);
}

// The floor of a tree's cycle: for each file the drive reads, the open that never blocks, the
// check that it is a regular file, one read and the close.
void BM_SwapTreeSyscalls(benchmark::State& state, const char* machine) {
    const std::string tree = k_trees + "/" + machine;
    std::vector<std::string> files = {"/proc/swaps", "/proc/meminfo", "/sys/module/zswap/parameters/enabled",
                                      "/proc/vmstat"};
    for (const char* zram :
         {"/sys/block/zram0/mm_stat", "/sys/block/zram0/disksize", "/sys/block/zram0/comp_algorithm"})
        if (fs::exists(tree + zram)) files.push_back(zram);
    char buf[4096];
    for (auto _ : state) {
        for (const std::string& f : files) {
            const int fd = ::open((tree + f).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd < 0) continue;
            struct stat st;
            benchmark::DoNotOptimize(::fstat(fd, &st));
            ssize_t n;
            while ((n = ::read(fd, buf, sizeof buf)) > 0)
                benchmark::DoNotOptimize(n);
            ::close(fd);
        }
    }
}

} // namespace

BENCHMARK_CAPTURE(BM_SwapMeminfoCycle, disk_only, "disk_only");
BENCHMARK_CAPTURE(BM_SwapTreeCycle, disk_only, "disk_only");
BENCHMARK_CAPTURE(BM_SwapTreeSyscalls, disk_only, "disk_only");
BENCHMARK_CAPTURE(BM_SwapMeminfoCycle, zram_spill, "zram_spill");
BENCHMARK_CAPTURE(BM_SwapTreeCycle, zram_spill, "zram_spill");
BENCHMARK_CAPTURE(BM_SwapTreeSyscalls, zram_spill, "zram_spill");
BENCHMARK(BM_SwapTreeCycleRunningSystem);
