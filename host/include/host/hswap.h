// The swap drive's picture of the kernel's swap: its areas, compressed swap in RAM, the memory
// still available, and the figures the drive shows, as one plain record.
//
// A swap drive read from a system tree (the running system, or a folder that holds proc/ and
// sys/ like it) knows each area; one read from a single meminfo-format file knows only the two
// sums (tree is 0 and count is 0). The record is a copy: it may be kept and passed to another
// thread.
#pragma once

#include <cstdint>

#include "host/hapi.h"

#define HSWAP_MAX_AREAS 32 // the kernel allows fewer swap areas than this
#define HSWAP_NAME_SIZE 128
#define HSWAP_ALGORITHM_SIZE 32

enum : unsigned { HSWAP_PARTITION = 1, HSWAP_FILE = 2, HSWAP_ZRAM = 3 };

struct HsSwapArea {
    char name[HSWAP_NAME_SIZE]; // as /proc/swaps has it, cut to fit
    unsigned type;              // HSWAP_*
    int priority;               // higher fills first
    uint64_t size_bytes;        // the capacity /proc/swaps gives (for zram: uncompressed)
    uint64_t used_bytes;        // what the area holds (for zram: the data stored)
    uint64_t free_bytes;        // what it can still take (for zram: bounded by RAM and its limit)
    // zram only, when its figures could be read (zram_known):
    unsigned zram_known;
    uint64_t stored_bytes;    // orig_data_size: the data stored, uncompressed
    uint64_t ram_bytes;       // mem_used_total: the RAM it takes, overhead included
    uint64_t mem_limit_bytes; // 0: no limit
    uint64_t disksize_bytes;
    char algorithm[HSWAP_ALGORITHM_SIZE]; // "" when unknown
};

struct HsSwapState {
    unsigned tree;  // 1: read from a system tree, each area known
    unsigned count; // areas in areas[]
    unsigned more;  // areas left out beyond HSWAP_MAX_AREAS
    HsSwapArea areas[HSWAP_MAX_AREAS];
    uint64_t used_bytes; // the drive's two figures: the swap in use, the space still free
    uint64_t free_bytes;
    unsigned no_swap; // no swap area at all (for a meminfo file: SwapTotal is 0)
    unsigned mem_available_known;
    uint64_t mem_available_bytes;
    unsigned zswap_on;
    uint64_t zswap_ram_bytes;     // Zswap: the RAM the compressed pages take
    uint64_t zswap_stored_bytes;  // Zswapped: the data they hold
    unsigned activity_known;      // pswpin and pswpout were read
    uint64_t pages_in, pages_out; // pages swapped in and out since boot
};

// The picture of the swap drive's last reading by the watch's find (see hfs_watch_find);
// HFS_ERR_INVALID_PARAMETER when the watched path is not on the swap drive, HFS_ERR_NOT_FOUND
// before a reading succeeded.
typedef struct HfWatch HfWatch;
HOST_API int hfs_watch_swap(const HfWatch* watch, HsSwapState* state);
