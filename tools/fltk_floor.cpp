// The floor of a monitor in FLTK: two labels from one reading of a meminfo file every interval,
// set (and so redrawn) only when a figure changed, one thread; the work talmo does a cycle.
// Usage: fltk_floor [interval-ms [file]]   (2500, /proc/meminfo)
#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Window.H>

#include <cstdlib>
#include <cstring>

#include "floor_reading.h"

namespace {

struct Floor {
    const char* file;
    double seconds;
    Fl_Box* size;
    Fl_Box* free;
    char size_text[32];
    char free_text[32];
};

// A label is set only when its text changes: FLTK redraws a label whenever it is set.
void SetIfChanged(Fl_Box* box, char* shown, const char* text) {
    if (std::strcmp(shown, text) == 0) return;
    std::strcpy(shown, text);
    box->label(shown);
}

void Tick(void* data) {
    auto* f = static_cast<Floor*>(data);
    uint64_t used = 0, free = 0;
    floor_reading::ReadSwap(f->file, &used, &free);
    char line1[32], line2[32];
    floor_reading::Lines(used, free, line1, line2, sizeof line1);
    SetIfChanged(f->size, f->size_text, line1);
    SetIfChanged(f->free, f->free_text, line2);
    Fl::repeat_timeout(f->seconds, Tick, f);
}

} // namespace

int main(int argc, char** argv) {
    const long ms = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 2500;
    Fl_Window win(409, 110, "floor");
    Fl_Box size(0, 0, 409, 20);
    Fl_Box free(0, 20, 409, 20);
    win.end();
    Floor f{argc > 2 ? argv[2] : "/proc/meminfo", (ms > 0 ? ms : 2500) / 1000.0, &size, &free, "", ""};
    size.align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
    free.align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
    Tick(&f);
    win.show();
    return Fl::run();
}
