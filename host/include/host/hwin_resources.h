// The program's resources: strings, accelerators, icons, help tables and dialog layouts,
// registered once at start-up and looked up by id.
//
// hwin_load_string answers the length copied, 0 when there is no such string; the other calls
// answer what they name.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/hwin_types.h"

struct HwStringRes {
    uint16_t id;
    const char* text;
};
struct HwAccel {
    uint16_t flags; // HW_AF_*
    uint16_t key;   // the character
    uint16_t command;
};
enum : uint16_t { HW_AF_CHAR = 0x0001, HW_AF_CONTROL = 0x0002, HW_AF_SHIFT = 0x0004, HW_AF_ALT = 0x0008 };
struct HwAccelTable {
    uint16_t id;
    uint16_t count;
    const HwAccel* entries;
};
struct HwIcon {
    uint16_t id;
    uint16_t width, height;
    const char* const* xpm; // XPM image rows
};
// The same icon at other sizes: width x height pixels of 8-bit red, green, blue and alpha, row
// by row from the top. A frame offers every size of its icon's id.
struct HwIconImage {
    uint16_t id;
    uint16_t width, height;
    const unsigned char* rgba;
};
struct HwHelpSubItem {
    uint16_t control_id;
    uint16_t panel;
};
struct HwHelpSubtable {
    uint16_t id;
    uint16_t count;
    const HwHelpSubItem* items;
};
struct HwHelpItem {
    uint16_t window_id;
    uint16_t subtable;
    uint16_t extended_panel;
};
struct HwHelpTable {
    uint16_t id;
    uint16_t count;
    const HwHelpItem* items;
};
struct HwDialogTemplate; // dialog layouts: see hdlg_layout.h
struct HwResources {
    const HwStringRes* strings;
    size_t string_count;
    const HwAccelTable* accels;
    size_t accel_count;
    const HwIcon* icons;
    size_t icon_count;
    const HwHelpTable* help_tables;
    size_t help_table_count;
    const HwHelpSubtable* help_subtables;
    size_t help_subtable_count;
    const HwDialogTemplate* const* dialogs;
    size_t dialog_count;
    const HwIconImage* icon_images;
    size_t icon_image_count;
};
HOST_API void hwin_set_program_resources(const HwResources* res);
HOST_API const HwResources* hwin_program_resources(void);
// Copies string `id` into buf (at most cb - 1 characters and the NUL); returns its length, or
// 0 when there is no such string.
HOST_API int hwin_load_string(uint16_t id, char* buf, size_t cb);
