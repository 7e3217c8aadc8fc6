// A table class over TdbBase as the table families write them: the record as read
// (iRec) and as edited (neuRec), Change, Add and Clear, opened through a family opener.
#pragma once

#include "store_fixture.h"

namespace storetest {

struct TestFamilie {
    ToDatBase opener;
    TdbTreiber* tr = nullptr;
    ~TestFamilie() { delete tr; }
};

class TdbTest : public TdbBase {
public:
    TTestRec iRec{}, neuRec{};
    // Holds what initTreiber returned; 0 means the table is open. The constructor reports nothing
    // itself, so a test checks this before using the object.
    std::uint8_t geoeffnet = 2;

    TdbTest(TestFamilie& fam, const std::string& datei, enumDBKonvertTyp konv = eTreiberKonvertNo,
            enumTreiberTyp typ = eTreiberSQLite)
        : TdbBase(typ) {
        geoeffnet = fam.opener.initTreiber(typ, fam.tr, sizeof(TTestRec), sizeof(TTestRec), "TEST", datei, 4, nullptr,
                                           false, eTreiberTabUserDaten, konv, testSpalten(), testMapper, TreiberLocal,
                                           nullptr, &testKeys(), nullptr);
    }
    TdbTreiber* getDB() override { return TreiberLocal; }
    // Copies the driver's buffer into the records asked for. Without a buffer both stay as they
    // were, and the caller is not told.
    void reload_(bool updateNeuRec, bool updateIRec, bool erzwingen) override {
        void* p = getPRec(erzwingen);
        if (!p) return;
        if (updateNeuRec) std::memcpy(&neuRec, p, sizeof neuRec);
        if (updateIRec) std::memcpy(&iRec, p, sizeof iRec);
    }
    // Taken from iRec, so an edited neuRec.autore names no other row until Change or Add has
    // stored it.
    std::string getHauptKeyStr() override { return std::to_string(iRec.autore); }
    std::uint8_t getHauptKeyNr() override { return 1; }

    bool Change(enumDBChangeTyp fast) {
        if (!FindeIntern(false)) return false;
        void* p = getPRec(false);
        if (!p) return false;
        std::memcpy(p, &neuRec, sizeof neuRec);
        if (!ChangePrim(fast, 0)) return false;
        // Reached only after the write succeeded: a failed change leaves iRec as it was and the
        // edit still in neuRec.
        iRec = neuRec;
        return true;
    }
    bool Add() {
        ClearPrim();
        void* p = getPRec(false);
        if (!p) return false;
        std::memcpy(p, &neuRec, sizeof neuRec);
        if (!AddPrim(eDBAddStd, 0)) return false;
        // The number is read back from the buffer after AddPrim and before the copy, so both
        // records carry it.
        neuRec.autore = static_cast<TTestRec*>(getPRec(false))->autore;
        iRec = neuRec;
        return true;
    }
    void Clear() {
        ClearPrim();
        iRec = neuRec = TTestRec{};
    }
};

} // namespace storetest
