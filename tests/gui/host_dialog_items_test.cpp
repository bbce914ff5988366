// Item texts by id: set and read back for every kind that has one, cut to the caller's buffer.
#include <cstring>
#include <string>

#include "host_dialog_fixture.h"

namespace {

using namespace dlgtest;

// The ids run from 31 to 35, which leaves 999 free as the id that no item has in the last test.
enum : uint16_t { kStatic = 31, kEntry, kButton, kCheck, kSpin };
const HwDialogItem kItems[] = {
    {HW_CTL_STATIC, kStatic, "Static", 4, 60, 100, 10, HW_WS_VISIBLE | HW_SS_WORDBREAK},
    {HW_CTL_ENTRY, kEntry, "", 4, 44, 100, 12, HW_WS_VISIBLE | HW_WS_TABSTOP},
    {HW_CTL_PUSHBUTTON, kButton, "~Push", 4, 24, 40, 14, HW_WS_VISIBLE | HW_WS_TABSTOP},
    {HW_CTL_CHECKBOX, kCheck, "Check", 50, 24, 60, 10, HW_WS_VISIBLE},
    {HW_CTL_SPIN, kSpin, "", 4, 4, 40, 12, HW_WS_VISIBLE | HW_SPS_READONLY},
};
const HwDialogTemplate kTexts = {925, "Item text test", 60, 60, 120, 76, kFramed, std::size(kItems), kItems};

class HostDialogItems : public DialogGui {
  protected:
    void SetUp() override {
        DialogGui::SetUp();
        // hdlg_load finds a layout by its id alone, so the layouts must be installed before the
        // call below.
        UseLayouts({&kTexts});
        dlg_ = hdlg_load(HWIN_DESKTOP, HWIN_DESKTOP, RecordingProc, 0, kTexts.id, nullptr);
        ASSERT_NE(dlg_, 0u);
    }
    void TearDown() override {
        // The dialog goes first, while its layout is still installed; the base class then puts the
        // earlier resources back.
        hwin_destroy(dlg_);
        DialogGui::TearDown();
    }
    // Each read also checks the returned count against the string's length, so the count must
    // leave out the terminator.
    std::string Text(uint16_t id) {
        char buf[256];
        int n = hdlg_query_item_text(dlg_, id, buf, sizeof buf);
        EXPECT_EQ(n, static_cast<int>(std::strlen(buf)));
        return buf;
    }
    HWIN dlg_ = 0;
};

TEST_F(HostDialogItems, TextsSetComeBackAsTheyWere) {
    struct Case {
        uint16_t id;
        const char* text;
        const char* back;
    };
    const Case cases[] = {
        {kStatic, "Two words & more", "Two words & more"},
        {kEntry, "C:\\VEM", "C:\\VEM"},
        {kButton, "~Ok", "~Ok"}, // the layout's form, mnemonic marker included
        {kCheck, "", ""},
        {kSpin, "42", "42"}, // a spin button's text is its value
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(hdlg_set_item_text(dlg_, c.id, c.text), 1);
        EXPECT_EQ(Text(c.id), c.back);
    }
    // The loop has just set the spin button's text to "42"; asking for the number shows that the
    // text became the value. Starting from 0 makes an unanswered message fail.
    int32_t value = 0;
    hdlg_send_item(dlg_, kSpin, HM_SPIN_QUERYVALUE, reinterpret_cast<HwParam>(&value), 0);
    EXPECT_EQ(value, 42);
}

TEST_F(HostDialogItems, ReadingIsCutToTheBufferAndUnknownIdsGiveNothing) {
    const std::string long_text(300, 'x');
    ASSERT_EQ(hdlg_set_item_text(dlg_, kEntry, long_text.c_str()), 1);
    char buf[256];
    // With the filler in place, a zero at index 255 can only come from the call: 300 characters
    // are cut to 255 and a terminator.
    std::memset(buf, '#', sizeof buf);
    EXPECT_EQ(hdlg_query_item_text(dlg_, kEntry, buf, sizeof buf), 255);
    EXPECT_EQ(buf[255], '\0');
    EXPECT_EQ(std::string(buf), long_text.substr(0, 255));

    // Filled again, so that the zero in buf[0] proves that an unknown id still gives an empty
    // string along with the count 0.
    std::memset(buf, '#', sizeof buf);
    EXPECT_EQ(hdlg_query_item_text(dlg_, 999, buf, sizeof buf), 0);
    EXPECT_EQ(buf[0], '\0');
    EXPECT_EQ(hdlg_set_item_text(dlg_, 999, "x"), 0);
    EXPECT_EQ(hdlg_item(dlg_, 999), 0u);
}

} // namespace
