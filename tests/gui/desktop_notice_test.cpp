// The warnings as a user meets them: desktop notices on a session bus of the test's own with a
// real notification server, the figures' colours at each level, and buses that are missing,
// silent or lose their server, through which the program still warns and ends at once.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "case_name.h"
#include "default_options.h"
#include "session_bus.h"
#include "talmo_child.h"

namespace {

using namespace std::chrono_literals;
using testsupport::ChildProcess;
using testsupport::NotifyCall;
using testsupport::ProgramHost;
using testsupport::SessionBus;
using testsupport::WaitFor;
using testsupport::XDisplay;
using testsupport::XPixels;

// 400 MB of swap: the alarm at 100 MB, the warning level at its default, 20 %, 80 MB; the
// figures in megabytes, measured every 100 ms.
OPTIONSREC AlarmOptions(bool fNeverHide = true) {
    OPTIONSREC rec = testsupport::DefaultOptions();
    rec.fMinFreeAlarm = 1;
    rec.fTaskList = 1;
    rec.ulMinFreeMB = 100;
    rec.usSwapUnit = UNIT_SWAP_MEGABYTES;
    rec.usFreeUnit = UNIT_FREE_MEGABYTES;
    rec.ulInterval.Set(100);
    rec.fNeverHide = fNeverHide ? 1 : 0;
    return rec;
}

// What the figures are drawn in, from the pixels of the window: full strokes and their
// antialiased edges both lean to the colour's hue, the white and the greys of the frame not.
enum class Ink { Black, Amber, Red };

Ink InkOf(const XPixels& px) {
    int red = 0, amber = 0;
    for (uint32_t p : px.rgb) {
        const int r = p >> 16 & 0xFF, g = p >> 8 & 0xFF, b = p & 0xFF;
        if (r - g > 100 && g - b < 30 && g - b > -30) red++;
        if (r - g > 40 && r - g < 90 && g - b > 50) amber++;
    }
    return red > 5 && amber == 0 ? Ink::Red : amber > 5 && red == 0 ? Ink::Amber : Ink::Black;
}

const char* Name(Ink ink) {
    return ink == Ink::Red ? "red" : ink == Ink::Amber ? "amber" : "black";
}

// A program on a bus: its folder, the process, its window.
class Session {
  public:
    explicit Session(const std::string& busAddress, const OPTIONSREC& options = AlarmOptions(),
                     const std::string& runtimeDir = "", uint64_t ulStartFreeMb = 300,
                     const std::vector<std::pair<std::string, std::string>>& env = {}) {
        host_.SetFreeMb(ulStartFreeMb);
        host_.WriteProfile(options);
        ChildProcess::Options o = host_.Opts();
        if (busAddress.empty())
            o.env["DBUS_SESSION_BUS_ADDRESS"] = std::nullopt;
        else
            o.env["DBUS_SESSION_BUS_ADDRESS"] = busAddress;
        if (!runtimeDir.empty()) o.env["XDG_RUNTIME_DIR"] = runtimeDir;
        for (const auto& [name, value] : env)
            o.env[name] = value;
        p_ = std::make_unique<ChildProcess>(testsupport::kTalmo, o);
        window_ = testsupport::WaitForWindow(x_, *p_);
    }
    bool started() const { return window_.has_value(); }
    ProgramHost& host() { return host_; }
    ChildProcess& process() { return *p_; }
    // The ink of the figures, once the window shows it.
    bool Shows(Ink ink) {
        return WaitFor([&] { return InkOf(x_.Pixels(*window_)) == ink; }, 5s);
    }
    Ink Now() { return InkOf(x_.Pixels(*window_)); }
    bool Mapped() { return x_.Viewable(*window_); }
    // A window of the program titled `title` on the screen, within the time limit.
    bool ShowsWindow(const std::string& title, std::chrono::milliseconds within = 5s) {
        return WaitFor([&] { return x_.FindWindow(p_->pid(), title).has_value(); }, within);
    }
    // SIGTERM: true when the program ended with status 0 within a second.
    bool EndsAtOnce() {
        p_->Signal(SIGTERM);
        const std::optional<int> status = p_->Wait(1000ms);
        return status && *status == 0;
    }
    // The window manager's close (WM_DELETE_WINDOW): true when it ended with 0 within a second.
    bool ClosesAtOnce() {
        x_.SendDeleteRequest(*window_);
        const std::optional<int> status = p_->Wait(1000ms);
        return status && *status == 0;
    }

  private:
    ProgramHost host_;
    XDisplay x_;
    std::unique_ptr<ChildProcess> p_;
    std::optional<Window> window_;
};

std::vector<NotifyCall> WaitForNotifies(const SessionBus& bus, size_t count,
                                        std::chrono::milliseconds timeout) {
    std::vector<NotifyCall> calls;
    WaitFor(
        [&] {
            calls = bus.Notifies();
            return calls.size() >= count && calls[count - 1].id != 0;
        },
        timeout);
    return calls;
}

bool Has(const std::vector<uint32_t>& ids, uint32_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

TEST(DesktopNotice, ComesAtTheThresholdIsUpdatedInPlaceAndClosedOnRecovery) {
    TALMO_NEED_NOTIFICATION_SERVER();
    SessionBus bus;
    ASSERT_FALSE(bus.address().empty());
    ASSERT_TRUE(bus.StartServer());
    ASSERT_TRUE(bus.StartRecording());
    Session s(bus.address());
    ASSERT_TRUE(s.started()) << s.process().Stderr();

    s.host().SetFreeMb(80);
    std::vector<NotifyCall> calls = WaitForNotifies(bus, 1, 10s);
    ASSERT_EQ(calls.size(), 1u) << s.process().Stderr();
    const NotifyCall first = calls[0]; // a copy: calls is filled again below
    EXPECT_EQ(first.app, "Talmo");
    EXPECT_EQ(first.desktop_entry, "talmo");
    EXPECT_EQ(first.urgency, 2) << "critical";
    EXPECT_EQ(first.replaces, 0u);
    EXPECT_EQ(first.summary, "Swap space is running out");
    EXPECT_EQ(first.body, "80 MB of swap space free, at or below the alarm's threshold of 100 MB.");
    EXPECT_EQ(first.actions, (std::vector<std::string>{"snooze", "Snooze 1 hour", "settings", "Settings"}));

    // Worse, but not half as much: the same notice, its figures brought up to date.
    s.host().SetFreeMb(60);
    calls = WaitForNotifies(bus, 2, 15s);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].replaces, first.id);
    EXPECT_EQ(calls[1].body, "60 MB of swap space free, at or below the alarm's threshold of 100 MB.");

    // Back above the threshold by more than its margin: the notice goes.
    s.host().SetFreeMb(200);
    EXPECT_TRUE(WaitFor([&] { return Has(bus.Closes(), first.id); }, 5s));
    EXPECT_EQ(bus.Notifies().size(), 2u) << "one notice and one update, nothing at every cycle";
    EXPECT_TRUE(s.EndsAtOnce());
}

// With the window hidden above the threshold, the notice comes with the window's return and
// goes when the window hides again.
TEST(DesktopNotice, ComesAndGoesWithTheHiddenWindow) {
    TALMO_NEED_NOTIFICATION_SERVER();
    SessionBus bus;
    ASSERT_FALSE(bus.address().empty());
    ASSERT_TRUE(bus.StartServer());
    ASSERT_TRUE(bus.StartRecording());
    // At the threshold from the start, so that the window is on the screen to be found.
    Session s(bus.address(), AlarmOptions(false), "", 80);
    ASSERT_TRUE(s.started()) << s.process().Stderr();
    const std::vector<NotifyCall> first = WaitForNotifies(bus, 1, 10s);
    ASSERT_EQ(first.size(), 1u) << s.process().Stderr();

    s.host().SetFreeMb(200);
    EXPECT_TRUE(WaitFor([&] { return !s.Mapped(); }, 5s)) << "the window hides above the threshold";
    EXPECT_TRUE(WaitFor([&] { return Has(bus.Closes(), first[0].id); }, 5s));

    s.host().SetFreeMb(70);
    EXPECT_TRUE(WaitFor([&] { return s.Mapped(); }, 5s)) << "the alarm brings the window back";
    const std::vector<NotifyCall> calls = WaitForNotifies(bus, 2, 10s);
    ASSERT_EQ(calls.size(), 2u) << s.process().Stderr();
    EXPECT_EQ(calls[1].replaces, 0u) << "a notice of its own after the closed one";
    EXPECT_EQ(calls[1].urgency, 2);
    EXPECT_EQ(calls[1].body, "70 MB of swap space free, at or below the alarm's threshold of 100 MB.");
    EXPECT_TRUE(s.EndsAtOnce());
}

// Chooses the notice's action `key` on the server's popup as a user does: a click on the popup,
// which the test's server configuration turns into that action.
::testing::AssertionResult ChooseOnThePopup(const SessionBus& bus, const std::string& key) {
    // The popup is the server's one window on the screen.
    std::string popup;
    WaitFor(
        [&] {
            FILE* f = popen("xdotool search --onlyvisible --class Dunst 2>/dev/null", "r");
            char line[64] = "";
            popup = f && fgets(line, sizeof line, f) ? line : "";
            if (f) pclose(f);
            return !popup.empty();
        },
        5s);
    if (popup.empty()) return ::testing::AssertionFailure() << "no popup of the notice";
    popup.erase(popup.find_last_not_of("\n") + 1);
    // A popup just mapped may not take the click yet: clicked again until the server acts.
    const auto invoked = [&] {
        for (const auto& m : bus.Messages())
            if (m.member == "ActionInvoked" && m.args.size() == 2 && m.args[1].value == key) return true;
        return false;
    };
    if (WaitFor(
            [&] {
                testsupport::Xdo("", "mousemove --window " + popup + " 20 10 click 1");
                return WaitFor(invoked, 500ms);
            },
            8s))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the server did not invoke " << key;
}

// A server whose click on a Talmo popup chooses the action `key`.
std::string ClickChooses(const std::string& key) {
    return "[talmo]\n    appname = Talmo\n    action_name = " + key +
           "\n[global]\n    mouse_left_click = do_action, close_current\n";
}

// No notice comes while snoozed, even for a new fall to the threshold.
TEST(DesktopNotice, SnoozeChosenOnTheNoticeHoldsTheNextOnesBack) {
    TALMO_NEED_NOTIFICATION_SERVER();
    SessionBus bus;
    ASSERT_FALSE(bus.address().empty());
    ASSERT_TRUE(bus.StartServer(ClickChooses("snooze")));
    ASSERT_TRUE(bus.StartRecording());
    Session s(bus.address());
    ASSERT_TRUE(s.started()) << s.process().Stderr();
    s.host().SetFreeMb(80);
    ASSERT_EQ(WaitForNotifies(bus, 1, 10s).size(), 1u) << s.process().Stderr();
    ASSERT_TRUE(ChooseOnThePopup(bus, "snooze"));

    s.host().SetFreeMb(300);
    std::this_thread::sleep_for(500ms);
    s.host().SetFreeMb(70);
    std::this_thread::sleep_for(2s);
    EXPECT_EQ(bus.Notifies().size(), 1u) << "a notice while snoozed";
    EXPECT_TRUE(s.Shows(Ink::Red)) << "the figures warn all the same";
    EXPECT_TRUE(s.EndsAtOnce());
}

TEST(DesktopNotice, SettingsChosenOnTheNoticeOpensTheSettings) {
    TALMO_NEED_NOTIFICATION_SERVER();
    SessionBus bus;
    ASSERT_FALSE(bus.address().empty());
    ASSERT_TRUE(bus.StartServer(ClickChooses("settings")));
    ASSERT_TRUE(bus.StartRecording());
    Session s(bus.address());
    ASSERT_TRUE(s.started()) << s.process().Stderr();
    s.host().SetFreeMb(80);
    ASSERT_EQ(WaitForNotifies(bus, 1, 10s).size(), 1u) << s.process().Stderr();
    ASSERT_TRUE(ChooseOnThePopup(bus, "settings"));
    EXPECT_TRUE(s.ShowsWindow("TALMO Settings")) << s.process().Stderr();
    EXPECT_TRUE(s.EndsAtOnce());
}

// A unix socket that takes connections and never says a word.
class SilentBus {
  public:
    SilentBus() {
        path_ = dir_.path() + "/bus";
        fd_ = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", path_.c_str());
        if (bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(fd_, 8) != 0)
            path_.clear();
    }
    ~SilentBus() { close(fd_); }
    std::string address() const { return path_.empty() ? "" : "unix:path=" + path_; }

  private:
    testsupport::TempDir dir_;
    std::string path_;
    int fd_ = -1;
};

// Whatever the bus does, the alarm still turns the figures red, the program says once what is
// wrong, and SIGTERM ends it within a second.
TEST(DesktopNotice, NoBusASilentBusOrNoServerNeitherBlocksNorHoldsTheEnding) {
    TALMO_NEED_SESSION_BUS();
    struct Case {
        const char* pszName;
        int iKind; // 0 no bus, 1 a silent bus ended at once, 2 a silent bus ended after its limit, 3 no
                   // server
        const char* pszSaid;
    } const cases[] = {
        {"NoBus", 0, "no desktop notices: the session bus cannot be reached"},
        {"ASilentBusWhileItIsAwaited", 1, nullptr},
        {"ASilentBusPastItsLimit", 2, "no desktop notices: the session bus did not answer within 5 seconds"},
        {"NoServer", 3, "no desktop notices: no notification server on the session bus"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        SilentBus silent;
        std::unique_ptr<SessionBus> bus;
        std::string address;
        testsupport::TempDir runtime; // an empty runtime folder: no bus there either
        if (c.iKind == 1 || c.iKind == 2) address = silent.address();
        if (c.iKind == 3) {
            bus = std::make_unique<SessionBus>();
            address = bus->address();
        }
        ASSERT_TRUE(c.iKind == 0 || !address.empty());
        Session s(address, AlarmOptions(), runtime.path());
        ASSERT_TRUE(s.started()) << s.process().Stderr();
        s.host().SetFreeMb(80);
        EXPECT_TRUE(s.Shows(Ink::Red)) << s.process().Stderr();
        if (c.iKind == 2) std::this_thread::sleep_for(5500ms);
        if (c.pszSaid) {
            EXPECT_TRUE(
                WaitFor([&] { return s.process().Stderr().find(c.pszSaid) != std::string::npos; }, 3s))
                << s.process().Stderr();
        }
        EXPECT_TRUE(s.EndsAtOnce()) << s.process().Stderr();
    }
}

// A server that crashes takes its notices along; the one that comes next is shown what is
// still wanted, anew.
TEST(DesktopNotice, AServerThatVanishesIsGivenTheNoticeWhenOneComesBack) {
    TALMO_NEED_NOTIFICATION_SERVER();
    SessionBus bus;
    ASSERT_FALSE(bus.address().empty());
    ASSERT_TRUE(bus.StartServer());
    ASSERT_TRUE(bus.StartRecording());
    Session s(bus.address());
    ASSERT_TRUE(s.started()) << s.process().Stderr();
    s.host().SetFreeMb(80);
    ASSERT_EQ(WaitForNotifies(bus, 1, 10s).size(), 1u);

    bus.KillServer();
    ASSERT_TRUE(WaitFor([&] { return !bus.HasOwner("org.freedesktop.Notifications"); }, 5s));
    EXPECT_TRUE(s.Shows(Ink::Red));
    ASSERT_TRUE(bus.StartServer());
    const std::vector<NotifyCall> calls = WaitForNotifies(bus, 2, 10s);
    ASSERT_EQ(calls.size(), 2u) << s.process().Stderr();
    EXPECT_EQ(calls[1].replaces, 0u) << "the new server knows nothing of the old one's ids";
    EXPECT_EQ(calls[1].summary, "Swap space is running out");
    EXPECT_TRUE(s.EndsAtOnce());
}

// What the program has put up, it takes down as it ends; a run that could not (killed) has the
// next one take it down, and a memory that is damaged or not a file holds nothing back.
TEST(DesktopNotice, IsWithdrawnAtTheEndAndANewStartReplacesWhatAKilledRunLeft) {
    TALMO_NEED_NOTIFICATION_SERVER();
    SessionBus bus;
    ASSERT_FALSE(bus.address().empty());
    ASSERT_TRUE(bus.StartServer());
    ASSERT_TRUE(bus.StartRecording());
    testsupport::TempDir runtime;
    const std::string memory = runtime.path() + "/talmo-notices";

    // SIGTERM and the window manager's close: withdrawn within the second that the ending has.
    uint32_t shown = 0;
    for (const bool fBySignal : {true, false}) {
        SCOPED_TRACE(fBySignal ? "SIGTERM" : "WM_DELETE_WINDOW");
        const size_t before = bus.Notifies().size();
        Session s(bus.address(), AlarmOptions(), runtime.path(), 80);
        ASSERT_TRUE(s.started()) << s.process().Stderr();
        const std::vector<NotifyCall> calls = WaitForNotifies(bus, before + 1, 10s);
        ASSERT_EQ(calls.size(), before + 1) << s.process().Stderr();
        shown = calls[before].id;
        EXPECT_TRUE(fBySignal ? s.EndsAtOnce() : s.ClosesAtOnce());
        EXPECT_TRUE(Has(bus.Closes(), shown)) << "withdrawn before the end";
        EXPECT_FALSE(std::filesystem::exists(memory)) << "nothing left to remember";
    }

    // SIGKILL leaves the notice up; the next start takes it down, though it warns of nothing.
    {
        Session s(bus.address(), AlarmOptions(), runtime.path(), 80);
        ASSERT_TRUE(s.started()) << s.process().Stderr();
        const std::vector<NotifyCall> calls = WaitForNotifies(bus, 3, 10s);
        ASSERT_EQ(calls.size(), 3u) << s.process().Stderr();
        shown = calls[2].id;
        EXPECT_TRUE(WaitFor([&] { return std::filesystem::exists(memory); }, 5s));
        s.process().Signal(SIGKILL);
        s.process().Wait(5s);
    }
    EXPECT_FALSE(Has(bus.Closes(), shown));
    {
        Session s(bus.address(), AlarmOptions(), runtime.path(), 300);
        ASSERT_TRUE(s.started()) << s.process().Stderr();
        EXPECT_TRUE(WaitFor([&] { return Has(bus.Closes(), shown); }, 5s)) << s.process().Stderr();
        EXPECT_TRUE(s.EndsAtOnce());
    }
    EXPECT_EQ(bus.Notifies().size(), 3u);

    // A damaged memory, or a FIFO in its place: a notice as usual, and no hold on the start.
    for (const char* pszKind : {"damaged", "fifo"}) {
        SCOPED_TRACE(pszKind);
        std::filesystem::remove(memory);
        if (std::string(pszKind) == "fifo")
            ASSERT_EQ(mkfifo(memory.c_str(), 0600), 0);
        else
            std::ofstream(memory) << "0123456789abcdef0123456789abcdef :1.7 12 x\n\x01\xff";
        const size_t before = bus.Notifies().size();
        Session s(bus.address(), AlarmOptions(), runtime.path(), 80);
        ASSERT_TRUE(s.started()) << s.process().Stderr();
        EXPECT_EQ(WaitForNotifies(bus, before + 1, 10s).size(), before + 1) << s.process().Stderr();
        EXPECT_TRUE(s.EndsAtOnce());
    }
}

// Another program on the bus can send what the server sends; the program believes only the
// server, and the bus itself about who the server is.
TEST(DesktopNotice, SignalsForgedByAnotherProgramAreIgnored) {
    TALMO_NEED_NOTIFICATION_SERVER();
    SessionBus bus;
    ASSERT_FALSE(bus.address().empty());
    ASSERT_TRUE(bus.StartServer(ClickChooses("settings")));
    ASSERT_TRUE(bus.StartRecording());
    Session s(bus.address());
    ASSERT_TRUE(s.started()) << s.process().Stderr();
    s.host().SetFreeMb(80);
    const std::vector<NotifyCall> calls = WaitForNotifies(bus, 1, 10s);
    ASSERT_EQ(calls.size(), 1u) << s.process().Stderr();
    const std::string id = "uint32:" + std::to_string(calls[0].id);
    const std::string talmo = bus.NotifySender();
    ASSERT_FALSE(talmo.empty());
    const std::string path = "/org/freedesktop/Notifications", iface = "org.freedesktop.Notifications";
    struct Forgery {
        const char* pszName;
        std::vector<std::string> args;
    } const forgeries[] = {
        {"NotificationClosed",
         {"--type=signal", "--dest=" + talmo, path, iface + ".NotificationClosed", id, "uint32:2"}},
        {"NameOwnerChanged",
         {"--type=signal", "--dest=" + talmo, "/org/freedesktop/DBus",
          "org.freedesktop.DBus.NameOwnerChanged", "string:" + iface, "string::1.1", "string:"}},
        {"ActionInvoked",
         {"--type=signal", "--dest=" + talmo, path, iface + ".ActionInvoked", id, "string:settings"}},
    };
    for (const Forgery& f : forgeries) {
        SCOPED_TRACE(f.pszName);
        EXPECT_TRUE(bus.Send(f.args));
        EXPECT_FALSE(s.ShowsWindow("TALMO Settings", 500ms)) << "a forged action believed";
    }
    // The notice is still the program's, as the server has it (neither the forged close nor the
    // forged change of owner was believed): the server's own action counts.
    ASSERT_TRUE(ChooseOnThePopup(bus, "settings"));
    EXPECT_TRUE(s.ShowsWindow("TALMO Settings")) << s.process().Stderr();
    EXPECT_EQ(bus.Notifies().size(), 1u) << "a forged close or owner change made the notice go out again";
    EXPECT_TRUE(s.EndsAtOnce());
}

// A server whose answer to Notify is not an id: said once, the server asked afresh, the notice
// sent again as new once, and no more until the program posts again.
TEST(DesktopNotice, AnAnswerThatIsNotAnIdIsSaidOnceAndTheServerAskedAfresh) {
    TALMO_NEED_SESSION_BUS();
    SessionBus bus;
    ASSERT_FALSE(bus.address().empty());
    ASSERT_TRUE(bus.StartRecording());
    ChildProcess::Options o;
    o.env["DBUS_SESSION_BUS_ADDRESS"] = bus.address();
    ChildProcess standin(std::string(TALMO_BIN_DIR) + "/notify_standin", o);
    ASSERT_TRUE(WaitFor([&] { return standin.Stdout().find("ready") != std::string::npos; }, 5s))
        << standin.Stderr();
    Session s(bus.address());
    ASSERT_TRUE(s.started()) << s.process().Stderr();
    s.host().SetFreeMb(80);
    const auto count = [](const std::string& text, const std::string& what) {
        size_t n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            n++;
        return n;
    };
    EXPECT_TRUE(WaitFor([&] { return count(standin.Stdout(), "notify") >= 2; }, 5s)) << s.process().Stderr();
    std::this_thread::sleep_for(1s); // a loop of posts would show by now
    EXPECT_EQ(count(standin.Stdout(), "notify"), 2u);
    size_t asked = 0, notifiesAfterAsking = 0;
    for (const auto& m : bus.Messages()) {
        if (m.type != "method call") continue;
        if (m.member == "GetCapabilities") asked++;
        if (m.member == "Notify" && asked >= 2) notifiesAfterAsking++;
    }
    EXPECT_GE(asked, 2u) << "the server asked afresh";
    EXPECT_EQ(notifiesAfterAsking, 1u) << "sent again only after the server was asked";
    for (const NotifyCall& c : bus.Notifies())
        EXPECT_EQ(c.replaces, 0u) << "no id was had";
    EXPECT_EQ(count(s.process().Stderr(), "cannot be read"), 1u) << s.process().Stderr();
    EXPECT_TRUE(s.EndsAtOnce());
}

// A bus that stops and starts again at the same address: the notice still wanted is back
// within seconds, without waiting for a retry's time.
TEST(DesktopNotice, ComesBackWithinSecondsOfTheBusComingBack) {
    TALMO_NEED_NOTIFICATION_SERVER();
    SessionBus bus(true);
    ASSERT_FALSE(bus.address().empty());
    ASSERT_TRUE(bus.StartServer());
    ASSERT_TRUE(bus.StartRecording());
    Session s(bus.lasting_address());
    ASSERT_TRUE(s.started()) << s.process().Stderr();
    s.host().SetFreeMb(80);
    ASSERT_EQ(WaitForNotifies(bus, 1, 10s).size(), 1u) << s.process().Stderr();

    ASSERT_TRUE(bus.Restart());
    EXPECT_TRUE(WaitFor(
        [&] { return s.process().Stderr().find("the session bus went away") != std::string::npos; }, 5s))
        << s.process().Stderr();
    ASSERT_TRUE(bus.StartRecording());
    ASSERT_TRUE(bus.StartServer());
    const std::vector<NotifyCall> calls = WaitForNotifies(bus, 1, 5s);
    ASSERT_EQ(calls.size(), 1u) << s.process().Stderr();
    EXPECT_EQ(calls[0].summary, "Swap space is running out");
    EXPECT_TRUE(s.EndsAtOnce());
}

// A warning sound that cannot play (here: a sound driver that does not exist) is said once on
// standard error, not at every alert, and holds neither the alarm nor the ending.
TEST(WarningSound, ThatCannotPlayIsSaidOnceAndHoldsNothing) {
    testsupport::TempDir runtime;
    Session s("", AlarmOptions(), runtime.path(), 300, {{"CANBERRA_DRIVER", "no-such-driver"}});
    ASSERT_TRUE(s.started()) << s.process().Stderr();
    const auto said = [&] {
        const std::string err = s.process().Stderr();
        size_t n = 0;
        for (size_t at = err.find("no warning sound: "); at != std::string::npos;
             at = err.find("no warning sound: ", at + 1))
            n++;
        return n;
    };
    for (uint64_t ulFreeMb : {80u, 70u}) { // two alerts, the space back above the threshold between
        s.host().SetFreeMb(300);
        EXPECT_TRUE(s.Shows(Ink::Black));
        s.host().SetFreeMb(ulFreeMb);
        EXPECT_TRUE(s.Shows(Ink::Red)) << s.process().Stderr();
        EXPECT_TRUE(WaitFor([&] { return said() > 0; }, 5s)) << s.process().Stderr();
    }
    EXPECT_EQ(said(), 1u) << s.process().Stderr();
    EXPECT_TRUE(s.EndsAtOnce());
}

// The figures at each level: black above the warning level (its default, 20 % of 400 MB, 80
// MB), amber at it, red at the alarm's threshold (40 MB here), and back as the space recovers
// past each level's margin (a tenth of it, at least 1 MB).
TEST(FigureColours, FollowTheLevelOfTheFreeSpace) {
    OPTIONSREC options = AlarmOptions();
    options.ulMinFreeMB = 40;
    Session s("", options);
    ASSERT_TRUE(s.started()) << s.process().Stderr();
    struct Step {
        uint64_t ulFreeMb;
        Ink ink;
    } const steps[] = {
        {300, Ink::Black}, {75, Ink::Amber}, {35, Ink::Red},   {43, Ink::Red},
        {50, Ink::Amber},  {85, Ink::Amber}, {90, Ink::Black},
    };
    for (const Step& step : steps) {
        s.host().SetFreeMb(step.ulFreeMb);
        EXPECT_TRUE(s.Shows(step.ink))
            << step.ulFreeMb << " MB free: " << Name(step.ink) << " expected, " << Name(s.Now()) << " shown";
        // A colour that flickers back would show within a few cycles.
        std::this_thread::sleep_for(300ms);
        EXPECT_EQ(Name(s.Now()), Name(step.ink)) << step.ulFreeMb << " MB free";
    }
    EXPECT_TRUE(s.EndsAtOnce());
}

} // namespace
