// Records, private messages and command ids shared by the program and the settings library.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>

#include "host/hwin_window.h"
#include "resource_ids.h"

typedef uint16_t USHORT;
typedef uint32_t ULONG;
typedef int32_t LONG;
typedef char CHAR;
typedef uint32_t BOOL32; // a flag field: 1 on, 0 off; any non-zero value counts as on

// ---- Private messages (both parameters 0; the client window answers 0) ----------------------
enum : HwMsg {
    UM_REFRESH = 0x1000,
    UM_SAVEOPTIONS = 0x1001, // the Save page's first parameter: a SAVERESULT to fill, below
    UM_TASKLISTSHOW = 0x1002,
    UM_TASKLISTHIDE = 0x1003,
    UM_FRAMESHOW = 0x1009,
    UM_FRAMEHIDE = 0x100A,
    UM_GROWALARM = 0x100B,
    UM_NOTEBOOKCLOSED = 0x100E,
    // To the notebook: the client window changed the record itself (the frame controls, by a
    // double click); the pages show it again.
    UM_OPTIONSCHANGED = 0x100F,
    // From the notification service: p1 the notice's slot, p2 what the user did (HN_EVENT_*).
    UM_NOTICEEVENT = 0x1020,
    // From the Warnings dialog: the settings beside the record changed.
    UM_WARNINGSCHANGED = 0x1021,
    UM_SWAPSPILL = 0x1022, // the first swap area is full and swapping goes to the next
    UM_SETUPHELP = 0x1023, // posted by the first paint: online help is set up after it
};

// What a save came to, for the Save page: the first parameter of UM_SAVEOPTIONS may point at
// one, which the client window fills before the send returns (0 from every other sender).
#define SAVE_RESULT_SIZE 4608 // a path on disk of up to 4096 bytes, its drive path and the words
struct SAVERESULT {
    BOOL32 fSaved;
    CHAR szText[SAVE_RESULT_SIZE]; // where the settings were written, or why they were not
};

// Command ids (IDM_*) and every resource and control id: resource_ids.h.

// Units of the two lines: the ids of the radio buttons that choose them.
enum : USHORT {
    UNIT_SWAP_BYTES = IDC_SWAP_BYTES,
    UNIT_SWAP_KILOBYTES = IDC_SWAP_KILOBYTES,
    UNIT_SWAP_MEGABYTES = IDC_SWAP_MEGABYTES,
    UNIT_FREE_BYTES = IDC_FREE_BYTES,
    UNIT_FREE_KILOBYTES = IDC_FREE_KILOBYTES,
    UNIT_FREE_MEGABYTES = IDC_FREE_MEGABYTES,
};

// ---- The frame's position record, as the window system reports it ---------------------------
struct WNDPOS {
    ULONG ulPosFlags;
    LONG cy;
    LONG cx;
    LONG y;
    LONG x;
    ULONG ulInsertBehind;
    ULONG ulWindow;
    ULONG ulReserved1;
    ULONG ulReserved2;
};
static_assert(sizeof(WNDPOS) == 36);
static_assert(sizeof(WNDPOS) == sizeof(HwPos), "WNDPOS is the host's position record, field for field");
static_assert(offsetof(WNDPOS, cy) == offsetof(HwPos, cy) && offsetof(WNDPOS, cx) == offsetof(HwPos, cx) &&
              offsetof(WNDPOS, y) == offsetof(HwPos, y) && offsetof(WNDPOS, x) == offsetof(HwPos, x) &&
              offsetof(WNDPOS, ulWindow) == offsetof(HwPos, win));

// ---- Fields that two threads share --------------------------------------------------------------
// The measurement thread reads flDrives, fGrowAlarm, ulInterval and hwndClient while the main
// thread (the client window, the settings pages) may change them. Such a field can only be
// read and written whole, as one atomic 32-bit access: Get() and Set(), nothing else. It lies in
// memory as the plain 32-bit value, so the stored layout of OPTIONSREC is unchanged.
template <typename T> struct SHARED32 {
    static_assert(sizeof(T) == 4);
    T Get() const { return std::atomic_ref<T>(const_cast<T&>(value)).load(std::memory_order_relaxed); }
    void Set(T v) { std::atomic_ref<T>(value).store(v, std::memory_order_relaxed); }

  private:
    T value;
};
typedef SHARED32<ULONG> SHAREDULONG;
typedef SHARED32<HWIN> SHAREDHWND;
static_assert(sizeof(SHAREDULONG) == 4 && alignof(SHAREDULONG) == 4);

// ---- The settings record: also the stored format of the profile value TALMO/OPTIONS ------------
#define OPTIONSREC_SIZE 140
// The free-space threshold in megabytes that the Misc page's spin button offers.
#define MINFREE_MB_LOWEST 2
#define MINFREE_MB_HIGHEST 100
// The pause between two measurements, in milliseconds, that the Misc page takes and the
// measurement thread keeps to: a tenth of a second to an hour.
#define INTERVAL_MS_LOWEST 100u
#define INTERVAL_MS_HIGHEST 3600000u
struct OPTIONSREC {
    USHORT cb;
    USHORT usReserved;
    WNDPOS wpFrame;
    BOOL32 fShowSwap;
    BOOL32 fShowSwapMax;
    ULONG ulSwapDecimals;
    BOOL32 fShowFree;
    BOOL32 fShowFreeMin;
    ULONG ulFreeDecimals;
    BOOL32 fTaskList;
    BOOL32 fFrameControls;
    SHAREDULONG fGrowAlarm;
    BOOL32 fMinFreeAlarm;
    SHAREDULONG ulInterval;
    USHORT usSwapUnit;
    USHORT usFreeUnit;
    ULONG ulMinFreeMB;
    CHAR chThousands;
    CHAR chDecimal;
    CHAR abReserved[6];
    SHAREDULONG flDrives;
    BOOL32 fNeverHide;
    CHAR szFont[32];
};

// Every offset is part of the stored format.
static_assert(sizeof(OPTIONSREC) == OPTIONSREC_SIZE);
static_assert(offsetof(OPTIONSREC, cb) == 0);
static_assert(offsetof(OPTIONSREC, usReserved) == 2);
static_assert(offsetof(OPTIONSREC, wpFrame) == 4);
static_assert(offsetof(OPTIONSREC, fShowSwap) == 40);
static_assert(offsetof(OPTIONSREC, fShowSwapMax) == 44);
static_assert(offsetof(OPTIONSREC, ulSwapDecimals) == 48);
static_assert(offsetof(OPTIONSREC, fShowFree) == 52);
static_assert(offsetof(OPTIONSREC, fShowFreeMin) == 56);
static_assert(offsetof(OPTIONSREC, ulFreeDecimals) == 60);
static_assert(offsetof(OPTIONSREC, fTaskList) == 64);
static_assert(offsetof(OPTIONSREC, fFrameControls) == 68);
static_assert(offsetof(OPTIONSREC, fGrowAlarm) == 72);
static_assert(offsetof(OPTIONSREC, fMinFreeAlarm) == 76);
static_assert(offsetof(OPTIONSREC, ulInterval) == 80);
static_assert(offsetof(OPTIONSREC, usSwapUnit) == 84);
static_assert(offsetof(OPTIONSREC, usFreeUnit) == 86);
static_assert(offsetof(OPTIONSREC, ulMinFreeMB) == 88);
static_assert(offsetof(OPTIONSREC, chThousands) == 92);
static_assert(offsetof(OPTIONSREC, chDecimal) == 93);
static_assert(offsetof(OPTIONSREC, abReserved) == 94);
static_assert(offsetof(OPTIONSREC, flDrives) == 100);
static_assert(offsetof(OPTIONSREC, fNeverHide) == 104);
static_assert(offsetof(OPTIONSREC, szFont) == 108);

// ---- The display record ---------------------------------------------------------------------
// Line buffers hold the longest composition of two 64-bit counts ("A / (B)" with 26 characters a
// number); szDrives holds all 26 drive entries of up to 17 characters each ("X:17592186044415 ").
#define DISPLAY_LINE_SIZE 64
#define DISPLAY_DRIVES_SIZE 448
#define SHOWN_FONT_SIZE 96

// What the last paint put on the screen besides the two lines, which it composed into szLine1
// and szLine2: a refresh repaints only when a paint would draw something else. The main thread
// alone reads and writes it.
struct SHOWNREC {
    BOOL32 fPainted;                    // 1 while the whole window shows what is noted here
    BOOL32 fAsked;                      // a refresh invalidated the window: its next paint is whole
    CHAR szDrives[DISPLAY_DRIVES_SIZE]; // the drives line drawn, empty when none was
    CHAR szFont[SHOWN_FONT_SIZE];       // the font attribute in effect, empty for the default font
    LONG lAscender;                     // the font measurements the lines were placed with
    LONG lLineHeight;
    ULONG ulLevel; // the warning level whose colour the lines were drawn in
};

struct DISPLAYREC {
    CHAR szLine1[DISPLAY_LINE_SIZE];
    CHAR szLine2[DISPLAY_LINE_SIZE];
    CHAR szDrives[DISPLAY_DRIVES_SIZE];
    uint64_t ulSwapBytes;
    uint64_t ulSwapMaxBytes;
    uint64_t ulFreeBytes;
    uint64_t ulFreeMinBytes;
    uint64_t ulTotalBytes; // the swap drive's size, 0 when unknown
    BOOL32 fNoSwap;        // the swap drive knows no swap area: nothing to show or watch
    double dTrendSlope;    // the free space's fall in bytes a second, 0 for no estimate (free_trend.h)
    // Held by the measurement thread while it stores a cycle's counters, drives text and trend,
    // and by the main thread while it copies them out, so a paint never mixes half of two cycles.
    std::mutex lock;
    SHOWNREC shown;
    ULONG ulLevel; // WARNLEVEL_* of the free space, kept by the main thread (warn_levels.h)
    // What the main thread asks of the measurement thread's refreshes, which otherwise come only
    // when a cycle's figures differ from the last cycle's: one every cycle while a refresh with
    // the same figures may still act (a notice that waits on the clock, an alarm that a change
    // of the window's visibility sets off), and one whenever a measurement begins a new column
    // of this many milliseconds (the open history plot's; 0 with none open).
    std::atomic<bool> fRefreshEveryCycle;
    std::atomic<int64_t> llPlotColumnMs;
    // A refresh is posted and not yet begun: the measurement thread posts no second one, since
    // that one reads the figures when it begins.
    std::atomic<bool> fRefreshPosted;
};

// ---- Font measurements -----------------------------------------------------------------------
struct FONTINFO {
    LONG lAscender;
    LONG lLineHeight;
};

// ---- The client window's data block -----------------------------------------------------------
// What the free-space alarm keeps from one refresh to the next (free_alarm.h); all zero at the
// start.
struct FREEALARMSTATE {
    BOOL32 fCritical;      // the free space was at the critical level at the last refresh
    BOOL32 fHiddenByAlarm; // the alarm took the frame off the screen, and nothing since
    BOOL32 fKeptByUser;    // the user brought back the frame the alarm hid: the alarm leaves it
                           // to the user while fCritical stays as it is
};

struct WINDATA {
    USHORT cb;
    HWIN hwndFrame;
    SHAREDHWND hwndClient;
    HHELP hwndHelp;
    bool fHelpWanted; // online help is to be set up once the window is first painted
    OPTIONSREC* pOptions;
    DISPLAYREC* pDisplay;
    FONTINFO* pFontInfo;
    struct EXTRASREC* pExtras; // the settings beside the record (extras.h)
    FREEALARMSTATE alarm;      // the free-space alarm's state
    struct HISTORY* pHistory;  // the measurements of the last day (history_store.h)
};

// ---- Program-wide flags (set from the command line) -------------------------------------------
extern ULONG fLogging;
extern ULONG fLoadProfile;
