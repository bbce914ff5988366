// TALMO.INI: finding it, loading the settings record from it and saving the record to it.
#include "profile.h"

#include <cstdio>
#include <cstring>

#include "host/hfile.h"
#include "host/hprofile.h"

// The current directory comes first, so a TALMO.INI there hides one along DPATH. The drive path
// stored here is the form that loading and saving take.
bool SearchProfile(char* pszPath, size_t cbPath) {
    return hfs_search_path(HFS_SEARCH_CURRENT | HFS_SEARCH_ENVIRONMENT, "DPATH", PROFILE_NAME, pszPath,
                           cbPath) == 0;
}

// Turns the drive path into a native one before opening it. On null, pszWhy holds the reason; a
// handle returned is the caller's to close.
static HPROFILE OpenProfile(const char* pszPath, char* pszWhy, size_t cbWhy) {
    char szNative[4096];
    int rc = hfs_resolve(pszPath, szNative, sizeof szNative);
    if (rc != 0) {
        std::snprintf(pszWhy, cbWhy, "%s",
                      rc == HFS_ERR_INVALID_DRIVE   ? "no such drive"
                      : rc == HFS_ERR_PATH_TOO_LONG ? "the path is too long"
                      : rc == HFS_ERR_VIRTUAL_DRIVE ? "the drive holds no files"
                                                    : "no such folder");
        return nullptr;
    }
    return hprof_open(szNative, pszWhy, cbWhy);
}

// Mends fields in place instead of refusing the record: a unit outside its range falls back to
// bytes, and 7 decimals become 3. The last byte of szFont is overwritten, so the name ends within
// its field even when the stored bytes have no NUL.
static void SanitizeOptions(OPTIONSREC* pOptions) {
    if (pOptions->usSwapUnit < UNIT_SWAP_BYTES || pOptions->usSwapUnit > UNIT_SWAP_MEGABYTES)
        pOptions->usSwapUnit = UNIT_SWAP_BYTES;
    if (pOptions->usFreeUnit < UNIT_FREE_BYTES || pOptions->usFreeUnit > UNIT_FREE_MEGABYTES)
        pOptions->usFreeUnit = UNIT_FREE_BYTES;
    if (pOptions->ulSwapDecimals > 3) pOptions->ulSwapDecimals = 3;
    if (pOptions->ulFreeDecimals > 3) pOptions->ulFreeDecimals = 3;
    pOptions->szFont[sizeof pOptions->szFont - 1] = '\0';
}

bool LoadProfileOptions(const char* pszPath, OPTIONSREC* pOptions) {
    char szWhy[300] = "";
    HPROFILE hprof = OpenProfile(pszPath, szWhy, sizeof szWhy);
    if (!hprof) {
        std::fprintf(stderr, "talmo: cannot read %s: %s; using the defaults\n", pszPath, szWhy);
        return false;
    }
    // Read into a local record, so *pOptions keeps its values on every false return.
    OPTIONSREC rec;
    size_t cbFound = 0;
    int rc = hprof_read(hprof, PROFILE_APP, PROFILE_KEY, &rec, sizeof rec, &cbFound);
    hprof_close(hprof);
    // Both the number of bytes stored and the cb inside them must match this layout. A failed read
    // returns without a message, while a record of another size gets one.
    if (rc != 0 || cbFound != OPTIONSREC_SIZE || rec.cb != OPTIONSREC_SIZE) {
        if (rc == 0)
            std::fprintf(stderr, "talmo: %s holds a settings record of another size; using the defaults\n",
                         pszPath);
        return false;
    }
    SanitizeOptions(&rec);
    std::memcpy(pOptions, &rec, sizeof rec);
    return true;
}

bool WriteProfileOptions(const char* pszPath, const OPTIONSREC* pOptions, char* pszWhy, size_t cbWhy) {
    HPROFILE hprof = OpenProfile(pszPath, pszWhy, cbWhy);
    if (!hprof) return false;
    int rc = hprof_write(hprof, PROFILE_APP, PROFILE_KEY, pOptions, OPTIONSREC_SIZE, pszWhy, cbWhy);
    hprof_close(hprof);
    return rc == 0;
}
