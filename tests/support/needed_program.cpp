// Why a test cannot run here for want of a program it starts.
#include "needed_program.h"

#include "x_server.h"

namespace testsupport {
namespace {

// The Debian package of each program the tests start, all of them in tools/deps.sh test.
const char* PackageOf(const std::string& program) {
    static const struct {
        const char *program, *package;
    } kPackages[] = {
        {"openbox", "openbox"},       {"dbus-daemon", "dbus-daemon"},
        {"dbus-monitor", "dbus-bin"}, {"dbus-send", "dbus-bin"},
        {"dunst", "dunst"},           {"weston", "weston"},
        {"Xwayland", "xwayland"},     {"Xvfb", "xvfb"},
        {"xdotool", "xdotool"},
    };
    for (const auto& p : kPackages)
        if (program == p.program) return p.package;
    return nullptr;
}

} // namespace

std::string MissingProgram(std::initializer_list<NeededProgram> programs) {
    for (const NeededProgram& p : programs) {
        if (!FindProgram(p.name).empty()) continue;
        std::string why = std::string(p.name) + " is not installed: this test needs " + p.what;
        if (const char* package = PackageOf(p.name))
            why += std::string(" (Debian package ") + package + ", which tools/deps.sh test installs)";
        return why;
    }
    return "";
}

} // namespace testsupport
