#include "base/broadcast.h"
#include "base/ssobject.h"
#include "platform/eventwait.h"
#include "support/hang_guard.h"

#include <QCoreApplication>
#include <QTimer>
#include <gtest/gtest.h>
#include <vector>

using zv::broadcast::WindowMessage;

TEST(Broadcast, EveryListenerInOrderWithWpAndLpUnchanged) {
    Tssobject::ssMeldunganAlle(33227, 1, 0, ""); // nobody listens: nothing happens
    std::vector<std::string> got;
    int a = zv::broadcast::subscribe([&](const WindowMessage& m) {
        got.push_back("a " + std::to_string(m.number) + " " + std::to_string(m.wp) + " " + std::to_string(m.lp) + " " +
                      m.text);
    });
    int b = zv::broadcast::subscribe([&](const WindowMessage& m) { got.push_back("b " + std::to_string(m.lp)); });
    Tssobject::ssMeldunganAlle(33227, 1, 77, "");
    Tssobject::ssMeldunganAlle(33232, 1, 5, " Indexaufbau Datei: VO6PRO ");
    zv::broadcast::unsubscribe(a);
    Tssobject::ssMeldunganAlle(33227, 0, 0, "");
    zv::broadcast::unsubscribe(b);
    EXPECT_EQ(zv::broadcast::listenerCount(), 0);
    EXPECT_EQ(got, (std::vector<std::string>{"a 33227 1 77 ", "b 77", "a 33232 1 5  Indexaufbau Datei: VO6PRO ", "b 5",
                                             "b 0"}));
}

TEST(Broadcast, AListenerMayUnsubscribeWhileTheMessageRuns) {
    int calls = 0;
    int id = 0;
    id = zv::broadcast::subscribe([&](const WindowMessage&) {
        ++calls;
        zv::broadcast::unsubscribe(id);
    });
    int other = zv::broadcast::subscribe([&](const WindowMessage&) { ++calls; });
    Tssobject::ssMeldunganAlle(1, 0, 0, "");
    Tssobject::ssMeldunganAlle(1, 0, 0, "");
    zv::broadcast::unsubscribe(other);
    EXPECT_EQ(calls, 3);
}

TEST(Waiting, SleepsWithoutAnApplication) {
    std::vector<int> geschlafen;
    zv::eventwait::setSleeper([&](int ms) { geschlafen.push_back(ms); });
    Tssobject::waitms(30);
    Tssobject::waitms(0);
    zv::eventwait::setSleeper(nullptr);
    EXPECT_EQ(geschlafen, std::vector<int>{30});
}

TEST(Waiting, HandlesEventsAndEndsWhenTheApplicationQuits) {
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    bool ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    Tssobject::waitms(20);
    EXPECT_TRUE(ran); // the event ran during the wait

    // Quitting the running application ends a wait inside it early: the wait returns
    // before a timer due long after the quit could fire inside it (half the guard against
    // a hang, which the wait would last otherwise).
    bool zurueck = false, spaet = false;
    QTimer::singleShot(0, [&] {
        Tssobject::waitms(zvtest::kHangGuardMs);
        zurueck = true;
    });
    QTimer::singleShot(20, [] { QCoreApplication::quit(); });
    QTimer::singleShot(zvtest::kHangGuardMs / 2, [&] { spaet = true; });
    app.exec();
    EXPECT_TRUE(zurueck);
    EXPECT_FALSE(spaet);
}
