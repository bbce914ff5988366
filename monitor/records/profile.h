// TALMO.INI: finding it, loading the settings record from it and saving the record to it.
#pragma once

#include <cstddef>

#include "extras.h"
#include "monitor.h"

#define PROFILE_PATH_SIZE 256
#define PROFILE_NAME "TALMO.INI"
#define PROFILE_APP "TALMO"
#define PROFILE_KEY "OPTIONS"

// Looks for TALMO.INI in the current directory, then along DPATH; true with its full drive path.
bool SearchProfile(char* pszPath, size_t cbPath);

// The folder on disk that a typed drive path stands for, as the dialog that asks where to put
// TALMO.INI shows it: "The folder on disk: PATH", with ", which does not exist" when it does
// not, or "No folder on disk: " and why. An empty text is the current drive's root.
#define PROFILE_FOLDER_TEXT_SIZE 4200
void DescribeProfileFolder(const char* pszTyped, char* pszText, size_t cb);

// Reads the stored record into *pOptions. False, with *pOptions untouched, when the file holds
// no value of exactly 140 bytes whose cb is 140: the caller then starts from the defaults. The
// settings beside the record go to *pExtras either way (their defaults when none are stored).
bool LoadProfileOptions(const char* pszPath, OPTIONSREC* pOptions, EXTRASREC* pExtras);

// The check of a stored record of cbFound bytes: false, with *pOptions untouched, unless it is
// 140 bytes long and its cb says 140. Otherwise it is copied into *pOptions mended: units
// outside their three values fall back to bytes, decimals above 3 to 3, the free-space
// threshold outside 2 to 100 MB to the nearer end, and the font name ends in a NUL.
bool CheckLoadedOptions(const void* pvData, size_t cbFound, OPTIONSREC* pOptions);

// Writes the record and the settings beside it to the profile at a drive path: 0, or an
// HPROF_ERR_* code with the reason in pszWhy (HPROF_ERR_BUSY: another process keeps the folder
// locked).
int WriteProfileOptions(const char* pszPath, const OPTIONSREC* pOptions, const EXTRASREC* pExtras,
                        char* pszWhy, size_t cbWhy);

// The save request's last step: write to the profile found, or ask where to create it; what it
// came to goes to *pResult when there is one.
void SaveOptions(WINDATA* pWinData, SAVERESULT* pResult);
// A save's outcome in words: the file on disk and its drive path, or why it was not written.
void DescribeSave(SAVERESULT* pResult, const char* pszPath, int rc, const char* pszWhy);

// The dialog that asks where to put TALMO.INI.
HwResult IniDlgProc(HWIN hwnd, HwMsg msg, HwParam mp1, HwParam mp2);
