// A small SQLite test table (calls N000001.. with numbers 1..n) as a table object, shared
// by the list controller and list window tests.
#pragma once

#include "table_fixture.h"

#include <memory>

namespace datenlistetest {

using namespace browsetest;

struct TabellenTest : StoreTest {
    TestTabelle t;
    std::unique_ptr<TestDb> db;

    void fuelle(int n) {
        ASSERT_EQ(t.open(datei()), 0);
        ASSERT_NO_FATAL_FAILURE(fuelleNummern(t, n));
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
