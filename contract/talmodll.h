// The settings library TALMODLL: the dialog procedures it exports, by name and ordinal.
//
//   Ordinal  Name             Dialog                     Opened by
//   1        ABOUTDLGPROC     102, about box             the program, modal
//   2        OPTIONSDLGPROC   100, settings notebook     the program, modeless (creation data: WINDATA*)
//   3        SWAPDLGPROC      200, Swapper page          the notebook
//   4        FREEDLGPROC      300, Free page             the notebook
//   5        MISCDLGPROC      400, Misc page             the notebook
//   6        SAVEDLGPROC      500, Save page             the notebook
//   7        DRIVESDLGPROC    700, drive selection       the Misc page, modal
//   8        FONTDLGPROC      550, Font page             the notebook
//   9        WARNDLGPROC      800, warnings              the Misc page, modal
//
// ELF has no ordinals: the library exports the nine names (talmodll.map, in ordinal order) and
// nothing else. The program binds ABOUTDLGPROC and OPTIONSDLGPROC when it is loaded. Every
// layout comes from the program's resources (module 0).
#pragma once

#include "host/hwin_types.h"

#define TALMODLL_API extern "C" __attribute__((visibility("default")))

TALMODLL_API HwResult ABOUTDLGPROC(HWIN hwnd, HwMsg msg, HwParam mp1, HwParam mp2);
TALMODLL_API HwResult OPTIONSDLGPROC(HWIN hwnd, HwMsg msg, HwParam mp1, HwParam mp2);
TALMODLL_API HwResult SWAPDLGPROC(HWIN hwnd, HwMsg msg, HwParam mp1, HwParam mp2);
TALMODLL_API HwResult FREEDLGPROC(HWIN hwnd, HwMsg msg, HwParam mp1, HwParam mp2);
TALMODLL_API HwResult MISCDLGPROC(HWIN hwnd, HwMsg msg, HwParam mp1, HwParam mp2);
TALMODLL_API HwResult SAVEDLGPROC(HWIN hwnd, HwMsg msg, HwParam mp1, HwParam mp2);
TALMODLL_API HwResult DRIVESDLGPROC(HWIN hwnd, HwMsg msg, HwParam mp1, HwParam mp2);
TALMODLL_API HwResult FONTDLGPROC(HWIN hwnd, HwMsg msg, HwParam mp1, HwParam mp2);
TALMODLL_API HwResult WARNDLGPROC(HWIN hwnd, HwMsg msg, HwParam mp1, HwParam mp2);
