// The task-list entry decides the task-bar title and whether the task bar and the pagers show
// the frame.
#include "host_gui_fixture.h"
#include "task_entry.h"

#include <unistd.h>

#include <cstring>

namespace {

using hosttest::HostGui;
using hosttest::PumpUntil;

class HostTaskList : public HostGui {
  protected:
    void SetUp() override {
        HostGui::SetUp();
        frame_ = hwin_frame_create(HWIN_DESKTOP, HW_FRAME_CONTROLS | HW_FRAME_NOTASKLIST, "TITLE BAR TEXT", 0,
                                   0, 0, 0, 0, 1, 1);
        hwin_set_pos(frame_, 50, 50, 240, 80, HW_POS_SIZE | HW_POS_MOVE | HW_POS_SHOW);
        xid_ = ShownWindow(frame_);
        ASSERT_NE(xid_, 0u);
    }
    void TearDown() override {
        hwin_destroy(frame_);
        HostGui::TearDown();
    }
    bool Shows(bool in_task_bar, const char* title) {
        return PumpUntil([&] {
            Window w = hwin_x11_window(frame_);
            // Off the task bar is out of the pagers too, and back in both together.
            return observer_.HasAtom(w, "_NET_WM_STATE", "_NET_WM_STATE_SKIP_TASKBAR") != in_task_bar &&
                   observer_.HasAtom(w, "_NET_WM_STATE", "_NET_WM_STATE_SKIP_PAGER") != in_task_bar &&
                   (!title || observer_.Utf8(w, "_NET_WM_NAME") == title);
        });
    }
    HWIN frame_ = 0;
    Window xid_ = 0;
};

TEST_F(HostTaskList, TheEntryDecidesTitleAndTaskBarState) {
    EXPECT_TRUE(Shows(false, nullptr)) << "a frame without an entry stays off the task bar";

    HwTaskEntry hidden = testsupport::TaskEntry(frame_, 0, "Talmo Tasks");
    HTASK task = hwin_tasklist_add(&hidden);
    ASSERT_NE(task, 0u);
    EXPECT_EQ(hwin_tasklist_find(frame_, static_cast<int32_t>(getpid())), task);
    EXPECT_EQ(hwin_tasklist_find(frame_, static_cast<int32_t>(getpid()) + 1), 0u);
    EXPECT_TRUE(Shows(false, "Talmo Tasks"));
    hwin_show(frame_, 0); // and so it stays when the frame is shown again
    hwin_show(frame_, 1);
    ShownWindow(frame_);
    EXPECT_TRUE(Shows(false, "Talmo Tasks"));

    HwTaskEntry shown = testsupport::TaskEntry(frame_, 1, "Talmo");
    ASSERT_TRUE(hwin_tasklist_change(task, &shown));
    EXPECT_TRUE(Shows(true, "Talmo"));
    char text[64];
    hwin_query_text(frame_, text, sizeof text);
    EXPECT_STREQ(text, "TITLE BAR TEXT"); // the title bar keeps its own text

    // FLTK marks a borderless window skip-taskbar at every show: the entry must win again.
    hwin_show(frame_, 0);
    hwin_show(frame_, 1);
    ShownWindow(frame_);
    EXPECT_TRUE(Shows(true, "Talmo"));

    ASSERT_TRUE(hwin_tasklist_remove(task));
    EXPECT_TRUE(Shows(false, nullptr));
}

} // namespace
