// The program's resource table: registered once at start-up, looked up by id.
#include <algorithm>
#include <atomic>
#include <cstring>

#include "host/hwin.h"

namespace {
// Only the pointer is kept, so the registered table and its strings must stay alive for as long as
// lookups can happen.
std::atomic<const HwResources*> g_resources{nullptr};
}

void hwin_set_program_resources(const HwResources* res) {
    g_resources.store(res, std::memory_order_release);
}

const HwResources* hwin_program_resources(void) {
    return g_resources.load(std::memory_order_acquire);
}

int hwin_load_string(uint16_t id, char* buf, size_t cb) {
    const HwResources* res = hwin_program_resources();
    if (!buf || cb == 0) return 0;
    buf[0] = '\0';
    for (size_t i = 0; res && i < res->string_count; ++i) {
        if (res->strings[i].id != id || !res->strings[i].text) continue;
        // One byte is left for the terminator: "Hello" into a 4-byte buffer gives "Hel" and
        // returns 3. The cut counts bytes, not characters.
        size_t n = std::min(std::strlen(res->strings[i].text), cb - 1);
        std::memcpy(buf, res->strings[i].text, n);
        buf[n] = '\0';
        return static_cast<int>(n);
    }
    return 0;
}
