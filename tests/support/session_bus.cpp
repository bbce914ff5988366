// A session bus of the test's own, its notification server and its record.
#include "session_bus.h"

#include <signal.h>

#include <chrono>
#include <fstream>
#include <sstream>

#include "x_server.h"

namespace testsupport {
namespace {

using namespace std::chrono_literals;

// Nothing is started on demand: a test without a server has none.
constexpr const char* kBusConfig =
    R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=DIR</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";

// The search starts again at the front after each replacement, so `with` must not contain `what`,
// or the loop never ends.
std::string Replace(std::string text, const std::string& what, const std::string& with) {
    for (size_t at; (at = text.find(what)) != std::string::npos;)
        text.replace(at, what.size(), with);
    return text;
}

// The value after "key=" in a header line, up to a space or a semicolon.
std::string Field(const std::string& line, const std::string& key) {
    // The space before the key keeps "serial" from matching inside "reply_serial=": a line with "
    // reply_serial=7" has no " serial=".
    const size_t at = line.find(" " + key + "=");
    if (at == std::string::npos) return "";
    // Skips the space, the key and the equals sign. In " serial=7 path=/x" the value starts 8
    // characters after the match and ends before the next space, giving "7"; a field at the line's
    // end runs to the end.
    const size_t from = at + key.size() + 2;
    const size_t to = line.find_first_of(" ;", from);
    return line.substr(from, to == std::string::npos ? std::string::npos : to - from);
}

// A value line ("string "text"", "variant    byte 2", "uint32 7"): the value alone.
std::string Value(std::string line) {
    line.erase(0, line.find_first_not_of(' '));
    if (line.rfind("variant", 0) == 0) {
        line.erase(0, 7);
        line.erase(0, line.find_first_not_of(' '));
    }
    // Only the first space parts type from value, so a text with spaces stays whole: "variant
    // byte 2" has become "byte 2" by now and gives "2".
    const size_t space = line.find(' ');
    std::string value = space == std::string::npos ? "" : line.substr(space + 1);
    if (line.rfind("string ", 0) == 0 && value.size() >= 2) value = value.substr(1, value.size() - 2);
    return value;
}

} // namespace

// A line that starts at column zero opens a message, and indented lines add to the last one.
// Values outside brackets become arguments of their own; everything inside brackets, however deep,
// is flattened into the items of one argument. A hints array with one entry, urgency as byte 2,
// gives the items "urgency" and "2".
std::vector<BusMessage> ParseBusMonitor(const std::string& text) {
    std::vector<BusMessage> messages;
    std::istringstream in(text);
    std::string line;
    int depth = 0;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        if (line[0] != ' ') {
            for (const char* type : {"method call", "method return", "error", "signal"}) {
                if (line.rfind(type, 0) != 0) continue;
                BusMessage m;
                m.type = type;
                m.member = Field(line, "member");
                m.sender = Field(line, "sender");
                m.destination = Field(line, "destination");
                // A field that is absent gives an empty text and so 0, which is no valid serial on
                // D-Bus.
                m.serial = static_cast<uint32_t>(std::strtoul(Field(line, "serial").c_str(), nullptr, 10));
                m.reply_serial =
                    static_cast<uint32_t>(std::strtoul(Field(line, "reply_serial").c_str(), nullptr, 10));
                messages.push_back(m);
                break;
            }
            // Brackets left open in one message must not swallow the arguments of the next.
            depth = 0;
            continue;
        }
        if (messages.empty()) continue;
        std::vector<BusArg>& args = messages.back().args;
        const char last = line.back();
        if (last == '[' || last == '(') {
            // Only the outermost bracket adds an argument; a "dict entry(" inside an "array ["
            // just raises the depth. This also ensures that args.back() exists whenever depth is
            // above 0.
            if (depth++ == 0) args.push_back({});
            continue;
        }
        const size_t first = line.find_first_not_of(' ');
        if (first == std::string::npos) continue; // a line of a text that spans lines
        const std::string trimmed = line.substr(first);
        if (trimmed == "]" || trimmed == ")") {
            if (depth > 0) depth--;
            continue;
        }
        if (depth == 0)
            args.push_back({Value(line), {}});
        else
            args.back().items.push_back(Value(line));
    }
    return messages;
}

SessionBus::SessionBus(bool atFixedPath) {
    std::string config = Replace(kBusConfig, "DIR", dir_.path());
    // With dir= the daemon picks a socket name itself at each start; with path= the name stays,
    // which Restart needs to get the same address back. This looks for the text that the first
    // Replace produced, so it has to come second.
    if (atFixedPath) config = Replace(config, "unix:dir=" + dir_.path(), "unix:path=" + dir_.path() + "/bus");
    std::ofstream(dir_.path() + "/bus.conf") << config;
    StartDaemon();
}

// The server and the monitor belong to the old bus and go with it, and so does the record:
// StartServer and StartRecording have to be called again afterwards.
bool SessionBus::Restart() {
    monitor_.reset();
    server_.reset();
    if (daemon_) daemon_->Signal(SIGTERM);
    if (daemon_) daemon_->Wait(5s);
    // Taken before StartDaemon clears address_. The part after the comma holds a guid that is new
    // at each start, so only the part before it is compared.
    const std::string was = address_.substr(0, address_.find(','));
    return StartDaemon() && address_.substr(0, address_.find(',')) == was;
}

// True only when dbus-send ended with 0 within five seconds. Without --print-reply in `args` it
// does not wait for an answer, so true then says only that the message was sent.
bool SessionBus::Send(const std::vector<std::string>& args) {
    ChildProcess::Options o;
    o.args = {"--bus=" + address_};
    o.args.insert(o.args.end(), args.begin(), args.end());
    ChildProcess p(FindProgram("dbus-send"), o);
    const std::optional<int> status = p.Wait(5s);
    return status && *status == 0;
}

std::string SessionBus::NotifySender() const {
    for (const BusMessage& m : Messages())
        if (m.type == "method call" && m.member == "Notify") return m.sender;
    return "";
}

bool SessionBus::StartDaemon() {
    address_.clear();
    ChildProcess::Options o;
    // Without forking, the child is the daemon itself, so signals to daemon_ reach it.
    o.args = {"--config-file=" + dir_.path() + "/bus.conf", "--nofork", "--print-address=1"};
    daemon_ = std::make_unique<ChildProcess>(FindProgram("dbus-daemon"), o);
    // Waits for the whole line, as an address read halfway would be cut short; a daemon that has
    // ended stops the wait early.
    WaitFor([&] { return daemon_->Stdout().find('\n') != std::string::npos || !daemon_->Running(); }, 10s);
    const std::string out = daemon_->Stdout();
    if (out.find('\n') != std::string::npos) address_ = out.substr(0, out.find('\n'));
    return !address_.empty();
}

SessionBus::~SessionBus() {
    monitor_.reset();
    server_.reset();
    if (daemon_) daemon_->Signal(SIGTERM);
    // The daemon is waited for here because members, dir_ among them, are destroyed only after
    // this body.
    if (daemon_) daemon_->Wait(5s);
}

// Judges by the printed reply alone: a timeout or a bus that is gone prints no "boolean true" and
// counts as no owner.
bool SessionBus::HasOwner(const std::string& name) {
    ChildProcess::Options o;
    o.args = {"--bus=" + address_,     "--print-reply",
              "--reply-timeout=2000",  "--dest=org.freedesktop.DBus",
              "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner",
              "string:" + name};
    ChildProcess p(FindProgram("dbus-send"), o);
    p.Wait(5s);
    return p.Stdout().find("boolean true") != std::string::npos;
}

// `rules` follows the [global] section, so it can add settings there or open sections of its own.
// The server counts as ready once it owns the name on the bus.
bool SessionBus::StartServer(const std::string& rules) {
    const std::string config = dir_.path() + "/dunstrc";
    std::ofstream(config) << "[global]\n    font = DejaVu Sans 10\n    width = 400\n    origin = top-right\n "
                             "   offset = 10x10\n"
                          << rules;
    ChildProcess::Options o;
    o.args = {"-config", config};
    o.env["DBUS_SESSION_BUS_ADDRESS"] = address_;
    server_ = std::make_unique<ChildProcess>(FindProgram("dunst"), o);
    return WaitFor([&] { return HasOwner("org.freedesktop.Notifications") || !server_->Running(); }, 10s) &&
           server_->Running();
}

void SessionBus::KillServer() {
    if (!server_) return;
    server_->Signal(SIGKILL);
    server_->Wait(5s);
}

// Call it before the traffic of interest, since earlier messages are not recorded; a second call
// starts an empty record.
bool SessionBus::StartRecording() {
    ChildProcess::Options o;
    o.args = {"--address", address_};
    monitor_ = std::make_unique<ChildProcess>(FindProgram("dbus-monitor"), o);
    // Becoming a monitor, it loses its own name and says so.
    return WaitFor([&] { return monitor_->Stdout().find("member=NameLost") != std::string::npos; }, 10s);
}

// Parses the monitor's whole output anew at each call, so the result is a snapshot that later
// calls can extend.
std::vector<BusMessage> SessionBus::Messages() const {
    return monitor_ ? ParseBusMonitor(monitor_->Stdout()) : std::vector<BusMessage>{};
}

std::vector<NotifyCall> SessionBus::Notifies() const {
    const std::vector<BusMessage> messages = Messages();
    std::vector<NotifyCall> calls;
    for (const BusMessage& m : messages) {
        // Notify has eight arguments, with actions and hints counting as one each; a call that the
        // monitor has only partly written is passed over.
        if (m.type != "method call" || m.member != "Notify" || m.args.size() < 8) continue;
        NotifyCall c;
        c.app = m.args[0].value;
        c.replaces = static_cast<uint32_t>(std::strtoul(m.args[1].value.c_str(), nullptr, 10));
        c.icon = m.args[2].value;
        c.summary = m.args[3].value;
        c.body = m.args[4].value;
        c.actions = m.args[5].items;
        const std::vector<std::string>& hints = m.args[6].items;
        c.timeout = std::atoi(m.args[7].value.c_str());
        // Hints lie flat as key, value, key, value, so the step is two; this holds while each
        // value is a single plain one.
        for (size_t i = 0; i + 1 < hints.size(); i += 2) {
            if (hints[i] == "urgency") c.urgency = std::atoi(hints[i + 1].c_str());
            if (hints[i] == "desktop-entry") c.desktop_entry = hints[i + 1];
        }
        // Serials are counted per connection, so two clients can both use 7; the reply's
        // destination tells them apart. A reply with a text such as "not an id" gives id 0.
        for (const BusMessage& r : messages)
            if (r.type == "method return" && r.reply_serial == m.serial && r.destination == m.sender &&
                !r.args.empty())
                c.id = static_cast<uint32_t>(std::strtoul(r.args[0].value.c_str(), nullptr, 10));
        calls.push_back(c);
    }
    return calls;
}

// The ids that clients asked to close, in recorded order with repeats kept; signals from the
// server about closed notices do not count.
std::vector<uint32_t> SessionBus::Closes() const {
    std::vector<uint32_t> ids;
    for (const BusMessage& m : Messages())
        if (m.type == "method call" && m.member == "CloseNotification" && !m.args.empty())
            ids.push_back(static_cast<uint32_t>(std::strtoul(m.args[0].value.c_str(), nullptr, 10)));
    return ids;
}

} // namespace testsupport
