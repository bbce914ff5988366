// Number formatting for the display lines: thousands groups, megabytes with decimals, separators.
#pragma once

#include <cstddef>
#include <cstdint>

#include "monitor.h"

// 18,446,744,073,709,551,615 and its NUL.
#define FORMAT_THOUSANDS_SIZE 27
// 17592186044415.999 (the largest 64-bit byte count in megabytes) and its NUL.
#define FORMAT_MEGABYTES_SIZE 19
#define FORMAT_MAX_DECIMALS 3

// Used whenever a separator is the zero character, which would end the number's text.
#define COUNTRY_THOUSANDS_DEFAULT ','
#define COUNTRY_DECIMAL_DEFAULT '.'

// Writes ul in decimal with pOptions->chThousands between the groups of three digits.
// At most cbBuf - 1 characters and a NUL are written: a short buffer gets the leading part.
void FormatThousands(char* pszBuf, size_t cbBuf, uint64_t ul, const OPTIONSREC* pOptions);

// Writes the byte count as whole megabytes, pOptions->chDecimal and ulDecimals digits of the
// thousandths, cut rather than rounded. Decimals above 3 count as 3; 0 writes the whole
// megabytes alone, without separators. Bounded like FormatThousands.
void FormatMegabytes(char* pszBuf, size_t cbBuf, uint64_t ulBytes, ULONG ulDecimals,
                     const OPTIONSREC* pOptions);

// Fills both with the user's separators, each one character and never the zero character.
void QueryCountrySeparators(CHAR* pchThousands, CHAR* pchDecimal);
