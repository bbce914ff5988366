// The settings kept beside the 140-byte record: their defaults, the check of a stored value, and
// reading it from the profile.
#include "extras.h"

#include <cstdio>
#include <cstring>

#include "host/hprofile.h"
#include "profile.h"

// The length of the first version, the least a stored value may have.
#define EXTRASREC_V1_SIZE 64

// Clears the whole record first, so fields not named below, such as the history window's size,
// start at zero. ulCriticalPercent gets 5 although the default unit is megabytes, because
// CheckLoadedExtras accepts no 0 there.
void SetDefaultExtras(EXTRASREC* pExtras) {
    std::memset(pExtras, 0, sizeof *pExtras);
    pExtras->cb = EXTRASREC_SIZE;
    pExtras->usVersion = EXTRASREC_VERSION;
    pExtras->ulWarnLevel = 20;
    pExtras->usWarnUnit = LEVEL_UNIT_PERCENT;
    pExtras->usCriticalUnit = LEVEL_UNIT_MEGABYTES;
    pExtras->ulCriticalPercent = 5;
    pExtras->ulHorizonMinutes = 15;
    pExtras->fNotify = 1;
    pExtras->fSound = 1;
    pExtras->fSticky = 0;
    pExtras->ulStacking = STACKING_NORMAL;
}

static bool IsLevelUnit(USHORT us) {
    return us == LEVEL_UNIT_MEGABYTES || us == LEVEL_UNIT_PERCENT;
}

// Appends a field's name to the list of those that took their defaults.
static void NameMended(char* pszWhy, size_t cbWhy, const char* pszField) {
    if (!pszWhy || cbWhy == 0) return;
    const size_t cch = std::strlen(pszWhy);
    // Later names follow a comma: "the horizon, the stacking". A full buffer has room for the NUL
    // alone, so further names are dropped and the text stays terminated.
    std::snprintf(pszWhy + cch, cbWhy - cch, "%s%s", cch ? ", " : "", pszField);
}

// Works on a copy and stores it last: on false *pExtras is untouched, so the defaults that
// ReadProfileExtras put there survive. On true, pszWhy lists the mended fields and is empty when
// there were none.
bool CheckLoadedExtras(const void* pvData, size_t cbFound, EXTRASREC* pExtras, char* pszWhy, size_t cbWhy) {
    if (pszWhy && cbWhy) pszWhy[0] = '\0';
    USHORT cb = 0, usVersion = 0;
    if (cbFound >= 4) {
        std::memcpy(&cb, pvData, sizeof cb);
        std::memcpy(&usVersion, static_cast<const char*>(pvData) + 2, sizeof usVersion);
    }
    // The version is not compared with EXTRASREC_VERSION: a longer value of a newer version passes
    // when its length field is right, and its extra bytes are ignored.
    const char* pszDamage = cbFound < EXTRASREC_V1_SIZE ? "it is too short"
                            : cb != cbFound             ? "its length field disagrees with its length"
                            : usVersion == 0            ? "it has no version"
                                                        : nullptr;
    if (pszDamage) {
        if (pszWhy && cbWhy) std::snprintf(pszWhy, cbWhy, "%s", pszDamage);
        return false;
    }

    EXTRASREC rec;
    std::memcpy(&rec, pvData, sizeof rec);
    EXTRASREC def;
    SetDefaultExtras(&def);
    // A level means nothing without its unit, so both take their defaults together. This comes
    // before the range test, which picks its limit by the unit.
    if (!IsLevelUnit(rec.usWarnUnit)) {
        rec.usWarnUnit = def.usWarnUnit;
        rec.ulWarnLevel = def.ulWarnLevel;
        NameMended(pszWhy, cbWhy, "the warning level's unit");
    }
    if (rec.ulWarnLevel >
        (rec.usWarnUnit == LEVEL_UNIT_PERCENT ? WARN_LEVEL_MAX_PERCENT : WARN_LEVEL_MAX_MEGABYTES)) {
        // The default of 20 is a percentage. With megabytes as the unit, an excessive level
        // becomes 0 instead, since 20 would then mean 20 MB.
        rec.ulWarnLevel = rec.usWarnUnit == def.usWarnUnit ? def.ulWarnLevel : 0;
        NameMended(pszWhy, cbWhy, "the warning level");
    }
    if (!IsLevelUnit(rec.usCriticalUnit)) {
        rec.usCriticalUnit = def.usCriticalUnit;
        NameMended(pszWhy, cbWhy, "the critical level's unit");
    }
    // Checked even while the critical unit is megabytes. Unlike the warning level, 0 is refused
    // here.
    if (rec.ulCriticalPercent == 0 || rec.ulCriticalPercent > WARN_LEVEL_MAX_PERCENT) {
        rec.ulCriticalPercent = def.ulCriticalPercent;
        NameMended(pszWhy, cbWhy, "the critical level");
    }
    if (rec.ulHorizonMinutes > HORIZON_MAX_MINUTES) {
        rec.ulHorizonMinutes = def.ulHorizonMinutes;
        NameMended(pszWhy, cbWhy, "the horizon");
    }
    if (rec.ulStacking > STACKING_BELOW) {
        rec.ulStacking = STACKING_NORMAL;
        NameMended(pszWhy, cbWhy, "the stacking");
    }
    // Width and height are both zero or both set: 300 by 0 is refused like a size beyond the
    // limit, and both become 0.
    if (rec.usHistoryCx > HISTORY_SIZE_MAX || rec.usHistoryCy > HISTORY_SIZE_MAX ||
        (rec.usHistoryCx == 0) != (rec.usHistoryCy == 0)) {
        rec.usHistoryCx = rec.usHistoryCy = 0;
        NameMended(pszWhy, cbWhy, "the history window's size");
    }
    // Flags: any non-zero value counts as on, as in the settings record.
    rec.fNotify = rec.fNotify != 0;
    rec.fSound = rec.fSound != 0;
    rec.fSticky = rec.fSticky != 0;
    // Read as this version, written back as this version.
    rec.cb = EXTRASREC_SIZE;
    rec.usVersion = EXTRASREC_VERSION;
    std::memcpy(pExtras, &rec, sizeof rec);
    return true;
}

void ReadProfileExtras(HPROFILE hprof, const char* pszPath, EXTRASREC* pExtras) {
    SetDefaultExtras(pExtras);
    // A newer version's longer value is read whole, so that its length can be checked.
    unsigned char abValue[1024];
    size_t cbFound = 0;
    // A failed read or an empty value is not treated as damage: the defaults set above stay,
    // without a message.
    if (hprof_read(hprof, PROFILE_APP, PROFILE_EXTRAS_KEY, abValue, sizeof abValue, &cbFound) != 0 ||
        cbFound == 0)
        return;
    char szWhy[300] = "";
    // cbFound can exceed the buffer, and abValue then lacks the end of the value. This test must
    // precede the check, which takes cbFound as the number of bytes present.
    if (cbFound > sizeof abValue)
        std::fprintf(
            stderr,
            "talmo: %s: the value %s is too long (%zu bytes); using the default warnings and placement\n",
            pszPath, PROFILE_EXTRAS_KEY, cbFound);
    else if (!CheckLoadedExtras(abValue, cbFound, pExtras, szWhy, sizeof szWhy))
        std::fprintf(stderr,
                     "talmo: %s: the value %s is damaged (%s); using the default warnings and placement\n",
                     pszPath, PROFILE_EXTRAS_KEY, szWhy);
    else if (szWhy[0])
        std::fprintf(stderr, "talmo: %s: %s out of range in the value %s; using the default for each\n",
                     pszPath, szWhy, PROFILE_EXTRAS_KEY);
}
