// The font attribute text "%d.%s" that the Font page gives the client window.
#include <cstdio>
#include <cstring>

#include "font_page.h"

int FormatFontAttribute(char* pszBuf, size_t cb, uint32_t ulPointsFixed, const char* pszFace) {
    // The whole points are the high half of the 16.16 size, read as a signed 16-bit number.
    const int iPoints = static_cast<int16_t>(ulPointsFixed >> 16);
    const int cch = std::snprintf(pszBuf, cb, "%d.%s", iPoints, pszFace);
    if (cch < 0 || static_cast<size_t>(cch) >= cb) {
        // A cut face name would name another font, or none: nothing is kept.
        if (cb) std::memset(pszBuf, 0, cb);
        return -1;
    }
    return cch;
}
