// The far side of the test of event names across processes: `host_event_child NAME once|hold`
// creates the named event semaphore and prints one letter, K created, D the name is another
// process's, E another error. With hold it keeps what it created until it is killed.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/hsys.h"
#include "host/hthread.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: host_event_child NAME once|hold\n");
        return 2;
    }
    hsys_set_identity("talmo", "TALMO_HOST");
    HSEMEVENT ev = nullptr;
    const int rc = hsem_event_create(argv[1], false, &ev);
    std::printf("%c\n", rc == 0 ? 'K' : rc == HSEM_ERR_DUPLICATE_NAME ? 'D' : 'E');
    std::fflush(stdout);
    if (rc == 0 && std::strcmp(argv[2], "hold") == 0)
        for (;;)
            ::pause();
    // Ends without closing the event and without exit handlers, as a copy that is killed does.
    std::_Exit(0);
}
