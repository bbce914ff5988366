// Task-list entries as the host keeps them: what is stored, and the answers for unknown tasks.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>

#include "host/hwin.h"
#include "htesting.h"
#include "task_entry.h"

namespace {

// Frames that were never created: without a display the list only keeps records.
constexpr HWIN kFrame = 0x7001, kOtherFrame = 0x7002;

using testsupport::TaskEntry;

TEST(HostTaskListRecords, AnEntryStaysWithItsFrameAndItsTitleEndsInItsField) {
    HwTaskEntry full = TaskEntry(kFrame, 0, "");
    std::memset(full.title, 'T', sizeof full.title); // no terminating zero
    const HTASK task = hwin_tasklist_add(&full);
    ASSERT_NE(task, 0u);
    HwTaskEntry seen{};
    ASSERT_EQ(hwin_tasklist_query(task, &seen), 1);
    EXPECT_EQ(seen.frame, kFrame);
    EXPECT_EQ(std::strlen(seen.title), sizeof seen.title - 1);

    // A change that names another frame changes everything but the frame.
    HwTaskEntry moved = TaskEntry(kOtherFrame, 1, "Changed");
    std::memset(moved.title, 'C', sizeof moved.title);
    ASSERT_EQ(hwin_tasklist_change(task, &moved), 1);
    ASSERT_EQ(hwin_tasklist_query(task, &seen), 1);
    EXPECT_EQ(seen.frame, kFrame);
    EXPECT_EQ(seen.visible, 1);
    EXPECT_EQ(std::string(seen.title), std::string(sizeof seen.title - 1, 'C'));
    EXPECT_EQ(hwin_tasklist_find(kFrame, seen.pid), task);
    EXPECT_EQ(hwin_tasklist_find(kOtherFrame, seen.pid), 0u);

    ASSERT_EQ(hwin_tasklist_remove(task), 1);
}

TEST(HostTaskListRecords, UnknownAndRemovedTasksAnswerZeroAndChangeNothing) {
    const HwTaskEntry entry = TaskEntry(kFrame, 1, "Talmo");
    const HTASK task = hwin_tasklist_add(&entry);
    ASSERT_NE(task, 0u);
    const HTASK other = hwin_tasklist_add(&entry);
    ASSERT_NE(other, task);
    ASSERT_EQ(hwin_tasklist_remove(task), 1);

    HwTaskEntry seen = TaskEntry(0, 0, "untouched");
    for (HTASK gone : {task, HTASK(0), HTASK(other + 1000)}) {
        EXPECT_EQ(hwin_tasklist_change(gone, &entry), 0) << gone;
        EXPECT_EQ(hwin_tasklist_query(gone, &seen), 0) << gone;
        EXPECT_STREQ(seen.title, "untouched") << gone;
        EXPECT_EQ(hwin_tasklist_remove(gone), 0) << gone;
    }
    EXPECT_EQ(hwin_tasklist_add(nullptr), 0u);
    EXPECT_EQ(hwin_tasklist_change(other, nullptr), 0);
    EXPECT_EQ(hwin_tasklist_query(other, nullptr), 0);

    // The entry that was not removed is still there as it was.
    ASSERT_EQ(hwin_tasklist_query(other, &seen), 1);
    EXPECT_STREQ(seen.title, "Talmo");
    EXPECT_EQ(hwin_tasklist_find(kFrame, entry.pid), other);
    ASSERT_EQ(hwin_tasklist_remove(other), 1);
}

} // namespace
