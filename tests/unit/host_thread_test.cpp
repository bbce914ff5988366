// Tests of threads, interruptible sleep, the critical section and event semaphores.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "child_process.h"
#include "host/hthread.h"
#include "host_sys_fixture.h"
#include "htesting.h"

using hostfix::ScopedEnv;
namespace fs = std::filesystem;

namespace {

// ---- Threads and sleep ----

struct Deep {
    // Each thread whose deep frame held adds 1, so the test can tell that all of them got through
    // and not only that they ended.
    std::atomic<int> done{0};
};

// Writes one byte in every 4096 of a 128 KiB frame, so a thread that really had only 8192 bytes of
// stack would run off its end and crash the test.
void use_deep_stack(void* p) {
    // volatile keeps the compiler from dropping the stores, without which the stack would never be
    // touched.
    volatile char frame[128 * 1024]; // far more than the 8 KiB asked for
    for (size_t i = 0; i < sizeof frame; i += 4096)
        frame[i] = char(i);
    // 4096 is 0x1000, so char(4096) is 0, which is also what the loop stored at index 4096; the
    // comparison holds and the thread counts itself once.
    static_cast<Deep*>(p)->done += frame[4096] == char(4096) ? 1 : 0;
}

class ThreadTest : public ::testing::Test {
  protected:
    // A quit request outlives the call that made it and cuts later sleeps short, so it is taken
    // back here even when a test stopped early at a failed ASSERT.
    void TearDown() override { hthr_reset_quit_for_tests(); }
};

TEST_F(ThreadTest, SmallStackRequestsAreRaised) {
    Deep d;
    HThread t[4];
    for (HThread& h : t)
        ASSERT_EQ(hthr_start(use_deep_stack, &d, 8192, &h), 0);
    for (HThread h : t)
        EXPECT_EQ(hthr_join(h), 0);
    EXPECT_EQ(d.done.load(), 4);

    // Starts as a non-null value so that the check for nullptr below proves the failed start wrote
    // to it.
    HThread h = reinterpret_cast<HThread>(1);
    EXPECT_EQ(hthr_start(nullptr, nullptr, 0, &h), HTHR_ERR_INVALID_PARAMETER);
    EXPECT_EQ(h, nullptr);
    EXPECT_EQ(hthr_join(nullptr), HTHR_ERR_INVALID_HANDLE);
}

// Adds what the sleep returned: 1 when a quit request cut it short, 0 had it run its full ten
// minutes.
void sleep_long(void* p) {
    static_cast<std::atomic<int>*>(p)->fetch_add(hthr_sleep(600000));
}

TEST_F(ThreadTest, QuitWakesEverySleeperAndCutsLaterSleeps) {
    EXPECT_EQ(hthr_sleep(1), 0);
    EXPECT_EQ(hthr_quit_requested(), 0);
    std::atomic<int> cut{0};
    std::vector<HThread> sleepers(3);
    for (HThread& h : sleepers)
        ASSERT_EQ(hthr_start(sleep_long, &cut, 0, &h), 0);
    hthr_sleep(20); // let them fall asleep; a sleeper that starts later returns 1 all the same
    hthr_request_quit();
    for (HThread h : sleepers)
        EXPECT_EQ(hthr_join(h), 0); // would hang for ten minutes if not woken
    // Three sleepers, each adding 1. A sleeper that had slept to its end would have added 0.
    EXPECT_EQ(cut.load(), 3);
    EXPECT_EQ(hthr_quit_requested(), 1);
    // The request is a lasting state and not a single wake-up: a sleep begun after it also returns
    // 1, until the reset below.
    EXPECT_EQ(hthr_sleep(600000), 1);
    hthr_reset_quit_for_tests();
    EXPECT_EQ(hthr_quit_requested(), 0);
    EXPECT_EQ(hthr_sleep(0), 0);
}

// ---- The critical section ----

struct Counter {
    long value = 0; // plain: only the critical section protects it
    std::atomic<bool> entered{false};
};

void count_inside(void* p) {
    auto* c = static_cast<Counter*>(p);
    for (int i = 0; i < 20000; ++i) {
        hthr_enter_critical();
        hthr_enter_critical(); // recursive
        ++c->value;
        // The first leave only undoes the inner enter. If it freed the section, another thread
        // could come in before the second leave.
        hthr_leave_critical();
        hthr_leave_critical();
    }
}

// Sets the flag only after it has got the section, so the flag stays false for as long as another
// thread holds it.
void enter_once(void* p) {
    hthr_enter_critical();
    static_cast<Counter*>(p)->entered = true;
    hthr_leave_critical();
}

// Never enters the section, so it must be able to run while another thread holds it.
void run_outside(void* p) {
    ++static_cast<Counter*>(p)->value;
}

TEST_F(ThreadTest, CriticalSectionExcludesOnlyThreadsThatEnterIt) {
    Counter c;
    std::vector<HThread> t(4);
    for (HThread& h : t)
        ASSERT_EQ(hthr_start(count_inside, &c, 0, &h), 0);
    for (HThread h : t)
        hthr_join(h);
    // Four threads add 20000 each, giving 80000. The increment is a plain read and write, so
    // without exclusion some would be lost and the sum would be smaller.
    EXPECT_EQ(c.value, 4 * 20000);

    Counter other;
    hthr_enter_critical();
    HThread free_runner = nullptr, blocked = nullptr;
    ASSERT_EQ(hthr_start(run_outside, &other, 0, &free_runner), 0);
    // The join also makes the plain value readable here: the thread's write has happened before
    // the join returns.
    EXPECT_EQ(hthr_join(free_runner), 0); // ran to its end while the section is held
    EXPECT_EQ(other.value, 1);
    ASSERT_EQ(hthr_start(enter_once, &other, 0, &blocked), 0);
    // Gives the new thread time to reach the section. If it starts later than that, the flag is
    // still false and the check holds all the same.
    hthr_sleep(30);
    EXPECT_FALSE(other.entered.load());
    // Must come before the join: the thread waits for the section and this thread would wait for
    // it, so neither would go on.
    hthr_leave_critical();
    EXPECT_EQ(hthr_join(blocked), 0);
    EXPECT_TRUE(other.entered.load());
}

TEST_F(ThreadTest, LeavingWithoutEnteringWarns) {
    testing::internal::CaptureStderr();
    hthr_leave_critical();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("talmo: thread_critical.cpp:"), std::string::npos) << err;
    hthr_enter_critical(); // the section still works
    hthr_leave_critical();
}

// ---- Event semaphores ----

// A private folder of names for each test.
class EventTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string templ = fs::temp_directory_path().string() + "/talmo-sem-XXXXXX";
        // mkdtemp writes the final name over the X's in place, so it needs the string's own
        // buffer, and runtime is copied only afterwards.
        ASSERT_NE(::mkdtemp(templ.data()), nullptr);
        runtime = templ;
        xdg = std::make_unique<ScopedEnv>("XDG_RUNTIME_DIR", runtime.c_str());
    }
    void TearDown() override {
        // The environment object goes first, while the folder it names still exists.
        xdg.reset();
        // With an error code remove_all reports a failure instead of throwing, so a failed cleanup
        // does not fail the test.
        std::error_code ec;
        fs::remove_all(runtime, ec);
    }
    // The process id keeps test runs side by side apart: name("DUP") in process 1234 is
    // \SEM32\TALMO\DUP1234.
    std::string name(const char* what) {
        return "\\SEM32\\TALMO\\" + std::string(what) + std::to_string(::getpid());
    }
    // Throws when the folder does not exist, so call it only after a named event has been created.
    // The order of the names is unspecified.
    std::vector<std::string> lock_files() {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(runtime + "/talmo"))
            out.push_back(e.path().filename().string());
        return out;
    }
    std::string runtime;
    std::unique_ptr<ScopedEnv> xdg;
};

TEST_F(EventTest, PostResetAndCounts) {
    HSEMEVENT ev = nullptr;
    ASSERT_EQ(hsem_event_create(nullptr, false, &ev), 0);
    EXPECT_EQ(hsem_event_wait(ev, 0), HSEM_ERR_TIMEOUT);
    EXPECT_EQ(hsem_event_wait(ev, 10), HSEM_ERR_TIMEOUT);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(hsem_event_post(ev), 0);
    EXPECT_EQ(hsem_event_wait(ev, 0), 0);
    EXPECT_EQ(hsem_event_wait(ev, HSEM_WAIT_FOREVER), 0); // stays posted
    // Starts at 99, a value the reset cannot give here, so the 3 below must have been written by
    // it.
    uint32_t count = 99;
    EXPECT_EQ(hsem_event_reset(ev, &count), 0);
    EXPECT_EQ(count, 3u);
    EXPECT_EQ(hsem_event_wait(ev, 0), HSEM_ERR_TIMEOUT);
    // Resetting an event that is not posted is no error; it reports 0 posts.
    EXPECT_EQ(hsem_event_reset(ev, &count), 0);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(hsem_event_close(ev), 0);

    // The second argument creates the event already posted, so a wait of 0 ms succeeds without a
    // post.
    ASSERT_EQ(hsem_event_create(nullptr, true, &ev), 0);
    EXPECT_EQ(hsem_event_wait(ev, 0), 0);
    EXPECT_EQ(hsem_event_close(ev), 0);
}

TEST_F(EventTest, BadHandlesFailAtOnce) {
    HSEMEVENT closed = nullptr;
    ASSERT_EQ(hsem_event_create(nullptr, false, &closed), 0);
    ASSERT_EQ(hsem_event_close(closed), 0);
    int local = 0;
    // An address that create never handed out, as opposed to the closed handle, which was once
    // good.
    const HSEMEVENT made_up = reinterpret_cast<HSEMEVENT>(&local);
    for (HSEMEVENT h : {HSEMEVENT(nullptr), closed, made_up}) {
        // Waits forever on purpose: a bad handle has to be noticed before blocking, or the test
        // would hang.
        EXPECT_EQ(hsem_event_wait(h, HSEM_WAIT_FOREVER), HSEM_ERR_INVALID_HANDLE);
        EXPECT_EQ(hsem_event_post(h), HSEM_ERR_INVALID_HANDLE);
        EXPECT_EQ(hsem_event_reset(h, nullptr), HSEM_ERR_INVALID_HANDLE);
        EXPECT_EQ(hsem_event_close(h), HSEM_ERR_INVALID_HANDLE);
    }
    EXPECT_EQ(hsem_event_create(nullptr, false, nullptr), HSEM_ERR_INVALID_PARAMETER);
}

// Shared by the test and its helper thread. ev is set before the thread starts and so can be
// plain; rc stays -1 until the wait has returned.
struct Waiter {
    HSEMEVENT ev;
    std::atomic<int> rc{-1};
};
void wait_forever(void* p) {
    auto* w = static_cast<Waiter*>(p);
    w->rc = hsem_event_wait(w->ev, HSEM_WAIT_FOREVER);
}
// The delay lets the other thread begin its wait first. A post that came earlier would release it
// too, as the event stays posted.
void post_later(void* p) {
    hthr_sleep(20);
    hsem_event_post(static_cast<Waiter*>(p)->ev);
}

TEST_F(EventTest, WaitIsReleasedByAnotherThreadsPostOrByClose) {
    Waiter w;
    ASSERT_EQ(hsem_event_create(nullptr, false, &w.ev), 0);
    HThread poster = nullptr;
    ASSERT_EQ(hthr_start(post_later, &w, 0, &poster), 0);
    EXPECT_EQ(hsem_event_wait(w.ev, HSEM_WAIT_FOREVER), 0);
    hthr_join(poster);

    // The event is still posted from the first half. Without this reset the waiter would return 0
    // at once and never be blocked when the event is closed.
    hsem_event_reset(w.ev, nullptr);
    HThread waiter = nullptr;
    ASSERT_EQ(hthr_start(wait_forever, &w, 0, &waiter), 0);
    hthr_sleep(20);
    // Closes the event under a blocked waiter. Should the waiter start only after this, it meets a
    // closed handle and gets the same error.
    EXPECT_EQ(hsem_event_close(w.ev), 0);
    hthr_join(waiter);
    EXPECT_EQ(w.rc.load(), HSEM_ERR_INVALID_HANDLE);
}

TEST_F(EventTest, NamesAreHeldOnceAndFreedOnClose) {
    HSEMEVENT a = nullptr, b = reinterpret_cast<HSEMEVENT>(1);
    const std::string n = name("DUP");
    ASSERT_EQ(hsem_event_create(n.c_str(), false, &a), 0);
    EXPECT_EQ(hsem_event_create(n.c_str(), false, &b), HSEM_ERR_DUPLICATE_NAME);
    EXPECT_EQ(b, nullptr);
    // Names are compared without regard to case, so the lower-case spelling counts as the same
    // name.
    std::string lower = n;
    for (char& ch : lower)
        ch = char(std::tolower((unsigned char)ch));
    EXPECT_EQ(hsem_event_create(lower.c_str(), false, &b), HSEM_ERR_DUPLICATE_NAME);
    EXPECT_EQ(hsem_event_close(a), 0);
    ASSERT_EQ(hsem_event_create(n.c_str(), false, &b), 0);
    EXPECT_EQ(hsem_event_close(b), 0);
    EXPECT_TRUE(lock_files().empty()); // a closed name leaves no file behind

    // lstat looks at the entry itself and does not follow a link. The mode must be exactly 0700:
    // nothing for the group or others.
    struct stat st {};
    ASSERT_EQ(::lstat((runtime + "/talmo").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(EventTest, NamesStayInsideTheFolderAndNeverCollide) {
    const std::string pid = std::to_string(::getpid());
    // The last three differ only in the separator. 5C is the code of the backslash, so if it were
    // written as _5C and the underscore left alone, the first two of them would share one file.
    const std::vector<std::string> names = {"..",         "../../x" + pid, "/etc/passwd" + pid,
                                            "A\\B" + pid, "A_5CB" + pid,   "A/B" + pid};
    std::vector<HSEMEVENT> held;
    for (const std::string& n : names) {
        HSEMEVENT ev = nullptr;
        EXPECT_EQ(hsem_event_create(n.c_str(), false, &ev), 0) << n;
        held.push_back(ev);
    }
    const auto files = lock_files();
    EXPECT_EQ(files.size(), names.size());
    for (const std::string& f : files)
        EXPECT_EQ(f.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789._-"),
                  std::string::npos)
            << f;
    EXPECT_FALSE(fs::exists(runtime + "/x" + pid));
    for (HSEMEVENT ev : held)
        hsem_event_close(ev);

    HSEMEVENT ev = nullptr;
    EXPECT_EQ(hsem_event_create("", false, &ev), HSEM_ERR_INVALID_NAME);
    // A name of HSEM_MAXNAME characters is too long; one character less is the longest accepted.
    EXPECT_EQ(hsem_event_create(std::string(HSEM_MAXNAME, 'N').c_str(), false, &ev), HSEM_ERR_INVALID_NAME);
    EXPECT_EQ(hsem_event_create(std::string(HSEM_MAXNAME - 1, 'N').c_str(), false, &ev), 0);
    hsem_event_close(ev);
}

// The folder of names is refused when it is not this user's own, and the line says which fault
// it has: a symbolic link, another owner, or a mode that lets others write.
TEST_F(EventTest, UnsafeFolderOfNamesIsRefused) {
    const std::string dir = runtime + "/talmo";
    fs::create_directory(runtime + "/real");
    struct Case {
        const char* what;
        std::function<void()> make;
        std::string why;
    } const cases[] = {
        {"LINK", [&] { fs::create_directory_symlink(runtime + "/real", dir); },
         "is a symbolic link or no folder"},
        {"OPEN",
         [&] {
             // The mode given at creation is cut by the umask, so the exact one is set by a chmod
             // of its own.
             fs::create_directory(dir);
             ::chmod(dir.c_str(), 0777);
         },
         "can be written by others (mode 0777)"},
        {"GROUP",
         [&] {
             fs::create_directory(dir);
             ::chmod(dir.c_str(), 0720);
         },
         "can be written by others (mode 0720)"},
        {"OWNER",
         [&] {
             // Needs privilege. The result is dropped here because the loop looks at the owner
             // afterwards and skips the case when it did not change.
             fs::create_directory(dir);
             (void)!::chown(dir.c_str(), 4242, 4242);
         },
         "belongs to user 4242, not to this user (" + std::to_string(::getuid()) + ")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the case before made. It removes a link and not its target, and throws on a
        // folder that is not empty, so a refused folder must have been left empty.
        fs::remove(dir);
        c.make();
        struct stat st {};
        if (std::string(c.what) == "OWNER" && (::lstat(dir.c_str(), &st) != 0 || st.st_uid != 4242)) continue;
        HSEMEVENT ev = nullptr;
        testing::internal::CaptureStderr();
        EXPECT_EQ(hsem_event_create(name(c.what).c_str(), false, &ev), HSEM_ERR_NAME_FOLDER);
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "talmo: " + dir + ": the folder of semaphore names " + c.why + "; it is not used\n");
        EXPECT_EQ(ev, nullptr);
    }
    // Nothing was created through the symbolic link either.
    EXPECT_TRUE(fs::is_empty(runtime + "/real"));
}

// ---- Across processes ----

// tests/programs/host_event_child, creating the event `sem` in a process of its own.
class EventChild {
  public:
    EventChild(const std::string& sem, bool hold)
        : child_(std::string(TALMO_BIN_DIR) + "/host_event_child", {{sem, hold ? "hold" : "once"}, {}, ""}) {}
    // 'D' duplicate, 'K' created, 'E' another error, '?' no answer within ten seconds.
    char answer() {
        std::string out;
        // The predicate stores the output as it tests it, so out holds the text that ended the
        // wait, or is empty after the ten seconds.
        testsupport::WaitFor([&] { return !(out = child_.Stdout()).empty(); }, std::chrono::seconds(10));
        return out.empty() ? '?' : out[0];
    }
    // Ends the child as a crash would: no close, no exit handlers.
    void crash() {
        child_.Signal(SIGKILL);
        // The name can be asked for again only once the process is really gone, so its end is
        // awaited here.
        child_.Wait(std::chrono::seconds(10));
    }

  private:
    testsupport::ChildProcess child_;
};

TEST_F(EventTest, AnotherProcessSeesTheNameUntilItIsFreed) {
    const std::string n = name("PROC");
    HSEMEVENT ev = nullptr;
    ASSERT_EQ(hsem_event_create(n.c_str(), false, &ev), 0);
    // The temporary lives until the end of the statement, so each of these children is done with
    // before the next step.
    EXPECT_EQ(EventChild(n, false).answer(), 'D');
    ASSERT_EQ(hsem_event_close(ev), 0);
    EXPECT_EQ(EventChild(n, false).answer(), 'K');

    // A copy that dies holding the name never blocks the next one.
    EventChild holder(n, true);
    ASSERT_EQ(holder.answer(), 'K');
    EXPECT_EQ(hsem_event_create(n.c_str(), false, &ev), HSEM_ERR_DUPLICATE_NAME);
    holder.crash();
    ASSERT_EQ(hsem_event_create(n.c_str(), false, &ev), 0);
    hsem_event_close(ev);
}

} // namespace
