// The program's resource table: strings, accelerators, icon, help tables and dialog layouts.
#include "resources.h"

#include "dialogs.h"
#include "monitor.h"

namespace {

const HwStringRes kStrings[] = {
    {20, "TALMO"},  // the client window's class name
};

// Ctrl+S in either case saves; the keys are matched as characters.
const HwAccel kAccel1[] = {
    {HW_AF_CHAR | HW_AF_CONTROL, 's', IDM_SAVE},
    {HW_AF_CHAR | HW_AF_CONTROL, 'S', IDM_SAVE},
};
const HwAccelTable kAccelTables[] = {{1, 2, kAccel1}};

// A red graph line above a small white window with a teal frame and a grey shadow.
const char* const kIconRows[] = {
    "32 32 5 1",
    ". c None",
    "r c #D01818",
    "w c #FFFFFF",
    "t c #008080",
    "g c #808080",
    "................................",
    "................................",
    "................r...............",
    "...............rrr........r.....",
    "......r.......rr.rr......rrrr...",
    ".....rrr......r...rr...rrr.rrr..",
    "....rr.rrr...rr....rr.rrr....rr.",
    "....r...rrr.rr......rrr.......r.",
    "...rr.....rrr........r..........",
    "..rr.......r....................",
    ".rr.............................",
    ".r..............................",
    "......tttttttttttttttttttttt....",
    "......tttttttttttttttttttttt....",
    "......ttttttttttttttttttttttgg..",
    "......twwwwwwwwwwwwwwwwwwwwtgg..",
    "......twwwwwwwwwwwwwwwwwwwwtgg..",
    "......twwwwwwwwwwwwwwwwwwwwtgg..",
    "......twwwwwwwwwwwwwwwwwwwwtgg..",
    "......twwwwwwwwwwwwwwwwwwwwtgg..",
    "......twwwwwwwwwwwwwwwwwwwwtgg..",
    "......twwwwwwwwwwwwwwwwwwwwtgg..",
    "......twwwwwwwwwwwwwwwwwwwwtgg..",
    "......twwwwwwwwwwwwwwwwwwwwtgg..",
    "......twwwwwwwwwwwwwwwwwwwwtgg..",
    "......twwwwwwwwwwwwwwwwwwwwtgg..",
    "......twwwwwwwwwwwwwwwwwwwwtgg..",
    "......ttttttttttttttttttttttgg..",
    "........gggggggggggggggggggggg..",
    "........gggggggggggggggggggggg..",
    "................................",
    "................................"
};
const HwIcon kIcons[] = {{1, 32, 32, kIconRows}};

// One entry per window id: the frame, the notebook and its first three pages.
const HwHelpItem kHelpTable1[] = {
    {1, 50, 51}, {100, 50, 51}, {200, 50, 53}, {300, 50, 55}, {400, 50, 57},
};
const HwHelpTable kHelpTables[] = {{1, 5, kHelpTable1}};

// Each control's help panel is its own id, but the Help buttons show their page's general help.
const HwHelpSubItem kHelpSubtable50[] = {
    {51, 51},   {53, 53},   {55, 55},   {57, 57},   {202, 202}, {203, 203}, {205, 205},
    {206, 206}, {207, 207}, {208, 208}, {210, 53},  {302, 302}, {303, 303}, {305, 305},
    {306, 306}, {307, 307}, {308, 308}, {310, 55},  {401, 401}, {403, 403}, {404, 404},
    {405, 405}, {407, 407}, {412, 412}, {415, 415}, {416, 416}, {414, 57},
};
const HwHelpSubtable kHelpSubtables[] = {{50, 27, kHelpSubtable50}};

} // namespace

const HwResources TalmoResources = {
    kStrings,     sizeof kStrings / sizeof kStrings[0],
    kAccelTables, sizeof kAccelTables / sizeof kAccelTables[0],
    kIcons,       sizeof kIcons / sizeof kIcons[0],
    kHelpTables,  sizeof kHelpTables / sizeof kHelpTables[0],
    kHelpSubtables, sizeof kHelpSubtables / sizeof kHelpSubtables[0],
    TalmoDialogs, TalmoDialogCount,
};
