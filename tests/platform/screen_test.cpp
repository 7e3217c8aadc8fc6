/*
 * Compares what SystemScreen reports for sizes, dpi and fonts with Qt's own answers, under a
 * QGuiApplication built in the test.
 */
#include "platform/screen.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>
#include <cstdlib>
#include <gtest/gtest.h>

TEST(SystemScreen, AnswersFromQtWhileAGuiApplicationExists) {
    // Must come before app is built, as Qt picks its platform plugin there; a platform already set
    // in the environment is kept.
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);
    zv::screen::SystemScreen s;
    const QRect g = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(s.primary(), (zv::screen::Rect{g.left(), g.top(), g.width(), g.height()}));
    EXPECT_EQ(s.virtualDesktop().width, QGuiApplication::primaryScreen()->virtualGeometry().width());
    EXPECT_EQ(s.logicalDpi(), qRound(QGuiApplication::primaryScreen()->logicalDotsPerInch()));
    const QStringList families = QFontDatabase::families();
    // An offscreen platform may list no fonts; the lower-cased name checks that case is ignored.
    if (!families.isEmpty()) {
        EXPECT_TRUE(s.fontExists(families.first().toLower().toStdString()));
    }
    EXPECT_FALSE(s.fontExists("No Such Font Family Xyz"));
    EXPECT_FALSE(s.fontExists(""));
}
