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

// What the Font page asked of the host, in order.
std::vector<std::string> g_calls;
uint32_t g_answer = 0;
const char* g_face = "";
uint32_t g_points = 0;
HwFontDialog g_request{};
std::string g_request_family;
int g_draw; // the address stands for the screen's drawing context

const FONTPAGEHOST kFakeHost = {
    [](HWIN win) -> HDRAW {
        g_calls.push_back("get draw " + std::to_string(win));
        return reinterpret_cast<HDRAW>(&g_draw);
    },
    [](HWIN parent, HWIN owner, HwFontDialog* fd) -> uint32_t {
        g_calls.push_back("font dialog " + std::to_string(parent) + " " + std::to_string(owner));
        g_request = *fd;
        g_request_family = fd->family;
        if (g_answer == 1) {
            std::snprintf(fd->family, fd->family_cb, "%s", "family, not face");
            std::snprintf(fd->face, sizeof fd->face, "%s", g_face);
            fd->points_fixed = g_points;
        }
        return g_answer;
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
    const std::string open[] = {"get draw " + std::to_string(HWIN_DESKTOP),
                                "font dialog " + std::to_string(HWIN_DESKTOP) + " " + std::to_string(kPage)};
    struct Case {
        const char* what;
        uint32_t answer;
        const char* face;
        uint32_t points;
        std::vector<std::string> then;
    };
    const Case cases[] = {
        {"a font chosen",
         1,
         "DejaVu Sans Bold",
         0x000A8000,
         {"set attr 55 1 \"10.DejaVu Sans Bold\" 20", "release draw"}},
        {"cancelled", 0, "", 0, {"release draw"}},
        {"the dialog could not run", HW_DLG_ERROR, "", 0, {"release draw"}},
        {"a name too long for TALMO.INI",
         1,
         "A Very Long Face Name Indeed Bold",
         12u << 16,
         {"message box 77 Font: The font \"A Very Long Face Name Indeed Bold\" cannot be used: its name is "
          "too long to be kept in TALMO.INI. Please choose another font.",
          "release draw"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_calls.clear();
        g_answer = c.answer;
        g_face = c.face;
        g_points = c.points;
        ChooseFont(kPage, &kFakeHost);
        std::vector<std::string> expected(std::begin(open), std::end(open));
        expected.insert(expected.end(), c.then.begin(), c.then.end());
        EXPECT_EQ(g_calls, expected);
        // No face or size preselected: the main window's font is not handed to the dialog.
        EXPECT_STREQ(g_request.title, "Select a font");
        EXPECT_EQ(g_request.screen, reinterpret_cast<HDRAW>(&g_draw));
        EXPECT_EQ(g_request_family, "");
        EXPECT_EQ(g_request.family_cb, 32u);
        EXPECT_EQ(g_request.points_fixed, 0u);
        EXPECT_EQ(g_request.fg, HW_CLR_BLACK);
        EXPECT_EQ(g_request.bg, HW_SYSCLR_WINDOW);
    }
    hwndClientWnd = 0;
}

} // namespace
