// Alarms ring the server's bell with their kind's name, which any client can observe.
#include "child_process.h"
#include "host_gui_fixture.h"

namespace {

using hosttest::HostGui;

class HostAlarm : public HostGui {};

TEST_F(HostAlarm, EachKindRingsABellNamedAfterIt) {
    observer_.WatchBells();
    EXPECT_EQ(hwin_alarm(HW_ALARM_NOTE), 1);
    EXPECT_EQ(hwin_alarm(HW_ALARM_WARNING), 1);
    EXPECT_EQ(hwin_alarm(HW_ALARM_ERROR), 1);
    EXPECT_EQ(hwin_alarm(0), 0);

    std::vector<std::string> names;
    testsupport::WaitFor(
        [&] {
            for (auto& n : observer_.BellNames())
                names.push_back(n);
            return names.size() >= 3;
        },
        std::chrono::seconds(5));
    EXPECT_EQ(names, (std::vector<std::string>{"note", "warning", "error"}));
}

} // namespace
