// Files the host reads that are no regular file: a FIFO, a device, a folder. None may block or
// be read for ever; each is said once on standard error and counts as missing.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <future>

#include "host/hfile.h"
#include "host/hsys.h"
#include "host_sys_fixture.h"

using hostfix::TempHost;
namespace fs = std::filesystem;

namespace {

// Runs fn on a thread of its own: when it does not come back, the fault is a hang, and the
// test program ends at once with a line saying so instead of waiting for the test's timeout.
template <typename F> auto returns(const char* what, F fn) {
    auto done = std::async(std::launch::async, fn);
    if (done.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
        std::fprintf(stderr, "HANG: %s did not return\n", what);
        std::fflush(stderr);
        std::_Exit(3);
    }
    return done.get();
}

size_t count(const std::string& s, const std::string& what) {
    size_t n = 0;
    for (size_t i = s.find(what); i != std::string::npos; i = s.find(what, i + 1))
        ++n;
    return n;
}

enum class Kind { fifo, device, folder };
struct KindCase {
    Kind kind;
    const char* text; // as the messages name it
    int fopen_errno;
};
const KindCase k_kinds[] = {
    {Kind::fifo, "a FIFO", ENXIO},
    {Kind::device, "a device", ENXIO}, // /dev/zero: a read would never end
    {Kind::folder, "a folder", EISDIR},
};

class HostileFile : public TempHost {
  protected:
    // Puts a file of the kind at the place of path (relative to base).
    void make(const std::string& rel, Kind kind) {
        const std::string path = base + "/" + rel;
        fs::remove(path);
        switch (kind) {
        case Kind::fifo: ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); break;
        case Kind::device: fs::create_symlink("/dev/zero", path); break;
        case Kind::folder: fs::create_directory(path); break;
        }
    }
    void sane_host() {
        // Writing into the FIFO a case before left would wait for a reader.
        std::error_code ec;
        for (const char* rel : {"host/drives", "host/meminfo", "host/drive_c/CONFIG.SYS"})
            fs::remove_all(base + "/" + rel, ec);
        write("host/drive_c/CONFIG.SYS", "SWAPPATH=S:\\\r\nSET DPATH=C:\\VEM\r\n");
        make_host("C: drive_c\nS: swap meminfo\nZ: /\nboot C:\n");
    }
};

} // namespace

TEST_F(HostileFile, DriveMapIsSaidAndTheDefaultMapUsed) {
    for (const KindCase& k : k_kinds) {
        SCOPED_TRACE(k.text);
        sane_host();
        make("host/drives", k.kind);
        testing::internal::CaptureStderr();
        returns("loading the drive map", [] { hsys_reload_for_tests(); });
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(count(err, "talmo: " + host + "/drives: it is " + k.text +
                                 ", not a regular file; the default drive map is used\n"),
                  1u)
            << err;
        unsigned drive = 0;
        uint32_t map = 0;
        hfs_query_current_disk(&drive, &map);
        EXPECT_EQ(map, (1u << 2) | (1u << 18) | (1u << 25)) << "the default map's C:, S: and Z:";
    }
}

TEST_F(HostileFile, ConfigSysSetsNothingOpensNothingAndIsSaidOnce) {
    for (const KindCase& k : k_kinds) {
        SCOPED_TRACE(k.text);
        sane_host();
        make("host/drive_c/CONFIG.SYS", k.kind);
        hostfix::ScopedEnv no_dpath("DPATH", nullptr);
        testing::internal::CaptureStderr();
        for (int i = 0; i < 3; ++i) {
            char buf[64] = "junk";
            EXPECT_EQ(returns("the SET lookup", [&] { return hsys_getenv("DPATH", buf, sizeof buf); }),
                      HFS_ERR_NOT_FOUND);
        }
        int fopen_errno = 0; // errno belongs to the thread that opened
        FILE* f = returns("hfs_fopen", [&] {
            FILE* opened = hfs_fopen("C:\\CONFIG.SYS", "r");
            fopen_errno = errno;
            return opened;
        });
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(f, nullptr);
        if (f != nullptr) std::fclose(f);
        EXPECT_EQ(fopen_errno, k.fopen_errno);
        EXPECT_EQ(count(err, "talmo: " + host + "/drive_c/CONFIG.SYS: it is " + k.text +
                                 ", not a regular file; none of its lines is read\n"),
                  1u)
            << err;
    }
}

TEST_F(HostileFile, SwapSourceCountsAsMissingAndSaysWhy) {
    for (const KindCase& k : k_kinds) {
        SCOPED_TRACE(k.text);
        // A folder is a system tree of its own (swap_tree_test.cpp).
        if (std::string_view(k.text) == "a folder") continue;
        sane_host();
        make("host/meminfo", k.kind);
        testing::internal::CaptureStderr();
        hsys_reload_for_tests();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("talmo: " + host + "/drives:2: drive S: swap file " + host + "/meminfo is " +
                           k.text + ", not a regular file"),
                  std::string::npos)
            << err;

        HfWatch* w = hfs_watch_open("S:\\SWAPPER.DAT");
        ASSERT_NE(w, nullptr);
        HfFindInfo info{};
        HfAllocInfo alloc{};
        EXPECT_EQ(returns("the watch", [&] { return hfs_watch_find(w, &info); }), HFS_ERR_READ_FAULT);
        char why[512];
        hfs_watch_error(w, why, sizeof why);
        EXPECT_EQ(std::string(why), host + "/meminfo: it is " + k.text + ", not a regular file");
        EXPECT_EQ(returns("the watch's figures", [&] { return hfs_watch_alloc(w, &alloc); }),
                  HFS_ERR_READ_FAULT);
        hfs_watch_close(w);
        EXPECT_EQ(returns("the drive's figures", [&] { return hfs_query_alloc(19, &alloc); }),
                  HFS_ERR_READ_FAULT);
        EXPECT_EQ(returns("the search", [&] { return hfs_find_first("S:\\SWAPPER.DAT", &info); }),
                  HFS_ERR_READ_FAULT);
    }
}

// What stdio would open on a drive: only regular files, in every mode, and never waiting.
TEST_F(HostileFile, StdioOpensOnlyRegularFilesInEveryMode) {
    sane_host();
    for (const KindCase& k : k_kinds) {
        make("host/drive_c/ODD", k.kind);
        for (const char* mode : {"r", "r+", "w", "a", "a+"}) {
            SCOPED_TRACE(std::string(k.text) + " " + mode);
            int fopen_errno = 0;
            FILE* f = returns("hfs_fopen", [&] {
                FILE* opened = hfs_fopen("C:\\ODD", mode);
                fopen_errno = errno;
                return opened;
            });
            EXPECT_EQ(f, nullptr);
            if (f != nullptr) std::fclose(f);
            EXPECT_EQ(fopen_errno, k.fopen_errno);
        }
    }
    // A regular file opened for writing is truncated only once it is known to be one.
    write("host/drive_c/PLAIN.TXT", "old text");
    FILE* f = hfs_fopen("C:\\PLAIN.TXT", "w");
    ASSERT_NE(f, nullptr);
    std::fputs("new", f);
    std::fclose(f);
    EXPECT_EQ(read(host + "/drive_c/PLAIN.TXT"), "new");
}
