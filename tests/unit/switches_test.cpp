// The command-line switch rules.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "switches.h"

namespace {

// Checks which flags ParseSwitches sets from the arguments and what it writes about those it does
// not take. Each SwitchCase row runs as its own named SwitchRules test, while the messages are
// caught in a memory stream by a separate test. Logging is off until l turns it on; the other two
// flags start at 1 and are cleared by p and h. Both tests put the program name in front, as
// ParseSwitches counts it in argc.
struct SwitchCase {
    std::vector<const char*> args; // without the program name
    ULONG fLogging, fLoadProfile, fHelp;
};

// GoogleTest finds this by the argument's namespace and prints a failing row with it, so it must
// stay in the namespace of SwitchCase.
void PrintTo(const SwitchCase& c, std::ostream* os) {
    *os << "{talmo";
    for (const char* arg : c.args)
        *os << " '" << arg << "'";
    *os << " -> l " << c.fLogging << ", p " << c.fLoadProfile << ", h " << c.fHelp << "}";
}

// A case is named after its arguments: "x_l" for x l, "Dashl" for -l, "Empty", "None".
std::string ArgumentsName(const testing::TestParamInfo<SwitchCase>& info) {
    // GoogleTest needs test names that are unique and free of punctuation: "--", "-l", "p" becomes
    // DashDash_Dashl_p.
    std::string name;
    for (const char* arg : info.param.args) {
        if (!name.empty()) name += '_';
        if (!*arg) name += "Empty";
        for (const char* p = arg; *p; p++) {
            // isalnum is undefined for a negative char, which a byte above 127 can be.
            const unsigned char ch = static_cast<unsigned char>(*p);
            name += std::isalnum(ch) ? std::string(1, *p) : *p == '-' ? "Dash" : "Char" + std::to_string(ch);
        }
    }
    return name.empty() ? "None" : name;
}

class SwitchRules : public testing::TestWithParam<SwitchCase> {};

TEST_P(SwitchRules, FirstCharacterOfUpToThreeArguments) {
    const SwitchCase& c = GetParam();
    std::vector<const char*> argv{"talmo"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    // 9 is no result of the rules, so a flag that ParseSwitches fails to set shows up.
    SWITCHES sw{9, 9, 9};
    ParseSwitches(static_cast<int>(argv.size()), argv.data(), &sw);
    EXPECT_EQ(sw.fLogging, c.fLogging);
    EXPECT_EQ(sw.fLoadProfile, c.fLoadProfile);
    EXPECT_EQ(sw.fHelp, c.fHelp);
}

// The numbers of a row are logging, profile and help. A leading "--" does not count towards the
// three arguments, so "--", "x", "y", "l" still turns logging on.
INSTANTIATE_TEST_SUITE_P(Table, SwitchRules,
                         testing::Values(SwitchCase{{}, 0, 1, 1},                   // none
                                         SwitchCase{{"L"}, 1, 1, 1},                // upper case
                                         SwitchCase{{"x", "l"}, 1, 1, 1},           // the second counts
                                         SwitchCase{{"-l"}, 0, 1, 1},               // hyphen first
                                         SwitchCase{{"a", "b", "c", "l"}, 0, 1, 1}, // four: none examined
                                         SwitchCase{{"hp"}, 0, 1, 0},               // only its first letter
                                         SwitchCase{{"p"}, 0, 0, 1},
                                         SwitchCase{{"P", "H", "l"}, 1, 0, 0}, // any order, all three
                                         SwitchCase{{""}, 0, 1, 1},            // empty argument
                                         SwitchCase{{"log", "", "x"}, 1, 1, 1},
                                         SwitchCase{{"--", "-l", "p"}, 0, 0, 1}, // "--" is no argument
                                         SwitchCase{{"--", "x", "y", "l"}, 1, 1, 1},
                                         SwitchCase{{"--", "--", "l"}, 1, 1, 1}), // only the first
                         ArgumentsName);

// Every argument that is not taken as a switch is named in one line; the others say nothing.
TEST(IgnoredArguments, OneLineNamesEachAndGivesTheSwitches) {
    const std::string kSwitches = "; the switches are l, p and h, without a dash\n";
    const std::string kFour = "\" is ignored: with more than three arguments none is taken" + kSwitches;
    struct Case {
        std::vector<const char*> args;
        // Messages come in the order of the arguments. In the last row 39 bytes precede a two-byte
        // letter, so a cut at 40 would split it and the text ends at 39.
        std::string said;
    } const cases[] = {
        {{"l", "Hp", "P"}, ""},
        {{"-l"}, "talmo: \"-l\" is ignored: it is not a switch" + kSwitches},
        {{"x", "l", ""},
         "talmo: \"x\" is ignored: it is not a switch" + kSwitches + "talmo: \"\" is ignored: it is empty" +
             kSwitches},
        {{"a", "b", "c", "l"},
         "talmo: \"a" + kFour + "talmo: \"b" + kFour + "talmo: \"c" + kFour + "talmo: \"l" + kFour},
        // Cut to forty bytes, and never inside a character.
        {{"--a-very-long-argument-that-goes-on-and-on-and-on"},
         "talmo: \"--a-very-long-argument-that-goes-on-and-...\" is ignored: it is not a switch" + kSwitches},
        {{"=a-very-long-argument-that-goes-on-and-\u00e9t\u00e9"},
         "talmo: \"=a-very-long-argument-that-goes-on-and-...\" is ignored: it is not a switch" + kSwitches},
    };
    for (const Case& c : cases) {
        std::vector<const char*> argv{"talmo"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        char* text = nullptr;
        size_t size = 0;
        FILE* out = open_memstream(&text, &size);
        ASSERT_NE(out, nullptr);
        SWITCHES sw;
        ParseSwitches(static_cast<int>(argv.size()), argv.data(), &sw, out);
        // The stream must be closed before text and size are read, because open_memstream brings
        // them up to date only on a flush or close.
        std::fclose(out);
        EXPECT_EQ(std::string(text, size), c.said);
        // The buffer belongs to the caller, and closing the stream does not release it.
        std::free(text);
    }
}

} // namespace
