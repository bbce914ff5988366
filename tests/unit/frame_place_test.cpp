// Where the frame goes at start: least size, within the screen, off every monitor onto one.
#include <gtest/gtest.h>

#include <climits>

#include "frame_place.h"

// Found by argument-dependent lookup: FRAMEPLACE lives in the global namespace.
static void PrintTo(const FRAMEPLACE& f, std::ostream* os) {
    *os << f.cx << "x" << f.cy << " at " << f.x << "," << f.y;
}
static bool operator==(const FRAMEPLACE& a, const FRAMEPLACE& b) {
    return a.x == b.x && a.y == b.y && a.cx == b.cx && a.cy == b.cy;
}

namespace {

struct PlaceCase {
    const char* what;
    FRAMEPLACE stored;
    FRAMEPLACE expected;
};

const HwRect kScreen = {0, 0, 1024, 768};
constexpr LONG kMinW = 120, kMinH = 50;

// One monitor, the whole screen (as without RandR).
TEST(PlaceFrame, OnTheScreen) {
    const PlaceCase cases[] = {
        {"kept as stored", {10, 300, 300, 110}, {10, 300, 300, 110}},
        {"raised to the least size", {10, 300, 9, 1}, {10, 300, kMinW, kMinH}},
        {"zero-filled record", {0, 0, 0, 0}, {0, 0, kMinW, kMinH}},
        {"negative size", {10, 10, -5, -100}, {10, 10, kMinW, kMinH}},
        {"larger than the screen", {0, 0, 100000, 100000}, {0, 0, 1024, 768}},
        {"partly on the screen stays", {-250, 700, 300, 110}, {-250, 700, 300, 110}},
        {"right of the screen", {5000, 300, 300, 110}, {724, 300, 300, 110}},
        {"left of and below it", {-5000, -5000, 300, 110}, {0, 0, 300, 110}},
        {"above it", {10, 768, 300, 110}, {10, 658, 300, 110}},
        {"touching an edge is off", {1024, 10, 300, 110}, {724, 10, 300, 110}},
        {"the largest values", {INT_MAX, INT_MAX, INT_MAX, INT_MAX}, {0, 0, 1024, 768}},
        {"the smallest values", {INT_MIN, INT_MIN, INT_MIN, INT_MIN}, {0, 0, kMinW, kMinH}},
        {"far off and large", {INT_MAX, INT_MIN, 2000, 300}, {0, 0, 1024, 300}},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PlaceFrame(c.stored, kMinW, kMinH, nullptr, 0, &kScreen), c.expected);
        EXPECT_EQ(PlaceFrame(c.stored, kMinW, kMinH, &kScreen, 1, &kScreen), c.expected);
    }
}

// Two monitors that leave parts of the screen uncovered: off both, the nearest one takes the
// frame whole, shrunk to it when it is larger.
TEST(PlaceFrame, OntoTheNearestMonitor) {
    const HwRect monitors[] = {{0, 368, 400, 768}, {600, 0, 1000, 300}}; // top left, bottom right
    const PlaceCase cases[] = {
        {"on the first", {10, 400, 300, 110}, {10, 400, 300, 110}},
        {"partly on the second", {950, 250, 300, 110}, {950, 250, 300, 110}},
        {"in the gap, nearer the first", {420, 500, 100, 50}, {300, 500, 100, 50}},
        {"in the gap, nearer the second", {500, 100, 80, 50}, {600, 100, 80, 50}},
        {"far right", {30000, 200, 300, 110}, {700, 190, 300, 110}},
        {"far above", {100, 30000, 300, 110}, {100, 658, 300, 110}},
        {"larger than the monitor", {2000, 0, 900, 700}, {600, 0, 400, 300}},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PlaceFrame(c.stored, kMinW / 4, kMinH / 4, monitors, 2, &kScreen), c.expected);
    }
}

} // namespace
