// A small SQLite test table (calls N000001.. with numbers 1..n) as a table object, shared
// by the list controller and list window tests.
#pragma once

#include "store/store_fixture.h"

#include <cstdio>
#include <memory>

namespace datenlistetest {

using namespace storetest;

constexpr std::uint16_t kNummer = 4;

// The table object a controller binds: the test table's handle.
struct TestDb : TdbBase {
    explicit TestDb(TdbTreiber* h) : TdbBase(eTreiberSQLite), handle(h) {}
    TdbTreiber* getDB() override { return handle; }
    TdbTreiber* handle;
};

struct TabellenTest : StoreTest {
    TestTabelle t;
    std::unique_ptr<TestDb> db;

    void fuelle(int n) {
        ASSERT_EQ(t.open(datei()), 0);
        (void)t.local->trStartCache(true);
        for (int i = 1; i <= n; ++i) {
            char call[16];
            std::snprintf(call, sizeof call, "N%06d", i);
            ASSERT_TRUE(t.add(call, i, static_cast<char>('A' + i % 5)));
        }
        ASSERT_TRUE(t.local->trEndcache(true));
        db = std::make_unique<TestDb>(t.local);
    }
    // The reference of the record with number n (0 when there is none).
    int refVon(int n) {
        for (bool da = t.local->trErste(1, eDBLimit1); da; da = t.local->trNaechste(1))
            if (t.rec(true)->nummer == n) return t.local->trGetWorkRefNr();
        return 0;
    }
    // Deletes the record with number n as another program would.
    void loescheNummer(int n) {
        ASSERT_TRUE(t.local->trFindByRef(refVon(n)));
        ASSERT_TRUE(t.local->trLoesche(false, 1));
    }
};

} // namespace datenlistetest
