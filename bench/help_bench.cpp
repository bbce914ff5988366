// Benchmarks of online help: reading and parsing the program's help library, laying out a panel.
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <benchmark/benchmark.h>

#include "help_find.h"
#include "help_layout.h"
#include "help_library.h"

namespace {

// The library the build puts beside the programs.
std::string LibraryPath() {
    return winsys::help_program_folder() + "/TALMO.HLP";
}

std::string LibraryText() {
    std::ifstream in(LibraryPath(), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void BM_HelpParse(benchmark::State& state) {
    const std::string text = LibraryText();
    if (text.empty()) std::abort();
    for (auto _ : state) {
        hhelp_detail::Library lib;
        benchmark::DoNotOptimize(hhelp_detail::parse(text, &lib, nullptr));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_HelpParse);

// What setting up help at start costs: finding nothing to wait for, reading, parsing.
void BM_HelpLoad(benchmark::State& state) {
    const std::string path = LibraryPath();
    for (auto _ : state) {
        hhelp_detail::Library lib;
        std::string why;
        if (!hhelp_detail::load(path, &lib, &why)) std::abort();
        benchmark::DoNotOptimize(lib);
    }
}
BENCHMARK(BM_HelpLoad);

// Panel 51 broken into lines 400 pixels wide, every character 8 pixels: what a resize costs
// beside the drawing.
void BM_HelpLayout(benchmark::State& state) {
    hhelp_detail::Library lib;
    if (!hhelp_detail::parse(LibraryText(), &lib, nullptr) || !lib.find(51)) std::abort();
    winsys::HelpMetrics m;
    m.width = [](std::string_view s, bool) { return static_cast<int>(s.size()) * 8; };
    for (auto _ : state)
        benchmark::DoNotOptimize(winsys::help_layout(*lib.find(51), 400, m));
}
BENCHMARK(BM_HelpLayout);

} // namespace
