// TALMO.INI: finding it, loading the settings record from it and saving the record to it.
#include "profile.h"

#include <sys/stat.h>

#include <cctype>
#include <cstdio>
#include <cstring>

#include "host/hfile.h"
#include "host/hprofile.h"

// The first hit wins, so a TALMO.INI in the current directory hides one along DPATH. False stands
// for every non-zero code of the search, so the caller cannot tell a missing file from another
// failure.
bool SearchProfile(char* pszPath, size_t cbPath) {
    return hfs_search_path(HFS_SEARCH_CURRENT | HFS_SEARCH_ENVIRONMENT, "DPATH", PROFILE_NAME, pszPath,
                           cbPath) == 0;
}

// Why a drive path has no place on disk.
static const char* UnresolvedReason(int rc) {
    // The last text also serves for codes not named here, so rc must be non-zero.
    return rc == HFS_ERR_INVALID_DRIVE   ? "no such drive"
           : rc == HFS_ERR_PATH_TOO_LONG ? "the path is too long"
           : rc == HFS_ERR_VIRTUAL_DRIVE ? "the drive holds no files"
                                         : "no such folder";
}

// pszWhy is filled here when the drive path has no native one, and by hprof_open when the opening
// fails. Each caller closes the handle it gets.
static HPROFILE OpenProfile(const char* pszPath, char* pszWhy, size_t cbWhy) {
    char szNative[4096];
    int rc = hfs_resolve(pszPath, szNative, sizeof szNative);
    if (rc != 0) {
        std::snprintf(pszWhy, cbWhy, "%s", UnresolvedReason(rc));
        return nullptr;
    }
    return hprof_open(szNative, pszWhy, cbWhy);
}

void DescribeProfileFolder(const char* pszTyped, char* pszText, size_t cb) {
    char szFolder[PROFILE_PATH_SIZE];
    std::snprintf(szFolder, sizeof szFolder, "%s", pszTyped[0] ? pszTyped : "\\");
    // "C:\CFG\" is the folder C:\CFG; "C:\" and "\" stay the roots they are.
    size_t cch = std::strlen(szFolder);
    if (cch > 1 && szFolder[cch - 1] == '\\' && szFolder[cch - 2] != ':') szFolder[--cch] = '\0';
    char szNative[4096];
    const int rc = hfs_resolve(szFolder, szNative, sizeof szNative);
    // The drive is named only when the text itself starts with one: "q:\CFG" gives "there is no
    // drive Q:". Other failures take the general wording.
    if (rc == HFS_ERR_INVALID_DRIVE && std::isalpha(static_cast<unsigned char>(szFolder[0])) &&
        szFolder[1] == ':') {
        std::snprintf(pszText, cb, "No folder on disk: there is no drive %c:",
                      std::toupper(static_cast<unsigned char>(szFolder[0])));
        return;
    }
    if (rc != 0) {
        std::snprintf(pszText, cb, "No folder on disk: %s", UnresolvedReason(rc));
        return;
    }
    cch = std::strlen(szNative);
    // A folder that resolves to "/" keeps its slash; cutting it would leave an empty path for
    // stat.
    if (cch > 1 && szNative[cch - 1] == '/') szNative[cch - 1] = '\0';
    struct stat st {};
    // stat follows a symbolic link, so a link to a folder counts as a folder.
    const bool fExists = stat(szNative, &st) == 0 && S_ISDIR(st.st_mode);
    std::snprintf(pszText, cb, "The folder on disk: %s%s", szNative, fExists ? "" : ", which does not exist");
}

bool CheckLoadedOptions(const void* pvData, size_t cbFound, OPTIONSREC* pOptions) {
    // Tested before the copy, which reads sizeof rec bytes from pvData.
    if (cbFound != OPTIONSREC_SIZE) return false;
    OPTIONSREC rec;
    std::memcpy(&rec, pvData, sizeof rec);
    if (rec.cb != OPTIONSREC_SIZE) return false;
    // Units are tested as a range, so the three values of each must stay consecutive.
    if (rec.usSwapUnit < UNIT_SWAP_BYTES || rec.usSwapUnit > UNIT_SWAP_MEGABYTES)
        rec.usSwapUnit = UNIT_SWAP_BYTES;
    if (rec.usFreeUnit < UNIT_FREE_BYTES || rec.usFreeUnit > UNIT_FREE_MEGABYTES)
        rec.usFreeUnit = UNIT_FREE_BYTES;
    if (rec.ulSwapDecimals > 3) rec.ulSwapDecimals = 3;
    if (rec.ulFreeDecimals > 3) rec.ulFreeDecimals = 3;
    // The threshold the Misc page shows is the one the alarm uses.
    if (rec.ulMinFreeMB < MINFREE_MB_LOWEST) rec.ulMinFreeMB = MINFREE_MB_LOWEST;
    if (rec.ulMinFreeMB > MINFREE_MB_HIGHEST) rec.ulMinFreeMB = MINFREE_MB_HIGHEST;
    rec.szFont[sizeof rec.szFont - 1] = '\0';
    std::memcpy(pOptions, &rec, sizeof rec);
    return true;
}

bool LoadProfileOptions(const char* pszPath, OPTIONSREC* pOptions, EXTRASREC* pExtras) {
    // Set before the profile is opened, so *pExtras is usable even when that fails.
    SetDefaultExtras(pExtras);
    char szWhy[300] = "";
    HPROFILE hprof = OpenProfile(pszPath, szWhy, sizeof szWhy);
    if (!hprof) {
        std::fprintf(stderr, "talmo: cannot read %s: %s; using the defaults\n", pszPath, szWhy);
        return false;
    }
    unsigned char abRecord[OPTIONSREC_SIZE];
    size_t cbFound = 0;
    int rc = hprof_read(hprof, PROFILE_APP, PROFILE_KEY, abRecord, sizeof abRecord, &cbFound);
    // Read before the record is judged, so a record of another size does not cost the extras
    // stored beside it.
    ReadProfileExtras(hprof, pszPath, pExtras);
    hprof_close(hprof);
    if (rc != 0) return false;
    // abRecord has room for one record; a longer stored value shows in cbFound and is refused by
    // its length.
    if (!CheckLoadedOptions(abRecord, cbFound, pOptions)) {
        std::fprintf(stderr, "talmo: %s holds a settings record of another size; using the defaults\n",
                     pszPath);
        return false;
    }
    return true;
}

int WriteProfileOptions(const char* pszPath, const OPTIONSREC* pOptions, const EXTRASREC* pExtras,
                        char* pszWhy, size_t cbWhy) {
    HPROFILE hprof = OpenProfile(pszPath, pszWhy, cbWhy);
    // A failed open answers HPROF_ERR_IO even when the drive path could not be resolved; the
    // actual reason is in pszWhy, which DescribeSave prints for this code.
    if (!hprof) return HPROF_ERR_IO;
    // Both in one replace of the file: a crash never leaves the record of one save beside the
    // extras of another.
    const HprofValue aValues[] = {{PROFILE_APP, PROFILE_KEY, pOptions, OPTIONSREC_SIZE},
                                  {PROFILE_APP, PROFILE_EXTRAS_KEY, pExtras, EXTRASREC_SIZE}};
    const int rc = hprof_write_values(hprof, aValues, 2, pszWhy, cbWhy);
    hprof_close(hprof);
    return rc;
}

// Puts the outcome of WriteProfileOptions into words. pszWhy is used only for failures other than
// HPROF_ERR_BUSY, which has a text of its own.
void DescribeSave(SAVERESULT* pResult, const char* pszPath, int rc, const char* pszWhy) {
    if (!pResult) return;
    char szNative[4096];
    // A path that does not resolve leaves the outcome as it is; a successful save is then named by
    // its drive path alone.
    const bool fNative = hfs_resolve(pszPath, szNative, sizeof szNative) == 0;
    pResult->fSaved = rc == 0;
    if (rc == 0 && fNative)
        std::snprintf(pResult->szText, sizeof pResult->szText, "Saved in %s (%s).", szNative, pszPath);
    else if (rc == 0)
        std::snprintf(pResult->szText, sizeof pResult->szText, "Saved in %s.", pszPath);
    else if (rc == HPROF_ERR_BUSY)
        std::snprintf(pResult->szText, sizeof pResult->szText,
                      "Not saved in %s: the file is busy; another program keeps its folder locked.", pszPath);
    else
        std::snprintf(pResult->szText, sizeof pResult->szText, "Not saved in %s: %s.", pszPath, pszWhy);
}
