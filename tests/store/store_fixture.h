// Shared fixture of the table-layer tests: a 300-byte test record with four key
// columns, its column mapper and key list, an opener for it, and a test that runs in
// its own temporary folder and closes every connection afterwards.
#pragma once

#include "store/connections.h"
#include "store/datbase.h"
#include "store/dbbase.h"
#include "store/keys.h"
#include "store/treiber.h"
#include "support/seam_guard.h"
#include "support/temp_dir.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace storetest {

#pragma pack(push, 1)
struct TTestRec {
    std::int32_t autore;
    std::uint8_t callLen;
    char call[20];
    std::int32_t nummer;
    char band;
    std::uint8_t rest[270];
};
#pragma pack(pop)
static_assert(sizeof(TTestRec) == 300);
static_assert(offsetof(TTestRec, callLen) == 4);
static_assert(offsetof(TTestRec, nummer) == 25);
static_assert(offsetof(TTestRec, band) == 29);

inline std::string callVon(const TTestRec& r) { return std::string(r.call, std::min<std::size_t>(r.callLen, 20)); }

inline void setzeCall(TTestRec& r, const std::string& s) {
    r.callLen = static_cast<std::uint8_t>(std::min<std::size_t>(s.size(), 20));
    std::memcpy(r.call, s.data(), r.callLen);
}

inline TTestRec satz(const std::string& call, std::int32_t nummer, char band) {
    TTestRec r{};
    setzeCall(r, call);
    r.nummer = nummer;
    r.band = band;
    for (std::size_t i = 0; i < sizeof r.rest; ++i) r.rest[i] = static_cast<std::uint8_t>(nummer + i);
    return r;
}

inline void testMapper(void* buf, TSqliteFelder& f, bool inBuffer, TSqLiteDriver*) {
    auto* r = static_cast<TTestRec*>(buf);
    if (inBuffer) {
        r->autore = std::atoi(f.getWert("autore").c_str());
    } else {
        f.SetWert("autore", std::to_string(r->autore));
        f.SetWert("Call", callVon(*r));
        f.SetWert("Nummer", std::to_string(r->nummer));
        f.SetWert("Band", std::string(1, r->band));
    }
}

inline const std::vector<std::string>& testSpalten() {
    static const std::vector<std::string> s = {"autore:longint:KEY", "Call:string[20]:KEY", "Nummer:longint:KEY",
                                               "Band:ansichar:KEY", "Rec:BLOB:"};
    return s;
}

// Keys: 1 the record number, 2 call and number, 3 band and number backwards, 4 number.
inline const ToKeys& testKeys() {
    static const ToKeys k = [] {
        ToKeys k;
        k.add(4, false, "autore AUTOKEY");
        k.add(24, true, "Call,Nummer");
        k.add(5, true, "Band,Nummer DESC");
        k.add(4, true, "Nummer");
        return k;
    }();
    return k;
}

// One test table opened through the family opener.
struct TestTabelle {
    ToDatBase opener;
    TdbTreiber* tr = nullptr;
    TdbTreiber* local = nullptr;

    std::uint8_t open(const std::string& dateiName, const std::string& name = "TEST",
                      enumTreiberTabelleGruppe gruppe = eTreiberTabUserDaten,
                      enumDBKonvertTyp konv = eTreiberKonvertNo) {
        return opener.initTreiber(eTreiberSQLite, tr, sizeof(TTestRec), sizeof(TTestRec), name, dateiName, 4, nullptr,
                                  false, gruppe, konv, testSpalten(), testMapper, local, nullptr, &testKeys(), nullptr);
    }
    TSqLiteDriver* drv() const { return local->SqLiteTreiber; }
    TTestRec* rec(bool erzwingen = false) const { return static_cast<TTestRec*>(local->trGetPRec(erzwingen)); }
    bool add(const std::string& call, std::int32_t nummer, char band) {
        local->trClear();
        TTestRec r = satz(call, nummer, band);
        std::memcpy(local->trGetPRec(false), &r, sizeof r);
        return local->trAdd(eDBAddStd, 0);
    }
    ~TestTabelle() {
        opener.CloseTreiber(eTreiberSQLite, tr, true, local);
        delete local;
        delete tr;
    }
};

// The ways a connection undoes its writes: its own transaction rolled back, and a
// savepoint rolled back to inside a transaction and outside any.
struct Zuruecknahme {
    const char* name;
    void (*anfang)(zv::sqlite::Connection&);
    void (*zurueck)(zv::sqlite::Connection&);
};
inline const Zuruecknahme kZuruecknahmen[] = {
    {"rollback", [](zv::sqlite::Connection& c) { c.begin(); }, [](zv::sqlite::Connection& c) { c.rollback(); }},
    {"rollback to a savepoint inside a transaction",
     [](zv::sqlite::Connection& c) {
         c.begin();
         c.savepoint("s");
     },
     [](zv::sqlite::Connection& c) {
         c.rollbackTo("s");
         c.commit();
     }},
    {"rollback to a savepoint outside a transaction", [](zv::sqlite::Connection& c) { c.savepoint("s"); },
     [](zv::sqlite::Connection& c) { c.rollbackTo("s"); }},
};

// A test in a fresh current folder; all connections are closed afterwards.
struct StoreTest : testing::Test {
    zvtest::TempDir dir{true};
    void TearDown() override { SQLiteDriverListe().SchliesseConnections(false); }
    // Table file name inside the test folder.
    std::string datei(const std::string& name = "TEST") const { return dir.file(name); }
};

} // namespace storetest
