// A QSO's band and mode: the save stores none without a band and a mode of the contest,
// whatever state the entry is in; QSOs a log already holds without a band or a mode
// count nowhere (panel, header recount, files) until the correction dialog gives them
// both, and then everywhere.
#include "app/contesteingabestd2.h"
#include "logentry_fixture.h"

#include "contest/contestfenster.h"
#include "output/jobrun.h"
#include "support/seam_guard.h"

#include <fstream>
#include <string>

using apptest::k15Jun2024;
using apptest::LogFenster;
using zv::seams::MessageKind;

namespace {

struct BandUndMode : LogFenster {};

// The sprint's entry (2 m; CW, SSB and FSK441) with the edit record's band and mode set
// behind the fields, as a run that left them could: the save refuses with a word.
TEST_F(BandUndMode, TheSaveStoresNoQSOWithoutABandAndAModeOfTheContest) {
    struct Fall {
        char band;
        const char* mode;
        const char* meldung; // nullptr: stored
    };
    const Fall faelle[] = {
        {'\0', "CW", "no band of the contest"},
        {' ', "CW", "no band of the contest"},
        {'l', "CW", "no band of the contest (70 cm)"},
        {'k', "", "no mode of the contest."},
        {'k', "RTTY", "no mode of the contest (RTTY)"},
        {'k', "FSK441", nullptr},
    };
    oeffne('j');
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(1, f.band) + "/" + f.mode);
        const std::size_t vorher = qsos().size();
        ctrl->SetzeText(TFeld::eCall, "OH" + std::to_string(vorher + 1) + "ABC");
        ctrl->SetzeText(TFeld::eRSTr2, "KP20AA");
        TContLog q = edit();
        q.Bandcode = f.band;
        q.Mode = f.mode;
        ctrl->dbContestQSO->setRec(q);
        if (f.meldung) zvtest::messages().expect(MessageKind::Error, false, f.meldung);
        EXPECT_EQ(ctrl->btnSpeichernaClick(TSpeicherAnlass::Knopf), f.meldung == nullptr);
        EXPECT_TRUE(zvtest::messages().allUsed());
        EXPECT_EQ(qsos().size(), vorher + (f.meldung ? 0 : 1));
        ctrl->btnClearaClick();
    }
}

struct NurMemo : TContestFenster {
    std::int32_t ZeigeContestKonfiguration(std::uint8_t, bool, char, TdbContest&, TdbContest&) override { return 0; }
    void StarteContestLogStd(zv::vcl::TForm*, std::int32_t, TContestRec*, TdbContest&, TdbContest&) override {}
    bool EingabeMemo(const TMemoAufruf&, TFensterPlatz*) override { return true; }
};

struct AlteZeilen : LogFenster {
    NurMemo memo;
    void SetUp() override {
        LogFenster::SetUp();
        InstalliereContestFenster(&memo);
    }
    void TearDown() override {
        InstalliereContestFenster(nullptr);
        LogFenster::TearDown();
    }
    // A QSO of call at 12:m on band and mode, 59 both ways with a locator.
    void speichere(const std::string& call, int m, char band, const std::string& mode, const std::string& loc) {
        TContLog q{};
        q.CALL = call;
        q.Bandcode = band;
        q.Mode = mode;
        q.Datum = k15Jun2024;
        q.Zeit = 12 * 3600 + 60 * m;
        q.LOC = loc;
        q.km = TContLogAlle::GetContEntf(loc);
        TContestFkt::SetRSTs("59 JN58TD", q);
        TContestFkt::SetRSTr("59 " + loc, q);
        speichereDirekt(q);
    }
    // The QSO lines of the log's Cabrillo file; its claimed score must be the panel's.
    int dateiZeilen(const std::string& name) {
        const std::string pfad = dir.file(name);
        zvtest::messages().expect(MessageKind::Notice, false, "In the following dialog, specify");
        zvtest::fileDialogs().expectFile(pfad);
        zvtest::messages().expect(MessageKind::Notice, false, "File was created");
        DruckeContestJob(eDruckContest_Cabrillo, ctrl->ContestRec, *kopf, *kopfZus);
        EXPECT_TRUE(zvtest::messages().allUsed());
        std::ifstream f(pfad, std::ios::binary);
        std::string zeile;
        int n = 0;
        while (std::getline(f, zeile)) {
            n += zeile.rfind("QSO:", 0) == 0;
            if (zeile.rfind("CLAIMED-SCORE: ", 0) == 0) {
                EXPECT_EQ(std::stoll(zeile.substr(15)), ctrl->panelScore);
            }
        }
        return n;
    }
    // The QSOs of the header recount (the closing dialog's figure).
    std::int32_t kopfQSO() {
        ctrl->BerechneAlleMultiesUndAnzQSO();
        const TContestKopfZus z = kopfZus->getRecKopfZus();
        const TContestKopf k = kopf->getRecKopf();
        std::int32_t n = 0;
        if (k.NutzeZus)
            for (std::int32_t v : z.datzusQSO) n += v;
        else
            for (std::uint16_t v : k.wagKopf1) n += v;
        return n;
    }
};

// A log that holds a QSO without band and mode (as a save that took them from a cleared
// record stored it) and one on a band without a mode: the panel, the header recount and
// the file count the first nowhere and the second as any QSO of its band; given a band
// and a mode in the correction dialog, the first counts everywhere.
TEST_F(AlteZeilen, AQSOWithoutABandCountsNowhereUntilCorrected) {
    oeffne('j');
    speichere("DL1ABC", 0, 'k', "CW", "JO62QM");
    speichere("OH1ABC", 1, '\0', "", "KP20AA");
    speichere("SM5ABC", 2, 'k', "", "JO89XX");
    // The recount of the log's opening.
    ctrl->ZaehleAktMulties(true);
    EXPECT_EQ(ctrl->panelQSO, 2);
    EXPECT_EQ(label("Label28"), "2 QSO");
    const std::int64_t punkte = ctrl->panelPunkte;
    EXPECT_EQ(kopfQSO(), 2);
    EXPECT_EQ(dateiZeilen("vorher.CBR"), 2);

    // The correction dialog gives each the band and the mode it lacks.
    for (const char* call : {"OH1ABC", "SM5ABC"}) {
        SCOPED_TRACE(call);
        std::int32_t nr = 0;
        for (const TContLog& q : qsos())
            if (q.CALL.str() == call) nr = q.Nummer;
        ASSERT_TRUE(ctrl->dbContestQSO->FindByRef(nr));
        TContestEingabeStd2Ctrl dialog;
        dialog.Init(nullptr, ctrl->ContestRec, *ctrl->dbContestQSO, *kopf, true, true, true, ctrl->contlogalle,
                    ctrl->BerechnePunkte);
        TContestEingabeStd2CtrlRec R;
        dialog.DatenInRec(R);
        EXPECT_EQ(R.band_ts, std::vector<std::string>{"2 m"});
        R.band_tss = "2 m";
        R.bandGewaehlt = true;
        R.mode_tss = "SSB";
        R.modeGewaehlt = true;
        ASSERT_TRUE(dialog.DatenAusRec(R));
        EXPECT_TRUE(dialog.dosetze) << "the log is recounted";
    }
    for (const TContLog& q : qsos()) {
        EXPECT_EQ(static_cast<char>(q.Bandcode), 'k') << q.CALL.str();
        EXPECT_FALSE(q.Mode.empty()) << q.CALL.str();
    }
    ctrl->ZaehleAktMulties(true);
    EXPECT_EQ(ctrl->panelQSO, 3);
    EXPECT_GT(ctrl->panelPunkte, punkte);
    EXPECT_EQ(kopfQSO(), 3);
    EXPECT_EQ(dateiZeilen("nachher.CBR"), 3);
}

} // namespace
