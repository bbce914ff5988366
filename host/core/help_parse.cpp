// The help library's text format: lines into panels, paragraphs and links (help_library.h).
#include <algorithm>
#include <string>

#include "help_library.h"
#include "text_trim.h"

namespace hhelp_detail {
namespace {

// Reads a help library's text in two stages. The first walks the lines in order, and each adds a
// panel, a paragraph or spans to the end of the library or changes nothing in it. The second runs
// once the panel index is built, and checks each link's target, since a link may name a panel that
// stands further down. The first fault ends the work with its line and message. All of it happens
// in a local library, which reaches the caller only when the whole text is good.
constexpr std::string_view k_bom = "\xEF\xBB\xBF";

bool blank(char c) {
    return c == ' ' || c == '\t';
}

// What a backslash takes as it stands: the braces and the backslash itself.
bool escapable(char c) {
    return c == '{' || c == '}' || c == '\\';
}

using htext_detail::trim;

// Tabs read as blanks.
std::string plain(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c == '\t') c = ' ';
    return out;
}

// Where the line stops being UTF-8 text without control characters (tabs allowed), or npos.
size_t first_bad_byte(std::string_view s) {
    // Works through one character a turn: an ASCII byte by itself, otherwise a lead byte with the
    // continuation bytes it announces. C3 A9 gives 3 << 6 | 0x29 = 0xE9, and i moves on by two.
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            if ((c < 0x20 && c != '\t') || c == 0x7F) return i;
            ++i;
            continue;
        }
        size_t n;
        // min is the smallest code point that needs a sequence of this length, for the overlong
        // test below.
        uint32_t cp, min;
        if ((c & 0xE0) == 0xC0)
            n = 1, cp = c & 0x1F, min = 0x80;
        else if ((c & 0xF0) == 0xE0)
            n = 2, cp = c & 0x0F, min = 0x800;
        else if ((c & 0xF8) == 0xF0)
            n = 3, cp = c & 0x07, min = 0x10000;
        else
            return i;
        for (size_t k = 1; k <= n; ++k) {
            // A sequence cut off by the end of the line is reported at its lead byte, as is every
            // other broken sequence.
            if (i + k >= s.size()) return i;
            const auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) return i;
            cp = cp << 6 | (cc & 0x3F);
        }
        // Refuses overlong forms, values past the end of Unicode and surrogates. C1 81, for one,
        // decodes to 0x41, which is below the 0x80 that two bytes must reach.
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return i;
        i += n + 1;
    }
    return std::string_view::npos;
}

// A panel number of 1 to 65535 at the start of `s`: its value and the digits it took.
bool panel_number(std::string_view s, uint16_t* number, size_t* used) {
    uint32_t value = 0;
    size_t n = 0;
    // At most six digits are taken, so value stays within 999999 and cannot overflow. A seventh
    // digit is left for the caller, who then misses the ] or } it expects.
    while (n < s.size() && s[n] >= '0' && s[n] <= '9' && n < 6)
        value = value * 10 + static_cast<uint32_t>(s[n++] - '0');
    // Zero is refused because a span's link of 0 means plain text. Leading zeros pass: "051" is
    // panel 51 with three digits used.
    if (n == 0 || value == 0 || value > 0xFFFF) return false;
    *number = static_cast<uint16_t>(value);
    *used = n;
    return true;
}

// A link whose target is checked, and whose text is the target's title when it has none.
struct PendingLink {
    // Positions and not pointers, because the vectors grow while parsing goes on and may move
    // their elements.
    size_t panel, paragraph, span;
    unsigned line;
    bool titled; // {53}: reads as the title of panel 53
};

// Good for a single run: the line count, the known numbers and the pending links are not reset.
// The library and the error belong to the caller and must outlive the parser.
class Parser {
  public:
    Parser(Library& lib, ParseError& error) : lib_(lib), error_(error) {}

    bool run(std::string_view text) {
        if (text.substr(0, k_bom.size()) == k_bom) text.remove_prefix(k_bom.size());
        size_t pos = 0;
        while (pos < text.size()) {
            size_t end = text.find('\n', pos);
            if (end == std::string_view::npos) end = text.size();
            std::string_view line = text.substr(pos, end - pos);
            // After a last line without a line end this passes text.size(), which ends the loop.
            pos = end + 1;
            ++line_;
            // Only one CR is dropped; a further one is a control character and fails in take_line.
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            if (!take_line(line)) return false;
        }
        if (lib_.panels.empty()) return fail(0, "the library holds no panels");
        // Must come before resolve_links, which looks the targets up through the index.
        lib_.reindex();
        return resolve_links();
    }

  private:
    bool fail(unsigned line, std::string message) {
        error_.line = line;
        error_.message = std::move(message);
        return false;
    }
    bool fail(std::string message) { return fail(line_, std::move(message)); }

    bool take_line(std::string_view line) {
        // Tested before anything else, so a bad byte makes the file damaged even inside a comment.
        if (first_bad_byte(line) != std::string_view::npos)
            return fail("a control character or a byte that is not UTF-8 text");
        // Taken before trim removes the blanks it depends on.
        const bool indented = !line.empty() && blank(line.front());
        line = trim(line);
        if (line.empty()) {
            open_ = false; // a blank line ends the paragraph
            return true;
        }
        // open_ stays as it is, so a comment between two lines of text does not split their
        // paragraph.
        if (line.front() == '#') return true;
        if (line.front() == '[') return take_panel(line);
        if (lib_.panels.empty()) return fail("text before the first panel");
        Panel& panel = lib_.panels.back();
        // The dash needs a blank after it: "-5 degrees" is ordinary text. A dash alone, its blanks
        // already trimmed, still counts as a mark and fails for want of text.
        const bool item = line.size() >= 2 && line[0] == '-' && blank(line[1]);
        if (item || (line.size() == 1 && line[0] == '-')) {
            line = trim(line.substr(1));
            if (line.empty()) return fail("a list item without text");
            panel.paragraphs.push_back(Paragraph{true, {}});
        } else if (!open_ || (panel.paragraphs.back().item && !indented)) {
            // An item goes on with indented lines only: the text after a list is a paragraph.
            panel.paragraphs.push_back(Paragraph{});
        } else {
            add_plain(" ");
        }
        // Set only once the panel has a paragraph, and cleared by take_panel, so whoever finds it
        // true may use paragraphs.back().
        open_ = true;
        return take_text(line);
    }

    bool take_panel(std::string_view line) {
        uint16_t number;
        size_t used;
        if (!panel_number(line.substr(1), &number, &used))
            return fail("a panel line begins with [ and a panel number of 1 to 65535");
        // Drops the bracket and the digits: "[51] Title" has used = 2 and leaves "] Title".
        line.remove_prefix(1 + used);
        if (line.empty() || line.front() != ']') return fail("the panel number is not followed by ]");
        const std::string_view title = trim(line.substr(1));
        if (title.empty()) return fail("panel " + std::to_string(number) + " has no title");
        // emplace keeps an entry that is already there, so `at` gives the line of the first
        // definition for the message.
        if (auto [at, fresh] = numbers_.emplace(number, line_); !fresh)
            return fail("panel " + std::to_string(number) + " is already defined on line " +
                        std::to_string(at->second));
        // The title is kept as written: escapes and links are not read in it.
        lib_.panels.push_back(Panel{number, plain(title), {}});
        open_ = false;
        return true;
    }

    // The text of a line, after its list mark: plain runs and links.
    bool take_text(std::string_view s) {
        for (size_t i = 0; i < s.size();) {
            const char c = s[i];
            // The '\0' that stands for the end of the line matches no brace and is not escapable,
            // so a backslash in last place is plain text.
            const char next = i + 1 < s.size() ? s[i + 1] : '\0';
            // Escapes and doubled braces are tried before single ones: "{{53}}" becomes the plain
            // text "{53}" and not a link.
            if (c == '\\' && escapable(next)) {
                add_plain(std::string_view(&s[i + 1], 1));
                i += 2;
            } else if ((c == '{' && next == '{') || (c == '}' && next == '}')) {
                add_plain(std::string_view(&c, 1));
                i += 2;
            } else if (c == '}') {
                return fail("a } outside a link (write \\} or }} for a brace)");
            } else if (c == '{') {
                size_t used;
                if (!take_link(s.substr(i + 1), &used)) return false;
                i += 1 + used;
            } else if (c == '\t') {
                add_plain(" ");
                ++i;
            } else {
                // A run of plain text at once; a backslash before anything else is itself.
                const size_t end = std::min(s.find_first_of("{}\t\\", i + 1), s.size());
                add_plain(s.substr(i, end - i));
                i = end;
            }
        }
        return true;
    }

    // What follows a link's opening brace: "53}" or "53|text}". `used` counts up to the }.
    bool take_link(std::string_view s, size_t* used) {
        uint16_t target;
        size_t n;
        if (!panel_number(s, &target, &n))
            return fail("a { begins a link with a panel number of 1 to 65535 (write {{ for a brace)");
        std::string text;
        bool titled = false;
        // The text stays empty for now, as the target's title may not have been read yet;
        // resolve_links fills it in.
        if (n < s.size() && s[n] == '}') {
            titled = true;
            ++n;
        } else if (n < s.size() && s[n] == '|') {
            bool closed = false;
            // The first } that no backslash escapes ends the link, so that what follows it
            // reads the same whatever it is.
            for (++n; n < s.size() && !closed;) {
                const char c = s[n];
                const char next = n + 1 < s.size() ? s[n + 1] : '\0';
                if (c == '\\' && escapable(next)) {
                    text += next;
                    n += 2;
                } else if (c == '}') {
                    closed = true;
                    ++n;
                } else if (c == '{') {
                    return fail("a { inside the text of a link (write \\{ for a brace)");
                } else {
                    text += c == '\t' ? ' ' : c;
                    ++n;
                }
            }
            if (!closed) return fail("a link is not closed with } on its line");
            // Trimmed before the test, so a link text of blanks alone is refused too.
            text = std::string(trim(text));
            if (text.empty()) return fail("a link to panel " + std::to_string(target) + " without text");
        } else {
            return fail("a link's panel number is followed by neither } nor |");
        }
        Panel& panel = lib_.panels.back();
        Paragraph& para = panel.paragraphs.back();
        para.spans.push_back(Span{std::move(text), target});
        links_.push_back(
            {lib_.panels.size() - 1, panel.paragraphs.size() - 1, para.spans.size() - 1, line_, titled});
        *used = n;
        return true;
    }

    // Needs an open panel with a paragraph. Text that follows plain text joins its span, so a new
    // span begins only at the start of a paragraph or after a link.
    void add_plain(std::string_view s) {
        std::vector<Span>& spans = lib_.panels.back().paragraphs.back().spans;
        if (spans.empty() || spans.back().link != 0) spans.push_back(Span{});
        spans.back().text += s;
    }

    bool resolve_links() {
        // The links are in file order, so the first one without a target is the one reported, on
        // its own line.
        for (const PendingLink& l : links_) {
            Span& span = lib_.panels[l.panel].paragraphs[l.paragraph].spans[l.span];
            const Panel* target = lib_.find(span.link);
            if (!target)
                return fail(l.line, "a link to panel " + std::to_string(span.link) +
                                        ", which the library does not have");
            if (l.titled) span.text = target->title;
        }
        return true;
    }

    Library& lib_;
    ParseError& error_;
    unsigned line_ = 0;
    bool open_ = false; // a paragraph is open: the next text line continues it
    // The line each panel number was defined on, for the message about a duplicate.
    std::map<uint16_t, unsigned> numbers_;
    std::vector<PendingLink> links_;
};

} // namespace

// Relies on reindex having run since panels last changed. The pointer leads into panels and holds
// only until that vector changes.
const Panel* Library::find(uint16_t number) const {
    auto it = index.find(number);
    return it == index.end() ? nullptr : &panels[it->second];
}

// If a number occurs twice, emplace keeps the first panel that has it.
void Library::reindex() {
    index.clear();
    for (size_t i = 0; i < panels.size(); ++i)
        index.emplace(panels[i].number, i);
}

// Both out and error may be null. A failure leaves *out untouched, and a success leaves *error
// untouched.
bool parse(std::string_view text, Library* out, ParseError* error) {
    Library lib;
    ParseError err;
    if (!Parser(lib, err).run(text)) {
        if (error) *error = std::move(err);
        return false;
    }
    // The index holds positions, so it still fits the panels after the move.
    if (out) *out = std::move(lib);
    return true;
}

} // namespace hhelp_detail
