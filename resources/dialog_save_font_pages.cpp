// Dialogs 500 and 550: the Save page and the Font page, each one default button.
#include "dialogs.h"
#include "resource_ids.h"

// Gives the Save and Font pages their items and templates, with one button style shared by both.
constexpr uint32_t kButton = HW_WS_VISIBLE | HW_WS_GROUP | HW_WS_TABSTOP | HW_BS_DEFAULT;

static const HwDialogItem kSaveItems[] = {
    {HW_CTL_PUSHBUTTON, DID_OK, "Save", 6, 122, 60, 14, kButton},
    {HW_CTL_STATIC, IDC_SAVE_TEXT, "Save settings in TALMO.INI?", 6, 144, 180, 8,
     HW_WS_VISIBLE | HW_WS_GROUP},
};
// The button carries DID_OK, which FONTDLGPROC answers by opening the font dialog, not by closing
// the page.
static const HwDialogItem kFontItems[] = {
    {HW_CTL_PUSHBUTTON, DID_OK, "Font...", 6, 138, 60, 14, kButton},
};

const HwDialogTemplate DlgSavePage = {
    IDD_SAVEPAGE, "", 0, 0, 0, 0, 0, sizeof kSaveItems / sizeof kSaveItems[0], kSaveItems};
const HwDialogTemplate DlgFontPage = {
    IDD_FONTPAGE, "", 0, 0, 0, 0, 0, sizeof kFontItems / sizeof kFontItems[0], kFontItems};
