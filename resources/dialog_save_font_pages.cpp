// Dialogs 500 and 550: the Save page and the Font page, each one default button and a text.
#include "dialogs.h"
#include "resource_ids.h"

constexpr uint32_t kButton = HW_WS_VISIBLE | HW_WS_GROUP | HW_WS_TABSTOP | HW_BS_DEFAULT;

static const HwDialogItem kSaveItems[] = {
    {HW_CTL_PUSHBUTTON, DID_OK, "Save", 6, 122, 60, 14, kButton},
    {HW_CTL_STATIC, IDC_SAVE_TEXT, "Save settings in TALMO.INI?", 6, 144, 180, 8,
     HW_WS_VISIBLE | HW_WS_GROUP},
    {HW_CTL_STATIC, IDC_SAVE_RESULT, "", 6, 8, 180, 106, HW_WS_VISIBLE | HW_SS_WORDBREAK},
};
static const HwDialogItem kFontItems[] = {
    {HW_CTL_PUSHBUTTON, DID_OK, "Font...", 6, 138, 60, 14, kButton},
    {HW_CTL_GROUPBOX, IDC_FONT_GROUP, "Font of the numbers", 6, 44, 180, 84, HW_WS_VISIBLE | HW_WS_GROUP},
    {HW_CTL_STATIC, IDC_FONT_SAMPLE, "", 12, 50, 168, 66, HW_WS_VISIBLE | HW_SS_WORDBREAK},
};

const HwDialogTemplate DlgSavePage = {
    IDD_SAVEPAGE, "", 0, 0, 0, 0, 0, sizeof kSaveItems / sizeof kSaveItems[0], kSaveItems};
const HwDialogTemplate DlgFontPage = {
    IDD_FONTPAGE, "", 0, 0, 0, 0, 0, sizeof kFontItems / sizeof kFontItems[0], kFontItems};
