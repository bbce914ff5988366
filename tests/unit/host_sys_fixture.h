// Test fixture: a private host environment folder in a fresh temporary directory.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "host/hfile.h"
#include "htesting.h"

namespace hostfix {

namespace fs = std::filesystem;

// Sets an environment variable for the life of the object, then restores it.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old, had_ = true;
        if (value != nullptr)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (had_)
            ::setenv(name_.c_str(), old_.c_str(), 1);
        else
            ::unsetenv(name_.c_str());
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    std::string name_, old_;
    bool had_ = false;
};

// base/ is a fresh directory; base/host is the host folder that TALMO_HOST names.
class TempHost : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* tmp = std::getenv("TMPDIR");
        std::string templ = std::string(tmp != nullptr && *tmp ? tmp : "/tmp") + "/talmo-test-XXXXXX";
        ASSERT_NE(::mkdtemp(templ.data()), nullptr);
        base = fs::canonical(templ).string();
        host = base + "/host";
        old_cwd = fs::current_path();
        talmo_host = std::make_unique<ScopedEnv>("TALMO_HOST", host.c_str());
    }
    void TearDown() override {
        fs::current_path(old_cwd);
        talmo_host.reset(); // no reload here: that could make a host folder in the real home
        std::error_code ec;
        fs::permissions(base, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(base, ec);
    }

    // Writes a file below base, making the folders on the way.
    void write(const std::string& rel, const std::string& text) {
        const fs::path p = fs::path(base) / rel;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    void mkdir(const std::string& rel) { fs::create_directories(fs::path(base) / rel); }
    static std::string read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // A host folder with the given drive map, drive_c and a swap fixture, loaded.
    void make_host(const std::string& drives,
                   const std::string& meminfo = "SwapTotal:  2097148 kB\nSwapFree:   1048576 kB\n") {
        mkdir("host/drive_c/VEM");
        write("host/drives", drives);
        write("host/meminfo", meminfo);
        hsys_reload_for_tests();
    }
    void load() { hsys_reload_for_tests(); }

    std::string base, host;
    fs::path old_cwd;
    std::unique_ptr<ScopedEnv> talmo_host;
};

inline constexpr const char* k_map = "C: drive_c\nS: swap meminfo\nZ: /\nboot C:\n";

// A loaded host with the map k_map: C: is host/drive_c, S: the swap fixture, Z: the root.
class DriveFs : public TempHost {
  protected:
    void SetUp() override {
        TempHost::SetUp();
        make_host(k_map);
        c = host + "/drive_c";
    }
    static std::string resolve(const char* path);
    static std::string to_drive(const std::string& native);
    std::string c;
};

inline std::string err(int rc) {
    return "error " + std::to_string(rc);
}

inline std::string DriveFs::resolve(const char* path) {
    char buf[1024];
    const int rc = hfs_resolve(path, buf, sizeof buf);
    return rc == 0 ? std::string(buf) : err(rc);
}

inline std::string DriveFs::to_drive(const std::string& native) {
    char buf[HFS_MAXPATH];
    const int rc = hfs_to_drive_path(native.c_str(), buf, sizeof buf);
    return rc == 0 ? std::string(buf) : err(rc);
}

// The Z: form of an absolute Linux path.
inline std::string on_z(std::string native) {
    for (char& ch : native)
        if (ch == '/') ch = '\\';
    return "Z:" + native;
}

} // namespace hostfix
