// The main of every test program: GoogleTest's, except that the program started again to run
// one child body runs only that.
#include <gtest/gtest.h>

#include "support/child_body.hpp"

int main(int argc, char** argv) {
    test_support::run_child_body_if_asked(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
