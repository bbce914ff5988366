// Modal dialogs: running a dialog until it is dismissed.
//
// Both calls answer the dismissal value, which may be any number hdlg_dismiss was given, 0
// included; HW_DLG_ERROR (0xFFFF) when the dialog could not be loaded or run.
#pragma once

#include <cstdint>

#include "host/hdlg_dialog.h"

enum : uint32_t { HW_DLG_ERROR = 0xFFFF };

// Runs the dialog modally until it is dismissed, and returns the dismissal value: shows it,
// disables the owner's frame, handles sends and posted messages in a nested loop, then
// enables the owner's frame again and gives it the focus. HW_DLG_ERROR when it cannot run or
// was destroyed before being dismissed; an HM_QUIT ends the loop early (and stays queued).
HOST_API uint32_t hdlg_process(HWIN dlg);
// hdlg_load, hdlg_process and the dialog's destruction in one call.
HOST_API uint32_t hdlg_run(HWIN parent, HWIN owner, HwProc proc, uint32_t module, uint16_t id,
                           void* create_param);
