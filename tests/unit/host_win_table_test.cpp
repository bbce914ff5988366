// Window records: creation and destruction messages, data slots, stale handles, family.
#include <gtest/gtest.h>

#include <vector>

#include "host/hwin.h"

namespace {

// Drives windows through the hwin calls and checks both the answers and the messages the windows
// receive. LoggingProc appends each message to g_seen before answering it, so a test can compare
// the recorded order with what it expects. The fixture makes a queue and registers the class
// before each test, since creation without a queue answers 0. Tests that look at g_seen after some
// setup clear it first.
struct Seen {
    HWIN win;
    HwMsg msg;
    HwParam p1;
};
std::vector<Seen> g_seen;
// What LoggingProc answers to HM_CREATE: 0 lets the window come into being, anything else refuses
// it.
HwResult g_create_answer = 0;

HwResult LoggingProc(HWIN win, HwMsg msg, HwParam p1, HwParam p2) {
    g_seen.push_back({win, msg, p1});
    if (msg == HM_CREATE) return g_create_answer;
    return hwin_default_proc(win, msg, p1, p2);
}

class HostWinTable : public ::testing::Test {
  protected:
    void SetUp() override {
        queue_ = hwin_queue_create();
        // 16 bytes of window data hold two 8-byte pointers, at offsets 0 and 8.
        ASSERT_EQ(hwin_register_class("TableTestWindow", LoggingProc, 0, 16), 1);
        g_seen.clear();
        g_create_answer = 0;
    }
    void TearDown() override { hwin_queue_destroy(queue_); }
    static HWIN Create(HWIN parent, uint16_t id, void* data = nullptr) {
        return hwin_create(parent, "TableTestWindow", "", 0, 0, 0, 10, 10, 0, id, data);
    }
    HQUEUE queue_ = nullptr;
};

TEST_F(HostWinTable, CreateAndDestroyFollowTheExpectedMessageSequence) {
    int data = 0;
    HWIN parent = Create(HWIN_DESKTOP, 1, &data);
    HWIN child = Create(parent, 7);
    ASSERT_NE(parent, 0u);
    ASSERT_NE(child, 0u);
    hwin_destroy(parent);

    enum Who { kParent, kChild };
    struct Expected {
        Who who;
        HwMsg msg;
    };
    // Only the parent is destroyed by the test; the child goes with it, and the parent hears of it
    // first.
    static const Expected kExpected[] = {
        {kParent, HM_CREATE}, {kChild, HM_CREATE}, {kParent, HM_DESTROY}, {kChild, HM_DESTROY}};
    // Must stop the test on a mismatch, because the loop indexes kExpected by the size of g_seen.
    ASSERT_EQ(g_seen.size(), std::size(kExpected));
    for (size_t i = 0; i < g_seen.size(); ++i) {
        EXPECT_EQ(g_seen[i].win, kExpected[i].who == kParent ? parent : child) << "message " << i;
        EXPECT_EQ(g_seen[i].msg, kExpected[i].msg) << "message " << i;
    }
    EXPECT_EQ(g_seen[0].p1, reinterpret_cast<HwParam>(&data)); // creation data reaches HM_CREATE
    EXPECT_FALSE(hwin_is_window(parent));
    EXPECT_FALSE(hwin_is_window(child));
}

TEST_F(HostWinTable, ANonZeroCreateAnswerRefusesTheWindow) {
    g_create_answer = 1;
    EXPECT_EQ(Create(HWIN_DESKTOP, 1), 0u);
    ASSERT_EQ(g_seen.size(), 2u);
    EXPECT_EQ(g_seen[0].msg, static_cast<HwMsg>(HM_CREATE));
    EXPECT_EQ(g_seen[1].msg, static_cast<HwMsg>(HM_DESTROY));
    // The caller got 0, so the recorded HM_CREATE is the one source of the refused handle.
    EXPECT_FALSE(hwin_is_window(g_seen[0].win));
}

TEST_F(HostWinTable, WindowDataStartsZeroAndKeepsPointerSlots) {
    HWIN win = Create(HWIN_DESKTOP, 1);
    EXPECT_EQ(hwin_query_ptr(win, 0), nullptr);
    EXPECT_EQ(hwin_query_ptr(win, 8), nullptr);
    int a = 0, b = 0;
    EXPECT_EQ(hwin_set_ptr(win, 0, &a), 1);
    EXPECT_EQ(hwin_set_ptr(win, 8, &b), 1);
    EXPECT_EQ(hwin_query_ptr(win, 0), &a);
    EXPECT_EQ(hwin_query_ptr(win, 8), &b);
    // With 16 bytes of data, 16 begins past the end, 4 would straddle both slots (bytes 4 to 11),
    // and -8 lies before the start.
    for (int bad : {16, 4, -8}) {
        EXPECT_EQ(hwin_set_ptr(win, bad, &a), 0) << "offset " << bad;
        EXPECT_EQ(hwin_query_ptr(win, bad), nullptr) << "offset " << bad;
    }
    hwin_destroy(win);
}

TEST_F(HostWinTable, AStaleHandleNeverReachesTheWindowInItsSlot) {
    HWIN old = Create(HWIN_DESKTOP, 1);
    hwin_destroy(old);
    HWIN fresh = Create(HWIN_DESKTOP, 2); // takes the freed slot
    ASSERT_NE(fresh, old);
    // Equal low 16 bits show the same slot, so the two handles differ in their higher bits.
    EXPECT_EQ(fresh & 0xFFFF, old & 0xFFFF);
    // Drops the creation messages, so that an empty log below proves no call on the old handle
    // reached the new window.
    g_seen.clear();
    EXPECT_FALSE(hwin_is_window(old));
    EXPECT_EQ(hwin_post(old, HM_USER, 0, 0), 0);
    EXPECT_EQ(hwin_send(old, HM_USER, 0, 0), 0);
    EXPECT_EQ(hwin_set_ptr(old, 0, &g_seen), 0);
    EXPECT_EQ(hwin_id(old), 0);
    EXPECT_EQ(hwin_destroy(old), 0);
    EXPECT_TRUE(g_seen.empty());
    EXPECT_EQ(hwin_query_ptr(fresh, 0), nullptr);
    EXPECT_EQ(hwin_id(fresh), 2);
    hwin_destroy(fresh);
}

TEST_F(HostWinTable, ChildrenAreFoundByIdAndKnowTheirParent) {
    HWIN parent = Create(HWIN_DESKTOP, 1);
    HWIN a = Create(parent, 10), b = Create(parent, 11);
    EXPECT_EQ(hwin_child_by_id(parent, 11), b);
    EXPECT_EQ(hwin_child_by_id(parent, 10), a);
    EXPECT_EQ(hwin_child_by_id(parent, 12), 0u);
    EXPECT_EQ(hwin_parent(a), parent);
    EXPECT_EQ(hwin_parent(parent), HWIN_DESKTOP);
    hwin_destroy(a);
    EXPECT_EQ(hwin_child_by_id(parent, 10), 0u);
    EXPECT_EQ(hwin_child_by_id(parent, 11), b);
    hwin_destroy(parent);
}

TEST_F(HostWinTable, ObjectWindowsKeepVisibilityAlongTheirAncestors) {
    HWIN parent = Create(HWIN_DESKTOP, 1);
    HWIN child = Create(parent, 2);
    hwin_show(child, 1);
    EXPECT_FALSE(hwin_is_visible(child)); // its parent is hidden
    hwin_show(parent, 1);
    // The child's own hwin_show was remembered while its parent was hidden; no second call is
    // needed.
    EXPECT_TRUE(hwin_is_visible(child));
    hwin_show(parent, 0);
    EXPECT_FALSE(hwin_is_visible(child));
    hwin_destroy(parent);
}

TEST_F(HostWinTable, CreationFailsCleanlyWithoutQueueOrClass) {
    EXPECT_EQ(hwin_create(HWIN_DESKTOP, "NoSuchClass", "", 0, 0, 0, 1, 1, 0, 1, nullptr), 0u);
    EXPECT_EQ(hwin_register_class("#frame", LoggingProc, 0, 0), 0); // built-in names are reserved
    hwin_queue_destroy(queue_);
    // Keeps TearDown from destroying the same queue twice.
    queue_ = nullptr;
    EXPECT_EQ(Create(HWIN_DESKTOP, 1), 0u);
}

} // namespace
