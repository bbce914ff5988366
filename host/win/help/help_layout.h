// Laying out a help panel: its title and paragraphs broken into lines of a given width.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "help_library.h"

namespace winsys {

struct HelpPiece {
    int x = 0, w = 0; // from the left of the text area, in pixels
    std::string text;
    int link = -1; // index into HelpLayout::links, -1 for plain text
};

struct HelpLine {
    int top = 0, height = 0; // from the top of the panel
    bool heading = false;    // a line of the panel's title
    bool bullet = false;     // the first line of a list item
    // How the line goes on from the one above in its paragraph's text: " " where the paragraph
    // broke at blanks, "" inside a word too wide for a line; null where a paragraph begins.
    const char* joint = nullptr;
    std::vector<HelpPiece> pieces;
    std::string text() const; // the pieces' text, as the line reads
};

struct HelpLayout {
    std::vector<HelpLine> lines;
    std::vector<uint16_t> links; // the panel each link leads to, in reading order
    int height = 0;
};

struct HelpMetrics {
    std::function<int(std::string_view text, bool heading)> width;
    int line_height = 17;
    int heading_height = 21;
    int paragraph_gap = 8;
    int indent = 16; // of list items
};

// Breaks the panel into lines no wider than `width`: at blanks, and a word wider than a line
// between its characters.
HelpLayout help_layout(const hhelp_detail::Panel& panel, int width, const HelpMetrics& m);

} // namespace winsys
