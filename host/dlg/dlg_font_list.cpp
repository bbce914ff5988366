// What the font dialog offers: fontconfig's families and faces, sizes typed and listed.
#include "dlg_font_list.h"

#include <fontconfig/fontconfig.h>
#include <strings.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <tuple>

namespace winsys {
namespace {

// The text belongs to the pattern and lives no longer than it, so font_families copies what it
// keeps into strings before the font set is destroyed. A missing value, or an n past the last one,
// gives null.
const char* fc_string(FcPattern* font, const char* object, int n) {
    FcChar8* s = nullptr;
    return FcPatternGetString(font, object, n, &s) == FcResultMatch ? reinterpret_cast<const char*>(s)
                                                                    : nullptr;
}

int fc_int(FcPattern* font, const char* object, int fallback) {
    // A failed lookup leaves v as it was, so the fallback comes back without a look at the result
    // code.
    int v = fallback;
    FcPatternGetInteger(font, object, 0, &v);
    return v;
}

// Of a face's full names, the one that reads as the family followed by the style
// ("C059 Bold" rather than "C059-Bold"); else the first one.
std::string face_name(FcPattern* font, const std::string& family, const char* style) {
    const char* first = nullptr;
    for (int n = 0; const char* full = fc_string(font, FC_FULLNAME, n); ++n) {
        if (!first) first = full;
        const size_t len = family.size();
        // A match over len characters proves that full is at least that long, so full[len] is in
        // bounds. Asking for a space or the end there keeps a family "Deja" from claiming "DejaVu
        // Sans".
        if (strncasecmp(full, family.c_str(), len) == 0 && (full[len] == '\0' || full[len] == ' '))
            return full;
    }
    if (first) return first;
    const bool plain = !style || !strcasecmp(style, "Regular") || !strcasecmp(style, "Book") ||
                       !strcasecmp(style, "Normal") || !strcasecmp(style, "Roman");
    // With no full name to go by, "DejaVu Sans" and "Bold" give "DejaVu Sans Bold"; an ordinary or
    // absent style adds nothing.
    return plain ? family : family + " " + style;
}

auto face_order(const FontFace& f) {
    // false sorts before true, so faces of normal width lead: a bold one of width 100 comes before
    // a regular one of width 75. After that, lighter goes before heavier.
    return std::make_tuple(f.width != 100, f.width, f.weight, f.slant, f.name);
}

struct CaseLess {
    bool operator()(const std::string& a, const std::string& b) const {
        return strcasecmp(a.c_str(), b.c_str()) < 0;
    }
};

} // namespace

std::vector<FontFamily> font_families(size_t max_face_bytes) {
    std::map<std::string, FontFamily, CaseLess> families;
    if (!FcInit()) return {};
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects =
        FcObjectSetBuild(FC_FAMILY, FC_STYLE, FC_FULLNAME, FC_WEIGHT, FC_SLANT, FC_WIDTH, nullptr);
    FcFontSet* fonts = FcFontList(nullptr, pattern, objects);
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FcPattern* font = fonts->fonts[i];
        const char* family = fc_string(font, FC_FAMILY, 0);
        if (!family || !*family || *family == '.') continue;
        const char* style = fc_string(font, FC_STYLE, 0);
        FontFace face;
        face.name = face_name(font, family, style);
        face.style = style ? style : "Regular";
        face.weight = fc_int(font, FC_WEIGHT, FC_WEIGHT_REGULAR);
        face.slant = fc_int(font, FC_SLANT, FC_SLANT_ROMAN);
        face.width = fc_int(font, FC_WIDTH, FC_WIDTH_NORMAL);
        // This comes before the map is touched, so a family whose names are all too long gets no
        // entry and each listed family has at least one face.
        if (face.name.size() + 1 > max_face_bytes) continue; // it could not be handed back whole
        FontFamily& f = families[family];
        if (f.name.empty()) f.name = family;
        bool known = std::any_of(f.faces.begin(), f.faces.end(),
                                 [&](const FontFace& g) { return g.name == face.name; });
        if (!known) f.faces.push_back(std::move(face));
    }
    if (fonts) FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    std::vector<FontFamily> out;
    for (auto& [name, family] : families) {
        std::sort(family.faces.begin(), family.faces.end(),
                  [](const FontFace& a, const FontFace& b) { return face_order(a) < face_order(b); });
        out.push_back(std::move(family));
    }
    return out;
}

size_t font_plainest_face(const FontFamily& family) {
    size_t best = 0;
    // Width counts first, then slant, then distance in weight: an upright Bold beats a Regular
    // italic, and Light (50, 30 away from 80) beats Bold (200, 120 away). On a tie the earlier
    // face stays.
    auto distance = [](const FontFace& f) {
        return std::make_tuple(f.width != FC_WIDTH_NORMAL, f.slant != FC_SLANT_ROMAN,
                               std::abs(f.weight - FC_WEIGHT_REGULAR));
    };
    for (size_t i = 1; i < family.faces.size(); ++i) {
        if (distance(family.faces[i]) < distance(family.faces[best])) best = i;
    }
    return best;
}

const std::vector<double>& font_standard_sizes() {
    static const std::vector<double> sizes = {6,  7,  8,  9,  10, 10.5, 11, 12, 13, 14, 15, 16, 18,
                                              20, 22, 24, 26, 28, 32,   36, 40, 48, 56, 64, 72};
    return sizes;
}

bool font_size_parse(std::string_view text, uint32_t* points_fixed) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    double value = 0, scale = 1;
    size_t whole = 0, fraction = 0, i = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++whole)
        value = value * 10 + (text[i] - '0');
    if (i < text.size() && (text[i] == '.' || text[i] == ',')) {
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++fraction)
            value += (text[i] - '0') * (scale /= 10);
    }
    // The digits gather in a double, so a long run of them cannot overflow before its length is
    // refused here. "10." passes; ".5", "10pt" and "0010" do not. On false the output is left
    // untouched.
    if (i != text.size() || whole == 0 || whole > 3 || fraction > 4) return false;
    if (value < k_font_min_points || value > k_font_max_points) return false;
    *points_fixed = static_cast<uint32_t>(std::lround(value * 65536.0));
    return true;
}

std::string font_size_text(uint32_t points_fixed) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", points_fixed / 65536.0);
    std::string s = buf;
    // There are two decimals at this point, so the stripping ends at the separator and cannot eat
    // zeros of the whole part: "10.50" becomes "10.5", and "10.00" becomes "10." and then "10".
    while (s.back() == '0')
        s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

} // namespace winsys
