// Fonts: the "points.face name" attribute, faces resolved through fontconfig, per-window cache.
#include "win_font.h"

#include <FL/Fl.H>
#include <fontconfig/fontconfig.h>
#include <strings.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>

#include "host_report.h"
#include "win_display.h"
#include "win_dpi.h"
#include "win_startup_tuning.h"
#include "win_table.h"

namespace winsys {
namespace {

// Faces get FLTK font numbers from here on, clear of what Fl::set_fonts() enumerates.
constexpr int kFirstFaceIndex = 512;

// The lengths are compared first: `a` need not end in a NUL, and a mere prefix must not count as
// equal.
bool iequal(std::string_view a, const char* b) {
    return a.size() == std::strlen(b) && strncasecmp(a.data(), b, a.size()) == 0;
}

// A face's family: the longest family name that begins its full name (so "DejaVu Sans
// Condensed Bold" keeps "DejaVu Sans Condensed"), else the first.
std::string family_of(FcPattern* font, const char* fullname) {
    std::string best;
    FcChar8* fam;
    for (int n = 0; FcPatternGetString(font, FC_FAMILY, n, &fam) == FcResultMatch; ++n) {
        const char* f = reinterpret_cast<const char*>(fam);
        size_t len = std::strlen(f);
        bool prefix = fullname && strncasecmp(fullname, f, len) == 0;
        // With the families "DejaVu Sans" and "DejaVu Sans Condensed" and the full name "DejaVu
        // Sans Condensed Bold", the first is taken because `best` is empty, then the second
        // replaces it: it is a prefix too, and 21 characters are more than 11.
        if (best.empty() || (prefix && len > best.size())) best = f;
    }
    return best;
}

// The mutex guards all the other members. A deque holds the names because push_back leaves its
// elements in place; a container that moves its strings could invalidate the pointers FLTK keeps.
struct FaceCache {
    std::mutex mutex;
    std::map<std::string, int, std::less<>> index; // keyed by the face name as asked
    std::deque<std::string> fltk_names;            // FLTK keeps pointers to these
    int next = kFirstFaceIndex;
};

// Never freed, so the names handed to FLTK stay valid until the process ends, whatever order
// static objects are destroyed in.
FaceCache& cache() {
    static FaceCache* c = new FaceCache;
    return *c;
}

// The FLTK font number of a face, -1 when fontconfig does not know it; *first tells whether
// this call looked it up.
int face_index(std::string_view face, bool* first = nullptr) {
    FaceCache& c = cache();
    // Held through the fontconfig lookup too, so two threads asking for the same new face cannot
    // both register it. The key is the exact spelling: "sans" and "Sans" get separate entries.
    std::lock_guard lock(c.mutex);
    if (first) *first = false;
    if (auto it = c.index.find(face); it != c.index.end()) return it->second;
    if (first) *first = true;
    FaceMatch m;
    int idx = -1;
    if (font_face_lookup(face, &m)) {
        // FLTK reads the style from the first character of the name: bold italic "DejaVu Sans"
        // becomes "PDejaVu Sans", the regular face " DejaVu Sans".
        char prefix = m.bold ? (m.italic ? 'P' : 'B') : (m.italic ? 'I' : ' ');
        c.fltk_names.push_back(prefix + m.family);
        idx = c.next++;
        Fl::set_font(static_cast<Fl_Font>(idx), c.fltk_names.back().c_str());
    }
    // A failure is stored as well, as -1, so an unknown face is listed once and `first` is true
    // for that one call, which limits the report in font_resolve.
    c.index.emplace(std::string(face), idx);
    return idx;
}

// The nearest font going up the parents wins, the same walk as in hwin_query_attr. The pointer
// leads into a record's string and holds only until that font is replaced.
const char* own_or_inherited_font(WinRec& rec) {
    for (WinRec* r = &rec; r; r = table_find_own(r->parent)) {
        if (!r->font.empty()) return r->font.c_str();
    }
    return HW_DEFAULT_FONT;
}

} // namespace

// Full names are tried across all fonts before any family name, so "DejaVu Sans Bold" finds the
// bold style of its family, while a name that matches just a family gives neither bold nor italic.
bool font_face_lookup(std::string_view face, FaceMatch* out) {
    font_config_wait();
    if (!FcInit()) return false;
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_FULLNAME, FC_WEIGHT, FC_SLANT, nullptr);
    FcFontSet* fonts = FcFontList(nullptr, pattern, objects);
    bool found = false;
    for (int i = 0; fonts && i < fonts->nfont && !found; ++i) {
        FcPattern* font = fonts->fonts[i];
        FcChar8* full;
        for (int n = 0; !found && FcPatternGetString(font, FC_FULLNAME, n, &full) == FcResultMatch; ++n) {
            if (!iequal(face, reinterpret_cast<const char*>(full))) continue;
            // These values stand when the pattern holds no integer weight or slant, so such a font
            // counts as regular and upright.
            int weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
            FcPatternGetInteger(font, FC_WEIGHT, 0, &weight);
            FcPatternGetInteger(font, FC_SLANT, 0, &slant);
            out->family = family_of(font, reinterpret_cast<const char*>(full));
            out->bold = weight >= FC_WEIGHT_BOLD;
            out->italic = slant != FC_SLANT_ROMAN;
            found = true;
        }
    }
    for (int i = 0; fonts && i < fonts->nfont && !found; ++i) {
        FcChar8* fam;
        for (int n = 0; !found && FcPatternGetString(fonts->fonts[i], FC_FAMILY, n, &fam) == FcResultMatch;
             ++n) {
            if (!iequal(face, reinterpret_cast<const char*>(fam))) continue;
            *out = FaceMatch{reinterpret_cast<const char*>(fam), false, false};
            found = true;
        }
    }
    // `full` and `fam` point into this set, so the names had to be copied to `out` before it is
    // destroyed.
    if (fonts) FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return found;
}

int font_pixels(int points) {
    // A point is 1/72 inch: at 96 dpi, 10 points are 13.33 and round to 13 pixels. The lower bound
    // keeps the result from reaching 0.
    return std::max(1, static_cast<int>(std::lround(points * display_dpi() / 72.0)));
}

const ResolvedFont& font_of(WinRec& rec) {
    // The result stays until font_forget clears `valid`, so a change to the window's font, to one
    // it inherits or to the resolution takes effect only after that call. The reference is to the
    // record's own copy.
    if (!rec.resolved.valid) rec.resolved = font_resolve(own_or_inherited_font(rec));
    return rec.resolved;
}

ResolvedFont font_resolve(const char* attribute) {
    ResolvedFont f;
    FontAttribute parsed;
    // A failed parse leaves `parsed` untouched, so the default fills it whole.
    if (!font_attribute_parse(attribute, &parsed)) font_attribute_parse(HW_DEFAULT_FONT, &parsed);
    bool first = false;
    int idx = face_index(parsed.face, &first);
    // Clamped here as well, because font_attr_replace stores its text without checking the size.
    f.points = std::clamp(parsed.points, kFontMinPoints, kFontMaxPoints);
    if (idx < 0) {
        // An unknown face falls back to the default face at the size asked for, said once.
        FontAttribute fallback;
        font_attribute_parse(HW_DEFAULT_FONT, &fallback);
        // Kept for the report, since `parsed.face` is overwritten with the default face.
        const std::string asked = parsed.face;
        parsed.face = fallback.face;
        idx = face_index(parsed.face);
        if (first)
            hsys_detail::report("font \"%s\": no face \"%s\" is installed; %s is used", attribute,
                                asked.c_str(),
                                idx < 0 ? "the built-in sans-serif face"
                                        : (std::to_string(f.points) + "." + parsed.face).c_str());
    }
    // When even the default face is not found, FLTK's built-in Helvetica is used, still at the
    // size asked for.
    f.fl_font = idx < 0 ? FL_HELVETICA : idx;
    f.pixels = font_pixels(f.points);
    f.face = parsed.face;
    f.valid = true;
    return f;
}

void font_forget(HWIN win) {
    WinRec* rec = table_find_own(win);
    if (!rec) return;
    // Only the flag is cleared; font_of resolves again at the next use. No window procedure runs
    // here, so the child list can be walked without a copy.
    rec->resolved.valid = false;
    for (HWIN c : rec->children) {
        WinRec* cr = table_find_own(c);
        // Children with their own font keep their cache, as nothing they or their descendants use
        // comes from this window.
        if (cr && cr->font.empty()) font_forget(c);
    }
}

} // namespace winsys
