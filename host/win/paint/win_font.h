// Fonts: the "points.face name" attribute, faces resolved through fontconfig, per-window cache.
#pragma once

#include <string>
#include <string_view>

#include "win_font_attr.h"
#include "win_types.h"

namespace winsys {

// The sizes a font may have: below a person cannot read it, above it no longer fits a screen
// (and X refuses the glyphs of a few thousand points).
constexpr int kFontMinPoints = 4;
constexpr int kFontMaxPoints = 200;

// A face as FLTK names it: style prefix (' ', 'B', 'I', 'P') and family.
struct FaceMatch {
    std::string family;
    bool bold = false;
    bool italic = false;
};
// Finds the face by full name (case ignored), else by family name; false when unknown.
bool font_face_lookup(std::string_view face, FaceMatch* out);

// Points to pixels at the display's resolution (win_dpi.h).
int font_pixels(int points);

// A font attribute in FLTK terms, its size within the readable range; malformed ones and
// unknown faces give the default face.
ResolvedFont font_resolve(const char* attribute);
// The font a window draws with: its own, inherited, or the default. Cached in the record.
const ResolvedFont& font_of(WinRec& rec);
// Forgets the cached font of the window and of the children that inherit it.
void font_forget(HWIN win);
// Gives the window the font attribute `attr` (empty: none of its own, it inherits), which must
// be well formed, and tells it and the children that inherit it (HM_ATTRCHANGED).
void font_attr_replace(HWIN win, const std::string& attr);
// Tells the window and every window below it that its font changed (HM_ATTRCHANGED, with
// `rescaled` as the second parameter), own font or not.
void font_notify_all(HWIN win, HwParam rescaled);

} // namespace winsys
