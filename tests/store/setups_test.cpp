// A fresh settings object answers the defaults in every group.
#include "base/globals.h"
#include "base/texttable.h"
#include "store/setups.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The tests build ToSetups objects of their own and compare what the constructor leaves in each
// settings group, reached through the group getters or the public members. Further tests cover the
// resets, the translated default texts, the handling of the own call and the life of the one
// process-wide object. The default texts depend on GlobDeutsch and the text table, both shared by
// the process, so a test has to set them before it builds its object. The fixture therefore starts
// each of its tests in German, and afterwards restores German and empties the table, so that no
// translation reaches a later test.
struct FreshSetups : testing::Test {
    void SetUp() override { GlobDeutsch = 1; }
    void TearDown() override {
        GlobDeutsch = 1;
        zv::texttable::setEntriesForTest({});
    }
};

// Taking the array by reference lets the compiler deduce N, so the whole field is checked whatever
// its declared length; a bare pointer would not compile here.
template <std::size_t N>
bool alleNull(const std::uint8_t (&a)[N]) {
    return std::all_of(a, a + N, [](std::uint8_t b) { return b == 0; });
}

} // namespace

TEST_F(FreshSetups, Layout) {
    auto s = std::make_unique<ToSetups>();
    const ToSetupLayout& l = *s->getLayout();
    EXPECT_FALSE(l.Blinde);
    EXPECT_EQ(l.HGStretch, 255);
    EXPECT_EQ(l.HGStandard, 255);
    EXPECT_EQ(l.LayoutVo5, 1);
    EXPECT_EQ(l.LayoutNr, 0);
    EXPECT_TRUE(l.ZeigeVELMARLex);
    EXPECT_FALSE(l.ZeigeLBName);
    EXPECT_EQ(l.HauptWinTop + l.HauptWinLeft + l.HauptWinState + l.HauptWinWidth + l.HauptWinHeight, 0);
    EXPECT_EQ(l.Bildname, "");
    EXPECT_FALSE(l.EigBild);
    EXPECT_EQ(l.FontName, "Arial");
    EXPECT_EQ(l.FontSize, 9);
    EXPECT_EQ(l.ContScalei, 0);
    EXPECT_FALSE(l.ContScaleFelder);
    // Colours.
    EXPECT_EQ(l.Listencolor2, 0xFFFFFF);
    EXPECT_EQ(l.ListenColor1, 0xEFFFFF);
    EXPECT_EQ(l.ListenSchriftColor, 0);
    EXPECT_EQ(l.UeberschriftColor, 0xFFFF);
    EXPECT_EQ(l.HGColor_gc, 0x2F7D2C0);
    EXPECT_EQ(l.SchriftColor, 0xFFFFFF);
    EXPECT_EQ(l.Hintergrund_gc, 0x2CF9F7F);
    EXPECT_EQ(s->HintergrundColor_gc(), 0x2CF9F7F);
    EXPECT_EQ(l.MenueColor_gc, 0x2A66C50);
    EXPECT_EQ(l.EingCaptionPanelColor_gc, 0x55BFFF);
    EXPECT_EQ(l.EingPanelColor_gc, 0xFFFFFF);
    EXPECT_EQ(l.EingSchriftColor_gc, 0);
    EXPECT_EQ(l.SchalterColor_gc, 0xAADFFF);
    EXPECT_TRUE(alleNull(l.spalten.XMASSpalten));
    // Separate from the GlobusZeigen flag of the animation group, which starts switched on.
    EXPECT_EQ(l.weitere.GlobusZeigen, 0);

    // The colour reset alone leaves the rest.
    s->getLayout()->HGColor_gc = 1;
    // 12 differs from the default of 9, so a reset that also touched the font would show up below.
    // The writes go through the getter and the checks read the Layout member, which also proves
    // that the getter hands out the live group.
    s->getLayout()->FontSize = 12;
    s->resetLayoutFarben();
    EXPECT_EQ(s->Layout.HGColor_gc, 0x2F7D2C0);
    EXPECT_EQ(s->Layout.FontSize, 12);
}

TEST_F(FreshSetups, ExternAndDirsAreEmpty) {
    auto s = std::make_unique<ToSetups>();
    const ToSetupExtern& x = *s->getExtern();
    EXPECT_EQ(x.Callbook.CallbookName2, "");
    EXPECT_EQ(x.Callbook.QRZcom_user, "");
    EXPECT_FALSE(x.Callbook.CallbookWeb5);
    EXPECT_FALSE(x.Callbook.QRZscroll);
    EXPECT_FALSE(x.Web.https_alle);
    EXPECT_EQ(x.Programme.VEZARAZizudiPfadDaten, "");
    EXPECT_FALSE(x.Programme.NutzeVELMARAtlas3);

    const ToSetupDirs d = s->getDirs();
    // The pointers lead into the named object d, which has to outlive the loop below.
    const std::string* ordner[] = {&d.DirDaten,      &d.DirEinstellungen, &d.DirLogbuch,         &d.DirStatistik,
                                   &d.DirBackup,     &d.DirHilfe,         &d.DirContest,         &d.DirExport,
                                   &d.DirDiplom,     &d.DirWAV,           &d.DirTemp,            &d.DirEMailQSL,
                                   &d.DirUpdate,     &d.DirImport,        &d.DirBildertauschQSL, &d.DirEQSLKarten,
                                   &d.DirBildertauschOP, &d.DirEtc,       &d.DirLotW,            &d.AutobackupPfad};
    for (const std::string* o : ordner) EXPECT_EQ(*o, "");
    EXPECT_EQ(s->DirDaten(), "");
    EXPECT_EQ(s->DirTemp(), "");
}

TEST_F(FreshSetups, QSL) {
    auto s = std::make_unique<ToSetups>();
    const ToSetupQSL& q = *s->getQSL();
    EXPECT_EQ(q.QSLart[0].str(), "Papier");
    EXPECT_EQ(q.QSLart[1].str(), "LotW");
    EXPECT_EQ(q.QSLart[2].str(), "EQSL");
    EXPECT_EQ(q.QSLart[3].str(), "");
    // The explicit length of 5 keeps the zero bytes in the comparison: three slots are filled and
    // the last two must be zero. Without it both strings would end at the first zero, and leftover
    // bytes behind it would go unnoticed.
    EXPECT_EQ(std::string(q.QSLbestaetigt, 5), std::string("JLE\0\0", 5));
    EXPECT_EQ(std::string(q.QSLversenden, 5), std::string("J\0\0\0\0", 5));
    EXPECT_EQ(std::string(q.QSLgesendet, 5), std::string("SLE\0\0", 5));
    EXPECT_EQ(std::string(q.QSLempfangen, 5), std::string("YY\0\0\0", 5));
    EXPECT_EQ(q.QSLfarbe_gc[0], 0x220BCFF);
    EXPECT_EQ(q.QSLfarbe_gc[2], 0x220BCFF);
    EXPECT_EQ(q.QSLfarbe_gc[3], 0);
    EXPECT_EQ(q.LastQSLsentExport, 'S');
    EXPECT_EQ(q.QSLsentAutoQSL, 'A');
    EXPECT_EQ(q.LastQSLsentDruck, 'S');
    EXPECT_EQ(q.BestaetigtZeichen, "JjYyV");
    EXPECT_TRUE(std::all_of(q.AutoQSLFelder, q.AutoQSLFelder + 19, [](std::uint8_t b) { return b == 0; }));
    EXPECT_EQ(q.AutoQSLQSOEing, 0);
    EXPECT_EQ(q.sQSLversendenDruck, "");
}

TEST_F(FreshSetups, Weitere) {
    auto s = std::make_unique<ToSetups>();
    const ToSetupWeitere& w = *s->getWeitere();
    EXPECT_EQ(w.GrossKlein, 4);
    EXPECT_EQ(w.AnzNachkomma, 4);
    EXPECT_EQ(w.ImportArt, 3);
    EXPECT_EQ(w.DOK, "DOK");
    EXPECT_EQ(w.DOKLang, "DOK/Gebiet1");
    EXPECT_EQ(w.LDK, "LDK");
    EXPECT_EQ(w.LDKLang, "LDK/Gebiet2");
    EXPECT_TRUE(w.FrageEnde);
    EXPECT_TRUE(w.ZahlRechts);
    EXPECT_TRUE(w.MonthKalender);
    EXPECT_FALSE(w.ZeigeKalender);
    EXPECT_FALSE(w.MitNull);
    EXPECT_EQ(w.KalenderSeitebeiStart, 0);
    EXPECT_EQ(w.ClustertabbeiStart, 0);
    EXPECT_EQ(w.ProjectNr, 0);
    EXPECT_EQ(w.Upd.UpdLetztPrefix, 0);
    EXPECT_EQ(w.AuswWertnur1.str(), "");
    EXPECT_TRUE(alleNull(w.HTMLdialogEinstellung));
    EXPECT_EQ(w.BandgrenzenIARU, 0);
}

TEST_F(FreshSetups, ZusatzfelderEigDatenAnimationAndSingleValues) {
    auto s = std::make_unique<ToSetups>();
    const ToSetupZusatzfelder z = s->getZusatzfelder();
    for (int k = 0; k < 10; ++k) {
        // Names count from 1 while the index counts from 0: k = 0 gives "M1" and k = 9 gives
        // "M10".
        EXPECT_EQ(z.M[k].Name, "M" + std::to_string(k + 1));
        EXPECT_EQ(z.L[k].Name, "L" + std::to_string(k + 1));
        // The first six fields start visible, so M6 (k = 5) is shown and M7 (k = 6) is hidden; the
        // same holds for the L fields.
        EXPECT_EQ(z.M[k].vis, k < 6) << k;
        EXPECT_EQ(z.L[k].vis, k < 6) << k;
        EXPECT_FALSE(z.L[k].auto_ || z.L[k].doc || z.L[k].link);
        EXPECT_EQ(z.M[k].Liste, "");
    }

    const ToSetupEigDaten& e = *s->getEigDaten();
    EXPECT_EQ(e.EigLoc.str(), "JO62MM");
    // The coordinates are the centre of the locator square JO62MM. Latitude: O gives 50, the digit
    // 2 adds 2, M adds 12 * 2.5 minutes, and half a square adds 1.25 minutes, which makes
    // 52.520833. Whoever changes the default locator has to change both numbers with it.
    EXPECT_DOUBLE_EQ(e.eigBreite, 52.520833);
    // Longitude in the same way: J gives 0, the digit 6 adds 12, M adds 12 * 5 minutes and half a
    // square 2.5 minutes, so 13.041667. The default is kept rounded to four places, and the
    // comparison is too strict to accept the longer value.
    EXPECT_DOUBLE_EQ(e.eigLaenge, 13.0417);
    EXPECT_EQ(e.CallPrefix.str(), "");
    EXPECT_EQ(e.Name_, "");
    EXPECT_EQ(e.SWLNr, "");
    EXPECT_EQ(e.VRufzeichen.str(), "");
    EXPECT_EQ(e.VLDK.str(), "");

    const ToSetupAnimation a = s->getAnimation();
    EXPECT_TRUE(a.AnimPos && a.AnimFlagge && a.StartMusik && a.Flaggenlist && a.HauptfensterWegbeiLE &&
                a.GlobusZeigen && a.LEListesofortaktualisieren && a.SatGrayline && a.MitSchatten);
    EXPECT_FALSE(a.CWTon || a.StartCW || a.GlobusAnimieren || a.keineFlaggenDatenedit || a.LEVerzoegerung ||
                 a.StartmitEditor || a.nSuchfeldSQL);
    EXPECT_EQ(a.CWSpeed, 1);

    EXPECT_FALSE(s->SetupAllg.initialisiert);
    EXPECT_EQ(s->FarbeStatEmpfang_gc, 0x220BCFF);
    EXPECT_EQ(s->FarbeStatBestaetigt_gc, 0x21DCD1D);
    EXPECT_EQ(s->_GlobDOKDXCC, "DL");
    EXPECT_EQ(s->globBrowColorvo5_gc, 0xE9E9E9);
    EXPECT_EQ(s->GetGlobCall(false, false), "");
    EXPECT_FALSE(s->DomainHTTPS(true, false).empty());
    // Only equality between the two flag combinations is required, so the domain text itself can
    // change without breaking this test.
    EXPECT_EQ(s->DomainHTTPS(true, false), s->DomainHTTPS(false, true));
}

TEST_F(FreshSetups, DefaultTextsFollowTheLanguage) {
    // An entry holds the German text, the separator and then its replacement. Even the single
    // letter J has one, because the yes mark stored in the QSL fields is translated too.
    zv::texttable::setEntriesForTest({"Papier---;---Paper", "J---;---Y", "Gebiet1---;---Area1",
                                      "DOK/Gebiet1---;---DOK/Area1"});
    // Has to come before the object is built, since the defaults are filled in with the language
    // valid at that moment.
    GlobDeutsch = 0;
    auto s = std::make_unique<ToSetups>();
    EXPECT_EQ(s->QSL.QSLart[0].str(), "Paper");
    EXPECT_EQ(s->QSL.QSLbestaetigt[0], 'Y');
    EXPECT_EQ(s->QSL.QSLversenden[0], 'Y');
    // The table has no entry for S, so the letter stays the same as in German.
    EXPECT_EQ(s->QSL.QSLgesendet[0], 'S');
    EXPECT_EQ(s->Weitere.DOKLang, "DOK/Area1");
}

TEST_F(FreshSetups, ResetsRestoreOneGroup) {
    auto s = std::make_unique<ToSetups>();
    s->getWeitere()->AnzNachkomma = 2;
    s->getEigDaten()->EigLoc.assign("JN58TD");
    s->getExtern()->Callbook.CallbookName2 = "cb";
    s->getExtern()->Programme.LotWTQSLPfad = "x";
    // The narrow reset runs first: it must empty the callbook name and spare the program path next
    // to it. After the full reset both would be empty and the difference could no longer be seen.
    s->ResetAllgExternCallbook();
    EXPECT_EQ(s->Extern.Callbook.CallbookName2, "");
    EXPECT_EQ(s->Extern.Programme.LotWTQSLPfad, "x");
    s->ResetSetupAllg();
    EXPECT_EQ(s->Weitere.AnzNachkomma, 4);
    EXPECT_EQ(s->EigDaten.EigLoc.str(), "JO62MM");
    EXPECT_EQ(s->Extern.Programme.LotWTQSLPfad, "");
}

TEST(SetupsCall, GetGlobCallTrimsAndMakesAFileName) {
    auto s = std::make_unique<ToSetups>();
    s->GlobCall_.assign("  DL1ABC/P ");
    EXPECT_EQ(s->GetGlobCall(false, false), "DL1ABC/P");
    // Trimming comes with the file name form as well: the outer blanks vanish instead of turning
    // into underscores, and only the slash inside is replaced.
    EXPECT_EQ(s->GetGlobCall(true, true), "DL1ABC_P");
    // The doubled backslash is one character in the text. Slash, colon and backslash each become
    // one underscore, which gives OE_DL1A_B_C.
    s->GlobCall_.assign("OE/DL1A:B\\C");
    EXPECT_EQ(s->GetGlobCall(false, true), "OE_DL1A_B_C");
    s->GlobCall_.assign("\tDL2X\r");
    EXPECT_EQ(s->GetGlobCall(false, false), "DL2X");
    // A call of blanks alone yields an empty file name, so a caller that builds a path from it has
    // to expect that.
    s->GlobCall_.assign("   ");
    EXPECT_EQ(s->GetGlobCall(false, true), "");
}

TEST(SetupsCall, FuncGrossKleinPassesTheTextAlong) {
    auto s = std::make_unique<ToSetups>();
    // Covers the default of 4 and both ends of the byte range; the mixed-case text must come back
    // unchanged for each of them.
    for (std::uint8_t g : {0, 1, 4, 255}) {
        s->Weitere.GrossKlein = g;
        EXPECT_EQ(s->FuncGrossKlein("dl1Abc"), "dl1Abc");
        EXPECT_EQ(s->FuncGrossKleinPrim("dl1Abc", g), "dl1Abc");
    }
}

TEST(SetupsInstance, ExistsBetweenCreateAndFreeAndTellsTheProtocol) {
    // Any test before may have made the object (Setups() makes it when it is missing).
    FreigebenSetups();
    // Stops the test at once, because with an object left over the checks after ErzeugeSetups
    // would prove nothing.
    ASSERT_FALSE(GlobSetupsVorhanden);
    ErzeugeSetups();
    EXPECT_TRUE(GlobSetupsVorhanden);
    // 7 serves as a mark: a newly built object would answer the default 0 in the check below.
    Setups().Weitere.ProjectNr = 7;
    ErzeugeSetups(); // a second call keeps the object
    EXPECT_EQ(Setups().Weitere.ProjectNr, 7);
    FreigebenSetups();
    // The flag is read here rather than Setups(), which would create the object again.
    EXPECT_FALSE(GlobSetupsVorhanden);
    // Freeing twice in a row is allowed and leaves the flag false.
    FreigebenSetups();
    EXPECT_FALSE(GlobSetupsVorhanden);
}
