// The floor of a monitor in FLTK: two labels, a stat and a statvfs every interval, one thread.
// Usage: fltk_floor [interval-ms [file [folder]]]   (2500, /proc/meminfo, /)
#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Window.H>
#include <sys/stat.h>
#include <sys/statvfs.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>

namespace {

struct Floor {
    const char* file;
    const char* folder;
    double seconds;
    Fl_Box* size;
    Fl_Box* free;
    char size_text[32];
    char free_text[32];
};

void Tick(void* data) {
    auto* f = static_cast<Floor*>(data);
    struct stat st {};
    struct statvfs vfs {};
    const uint64_t size = stat(f->file, &st) == 0 ? static_cast<uint64_t>(st.st_size) : 0;
    const uint64_t avail =
        statvfs(f->folder, &vfs) == 0 ? static_cast<uint64_t>(vfs.f_bavail) * vfs.f_frsize : 0;
    std::snprintf(f->size_text, sizeof f->size_text, "%" PRIu64, size);
    std::snprintf(f->free_text, sizeof f->free_text, "%" PRIu64, avail);
    // As a plain program does: the labels are set every time, and FLTK redraws them.
    f->size->label(f->size_text);
    f->free->label(f->free_text);
    Fl::repeat_timeout(f->seconds, Tick, f);
}

} // namespace

int main(int argc, char** argv) {
    const long ms = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 2500;
    Fl_Window win(409, 110, "floor");
    Fl_Box size(0, 0, 409, 20);
    Fl_Box free(0, 20, 409, 20);
    win.end();
    Floor f{argc > 2 ? argv[2] : "/proc/meminfo",
            argc > 3 ? argv[3] : "/",
            (ms > 0 ? ms : 2500) / 1000.0,
            &size,
            &free,
            "",
            ""};
    size.align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
    free.align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
    Tick(&f);
    win.show();
    return Fl::run();
}
