// Test main for window tests: gtest flags first (so test discovery works), then the
// offscreen platform when there is no display, then the QApplication.
#include "support/seam_guard.h"

#include <QApplication>
#include <cstdlib>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (!std::getenv("DISPLAY") && !std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    zvtest::installSeamGuard();
    return RUN_ALL_TESTS();
}
