// Window classes: registered ones with a procedure, built-in ones with a widget factory too.
#include "win_class.h"
#include "host_report.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>

#include "win_client_widget.h"
#include "win_frame.h"
#include "win_frame_controls.h"
#include "win_menu.h"
#include "win_window.h"

namespace winsys {
namespace {

// Nothing here erases or replaces an entry, and each class sits in its own heap object, so a
// WinClass pointer handed out by class_find stays valid after the mutex is released and while the
// map grows. The transparent std::less<> lets a string_view be looked up without building a
// std::string.
struct Registry {
    std::mutex mutex;
    std::map<std::string, std::unique_ptr<WinClass>, std::less<>> classes;
};

// Allocated once and not deleted, so class pointers still held while static objects are being
// destroyed do not dangle.
Registry& registry() {
    static Registry* r = new Registry;
    return *r;
}

// The window system's own built-in classes; the dialog manager's controls are created from
// their layout kind, never by name.
const WinClass* builtin_class(std::string_view name) {
    for (const WinClass* c : {&frame_class(), &titlebar_class(), &sysmenu_class(), &minbutton_class()}) {
        if (c->name == name) return c;
    }
    return nullptr;
}

} // namespace

const WinClass* class_find(const char* name) {
    if (!name || !*name) return nullptr;
    // The first character alone picks the set to search. A name with '#' does not fall back to the
    // registry, and hwin_register_class refuses such names, so a registered class cannot shadow a
    // built-in one.
    if (name[0] == '#') return builtin_class(name);
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    auto it = r.classes.find(std::string_view(name));
    return it == r.classes.end() ? nullptr : it->second.get();
}

} // namespace winsys

using namespace winsys;

int hwin_register_class(const char* name, HwProc proc, uint32_t class_style, uint16_t data_bytes) {
    if (!name || !*name || name[0] == '#' || !proc) {
        hsys_detail::report("cannot register window class \"%s\": %s", name ? name : "",
                            !proc ? "no window procedure" : "invalid name");
        return 0;
    }
    Registry& r = registry();
    // Held from the lookup through the emplace, so two threads registering the same name cannot
    // both find it absent.
    std::lock_guard lock(r.mutex);
    auto it = r.classes.find(std::string_view(name));
    if (it != r.classes.end()) {
        // The same registration again is harmless; another one would change live windows.
        const WinClass& c = *it->second;
        if (c.proc == proc && c.style == class_style && c.data_bytes == data_bytes) return 1;
        hsys_detail::report("window class \"%s\" is already registered differently", name);
        return 0;
    }
    auto c = std::make_unique<WinClass>();
    c->name = name;
    c->proc = proc;
    c->style = class_style;
    c->data_bytes = data_bytes;
    c->factory = make_client_widget;
    // Moving the unique_ptr leaves the WinClass where it is, so the reference to c->name stays
    // readable while the map copies it into the key.
    r.classes.emplace(c->name, std::move(c));
    return 1;
}

HWIN hwin_create(HWIN parent, const char* class_name, const char* text, uint32_t style, int32_t x, int32_t y,
                 int32_t cx, int32_t cy, HWIN owner, uint16_t id, void* create_data) {
    const WinClass* cls = class_find(class_name);
    // A frame class is refused with the same report as an unknown name, so this call does not
    // create frames.
    if (!cls || cls->is_frame) {
        hsys_detail::report("cannot create a window: no window class \"%s\"", class_name ? class_name : "");
        return 0;
    }
    CreateArgs a;
    // A parent of 0 means the desktop, which makes the window top-level.
    a.parent = parent ? parent : HWIN_DESKTOP;
    a.cls = cls;
    a.text = text;
    a.style = style;
    a.x = x, a.y = y, a.cx = cx, a.cy = cy;
    a.owner = owner;
    a.id = id;
    a.create_data = create_data;
    return window_create(std::move(a));
}
