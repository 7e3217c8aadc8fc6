// The configuration dialog's engine without a window, over temporary contest tables: the
// checks of the save, what the save writes (header, tallies, station data and station
// file, both rows or neither), the opening's fill of the model from header, station data
// and contest record, and the participation-kind reaction.
#include "konfig_fixture.h"

#include "base/dates.h"
#include "support/foreign_lock.h"

#include <functional>

using namespace konfigtest;

namespace {

// ---- the checks of the save -------------------------------------------------------------------

struct Pruefung {
    const char* name;
    char typ;
    std::function<void(TKonfigFelder&)> aendere;
    TKonfigFeld feld;     // the field marked and focused
    const char* meldung;  // part of the English message
};

const Pruefung kPruefungen[] = {
    {"NameEmpty", 'j', [](TKonfigFelder& f) { f.name = ""; }, TKonfigFeld::Name,
     "A contest name is required."},
    {"PostcodeEmpty", 'j', [](TKonfigFelder& f) { f.plz = ""; }, TKonfigFeld::Plz, "The ZIP code and city are required."},
    {"LocatorRequiredForTheSprint", 'j', [](TKonfigFelder& f) { f.loc = ""; }, TKonfigFeld::Loc,
     "Your station's locator is required."},
    {"EMailRequiredWithCabrillo", 'A', [](TKonfigFelder& f) { f.email = ""; }, TKonfigFeld::EMail,
     "The email address is required."},
    {"NeitherCallNorListenerNumber", 'j',
     [](TKonfigFelder& f) {
         f.call = "";
         f.swl = "";
     },
     TKonfigFeld::Call, "The callsign is required."},
    {"StartDateThatDoesNotExist", 'j', [](TKonfigFelder& f) { f.datumVon = "31.02.2021"; }, TKonfigFeld::DatumVon,
     "A contest date is required."},
    {"EndDateWithLetters", 'j', [](TKonfigFelder& f) { f.datumBis = "2012-O8-13"; }, TKonfigFeld::DatumBis,
     "A contest date is required."},
    {"ComputerTimeNotChosen", 'j',
     [](TKonfigFelder& f) {
         f.zeitUTC = false;
         f.zeitOrt = false;
     },
     TKonfigFeld::Computerzeit, "It is not known whether the computer runs on local time."},
    {"NoParticipationKind", 'j', [](TKonfigFelder& f) { f.teilnahmeart = -1; }, TKonfigFeld::Teilnahmeart,
     "You have not chosen a category."},
};

struct SpeicherPruefung : Konfig, testing::WithParamInterface<Pruefung> {};

TEST_P(SpeicherPruefung, MarksTheFieldAndStoresNothing) {
    const Pruefung& p = GetParam();
    // A stored header without a kind, so that the checks decide alone what is written.
    TContestKopf k{};
    k.Name = "Vorher";
    k.Call = "N0CALL";
    k.Teilnahmeart = 0;
    const std::int32_t nr = lege(p.typ, k);
    auto c = engine(p.typ, 1);
    TKonfigFelder& f = c->felder;
    f.name = "Sprint";
    f.dok = "ABC";
    f.zeitUTC = true;
    f.zeitOrt = false;
    f.stationsZeilen = {"IC-9700"};
    if (f.teilnahmeart < 0) f.teilnahmeart = 0;
    p.aendere(f);
    zvtest::messages().expect(MessageKind::Warning, false, p.meldung);
    EXPECT_EQ(c->Speichern(TSpeicherAnlass::Beenden), TSpeicherErgebnis::Gestoppt);
    EXPECT_EQ(view.markiert, std::vector<TKonfigFeld>{p.feld});
    EXPECT_EQ(view.fokus, std::vector<TKonfigFeld>{p.feld});
    EXPECT_EQ(gespeicherterKopf(nr).Name.str(), "Vorher");
}

INSTANTIATE_TEST_SUITE_P(Felder, SpeicherPruefung, testing::ValuesIn(kPruefungen),
                         [](const testing::TestParamInfo<Pruefung>& i) { return std::string(i.param.name); });

TEST_F(Konfig, EMailIsOptionalWithoutCabrillo) {
    auto c = engine('j', 0);
    gueltig(*c);
    c->felder.email = "";
    EXPECT_EQ(c->Speichern(TSpeicherAnlass::Start), TSpeicherErgebnis::Gespeichert);
    EXPECT_TRUE(view.markiert.empty());
}

TEST_F(Konfig, SaveWithoutSenderSkipsTheChecksAndTheWarningsPerKind) {
    // An empty name and no computer time would stop a button; the reaction stores.
    auto c = engine('j', 0);
    c->felder.name = "";
    c->felder.teilnahmeart = 2;
    EXPECT_EQ(c->Speichern(TSpeicherAnlass::keiner), TSpeicherErgebnis::Gespeichert);
    EXPECT_EQ(c->wie, 1);
    // The empty station memo neither warns nor takes the focus while the form is filled in.
    EXPECT_TRUE(view.fokus.empty());
    ASSERT_EQ(zeilen(enumContest::eContestKopf), 1);
    const TContestKopf k = kopf->getRecKopf();
    EXPECT_EQ(+(gespeicherterKopf(k.Nummer).Teilnahmeart), 3);
    EXPECT_EQ(gespeicherterKopf(k.Nummer).Name.str(), "");
    // An empty memo writes no station file.
    EXPECT_FALSE(std::filesystem::exists(stationsDatei(k.Nummer)));
    // The team logs no FSK441: the PR button goes and is no longer chosen.
    c->felder.pr = true;
    c->TeilnahmeartGewaehlt();
    EXPECT_FALSE(c->felder.prAn);
    EXPECT_FALSE(c->felder.pr);
}

// The extra fields lie below the categories: a category chosen before they are filled
// stores their values, and their warnings wait for a button.
TEST_F(Konfig, ExtraFieldWarningsWaitForAButton) {
    const struct {
        char typ;
        const char* warnung;
    } faelle[] = {{'j', "details about the station"}, {'i', "Naval membership"}, {'w', "AGCW membership"}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.typ);
        TContestKopf k{};
        k.Name = "Vorher";
        k.Call = "N0CALL";
        k.Teilnahmeart = 1;
        k.DatumVon = k.DatumBis = ToDates::DMYtoDate(1, 3, 2021);
        lege(f.typ, k);
        GlobUTCVersatz = 0;
        view.fokus.clear();
        auto c = engine(f.typ, 1);
        gueltig(*c);
        c->felder.dok = "A01";
        c->felder.stationsZeilen.clear();
        c->felder.jahre = "";
        EXPECT_EQ(c->Speichern(TSpeicherAnlass::keiner), TSpeicherErgebnis::Gespeichert);
        EXPECT_TRUE(view.fokus.empty());
        zvtest::messages().expect(MessageKind::Warning, false, f.warnung);
        c->Speichern(TSpeicherAnlass::Beenden);
        EXPECT_FALSE(view.fokus.empty());
    }
}

TEST_F(Konfig, SprintStationMemoStopsEveryButton) {
    auto c = engine('j', 0);
    gueltig(*c);
    c->felder.stationsZeilen.clear();
    c->felder.name = "Anders";
    for (TSpeicherAnlass a : {TSpeicherAnlass::Beenden, TSpeicherAnlass::Start}) {
        zvtest::messages().expect(MessageKind::Warning, false, "details about the station");
        EXPECT_EQ(c->Speichern(a), TSpeicherErgebnis::Gestoppt);
    }
    EXPECT_EQ(view.fokus, (std::vector<TKonfigFeld>{TKonfigFeld::Stationsmemo, TKonfigFeld::Stationsmemo}));
    EXPECT_EQ(gespeicherterKopf(kopf->getRecKopf().Nummer).Name.str(), "Sprint");
}

TEST_F(Konfig, KitStationMemoWarnsAndKeepsTheKitChoice) {
    TContestKopf k{};
    k.Name = "QRP";
    k.Call = "N0CALL";
    k.Teilnahmeart = 1;
    k.DatumVon = k.DatumBis = ToDates::DMYtoDate(1, 3, 2021);
    const std::int32_t nr = lege('b', k);
    GlobUTCVersatz = 0;
    auto c = engine('b', 1);
    c->felder.unikat = true;
    zvtest::messages().expect(MessageKind::Warning, false, "details about the station");
    EXPECT_EQ(c->Speichern(TSpeicherAnlass::Beenden), TSpeicherErgebnis::Gestoppt);
    EXPECT_EQ(+(kopf->getRecKopf().ODX), 3);
    EXPECT_EQ(+(gespeicherterKopf(nr).ODX), 0);
}

TEST_F(Konfig, StationFileThatCannotBeWrittenIsNamedWithItsReason) {
    TContestKopf k = sprintKopf();
    const std::int32_t nr = lege('j', k);
    GlobUTCVersatz = 0;
    auto c = engine('j', 1);
    c->felder.stationsZeilen = {"IC-9700"};
    // A folder where the file belongs.
    std::filesystem::create_directory(stationsDatei(nr));
    zvtest::messages().expect(MessageKind::Error, false, "rezarivo     " + std::to_string(nr) + ".STN (");
    // The header is stored all the same.
    EXPECT_EQ(c->Speichern(TSpeicherAnlass::Beenden), TSpeicherErgebnis::Gespeichert);
    EXPECT_TRUE(std::filesystem::is_directory(stationsDatei(nr)));
}

// A logbook's own locator is the one it is configured with: in the dialog that made it
// (also after the participation kind stored it with the station's), or at the first save
// of one stored without. The station's locator moving on changes neither.
TEST_F(Konfig, LogbookTakesTheLocatorItIsFirstConfiguredWith) {
    GlobUTCVersatz = 0;
    auto c = engine('j', 0);
    EXPECT_EQ(c->felder.loc, "JO62QM"); // the station's
    gueltig(*c);
    ASSERT_EQ(c->wie, 1);
    c->felder.loc = "JO62PK";
    EXPECT_EQ(c->Speichern(TSpeicherAnlass::Beenden), TSpeicherErgebnis::Gespeichert);
    const std::int32_t neu = kopf->getRecKopf().Nummer;

    const std::int32_t ohne = lege('j', sprintKopf()); // stored while the station had none
    c = engine('j', 1);
    c->felder.stationsZeilen = {"IC-9700"};
    c->felder.loc = "JN58TD";
    EXPECT_EQ(c->Speichern(TSpeicherAnlass::Beenden), TSpeicherErgebnis::Gespeichert);

    Setups().getEigDaten()->EigLoc.assign("JO62QQ");
    for (const auto& [nr, loc] : {std::pair{neu, "JO62PK"}, std::pair{ohne, "JN58TD"}}) {
        EXPECT_EQ(gespeicherterKopf(nr).MLOC.str(), loc);
        ASSERT_TRUE(kopf->FindeNr(nr));
        ASSERT_TRUE(zus->FindeNr(nr));
        EXPECT_EQ(engine('j', 1)->felder.loc, loc);
    }
}

TEST_F(Konfig, SaveWritesPostcodeTownAndStationDataButNotTheHeaderLocator) {
    TContestKopf k{};
    k.Name = "Sprint";
    k.Call = "N0CALL";
    k.MLOC = "JO62QM";
    k.Teilnahmeart = 1;
    const std::int32_t nr = lege('j', k);
    GlobUTCVersatz = 0;
    auto c = engine('j', 1);
    EXPECT_EQ(c->felder.plz, "12345");
    EXPECT_EQ(c->felder.ort, "Musterstadt");
    c->felder.stationsZeilen = {"IC-9700"};
    c->felder.loc = "JN58TD";
    c->felder.plz = "12345 7";
    c->felder.name = "meteor scatter sprint 2012 august"; // 33 characters
    EXPECT_EQ(c->Speichern(TSpeicherAnlass::Beenden), TSpeicherErgebnis::Gespeichert);
    EXPECT_EQ(Setups().getEigDaten()->VOrt.str(), "12345 7 Musterstadt");
    EXPECT_EQ(Setups().getEigDaten()->EigLoc.str(), "JN58TD");
    const TContestKopf g = gespeicherterKopf(nr);
    EXPECT_EQ(g.PLZ.str(), "12345");
    EXPECT_EQ(g.Name.str(), "Meteor scatter sprint 201");
    EXPECT_EQ(g.MLOC.str(), "JO62QM");
    EXPECT_EQ(+(g.Teilnahmeart), 1); // the locked group writes the stored kind again
    // The next opening shows the header's locator again.
    auto c2 = engine('j', 1);
    EXPECT_EQ(c2->felder.loc, "JO62QM");
    EXPECT_EQ(c2->felder.plz, "12345");
    EXPECT_EQ(c2->felder.ort, "7 Musterstadt");
}

TEST_F(Konfig, LockedDatabaseKeepsTheValuesAndStoresNeitherRow) {
    auto c = engine('j', 0);
    c->felder.name = "Sprint";
    c->felder.zeitUTC = true;
    c->felder.stationsZeilen = {"IC-9700"};
    c->felder.teilnahmeart = 0;
    // Another program holds the contest database: one message, which says so.
    {
        zvtest::ForeignWriteLock sperre(*SQLiteDriverListe().Connection(eTreiberTabUserContest));
        const std::size_t vorher = zvtest::messages().seen.size();
        zvtest::messages().expect(MessageKind::Error, false, "Another program holds the log");
        EXPECT_EQ(c->Speichern(TSpeicherAnlass::keiner), TSpeicherErgebnis::Gestoppt);
        EXPECT_EQ(zvtest::messages().seen.size(), vorher + 1);
    }
    EXPECT_EQ(c->wie, 0);
    EXPECT_EQ(c->felder.name, "Sprint");
    EXPECT_EQ(+(kopf->getRecKopf().Nummer), 0);
    EXPECT_EQ(zeilen(enumContest::eContestKopf), 0);
    EXPECT_EQ(zeilen(enumContest::eContestKopfZus), 0);
    // No station file for a header without its number.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "rezarivo     0.STN"));
    // Once the database is free the same engine stores one header with its tallies.
    EXPECT_EQ(c->Speichern(TSpeicherAnlass::Start), TSpeicherErgebnis::Gespeichert);
    EXPECT_EQ(zeilen(enumContest::eContestKopf), 1);
    EXPECT_EQ(zeilen(enumContest::eContestKopfZus), 1);
}

TEST_F(Konfig, MidnightStartSurvivesOpenAndSave) {
    TContestKopf k = sprintKopf();
    k.DatumVon = ToDates::DMYtoDate(12, 8, 2012);
    k.DatumBis = k.DatumVon;
    k.ZeitVon = 0;
    k.ZeitBis = 23 * 3600;
    const std::int32_t nr = lege('j', k);
    GlobUTCVersatz = 0;
    auto c = engine('j', 1);
    EXPECT_EQ(c->felder.zeitVon, "00:00");
    c->felder.stationsZeilen = {"IC-9700"};
    EXPECT_EQ(c->Speichern(TSpeicherAnlass::Beenden), TSpeicherErgebnis::Gespeichert);
    EXPECT_EQ(+(gespeicherterKopf(nr).ZeitVon), 0);
    EXPECT_EQ(+(gespeicherterKopf(nr).ZeitBis), 23 * 3600);
}

// ---- opening ---------------------------------------------------------------------------------------

TEST_F(Konfig, CategoriesOfTheContestAndAStoredKindLocksThem) {
    {
        auto c = engine('1', 0);
        EXPECT_EQ(c->felder.kategorien.size(), 9u);
        EXPECT_EQ(c->felder.teilnahmeart, -1);
        EXPECT_TRUE(c->felder.teilnahmeartAn);
    }
    {
        TContestKopf k{};
        k.Teilnahmeart = 3;
        lege('j', k);
        auto c = engine('j', 1);
        EXPECT_EQ(c->felder.kategorien.size(), 3u);
        EXPECT_EQ(c->felder.teilnahmeart, 2);
        EXPECT_FALSE(c->felder.teilnahmeartAn);
    }
}

TEST_F(Konfig, SingleCategoryIsChosenForANewHeaderWithoutAStore) {
    auto c = engine('y', 0);
    EXPECT_EQ(c->felder.teilnahmeart, 0);
    EXPECT_EQ(c->wie, 0);
    EXPECT_EQ(zeilen(enumContest::eContestKopf), 0);
}

TEST_F(Konfig, StoredCategoryBeyondTheListSelectsNothing) {
    TContestKopf k{};
    k.Teilnahmeart = 40;
    lege('j', k);
    auto c = engine('j', 1);
    EXPECT_EQ(c->felder.teilnahmeart, -1);
    EXPECT_FALSE(c->felder.teilnahmeartAn);
}

TEST(StartModi, FollowTheContestsModes) {
    struct Fall {
        std::vector<std::string> modi;
        bool cw, ssb, fm, pr;
        std::string caption;
    };
    const Fall faelle[] = {
        {{"CW", "RTTY"}, true, false, false, true, "RTTY"},
        {{"CW", "SSB", "FSK441"}, true, true, false, true, "FSK441"},
        {{"SSB", "FM", "PR"}, false, true, true, true, ""},
        {{"RTTY", "DIGITAL"}, false, false, false, true, "DIGI"},
        {{}, false, false, false, false, ""},
    };
    for (const Fall& f : faelle) {
        TArray1<std::string, 100> a;
        for (std::size_t i = 0; i < f.modi.size(); ++i) a[i + 1] = f.modi[i];
        const TStartModi m = StartModi(a);
        SCOPED_TRACE(f.caption);
        EXPECT_EQ(m.cw, f.cw);
        EXPECT_EQ(m.ssb, f.ssb);
        EXPECT_EQ(m.fm, f.fm);
        EXPECT_EQ(m.pr, f.pr);
        EXPECT_EQ(m.prCaption, f.caption);
    }
}

} // namespace
