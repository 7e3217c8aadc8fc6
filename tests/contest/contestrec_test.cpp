/*
 * Checks how TContestFkt::InitContestRec fills a rules record from the contest kind, the header
 * table's edit record, the clock and the own locator of the settings. A character that is no kind
 * yields only a common frame; kind 'j' adds the sprint's rules on top. With the last argument true
 * the call also positions the header table, stores the header with NutzeZus set and reports
 * failure by a message and a false result. The table double counts these steps, so the tests can
 * tell a skipped write from a failed one.
 */
#include "base/dates.h"
#include "base/texttable.h"
#include "contest/catalogue.h"
#include "contest/contestfkt.h"
#include "rules_support.h"
#include "support/seam_guard.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Each test starts with stored header 4 of kind 'j' and an identical edit record, so any
// difference between the two comes from the test or from the call under test.
class RulesRecord : public contesttest::RegelnTest {
protected:
    RulesRecord() : RegelnTest({2012, 8, 12, 14, 0, 0, 0}, -120) {} // UTC+2 in summer
    void SetUp() override {
        RegelnTest::SetUp();
        contesttest::setzeEigLoc("JO62MM");
        kopfTabelle.gespeichert.Nummer = 4;
        kopfTabelle.gespeichert.typ = 'j';
        kopfTabelle.edit = kopfTabelle.gespeichert;
    }
    void TearDown() override {
        RegelnTest::TearDown();
        // The settings outlive a single test, so a locator changed by one test would otherwise
        // reach the next.
        contesttest::setzeEigLoc("JO62MM");
    }
};

// The frame as every kind starts: zeros and empty texts but the four values it sets.
TContestRec rahmen(std::int32_t utcVersatz) {
    TContestRec r;
    r.UTCVersatz = utcVersatz;
    r.Drucken = Menge({1, 2, 3, 4, 5, 6, 7});
    r.MultiProAbweichendMulti4 = 4;
    return r;
}

// The sprint record's telling values, worked out from its rules (every one of them is
// checked field by field in TheSprintRecordFieldByField).
std::string sprintWerte(const TContestRec& r) {
    // Joins the values into one string so that the header tests can compare whole records at a
    // glance. It indexes slot 3 of the modes, the one that depends on Teilnahmeart.
    return r.Druckcaption + "|" + r.ModeArray[3] + "|" + std::to_string(r.Callbegrenzung) + "|" +
           std::to_string(r.ZweitRSTr) + "|" + r.sZweitRSTs.str() + "|" + std::string(1, r.BandArray[1]) + "|" +
           std::to_string(r.MultiPro) + "|" + std::to_string(r.UTCVersatz);
}
// Holds only for the fixture's starting state: JO62MM is the locator from SetUp, -2 is the bias
// -120 / 60, and FSK441 requires a Teilnahmeart other than 3.
const char* const kSprintWerte = "REZarivo-Contest|FSK441|2|6|JO62MM|k|1|-2";

TEST_F(RulesRecord, ACharacterThatIsNoKindGivesTheFrame) {
    for (char typ : {'0', '\0', 'x', '#'}) {
        TContestRec r;
        // The record is dirtied on purpose: the call must reset it completely, not just write its
        // own values over it.
        r.Callbegrenzung = 9; // left over from an earlier kind
        r.ModeArray[1] = "CW";
        EXPECT_TRUE(TContestFkt::InitContestRec(r, kopfTabelle, typ, false));
        EXPECT_TRUE(r == rahmen(-2)) << "kind " << int(typ);
    }
    EXPECT_EQ(kopfTabelle.gespeichert.NutzeZus, 0);
    EXPECT_EQ(rahmen(-2).Drucken.count(), 7u);
    EXPECT_TRUE(rahmen(-2).DruckEmpfohlen.none());
}

TEST_F(RulesRecord, UTCOffsetIsTheClockBiasInWholeHoursTowardZero) {
    // The bias is the minutes to add to local time to get UTC; the record's offset is
    // what becomes the program's UTC offset (hours to add to the local clock).
    struct Fall {
        int bias;
        std::int32_t stunden;
    };
    // The half hours tell truncation from rounding down: 210 / 60 = 3.5 gives 3, and -330 / 60 =
    // -5.5 gives -5, not -6.
    for (const Fall& f : {Fall{-120, -2}, Fall{-60, -1}, Fall{0, 0}, Fall{210, 3}, Fall{-330, -5}}) {
        uhr.bias = f.bias;
        TContestRec r;
        TContestFkt::InitContestRec(r, kopfTabelle, 'j', false);
        EXPECT_EQ(r.UTCVersatz, f.stunden) << "bias " << f.bias;
    }
}

TEST_F(RulesRecord, TheSprintRecordFieldByField) {
    TContestRec r;
    ASSERT_TRUE(TContestFkt::InitContestRec(r, kopfTabelle, 'j', false));

    EXPECT_EQ(r.Druckcaption, "REZarivo-Contest");
    EXPECT_EQ(r.imgtitelcaption, "VELMAR REZARIVO");
    EXPECT_EQ(r.Progname, "Velmar REZarivo Version 2012-1.0");
    EXPECT_EQ(r.copyrightcaption.rfind("Velmar REZarivo Version 2012-1.0", 0), 0u);
    // The version text is 32 characters long and contains "2012" itself; searching from index 32
    // demands a second year behind it.
    EXPECT_NE(r.copyrightcaption.find("2012", 32), std::string::npos);
    EXPECT_EQ(r.Hilfeindex, 500010401);

    EXPECT_EQ(r.DatumVon, "12.08.2012");
    EXPECT_EQ(r.Datumbis, "13.08.2012");
    EXPECT_EQ(r.zeitvon, "12:00:00");
    EXPECT_EQ(r.zeitbis, "12:00:00");
    EXPECT_FALSE(r.ZeitBandAuto);
    EXPECT_TRUE(r.BandBisZeit == TContestRec{}.BandBisZeit);

    EXPECT_EQ(r.Kategorien[1], (TKategorie{"QRP (max. 1,5 KW ERP/2.5KW EIRP)", 0, ""}));
    EXPECT_EQ(r.Kategorien[2], (TKategorie{"QRO (> 1,5 KW ERP/12KW EIRP)", 0, ""}));
    EXPECT_EQ(r.Kategorien[3], (TKategorie{"TEAM (no power limitation)", 0, ""}));
    // The loops run to the last slot so that leftovers behind the filled entries are noticed as
    // well.
    for (std::size_t i = 4; i <= 20; ++i) EXPECT_EQ(r.Kategorien[i], TKategorie{});

    EXPECT_EQ(r.ModeArray[1], "CW");
    EXPECT_EQ(r.ModeArray[2], "SSB");
    EXPECT_EQ(r.ModeArray[3], "FSK441");
    for (std::size_t i = 4; i <= 100; ++i) EXPECT_EQ(r.ModeArray[i], "");
    EXPECT_EQ(r.BandArray[1], 'k'); // 2 m
    for (std::size_t i = 2; i <= 100; ++i) EXPECT_EQ(r.BandArray[i], '\0');
    EXPECT_EQ(r.Digimode, "");
    EXPECT_FALSE(r.SWLMode);

    EXPECT_EQ(r.ZweitRSTr, 6);
    EXPECT_EQ(r.ZweitRSTs, 6);
    EXPECT_EQ(r.RST2caption, "LOC");
    EXPECT_EQ(r.sZweitRSTs.str(), "JO62MM");
    EXPECT_EQ(r.DrittRSTr + r.ViertRSTr + r.DrittRSTs + r.ViertRSTs, 0);
    EXPECT_TRUE(r.sDrittRSTs.empty() && r.sViertRSTs.empty());
    EXPECT_EQ(r.RST3caption + r.RST4caption, "");

    EXPECT_EQ(r.Callbegrenzung, 2);
    EXPECT_TRUE(r.MultiSet.none());
    EXPECT_EQ(r.MultiPro, 1);
    EXPECT_EQ(r.MultiProAbweichendMulti4, 4);
    EXPECT_EQ(r.cMultiName + r.cmulti2name + r.cmulti3name + r.KennwortInRSTrMulti, "");

    const TContestRec leer;
    EXPECT_TRUE(r.DOKErlaubtArray == leer.DOKErlaubtArray && r.DistriktErlaubtArray == leer.DistriktErlaubtArray);
    EXPECT_TRUE(r.CallMultiErlaubtArray == leer.CallMultiErlaubtArray);
    EXPECT_TRUE(r.DOKMultiErlaubtArray == leer.DOKMultiErlaubtArray);
    EXPECT_TRUE(r.DistriktMultiErlaubtArray == leer.DistriktMultiErlaubtArray);
    EXPECT_TRUE(r.DOKPunkteArray == leer.DOKPunkteArray && r.DistriktPunkteArray == leer.DistriktPunkteArray);

    // Against the frame's 1 to 7 the sprint drops 3 and 7 and adds 10.
    EXPECT_EQ(r.Drucken, Menge({1, 2, 4, 5, 6, 10}));
    EXPECT_TRUE(r.DruckEmpfohlen.none());
    EXPECT_FALSE(r.SchalterAuswertungSichtbar);
    // A joined text is empty only if each of its parts is, so one comparison covers all eight
    // fields.
    EXPECT_EQ(r.CabrilloBand + r.CabrilloMode + r.CabrilloTransmitter + r.CabrilloName + r.CabrilloPower +
                  r.CabrilloAssi + r.CabrilloHinweis + r.CabrilloOperator,
              "");
    EXPECT_FALSE(r.nMultiMal || r.AlleSDOKalsMulti || r.MultiMalPunkteProBand || r.MultiSindPunkte || r.LfdNr000);
    EXPECT_EQ(r.UTCVersatz, -2);
}

TEST_F(RulesRecord, ATeamLogsOnlyCWAndSSB) {
    for (std::uint8_t art : {0, 1, 2, 3, 4}) {
        // Setting the edit record is enough here: without storing, the call does not position the
        // table, which would overwrite the edit record with the stored header.
        kopfTabelle.edit.Teilnahmeart = art;
        TContestRec r;
        TContestFkt::InitContestRec(r, kopfTabelle, 'j', false);
        EXPECT_EQ(r.ModeArray[1], "CW");
        EXPECT_EQ(r.ModeArray[2], "SSB");
        EXPECT_EQ(r.ModeArray[3], art == 3 ? "" : "FSK441") << "Teilnahmeart " << int(art);
    }
}

TEST_F(RulesRecord, TheSentLocatorIsTheOwnLocatorOfTheSettings) {
    contesttest::setzeEigLoc("");
    TContestRec r;
    TContestFkt::InitContestRec(r, kopfTabelle, 'j', false);
    EXPECT_TRUE(r.sZweitRSTs.empty());

    contesttest::setzeEigLoc("JN58TD");
    // The same record is filled again, so this also shows that the locator is read from the
    // settings at each call.
    TContestFkt::InitContestRec(r, kopfTabelle, 'j', false);
    EXPECT_EQ(r.sZweitRSTs.str(), "JN58TD");
}

TEST_F(RulesRecord, WithoutChangeTheStoredHeaderIsUntouched) {
    TContestRec r;
    ASSERT_TRUE(TContestFkt::InitContestRec(r, kopfTabelle, 'j', false));
    EXPECT_EQ(kopfTabelle.gespeichert.NutzeZus, 0);
    // Both counters only ever count up, so a sum of zero means neither positioning nor writing was
    // tried.
    EXPECT_EQ(kopfTabelle.positioniert + kopfTabelle.geschrieben, 0);
    EXPECT_NE(kopfTabelle.edit.NutzeZus, 0); // the edit record carries the block's header
}

TEST_F(RulesRecord, WithChangeTheHeaderIsStoredWithNutzeZusAndTheRecordIsTheSame) {
    TContestRec ohne, mit;
    TContestFkt::InitContestRec(ohne, kopfTabelle, 'j', false);
    // The edit record may differ from the stored header: positioning reloads it.
    kopfTabelle.edit = kopfTabelle.gespeichert;
    ASSERT_TRUE(TContestFkt::InitContestRec(mit, kopfTabelle, 'j', true));
    EXPECT_EQ(sprintWerte(ohne), kSprintWerte);
    EXPECT_EQ(sprintWerte(mit), kSprintWerte);
    EXPECT_EQ(kopfTabelle.geschrieben, 1);
    EXPECT_NE(kopfTabelle.gespeichert.NutzeZus, 0);

    // Apart from NutzeZus the stored header is what it was.
    TContestKopf erwartet = kopfTabelle.gespeichert;
    erwartet.NutzeZus = 0;
    TContestKopf vorher{};
    vorher.Nummer = 4;
    vorher.typ = 'j';
    // Comparing the bytes covers the whole header without naming its fields, so a field added
    // later is checked too.
    EXPECT_EQ(std::memcmp(&erwartet, &vorher, sizeof vorher), 0);
}

TEST_F(RulesRecord, AFailedHeaderWriteStillFillsTheRecordAndIsShown) {
    // Run through the text table so that the expected message matches in whichever language is
    // active.
    const std::string meldung = TextUebersetzen("Der Kopf des Contest-Logbuchs konnte nicht gespeichert werden.");
    kopfTabelle.schreibtNicht = true;
    zvtest::messages().expect(zv::seams::MessageKind::Error, false, meldung);
    TContestRec r;
    EXPECT_FALSE(TContestFkt::InitContestRec(r, kopfTabelle, 'j', true));
    // The record must be complete although the call returns false: a caller can go on with the
    // rules while the header stays unsaved.
    EXPECT_EQ(sprintWerte(r), kSprintWerte);
    EXPECT_EQ(kopfTabelle.gespeichert.NutzeZus, 0);

    // A header that cannot be found again is not written at all.
    kopfTabelle.schreibtNicht = false;
    kopfTabelle.findetNicht = true;
    zvtest::messages().expect(zv::seams::MessageKind::Error, false, meldung);
    TContestRec r2;
    EXPECT_FALSE(TContestFkt::InitContestRec(r2, kopfTabelle, 'j', true));
    EXPECT_EQ(sprintWerte(r2), kSprintWerte);
    EXPECT_EQ(kopfTabelle.geschrieben, 0);
    EXPECT_NE(kopfTabelle.edit.NutzeZus, 0); // the local header went back into the edit record
}

TEST_F(RulesRecord, SmallHelpersOfTheBlocks) {
    TContestKopf k{};
    EXPECT_EQ(Jahrestext(k), "2012"); // today's year when the header has no date
    k.DatumVon = ToDates::DMYtoDate(1, 3, 2019);
    EXPECT_EQ(Jahrestext(k), "2019");
    k.ODX = 7;
    EXPECT_EQ(ODXNull2(k), "07");
    EXPECT_EQ(ODXPad5(k), "    7");
    EXPECT_EQ(ODXText(k), "7");
    // Comes from the fixture's clock, not from the header, whose date is now in 2019.
    EXPECT_EQ(HeuteISO(), "2012-08-12");
    EXPECT_EQ(BandCode("80 m"), 'b');
    EXPECT_EQ(BandCode("70 cm"), 'l');
    // A text that is no known band gives the null character, the same value that marks an empty
    // slot in the band array.
    EXPECT_EQ(BandCode("7 m"), '\0');

    // Two letters are enough, and what follows them is not examined: "DH" alone passes.
    for (const char* call : {"DL1ABC", "DA0X", "DR2012", "DH"}) {
        k.Call = call;
        EXPECT_TRUE(KopfCallDeutsch(k)) << call;
    }
    // DI lies between the accepted DH and DL, and DS directly after DR, so a plain test for a
    // leading D would fail here; the one-letter and the empty call must be refused as well.
    for (const char* call : {"D", "DI1ABC", "DS1ABC", "OE1ABC", ""}) {
        k.Call = call;
        EXPECT_FALSE(KopfCallDeutsch(k)) << call;
    }
}

} // namespace
