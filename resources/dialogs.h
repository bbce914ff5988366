// The dialog layouts of the program's resources.
#pragma once

#include "host/hdlg.h"

extern const HwDialogTemplate DlgIniPath; // 600: where to put TALMO.INI

extern const HwDialogTemplate* const TalmoDialogs[];
extern const size_t TalmoDialogCount;
