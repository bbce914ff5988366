// Opening the display as a program started with the session meets it: a server too busy to take
// one more client at once is asked again for a while; one that never takes it is named with the
// error of the last attempt.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "talmo_program.h"
#include "x_display.h"
#include "x_server.h"

namespace {

using namespace std::chrono_literals;
using testsupport::ChildProcess;
using testsupport::kTalmo;
using testsupport::TempDir;
using testsupport::WaitFor;

// The abstract socket of display `number`, where a client of libxcb looks first.
sockaddr_un DisplaySocket(int number, socklen_t* size) {
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    const std::string name = "/tmp/.X11-unix/X" + std::to_string(number);
    std::memcpy(a.sun_path + 1, name.data(), name.size());
    *size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    return a;
}

// A display of its own that closes the first `resets` connections at once, as a busy server may
// (the client reads a reset), and passes every later one on to a real server.
class BusyDisplay {
  public:
    BusyDisplay(const std::string& target, int resets)
        : target_(std::stoi(target.substr(1))), resets_(resets) {
        std::mt19937 random(std::random_device{}());
        for (int attempt = 0; attempt < 50 && listen_ < 0; ++attempt) {
            const int number = std::uniform_int_distribution<int>(600, 899)(random);
            socklen_t size;
            const sockaddr_un a = DisplaySocket(number, &size);
            const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            if (bind(fd, reinterpret_cast<const sockaddr*>(&a), size) == 0 && listen(fd, 16) == 0) {
                listen_ = fd;
                display_ = ":" + std::to_string(number);
            } else {
                close(fd);
            }
        }
        if (listen_ >= 0 && pipe(stop_) == 0) thread_ = std::thread([this] { Serve(); });
    }
    ~BusyDisplay() {
        if (thread_.joinable()) {
            ssize_t n = write(stop_[1], "x", 1);
            (void)n;
            thread_.join();
        }
        for (std::thread& t : relays_)
            t.join();
        for (int fd : {listen_, stop_[0], stop_[1]})
            if (fd >= 0) close(fd);
    }
    const std::string& display() const { return display_; }
    int accepted() const { return accepted_.load(); }

  private:
    void Serve() {
        for (;;) {
            pollfd p[2] = {{listen_, POLLIN, 0}, {stop_[0], POLLIN, 0}};
            if (poll(p, 2, -1) < 0) continue;
            if (p[1].revents) return;
            const int client = accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) continue;
            if (accepted_++ < resets_) {
                close(client);
                continue;
            }
            socklen_t size;
            const sockaddr_un a = DisplaySocket(target_, &size);
            const int server = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            if (connect(server, reinterpret_cast<const sockaddr*>(&a), size) != 0) {
                close(server);
                close(client);
                continue;
            }
            relays_.emplace_back([this, client, server] { Relay(client, server); });
        }
    }
    // Copies both ways until either side closes or the display is stopped.
    void Relay(int a, int b) {
        char buf[65536];
        for (bool open = true; open;) {
            pollfd p[3] = {{a, POLLIN, 0}, {b, POLLIN, 0}, {stop_[0], POLLIN, 0}};
            if (poll(p, 3, -1) < 0) continue;
            if (p[2].revents) break;
            for (int i = 0; i < 2 && open; ++i) {
                if (!p[i].revents) continue;
                const ssize_t n = read(p[i].fd, buf, sizeof buf);
                open = n > 0 && write(p[1 - i].fd, buf, static_cast<size_t>(n)) == n;
            }
        }
        close(a);
        close(b);
    }

    int target_, resets_;
    int listen_ = -1;
    int stop_[2] = {-1, -1};
    std::string display_;
    std::atomic<int> accepted_{0};
    std::thread thread_;
    std::vector<std::thread> relays_;
};

ChildProcess::Options OnDisplay(const TempDir& dir, const std::string& display) {
    ChildProcess::Options o = testsupport::TalmoOptions(dir.path());
    o.env["DISPLAY"] = display;
    o.env["XAUTHORITY"] = std::nullopt; // the test's server takes every local client
    return o;
}

// Connections reset while the server serves others: talmo asks again and comes up, quietly.
TEST(TalmoDisplay, AServerThatResetsTheFirstConnectionsIsAskedAgain) {
    testsupport::XServer server;
    ASSERT_TRUE(server.ok()) << server.error();
    BusyDisplay busy(server.display(), 3);
    ASSERT_FALSE(busy.display().empty()) << "no free display number";
    testsupport::XDisplay x(server.display());
    TempDir dir;
    ChildProcess p(kTalmo, OnDisplay(dir, busy.display()));
    auto w = testsupport::WaitForWindow(x, p);
    ASSERT_TRUE(w) << p.Stderr();
    EXPECT_GT(busy.accepted(), 3);
    EXPECT_EQ(p.Stderr(), "");
    x.SendDeleteRequest(*w);
    EXPECT_EQ(p.Wait(10s), 0);
}

// A display that closes every connection it takes: talmo gives up after a while with status 1
// and says which display it could not open and what the last attempt met (and no SIGPIPE of a
// write into a closed connection ends it unheard).
TEST(TalmoDisplay, AServerThatClosesEveryConnectionIsNamedWithTheErrorOfTheLastAttempt) {
    testsupport::XServer server;
    ASSERT_TRUE(server.ok()) << server.error();
    BusyDisplay busy(server.display(), 1 << 30);
    ASSERT_FALSE(busy.display().empty()) << "no free display number";
    TempDir dir;
    ChildProcess p(kTalmo, OnDisplay(dir, busy.display()));
    EXPECT_EQ(p.Wait(15s), 1) << p.Stderr();
    EXPECT_GT(busy.accepted(), 1) << "asked again";
    const std::string said = "talmo: cannot open the X display \"" + busy.display() + "\": ";
    EXPECT_EQ(p.Stderr().rfind(said, 0), 0u) << p.Stderr();
    EXPECT_GT(p.Stderr().size(), said.size() + 1) << "with the error of the attempt";
}

// SIGTERM while talmo asks again ends it at once, not after its two seconds of asking.
TEST(TalmoDisplay, SigtermWhileItAsksAgainEndsItAtOnce) {
    testsupport::XServer server;
    ASSERT_TRUE(server.ok()) << server.error();
    BusyDisplay busy(server.display(), 1 << 30);
    ASSERT_FALSE(busy.display().empty()) << "no free display number";
    TempDir dir;
    ChildProcess p(kTalmo, OnDisplay(dir, busy.display()));
    ASSERT_TRUE(WaitFor([&] { return busy.accepted() >= 2; }, 5s));
    p.Signal(SIGTERM);
    EXPECT_EQ(p.Wait(1s), 1) << "within a second";
    EXPECT_NE(p.Stderr().find("asked to end before the X display"), std::string::npos) << p.Stderr();
}

} // namespace
