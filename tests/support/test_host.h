// The one builder of a test's own host environment: a fresh folder with a host folder in it,
// named by TALMO_HOST while the builder lives. The unit and GUI fixtures build on it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "scoped_env.h"

namespace testsupport {

class TestHost {
  public:
    // Makes base(), a fresh temporary folder, and names dir() = base()/host in TALMO_HOST;
    // nothing is loaded yet, and dir() does not exist until something is written into it.
    TestHost();
    // Restores TALMO_HOST, forgets the host read meanwhile (the next use reads afresh: no test
    // sees another's drives) and removes base() with everything in it.
    ~TestHost();
    TestHost(const TestHost&) = delete;
    TestHost& operator=(const TestHost&) = delete;

    const std::string& base() const { return base_; }
    const std::string& dir() const { return dir_; }

    // Files and folders below base(); folders on the way are made.
    void Write(const std::string& rel, const std::string& text) const;
    void Mkdir(const std::string& rel) const;
    std::string Read(const std::string& rel) const;

    // The host folder with the drive map `drives` and the folder drive_c/VEM, read now.
    void Make(const std::string& drives) const;
    // Reads the host folder again, as a new process would.
    void Load() const;

  private:
    std::string base_, dir_;
    std::unique_ptr<ScopedEnv> talmo_host_;
};

// The files of the monitor's usual test host in the folder `dir` (made if missing): C: with
// CONFIG.SYS whose SWAPPATH is `swapPath`, D: holding a SWAPPER.DAT of `swapBytes`, and S:, a
// swap drive fed by the file meminfo. For a host of the test's own process or of a child's.
void WriteMonitorHost(const std::string& dir, const std::string& swapPath = "D:\\",
                      uint64_t swapBytes = 3000000);
// dir/meminfo with the swap totals in kB, as /proc/meminfo has them, replaced whole.
void WriteMeminfo(const std::string& dir, uint64_t totalKb, uint64_t freeKb);

} // namespace testsupport
