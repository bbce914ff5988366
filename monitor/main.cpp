// The program talmo: its options, start-up, the message loop on the main thread, tear-down.
#include "command_line.h"
#include "host/hsys.h"
#include "host/hwin_display.h"
#include "host/hwin_queue.h"
#include "startup.h"

int main(int argc, char** argv) {
    hsys_set_identity("talmo", "TALMO_HOST");
    // --help, --version, --autostart and --csv do their work without a window.
    const char* pszArg = nullptr;
    TALMOOPTION opt = ParseOption(argc, argv, &pszArg);
    if (opt != OPT_NONE) return RunOption(opt, pszArg);
    // From here on SIGTERM and SIGINT end talmo within the deadline, whatever it is doing.
    hwin_end_within(END_DEADLINE_MS);
    SWITCHES sw;
    ParseSwitches(argc, argv, &sw, stderr);
    TALMOSESSION session{};
    if (!StartTalmo(&sw, &session)) return 1;
    HwMessage m;
    while (hwin_get_message(&m))
        hwin_dispatch(&m);
    return EndTalmo(&session);
}
