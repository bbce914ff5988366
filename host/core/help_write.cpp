// A help library back in its text format: what parse reads as the same panels.
#include <string>

#include "help_library.h"

namespace hhelp_detail {
namespace {

// A backslash before every brace and backslash: the one spelling that reads the same inside
// a link's text, after a link and anywhere else.
void append_escaped(std::string& out, std::string_view s) {
    for (char c : s) {
        if (c == '{' || c == '}' || c == '\\') out += '\\';
        out += c;
    }
}

} // namespace

std::string format_library(const Library& lib) {
    std::string out;
    for (const Panel& p : lib.panels) {
        out.append("[").append(std::to_string(p.number)).append("] ").append(p.title).append("\n");
        for (const Paragraph& para : p.paragraphs) {
            if (para.item) out.append("- ");
            for (const Span& s : para.spans) {
                if (s.link) out.append("{").append(std::to_string(s.link)).append("|");
                append_escaped(out, s.text);
                if (s.link) out.append("}");
            }
            out.append("\n\n");
        }
    }
    return out;
}

} // namespace hhelp_detail
