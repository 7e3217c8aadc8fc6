// A fixed-seed run of random adds, deletes and puts with reopens (plain and save mode)
// against an in-memory model of the contents, the free chain and the counters.
#include "isam_fixture.h"

#include <map>
#include <random>

using namespace isamtest;

namespace {

constexpr std::int32_t kLen = 48;

struct Model {
    std::map<std::int32_t, Bytes> live;
    std::vector<std::int32_t> chain; // head first
    std::int32_t allocated = 0;
};

class RandomRun : public IsamTest {
protected:
    void check(IsamFileBlock* fb, const Model& m, int step) {
        SCOPED_TRACE(step);
        EXPECT_EQ(IsamFileLen(fb), m.allocated + 1);
        EXPECT_EQ(IsamFreeRecs(fb), static_cast<std::int32_t>(m.chain.size()));
        EXPECT_EQ(IsamUsedRecs(fb), static_cast<std::int32_t>(m.live.size()));
        Bytes rec(kLen);
        for (const auto& [n, contents] : m.live) {
            IsamGetRec(fb, n, rec.data());
            ASSERT_TRUE(IsamStatusOk) << n;
            ASSERT_EQ(rec, contents) << n;
        }
        std::int32_t at = fb->DID[0].FirstFree;
        for (std::int32_t expected : m.chain) {
            ASSERT_EQ(at, expected);
            IsamGetStartingLongInt(fb, at, at);
        }
        EXPECT_EQ(at, -1);
    }
};

} // namespace

TEST_F(RandomRun, AddsDeletesAndPutsAgreeWithTheModel) {
    start(0, 8);
    create(kLen, {{12, false}});
    std::mt19937 rnd(20261214);
    Model m;
    IsamFileBlock* fb = open();
    auto pickLive = [&] {
        auto it = m.live.begin();
        std::advance(it, static_cast<long>(rnd() % m.live.size()));
        return it->first;
    };
    for (int step = 0; step < 3000; ++step) {
        const unsigned roll = rnd() % 100;
        if (roll < 55 || m.live.empty()) {
            Bytes r = record(kLen, static_cast<std::uint8_t>(rnd()));
            r[4] = static_cast<std::uint8_t>(step);
            std::int32_t n = 0;
            IsamAddRec(fb, n, r.data());
            ASSERT_TRUE(IsamStatusOk) << step;
            std::int32_t expected;
            if (!m.chain.empty()) {
                expected = m.chain.front();
                m.chain.erase(m.chain.begin());
            } else {
                expected = ++m.allocated;
            }
            ASSERT_EQ(n, expected) << step;
            m.live[n] = r;
        } else if (roll < 80) {
            const std::int32_t n = pickLive();
            IsamDeleteRec(fb, n);
            ASSERT_TRUE(IsamStatusOk) << step;
            m.live.erase(n);
            m.chain.insert(m.chain.begin(), n);
        } else if (roll < 97) {
            const std::int32_t n = pickLive();
            Bytes r = record(kLen, static_cast<std::uint8_t>(rnd()));
            IsamPutRec(fb, n, r.data());
            ASSERT_TRUE(IsamStatusOk) << step;
            m.live[n] = r;
        } else {
            IsamCloseFileBlock(fb);
            ASSERT_TRUE(IsamStatusOk) << step;
            fb = open(rnd() % 2 == 0);
            ASSERT_NE(fb, nullptr) << step;
        }
        if (step % 250 == 0) check(fb, m, step);
    }
    check(fb, m, -1);
    IsamCloseFileBlock(fb);
    fb = open();
    check(fb, m, -2);
    IsamCloseFileBlock(fb);
}
