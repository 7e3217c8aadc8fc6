// Work a worker thread hands to the main thread arrives through the Qt event loop, in
// the order posted.
#include "platform/mainthread.h"

#include <QCoreApplication>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

TEST(MainThreadHandOff, PostedWorkRunsFromTheEventLoopInOrder) {
    ASSERT_NE(QCoreApplication::instance(), nullptr);
    std::vector<int> gelaufen;
    bool aufDemHauptfaden = true;
    std::thread worker([&] {
        for (int i = 1; i <= 3; ++i)
            zv::mainthread::post([&, i] {
                aufDemHauptfaden = aufDemHauptfaden && zv::mainthread::isMainThread();
                gelaufen.push_back(i);
            });
    });
    worker.join();
    EXPECT_TRUE(gelaufen.empty()) << "nothing runs before the loop does";
    EXPECT_EQ(zv::mainthread::runPending(), 0) << "with an application the loop runs them";
    for (int i = 0; i < 100 && gelaufen.size() < 3; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(gelaufen, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(aufDemHauptfaden);
}
