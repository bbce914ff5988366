// What tests and test programs may do behind the host's public interface. Only the testing
// build of the host (talmohost_testing) has these; the program's library does not.
//
// Each hook answers as the calls of its service do: the window system's 0 when it could do
// nothing, the files' and the environment's 0 or an HFS_ERR_* code; each says how beside it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/hfile.h"
#include "host/hwin.h"

// ---- Window system ---------------------------------------------------------------------------
// The X window of a shown frame, 0 when it has none.
unsigned long hwin_x11_window(HWIN frame);
// The host's own connection to the X server (a Display*), null before the display is open.
void* hwin_x11_display(void);
// Runs the calling thread's loop for up to `seconds`: handles sends, dispatches posted
// messages and FLTK events. Returns 0 when HM_QUIT came (it is consumed), else 1.
int hwin_pump(double seconds);
// Runs the loop until `done(arg)` is true (1), `seconds` pass (0) or HM_QUIT comes (-1).
int hwin_pump_until(int (*done)(void* arg), void* arg, double seconds);
// The items of a system menu (the window with id HW_ID_SYSMENU): how many there are, and the
// text of item `index` (separators give "") with its command id as the answer, -1 for none.
int hwin_menu_item_count(HWIN sysmenu);
int hwin_menu_item(HWIN sysmenu, int index, char* text, size_t cb);
// A copy of a task-list entry: 1, or 0 when there is no such entry.
int hwin_tasklist_query(HTASK task, HwTaskEntry* entry);

// ---- Dialog controls -------------------------------------------------------------------------
struct HdlgPageProbe {
    uint32_t id;
    HWIN window;
    char tab[64];
    char status[64];
    HwRect tab_rect; // from the notebook's lower-left corner; empty when the page has no tab
};
// Page `index` (in page order) of a notebook control; 0 when there is no such page.
int hdlg_probe_notebook_page(HWIN notebook, size_t index, HdlgPageProbe* out);

// ---- Help ----------------------------------------------------------------------------------
// The text that the help window of `help` shows, line by line, into buf (at most cb - 1 bytes
// and a NUL); returns its length, 0 when the instance has no help window.
int hhelp_probe_text(HHELP help, char* buf, size_t cb);

// ---- System services -------------------------------------------------------------------------
// The value of an environment name: the process's environment first, then for a name the
// process does not have, the first "SET NAME=value" line of the boot drive's CONFIG.SYS
// (SET and the name in any case), as it was read once. 0, or HFS_ERR_NOT_FOUND when neither has it (hfile.h
// codes).
int hsys_getenv(const char* name, char* buf, size_t cb);
// Linux path (absolute, or relative to the current directory) -> full drive path by the drive
// whose folder (its real path, or the path the drive map gives) is the longest prefix of it,
// with '\' separators. 0, or HFS_ERR_INVALID_DRIVE when no drive folder holds it.
int hfs_to_drive_path(const char* native, char* buf, size_t cb);
// The first ordinary file matching the path, searched as hfs_watch_find does, once; 0 or an
// HFS_ERR_* code.
int hfs_find_first(const char* path, HfFindInfo* info);
// Re-reads the environment variables and the host folder.
void hsys_reload_for_tests(void);
// Forgets the host folder read so far: the next call that needs it reads it afresh, with the
// environment variables as they are then.
void hsys_unload_for_tests(void);
// Clears a quit request, so that threads can be started and put to sleep again.
void hthr_reset_quit_for_tests(void);
