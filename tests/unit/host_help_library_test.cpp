// The help library format: good files and what they hold, damaged files and where, reading files.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "child_process.h"
#include "help_library.h"

namespace {

using namespace hhelp_detail;

// A library in one line a panel: "[N title] p:text i:item", links as <N|text>.
std::string Describe(const Library& lib) {
    // Text is copied in unescaped, so plain text that holds "<2|x>" would look like a link here.
    // The write-back test therefore compares the panels themselves as well.
    std::string out;
    for (const Panel& p : lib.panels) {
        // The separator goes before each panel but the first, so the result has no trailing line
        // feed and the expected strings can be written without one.
        if (!out.empty()) out += '\n';
        // Appended piece by piece: "[" + std::to_string(...) trips GCC 12's -Wrestrict at -O3.
        out += '[';
        out += std::to_string(p.number);
        out += ' ';
        out += p.title;
        out += ']';
        for (const Paragraph& para : p.paragraphs) {
            out += para.item ? " i:" : " p:";
            for (const Span& s : para.spans) {
                // A link value of 0 marks plain text. Panel numbers run from 1 to 65535, so 0
                // can't be mistaken for a target.
                if (!s.link) {
                    out += s.text;
                    continue;
                }
                out += '<';
                out += std::to_string(s.link);
                out += '|';
                out += s.text;
                out += '>';
            }
        }
    }
    return out;
}

// Parses each text and compares the panels, flattened by Describe, with one expected line per
// panel. Joined lines show as a single blank, and a link without text of its own shows the title
// of its target.
TEST(HelpLibrary, GoodFilesGiveTheirPanelsParagraphsAndLinks) {
    struct Case {
        const char* what;
        std::string text;
        const char* expected;
    };
    // The braces are the subtle part. In "{2}}}x" the first } closes the link, the next two are
    // one escaped brace and x is plain, which gives "<2|Two>}x". Panel 2 is defined after the link
    // that uses its title, so titles can't be filled in until the later headings are known.
    const Case cases[] = {
        {"paragraphs", "[51] Talmo\nLine one\nline two\n\nSecond one.\n",
         "[51 Talmo] p:Line one line two p:Second one."},
        {"byte-order mark, CR LF, comments and blanks",
         "\xEF\xBB\xBF# about\r\n[1]  T  \r\n  a  \r\n# x\r\n  b\r\n", "[1 T] p:a b"},
        {"list items go on with indented lines", "[1] T\nIntro\n- one\n  more\n-\ttwo\nafter\nit\n\nnext",
         "[1 T] p:Intro i:one more i:two p:after it p:next"},
        {"links with a title or a text of their own, and braces",
         "[1] T\nSee {2} and {2|the other}.\n[2] Other\n{{x}} }}",
         "[1 T] p:See <2|Other> and <2|the other>.\n[2 Other] p:{x} }"},
        {"links on joined lines, and braces in a link's text", "[1] T\n{1|a}\n{1| b\\}c\\{ }",
         "[1 T] p:<1|a> <1|b}c{>"},
        {"a backslash escapes braces and itself, and is itself before anything else",
         "[1] T\nC:\\VEM \\{x\\} \\\\ {1|C:\\\\}\\", "[1 T] p:C:\\VEM {x} \\ <1|C:\\>\\"},
        {"a link ends at its first brace, whatever follows", "[1] t\n{2}}}x {2|a}}}\n[2] Two",
         "[1 t] p:<2|Two>}x <2|a>}\n[2 Two]"},
        {"tabs read as blanks", "[1]\tT\tx\n\tA\tB", "[1 T x] p:A B"},
        {"a panel without text, a last line without line end", "[7] Empty\n[8] Last\nend",
         "[7 Empty]\n[8 Last] p:end"},
        {"UTF-8 text",
         "[1] Gr\xC3\xB6\xC3\x9F"
         "e\n\xE2\x80\x93 \xF0\x9F\x98\x80",
         "[1 Gr\xC3\xB6\xC3\x9F"
         "e] p:\xE2\x80\x93 \xF0\x9F\x98\x80"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Library lib;
        ParseError err;
        // Stops at the first text that does not parse, because comparing what a failed parse left
        // in lib would only add noise. The parser's own line and message go into the output.
        ASSERT_TRUE(parse(c.text, &lib, &err)) << "line " << err.line << ": " << err.message;
        EXPECT_EQ(Describe(lib), c.expected);
        // Compares addresses, not contents: find must return the element inside lib.panels itself,
        // so a pointer to an equal copy would fail.
        for (const Panel& p : lib.panels)
            EXPECT_EQ(lib.find(p.number), &p);
    }
}

// One fault per text. The line number must match exactly, while the message need only contain the
// given words, so its wording can grow without breaking the table.
TEST(HelpLibrary, DamagedFilesSayWhereAndWhy) {
    struct Case {
        std::string text;
        // Counted from 1; 0 stands for a fault of the file as a whole, such as one with no panels.
        unsigned line;
        const char* why; // a part of the message
    };
    const Case cases[] = {
        {"", 0, "no panels"},
        {"# only a comment\n\n", 0, "no panels"},
        {"text\n[1] T", 1, "before the first panel"},
        {"[0] T", 1, "1 to 65535"},
        {"[65536] T", 1, "1 to 65535"},
        {"[x] T", 1, "1 to 65535"},
        {"[5 T", 1, "not followed by ]"},
        {"[5]   ", 1, "has no title"},
        {"[5] A\n\n[5] B", 3, "already defined on line 1"},
        {"[1] T\na } b", 2, "} outside a link"},
        {"[1] T\n{x}", 2, "{ begins a link"},
        {"[1] T\n{1 x}", 2, "neither } nor |"},
        {"[1] T\n{1|open", 2, "not closed"},
        {"[1] T\n{1|a{b}", 2, "{ inside the text"},
        {"[1] T\n{1|a{{b}", 2, "{ inside the text"},
        {"[1] T\n{1|a}}b}", 2, "} outside a link"},
        {"[1] T\n{1|a\\}", 2, "not closed"},
        {"[1] T\n{1|  }", 2, "without text"},
        {"[1] T\n\nsee {9}\n[2] U", 3, "panel 9, which the library does not have"},
        {"[1] T\n-\n", 2, "list item without text"},
        {std::string("[1] T\nnul\0here", 14), 2, "control character"},
        {"[1] T\na\rb", 2, "control character"},
        {"[1] T\n\xC3\x28", 2, "not UTF-8"},
        {"[1] T\n\xC0\xAF", 2, "not UTF-8"},     // an overlong form
        {"[1] T\n\xED\xA0\x80", 2, "not UTF-8"}, // a surrogate
        {"[1] T\n\xE2\x82", 2, "not UTF-8"},     // cut short
        {"[1] \xFF", 1, "not UTF-8"},
    };
    for (const Case& c : cases) {
        // PrintToString escapes control characters and bad bytes, so the trace stays readable for
        // the texts that hold them.
        SCOPED_TRACE(testing::PrintToString(c.text));
        Library lib;
        ParseError err;
        EXPECT_FALSE(parse(c.text, &lib, &err));
        EXPECT_EQ(err.line, c.line);
        EXPECT_NE(err.message.find(c.why), std::string::npos) << err.message;
    }
}

// What the format writes back reads as the same panels, braces and backslashes in and after
// links included.
TEST(HelpLibrary, WrittenBackItReadsTheSame) {
    // In the second text the item reads as a link "{a}" to panel 1, a literal brace, a blank, a
    // backslash, a link showing the title T, and a backslash. Written carelessly, such neighbours
    // would merge into another escape.
    const char* const texts[] = {
        "[1] t\n{2}}}x\n\n[2] Two\n",
        "[1] T\n- {1|\\{a\\}}}} \\\\{1}\\\\\n\nC:\\VEM\\ {{ \\}\n[2] {x}\n- b\n  c",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        Library lib, again;
        ParseError err;
        ASSERT_TRUE(parse(text, &lib, &err)) << "line " << err.line << ": " << err.message;
        // The written text need not equal the source, since joined lines and optional escapes may
        // come out differently; only the meaning is compared.
        const std::string written = format_library(lib);
        ASSERT_TRUE(parse(written, &again, &err)) << written << "line " << err.line << ": " << err.message;
        // Describe gives a readable difference on failure; the comparison after it also catches
        // what Describe shows alike.
        EXPECT_EQ(Describe(again), Describe(lib)) << written;
        EXPECT_TRUE(again.panels == lib.panels) << written;
    }
}

// Files that are no help library, or a damaged one: the reason names the file.
TEST(HelpLibrary, ReadingFailsWithAReasonAndNeverWaits) {
    testsupport::TempDir dir;
    const std::string good = dir.path() + "/GOOD.HLP", damaged = dir.path() + "/DAMAGED.HLP";
    const std::string huge = dir.path() + "/HUGE.HLP", fifo = dir.path() + "/FIFO.HLP";
    // Each stream is a temporary, closed at the end of its statement, so the text is on disk
    // before load reads it.
    std::ofstream(good) << "[1] Title\nText.\n";
    std::ofstream(damaged) << "[1] Title\nText {2}.\n";
    // The heading and the last line feed add 7 bytes to k_max_library_bytes, so the file is over
    // the limit although its text is otherwise well formed.
    std::ofstream(huge) << "[1] T\n" << std::string(k_max_library_bytes, 'x') << "\n";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0); // nobody writes to it: opening must not wait

    Library lib;
    std::string why;
    // The good file comes first, to show that load works in this folder before the failures below
    // are counted as proof of anything.
    EXPECT_TRUE(load(good, &lib, &why)) << why;
    EXPECT_EQ(Describe(lib), "[1 Title] p:Text.");

    struct Case {
        std::string path;
        const char* why;
    };
    // The folder and the FIFO must be refused by their kind, the huge file by its size, and the
    // damaged one with the parser's line and message.
    const Case cases[] = {
        {dir.path() + "/NONE.HLP", "No such file"},
        {dir.path(), "not a regular file"},
        {fifo, "not a regular file"},
        {huge, "larger than 1 MiB"},
        {damaged, "is damaged: line 2: a link to panel 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Cleared so that a reason left by the case before can't satisfy the checks.
        why.clear();
        EXPECT_FALSE(load(c.path, &lib, &why));
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
        EXPECT_NE(why.find(c.path), std::string::npos) << why;
    }
}

} // namespace
