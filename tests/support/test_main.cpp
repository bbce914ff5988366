// The entry of every test program: the host serves "talmo", as in the program itself.
#include <gtest/gtest.h>

#include "host/hsys.h"

int main(int argc, char** argv) {
    hsys_set_identity("talmo", "TALMO_HOST");
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
