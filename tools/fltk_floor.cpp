// The floor of any FLTK program: one window whose label changes every 2.5 s.
#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Window.H>

#include <cstdio>

static char szLabel[32];
static unsigned long ulTicks = 0;

static void Tick(void* pBox) {
    std::snprintf(szLabel, sizeof szLabel, "%lu", ++ulTicks);
    static_cast<Fl_Box*>(pBox)->label(szLabel);
    Fl::repeat_timeout(2.5, Tick, pBox);
}

int main() {
    Fl_Window win(409, 110, "floor");
    Fl_Box box(0, 0, 409, 110, "0");
    win.end();
    win.show();
    Fl::add_timeout(2.5, Tick, &box);
    return Fl::run();
}
