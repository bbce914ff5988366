// The settings pages write the fields the measurement thread reads while it measures: the
// growth alarm, the drives and the interval. Run under the thread sanitizer, this shows that
// every such write and read is whole.
#include <gtest/gtest.h>

#include "ctl_class.h"
#include "host/hdlg.h"
#include "htesting.h"
#include "monitor_session.h"
#include "settings.h"

namespace {

using namespace std::chrono_literals;
using testsupport::FixtureHost;
using testsupport::MonitorSession;

TEST(SettingsWhileMeasuring, PagesWriteTheSharedFieldsWhileTheThreadReadsThem) {
    FixtureHost host;
    MonitorSession s;
    ASSERT_TRUE(s.started());
    OPTIONSREC* pOptions = s.data()->pOptions;
    pOptions->ulInterval.Set(100);
    hwin_send(s.client(), HM_COMMAND, IDM_OPTIONS, HW_CMDSRC_MENU);
    const HWIN nb = hwndSettingsDlg;
    ASSERT_TRUE(hwin_is_window(nb));
    HdlgPageProbe probe{};
    ASSERT_EQ(hdlg_probe_notebook_page(hdlg_item(nb, IDC_NOTEBOOK), 2, &probe), 1);
    const HWIN misc = probe.window;
    auto press = [&](uint16_t id) { return winsys::control_press(hdlg_item(misc, id)); };

    uint64_t size = 3000000;
    for (int round = 0; round < 12; round++) {
        SCOPED_TRACE(round);
        // The growth alarm is read when the size has grown or shrunk by a step.
        size = size == 3000000 ? 5000000 : 3000000;
        host.SetSwapFile(size);
        ASSERT_TRUE(press(IDC_MISC_GROWALARM));
        // The interval, typed and taken when the field loses the focus.
        const char* text = round % 2 ? "120" : "100";
        hdlg_set_item_text(misc, IDC_MISC_INTERVAL, text);
        HWIN entry = hdlg_item(misc, IDC_MISC_INTERVAL);
        hwin_send(misc, HM_CONTROL, IDC_MISC_INTERVAL | HwParam{HW_EN_KILLFOCUS} << 16, entry);
        // The drives: chosen in the drive selection, then cleared with "Show all drives".
        HWIN drives = hdlg_load(HWIN_DESKTOP, misc, DRIVESDLGPROC, 0, IDD_DRIVES, nullptr);
        ASSERT_NE(drives, 0u);
        hdlg_send_item(drives, IDC_DRIVE_A + 2, HM_BTN_SETCHECK, 1, 0);
        hwin_send(drives, HM_COMMAND, DID_OK, HW_CMDSRC_PUSHBUTTON);
        EXPECT_EQ(pOptions->flDrives.Get(), 1u << 2);
        s.Pump([] { return false; }, 150ms); // cycles run, reading what was just written
        if (round % 3 == 2) {
            hdlg_send_item(misc, IDC_MISC_DRIVES, HM_BTN_SETCHECK, 1, 0);
            ASSERT_TRUE(press(IDC_MISC_DRIVES));
            EXPECT_EQ(pOptions->flDrives.Get(), 0u);
            s.Pump([] { return false; }, 150ms);
        }
    }
    EXPECT_EQ(pOptions->ulInterval.Get(), 120u);
    EXPECT_EQ(pOptions->fGrowAlarm.Get(), 0u) << "twelve clicks";
    hwin_destroy(nb);
}

} // namespace
