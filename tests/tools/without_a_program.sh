#!/usr/bin/env bash
# The GUI tests that start a window manager, a session bus, a notification server or a
# compositor, where that program is not installed (PATH leads to every installed program but
# it): each such test is skipped and says why; where tools/test says it provides everything
# (TALMO_TEST_PROVIDED=1), the same is a failure. Needs the X server that DISPLAY names, as every
# GUI test does: without one, skipped (status 77). Usage: without_a_program.sh GUI_TEST_PROGRAM
set -uo pipefail
program=$1
bin=$(mktemp -d)
trap 'rm -rf "$bin"' EXIT
# Every program along PATH, the first of each name, linked from one folder.
IFS=: read -ra dirs <<<"$PATH"
for dir in "${dirs[@]}"; do
    [ -d "$dir" ] || continue
    for f in "$dir"/*; do
        name=${f##*/}
        [ -x "$f" ] && [ ! -e "$bin/$name" ] && ln -s "$f" "$bin/$name"
    done
done

problems=0
check() { # program taken away, test filter, expected words
    local gone=$1 filter=$2 words=$3 out rc
    [ -e "$bin/$gone" ] && mv "$bin/$gone" "$bin/.away"
    out=$(env -u TALMO_TEST_PROVIDED PATH="$bin" "$program" --gtest_filter="$filter" 2>&1)
    rc=$?
    if [ "$rc" -eq 77 ] && [[ "$out" == *"these tests need an X server"* ]]; then
        echo "no X server on DISPLAY: skipped" >&2
        exit 77
    fi
    if [ "$rc" -ne 0 ] || [[ "$out" != *"[  SKIPPED ]"* ]] || [[ "$out" != *"$words"* ]] ||
        [[ "$out" == *"[  PASSED  ] 1"* ]]; then
        echo "FAIL: without $gone, $filter: status $rc (expected 0, skipped with \"$words\"), said: $out" >&2
        problems=$((problems + 1))
    fi
    out=$(env TALMO_TEST_PROVIDED=1 PATH="$bin" "$program" --gtest_filter="$filter" 2>&1)
    rc=$?
    if [ "$rc" -ne 1 ] || [[ "$out" != *"[  FAILED  ]"* ]] || [[ "$out" != *"$words"* ]] ||
        [[ "$out" != *"TALMO_TEST_PROVIDED=1: the run should have provided it"* ]]; then
        echo "FAIL: without $gone, provided, $filter: status $rc (expected 1, failed with \"$words\"), said: $out" >&2
        problems=$((problems + 1))
    fi
    [ -e "$bin/.away" ] && mv "$bin/.away" "$bin/$gone"
}
check openbox 'TalmoHelp.UnderAManager*' "openbox is not installed: this test needs a window manager"
check openbox 'Desktops/TalmoIdentity.*/UnderOpenbox' "openbox is not installed: this test needs a window manager"
check openbox 'Manager/TalmoKeyboard.*/Openbox' "openbox is not installed: this test needs a window manager"
check dbus-daemon 'DesktopNotice.ComesAtTheThreshold*' "dbus-daemon is not installed: this test needs a session bus"
check dunst 'Units/CriticalLevelProgram.TheAlarm*' "dunst is not installed: this test needs a notification server"
check weston 'XWayland.*' "weston is not installed: this test needs a Wayland compositor"
exit $((problems > 0))
