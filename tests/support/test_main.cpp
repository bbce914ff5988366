// The entry of every test program: the host serves "talmo", as in the program itself, and each
// test leaves the process as it found it.
#include <gtest/gtest.h>

#include "host/hsys.h"
#include "process_guard.h"

int main(int argc, char** argv) {
    hsys_set_identity("talmo", "TALMO_HOST");
    testing::InitGoogleTest(&argc, argv);
    testsupport::InstallProcessGuard();
    return RUN_ALL_TESTS();
}
