// The host window system: every header of its services, for code that wants them all.
//
// A procedural interface over FLTK 1.3 on X11 (hwin_types.h says how windows, threads and
// coordinates go together). The services, one header each, say their conventions in their first
// lines; code that uses a few of them includes those.
#pragma once

#include "host/hdlg_msgbox.h"    // the message box, which the dialog manager shows
#include "host/hhelp.h"          // online help
#include "host/hwin_alarm.h"     // the X server's named bells
#include "host/hwin_display.h"   // opening the X display, and the program's ending
#include "host/hwin_font.h"      // a window's font, and the metrics of a drawing context's
#include "host/hwin_frame.h"     // frames, their parts and their system menu
#include "host/hwin_paint.h"     // painting and drawing contexts
#include "host/hwin_queue.h"     // message queues, posting and sending
#include "host/hwin_resources.h" // the program's resources
#include "host/hwin_screen.h"    // the screen, its monitors, the frame parts' sizes
#include "host/hwin_tasklist.h"  // the task list
#include "host/hwin_types.h"     // handles, messages, parameters
#include "host/hwin_window.h"    // classes, windows, position, visibility, focus, text
