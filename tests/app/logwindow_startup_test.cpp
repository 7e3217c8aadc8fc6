// The log window's start-up and its band and mode switch: the start mode by the contest's
// modes and the header's start flags, the start band of the time windows under a fixed
// clock, the window caption in both languages, the renumbering on opening, and what a
// band or mode switch writes into the QSO being entered and the score box.
#include "logwindow_entry_fixture.h"
#include "output/format_checks.h"
#include "output/jobrun.h"
#include "store/connections.h"
#include "support/seam_guard.h"

#include <fstream>
#include <sstream>

using namespace apptest;
using namespace zv::vcl;

namespace {

using Start = LogFensterEingabe;
using Wechsel = LogFensterEingabe;
using StartBand = LogFenster;

TContestRec mitModes(std::initializer_list<const char*> modes, const char* digimode = "") {
    TContestRec r{};
    int i = 1;
    for (const char* m : modes) r.ModeArray[static_cast<std::size_t>(i++)] = m;
    r.Digimode = digimode;
    return r;
}

} // namespace

TEST(StartModus, TheContestsModesAndTheHeadersStartFlags) {
    struct Fall {
        const char* name;
        TContestRec rec;
        bool ssb, fm, pr;
        const char* mode;
    };
    const Fall faelle[] = {
        {"a single mode SSB", mitModes({"SSB"}), false, false, false, "SSB"},
        {"CW, SSB, FSK441 starting in a digital mode", mitModes({"CW", "SSB", "FSK441"}), false, false, true, "FSK441"},
        {"CW, SSB, FSK441 starting in SSB", mitModes({"CW", "SSB", "FSK441"}), true, false, false, "SSB"},
        {"CW, SSB, FSK441 without a flag", mitModes({"CW", "SSB", "FSK441"}), false, false, false, "CW"},
        {"SSB and FM without CW: the first", mitModes({"SSB", "FM"}), false, false, false, "SSB"},
        {"FM and SSB starting in FM", mitModes({"FM", "SSB"}), false, true, false, "FM"},
        {"DIGITAL alone with PSK31", mitModes({"DIGITAL"}, "PSK31"), false, false, false, "PSK31"},
        {"DIGITAL alone without a digital mode", mitModes({"DIGITAL"}), false, false, false, "DIGI"},
        {"the digital mode cut to six", mitModes({"DIGITAL"}, "OLIVIA8"), false, false, false, "OLIVIA"},
        {"RTTY after FSK441 in the rule order", mitModes({"CW", "FSK441", "RTTY"}), false, false, true, "RTTY"},
        {"no mode", TContestRec{}, false, false, false, ""},
        // The contest's digital mode in any spelling.
        {"Digital alone", mitModes({"Digital"}), false, false, false, "DIGI"},
        {"digital after SSB starting in the digital mode", mitModes({"SSB", "digital"}, "FT4"), false, false, true, "FT4"},
        {"Digital first without a flag", mitModes({"Digital", "SSB"}), false, false, false, "DIGI"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TContestKopf k{};
        k.startinssb = f.ssb;
        k.startinFM = f.fm;
        k.startinPR = f.pr;
        EXPECT_EQ(TContestLogCtrl::StartModus(f.rec, k), f.mode);
    }
}

// The RTTY categories of kind code 3 list their mode as "Digital": the window starts in
// the digital mode with its field and the report "599", stores the QSOs in it, and the
// ADIF and Cabrillo files carry a mode their readers take.
TEST_F(Start, AContestModeDigitalIsTheDigitalModeFromTheFirstShowingToTheFiles) {
    for (const std::uint8_t kategorie : {7, 8, 9}) {
        SCOPED_TRACE(static_cast<int>(kategorie));
        ASSERT_NO_FATAL_FAILURE(fenster(kTypC3, [&](TContestKopf& k) {
            k.Teilnahmeart = kategorie;
            k.Call = "DK0ZZ";
            k.ODXLoc = "EU";
        }));
        ASSERT_EQ(w->ctrl->ContestRec.ModeArray[1], "Digital");
        EXPECT_EQ(w->ctrl->aktMode, "DIGI");
        EXPECT_TRUE(feld(TFeld::emode)->Visible());
        EXPECT_EQ(zeigt(TFeld::emode), "DIGI");
        EXPECT_EQ(zeigt(TFeld::eRSTs1), "599");
        EXPECT_EQ(zeigt(TFeld::eRSTr1), "599");
        // The mode list's one entry keeps the digital mode.
        w->ctrl->modell.listmode.itemIndex = 0;
        w->ctrl->listmodeDblClick();
        EXPECT_EQ(w->ctrl->aktMode, "DIGI");
        for (const char* call : {"DL1AA", "F5AAA"}) {
            w->eCall->SetFocus();
            tippe(call);
            w->eRSTr2->SetFocus();
            QTest::keyClick(w->eRSTr2->Widget(), Qt::Key_A, Qt::ControlModifier);
            tippe("001", false);
            w->btnSpeicherna->Click();
        }
        ASSERT_EQ(gespeichert().size(), 2u);
        for (const TContLog& q : gespeichert()) {
            EXPECT_EQ(q.Mode.str(), "DIGI");
            EXPECT_EQ(TContestFkt::GetRSTs(q).substr(0, 3), "599");
            EXPECT_EQ(TContestFkt::GetRSTr(q).substr(0, 3), "599");
        }

        const auto schreibe = [&](enumDruckContest job, const std::string& name, bool frage) {
            const std::string pfad = dir.file(name);
            zvtest::messages().expect(zv::seams::MessageKind::Notice, false, "In the following dialog, specify");
            zvtest::fileDialogs().expectFile(pfad);
            if (frage) zvtest::messages().expect(zv::seams::MessageKind::Question, false);
            zvtest::messages().expect(zv::seams::MessageKind::Notice, false, "File was created");
            DruckeContestJob(job, w->ctrl->ContestRec, *kopf, *kopfZus);
            EXPECT_TRUE(zvtest::messages().allUsed()) << name;
            std::ifstream f(pfad, std::ios::binary);
            std::stringstream t;
            t << f.rdbuf();
            return std::pair{pfad, t.str()};
        };
        const auto [adiPfad, adif] = schreibe(eDruckContest_ADIF, "waedc.adi", true);
        int gelesen = 0;
        EXPECT_EQ(formatcheck::Adif(adiPfad, gelesen), std::vector<std::string>{}) << adif;
        EXPECT_EQ(gelesen, 2);
        std::size_t modi = 0;
        for (std::size_t i = adif.find("<MODE:4>RTTY"); i != std::string::npos; i = adif.find("<MODE:4>RTTY", i + 1)) ++modi;
        EXPECT_EQ(modi, 2u) << adif;
        const std::string cabrillo = schreibe(eDruckContest_Cabrillo, "waedc.cbr", false).second;
        EXPECT_EQ(formatcheck::Cabrillo(cabrillo, {}), std::vector<std::string>{}) << cabrillo;
        EXPECT_NE(cabrillo.find("CATEGORY-MODE: RTTY\r\n"), std::string::npos) << cabrillo;
    }
}

TEST_F(StartBand, TheFirstActiveTimeWindowDecides) {
    oeffne('j');
    // The clock stands on 15 June 2024, 12:00:00 UTC.
    struct Fenster {
        const char *von, *bis, *zeitvon, *zeitbis;
        char band1, band2;
    };
    struct Fall {
        const char* name;
        std::vector<Fenster> fenster;
        char vorher;
        bool aktiv;
        char nachher;
    };
    const Fenster gestern{"2024-06-14", "2024-06-14", "10:00:00", "14:00:00", 'k', 'l'};
    const Fenster heute70{"2024-06-15", "2024-06-15", "10:00:00", "14:00:00", 'l', 'm'};
    const Fenster heute2m{"2024-06-15", "2024-06-15", "11:00:00", "13:00:00", 'k', '\0'};
    const Fenster spanne{"2024-06-01", "2024-06-02", "", "", 'm', '\0'};
    const Fenster vorbei{"2024-06-15", "2024-06-15", "08:00:00", "12:00:00", 'l', '\0'};
    const Fall faelle[] = {
        {"window 1 on another day, window 2 today", {gestern, heute70}, 'k', true, 'l'},
        {"the current band among the window's stays", {heute70}, 'm', true, 'm'},
        {"window 1 active decides before window 2", {heute2m, heute70}, 'k', true, 'k'},
        {"differing dates: active at any time", {spanne}, 'k', true, 'm'},
        {"a window ending now is over", {vorbei}, 'k', false, 'k'},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        for (TBandBisZeit& z : ctrl->ContestRec.BandBisZeit) z = TBandBisZeit{};
        int i = 1;
        for (const Fenster& w : f.fenster) {
            TBandBisZeit& z = ctrl->ContestRec.BandBisZeit[static_cast<std::size_t>(i++)];
            z.Datumvon = w.von;
            z.Datumbis = w.bis;
            z.zeitvon = w.zeitvon;
            z.zeitbis = w.zeitbis;
            z.band[1] = w.band1;
            z.band[2] = w.band2;
        }
        char band = f.vorher;
        EXPECT_EQ(ctrl->ZeitfensterBand(band), f.aktiv);
        EXPECT_EQ(band, f.nachher);
    }
}

TEST_F(Start, TheCaptionCarriesTheOwnCallAndTheLogbooksName) {
    Setups().GlobCall_ = "DL0ABC";
    for (const int deutsch : {0, 1}) {
        SCOPED_TRACE(deutsch);
        GlobDeutsch = deutsch;
        fenster('j');
        // The German caption takes the table's twin of "Logbuch" as well.
        EXPECT_EQ(w->Caption(), "DL0ABC  Logbook (Contest : Sprint )");
    }
    GlobDeutsch = 1;
}

TEST_F(Start, AFreshEntryHasTheClocksDateAndTimeBeforeTheFirstTickWhereTheHeaderWantsThem) {
    // The entry is cleared after the opening, as the program does before the window runs;
    // the clock has not ticked yet.
    uhrTick = false;
    for (const bool automatisch : {true, false}) {
        SCOPED_TRACE(automatisch);
        fenster('j', [&](TContestKopf& k) { k.DatumAuto = k.ZeitAuto = automatisch ? 1 : 0; });
        EXPECT_EQ(zeigt(TFeld::eDatum), automatisch ? "2024-06-15" : "");
        EXPECT_EQ(zeigt(TFeld::ezeit), automatisch ? "12:00:00" : "");
    }
    // A first QSO typed at once is stored with them.
    fenster('j', [](TContestKopf& k) { k.aktRSTs = k.aktRSTr = 0; });
    tippe("DL1ABC");
    tippe("JO62QM");
    ASSERT_EQ(gespeichert().size(), 1u);
    EXPECT_EQ(gespeichert()[0].Datum, k15Jun2024);
    EXPECT_EQ(gespeichert()[0].Zeit, 12 * 3600);
}

TEST_F(Start, TheLogIsRenumberedOnOpeningUnlessItsLastQSOCarriesTheMultiplierColumns) {
    for (const bool spalten : {true, false}) {
        SCOPED_TRACE(spalten);
        vorOeffnen = [&] {
            // Rows 1 to 3, then row 2 deleted behind the window's back: a gap.
            for (const int nr : {1, 2, 3}) {
                TContLog q{};
                q.CALL = "DL" + std::to_string(nr) + "ABC";
                q.Bandcode = 'k';
                q.Datum = k15Jun2024;
                q.Zeit = 3600 * nr;
                q.CMulti = spalten ? "X" : "";
                q.cmulti2 = spalten ? "X" : "";
                speichereDirekt(q);
            }
            SQLiteDriverListe().Connection(eTreiberTabUserContest)->exec("DELETE FROM " + logTabelle() + " WHERE hrowID=2;");
        };
        fenster('j');
        std::vector<std::int32_t> nummern;
        for (const TContLog& q : gespeichert()) nummern.push_back(q.Nummer);
        EXPECT_EQ(nummern, spalten ? std::vector<std::int32_t>({1, 3}) : std::vector<std::int32_t>({1, 2}));
    }
}

TEST_F(Wechsel, ABandSwitchGivesTheEntryTheBandAndRelabelsTheScoreBox) {
    GlobDeutsch = 0;
    fenster('W');
    w->ctrl->ContestRec.MultiPro = 0;
    w->WechsleBand('b');
    EXPECT_EQ(static_cast<char>(w->ctrl->dbContestQSO->getRecQSO().Bandcode), 'b');
    EXPECT_EQ(static_cast<int>(w->ctrl->dbContestQSO->getRecQSO().wagBandNr), 1);
    EXPECT_EQ(w->lePunkte_->Caption(), "Score 80 m");
    EXPECT_EQ(w->leqso_->Caption(), "QSO 80 m");
    EXPECT_EQ(w->lemulti_->Caption(), "Multi 80 m");
    // Once per contest: the multiplier caption carries no band.
    w->ctrl->ContestRec.MultiPro = 1;
    w->WechsleBand('e');
    EXPECT_EQ(w->lePunkte_->Caption(), "Score 20 m");
    EXPECT_EQ(w->lemulti_->Caption(), "Multi ");
    // The value labels stand the gap right of their captions.
    EXPECT_EQ(w->lqso_->Left(), w->leqso_->Left() + w->leqso_->Width() + 20);
    EXPECT_EQ(w->ctrl->lastfreq, 0.0f);
    // With the German-speaking contest flag, the entry says "Points" at a band switch as it
    // did when the window was built: the window's language, never the table's German word.
    GlobDeutsch = 1;
    w->WechsleBand('b');
    EXPECT_EQ(w->lePunkte_->Caption(), "Points 80 m");
}

TEST_F(Wechsel, AModeSwitchSetsTheReportsOfThePerModeSerialAndTheBandsFrequency) {
    struct Fall {
        const char* name;
        char typ;
        bool emode;
        const char* emodeText;
        const char* mode;
        const char* gesendet;
        const char* empfangen;
        const char* freq;
    };
    // The per-mode serial of an empty log is 1: "001".
    const Fall faelle[] = {
        {"FT8 in the digital-mode field", 'W', true, "FT8", "SSB", "-01001", "-01", "3.6100"},
        {"CW", 'W', false, "", "CW", "599001", "599", "3.5200"},
        {"SSB", 'W', false, "", "SSB", "59 001", "59 ", "3.6100"},
        {"the sprint sends no report", 'j', true, "FT8", "CW", "   001", "", "3.5200"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        fenster(f.typ, [](TContestKopf& k) { k.aktRSTs = k.aktRSTr = 0; });
        TContestRec& r = w->ctrl->ContestRec;
        r.SWLMode = false;
        r.ZweitRSTs = 11;
        r.DrittRSTs = 0;
        r.sZweitRSTs = "";
        r.sDrittRSTs = "";
        r.sViertRSTs = "";
        w->ctrl->modell.feld(TFeld::emode).visible = f.emode;
        w->ctrl->modell.feld(TFeld::emode).text = f.emodeText;
        w->WechsleBand('b');
        w->WechsleMode(f.mode);
        const TContLog q = w->ctrl->dbContestQSO->getRecQSO();
        EXPECT_EQ(q.Mode.str(), f.mode);
        EXPECT_EQ(static_cast<int>(q.modenr), 1);
        EXPECT_EQ(r.sZweitRSTs.str(), "001");
        EXPECT_EQ(TContestFkt::GetRSTs(q), f.gesendet);
        if (f.typ != 'j') {
            EXPECT_EQ(TContestFkt::GetRSTr(q).substr(0, 3), f.empfangen);
        }
        EXPECT_EQ(zeigt(TFeld::eFreq), f.freq);
    }
}
