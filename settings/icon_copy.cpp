// The library's copy of the program's icon, its only resource. Nothing here draws it: it is kept
// so that the library carries the icon whoever loads it.
#include "program_icon.h"

[[gnu::used]] static const char* const kIconCopy[] = TALMO_ICON_1_ROWS;
