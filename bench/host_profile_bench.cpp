// Benchmarks of profiles: opening and reading a small settings file, and saving a value.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>

#include "host/hprofile.h"

namespace fs = std::filesystem;

namespace {

// A folder of its own holding a profile the size of Talmo's: a few applications, a few keys,
// one 140-byte record.
class BenchProfile {
  public:
    BenchProfile() {
        std::string templ = fs::temp_directory_path().string() + "/talmo-bench-XXXXXX";
        if (::mkdtemp(templ.data()) == nullptr) std::abort();
        dir_ = templ;
        path_ = (dir_ / "TALMO.INI").string();
        std::ofstream out(path_);
        out << "; Talmo settings\n";
        for (const char* app : {"Talmo", "Fonts", "Colours"}) {
            out << "\n[" << app << "]\n";
            for (int k = 0; k < 8; ++k)
                out << "Key" << k << " = 0a000000 14000000\n";
        }
        out << "Record =";
        for (int i = 0; i < 140; ++i)
            out << (i % 4 ? "" : " ") << "5a";
        out << "\n";
    }
    ~BenchProfile() {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    const char* path() const { return path_.c_str(); }

  private:
    fs::path dir_;
    std::string path_;
};

void BM_ProfileOpenReadClose(benchmark::State& state) {
    BenchProfile profile;
    unsigned char buf[140];
    for (auto _ : state) {
        HPROFILE prof = hprof_open(profile.path(), nullptr, 0);
        size_t found = 0;
        if (prof == nullptr || hprof_read(prof, "Colours", "Record", buf, sizeof buf, &found) != HPROF_OK)
            state.SkipWithError("open or read failed");
        benchmark::DoNotOptimize(buf);
        hprof_close(prof);
    }
}
BENCHMARK(BM_ProfileOpenReadClose);

void BM_ProfileRead(benchmark::State& state) {
    BenchProfile profile;
    HPROFILE prof = hprof_open(profile.path(), nullptr, 0);
    unsigned char buf[140];
    for (auto _ : state) {
        size_t found = 0;
        if (hprof_read(prof, "Colours", "Record", buf, sizeof buf, &found) != HPROF_OK)
            state.SkipWithError("read failed");
        benchmark::DoNotOptimize(buf);
    }
    hprof_close(prof);
}
BENCHMARK(BM_ProfileRead);

// Each save is a new file, fsync'ed, renamed, and the folder fsync'ed: the disk sets the pace.
void BM_ProfileWrite(benchmark::State& state) {
    BenchProfile profile;
    HPROFILE prof = hprof_open(profile.path(), nullptr, 0);
    unsigned char record[140] = {};
    for (auto _ : state) {
        ++record[0]; // a different value each time, or nothing would be saved
        if (hprof_write(prof, "Talmo", "Record", record, sizeof record, nullptr, 0) != HPROF_OK)
            state.SkipWithError("write failed");
    }
    hprof_close(prof);
}
BENCHMARK(BM_ProfileWrite)->Unit(benchmark::kMicrosecond);

} // namespace
