// The record fill and entry check of the log window's engine, its clock with the band
// time windows, and the entry aids and layout handlers.
#include "logentry_fixture.h"

#include "base/strings.h"
#include "base/texttable.h"
#include "contest/catalogue.h"
#include "contest/contlogalle.h"
#include "contest/pointslookup.h"
#include "contest/prefixsuche_tabellen.h"
#include "kit/scaling.h"
#include "store/setups.h"
#include "support/seam_guard.h"

#include <algorithm>

using apptest::k15Jun2024;
using apptest::LogFenster;
using zv::seams::MessageKind;

namespace {

// Opens a log with the fixture's defaults before each test; the tests below count on what that
// gives, band 'k' (2 m) and mode SSB in the edit record.
struct Erfassung : LogFenster {
    void SetUp() override {
        LogFenster::SetUp();
        oeffne();
    }
    // Carries the texts of the entry fields into the edit record and returns that record, so a
    // test can set a field and compare what the save would get.
    TContLog fuelle() {
        ctrl->EingabeInDatensatz();
        return edit();
    }
    // Changes the mode in the record alone; the mode field and aktMode keep theirs. The next fill
    // then has to judge a report by the record's mode.
    void setzeModeImSatz(const char* mode) {
        TContLog q = edit();
        q.Mode = mode;
        ctrl->dbContestQSO->setRec(q);
    }
};

TEST_F(Erfassung, CallIsNormalisedAsTyped) {
    // A blank or hyphen before the suffix becomes a slash, but a blank after an existing slash is
    // dropped, so "ZZ9XY/M A" gives "ZZ9XY/MA". '#' is short for "/P", lower case is raised and
    // control characters vanish. The literal with \x01 is in two pieces because the hex escape
    // would otherwise take the 9 as one of its digits.
    const std::pair<const char*, const char*> faelle[] = {
        {"ZZ9XY M", "ZZ9XY/M"},   {"ZZ9XY-P", "ZZ9XY/P"}, {"ZZ9XY/M A", "ZZ9XY/MA"},
        {"ZZ9XY#", "ZZ9XY/P"},    {"zz9xy", "ZZ9XY"},     {"ZZ\x01" "9XY\t", "ZZ9XY"},
        {"DL1ABCDEFGHIJKLMNOP", "DL1ABCDEFGHI"},
    };
    for (const auto& [getippt, satz] : faelle) {
        SCOPED_TRACE(getippt);
        ctrl->SetzeText(TFeld::eCall, getippt);
        // The field and the record have different limits: the field may hold up to 14 characters,
        // while the record keeps 12, as the last case shows.
        EXPECT_LE(text(TFeld::eCall).size(), 14u);
        EXPECT_EQ(fuelle().CALL.str(), satz);
    }
}

TEST_F(Erfassung, ShownRecordColoursTheEntryLabels) {
    EXPECT_EQ(ctrl->modell.label("leCall").fontColor, farbe::kRot);
    EXPECT_EQ(ctrl->modell.label("lMode").fontColor, farbe::kTeal);
    EXPECT_EQ(label("lMode"), "SSB");
    EXPECT_EQ(label("lband"), "2 m");
    EXPECT_EQ(ctrl->modell.label("lePunkte1").fontColor, farbe::kGelb);
    // The tag of a label decides its colour when the record is next shown, so the change is seen
    // only after ZeigeDatensatz. The call label, whose tag is untouched, has to stay red.
    ctrl->modell.label("lRSTr1").tag = 97;
    ctrl->ZeigeDatensatz();
    EXPECT_EQ(ctrl->modell.label("lRSTr1").fontColor, farbe::kNavy);
    EXPECT_EQ(ctrl->modell.label("leCall").fontColor, farbe::kRot);
}

// The entry's frequency shows with a decimal point and reads back what it shows: typed with
// a point or a comma it is the same frequency, shown again the same text.
TEST_F(Erfassung, TheFrequencyShowsWithAPointAndReadsBackWhatItShows) {
    for (const char* getippt : {"144,3", "144.3", "144,3000", "144.3000"}) {
        SCOPED_TRACE(getippt);
        ctrl->SetzeText(TFeld::eFreq, getippt);
        // Both sides are compared as float because 144.3 has no exact binary value; against a
        // double the same frequency would differ in the last digits.
        EXPECT_EQ(static_cast<float>(fuelle().freq), 144.3f);
        // Showing the record rewrites the field with four decimals, so the second fill below reads
        // the program's own text and no longer the typed one.
        ctrl->ZeigeDatensatz();
        EXPECT_EQ(text(TFeld::eFreq), "144.3000");
        EXPECT_EQ(static_cast<float>(fuelle().freq), 144.3f);
    }
}

TEST_F(Erfassung, TimeDateAndReportsAreRead) {
    ctrl->SetzeText(TFeld::ezeit, "07:05");
    // Times are seconds since midnight, and seconds may be left out: 07:05 is 7 * 3600 + 5 * 60 =
    // 25500.
    EXPECT_EQ(static_cast<int>(fuelle().Zeit), 7 * 3600 + 5 * 60);
    ctrl->SetzeText(TFeld::ezeit, "25:99:00");
    // A time out of range is not wrapped or clipped but becomes -1, as does an unreadable date.
    // Zero could not serve as the mark, since it is midnight.
    EXPECT_EQ(static_cast<int>(fuelle().Zeit), -1);
    ctrl->SetzeText(TFeld::eDatum, "2024-06-15");
    EXPECT_EQ(static_cast<int>(fuelle().Datum), k15Jun2024);
    ctrl->SetzeText(TFeld::eDatum, "kein Datum");
    EXPECT_EQ(static_cast<int>(fuelle().Datum), -1);
    // Each text is read anew, also one read before the last (the fill remembers the last).
    ctrl->SetzeText(TFeld::eDatum, "16.06.24");
    // Dates count in days, so the 16th is the 15th plus one, and the day.month.year form with a
    // two-digit year reads like the ISO form.
    EXPECT_EQ(static_cast<int>(fuelle().Datum), k15Jun2024 + 1);
    ctrl->SetzeText(TFeld::eDatum, "2024-06-15");
    EXPECT_EQ(static_cast<int>(fuelle().Datum), k15Jun2024);
    ctrl->SetzeText(TFeld::ezeit, "07:05");
    EXPECT_EQ(static_cast<int>(fuelle().Zeit), 7 * 3600 + 5 * 60);

    struct Fall {
        const char* mode;
        const char* rapport;
        const char* satz;
    };
    // The report always takes the first three characters of the exchange, filled with blanks or
    // cut. In CW a two-digit "59" gets its tone and becomes "599", but a lone "5" is only padded.
    // In SSB the third digit of "599" is dropped, and FSK441 keeps its two digits.
    const Fall faelle[] = {{"CW", "59", "599"}, {"CW", "5", "5  "}, {"SSB", "599", "59 "}, {"FM", "57", "57 "}, {"FSK441", "26", "26 "}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.mode) + " " + f.rapport);
        setzeModeImSatz(f.mode);
        ctrl->SetzeText(TFeld::eRSTr1, f.rapport);
        EXPECT_EQ(TContestFkt::GetRSTr(fuelle()).substr(0, 3), f.satz);
    }
}

// Records shown one after another each show their own date, time and frequency, also
// where one repeats an earlier record's (the display remembers the last texts).
TEST_F(Erfassung, ShownRecordsShowTheirOwnDateTimeAndFrequency) {
    struct Fall {
        std::int32_t datum, zeit;
        float freq;
        const char *datumText, *zeitText, *freqText;
    };
    // The third row repeats the first after a different record, which would expose a remembered
    // text shown for the wrong value. The last row has neither date nor time and must show empty
    // texts, not those of the row before. 7265 seconds are 2 * 3600 + 60 + 5, hence 02:01:05.
    const Fall faelle[] = {
        {k15Jun2024, 3600, 144.05f, "2024-06-15", "01:00:00", "144.0500"},
        {k15Jun2024 + 1, 7265, 144.3f, "2024-06-16", "02:01:05", "144.3000"},
        {k15Jun2024, 3600, 144.05f, "2024-06-15", "01:00:00", "144.0500"},
        {-1, -1, 144.05f, "", "", "144.0500"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.datumText);
        TContLog q = edit();
        q.Datum = f.datum;
        q.Zeit = f.zeit;
        q.freq = f.freq;
        // The record is set behind the fields, so every text checked below comes from
        // ZeigeDatensatz and none from typing.
        ctrl->dbContestQSO->setRec(q);
        ctrl->ZeigeDatensatz();
        EXPECT_EQ(text(TFeld::eDatum), f.datumText);
        EXPECT_EQ(label("lDatum"), f.datumText);
        EXPECT_EQ(text(TFeld::ezeit), f.zeitText);
        EXPECT_EQ(label("lZeit"), f.zeitText);
        EXPECT_EQ(text(TFeld::eFreq), f.freqText);
    }
}

TEST_F(Erfassung, LocatorGivesDistanceOnlyOnTheBandsThatTakeIt) {
    ctrl->SetzeText(TFeld::eRSTr2, "JO62QM");
    TContLog q = fuelle();
    EXPECT_EQ(q.LOC.str(), "JO62QM");
    // The distance is derived from the locator in the same fill; the test asks the same function
    // for the expected value instead of fixing a number of kilometres.
    EXPECT_EQ(static_cast<int>(q.km), TContLogAlle::GetContEntf("JO62QM"));

    // Contest kind 'J' on 20 m: no locator, no distance.
    TContestKopf k = kopf->getRecKopf();
    k.typ = 'J';
    kopf->setRec(k);
    ctrl->aktBand = 'e';
    // The locator text is still in its field, yet this fill must empty LOC and km. Values left
    // from the first fill would go on counting on a band that takes no locator.
    q = fuelle();
    EXPECT_EQ(q.LOC.str(), "");
    EXPECT_EQ(static_cast<int>(q.km), 0);
}

TEST_F(Erfassung, LocatorWarningOnlyWhenItsFieldIsLeft) {
    // With the focus on the call, a change of the locator field does not come from typing there,
    // and a bad locator must raise no message.
    ctrl->Fokussiere(TFeld::eCall);
    ctrl->SetzeText(TFeld::eRSTr2, "ZZ99");
    EXPECT_TRUE(zvtest::messages().seen.empty());

    // Typed in its own field: no warning while it is typed, and no distance.
    ctrl->Fokussiere(TFeld::eRSTr2);
    ctrl->SetzeText(TFeld::eRSTr2, "JO62QM");
    // No fill is called here: the change of the text alone brings the record up to date, and so
    // the distance follows each keystroke.
    EXPECT_GT(static_cast<int>(edit().km), 0);
    ctrl->SetzeText(TFeld::eRSTr2, "ZZ98");
    EXPECT_TRUE(zvtest::messages().seen.empty());
    // The distance of the valid locator typed before must not survive the bad one.
    EXPECT_EQ(static_cast<int>(edit().km), 0);
    // Left: told once, the whole text named.
    zvtest::messages().expect(MessageKind::Warning, false, "Not a locator: ZZ98");
    ctrl->Verlasse(TFeld::eRSTr2, TFeld::eCall);
    EXPECT_EQ(zvtest::messages().seen.size(), 1u);
    EXPECT_EQ(static_cast<int>(edit().km), 0);
}

TEST_F(Erfassung, EntryCheckWithDOKAndDistrictLists) {
    // The lists are filled from index 1. A DOK passes if it is in the DOK list or if its first
    // letter is a permitted district: "B12" is in no list but belongs to 'B'.
    ctrl->ContestRec.DOKErlaubtArray[1] = "A01";
    ctrl->ContestRec.DOKErlaubtArray[2] = "Z99";
    ctrl->ContestRec.DistriktErlaubtArray[1] = 'B';
    struct Fall {
        const char* dok;
        bool erlaubt;
        bool hinweis;
    };
    // "C05" matches neither list and is refused with the notice that names the district. An empty
    // DOK is refused too, but without a word.
    const Fall faelle[] = {{"A01", true, false}, {"Z99", true, false}, {"B12", true, false}, {"C05", false, true}, {"", false, false}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.dok);
        TContLog q = edit();
        // Call, date and time are valid in each round, so the DOK alone decides the result.
        q.CALL = "DL1ABC";
        q.Datum = k15Jun2024;
        q.Zeit = 3600;
        q.DOK1 = f.dok;
        ctrl->dbContestQSO->setRec(q);
        if (f.hinweis) zvtest::messages().expect(MessageKind::Notice, false, "Station muß aus Distrikt B sein.");
        EXPECT_EQ(ctrl->CheckDistrikt(), f.erlaubt);
    }
}

TEST_F(Erfassung, EntryCheckRefusesIncompleteQSOsSilently) {
    struct Fall {
        const char* call;
        std::int32_t datum, zeit;
        bool swl;
        const char* call2;
        bool erlaubt;
    };
    // Each refused row differs from a valid one in a single point. The first row guards the border
    // between time 0, which is valid, and -1, which means no time. The last two show that a
    // listener log needs Call2 as well as CALL.
    const Fall faelle[] = {
        {"DL1ABC", k15Jun2024, 0, false, "", true},          // 00:00:00 is a time
        {"DL1ABC", -1, 3600, false, "", false},              // no date
        {"DL1ABC", k15Jun2024, -1, false, "", false},        // no time
        {"DL", k15Jun2024, 3600, false, "", false},          // too short
        {"DL1ABC", k15Jun2024, 3600, true, "", false},       // listener log without second call
        {"DL1ABC", k15Jun2024, 3600, true, "DL2XYZ", true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.call) + " " + std::to_string(f.datum) + " " + std::to_string(f.zeit));
        // Set in each round, also to false, because ContestRec lives on from one row to the next.
        ctrl->ContestRec.SWLMode = f.swl;
        TContLog q = edit();
        q.CALL = f.call;
        q.Call2 = f.call2;
        q.Datum = f.datum;
        q.Zeit = f.zeit;
        ctrl->dbContestQSO->setRec(q);
        EXPECT_EQ(ctrl->CheckDistrikt(), f.erlaubt);
    }
}

// ---- clock ------------------------------------------------------------------------------------

struct Uhr : LogFenster {
    void SetUp() override {
        LogFenster::SetUp();
        // The band follows the clock only with Bandauto on. The windows that the contest brings
        // along are then emptied, so a test sees just those it sets itself.
        oeffne('j', [](TContestKopf& k) { k.Bandauto = 1; });
        ctrl->ContestRec.BandBisZeit.leeren();
    }
    // Writes time window i, starting on 15 June 2024. The band list counts from 1, and only as
    // many places are written as baender has letters, so a window used again must be emptied
    // first. With datumbis empty the window is bound to its times of day; an end date on a later
    // day makes it active regardless of them.
    void fenster(int i, const char* von, const char* bis, std::string baender, const char* datumbis = "") {
        TBandBisZeit& w = ctrl->ContestRec.BandBisZeit[static_cast<std::size_t>(i)];
        w.Datumvon = "2024-06-15";
        w.Datumbis = datumbis;
        w.zeitvon = von;
        w.zeitbis = bis;
        for (std::size_t n = 0; n < baender.size(); ++n) w.band[n + 1] = baender[n];
    }
    // Moves the test's clock only; the controller notices nothing until timerzeitTimer is called.
    void um(int h, int m, int s) { uhr.time = {2024, 6, 15, h, m, s, 0}; }
};

TEST_F(Uhr, TimeWindowsChooseTheBand) {
    struct Fall {
        const char* name;
        // Each case brings a function that sets its windows, since this can happen only on the
        // running fixture and after the windows of the previous case are gone.
        std::function<void(Uhr&)> fenster;
        char vorher;
        int h, m, s;
        char nachher;
    };
    // The end of a window is exclusive: 12:00 to 14:00 still switches to 'a' at 13:59:59 and no
    // longer at 14:00:00. If the current band is among those of the active window it stays, even
    // when another is listed first. The window to 20 June wins at 20:00 although its times cover
    // one second, as several days override the times.
    const Fall faelle[] = {
        {"the lower index wins", [](Uhr& u) { u.fenster(2, "11:00:00", "13:00:00", "b"); u.fenster(3, "11:00:00", "13:00:00", "c"); },
         'k', 12, 0, 0, 'b'},
        {"a window allowing the band keeps it", [](Uhr& u) { u.fenster(1, "11:00:00", "13:00:00", "ak"); }, 'k', 12, 0, 0, 'k'},
        {"not yet over at 13:59:59", [](Uhr& u) { u.fenster(1, "12:00:00", "14:00:00", "a"); }, 'k', 13, 59, 59, 'a'},
        {"over at 14:00:00", [](Uhr& u) { u.fenster(1, "12:00:00", "14:00:00", "a"); }, 'k', 14, 0, 0, 'k'},
        {"an end before the start is never active", [](Uhr& u) { u.fenster(1, "14:00:00", "12:00:00", "a"); }, 'k', 13, 0, 0, 'k'},
        {"several days are always active",
         [](Uhr& u) { u.fenster(1, "00:00:00", "00:00:01", "e", "2024-06-20"); u.fenster(2, "11:00:00", "13:00:00", "a"); },
         'k', 20, 0, 0, 'e'},
        {"no window, no change", [](Uhr&) {}, 'k', 12, 0, 0, 'k'},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        ctrl->ContestRec.BandBisZeit.leeren();
        f.fenster(*this);
        // Puts back the starting band, because the case before may have left another one.
        ctrl->WechsleBand(f.vorher, false);
        um(f.h, f.m, f.s);
        ctrl->timerzeitTimer();
        EXPECT_EQ(ctrl->aktBand, f.nachher);
        EXPECT_EQ(edit().Bandcode, f.nachher);
        // The tick enters the time in the record too, which shows that it ran even in the cases
        // where the band stays.
        EXPECT_EQ(static_cast<int>(edit().Zeit), f.h * 3600 + f.m * 60 + f.s);
    }
}

TEST_F(Uhr, TypedCallHoldsTheBandUntilTheEntryIsCleared) {
    fenster(1, "12:00:00", "14:00:00", "a");
    um(11, 59, 0);
    ctrl->SetzeText(TFeld::eCall, "DL1ABC");
    ctrl->timerzeitTimer();
    um(12, 0, 0);
    // The window has opened by now, but a switch would move the half-entered QSO to another band,
    // so the typed call holds the tick back.
    ctrl->timerzeitTimer();
    EXPECT_EQ(ctrl->aktBand, 'k');
    EXPECT_EQ(text(TFeld::eCall), "DL1ABC");
    ctrl->btnClearaClick();
    // The clock still stands at 12:00:00; clearing the entry alone frees the switch, and the next
    // tick makes it.
    ctrl->timerzeitTimer();
    EXPECT_EQ(ctrl->aktBand, 'a');
    EXPECT_EQ(ctrl->wagBand, "160 m");
}

TEST_F(Uhr, WithoutAutomaticSwitchesATickChangesNothing) {
    // Opens the log again in place of the one from SetUp, this time with date, time and band all
    // set by hand.
    oeffne('j', [](TContestKopf& k) { k.DatumAuto = 0; k.ZeitAuto = 0; k.Bandauto = 0; });
    ctrl->SetzeText(TFeld::eDatum, "2024-06-01");
    ctrl->SetzeText(TFeld::ezeit, "10:00:00");
    // The fields go into the record before the copy is taken, so any later difference can only
    // come from the tick.
    ctrl->EingabeInDatensatz();
    const TContLog vorher = edit();
    ctrl->timerzeitTimer();
    EXPECT_EQ(SatzAlsRec(edit()), SatzAlsRec(vorher));
    EXPECT_EQ(text(TFeld::ezeit), "10:00:00");
}

// ---- entry aids and layout --------------------------------------------------------------------

TEST_F(Erfassung, BandButtonTogglesBetweenTwoBands) {
    ctrl->modell.listband.items = {"2 m", "6 m"};
    // With just two bands there is nothing to choose, so the button goes straight to the other one
    // and the list stays hidden.
    ctrl->btnBandaClick();
    EXPECT_EQ(ctrl->aktBand, 'j');
    EXPECT_FALSE(ctrl->modell.listband.visible);
    ctrl->btnBandaClick();
    EXPECT_EQ(ctrl->aktBand, 'k');

    ctrl->modell.listband.items = {"2 m", "6 m", "70 cm"};
    // From three bands on, the first press opens the list with the current band's row selected.
    // The second press closes it again and leaves the band as it was.
    ctrl->btnBandaClick();
    EXPECT_TRUE(ctrl->modell.listband.visible);
    EXPECT_EQ(ctrl->modell.listband.itemIndex, 0);
    ctrl->btnBandaClick();
    EXPECT_FALSE(ctrl->modell.listband.visible);
    EXPECT_EQ(ctrl->aktBand, 'k');
}

TEST_F(Erfassung, ModeFieldProposesTheReport) {
    ctrl->modell.feld(TFeld::emode).visible = true;
    // The proposed report has the three characters of the record's report field, hence the blank
    // after "59". Both directions get it, and the typed text becomes aktMode at once.
    const std::pair<const char*, const char*> faelle[] = {{"AM", "59 "}, {"RTTY", "599"}, {"FT8", "-01"}, {"C4FM", "59 "}};
    for (const auto& [mode, rapport] : faelle) {
        SCOPED_TRACE(mode);
        ctrl->SetzeText(TFeld::emode, mode);
        EXPECT_EQ(text(TFeld::eRSTr1), rapport);
        EXPECT_EQ(text(TFeld::eRSTs1), rapport);
        EXPECT_EQ(ctrl->aktMode, mode);
    }
}

TEST_F(Erfassung, FrequencyColourFollowsTheBandPlan) {
    struct Fall {
        char typ;
        const char* mode;
        char band;
        const char* freq;
        TFarbe farbe;
    };
    // The colour depends on contest kind, mode, band and frequency together: 3,600 in CW is red
    // for kind 'j' but navy for 'H', and for 'j' it is navy again in SSB. The two last rows differ
    // in the kind only.
    const Fall faelle[] = {
        {'W', "CW", 'b', "3,700", farbe::kRot}, {'W', "CW", 'b', "3,500", farbe::kNavy},
        {'j', "CW", 'b', "3,600", farbe::kRot}, {'j', "SSB", 'b', "3,600", farbe::kNavy},
        {'j', "CW", 'b', "3,530", farbe::kNavy}, {'H', "CW", 'b', "3,600", farbe::kNavy},
        {'z', "SSB", 'e', "14,000", farbe::kNavy}, {'j', "SSB", 'e', "14,000", farbe::kRot},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(1, f.typ) + " " + f.mode + " " + f.freq);
        TContestKopf k = kopf->getRecKopf();
        k.typ = f.typ;
        kopf->setRec(k);
        ctrl->aktMode = f.mode;
        ctrl->aktBand = f.band;
        // Emptied first so that the next text is a change even if the row repeats the last
        // frequency, as the third and fourth rows do with 3,600.
        ctrl->SetzeText(TFeld::eFreq, "");
        ctrl->SetzeText(TFeld::eFreq, f.freq);
        EXPECT_EQ(ctrl->modell.feld(TFeld::eFreq).fontColor, f.farbe);
    }
}

TEST_F(Erfassung, QSLSwitchToggles) {
    // Upper and lower case both count as yes, and a record without a value counts as no, so the
    // first click on it gives 'Y'.
    const std::pair<char, char> faelle[] = {{'y', 'N'}, {'J', 'N'}, {'\0', 'Y'}, {'N', 'Y'}};
    for (const auto& [vorher, nachher] : faelle) {
        ctrl->aktqsls = vorher;
        ctrl->lQSLsClick();
        EXPECT_EQ(ctrl->aktqsls, nachher);
        // The label tells the state after the click. It is compared through the translation, so
        // the test does not depend on the language.
        EXPECT_EQ(label("lQSLs"), TextUebersetzen(nachher == 'N' ? "&QSL senden: nein" : "&QSL senden: ja"));
    }
}

TEST_F(Erfassung, FontButtonsScaleBySixFifths) {
    // The layout settings are the process's: the test's own are undone at its end.
    struct Zurueck {
        ToSetupLayout alt = *Setups().getLayout();
        // Runs on every way out of the test, also after an early return, so later tests find the
        // layout they expect.
        ~Zurueck() { Setups().setLayout(alt); }
    } zurueck;
    ToSetupLayout l = *Setups().getLayout();
    l.ContScaleFelder = l.ContScaleListe = l.ContScaleAndere = false;
    // A scale of 0 means none was chosen yet and counts as 100, so the first press gives 120 and
    // the second 144.
    l.ContScalei = 0;
    Setups().setLayout(l);
    ctrl->btnSchriftgrossClick();
    EXPECT_EQ(Setups().getLayout()->ContScalei, 120);
    EXPECT_TRUE(Setups().getLayout()->ContScaleFelder);
    ctrl->btnSchriftgrossClick();
    EXPECT_EQ(Setups().getLayout()->ContScalei, 144);
    l = *Setups().getLayout();
    l.ContScalei = 100;
    Setups().setLayout(l);
    ctrl->btnSchriftkleinClick();
    // The smaller button divides by the same factor: 100 * 5 / 6 = 83.3, stored as 83.
    EXPECT_EQ(Setups().getLayout()->ContScalei, 83);
    EXPECT_EQ(ctrl->modell.frameFontButtons, farbe::kLime);
    // The button only starts the layout timer. The rearranging itself happens in
    // timeranordnenTimer, which also switches the timer off.
    EXPECT_EQ(view.calls.back(), "TimerAnordnen");
    EXPECT_DOUBLE_EQ(ctrl->LEScaleAlle, 1.0); // only the entry fields scale
    ctrl->timeranordnenTimer();
    EXPECT_FALSE(ctrl->timeranordnenAktiv);
    EXPECT_EQ(view.calls.back(), "Anordnen");
    EXPECT_EQ(TContestLogCtrl::eclustertextKeyDown("CQ TEST", true), "ESC ");
    EXPECT_EQ(TContestLogCtrl::eclustertextKeyDown("CQ TEST", false), "CQ TEST");

    // Two steps below 100 is the smallest size: a further press says so and keeps it, the
    // larger button goes on from there.
    ctrl->btnSchriftkleinClick();
    EXPECT_EQ(Setups().getLayout()->ContScalei, 69);
    zvtest::messages().expect(zv::seams::MessageKind::Notice, false,
                              "The font does not get any smaller. The font size stays at 69 %.");
    ctrl->btnSchriftkleinClick();
    EXPECT_TRUE(zvtest::messages().allUsed());
    EXPECT_EQ(Setups().getLayout()->ContScalei, 69);
    ctrl->btnSchriftgrossClick();
    // Sizes are rounded, not cut: 69 * 6 / 5 = 82.8 gives 83, so one step up undoes one step down.
    EXPECT_EQ(Setups().getLayout()->ContScalei, 83);
}

TEST_F(Erfassung, SplitterPlacesTheScoreBoxAtEachResolution) {
    struct Fall {
        int dpi, s4, s20;
    };
    // The two margins are 4 and 20 pixels at 96 dpi and grow with the resolution: at 120 dpi 4 *
    // 120 / 96 = 5 and 20 * 120 / 96 = 25.
    const Fall faelle[] = {{96, 4, 20}, {120, 5, 25}, {144, 6, 30}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.dpi);
        // The source holds for the whole process and outlives this round, so it keeps its own copy
        // of the value; it is taken out again after the loop.
        ToWinskal::SetDpiSource([d = f.dpi] { return d; });
        TSplitterEingabe e;
        e.splitterTop = 500;
        e.panelButtonsbHeight = 30;
        e.panelButtonsCVisible = true;
        e.panelButtonsCHeight = 20;
        e.panelmultiesTop = 40;
        e.panelpunktemultiqsoHeight = 100;
        e.imgLegendeDeuHeight = 16;
        const TSplitterErgebnis r = ctrl->Splitter1Moved(e);
        // At 96 dpi the entry panel gets 500 - 30 - 20 - 4 = 446, and the multiplier panel 446 -
        // 40 - 100 - 20 = 286.
        const int hoehe = 500 - 30 - 20 - f.s4;
        EXPECT_EQ(r.panelEingabeHeight, hoehe);
        EXPECT_EQ(r.panelmultiesHeight, hoehe - 40 - 100 - f.s20);
        const int rest = hoehe - r.panelmultiesHeight - 40 - 100; // = s20
        // The score box sits in the middle of the space left over: at 96 dpi 40 + 286 + 20 / 2 =
        // 336. The division is in whole pixels, so at 120 dpi the 25 left over put 12 above the
        // box.
        EXPECT_EQ(r.panelpunktemultiqsoTop, 40 + r.panelmultiesHeight + rest / 2);
        EXPECT_EQ(r.checkboxmultiTop, r.imgLegendeTop + 16);
        e.panelButtonsCVisible = false;
        // A hidden button row takes no room even though its height is still given, so the entry
        // panel gains those 20 pixels.
        EXPECT_EQ(ctrl->Splitter1Moved(e).panelEingabeHeight, hoehe + 20);
    }
    ToWinskal::SetDpiSource(nullptr);
    // The sign of the wheel delta gives the direction: turning up moves the position back by one
    // step of 8, and a delta of 0 leaves it.
    EXPECT_EQ(TContestLogCtrl::ScrollBoxMultiesMouseWheel(50, 8, 120), 42);
    EXPECT_EQ(TContestLogCtrl::ScrollBoxMultiesMouseWheel(50, 8, -120), 58);
    EXPECT_EQ(TContestLogCtrl::ScrollBoxMultiesMouseWheel(50, 8, 0), 50);
}

} // namespace

namespace {

TEST_F(Erfassung, FrequencyOutsideTheBandsOrOnAnotherBand) {
    ctrl->SetzeText(TFeld::eFreq, "999");
    // The frequency is judged when its field is left. 999 belongs to no band, so the band stays
    // and the record gets a frequency within 2 m instead of the typed one.
    ctrl->Verlasse(TFeld::eFreq, TFeld::eCall);
    EXPECT_EQ(ctrl->aktBand, 'k');
    const double f = edit().freq;
    EXPECT_GE(f, 144.0);
    EXPECT_LT(f, 146.0);

    ctrl->SetzeText(TFeld::eFreq, "14,2");
    // 14.2 MHz is a frequency of another band, so here the band follows the frequency, in the
    // controller and in the record.
    ctrl->Verlasse(TFeld::eFreq, TFeld::eCall);
    EXPECT_EQ(ctrl->aktBand, 'e');
    EXPECT_EQ(edit().Bandcode, 'e');
    // The band switch puts the log list on its last row.
    EXPECT_NE(std::find(view.calls.begin(), view.calls.end(), "LogListeZumEnde"), view.calls.end());
}

TEST_F(Erfassung, ListButtonsOpenTheQSOListsAndClearTheEntry) {
    ctrl->SetzeText(TFeld::eCall, "DL1ABC");
    ctrl->btnBandlisteClick();
    // The band list is asked for with the current band 'k'; the two other lists below carry '-' in
    // its place.
    EXPECT_EQ(view.calls.back(), "Korrektur 2k");
    EXPECT_EQ(text(TFeld::eCall), "");
    ctrl->btnCallsucheaClick();
    EXPECT_EQ(view.calls.back(), "Korrektur 1-");
    ctrl->SchalterObenAktiv(false);
    EXPECT_EQ(ctrl->modell.captionBarColor, farbe::kRot);
    ctrl->btnKorrekturaClick();
    EXPECT_EQ(view.calls.back(), "Korrektur 0-");
    EXPECT_TRUE(ctrl->modell.schalterObenAktiv) << "the reset returns to entry mode";
}

} // namespace

namespace {

TEST_F(Erfassung, ListenerModeShowsTheExchangesInTheOppositeRows) {
    ctrl->ContestRec.SWLMode = true;
    TContLog q = edit();
    // The record holds the exchanges the usual way round. In listener mode the sent one appears in
    // the fields of the received row and the other way about.
    TContestFkt::SetRSTs("59 AB/CD", q);
    TContestFkt::SetRSTr("57 XY", q);
    ctrl->dbContestQSO->setRec(q);
    ctrl->ZeigeDatensatz();
    EXPECT_EQ(text(TFeld::eRSTr1), "59 ");
    // The exchange behind the three characters of the report is split at the slash over the second
    // and third field, while the label shows it in one piece.
    EXPECT_EQ(text(TFeld::eRSTr2), "AB");
    EXPECT_EQ(text(TFeld::eRSTr3), "CD");
    EXPECT_EQ(label("lRSTr2"), "AB/CD");
    EXPECT_EQ(text(TFeld::eRSTs1), "57 ");
    EXPECT_EQ(text(TFeld::eRSTs2), "XY");

    // Read back the same way round.
    ctrl->EingabeInDatensatz();
    // The fill has to undo the swap and join the parts with the slash again; otherwise each
    // showing and reading of a record would exchange its two sides.
    EXPECT_EQ(TContestFkt::GetRSTs(edit()), "59 AB/CD");
    EXPECT_EQ(TContestFkt::GetRSTr(edit()), "57 XY");
}

} // namespace

namespace {

// Typing into the exchange fields: the multiplier check with a stand-in call, the beam
// while a locator is typed, the partner's name from a name slot.
TEST_F(Erfassung, ExchangeChangeKeepsBeamAndNameCurrent) {
    // Slot kind 6 makes the second field a locator and 20 makes the third one a name.
    ctrl->ContestRec.ZweitRSTr = 6;
    ctrl->ContestRec.DrittRSTr = 20;
    ctrl->modell.feld(TFeld::eRSTr3).visible = true;
    ctrl->Fokussiere(TFeld::eRSTr2);
    // No call typed: the check runs and the call stays empty.
    ctrl->SetzeText(TFeld::eRSTr2, "JO6");
    EXPECT_TRUE(ctrl->leercall);
    EXPECT_EQ(edit().CALL.str(), "");
    // Three characters are no locator yet; the beam appears from the four of a main square on.
    EXPECT_EQ(label("lbeam"), "");
    ctrl->SetzeText(TFeld::eRSTr2, "JO62");
    const std::string beam = label("lbeam");
    // An assertion, because the next checks index into the text from both ends and a shorter one
    // has to end the test here.
    ASSERT_GE(beam.size(), 4u);
    EXPECT_EQ(beam[0], ' ');
    EXPECT_EQ(beam[beam.size() - 2], '.') << "one decimal: " << beam;
    const double grad = std::atof(beam.c_str());
    EXPECT_GT(grad, 0); // Munich area to Berlin area: north-east
    EXPECT_LT(grad, 90);
    EXPECT_TRUE(ctrl->modell.label("lebeam").visible);
    EXPECT_EQ(ctrl->manuellloc, "JO62");

    ctrl->SetzeText(TFeld::eCall, "DL1ABC");
    ctrl->SetzeText(TFeld::eRSTr3, "HANS");
    EXPECT_FALSE(ctrl->leercall);
    EXPECT_EQ(ctrl->wagCallname, "HANS");
    // In Land the name is closed with a semicolon, which separates it from whatever follows.
    EXPECT_EQ(edit().Land.str().substr(0, 5), "HANS;");
}

// A multiplier that counts for a participant from abroad only from a German partner: typed
// before the call, the exchange is checked with a German stand-in call, taken out again.
TEST_F(Erfassung, ExchangeTypedBeforeTheCallIsCheckedAsFromAGermanStation) {
    // The rule looks the partner's call up in the prefix tables.
    const TPrefixSucheOeffner vorher = SetzePrefixSucheOeffner({});
    // Done before the log is opened, with the opener in use until then kept in vorher.
    InstalliereTabellenPrefixSuche();
    oeffne(kTypC8);
    // Only multiplier 5 counts, so the result below cannot come from another one.
    ctrl->ContestRec.MultiSet = Menge({5});
    ctrl->ContestRec.ZweitRSTr = 6;
    ctrl->modell.feld(TFeld::eRSTr2).visible = true;
    ctrl->Fokussiere(TFeld::eRSTr2);
    ctrl->SetzeText(TFeld::eRSTr2, "JO62QM");
    // The multiplier is the main square, the first four characters of JO62QM; the trim removes the
    // padding of the stored text.
    EXPECT_EQ(ToStrings::trim(ctrl->NeuMulties[5]), "JO62");
    EXPECT_EQ(ctrl->wagMulti, 1);
    EXPECT_EQ(edit().CALL.str(), "");
    // Puts back the earlier opener, which is shared with the other tests. The checks above are all
    // EXPECTs, so a failure among them does not skip this line.
    SetzePrefixSucheOeffner(vorher);
}

// A name slot beside a DOK slot and a locator slot: the name is cut so that all three fit.
TEST_F(Erfassung, NameBesideDOKAndLocatorIsCutInLand) {
    ctrl->ContestRec.ZweitRSTr = 20;
    ctrl->ContestRec.DrittRSTr = 4;
    ctrl->ContestRec.ViertRSTr = 6;
    for (TFeld f : {TFeld::eRSTr3, TFeld::eRSTr4}) ctrl->modell.feld(f).visible = true;
    ctrl->SetzeText(TFeld::eCall, "DL1ABC");
    ctrl->SetzeText(TFeld::eRSTr3, "A01");
    ctrl->SetzeText(TFeld::eRSTr4, "JO62");
    // The name comes last, when DOK and locator are already in their fields and their lengths of 3
    // and 4 characters limit it. wagCallname keeps the full name; only the text in Land is cut.
    ctrl->SetzeText(TFeld::eRSTr2, "MAXIMILIAN");
    // 15 - 3 - 4 = 8 characters of the name.
    EXPECT_EQ(ctrl->wagCallname, "MAXIMILIAN");
    EXPECT_EQ(edit().Land.str().substr(0, 9), "MAXIMILI;");
}

} // namespace

namespace {

// Opens no log of its own, since the test needs a header with other settings.
struct ModeWahl : LogFenster {};

// The mode choice: reports that are not typed follow the new mode, the rest of each
// exchange stays; "DIGITAL" stands for the digital mode's own name.
TEST_F(ModeWahl, ReportsNotTypedFollowTheModeAndDigitalTakesItsName) {
    oeffne('7', [](TContestKopf& k) {
        // With both marks at 0 the reports count as not typed, which is what lets a new mode
        // replace them.
        k.aktRSTs = 0;
        k.aktRSTr = 0;
    });
    // The list and ModeArray hold the same modes in the same order, but the list counts from 0 and
    // the array from 1.
    ctrl->modell.listmode.items = {"SSB", "CW", "DIGITAL"};
    ctrl->ContestRec.ModeArray[1] = "SSB";
    ctrl->ContestRec.ModeArray[2] = "CW";
    ctrl->ContestRec.ModeArray[3] = "DIGITAL";
    // Chooses a mode as the operator does: the button opens the list, then a double click takes
    // the selected row. The row is set after the button so that opening the list cannot change it.
    auto waehle = [&](int i) {
        ctrl->btnModeaClick();
        ctrl->modell.listmode.itemIndex = i;
        ctrl->listmodeDblClick();
    };
    waehle(0);
    ctrl->SetzeText(TFeld::eRSTr2, "123");
    // What follows the three characters of the report, kept before the change of mode to show that
    // only the report is replaced.
    const std::string rest = TContestFkt::GetRSTs(edit()).substr(3);
    waehle(1);
    EXPECT_EQ(ctrl->aktMode, "CW");
    EXPECT_EQ(TContestFkt::GetRSTs(edit()), "599" + rest);
    EXPECT_EQ(TContestFkt::GetRSTr(edit()).substr(0, 3), "599");
    EXPECT_FALSE(ctrl->modell.sichtbar(TFeld::emode));

    // The field holds one of the contest's own modes: the digital mode without a name.
    waehle(2);
    EXPECT_EQ(ctrl->aktMode, "DIGI");
    EXPECT_TRUE(ctrl->modell.sichtbar(TFeld::emode));
    EXPECT_EQ(text(TFeld::emode), "DIGI");
    EXPECT_EQ(TContestFkt::GetRSTs(edit()).substr(0, 3), "599");
    // A name typed there is the mode the next choice of "DIGITAL" takes.
    waehle(0);
    // Written straight into the model, without the handler of a typed change, so aktMode stays SSB
    // until the choice of "DIGITAL" picks the name up.
    ctrl->modell.feld(TFeld::emode).text = "PSK31";
    waehle(2);
    EXPECT_EQ(ctrl->aktMode, "PSK31");
}

} // namespace
