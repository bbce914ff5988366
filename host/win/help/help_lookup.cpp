// The help tables of the program's resources: which panel answers a request.
#include "help_lookup.h"

#include <algorithm>

namespace winsys {
namespace {

// Resolves a window id and a control id to a panel number through linked levels: a help table
// holds an item per window, and the item names a subtable that maps controls to panels. The
// finders scan from the front and return the first match as a pointer into the resource arrays, or
// null. A null res acts like a program without tables, so the lookups answer 0 or false.
const HwHelpTable* find_table(const HwResources* res, uint16_t id) {
    for (size_t i = 0; res && i < res->help_table_count; ++i) {
        if (res->help_tables[i].id == id) return &res->help_tables[i];
    }
    return nullptr;
}

const HwHelpSubtable* find_subtable(const HwResources* res, uint16_t id) {
    for (size_t i = 0; res && i < res->help_subtable_count; ++i) {
        if (res->help_subtables[i].id == id) return &res->help_subtables[i];
    }
    return nullptr;
}

const HwHelpItem* find_entry(const HwHelpTable& table, uint16_t window_id) {
    for (uint16_t i = 0; i < table.count; ++i) {
        if (table.items[i].window_id == window_id) return &table.items[i];
    }
    return nullptr;
}

} // namespace

uint16_t help_panel_for(const HwResources* res, uint16_t table, const std::vector<uint16_t>& chain,
                        uint16_t control) {
    const HwHelpTable* t = find_table(res, table);
    if (!t || chain.empty()) return 0;
    if (const HwHelpItem* own = find_entry(*t, chain[0])) {
        // A subtable that is missing or does not list the control leads to the entry's extended
        // panel. The windows above are not asked then, even if that panel is 0.
        if (const HwHelpSubtable* sub = find_subtable(res, own->subtable)) {
            for (uint16_t i = 0; i < sub->count; ++i) {
                if (sub->items[i].control_id == control) return sub->items[i].panel;
            }
        }
        return own->extended_panel;
    }
    // A window without an entry of its own: the general help of the first one above it.
    for (size_t i = 1; i < chain.size(); ++i) {
        if (const HwHelpItem* e = find_entry(*t, chain[i])) return e->extended_panel;
    }
    return 0;
}

bool help_table_panels(const HwResources* res, uint16_t table, std::vector<uint16_t>* panels) {
    const HwHelpTable* t = find_table(res, table);
    if (!t) return false;
    panels->clear();
    for (uint16_t i = 0; i < t->count; ++i) {
        panels->push_back(t->items[i].extended_panel);
        if (const HwHelpSubtable* sub = find_subtable(res, t->items[i].subtable)) {
            for (uint16_t k = 0; k < sub->count; ++k)
                panels->push_back(sub->items[k].panel);
        }
    }
    // unique removes adjacent equals only, so sorting comes first: 7, 3, 7 becomes 3, 7.
    std::sort(panels->begin(), panels->end());
    panels->erase(std::unique(panels->begin(), panels->end()), panels->end());
    return true;
}

} // namespace winsys
