// The program talmo: its options, start-up, the message loop on the main thread, tear-down.
#include <unistd.h>

#include "command_line.h"
#include "host/hsys.h"
#include "host/hwin_display.h"
#include "host/hwin_queue.h"
#include "startup.h"

// The host library never ends the process: it asks the program, which ends at once, without the
// exit handlers that would touch a display that is lost or a thread that is stuck.
static void EndProcess(int status) {
    _exit(status);
}

int main(int argc, char** argv) {
    hsys_set_identity("talmo", "TALMO_HOST");
    // --help, --version, --autostart and --csv do their work without a window.
    const char* pszArg = nullptr;
    TALMOOPTION opt = ParseOption(argc, argv, &pszArg);
    if (opt != OPT_NONE) return RunOption(opt, pszArg);
    // From here on SIGTERM and SIGINT end talmo within the deadline, whatever it is doing.
    hwin_end_within(END_DEADLINE_MS, EndProcess);
    SWITCHES sw;
    ParseSwitches(argc, argv, &sw, stderr);
    TALMOSESSION session{};
    if (!StartTalmo(&sw, &session)) return 1;
    HwMessage m;
    while (hwin_get_message(&m))
        hwin_dispatch(&m);
    return EndTalmo(&session);
}
