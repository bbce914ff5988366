// The bus library, loaded when the first notice needs the bus: a program that never warns
// keeps it out of its memory.
#include <dlfcn.h>

#include "host_report.h"
#include "notify_internal.h"

namespace notify {
namespace {

BusLibrary g_library;
bool g_tried = false, g_loaded = false;

} // namespace

const BusLibrary& sd() {
    return g_library;
}

const BusLibrary* bus_library() {
    if (g_tried) return g_loaded ? &g_library : nullptr;
    g_tried = true;
    void* handle = dlopen("libsystemd.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        hsys_detail::report("no desktop notices: the bus library cannot be loaded (%s); the alarm rings the "
                            "bell alone",
                            why ? why : "libsystemd.so.0 not found");
        return nullptr;
    }
    BusLibrary lib;
    const char* missing = nullptr;
#define TALMO_SD_BUS_LOOKUP(name)                                                                            \
    lib.name = reinterpret_cast<decltype(lib.name)>(dlsym(handle, "sd_bus_" #name));                         \
    if (!lib.name && !missing) missing = "sd_bus_" #name;
    TALMO_SD_BUS_FUNCTIONS(TALMO_SD_BUS_LOOKUP)
#undef TALMO_SD_BUS_LOOKUP
    if (missing) {
        hsys_detail::report("no desktop notices: the bus library has no %s; the alarm rings the bell alone",
                            missing);
        dlclose(handle);
        return nullptr;
    }
    g_library = lib; // the library stays loaded for the rest of the run
    g_loaded = true;
    return &g_library;
}

} // namespace notify
