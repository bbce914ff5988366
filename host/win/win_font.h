// Fonts: the "points.face name" attribute, faces resolved through fontconfig, per-window cache.
#pragma once

#include <string>
#include <string_view>

#include "win_types.h"

namespace winsys {

struct FontAttribute {
    int points = 0;
    std::string face;
};

// Parses "10.DejaVu Sans Bold": whole points, a dot, a face name. False when malformed.
bool font_attribute_parse(std::string_view text, FontAttribute* out);

// A face as FLTK names it: style prefix (' ', 'B', 'I', 'P') and family.
struct FaceMatch {
    std::string family;
    bool bold = false;
    bool italic = false;
};
// Finds the face by full name (case ignored), else by family name; false when unknown.
bool font_face_lookup(std::string_view face, FaceMatch* out);

// Starts loading the font configuration on a thread of its own; every lookup waits for it.
void font_config_preload();
void font_config_wait();

// Points to pixels at the display's vertical resolution.
int font_pixels(int points);

// A font attribute in FLTK terms; malformed ones and unknown faces give the default face.
ResolvedFont font_resolve(const char* attribute);
// The font a window draws with: its own, inherited, or the default. Cached in the record.
const ResolvedFont& font_of(WinRec& rec);
// Forgets the cached font of the window and of the children that inherit it.
void font_forget(HWIN win);

} // namespace winsys
