// Every resource id and control id of Talmo, written once: shared by the program, its resource
// table and the settings library. A dialog's controls are numbered on from the dialog's own id;
// a dialog's main push button is 1 and Cancel 2.
#pragma once

#include <cstdint>

// ---- Resources of the program, and the frame that carries them ------------------------------
enum : uint16_t {
    ID_RESOURCE = 1,    // icon 1 and accelerator table 1, taken by the frame
    ID_FRAME = 1,       // the main frame's window id, the key of its help-table entry
    IDS_CLASSNAME = 20, // string: the client window's class name
    IDH_TABLE = 1,      // help table of the program
    IDH_SUBTABLE = 50,  // the help subtable of every entry of help table 1
};
// The class name is read into a buffer of this many bytes.
#define CCH_CLASSNAME 10

// ---- Commands ------------------------------------------------------------------------------
enum : uint16_t {
    IDM_ABOUT = 4,      // system menu: "~Program Information..."
    IDM_OPTIONS = 5,    // system menu: "~Options..."
    IDM_HISTORY = 10,   // system menu: "~History..."
    IDM_SWAPAREAS = 11, // system menu: "S~wap areas..."
    IDM_SAVE = 21,      // accelerator Ctrl+S
    // System menu check items that place the frame on the desktop (sysmenu_items.h).
    IDM_STICKY = 31, // "On all des~ktops"
    IDM_ABOVE = 32,  // "Keep ~above others"
    IDM_BELOW = 33,  // "Keep ~below others", never together with the one above
    DID_OK = 1,      // a dialog's main push button
    DID_CANCEL = 2,  // a dialog's Cancel button
};

// ---- Dialogs -------------------------------------------------------------------------------
enum : uint16_t {
    IDD_SETTINGS = 100, // the settings notebook
    IDD_ABOUT = 102,
    IDD_SWAPPAGE = 200,
    IDD_FREEPAGE = 300,
    IDD_MISCPAGE = 400,
    IDD_SAVEPAGE = 500,
    IDD_FONTPAGE = 550,
    IDD_INIPATH = 600,   // where to put TALMO.INI
    IDD_DRIVES = 700,    // the drive selection
    IDD_WARNINGS = 800,  // the warnings: levels, horizon, notices, sound, snooze
    IDD_HISTORY = 900,   // the history window
    IDD_SWAPAREAS = 950, // the swap areas at a glance
};

// ---- Controls ------------------------------------------------------------------------------
enum : uint16_t {
    IDC_NOTEBOOK = 101,

    // Swapper page (200); the unit buttons' ids are also the stored unit values.
    IDC_SWAP_GROUP = 201,
    IDC_SWAP_SHOW = 202,
    IDC_SWAP_SHOWMAX = 203,
    IDC_SWAP_FORMAT = 204,
    IDC_SWAP_BYTES = 205,
    IDC_SWAP_KILOBYTES = 206,
    IDC_SWAP_MEGABYTES = 207,
    IDC_SWAP_DECIMALS = 208,
    IDC_SWAP_DECLABEL = 209,
    IDC_SWAP_HELP = 210,

    // Free page (300)
    IDC_FREE_GROUP = 301,
    IDC_FREE_SHOW = 302,
    IDC_FREE_SHOWMIN = 303,
    IDC_FREE_FORMAT = 304,
    IDC_FREE_BYTES = 305,
    IDC_FREE_KILOBYTES = 306,
    IDC_FREE_MEGABYTES = 307,
    IDC_FREE_DECIMALS = 308,
    IDC_FREE_DECLABEL = 309,
    IDC_FREE_HELP = 310,

    // Misc page (400)
    IDC_MISC_HIDECONTROLS = 401,
    IDC_MISC_ALARMS = 402,
    IDC_MISC_GROWALARM = 403,
    IDC_MISC_MINALARM = 404,
    IDC_MISC_MINFREE = 405,
    IDC_MISC_MINFREELABEL = 406,
    IDC_MISC_TASKLIST = 407,
    IDC_MISC_INTERVALLABEL = 411,
    IDC_MISC_INTERVAL = 412,
    IDC_MISC_MS = 413,
    IDC_MISC_HELP = 414,
    IDC_MISC_DRIVES = 415,
    IDC_MISC_NEVERHIDE = 416,
    IDC_MISC_WARNINGS = 417, // opens the warnings dialog (800)

    // About box (102): its icon bears the id of the program's icon resource.
    IDC_ABOUT_ICON = 1,

    // Save page (500)
    IDC_SAVE_TEXT = 501,
    IDC_SAVE_RESULT = 502, // where the last save wrote, or why it did not
    // Font page (550)
    IDC_FONT_GROUP = 551,
    IDC_FONT_SAMPLE = 552, // the font of the numbers: its name, drawn in it

    // Where to put TALMO.INI (600)
    IDC_INIPATH = 601,
    IDC_INIPATH_DISK = 602, // the folder on disk that the typed path stands for

    // Drive selection (700): box IDC_DRIVE_A + n stands for the drive 'A' + n.
    IDC_DRIVE_A = 701,
    IDC_DRIVE_Z = 726,
    IDC_DRIVES_HELP = 727,

    // Warnings (800): each level's spin button, then its two unit buttons, % before MB.
    IDC_WARN_LEVELS = 801,
    IDC_WARN_LEVELLABEL = 802,
    IDC_WARN_LEVEL = 803,
    IDC_WARN_LEVELPERCENT = 804,
    IDC_WARN_LEVELMB = 805,
    IDC_WARN_CRITLABEL = 806,
    IDC_WARN_CRIT = 807,
    IDC_WARN_CRITPERCENT = 808,
    IDC_WARN_CRITMB = 809,
    IDC_WARN_HORIZONLABEL = 810,
    IDC_WARN_HORIZON = 811,
    IDC_WARN_MINUTES = 812,
    IDC_WARN_NOTICES = 813,
    IDC_WARN_NOTIFY = 814,
    IDC_WARN_SERVER = 815, // which notification server answers, or why none does
    IDC_WARN_SOUND = 816,
    IDC_WARN_SNOOZE = 817,
    IDC_WARN_SNOOZEUNTIL = 818,
    IDC_WARN_HELP = 819,

    // The history window (900): how far back it shows, and the plot in place of 904.
    IDC_HISTORY_HOUR = 901,
    IDC_HISTORY_6HOURS = 902,
    IDC_HISTORY_DAY = 903,
    IDC_HISTORY_PLOT = 904,

    // The swap areas (950): each area, zswap, the memory available.
    IDC_SWAPAREAS_LIST = 951,
    IDC_SWAPAREAS_ZSWAP = 952,
    IDC_SWAPAREAS_MEMORY = 953,
    IDC_SWAPAREAS_HELP = 954,
};

// ---- Help panels ---------------------------------------------------------------------------
// A control's panel is its own id; these are the general panels of the windows.
enum : uint16_t {
    PANEL_GENERAL = 51, // the main window and the notebook
    PANEL_SWAPPAGE = 53,
    PANEL_FREEPAGE = 55,
    PANEL_MISCPAGE = 57,
    PANEL_FONTPAGE = 60,
    PANEL_SAVEPAGE = 61,
    PANEL_WARNINGS = 64,
    PANEL_HISTORY = 70,
    PANEL_SWAPAREAS = 71,
};
