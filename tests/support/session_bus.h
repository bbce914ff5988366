// A session bus of the test's own: dbus-daemon with nothing to start on demand, a notification
// server (dunst) on the test's X server, and the record of what went over the bus
// (dbus-monitor), read back as messages.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "child_process.h"
#include "run_provides.h"

// At the start of a test with a SessionBus: skips it (fails it where tools/test provides
// everything) when a program the bus runs is not installed; with the notification server, dunst
// too.
#define TALMO_NEED_SESSION_BUS()                                                                             \
    TALMO_NEED_PROGRAMS({"dbus-daemon", "a session bus"}, {"dbus-send", "a second connection to the bus"},   \
                        {"dbus-monitor", "the record of the bus"})
#define TALMO_NEED_NOTIFICATION_SERVER()                                                                     \
    TALMO_NEED_PROGRAMS({"dbus-daemon", "a session bus"}, {"dbus-send", "a second connection to the bus"},   \
                        {"dbus-monitor", "the record of the bus"}, {"dunst", "a notification server"})

namespace testsupport {

// An argument as dbus-monitor prints it: a value, or the values inside an array or structure.
struct BusArg {
    std::string value;
    std::vector<std::string> items;
};

struct BusMessage {
    std::string type; // "method call", "method return", "error", "signal"
    std::string member, sender, destination;
    uint32_t serial = 0, reply_serial = 0;
    std::vector<BusArg> args;
};

// A Notify call, with the id the server answered (0 while none came).
struct NotifyCall {
    std::string app, icon, summary, body, desktop_entry;
    uint32_t replaces = 0, id = 0;
    int urgency = -1;
    int timeout = -2;                 // the expire timeout asked for, ms (-1: the server's own)
    std::vector<std::string> actions; // keys and labels, in turn
};

class SessionBus {
  public:
    // address() is empty when the daemon did not start. At a fixed path, the daemon listens at
    // one socket that a daemon started again takes anew (Restart).
    explicit SessionBus(bool atFixedPath = false);
    ~SessionBus();
    SessionBus(const SessionBus&) = delete;
    SessionBus& operator=(const SessionBus&) = delete;

    const std::string& address() const { return address_; }
    // The address without the daemon's guid: one that a daemon started again answers too.
    std::string lasting_address() const { return address_.substr(0, address_.find(',')); }
    // dunst on $DISPLAY, with the rules `rules` added to its configuration; true once it owns
    // the notification server's name.
    bool StartServer(const std::string& rules = "");
    // The server killed at once, as a crash takes it.
    void KillServer();
    // dbus-monitor; true once it records.
    bool StartRecording();
    std::vector<BusMessage> Messages() const;
    std::vector<NotifyCall> Notifies() const;
    // The arguments of every CloseNotification.
    std::vector<uint32_t> Closes() const;
    bool HasOwner(const std::string& name);
    // The daemon stopped, with its server and its record, and started again at the same
    // address; true once it answers.
    bool Restart();
    // dbus-send on the bus with `args` (a second connection of the bus); true when it went.
    bool Send(const std::vector<std::string>& args);
    // The unique name of the sender of the first Notify, "" while none came.
    std::string NotifySender() const;

  private:
    bool StartDaemon();
    TempDir dir_;
    std::string address_;
    std::unique_ptr<ChildProcess> daemon_, server_, monitor_;
};

// Parses what dbus-monitor printed.
std::vector<BusMessage> ParseBusMonitor(const std::string& text);

} // namespace testsupport
