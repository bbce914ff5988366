// A test program with one test of each outcome, for the test of tools/test's counting.
#include <gtest/gtest.h>

TEST(Counted, Passes) {
    EXPECT_EQ(1 + 1, 2);
}

TEST(Counted, Fails) {
    ADD_FAILURE() << "this test fails on purpose";
}

TEST(Counted, Skips) {
    GTEST_SKIP() << "this test skips on purpose";
}
