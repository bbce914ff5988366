#!/usr/bin/env bash
# The GUI test program where there is no X server, as a build daemon runs it: it says why and
# ends with the status that ctest reports as skipped, for DISPLAY unset and for a DISPLAY that no
# server answers; where tools/test says it provides the server (TALMO_TEST_PROVIDED=1), the same
# is a failure. Usage: without_x_server.sh GUI_TEST_PROGRAM
set -uo pipefail
program=$1
problems=0
check() { # what, expected status, expected words on standard error, environment and command...
    local what=$1 status=$2 words=$3 err rc
    shift 3
    err=$(env "$@" "$program" --gtest_filter='TalmoProgram.*' 2>&1 >/dev/null)
    rc=$?
    if [ "$rc" -ne "$status" ] || [[ "$err" != *"$words"* ]]; then
        echo "FAIL: $what: status $rc (expected $status), said: $err" >&2
        problems=$((problems + 1))
    fi
}
check "DISPLAY unset" 77 "DISPLAY is not set: these tests need an X server; skipped" \
    -u DISPLAY -u TALMO_TEST_PROVIDED
check "no server on DISPLAY" 77 "no X server answers on DISPLAY=:65000" -u TALMO_TEST_PROVIDED DISPLAY=:65000
check "provided, but no server" 1 "TALMO_TEST_PROVIDED=1: the run should have provided it" \
    -u DISPLAY TALMO_TEST_PROVIDED=1
exit $((problems > 0))
