// Removing and restoring the frame's title bar, system menu and minimize button.
#pragma once

#include "monitor.h"

void HideFrameControls(HWIN hwndClient);
void ShowFrameControls(HWIN hwndClient);
void AddSysMenuItems(HWIN hwndClient);
