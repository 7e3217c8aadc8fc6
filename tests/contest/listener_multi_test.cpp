// The member numbers a listener heard, kept in the received exchange where no key holds
// them: the multiplier passes find them through an index that follows the log, so a
// check made after any change of the log (a save, an edit, a deletion, an import, a
// renumbering, a write undone, a write of another program) answers from the log as it
// now stands; and every pass answers exactly as an operator's pass over the same member
// numbers kept in the keyed second call field.
#include "contest/contestfkt.h"
#include "contest/contesttable.h"
#include "contest/contlogalle.h"
#include "contest_doubles.h"
#include "contest_fixture.h"
#include "platform/sqlite_db.h"
#include "store/connections.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace contesttest;

// Kind 19 counted from the heard station's exchange (listener) or from Call2 (operator).
TContestRec mitgliedsRegeln(bool hoerer, std::uint8_t multiPro) {
    TContestRec r{};
    r.MultiSet = Menge({19});
    r.SWLMode = hoerer;
    r.ZweitRSTr = 16;
    r.cMultiName = "IBFD";
    r.MultiPro = multiPro;
    r.MultiProAbweichendMulti4 = 4;
    r.BandArray[1] = 'c';
    r.BandArray[2] = 'd';
    r.BandArray[3] = 'e';
    return r;
}

KopfTabelle kopfDerArt(char typ) {
    KopfTabelle k;
    k.edit.typ = typ;
    return k;
}

// The texts and flags of the value table's slots of kind 19.
std::vector<std::string> werteDerArt19(const TMultiesArray& t) {
    std::vector<std::string> r;
    for (std::size_t s = MultiSlotErster(19); s <= MultiSlotLetzter(19); ++s) {
        const TMultiItem& e = t[s - 1];
        if (!e.s.empty()) r.push_back(e.s.str() + std::to_string(e.si));
    }
    return r;
}

struct HoererLog : ContestDB {
    KopfTabelle kopf = kopfDerArt('A');
    TContLogAlle alle;
    std::unique_ptr<TMultiesArray> multies = std::make_unique<TMultiesArray>();
    // The handle the passes read, and one the writes go through (as the window's own).
    std::unique_ptr<TdbContest> zaehl, schreib;
    TContestRec r = mitgliedsRegeln(true, 0);

    void SetUp() override {
        zaehl = std::make_unique<TdbContest>(enumContest::eContestQSO2, 7, eTreiberSQLite);
        schreib = std::make_unique<TdbContest>(enumContest::eContestQSO, 7, eTreiberSQLite);
        ASSERT_NE(schreib->getDB(), nullptr);
    }
    void TearDown() override {
        zaehl.reset();
        schreib.reset();
        ContestDB::TearDown();
    }
    static TContLog gehoert(char band, const std::string& nummer, int nr) {
        TContLog q = logQSO("DL5ZZ", band, nr);
        TContestFkt::SetRSTr("59 " + nummer, q);
        q.Call2 = "DK7AB";
        return q;
    }
    void speichere(char band, const std::string& nummer, int nr) {
        schreib->Clear();
        schreib->setRec(gehoert(band, nummer, nr));
        ASSERT_TRUE(schreib->Add());
    }
    bool stehtAuf(int nr) {
        for (bool ok = schreib->Erste(4, eDBLimitAll); ok; ok = schreib->Naechste(true, true))
            if (schreib->getRecQSO().wagNummer == nr) return true;
        return false;
    }
    std::int32_t pruefe(char band, const std::string& wert) {
        std::uint16_t qso = 0;
        std::int16_t m1 = 0, m2 = 0, m3 = 0;
        return alle._prim_Zaehle_Multi_auf_Band(19, band, qso, m1, m2, m3, false, false, r, *multies, wert, "", kopf,
                                                *zaehl, nullptr);
    }
    std::int32_t zaehle(char band) {
        std::uint16_t qso = 0;
        std::int16_t m1 = 0, m2 = 0, m3 = 0;
        return alle._prim_Zaehle_Multi_auf_Band(19, band, qso, m1, m2, m3, true, false, r, *multies, "", "", kopf,
                                                *zaehl, nullptr);
    }
};

TEST_F(HoererLog, ACheckAfterEveryKindOfChangeSeesTheLogAsItNowStands) {
    speichere('c', "0001", 1);
    speichere('d', "0002", 2);
    EXPECT_EQ(pruefe('c', "0001"), 1);
    EXPECT_EQ(pruefe('c', "0007"), 0);

    // A save.
    speichere('c', "0007", 3);
    EXPECT_EQ(pruefe('c', "0007"), 1) << "saved";
    EXPECT_EQ(zaehle('c'), 2) << "saved";

    // An edit of the number heard, then of the band.
    ASSERT_TRUE(stehtAuf(3));
    TContLog q = schreib->getRecQSO();
    TContestFkt::SetRSTr("59 0008", q);
    schreib->setRec(q);
    ASSERT_TRUE(schreib->Change());
    EXPECT_EQ(pruefe('c', "0007"), 0) << "edited";
    EXPECT_EQ(pruefe('c', "0008"), 1) << "edited";
    q.Bandcode = 'd';
    schreib->setRec(q);
    ASSERT_TRUE(schreib->Change());
    EXPECT_EQ(pruefe('c', "0008"), 0) << "moved to another band";
    EXPECT_EQ(pruefe('d', "0008"), 1) << "moved to another band";

    // A deletion.
    ASSERT_TRUE(stehtAuf(3));
    ASSERT_TRUE(schreib->Loesche());
    EXPECT_EQ(pruefe('d', "0008"), 0) << "deleted";
    EXPECT_EQ(zaehle('d'), 1) << "deleted";

    // An import: one bulk phase; a phase undone leaves nothing behind.
    ASSERT_TRUE(schreib->StartCache(true));
    speichere('e', "0009", 4);
    speichere('e', "0010", 5);
    EXPECT_EQ(pruefe('e', "0010"), 1) << "inside the phase";
    ASSERT_TRUE(schreib->EndCache(true));
    EXPECT_EQ(pruefe('e', "0009"), 1) << "imported";
    ASSERT_TRUE(schreib->StartCache(true));
    speichere('e', "0011", 6);
    EXPECT_EQ(pruefe('e', "0011"), 1) << "inside the phase";
    (void)schreib->EndCache(false);
    EXPECT_EQ(pruefe('e', "0011"), 0) << "undone";
    EXPECT_EQ(zaehle('e'), 2) << "undone";

    // A renumbering: the table emptied and filled anew in one phase, one QSO dropped.
    ASSERT_TRUE(schreib->StartCache(true));
    schreib->LeereTabelle(false);
    EXPECT_EQ(pruefe('c', "0001"), 0) << "emptied";
    speichere('d', "0002", 1);
    speichere('c', "0001", 2);
    speichere('e', "0010", 3);
    EXPECT_EQ(pruefe('c', "0001"), 1) << "refilled";
    ASSERT_TRUE(schreib->EndCache(true));
    EXPECT_EQ(pruefe('e', "0009"), 0) << "renumbered";
    EXPECT_EQ(pruefe('e', "0010"), 1) << "renumbered";
    EXPECT_EQ(zaehle('e'), 1) << "renumbered";

    // Another program deletes a QSO through a connection of its own.
    const auto& c = schreib->getDB()->SqLiteTreiber->FDConnection;
    const std::string tabelle = schreib->getDB()->SqLiteTreiber->TabelleName;
    {
        auto andere = zv::sqlite::Connection::openFile(std::filesystem::path(c->name()));
        andere->exec("DELETE FROM \"" + tabelle + "\" WHERE \"hrowID\" IN (SELECT max(\"hrowID\") FROM \"" + tabelle +
                     "\")");
    }
    EXPECT_EQ(pruefe('e', "0010"), 0) << "deleted by another program";
    // A whole table emptied at once by another statement of this connection.
    c->exec("DELETE FROM \"" + tabelle + "\"");
    EXPECT_EQ(pruefe('c', "0001"), 0) << "emptied by one statement";
    EXPECT_EQ(zaehle('d'), 0) << "emptied by one statement";
}

// Every change the journal of changed rows cannot vouch for makes the index read the log
// anew: other rules, another log, a rollback to a savepoint (as plain SQL, once and
// through a kept statement), a QSO given another row id, the file opened again after
// another program wrote, a commit of another program, the table made anew under its name,
// more changes than the journal holds. A check afterwards answers from the log as it
// now stands.
TEST_F(HoererLog, WhatTheJournalCannotVouchForIsReadAnew) {
    zv::sqlite::Connection& c = *schreib->getDB()->SqLiteTreiber->FDConnection;
    const std::string t = zv::sqlite::quoteIdentifier(schreib->getDB()->SqLiteTreiber->TabelleName);
    speichere('c', "0001", 1);
    speichere('c', "0002", 2);
    speichere('d', "000456", 3);
    EXPECT_EQ(pruefe('c', "0001"), 1);
    EXPECT_EQ(pruefe('d', "0004"), 1) << "a member number of four characters";

    // Rules that read another value of the same QSOs.
    r.ZweitRSTr = 19;
    EXPECT_EQ(pruefe('d', "000456"), 1) << "other rules";
    EXPECT_EQ(pruefe('d', "0004"), 0) << "other rules";
    r.ZweitRSTr = 16;
    EXPECT_EQ(pruefe('d', "0004"), 1) << "the rules of before";

    // Another log of the same file, then this one again.
    {
        TdbContest andererLog(enumContest::eContestQSO, 9, eTreiberSQLite);
        TdbContest andererZaehl(enumContest::eContestQSO2, 9, eTreiberSQLite);
        andererLog.setRec(gehoert('c', "0009", 1));
        ASSERT_TRUE(andererLog.Add());
        std::uint16_t qso = 0;
        std::int16_t m1 = 0, m2 = 0, m3 = 0;
        for (const auto& [wert, erwartet] : {std::pair{"0009", 1}, std::pair{"0001", 0}})
            EXPECT_EQ(alle._prim_Zaehle_Multi_auf_Band(19, 'c', qso, m1, m2, m3, false, false, r, *multies, wert, "",
                                                       kopf, andererZaehl, nullptr),
                      erwartet)
                << "another log, " << wert;
    }
    EXPECT_EQ(pruefe('c', "0009"), 0) << "this log again";
    EXPECT_EQ(pruefe('c', "0001"), 1) << "this log again";

    // A rollback to a savepoint as plain SQL, and through a statement kept for a second run.
    c.exec("SAVEPOINT probe");
    speichere('e', "0012", 4);
    EXPECT_EQ(pruefe('e', "0012"), 1) << "inside the savepoint";
    c.exec("ROLLBACK TO probe");
    EXPECT_EQ(pruefe('e', "0012"), 0) << "rolled back to the savepoint";
    const auto zurueck = c.prepared("ROLLBACK TO probe");
    for (int mal = 0; mal < 2; ++mal) {
        speichere('e', "0013", 4);
        EXPECT_EQ(pruefe('e', "0013"), 1) << "inside the savepoint, run " << mal;
        zurueck->step();
        zurueck->reset();
        EXPECT_EQ(pruefe('e', "0013"), 0) << "rolled back by a kept statement, run " << mal;
    }
    c.exec("RELEASE probe");

    // A QSO given another row id, then deleted under it.
    c.exec("UPDATE " + t + " SET \"hrowID\" = \"hrowID\" + 1000 WHERE \"hrowID\" = (SELECT min(\"hrowID\") FROM " +
           t + ")");
    EXPECT_EQ(pruefe('c', "0001"), 1) << "under another row id";
    ASSERT_TRUE(stehtAuf(1));
    ASSERT_TRUE(schreib->Loesche());
    EXPECT_EQ(pruefe('c', "0001"), 0) << "deleted under its new row id";
    EXPECT_EQ(zaehle('c'), 1) << "deleted under its new row id";

    // The file opened again after another program deleted a QSO.
    const std::filesystem::path datei(c.name());
    zv::sqlite::Connection::openFile(datei)->exec("DELETE FROM " + t + " WHERE \"Bandcode\" = 'c'");
    schreib->getDB()->trResetDatenbank();
    EXPECT_EQ(pruefe('c', "0002"), 0) << "opened again";

    // A commit of another program.
    speichere('c', "0014", 5);
    EXPECT_EQ(pruefe('c', "0014"), 1);
    zv::sqlite::Connection::openFile(datei)->exec("DELETE FROM " + t + " WHERE \"Bandcode\" = 'c'");
    EXPECT_EQ(pruefe('c', "0014"), 0) << "deleted by another program";

    // The table made anew under its name, with one of its QSOs.
    speichere('c', "0015", 6);
    speichere('c', "0016", 7);
    EXPECT_EQ(pruefe('c', "0016"), 1);
    std::vector<std::string> schema;
    {
        auto q = c.prepared("SELECT sql FROM sqlite_master WHERE tbl_name = ?1 AND sql IS NOT NULL ORDER BY type DESC");
        q->bindText(1, schreib->getDB()->SqLiteTreiber->TabelleName);
        while (q->step()) schema.push_back(q->columnText(0));
        q->reset();
    }
    c.exec("CREATE TEMP TABLE behalten AS SELECT * FROM " + t + " WHERE \"hrowID\" <> (SELECT max(\"hrowID\") FROM " +
           t + "); DROP TABLE " + t);
    for (const std::string& sql : schema) c.exec(sql);
    c.exec("INSERT INTO " + t + " SELECT * FROM behalten; DROP TABLE behalten");
    EXPECT_EQ(pruefe('c', "0016"), 0) << "the table made anew";
    EXPECT_EQ(pruefe('c', "0015"), 1) << "the table made anew";

    // More changes than the journal holds, the first of them a deletion.
    ASSERT_TRUE(stehtAuf(6));
    ASSERT_TRUE(schreib->Loesche());
    {
        const auto aendere = c.prepared("UPDATE " + t + " SET \"Bandcode\" = \"Bandcode\" WHERE \"hrowID\" = (SELECT "
                                        "min(\"hrowID\") FROM " + t + ")");
        c.begin();
        for (int i = 0; i < 70000; ++i) {
            aendere->step();
            aendere->reset();
        }
        c.commit();
    }
    EXPECT_EQ(pruefe('c', "0015"), 0) << "deleted before the journal's bound";
}

// The listener's passes over a log against an operator's over a log of the same QSOs
// whose member numbers stand in the keyed second call field: after QSOs added, edited
// and deleted at random, every count (per band and once per contest, as walk and as full
// recount) and every check of every number on every band answer the same.
TEST_F(HoererLog, EveryPassAnswersAsAnOperatorsOverTheSameMemberNumbers) {
    TdbContest funkerLog(enumContest::eContestQSO, 8, eTreiberSQLite);
    TdbContest funkerZaehl(enumContest::eContestQSO2, 8, eTreiberSQLite);
    TContLogAlle funkerAlle;
    std::mt19937 zufall(97);
    const char baender[] = {'c', 'd', 'e', 'f'}; // f: a band the contest lacks
    auto nummer = [&] {
        const int n = static_cast<int>(zufall() % 25);
        return std::string(n < 10 ? "000" : "00") + std::to_string(n);
    };
    auto betreibe = [](bool hoerer, TContLog q, const std::string& wert) {
        if (hoerer) {
            TContestFkt::SetRSTr("59 " + wert, q);
            q.Call2 = "DK7AB";
        } else {
            TContestFkt::SetRSTr("59", q);
            q.Call2 = wert;
        }
        return q;
    };
    // The distinct member numbers of the QSOs on a band of the contest (all of them: '\0'),
    // read from the operator's log record by record.
    auto nummernImLog = [&](char band) {
        std::set<std::string> n;
        for (bool ok = funkerLog.Erste(4, eDBLimitAll); ok; ok = funkerLog.Naechste(true, true)) {
            const TContLog q = funkerLog.getRecQSO();
            if (q.Bandcode != 'f' && (band == '\0' || q.Bandcode == band)) n.insert(q.Call2.str());
        }
        return n;
    };
    auto vergleiche = [&](const char* wann) {
        SCOPED_TRACE(wann);
        for (const std::uint8_t mp : {0, 1}) {
            const TContestRec hoerer = mitgliedsRegeln(true, mp), funker = mitgliedsRegeln(false, mp);
            for (const char band : {'c', 'd', 'e', '\0'}) {
                for (const bool mitZaehlen : {false, true}) {
                    std::uint16_t q1 = 0, q2 = 0;
                    std::int16_t a1 = 0, b1 = 0, c1 = 0, a2 = 0, b2 = 0, c2 = 0;
                    auto t1 = std::make_unique<TMultiesArray>(), t2 = std::make_unique<TMultiesArray>();
                    const std::int32_t h = alle._prim_Zaehle_Multi_auf_Band(19, band, q1, a1, b1, c1, mitZaehlen, true,
                                                                             hoerer, *t1, "", "", kopf, *zaehl, nullptr);
                    const std::int32_t f = funkerAlle._prim_Zaehle_Multi_auf_Band(
                        19, band, q2, a2, b2, c2, mitZaehlen, true, funker, *t2, "", "", kopf, funkerZaehl, nullptr);
                    EXPECT_EQ(h, f) << "count, pooling " << int(mp) << ", band " << band << ", recount " << mitZaehlen;
                    EXPECT_EQ(a1, a2);
                    EXPECT_EQ(werteDerArt19(*t1), werteDerArt19(*t2)) << "table of values, band " << band;
                    // Indexes that followed the logs answer as indexes read afresh.
                    for (const bool hoererLog : {true, false}) {
                        TContLogAlle frisch;
                        std::uint16_t q3 = 0;
                        std::int16_t a3 = 0, b3 = 0, c3 = 0;
                        auto t3 = std::make_unique<TMultiesArray>();
                        EXPECT_EQ(frisch._prim_Zaehle_Multi_auf_Band(19, band, q3, a3, b3, c3, mitZaehlen, true,
                                                                     hoererLog ? hoerer : funker, *t3, "", "", kopf,
                                                                     hoererLog ? *zaehl : funkerZaehl, nullptr),
                                  hoererLog ? h : f)
                            << (hoererLog ? "listener" : "operator") << " read afresh, band " << band;
                        EXPECT_EQ(werteDerArt19(*t3), werteDerArt19(hoererLog ? *t1 : *t2));
                    }
                }
                // Per band (and pooled over all bands), each number of the log counts once.
                if ((mp == 0 && band != '\0') || (mp == 1 && band == 'c')) {
                    std::uint16_t q = 0;
                    std::int16_t m1 = 0, m2 = 0, m3 = 0;
                    EXPECT_EQ(alle._prim_Zaehle_Multi_auf_Band(19, band, q, m1, m2, m3, false, false, hoerer, *multies, "",
                                                               "", kopf, *zaehl, nullptr),
                              static_cast<std::int32_t>(nummernImLog(mp == 0 ? band : '\0').size()))
                        << "numbers in the log, pooling " << int(mp) << ", band " << band;
                }
                for (const int n : {0, 3, 7, 12, 19, 24, 25}) { // 25: in neither log
                    const std::string w = std::string(n < 10 ? "000" : "00") + std::to_string(n);
                    std::uint16_t q = 0;
                    std::int16_t m1 = 0, m2 = 0, m3 = 0;
                    EXPECT_EQ(alle._prim_Zaehle_Multi_auf_Band(19, band, q, m1, m2, m3, false, false, hoerer, *multies,
                                                               w, "", kopf, *zaehl, nullptr),
                              funkerAlle._prim_Zaehle_Multi_auf_Band(19, band, q, m1, m2, m3, false, false, funker,
                                                                     *multies, w, "", kopf, funkerZaehl, nullptr))
                        << "check of " << w << ", pooling " << int(mp) << ", band " << band;
                }
            }
        }
    };
    int nr = 0;
    auto fuegeHinzu = [&](int anzahl) {
        for (int i = 0; i < anzahl; ++i) {
            const TContLog q = logQSO("DL" + std::to_string(zufall() % 10) + "AB", baender[zufall() % 4], ++nr);
            const std::string w = nummer();
            schreib->Clear();
            schreib->setRec(betreibe(true, q, w));
            ASSERT_TRUE(schreib->Add());
            funkerLog.Clear();
            funkerLog.setRec(betreibe(false, q, w));
            ASSERT_TRUE(funkerLog.Add());
        }
    };
    // Each nth QSO of both logs changed (another number, or another band) or deleted.
    auto aendere = [&](int jedes, bool loeschen) {
        std::vector<std::int32_t> nummern;
        for (bool ok = schreib->Erste(4, eDBLimitAll); ok; ok = schreib->Naechste(true, true))
            nummern.push_back(std::int32_t{schreib->getRecQSO().wagNummer});
        for (std::size_t i = 0; i < nummern.size(); ++i) {
            if ((i + 1) % static_cast<std::size_t>(jedes) != 0) continue;
            auto stehe = [&](TdbContest& log) {
                for (bool ok = log.Erste(4, eDBLimitAll); ok; ok = log.Naechste(true, true))
                    if (log.getRecQSO().wagNummer == nummern[i]) return true;
                return false;
            };
            ASSERT_TRUE(stehe(*schreib));
            ASSERT_TRUE(stehe(funkerLog));
            if (loeschen) {
                ASSERT_TRUE(schreib->Loesche());
                ASSERT_TRUE(funkerLog.Loesche());
                continue;
            }
            TContLog q = schreib->getRecQSO();
            const std::string w = nummer();
            if (i % 2 == 0) q.Bandcode = baender[zufall() % 4];
            schreib->setRec(betreibe(true, q, w));
            ASSERT_TRUE(schreib->Change());
            funkerLog.setRec(betreibe(false, q, w));
            ASSERT_TRUE(funkerLog.Change());
        }
    };
    fuegeHinzu(120);
    vergleiche("stored");
    aendere(7, false);
    vergleiche("edited");
    aendere(5, true);
    vergleiche("deleted");
    fuegeHinzu(30);
    vergleiche("stored again");
}

} // namespace
