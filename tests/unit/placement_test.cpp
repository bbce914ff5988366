// The system menu's placement items: what picking one makes of the settings, and the host's flags.
#include <gtest/gtest.h>

#include "host/hwin_frame.h"
#include "placement.h"

namespace {

// Applies menu commands to a settings record and checks both the record and the host flags derived
// from it. Stacking is one value with three states, so choosing above replaces below, and choosing
// the current one again returns to normal; sticky toggles independently of it.
TEST(Placement, PickingAnItemTurnsItOverAndAboveAndBelowExcludeEachOther) {
    struct Case {
        ULONG ulStackingBefore;
        BOOL32 fStickyBefore;
        uint16_t idCommand;
        ULONG ulStackingAfter;
        BOOL32 fStickyAfter;
        uint32_t flAfter;
    };
    const Case cases[] = {
        {STACKING_NORMAL, 0, IDM_STICKY, STACKING_NORMAL, 1, HW_PLACE_STICKY},
        {STACKING_BELOW, 1, IDM_STICKY, STACKING_BELOW, 0, HW_PLACE_BELOW},
        {STACKING_NORMAL, 0, IDM_ABOVE, STACKING_ABOVE, 0, HW_PLACE_ABOVE},
        {STACKING_ABOVE, 1, IDM_ABOVE, STACKING_NORMAL, 1, HW_PLACE_STICKY},
        {STACKING_BELOW, 0, IDM_ABOVE, STACKING_ABOVE, 0, HW_PLACE_ABOVE},
        {STACKING_ABOVE, 1, IDM_BELOW, STACKING_BELOW, 1, HW_PLACE_STICKY | HW_PLACE_BELOW},
        {STACKING_BELOW, 0, IDM_BELOW, STACKING_NORMAL, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stacking " << c.ulStackingBefore << ", sticky " << c.fStickyBefore
                                        << ", command " << c.idCommand);
        // A fresh record for each case keeps one pick from leaking into the next.
        EXTRASREC rec;
        SetDefaultExtras(&rec);
        rec.ulStacking = c.ulStackingBefore, rec.fSticky = c.fStickyBefore;
        EXPECT_TRUE(PickPlacementItem(&rec, c.idCommand));
        EXPECT_EQ(rec.ulStacking, c.ulStackingAfter);
        EXPECT_EQ(rec.fSticky, c.fStickyAfter);
        // Normal stacking adds no flag, so normal without sticky gives 0.
        EXPECT_EQ(PlacementFlags(&rec), c.flAfter);
    }
}

TEST(Placement, OtherCommandsChangeNothing) {
    // The braces give the list one element type, which its deduction needs.
    for (uint16_t id : {uint16_t{IDM_OPTIONS}, uint16_t{IDM_ABOUT}, uint16_t{IDM_SAVE}, uint16_t{0}}) {
        EXTRASREC rec;
        SetDefaultExtras(&rec);
        // With both settings on, a stray toggle or reset to normal would show.
        rec.ulStacking = STACKING_BELOW, rec.fSticky = 1;
        EXPECT_FALSE(PickPlacementItem(&rec, id)) << id;
        EXPECT_EQ(rec.ulStacking, ULONG{STACKING_BELOW});
        EXPECT_EQ(rec.fSticky, 1u);
    }
}

} // namespace
