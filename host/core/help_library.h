// Help libraries: the panels of a help file, parsed from its text format and read from disk.
//
// The format, one line at a time (LF or CR LF line ends, UTF-8, an optional byte-order mark):
//   # comment            ignored wherever it stands
//   [51] Title           opens panel 51 (1 to 65535) with its title; each number once
//   text                 lines of text form a paragraph; a blank line ends it
//   - text               a list item: a paragraph of its own, shown with a bullet; indented
//     text               lines go on with it, a line that is not indented begins a paragraph
// Leading and trailing blanks of a line do not count otherwise; the lines of one paragraph are
// joined by a space. In text, {53} links to panel 53 and reads as its title, {53|the Swapper page} links
// with a text of its own. \{, \} and \\ stand for a brace or a backslash anywhere, {{ and }} for
// a brace outside links; the first } that no backslash escapes ends a link's text, and a
// backslash before any other character is itself. Every link names a panel of the library.
// Anything else (text before the first panel, a brace out of place, control characters, bytes
// that are not UTF-8, a library without panels) makes the file damaged.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace hhelp_detail {

// A run of a paragraph's text: plain, or a link to another panel.
struct Span {
    std::string text;
    uint16_t link = 0; // the panel it leads to, 0 for plain text
    bool operator==(const Span&) const = default;
};

struct Paragraph {
    bool item = false; // a list item
    std::vector<Span> spans;
    bool operator==(const Paragraph&) const = default;
};

struct Panel {
    uint16_t number = 0;
    std::string title;
    std::vector<Paragraph> paragraphs;
    bool operator==(const Panel&) const = default;
};

struct Library {
    std::vector<Panel> panels; // in the order of the file
    const Panel* find(uint16_t number) const;
    // Fills `index` from `panels`; the parser does it.
    void reindex();
    std::map<uint16_t, size_t> index;
};

struct ParseError {
    unsigned line = 0; // from 1; 0 when the fault is the whole file's
    std::string message;
};

// Help files larger than this are not help libraries.
inline constexpr size_t k_max_library_bytes = size_t(1) << 20;

// Parses the text of a help library. False, with the first fault, when the text is damaged.
bool parse(std::string_view text, Library* out, ParseError* error);

// The library in the format, one line a paragraph, every brace and backslash escaped: parse
// reads it as the same panels.
std::string format_library(const Library& lib);

// Reads and parses the library at `path`; false with the reason, naming the file.
bool load(const std::string& path, Library* out, std::string* why);

} // namespace hhelp_detail
