// The multiplier rules of the contest-log rules object: the permission tests, the live
// test, the weights and columns, and the count and check passes over a small fixture log.
#include "contest/contlogalle.h"
#include "contest/catalogue.h"
#include "contest_doubles.h"
#include "contest_fixture.h"
#include "contest/contestfkt.h"
#include "contest/rulehelpers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>

using namespace contesttest;

namespace {

KopfTabelle kopfDerArt(char typ) {
    KopfTabelle k;
    k.edit.typ = typ;
    return k;
}

TContestRec regeln(std::initializer_list<int> multiSet) {
    TContestRec r{};
    r.MultiSet = Menge(multiSet);
    r.MultiProAbweichendMulti4 = 4;
    return r;
}

QSOTabelle qsoMit(const TContLog& q) {
    QSOTabelle t;
    t.aktuell = q;
    return t;
}

// ---- permission and value tests ----------------------------------------------------------

TEST(ContLogAlleMulti, DOKMultiErlaubtByListDistrictsAndSpecialDOKs) {
    const KopfTabelle kopf = kopfDerArt('A');
    TContestRec liste = regeln({4});
    regelhilfe::DOKListe(liste.DOKMultiErlaubtArray, {"Z11", "DX"});
    TContestRec distrikte = regeln({4});
    regelhilfe::Distrikte(distrikte.DistriktMultiErlaubtArray, "AB");
    TContestRec sonder = regeln({4});
    sonder.AlleSDOKalsMulti = true;
    TContestRec alle = regeln({4, 8});
    regelhilfe::DOKListe(alle.DOKMultiErlaubtArray, {"Z11"});
    TContestRec ohne = regeln({4});
    ohne.DOKMultiNichtErlaubt = "NM";
    struct Fall {
        const TContestRec* r;
        const char* dok;
        bool erlaubt;
    } faelle[] = {
        {&liste, "Z11", true},     {&liste, "DX", true},     {&liste, "Z12", false},
        {&distrikte, "A05", true}, {&distrikte, "B99", true}, {&distrikte, "C05", false},
        {&distrikte, "M29", false}, {&distrikte, "A5", false},
        {&sonder, "DX", true},     {&sonder, "A01", false},   {&sonder, "A1B", true},
        {&alle, "Q77", true},      // bit 8: every DOK
        {&ohne, "NM", false},      {&ohne, "A01", true},      // no list: everything but the barred one
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(TContLogAlle::DOKMultiErlaubt(f.dok, *f.r, kopf), f.erlaubt) << f.dok;
    TContestRec o = distrikte;
    regelhilfe::Distrikte(o.DistriktMultiErlaubtArray, "AZ");
    EXPECT_FALSE(TContLogAlle::DOKMultiErlaubt("A05", o, kopfDerArt('o'))); // kind 'o': only Z DOKs
    EXPECT_TRUE(TContLogAlle::DOKMultiErlaubt("Z05", o, kopfDerArt('o')));
}

TEST(ContLogAlleMulti, DistriktAndCallPermissions) {
    TContestRec r = regeln({18});
    regelhilfe::Distrikte(r.DistriktMultiErlaubtArray, "ABZ");
    EXPECT_TRUE(TContLogAlle::DistriktMultiErlaubt("A01", r, kopfDerArt('A')));
    EXPECT_FALSE(TContLogAlle::DistriktMultiErlaubt("C01", r, kopfDerArt('A')));
    EXPECT_FALSE(TContLogAlle::DistriktMultiErlaubt("A01X", r, kopfDerArt('A')));
    EXPECT_FALSE(TContLogAlle::DistriktMultiErlaubt("", r, kopfDerArt('A')));
    EXPECT_FALSE(TContLogAlle::DistriktMultiErlaubt("Z01", r, kopfDerArt('o')));
    EXPECT_TRUE(TContLogAlle::DistriktMultiErlaubt("K12", r, kopfDerArt('u')));
    EXPECT_FALSE(TContLogAlle::DistriktMultiErlaubt("J12", r, kopfDerArt('u')));
    r.MultiSet.set(21);
    EXPECT_TRUE(TContLogAlle::DistriktMultiErlaubt("BERLIN", r, kopfDerArt('W')));

    const TContestRec leer = regeln({10});
    const KopfTabelle stay = kopfDerArt('.');
    for (const char* call : {"W2I/STAYHOME", "DL0HOME", "5W1STAYSAFE", "DK0STAY/P"})
        EXPECT_TRUE(TContLogAlle::CallMultiErlaubt(call, leer, stay)) << call;
    EXPECT_FALSE(TContLogAlle::CallMultiErlaubt("DL1ABC", leer, stay));
    EXPECT_TRUE(TContLogAlle::CallMultiErlaubt("DL1ABC", leer, kopfDerArt('A')));
    TContestRec liste = regeln({10});
    regelhilfe::CallListe(liste.CallMultiErlaubtArray, {"DL0ABC"});
    EXPECT_TRUE(TContLogAlle::CallMultiErlaubt("DL0ABC/P", liste, kopfDerArt('A')));
    EXPECT_FALSE(TContLogAlle::CallMultiErlaubt("DL1ABC", liste, kopfDerArt('A')));
}

// The kinds whose call multipliers are the organisers' club calls: an empty list counts no
// call, a list counts its calls (a portable one by its base call).
TEST(ContLogAlleMulti, OrganisersClubCallKindsCountNoCallWithoutTheirList) {
    TContestRec liste = regeln({10});
    regelhilfe::CallListe(liste.CallMultiErlaubtArray, {"DL0ABC"});
    for (char typ : {'R', 'D', '!', 'h', 'k'}) {
        SCOPED_TRACE(typ);
        const KopfTabelle kopf = kopfDerArt(typ);
        EXPECT_FALSE(TContLogAlle::CallMultiErlaubt("DL0ABC", regeln({10}), kopf));
        EXPECT_FALSE(TContLogAlle::CallMultiErlaubt("DL1XYZ", regeln({10}), kopf));
        EXPECT_TRUE(TContLogAlle::CallMultiErlaubt("DL0ABC/P", liste, kopf));
        EXPECT_FALSE(TContLogAlle::CallMultiErlaubt("DL1XYZ", liste, kopf));
    }
}

TEST(ContLogAlleMulti, ZoneAndRegionTests) {
    struct Fall {
        const char* s;
        bool itu;
        bool eu;
    } faelle[] = {
        {"75", true, false},   {"76", false, false}, {"0", false, false},  {"1", true, false},
        {"DARC", true, false}, {"1234", false, false}, {"ABCDEFG", false, false},
        {"DE12", true, true},  {"LU12", true, false}, {"DE1", true, false}, {"LX05", true, true},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(TContLogAlle::IstITUZoneOderHQ(f.s), f.itu) << f.s;
        EXPECT_EQ(TContLogAlle::IstEURegion(f.s), f.eu) << f.s;
    }
}

// ---- the live test -------------------------------------------------------------------------

TEST(ContLogAlleMulti, TestMultiByKind) {
    TContLogAlle alle;
    const KopfTabelle kopf = kopfDerArt('A');
    TContLog q = logQSO("JA1AAA", 'a', 1);
    q.Cont = "AS";
    const QSOTabelle asien = qsoMit(q);
    q.Cont = "EU";
    const QSOTabelle europa = qsoMit(q);

    EXPECT_FALSE(alle.TestMulti(2, "DL", "", regeln({2}), "", false, kopf, europa));
    EXPECT_TRUE(alle.TestMulti(2, "DL", "", regeln({2, 3}), "", false, kopf, europa));
    EXPECT_TRUE(alle.TestMulti(2, "JA", "", regeln({2, 9}), "", false, kopf, europa));
    EXPECT_FALSE(alle.TestMulti(2, "JA", "", regeln({2, 9}), "", false, kopf, asien));
    EXPECT_FALSE(alle.TestMulti(2, "JA", "", regeln({4}), "", false, kopf, asien)); // bit 2 not set

    EXPECT_TRUE(alle.TestMulti(4, "A01", "", regeln({4}), "", false, kopf, europa));
    EXPECT_FALSE(alle.TestMulti(4, "A01", "A01", regeln({4}), "", false, kopf, europa));
    // Kind 'L' counts a DOK once in the contest too.
    EXPECT_FALSE(alle.TestMulti(4, "A01", "A01", regeln({4}), "", false, kopfDerArt('L'), europa));
    EXPECT_FALSE(alle.TestMulti(4, "", "", regeln({4}), "", false, kopf, europa));

    EXPECT_TRUE(alle.TestMulti(1, "JA1", "", regeln({1}), "", false, kopf, europa));
    EXPECT_FALSE(alle.TestMulti(22, "JA1", "", regeln({22}), "", false, kopf, europa)); // not German
    EXPECT_FALSE(alle.TestMulti(16, "NM", "", regeln({16}), "", false, kopf, europa));

    // A postcode counts by its value in a recount as in the live test, whatever the QSO's
    // multiplier column holds (a QSO stored without the log window has none).
    for (const char* spalte : {"12", ""}) {
        q.CMulti = spalte;
        for (const bool recount : {false, true}) {
            EXPECT_TRUE(alle.TestMulti(15, "12", "", regeln({15}), "", recount, kopf, qsoMit(q))) << spalte;
            EXPECT_TRUE(alle.TestMulti(15, "13", "", regeln({15}), "", recount, kopf, qsoMit(q))) << spalte;
            EXPECT_FALSE(alle.TestMulti(15, "12", "12", regeln({15}), "", recount, kopf, qsoMit(q))) << spalte;
        }
    }
}

// Regions (kind ^4) and zones or society abbreviations (kind ^7) count by their own test
// in the live check and in a recount alike, whatever the QSO's columns hold ("DL" of the
// DXCC column is no region); member numbers and second calls of other kinds by their
// value alike, "NM" never.
TEST(ContLogAlleMulti, RegionsAndZonesCountByTheirOwnTestInEveryPass) {
    TContLogAlle alle;
    struct Fall {
        char typ;
        const char* wert;
        const char *cmulti, *cmulti2; // the QSO's columns
        bool zaehlt;                   // in the live check and in a recount
    } faelle[] = {
        {kTypC4, "DE12", "DE12", "DL", true},  {kTypC4, "DE12", "", "", true},   {kTypC4, "DL", "", "DL", false},
        {kTypC4, "DL", "DL", "", false},       {kTypC7, "28", "28", "", true},   {kTypC7, "28", "", "", true},
        {kTypC7, "DARC", "", "", true},        {kTypC7, "ZH", "ZH", "", false},  {kTypC7, "76", "76", "", false},
        {kTypC7, "DL", "", "DL", false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << int(f.typ) << " " << f.wert << " [" << f.cmulti << "|" << f.cmulti2 << "]");
        TContLog q = logQSO("DL1ABC", 'e', 1);
        q.CMulti = f.cmulti;
        q.cmulti2 = f.cmulti2;
        for (const bool recount : {false, true})
            EXPECT_EQ(alle.TestMulti(19, f.wert, "", regeln({2, 3, 19}), "", recount, kopfDerArt(f.typ), qsoMit(q)), f.zaehlt)
                << (recount ? "recount" : "live");
    }
    // Other kinds of member numbers: any value, live and in a recount.
    TContLog q = logQSO("DL1ABC", 'e', 1);
    q.cmulti2 = "1234";
    for (const bool recount : {false, true}) {
        EXPECT_TRUE(alle.TestMulti(19, "4711", "", regeln({19}), "", recount, kopfDerArt('n'), qsoMit(q)));
        EXPECT_TRUE(alle.TestMulti(19, "1234", "", regeln({19}), "", recount, kopfDerArt('n'), qsoMit(q)));
        EXPECT_TRUE(alle.TestMulti(16, "4711", "", regeln({16}), "", recount, kopfDerArt('w'), qsoMit(q)));
        EXPECT_FALSE(alle.TestMulti(16, "NM", "", regeln({16}), "", recount, kopfDerArt('w'), qsoMit(q)));
    }
}

TEST(ContLogAlleMulti, KeywordRule) {
    TContestRec naval = regeln({1});
    naval.KennwortInRSTrMulti = "Naval";
    TContestRec ipa = regeln({1});
    ipa.KennwortInRSTrMulti = "IPA";
    struct Fall {
        const TContestRec* r;
        const char* rst;
        bool erfuellt;
    } faelle[] = {
        {&naval, "599DA123", true}, {&naval, "599NM", false}, {&naval, "599", false},
        {&naval, "5991234", false}, {&ipa, "599IPA", true},   {&ipa, "599001", false},
    };
    for (const Fall& f : faelle) {
        TContLog q = logQSO("DL1ABC", 'a', 1);
        TContestFkt::SetRSTr(f.rst, q);
        const QSOTabelle t = qsoMit(q);
        EXPECT_EQ(TContLogAlle::TestKennwortInRSTr(*f.r, t), f.erfuellt) << f.rst;
        EXPECT_EQ(TContLogAlle::KennwortInRSTr_LeerOderErfuellt(*f.r, t), f.erfuellt) << f.rst;
        EXPECT_EQ(TContLogAlle::KennwortInRSTr_DaUndNichtErfuellt(*f.r, t), !f.erfuellt) << f.rst;
        TContLogAlle alle;
        EXPECT_EQ(alle.TestMulti(1, "DL1", "", *f.r, "", false, kopfDerArt('A'), t), f.erfuellt) << f.rst;
    }
    EXPECT_TRUE(TContLogAlle::KennwortInRSTr_LeerOderErfuellt(regeln({1}), QSOTabelle{}));
}

// ---- weight, columns and slots ----------------------------------------------------------------

TEST(ContLogAlleMulti, ZusatzMultiPunkte) {
    TContLogAlle alle;
    const TContestRec r = regeln({4});
    KopfTabelle u = kopfDerArt('U');
    u.edit.eigenbau = 1;
    TContLog q = logQSO("DL1ABC", 'k', 1);
    q.DOK1 = "Z16";
    EXPECT_EQ(1 + alle.ZusatzMultiPunkte(4, q, u, r), 1); // listed DOK, home-made equipment
    q.DOK1 = "A01";
    EXPECT_EQ(1 + alle.ZusatzMultiPunkte(4, q, u, r), 2);
    u.edit.eigenbau = 0;
    EXPECT_EQ(alle.ZusatzMultiPunkte(4, q, u, r), 0);
    q.DOK1 = "AU1";
    EXPECT_EQ(alle.ZusatzMultiPunkte(4, q, u, r), 1);
    q.DOK1 = "WN";
    EXPECT_EQ(alle.ZusatzMultiPunkte(4, q, kopfDerArt('2'), r), 5);
    q.DOK1 = "5N";
    EXPECT_EQ(alle.ZusatzMultiPunkte(4, q, kopfDerArt('2'), r), 2);
    q.DOK1 = "NM";
    EXPECT_EQ(alle.ZusatzMultiPunkte(4, q, kopfDerArt('1'), r), -1);
    EXPECT_EQ(alle.ZusatzMultiPunkte(5, q, kopfDerArt('Y'), r), 4);
    EXPECT_EQ(alle.ZusatzMultiPunkte(5, q, kopfDerArt('J'), r), 0); // 2 m
    q.Bandcode = 'j';
    EXPECT_EQ(alle.ZusatzMultiPunkte(5, q, kopfDerArt('J'), r), -1);
    q.CALL = "DF0DSW";
    EXPECT_EQ(alle.ZusatzMultiPunkte(19, q, kopfDerArt('p'), r), 9);
}

// The columns a kind feeds: those its names caption; a kind of the contest that no caption
// names feeds the first column that names no kind of the contest, else column 1.
TEST(ContLogAlleMulti, CheckMultiNamenAndBandSlots) {
    struct Fall {
        const char* name;
        std::initializer_list<int> multiSet;
        const char *c1, *c2, *c3;
        std::uint8_t art;
        const char* spalten; // the columns fed, by number
    } faelle[] = {
        {"by name", {2, 4}, "DXCC", "DOK", "", 2, "1"},
        {"by name, DOK", {2, 4}, "DXCC", "DOK", "", 4, "2"},
        {"district under DOK", {2, 18}, "DXCC", "DOK", "", 18, "2"},
        {"names compared with case", {2}, "dxcc", "DXCC", "", 2, "2"},
        {"WAE entities of the DXCC pass", {2, 9, 14}, "WAE", "", "", 2, "1"},
        {"WAE and locator", {2, 3, 5, 9, 14}, "WAE", "Loc", "", 2, "1"},
        {"WAE and locator, locator", {2, 3, 5, 9, 14}, "WAE", "Loc", "", 5, "2"},
        {"zones as member numbers", {2, 3, 14, 16}, "CQ-Zone", "DXCC", "", 16, "1"},
        {"zones, entities by name", {2, 3, 14, 16}, "CQ-Zone", "DXCC", "", 2, "2"},
        {"regions as member numbers", {2, 3, 19}, "EUR", "DXCC", "", 19, "1"},
        {"no caption at all", {4}, "", "", "", 4, "1"},
        // Two kinds without a caption: each a column of its own, never Call2's column 3.
        {"two kinds without a caption, entities", {2, 3, 14, 16}, "", "", "", 2, "1"},
        {"two kinds without a caption, member numbers", {2, 3, 14, 16}, "", "", "", 16, "2"},
        {"one free column for two kinds", {2, 16}, "DXCC", "", "Loc", 16, "2"},
        {"no column left", {1, 5, 16}, "Prefix", "Loc", "", 16, ""},
        {"two kinds, one column left: the first takes it", {2, 5, 16}, "Loc", "", "", 2, "2"},
        {"two kinds, one column left: the second gets none", {2, 5, 16}, "Loc", "", "", 16, ""},
        {"a kind not counted feeds no free column", {2}, "WAE", "", "", 16, ""},
        {"a column of no kind", {5}, "Nr", "Loc", "", 5, "2"},
    };
    for (const Fall& f : faelle) {
        TContestRec r = regeln(f.multiSet);
        r.cMultiName = f.c1;
        r.cmulti2name = f.c2;
        r.cmulti3name = f.c3;
        std::string spalten;
        for (std::uint8_t nr = 1; nr <= 4; ++nr)
            if (TContLogAlle::CheckMultiNamen(f.art, nr, r)) spalten += std::to_string(nr);
        EXPECT_EQ(spalten, f.spalten) << f.name;
    }

    EXPECT_EQ(TContLogAlle::BandFuerMulti('a', 0, true), 97u);
    EXPECT_EQ(TContLogAlle::BandFuerMulti('a', 2, true), 97u);
    EXPECT_EQ(TContLogAlle::BandFuerMulti('a', 1, true), kTallyGepoolt);
    EXPECT_EQ(TContLogAlle::BandFuerMulti('a', 3, true), kTallyGepoolt);
    EXPECT_EQ(TContLogAlle::BandFuerMulti('a', 1, false), 97u);
}

// The third column's text: Call2 where the column is stored there; where Call2 holds what
// was received, the call of a call-multiplier column when it is a listed one, else nothing.
TEST(ContLogAlleMulti, ThirdColumnTextWhereCall2HoldsWhatWasReceived) {
    struct Fall {
        const char* name;
        char typ;
        bool swl;
        std::int32_t feld2; // kind of the second received field
        const char* spalte3;
        const char* call;
        const char* erwartet;
    } faelle[] = {
        {"stored in Call2", 'D', false, 7, "Callmulti", "DL0DTC", "DL9ZZ"},
        {"member number kept, a listed call", 'k', false, 19, "Callmulti", "DL0DTC/P", "DL0DTC/P"},
        {"member number kept, a call not listed", 'k', false, 19, "Callmulti", "DL1AA", ""},
        {"a listener's second call kept, a listed call", 'D', true, 7, "Callmulti", "DL0DTC", "DL0DTC"},
        {"a listener's second call kept, a call not listed", 'D', true, 7, "Callmulti", "DL1AA", ""},
        {"a listener's second call kept, a locator column", 'J', true, 4, "Loc", "DL0DTC", ""},
        {"no third column", 'D', false, 7, "", "DL0DTC", ""},
    };
    for (const Fall& f : faelle) {
        TContestRec r = regeln({2, 10});
        r.SWLMode = f.swl;
        r.ZweitRSTr = f.feld2;
        r.cmulti3name = f.spalte3;
        r.CallMultiErlaubtArray[1] = "DL0DTC";
        TContLog q{};
        q.CALL = f.call;
        q.Call2 = f.feld2 == 19 ? "12345" : "DL9ZZ";
        EXPECT_EQ(TContLogAlle::Spalte3Text(q, r, f.typ), f.erwartet) << f.name;
        EXPECT_EQ(TContLogAlle::Call2Empfangen(r), f.swl || f.feld2 == 19) << f.name;
    }
}

// ---- the pass over a fixture log ------------------------------------------------------------

struct MultiPass : ContestDB {
    std::unique_ptr<TdbContest> log;
    KopfTabelle kopf = kopfDerArt('A');
    TContLogAlle alle;
    std::unique_ptr<TMultiesArray> multies = std::make_unique<TMultiesArray>();

    void SetUp() override {
        log = std::make_unique<TdbContest>(enumContest::eContestQSO, 7, eTreiberSQLite);
        EXPECT_TRUE(log->StartCache(true));
        int nr = 0;
        auto add = [&](const char* call, char band, const char* dxcc, const char* prefix, const char* cont,
                       const char* dok, const char* loc) {
            TContLog q = logQSO(call, band, ++nr);
            q.DXCC = dxcc;
            q.Prefix = prefix;
            q.Cont = cont;
            q.DOK1 = dok;
            q.LOC = loc;
            log->setRec(q);
            ASSERT_TRUE(log->Add());
        };
        add("DL1ABC", 'a', "DL", "DL1", "EU", "A01", "JO31AA");
        add("DL2XYZ", 'a', "DL", "DL2", "EU", "A01", "JO31BB");
        add("F5AAA", 'a', "F", "F5", "EU", "", "JN18AA");
        add("OK1XYZ", 'a', "OK", "OK1", "EU", "", "JN79AA");
        add("JA1AAA", 'a', "JA", "JA1", "AS", "", "");
        add("DL1ABC/P", 'a', "DL", "DL1", "EU", "B05", "");
        add("F5AAA", 'b', "F", "F5", "EU", "", "JN18AA");
        add("OK1XYZ", 'b', "OK", "OK1", "EU", "", "");
        // A band-change marker on band a carries values that never count.
        TContLog m = logQSO("", 'a', ++nr);
        m.ZuBand = 'b';
        m.DXCC = "ZZ";
        m.DOK1 = "C01";
        log->setRec(m);
        ASSERT_TRUE(log->Add());
        ASSERT_TRUE(log->EndCache(true));
    }
    void TearDown() override {
        log.reset();
        ContestDB::TearDown();
    }

    std::int32_t zaehle(std::uint8_t art, char band, const TContestRec& r, bool mitZaehlen = false) {
        std::uint16_t qso = 0;
        std::int16_t m1 = 0, m2 = 0, m3 = 0;
        return alle._prim_Zaehle_Multi_auf_Band(art, band, qso, m1, m2, m3, mitZaehlen, false, r, *multies, "", "",
                                                kopf, *log, nullptr);
    }
    std::int32_t pruefe(std::uint8_t art, char band, const TContestRec& r, const std::string& wert) {
        std::uint16_t qso = 0;
        std::int16_t m1 = 0, m2 = 0, m3 = 0;
        return alle._prim_Zaehle_Multi_auf_Band(art, band, qso, m1, m2, m3, false, false, r, *multies, wert, "",
                                                kopf, *log, nullptr);
    }
};

TEST_F(MultiPass, CountsDistinctValuesPerBandByKind) {
    TContestRec distrikt = regeln({18});
    regelhilfe::Distrikte(distrikt.DistriktMultiErlaubtArray, "ABC");
    struct Fall {
        std::uint8_t art;
        TContestRec r;
        int a, b, c;
    } faelle[] = {
        {2, regeln({2}), 3, 2, 0},        // F, JA, OK; DL does not count
        {2, regeln({2, 3}), 4, 2, 0},     // DL counts too
        {2, regeln({2, 3, 9}), 3, 2, 0},  // only Europe
        {1, regeln({1}), 5, 2, 0},        // DL1, DL2, F5, JA1, OK1
        {22, regeln({22}), 2, 0, 0},      // DL1, DL2
        {4, regeln({4}), 2, 0, 0},        // A01, B05; the marker's C01 never counts
        {18, distrikt, 2, 0, 0},          // A, B
        {5, regeln({5}), 3, 1, 0},        // JO31, JN18, JN79
        {10, regeln({10}), 6, 2, 0},      // a portable call is a call of its own
        {2, regeln({4}), 0, 0, 0},        // kind not in the set: no pass
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << "kind " << int(f.art));
        EXPECT_EQ(zaehle(f.art, 'a', f.r), f.a);
        EXPECT_EQ(zaehle(f.art, 'b', f.r), f.b);
        EXPECT_EQ(zaehle(f.art, 'c', f.r), f.c);
        // Reading every QSO (the recount's walk) gives the same counts as the jumps.
        EXPECT_EQ(zaehle(f.art, 'a', f.r, true), f.a);
    }
}

TEST_F(MultiPass, PooledCountsOnceForTheWholeLog) {
    TContestRec r = regeln({2, 3});
    r.MultiPro = 1;
    EXPECT_EQ(zaehle(2, 'a', r), 4); // DL, F, JA, OK over both bands
    r.MultiPro = 0;
    r.MultiProAbweichendMulti4 = 1; // applies to member numbers only
    EXPECT_EQ(zaehle(2, 'a', r), 4);
    EXPECT_EQ(zaehle(2, 'b', r), 2);
}

TEST_F(MultiPass, RecountFillsColumnsQSOCountAndSlots) {
    TContestRec r = regeln({2});
    r.cMultiName = "DXCC";
    r.cmulti3name = "Prefix";
    std::uint16_t qso = 99;
    std::int16_t m1 = 0, m2 = 0, m3 = 0;
    const std::int32_t n =
        alle._prim_Zaehle_Multi_auf_Band(2, 'a', qso, m1, m2, m3, true, true, r, *multies, "", "", kopf, *log, nullptr);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(qso, 6); // every QSO of the band, the marker not
    EXPECT_EQ(m1, 3);
    EXPECT_EQ(m2, 0);
    EXPECT_EQ(m3, 3);
    EXPECT_EQ(MultiSlot(*multies, 1001).s.str(), "F       ");
    EXPECT_EQ(MultiSlot(*multies, 1002).s.str(), "JA      ");
    EXPECT_EQ(MultiSlot(*multies, 1003).s.str(), "OK      ");
    EXPECT_TRUE(MultiSlot(*multies, 1004).s.empty());
    EXPECT_TRUE(MultiSlot(*multies, 1).s.empty());
}

TEST_F(MultiPass, CheckUseFindsAValueOnTheBand) {
    const TContestRec r = regeln({2, 3, 4, 5});
    EXPECT_EQ(pruefe(2, 'a', r, "JA"), 1);
    EXPECT_EQ(pruefe(2, 'b', r, "JA"), 0);
    EXPECT_EQ(pruefe(2, 'a', r, "ZZ"), 0); // only the marker holds it
    EXPECT_EQ(pruefe(4, 'a', r, "B05"), 1);
    EXPECT_EQ(pruefe(5, 'a', r, "JN79"), 1); // a locator field of 6-character locators
    EXPECT_EQ(pruefe(5, 'b', r, "JN79"), 0);
    TContestRec gepoolt = r;
    gepoolt.MultiPro = 1;
    EXPECT_EQ(pruefe(2, 'b', gepoolt, "JA"), 0); // found, but on another band
    kopf.edit.typ = 'i';
    EXPECT_EQ(pruefe(2, 'b', gepoolt, "JA"), 1); // kind 'i': any band
}

TEST_F(MultiPass, CheckUsePassesOverDupes) {
    ASSERT_TRUE(log->SearchBCDXCC('a', "JA", eDBLimit1, eDBSearchCheckedGleich));
    TContLog q = log->getRecQSO();
    q.istdoppelt = 1;
    log->neuRecContestQSO = q;
    ASSERT_TRUE(log->Change());
    EXPECT_EQ(pruefe(2, 'a', regeln({2}), "JA"), 0);
}

// A QSO that cannot bring its value (a dupe; an entity outside Europe where only Europe
// counts; "NM", no DOK, as a district) neither counts it nor stands for it: the next QSO
// of the value may bring it, whichever comes first in the key's order. The count by jumps,
// the recount's walk and the check agree.
TEST_F(MultiPass, WhatAQSOCannotBringTheNextQSOOfTheValueMay) {
    ASSERT_TRUE(log->StartCache(true));
    int nr = 200;
    auto add = [&](const char* call, const char* dxcc, const char* cont, const char* dok, bool doppelt) {
        TContLog q = logQSO(call, 'a', ++nr);
        q.DXCC = dxcc;
        q.Cont = cont;
        q.DOK1 = dok;
        q.istdoppelt = doppelt ? 1 : 0;
        log->setRec(q);
        ASSERT_TRUE(log->Add());
    };
    add("TA1AA", "TA", "AS", "", false); // first of TA in the key's order
    add("TA1BB", "TA", "EU", "", false);
    add("DL5AA", "DL", "EU", "D07", true); // D07 only from dupes
    add("DL6AA", "DL", "EU", "D07", true);
    add("DL7AA", "DL", "EU", "E08", true); // E08 from a dupe first, then from a QSO
    add("DL8AA", "DL", "EU", "E08", false);
    add("DL9AA", "DL", "EU", "NM", false);
    ASSERT_TRUE(log->EndCache(true));

    TContestRec distrikt = regeln({18, 21});
    kopf.edit.typ = 'W';
    struct Fall {
        const char* name;
        std::uint8_t art;
        TContestRec r;
        int anzahl;
        std::vector<std::pair<const char*, int>> pruefen;
    };
    const Fall faelle[] = {
        // F, OK, TA (from TA1BB in Europe); JA is in Asia, DL without bit 3.
        {"Europe only", 2, regeln({2, 9}), 3, {{"TA", 1}, {"JA", 0}}},
        // A01, B05, E08; D07 only from dupes, and "NM" is no DOK.
        {"dupes", 4, regeln({4}), 3, {{"D07", 0}, {"E08", 1}, {"A01", 1}}},
        // A, B, D (dupes only: none), E; "NM" is no district N.
        {"districts of any text", 18, distrikt, 3, {{"E", 1}, {"D", 0}}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(zaehle(f.art, 'a', f.r), f.anzahl) << "by jumps";
        EXPECT_EQ(zaehle(f.art, 'a', f.r, true), f.anzahl) << "every QSO read";
        for (const auto& [wert, imLog] : f.pruefen) EXPECT_EQ(pruefe(f.art, 'a', f.r, wert), imLog) << wert;
    }
}

// Whether a QSO may bring its value, as the check and every count pass ask it: a DOK "NM"
// (no DOK) is neither a DOK nor a district, as the check of a typed QSO never claims one
// (kind '1' alone counts it as a DOK that weighs nothing); with MultiSet bit 9 an entity
// outside Europe brings nothing, so a QSO of the same entity in Europe may bring it.
TEST(ContLogAlleMulti, WhichQSOMayBringItsValue) {
    struct Fall {
        const char* name;
        std::uint8_t art;
        char typ;
        std::initializer_list<int> multiSet;
        const char* dok;
        const char* kontinent;
        bool bringt;
    };
    const Fall faelle[] = {
        {"DOK NM", 4, 'W', {4}, "NM", "EU", false},
        {"DOK NM with blanks", 4, 'K', {4}, " NM", "EU", false},
        {"DOK NM where every DOK counts", 4, 'I', {4, 8}, "NM", "EU", false},
        {"DOK NM in kind 1", 4, '1', {4}, "NM", "EU", true},
        {"district of DOK NM", 18, 'W', {18, 21}, "NM", "EU", false},
        {"district of DOK NM in kind 1", 18, '1', {18}, "NM", "EU", false},
        {"a DOK", 4, 'W', {4}, "A01", "EU", true},
        {"a district", 18, 'W', {18}, "A01", "EU", true},
        {"entity in Asia, Europe only", 2, 'A', {2, 9}, "", "AS", false},
        {"entity in Europe, Europe only", 2, 'A', {2, 9}, "", "EU", true},
        {"entity in Asia", 2, 'A', {2}, "", "AS", true},
        {"DOK of a QSO in Asia, Europe only", 4, 'A', {2, 4, 9}, "A01", "AS", true},
    };
    for (const Fall& f : faelle) {
        TContLog q{};
        q.CALL = "TA1AA";
        q.DXCC = "TA";
        q.Cont = f.kontinent;
        q.DOK1 = f.dok;
        EXPECT_EQ(TContLogAlle::QSOBringtWert(f.art, q, regeln(f.multiSet), f.typ), f.bringt) << f.name;
    }
}

// Second calls (kind 19) of seven to nine characters are values of their own: those that
// share their first six characters count apart in the count by jumps, in the recount's
// walk (the QSO's column keeps the first six characters) and in the check.
TEST_F(MultiPass, LongSecondCallsCountWhole) {
    int nr = 100;
    for (const auto& [call2, spalte] : {std::pair{"OK1KHL/P", "OK1KHL"}, std::pair{"OK1KHL/M", "OK1KHL"},
                                        std::pair{"HB9/DL3ZZ", "HB9/DL"}, std::pair{"HB9/DL3YY", "HB9/DL"},
                                        std::pair{"DR100DARC", "DR100D"}}) {
        TContLog q = logQSO("DL5ZZ", 'c', ++nr);
        q.Call2 = call2;
        q.CMulti = spalte;
        log->setRec(q);
        ASSERT_TRUE(log->Add());
    }
    TContestRec r = regeln({19});
    r.cMultiName = "Naval";
    EXPECT_EQ(zaehle(19, 'c', r), 5);
    EXPECT_EQ(zaehle(19, 'c', r, true), 5);
    EXPECT_EQ(pruefe(19, 'c', r, "OK1KHL/P"), 1);
    EXPECT_EQ(pruefe(19, 'c', r, "HB9/DL3YY"), 1);
    EXPECT_EQ(pruefe(19, 'c', r, "OK1KHL/A"), 0);
}

// A listener's member numbers (the heard station's exchange part of kind 16, Call2 the
// second call) count by the number heard: per band, pooled, in the recount's walk and in
// the check; the second calls count nothing.
TEST_F(MultiPass, AListenersMemberNumbersCountFromTheExchangeHeard) {
    int nr = 100;
    for (const auto& [band, gehoert, call2] :
         {std::tuple{'c', "59 0001", "DK7AB"}, std::tuple{'c', "59 0001", "OK1KHL"}, std::tuple{'c', "59 0002", "DK7AB"},
          std::tuple{'d', "59 0001", "SP9XYZ"}, std::tuple{'d', "59 0003", "DK7AB"}, std::tuple{'c', "59 0001", "SP9XYZ"}}) {
        TContLog q = logQSO("DL5ZZ", band, ++nr);
        TContestFkt::SetRSTr(gehoert, q);
        q.Call2 = call2;
        log->setRec(q);
        ASSERT_TRUE(log->Add());
    }
    TContestRec r = regeln({19});
    r.SWLMode = true;
    r.ZweitRSTr = 16;
    r.cMultiName = "IBFD";
    r.BandArray[1] = 'c';
    r.BandArray[2] = 'd';
    EXPECT_EQ(zaehle(19, 'c', r), 2);
    EXPECT_EQ(zaehle(19, 'c', r, true), 2);
    EXPECT_EQ(zaehle(19, 'd', r), 2);
    EXPECT_EQ(pruefe(19, 'c', r, "0002"), 1);
    EXPECT_EQ(pruefe(19, 'c', r, "0003"), 0);
    EXPECT_EQ(pruefe(19, 'd', r, "0003"), 1);
    EXPECT_EQ(pruefe(19, 'c', r, "DK7AB"), 0);
    r.MultiPro = 1; // once in the whole log
    EXPECT_EQ(zaehle(19, 'c', r), 3);
    EXPECT_EQ(zaehle(19, 'c', r, true), 3);
    EXPECT_EQ(pruefe(19, '\0', r, "0003"), 1);
}

// A check without a band in a contest that pools its multipliers finds the value in the
// whole log, as the pooled count counts it: on a band the contest lacks too. A QSO stored
// without a band counts nowhere, so it holds no value. A kind pooled beside per-band kinds
// is looked for on the contest's bands only.
TEST_F(MultiPass, APooledCheckWithoutABandSearchesWhereItsCountCounts) {
    TContLog ohne = logQSO("DL7ZZ", ' ', 100);
    ohne.DOK1 = "Z99";
    log->setRec(ohne);
    ASSERT_TRUE(log->Add());
    TContLog mitglied = logQSO("DL8ZZ", 'a', 101);
    mitglied.Call2 = "1234";
    log->setRec(mitglied);
    ASSERT_TRUE(log->Add());
    TContestRec r = regeln({4, 16});
    r.BandArray[1] = 'b';
    r.MultiPro = 1;
    EXPECT_EQ(pruefe(4, '\0', r, "A01"), 0); // on band a, which the contest lacks: counts nowhere
    EXPECT_EQ(pruefe(4, '\0', r, "Z99"), 0); // on no band: counts nowhere
    r.BandArray[2] = 'a';
    EXPECT_EQ(pruefe(4, '\0', r, "A01"), 1); // in the whole log of the contest's bands
    r.BandArray[2] = '\0';
    EXPECT_EQ(pruefe(4, '\0', r, "Z98"), 0);
    r.MultiPro = 0;
    r.MultiProAbweichendMulti4 = 1;
    EXPECT_EQ(pruefe(16, '\0', r, "1234"), 0); // on band a only
}

// Member numbers counted once per contest beside kinds counted per band: counted on a
// band, a number counts on the band of its first QSO (by date, time and number) on a band
// of the contest, and on no other; the walk that reads every QSO (the header recount's)
// counts the same, with the number's weight in the column that names the kind. No QSO
// needs a multiplier column for it.
TEST_F(MultiPass, AMemberNumberCountedOncePerContestCountsOnTheBandOfItsFirstQSO) {
    struct Satz {
        const char* call;
        char band;
        const char* nummer;
        std::int32_t zeit; // minutes after 01:00
    };
    int nr = 100;
    for (const Satz& s : {Satz{"DL1AA", 'b', "1234", 30}, Satz{"DL2BB", 'a', "1234", 40}, Satz{"DL3CC", 'a', "2345", 41},
                          Satz{"DL4DD", 'b', "2345", 42}, Satz{"DL5EE", 'c', "3456", 10}, Satz{"DL6FF", 'a', "3456", 43},
                          Satz{"DL7GG", 'b', "NM", 44}}) {
        TContLog q = logQSO(s.call, s.band, ++nr);
        q.Zeit = 3600 + s.zeit * 60;
        q.Call2 = s.nummer;
        log->setRec(q);
        ASSERT_TRUE(log->Add());
    }
    TContestRec r = regeln({16});
    r.MultiPro = 0;
    r.MultiProAbweichendMulti4 = 1;
    r.cmulti2name = "DIG";
    r.BandArray[1] = 'a';
    r.BandArray[2] = 'b';
    // 1234 first on b; 2345 first on a; 3456 first on c, a band the contest lacks, then on a.
    for (const bool jederSatz : {false, true}) {
        SCOPED_TRACE(jederSatz ? "every QSO read" : "count");
        EXPECT_EQ(zaehle(16, 'a', r, jederSatz), 2);
        EXPECT_EQ(zaehle(16, 'b', r, jederSatz), 1);
    }
    std::uint16_t qso = 0;
    std::int16_t m1 = 0, m2 = 0, m3 = 0;
    EXPECT_EQ(alle._prim_Zaehle_Multi_auf_Band(16, 'a', qso, m1, m2, m3, true, true, r, *multies, "", "", kopf, *log,
                                               nullptr),
              2);
    EXPECT_EQ(m1, 0);
    EXPECT_EQ(m2, 2);
    EXPECT_EQ(MultiSlot(*multies, MultiSlotErster(16)).s.str(), "2345    ");
    EXPECT_EQ(MultiSlot(*multies, MultiSlotErster(16) + 1).s.str(), "3456    ");
    EXPECT_TRUE(MultiSlot(*multies, MultiSlotErster(16) + 2).s.empty());
    // Counted per band, each band counts its own numbers.
    r.MultiProAbweichendMulti4 = 0;
    EXPECT_EQ(zaehle(16, 'a', r), 3);
    EXPECT_EQ(zaehle(16, 'b', r), 2);
}

struct MultiPassGross : ContestDB {};

TEST_F(MultiPassGross, TheThousandAndFirstValueCountsButIsNotStored) {
    TdbContest log(enumContest::eContestQSO, 8, eTreiberSQLite);
    EXPECT_TRUE(log.StartCache(true));
    for (int i = 0; i < 1001; ++i) {
        TContLog q = logQSO("DL1ABC", 'a', i + 1);
        q.DXCC = "X" + std::to_string(1000 + i);
        log.setRec(q);
        ASSERT_TRUE(log.Add());
    }
    ASSERT_TRUE(log.EndCache(true));
    TContLogAlle alle;
    auto multies = std::make_unique<TMultiesArray>();
    std::uint16_t qso = 0;
    std::int16_t m1 = 0, m2 = 0, m3 = 0;
    const KopfTabelle kopf = kopfDerArt('A');
    EXPECT_EQ(alle._prim_Zaehle_Multi_auf_Band(2, 'a', qso, m1, m2, m3, false, true, regeln({2}), *multies, "", "",
                                               kopf, log, nullptr),
              1001);
    EXPECT_EQ(MultiSlot(*multies, 1001).s.str(), "X1000   ");
    EXPECT_EQ(MultiSlot(*multies, 2000).s.str(), "X1999   ");
    EXPECT_TRUE(MultiSlot(*multies, 2001).s.empty()); // the next kind's first slot
}

} // namespace
