// The warnings in the history: the moments the free space came down to the warning level are
// marked, once for each time it came down, and the plot's levels hold the warning level as the
// warnings reckon it, per cent of the swap drive's size.
#include "host_gui_fixture.h"
// clang-format off
#include "default_options.h"
#include "extras.h"
#include "history_plot.h"
#include "history_store.h"
#include "warn_levels.h"
#include "warnings.h"
// clang-format on

namespace {

constexpr uint64_t MB = 1048576;

class HistoryWarningMarks : public hosttest::HostGui {};

TEST_F(HistoryWarningMarks, EachFallToTheWarningLevelIsMarkedAndTheLevelIsDrawn) {
    hwin_register_class("MarksOwner", hwin_default_proc, 0, 0);
    const HWIN owner = hwin_create(HWIN_DESKTOP, "MarksOwner", "", 0, 0, 0, 10, 10, 0, 1, nullptr);
    ASSERT_NE(owner, 0u);
    OPTIONSREC options = testsupport::DisplayedDefaults();
    options.fMinFreeAlarm = 1;
    options.ulMinFreeMB = 100;
    EXTRASREC extras;
    SetDefaultExtras(&extras);             // the warning level at 20 % of the swap drive
    extras.fNotify = 0, extras.fSound = 0; // nothing goes out: only the marks count here
    DISPLAYREC display{};
    display.ulTotalBytes = 4096 * MB;
    HISTORY* history = HistoryCreate();
    ASSERT_NE(history, nullptr);
    WINDATA data{};
    data.pOptions = &options;
    data.pExtras = &extras;
    data.pDisplay = &display;
    data.pHistory = history;
    StartWarnings(owner, &data);

    const int64_t start = HistoryClock();
    HistoryAdd(history, start, 0, 1000 * MB); // marks need a measurement to stand beside
    // 20 % of 4 GB is 819 MB; leaving it again takes a tenth more, 901 MB.
    const uint64_t frees[] = {1000, 800, 790, 880, 1000, 810, 100};
    for (uint64_t free : frees)
        CheckWarnings(&data, free * MB, display.ulTotalBytes, 0);
    int64_t times[8];
    uint32_t kinds[8];
    const uint32_t count = HistoryMarks(history, start - 60000, start + 3600000, times, kinds, 8);
    ASSERT_EQ(count, 2u) << "down to 800 MB, and again to 810 MB after rising above 901 MB";
    EXPECT_EQ(kinds[0], static_cast<uint32_t>(HISTMARK_WARNING));
    EXPECT_EQ(kinds[1], static_cast<uint32_t>(HISTMARK_WARNING));

    PLOTLEVELS levels = QueryPlotLevels(&data);
    EXPECT_TRUE(levels.fThreshold);
    EXPECT_EQ(levels.ulThresholdBytes, 100 * MB);
    EXPECT_TRUE(levels.fWarning);
    EXPECT_EQ(levels.ulWarningBytes, WarningBytes(&extras, 4096 * MB));
    EXPECT_NEAR(static_cast<double>(levels.ulWarningBytes), 0.2 * 4096 * MB, MB);
    extras.ulWarnLevel = 0; // no warning level: no line
    levels = QueryPlotLevels(&data);
    EXPECT_FALSE(levels.fWarning);
    // A critical level in per cent is drawn where the alarm rings: 30 % of 4 GB, not the
    // record's 100 MB.
    extras.usCriticalUnit = LEVEL_UNIT_PERCENT;
    extras.ulCriticalPercent = 30;
    levels = QueryPlotLevels(&data);
    EXPECT_EQ(levels.ulThresholdBytes, CriticalBytes(&options, &extras, 4096 * MB));
    EXPECT_NEAR(static_cast<double>(levels.ulThresholdBytes), 0.3 * 4096 * MB, MB);

    StopWarnings();
    HistoryDestroy(history);
    hwin_destroy(owner);
}

} // namespace
