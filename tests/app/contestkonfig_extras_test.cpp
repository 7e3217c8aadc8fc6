// The configuration dialog's extra question per contest kind, its evaluation table, its
// print and export menu, the station file's encodings, and a picture of the window. The
// logic is tested on the engine; the window where it lays out, binds or shows a menu.
#include "konfig_fixture.h"

#include "base/dates.h"
#include "base/texttable.h"
#include "contest/finalscore.h"
#include "output/ausgabefenster.h"
#include "reference/callbook.h"

#include <QCheckBox>
#include <QImage>
#include <QWidget>
#include <QPixmap>

#include <cstdlib>

using namespace konfigtest;
using namespace zv::vcl;

namespace {

// ---- extra fields ----------------------------------------------------------------------------------

TEST_F(Konfig, AgeShowsNinetyNineForNoneAndStoresTwoDigits) {
    TContestKopf k{};
    k.Name = "Alter";
    k.Call = "N0CALL";
    // ODX carries the answer to the extra question: the age here, a membership number for kinds
    // 'w' and '7' further down. -1 stands for no age given and comes out as "99" in the field.
    k.ODX = -1;
    k.Teilnahmeart = 1;
    const std::int32_t nr = lege('.', k);
    GlobUTCVersatz = 0;
    auto e = engine('.', 1);
    EXPECT_EQ(e->felder.jahre, "99");
    struct Fall {
        const char* text;
        std::int32_t odx;
    };
    // The way back: "07" is stored as 7, while "99" becomes -1 again. An entered age of 99
    // therefore can't be told from no age at all.
    for (const Fall& c : {Fall{"07", 7}, Fall{"99", -1}}) {
        e->felder.jahre = c.text;
        EXPECT_EQ(e->Speichern(TSpeicherAnlass::Beenden), TSpeicherErgebnis::Gespeichert);
        // The unary plus turns the field into a plain value, so the macro's reference parameters
        // bind to a copy and not to the record's member.
        EXPECT_EQ(+(gespeicherterKopf(nr).ODX), c.odx) << c.text;
    }
    // The loop ended on -1, so a real age is stored again; the dialog opened below must then pad 7
    // back to "07".
    e->felder.jahre = "07";
    EXPECT_EQ(e->Speichern(TSpeicherAnlass::Beenden), TSpeicherErgebnis::Gespeichert);
    // The dialog shows the age group with the stored age.
    auto f = oeffne('.', 1);
    ASSERT_TRUE(f->groupZusatz->Visible());
    EXPECT_EQ(f->eJahre->Text(), "07");
}

TEST_F(Konfig, MemberNumberTextsThatAreNoneStoreMinusOne) {
    TContestKopf k{};
    k.Name = "AGCW";
    k.Call = "N0CALL";
    k.Teilnahmeart = 1;
    const std::int32_t nr = lege('w', k);
    GlobUTCVersatz = 0;
    auto e = engine('w', 1);
    e->felder.dok = "A01";
    struct Fall {
        const char* text;
        std::int32_t odx;
        bool warnt;
    };
    // Four texts, four successful saves: a missing number never blocks storing. "NM" and the
    // unreadable "X1" give -1 silently, "" gives -1 with a warning, and "0815" loses its leading
    // zero and is stored as 815.
    for (const Fall& c : {Fall{"NM", -1, false}, Fall{"", -1, true}, Fall{"0815", 815, false}, Fall{"X1", -1, false}}) {
        if (c.warnt) zvtest::messages().expect(MessageKind::Warning, false, "AGCW membership");
        e->felder.jahre = c.text;
        EXPECT_EQ(e->Speichern(TSpeicherAnlass::Beenden), TSpeicherErgebnis::Gespeichert) << c.text;
        EXPECT_EQ(+(gespeicherterKopf(nr).ODX), c.odx) << c.text;
    }
    // The requests for focus add up over the four saves. Exactly one entry means that the empty
    // text alone sent the user back to the field.
    EXPECT_EQ(view.fokus, std::vector<TKonfigFeld>{TKonfigFeld::Jahre});
}

TEST_F(Konfig, CallDataFillsTheDigNumberOnlyWhileTheFieldShowsZero) {
    {
        // The inner block ends the callbook object's life before the engine does its own lookup of
        // the same call.
        TdbCall c(eCallHG, eTreiberSQLite, eDBFlushNein);
        c.Clear();
        c.SetCall("DL1ABC");
        c.SetDIG("1234");
        ASSERT_TRUE(c.Add(eDBAddStd));
    }
    auto e = engine('7', 0);
    TKonfigFelder& m = e->felder;
    ASSERT_EQ(m.jahre, "0");
    m.call = "DL1ABC";
    e->CallVerlassen();
    EXPECT_EQ(m.jahre, "1234");
    // A number typed by the operator stays; an unknown call leaves 0.
    m.jahre = "77";
    e->CallVerlassen();
    EXPECT_EQ(m.jahre, "77");
    // Back to "0", so that the lookup may fill the field again; what keeps it at "0" this time is
    // the unknown call, not a typed number.
    m.jahre = "0";
    m.call = "DL9ZZZ";
    e->CallVerlassen();
    EXPECT_EQ(m.jahre, "0");
    // A header that has its number already is not looked up.
    TContestKopf k = kopf->getRecKopf();
    // The call is the one that gave 1234 above and the field shows "0" again; the number in the
    // header is what differs. The lookup thus has two conditions: "0" in the field and no number
    // in the header.
    k.ODX = 5;
    kopf->setRec(k);
    m.call = "DL1ABC";
    e->CallVerlassen();
    EXPECT_EQ(m.jahre, "0");
    // The dialog's field takes the number when the call field is left.
    auto f = oeffne('7', 0);
    f->eCall_->SetValue("DL1ABC");
    f->eCall_Exit();
    EXPECT_EQ(f->eJahre->Text(), "1234");
}

TEST_F(Konfig, DistrictUDokAnswersYes) {
    struct Fall {
        const char* dok;
        std::uint8_t gespeichert;
        bool ja;
    };
    // "U12" and "Z44" both answer yes, so the test is not simply for a leading U. "A01" answers no
    // by itself, but a stored 255 wins over the DOK and keeps the answer at yes.
    for (const Fall& c : {Fall{"U12", 0, true}, Fall{"Z44", 0, true}, Fall{"A01", 0, false}, Fall{"A01", 255, true}}) {
        SCOPED_TRACE(c.dok);
        // The DOK comes from the station's own data, not from the header, and has to be in place
        // before the engine is opened, because the answer is already there after opening.
        Setups().getEigDaten()->VDOK.assign(c.dok);
        TContestKopf k{};
        k.eigenbau = c.gespeichert;
        k.Teilnahmeart = 1;
        lege('U', k);
        auto e = engine('U', 1);
        EXPECT_EQ(e->felder.frageJa, c.ja);
        // The two answers are separate flags; checking both makes sure that they stay opposite and
        // that neither case leaves the question open.
        EXPECT_EQ(e->felder.frageNein, !c.ja);
    }
    // Typing a district U DOK in the dialog ticks "ja".
    Setups().getEigDaten()->VDOK.assign("A01");
    TContestKopf k{};
    k.Teilnahmeart = 1;
    lege('U', k);
    auto f = oeffne('U', 1);
    ASSERT_TRUE(f->GroupFrage->Visible());
    // Without this check a box ticked since opening would pass for the effect of the typing below.
    ASSERT_FALSE(f->eHMja->Checked());
    // Setting the text is enough to tick the box. The call field above differs: its lookup runs
    // when the field is left.
    f->eDOK->SetValue("U05");
    EXPECT_TRUE(f->eHMja->Checked());
}

TEST_F(Konfig, NavalMemberNumberWarnsExceptForCategorySix) {
    // The elements are spelled as std::uint8_t so that the list has one type and the value goes
    // into the header without narrowing.
    for (std::uint8_t art : {std::uint8_t{6}, std::uint8_t{1}}) {
        TContestKopf k{};
        k.Name = "Naval";
        k.Call = "N0CALL";
        k.DatumVon = k.DatumBis = ToDates::DMYtoDate(1, 3, 2021);
        k.Teilnahmeart = art;
        const std::int32_t nr = lege('i', k);
        GlobUTCVersatz = 0;
        auto e = engine('i', 1);
        e->felder.jahre = "";
        if (art != 6) zvtest::messages().expect(MessageKind::Warning, false, "Naval membership");
        // The cast to int makes the failure text show a number; a std::uint8_t would be streamed
        // as a character.
        EXPECT_EQ(e->Speichern(TSpeicherAnlass::Beenden), TSpeicherErgebnis::Gespeichert) << int(art);
        EXPECT_EQ(+(gespeicherterKopf(nr).Teilnahmeart), art);
    }
}

TEST_F(Konfig, ProgramOptionsShowTheirWholeCaptions) {
    TContestKopf k{};
    k.Teilnahmeart = 1;
    lege('j', k);
    auto f = oeffne('j', 1);
    TEingContestStd& d = *f;
    for (zv::vcl::TCheckBox* b : {d.edatumauto, d.ezeitauto, d.eaktrsts, d.eaktrstr, d.eBandauto, d.crstsnichtsperren,
                                  d.cPrefixmenue, d.cwebabfrageLoc, d.cwebabfrageName}) {
        auto* w = qobject_cast<QCheckBox*>(b->Widget());
        ASSERT_NE(w, nullptr);
        // sizeHint is the width Qt wants for the indicator and the whole text. A box laid out
        // narrower than that would cut its caption off, for instance after a longer translation.
        EXPECT_LE(w->sizeHint().width(), b->Width()) << b->Caption();
    }
}

// ---- evaluation table -------------------------------------------------------------------------------

TEST_F(Konfig, SprintEvaluationShowsOneTwoMetreRowAndThePointsAsScore) {
    TContestKopf k{};
    k.Teilnahmeart = 1;
    k.NutzeZus = 1;
    TContestKopfZus z{};
    z.datzusQSO[0] = 2;
    z.datzusPunkte[0] = 1150;
    lege('j', k, z);
    auto entwurf = oeffne('j', 1);
    const int punkteOben = entwurf->lePunkte[0]->Top();
    // The table is the log's score; the sprint's DOK field is captioned as what it holds.
    EXPECT_EQ(entwurf->GroupAuswertung->Caption(), "Score");
    EXPECT_EQ(entwurf->leDOK->Caption(), "DOK");
    EXPECT_TRUE(entwurf->leQSO[0]->Visible());
    EXPECT_EQ(entwurf->lQSO[0]->Caption(), "2 m");
    for (std::size_t j = 1; j < 7; ++j) EXPECT_FALSE(entwurf->leQSO[j]->Visible()) << j;
    EXPECT_FALSE(entwurf->leMulti[0]->Visible());
    EXPECT_FALSE(entwurf->Label11->Visible());
    // Counts and points are padded to five characters, so "2" gets four leading spaces and "1150"
    // one; this keeps the column aligned.
    EXPECT_EQ(entwurf->leQSO[0]->Caption(), "    2");
    EXPECT_EQ(entwurf->lePunkte[0]->Caption(), " 1150");
    EXPECT_EQ(entwurf->lQSOtotal->Caption(), "2 QSO");
    // With no multipliers in this contest there is no product to spell out, so both intermediate
    // totals stay empty and the final line repeats the plain 1150 points.
    EXPECT_EQ(entwurf->lMultitotal->Caption(), "");
    EXPECT_EQ(entwurf->lpunktetotal->Caption(), "");
    EXPECT_EQ(entwurf->lpunktegesamt->Caption(), "1150 " + TextUebersetzen("Pkt."));
    // The points block stands 120 design pixels higher than the multiplier-per-band layout.
    EXPECT_EQ(entwurf->lePunkte[0]->Top(), entwurf->leMulti[0]->Top());
    EXPECT_EQ(entwurf->Label30->Top(), entwurf->Label24->Top());
    (void)punkteOben;
}

TEST_F(Konfig, TenthsKindShowsItsPointsWithAComma) {
    TContestKopf k{};
    k.Teilnahmeart = 1;
    k.NutzeZus = 1;
    TContestKopfZus z{};
    z.datzusQSO[0] = 3;
    z.datzusPunkte[0] = 1234;
    z.datzusMulti[0] = 2;
    lege('R', k, z);
    // The engine is a temporary that is gone at the end of this statement; the evaluation is kept
    // by value and outlives it.
    const TKonfigAuswertung a = engine('R', 1)->Auswertung();
    EXPECT_EQ(a.punkte[0], " 123,4");
    // Two multipliers times 1234 tenths: 246,8 points.
    EXPECT_EQ(a.gesamt, ZehntelText(2468) + " " + TextUebersetzen("Pkt."));
    // The comparison above uses ZehntelText on its expected side and would follow a change in that
    // function. The literal pins the result itself: 2468 tenths, with a comma and padded to seven
    // characters.
    EXPECT_EQ(a.gesamt.substr(0, 7), "  246,8");
}

TEST_F(Konfig, EvaluationTotalsFollowTheSharedScore) {
    // A contest with multipliers per band: 120 points and 30 multipliers give 3600.
    TContestKopf k{};
    k.Teilnahmeart = 1;
    k.NutzeZus = 1;
    TContestKopfZus z{};
    z.datzusQSO[0] = 40, z.datzusQSO[1] = 20;
    z.datzusPunkte[0] = 80, z.datzusPunkte[1] = 40;
    z.datzusMulti[0] = 20, z.datzusMulti[1] = 10;
    lege('1', k, z);
    const TKonfigAuswertung f = engine('1', 1)->Auswertung();
    // Both factors are summed over the bands before they are multiplied: (80 + 40) x (20 + 10) =
    // 3600. Multiplying band by band would give 80 x 20 + 40 x 10 = 2000, which is the rule of
    // kind 'Z' below.
    EXPECT_EQ(f.multiTotal, "30 Multi x");
    EXPECT_EQ(f.punkteTotal, "120 " + TextUebersetzen("Punkte") + " =");
    EXPECT_EQ(f.gesamt, "3600 " + TextUebersetzen("Pkt."));

    // Points without a multiplier yet: shown as 1 multiplier, the points as score.
    TContestKopfZus leer{};
    leer.datzusQSO[0] = 250;
    leer.datzusPunkte[0] = 250;
    lege('1', k, leer);
    const TKonfigAuswertung g = engine('1', 1)->Auswertung();
    EXPECT_EQ(g.multiTotal, "1 Multi x");
    EXPECT_EQ(g.gesamt, "250 " + TextUebersetzen("Pkt."));

    // Multipliers per band times that band's points: 10 x 100 + 50 = 1050.
    TContestKopfZus proBand{};
    // The second band has points but no multiplier and still counts its 50 once. Sums multiplied
    // as for kind '1' would give 150 x 10 = 1500 instead of 1050.
    proBand.datzusPunkte[0] = 100, proBand.datzusMulti[0] = 10;
    proBand.datzusPunkte[1] = 50;
    lege('Z', k, proBand);
    const TKonfigAuswertung h = engine('Z', 1)->Auswertung();
    EXPECT_EQ(h.gesamt, "1050 " + TextUebersetzen("Pkt."));
    // A points total next to a multiplier total would suggest a product that is not the score
    // here, so the line is hidden.
    EXPECT_FALSE(h.punkteTotalSichtbar);

    // The weighted kind: one multiplier on each of the first five rows counts 4+3+2+2+2.
    TContestKopfZus gewichtet{};
    // The comma joins both assignments into the one loop body. Five rows of 2 points make 10
    // points, and 13 weighted multipliers x 10 give the 130 expected below.
    for (int i = 0; i < 5; ++i) gewichtet.datzusMulti[i] = 1, gewichtet.datzusPunkte[i] = 2;
    k.NutzeZus = 1;
    lege('\x03', k, gewichtet);
    const TKonfigAuswertung w = engine('\x03', 1)->Auswertung();
    EXPECT_EQ(w.multiTotal, "13 Multi x");
    EXPECT_EQ(w.gesamt, "130 " + TextUebersetzen("Pkt."));
}

// ---- print and export menu ---------------------------------------------------------------------------

TEST_F(Konfig, SprintMenuEnablesExactlyItsPrintoutsAndFiles) {
    TContestKopf k = sprintKopf();
    lege('j', k);
    GlobUTCVersatz = 0;
    auto f = oeffne('j', 1, true);
    f->memogroupzusatz3->Lines().Assign({"IC-9700"});
    // With MenueZeigen off, the click returns with the items already switched, so their state can
    // be read without a menu open on the screen.
    f->MenueZeigen = false;
    f->btnDruckClick();
    TEingContestStd& d = *f;
    const std::pair<TMenuItem*, bool> erwartet[] = {
        {d.DruckCabrillo, false},       {d.DruckSTF, false},         {d.DruckEDI, false},
        {d.ELogGesamtdatei1, true},     {d.DruckELogDeckblatt, true}, {d.DruckELogListe, true},
        {d.DruckEBandliste, true},      {d.DruckEMultiliste, false},  {d.DruckADIF, true},
        {d.DruckCSV, true},             {d.DruckPapierDeckblatt, true}, {d.DruckPapierListe, true},
        {d.DruckPapierBandliste, false}, {d.DruckPapierMultiListe, false},
    };
    for (const auto& [item, an] : erwartet) EXPECT_EQ(item->Enabled, an) << item->Caption();
    EXPECT_EQ(d.DruckSTF->Caption(), "STF file");
    EXPECT_EQ(d.DruckEDI->Caption(), "EDI file");
    EXPECT_EQ(d.DruckPapierDeckblatt->Caption(), "Paper log - cover sheet");
    // One spelling throughout the menu: "E-log", "... file".
    for (const auto& [item, an] : erwartet) {
        const std::string c = item->Caption();
        // The search is case-sensitive: "E-log" and "file" pass, while a caption with "E-Log" or
        // "File" fails.
        EXPECT_EQ(c.find("E-Log"), std::string::npos) << c;
        EXPECT_EQ(c.find("File"), std::string::npos) << c;
    }
}

TEST_F(Konfig, PrintButtonWarnsAboutAnEmptyNameAndStillSwitchesTheMenu) {
    TContestKopf k{};
    k.Teilnahmeart = 1;
    lege('j', k);
    auto f = oeffne('j', 1, true);
    f->MenueZeigen = false;
    // Switched off by hand first, so that finding it enabled afterwards proves that the click went
    // on past the warning and set the items.
    f->DruckELogListe->Enabled = false;
    zvtest::messages().expect(MessageKind::Warning, false, "A contest name is required.");
    f->btnDruckClick();
    EXPECT_TRUE(f->DruckELogListe->Enabled);
}

TEST_F(Konfig, ElogCoverSheetItemWritesTheSummaryFile) {
    TContestKopf k = sprintKopf();
    k.NutzeZus = 1;
    TContestKopfZus z{};
    z.datzusQSO[0] = 1;
    z.datzusPunkte[0] = 850;
    lege('j', k, z);
    auto f = oeffne('j', 1, true);
    const std::string pfad = dir.file("N0CALL.SUM");
    zvtest::messages().expect(MessageKind::Notice, false, "");
    // The answers to the message and the file dialog are laid down before the click, because the
    // click runs through both before it returns.
    zvtest::fileDialogs().expectFile(pfad);
    f->DruckELogDeckblatt->Click();
    const std::string text = lies(zv::paths::toFs(pfad));
    EXPECT_NE(text.find("     "), std::string::npos);
    EXPECT_NE(text.find("850"), std::string::npos);
    EXPECT_NE(text.find("\r\n"), std::string::npos);
}

TEST_F(Konfig, AdifItemShowsItsNoticeFirst) {
    TContestKopf k = sprintKopf();
    lege('j', k);
    auto f = oeffne('j', 1, true);
    zvtest::messages().expect(MessageKind::Continue, false, "check in the contest rules whether ADIF files are wanted and accepted");
    zvtest::messages().expect(MessageKind::Notice, false, "");
    zvtest::fileDialogs().expectFile(std::nullopt); // the save dialog cancelled: nothing written
    f->DruckADIF->Click();
    // Stops the test when no message came, since front() on an empty vector is undefined.
    ASSERT_GE(zvtest::messages().seen.size(), 1u);
    EXPECT_EQ(zvtest::messages().seen.front().heading, "Export file");
}

// ---- station file -------------------------------------------------------------------------------------

TEST_F(Konfig, StationFileKeepsItsEncodingAndLineEnds) {
    struct Fall {
        const char* name;
        // The contents are std::string because the UTF-16 case contains zero bytes; a char pointer
        // would end at the first one.
        std::string inhalt;
        std::vector<std::string> zeilen;
        std::string geschrieben;
    };
    const std::string utf8bom = "\xEF\xBB\xBF";
    // Each row gives the bytes on disk, the lines the program sees and the bytes after an
    // unchanged save. A file without a mark gets CR LF line ends and a final one it lacked. With
    // the UTF-8 mark, C3 BC is held as the single byte FC and written back as C3 BC. The UTF-16
    // text needs its explicit length of 10: two bytes of mark and four characters of two bytes.
    // Literals are split before "ber" because b and e would otherwise be read as further hex
    // digits.
    const Fall faelle[] = {
        {"AnsiWithLf", "IC-9700\n4x 17el", {"IC-9700", "4x 17el"}, "IC-9700\r\n4x 17el\r\n"},
        {"Utf8Mark", utf8bom + "IC-9700 \xC3\xBC" + "ber\r\n", {"IC-9700 \xFC" "ber"},
         utf8bom + "IC-9700 \xC3\xBC" "ber\r\n"},
        {"Utf16LE", std::string("\xFF\xFEI\0C\0\r\0\n\0", 10), {"IC"}, std::string("\xFF\xFEI\0C\0\r\0\n\0", 10)},
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.name);
        TContestKopf k = sprintKopf();
        const std::int32_t nr = lege('j', k);
        // The unnamed stream is closed at the end of the statement, so the bytes are on disk
        // before the engine reads them. Binary mode keeps the line ends from being translated.
        std::ofstream(stationsDatei(nr), std::ios::binary) << c.inhalt;
        GlobUTCVersatz = 0;
        auto e = engine('j', 1);
        EXPECT_EQ(e->felder.stationsZeilen, c.zeilen);
        EXPECT_EQ(e->Speichern(TSpeicherAnlass::Beenden), TSpeicherErgebnis::Gespeichert);
        EXPECT_EQ(lies(stationsDatei(nr)), c.geschrieben);
        // Reading the saved file once more must give the same lines, so a second round through
        // load and save changes nothing further.
        EXPECT_EQ(StationsDatei('j', nr), c.zeilen);
    }
}

TEST_F(Konfig, BinaryStationFileLoads) {
    TContestKopf k{};
    k.Teilnahmeart = 1;
    const std::int32_t nr = lege('j', k);
    std::string bytes;
    // 7919 leaves 239 modulo 256, an odd number, so every run of 256 bytes holds each byte value
    // once: over 1100 line feeds in all, with zero bytes and carriage returns among them. The
    // arithmetic is unsigned because 299999 x 7919 is about 2.38 billion, more than a 32-bit int
    // holds.
    for (int i = 0; i < 300000; ++i) bytes += static_cast<char>((static_cast<unsigned>(i) * 7919u) % 256u);
    std::ofstream(stationsDatei(nr), std::ios::binary) << bytes;
    // The engine's lines show in the dialog's memo.
    EXPECT_GT(engine('j', 1)->felder.stationsZeilen.size(), 100u);
    auto f = oeffne('j', 1);
    // The very first byte is zero, so a memo filled as a zero-terminated text would stay empty;
    // the loose bound is enough to catch that.
    EXPECT_GT(f->memogroupzusatz3->Lines().Count(), 100);
}

TEST_F(Konfig, EmptyMemoLeavesTheStationFileAsItWas) {
    TContestKopf k = sprintKopf();
    const std::int32_t nr = lege('j', k);
    std::ofstream(stationsDatei(nr), std::ios::binary) << "alt\r\n";
    auto e = engine('j', 1);
    // Emptied after loading, as if the user had deleted the text. The save succeeds but skips the
    // station file, so an empty memo does not wipe what is on disk.
    e->felder.stationsZeilen.clear();
    EXPECT_EQ(e->Speichern(TSpeicherAnlass::keiner), TSpeicherErgebnis::Gespeichert);
    EXPECT_EQ(lies(stationsDatei(nr)), "alt\r\n");
}

// ---- picture -------------------------------------------------------------------------------------------

TEST_F(Konfig, SprintDialogRendersItsGroups) {
    TContestKopf k = sprintKopf();
    k.NutzeZus = 1;
    TContestKopfZus z{};
    z.datzusQSO[0] = 2;
    z.datzusPunkte[0] = 1150;
    const std::int32_t nr = lege('j', k, z);
    // Written before the dialog opens, since the memo gets its lines while opening.
    std::ofstream(stationsDatei(nr), std::ios::binary) << "IC-9700\r\n4x 17el\r\n";
    auto f = oeffne('j', 1);
    f->Show();
    const QImage bild = f->Widget()->grab().toImage();
    // Lower bounds on the size are all that is checked; the picture's content is left to the eye,
    // through the file saved below when the environment variable is set.
    EXPECT_GE(bild.width(), 700);
    EXPECT_GE(bild.height(), 500);
    if (const char* png = std::getenv("ZV_KEEP_KONFIG_PNG")) bild.save(QString::fromUtf8(png));
    f->Hide();
}

} // namespace
