// Line 1 and line 2 of the display: values, appended largest/smallest values, moving and joining.
#include "display_lines.h"

#include <cstring>

#include "format.h"

namespace {

// Appends as much of pszAdd as fits; the line stays NUL-terminated within cbLine.
void AppendText(char* pszLine, size_t cbLine, const char* pszAdd) {
    const size_t cchLine = strnlen(pszLine, cbLine - 1);
    const size_t cchAdd = strnlen(pszAdd, cbLine - 1 - cchLine);
    std::memcpy(pszLine + cchLine, pszAdd, cchAdd);
    pszLine[cchLine + cchAdd] = '\0';
}

// One value in the unit uUnit: 0 bytes, 1 kilobytes, 2 megabytes (offsets from the bytes unit).
void ComposeValue(char* pszBuf, size_t cbBuf, uint64_t ul, unsigned uUnit, ULONG ulDecimals, bool fAppended,
                  const OPTIONSREC* pOptions) {
    if (uUnit == 0) {
        FormatThousands(pszBuf, cbBuf, ul, pOptions);
    } else if (uUnit == 1) {
        FormatThousands(pszBuf, cbBuf, ul / 1024u, pOptions);
    } else if (ulDecimals == 0 && !fAppended) {
        FormatThousands(pszBuf, cbBuf, ul / 1048576u, pOptions);
    } else {
        // Whole megabytes of an appended value stand without thousands separators.
        FormatMegabytes(pszBuf, cbBuf, ul, ulDecimals, pOptions);
    }
}

// The main value and, when fAppend, " / (" appended value ")". False when the unit is unknown.
bool ComposeLine(char* pszLine, uint64_t ulMain, uint64_t ulExtra, bool fAppend, USHORT usUnit,
                 USHORT usBytesUnit, ULONG ulDecimals, const OPTIONSREC* pOptions) {
    const unsigned uUnit = static_cast<unsigned>(usUnit) - usBytesUnit;
    if (uUnit > 2) return false;
    ComposeValue(pszLine, DISPLAY_LINE_SIZE, ulMain, uUnit, ulDecimals, false, pOptions);
    if (fAppend) {
        char szValue[FORMAT_THOUSANDS_SIZE];
        ComposeValue(szValue, sizeof szValue, ulExtra, uUnit, ulDecimals, true, pOptions);
        AppendText(pszLine, DISPLAY_LINE_SIZE, " / (");
        AppendText(pszLine, DISPLAY_LINE_SIZE, szValue);
        AppendText(pszLine, DISPLAY_LINE_SIZE, ")");
    }
    return true;
}

} // namespace

void ComposeDisplayLines(const OPTIONSREC* pOptions, const DISPLAYCOUNTS* pCounts, char* pszLine1,
                         char* pszLine2) {
    const bool fShowSwap = pOptions->fShowSwap != 0;
    const bool fShowFree = pOptions->fShowFree != 0;
    const bool fSwapMax = pOptions->fShowSwapMax != 0;
    const bool fFreeMin = pOptions->fShowFreeMin != 0;

    if (pCounts->fNoSwap) {
        pszLine1[0] = '\0';
        if (fShowSwap || fShowFree) AppendText(pszLine1, DISPLAY_LINE_SIZE, "no swap");
        pszLine2[0] = '\0';
        return;
    }

    bool fSwapComposed = false;
    if (fShowSwap)
        fSwapComposed =
            ComposeLine(pszLine1, pCounts->ulSwapBytes, pCounts->ulSwapMaxBytes, fSwapMax,
                        pOptions->usSwapUnit, UNIT_SWAP_BYTES, pOptions->ulSwapDecimals, pOptions);
    else
        pszLine1[0] = '\0';

    bool fFreeComposed = false;
    if (fShowFree) {
        fFreeComposed =
            ComposeLine(pszLine2, pCounts->ulFreeBytes, pCounts->ulFreeMinBytes, fFreeMin,
                        pOptions->usFreeUnit, UNIT_FREE_BYTES, pOptions->ulFreeDecimals, pOptions);
        if (!fShowSwap) {
            // The free space moves up, so no empty line stands above it.
            pszLine1[0] = '\0';
            AppendText(pszLine1, DISPLAY_LINE_SIZE, pszLine2);
            pszLine2[0] = '\0';
        }
    } else {
        pszLine2[0] = '\0';
    }

    // Joining text kept from an earlier paint would let line 1 grow with every paint.
    if (fSwapComposed && fFreeComposed && !fSwapMax && !fFreeMin) {
        AppendText(pszLine1, DISPLAY_LINE_SIZE, " / ");
        AppendText(pszLine1, DISPLAY_LINE_SIZE, pszLine2);
        pszLine2[0] = '\0';
    }
}
