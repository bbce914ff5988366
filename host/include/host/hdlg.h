// The host dialog manager: every header of its services, for code that wants them all.
//
// Dialogs and their controls are windows of the host window system (hwin.h). The services, one
// header each, say their conventions in their first lines.
#pragma once

#include "host/hdlg_control.h" // messages to and from the controls
#include "host/hdlg_dialog.h"  // loading dialogs, their items, dismissing them
#include "host/hdlg_fontdlg.h" // the standard font dialog
#include "host/hdlg_layout.h"  // dialog layouts: controls by kind, position, size and style
#include "host/hdlg_modal.h"   // running a dialog modally
#include "host/hdlg_msgbox.h"  // the message box
#include "host/hwin.h"
