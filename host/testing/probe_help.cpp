// Test hooks of the help manager: what the help window shows.
#include <cstring>

#include "help_window.h"
#include "htesting.h"

int hhelp_probe_text(HHELP help, char* buf, size_t cb) {
    if (!help || !buf || cb == 0) return 0;
    const std::string text = winsys::help_window_text(*help);
    const size_t n = std::min(text.size(), cb - 1);
    std::memcpy(buf, text.data(), n);
    buf[n] = '\0';
    return static_cast<int>(n);
}
