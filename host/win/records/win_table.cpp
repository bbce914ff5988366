// The process-wide window table: 32-bit handles with a generation part.
#include "win_table.h"

#include <vector>

namespace winsys {
namespace {

// A handle is generation << 16 | slot. Generations start at 1, so no handle collides with
// HWIN_DESKTOP or any small value, and a freed slot's next generation makes old handles stale.
constexpr uint32_t kSlotBits = 16;
constexpr uint32_t kSlotMask = (1u << kSlotBits) - 1;
constexpr uint32_t kMaxSlots = kSlotMask;

struct Slot {
    uint16_t generation = 1;
    std::unique_ptr<WinRec> rec;
};

struct Table {
    std::mutex mutex;
    std::vector<Slot> slots{1}; // slot 0 is never used
    std::vector<uint32_t> free_slots;
};

Table& table() {
    static Table* t = new Table; // outlives every static destructor that might destroy windows
    return *t;
}

uint16_t next_generation(uint16_t g) {
    return g == 0xFFFF ? 1 : static_cast<uint16_t>(g + 1);
}

} // namespace

std::mutex& table_mutex() {
    return table().mutex;
}

WinRec* table_find_locked(HWIN win) {
    Table& t = table();
    uint32_t slot = win & kSlotMask;
    if (slot == 0 || slot >= t.slots.size()) return nullptr;
    Slot& s = t.slots[slot];
    if (!s.rec || s.generation != (win >> kSlotBits)) return nullptr;
    return s.rec.get();
}

HWIN table_insert(std::unique_ptr<WinRec> rec) {
    Table& t = table();
    std::lock_guard lock(t.mutex);
    uint32_t slot;
    if (!t.free_slots.empty()) {
        slot = t.free_slots.back();
        t.free_slots.pop_back();
    } else {
        if (t.slots.size() >= kMaxSlots) return 0;
        slot = static_cast<uint32_t>(t.slots.size());
        t.slots.emplace_back();
    }
    Slot& s = t.slots[slot];
    HWIN h = (static_cast<uint32_t>(s.generation) << kSlotBits) | slot;
    rec->handle = h;
    s.rec = std::move(rec);
    return h;
}

std::unique_ptr<WinRec> table_remove(HWIN win) {
    Table& t = table();
    std::lock_guard lock(t.mutex);
    if (!table_find_locked(win)) return nullptr;
    uint32_t slot = win & kSlotMask;
    Slot& s = t.slots[slot];
    std::unique_ptr<WinRec> rec = std::move(s.rec);
    s.generation = next_generation(s.generation);
    t.free_slots.push_back(slot);
    return rec;
}

std::vector<HWIN> table_own_windows() {
    Table& t = table();
    std::lock_guard lock(t.mutex);
    std::vector<HWIN> out;
    for (const Slot& s : t.slots)
        if (s.rec && s.rec->thread == std::this_thread::get_id()) out.push_back(s.rec->handle);
    return out;
}

WinRec* table_find_own(HWIN win) {
    std::lock_guard lock(table_mutex());
    WinRec* rec = table_find_locked(win);
    return rec && rec->thread == std::this_thread::get_id() ? rec : nullptr;
}

} // namespace winsys
