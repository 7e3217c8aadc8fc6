// The exchange prefill of the contest-log rules object on real tables: a call book and
// call data, a prefix table and member lists written for the test; the QSO being entered
// is the edit record of a real QSO table.
#include "contest_doubles.h"
#include "contest_fixture.h"

#include "contest/catalogue.h"
#include "contest/contestfkt.h"
#include "contest/contlogalle.h"
#include "reference/callbook.h"
#include "reference/callsign.h"
#include "reference/prefixcsv.h"
#include "reference/prefixsnapshot.h"
#include "reference/prefixtable.h"
#include "store/setups.h"

#include <functional>

using namespace contesttest;

namespace {

// One record at a time is written into the call book (eCallCB) or the call data (eCallHG), and the
// fixture adds two prefixes and the member lists. vorbelegen then places a QSO in the edit record
// of a log, lets TrageDOKEin fill it and reads back the exchange, Call2, country and locator.
// Expected exchanges start with a three-character report, followed by field 2 directly and by
// fields 3 and 4 after a "/" each. Contest folder and prefix data are global, so SetUp must run
// before any lookup.
void eintrag(enumCall art, const std::string& call, const std::function<void(TdbCall&)>& felder) {
    TdbCall c(art, eTreiberSQLite, eDBFlushNein);
    // Whatever the callback does not set stays empty, and the tests for missing names and DOKs
    // depend on that.
    c.Clear();
    c.SetCall(call);
    felder(c);
    // A failed ASSERT leaves only this function, so SetUp would go on with the remaining entries
    // while the test counts as failed.
    ASSERT_TRUE(c.Add(eDBAddStd)) << call;
}

class Vorbelegung : public ContestDB {
protected:
    void SetUp() override {
        Prefixe().reset();
        Setups().Dirs.DirContest.clear(); // member lists in the current folder
        // The user's call book knows DL1ABC fully, DL3CB without name and DOK, 4X1AA
        // with its Holyland square, DK9NO without a DOK.
        eintrag(eCallCB, "DL1ABC", [](TdbCall& c) {
            c.SetDOK("B01");
            c.SetLoc("JO31AB");
            c.SetLDK("SB");
            c.SetName("Hansjoachim");
            c.SetQTH("Bonn");
            c.SetDIG("1234");
            c.SetAGCW("567");
            c.SetMF("123");
        });
        eintrag(eCallCB, "DL3CB", [](TdbCall& c) { c.SetQTH("Aachen"); });
        eintrag(eCallCB, "4X1AA", [](TdbCall& c) { c.SetDOK("A12HF"); });
        eintrag(eCallCB, "DK9NO", [](TdbCall& c) { c.SetName("Otto"); });
        // The suite's call data: other values for DL1ABC (never asked for it), the
        // missing ones of DL3CB, and calls the call book lacks.
        eintrag(eCallHG, "DL1ABC", [](TdbCall& c) {
            c.SetDOK("X99");
            c.SetName("Falsch");
        });
        // The QTH differs from the call book's "Aachen", which shows which source GetNameQTH
        // answered from.
        eintrag(eCallHG, "DL3CB", [](TdbCall& c) {
            c.SetDOK("C11");
            c.SetName("Fritz");
            c.SetQTH("Köln");
            c.SetMF("MF0");
        });
        eintrag(eCallHG, "DK2XY", [](TdbCall& c) {
            c.SetLoc("JN58TD");
            c.SetMF("77");
        });
        eintrag(eCallHG, "DL4BAD", [](TdbCall& c) { c.SetDOK("M29"); });
        // The area lookup must not reach this DOK: the call book has an entry for DK9NO, and that
        // ends the search even without a DOK.
        eintrag(eCallHG, "DK9NO", [](TdbCall& c) { c.SetDOK("Z12"); });
        {
            // The fourth field of a line is the CQ zone and the fifth the ITU zone: 14 and 28 for
            // DL, 15 and 28 for OE. The block closes the table before a test looks anything up.
            TdbPrefix p(ePrefix, eTreiberSQLite);
            FuellePrefixTabelle(p, {"DL;DL;;14;28;EU;Fed. Rep. of Germany;DL;JO50;;;;;;;;;;230;;;-1;;;;;H;",
                                    "OE;OE;;15;28;EU;Austria;OE;JN78;;;;;;;;;;206;;;-1;;;;;H;"});
        }
        // "OP" stands where a number would be, and the prefill must not take it for one.
        dir.write("qcwa.csv", "DL1ABC;Hans;QC123\nDK2XY;Eva;OP\n");
        dir.write("hsc.csv", "DL1ABC;1234\nDK2XY;OP\n");
        // Here the number comes first and the call second, the reverse of the other lists.
        dir.write("naval.csv", "4711;DL3CB\n4712;DL1ABC\n");
        dir.write("mrr.csv", "DL1ABC;M12\n");
        dir.write("mrr-rig.csv", "DL1ABC;FT817\n");
        dir.write("dsw.csv", "DL1ABC;Hansi;D123\n");
        dir.write("ibfd.csv", "DL1ABC;x;I55\nDK2XY;y;OP\n");
    }
    void TearDown() override {
        // Prefix data outlives the fixture, so it is given up here and the next test starts from
        // the table it fills itself.
        zv::reference::PrefixAbbild::vergesseAlle();
        ContestDB::TearDown();
        Prefixe().reset();
    }

    struct Ergebnis {
        std::string rst, call2, loc, land;
    };
    // Prefills the QSO of `call` with the received exchange `rst` in a log of contest
    // kind typ whose received fields 2..4 have the kinds f2..f4.
    static Ergebnis vorbelegen(char typ, std::int32_t f2, std::int32_t f3, std::int32_t f4, const std::string& call,
                               const std::string& rst = "599", const std::string& manuellloc = "",
                               const std::string& land = "") {
        KopfTabelle kopf;
        kopf.edit.typ = typ;
        TContestRec rec;
        rec.ZweitRSTr = f2;
        rec.DrittRSTr = f3;
        rec.ViertRSTr = f4;
        TdbContest log(enumContest::eContestQSO, 7, eTreiberSQLite);
        TContLog q = logQSO(call, 'e', 1);
        TContestFkt::SetRSTr(rst, q);
        q.Land = land;
        // The QSO is only set as the edit record and not added, so the prefill works on it as on a
        // QSO still being entered.
        log.setRec(q);
        // A new object has empty slots, so each call reads the member lists its contest kind needs
        // afresh.
        TContLogAlle regeln;
        Ergebnis e;
        // A value no source holds: if it came back, the prefill would have left the locator
        // untouched instead of clearing it.
        e.loc = "vorher";
        regeln.TrageDOKEin(rec, kopf, log, e.loc, manuellloc);
        // q is a copy from before the prefill; the changes are in the record of the log and have
        // to be fetched again.
        q = log.getRecQSO();
        e.rst = TContestFkt::GetRSTr(q);
        e.call2 = q.Call2.str();
        e.land = q.Land.str();
        return e;
    }
};

TEST_F(Vorbelegung, EachFieldKindTakesItsValueFromTheFirstSourceThatHasOne) {
    struct Fall {
        const char* was;
        char typ;
        std::int32_t f2, f3, f4;
        const char* call;
        const char* rst;
        const char* call2;
    };
    // The contest kind decides what a field number means: 19 brings a member number in 'k' and a
    // zone in kTypC7. An unfilled field keeps its place, so a locator in field 4 alone gives
    // "599//JN58". For DL1ABC in kind 'i' the call book's 123 first becomes MF123 in the exchange
    // and in Call2; then the Naval list line "4712;DL1ABC" replaces it in the exchange only.
    const Fall faelle[] = {
        {"DOK from the call book", 'A', 4, 0, 0, "DL1ABC/P", "599B01", ""},
        {"DOK from the call data when the call book has none", 'A', 4, 0, 0, "DL3CB", "599C11", ""},
        {"DOK only for German calls", 'A', 4, 0, 0, "OE1XX", "599", ""},
        {"a district field triggers the DOK lookup only", 'A', 18, 0, 0, "DL1ABC", "599", ""},
        {"an invalid DOK is kept in other kinds", 'A', 4, 0, 0, "DL4BAD", "599M29", ""},
        {"an invalid DOK is dropped in kind '!'", '!', 4, 0, 0, "DL4BAD", "599", ""},
        {"kind 'W' puts the DOK into field 2", 'W', 7, 0, 0, "DL1ABC", "599B01", ""},
        {"six-character locator", 'A', 7, 6, 0, "DL1ABC", "599/JO31AB", ""},
        {"four-character locator in field 4", 'A', 7, 0, 5, "DK2XY", "599//JN58", ""},
        {"area from the call book", 'H', 8, 0, 0, "4X1AA", "599A12HF", ""},
        {"area: a call-book entry without DOK asks no further", 'H', 8, 0, 0, "DK9NO", "599", ""},
        {"LDK", 'A', 17, 0, 0, "DL1ABC", "599SB", ""},
        {"name cut to eight", 'A', 20, 0, 0, "DL1ABC", "599Hansjoac", ""},
        {"name from the call data", 'A', 0, 20, 0, "DL3CB", "599/Fritz", ""},
        {"DIG number", '7', 16, 0, 0, "DL1ABC", "5991234", "1234"},
        {"AGCW number in fields 2 and 3", 'f', 16, 16, 0, "DL1ABC", "599567/567", "567"},
        {"MF number of the call data", 'i', 19, 0, 0, "DK2XY", "599MF77", "MF77"},
        {"Naval list replaces the call book's number, which stays in Call2", 'i', 19, 0, 0, "DL1ABC", "599MF4712",
         "MF123"},
        {"Naval list number replaces \"MF0\", not copied", 'i', 19, 0, 0, "DL3CB", "599MF4711", ""},
        {"ITU zone", kTypC7, 19, 0, 0, "DL1ABC", "59928", "28"},
        {"CQ zone", kTypC2, 16, 0, 0, "OE1XX", "59915", "15"},
        {"QCWA number", 'k', 19, 0, 0, "DL1ABC", "599QC123", "QC123"},
        {"QCWA \"OP\" is no number", 'k', 19, 0, 0, "DK2XY", "599", ""},
        {"HSC number", '6', 99, 0, 0, "DL1ABC", "5991234", ""},
        {"HSC: not listed is no member", '6', 99, 0, 0, "OE1XX", "599NM", ""},
        {"HSC: \"OP\" is no member", '6', 99, 0, 0, "DK2XY", "599NM", ""},
        {"MRR number and rig", 'v', 19, 99, 0, "DL1ABC", "599M12/FT817", ""},
        {"IBFD number", 'n', 16, 0, 0, "DL1ABC", "599I55", "I55"},
        {"IBFD \"OP\" is no number", 'n', 16, 0, 0, "DK2XY", "599", ""},
        {"nothing known leaves the exchange", 'A', 4, 20, 17, "DA0XX", "599", ""},
        {"a field kind no step fills", 'A', 7, 11, 13, "DL1ABC", "599", ""},
    };
    for (const Fall& f : faelle) {
        const Ergebnis e = vorbelegen(f.typ, f.f2, f.f3, f.f4, f.call);
        EXPECT_EQ(e.rst, f.rst) << f.was;
        EXPECT_EQ(e.call2, f.call2) << f.was;
    }
}

TEST_F(Vorbelegung, TheLocatorComesBackUnlessTheUserTypedOne) {
    // No field asks for a locator here, yet it is looked up and handed back, and the exchange
    // stays as it was.
    Ergebnis e = vorbelegen('A', 0, 0, 0, "DL1ABC");
    EXPECT_EQ(e.loc, "JO31AB");
    EXPECT_EQ(e.rst, "599");
    EXPECT_EQ(vorbelegen('A', 0, 0, 0, "DK2XY").loc, "JN58TD");
    // Nothing is known of this call, so the locator is emptied.
    EXPECT_EQ(vorbelegen('A', 0, 0, 0, "OE1XX").loc, "");

    // With "JO40" typed by the user, fields 3 and 4 stay empty although their kinds ask for a
    // locator, and none is handed back.
    e = vorbelegen('A', 7, 6, 5, "DL1ABC", "599001", "JO40");
    EXPECT_EQ(e.loc, "");
    EXPECT_EQ(e.rst, "599001");
}

TEST_F(Vorbelegung, ExistingFieldsStayAndAValueReplacesItsFieldOnly) {
    // Taken apart, this is report 579, field 2 "012", field 3 "OLD" and field 4 "XX". Kind 7 is
    // not filled in this contest kind, so "012" stays; kind 4 turns "OLD" into the DOK and kind 6
    // turns "XX" into the locator.
    EXPECT_EQ(vorbelegen('A', 7, 4, 6, "DL1ABC", "579012/OLD/XX").rst, "579012/B01/JO31AB");
    // A missing report is padded with three blanks, since field 2 begins at the fourth character.
    EXPECT_EQ(vorbelegen('A', 4, 0, 0, "DL1ABC", "").rst, "   B01");
}

TEST_F(Vorbelegung, TheDSWNameReplacesTheCountryBeforeItsSeparator) {
    // The list line is "DL1ABC;Hansi;D123": column 3 goes into the exchange, and column 2 replaces
    // the country up to the ";", leaving ";DL" in place.
    Ergebnis e = vorbelegen('p', 19, 0, 0, "DL1ABC", "599", "", "Fed. Rep. of Germany;DL");
    EXPECT_EQ(e.rst, "599D123");
    EXPECT_EQ(e.call2, "");
    EXPECT_EQ(e.land, "Hansi;DL");
    // Without a separator the name takes the place of the whole country text.
    EXPECT_EQ(vorbelegen('p', 19, 0, 0, "DL1ABC", "599", "", "Fed. Rep. of Germany").land, "Hansi");
    // DK2XY is not in dsw.csv, so its country stays.
    EXPECT_EQ(vorbelegen('p', 19, 0, 0, "DK2XY", "599", "", "Austria").land, "Austria");
}

TEST_F(Vorbelegung, LinesAddedToAListAreFoundByTheNextPrefill) {
    KopfTabelle kopf;
    kopf.edit.typ = 'k';
    TContestRec rec;
    rec.ZweitRSTr = 19;
    TdbContest log(enumContest::eContestQSO, 7, eTreiberSQLite);
    TContLogAlle regeln;
    // The line exists only in the memory of this object, so the prefill below has to run on the
    // same one. It is placed in slot 1, column 3, where the prefill of kind 'k' looks for the
    // number.
    regeln.open_und_add_zu_Datei("QC9", "qcwa.csv", "OE1XX", 3, 1);
    TContLog q = logQSO("OE1XX", 'e', 1);
    TContestFkt::SetRSTr("599", q);
    log.setRec(q);
    std::string loc;
    regeln.TrageDOKEin(rec, kopf, log, loc, "");
    EXPECT_EQ(TContestFkt::GetRSTr(log.getRecQSO()), "599QC9");
    EXPECT_EQ(dir.read("qcwa.csv"), "DL1ABC;Hans;QC123\nDK2XY;Eva;OP\n");
}

// A listener log keeps its second call in Call2: the heard station's member number from
// the list goes into its exchange only.
TEST_F(Vorbelegung, AListenersSecondCallStaysBesideTheListedMemberNumber) {
    KopfTabelle kopf;
    kopf.edit.typ = 'n';
    TContestRec rec;
    rec.ZweitRSTr = 16;
    // Without listener mode this kind also copies the number into Call2, as the IBFD case of the
    // table above shows with "I55"; here that would overwrite DK7AB.
    rec.SWLMode = true;
    TdbContest log(enumContest::eContestQSO, 7, eTreiberSQLite);
    TContLog q = logQSO("DL1ABC", 'b', 1);
    TContestFkt::SetRSTr("599", q);
    q.Call2 = "DK7AB";
    log.setRec(q);
    TContLogAlle regeln;
    std::string loc;
    regeln.TrageDOKEin(rec, kopf, log, loc, "");
    EXPECT_EQ(TContestFkt::GetRSTr(log.getRecQSO()), "599I55");
    EXPECT_EQ(log.getRecQSO().Call2.str(), "DK7AB");
}

TEST_F(Vorbelegung, NameAndQTHFromTheCallBookElseTheCallData) {
    struct Fall {
        const char* call;
        const char* name;
        const char* qth;
    };
    // Name and QTH come from one source together: the call book's DL3CB has a QTH but no name, so
    // both are taken from the call data, "Köln" and not "Aachen". DK9NO has a name in the call
    // book, which is enough for that entry to answer, with an empty QTH.
    const Fall faelle[] = {
        {"DL1ABC/P", "Hansjoachim", "Bonn"}, // the call book, by the base call
        {"DL3CB", "Fritz", "Köln"},          // no name in the call book: the call data
        {"DK2XY", "", ""},                   // the call data has neither
        {"DK9NO", "Otto", ""},
        {"OE1XX", "", ""},
    };
    TContLogAlle regeln;
    for (const Fall& f : faelle) {
        // Both texts start filled, so the empty results prove that the outputs are cleared when
        // nothing is found.
        std::string name = "vorher", qth = "vorher";
        regeln.GetNameQTH(f.call, name, qth);
        EXPECT_EQ(name, f.name) << f.call;
        EXPECT_EQ(qth, f.qth) << f.call;
    }
}

} // namespace
