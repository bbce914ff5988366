// The program talmo: start-up, the message loop on the main thread, tear-down.
#include "host/hsys.h"
#include "startup.h"

int main(int argc, char** argv) {
    hsys_set_identity("talmo", "TALMO_HOST");
    SWITCHES sw;
    ParseSwitches(argc, argv, &sw);
    TALMOSESSION session{};
    if (!StartTalmo(&sw, &session)) return 1;
    HwMessage m;
    while (hwin_get_message(&m))
        hwin_dispatch(&m);
    return EndTalmo(&session);
}
