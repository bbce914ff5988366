// The Swap Areas dialog's texts: an area a line, and for zram what it stores in how much RAM.
#include "swap_areas_text.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

namespace {

// Appends as much as fits; the text stays NUL-terminated.
void Append(char* pszText, size_t cbText, const char* pszAdd) {
    // The search stops at cbText - 1, so at least one byte is left for the NUL: a full 2048-byte
    // buffer gives cch 2047 and size 1, and nothing is added. cbText must not be 0.
    const size_t cch = strnlen(pszText, cbText - 1);
    std::snprintf(pszText + cch, cbText - cch, "%s", pszAdd);
}

const char* TypeName(unsigned uType) {
    switch (uType) {
    case HSWAP_PARTITION: return "partition";
    case HSWAP_FILE: return "file";
    case HSWAP_ZRAM: return "zram";
    default: return "area";
    }
}

// Writes the figures that follow a zram area's own line, or one sentence in their place when they
// are not known.
void ZramLine(const HsSwapArea* pArea, char* pszLine, size_t cbLine) {
    if (!pArea->zram_known) {
        std::snprintf(pszLine, cbLine, "its compression figures cannot be read");
        return;
    }
    char szStored[32], szRam[32], szHow[64];
    FormatSwapSize(pArea->stored_bytes, szStored, sizeof szStored);
    FormatSwapSize(pArea->ram_bytes, szRam, sizeof szRam);
    const bool fAlgorithm = pArea->algorithm[0] != '\0';
    // Both figures must be above zero, which also keeps the division valid. 3 GB stored in 1 GB
    // with algorithm "zstd" gives "3.0:1, zstd"; with either figure at zero only the algorithm's
    // name is shown, if there is one.
    if (pArea->stored_bytes > 0 && pArea->ram_bytes > 0)
        std::snprintf(szHow, sizeof szHow, "%.1f:1%s%s",
                      static_cast<double>(pArea->stored_bytes) / static_cast<double>(pArea->ram_bytes),
                      fAlgorithm ? ", " : "", pArea->algorithm);
    else
        std::snprintf(szHow, sizeof szHow, "%s", fAlgorithm ? pArea->algorithm : "nothing compressed yet");
    std::snprintf(pszLine, cbLine, "%s stored in %s of RAM (%s)", szStored, szRam, szHow);
}

} // namespace

// KB and MB are rounded to the nearest whole by adding half a unit: 511 bytes give "0 KB", 512
// give "1 KB". The unit is chosen before rounding, so one byte less than 1 GB reads "1024 MB".
void FormatSwapSize(uint64_t ulBytes, char* pszBuf, size_t cbBuf) {
    const uint64_t MB = 1048576u, GB = 1073741824u;
    if (ulBytes >= GB)
        std::snprintf(pszBuf, cbBuf, "%.1f GB", static_cast<double>(ulBytes) / static_cast<double>(GB));
    else if (ulBytes >= MB)
        std::snprintf(pszBuf, cbBuf, "%" PRIu64 " MB", (ulBytes + MB / 2) / MB);
    else
        std::snprintf(pszBuf, cbBuf, "%" PRIu64 " KB", (ulBytes + 512) / 1024);
}

// Fills three separate buffers. The list grows through Append and is cut when full, while the
// other two are each written in one go. szLine, szSize and szUsed are reused throughout, so each
// line must be appended before the next is composed.
void ComposeSwapAreasText(const HsSwapState* pState, char* pszList, size_t cbList, char* pszZswap,
                          size_t cbZswap, char* pszMemory, size_t cbMemory) {
    // Append looks for the end of the existing text, so the list must start as an empty string.
    pszList[0] = '\0';
    char szLine[SWAPAREAS_LINE_SIZE + HSWAP_NAME_SIZE], szSize[32], szUsed[32];
    if (pState->no_swap) {
        Append(pszList, cbList, "No swap area.");
    } else if (!pState->tree) {
        FormatSwapSize(pState->used_bytes, szUsed, sizeof szUsed);
        FormatSwapSize(pState->free_bytes, szSize, sizeof szSize);
        std::snprintf(szLine, sizeof szLine,
                      "The swap drive reads one meminfo file: %s used, %s free; its areas are not known.",
                      szUsed, szSize);
        Append(pszList, cbList, szLine);
    }
    // The second bound keeps the loop within HSWAP_MAX_AREAS even if count is larger.
    for (unsigned i = 0; i < pState->count && i < HSWAP_MAX_AREAS; i++) {
        const HsSwapArea* pArea = &pState->areas[i];
        FormatSwapSize(pArea->size_bytes, szSize, sizeof szSize);
        FormatSwapSize(pArea->used_bytes, szUsed, sizeof szUsed);
        // The newline goes in front of every area but the first, so the list does not end in an
        // empty line.
        std::snprintf(szLine, sizeof szLine, "%s%s: %s, %s, used %s, priority %d", i > 0 ? "\n" : "",
                      pArea->name, TypeName(pArea->type), szSize, szUsed, pArea->priority);
        Append(pszList, cbList, szLine);
        if (pArea->type == HSWAP_ZRAM) {
            Append(pszList, cbList, "\n    ");
            ZramLine(pArea, szLine, sizeof szLine);
            Append(pszList, cbList, szLine);
        }
    }
    if (pState->more > 0) {
        std::snprintf(szLine, sizeof szLine, "\nand %u more", pState->more);
        Append(pszList, cbList, szLine);
    }

    // Here szUsed holds what zswap stores and szSize the RAM it takes.
    if (pState->zswap_on) {
        FormatSwapSize(pState->zswap_stored_bytes, szUsed, sizeof szUsed);
        FormatSwapSize(pState->zswap_ram_bytes, szSize, sizeof szSize);
        std::snprintf(pszZswap, cbZswap, "zswap: %s stored in %s of RAM", szUsed, szSize);
    } else {
        std::snprintf(pszZswap, cbZswap, "zswap: off");
    }
    if (pState->mem_available_known) {
        FormatSwapSize(pState->mem_available_bytes, szSize, sizeof szSize);
        std::snprintf(pszMemory, cbMemory, "Memory available: %s", szSize);
    } else {
        std::snprintf(pszMemory, cbMemory, "Memory available: unknown");
    }
}
