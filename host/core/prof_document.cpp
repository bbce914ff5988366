// The profile in memory: finding the value that counts, setting one, writing the text back.
#include <algorithm>

#include "prof_internal.h"

namespace hprof_detail {

namespace {

// Whether the text of the lines ends in a blank line, so that a new section needs none.
bool ends_blank(const std::vector<Line>& lines) {
    if (lines.empty() || lines.back().kind != LineKind::other) return false;
    const std::string_view text = lines.back().text;
    // Only the last line of a joined run decides. For "; x" followed by LF the rest is empty, and
    // all_of over nothing is true, so an empty entry counts as blank too.
    const size_t nl = text.rfind('\n');
    const std::string_view last = nl == std::string_view::npos ? text : text.substr(nl + 1);
    return std::all_of(last.begin(), last.end(), is_blank);
}

// format_value puts " =" after the key: for a key of four letters '=' is at 5 and hex_pos is 6.
// With no bytes that is the length of the text, and hex() gives an empty view.
Line value_line(std::string_view key, std::string_view bytes) {
    return Line{format_value(key, bytes), 0, uint32_t(key.size()), uint32_t(key.size() + 2), LineKind::value};
}

} // namespace

// The index holds positions in lines_, so it is rebuilt whenever an insertion or removal shifts
// them. A repeated section name continues the same entry, and of a repeated key the last line
// wins.
void Document::reindex() {
    apps_.clear();
    AppEntry* app = nullptr;
    for (size_t i = 0; i < lines_.size(); ++i) {
        const Line& line = lines_[i];
        switch (line.kind) {
        case LineKind::section:
            app = &apps_.try_emplace(std::string(line.name())).first->second;
            app->last = i;
            break;
        case LineKind::bad_section: app = nullptr; break;
        case LineKind::value:
            if (app == nullptr) break; // the parser never leaves a value outside a section
            app->keys.insert_or_assign(std::string(line.name()), i);
            app->last = i;
            break;
        case LineKind::other:
        case LineKind::bad_value: break;
        }
    }
}

// The pointer leads into lines_, so a later set() may leave it dangling.
const Line* Document::find(std::string_view app, std::string_view key) const {
    const auto a = apps_.find(app);
    if (a == apps_.end()) return nullptr;
    const auto k = a->second.keys.find(key);
    return k == a->second.keys.end() ? nullptr : &lines_[k->second];
}

void Document::set(std::string_view app, std::string_view key, std::string_view bytes) {
    const auto a = apps_.find(app);
    if (a == apps_.end()) {
        if (!lines_.empty() && !ends_blank(lines_)) lines_.push_back(Line{});
        std::string header = "[";
        header.append(app).append("]");
        lines_.push_back(Line{std::move(header), 1, uint32_t(app.size()), 0, LineKind::section});
        lines_.push_back(value_line(key, bytes));
        AppEntry& entry = apps_[std::string(app)];
        entry.last = lines_.size() - 1;
        entry.keys.emplace(std::string(key), entry.last);
        return;
    }
    // The lines of the key that go: earlier values, which no longer count (left in place they
    // would mislead a reader), and damaged values, which the value written replaces.
    const auto k = a->second.keys.find(key);
    const size_t at = k == a->second.keys.end() ? lines_.size() : k->second;
    std::vector<size_t> gone;
    size_t last_damaged = lines_.size();
    bool in_app = false;
    for (size_t i = 0; i < lines_.size(); ++i) {
        const Line& line = lines_[i];
        if (line.kind == LineKind::section || line.kind == LineKind::bad_section) {
            in_app = line.kind == LineKind::section && line.name() == app;
        } else if (in_app && line.name() == key &&
                   (line.kind == LineKind::bad_value || (line.kind == LineKind::value && i < at))) {
            gone.push_back(i);
            if (line.kind == LineKind::bad_value) last_damaged = i;
        }
    }
    if (k != a->second.keys.end()) {
        lines_[at] = value_line(key, bytes);
    } else if (last_damaged < lines_.size()) {
        lines_[last_damaged] = value_line(key, bytes);
        // This line now holds the new value, so it must not be erased with the other damaged ones.
        std::erase(gone, last_damaged);
    } else {
        // Comments and blank lines that trail the section stay behind the new key.
        lines_.insert(lines_.begin() + std::ptrdiff_t(a->second.last + 1), value_line(key, bytes));
        reindex();
        return;
    }
    // A value rewritten in place keeps its position, so the index still holds.
    if (gone.empty() && k != a->second.keys.end()) return;
    // From the back, so that the positions still to be erased stay right.
    for (auto it = gone.rbegin(); it != gone.rend(); ++it)
        lines_.erase(lines_.begin() + std::ptrdiff_t(*it));
    reindex();
}

std::string Document::text() const {
    // One byte more per entry for its LF; those inside a joined run are already in its text.
    size_t size = 0;
    for (const Line& line : lines_)
        size += line.text.size() + 1;
    std::string out;
    out.reserve(size + k_bom.size());
    if (bom) out.append(k_bom);
    for (const Line& line : lines_) {
        out += line.text;
        out += '\n';
    }
    return out;
}

} // namespace hprof_detail
