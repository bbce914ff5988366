// The window system's small translations: font attributes, menu texts, accelerator keys.
#include <gtest/gtest.h>

#include "win_font.h"
#include "win_key.h"
#include "win_menu.h"

namespace {

using winsys::FontAttribute;
using winsys::KeyStroke;

TEST(HostWinParse, FontAttributesArePointsDotFaceName) {
    struct Case {
        std::string_view text;
        bool ok;
        int points;
        const char* face;
    };
    const Case cases[] = {
        {"10.DejaVu Sans", true, 10, "DejaVu Sans"},
        {"12.DejaVu Sans Bold", true, 12, "DejaVu Sans Bold"},
        {"8.Helv", true, 8, "Helv"},
        {"9.Face.With.Dots", true, 9, "Face.With.Dots"}, // only the first dot ends the points
        {" 10.DejaVu Sans ", true, 10, "DejaVu Sans"},
        {std::string_view("10.Helv\0\0\0", 10), true, 10, "Helv"}, // a buffer's text ends at its NUL
        {std::string_view("10.\t\0Helv", 9), false, 0, ""},
        {"DejaVu Sans", false, 0, ""},
        {".DejaVu Sans", false, 0, ""},
        {"10.", false, 0, ""},
        {"0.DejaVu Sans", false, 0, ""},
        {"1x.DejaVu Sans", false, 0, ""},
        {"10000.DejaVu Sans", false, 0, ""},
        {"", false, 0, ""},
    };
    for (const Case& c : cases) {
        FontAttribute parsed;
        ASSERT_EQ(winsys::font_attribute_parse(c.text, &parsed), c.ok) << '"' << c.text << '"';
        if (!c.ok) continue;
        EXPECT_EQ(parsed.points, c.points) << c.text;
        EXPECT_EQ(parsed.face, c.face) << c.text;
    }
}

TEST(HostWinParse, MenuTextsBecomeFltkLabelsThatShowEveryCharacter) {
    struct Case {
        const char* text;
        const char* label;
    };
    const Case cases[] = {
        {"~Options...", "&Options..."},
        {"Mi~nimize", "Mi&nimize"},
        {"Read/Write", "Read\\/Write"},
        {"Save & Quit", "Save && Quit"},
        {"A|B", "A\\|B"},
        {"C:\\", "C:\\\\"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(winsys::menu_label_text(c.text), c.label) << c.text;
}

TEST(HostWinParse, ControlCharacterAcceleratorsMatchEitherCaseOnlyWithCtrl) {
    constexpr uint16_t kSave = 301, kQuit = 302;
    const HwAccel entries[] = {
        {HW_AF_CHAR | HW_AF_CONTROL, 's', kSave},
        {HW_AF_CHAR | HW_AF_CONTROL, 'S', kSave},
        {HW_AF_CHAR | HW_AF_ALT, 'q', kQuit},
    };
    const HwAccelTable table{1, 3, entries};
    struct Case {
        uint32_t flags;
        uint32_t character;
        int command;
    };
    const Case cases[] = {
        {HW_KC_CHAR | HW_KC_CTRL, 's', kSave},
        {HW_KC_CHAR | HW_KC_CTRL | HW_KC_SHIFT, 'S', kSave},
        {HW_KC_CHAR, 's', -1},
        {HW_KC_CHAR | HW_KC_SHIFT, 'S', -1},
        {HW_KC_CHAR | HW_KC_CTRL | HW_KC_ALT, 's', -1},
        {HW_KC_CHAR | HW_KC_CTRL, 'd', -1},
        {HW_KC_CHAR | HW_KC_ALT, 'q', kQuit},
        {HW_KC_CTRL, 0, -1},
    };
    for (const Case& c : cases) {
        KeyStroke k;
        k.flags = c.flags;
        k.character = c.character;
        k.keysym = c.character;
        EXPECT_EQ(winsys::accel_match(table, k), c.command)
            << "flags " << c.flags << " character '" << static_cast<char>(c.character) << "'";
    }
}

} // namespace
