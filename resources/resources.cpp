// The program's resource table: strings, accelerators, icon, help tables and dialog layouts.
#include "resources.h"

#include "dialogs.h"
#include "icon_sizes.h"
#include "program_icon.h"
#include "resource_ids.h"

namespace {

const HwStringRes kStrings[] = {
    {IDS_CLASSNAME, "TALMO"}, // the client window's class name
};

// Ctrl+S in either case saves; the keys are matched as characters.
const HwAccel kAccel1[] = {
    {HW_AF_CHAR | HW_AF_CONTROL, 's', IDM_SAVE},
    {HW_AF_CHAR | HW_AF_CONTROL, 'S', IDM_SAVE},
};
const HwAccelTable kAccelTables[] = {{ID_RESOURCE, sizeof kAccel1 / sizeof kAccel1[0], kAccel1}};

const char* const kIconRows[] = TALMO_ICON_1_ROWS;
const HwIcon kIcons[] = {{ID_RESOURCE, 32, 32, kIconRows}};

// One entry per window id: the frame, the notebook, its five pages, the warnings dialog, the
// history window and the swap areas. The one button of the Font page and of the Save page has no panel of its
// own: F1 there shows the page's help.
const HwHelpItem kHelpTable1[] = {
    {ID_FRAME, IDH_SUBTABLE, PANEL_GENERAL},      {IDD_SETTINGS, IDH_SUBTABLE, PANEL_GENERAL},
    {IDD_SWAPPAGE, IDH_SUBTABLE, PANEL_SWAPPAGE}, {IDD_FREEPAGE, IDH_SUBTABLE, PANEL_FREEPAGE},
    {IDD_MISCPAGE, IDH_SUBTABLE, PANEL_MISCPAGE}, {IDD_FONTPAGE, IDH_SUBTABLE, PANEL_FONTPAGE},
    {IDD_SAVEPAGE, IDH_SUBTABLE, PANEL_SAVEPAGE}, {IDD_WARNINGS, IDH_SUBTABLE, PANEL_WARNINGS},
    {IDD_HISTORY, IDH_SUBTABLE, PANEL_HISTORY},   {IDD_SWAPAREAS, IDH_SUBTABLE, PANEL_SWAPAREAS},
};
const HwHelpTable kHelpTables[] = {{IDH_TABLE, sizeof kHelpTable1 / sizeof kHelpTable1[0], kHelpTable1}};

// Each control's help panel is its own id, but the Help buttons show their page's general help.
#define OWN_PANEL(id)                                                                                        \
    { id, id }
const HwHelpSubItem kHelpSubtable50[] = {
    OWN_PANEL(PANEL_GENERAL),
    OWN_PANEL(PANEL_SWAPPAGE),
    OWN_PANEL(PANEL_FREEPAGE),
    OWN_PANEL(PANEL_MISCPAGE),
    OWN_PANEL(IDC_SWAP_SHOW),
    OWN_PANEL(IDC_SWAP_SHOWMAX),
    OWN_PANEL(IDC_SWAP_BYTES),
    OWN_PANEL(IDC_SWAP_KILOBYTES),
    OWN_PANEL(IDC_SWAP_MEGABYTES),
    OWN_PANEL(IDC_SWAP_DECIMALS),
    {IDC_SWAP_HELP, PANEL_SWAPPAGE},
    OWN_PANEL(IDC_FREE_SHOW),
    OWN_PANEL(IDC_FREE_SHOWMIN),
    OWN_PANEL(IDC_FREE_BYTES),
    OWN_PANEL(IDC_FREE_KILOBYTES),
    OWN_PANEL(IDC_FREE_MEGABYTES),
    OWN_PANEL(IDC_FREE_DECIMALS),
    {IDC_FREE_HELP, PANEL_FREEPAGE},
    OWN_PANEL(IDC_MISC_HIDECONTROLS),
    OWN_PANEL(IDC_MISC_GROWALARM),
    OWN_PANEL(IDC_MISC_MINALARM),
    OWN_PANEL(IDC_MISC_MINFREE),
    OWN_PANEL(IDC_MISC_TASKLIST),
    OWN_PANEL(IDC_MISC_INTERVAL),
    OWN_PANEL(IDC_MISC_DRIVES),
    OWN_PANEL(IDC_MISC_NEVERHIDE),
    {IDC_MISC_HELP, PANEL_MISCPAGE},
    OWN_PANEL(IDC_MISC_WARNINGS),
    OWN_PANEL(PANEL_WARNINGS),
    OWN_PANEL(IDC_WARN_LEVEL),
    {IDC_WARN_LEVELPERCENT, IDC_WARN_LEVEL},
    {IDC_WARN_LEVELMB, IDC_WARN_LEVEL},
    OWN_PANEL(IDC_WARN_CRIT),
    {IDC_WARN_CRITPERCENT, IDC_WARN_CRIT},
    {IDC_WARN_CRITMB, IDC_WARN_CRIT},
    OWN_PANEL(IDC_WARN_HORIZON),
    OWN_PANEL(IDC_WARN_NOTIFY),
    OWN_PANEL(IDC_WARN_SOUND),
    OWN_PANEL(IDC_WARN_SNOOZE),
    {IDC_WARN_HELP, PANEL_WARNINGS},
    OWN_PANEL(PANEL_SWAPAREAS),
    {IDC_SWAPAREAS_HELP, PANEL_SWAPAREAS},
};
#undef OWN_PANEL
const HwHelpSubtable kHelpSubtables[] = {
    {IDH_SUBTABLE, sizeof kHelpSubtable50 / sizeof kHelpSubtable50[0], kHelpSubtable50}};

} // namespace

const HwResources TalmoResources = {
    kStrings,       sizeof kStrings / sizeof kStrings[0],
    kAccelTables,   sizeof kAccelTables / sizeof kAccelTables[0],
    kIcons,         sizeof kIcons / sizeof kIcons[0],
    kHelpTables,    sizeof kHelpTables / sizeof kHelpTables[0],
    kHelpSubtables, sizeof kHelpSubtables / sizeof kHelpSubtables[0],
    TalmoDialogs,   TalmoDialogCount,
    TalmoIconSizes, TalmoIconSizeCount,
};
