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
#include "scoped_env.h"
#include "test_host.h"

namespace hostfix {

namespace fs = std::filesystem;

// One helper for environment variables in every suite.
using testsupport::ScopedEnv;

// base/ is a fresh directory; base/host is the host folder that TALMO_HOST names. The current
// directory, TALMO_HOST and the loaded host are as before the test once it ends.
class TempHost : public ::testing::Test {
  protected:
    void SetUp() override {
        builder_ = std::make_unique<testsupport::TestHost>();
        base = builder_->base();
        host = builder_->dir();
    }
    void TearDown() override {
        cwd_.reset();
        builder_.reset();
    }

    // Writes a file below base, making the folders on the way.
    void write(const std::string& rel, const std::string& text) { builder_->Write(rel, text); }
    void mkdir(const std::string& rel) { builder_->Mkdir(rel); }
    static std::string read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // A host folder with the given drive map, drive_c and a swap fixture, loaded.
    void make_host(const std::string& drives,
                   const std::string& meminfo = "SwapTotal:  2097148 kB\nSwapFree:   1048576 kB\n") {
        write("host/meminfo", meminfo);
        builder_->Make(drives);
    }
    void load() { builder_->Load(); }

    std::string base, host;

  private:
    std::unique_ptr<testsupport::ScopedCwd> cwd_ = std::make_unique<testsupport::ScopedCwd>();
    std::unique_ptr<testsupport::TestHost> builder_;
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
