// What the font dialog offers and takes: fontconfig's families and faces, sizes in 16.16 points.
#include <gtest/gtest.h>
#include <strings.h>

#include <algorithm>

#include "dlg_font_list.h"

namespace {

using winsys::FontFamily;

// Each text is parsed to 16.16 fixed point, whole points in the high 16 bits and the fraction in
// the low 16: 10.5 is 10 * 65536 + 32768, or 0x000A8000. Three of the values are then turned back
// into text.
TEST(FontDialogSizes, TypedSizesInPointsAsFixedPoint) {
    struct Case {
        const char* text;
        bool ok;
        uint32_t fixed;
    };
    // Both 4 and 200 are accepted, 3.99 and 200.5 are not. A comma works as the decimal point and
    // blanks around the number are ignored, but a digit must come first.
    const Case cases[] = {
        {"10", true, 10u << 16},
        {"10.5", true, 0x000A8000u},
        {"10,25", true, 0x000A4000u},
        {" 12 ", true, 12u << 16},
        {"4", true, 4u << 16},
        {"200", true, 200u << 16},
        {"144.5", true, 0x00908000u},
        {"7.", true, 7u << 16},
        {"0", false, 0},
        {"0.5", false, 0},
        {"1", false, 0}, // below the smallest a font attribute keeps
        {"3.99", false, 0},
        {"200.5", false, 0},
        {"1000", false, 0},
        {"", false, 0},
        {".5", false, 0},
        {"-3", false, 0},
        {"10pt", false, 0},
        {"1e1", false, 0},
        {"10.12345", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        uint32_t fixed = 0;
        EXPECT_EQ(winsys::font_size_parse(c.text, &fixed), c.ok);
        // On a rejected text only the return value is checked, not what is left in fixed.
        if (c.ok) {
            EXPECT_EQ(fixed, c.fixed);
        }
    }
    EXPECT_EQ(winsys::font_size_text(10u << 16), "10");
    EXPECT_EQ(winsys::font_size_text(0x000A8000u), "10.5");
    EXPECT_EQ(winsys::font_size_text(0x000A4000u), "10.25");
}

// The pointer leads into the caller's vector, so it holds only while that vector lives unchanged;
// null when no name matches exactly, case included.
const FontFamily* Find(const std::vector<FontFamily>& all, const char* name) {
    auto it = std::find_if(all.begin(), all.end(), [&](const FontFamily& f) { return f.name == name; });
    return it == all.end() ? nullptr : &*it;
}

// DejaVu Sans comes with the program's dependencies.
TEST(FontDialogFamilies, FamiliesInOrderWithTheirFaceNames) {
    const std::vector<FontFamily> all = winsys::font_families(64);
    ASSERT_FALSE(all.empty());
    // Names that differ only in case compare equal here, so either order of them passes.
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end(), [](const FontFamily& a, const FontFamily& b) {
        return strcasecmp(a.name.c_str(), b.name.c_str()) < 0;
    }));
    const FontFamily* sans = Find(all, "DejaVu Sans");
    ASSERT_NE(sans, nullptr);
    std::vector<std::string> names;
    for (const auto& face : sans->faces) {
        names.push_back(face.name);
        EXPECT_LT(face.name.size(), 64u);
    }
    EXPECT_NE(std::find(names.begin(), names.end(), "DejaVu Sans Bold"), names.end());
    EXPECT_EQ(sans->faces[winsys::font_plainest_face(*sans)].name, "DejaVu Sans") << "its regular face";
    EXPECT_EQ(std::count(names.begin(), names.end(), "DejaVu Sans"), 1) << "each face once";

    // Faces whose names would not fit are not offered.
    const std::vector<FontFamily> short_names = winsys::font_families(16);
    // "DejaVu Sans" has 11 characters and stays under the limit of 16; "DejaVu Sans Bold" has
    // exactly 16 and must be gone.
    const FontFamily* narrow = Find(short_names, "DejaVu Sans");
    ASSERT_NE(narrow, nullptr);
    for (const auto& face : narrow->faces)
        EXPECT_LT(face.name.size(), 16u) << face.name;
}

} // namespace
