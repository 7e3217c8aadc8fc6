// Test main for code that runs without a QApplication.
#include "support/seam_guard.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    zvtest::installSeamGuard();
    return RUN_ALL_TESTS();
}
