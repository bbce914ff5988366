// The Font page's logic: the "%d.%s" attribute text, and what it asks of the host around the
// font dialog, with the dialog's answer played by the test.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "font_page.h"
#include "settings.h"

namespace {

TEST(FontAttribute, WholePointsAFullStopAndTheFaceName) {
    struct Case {
        uint32_t points_fixed; // 16.16
        const char* face;
        const char* text; // nullptr: does not fit in szFont
    };
    const Case cases[] = {
        {10u << 16, "DejaVu Sans", "10.DejaVu Sans"},
        {10u << 16, "DejaVu Sans Bold", "10.DejaVu Sans Bold"},
        {0x000A8000, "DejaVu Sans Bold", "10.DejaVu Sans Bold"}, // 10.5 points: the whole part
        {72u << 16, "Face Name Of Exactly 28 Char", "72.Face Name Of Exactly 28 Char"}, // 31: fits
        {72u << 16, "Face Name Of Exactly 28 Chars", nullptr},                          // 32
        {8u << 16, "DejaVu Sans Mono Condensed Oblique", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.face);
        char buf[sizeof(OPTIONSREC::szFont)];
        std::memset(buf, 'x', sizeof buf);
        const int cch = FormatFontAttribute(buf, sizeof buf, c.points_fixed, c.face);
        if (c.text) {
            EXPECT_STREQ(buf, c.text);
            EXPECT_EQ(cch, static_cast<int>(std::strlen(c.text)));
        } else {
            EXPECT_EQ(cch, -1);
            EXPECT_EQ(buf[0], '\0') << "no cut name is left behind";
        }
    }
    static_assert(sizeof("72.Face Name Of Exactly 28 Char") == sizeof(OPTIONSREC::szFont));
}

// What the Font page asked of the host, in order, and the dialog's answers, one a run.
struct DialogAnswer {
    uint32_t answer;
    const char* face;
    uint32_t points;
};
std::vector<std::string> g_calls;
std::vector<DialogAnswer> g_answers;
size_t g_runs = 0;
std::vector<HwFontDialog> g_requests;
std::vector<std::string> g_request_families;
int g_draw; // the address stands for the screen's drawing context

const FONTPAGEHOST kFakeHost = {
    [](HWIN win) -> HDRAW {
        g_calls.push_back("get draw " + std::to_string(win));
        return reinterpret_cast<HDRAW>(&g_draw);
    },
    [](HWIN parent, HWIN owner, HwFontDialog* fd) -> uint32_t {
        g_calls.push_back("font dialog " + std::to_string(parent) + " " + std::to_string(owner));
        g_requests.push_back(*fd);
        g_request_families.push_back(fd->family);
        const DialogAnswer a = g_runs < g_answers.size() ? g_answers[g_runs] : DialogAnswer{0, "", 0};
        ++g_runs;
        if (a.answer == 1) {
            std::snprintf(fd->family, fd->family_cb, "%s", "family, not face");
            std::snprintf(fd->face, sizeof fd->face, "%s", a.face);
            fd->points_fixed = a.points;
        }
        return a.answer;
    },
    [](HWIN win, uint32_t attr, const void* data, size_t cb) {
        g_calls.push_back("set attr " + std::to_string(win) + " " + std::to_string(attr) + " \"" +
                          static_cast<const char*>(data) + "\" " + std::to_string(cb));
        return 1;
    },
    [](HWIN owner, const char* text, const char* title, uint32_t) {
        g_calls.push_back("message box " + std::to_string(owner) + " " + title + ": " + text);
        return 1;
    },
    [](HDRAW draw) {
        g_calls.push_back(draw == reinterpret_cast<HDRAW>(&g_draw) ? "release draw" : "release other");
    },
};

TEST(FontPage, TheDialogAsksForNothingPresetAndTheScreenContextIsReleasedOnEveryPath) {
    constexpr HWIN kPage = 77, kClient = 55;
    hwndClientWnd = kClient;
    const std::string open = "font dialog " + std::to_string(HWIN_DESKTOP) + " " + std::to_string(kPage);
    // 29 characters: with a size of one digit the attribute text fits szFont, with two it does not.
    const char* kLong = "DejaVu Sans Condensed Oblique";
    const std::string refused =
        "message box 77 Font: The font \"DejaVu Sans Condensed Oblique\" at 10 points "
        "cannot be kept in TALMO.INI: the name with its size, \"10.DejaVu Sans "
        "Condensed Oblique\", has 32 characters, and TALMO.INI keeps 31. Choose a "
        "smaller size or another font.";
    struct Case {
        const char* what;
        std::vector<DialogAnswer> answers;
        std::vector<std::string> then; // after the screen's context was taken
    };
    const Case cases[] = {
        {"a font chosen",
         {{1, "DejaVu Sans Bold", 0x000A8000}},
         {open, "set attr 55 1 \"10.DejaVu Sans Bold\" 20", "release draw"}},
        {"cancelled", {{0, "", 0}}, {open, "release draw"}},
        {"the dialog could not run", {{HW_DLG_ERROR, "", 0}}, {open, "release draw"}},
        {"a name too long with its size, then cancelled",
         {{1, kLong, 10u << 16}, {0, "", 0}},
         {open, refused, open, "release draw"}},
        {"a name too long with its size, then a smaller size",
         {{1, kLong, 10u << 16}, {1, kLong, 9u << 16}},
         {open, refused, open, "set attr 55 1 \"9.DejaVu Sans Condensed Oblique\" 32", "release draw"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_calls.clear();
        g_requests.clear();
        g_request_families.clear();
        g_answers = c.answers;
        g_runs = 0;
        ChooseFont(kPage, &kFakeHost);
        std::vector<std::string> expected = {"get draw " + std::to_string(HWIN_DESKTOP)};
        expected.insert(expected.end(), c.then.begin(), c.then.end());
        EXPECT_EQ(g_calls, expected);
        ASSERT_FALSE(g_requests.empty());
        // No face or size preselected: the main window's font is not handed to the dialog.
        const HwFontDialog& first = g_requests[0];
        EXPECT_STREQ(first.title, "Select a font");
        EXPECT_EQ(first.screen, reinterpret_cast<HDRAW>(&g_draw));
        EXPECT_EQ(g_request_families[0], "");
        EXPECT_STREQ(first.face, "");
        EXPECT_EQ(first.family_cb, 32u);
        EXPECT_EQ(first.points_fixed, 0u);
        EXPECT_EQ(first.fg, HW_CLR_BLACK);
        EXPECT_EQ(first.bg, HW_SYSCLR_WINDOW);
        // Asked again at once, the dialog comes back with the refused choice in it.
        for (size_t i = 1; i < g_requests.size(); ++i) {
            EXPECT_EQ(g_request_families[i], "family, not face");
            EXPECT_STREQ(g_requests[i].face, kLong);
            EXPECT_EQ(g_requests[i].points_fixed, 10u << 16);
        }
    }
    hwndClientWnd = 0;
}

} // namespace
