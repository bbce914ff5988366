// One measurement cycle without painting, beside the bare system calls that it has to make.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "htesting.h"
#include "monitor_cycle.h"

namespace {

// A host environment with a folder drive holding SWAPPER.DAT and a swap drive fed by a file.
struct BenchHost {
    std::string root;
    explicit BenchHost(const char* swapPath) {
        char tmpl[] = "/tmp/talmo-bench-XXXXXX";
        root = mkdtemp(tmpl);
        std::filesystem::create_directories(root + "/drive_c");
        std::filesystem::create_directories(root + "/drive_d");
        std::ofstream(root + "/drives") << "C: drive_c\nD: drive_d\nS: swap meminfo\nboot C:\n";
        std::ofstream(root + "/drive_c/CONFIG.SYS") << "SWAPPATH=" << swapPath << "\r\n";
        std::ofstream(root + "/meminfo")
            << "MemTotal: 16000000 kB\nSwapTotal: 2097152 kB\nSwapFree: 1048576 kB\n";
        std::ofstream(root + "/drive_d/SWAPPER.DAT").flush();
        std::filesystem::resize_file(root + "/drive_d/SWAPPER.DAT", 3000000);
        setenv("TALMO_HOST", root.c_str(), 1);
        hsys_reload_for_tests();
    }
    ~BenchHost() { std::filesystem::remove_all(root); }
};

struct Records {
    WINDATA win{};
    OPTIONSREC options{};
    DISPLAYREC display{};
    FONTINFO font{};
    Records() {
        win.pOptions = &options;
        win.pDisplay = &display;
        win.pFontInfo = &font;
        options.ulInterval.Set(2500);
    }
};

void RunCycles(benchmark::State& state, const char* swapPath) {
    BenchHost host(swapPath);
    Records rec;
    MONITORSTATE* pState = OpenMonitorState(&rec.win);
    for (auto _ : state)
        benchmark::DoNotOptimize(MeasureCycle(&rec.win, pState));
    CloseMonitorState(pState);
}

void BM_CycleSwapDrive(benchmark::State& state) {
    RunCycles(state, "S:\\");
}
void BM_CycleFolderDrive(benchmark::State& state) {
    RunCycles(state, "D:\\");
}

// What a swap-drive cycle cannot do without: read the meminfo file for the size and again for
// the free space.
void BM_SyscallsSwapDrive(benchmark::State& state) {
    BenchHost host("S:\\");
    std::string meminfo = host.root + "/meminfo";
    char buf[4096];
    for (auto _ : state) {
        for (int i = 0; i < 2; i++) {
            int fd = open(meminfo.c_str(), O_RDONLY | O_CLOEXEC);
            benchmark::DoNotOptimize(read(fd, buf, sizeof buf));
            close(fd);
        }
    }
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
BENCHMARK(BM_SyscallsSwapDrive);
BENCHMARK(BM_CycleFolderDrive);
BENCHMARK(BM_SyscallsFolderDrive);

} // namespace
