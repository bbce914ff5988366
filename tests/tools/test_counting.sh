#!/usr/bin/env bash
# tools/test's counting: every outcome of a small gtest program (a pass, a failure, a skip) is
# counted in the closing line, whether the program runs under ctest or alone with a brief
# output in a random order; a step that fails without a report counts as failed; drifting
# formatting is listed and fails.
# Usage: test_counting.sh SAMPLE_PROGRAM TOOLS_TEST
set -uo pipefail
sample=$1
# shellcheck source=../../tools/test
source "$2"
set +e # the counting is looked at here; a failed step must not end this script

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
problems=0
expect() { # what, expected, actual
    if [ "$2" != "$3" ]; then
        echo "FAIL: $1: expected \"$2\", got \"$3\"" >&2
        problems=$((problems + 1))
    fi
}
reset() {
    passed=0 failed=0 skipped=0
    failed_suites=()
}
counts() { echo "$passed $failed $skipped ${#failed_suites[@]}"; }

# ctest's suite of the three tests, skips recognised as gtest_discover_tests has them.
mkdir -p "$work/ctest"
for name in Passes Fails Skips; do
    cat >>"$work/ctest/CTestTestfile.cmake" <<CTEST
add_test([=[Counted.$name]=] "$sample" "--gtest_filter=Counted.$name")
set_tests_properties([=[Counted.$name]=] PROPERTIES SKIP_REGULAR_EXPRESSION [==[\[  SKIPPED \]]==])
CTEST
done

# Each step alone: name, command, "passed failed skipped failed-steps" after it.
ends_with_3() { "$sample" "$@"; return 3; } # a clean report, then a failure at exit
while IFS='|' read -r what kind words want; do
    reset
    # shellcheck disable=SC2086 # the words are split on purpose
    if [ "$kind" = ctest ]; then
        count_ctest "$what" "$work/junit.xml" ctest --test-dir "$work/ctest" $words >/dev/null 2>&1
    else
        count_gtest "$what" $words >/dev/null 2>&1
    fi
    expect "$what" "$want" "$(counts)"
done <<CASES
under ctest|ctest||1 1 1 1
alone, shuffled and brief|gtest|$sample --gtest_shuffle --gtest_random_seed=0 --gtest_brief=1|1 1 1 1
alone, only the pass and the skip|gtest|$sample --gtest_filter=Counted.Passes:Counted.Skips --gtest_brief=1|1 0 1 0
a clean report, then status 3|gtest|ends_with_3 --gtest_filter=Counted.Passes|1 1 0 1
no report: the program is missing|gtest|$work/no-such-program|0 1 0 1
CASES

# The steps of one run add up in its closing line, which fails the run.
reset
{
    count_ctest "sample" "$work/junit.xml" ctest --test-dir "$work/ctest"
    count_gtest "sample, shuffled" "$sample" --gtest_shuffle --gtest_brief=1
} >/dev/null 2>&1
closing=$(closing_line)
expect "the run's closing status" 1 $?
expect "the run's closing line" "tests: 2 passed, 2 failed, 2 skipped" "$(tail -n 1 <<<"$closing")"
expect "the failed steps" "failed: sample sample, shuffled" "$(head -n 1 <<<"$closing")"

# Formatting: a tree with one file that drifts and one that does not.
if command -v clang-format >/dev/null; then
    mkdir -p "$work/tree/src"
    printf 'BasedOnStyle: LLVM\n' >"$work/tree/.clang-format"
    printf 'int f() { return 1; }\n' >"$work/tree/src/kept.cpp"
    printf 'int  g( )  {return 2;}\n' >"$work/tree/src/drifts.h"
    reset
    saved_root=$root
    root=$work/tree
    check_format >"$work/format.log" 2>&1
    root=$saved_root
    report=$(cat "$work/format.log")
    expect "drift: counts" "0 1 0 1" "$(counts)"
    expect "drift: lists the file" "  src/drifts.h" "$(grep '^  ' <<<"$report")"
    printf 'int g() { return 2; }\n' >"$work/tree/src/drifts.h"
    reset
    root=$work/tree
    check_format >/dev/null 2>&1
    root=$saved_root
    expect "no drift: counts" "1 0 0 0" "$(counts)"
else
    echo "clang-format is not installed: the formatting check is not tested"
fi

[ "$problems" -eq 0 ] && echo "tools/test counts every outcome"
exit $((problems > 0))
