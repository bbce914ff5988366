// The standard font dialog driven by keyboard: the face and size it answers, Cancel, no choice.
#include <cstring>

#include "host_dialog_fixture.h"

namespace {

using namespace dlgtest;

constexpr const char* kTitle = "Select a font";

class HostFontDialog : public DialogGui {
  protected:
    void SetUp() override {
        DialogGui::SetUp();
        owner_ = MakeOwner();
        screen_ = hwin_get_draw(HWIN_DESKTOP);
        ASSERT_NE(screen_, nullptr);
        std::strcpy(family_, "");
        fd_.title = kTitle;
        fd_.screen = screen_;
        fd_.family = family_;
        fd_.family_cb = sizeof family_;
        fd_.fg = HW_CLR_BLACK;
        fd_.bg = HW_SYSCLR_WINDOW;
        std::strcpy(fd_.face, "untouched");
    }
    void TearDown() override {
        hwin_release_draw(screen_);
        DialogGui::TearDown();
    }
    // Runs the dialog while `keys` (xdotool commands, one after the other) work it from another
    // thread; notes whether the owner's frame was disabled meanwhile.
    uint32_t Run(const std::vector<std::string>& keys, bool close_request = false) {
        std::atomic<bool> finished{false};
        const HWIN owner_frame = owner_frame_;
        auto helper = DriveModal(
            kTitle,
            [&, owner_frame](Window w) {
                owner_disabled_ = !hwin_is_enabled(owner_frame);
                for (const std::string& k : keys)
                    Xdo(k);
                if (close_request) testsupport::XDisplay().SendDeleteRequest(w);
            },
            &finished);
        uint32_t result = hdlg_font_dialog(HWIN_DESKTOP, owner_, &fd_);
        finished = true;
        EXPECT_TRUE(helper.get()) << "the dialog never showed with the keyboard";
        return result;
    }

    HWIN owner_ = 0;
    HDRAW screen_ = nullptr;
    char family_[32];
    HwFontDialog fd_{};
    std::atomic<bool> owner_disabled_{false};
};

TEST_F(HostFontDialog, AFaceAndAFractionalSizeChosenByKeyboard) {
    // Typing into a list picks the first entry that begins with the text; Tab goes on.
    uint32_t result =
        Run({"type 'DejaVu Sans'", "key Tab", "type Bold", "key Tab", "type 10.5", "key Return"});
    ASSERT_EQ(result, 1u);
    EXPECT_STREQ(fd_.face, "DejaVu Sans Bold") << "the face name, not the family";
    EXPECT_STREQ(family_, "DejaVu Sans");
    EXPECT_EQ(fd_.points_fixed, 0x000A8000u) << "10.5 points in 16.16";
    EXPECT_TRUE(owner_disabled_) << "modal: the owner waits";
    EXPECT_TRUE(hwin_is_enabled(owner_frame_));
}

TEST_F(HostFontDialog, ThePlainFaceOfAFamilyAndAListedSize) {
    // Down in the size list goes to its first size (6 points), and again to the next (7).
    uint32_t result = Run({"type 'DejaVu Serif'", "key Tab Tab Tab", "key Down Down", "key Return"});
    ASSERT_EQ(result, 1u);
    EXPECT_STREQ(fd_.face, "DejaVu Serif");
    EXPECT_EQ(fd_.points_fixed, 7u << 16);
}

TEST_F(HostFontDialog, TheRequestsFamilyFaceAndSizeAreChosenAtTheStart) {
    struct Case {
        const char* face; // asked for with the family DejaVu Sans at 12 points
        const char* answered;
    };
    const Case cases[] = {
        {"DejaVu Sans Bold", "DejaVu Sans Bold"},
        {"dejavu sans condensed oblique", "DejaVu Sans Condensed Oblique"}, // names match in any case
        {"", "DejaVu Sans"},                                                // the plainest face
        {"DejaVu Serif Bold", "DejaVu Sans"},                               // not a face of the family
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.face);
        std::strcpy(family_, "DejaVu Sans");
        std::snprintf(fd_.face, sizeof fd_.face, "%s", c.face);
        fd_.points_fixed = 12u << 16;
        ASSERT_EQ(Run({"key Return"}), 1u) << "a whole choice from the start";
        EXPECT_STREQ(fd_.face, c.answered);
        EXPECT_EQ(fd_.points_fixed, 12u << 16);
    }
}

TEST_F(HostFontDialog, CancelChangesNothing) {
    struct Case {
        const char* what;
        std::vector<std::string> keys;
        bool close_request;
    };
    const std::string choice[] = {"type 'DejaVu Sans'", "key Tab Tab", "type 12"};
    const Case cases[] = {
        {"Escape after a choice", {choice[0], choice[1], choice[2], "key Escape"}, false},
        {"Enter on Cancel", {choice[0], choice[1], choice[2], "key Tab Tab Tab", "key Return"}, false},
        {"the manager's close request", {choice[0], choice[1], choice[2]}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Run(c.keys, c.close_request), 0u);
        EXPECT_STREQ(family_, "");
        EXPECT_STREQ(fd_.face, "untouched");
        EXPECT_EQ(fd_.points_fixed, 0u);
    }
}

// Sizes go from 4 to 200 points, as a font attribute keeps them: Enter on a size outside does
// nothing (OK is greyed and the preview names the range), the bounds themselves are taken.
TEST_F(HostFontDialog, ASizeOutsideFourTo200PointsIsRefused) {
    struct Case {
        const char* refused;
        const char* erase;
        const char* taken;
        uint32_t fixed;
    };
    const Case cases[] = {
        {"3", "key BackSpace", "4", 4u << 16},
        {"3.9", "key BackSpace BackSpace BackSpace", "4", 4u << 16},
        {"201", "key BackSpace BackSpace BackSpace", "200", 200u << 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refused);
        const uint32_t result = Run({"type 'DejaVu Sans'", "key Tab Tab", std::string("type ") + c.refused,
                                     "key Return", c.erase, std::string("type ") + c.taken, "key Return"});
        ASSERT_EQ(result, 1u);
        EXPECT_EQ(fd_.points_fixed, c.fixed);
    }
}

TEST_F(HostFontDialog, NothingIsPreselectedSoEnterAloneChoosesNothing) {
    // Enter first: with no face and no size there is nothing to answer, and the dialog stays.
    EXPECT_EQ(Run({"key Return", "key Escape"}), 0u);
    EXPECT_STREQ(fd_.face, "untouched");
}

TEST_F(HostFontDialog, TheScreenDrawingContextMeasuresTheDefaultFont) {
    HwFontMetrics fm{};
    ASSERT_EQ(hwin_font_metrics(screen_, &fm), 1);
    EXPECT_EQ(fm.points, 10);
    EXPECT_STREQ(fm.face, "DejaVu Sans");
    EXPECT_GT(fm.max_baseline_extent, 0);
}

} // namespace
