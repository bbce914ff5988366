// The host window system: message queues, window classes, frames, painting, fonts, alarms.
//
// A procedural interface over FLTK 1.3 on X11. Windows are 32-bit handles into one process-wide
// table; every window belongs to the thread that created it, and its window procedure runs only
// on that thread. Coordinates are pixels with the origin at the lower-left corner (of the
// screen for top-level windows, of the parent for child windows), y growing upwards.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/hapi.h"

typedef uint32_t HWIN;     // window handle; 0 is no window
typedef uint32_t HwMsg;    // message number
typedef uintptr_t HwParam; // message parameter: wide enough to carry a pointer
typedef intptr_t HwResult; // window procedure answer
typedef HwResult (*HwProc)(HWIN win, HwMsg msg, HwParam p1, HwParam p2);

typedef struct HwQueueRec* HQUEUE; // a thread's message queue
typedef struct HwDrawRec* HDRAW;   // a drawing context
typedef uint32_t HTASK;            // task-list entry; 0 is none
typedef struct HwHelpRec* HHELP;   // help instance

// The desktop: parent of every top-level window.
#define HWIN_DESKTOP ((HWIN)1)

// ---- Messages ------------------------------------------------------------------------------
enum : HwMsg {
    HM_NULL = 0x0000,
    HM_CREATE = 0x0101,     // p1: creation data; answer 0 to go on, non-zero to refuse
    HM_DESTROY = 0x0102,    // the window is being destroyed (children are destroyed after it)
    HM_SHOW = 0x0103,       // p1: 1 shown, 0 hidden
    HM_SIZE = 0x0104,       // p1: old (cx | cy << 16), p2: new (cx | cy << 16)
    HM_MOVE = 0x0105,       // the window moved
    HM_ACTIVATE = 0x0106,   // p1: 1 activated, 0 deactivated (frames)
    HM_SETFOCUS = 0x0107,   // p1: the other window, p2: 1 gaining, 0 losing the focus
    HM_COMMAND = 0x0110,    // p1: command id (low 16 bits), p2: source (HW_CMDSRC_*)
    HM_SYSCOMMAND = 0x0111, // p1: system command (HW_SC_*); frames handle it by default
    HM_CONTROL = 0x0112,    // p1: control id | notice code << 16, p2: control window
    HM_CLOSE = 0x0120,      // close request; the default procedure posts HM_QUIT
    HM_QUIT = 0x0121,       // ends the message loop
    HM_PAINT = 0x0130,      // repaint: call hwin_begin_paint / hwin_end_paint
    HM_TIMER = 0x0131,
    HM_BUTTON1DOWN = 0x0140, // p1: x | y << 16 (window coordinates)
    HM_BUTTON1UP = 0x0141,
    HM_BUTTON1DBLCLK = 0x0142,
    HM_BUTTON2DOWN = 0x0143,
    HM_BUTTON2UP = 0x0144,
    HM_BUTTON2CLICK = 0x0145, // button 2 pressed and released without moving
    HM_CHAR = 0x0150,         // p1: HW_KC_* flags | character << 16, p2: key symbol
    HM_ATTRCHANGED = 0x0160,  // p1: the attribute (HW_ATTR_*) that changed
    HM_INITDLG = 0x0170,      // dialogs: p1 focus window, p2 creation data; answer 1 if focus set
    HM_HELP = 0x0240,         // a help request (F1, a Help button): p1 the control id, p2 HW_CMDSRC_*
    HM_USER = 0x1000,         // first private message number
};

// Command sources (HM_COMMAND p2).
enum : uint32_t {
    HW_CMDSRC_PUSHBUTTON = 1,
    HW_CMDSRC_MENU = 2,
    HW_CMDSRC_ACCELERATOR = 3,
    HW_CMDSRC_OTHER = 0
};

// System commands (HM_SYSCOMMAND p1), the standard items of a frame's system menu.
enum : uint32_t {
    HW_SC_RESTORE = 1,
    HW_SC_MOVE = 2,
    HW_SC_SIZE = 3,
    HW_SC_MINIMIZE = 4,
    HW_SC_HIDE = 5,
    HW_SC_CLOSE = 6,
};

// Key flags in HM_CHAR.
enum : uint32_t { HW_KC_CHAR = 0x01, HW_KC_CTRL = 0x02, HW_KC_ALT = 0x04, HW_KC_SHIFT = 0x08 };

// Reserved window ids of a frame's controls and of its client window.
enum : uint16_t {
    HW_ID_SYSMENU = 0xFF01,
    HW_ID_TITLEBAR = 0xFF02,
    HW_ID_MINBUTTON = 0xFF03,
    HW_ID_CLIENT = 0xFF10,
    HW_ID_NONE = 0xFFFF,
};

// ---- Queues and messages -------------------------------------------------------------------
struct HwMessage {
    HWIN win;
    HwMsg msg;
    HwParam p1;
    HwParam p2;
};

// Opens the X display for this process. Returns 0, or -1 with the reason in `why`.
HOST_API int hwin_open_display(char* why, size_t cb);

// A queue for the calling thread (one per thread). A thread needs one to create windows or to
// send messages; a thread that only sends never has to read it.
HOST_API HQUEUE hwin_queue_create(void);
HOST_API void hwin_queue_destroy(HQUEUE queue);
// The queue ignores the quit request of a session shutdown (SIGTERM) for good.
HOST_API void hwin_queue_exempt_shutdown(HQUEUE queue, int exempt);

// Waits for the next message of the calling thread's queue. Returns 0 when it is HM_QUIT.
HOST_API int hwin_get_message(HwMessage* out);
HOST_API HwResult hwin_dispatch(const HwMessage* m);

// Post: queue the message and return at once (1, or 0 when the window does not exist).
HOST_API int hwin_post(HWIN win, HwMsg msg, HwParam p1, HwParam p2);
// Send: on the window's own thread a direct call; from another thread it blocks until that
// thread has handled it (also inside a nested modal loop). Returns 0 at once when the window is
// destroyed or its thread has left its message loop, so tear-down never deadlocks.
HOST_API HwResult hwin_send(HWIN win, HwMsg msg, HwParam p1, HwParam p2);

// ---- Ending -----------------------------------------------------------------------------------
// SIGTERM and SIGINT post HM_QUIT to the main thread's queue (unless it is exempt), so that the
// program's loop ends and it tears down in order. A program calls this once, first thing: from
// then on the two signals are caught in every state, before any queue exists and after the last
// is gone, and once one has come the process ends with status 0 at the latest `ms` milliseconds
// later, also when its orderly ending is stuck (a blocked read, a join that never returns).
HOST_API void hwin_end_within(uint32_t ms);
// What the program does when the connection to the X display is lost. The host says so in one
// line on standard error, releases every send that waits for the thread that held the display,
// asks every thread to end (hthr_request_quit) and calls `stop` on that thread, which joins the
// program's threads; then the process ends with status 1, at the latest after the time given to
// hwin_end_within (a second when none was). Nothing touches the display any more: no window is
// destroyed and no exit handler runs. A request the X server refuses (BadAlloc, BadLength, ...)
// is reported in one line and the program goes on.
HOST_API void hwin_on_display_lost(void (*stop)(void));

// ---- Classes and windows -------------------------------------------------------------------
enum : uint32_t {
    HW_CS_SIZEREDRAW = 0x0001, // repaint the whole window when its size changes
    HW_CS_SAVEBITS = 0x0002,   // a hint for the screen below the window; accepted and kept
};
// Window styles.
enum : uint32_t {
    HW_WS_VISIBLE = 0x0001u,
    HW_WS_DISABLED = 0x0002u,
    HW_WS_TABSTOP = 0x0004u,
    HW_WS_GROUP = 0x0008u,
};

HOST_API int hwin_register_class(const char* name, HwProc proc, uint32_t class_style, uint16_t data_bytes);
HOST_API HWIN hwin_create(HWIN parent, const char* class_name, const char* text, uint32_t style, int32_t x,
                          int32_t y, int32_t cx, int32_t cy, HWIN owner, uint16_t id, void* create_data);
HOST_API int hwin_destroy(HWIN win);
HOST_API HwResult hwin_default_proc(HWIN win, HwMsg msg, HwParam p1, HwParam p2);
HOST_API int hwin_is_window(HWIN win);

// Window data: `data_bytes` per window, zero-filled; pointer-sized slots at offsets 0, 8, ...
HOST_API void* hwin_query_ptr(HWIN win, int offset);
HOST_API int hwin_set_ptr(HWIN win, int offset, void* ptr);

HOST_API HWIN hwin_parent(HWIN win);
HOST_API HWIN hwin_owner(HWIN win);
HOST_API HWIN hwin_child_by_id(HWIN parent, uint16_t id); // 0 when there is none
HOST_API uint16_t hwin_id(HWIN win);

// ---- Frames ----------------------------------------------------------------------------------
// Frame controls and parts.
enum : uint32_t {
    HW_FRAME_TITLEBAR = 0x0001,
    HW_FRAME_SYSMENU = 0x0002,
    HW_FRAME_MINBUTTON = 0x0004,
    HW_FRAME_SIZEBORDER = 0x0008,
    HW_FRAME_DLGBORDER = 0x0010,
    HW_FRAME_ICON = 0x0020,       // icon `resource_id` of the program's resources
    HW_FRAME_ACCELTABLE = 0x0040, // accelerator table `resource_id`
    HW_FRAME_NOTASKLIST = 0x0080, // no automatic task-list entry
    HW_FRAME_CONTROLS = HW_FRAME_TITLEBAR | HW_FRAME_SYSMENU | HW_FRAME_MINBUTTON,
};

// A top-level frame window (or a frame in `parent`). The title is the text drawn in its title
// bar; the task-list title is set separately (hwin_tasklist_*).
HOST_API HWIN hwin_frame_create(HWIN parent, uint32_t frame_flags, const char* title, uint32_t style,
                                int32_t x, int32_t y, int32_t cx, int32_t cy, uint16_t id,
                                uint16_t resource_id);
// Creates the frame controls named in `flags` (those not yet present) with `title`.
HOST_API int hwin_frame_create_controls(HWIN frame, uint32_t flags, uint16_t resource_id, const char* title);
// Lays the frame out again after controls were destroyed or created.
HOST_API void hwin_frame_update(HWIN frame);
// Moving a frame by a drag inside it: called while a window of the frame handles
// HM_BUTTON1DOWN, it lets the pointer, should it go further than a click may with the button
// held, move the frame from the press on (handed to the window manager where one runs). A click
// or a double click moves nothing. Returns 0 when no button-1 press of a shown frame of this
// thread is being handled.
HOST_API int hwin_frame_drag_move(HWIN frame);

// The least size the user may give a frame: its border, its title-bar row while it has one
// (both buttons and a few characters of the title), and room in its client for `lines` lines
// of `digits` digits of the client's font, as the controls and the font are at the time.
HOST_API int hwin_frame_set_min_text(HWIN frame, int digits, int lines);
// The frame's least size now, never more than the screen's; 0 when it is no frame.
HOST_API int hwin_frame_query_min(HWIN frame, int32_t* cx, int32_t* cy);

// System menu: append a separator (text null) or a text item with a command id to the pull-down
// of the frame's system menu (the window with id HW_ID_SYSMENU). A '~' marks the mnemonic.
HOST_API int hwin_menu_append(HWIN sysmenu, const char* text, uint16_t command);

// ---- Position, visibility, focus -----------------------------------------------------------
// The position record as the window system reports it.
struct HwPos {
    uint32_t flags;       // HW_POS_* state flags
    int32_t cy, cx, y, x; // size and lower-left corner
    uint32_t behind;      // the window above which it stands in z-order (0 when unknown)
    uint32_t win;         // its own handle
    uint32_t reserved1, reserved2;
};
struct HwRect {
    int32_t left, bottom, right, top;
};

enum : uint32_t {
    HW_POS_SIZE = 0x0001,
    HW_POS_MOVE = 0x0002,
    HW_POS_ZORDER = 0x0004,
    HW_POS_SHOW = 0x0008,
    HW_POS_HIDE = 0x0010,
    HW_POS_ACTIVATE = 0x0020,
    HW_POS_MINIMIZE = 0x0040,
    HW_POS_RESTORE = 0x0080,
};
#define HWIN_TOP ((HWIN)2) // `behind` value: top of the z-order

HOST_API int hwin_set_pos(HWIN win, HWIN behind, int32_t x, int32_t y, int32_t cx, int32_t cy,
                          uint32_t flags);
HOST_API int hwin_query_pos(HWIN win, HwPos* pos);
// The window's own rectangle: (0, 0) to (cx, cy).
HOST_API int hwin_query_rect(HWIN win, HwRect* rc);
HOST_API int hwin_show(HWIN win, int show);
// Visible on the screen: shown itself, every ancestor shown, and its frame not minimized.
HOST_API int hwin_is_visible(HWIN win);
HOST_API int hwin_enable(HWIN win, int enable);
HOST_API int hwin_is_enabled(HWIN win);
HOST_API int hwin_set_text(HWIN win, const char* text);
HOST_API int hwin_query_text(HWIN win, char* buf, size_t cb); // returns the length copied
HOST_API int hwin_set_focus(HWIN win);
HOST_API HWIN hwin_query_focus(void);

// System values.
enum : int {
    HW_SV_TITLEBAR_HEIGHT = 1,
    HW_SV_SCREEN_WIDTH = 2,
    HW_SV_SCREEN_HEIGHT = 3,
    HW_SV_BORDER_WIDTH = 4
};
HOST_API int32_t hwin_sysvalue(int which);

// The monitors' rectangles in screen coordinates (origin lower left): RandR's monitors or the
// outputs in use, else the whole screen. Returns how many there are; copies at most `max`.
HOST_API int hwin_query_monitors(HwRect* rects, int max);

// ---- Painting and fonts --------------------------------------------------------------------
// Inside HM_PAINT: begin, draw, end. Drawing outside a paint message goes nowhere.
HOST_API HDRAW hwin_begin_paint(HWIN win, HwRect* update);
HOST_API void hwin_end_paint(HDRAW draw);
HOST_API void hwin_erase(HDRAW draw, const HwRect* rc); // fill with the window's background colour
// Draws `len` bytes of UTF-8 text (len < 0: up to the NUL) with the baseline at y.
HOST_API void hwin_draw_text(HDRAW draw, int32_t x, int32_t y, const char* text, int len);
HOST_API int hwin_invalidate(HWIN win, int children);
HOST_API int hwin_update(HWIN win); // paint now what is invalid

// A drawing context for measuring, outside painting; HWIN_DESKTOP gives one of the screen,
// which measures with the default font.
HOST_API HDRAW hwin_get_draw(HWIN win);
HOST_API void hwin_release_draw(HDRAW draw);

struct HwFontMetrics {
    int32_t max_ascender;
    int32_t max_descender;
    int32_t max_baseline_extent; // ascender plus descender
    int32_t external_leading;
    int32_t avg_char_width;
    int32_t points; // the size in whole points
    char face[64];  // the face name in use
};
HOST_API int hwin_font_metrics(HDRAW draw, HwFontMetrics* fm);

// Window attributes. The font attribute is the text "points.face name", e.g. "10.DejaVu Sans
// Bold" (a face name, not a family), NUL included in `cb`. Children inherit a parent's font.
enum : uint32_t { HW_ATTR_FONT = 1 };
enum : uint32_t { HW_QA_NOINHERIT = 1 };
#define HW_DEFAULT_FONT "10.DejaVu Sans"
HOST_API int hwin_set_attr(HWIN win, uint32_t attr, const void* data, size_t cb);
// Copies the attribute into buf (at most cb bytes) and returns its length, 0 when not set.
HOST_API size_t hwin_query_attr(HWIN win, uint32_t attr, uint32_t flags, void* buf, size_t cb);

// ---- Alarms, message box, resources --------------------------------------------------------
enum : int { HW_ALARM_NOTE = 1, HW_ALARM_WARNING = 2, HW_ALARM_ERROR = 3 };
// Rings the X server's bell named "note", "warning" or "error".
HOST_API int hwin_alarm(int kind);

enum : uint32_t { HW_MB_OK = 0x0000, HW_MB_NOICON = 0x0000, HW_MB_ERROR = 0x0001, HW_MB_MOVEABLE = 0x0002 };
enum : int { HW_MBID_OK = 1, HW_MBID_ERROR = 0 };
// A modal message box owned by `owner` (HWIN_DESKTOP for none) with one OK button.
HOST_API int hwin_message_box(HWIN owner, const char* text, const char* title, uint32_t style);

// The program's resource table (resources/): registered once at start-up, looked up by id.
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
struct HwDialogTemplate; // dialog layouts: see hdlg.h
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

// ---- Task list -----------------------------------------------------------------------------
struct HwTaskEntry {
    HWIN frame;
    int32_t pid;
    int visible;  // shown in the task bar
    int jumpable; // the user can switch to it
    char title[60];
};
HOST_API HTASK hwin_tasklist_add(const HwTaskEntry* entry);
HOST_API HTASK hwin_tasklist_find(HWIN frame, int32_t pid);
HOST_API int hwin_tasklist_change(HTASK task, const HwTaskEntry* entry);
HOST_API int hwin_tasklist_remove(HTASK task);

// ---- Help ----------------------------------------------------------------------------------
// A help instance reads a help library (its format: docs/help-format.md) and serves the windows
// it is tied to, their frames, and every window they own. F1 posts HM_HELP to the window with
// the focus; the default procedures pass a child's request up to its parent, and a frame's, a
// dialog's or a page's to the help manager. The manager looks that window's id up in the help
// table: the control's panel from the entry's subtable, else the entry's extended panel; a
// window without an entry gets the extended panel of the first window above it (parents, then
// owners) that has one. The panel is shown in the instance's one help window, titled
// `window_title`, which stays for the next request; Escape closes it.
struct HwHelpInit {
    uint16_t help_table; // help table id in the program's resources
    const char* window_title;
    const char* library; // help library file name, looked for beside the program, in its
                         // installed data folder (../share/PROGRAM) and along HELP
};
// Returns 0 (and the reason in `why`) when the help library cannot be found, cannot be read, is
// damaged, or lacks a panel that the help table names.
HOST_API HHELP hhelp_create(const HwHelpInit* init, char* why, size_t cb);
HOST_API int hhelp_associate(HHELP help, HWIN win);
HOST_API int hhelp_destroy(HHELP help);
