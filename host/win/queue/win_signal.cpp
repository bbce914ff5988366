// SIGTERM and SIGINT become HM_QUIT on the main thread's queue; the ending's deadline.
#include "win_signal.h"

#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>

#include "host/hwin.h"
#include "host_report.h"
#include "thread_internal.h"

namespace winsys {
namespace {

std::atomic<int> g_wake_fd{-1};
// Set by the handler on whichever thread the signal lands, taken by whichever thread touches its
// queue next: a lock-free atomic, safe in a handler, taken once however many threads look.
std::atomic<int> g_pending{0};
static_assert(std::atomic<int>::is_always_lock_free);
// Set by the program once at start (hwin_end_within), read in the handlers.
std::atomic<int> g_deadline_ms{0};
std::atomic<bool> g_lasting{false};
std::atomic<bool> g_armed{false};
std::atomic<bool> g_exempt{false};
char g_program[32] = "talmo"; // the program's name, set with the deadline
// The program's own end of the process (its _exit): the library reports, the program ends.
std::atomic<void (*)(int)> g_end_process{nullptr};
volatile sig_atomic_t g_deadline_status = 0;

static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free &&
                  std::atomic<void (*)(int)>::is_always_lock_free,
              "read in signal handlers");

// What the deadline says as it ends the process, made before any signal can come: the ending
// was cut short, so what the program does on its way out (its last log entry, a save) may not
// have been done.
char g_deadline_line[160] = "";
std::atomic<size_t> g_deadline_line_size{0};

void on_deadline(int) {
    const size_t n = g_deadline_line_size.load(std::memory_order_relaxed);
    if (n) {
        ssize_t w = write(STDERR_FILENO, g_deadline_line, n);
        (void)w;
    }
    // Installed only with an end of the process (hwin_end_within).
    if (void (*end)(int) = g_end_process.load(std::memory_order_relaxed)) end(g_deadline_status);
}

// Writes the deadline's line: "talmo: not ended N ms after it was asked to end; ending now".
// Async-signal-safe (no formatting of the C library): called from the signal handler too.
void describe_deadline(int ms) {
    size_t n = 0;
    const auto put = [&](const char* text) {
        for (; *text && n + 1 < sizeof g_deadline_line; ++text)
            g_deadline_line[n++] = *text;
    };
    char digits[12];
    size_t d = sizeof digits;
    digits[--d] = '\0';
    do {
        digits[--d] = static_cast<char>('0' + ms % 10);
        ms /= 10;
    } while (ms > 0 && d > 0);
    put(g_program);
    put(": not ended ");
    put(digits + d);
    put(" ms after it was asked to end; ending now\n");
    g_deadline_line_size.store(n, std::memory_order_relaxed);
}

// Async-signal-safe: flags, one write to an eventfd and a timer.
void on_signal(int) {
    const int saved = errno;
    g_pending.store(1);
    if (!g_exempt.load(std::memory_order_relaxed))
        hthr_detail::note_ending(); // a wait on another process gives up
    int fd = g_wake_fd.load(std::memory_order_relaxed);
    if (fd >= 0) {
        uint64_t one = 1;
        ssize_t n = write(fd, &one, sizeof one);
        (void)n;
    }
    if (g_lasting.load(std::memory_order_relaxed)) ending_deadline_arm(0, 0);
    errno = saved;
}

// No SA_RESTART: a blocking call that the signal interrupts returns, so the thread that made it
// can see the quit instead of waiting on.
void install(void (*handler)(int)) {
    struct sigaction sa {};
    sa.sa_handler = handler;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = 0;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
}

} // namespace

void signals_attach(int wake_fd) {
    g_exempt.store(false); // a new queue takes part in the shutdown
    g_wake_fd.store(wake_fd);
    install(on_signal);
}

void signals_detach() {
    if (!g_lasting.load()) install(SIG_DFL);
    g_wake_fd.store(-1);
}

void signals_exempt(bool exempt) {
    g_exempt.store(exempt);
}

bool signals_take_pending() {
    return g_pending.load(std::memory_order_relaxed) != 0 && g_pending.exchange(0) != 0;
}

void ending_deadline_arm(int status, int fallback_ms) {
    if (g_armed.exchange(true)) return;
    int ms = g_deadline_ms.load(std::memory_order_relaxed);
    if (ms <= 0) ms = fallback_ms;
    if (ms <= 0) {
        g_armed.store(false);
        return;
    }
    if (g_deadline_line_size.load(std::memory_order_relaxed) == 0) describe_deadline(ms);
    g_deadline_status = status;
    struct itimerval it {};
    it.it_value.tv_sec = ms / 1000;
    it.it_value.tv_usec = (ms % 1000) * 1000;
    setitimer(ITIMER_REAL, &it, nullptr);
}

} // namespace winsys

using namespace winsys;

void (*winsys::ending_process())(int) {
    return g_end_process.load(std::memory_order_relaxed);
}

void hwin_end_within(uint32_t ms, void (*end_process)(int status)) {
    if (!end_process) {
        hsys_detail::report(
            "hwin_end_within needs the program's end of the process; the signals are not caught");
        return;
    }
    g_end_process.store(end_process);
    g_deadline_ms.store(ms > 60000 ? 60000 : static_cast<int>(ms));
    std::snprintf(g_program, sizeof g_program, "%s", hsys_detail::program_name());
    struct sigaction sa {};
    sa.sa_handler = on_deadline;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGALRM, &sa, nullptr);
    g_lasting.store(true);
    install(on_signal);
}
