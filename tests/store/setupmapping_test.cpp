// Between the settings records and the settings in memory: defaults from empty records,
// the time-zone rule, the regional field names, accessible mode, the pass-through of
// every byte this program does not map, and records that stay the same over a second
// load and save.
#include "base/globals.h"
#include "platform/clock.h"
#include "setup_doubles.h"
#include "setup_ranges.h"
#include "store/setupmapping.h"
#include "support/temp_dir.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// Copies the raw memory of a record, so two records can be compared byte for byte, including
// fields that no test names.
template <class R>
std::vector<std::uint8_t> bytes(const R& r) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(&r);
    return std::vector<std::uint8_t>(p, p + sizeof(R));
}

template <class R>
std::unique_ptr<R> leer() {
    return std::make_unique<R>(); // value-initialised: every byte zero
}

// Every byte from its position: colours, flags, counts and texts all get odd values.
template <class R>
std::unique_ptr<R> gemustert(unsigned saat) {
    auto r = std::make_unique<R>();
    auto* p = reinterpret_cast<std::uint8_t*>(r.get());
    // The values run from 1 to 251 and are never 0, so a byte that gets cleared always shows. With
    // seed 0, byte 0 is 1, byte 1 is 14 and byte 20 is 260 % 251 + 1 = 10. The pattern repeats
    // only after 251 bytes, because 13 and 251 have no common factor.
    for (std::size_t i = 0; i < sizeof(R); ++i) p[i] = static_cast<std::uint8_t>((i * 13 + saat) % 251 + 1);
    return r;
}

// Holds the doubles and a fixed clock for the load and save functions. Part of the settings lives
// in process-wide globals, which loading changes, so they get known values before each test.
struct SetupMapping : testing::Test {
    ReferenzDouble ref;
    FensterDouble fenster;
    // Has to stay below ref and fenster: members are initialised in the order of declaration, and
    // this one is built from both.
    SetupDienste dienste{ref, fenster};
    zv::FixedClock uhr;

    void SetUp() override {
        GlobDeutsch = 1;
        GlobUTCVersatz = -2;
        GlobLokalVersatz = 0;
        GlobUTCVonWindows = true;
        // Differs on purpose from the 0x2F7D2C0 that loading empty records produces, so a load
        // that leaves the global alone is noticed.
        GlobListenHintergrund = static_cast<std::int32_t>(0xFF00000Fu);
        GlobListenHintergrund2 = 0x800000;
        GlobListenColor1 = 0xFFFFFF;
        GlobListenColor2 = 0xEFFFFF;
        GlobListenSchriftColor = 0;
        uhr.time = {2024, 1, 15, 12, 0, 0, 0};
        // Minutes to add to local time to reach UTC, so one hour east of Greenwich is -60.
        uhr.bias = -60;
        uhr.dst = false;
        zv::setClock(&uhr);
    }
    void TearDown() override {
        // The clock is a member of the fixture and is destroyed with it, so the global pointer
        // must be dropped first.
        zv::setClock(nullptr);
        GlobDeutsch = 1;
        GlobUTCVersatz = -2;
        GlobLokalVersatz = 0;
        GlobUTCVonWindows = true;
    }

    // One program run: a fresh settings object loads the records and saves them back.
    void lauf(TSetupVo& rec, TSetupVoZus& zus, bool behalteLayoutstil = false) {
        // The new object makes sure that nothing reaches the save through leftover settings. The
        // globals and the doubles do carry over from one run to the next.
        auto s = std::make_unique<ToSetups>();
        SetupsAusRecords(*s, rec, zus, dienste);
        SetupsInRecords(*s, rec, zus, behalteLayoutstil, dienste);
    }
};

// The number of ranges is deduced from the array, so a table can grow without a change here.
// ASSERT leaves only this helper at the first differing byte; the test goes on with its next call.
// The index printed is the offset within the record.
template <class R, std::size_t N>
void erwarteUnberuehrt(const R& vorher, const R& nachher, const Bereich (&bereiche)[N]) {
    const auto a = bytes(vorher), b = bytes(nachher);
    for (const Bereich& x : bereiche)
        for (std::size_t i = x.von; i < x.von + x.laenge; ++i) ASSERT_EQ(a[i], b[i]) << "byte " << i;
}

} // namespace

TEST_F(SetupMapping, EmptyRecordsGiveTheDefaults) {
    auto rec = leer<TSetupVo>();
    auto zus = leer<TSetupVoZus>();
    auto s = std::make_unique<ToSetups>();
    SetupsAusRecords(*s, *rec, *zus, dienste);

    // A stored 0 counts as "not set" for these fields and is replaced, by 4 places and 100 percent
    // here.
    EXPECT_EQ(s->Weitere.AnzNachkomma, 4);
    EXPECT_EQ(s->Layout.ContScalei, 100);
    EXPECT_EQ(s->QSL.LastQSLsentExport, 'S');
    EXPECT_EQ(s->QSL.QSLsentAutoQSL, 'A');
    EXPECT_EQ(s->QSL.LastQSLsentDruck, 'S');
    EXPECT_EQ(s->QSL.QSLart[0].str(), "Papier");
    // No stored colour: the layout colours and the list colours keep their values.
    EXPECT_EQ(s->Layout.HGColor_gc, 0x2F7D2C0);
    EXPECT_EQ(s->Layout.MenueColor_gc, 0x2A66C50);
    EXPECT_EQ(s->Layout.EingCaptionPanelColor_gc, 0x55BFFF);
    EXPECT_EQ(s->FarbeStatEmpfang_gc, 0x220BCFF);
    EXPECT_EQ(GlobListenColor1, 0xFFFFFF);
    EXPECT_EQ(GlobListenColor2, 0xEFFFFF);
    // Unlike the two list colours, the list background does not keep its old value: it takes the
    // layout background, and the second one is derived from it with 30 percent, 0x315D2C0 with
    // this double.
    EXPECT_EQ(GlobListenHintergrund, 0x2F7D2C0);
    EXPECT_EQ(GlobListenHintergrund2, fenster.GetColorProzent_gc(0x2F7D2C0, 30));
    EXPECT_EQ(s->Layout.FontName, "Arial");
    EXPECT_EQ(s->Layout.FontSize, 9);
    // Stored the other way round: 0 in the record means 1 in memory.
    EXPECT_EQ(s->Layout.LayoutVo5, 1);
    EXPECT_EQ(s->Zusatzfelder.M[0].Name, "M1");
    EXPECT_TRUE(s->Zusatzfelder.M[0].vis);
    // The first extra field is visible without a stored flag, the seventh only when its flag is
    // set.
    EXPECT_FALSE(s->Zusatzfelder.M[6].vis);
    // Kept in the record as negated flags, so a zeroed record switches them on.
    EXPECT_TRUE(s->Animation.MitSchatten);
    EXPECT_TRUE(s->Animation.Flaggenlist);
    EXPECT_TRUE(s->Weitere.ZahlRechts);
    EXPECT_EQ(s->Weitere.DOK, "DOK");
    EXPECT_EQ(s->_GlobDOKDXCC, "DL");
    // Font scaling follows the system when neither it nor a font size is stored.
    fenster.fontScale = 0;
    SetupsAusRecords(*s, *rec, *zus, dienste);
    EXPECT_EQ(fenster.fontScale, 1);
    // Call suffixes 1..9 stay with the prefix service when the record holds none.
    ref.suffixe[1].C.assign("P");
    SetupsAusRecords(*s, *rec, *zus, dienste);
    EXPECT_EQ(ref.suffixe[1].C.str(), "P");
    // Suffix 10 comes from the extra record and is empty there; the protection of existing values
    // is checked for 1 only.
    EXPECT_EQ(ref.suffixe[10].C.str(), "");
}

// The offset is the clock's bias in whole hours, with the bias's sign: 300 / 60 = 5, and -330 / 60
// = -5 because integer division cuts toward zero.
TEST_F(SetupMapping, UtcOffsetFollowsTheTimeZoneWhenAutomatic) {
    struct Fall {
        // Any value but 0 switches the automatic on; 1 and 255 are both tried.
        std::uint8_t utcauto;
        int bias;
        std::int32_t erwartet;
    };
    const Fall faelle[] = {
        {255, -60, -1},  // central Europe in winter
        {1, -120, -2},   // central Europe in summer
        {255, 300, 5},   // five hours behind UTC
        {255, -330, -5}, // half hours are cut toward zero
        {0, -120, 7},    // switched off: the stored offset
    };
    for (const Fall& f : faelle) {
        auto rec = leer<TSetupVo>();
        auto zus = leer<TSetupVoZus>();
        // 7 is not the result of any automatic case below, so it can only show up when the stored
        // offset is used.
        rec->UTCDiff = 7;
        rec->LocalDiff = 3;
        rec->utcauto = f.utcauto;
        uhr.bias = f.bias;
        uhr.dst = f.bias == -120;
        auto s = std::make_unique<ToSetups>();
        SetupsAusRecords(*s, *rec, *zus, dienste);
        EXPECT_EQ(GlobUTCVersatz, f.erwartet) << f.bias;
        EXPECT_EQ(GlobUTCVonWindows, f.utcauto != 0);
        EXPECT_EQ(GlobLokalVersatz, 3);

        // Saving writes the offset in effect, so the stored 7 is replaced by -1 in the first case
        // and stays 7 only with the automatic off.
        SetupsInRecords(*s, *rec, *zus, false, dienste);
        EXPECT_EQ(+rec->UTCDiff, f.erwartet);
        // The plus turns the byte into an int, so a failure prints a number instead of a
        // character. Whatever was read as on is written as 255.
        EXPECT_EQ(+rec->utcauto, f.utcauto ? 255 : 0);
        EXPECT_EQ(+rec->LocalDiff, 3);
    }
}

// The own call is looked up for its country, and the country selects the names: DL, OE and HB9
// have their own name for the first field, only DL has one for the second, and other countries get
// the general words.
TEST_F(SetupMapping, RegionalFieldNamesFollowTheCountryOfTheOwnCall) {
    ref.dxccVonCall = {{"DL1ABC", "DL"}, {"OE3XYZ", "OE"}, {"HB9AA", "HB9"}, {"F5AB", "F"}};
    struct Fall {
        const char* call;
        const char *dxcc, *dok, *dokLang, *ldk, *ldkLang;
    };
    const Fall faelle[] = {
        {"DL1ABC", "DL", "DOK", "DOK/Gebiet1", "LDK", "LDK/Gebiet2"},
        {" OE3XYZ ", "OE", "ADL", "ADL/Gebiet1", "Gebiet2", "Gebiet2"},
        {"HB9AA", "HB9", "Kanton", "Kanton/Gebiet1", "Gebiet2", "Gebiet2"},
        {"F5AB", "F", "Gebiet1", "Gebiet1", "Gebiet2", "Gebiet2"},
        {"Q0UNBEKANNT", "DL", "DOK", "DOK/Gebiet1", "LDK", "LDK/Gebiet2"}, // not found: stays "DL"
    };
    for (const Fall& f : faelle) {
        auto rec = leer<TSetupVo>();
        auto zus = leer<TSetupVoZus>();
        rec->_call.assign(f.call);
        // Set to true before every load, because only then do a lookup with false and a true
        // afterwards prove both the switching off and the restoring.
        ref.menue = true;
        // Emptied per case, since exactly one lookup is expected in each. The list of calls is
        // left to grow and is read after the loop.
        ref.menueBeiSuche.clear();
        ref.datumBeiSuche.clear();
        auto s = std::make_unique<ToSetups>();
        SetupsAusRecords(*s, *rec, *zus, dienste);
        EXPECT_EQ(s->_GlobDOKDXCC, f.dxcc) << f.call;
        EXPECT_EQ(s->Weitere.DOK, f.dok) << f.call;
        EXPECT_EQ(s->Weitere.DOKLang, f.dokLang) << f.call;
        EXPECT_EQ(s->Weitere.LDK, f.ldk) << f.call;
        EXPECT_EQ(s->Weitere.LDKLang, f.ldkLang) << f.call;
        // Looked up today, with the choice window off, and the menu mode restored.
        ASSERT_EQ(ref.menueBeiSuche.size(), 1u);
        EXPECT_FALSE(ref.menueBeiSuche[0]);
        EXPECT_LE(ref.datumBeiSuche[0], 0);
        EXPECT_TRUE(ref.menue);
    }
    // Entry 1 belongs to the second case, whose call was stored as " OE3XYZ "; the blanks are gone
    // before the lookup.
    EXPECT_EQ(ref.gesuchteCalls[1], "OE3XYZ");
}

TEST_F(SetupMapping, AccessibleModeForcesTheFlagListOffAndKeepsItsStoredByte) {
    auto rec = leer<TSetupVo>();
    auto zus = leer<TSetupVoZus>();
    zus->blinde = 1;
    // Negated in the record, so 0 asks for the flag list, and the mode has to override it in
    // memory.
    rec->nflaggenindxccliste = 0; // flag list on
    auto s = std::make_unique<ToSetups>();
    SetupsAusRecords(*s, *rec, *zus, dienste);
    EXPECT_TRUE(s->Layout.Blinde);
    EXPECT_FALSE(s->Animation.Flaggenlist);
    SetupsInRecords(*s, *rec, *zus, false, dienste);
    // The list is off in memory, which would normally be saved as 255. The 0 shows that the field
    // is skipped in this mode, so the user's choice survives it.
    EXPECT_EQ(+rec->nflaggenindxccliste, 0);
    EXPECT_EQ(+zus->blinde, 255);

    // Out of accessible mode the flag goes back negated.
    s->Layout.Blinde = false;
    s->Animation.Flaggenlist = false;
    SetupsInRecords(*s, *rec, *zus, false, dienste);
    EXPECT_EQ(+rec->nflaggenindxccliste, 255);
}

// Loads one record pair with distinctive values, checks them in the settings, the globals and the
// doubles, then saves into the same records. The values are picked so that a default, a missed
// negation or a swapped field gives a different result.
TEST_F(SetupMapping, StoredValuesReachTheirSettings) {
    auto rec = leer<TSetupVo>();
    auto zus = leer<TSetupVoZus>();
    rec->HGColor = 0x123456;
    rec->SchriftColor = 0x10;
    rec->Listencolor1 = 0;
    rec->ListenColor2 = 0x2222;
    rec->ListenSchriftColor = 0x33;
    rec->MenueColor = 0x4444;
    rec->DesktopColor_ = 0x2CD9E87; // the old default background stands for the new one
    rec->LayoutVo5 = 1;
    rec->FStatBestaetigt = 0x55;
    // Negated flags are tried with 1 and with 255; both have to read as off, and both come back as
    // 255.
    rec->nMitSchatten = 1;
    rec->nAnimPos = 255;
    rec->cwton = 7;
    rec->nZeigeVELMARlex = 1;
    rec->HauptWinLeft = -20;
    // Too large for a signed 16-bit number, where it would turn negative, while the left edge
    // above has to keep its sign.
    rec->HauptWinWidth = 60000;
    rec->HGName.assign("bild.jpg");
    rec->AnzNachkomma = 2;
    // A blank counts as "not set" and gives the default S; the Y in the next line is kept.
    rec->LastQSLsentDruck = ' ';
    rec->LastQSLsentExport = 'Y';
    rec->VNName.assign("Erika");
    rec->eiglocator.assign("JN58TD");
    rec->vldk.assign("ABC");
    zus->ContScaleI = 130;
    zus->nContScaleListe = 1;
    zus->AllFontName.assign("Segoe UI");
    zus->AllFontSize = 11;
    // Together with the stored font size this 0 is a real choice; only without a size does loading
    // turn scaling on.
    zus->fontscalevonwindows = 0;
    zus->nLockwindow = 3;
    zus->nzahlrechts = 255;
    zus->nGlobusZeigen = 1;
    zus->M7_1.assign("Feld7");
    zus->M7vis = 1;
    zus->M2nvis = 1;
    zus->L3auto = 1;
    zus->L10schreibw = 4;
    zus->QSLart[0].assign("Karte");
    // Five bytes with a zero in the middle. Reading must not stop there: X, Q and Z are appended
    // to the built-in JjYyV, the zero is skipped, and j is not added a second time. That gives
    // JjYyVXQZ.
    std::memcpy(zus->QSLb, "XjQ\0Z", 5);
    zus->QSLfarbe[1] = 0x99;
    zus->AutoqslModi[5] = 1;
    zus->autoqslmodialle = 255;
    zus->CallbookName3.assign("Buch3");
    zus->qrzcom_pw.assign("pw-platzhalter");
    zus->nQRZscroll = 0;
    zus->UpdLetztPrefix = 154000;
    zus->UpdLetztCallAendDatum.assign("2024-01-02 03:04:05");
    zus->lotwimporteqslsc = 'R';
    zus->auswWertnicht3.assign("wert");
    zus->HTMLdialogeinstellung[20399] = 0xAB;
    zus->LabelRechtsSpaltenIndexe[51] = 9;

    auto s = std::make_unique<ToSetups>();
    SetupsAusRecords(*s, *rec, *zus, dienste);
    const ToSetupLayout& L = s->Layout;
    EXPECT_EQ(L.HGColor_gc, 0x123456);
    EXPECT_EQ(L.SchriftColor, 0x10);
    EXPECT_EQ(GlobListenColor2, 0x2222);
    // A stored 0 for the first list colour would otherwise leave the global at its previous value;
    // the second colour stands in when it is set.
    EXPECT_EQ(GlobListenColor1, 0x2222); // no first list colour: the second one
    EXPECT_EQ(GlobListenSchriftColor, 0x33);
    EXPECT_EQ(GlobListenHintergrund, 0x123456);
    EXPECT_EQ(L.MenueColor_gc, 0x4444);
    // Only the value in memory is translated. The record keeps the old colour, as the check after
    // saving shows.
    EXPECT_EQ(L.Hintergrund_gc, 0x2CF9F7F);
    EXPECT_EQ(L.LayoutVo5, 0);
    EXPECT_EQ(s->FarbeStatBestaetigt_gc, 0x55);
    EXPECT_FALSE(L.ZeigeVELMARLex);
    EXPECT_EQ(L.HauptWinLeft, -20);
    EXPECT_EQ(L.HauptWinWidth, 60000);
    EXPECT_EQ(L.Bildname, "bild.jpg");
    EXPECT_EQ(L.ContScalei, 130);
    EXPECT_TRUE(L.ContScaleFelder);
    EXPECT_FALSE(L.ContScaleListe);
    EXPECT_EQ(L.FontName, "Segoe UI");
    EXPECT_EQ(L.FontSize, 11);
    EXPECT_EQ(L.weitere.GlobusZeigen, 0);
    EXPECT_EQ(L.spalten.LabelRechtsSpaltenIndexe[51], 9);
    EXPECT_EQ(fenster.fontScale, 0); // a stored font size keeps scaling as stored
    EXPECT_TRUE(fenster.lockAus);
    EXPECT_FALSE(s->Animation.MitSchatten);
    EXPECT_FALSE(s->Animation.AnimPos);
    EXPECT_TRUE(s->Animation.CWTon);
    EXPECT_EQ(s->Weitere.AnzNachkomma, 2);
    EXPECT_FALSE(s->Weitere.ZahlRechts);
    EXPECT_EQ(s->Weitere.Upd.UpdLetztPrefix, 154000);
    EXPECT_EQ(s->Weitere.Upd.UpdLetztCallAendDatum, "2024-01-02 03:04:05");
    EXPECT_EQ(s->Weitere.lotwImport.eqslsc, 'R');
    EXPECT_EQ(s->Weitere.AuswWertnicht3.str(), "wert");
    EXPECT_EQ(s->Weitere.HTMLdialogEinstellung[20399], 0xAB);
    EXPECT_EQ(s->QSL.LastQSLsentDruck, 'S');
    EXPECT_EQ(s->QSL.LastQSLsentExport, 'Y');
    EXPECT_EQ(s->QSL.QSLart[0].str(), "Karte");
    EXPECT_EQ(s->QSL.QSLart[1].str(), "");
    EXPECT_EQ(s->QSL.BestaetigtZeichen, "JjYyVXQZ");
    EXPECT_EQ(s->QSL.QSLfarbe_gc[0], 0x220BCFF); // 0 keeps the default
    EXPECT_EQ(s->QSL.QSLfarbe_gc[1], 0x99);
    EXPECT_EQ(s->QSL.AutoQSLModi[5], 1);
    // Entry 6 was stored as 0 and reads as 255, while entry 5 keeps its own value of 1, also
    // through the save.
    EXPECT_EQ(s->QSL.AutoQSLModi[6], 255);
    EXPECT_EQ(s->Zusatzfelder.M[6].Name, "Feld7");
    EXPECT_TRUE(s->Zusatzfelder.M[6].vis);
    EXPECT_FALSE(s->Zusatzfelder.M[1].vis);
    EXPECT_EQ(s->Zusatzfelder.M[1].Name, "M2"); // empty stored name keeps the default
    EXPECT_TRUE(s->Zusatzfelder.L[2].auto_);
    EXPECT_EQ(s->Zusatzfelder.L[9].schreibweise, 4);
    // One stored name fills both of these fields.
    EXPECT_EQ(s->EigDaten.Name_, "Erika");
    EXPECT_EQ(s->EigDaten.VName.str(), "Erika");
    EXPECT_EQ(s->EigDaten.EigLoc.str(), "JN58TD");
    EXPECT_EQ(s->EigDaten.VLDK.str(), "ABC");
    EXPECT_EQ(s->Extern.Callbook.CallbookName3, "Buch3");
    EXPECT_EQ(s->Extern.Callbook.QRZcom_pw, "pw-platzhalter");
    EXPECT_TRUE(s->Extern.Callbook.QRZscroll);

    // And back: flags as 255 and 0, names cut to their fields.
    s->Zusatzfelder.L[0].Name = "EinSehrLangerName";
    s->Animation.StartCW = true;
    SetupsInRecords(*s, *rec, *zus, false, dienste);
    // Was stored as 7. Reading reduces a flag to on or off, so saving gives 255 and not the
    // original number.
    EXPECT_EQ(+rec->cwton, 255);
    EXPECT_EQ(+rec->nMitSchatten, 255);
    EXPECT_EQ(+rec->nAnimPos, 255);
    EXPECT_EQ(+rec->LayoutVo5, 1);
    EXPECT_EQ(+rec->HauptWinLeft, -20);
    EXPECT_EQ(+rec->DesktopColor_, 0x2CD9E87);
    EXPECT_EQ(+zus->startcw, 255);
    EXPECT_EQ(zus->L1_1.str(), "EinSehrLan");
    EXPECT_EQ(+zus->nLockwindow, 3); // not written back
    EXPECT_EQ(+zus->DiagrammColors, 255);
    EXPECT_EQ(zus->qrzcom_pw.str(), "pw-platzhalter");
    EXPECT_EQ(+zus->nzahlrechts, 255);
    EXPECT_EQ(+zus->AutoqslModi[5], 1);
}

// Suffixes are numbered from 1 in the service and from 0 in the records: entry k of the main
// record is suffix k + 1, entry k of the extra record is suffix k + 10. Entry 8 therefore lands in
// 9 and 18.
TEST_F(SetupMapping, CallSuffixesAndModesGoThroughTheirServices) {
    auto rec = leer<TSetupVo>();
    auto zus = leer<TSetupVoZus>();
    for (int k = 0; k < 9; ++k) {
        rec->CallSuffixe[k].C.assign("/" + std::to_string(k + 1));
        rec->CallSuffixe[k].D = static_cast<std::uint8_t>(k);
        // A reserve byte has to travel through the service as well, or saving would lose it.
        rec->CallSuffixe[k].reserve[1] = 0xC0;
        zus->CallSuffixe2[k].C.assign("S" + std::to_string(k + 10));
    }
    zus->ModiZus[12].assign("FT8,FT4");
    zus->EinzelModi[0].assign("JT65");
    // Slots 0 and 5 are filled and those between stay empty; loading skips the empty ones, so the
    // service gets a list of two.
    zus->EinzelModi[5].assign("MSK144");
    zus->Modertty.assign("RTY");
    zus->ModeAmtor.assign("");
    ref.amtor = "AMT";

    auto s = std::make_unique<ToSetups>();
    SetupsAusRecords(*s, *rec, *zus, dienste);
    EXPECT_EQ(ref.suffixe[1].C.str(), "/1");
    EXPECT_EQ(ref.suffixe[9].D, 8);
    EXPECT_EQ(ref.suffixe[9].reserve[1], 0xC0);
    EXPECT_EQ(ref.suffixe[18].C.str(), "S18");
    EXPECT_EQ(ref.modiZus[12], "FT8,FT4");
    EXPECT_EQ(ref.einzelModi, (std::vector<std::string>{"JT65", "MSK144"}));
    EXPECT_EQ(ref.rtty, "RTY");
    EXPECT_EQ(ref.amtor, "AMT"); // an empty stored name leaves the service's name

    // Saving reads them back; the single modes are emptied first.
    ref.suffixe[3].C.assign("/QR");
    // One mode instead of two: it goes into slot 0, and slot 5 must lose its old "MSK144" or the
    // mode would return at the next load.
    ref.einzelModi = {"Q65"};
    SetupsInRecords(*s, *rec, *zus, false, dienste);
    EXPECT_EQ(rec->CallSuffixe[2].C.str(), "/QR");
    EXPECT_EQ(zus->CallSuffixe2[8].C.str(), "S18");
    EXPECT_EQ(zus->EinzelModi[0].str(), "Q65");
    EXPECT_EQ(zus->EinzelModi[5].str(), "");
    // The record held no name here, so saving fills it from the name the service had kept.
    EXPECT_EQ(zus->ModeAmtor.str(), "AMT");
    EXPECT_EQ(zus->ModiZus[12].str(), "FT8,FT4");
}

TEST_F(SetupMapping, EveryByteNotMappedPassesThroughUnchanged) {
    // Two seeds, because a byte written by mistake could happen to equal the pattern in one run.
    for (unsigned saat : {0u, 77u}) {
        auto rec = gemustert<TSetupVo>(saat);
        auto zus = gemustert<TSetupVoZus>(saat + 5);
        // Copied beforehand, as the run writes into the same records it loaded.
        const auto recVorher = std::make_unique<TSetupVo>(*rec);
        const auto zusVorher = std::make_unique<TSetupVoZus>(*zus);
        lauf(*rec, *zus);
        erwarteUnberuehrt(*recVorher, *rec, kVoUnberuehrt);
        erwarteUnberuehrt(*zusVorher, *zus, kZusUnberuehrt);
    }
}

// The first save may change bytes, for example turn a flag of 1 into 255, so its result is the
// reference and not the input. Any setting whose stored form reads back differently makes the
// second save differ.
TEST_F(SetupMapping, ASecondLoadAndSaveLeavesBothRecordsByteIdentical) {
    // From empty records (the first start) and from records full of values.
    for (bool muster : {false, true}) {
        auto rec = muster ? gemustert<TSetupVo>(11) : leer<TSetupVo>();
        auto zus = muster ? gemustert<TSetupVoZus>(3) : leer<TSetupVoZus>();
        lauf(*rec, *zus);
        const auto rec1 = bytes(*rec);
        const auto zus1 = bytes(*zus);
        lauf(*rec, *zus);
        EXPECT_EQ(bytes(*rec), rec1) << muster;
        EXPECT_EQ(bytes(*zus), zus1) << muster;
    }
}

// Texts are written as the other programs sharing the records write them: the length
// byte and the characters, the bytes behind the text kept. So a record loaded and saved
// without a change keeps them already on the first save.
TEST_F(SetupMapping, TextsKeepTheBytesBehindThemOnTheFirstSave) {
    auto rec = gemustert<TSetupVo>(11);
    auto zus = gemustert<TSetupVoZus>(3);
    rec->HGName.assign("bild.jpg");
    zus->ImportPfad.assign("C:\\Log");
    zus->CallbookName3.assign("Buch3");
    zus->ModiZus[12].assign("FT8");
    const auto hg = rec->HGName;
    const auto pfad = zus->ImportPfad;
    const auto buch = zus->CallbookName3;
    const auto modi = zus->ModiZus[12];
    // Guards the test itself: position 20 lies behind the eight characters of the name, and if it
    // were 0 after the assignment, the comparison could not tell kept bytes from cleared ones.
    ASSERT_NE(hg.zeichen[20], 0);

    lauf(*rec, *zus);
    // Compares the whole field: length, characters and the bytes behind them.
    EXPECT_EQ(bytes(zvstring<255>(rec->HGName)), bytes(hg));
    EXPECT_EQ(bytes(zvstring<255>(zus->ImportPfad)), bytes(pfad));
    EXPECT_EQ(bytes(zvstring<10>(zus->CallbookName3)), bytes(buch));
    EXPECT_EQ(bytes(zvstring<100>(zus->ModiZus[12])), bytes(modi));
}

TEST_F(SetupMapping, FieldListWidthsAreWrittenBackAsRead) {
    auto rec = leer<TSetupVo>();
    auto zus = leer<TSetupVoZus>();
    for (int i = 0; i < 9; ++i) zus->FeldListeWidth[i] = 100 + i;
    auto s = std::make_unique<ToSetups>();
    SetupsAusRecords(*s, *rec, *zus, dienste);
    // Cleared between load and save, so the widths 100 to 108 can only come back from the settings
    // object.
    std::memset(zus->FeldListeWidth, 0, sizeof zus->FeldListeWidth);
    SetupsInRecords(*s, *rec, *zus, false, dienste);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(+zus->FeldListeWidth[i], 100 + i);
}

TEST_F(SetupMapping, KeepingTheLayoutStyleLeavesItsByte) {
    auto rec = leer<TSetupVo>();
    auto zus = leer<TSetupVoZus>();
    // Neither 0 nor 1, so a rewritten byte is recognisable. It loads as 1; saving with the keep
    // switch leaves the 7, saving without it writes the negated value 0.
    rec->LayoutVo5 = 7;
    auto s = std::make_unique<ToSetups>();
    SetupsAusRecords(*s, *rec, *zus, dienste);
    EXPECT_EQ(s->Layout.LayoutVo5, 1);
    SetupsInRecords(*s, *rec, *zus, true, dienste);
    EXPECT_EQ(+rec->LayoutVo5, 7);
    SetupsInRecords(*s, *rec, *zus, false, dienste);
    EXPECT_EQ(+rec->LayoutVo5, 0);
}

TEST_F(SetupMapping, LanguageFlagAboveOneBecomesOne) {
    auto rec = leer<TSetupVo>();
    auto zus = leer<TSetupVoZus>();
    // Loading normalises the global itself: 5 becomes 1, and 0 stays 0.
    GlobDeutsch = 5;
    auto s = std::make_unique<ToSetups>();
    SetupsAusRecords(*s, *rec, *zus, dienste);
    EXPECT_EQ(GlobDeutsch, 1);
    GlobDeutsch = 0;
    SetupsAusRecords(*s, *rec, *zus, dienste);
    EXPECT_EQ(GlobDeutsch, 0);
}

// Covers the step before the mapping, from a byte image of any length to a record. It runs without
// the fixture, so it sets the globals it needs and puts them back at the end.
TEST(SetupImage, ShortImageIsZeroFilledWithOneProtocolLineAndLongImageIsCut) {
    zvtest::TempDir dir(true);
    dir.write("protokoll.dat", "");
    GlobProtokollStatus = 0;
    GlobSetupsVorhanden = true;

    auto rec = std::make_unique<TSetupVo>();
    // Filled with 0x77 because a new record is zero already; only so do the zeros behind the short
    // image prove that the function wrote them.
    std::fill_n(reinterpret_cast<std::uint8_t*>(rec.get()), sizeof(TSetupVo), 0x77);
    std::vector<std::uint8_t> kurz(1000, 0x11);
    EXPECT_FALSE(SetupSatzAusBild(kurz.data(), kurz.size(), *rec));
    const auto b = bytes(*rec);
    EXPECT_TRUE(std::all_of(b.begin(), b.begin() + 1000, [](std::uint8_t x) { return x == 0x11; }));
    // The image supplies 1000 of 3530 bytes, so the remaining 2530 have to be zero.
    EXPECT_TRUE(std::all_of(b.begin() + 1000, b.end(), [](std::uint8_t x) { return x == 0; }));

    auto zus = std::make_unique<TSetupVoZus>();
    // Ten bytes more than the record holds: the surplus is dropped and the call still reports
    // success.
    std::vector<std::uint8_t> lang(sizeof(TSetupVoZus) + 10, 0x22);
    EXPECT_TRUE(SetupSatzAusBild(lang.data(), lang.size(), *zus));
    EXPECT_EQ(bytes(*zus), std::vector<std::uint8_t>(sizeof(TSetupVoZus), 0x22));
    EXPECT_EQ(SetupSatzBild(*zus).size(), sizeof(TSetupVoZus));

    auto va = std::make_unique<TSetupVa>();
    // A null pointer with length 0 is accepted as an image with nothing in it and reported like
    // any short one.
    EXPECT_FALSE(SetupSatzAusBild(nullptr, 0, *va));

    const std::string protokoll = dir.read("protokoll.dat");
    EXPECT_NE(protokoll.find("VOSETUP: 1000 von 3530 Bytes"), std::string::npos) << protokoll;
    EXPECT_NE(protokoll.find("VCSETUP: 0 von 5265 Bytes"), std::string::npos) << protokoll;
    // The image that was too long leaves no line; only the two short ones are logged, with the
    // bytes received and expected.
    EXPECT_EQ(protokoll.find("VOSETUP2"), std::string::npos);

    GlobSetupsVorhanden = false;
    GlobProtokollStatus = 0;
}
