// Breaking a text into lines of a given width, for controls that must show every character.
#include "dlg_wrap.h"

namespace winsys {
namespace {

bool continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// How much of a word that is too wide goes on a line of its own: at least one character.
size_t word_cut(std::string_view word, double width, const TextMeasure& measure) {
    size_t fits = 0;
    for (size_t end = 1; end <= word.size(); ++end) {
        if (end < word.size() && continuation(word[end])) continue;
        if (fits > 0 && measure(word.substr(0, end)) > width) break;
        fits = end;
    }
    const size_t sep = word.substr(0, fits).find_last_of("\\/");
    return sep != std::string_view::npos && sep + 1 < fits ? sep + 1 : fits;
}

void wrap_paragraph(std::string_view para, double width, const TextMeasure& measure,
                    std::vector<std::string>& out) {
    std::string line;
    bool started = false; // the line holds a word, perhaps an empty one between two spaces
    size_t at = 0;
    for (;;) {
        const size_t space = para.find(' ', at);
        std::string_view word = para.substr(at, space == std::string_view::npos ? para.npos : space - at);
        for (;;) {
            std::string joined = started ? line + ' ' + std::string(word) : std::string(word);
            if (measure(joined) <= width) {
                line = std::move(joined), started = true;
                break;
            }
            if (started) {
                out.push_back(std::move(line));
                line.clear(), started = false;
                continue; // the word again, on a line of its own
            }
            const size_t cut = word_cut(word, width, measure);
            out.emplace_back(word.substr(0, cut));
            word.remove_prefix(cut);
            if (word.empty()) break;
        }
        if (space == std::string_view::npos) break;
        at = space + 1;
    }
    if (started || out.empty()) out.push_back(std::move(line));
}

} // namespace

std::vector<std::string> wrap_lines(std::string_view text, double width, const TextMeasure& measure) {
    std::vector<std::string> lines;
    for (;;) {
        const size_t nl = text.find('\n');
        std::vector<std::string> para;
        wrap_paragraph(text.substr(0, nl), width, measure, para);
        lines.insert(lines.end(), para.begin(), para.end());
        if (nl == std::string_view::npos) break;
        text.remove_prefix(nl + 1);
    }
    return lines;
}

} // namespace winsys
