// The configuration dialog's engine without a window, over temporary contest tables: the
// checks of the save, what the save writes (header, tallies, station data and station
// file, both rows or neither), the opening's fill of the model from header, station data
// and contest record, and the participation-kind reaction.
#include "konfig_fixture.h"
#include "konfig_logwindow.h"

#include "app/logrecount.h"
#include "base/dates.h"
#include "base/strings.h"
#include "output/allerout.h"
#include "kit/setup_window_adapter.h"
#include "reference/locator.h"
#include "reference/setup_reference_adapter.h"
#include "store/setupload.h"
#include "store/setuptables.h"
#include "support/disk_faults.h"
#include "support/foreign_lock.h"

#include <QPixmap>
#include <QString>
#include <QWidget>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <tuple>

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
    {"LocatorRequiredWhereTheFourthFieldSendsIt", '8', [](TKonfigFelder& f) { f.loc = ""; }, TKonfigFeld::Loc,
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
    {"LocatorWithALetterForADigit", 'j', [](TKonfigFelder& f) { f.loc = "JO6ZQM"; }, TKonfigFeld::Loc,
     "Not a locator: JO6ZQM"},
    {"LocatorCutShort", 'j', [](TKonfigFelder& f) { f.loc = "JO62Q"; }, TKonfigFeld::Loc, "Not a locator: JO62Q"},
    {"LocatorBeyondItsField", 'A', [](TKonfigFelder& f) { f.loc = "JS62QM"; }, TKonfigFeld::Loc,
     "Not a locator: JS62QM"},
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
    // Named by its path as this system writes it: the folder and the name apart by "/".
    zvtest::messages().expect(MessageKind::Error, false, zv::paths::fromFs(stationsDatei(nr)) + " (");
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

TEST_F(Konfig, SaveWritesPostcodeTownAndStationData) {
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
    c->felder.plz = "12345 7";
    c->felder.name = "meteor scatter sprint 2012 august"; // 33 characters
    EXPECT_EQ(c->Speichern(TSpeicherAnlass::Beenden), TSpeicherErgebnis::Gespeichert);
    EXPECT_EQ(Setups().getEigDaten()->VOrt.str(), "12345 7 Musterstadt");
    EXPECT_EQ(Setups().getEigDaten()->EigLoc.str(), "JO62QM");
    const TContestKopf g = gespeicherterKopf(nr);
    EXPECT_EQ(g.PLZ.str(), "12345");
    EXPECT_EQ(g.Name.str(), "Meteor scatter sprint 201");
    EXPECT_EQ(+(g.Teilnahmeart), 1); // the locked group writes the stored kind again
    auto c2 = engine('j', 1);
    EXPECT_EQ(c2->felder.plz, "12345");
    EXPECT_EQ(c2->felder.ort, "7 Musterstadt");
}

// ---- a logbook's locator changed in its own dialog ----------------------------------------------

namespace {

// The distance the log window stores for a QSO with loc, measured from own.
std::int32_t km(const std::string& own, const std::string& loc) {
    double entf = 0, beam = 0, laenge = 0;
    EXPECT_TRUE(ToLocator::LocLoc2EntfEx(own, loc, entf, beam, laenge));
    return static_cast<std::int32_t>(std::nearbyint(entf));
}

struct LogbuchLocator : Konfig {
    std::int32_t nr = 0;
    // The partners' locators of the logbook's QSOs, on 2 m.
    const std::vector<std::string> partner = {"JO22AB", "JN11CK", "IO91WM"};

    // A sprint logbook configured from JO62QM; with QSOs, their distances and points from
    // there, as the log window stored them.
    void lege(bool mitQsos) {
        TContestKopf k = sprintKopf();
        k.MLOC = "JO62QM";
        nr = Konfig::lege('j', k);
        GlobUTCVersatz = 0;
        if (!mitQsos) return;
        for (std::size_t i = 0; i < partner.size(); ++i) speichere(nr, qso(static_cast<int>(i) + 1, partner[i]));
    }
    // QSO n of the sprint's log with loc on 2 m, stored as the log window stores it: the
    // own locator JO62QM sent after the report, the distance from there and the sprint's
    // points (the distance). Without loc it has neither distance nor points.
    static TContLog qso(int n, const std::string& loc) {
        TContLog q{};
        q.CALL = "DL" + std::to_string(n) + "ABC";
        q.Bandcode = 'k';
        q.Mode = "SSB";
        q.Datum = ToDates::DMYtoDate(12, 8, 2012);
        q.Zeit = 13 * 3600 + n * 60;
        q.LOC = loc;
        TContestFkt::SetRSTs("599JO62QM", q);
        q.km = loc.empty() ? 0 : km("JO62QM", loc);
        q.Pkt = static_cast<std::uint16_t>(q.km);
        q.wagNummer = q.wagBandNr = q.wagBandNrIntern = n;
        q.modenr = static_cast<std::uint16_t>(n);
        return q;
    }
    static void speichere(std::int32_t log, const TContLog& q) {
        TdbContest t(enumContest::eContestQSO, log, eTreiberSQLite);
        t.setRec(q);
        ASSERT_TRUE(t.Add());
    }
    std::vector<TContLog> qsos() {
        std::vector<TContLog> r;
        TdbContest log(enumContest::eContestQSO, nr, eTreiberSQLite);
        for (bool ok = log.Erste(4, eDBLimitAll); ok; ok = log.Naechste(true, true)) r.push_back(log.getRecQSO());
        return r;
    }
    // The logbook's dialog reopened, the locator typed.
    std::unique_ptr<TContestKonfigCtrl> mitLocator(const std::string& loc) {
        EXPECT_TRUE(kopf->FindeNr(nr));
        EXPECT_TRUE(zus->FindeNr(nr));
        auto c = engine('j', 1);
        EXPECT_EQ(c->felder.loc, "JO62QM");
        c->felder.stationsZeilen = {"IC-9700"};
        c->felder.loc = loc;
        return c;
    }
};

} // namespace

// Yes: the logbook measures from the new locator. The QSOs' distances and points, the
// header's tallies and the score the dialog shows are those of the new square, the
// station sends it, and the next opening shows it.
TEST_F(LogbuchLocator, ChangedInTheLogbooksDialogAsksAndOnYesRecountsItsQsos) {
    lege(true);
    auto c = mitLocator("JN58TD");
    zvtest::messages().expect(MessageKind::Question, true, "New locator of the logbook: JN58TD");
    EXPECT_EQ(c->Speichern(TSpeicherAnlass::Beenden), TSpeicherErgebnis::Gespeichert);
    ASSERT_FALSE(zvtest::messages().seen.empty());
    const std::string frage = zvtest::messages().seen.back().text;
    EXPECT_NE(frage.find("Previous locator: JO62QM"), std::string::npos) << frage;
    EXPECT_NE(frage.find("3 QSOs: their distances and points are recalculated."), std::string::npos) << frage;
    EXPECT_TRUE(c->NeuGezaehlt());

    EXPECT_EQ(gespeicherterKopf(nr).MLOC.str(), "JN58TD");
    EXPECT_EQ(Setups().getEigDaten()->EigLoc.str(), "JN58TD");
    std::int32_t summe = 0;
    const std::vector<TContLog> q = qsos();
    ASSERT_EQ(q.size(), partner.size());
    for (std::size_t i = 0; i < q.size(); ++i) {
        SCOPED_TRACE(partner[i]);
        const std::int32_t neu = km("JN58TD", partner[i]);
        ASSERT_NE(neu, km("JO62QM", partner[i]));
        EXPECT_EQ(+q[i].km, neu);
        EXPECT_EQ(+q[i].Pkt, neu); // the sprint scores the distance
        summe += neu;
    }
    // The tallies the recount wrote, and the dialog's score from them.
    const TContestKopfZus z = gespeicherteZus(nr);
    EXPECT_EQ(+z.datzusQSO[0], 3);
    EXPECT_EQ(+z.datzusPunkte[0], summe);
    EXPECT_EQ(c->Auswertung().punkte[0], ToStrings::Str(summe, 5));
    // The live record sends the new square.
    EXPECT_EQ(rec.sZweitRSTs, "JN58TD");
    EXPECT_EQ(engine('j', 1)->felder.loc, "JN58TD");
}

// Yes: every QSO sends the new locator as well, in one store with header, distances and
// points; every file written afterwards and the log list say it, with the distances
// measured from it.
TEST_F(LogbuchLocator, OnYesEveryQsoSendsTheNewLocatorInEveryFile) {
    lege(true);
    auto c = mitLocator("JN58TD");
    zvtest::messages().expect(MessageKind::Question, true, "The QSOs' sent locator becomes the new one as well.");
    ASSERT_EQ(c->Speichern(TSpeicherAnlass::Beenden), TSpeicherErgebnis::Gespeichert);
    const TContestKopf g = gespeicherterKopf(nr);
    const std::vector<TContLog> q = qsos();
    ASSERT_EQ(q.size(), partner.size());
    TAlleRout& aus = AlleRout();
    {
        // The column widths of the E-log's list, from the stored QSOs.
        TdbContest log(enumContest::eContestQSO, nr, eTreiberSQLite);
        aus.Liste_GetSpaltenbreiten(rec, log);
    }
    for (std::size_t i = 0; i < q.size(); ++i) {
        SCOPED_TRACE(partner[i]);
        EXPECT_EQ(TContestFkt::GetRSTs(q[i]), "599JN58TD");
        const std::string entf = std::to_string(km("JN58TD", partner[i]));
        EXPECT_EQ(std::to_string(q[i].km), entf);
        const std::string zeilen[] = {aus.Liste_GetZeile_ADIF(false, rec, g, q[i], ""),
                                      aus.Liste_GetZeile_Cabrillo(rec, g, q[i]),
                                      aus.Liste_GetZeile_Papier_ELog_CSV(1, rec, g, q[i])};
        for (const std::string& z : zeilen) {
            EXPECT_NE(z.find("JN58TD"), std::string::npos) << z;
            EXPECT_EQ(z.find("JO62QM"), std::string::npos) << z;
        }
        // The EDI file's QSO line claims the distance from the new locator.
        EXPECT_NE(aus.Liste_GetZeile_EDI(rec, g, q[i]).find(";" + entf + ";"), std::string::npos);
    }
    // The log window's list shows the new locator as sent.
    const std::vector<std::string> liste = GesendetInDerLogListe(*kopf, *zus, nr);
    ASSERT_EQ(liste.size(), partner.size());
    for (const std::string& z : liste) {
        EXPECT_NE(z.find("JN58TD"), std::string::npos) << z;
        EXPECT_EQ(z.find("JO62QM"), std::string::npos) << z;
    }
}

// The program ended with the log window open just after a QSO was saved: the logbook's
// dialog shows the log's true totals (the log is recounted once), not those of the last
// closing. A log closed cleanly is not recounted.
TEST_F(LogbuchLocator, DialogShowsTheTrueTotalsOfALogLeftOpen) {
    lege(true);
    std::int32_t summe = 0;
    for (const TContLog& q : qsos()) summe += q.Pkt;
    EXPECT_TRUE(LogFensterAufUndZu(*kopf, *zus));
    EXPECT_FALSE(LogOffenGeblieben(nr));
    EXPECT_EQ(engine('j', 1)->Auswertung().qsoTotal, "3 QSO");
    ASSERT_TRUE(LogFensterOffenGelassen(*kopf, *zus, [&] {
        const TContLog q = qso(4, "JO40AA");
        speichere(nr, q);
        summe += q.Pkt;
    }));
    EXPECT_TRUE(LogOffenGeblieben(nr));
    ASSERT_TRUE(kopf->FindeNr(nr));
    ASSERT_TRUE(zus->FindeNr(nr));
    // The dialog as it opens on the screen.
    auto f = oeffne('j', 1);
    f->Show();
    EXPECT_EQ(f->lQSOtotal->Caption(), "4 QSO");
    EXPECT_EQ(f->Ctrl().Auswertung().punkte[0], ToStrings::Str(summe, 5));
    EXPECT_EQ(+gespeicherteZus(nr).datzusPunkte[0], summe);
    EXPECT_FALSE(LogOffenGeblieben(nr));
    if (const char* png = std::getenv("ZV_KEEP_KONFIG_TOTALS_PNG")) f->Widget()->grab().save(QString::fromUtf8(png));
    f->Hide();
}

// No: nothing of the logbook changes and nothing is stored; the field shows the logbook's
// locator again. A text that is no locator is refused before any question.
TEST_F(LogbuchLocator, OnNoOrANonLocatorNothingOfTheLogbookChanges) {
    lege(true);
    const std::vector<TContLog> vorher = qsos();
    const TContestKopfZus zusVorher = gespeicherteZus(nr);
    auto c = mitLocator("JN58T1");
    c->felder.name = "Neu";
    zvtest::messages().expect(MessageKind::Warning, false, "Not a locator: JN58T1");
    EXPECT_EQ(c->Speichern(TSpeicherAnlass::Start), TSpeicherErgebnis::Gestoppt);
    EXPECT_EQ(view.markiert, std::vector<TKonfigFeld>{TKonfigFeld::Loc});

    c->felder.loc = "JN58TD";
    zvtest::messages().expect(MessageKind::Question, false, "With No the previous locator stays");
    EXPECT_EQ(c->Speichern(TSpeicherAnlass::Start), TSpeicherErgebnis::Gestoppt);
    EXPECT_EQ(c->felder.loc, "JO62QM");
    ASSERT_FALSE(view.fokus.empty());
    EXPECT_EQ(view.fokus.back(), TKonfigFeld::Loc);
    EXPECT_FALSE(c->NeuGezaehlt());

    const TContestKopf g = gespeicherterKopf(nr);
    EXPECT_EQ(g.MLOC.str(), "JO62QM");
    EXPECT_EQ(g.Name.str(), "Sprint");
    EXPECT_EQ(Setups().getEigDaten()->EigLoc.str(), "JO62QM");
    const std::vector<TContLog> nachher = qsos();
    ASSERT_EQ(nachher.size(), vorher.size());
    for (std::size_t i = 0; i < vorher.size(); ++i) {
        EXPECT_EQ(+nachher[i].km, +vorher[i].km);
        EXPECT_EQ(+nachher[i].Pkt, +vorher[i].Pkt);
        EXPECT_EQ(TContestFkt::GetRSTs(nachher[i]), "599JO62QM");
    }
    EXPECT_EQ(+gespeicherteZus(nr).datzusPunkte[0], +zusVorher.datzusPunkte[0]);
}

// A logbook without QSOs takes a changed locator at once, where its header can be stored.
// A category chosen while it is typed changes neither the logbook's nor the station's.
TEST_F(LogbuchLocator, LogbookWithoutQsosTakesItAtTheSaveOfAButton) {
    lege(false);
    auto c = mitLocator("JN58TD");
    EXPECT_EQ(c->Speichern(TSpeicherAnlass::keiner), TSpeicherErgebnis::Gespeichert);
    EXPECT_EQ(gespeicherterKopf(nr).MLOC.str(), "JO62QM");
    EXPECT_EQ(Setups().getEigDaten()->EigLoc.str(), "JO62QM");

    // A log another program holds, and a store that fails on a full disk, leave the
    // logbook and the station on the old square.
    {
        zvtest::ForeignWriteLock sperre(*SQLiteDriverListe().Connection(eTreiberTabUserContest));
        zvtest::messages().expect(MessageKind::Error, false, "Another program holds the log");
        EXPECT_EQ(c->Speichern(TSpeicherAnlass::Beenden), TSpeicherErgebnis::Gestoppt);
    }
    {
        zvtest::DiskFaults platte;
        platte.arm(zvtest::DiskFaults::Kind::Write, SQLiteDriverListe().Connection(eTreiberTabUserContest)->name());
        zvtest::messages().expect(MessageKind::Error, false, "Nothing saved: the log could not be written (the disk is full).");
        EXPECT_EQ(c->Speichern(TSpeicherAnlass::Beenden), TSpeicherErgebnis::Fehlgeschlagen);
        EXPECT_TRUE(platte.fired());
    }
    EXPECT_EQ(gespeicherterKopf(nr).MLOC.str(), "JO62QM");
    EXPECT_EQ(Setups().getEigDaten()->EigLoc.str(), "JO62QM");

    EXPECT_EQ(c->Speichern(TSpeicherAnlass::Beenden), TSpeicherErgebnis::Gespeichert);
    EXPECT_FALSE(c->NeuGezaehlt());
    EXPECT_EQ(gespeicherterKopf(nr).MLOC.str(), "JN58TD");
    EXPECT_EQ(Setups().getEigDaten()->EigLoc.str(), "JN58TD");
    EXPECT_EQ(engine('j', 1)->felder.loc, "JN58TD");
}

// An emptied locator is refused where QSOs have their distances measured from it (the
// contest exchanging none); a logbook whose QSOs have none, or that has no QSOs, keeps no
// locator, and neither does the station: the next opening shows the field empty.
TEST_F(Konfig, EmptiedLocatorIsRefusedOnlyWhereDistancesNeedIt) {
    for (const bool mitEntfernung : {true, false}) {
        SCOPED_TRACE(mitEntfernung);
        Setups().getEigDaten()->EigLoc.assign("JO62QM");
        view.markiert.clear();
        TContestKopf k{};
        k.Name = "Vorher";
        k.Call = "N0CALL";
        k.MLOC = "JO62QM";
        const std::int32_t nr = lege('A', k);
        TContLog q = LogbuchLocator::qso(1, mitEntfernung ? "JO22AB" : "");
        q.Bandcode = 'c';
        LogbuchLocator::speichere(nr, q);
        auto c = engine('A', 1);
        ASSERT_NE(rec.ZweitRSTs, 5);
        ASSERT_NE(rec.ZweitRSTs, 6);
        ASSERT_NE(rec.DrittRSTs, 5);
        ASSERT_NE(rec.DrittRSTs, 6);
        TKonfigFelder& f = c->felder;
        f.dok = "ABC";
        f.zeitUTC = true;
        f.teilnahmeart = 0;
        f.loc = "";
        if (mitEntfernung) {
            zvtest::messages().expect(MessageKind::Warning, false, "Your station's locator is required.");
            EXPECT_EQ(c->Speichern(TSpeicherAnlass::Beenden), TSpeicherErgebnis::Gestoppt);
            EXPECT_EQ(view.markiert, std::vector<TKonfigFeld>{TKonfigFeld::Loc});
            EXPECT_EQ(gespeicherterKopf(nr).MLOC.str(), "JO62QM");
            EXPECT_EQ(gespeicherterKopf(nr).Name.str(), "Vorher");
            EXPECT_EQ(Setups().getEigDaten()->EigLoc.str(), "JO62QM");
        } else {
            EXPECT_EQ(c->Speichern(TSpeicherAnlass::Beenden), TSpeicherErgebnis::Gespeichert);
            EXPECT_TRUE(view.markiert.empty());
            EXPECT_EQ(gespeicherterKopf(nr).MLOC.str(), "");
            EXPECT_EQ(Setups().getEigDaten()->EigLoc.str(), "");
            ASSERT_TRUE(kopf->FindeNr(nr));
            ASSERT_TRUE(zus->FindeNr(nr));
            EXPECT_EQ(engine('A', 1)->felder.loc, "");
        }
    }
}

// A text that is no locator, typed into a new logbook's dialog or into one without a
// locator, and a category chosen: the store of the category leaves the logbook and the
// station on the locators they had; the button refuses it; cancelling then leaves the
// header without it.
TEST_F(Konfig, CategoryChosenNeverStoresANonLocator) {
    GlobUTCVersatz = 0;
    auto neu = engine('j', 0);
    gueltig(*neu);
    ASSERT_EQ(neu->wie, 1);
    const std::int32_t nrNeu = kopf->getRecKopf().Nummer;
    const std::int32_t ohne = lege('j', sprintKopf());
    auto ohneLoc = engine('j', 1);
    ohneLoc->felder.stationsZeilen = {"IC-9700"};
    for (const auto& [c, nr, vorher] : {std::tuple{neu.get(), nrNeu, "JO62QM"}, std::tuple{ohneLoc.get(), ohne, ""}}) {
        SCOPED_TRACE(nr);
        ASSERT_TRUE(kopf->FindeNr(nr));
        ASSERT_TRUE(zus->FindeNr(nr));
        c->felder.loc = "XX";
        c->felder.teilnahmeart = 1;
        c->TeilnahmeartGewaehlt();
        EXPECT_EQ(c->Speichern(TSpeicherAnlass::keiner), TSpeicherErgebnis::Gespeichert);
        EXPECT_EQ(gespeicherterKopf(nr).MLOC.str(), vorher);
        EXPECT_EQ(Setups().getEigDaten()->EigLoc.str(), "JO62QM");
        zvtest::messages().expect(MessageKind::Warning, false, "locator");
        EXPECT_EQ(c->Speichern(TSpeicherAnlass::Start), TSpeicherErgebnis::Gestoppt);
        EXPECT_EQ(gespeicherterKopf(nr).MLOC.str(), vorher);
    }
}

// The dialog of a new logbook refuses a text that is no locator as the reopened one does.
TEST_F(Konfig, NewLogbooksDialogRefusesANonLocator) {
    auto c = engine('j', 0);
    gueltig(*c);
    c->felder.loc = "JO62Q";
    zvtest::messages().expect(MessageKind::Warning, false, "Not a locator: JO62Q");
    EXPECT_EQ(c->Speichern(TSpeicherAnlass::Start), TSpeicherErgebnis::Gestoppt);
    // A value that is wrong, not missing: the heading says so.
    ASSERT_FALSE(zvtest::messages().seen.empty());
    EXPECT_EQ(zvtest::messages().seen.back().heading, "Invalid data!");
    EXPECT_EQ(view.markiert, std::vector<TKonfigFeld>{TKonfigFeld::Loc});
    c->felder.loc = "JO62";
    EXPECT_EQ(c->Speichern(TSpeicherAnlass::Start), TSpeicherErgebnis::Gespeichert);
    EXPECT_EQ(gespeicherterKopf(kopf->getRecKopf().Nummer).MLOC.str(), "JO62");
}

// ---- the settings file -------------------------------------------------------------------------

// The settings file cannot be written at the save (a full disk, another program holding
// it): the logbook is stored, and one message says that the station data were not, and why
// (naming the file with its folder where another program holds it).
TEST_F(Konfig, SettingsThatCannotBeWrittenAreToldOnce) {
    SetupReferenzAdapter referenz;
    SetupFensterAdapter fenster;
    SetupDiensteInstallieren(&referenz, &fenster);
    struct Fall {
        const char* name;
        bool gesperrt; // another program holds the file, else the disk is full
        const char* grund;
    };
    for (const Fall& fall : {Fall{"full disk", false, "the disk is full"},
                             Fall{"held by another program", true, "another program holds the file"}}) {
        SCOPED_TRACE(fall.name);
        zvtest::DiskFaults platte;
        TdbSetup offen(eSetupVo, eTreiberSQLite);
        const TConnection datei = SQLiteDriverListe().Connection(eTreiberTabUserEinstellungen);
        ASSERT_TRUE(datei);
        auto c = engine('j', 0);
        gueltig(*c);
        c->felder.cname = "Erika Neu";
        // Another program holding the file: the file by its full name, with its folder.
        const std::string meldung =
            std::string("The station data were not saved: the settings could not be written (") + fall.grund +
            (fall.gesperrt ? ": " + (std::filesystem::current_path() / datei->name()).lexically_normal().string() : "") +
            ").";
        zvtest::messages().expect(MessageKind::Error, false, meldung);
        {
            std::optional<zvtest::ForeignWriteLock> sperre;
            if (fall.gesperrt) sperre.emplace(*datei);
            else platte.arm(zvtest::DiskFaults::Kind::Write, datei->name());
            EXPECT_EQ(c->Speichern(TSpeicherAnlass::Beenden), TSpeicherErgebnis::Gespeichert);
        }
        ASSERT_EQ(zvtest::messages().seen.size(), 1u);
        EXPECT_EQ(zvtest::messages().seen[0].text, meldung);
        EXPECT_EQ(gespeicherterKopf(kopf->getRecKopf().Nummer).Name.str(), "Sprint");
        // Once the file can be written the next save stores them without a word.
        EXPECT_EQ(c->Speichern(TSpeicherAnlass::Beenden), TSpeicherErgebnis::Gespeichert);
        EXPECT_EQ(zvtest::messages().seen.size(), 1u);
        zvtest::messages().seen.clear();
    }
    SetupDiensteInstallieren(nullptr, nullptr);
}

// A full disk at any write of the settings at the save is told once, as a full disk (not
// as an I/O error of the step of the engine that met it); a settings file that cannot be
// opened (a folder in its place) once, with the file and the system's reason.
TEST_F(Konfig, SettingsThatCannotBeWrittenOrOpenedAreToldOnceWithTheirReason) {
    SetupReferenzAdapter referenz;
    SetupFensterAdapter fenster;
    SetupDiensteInstallieren(&referenz, &fenster);
    const std::string datei = ToSQLiteDriverListe::GetDateiName(eTreiberTabUserEinstellungen);
    auto meldung = [](const std::string& grund) {
        return "The station data were not saved: the settings could not be written (" + grund + ").";
    };
    std::unique_ptr<TContestKonfigCtrl> c;
    using zvtest::DiskFaults;
    for (const DiskFaults::Kind art : {DiskFaults::Kind::Write, DiskFaults::Kind::SyncFull}) {
        int punkte = 0;
        for (int n = 1;; ++n) {
            SCOPED_TRACE(std::string(art == DiskFaults::Kind::Write ? "write " : "sync ") + std::to_string(n));
            DiskFaults platte;
            // The files opened anew, so that their syncs pass through the fault layer.
            c.reset();
            kopf.reset();
            zus.reset();
            SQLiteDriverListe().SchliesseConnections(true);
            kopf = std::make_unique<TdbContest>(enumContest::eContestKopf, 0, eTreiberSQLite);
            zus = std::make_unique<TdbContest>(enumContest::eContestKopfZus, 0, eTreiberSQLite);
            c = engine('j', 0);
            gueltig(*c);
            TdbSetup offen(eSetupVo, eTreiberSQLite);
            ASSERT_TRUE(DiskFaults::reaches(*SQLiteDriverListe().Connection(eTreiberTabUserEinstellungen)));
            c->felder.cname = "Erika " + std::to_string(n); // station data that change: the save writes them
            platte.arm(art, datei, n);
            zvtest::messages().clear();
            zvtest::messages().expect(MessageKind::Error, false, meldung("the disk is full"));
            EXPECT_EQ(c->Speichern(TSpeicherAnlass::Beenden), TSpeicherErgebnis::Gespeichert);
            if (!platte.fired()) {
                // Past the save's last write nothing fails and nothing is told.
                EXPECT_TRUE(zvtest::messages().seen.empty());
                zvtest::messages().clear();
                break;
            }
            ASSERT_EQ(zvtest::messages().seen.size(), 1u);
            EXPECT_EQ(zvtest::messages().seen[0].text, meldung("the disk is full"));
            ++punkte;
        }
        EXPECT_GT(punkte, 0);
    }

    // The file replaced by a folder while no table has it open.
    SQLiteDriverListe().SchliesseConnections(true);
    std::filesystem::remove(datei);
    std::filesystem::create_directory(datei);
    c->felder.cname = "Erika Ordner";
    zvtest::messages().expect(MessageKind::Error, false, meldung(datei + ": Is a directory"));
    EXPECT_EQ(c->Speichern(TSpeicherAnlass::Beenden), TSpeicherErgebnis::Gespeichert);
    ASSERT_EQ(zvtest::messages().seen.size(), 1u);
    EXPECT_EQ(zvtest::messages().seen[0].text, meldung(datei + ": Is a directory"));
    SetupDiensteInstallieren(nullptr, nullptr);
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

// The start modes follow the contest's modes from the opening of a new logbook, and the
// chosen category's once there is one; a chosen mode the category rules out gives way to
// the contest's first mode that has a button.
TEST_F(Konfig, StartModesFollowTheContestBeforeAndAfterACategory) {
    struct Fall {
        const char* name;
        char typ;
        int kategorie;     // -1: none chosen
        int vorher;        // the mode chosen before (0 CW .. 3 the fourth)
        std::array<bool, 4> an;
        int danach;
    };
    const Fall faelle[] = {
        {"sprint, no category: no FM", 'j', -1, 0, {true, true, false, true}, 0},
        {"sprint team: no FSK441, CW instead", 'j', 2, 3, {true, true, false, false}, 0},
        {"naval SSB only: SSB instead of CW", 'i', 2, 0, {false, true, false, false}, 1},
        {"naval CW only: CW instead of SSB", 'i', 1, 1, {true, false, false, false}, 0},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        auto c = engine(fall.typ, 0);
        TKonfigFelder& f = c->felder;
        f.cw = fall.vorher == 0;
        f.ssb = fall.vorher == 1;
        f.fm = fall.vorher == 2;
        f.pr = fall.vorher == 3;
        if (fall.kategorie >= 0) {
            // As the dialog's click: the save without a sender, then the reaction.
            f.teilnahmeart = fall.kategorie;
            c->Speichern(TSpeicherAnlass::keiner);
            c->TeilnahmeartGewaehlt();
        }
        EXPECT_EQ((std::array<bool, 4>{f.cwAn, f.ssbAn, f.fmAn, f.prAn}), fall.an);
        const std::array<bool, 4> gewaehlt{f.cw, f.ssb, f.fm, f.pr};
        std::array<bool, 4> erwartet{};
        erwartet[static_cast<std::size_t>(fall.danach)] = true;
        EXPECT_EQ(gewaehlt, erwartet);
    }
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
        {{"CW", "Digital"}, true, false, false, true, "DIGI"},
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
