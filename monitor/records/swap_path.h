// The boot drive and the swap file's path, from the SWAPPATH line of the boot drive's CONFIG.SYS.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

// The host's longest drive path (259 characters) and its NUL.
#define SWAP_PATH_SIZE 260
// One read of CONFIG.SYS: at most 3,499 characters and the NUL. A longer line arrives in pieces.
#define SWAP_LINE_PIECE_SIZE 3500

// Results of ScanSwapPathLine.
enum : int {
    SWAP_LINE_SKIP = 0,     // not a SWAPPATH line, or one without "=": the search goes on
    SWAP_LINE_FOUND = 1,    // the line decides; the directory is in the caller's buffer
    SWAP_LINE_TOO_LONG = 2, // the line decides, but its directory and NUL do not fit: buffer empty
};

// The boot drive's number (1 = A:, 3 = C:), or 0 when the host cannot tell.
uint8_t QueryBootDrive(void);

// Examines one piece of CONFIG.SYS (its text ends at its first NUL): blanks, the SWAPPATH
// prefix in any case, the first "=" before the line's end (CR, LF or NUL), blanks, then the
// directory up to a blank, CR, LF or the end.
int ScanSwapPathLine(const char* pszLine, char* pszDir, size_t cbDir);

// Reads CONFIG.SYS text from pFile piece by piece and writes the swap file's upper-case path:
// the first SWAPPATH line's directory, or the root of bBootDrive when there is none (then
// *pfNoLine, when given, is true), followed by SWAPPER.DAT. A path that does not fit cbPath
// leaves the buffer empty, so that the search for the swap file fails. Returns pszPath; null
// when the line buffer cannot be had.
char* ReadSwapPath(FILE* pFile, uint8_t bBootDrive, char* pszPath, size_t cbPath, bool* pfNoLine = nullptr);

// Reads X:\CONFIG.SYS of the boot drive, as the host read it at start, with ReadSwapPath. Null,
// with the buffer untouched, when the file was not read (also when the boot drive is unknown).
// pszWhy, when given, gets why no path came out ("C:\CONFIG.SYS does not exist, so ..."), or
// where a path without a SWAPPATH line came from ("C:\CONFIG.SYS (/...) has no SWAPPATH line,
// so ..."), else "".
char* QuerySwapPath(char* pszPath, size_t cbPath, char* pszWhy = nullptr, size_t cbWhy = 0);
