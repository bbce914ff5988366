// A session bus of the test's own: dbus-daemon with nothing to start on demand, a notification
// server (dunst) on the test's X server, and the record of what went over the bus
// (dbus-monitor), read back as messages.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "child_process.h"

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
    std::vector<std::string> actions; // keys and labels, in turn
};

class SessionBus {
  public:
    SessionBus(); // address() is empty when the daemon did not start
    ~SessionBus();
    SessionBus(const SessionBus&) = delete;
    SessionBus& operator=(const SessionBus&) = delete;

    const std::string& address() const { return address_; }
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

  private:
    TempDir dir_;
    std::string address_;
    std::unique_ptr<ChildProcess> daemon_, server_, monitor_;
};

// Parses what dbus-monitor printed.
std::vector<BusMessage> ParseBusMonitor(const std::string& text);

} // namespace testsupport
