// Laying out a help panel: words placed along lines, blanks kept between words of one line.
#include "help_layout.h"

#include <algorithm>

namespace winsys {
namespace {

size_t utf8_length(std::string_view s, size_t at) {
    const auto c = static_cast<unsigned char>(s[at]);
    size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    return std::min(n, s.size() - at);
}

// Words are placed whole: the fragments of one word (a link and the full stop after it) stay on
// one line unless the word is wider than a line.
class LineBuilder {
  public:
    LineBuilder(HelpLayout& out, const HelpMetrics& m, int width) : out_(out), m_(m), width_(width) {}

    void begin_paragraph(bool heading, bool bullet, int indent) {
        heading_ = heading;
        bullet_ = bullet;
        indent_ = indent;
        new_line(nullptr);
    }

    void end_paragraph() {
        flush_word();
        pending_ = {};
        y_ = out_.lines.back().top + out_.lines.back().height;
    }
    int bottom() const { return y_; }
    void gap(int g) { y_ += g; }

    // A span's text, in words and blanks.
    void add(std::string_view text, int link) {
        for (size_t i = 0; i < text.size();) {
            const bool space = text[i] == ' ';
            size_t end = i;
            while (end < text.size() && (text[end] == ' ') == space)
                ++end;
            if (space) {
                flush_word();
                if (!out_.lines.back().pieces.empty())
                    pending_ = {std::string(text.substr(i, end - i)), link};
            } else {
                word_.push_back({std::string(text.substr(i, end - i)), link});
            }
            i = end;
        }
    }

  private:
    struct Fragment {
        std::string text;
        int link = -1;
    };

    int available() const { return std::max(1, width_ - indent_); }
    int measure(std::string_view s) const { return m_.width(s, heading_); }
    bool line_empty() const { return out_.lines.back().pieces.empty(); }

    void new_line(const char* joint) {
        HelpLine line;
        line.top = y_;
        line.joint = joint;
        line.height = heading_ ? m_.heading_height : m_.line_height;
        line.heading = heading_;
        line.bullet = bullet_;
        bullet_ = false; // only the first line of an item wears the bullet
        out_.lines.push_back(std::move(line));
        y_ += out_.lines.back().height;
        x_ = 0;
        pending_ = {};
    }

    void emit(std::string_view text, int w, int link) {
        std::vector<HelpPiece>& pieces = out_.lines.back().pieces;
        if (!pieces.empty() && pieces.back().link == link) {
            pieces.back().text += text;
            pieces.back().w += w;
        } else {
            pieces.push_back(HelpPiece{indent_ + x_, w, std::string(text), link});
        }
        x_ += w;
    }

    void flush_word() {
        if (word_.empty()) return;
        int w = 0;
        for (const Fragment& f : word_)
            w += measure(f.text);
        const int blanks_w = line_empty() || pending_.text.empty() ? 0 : measure(pending_.text);
        if (!line_empty() && x_ + blanks_w + w > available())
            new_line(" ");
        else if (blanks_w)
            emit(pending_.text, blanks_w, pending_.link);
        pending_ = {};
        const bool fits = w <= available() - x_;
        for (const Fragment& f : word_) {
            if (fits)
                emit(f.text, measure(f.text), f.link);
            else
                place_by_characters(f);
        }
        word_.clear();
    }

    // A word wider than a whole line: as many characters on each line as fit, one at least.
    void place_by_characters(const Fragment& f) {
        std::string_view s = f.text;
        size_t start = 0;
        while (start < s.size()) {
            size_t end = start;
            while (end < s.size()) {
                const size_t next = end + utf8_length(s, end);
                if (x_ + measure(s.substr(start, next - start)) > available() && (end > start || x_ > 0))
                    break;
                end = next;
            }
            if (end == start) { // not even one character fits the rest of this line
                new_line("");
                continue;
            }
            const std::string_view part = s.substr(start, end - start);
            emit(part, measure(part), f.link);
            start = end;
            if (start < s.size()) new_line("");
        }
    }

    HelpLayout& out_;
    const HelpMetrics& m_;
    int width_;
    int y_ = 0, x_ = 0, indent_ = 0;
    bool heading_ = false, bullet_ = false;
    std::vector<Fragment> word_; // the word being read
    Fragment pending_;           // the blanks before it, while the line holds words
};

} // namespace

std::string HelpLine::text() const {
    std::string s;
    for (const HelpPiece& p : pieces)
        s += p.text;
    return s;
}

HelpLayout help_layout(const hhelp_detail::Panel& panel, int width, const HelpMetrics& m) {
    HelpLayout out;
    LineBuilder b(out, m, width);
    b.begin_paragraph(true, false, 0);
    b.add(panel.title, -1);
    b.end_paragraph();
    bool last_item = false;
    for (const hhelp_detail::Paragraph& para : panel.paragraphs) {
        // Items of one list stand closer together than paragraphs.
        b.gap(para.item && last_item ? m.paragraph_gap / 2 : m.paragraph_gap);
        b.begin_paragraph(false, para.item, para.item ? m.indent : 0);
        for (const hhelp_detail::Span& span : para.spans) {
            int link = -1;
            if (span.link) {
                link = static_cast<int>(out.links.size());
                out.links.push_back(span.link);
            }
            b.add(span.text, link);
        }
        b.end_paragraph();
        last_item = para.item;
    }
    out.height = b.bottom();
    return out;
}

} // namespace winsys
