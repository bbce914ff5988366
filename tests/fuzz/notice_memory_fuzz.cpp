// Fuzz target of the notices' memory file: whatever the file holds, the parser takes it whole
// or not at all, and what it takes, written back, is the file's text exactly.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "notify_internal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    notify::Remembered r;
    r.owner = "left from before";
    if (!notify::parse_memory(text, &r)) {
        if (!r.owner.empty() || !r.bus_id.empty() || !r.ids.empty()) std::abort(); // nothing half-taken
        return 0;
    }
    if (r.ids.empty() || r.ids.size() > HN_SLOTS) std::abort();
    std::string again = r.bus_id + " " + r.owner;
    for (uint32_t id : r.ids) {
        if (id == 0) std::abort();
        again += " " + std::to_string(id);
    }
    again += "\n";
    if (again != text) std::abort();
    return 0;
}
