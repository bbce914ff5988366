// The one builder of a test's own host environment.
#include "test_host.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "htesting.h"

namespace testsupport {

namespace fs = std::filesystem;

// Gives a test a temporary folder of its own and points TALMO_HOST at a host folder inside it.
// Write, Mkdir and Read take paths relative to the base folder, and Make uses them to lay down a
// drive map before Load has the host read it. The destructor goes backwards: first the variable,
// then the host's state, last the files. The two free functions need no TestHost, only a path.
TestHost::TestHost() {
    const char* tmp = std::getenv("TMPDIR");
    std::string templ = std::string(tmp != nullptr && *tmp ? tmp : "/tmp") + "/talmo-test-XXXXXX";
    if (::mkdtemp(templ.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    base_ = fs::canonical(templ).string();
    dir_ = base_ + "/host";
    talmo_host_ = std::make_unique<ScopedEnv>("TALMO_HOST", dir_);
}

TestHost::~TestHost() {
    talmo_host_.reset();
    hsys_unload_for_tests(); // not a reload: that could make a host folder in the real home
    std::error_code ec;
    // A test may have taken rights away from the base folder, and removal needs them back. Both
    // calls report through ec, so the destructor does not throw.
    fs::permissions(base_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(base_, ec);
}

void TestHost::Write(const std::string& rel, const std::string& text) const {
    const fs::path p = fs::path(base_) / rel;
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

void TestHost::Mkdir(const std::string& rel) const {
    fs::create_directories(fs::path(base_) / rel);
}

std::string TestHost::Read(const std::string& rel) const {
    std::ifstream in(fs::path(base_) / rel, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void TestHost::Make(const std::string& drives) const {
    Mkdir("host/drive_c/VEM");
    Write("host/drives", drives);
    Load();
}

void TestHost::Load() const {
    hsys_reload_for_tests();
}

void WriteMonitorHost(const std::string& dir, const std::string& swapPath, uint64_t swapBytes) {
    fs::create_directories(dir + "/drive_c/VEM");
    fs::create_directories(dir + "/drive_d");
    std::ofstream(dir + "/drives", std::ios::binary)
        << "C: drive_c\nD: drive_d\nS: swap meminfo\nZ: /\nboot C:\n";
    std::ofstream(dir + "/drive_c/CONFIG.SYS", std::ios::binary)
        << "SWAPPATH=" << swapPath << "\r\nSET DPATH=C:\\VEM\r\n";
    const std::string swapFile = dir + "/drive_d/SWAPPER.DAT";
    // resize_file needs an existing file, so an empty one is made first.
    std::ofstream(swapFile, std::ios::binary).flush();
    fs::resize_file(swapFile, swapBytes);
    WriteMeminfo(dir, 1024 * 1024, 512 * 1024);
}

void WriteMeminfo(const std::string& dir, uint64_t totalKb, uint64_t freeKb) {
    const std::string tmp = dir + "/meminfo.tmp";
    std::ofstream(tmp) << "MemTotal:       16000000 kB\nSwapTotal:      " << totalKb
                       << " kB\nSwapFree:       " << freeKb << " kB\n";
    // The rename within one folder swaps the file in one step: a reader polling it finds the old
    // totals or the new ones, not half a file.
    fs::rename(tmp, dir + "/meminfo");
}

} // namespace testsupport
