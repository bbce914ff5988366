// Thousands groups and megabytes with decimals, written into the caller's bounded buffer.
#include "format.h"

#include <cstring>

namespace {

#define BYTES_PER_MEGABYTE 1048576u

// Text that is too long loses its end, and the result is still terminated. The test for a zero
// size must come before cbBuf - 1, which would otherwise wrap to a huge length.
void CopyBounded(char* pszBuf, size_t cbBuf, const char* pch, size_t cch) {
    if (pszBuf == nullptr || cbBuf == 0) return;
    if (cch > cbBuf - 1) cch = cbBuf - 1;
    std::memcpy(pszBuf, pch, cch);
    pszBuf[cch] = '\0';
}

// Writes the digits of ul at the end of the area ending at pchEnd; returns the first digit.
char* DigitsBackwards(char* pchEnd, uint64_t ul, CHAR chGroup) {
    char* pch = pchEnd;
    unsigned cDigits = 0;
    // The body runs at least once, so 0 is written as one digit and not as an empty text.
    do {
        // The separator goes in just before a fourth or seventh digit from the right, so none ever
        // leads: 123456 becomes 123,456 with a comma.
        if (chGroup != '\0' && cDigits != 0 && cDigits % 3 == 0) *--pch = chGroup;
        *--pch = static_cast<char>('0' + ul % 10);
        ul /= 10;
        cDigits++;
    } while (ul != 0);
    return pch;
}

} // namespace

void FormatThousands(char* pszBuf, size_t cbBuf, uint64_t ul, const OPTIONSREC* pOptions) {
    CHAR chThousands = pOptions != nullptr ? pOptions->chThousands : '\0';
    if (chThousands == '\0') chThousands = COUNTRY_THOUSANDS_DEFAULT;
    char szText[FORMAT_THOUSANDS_SIZE];
    char* pchEnd = szText + sizeof szText - 1;
    char* pchFirst = DigitsBackwards(pchEnd, ul, chThousands);
    // DigitsBackwards writes no NUL; the length passed here marks the end, and CopyBounded
    // terminates the copy.
    CopyBounded(pszBuf, cbBuf, pchFirst, static_cast<size_t>(pchEnd - pchFirst));
}

// Decimals are cut off, not rounded: 2097151 bytes with 2 decimals give 1.99, and 1572864 bytes
// give 1.50.
void FormatMegabytes(char* pszBuf, size_t cbBuf, uint64_t ulBytes, ULONG ulDecimals,
                     const OPTIONSREC* pOptions) {
    CHAR chDecimal = pOptions != nullptr ? pOptions->chDecimal : '\0';
    if (chDecimal == '\0') chDecimal = COUNTRY_DECIMAL_DEFAULT;
    if (ulDecimals > FORMAT_MAX_DECIMALS) ulDecimals = FORMAT_MAX_DECIMALS;

    const uint64_t ulWhole = ulBytes / BYTES_PER_MEGABYTE;
    // The remainder is below 2^20, so the product stays below 2^30.
    const uint64_t ulThousandths = (ulBytes % BYTES_PER_MEGABYTE) * 1000u / BYTES_PER_MEGABYTE;

    char szText[FORMAT_MEGABYTES_SIZE];
    char* pchEnd = szText + sizeof szText - 1;
    // The whole part ends where the decimal sign will stand, leaving room for it and the decimals;
    // with 0 decimals it runs to pchEnd.
    char* pchFirst = DigitsBackwards(pchEnd - (ulDecimals ? ulDecimals + 1 : 0), ulWhole, '\0');
    if (ulDecimals != 0) {
        char* pch = pchEnd - ulDecimals - 1;
        *pch++ = chDecimal;
        const char achDigits[3] = {static_cast<char>('0' + ulThousandths / 100),
                                   static_cast<char>('0' + ulThousandths / 10 % 10),
                                   static_cast<char>('0' + ulThousandths % 10)};
        // Takes the leading digits, so 1 decimal of 500 thousandths is 5. FORMAT_MAX_DECIMALS must
        // not exceed the three digits held here.
        std::memcpy(pch, achDigits, ulDecimals);
    }
    CopyBounded(pszBuf, cbBuf, pchFirst, static_cast<size_t>(pchEnd - pchFirst));
}
