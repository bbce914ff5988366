// Saving the settings to TALMO.INI: the record and the settings beside it are of one save, and a
// damaged value of theirs is said once and replaced.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>

#include "extras.h"
#include "host/hprofile.h"
#include "host_sys_fixture.h"
#include "options.h"
#include "profile.h"

namespace {

using hostfix::DriveFs;

// Which save wrote the file: the record's x and the extras' snooze time carry its number.
struct Stored {
    bool fRecord = false, fExtras = false;
    ULONG ulRecordSave = 0, ulExtrasSave = 0;
};

Stored ReadStored(const std::string& file) {
    Stored s;
    HPROFILE prof = hprof_open(file.c_str(), nullptr, 0);
    if (!prof) return s;
    OPTIONSREC options;
    EXTRASREC extras;
    size_t cb = 0;
    if (hprof_read(prof, PROFILE_APP, PROFILE_KEY, &options, sizeof options, &cb) == 0 &&
        cb == sizeof options) {
        s.fRecord = true;
        s.ulRecordSave = ULONG(options.wpFrame.x);
    }
    if (hprof_read(prof, PROFILE_APP, PROFILE_EXTRAS_KEY, &extras, sizeof extras, &cb) == 0 &&
        cb == sizeof extras) {
        s.fExtras = true;
        s.ulExtrasSave = extras.ulSnoozeUntilLo;
    }
    hprof_close(prof);
    return s;
}

// A process killed at any moment of its saves leaves the record and the extras of one save.
TEST_F(DriveFs, AKilledSaveLeavesTheRecordAndTheExtrasOfOneSave) {
    const std::string file = c + "/TALMO.INI";
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delay_us(0, 4000);
    int saved = 0; // kills that came after a save of the killed process
    for (int round = 0; round < 100; ++round) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            OPTIONSREC options;
            EXTRASREC extras;
            SetDefaultOptions(&options);
            SetDefaultExtras(&extras);
            char why[300];
            for (ULONG n = ULONG(round) * 100000 + 1;; ++n) {
                options.wpFrame.x = LONG(n);
                extras.ulSnoozeUntilLo = n;
                if (WriteProfileOptions("C:\\TALMO.INI", &options, &extras, why, sizeof why) != 0) ::_exit(3);
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delay_us(random)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving process failed: status " << status;

        const Stored s = ReadStored(file);
        if (!s.fRecord && !s.fExtras) continue; // killed before its first save
        ASSERT_TRUE(s.fRecord && s.fExtras) << "after kill " << round;
        ASSERT_EQ(s.ulRecordSave, s.ulExtrasSave) << "after kill " << round;
        saved += s.ulRecordSave > ULONG(round) * 100000;
    }
    // Otherwise the loop proved nothing about saves cut short.
    EXPECT_GT(saved, 0);
}

// A damaged EXTRAS line is said once, at the start, and the next save puts the value in its
// place: no second word, no second line.
TEST_F(DriveFs, ADamagedExtrasLineIsToldOnceAndReplacedOnTheNextSave) {
    const std::string file = c + "/TALMO.INI";
    { std::ofstream(file) << "[TALMO]\nEXTRAS = 4000 01zz\n"; }
    OPTIONSREC options;
    EXTRASREC extras;
    SetDefaultOptions(&options);
    options.cb = OPTIONSREC_SIZE;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(LoadProfileOptions("C:\\TALMO.INI", &options, &extras));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "talmo: " + file + ":2: bad hexadecimal value; line ignored\n");
    extras.ulStacking = STACKING_ABOVE;
    char why[300] = "";
    testing::internal::CaptureStderr();
    ASSERT_EQ(WriteProfileOptions("C:\\TALMO.INI", &options, &extras, why, sizeof why), 0) << why;
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    std::ifstream in(file);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t lines = 0;
    for (size_t at = text.find("EXTRAS"); at != std::string::npos; at = text.find("EXTRAS", at + 1))
        ++lines;
    EXPECT_EQ(lines, 1u) << text;
    EXTRASREC read;
    testing::internal::CaptureStderr();
    LoadProfileOptions("C:\\TALMO.INI", &options, &read);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(read.ulStacking, ULONG(STACKING_ABOVE));
}

} // namespace
