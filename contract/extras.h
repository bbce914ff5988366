// Settings kept beside the 140-byte record: the profile value TALMO/EXTRAS, versioned, so that
// the record's stored format stays as it is and an older Talmo still reads the profile.
#pragma once

#include <cstddef>

#include "host/hprofile.h"
#include "monitor.h"

#define PROFILE_EXTRAS_KEY "EXTRAS"
#define EXTRASREC_VERSION 1

// The unit of a free-space level: megabytes, or per cent of the swap drive's size.
enum : USHORT {
    LEVEL_UNIT_MEGABYTES = 1,
    LEVEL_UNIT_PERCENT = 2,
};

// How the frame is stacked among other windows.
enum : ULONG {
    STACKING_NORMAL = 0,
    STACKING_ABOVE = 1,
    STACKING_BELOW = 2,
};

// The stored layout, little-endian like OPTIONSREC. A later version only appends fields: a
// record longer than this one is read for the fields known here, and written back as this one.
struct EXTRASREC {
    USHORT cb;             // bytes of the record as stored
    USHORT usVersion;      // EXTRASREC_VERSION when written
    ULONG ulWarnLevel;     // the warning level, in usWarnUnit
    USHORT usWarnUnit;     // LEVEL_UNIT_*
    USHORT usCriticalUnit; // the critical level: ulMinFreeMB of OPTIONSREC, or ulCriticalPercent
    ULONG ulCriticalPercent;
    ULONG ulHorizonMinutes; // warn when the space is expected to run out within this time
    BOOL32 fNotify;         // desktop notifications
    BOOL32 fSound;          // the sound theme's warning event
    ULONG ulSnoozeUntilLo;  // notices snoozed until this time (seconds since 1970, 0 for none)
    ULONG ulSnoozeUntilHi;
    BOOL32 fSticky;   // on all desktops
    ULONG ulStacking; // STACKING_*
    // The history window's size as the user last gave it, in pixels; 0 x 0: its layout's. It
    // opens no smaller than its layout nor larger than the screen whatever this says.
    USHORT usHistoryCx;
    USHORT usHistoryCy;
    CHAR abReserved[16];
};
#define EXTRASREC_SIZE 64
static_assert(sizeof(EXTRASREC) == EXTRASREC_SIZE);
static_assert(offsetof(EXTRASREC, ulWarnLevel) == 4);
static_assert(offsetof(EXTRASREC, usWarnUnit) == 8);
static_assert(offsetof(EXTRASREC, usCriticalUnit) == 10);
static_assert(offsetof(EXTRASREC, ulCriticalPercent) == 12);
static_assert(offsetof(EXTRASREC, ulHorizonMinutes) == 16);
static_assert(offsetof(EXTRASREC, fNotify) == 20);
static_assert(offsetof(EXTRASREC, fSound) == 24);
static_assert(offsetof(EXTRASREC, ulSnoozeUntilLo) == 28);
static_assert(offsetof(EXTRASREC, ulSnoozeUntilHi) == 32);
static_assert(offsetof(EXTRASREC, fSticky) == 36);
static_assert(offsetof(EXTRASREC, ulStacking) == 40);
static_assert(offsetof(EXTRASREC, usHistoryCx) == 44);
static_assert(offsetof(EXTRASREC, usHistoryCy) == 46);
static_assert(offsetof(EXTRASREC, abReserved) == 48);

// The limits of the settings: a stored value outside them takes its default.
#define WARN_LEVEL_MAX_PERCENT 99
#define WARN_LEVEL_MAX_MEGABYTES 1048576 // 1 TiB
#define HORIZON_MAX_MINUTES 1440
#define HISTORY_SIZE_MAX 16384 // pixels across or up

// Every setting at its default; cb and usVersion as this version writes them.
void SetDefaultExtras(EXTRASREC* pExtras);

// The check of a stored value of cbFound bytes. False, with *pExtras untouched and the reason in
// pszWhy, when it is damaged: shorter than version 1, a length field that disagrees with the
// value's length, or version 0. Otherwise the known fields are copied into *pExtras; a field
// out of range takes its default and is named in pszWhy (empty when none was).
bool CheckLoadedExtras(const void* pvData, size_t cbFound, EXTRASREC* pExtras, char* pszWhy, size_t cbWhy);

// Reads TALMO/EXTRAS from an open profile (found at the drive path pszPath) into *pExtras: the
// defaults when it has no such value; a damaged value is reported on standard error and ignored.
void ReadProfileExtras(HPROFILE hprof, const char* pszPath, EXTRASREC* pExtras);
