// A notification server that answers Notify with a text where the notice's id belongs: it owns
// the server's name on the bus of DBUS_SESSION_BUS_ADDRESS, says "ready" once it does, and
// "notify" for every Notify it answers, until it is ended.
#include <systemd/sd-bus.h>

#include <cstdio>

namespace {

int Capabilities(sd_bus_message* m, void*, sd_bus_error*) {
    return sd_bus_reply_method_return(m, "as", 2, "actions", "body");
}

int Information(sd_bus_message* m, void*, sd_bus_error*) {
    return sd_bus_reply_method_return(m, "ssss", "standin", "tests", "1", "1.2");
}

int Notify(sd_bus_message* m, void*, sd_bus_error*) {
    std::printf("notify\n");
    std::fflush(stdout);
    return sd_bus_reply_method_return(m, "s", "not an id");
}

int Close(sd_bus_message* m, void*, sd_bus_error*) {
    return sd_bus_reply_method_return(m, "");
}

const sd_bus_vtable kVtable[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_METHOD("GetCapabilities", "", "as", Capabilities, 0),
    SD_BUS_METHOD("GetServerInformation", "", "ssss", Information, 0),
    SD_BUS_METHOD("Notify", "susssasa{sv}i", "s", Notify, 0),
    SD_BUS_METHOD("CloseNotification", "u", "", Close, 0),
    SD_BUS_VTABLE_END,
};

} // namespace

int main() {
    sd_bus* bus = nullptr;
    if (sd_bus_open_user(&bus) < 0) return 1;
    if (sd_bus_add_object_vtable(bus, nullptr, "/org/freedesktop/Notifications",
                                 "org.freedesktop.Notifications", kVtable, nullptr) < 0)
        return 1;
    if (sd_bus_request_name(bus, "org.freedesktop.Notifications", 0) < 0) return 1;
    std::printf("ready\n");
    std::fflush(stdout);
    for (;;) {
        const int r = sd_bus_process(bus, nullptr);
        if (r < 0) return 1;
        if (r == 0 && sd_bus_wait(bus, UINT64_MAX) < 0) return 1;
    }
}
