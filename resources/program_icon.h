// Icon 1, 32 x 32 pixels in five colours: a red graph line above a small white window with a
// teal frame and a grey shadow, as the rows of an XPM image. The program's resource table holds
// it; the settings library keeps a copy of its own.
#pragma once

// clang-format off
#define TALMO_ICON_1_ROWS { \
    "32 32 5 1", \
    ". c None", \
    "r c #D01818", \
    "w c #FFFFFF", \
    "t c #008080", \
    "g c #808080", \
    "................................", \
    "................................", \
    "................r...............", \
    "...............rrr........r.....", \
    "......r.......rr.rr......rrrr...", \
    ".....rrr......r...rr...rrr.rrr..", \
    "....rr.rrr...rr....rr.rrr....rr.", \
    "....r...rrr.rr......rrr.......r.", \
    "...rr.....rrr........r..........", \
    "..rr.......r....................", \
    ".rr.............................", \
    ".r..............................", \
    "......tttttttttttttttttttttt....", \
    "......tttttttttttttttttttttt....", \
    "......ttttttttttttttttttttttgg..", \
    "......twwwwwwwwwwwwwwwwwwwwtgg..", \
    "......twwwwwwwwwwwwwwwwwwwwtgg..", \
    "......twwwwwwwwwwwwwwwwwwwwtgg..", \
    "......twwwwwwwwwwwwwwwwwwwwtgg..", \
    "......twwwwwwwwwwwwwwwwwwwwtgg..", \
    "......twwwwwwwwwwwwwwwwwwwwtgg..", \
    "......twwwwwwwwwwwwwwwwwwwwtgg..", \
    "......twwwwwwwwwwwwwwwwwwwwtgg..", \
    "......twwwwwwwwwwwwwwwwwwwwtgg..", \
    "......twwwwwwwwwwwwwwwwwwwwtgg..", \
    "......twwwwwwwwwwwwwwwwwwwwtgg..", \
    "......twwwwwwwwwwwwwwwwwwwwtgg..", \
    "......ttttttttttttttttttttttgg..", \
    "........gggggggggggggggggggggg..", \
    "........gggggggggggggggggggggg..", \
    "................................", \
    "................................"  \
}
// clang-format on
