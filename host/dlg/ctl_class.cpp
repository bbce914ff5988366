// The dialog controls as built-in window classes: found by layout kind or by name.
#include "ctl_class.h"

#include "host/hdlg.h"
#include "win_table.h"

namespace winsys {
namespace {

// Ties each layout kind to the accessor of its window class, and the functions below search the
// table in either direction. It holds functions rather than objects because each class is a local
// static, built on first call.
struct KindClass {
    uint16_t kind;
    const WinClass& (*cls)();
};

constexpr KindClass kKinds[] = {
    {HW_CTL_STATIC, static_class}, {HW_CTL_GROUPBOX, groupbox_class},     {HW_CTL_CHECKBOX, checkbox_class},
    {HW_CTL_RADIO, radio_class},   {HW_CTL_PUSHBUTTON, pushbutton_class}, {HW_CTL_ENTRY, entry_class},
    {HW_CTL_SPIN, spin_class},     {HW_CTL_NOTEBOOK, notebook_class},
};

} // namespace

const WinClass* control_class(uint16_t kind) {
    for (const KindClass& k : kKinds) {
        if (k.kind == kind) return &k.cls();
    }
    return nullptr;
}

// Compares class addresses, so a window of another class is no control even if it bears the same
// name.
bool is_control(const WinRec& rec) {
    for (const KindClass& k : kKinds) {
        if (rec.cls == &k.cls()) return true;
    }
    return false;
}

uint16_t control_kind(HWIN win) {
    WinRec* r = table_find_own(win);
    for (const KindClass& k : kKinds) {
        if (r && r->cls == &k.cls()) return k.kind;
    }
    return 0;
}

} // namespace winsys
