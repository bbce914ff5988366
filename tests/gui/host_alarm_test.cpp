// Alarms ring the server's bell with their kind's name, which any client can observe, one after
// another far enough apart to be heard as several.
#include "child_process.h"
#include "host_gui_fixture.h"

namespace {

using hosttest::HostGui;
using hosttest::PumpUntil;
using Bells = std::vector<testsupport::XDisplay::Bell>;

class HostAlarm : public HostGui {
  protected:
    // The bells rung until `count` have come, the host's loop running meanwhile.
    Bells Collect(size_t count) {
        Bells bells;
        PumpUntil([&] {
            for (auto& b : observer_.Bells())
                bells.push_back(b);
            return bells.size() >= count;
        });
        return bells;
    }
};

TEST_F(HostAlarm, EachKindRingsABellNamedAfterIt) {
    observer_.WatchBells();
    EXPECT_EQ(hwin_alarm(HW_ALARM_NOTE), 1);
    EXPECT_EQ(hwin_alarm(HW_ALARM_WARNING), 1);
    EXPECT_EQ(hwin_alarm(HW_ALARM_ERROR), 1);
    EXPECT_EQ(hwin_alarm(0), 0);

    std::vector<std::string> names;
    for (auto& b : Collect(3))
        names.push_back(b.name);
    EXPECT_EQ(names, (std::vector<std::string>{"note", "warning", "error"}));
}

// Three alarms asked for at once, as the free-space alarm asks: the calls wait for none of the
// bells, which follow at least 100 ms apart, so that a person hears three.
TEST_F(HostAlarm, AlarmsInARowRingApartWithoutHoldingTheCaller) {
    observer_.WatchBells();
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(hwin_alarm(HW_ALARM_WARNING), 1);
    Bells bells = observer_.Bells(); // what the server has rung by the time the calls returned
    EXPECT_LE(bells.size(), 1u) << "the calls waited for the bells";
    for (auto& b : Collect(3 - bells.size()))
        bells.push_back(b);
    ASSERT_EQ(bells.size(), 3u);
    for (size_t i = 1; i < bells.size(); i++)
        EXPECT_GE(bells[i].time - bells[i - 1].time, 100u) << "bells " << i - 1 << " and " << i;
}

} // namespace
