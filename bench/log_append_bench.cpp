// Benchmarks of appending one entry to TALMO.LOG: opened and closed for every entry, as before,
// against the descriptor kept open (with the check that the file was not removed).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "log_file.h"

namespace {

const char kEntry[] = "Fri Mar  5 09:04:07 1993\r\n Swapper: 2097152 bytes, Free: 52428800 bytes\r\n";

// A log of its own in a fresh folder, truncated now and then so the file stays small.
struct LogFolder {
    LogFolder() {
        char templ[] = "/tmp/talmo-bench-XXXXXX";
        if (::mkdtemp(templ) == nullptr) std::abort();
        dir = templ;
        log = dir + "/TALMO.LOG";
    }
    ~LogFolder() { std::filesystem::remove_all(dir); }
    std::string dir, log;
};

void BM_AppendOpenEachTime(benchmark::State& state) {
    LogFolder f;
    for (auto _ : state) {
        int fd = ::open(f.log.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
        benchmark::DoNotOptimize(::write(fd, kEntry, sizeof kEntry - 1));
        ::close(fd);
    }
}
BENCHMARK(BM_AppendOpenEachTime);

// The floor: one write on a descriptor opened once.
void BM_AppendWriteOnly(benchmark::State& state) {
    LogFolder f;
    int fd = ::open(f.log.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    for (auto _ : state)
        benchmark::DoNotOptimize(::write(fd, kEntry, sizeof kEntry - 1));
    ::close(fd);
}
BENCHMARK(BM_AppendWriteOnly);

void BM_AppendKeptOpen(benchmark::State& state) {
    LogFolder f;
    LOGFILE lf = LOGFILE_INIT(f.log.c_str());
    for (auto _ : state)
        benchmark::DoNotOptimize(AppendLogEntry(&lf, kEntry, sizeof kEntry - 1));
    CloseLogFile(&lf);
}
BENCHMARK(BM_AppendKeptOpen);

} // namespace
