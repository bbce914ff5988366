// The command-line switch rules.
#include <gtest/gtest.h>

#include <vector>

#include "switches.h"

namespace {

struct SwitchCase {
    std::vector<const char*> args; // without the program name
    ULONG fLogging, fLoadProfile, fHelp;
};

class SwitchRules : public testing::TestWithParam<SwitchCase> {};

TEST_P(SwitchRules, FirstCharacterOfUpToThreeArguments) {
    const SwitchCase& c = GetParam();
    std::vector<const char*> argv{"talmo"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    SWITCHES sw{9, 9, 9};
    ParseSwitches(static_cast<int>(argv.size()), argv.data(), &sw);
    EXPECT_EQ(sw.fLogging, c.fLogging);
    EXPECT_EQ(sw.fLoadProfile, c.fLoadProfile);
    EXPECT_EQ(sw.fHelp, c.fHelp);
}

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
                                         SwitchCase{{"log", "", "x"}, 1, 1, 1}));

} // namespace
