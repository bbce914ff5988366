// Breaking a message box's text into lines: every character kept, no line wider than asked.
#include <gtest/gtest.h>

#include "dlg_wrap.h"

namespace {

// One unit a character, counted in UTF-8 characters.
double Chars(std::string_view s) {
    double n = 0;
    for (char c : s)
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return n;
}

TEST(WrapLines, BreaksAtSpacesAndInsideWordsTooWideForALine) {
    struct Case {
        const char* text;
        double width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"", 10, {""}},
        {"short", 10, {"short"}},
        {"exactly 10", 10, {"exactly 10"}},
        {"one two three four", 9, {"one two", "three", "four"}},
        {"Q:\\FOO\\TALMO.INI: no such file", 12, {"Q:\\FOO\\", "TALMO.INI:", "no such file"}},
        {"abcdefghijkl", 5, {"abcde", "fghij", "kl"}},
        {"C:\\VEM\\SUBFOLDER\\X", 8, {"C:\\VEM\\", "SUBFOLDE", "R\\X"}},
        {"a  b", 10, {"a  b"}}, // spaces inside a line stay
        {"aaaa bbbb", 4, {"aaaa", "bbbb"}},
        {"first\nsecond line here", 11, {"first", "second line", "here"}},
        {"end\n", 10, {"end", ""}},
        {"\xc3\xa4\xc3\xb6\xc3\xbc\xc3\x9f",
         3,
         {"\xc3\xa4\xc3\xb6\xc3\xbc", "\xc3\x9f"}}, // never inside a character
        {"x", 0, {"x"}},                            // a line too narrow for anything still takes a character
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(winsys::wrap_lines(c.text, c.width, Chars), c.lines);
    }
}

} // namespace
