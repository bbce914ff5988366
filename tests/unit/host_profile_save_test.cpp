// Tests of saving profiles: killed writers, read-only folders, full disks, vanished folders.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>
#include <future>
#include <random>
#include <thread>

#include "host_profile_fixture.h"
#include "namespaces.h"

using proffix::entries;
using proffix::Profile;
using proffix::value;
using proffix::write;

namespace {

// An alias in effect, which groups the saving tests under a name of their own.
class ProfileSaveTest : public proffix::ProfileDir {};

using Outcome = testsupport::NamespaceOutcome;
using testsupport::InNamespaces;

} // namespace

// A writer killed at any moment leaves the old file or the new one, whole, and a later open
// clears away the temporary file of the save it interrupted.
TEST_F(ProfileSaveTest, KillAtAnyMomentLeavesTheOldOrTheNewFile) {
    // The two records have the same length but differ in each byte (01 to 8c against 02 to 8d), so
    // a mixture of both could not equal either whole text.
    std::string record_a = proffix::run_of_bytes(140, 1), record_b = proffix::run_of_bytes(140, 2);
    std::string text_a, text_b;
    {
        // The store itself produces both reference texts. Record b is written first and a last, so
        // the file starts as text_a and the child's first write, of b, is a real change.
        Profile prof = open();
        ASSERT_TRUE(prof);
        ASSERT_EQ(write(prof.get(), "Other", "keep", "kept"), HPROF_OK);
        ASSERT_EQ(write(prof.get(), "Talmo", "Record", record_b), HPROF_OK);
        text_b = proffix::slurp(file());
        ASSERT_EQ(write(prof.get(), "Talmo", "Record", record_a), HPROF_OK);
        text_a = proffix::slurp(file());
    }
    // The seed differs from run to run and goes into the trace, so a failing sequence of delays
    // can be drawn again, though the timing of the kill itself can't.
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // Up to 3 ms, so some kills fall before the child has opened the file and others in the middle
    // of its saves.
    std::uniform_int_distribution<int> delay_us(0, 3000);
    int inside_a_save = 0;
    for (int round = 0; round < 300; ++round) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // The child works with a raw handle and leaves by _exit, so it neither reports through
            // the test framework nor runs the parent's destructors, which would touch the shared
            // folder.
            HPROFILE prof = hprof_open(file().c_str(), nullptr, 0);
            if (prof == nullptr) ::_exit(2);
            // Endless on purpose: odd rounds write b, even ones a, so the value keeps changing and
            // saving doesn't stop. Only the kill or a failed write ends it.
            for (unsigned n = 1;; ++n)
                if (write(prof, "Talmo", "Record", n % 2 ? record_b : record_a) != HPROF_OK) ::_exit(3);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delay_us(random)));
        ::kill(pid, SIGKILL);
        int status = 0;
        // Reaps the child before the file is read, so nothing is writing any more when the checks
        // begin.
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        // An exit by itself, with 2 for a failed open or 3 for a failed write, means that the kill
        // did not end it.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer failed: status " << status;

        const std::string now = proffix::slurp(file());
        ASSERT_TRUE(now == text_a || now == text_b) << "after kill " << round << ":\n" << now;
        // Must be counted before the next open, which removes the leftover. More than one entry
        // means that the kill fell between creating the temporary file and putting it in place.
        if (entries(dir()).size() > 1) ++inside_a_save;
        // Clearing up after a killed writer is routine, so the open must do it without a word.
        testing::internal::CaptureStderr();
        Profile prof = open();
        ASSERT_EQ(testing::internal::GetCapturedStderr(), "");
        ASSERT_TRUE(prof);
        ASSERT_EQ(entries(dir()), std::vector<std::string>{"TALMO.INI"});
        ASSERT_EQ(value(prof.get(), "Other", "keep"), "kept");
    }
    // Otherwise the loop proved nothing about interrupted saves.
    EXPECT_GT(inside_a_save, 0);
    // Recorded in the test's report, so that a count close to zero can be noticed before the check
    // above starts to fail.
    RecordProperty("kills_inside_a_save", inside_a_save);
}

// ---- Failed saves ----

namespace {

// One way to make a save fail. The steps return "" when they worked and otherwise a text that says
// what went wrong, so they can run where check_failed_save returns its findings as text.
struct FailCase {
    const char* name;
    bool needs_namespaces;
    std::function<std::string(const std::string& dir)> prepare; // before the file exists
    std::function<std::string(std::string& dir)> break_folder;  // may move it: dir follows
    int code;
    const char* reason;
};

// Reads errno, so it must be called straight after the failing call.
std::string errno_text(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

// Creates the profile, breaks its folder, saves a value and checks that the save failed as it
// should, leaving the old file and no temporary one. "" when all went as it should.
std::string check_failed_save(const FailCase& c, std::string dir) {
    // An empty prepare counts as success. It runs before the profile is created because mounting a
    // file system on the folder later would hide the file.
    if (std::string err = c.prepare ? c.prepare(dir) : ""; !err.empty()) return err;
    const std::string path = dir + "/TALMO.INI";
    Profile prof(hprof_open(path.c_str(), nullptr, 0));
    // The handle stays open while the folder is broken, so the failure below is one of saving, not
    // of opening.
    if (!prof || write(prof.get(), "A", "keep", "\x01\x02") != HPROF_OK) return "cannot make the profile";
    const std::string before = proffix::slurp(path);
    // Takes dir by reference: after a move dir has the new name, while path keeps the old one,
    // which the handle still uses.
    if (std::string err = c.break_folder(dir); !err.empty()) return err;
    // Listed after the break, since filling the disk adds a file of its own that must not count as
    // a leftover.
    const std::vector<std::string> names = entries(dir);
    std::string why;
    // 20000 bytes become at least 40000 hexadecimal digits, far more than is free once the filler
    // has used up the 64k file system.
    const int rc = write(prof.get(), "A", "new", std::string(20000, '\x5a'), &why);
    std::string problems;
    if (rc != c.code) problems += "code " + std::to_string(rc) + ", not " + std::to_string(c.code) + "; ";
    // Searching backwards from position 0 tests for a prefix. The message must name the path the
    // profile was opened with, even when the folder has moved since.
    if (why.rfind("cannot save " + path + ": ", 0) != 0 || why.find(c.reason) == std::string::npos)
        problems += "why: " + why + "; ";
    // Read through dir, not path, so that the old file is found in a moved folder too.
    if (proffix::slurp(dir + "/TALMO.INI") != before) problems += "the old file changed; ";
    if (entries(dir) != names) problems += "files left in the folder; ";
    // The handle must not keep a value that never reached the disk, or reads would show data that
    // is gone after the next open.
    if (value(prof.get(), "A", "keep") != "\x01\x02" || value(prof.get(), "A", "new") != std::nullopt)
        problems += "the handle's values changed; ";
    return problems;
}

// Two cases share HPROF_ERR_ACCESS_DENIED and differ in the system's reason: permission bits
// against a read-only mount. The second also holds for root.
const FailCase k_fail_cases[] = {
    {"FolderGone", false, nullptr,
     [](std::string& dir) {
         const std::string moved = dir + "-moved";
         if (::rename(dir.c_str(), moved.c_str()) != 0) return errno_text("rename");
         dir = moved;
         return std::string();
     },
     HPROF_ERR_NO_FOLDER, "No such file or directory"},
    {"ReadOnlyFolder", false, nullptr,
     [](std::string& dir) { return ::chmod(dir.c_str(), 0555) == 0 ? "" : errno_text("chmod"); },
     HPROF_ERR_ACCESS_DENIED, "Permission denied"},
    {"ReadOnlyMount", true, nullptr,
     [](std::string& dir) {
         // Two steps, because a bind mount ignores the read-only flag when it is made. Binding the
         // folder onto itself first gives it a mount of its own, which can then be made read-only
         // without touching the file system around it.
         if (::mount(dir.c_str(), dir.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
             ::mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
             return errno_text("mount");
         return std::string();
     },
     HPROF_ERR_ACCESS_DENIED, "Read-only file system"},
    {"DiskFull", true,
     [](const std::string& dir) {
         return ::mount("talmo-test", dir.c_str(), "tmpfs", 0, "size=64k") == 0 ? ""
                                                                                : errno_text("mount tmpfs");
     },
     [](std::string& dir) {
         const int fd = ::open((dir + "/filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
         if (fd < 0) return errno_text("filler");
         const std::string block(4096, 'f');
         // A short write still counts as progress; the loop ends when a write fails, which on a
         // full disk happens once the last block is used.
         while (::write(fd, block.data(), block.size()) > 0) {
         }
         // Kept before close, which may change errno.
         const int err = errno;
         ::close(fd);
         // If the filler stopped for another reason, the disk is not known to be full and the case
         // reports that instead of going on.
         return err == ENOSPC ? "" : "the filler stopped on " + std::string(std::strerror(err));
     },
     HPROF_ERR_DISK_FULL, "No space left on device"},
};

// The test framework finds this by its name and argument types and prints the case's name instead
// of its raw bytes.
void PrintTo(const FailCase& c, std::ostream* os) {
    *os << c.name;
}

class FailedSave : public proffix::ProfileDir, public ::testing::WithParamInterface<FailCase> {};

} // namespace

TEST_P(FailedSave, KeepsTheOldFileAndSaysWhy) {
    const FailCase& c = GetParam();
    // A folder below the temporary one, so that renaming, mounting over it or taking its write
    // permission leaves the fixture's own folder alone.
    const std::string sub = dir() + "/folder";
    ASSERT_EQ(::mkdir(sub.c_str(), 0755), 0);
    std::string result;
    if (c.needs_namespaces) {
        // outcome.text is the text the check returned when it ran, and otherwise the reason why it
        // could not, which turns into a skip and not a failure.
        const Outcome outcome = InNamespaces([&] { return check_failed_save(c, sub); });
        if (!outcome.ran) GTEST_SKIP() << "no user and mount namespaces here: " << outcome.text;
        result = outcome.text;
    } else {
        if (std::string(c.name) == "ReadOnlyFolder" && ::geteuid() == 0)
            GTEST_SKIP() << "root writes into read-only folders; ReadOnlyMount covers the case";
        // The mode and the name are put back afterwards. At most one of the two is needed for a
        // case; the other changes nothing, so their results are ignored.
        result = check_failed_save(c, sub);
        ::chmod(sub.c_str(), 0755);
        ::rename((sub + "-moved").c_str(), sub.c_str());
    }
    EXPECT_EQ(result, "");
}

// Each case becomes a test with its name at the end, such as FolderGone. These names must be
// unique and free of blanks and punctuation.
INSTANTIATE_TEST_SUITE_P(Profile, FailedSave, ::testing::ValuesIn(k_fail_cases),
                         [](const ::testing::TestParamInfo<FailCase>& param_info) {
                             return std::string(param_info.param.name);
                         });

TEST_F(ProfileSaveTest, OpenInAReadOnlyFolderSaysItCannotCreateTheFile) {
    const std::string sub = dir() + "/folder";
    ASSERT_EQ(::mkdir(sub.c_str(), 0755), 0);
    // The return type is spelled out because the branches return a string, a literal and a char
    // array, from which none could be deduced.
    const Outcome outcome = InNamespaces([&]() -> std::string {
        if (::mount(sub.c_str(), sub.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
            ::mount(nullptr, sub.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
            return errno_text("mount");
        char why[512] = "";
        const std::string path = sub + "/TALMO.INI";
        // An open that succeeds is the failure here: it is closed and reported as "opened", which
        // can't equal the expected message.
        if (HPROFILE prof = hprof_open(path.c_str(), why, sizeof why)) {
            hprof_close(prof);
            return "opened";
        }
        return why;
    });
    if (!outcome.ran) GTEST_SKIP() << "no user and mount namespaces here: " << outcome.text;
    EXPECT_EQ(outcome.text, "cannot create " + sub + "/TALMO.INI: Read-only file system");
}

TEST_F(ProfileSaveTest, KeepsTheModeOfTheFileItReplaces) {
    Profile prof = open();
    ASSERT_TRUE(prof);
    // Changed after the open, so the save must look at the file's mode when it replaces it; a mode
    // remembered from opening would give the wrong one.
    ASSERT_EQ(::chmod(file().c_str(), 0640), 0);
    ASSERT_EQ(write(prof.get(), "A", "k", "\x01"), HPROF_OK);
    struct stat st;
    ASSERT_EQ(::stat(file().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);

    ASSERT_EQ(::unlink(file().c_str()), 0); // deleted behind the handle's back: saved anew
    ASSERT_EQ(write(prof.get(), "A", "j", "\x02"), HPROF_OK);
    ASSERT_EQ(::stat(file().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0644u);
    // Both keys are there although the file was deleted after k was saved: the handle's own values
    // went into the new file.
    EXPECT_EQ(proffix::slurp(file()), "[A]\nk = 01\nj = 02\n");
}

// Another process keeps the folder locked (as `flock -x FOLDER` does): an open still reads the
// file and says so once, a save gives up after a while with HPROF_ERR_BUSY and changes nothing,
// and once the lock goes the save goes through.
TEST_F(ProfileSaveTest, AFolderLockedByAnotherProcessMakesSavesBusyNotStuck) {
    {
        // Closed at the end of this block, so that the value is on disk and no handle is open when
        // the lock is taken.
        Profile first = open();
        ASSERT_EQ(write(first.get(), "A", "k", "old"), HPROF_OK);
    }
    // A lock of another open file description conflicts as another process's would.
    const int holder = ::open(dir().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    // Fails at once if something else holds the lock, instead of letting the test wait.
    ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
    const std::string before = proffix::slurp(file());

    testing::internal::CaptureStderr();
    // Two opens but one warning: the exact comparison below fails if the second open repeats it.
    Profile prof = open();
    Profile again = open();
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(prof);
    EXPECT_EQ(value(prof.get(), "A", "k"), "old");
    EXPECT_EQ(err,
              "talmo: " + file() +
                  ": its folder is locked by another process: read all the same, and a save waits at most "
                  "a second for the lock\n");

    std::string why;
    // why is written by the other thread, so it may be read only after saving.get() has returned.
    auto saving = std::async(std::launch::async, [&] { return write(prof.get(), "A", "k", "new", &why); });
    // 30 seconds is far beyond the one second a save may wait. On a hang the program ends at once,
    // because the destructor of a future from std::async would itself wait for the thread.
    if (saving.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
        std::fprintf(stderr, "HANG: the save waits for the lock without end\n");
        std::_Exit(3);
    }
    EXPECT_EQ(saving.get(), HPROF_ERR_BUSY);
    EXPECT_EQ(why, "cannot save " + file() + ": the file is busy: another process has locked its folder " +
                       dir() + " for more than a second");
    EXPECT_EQ(proffix::slurp(file()), before);
    // As with the other failed saves, the refused value must not stay in the handle.
    EXPECT_EQ(value(prof.get(), "A", "k"), "old");

    ::close(holder);
    // Closing holder dropped the lock, as no other descriptor shares it, so the same handle can
    // save without being opened again.
    EXPECT_EQ(write(prof.get(), "A", "k", "new"), HPROF_OK);
    EXPECT_EQ(value(again.get(), "A", "k"), "old") << "the other handle reads its own copy until it writes";
}
