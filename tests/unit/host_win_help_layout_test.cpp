// Laying out a help panel: lines no wider than the text area, words and links kept whole.
#include <gtest/gtest.h>

#include "help_layout.h"

namespace {

using namespace hhelp_detail;
using winsys::HelpLayout;
using winsys::HelpMetrics;

// Every character is 10 pixels wide in the text, 12 in the heading.
HelpMetrics Fixed() {
    HelpMetrics m;
    m.width = [](std::string_view s, bool heading) {
        int n = 0;
        // Counts characters, not bytes: UTF-8 continuation bytes have 10 as their top bits and are
        // skipped. The two bytes C3 A9 count once and are 10 pixels wide in the text.
        for (unsigned char c : s)
            n += (c & 0xC0) != 0x80;
        return n * (heading ? 12 : 10);
    };
    m.line_height = 10, m.heading_height = 14, m.paragraph_gap = 4, m.indent = 20;
    return m;
}

// A paragraph that is no list item, with one span; link number 0 marks text that is not a link.
Paragraph Plain(std::string text) {
    return Paragraph{false, {Span{std::move(text), 0}}};
}

std::vector<std::string> Lines(const HelpLayout& l) {
    std::vector<std::string> out;
    for (const auto& line : l.lines)
        out.push_back(line.text());
    return out;
}

// The paragraphs after the title as they are copied: each line joined to the one above it.
std::string Joined(const HelpLayout& l) {
    std::string out;
    for (size_t i = 1; i < l.lines.size(); ++i)
        out += (l.lines[i].joint ? l.lines[i].joint : i > 1 ? "|" : "") + l.lines[i].text();
    return out;
}

using V = std::vector<std::string>;

TEST(HelpLayout, LinesBreakAtBlanksAndLongWordsBetweenCharacters) {
    struct Case {
        const char* what;
        std::string text;
        V lines;                      // after the title's line
        const char* copied = nullptr; // when it is not the text itself
    };
    // At a width of 100 a line holds ten characters, and exactly ten still fit. The 26 letters are
    // cut after 10 and 20; the remaining six and " x" make 80 pixels. The eleven two-byte
    // characters break after the tenth, never between two bytes.
    const Case cases[] = {
        {"at blanks", "aaa bbb ccc dd", {"aaa bbb", "ccc dd"}},
        {"blanks at a break are dropped", "aaaaa     bbbbb", {"aaaaa", "bbbbb"}, "aaaaa bbbbb"},
        {"a line's worth exactly", "aaaaaaaaaa b", {"aaaaaaaaaa", "b"}},
        {"a word wider than a line",
         "abcdefghijklmnopqrstuvwxyz x",
         {"abcdefghij", "klmnopqrst", "uvwxyz x"}},
        {"not inside a character",
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
         {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", "\xC3\xA9"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const HelpLayout l = winsys::help_layout(Panel{1, "Title", {Plain(c.text)}}, 100, Fixed());
        V expected = {"Title"};
        expected.insert(expected.end(), c.lines.begin(), c.lines.end());
        EXPECT_EQ(Lines(l), expected);
        EXPECT_EQ(Joined(l), c.copied ? c.copied : c.text) << "a copy shows no break of the window's";
        for (const auto& line : l.lines)
            for (const auto& p : line.pieces)
                EXPECT_LE(p.x + p.w, 100) << p.text;
    }
}

TEST(HelpLayout, TheTitleIsAHeadingAndParagraphsStandApart) {
    const HelpLayout l =
        winsys::help_layout(Panel{1, "Title words", {Plain("one"), Plain("two")}}, 100, Fixed());
    // "Title words" would be 11 * 12 = 132 pixels, more than 100, so the title takes two lines.
    ASSERT_EQ(Lines(l), (V{"Title", "words", "one", "two"})); // 12 pixels a heading character
    EXPECT_TRUE(l.lines[0].heading && l.lines[1].heading && !l.lines[2].heading);
    EXPECT_EQ(l.lines[1].top, 14);
    EXPECT_EQ(l.lines[2].top, 28 + 4) << "a gap after the title";
    EXPECT_EQ(l.lines[3].top, 42 + 4) << "and between paragraphs";
    // The tops are 0, 14, 32 and 46: two heading lines of 14, a gap of 4, a text line of 10 and
    // another gap. The last line adds 10, and no gap follows it.
    EXPECT_EQ(l.height, 56);
    EXPECT_EQ(Joined(l), " words|one|two") << "the title's two lines are one, the paragraphs two";
}

TEST(HelpLayout, LinksKeepTheirIndexAcrossLinesAndTheirFullStop) {
    const Paragraph para{false,
                         {Span{"see ", 0}, Span{"the other panel", 7}, Span{". And ", 0}, Span{"x", 9}}};
    const HelpLayout l = winsys::help_layout(Panel{1, "T", {para}}, 100, Fixed());
    // "see the other" is 13 characters and "other panel." is 12, so both break; "panel. And" is
    // exactly ten and fits.
    EXPECT_EQ(Lines(l), (V{"T", "see the", "other", "panel. And", "x"}))
        << "the full stop stays with its word";
    // A piece's link is an index into this list, in order of appearance: 0 stands for panel 7, 1
    // for panel 9, and -1 for plain text.
    EXPECT_EQ(l.links, (std::vector<uint16_t>{7, 9}));
    // "the", "other", "panel" are one link; the blank before "the" belongs to the plain text.
    ASSERT_EQ(l.lines[1].pieces.size(), 2u);
    // The four characters of "see " come first, 40 pixels.
    EXPECT_EQ(l.lines[1].pieces[1].x, 40);
    EXPECT_EQ(l.lines[1].pieces[1].link, 0);
    EXPECT_EQ(l.lines[2].pieces[0].link, 0);
    EXPECT_EQ(l.lines[3].pieces[0].link, 0);
    EXPECT_EQ(l.lines[3].pieces[1].link, -1);
    EXPECT_EQ(l.lines[4].pieces[0].link, 1);
}

TEST(HelpLayout, ListItemsAreIndentedWithABulletOnTheirFirstLine) {
    const Paragraph item{true, {Span{"aaa bbbb cccc", 0}}};
    const HelpLayout l = winsys::help_layout(Panel{1, "T", {item}}, 100, Fixed());
    // The indent of 20 leaves 80 pixels, which the eight characters of "aaa bbbb" fill exactly.
    ASSERT_EQ(Lines(l), (V{"T", "aaa bbbb", "cccc"})) << "80 pixels beside the indent";
    EXPECT_TRUE(l.lines[1].bullet);
    EXPECT_FALSE(l.lines[2].bullet);
    EXPECT_EQ(l.lines[1].pieces[0].x, 20);
    // The second line has no bullet but keeps the indent, so the item's text stays in one column.
    EXPECT_EQ(l.lines[2].pieces[0].x, 20);
}

} // namespace
