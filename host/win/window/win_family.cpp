// A window's data, id and family: reads of its record that any thread may make.
#include "win_table.h"

using namespace winsys;

// Each accessor here passes a short lambda to table_read, which runs it on the window's record.
// The result starts as 0 or null, and the caller gets that if the lambda never ran.
// hwin_child_by_id walks several records and so holds the table's mutex itself.
int hwin_is_window(HWIN win) {
    return table_read(win, [](WinRec&) {}) ? 1 : 0;
}

void* hwin_query_ptr(HWIN win, int offset) {
    void* out = nullptr;
    table_read(win, [&](WinRec& r) {
        size_t slot = static_cast<size_t>(offset) / sizeof(uintptr_t);
        // The offset counts bytes: with 8-byte pointers, 16 is slot 2 and 12 is refused.
        if (offset >= 0 && offset % sizeof(uintptr_t) == 0 && slot < r.data_slots)
            out = reinterpret_cast<void*>(r.data[slot].load(std::memory_order_acquire));
    });
    return out;
}

int hwin_set_ptr(HWIN win, int offset, void* ptr) {
    int ok = 0;
    table_read(win, [&](WinRec& r) {
        size_t slot = static_cast<size_t>(offset) / sizeof(uintptr_t);
        if (offset < 0 || offset % sizeof(uintptr_t) != 0 || slot >= r.data_slots) return;
        // Pairs with the acquire load in hwin_query_ptr: a thread that reads the pointer also sees
        // what was written behind it beforehand.
        r.data[slot].store(reinterpret_cast<uintptr_t>(ptr), std::memory_order_release);
        ok = 1;
    });
    return ok;
}

HWIN hwin_parent(HWIN win) {
    HWIN p = 0;
    table_read(win, [&](WinRec& r) { p = r.parent; });
    return p;
}

HWIN hwin_owner(HWIN win) {
    HWIN o = 0;
    table_read(win, [&](WinRec& r) { o = r.owner; });
    return o;
}

uint16_t hwin_id(HWIN win) {
    uint16_t id = 0;
    table_read(win, [&](WinRec& r) { id = r.id; });
    return id;
}

HWIN hwin_child_by_id(HWIN parent, uint16_t id) {
    std::lock_guard lock(table_mutex());
    WinRec* p = table_find_locked(parent);
    if (!p) return 0;
    for (HWIN c : p->children) {
        WinRec* r = table_find_locked(c);
        // A child being destroyed is passed over, so a newer sibling with the same id is found
        // instead.
        if (r && r->id == id && !r->destroying) return c;
    }
    return 0;
}
