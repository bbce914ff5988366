// One measurement cycle without painting, beside the bare system calls that it has to make.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysinfo.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "default_options.h"
#include "history_store.h"
#include "host/hsys.h"
#include "htesting.h"
#include "monitor_cycle.h"

namespace {

// A host environment with a folder drive holding SWAPPER.DAT, a swap drive fed by a file and
// one that reads the running system (its tree under /).
struct BenchHost {
    std::string root;
    explicit BenchHost(const char* swapPath) {
        char tmpl[] = "/tmp/talmo-bench-XXXXXX";
        root = mkdtemp(tmpl);
        std::filesystem::create_directories(root + "/drive_c");
        std::filesystem::create_directories(root + "/drive_d");
        std::ofstream(root + "/drives") << "C: drive_c\nD: drive_d\nS: swap meminfo\nP: swap\nboot C:\n";
        std::ofstream(root + "/drive_c/CONFIG.SYS") << "SWAPPATH=" << swapPath << "\r\n";
        // The layout of /proc/meminfo: the swap lines come after fourteen others.
        std::ofstream(root + "/meminfo") << "MemTotal:       16000000 kB\nMemFree:         8000000 kB\n"
                                            "MemAvailable:   12000000 kB\nBuffers:          400000 kB\n"
                                            "Cached:          3000000 kB\nSwapCached:            0 kB\n"
                                            "Active:          4000000 kB\nInactive:        2000000 kB\n"
                                            "Active(anon):    2000000 kB\nInactive(anon):   100000 kB\n"
                                            "Active(file):    2000000 kB\nInactive(file):  1900000 kB\n"
                                            "Unevictable:          0 kB\nMlocked:               0 kB\n"
                                            "SwapTotal:       2097152 kB\nSwapFree:        1048576 kB\n"
                                            "Zswap:                 0 kB\nDirty:               100 kB\n";
        std::ofstream(root + "/drive_d/SWAPPER.DAT").flush();
        std::filesystem::resize_file(root + "/drive_d/SWAPPER.DAT", 3000000);
        hsys_set_identity("talmo", "TALMO_HOST"); // else the host ignores TALMO_HOST
        setenv("TALMO_HOST", root.c_str(), 1);
        hsys_reload_for_tests();
    }
    ~BenchHost() { std::filesystem::remove_all(root); }
};

struct Records {
    WINDATA win{};
    OPTIONSREC options = testsupport::DefaultOptions();
    DISPLAYREC display{};
    FONTINFO font{};
    Records() {
        win.pOptions = &options;
        win.pDisplay = &display;
        win.pFontInfo = &font;
    }
};

void RunCycles(benchmark::State& state, const char* swapPath, ULONG flDrives = 0,
               HISTORY* pHistory = nullptr) {
    BenchHost host(swapPath);
    Records rec;
    rec.options.flDrives.Set(flDrives);
    rec.win.pHistory = pHistory;
    MONITORSTATE* pState = OpenMonitorState(&rec.win);
    if (!MeasureCycle(&rec.win, pState)) state.SkipWithError("the swap file is not found");
    for (auto _ : state)
        benchmark::DoNotOptimize(MeasureCycle(&rec.win, pState));
    CloseMonitorState(pState);
}

// A whole cycle: on a swap drive fed by a file, on the running system, on a folder drive.
void BM_CycleSwapDrive(benchmark::State& state) {
    RunCycles(state, "S:\\");
}
void BM_CycleProcMeminfo(benchmark::State& state) {
    RunCycles(state, "P:\\");
}
// The same with the drives line of C: and D:, two folder drives measured and composed.
void BM_CycleSwapDriveWithDrives(benchmark::State& state) {
    RunCycles(state, "S:\\", 1u << 2 | 1u << 3);
}
// The same with the history storing every measurement, into a store that holds a day at the
// fastest interval already, so that every measurement condenses the hour's oldest.
void BM_CycleSwapDriveWithHistory(benchmark::State& state) {
    HISTORY* p = HistoryCreate();
    const int64_t now = HistoryClock();
    for (int64_t t = now - HISTORY_DAY_MS - HISTORY_RECENT_MS; t < now; t += 100)
        HistoryAdd(p, t, 1ull << 30, 3ull << 30);
    RunCycles(state, "S:\\", 0, p);
    HistoryDestroy(p);
}
void BM_CycleFolderDrive(benchmark::State& state) {
    RunCycles(state, "D:\\");
}

// The bare system calls of a swap-drive cycle, three ways. Two readings: the file opened, read
// and closed for the size and again for the free space.
void BM_SyscallsTwoReads(benchmark::State& state, const char* which) {
    BenchHost host("S:\\");
    const std::string meminfo = std::string(which) == "proc" ? "/proc/meminfo" : host.root + "/meminfo";
    char buf[4096];
    for (auto _ : state) {
        for (int i = 0; i < 2; i++) {
            int fd = open(meminfo.c_str(), O_RDONLY | O_CLOEXEC);
            benchmark::DoNotOptimize(read(fd, buf, sizeof buf));
            close(fd);
        }
    }
}

// One reading a cycle from a descriptor kept open: a stat to see that the file is still the
// one held open, and a read from offset 0.
void BM_SyscallsOneRead(benchmark::State& state, const char* which) {
    BenchHost host("S:\\");
    const std::string meminfo = std::string(which) == "proc" ? "/proc/meminfo" : host.root + "/meminfo";
    char buf[4096];
    int fd = open(meminfo.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st;
    for (auto _ : state) {
        benchmark::DoNotOptimize(stat(meminfo.c_str(), &st));
        benchmark::DoNotOptimize(pread(fd, buf, sizeof buf, 0));
    }
    close(fd);
}

// /proc/meminfo's two swap figures in one system call.
void BM_SyscallsSysinfo(benchmark::State& state) {
    struct sysinfo si;
    for (auto _ : state)
        benchmark::DoNotOptimize(sysinfo(&si));
}

// A folder-drive cycle: one stat of the file and one statvfs of its drive.
void BM_SyscallsFolderDrive(benchmark::State& state) {
    BenchHost host("D:\\");
    std::string file = host.root + "/drive_d/SWAPPER.DAT";
    struct stat st;
    struct statvfs vfs;
    for (auto _ : state) {
        benchmark::DoNotOptimize(stat(file.c_str(), &st));
        benchmark::DoNotOptimize(statvfs(file.c_str(), &vfs));
    }
}

BENCHMARK(BM_CycleSwapDrive);
BENCHMARK(BM_CycleSwapDriveWithHistory);
BENCHMARK(BM_CycleProcMeminfo);
BENCHMARK(BM_CycleSwapDriveWithDrives);
BENCHMARK_CAPTURE(BM_SyscallsTwoReads, file, "file");
BENCHMARK_CAPTURE(BM_SyscallsTwoReads, proc, "proc");
BENCHMARK_CAPTURE(BM_SyscallsOneRead, file, "file");
BENCHMARK_CAPTURE(BM_SyscallsOneRead, proc, "proc");
BENCHMARK(BM_SyscallsSysinfo);
BENCHMARK(BM_CycleFolderDrive);
BENCHMARK(BM_SyscallsFolderDrive);

} // namespace
