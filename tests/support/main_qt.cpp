// Test main for window tests: gtest flags first (so test discovery works), then the
// offscreen platform when there is no display, then the QApplication.
#include "platform/vcl/dragdrop.h"
#include "support/seam_guard.h"

#include <QApplication>
#include <QMimeData>
#include <cstdlib>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (!std::getenv("DISPLAY") && !std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    zvtest::installSeamGuard();
    // No test runs the window system's drag loop (it would wait for a real mouse): a drag
    // a test does not drive itself ends at once without a target.
    zv::vcl::SetDragRunner([](zv::vcl::TControl*, std::unique_ptr<QMimeData>) {});
    return RUN_ALL_TESTS();
}
