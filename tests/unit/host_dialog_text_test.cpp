// Layout texts of controls: the label FLTK draws and the mnemonic letter the dialog listens for.
#include <gtest/gtest.h>

#include "ctl_text.h"

namespace {

TEST(ControlText, TildeMarksTheMnemonicAndOtherMarkersStayPlain) {
    struct Case {
        const char* text;
        const char* label; // FLTK underlines the letter after '&'
        char mnemonic;
    };
    const Case cases[] = {
        {"~Ok", "&Ok", 'o'},
        {"Save ~As", "Save &As", 'a'},
        {"Fish & Chips", "Fish && Chips", 0}, // a plain '&' must not underline
        {"~~Tilde", "~Tilde", 0},             // a doubled tilde is the character itself
        {"50~%", "50&%", 0},                  // only letters and digits answer to Alt
        {"~", "&", 0},
        {"", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(winsys::control_label(c.text), c.label);
        EXPECT_EQ(winsys::control_mnemonic(c.text), c.mnemonic);
    }
}

} // namespace
