// libFuzzer target: arbitrary CONFIG.SYS contents through the reading loop of QuerySwapPath.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "swap_path.h"

namespace {

bool HasKeyword(const uint8_t* pb, size_t cb) {
    static const char szKeyword[] = "SWAPPATH";
    for (size_t i = 0; i + 8 <= cb; i++) {
        size_t j = 0;
        while (j < 8 && (pb[i + j] & 0xDF) == static_cast<uint8_t>(szKeyword[j]))
            j++;
        if (j == 8) return true;
    }
    return false;
}

// Reads the bytes into a buffer of exactly cbPath bytes, so that any byte past it is caught.
void Check(const uint8_t* pb, size_t cb, size_t cbPath) {
    FILE* pFile = fmemopen(const_cast<uint8_t*>(pb), cb, "r");
    if (pFile == nullptr) return;
    char* pszPath = static_cast<char*>(std::malloc(cbPath));
    std::memset(pszPath, '#', cbPath);
    char* pszResult = ReadSwapPath(pFile, 3, pszPath, cbPath);
    std::fclose(pFile);
    if (pszResult != pszPath) std::abort();

    const char* pchNul = static_cast<const char*>(std::memchr(pszPath, '\0', cbPath));
    if (pchNul == nullptr) std::abort();
    const size_t cch = static_cast<size_t>(pchNul - pszPath);
    for (size_t i = 0; i < cch; i++)
        if (pszPath[i] >= 'a' && pszPath[i] <= 'z') std::abort();
    if (cch != 0 && (cch < 11 || std::memcmp(pszPath + cch - 11, "SWAPPER.DAT", 11) != 0)) std::abort();
    // Without the keyword anywhere, only the root of the boot drive can come out.
    if (!HasKeyword(pb, cb) && std::strcmp(pszPath, cbPath >= 15 ? "C:\\SWAPPER.DAT" : "") != 0) std::abort();
    std::free(pszPath);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pb, size_t cb) {
    // fmemopen reads from its buffer in place: give it a copy it may not read past.
    uint8_t* pbCopy = static_cast<uint8_t*>(std::malloc(cb ? cb : 1));
    if (cb) std::memcpy(pbCopy, pb, cb);
    Check(pbCopy, cb, SWAP_PATH_SIZE);
    // A short caller's buffer, its size taken from the input, exercises the fit checks.
    Check(pbCopy, cb, 1 + (cb ? pb[0] % 40 : 0));
    std::free(pbCopy);
    return 0;
}
