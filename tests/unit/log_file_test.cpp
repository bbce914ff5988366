// TALMO.LOG on disk: whole entries only, also on a full disk; what is not a file is refused; a
// log removed while open is started anew.
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "child_process.h"
#include "log_file.h"
#include "namespaces.h"
#include "scoped_env.h"

namespace {

namespace fs = std::filesystem;

const std::string kEntry = "Fri Mar  5 09:04:07 1993\r\n Swapper: 2097152 bytes, Free: 52428800 bytes\r\n";

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

int Append(LOGFILE* pLog) {
    return AppendLogEntry(pLog, kEntry.data(), kEntry.size());
}

// A disk that fills in the middle of an entry: the part that fit is cut away again, the failure
// is reported once for the whole run, and once there is room the next entry is written whole
// after what was there before.
TEST(LogFile, AFullDiskLeavesOnlyWholeEntries) {
    testsupport::TempDir dir;
    const testsupport::NamespaceOutcome outcome = testsupport::InNamespaces([&]() -> std::string {
        // Two pages: one for a filler, one for the log, whose last 30 bytes are free.
        if (::mount("talmo-test", dir.path().c_str(), "tmpfs", 0, "size=8k") != 0)
            return std::string("mount tmpfs: ") + std::strerror(errno);
        const std::string log = dir.path() + "/TALMO.LOG", before(4096 - 30, 'x');
        std::ofstream(dir.path() + "/filler", std::ios::binary) << std::string(4096, 'f');
        std::ofstream(log, std::ios::binary) << before;
        if (Slurp(log) != before) return "the fixture does not fit";

        LOGFILE lf = LOGFILE_INIT(log.c_str());
        testing::internal::CaptureStderr();
        const int first = Append(&lf), second = Append(&lf);
        const std::string torn = Slurp(log);
        fs::remove(dir.path() + "/filler");
        const int third = Append(&lf);
        CloseLogFile(&lf);
        const std::string err = testing::internal::GetCapturedStderr();

        std::string failures;
        if (first != ENOSPC || second != ENOSPC) failures += "full disk not reported as such; ";
        if (torn != before) failures += "a torn entry stayed: [" + torn.substr(before.size()) + "]; ";
        if (third != 0 || Slurp(log) != before + kEntry) failures += "no whole entry once there was room; ";
        const std::string line = "talmo: cannot write " + log + ": only 30 of " +
                                 std::to_string(kEntry.size()) +
                                 " bytes of an entry fit (is the disk full?); they were removed\n";
        if (err != line) failures += "stderr: [" + err + "]";
        return failures;
    });
    if (!outcome.ran) GTEST_SKIP() << "no user and mount namespaces here: " << outcome.text;
    EXPECT_EQ(outcome.text, "");
}

// What stands under the log's name decides where an entry goes, or why it cannot.
TEST(LogFile, OnlyTheRegularFileOfThatNameIsWritten) {
    struct Case {
        const char* name;
        std::function<void(const std::string& log)> before;  // before the first entry
        std::function<void(const std::string& log)> between; // between the first and second
        int second;                                          // what the second entry answers
        std::string expected;                                // the log afterwards
        const char* said;                                    // on stderr, "" for nothing
        std::string moved = "";                              // TALMO.LOG.old afterwards
    };
    const Case cases[] = {
        {"a file: appended to, kept open", [](const std::string& log) { std::ofstream(log) << "kept\r\n"; },
         [](const std::string&) {}, 0, "kept\r\n" + kEntry + kEntry, ""},
        {"moved away while open: the entries follow it", [](const std::string&) {},
         [](const std::string& log) { fs::rename(log, log + ".old"); }, 0, "", "", kEntry + kEntry},
        {"removed while open: a new log", [](const std::string&) {},
         [](const std::string& log) { fs::remove(log); }, 0, kEntry, ""},
        {"a FIFO: refused at once, not waited on",
         [](const std::string& log) { ::mkfifo(log.c_str(), 0644); }, [](const std::string&) {}, EINVAL, "",
         "it is not a regular file"},
        {"a folder", [](const std::string& log) { fs::create_directory(log); }, [](const std::string&) {},
         EISDIR, "", "Is a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir dir;
        const std::string log = dir.path() + "/TALMO.LOG";
        c.before(log);
        LOGFILE lf = LOGFILE_INIT(log.c_str());
        testing::internal::CaptureStderr();
        Append(&lf);
        c.between(log);
        EXPECT_EQ(Append(&lf), c.second);
        CloseLogFile(&lf);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(fs::is_regular_file(log) ? Slurp(log) : "", c.expected);
        EXPECT_EQ(Slurp(log + ".old"), c.moved);
        EXPECT_EQ(err, *c.said ? "talmo: cannot write " + log + ": " + c.said + "\n" : "")
            << "once for the run";
    }
}

} // namespace
