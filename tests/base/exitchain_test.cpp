// The exit chain runs the most recently installed procedure first, each once.
#include "base/exitchain.h"

#include <gtest/gtest.h>

#include <string>

namespace {
std::string g_order;
void first() { g_order += "F"; }
void second() { g_order += "S"; }
void third() { g_order += "T"; }
} // namespace

TEST(ExitChain, RunsFrontFirstAndOnlyOnce) {
    g_order.clear();
    zv::InstallExitProc(first);
    zv::InstallExitProc(second);
    zv::InstallExitProc(third);
    zv::InstallExitProc(second); // moves to the front
    zv::RunExitProcs();
    EXPECT_EQ(g_order, "STF");
    zv::RunExitProcs();
    EXPECT_EQ(g_order, "STF");
}
