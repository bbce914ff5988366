#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Talmo need, when missing.
# Usage: tools/deps.sh [run|test]
set -euo pipefail

# libsystemd-dev for sd-bus (desktop notices), libcanberra-dev for the sound theme's events.
run_pkgs=(cmake ninja-build g++ pkg-config libfltk1.3-dev libx11-dev libxft-dev libxrandr-dev libfontconfig-dev
          libsystemd-dev libcanberra-dev fonts-dejavu-core)
# Testing: clang and its libFuzzer, gtest, benchmark, Xvfb and the X tools the GUI tests drive
# (x11-xserver-utils for xrdb, which sets the desktop's Xft.dpi), weston and xwayland for the run
# on a Wayland compositor, clang-format for the formatting check; lintian and devscripts
# (hardening-check) for tools/package-check; strace for the system calls that tools/footprint
# counts; xrestop for the X resources that tools/soak watches; a session bus (dbus-daemon,
# dbus-monitor) and a notification server (dunst) for the tests of the notices.
test_pkgs=(clang libclang-rt-14-dev libgtest-dev libbenchmark-dev libxdamage-dev xvfb xauth xdotool x11-utils
           x11-xserver-utils weston xwayland openbox locales imagemagick
           desktop-file-utils appstream man-db dpkg-dev clang-format lintian devscripts strace xrestop
           dbus-daemon dbus-bin dunst)

pkgs=("${run_pkgs[@]}")
[ "${1:-run}" = test ] && pkgs+=("${test_pkgs[@]}")

missing=()
for p in "${pkgs[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "talmo: installing ${missing[*]}" >&2
sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
