// The settings record as stored: its bytes after the built-in defaults.
#include <gtest/gtest.h>

#include <cstring>

#include "monitor.h"
#include "options.h"

namespace {

ULONG Ulong(const unsigned char* b, size_t off) {
    return b[off] | b[off + 1] << 8 | b[off + 2] << 16 | static_cast<ULONG>(b[off + 3]) << 24;
}

TEST(OptionsRecord, DefaultsLieAtTheirStoredOffsets) {
    OPTIONSREC rec{};
    rec.cb = OPTIONSREC_SIZE;
    SetDefaultOptions(&rec);
    unsigned char b[OPTIONSREC_SIZE];
    std::memcpy(b, &rec, sizeof b);

    EXPECT_EQ(b[0] | b[1] << 8, 140);
    for (size_t off = 2; off < 40; off++)
        EXPECT_EQ(b[off], 0) << "reserved word and wpFrame stay zero at " << off;
    struct {
        size_t off;
        ULONG value;
    } ulongs[] = {
        {40, 1}, {44, 0}, {48, 0}, {52, 1},    {56, 0},   {60, 0},  {64, 1},
        {68, 1}, {72, 0}, {76, 0}, {80, 2500}, {88, 100}, {100, 0}, {104, 1},
    };
    for (auto [off, value] : ulongs)
        EXPECT_EQ(Ulong(b, off), value) << "offset " << off;
    EXPECT_EQ(b[84] | b[85] << 8, 205);
    EXPECT_EQ(b[86] | b[87] << 8, 305);
    for (size_t off = 94; off < 100; off++)
        EXPECT_EQ(b[off], 0);
    for (size_t off = 108; off < 140; off++)
        EXPECT_EQ(b[off], 0) << "szFont is all zero";
}

} // namespace
