// Every GUI test needs the X server that DISPLAY names. Without one the program says why and
// ends with kSkipStatus before any test starts, which ctest reports as skipped
// (tests/CMakeLists.txt); where tools/test provides the server, it is a failure instead.
#include <gtest/gtest.h>
// After gtest, whose names Xlib's macros would change.
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "run_provides.h"

namespace {

class XServerNeeded : public testing::Environment {
  public:
    void SetUp() override {
        const char* name = std::getenv("DISPLAY");
        if (name && *name) {
            // Held until the last test has run: closing the only connection would make the
            // server reset, and a test that connects meanwhile would be refused.
            if ((dpy_ = XOpenDisplay(name))) return;
        }
        const std::string why = name && *name ? "no X server answers on DISPLAY=" + std::string(name)
                                              : std::string("DISPLAY is not set");
        const bool provided = testsupport::RunProvidesAll();
        std::fprintf(stderr, "%s: these tests need an X server%s\n", why.c_str(),
                     provided ? " (TALMO_TEST_PROVIDED=1: the run should have provided it)" : "; skipped");
        std::fflush(nullptr);
        std::_Exit(provided ? 1 : testsupport::kSkipStatus);
    }
    void TearDown() override {
        if (dpy_) XCloseDisplay(dpy_);
        dpy_ = nullptr;
    }

  private:
    Display* dpy_ = nullptr;
};

[[maybe_unused]] testing::Environment* const kNeeded = testing::AddGlobalTestEnvironment(new XServerNeeded);

} // namespace
