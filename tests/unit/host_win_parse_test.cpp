// The window system's small translations: font attributes, menu texts, accelerator keys, the
// desktop's resolution in the X resource database.
#include <gtest/gtest.h>

#include "win_font.h"
#include "win_key.h"
#include "win_menu.h"
#include "win_xresources.h"

namespace {

using winsys::FontAttribute;
using winsys::KeyStroke;

// The points must be a plain number from 1 up to some limit below 10000, and the face must not be
// empty once the blanks around it are trimmed. A NUL cuts the text before that check: in
// "10.\t\0Helv" only a tab is left after the dot, so the text is refused although letters follow.
TEST(HostWinParse, FontAttributesArePointsDotFaceName) {
    struct Case {
        // A view with its own length, since two rows carry NULs that a plain C string would end
        // at.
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
        // What a refused text leaves in parsed is not checked, so the 0 and "" of those rows are
        // only fillers.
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
    // Save needs a row for each letter case, because Ctrl+Shift+S arrives as 'S' and not as 's'.
    const HwAccel entries[] = {
        {HW_AF_CHAR | HW_AF_CONTROL, 's', kSave},
        {HW_AF_CHAR | HW_AF_CONTROL, 'S', kSave},
        {HW_AF_CHAR | HW_AF_ALT, 'q', kQuit},
    };
    // The pointer to entries carries no length, so the 3 has to grow with each entry added.
    const HwAccelTable table{1, 3, entries};
    struct Case {
        uint32_t flags;
        uint32_t character;
        // An int, so that -1 for "no accelerator" stays apart from the 16-bit command numbers.
        int command;
    };
    // Shift may be held without being named in the entry, but an extra Alt spoils the match. The
    // last row has no character at all, so Ctrl by itself triggers nothing.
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
        // For these Latin letters the X keysym equals the character code.
        k.keysym = c.character;
        EXPECT_EQ(winsys::accel_match(table, k), c.command)
            << "flags " << c.flags << " character '" << static_cast<char>(c.character) << "'";
    }
}

// Xft.dpi matched as the X resource manager matches it for Xft: Xft*dpi and *dpi as users write
// them in ~/.Xresources count, the most specific line first, the last among equals.
TEST(HostWinParse, XftDpiIsMatchedAsTheResourceManagerMatchesIt) {
    struct Case {
        std::string_view database;
        // An entry with an unusable value is found but not valid. The winning line is chosen
        // before its value is judged: 192 followed by "huge" gives "huge", with no return to the
        // 192.
        bool found, valid;
        // 24 is the lowest value accepted, 23.9 being refused; 0 goes with each value that is not
        // valid.
        double dpi;
        // Kept for refused values too, but cut at 32 characters: the 39 digits below come back as
        // their first 32.
        std::string_view text; // the value as a message would quote it
    };
    // Position decides only between equally specific lines, so Xft.dpi: 96 wins over the two
    // looser lines after it. The explicit length 13 in the NUL row takes in the "92" behind the
    // NUL; without it the view would end at the 1 and the row would prove nothing.
    const Case cases[] = {
        {"Xft.dpi:\t192\n", true, true, 192, "192"},
        {"Xft*dpi: 192\n", true, true, 192, "192"},
        {"*dpi: 144\n", true, true, 144, "144"},
        {"Xft.antialias:\t1\nXft.dpi:\t144\nXft.hinting:\t1\n", true, true, 144, "144"},
        {"  Xft.dpi  :  120  \r\n", true, true, 120, "120"},
        {"Xft.dpi: 96.5", true, true, 96.5, "96.5"},
        {"Xft.dpi: 96\nXft.dpi: 192\n", true, true, 192, "192"},          // among equals the last counts
        {"Xft.dpi: 96\nXft*dpi: 192\n*dpi: 144\n", true, true, 96, "96"}, // the most specific
        {"*dpi: 144\nXft*dpi: 120\n", true, true, 120, "120"},
        {"Xft.dpi: 1\\\n92\n", true, true, 192, "192"}, // a backslash joins the next line
        {"Xft.dpi: 192\nXft.dpi: huge\n", true, false, 0, "huge"},
        {"! Xft.dpi: 192\n", false, false, 0, ""},
        {"Xft.dpix: 192\nXft.dpi.x: 192\nxft.dpi: 192\nOther.dpi: 192\n", false, false, 0, ""},
        {"#include \"/dev/zero\"\n  #include \"/etc/passwd\"\n", false, false, 0, ""}, // never read
        {"Xft.dpi:\n", true, false, 0, ""},
        {"Xft.dpi: 192 dpi", true, false, 0, "192 dpi"},
        {"Xft.dpi: 1e3", true, false, 0, "1e3"},
        {"Xft.dpi: -96", true, false, 0, "-96"},
        {"Xft.dpi: 0", true, false, 0, "0"},
        {"Xft.dpi: 23.9", true, false, 0, "23.9"},
        {"Xft.dpi: 24", true, true, 24, "24"},
        {"Xft.dpi: 960", true, true, 960, "960"},
        {"Xft.dpi: 99999999999999999999", true, false, 0, "99999999999999999999"},
        {"Xft.dpi: 123456789012345678901234567890123456789", true, false, 0,
         "12345678901234567890123456789012"},
        {std::string_view("Xft.dpi: 1\0"
                          "92",
                          13),
         true, false, 0, "1"}, // the database ends at a NUL, as for every client
        {"", false, false, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.database));
        const winsys::XftDpi x = winsys::xft_dpi_parse(c.database);
        // All four fields are compared in refused rows as well, so a failed parse must still
        // report a dpi of 0 and the expected text.
        EXPECT_EQ(x.found, c.found);
        EXPECT_EQ(x.valid, c.valid);
        EXPECT_DOUBLE_EQ(x.dpi, c.dpi);
        EXPECT_EQ(x.text, c.text);
    }
}

} // namespace
