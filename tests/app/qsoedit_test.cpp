// The QSO edit dialog's controller without its window: the dialog record from a stored
// QSO and back into it, the QSO rescored and stored, and dosetze for the caller; the
// report and frequency helpers of its fields.
#include "app/contesteingabestd2.h"
#include "logentry_fixture.h"

#include "base/dates.h"
#include "reference/bands.h"
#include "store/connections.h"
#include "support/seam_guard.h"

#include <cstring>

using apptest::k15Jun2024;
using apptest::LogFenster;
using zv::seams::MessageKind;

namespace {

// The fixture's helpers form one round trip: speichereUeberEingabe stores a QSO through the entry
// controller and gives its number, oeffneDialog loads that number into dialog and R, the test
// edits R as a user would and hands it to DatenAusRec, and gespeichert reads the stored row back
// for the comparison.
struct QsoAendern : LogFenster {
    TContestEingabeStd2Ctrl dialog;
    // Shared by oeffneDialog and the tests and filled anew at each opening, so edits must come
    // after oeffneDialog and before DatenAusRec.
    TContestEingabeStd2CtrlRec R;

    // A QSO typed and stored by the engine (2 m, SSB, 59 both ways, locator JO62QM).
    std::int32_t speichereUeberEingabe(const std::string& call) {
        const std::size_t vorher = qsos().size();
        rufzeichen(call);
        ctrl->SetzeText(TFeld::eRSTs1, "59");
        ctrl->SetzeText(TFeld::eRSTr1, "59");
        ctrl->Fokussiere(TFeld::eRSTr2);
        ctrl->SetzeText(TFeld::eRSTr2, "JO62QM");
        ctrl->timerzeitTimer();
        ctrl->Enter(TFeld::eRSTr2);
        // The count shows that Enter really stored a QSO; without it, back() could hand out the
        // number of an older one. The expectation does not stop the helper, hence the guard that
        // returns 0 for an empty log.
        EXPECT_EQ(qsos().size(), vorher + 1);
        return qsos().empty() ? 0 : qsos().back().Nummer;
    }
    // The dialog opened on the QSO with that number.
    void oeffneDialog(std::int32_t nr) {
        // Init is handed dbContestQSO itself, so the table must stand on the wanted row first. A
        // number not found ends this helper only: the calling test runs on with the previous
        // dialog and R.
        ASSERT_TRUE(ctrl->dbContestQSO->FindByRef(nr));
        // A new controller for each opening, so that neither dosetze nor anything else remembered
        // from an earlier QSO or edit reaches the next case.
        dialog = TContestEingabeStd2Ctrl{};
        dialog.Init(nullptr, ctrl->ContestRec, *ctrl->dbContestQSO, *kopf, true, true, true, ctrl->contlogalle,
                    ctrl->BerechnePunkte);
        dialog.DatenInRec(R);
    }
    // Returns a copy, so a row fetched before an edit can still be compared with the one fetched
    // afterwards. An unknown number is reported as a failure and gives an empty QSO.
    TContLog gespeichert(std::int32_t nr) const {
        for (const TContLog& q : qsos())
            if (q.Nummer == nr) return q;
        ADD_FAILURE() << "QSO " << nr << " not stored";
        return {};
    }
    static int index(const std::vector<std::string>& liste, const std::string& s) {
        for (std::size_t i = 0; i < liste.size(); ++i)
            if (liste[i] == s) return static_cast<int>(i);
        return -1;
    }
};

TEST_F(QsoAendern, UntouchedQsoStoredByTheEngineKeepsItsRow) {
    oeffne('j');
    const std::int32_t nr = speichereUeberEingabe("DL1ABC");
    const TContLog vorher = gespeichert(nr);
    oeffneDialog(nr);
    EXPECT_EQ(R.eCall_s, "DL1ABC");
    EXPECT_EQ(R.eDatum_s, "2024-06-15");
    EXPECT_EQ(R.ezeit_s, "12:00");
    EXPECT_EQ(R.lerstr_s, "RSTr");
    EXPECT_EQ(R.lnummer_s, "Number:   1");
    ASSERT_TRUE(dialog.DatenAusRec(R));
    const TContLog nachher = gespeichert(nr);
    // Compares the whole record byte for byte, so a change in a field that the dialog does not
    // show is noticed as well.
    EXPECT_EQ(std::memcmp(&vorher, &nachher, sizeof vorher), 0);
    EXPECT_FALSE(dialog.dosetze);
}

TEST_F(QsoAendern, SecondsStayWhenTheTimeWasNotEdited) {
    oeffne('j');
    TContLog q{};
    q.CALL = "DL1ABC";
    q.Datum = k15Jun2024;
    // 36342 seconds after midnight. The dialog shows only 10:05, which read back from the text
    // would give 36300, so the 42 seconds survive only if an unedited time is not written back
    // from its text.
    q.Zeit = 10 * 3600 + 5 * 60 + 42;
    q.Mode = "SSB";
    q.Bandcode = 'k';
    q.wagNummer = 1;
    speichereDirekt(q);
    const std::int32_t nr = qsos().back().Nummer;
    oeffneDialog(nr);
    EXPECT_EQ(R.ezeit_s, "10:05");
    R.eQTH_s = "BERLIN";
    ASSERT_TRUE(dialog.DatenAusRec(R));
    EXPECT_EQ(static_cast<int>(gespeichert(nr).Zeit), 10 * 3600 + 5 * 60 + 42);
    // Name and QTH share the field Land, separated by a semicolon; with no name the text begins
    // with the semicolon.
    EXPECT_EQ(gespeichert(nr).Land.str(), ";BERLIN");

    // An edited time is stored without seconds.
    oeffneDialog(nr);
    R.ezeit_s = "11:30";
    ASSERT_TRUE(dialog.DatenAusRec(R));
    EXPECT_EQ(static_cast<int>(gespeichert(nr).Zeit), 11 * 3600 + 30 * 60);
}

// The cases run in order on the same QSO, and each opening starts from what the previous case
// stored. The checks after the loop therefore find all the edits together in one row.
TEST_F(QsoAendern, ChangesThatCallForRenumbering) {
    oeffne('j');
    const std::int32_t nr = speichereUeberEingabe("DL1ABC");
    struct Fall {
        const char* was;
        std::function<void(TContestEingabeStd2CtrlRec&)> aendere;
        bool dosetze;
    };
    const Fall faelle[] = {
        {"name only", [](TContestEingabeStd2CtrlRec& r) { r.eName_s = "HANS"; }, false},
        {"QSL mark only", [](TContestEingabeStd2CtrlRec& r) { r.eQSLw_c = 'J'; }, false},
        {"band",
         [](TContestEingabeStd2CtrlRec& r) {
             // The text alone does not count as a choice; the flag beside it has to be set too, as
             // it is for the mode below.
             r.band_tss = "70 cm";
             r.bandGewaehlt = true;
         },
         true},
        {"mode",
         [](TContestEingabeStd2CtrlRec& r) {
             r.mode_tss = "CW";
             r.modeGewaehlt = true;
         },
         true},
        {"received report", [](TContestEingabeStd2CtrlRec& r) { r.eRSTr1_s = "579"; }, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        oeffneDialog(nr);
        f.aendere(R);
        ASSERT_TRUE(dialog.DatenAusRec(R));
        EXPECT_EQ(dialog.dosetze, f.dosetze);
    }
    const TContLog q = gespeichert(nr);
    EXPECT_EQ(q.Bandcode, 'l');
    EXPECT_EQ(q.Mode.str(), "CW");
    EXPECT_EQ(TContestFkt::GetRSTr(q).substr(0, 3), "579");
    EXPECT_EQ(q.qsls, 'J');
}

TEST_F(QsoAendern, ModeAndBandOutsideTheContestListsStayUnlessChosen) {
    oeffne('j');
    TContLog q{};
    q.CALL = "DL1ABC";
    q.Datum = k15Jun2024;
    q.Zeit = 10 * 3600;
    q.Mode = "RTTY";
    q.Bandcode = '?';
    speichereDirekt(q);
    const std::int32_t nr = qsos().back().Nummer;
    oeffneDialog(nr);
    // Nothing matches: the first entries are shown.
    EXPECT_EQ(R.mode_i, 0);
    EXPECT_EQ(R.band_i, 0);
    // Puts the first entries into the record as the lists show them, but leaves modeGewaehlt and
    // bandGewaehlt unset. An entry merely displayed must not replace the stored RTTY and '?'.
    R.mode_tss = R.mode_ts.at(0);
    R.band_tss = R.band_ts.at(0);
    ASSERT_TRUE(dialog.DatenAusRec(R));
    EXPECT_EQ(gespeichert(nr).Mode.str(), "RTTY");
    EXPECT_EQ(gespeichert(nr).Bandcode, '?');
    EXPECT_FALSE(dialog.dosetze);
}

TEST_F(QsoAendern, NewCallClearsTheDupeMark) {
    oeffne('j');
    TContLog q{};
    q.CALL = "DL1ABC";
    q.Datum = k15Jun2024;
    q.Zeit = 10 * 3600;
    q.Mode = "SSB";
    q.Bandcode = 'k';
    q.istdoppelt = 1;
    speichereDirekt(q);
    const std::int32_t nr = qsos().back().Nummer;

    // The same call typed again keeps the mark.
    oeffneDialog(nr);
    ASSERT_TRUE(dialog.DatenAusRec(R));
    EXPECT_EQ(static_cast<int>(gespeichert(nr).istdoppelt), 1);

    oeffneDialog(nr);
    R.eCall_s = "F5XYZ";
    // CallChange is called by hand after the text is set, because no window is there to report the
    // typing.
    dialog.CallChange(R);
    ASSERT_TRUE(dialog.DatenAusRec(R));
    EXPECT_TRUE(dialog.dosetze);
    EXPECT_EQ(static_cast<int>(gespeichert(nr).istdoppelt), 0);
    EXPECT_EQ(gespeichert(nr).CALL.str(), "F5XYZ");
}

TEST_F(QsoAendern, CallChangeShowsTheNewEntityOnly) {
    oeffne('j');
    const std::int32_t nr = speichereUeberEingabe("DL1ABC");
    oeffneDialog(nr);
    EXPECT_EQ(R.lemulti_s, "DXCC");
    EXPECT_EQ(R.eMulti_s, "DL");
    // CallChange works on a copy, so that R keeps the values of the stored call.
    TContestEingabeStd2CtrlRec neu = R;
    neu.eCall_s = "F5XYZ";
    dialog.CallChange(neu);
    EXPECT_EQ(neu.eMulti_s, "F");
    EXPECT_EQ(neu.lemulti_s, "DXCC");
    // The call typed back: the stored QSO keeps its own entity.
    oeffneDialog(nr);
    R.eName_s = "X";
    ASSERT_TRUE(dialog.DatenAusRec(R));
    EXPECT_EQ(gespeichert(nr).DXCC.str(), "DL");
}

TEST_F(QsoAendern, ListenerLogIsWrittenBackCrosswise) {
    oeffne('j');
    // Has to be set before oeffneDialog, which passes ContestRec on to the dialog.
    ctrl->ContestRec.SWLMode = true;
    TContLog q{};
    q.CALL = "DL1ABC";
    q.Call2 = "F5XYZ";
    q.Datum = k15Jun2024;
    q.Zeit = 10 * 3600;
    q.Mode = "SSB";
    q.Bandcode = 'k';
    TContestFkt::SetRSTs("57", q);
    // The first three characters are the report and the rest is the exchange, so the dialog splits
    // this into 599 and JO62QM.
    TContestFkt::SetRSTr("599JO62QM", q);
    speichereDirekt(q);
    const std::int32_t nr = qsos().back().Nummer;
    oeffneDialog(nr);
    EXPECT_EQ(R.lerstr_s, "RST2");
    EXPECT_TRUE(R.eCall2_v);
    EXPECT_EQ(R.eRSTs1_s, "599"); // the top row shows the received exchange
    EXPECT_EQ(R.eRSTs2_s, "JO62QM");
    EXPECT_EQ(R.eRSTr1_s, "57"); // the bottom row the sent one

    // The top row goes back into the received exchange: 589 joined with the untouched JO62QM gives
    // 589JO62QM. The bottom row goes into the sent one, where 55 is filled up with a blank to
    // three characters.
    R.eRSTs1_s = "589";
    R.eRSTr1_s = "55";
    R.eCall2_s = "OK2AB";
    ASSERT_TRUE(dialog.DatenAusRec(R));
    const TContLog n = gespeichert(nr);
    EXPECT_EQ(TContestFkt::GetRSTr(n), "589JO62QM");
    EXPECT_EQ(TContestFkt::GetRSTs(n), "55 ");
    EXPECT_EQ(n.Call2.str(), "OK2AB");
}

// In a listener log whose heard station sends a member number (kind 'n'), the number
// changed in the dialog's top row stays in the exchange: the second call stays as it was.
TEST_F(QsoAendern, AListenersSecondCallStaysWhenTheMemberNumberHeardChanges) {
    oeffne('n', [](TContestKopf& k) { k.Teilnahmeart = 2; });
    ASSERT_TRUE(ctrl->ContestRec.SWLMode);
    TContLog q{};
    q.CALL = "DL1ABC";
    q.Call2 = "DK7AB";
    q.Datum = k15Jun2024;
    q.Zeit = 10 * 3600;
    q.Mode = "SSB";
    q.Bandcode = 'b';
    TContestFkt::SetRSTs("57", q);
    // The blank belongs to the report, which takes three characters, so the member number begins
    // at the fourth.
    TContestFkt::SetRSTr("59 0001", q);
    speichereDirekt(q);
    const std::int32_t nr = qsos().back().Nummer;
    oeffneDialog(nr);
    EXPECT_EQ(R.eRSTs2_s, "0001");
    R.eRSTs2_s = "0002";
    ASSERT_TRUE(dialog.DatenAusRec(R));
    const TContLog n = gespeichert(nr);
    EXPECT_EQ(TContestFkt::GetRSTr(n), "59 0002");
    EXPECT_EQ(n.Call2.str(), "DK7AB");
}

TEST_F(QsoAendern, NameAndQthShareTwentyFiveCharacters) {
    oeffne('j');
    const std::int32_t nr = speichereUeberEingabe("DL1ABC");
    oeffneDialog(nr);
    R.eName_s = "ABCDEFGHIJKLMNOPQRST"; // 20
    R.eQTH_s = "0123456789";           // 10
    ASSERT_TRUE(dialog.DatenAusRec(R));
    // Twenty characters of name and the semicolon take 21 of the 25 places, which leaves four for
    // the QTH: 0123 stays and 456789 is cut off.
    EXPECT_EQ(gespeichert(nr).Land.str(), "ABCDEFGHIJKLMNOPQRST;0123");
    oeffneDialog(nr);
    EXPECT_EQ(R.eName_s, "ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(R.eQTH_s, "0123");
}

TEST_F(QsoAendern, ReceivedLocatorAndDokEntries) {
    oeffne('j');
    ctrl->ContestRec.ZweitRSTr = 6;
    const std::int32_t nr = speichereUeberEingabe("DL1ABC");
    oeffneDialog(nr);
    EXPECT_EQ(R.eRSTr2_s, "JO62QM");
    R.eRSTr2_s = "JO31AA";
    ASSERT_TRUE(dialog.DatenAusRec(R));
    EXPECT_TRUE(dialog.dosetze);
    EXPECT_EQ(gespeichert(nr).LOC.str(), "JO31AA");
    // The distance must be above zero here, or the zero expected after the invalid locator would
    // prove nothing.
    EXPECT_GT(static_cast<int>(gespeichert(nr).km), 0);

    // An invalid locator: the warning, the distance cleared, the locator kept.
    oeffneDialog(nr);
    R.eRSTr2_s = "ZZ99";
    zvtest::messages().expect(MessageKind::Warning, false, "Not a locator: ZZ99");
    // An invalid locator does not refuse the change: the call still succeeds and the row is
    // written with its distance cleared.
    ASSERT_TRUE(dialog.DatenAusRec(R));
    EXPECT_EQ(gespeichert(nr).LOC.str(), "JO31AA");
    EXPECT_EQ(static_cast<int>(gespeichert(nr).km), 0);
}

TEST_F(QsoAendern, RefusedChangeTellsTheReasonAndKeepsTheRow) {
    oeffne('j');
    const std::int32_t nr = speichereUeberEingabe("DL1ABC");
    const TContLog vorher = gespeichert(nr);
    // The trigger makes SQLite abort each UPDATE of the log table with this text, while reading
    // the rows still works.
    SQLiteDriverListe().Connection(eTreiberTabUserContest)
        ->exec("CREATE TRIGGER nein BEFORE UPDATE ON " + logTabelle() +
               " BEGIN SELECT RAISE(ABORT, 'Platte voll'); END;");
    oeffneDialog(nr);
    // A band change would normally set dosetze, so finding it false below shows that a refused
    // save asks for no renumbering.
    R.band_tss = "70 cm";
    R.bandGewaehlt = true;
    zvtest::messages().expect(MessageKind::Error, false, "Platte voll");
    zvtest::messages().expect(MessageKind::Error, false, "The QSO could not be saved.");
    EXPECT_FALSE(dialog.DatenAusRec(R));
    EXPECT_FALSE(dialog.dosetze);
    const TContLog nachher = gespeichert(nr);
    EXPECT_EQ(std::memcmp(&vorher, &nachher, sizeof vorher), 0);
}

TEST_F(QsoAendern, DateAndTimeReadability) {
    oeffne('j');
    const std::int32_t nr = speichereUeberEingabe("DL1ABC");
    oeffneDialog(nr);
    EXPECT_TRUE(dialog.DatumLesbar("2024-06-15"));
    EXPECT_TRUE(dialog.DatumLesbar("2024-06-16"));
    EXPECT_FALSE(dialog.DatumLesbar("2024-13-40"));
    EXPECT_FALSE(dialog.DatumLesbar(""));
    EXPECT_TRUE(dialog.ZeitLesbar("23:59"));
    EXPECT_FALSE(dialog.ZeitLesbar("ab:cd"));
}

// CW reports have three figures: 59 and "57 " are completed with a 9. Phone reports have two: 599
// becomes 59 and a blank, so the length stays three. Texts that already fit, are empty or hold a
// single figure come back unchanged.
TEST(QsoAendernHilfen, ReportByMode) {
    struct Fall {
        bool cw;
        const char* vorher;
        const char* nachher;
    };
    const Fall faelle[] = {
        {true, "59", "599"}, {true, "57 ", "579"}, {true, "559", "559"}, {true, "5", "5"},
        {false, "599", "59 "}, {false, "579", "57 "}, {false, "55", "55"}, {false, "", ""},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(Teingcont2alle::setRST(f.cw, f.vorher), f.nachher) << f.vorher << (f.cw ? " CW" : " phone");
}

// eFreq2Band returns an index into the given band list and may also rewrite the frequency passed
// to it. For 144300 it divides by 1000, finds 144.3 on 2 m and returns 1, although 70 cm was
// chosen.
TEST(QsoAendernHilfen, FrequencyAndBandChoice) {
    const std::vector<std::string> baender = {"80 m", "2 m", "70 cm"};
    struct Fall {
        float freq;
        int gewaehlt;
        int band;
        float ergebnis;
    };
    const Fall faelle[] = {
        {144.3f, 1, 1, 144.3f},   // on the chosen band
        {432.2f, 1, 2, 432.2f},   // on another band: the choice moves
        {144300.f, 2, 1, 144.3f}, // kilohertz become megahertz
    };
    for (const Fall& f : faelle) {
        // A copy, because the call changes its argument and the table is constant.
        float freq = f.freq;
        EXPECT_EQ(Teingcont2alle::eFreq2Band(baender, f.gewaehlt, freq), f.band) << f.freq;
        EXPECT_FLOAT_EQ(freq, f.ergebnis) << f.freq;
    }
    // On no band: the chosen band's default frequency.
    float freq = 150.f;
    EXPECT_EQ(Teingcont2alle::eFreq2Band(baender, 1, freq), 1);
    // Checked through the band code, so the test does not depend on the exact default frequency of
    // 2 m.
    EXPECT_EQ(Baender().Freq2Code(freq), 'k');
    // A band chosen: a frequency on it stays, another becomes the band's default.
    EXPECT_FLOAT_EQ(Teingcont2alle::BandGewaehlt("2 m", 144.3f), 144.3f);
    EXPECT_EQ(Baender().Freq2Code(Teingcont2alle::BandGewaehlt("70 cm", 144.3f)), 'l');
}

} // namespace
