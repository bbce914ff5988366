// Finds the swap file's path in CONFIG.SYS: the first SWAPPATH line decides.
#include "swap_path.h"

#include <cstdlib>
#include <cstring>

#include "host/hfile.h"
#include "host/hsys.h"

namespace {

// A macro, so that AppendSwapFileName can join it to a backslash as one literal.
#define SWAP_FILE_NAME "SWAPPER.DAT"

// The NUL counts too: the last line of a file may lack its line end, and a long line arrives in
// pieces.
bool IsLineEnd(char ch) {
    return ch == '\0' || ch == '\r' || ch == '\n';
}

char UpperAscii(char ch) {
    return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch;
}

// Only spaces are skipped; a tab stays, so a line that starts with one is not taken as a SWAPPATH
// line.
const char* SkipBlanks(const char* pch) {
    while (*pch == ' ')
        pch++;
    return pch;
}

// Appends the file name after the directory, or empties the path when the whole does not fit.
void AppendSwapFileName(char* pszPath, size_t cbPath) {
    const size_t cchDir = strnlen(pszPath, cbPath);
    // "C:\" becomes "C:\SWAPPER.DAT" and "C:\OS2" becomes "C:\OS2\SWAPPER.DAT"; an empty directory
    // gives "\SWAPPER.DAT".
    const char* pszTail = cchDir != 0 && pszPath[cchDir - 1] == '\\' ? SWAP_FILE_NAME : "\\" SWAP_FILE_NAME;
    const size_t cchTail = std::strlen(pszTail);
    // The first test keeps the subtraction from wrapping. "C:\OS2" needs 6 + 12 + 1 = 19 bytes.
    if (cchDir >= cbPath || cchTail + 1 > cbPath - cchDir) {
        pszPath[0] = '\0';
        return;
    }
    std::memcpy(pszPath + cchDir, pszTail, cchTail + 1);
}

} // namespace

// Drives count from 1 for A, so 0 is free to mean that there is none.
uint8_t QueryBootDrive(void) {
    uint32_t ulDrive = 0;
    if (hsys_boot_drive(&ulDrive) != 0) return 0;
    return static_cast<uint8_t>(ulDrive & 0xFFu);
}

// Takes the text from the equals sign to the next space: "SWAPPATH=C:\OS2 2048" gives "C:\OS2". A
// skipped line leaves pszDir unwritten.
int ScanSwapPathLine(const char* pszLine, char* pszDir, size_t cbDir) {
    const char* pch = SkipBlanks(pszLine);
    // A prefix test: SWAPPATHX matches too. The NUL differs from every letter, so the
    // comparison never reads past the text's end.
    static const char szKeyword[] = "SWAPPATH";
    for (size_t i = 0; i < sizeof szKeyword - 1; i++, pch++)
        if (UpperAscii(*pch) != szKeyword[i]) return SWAP_LINE_SKIP;

    while (!IsLineEnd(*pch) && *pch != '=')
        pch++;
    // Without an equals sign the line does not count, and a later one can still decide.
    if (*pch != '=') return SWAP_LINE_SKIP;
    pch = SkipBlanks(pch + 1);

    size_t cchDir = 0;
    while (!IsLineEnd(pch[cchDir]) && pch[cchDir] != ' ')
        cchDir++;
    // Testing cbDir for 0 first keeps cbDir - 1 from wrapping.
    if (cbDir == 0 || cchDir > cbDir - 1) {
        if (cbDir != 0) pszDir[0] = '\0';
        return SWAP_LINE_TOO_LONG;
    }
    std::memcpy(pszDir, pch, cchDir);
    pszDir[cchDir] = '\0';
    return SWAP_LINE_FOUND;
}

// Null means no path buffer or no memory; an empty path means that the folder or the whole path
// did not fit. The file stays open for the caller to close.
char* ReadSwapPath(FILE* pFile, uint8_t bBootDrive, char* pszPath, size_t cbPath, bool* pfNoLine) {
    if (pfNoLine != nullptr) *pfNoLine = false;
    if (pszPath == nullptr || cbPath == 0) return nullptr;
    char* pszPiece = static_cast<char*>(std::malloc(SWAP_LINE_PIECE_SIZE));
    if (pszPiece == nullptr) return nullptr;

    int rc = SWAP_LINE_SKIP;
    // A folder that is too long ends the loop as well, so a later SWAPPATH line never replaces it.
    while (rc == SWAP_LINE_SKIP && std::fgets(pszPiece, SWAP_LINE_PIECE_SIZE, pFile) != nullptr)
        rc = ScanSwapPathLine(pszPiece, pszPath, cbPath);
    std::free(pszPiece);

    if (rc == SWAP_LINE_SKIP) {
        // No SWAPPATH line: the swap file is looked for in the root of the boot drive.
        if (pfNoLine != nullptr) *pfNoLine = true;
        // Drive 3 gives 64 + 3 = 67, the letter C, and so "C:\SWAPPER.DAT" once the name is
        // appended.
        const char szRoot[] = {static_cast<char>(64 + bBootDrive), ':', '\\', '\0'};
        rc = sizeof szRoot <= cbPath ? SWAP_LINE_FOUND : SWAP_LINE_TOO_LONG;
        if (rc == SWAP_LINE_FOUND) std::memcpy(pszPath, szRoot, sizeof szRoot);
    }
    if (rc == SWAP_LINE_FOUND)
        AppendSwapFileName(pszPath, cbPath);
    else
        pszPath[0] = '\0';
    for (char* pch = pszPath; *pch != '\0'; pch++)
        *pch = UpperAscii(*pch);
    return pszPath;
}

// A reason in pszWhy does not always mean failure: without a SWAPPATH line the path is returned
// and pszWhy tells where it came from. A folder that is too long gives an empty path, not null, so
// callers must test for both.
char* QuerySwapPath(char* pszPath, size_t cbPath, char* pszWhy, size_t cbWhy) {
    char szIgnored[1];
    // A one-byte buffer stands in when the caller wants no reason, so the writes below need no
    // test of their own.
    if (pszWhy == nullptr || cbWhy == 0) pszWhy = szIgnored, cbWhy = sizeof szIgnored;
    pszWhy[0] = '\0';
    const uint8_t bBootDrive = QueryBootDrive();
    if (bBootDrive == 0) {
        std::snprintf(pszWhy, cbWhy,
                      "there is no boot drive (the drive map %s/drives maps no folder drive), so no "
                      "CONFIG.SYS names the swap file's folder",
                      hsys_host_dir());
        return nullptr;
    }
    char szConfig[sizeof "@:\\CONFIG.SYS"];
    std::snprintf(szConfig, sizeof szConfig, "%c:\\CONFIG.SYS", static_cast<char>(64 + bBootDrive));
    // The text read at start: the file itself is read only once.
    char szProblem[300];
    FILE* pFile = hsys_boot_config_open(szProblem, sizeof szProblem);
    if (pFile == nullptr) {
        std::snprintf(pszWhy, cbWhy, "%s %s, so the swap file's folder is unknown", szConfig, szProblem);
        return nullptr;
    }
    bool fNoLine = false;
    char* pszResult = ReadSwapPath(pFile, bBootDrive, pszPath, cbPath, &fNoLine);
    std::fclose(pFile);
    if (pszResult == nullptr) return nullptr;
    if (pszResult[0] == '\0') {
        std::snprintf(pszWhy, cbWhy, "the SWAPPATH line of %s names a folder too long for a drive path",
                      szConfig);
    } else if (fNoLine) {
        char szNative[4096];
        // A failure here just leaves out the native path in parentheses.
        if (hfs_resolve(szConfig, szNative, sizeof szNative) != 0) szNative[0] = '\0';
        std::snprintf(
            pszWhy, cbWhy,
            "%s%s%s%s has no SWAPPATH line, so the swap file is looked for in the root of %c:", szConfig,
            szNative[0] ? " (" : "", szNative, szNative[0] ? ")" : "", static_cast<char>(64 + bBootDrive));
    }
    return pszResult;
}
