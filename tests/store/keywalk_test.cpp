// The key walk of the lists over SQLite: an entry by key and reference, else its
// neighbour in the direction asked for, the range end behind every key with its prefix,
// steps that go on from the entry asked for, and places in the key order.
#include "store_fixture.h"

using namespace storetest;

namespace {

struct KeyWalk : StoreTest {
    TestTabelle t;
    // Rows i = 1..60: call "C" + (60 - i) in three digits, number i (reference i).
    void SetUp() override {
        ASSERT_EQ(t.open(datei()), 0);
        (void)t.local->trStartCache(true);
        for (int i = 1; i <= 60; ++i) {
            char call[16];
            std::snprintf(call, sizeof call, "C%03d", 60 - i);
            ASSERT_TRUE(t.add(call, i, 'A'));
        }
        (void)t.local->trEndcache(true);
    }
};

constexpr std::uint8_t kCallNummer = 2;

} // namespace

TEST_F(KeyWalk, AnEntryOrItsNeighbourInTheDirectionAsked) {
    struct Fall {
        const char* key;
        int ref;
        int nfsd;
        bool gefunden;
        const char* erwarteterKey;
        int erwarteteRef;
    };
    const std::string ende = "C05" + std::string(47, '\xFF');
    const Fall faelle[] = {
        {"C050||10", 10, 0, true, "C050||10", 10},  // exact
        {"C050||10", 11, 0, false, "", 0},          // the reference differs
        {"C050||10", 11, 1, true, "C051||9", 9},    // the next entry
        {"C050||10", 11, -1, true, "C050||10", 10}, // the previous entry
        {"C0505", 7, 1, true, "C051||9", 9},        // a key between two entries
        {"C0505", 7, -1, true, "C050||10", 10},
        {"C0505", 0, 0, true, "C051||9", 9},        // reference 0 searches from the key
        {ende.c_str(), 0x7FFFFFFF, -1, true, "C059||1", 1}, // the end of the keys "C05..."
        {"D", 0x7FFFFFFF, 1, false, "", 0},         // nothing after the last entry
        {"", 0, -1, true, "C000||60", 60},
    };
    for (const auto& f : faelle) {
        std::string ks = f.key;
        int ref = f.ref;
        const bool ok = t.local->trFindKeyAndRef(kCallNummer, ref, ks, f.nfsd);
        EXPECT_EQ(ok, f.gefunden) << f.key << " " << f.ref << " " << f.nfsd;
        if (ok && f.gefunden) {
            EXPECT_EQ(ks, f.erwarteterKey) << f.key;
            EXPECT_EQ(ref, f.erwarteteRef) << f.key;
        }
    }
}

TEST_F(KeyWalk, StepsGoOnFromTheEntryAskedFor) {
    std::string ks = "C020||40";
    int ref = 40;
    ASSERT_TRUE(t.local->trFindKeyAndRef(kCallNummer, ref, ks, 0));
    // The driver is moved elsewhere in between; the step starts from the entry given.
    ASSERT_TRUE(t.local->trFindByRef(3));
    ASSERT_TRUE(t.local->trNextKey(kCallNummer, ref, ks));
    EXPECT_EQ(ks, "C021||39");
    EXPECT_EQ(ref, 39);
    ASSERT_TRUE(t.local->trFindByRef(3));
    ASSERT_TRUE(t.local->trPrevKey(kCallNummer, ref, ks));
    EXPECT_EQ(ref, 40);
    ASSERT_TRUE(t.local->trPrevKey(kCallNummer, ref, ks));
    EXPECT_EQ(ks, "C019||41");
    // A deleted entry: the steps find its neighbours.
    ref = 40;
    ks = "C020||40";
    ASSERT_TRUE(t.local->trFindByRef(40));
    ASSERT_TRUE(t.local->trLoesche(false, 1));
    ASSERT_TRUE(t.local->trNextKey(kCallNummer, ref, ks));
    EXPECT_EQ(ref, 39);
    ref = 40;
    ks = "C020||40";
    ASSERT_TRUE(t.local->trPrevKey(kCallNummer, ref, ks));
    EXPECT_EQ(ref, 41);
}

TEST_F(KeyWalk, PlacesInTheKeyOrder) {
    EXPECT_EQ(t.local->trKeyPlatz(kCallNummer, "C000||60", 60), 0);
    EXPECT_EQ(t.local->trKeyPlatz(kCallNummer, "C010||50", 50), 10);
    EXPECT_EQ(t.local->trKeyPlatz(kCallNummer, "C059||1", 1), 59);
    EXPECT_EQ(t.local->trKeyPlatz(4, "17", 17), 16); // by number
    int ref = 0;
    std::string ks;
    ASSERT_TRUE(t.local->trKeyAnPlatz(kCallNummer, 10, ref, ks));
    EXPECT_EQ(ref, 50);
    EXPECT_EQ(ks, "C010||50");
    // The walk goes on from there.
    ASSERT_TRUE(t.local->trNextKey(kCallNummer, ref, ks));
    EXPECT_EQ(ref, 49);
    EXPECT_FALSE(t.local->trKeyAnPlatz(kCallNummer, 60, ref, ks));
}

// The place answered last is counted from again only while the rows are as they were:
// a row added in front and then undone no longer counts.
TEST_F(KeyWalk, APlaceAfterAnUndoneAddIsCountedAgain) {
    auto& c = *t.drv()->FDConnection;
    for (const Zuruecknahme& z : kZuruecknahmen) {
        SCOPED_TRACE(z.name);
        EXPECT_EQ(t.local->trKeyPlatz(kCallNummer, "C010||50", 50), 10);
        z.anfang(c);
        ASSERT_TRUE(t.add("C005X", 99, 'A'));
        EXPECT_EQ(t.local->trKeyPlatz(kCallNummer, "C010||50", 50), 11);
        z.zurueck(c);
        EXPECT_EQ(t.local->trKeyPlatz(kCallNummer, "C010||50", 50), 10);
    }
}

TEST_F(KeyWalk, KeysWithADescendingColumn) {
    // Key 3: band, then number backwards (60, 59, ...); its key text holds the band only,
    // so the entry is placed by its row.
    constexpr std::uint8_t kBandNummer = 3;
    std::string ks = "A";
    int ref = 30;
    ASSERT_TRUE(t.local->trFindKeyAndRef(kBandNummer, ref, ks, 0));
    EXPECT_EQ(ref, 30);
    ASSERT_TRUE(t.local->trFindByRef(3));
    ASSERT_TRUE(t.local->trNextKey(kBandNummer, ref, ks));
    EXPECT_EQ(ref, 29);
    ASSERT_TRUE(t.local->trFindByRef(3));
    ASSERT_TRUE(t.local->trPrevKey(kBandNummer, ref, ks));
    EXPECT_EQ(ref, 30);
    ASSERT_TRUE(t.local->trPrevKey(kBandNummer, ref, ks));
    EXPECT_EQ(ref, 31);
    EXPECT_EQ(t.local->trKeyPlatz(kBandNummer, "A", 30), 30);
}

TEST(KeyWalkLarge, PlacesInBothHalvesOfALargeTable) {
    // 1200 rows, number i with reference i: places counted from either end, or from the
    // place asked before, agree with the key order.
    zvtest::TempDir dir{true};
    {
        TestTabelle t;
        ASSERT_EQ(t.open(dir.file("GROSS")), 0);
        (void)t.local->trStartCache(true);
        for (int i = 1; i <= 1200; ++i) ASSERT_TRUE(t.add("C" + std::to_string(i), i, 'A'));
        ASSERT_TRUE(t.local->trEndcache(true));
        struct Fall {
            std::string key;
            int ref;
            int platz;
        };
        const Fall faelle[] = {
            {"17", 17, 16},                         // an entry of the first half
            {"1000", 1000, 999},                    // of the second half
            {"1000", 99999, 1000},                  // an absent reference: behind number 1000
            {"1200", 1200, 1199},                   // the last entry
            {std::string(50, '\xFF'), 0, 1200},     // the range end: behind every entry
            {"1000", 1000, 999},                    // back again, near the last place asked
            {"17", 17, 16},
        };
        for (const Fall& f : faelle) EXPECT_EQ(t.local->trKeyPlatz(4, f.key, f.ref), f.platz) << f.key << " " << f.ref;
        // A row deleted: the places behind it move up by one.
        ASSERT_TRUE(t.local->trFindByRef(10));
        ASSERT_TRUE(t.local->trLoesche(false, 1));
        EXPECT_EQ(t.local->trKeyPlatz(4, "1000", 1000), 998);
    }
    SQLiteDriverListe().SchliesseConnections(false);
}
