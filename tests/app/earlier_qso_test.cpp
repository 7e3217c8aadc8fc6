// A QSO stored earlier in time than QSOs already in the log: the dupe of a station is its
// later QSO in time, whatever order the QSOs were typed in, and the figures an earlier
// QSO moves (a value's weight or band row, a dupe's points, the first QSO of a DOK) follow
// QSO by QSO: the panel after each Enter equals a full recount and the log opened again,
// without a recount of the whole log where nothing forces one.
#include "adif_dialog.h"
#include "logentry_fixture.h"

#include "app/contestadifimport.h"
#include "base/strings.h"
#include "contest/contestfenster.h"
#include "contest/contestfkt.h"
#include "contest/points.h"
#include "contest/wertindex.h"
#include "output/allerout.h"
#include "reference/bands.h"
#include "platform/sqlite_db.h"
#include "store/connections.h"
#include "store/sqlite_driver.h"
#include "support/disk_faults.h"
#include "support/foreign_lock.h"
#include "support/seam_guard.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <optional>
#include <ostream>
#include <tuple>
#include <utility>

#include <sqlite3.h>

using apptest::k15Jun2024;
using apptest::LogFenster;

namespace {

struct NurMemo : TContestFenster {
    std::int32_t ZeigeContestKonfiguration(std::uint8_t, bool, char, TdbContest&, TdbContest&) override { return 0; }
    void StarteContestLogStd(zv::vcl::TForm*, std::int32_t, TContestRec*, TdbContest&, TdbContest&) override {}
    bool EingabeMemo(const TMemoAufruf&, TFensterPlatz*) override { return true; }
};

// The figures of the panel and of every band row.
struct Stand {
    std::int64_t qso, punkte, multi, score;
    std::array<std::int32_t, 7> bandQSO, bandPunkte, bandMulti;
    std::int32_t gepoolt;
    bool operator==(const Stand&) const = default;
};

std::ostream& operator<<(std::ostream& o, const Stand& s) {
    o << s.qso << " QSO, " << s.punkte << " points, " << s.multi << " multipliers, score " << s.score << "; bands";
    for (std::size_t n = 0; n < 7; ++n) o << " " << s.bandQSO[n] << "/" << s.bandPunkte[n] << "/" << s.bandMulti[n];
    return o << "; pooled " << s.gepoolt;
}

// A stored QSO as the files write it: call, time, points, dupe mark.
using Satz = std::tuple<std::string, std::int32_t, std::int32_t, int>;

struct FruehereQSOs : LogFenster {
    NurMemo memo;
    void SetUp() override {
        LogFenster::SetUp();
        InstalliereContestFenster(&memo);
    }
    void TearDown() override {
        InstalliereContestFenster(nullptr);
        LogFenster::TearDown();
    }

    // One QSO: minute after 12:00, band position, call, and the texts typed into the
    // exchange fields after the call.
    struct Eingabe {
        int minute;
        int band;
        const char* call;
        std::vector<std::pair<TFeld, const char*>> felder;
    };

    void neuesLog(char typ, std::uint8_t kategorie) {
        oeffne(typ, [&](TContestKopf& k) {
            k.Teilnahmeart = kategorie;
            k.Call = "DK0ZZ";
            k.DOK = "K01";
            k.startinssb = 0;
        });
    }
    // The QSO typed at its minute on its band and stored with the button.
    void tippe(const Eingabe& e) {
        uhr.time.minute = e.minute;
        ctrl->WechsleBand(ctrl->ContestRec.BandArray[static_cast<std::size_t>(e.band)], false);
        ctrl->timerzeitTimer();
        const std::size_t vorher = qsos().size();
        rufzeichen(e.call);
        for (const auto& [feld, text] : e.felder) {
            ctrl->Fokussiere(feld);
            ctrl->SetzeText(feld, text);
        }
        ASSERT_TRUE(ctrl->btnSpeichernaClick(TSpeicherAnlass::Knopf)) << e.call;
        ASSERT_EQ(qsos().size(), vorher + 1) << e.call;
    }
    Stand stand() const {
        Stand s{ctrl->panelQSO, ctrl->panelPunkte, ctrl->panelMulti, ctrl->panelScore, {}, {}, {}, ctrl->arrMulties[kTallyGepoolt]};
        for (std::size_t n = 1; n <= 7; ++n) {
            const char b = ctrl->ContestRec.BandArray[n];
            if (b == '\0') continue;
            s.bandQSO[n - 1] = ctrl->arrQSO[TallySlot(b)];
            s.bandPunkte[n - 1] = ctrl->arrPunkte[TallySlot(b)];
            s.bandMulti[n - 1] = ctrl->arrMulties[TallySlot(b)];
        }
        return s;
    }
    // The stored QSOs in time order.
    std::vector<Satz> saetze() const {
        std::vector<Satz> r;
        for (const TContLog& q : qsos()) {
            const std::int32_t zeit = q.Zeit, punkte = q.Pkt;
            const int doppelt = q.istdoppelt;
            r.emplace_back(q.CALL.str(), zeit, punkte, doppelt);
        }
        std::sort(r.begin(), r.end(), [](const Satz& a, const Satz& b) { return std::get<1>(a) < std::get<1>(b); });
        return r;
    }
    // The log closed and opened again.
    void oeffneWieder() {
        ASSERT_TRUE(ctrl->Schliesse());
        ASSERT_NO_FATAL_FAILURE(LogFenster::oeffneWieder());
    }
};

// The QSOs of each log typed from the last in time to the first, each Enter earlier than
// every QSO stored: after each, the panel and every band row, the stored points and dupe
// marks equal those of a full recount and of the log opened again; and the Enter counts no
// more than what it moves (no recount of the whole log under its progress window).
TEST_F(FruehereQSOs, EachEnterEarlierInTimeGivesThePanelOfARecountAndOfTheReopenedLog) {
    using F = TFeld;
    dir.write("dsw.csv", "DL1AA;Hans;D123\nDL2BB;Otto;P456\nDL0DSW;Club;D789\n");
    struct Fall {
        const char* name;
        char typ;
        std::uint8_t kategorie;
        std::vector<Eingabe> qsos; // in time order
        Stand ende;                // counted by hand (QSOs, points, multipliers, score)
        // The Enter of the first QSO in time marks a QSO that brought values of its own:
        // the multipliers are counted anew (there only).
        bool zaehltNeu = false;
    };
    const Fall faelle[] = {
        // D123 weighs 1 + 9 with the club station's QSO, the first in time; P456 1 + 4.
        {"DSW: the club station's QSO first in time", 'p', 1,
         {{1, 1, "DL0DSW", {{F::eRSTr2, "D123"}}},
          {2, 1, "DL1AA", {{F::eRSTr2, "D123"}}},
          {3, 1, "DL2BB", {{F::eRSTr2, "P456"}}},
          {4, 1, "DL3CC", {{F::eRSTr2, "P456"}}}},
         {4, 4, 15, 60, {}, {}, {}, 0}},
        // Member numbers once, on the band of their first QSO; entities per band.
        {"DIG: member numbers on the band of their first QSO", '7', 0,
         {{1, 1, "DL1AA", {{F::eRSTr2, "1234"}}},
          {2, 2, "DL2BB", {{F::eRSTr2, "1234"}}},
          {3, 2, "F5AAA", {{F::eRSTr2, "2345"}}},
          {4, 1, "DL3CC", {{F::eRSTr2, "2345"}}}},
         {4, 40, 5, 200, {}, {}, {}, 0}},
        // Member numbers per band: no order moves a figure.
        {"IBFD: member numbers", 'n', 1,
         {{1, 1, "DL1AA", {{F::eRSTr2, "123"}}},
          {2, 1, "DL2BB", {{F::eRSTr2, "456"}}},
          {3, 1, "DL3CC", {{F::eRSTr2, "123"}}}},
         {3, 3, 2, 6, {}, {}, {}, 0}},
        // The own DOK scores at its first QSO in time only, and is no multiplier (G01 is);
        // DL1AA again on 80 m is the dupe, the later of the two in time.
        {"Cologne-Aachen: the own DOK and a dupe", 'K', 1,
         {{1, 1, "DL1AA", {{F::eRSTr3, "K01"}}},
          {2, 1, "DL2BB", {{F::eRSTr3, "K01"}}},
          {3, 1, "DL3CC", {{F::eRSTr3, "G01"}}},
          {4, 1, "DL1AA", {{F::eRSTr3, "K01"}}}},
         {4, 2, 1, 2, {}, {}, {}, 0}},
        // DOKs per band: DL1AA again on 80 m with another DOK is the dupe. Typed first, the
        // later QSO brought G03; marked by the earlier one it brings it no more, and no
        // other QSO has it: the multipliers are counted anew.
        {"Cologne-Aachen: a dupe that sent another DOK", 'K', 1,
         {{1, 1, "DL1AA", {{F::eRSTr3, "G01"}}},
          {2, 1, "DL2BB", {{F::eRSTr3, "G02"}}},
          {3, 1, "DL1AA", {{F::eRSTr3, "G03"}}}},
         {3, 2, 2, 4, {}, {}, {}, 0},
         true},
        // A DOK once in the contest; DL1AA on 40 m after 80 m is the dupe (same values
        // otherwise).
        {"DOKs once: a dupe on another band", 'L', 0,
         {{1, 1, "DL1AA", {{F::eRSTr2, "L01"}}},
          {2, 1, "DL2BB", {{F::eRSTr2, "L02"}}},
          {3, 2, "DL1AA", {{F::eRSTr2, "L01"}}},
          {4, 2, "DL3CC", {{F::eRSTr2, "L02"}}}},
         {4, 3, 2, 6, {}, {}, {}, 0}},
        // Points are the distance; the later QSO of DL1AA on 2 m is the dupe.
        {"AGCW VHF: a dupe with another locator", '8', 1,
         {{1, 1, "DL1AA", {{F::eRSTr4, "JO62QM"}}},
          {2, 1, "DL2BB", {{F::eRSTr4, "JN58TE"}}},
          {3, 1, "DL1AA", {{F::eRSTr4, "JO31AA"}}}},
         {3, -1, 0, -1, {}, {}, {}, 0}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        ASSERT_NO_FATAL_FAILURE(neuesLog(f.typ, f.kategorie));
        for (auto e = f.qsos.rbegin(); e != f.qsos.rend(); ++e) {
            SCOPED_TRACE(e->call);
            zvtest::progress().clear();
            ASSERT_NO_FATAL_FAILURE(tippe(*e));
            const bool neuGezaehlt = f.zaehltNeu && e + 1 == f.qsos.rend();
            EXPECT_EQ(zvtest::progress().opened.empty(), !neuGezaehlt)
                << (neuGezaehlt ? "no recount after the Enter that marks a QSO of other values"
                                : "a recount of the whole log after an Enter");
            const Stand getippt = stand();
            const std::vector<Satz> gespeichert = saetze();
            ctrl->ZaehleAktMulties(true);
            EXPECT_EQ(stand(), getippt) << "recounted";
            EXPECT_EQ(saetze(), gespeichert) << "recounted";
            ASSERT_NO_FATAL_FAILURE(oeffneWieder());
            EXPECT_EQ(stand(), getippt) << "opened again";
            EXPECT_EQ(saetze(), gespeichert) << "opened again";
        }
        const Stand s = stand();
        EXPECT_EQ(s.qso, f.ende.qso);
        if (f.ende.punkte >= 0) EXPECT_EQ(s.punkte, f.ende.punkte);
        EXPECT_EQ(s.multi, f.ende.multi);
        if (f.ende.score >= 0) EXPECT_EQ(s.score, f.ende.score);
        ASSERT_TRUE(ctrl->Schliesse());
    }
}

// The dupe is the later QSO in time, whatever order the QSOs were typed in: typed in time
// order and typed the other way round, the stored marks and points are the same, the
// later QSO marked with 0 points, and so are the panel, the recount and the reopened log.
// In time order the second QSO is warned about as the dupe; typed first, the later QSO is
// taken unmarked, and the earlier one typed after it takes the count without a warning.
TEST_F(FruehereQSOs, TheDupeIsTheLaterQsoInTimeWhateverTheOrderOfEntry) {
    using F = TFeld;
    struct Fall {
        const char* name;
        char typ;
        std::uint8_t kategorie;
        Eingabe frueh, spaet;
        std::int32_t punkteFrueh; // of the earlier QSO; the later scores 0
        const char* warnung;
        bool bandplan; // typed the other way round, the later band's frequency stands on the earlier band
    };
    const Fall faelle[] = {
        // The own DOK: only the first QSO in time with it scores.
        {"Cologne-Aachen, the own DOK", 'K', 1, {0, 1, "DL1AA", {{F::eRSTr3, "K01"}}},
         {1, 1, "DL1AA", {{F::eRSTr3, "K01"}}}, 1, "Call already worked on this band and mode", false},
        {"DOKs once, on another band", 'L', 0, {0, 1, "DL1AA", {{F::eRSTr2, "L01"}}}, {1, 2, "DL1AA", {{F::eRSTr2, "L01"}}},
         1, "Call already worked: DL1AA", true},
        {"AGCW VHF, another locator", '8', 1, {0, 1, "DL1AA", {{F::eRSTr4, "JO62QM"}}},
         {1, 1, "DL1AA", {{F::eRSTr4, "JO31AA"}}}, -1, "Call already worked on this band", false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        std::vector<Satz> erwartet;
        Stand panel{};
        for (const bool zeitfolge : {true, false}) {
            SCOPED_TRACE(zeitfolge ? "typed in time order" : "typed the other way round");
            ASSERT_NO_FATAL_FAILURE(neuesLog(f.typ, f.kategorie));
            zvtest::beeper().clear();
            if (zeitfolge) {
                ASSERT_NO_FATAL_FAILURE(tippe(f.frueh));
                zvtest::messages().expect(zv::seams::MessageKind::Warning, false, f.warnung);
                ASSERT_NO_FATAL_FAILURE(tippe(f.spaet));
                EXPECT_TRUE(zvtest::messages().allUsed());
            } else {
                ASSERT_NO_FATAL_FAILURE(tippe(f.spaet));
                if (f.bandplan) zvtest::messages().expect(zv::seams::MessageKind::Notice, false, "band plan");
                ASSERT_NO_FATAL_FAILURE(tippe(f.frueh));
                EXPECT_TRUE(zvtest::messages().allUsed());
                EXPECT_EQ(zvtest::beeper().beeps, 0);
            }
            const std::vector<Satz> s = saetze();
            ASSERT_EQ(s.size(), 2u);
            EXPECT_EQ(std::get<3>(s[0]), 0) << "the earlier QSO counts";
            EXPECT_EQ(std::get<3>(s[1]), 1) << "the later QSO is the dupe";
            EXPECT_EQ(std::get<2>(s[1]), 0) << "a dupe scores nothing";
            if (f.punkteFrueh >= 0) EXPECT_EQ(std::get<2>(s[0]), f.punkteFrueh);
            if (zeitfolge) {
                erwartet = s;
                panel = stand();
            } else {
                EXPECT_EQ(s, erwartet);
                EXPECT_EQ(stand(), panel);
            }
            const Stand getippt = stand();
            ctrl->ZaehleAktMulties(true);
            EXPECT_EQ(stand(), getippt) << "recounted";
            ASSERT_NO_FATAL_FAILURE(oeffneWieder());
            EXPECT_EQ(stand(), getippt) << "opened again";
            EXPECT_EQ(saetze(), s) << "opened again";
            ASSERT_TRUE(ctrl->Schliesse());
        }
    }
}

// Counts the rows the connection's statements give that read one table.
class ZeilenZaehler {
public:
    ZeilenZaehler(sqlite3* db, std::string tabelle) : db_(db), tabelle_(std::move(tabelle)) {
        sqlite3_trace_v2(db_, SQLITE_TRACE_ROW, &ZeilenZaehler::zeile, this);
    }
    ~ZeilenZaehler() { sqlite3_trace_v2(db_, 0, nullptr, nullptr); }
    ZeilenZaehler(const ZeilenZaehler&) = delete;
    ZeilenZaehler& operator=(const ZeilenZaehler&) = delete;
    // The rows read since the last call.
    int gelesen() { return std::exchange(n_, 0); }

private:
    static int zeile(unsigned, void* ctx, void* stmt, void*) {
        auto* z = static_cast<ZeilenZaehler*>(ctx);
        const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(stmt));
        if (sql != nullptr && std::string_view(sql).find(z->tabelle_) != std::string_view::npos) ++z->n_;
        return 0;
    }
    sqlite3* db_;
    std::string tabelle_;
    int n_ = 0;
};

// The first QSO in time of the own DOK is sought in the one index of the log's DOKs that
// the opening makes and every handle of the log shares, and an Enter earlier in time than
// that QSO scores anew only the QSO that was the first. A log of 400 QSOs, the own DOK on
// every other one: an Enter of the own DOK, later or earlier in time, reads no more rows of
// the log than the same Enter with another DOK (a walk over the QSOs of the own DOK, or an
// index made anew for a handle, reads hundreds), and no index reads the whole log again.
TEST_F(FruehereQSOs, TheOwnDOKsFirstQsoIsSoughtWithoutReadingItsQsos) {
    ASSERT_NO_FATAL_FAILURE(neuesLog('K', 1));
    const char band = ctrl->ContestRec.BandArray[1];
    ASSERT_TRUE(ctrl->Schliesse());
    constexpr int kQSOs = 400;
    {
        // From 12:20 on, one every three seconds, the other DOKs each on a few QSOs; stored
        // without points and multiplier columns, as the opening then gives them.
        TdbContest log(enumContest::eContestQSO, kopf->getRecKopf().Nummer, eTreiberSQLite);
        ASSERT_TRUE(log.StartCache(true));
        for (int i = 0; i < kQSOs; ++i) {
            TContLog q{};
            q.CALL = std::string("DL") + static_cast<char>('1' + i / 676 % 9) + static_cast<char>('A' + i / 26 % 26) +
                     static_cast<char>('A' + i % 26);
            q.Bandcode = band;
            q.Mode = "SSB";
            q.Datum = k15Jun2024;
            q.Zeit = 12 * 3600 + 20 * 60 + 3 * i;
            const bool eigen = i % 2 == 0;
            q.DOK1 = eigen ? std::string("K01") : "G" + std::to_string(10 + i / 2 % 80);
            log.setRec(q);
            ASSERT_TRUE(log.Add());
        }
        ASSERT_TRUE(log.EndCache(true));
    }
    ASSERT_NO_FATAL_FAILURE(oeffneWieder());
    const std::uint64_t lesungen = TWertIndex::GanzeLesungen();
    const TConnection conn = SQLiteDriverListe().Connection(eTreiberTabUserContest);
    ZeilenZaehler zaehler(conn->handle(), logTabelle());
    auto gelesen = [&](const Eingabe& e) {
        (void)zaehler.gelesen();
        tippe(e);
        return zaehler.gelesen();
    };
    using F = TFeld;
    // Later than the log, then earlier than its first QSO of the own DOK (12:20): each the
    // other DOK first, then the own.
    const int spaeterAnders = gelesen({50, 1, "DL7AA", {{F::eRSTr3, "G10"}}});
    const int spaeterEigen = gelesen({51, 1, "DL7BB", {{F::eRSTr3, "K01"}}});
    const int frueherAnders = gelesen({10, 1, "DL7CC", {{F::eRSTr3, "G11"}}});
    const int frueherEigen = gelesen({11, 1, "DL7DD", {{F::eRSTr3, "K01"}}});
    EXPECT_LE(spaeterEigen, spaeterAnders + 10) << spaeterAnders << " rows read with another DOK";
    EXPECT_LE(frueherEigen, frueherAnders + 10) << frueherAnders << " rows read with another DOK";
    EXPECT_EQ(TWertIndex::GanzeLesungen(), lesungen) << "an index read the whole log again";
    // The QSO earlier in time is the first of the own DOK now, the previous first scores
    // nothing, and the figures are those of a recount.
    for (const TContLog& q : qsos()) {
        if (QSODOK(q) != "K01") continue;
        const bool erster = q.CALL.view() == "DL7DD";
        EXPECT_EQ(static_cast<int>(q.Pkt), erster ? 1 : 0) << q.CALL.str();
    }
    const Stand getippt = stand();
    ctrl->ZaehleAktMulties(true);
    EXPECT_EQ(stand(), getippt) << "recounted";
}

// A log another version stored with the mark on the QSO entered second, the earlier in
// time: opened, the later QSO in time is the dupe, and the points follow.
TEST_F(FruehereQSOs, OpeningMarksTheLaterQsoInTimeInALogStoredInTheOrderOfEntry) {
    ASSERT_NO_FATAL_FAILURE(neuesLog('K', 1));
    const char band = ctrl->ContestRec.BandArray[1];
    ASSERT_TRUE(ctrl->Schliesse());
    auto qso = [&](std::int32_t zeit, std::uint8_t doppelt, std::uint16_t pkt) {
        TContLog q{};
        q.CALL = "DL1AA";
        q.Bandcode = band;
        q.Mode = "SSB";
        q.Datum = k15Jun2024;
        q.Zeit = zeit;
        q.DOK1 = "K01";
        q.istdoppelt = doppelt;
        q.Pkt = pkt;
        q.CMulti = "K01";
        q.cmulti2 = "-";
        return q;
    };
    ASSERT_NO_FATAL_FAILURE(speichereDirekt(qso(36000, 0, 1))); // 10:00, entered first
    ASSERT_NO_FATAL_FAILURE(speichereDirekt(qso(32400, 1, 0))); // 09:00, entered second
    ctrl = std::make_unique<TContestLogCtrl>(*kopf, *kopfZus, view);
    ASSERT_TRUE(ctrl->Oeffne());
    EXPECT_EQ(saetze(), (std::vector<Satz>{{"DL1AA", 32400, 1, 0}, {"DL1AA", 36000, 0, 1}}));
    EXPECT_EQ(ctrl->panelPunkte, 1);
}

// One log imported in two orders that each bring the later QSO of a station first
// (kind '8': points are the distance, DL1AA twice on 2 m with two locators): the earlier
// QSO, imported last, counts and the later is marked, in both orders; the same figures
// after the import, recounted and in the log opened again.
TEST_F(FruehereQSOs, AnImportMarksTheLaterQsoInTimeWhateverTheOrderOfTheFile) {
    struct Eintrag {
        const char* call;
        const char* zeit;
        const char* loc;
    };
    const Eintrag dl1aa12 = {"DL1AA", "1200", "JO62QM"}, dl2bb = {"DL2BB", "1201", "JN58TE"},
               dl1aa14 = {"DL1AA", "1202", "JO31AA"};
    const std::vector<std::vector<Eintrag>> reihenfolgen = {{dl1aa14, dl2bb, dl1aa12}, {dl2bb, dl1aa14, dl1aa12}};
    std::optional<Stand> erst;
    std::vector<Satz> erwartet;
    for (const auto& datei : reihenfolgen) {
        SCOPED_TRACE(datei.front().zeit);
        ASSERT_NO_FATAL_FAILURE(neuesLog('8', 1));
        std::string text = "<EOH>\n";
        auto feld = [](const char* name, const std::string& wert) {
            return std::string("<") + name + ":" + std::to_string(wert.size()) + ">" + wert + " ";
        };
        for (const Eintrag& q : datei)
            text += feld("CALL", q.call) + feld("QSO_DATE", "20240615") + feld("TIME_ON", q.zeit) + feld("MODE", "CW") +
                    feld("FREQ", "144.050") + feld("RST_SENT", "599") + feld("RST_RCVD", "599") +
                    feld("GRIDSQUARE", q.loc) + "<EOR>\n";
        const std::string pfad = dir.file("log.adi");
        std::ofstream(pfad, std::ios::binary) << text;
        const std::vector<std::pair<std::string, std::string>> z = {
            {"CALL", "CALL"}, {"QSO_DATE", "QSO_DATE"}, {"TIME_ON", "TIME_ON"}, {"RST_SENT", "RST_SENT"},
            {"RST_RCVD", "RST_RCVD"}, {"FREQ", "FREQ"}, {"MODE", "MODE"}, {"LOC", "GRIDSQUARE"}};
        InstalliereAdifImportDialog([&](zv::vcl::TComponent*, TContestAdifimportCtrl& c, TAdifZuordnung& m) {
            m.DateiGewaehlt(c, pfad);
            zvtest::ordneZu(m, z, zvtest::FeldFehlt::Fehler);
            m.keinCheck = false;
            return true;
        });
        zvtest::messages().expect(zv::seams::MessageKind::Notice, false, "3 records imported");
        zvtest::progress().clear();
        ctrl->btnadifimportClick();
        InstalliereAdifImportDialog({});
        EXPECT_TRUE(zvtest::messages().allUsed());
        const std::vector<Satz> s = saetze();
        ASSERT_EQ(s.size(), 3u);
        EXPECT_EQ(std::get<3>(s[0]), 0) << "the earlier QSO of DL1AA counts";
        EXPECT_GT(std::get<2>(s[0]), 0);
        EXPECT_EQ(std::get<3>(s[2]), 1) << "the later QSO of DL1AA is the dupe";
        EXPECT_EQ(std::get<2>(s[2]), 0);
        const Stand importiert = stand();
        if (!erst) {
            erst = importiert;
            erwartet = s;
        } else {
            EXPECT_EQ(importiert, *erst);
            EXPECT_EQ(s, erwartet);
        }
        ctrl->ZaehleAktMulties(true);
        EXPECT_EQ(stand(), importiert) << "recounted";
        ASSERT_NO_FATAL_FAILURE(oeffneWieder());
        EXPECT_EQ(stand(), importiert) << "opened again";
        EXPECT_EQ(saetze(), s) << "opened again";
        ASSERT_TRUE(ctrl->Schliesse());
    }
}

// Which QSO holds a multiplier in its columns (CMulti, cmulti2, the third column in Call2)
// is decided by time, as the score credits it: the first QSO in time that brings a value
// holds it, a later one of the same value and every dupe holds nothing. The same QSOs
// typed in time order, typed the other way round and imported the other way round give
// every QSO the same columns, mark and points, and the paper QSO list the same lines; the
// same after the log is opened again.
TEST_F(FruehereQSOs, TheMultiplierColumnsAreTheFirstQsoInTimesWhateverTheOrderOfEntry) {
    using F = TFeld;
    dir.write("dsw.csv", "DL1AA;Hans;D123\nDL2BB;Otto;P456\nDL0DSW;Club;D789\n");
    struct Fall {
        const char* name;
        char typ;
        std::uint8_t kategorie;
        std::vector<Eingabe> qsos; // in time order
    };
    const Fall faelle[] = {
        {"DSW numbers", 'p', 1,
         {{1, 1, "DL0DSW", {{F::eRSTr2, "D123"}}},
          {2, 1, "DL1AA", {{F::eRSTr2, "D123"}}},
          {3, 1, "DL2BB", {{F::eRSTr2, "P456"}}},
          {4, 1, "DL3CC", {{F::eRSTr2, "P456"}}}}},
        {"DIG member numbers and entities", '7', 0,
         {{1, 1, "DL1AA", {{F::eRSTr2, "1234"}}},
          {2, 2, "DL2BB", {{F::eRSTr2, "1234"}}},
          {3, 2, "F5AAA", {{F::eRSTr2, "2345"}}},
          {4, 1, "DL3CC", {{F::eRSTr2, "2345"}}}}},
        {"IBFD member numbers", 'n', 1,
         {{1, 1, "DL1AA", {{F::eRSTr2, "123"}}},
          {2, 1, "DL2BB", {{F::eRSTr2, "456"}}},
          {3, 1, "DL3CC", {{F::eRSTr2, "123"}}}}},
        // DL1AA again on 80 m is the dupe; G01 is brought by DL3CC, then by nobody else.
        {"Cologne-Aachen DOKs with a dupe", 'K', 1,
         {{1, 1, "DL1AA", {{F::eRSTr3, "G01"}}},
          {2, 1, "DL2BB", {{F::eRSTr3, "K01"}}},
          {3, 1, "DL3CC", {{F::eRSTr3, "G02"}}},
          {4, 1, "DL1AA", {{F::eRSTr3, "G01"}}},
          {5, 1, "DL4DD", {{F::eRSTr3, "G02"}}}}},
        // A DOK once in the contest; DL1AA on 40 m after 80 m is the dupe, with another DOK.
        {"DOKs once with a dupe on another band", 'L', 0,
         {{1, 1, "DL1AA", {{F::eRSTr2, "L01"}}},
          {2, 1, "DL2BB", {{F::eRSTr2, "L02"}}},
          {3, 2, "DL1AA", {{F::eRSTr2, "L03"}}},
          {4, 2, "DL3CC", {{F::eRSTr2, "L02"}}},
          {5, 2, "DL4DD", {{F::eRSTr2, "L03"}}}}},
    };
    // A stored QSO as the columns, marks and the paper list show it.
    using Zeile = std::tuple<std::int32_t, std::string, std::string, std::string, std::string, int, std::int32_t, std::string>;
    auto zeilen = [&] {
        std::vector<TContLog> q = qsos();
        std::sort(q.begin(), q.end(), [](const TContLog& a, const TContLog& b) {
            return std::tie(a.Datum, a.Zeit) < std::tie(b.Datum, b.Zeit);
        });
        TAlleRout& aus = AlleRout();
        {
            TdbContest log(enumContest::eContestQSO, kopf->getRecKopf().Nummer, eTreiberSQLite);
            aus.Liste_GetSpaltenbreiten(ctrl->ContestRec, log);
        }
        std::vector<Zeile> r;
        int lfd = 0;
        for (TContLog x : q) {
            // The sent serial follows the order of entry; the list line is compared without it.
            TContestFkt::SetRSTs("59", x);
            x.wagNummer = 0;
            const std::int32_t zeit = x.Zeit, punkte = x.Pkt;
            r.emplace_back(zeit, x.CALL.str(), x.CMulti.str(), x.cmulti2.str(), x.Call2.str(), int{x.istdoppelt}, punkte,
                           aus.Liste_GetZeile_Papier_ELog_CSV(++lfd, ctrl->ContestRec, kopf->getRecKopf(), x));
        }
        return r;
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        ASSERT_NO_FATAL_FAILURE(neuesLog(f.typ, f.kategorie));
        for (const Eingabe& e : f.qsos) {
            zvtest::AlleMeldungen alle;
            zv::seams::install(&alle);
            tippe(e);
            zv::seams::install(&zvtest::messages());
            ASSERT_FALSE(HasFatalFailure());
        }
        const std::vector<Zeile> erwartet = zeilen();
        const std::vector<TContLog> zeitfolge = qsos();
        // Each value in the columns of one QSO at most, and a dupe's columns empty.
        bool spalten = false;
        for (const Zeile& z : erwartet) {
            spalten = spalten || !ToStrings::trim(std::get<2>(z)).empty() || !ToStrings::trim(std::get<3>(z)).empty();
            if (std::get<5>(z) != 0) {
                EXPECT_TRUE(ToStrings::trim(std::get<2>(z)).empty()) << std::get<1>(z);
                EXPECT_TRUE(ToStrings::trim(std::get<3>(z)).empty()) << std::get<1>(z);
            }
        }
        EXPECT_TRUE(spalten) << "the kind writes multiplier columns";
        ASSERT_TRUE(ctrl->Schliesse());

        {
            SCOPED_TRACE("typed the other way round");
            ASSERT_NO_FATAL_FAILURE(neuesLog(f.typ, f.kategorie));
            for (auto e = f.qsos.rbegin(); e != f.qsos.rend(); ++e) {
                zvtest::AlleMeldungen alle;
                zv::seams::install(&alle);
                tippe(*e);
                zv::seams::install(&zvtest::messages());
                ASSERT_FALSE(HasFatalFailure());
            }
            EXPECT_EQ(zeilen(), erwartet);
            ASSERT_NO_FATAL_FAILURE(oeffneWieder());
            EXPECT_EQ(zeilen(), erwartet) << "opened again";
            ASSERT_TRUE(ctrl->Schliesse());
        }
        {
            SCOPED_TRACE("imported the other way round");
            ASSERT_NO_FATAL_FAILURE(neuesLog(f.typ, f.kategorie));
            std::string text = "<EOH>\n";
            auto feld = [](const char* name, const std::string& wert) {
                return std::string("<") + name + ":" + std::to_string(wert.size()) + ">" + wert + " ";
            };
            std::vector<TContLog> datei = zeitfolge;
            std::sort(datei.begin(), datei.end(), [](const TContLog& a, const TContLog& b) { return a.Zeit > b.Zeit; });
            for (const TContLog& q : datei) {
                char zeit[8];
                std::snprintf(zeit, sizeof zeit, "%02d%02d", q.Zeit / 3600, q.Zeit / 60 % 60);
                char freq[16];
                std::snprintf(freq, sizeof freq, "%.3f", static_cast<double>(q.freq));
                text += feld("CALL", q.CALL.str()) + feld("QSO_DATE", "20240615") + feld("TIME_ON", zeit) +
                        feld("MODE", ToStrings::trim(q.Mode.view())) + feld("FREQ", freq) +
                        feld("RST_SENT", "59") + feld("RST_RCVD", TContestFkt::GetRSTr(q)) + "<EOR>\n";
            }
            const std::string pfad = dir.file("log.adi");
            std::ofstream(pfad, std::ios::binary) << text;
            const std::vector<std::pair<std::string, std::string>> z = {
                {"CALL", "CALL"}, {"QSO_DATE", "QSO_DATE"}, {"TIME_ON", "TIME_ON"}, {"RST_SENT", "RST_SENT"},
                {"RST_RCVD", "RST_RCVD"}, {"FREQ", "FREQ"}, {"MODE", "MODE"}};
            InstalliereAdifImportDialog([&](zv::vcl::TComponent*, TContestAdifimportCtrl& c, TAdifZuordnung& m) {
                m.DateiGewaehlt(c, pfad);
                zvtest::ordneZu(m, z, zvtest::FeldFehlt::Fehler);
                m.keinCheck = false;
                return true;
            });
            {
                zvtest::AlleMeldungen alle;
                zv::seams::install(&alle);
                ctrl->btnadifimportClick();
                zv::seams::install(&zvtest::messages());
            }
            InstalliereAdifImportDialog({});
            EXPECT_EQ(zeilen(), erwartet);
            ASSERT_NO_FATAL_FAILURE(oeffneWieder());
            EXPECT_EQ(zeilen(), erwartet) << "opened again";
            ASSERT_TRUE(ctrl->Schliesse());
        }
    }
}

// A log stored in the order of entry by an earlier version: the later QSO in time holds
// the DOK in its column, the earlier one is marked. Opened, the marks go by time and the
// column with them: the earlier QSO holds the DOK, the later (now the dupe) nothing.
TEST_F(FruehereQSOs, OpeningMovesTheColumnsWithTheMarks) {
    ASSERT_NO_FATAL_FAILURE(neuesLog('K', 1));
    const char band = ctrl->ContestRec.BandArray[1];
    ASSERT_TRUE(ctrl->Schliesse());
    auto qso = [&](std::int32_t zeit, std::uint8_t doppelt, const char* spalte) {
        TContLog q{};
        q.CALL = "DL1AA";
        q.Bandcode = band;
        q.Mode = "SSB";
        q.Datum = k15Jun2024;
        q.Zeit = zeit;
        q.DOK1 = "G01";
        q.istdoppelt = doppelt;
        q.CMulti = spalte;
        return q;
    };
    ASSERT_NO_FATAL_FAILURE(speichereDirekt(qso(36000, 0, "G01"))); // 10:00, entered first
    ASSERT_NO_FATAL_FAILURE(speichereDirekt(qso(32400, 1, "")));    // 09:00, entered second
    ctrl = std::make_unique<TContestLogCtrl>(*kopf, *kopfZus, view);
    ASSERT_TRUE(ctrl->Oeffne());
    std::vector<TContLog> q = qsos();
    ASSERT_EQ(q.size(), 2u);
    std::sort(q.begin(), q.end(), [](const TContLog& a, const TContLog& b) { return a.Zeit < b.Zeit; });
    EXPECT_EQ(int{q[0].istdoppelt}, 0);
    EXPECT_EQ(ToStrings::trim(q[0].CMulti.view()), "G01") << "the earlier QSO brings the DOK";
    EXPECT_EQ(int{q[1].istdoppelt}, 1);
    EXPECT_EQ(ToStrings::trim(q[1].CMulti.view()), "") << "a dupe holds nothing";
}

// A log another version stored in time order with its marks on the earlier QSO of each
// station (rule 8, the station on its band and mode), and the columns and points of those
// marks: DL5EE brings G01 at 11:00, DL2BB is the first of the own DOK K01 at 09:30.
struct AlteMarken : FruehereQSOs {
    // Call, time, dupe mark, points, multiplier column (trimmed).
    using Zeile = std::tuple<std::string, std::int32_t, int, int, std::string>;
    const std::vector<Zeile> gespeichert = {
        {"DL5EE", 28800, 1, 0, ""}, {"DL1AA", 32400, 1, 0, ""}, {"DL2BB", 34200, 0, 1, ""},
        {"DL1AA", 36000, 0, 0, ""}, {"DL5EE", 39600, 0, 1, "G01"}};
    // The log counted afresh: the later QSO in time of each station is the dupe, the
    // earlier brings G01 and is the first of K01.
    const std::vector<Zeile> gezaehlt = {
        {"DL5EE", 28800, 0, 1, "G01"}, {"DL1AA", 32400, 0, 1, ""}, {"DL2BB", 34200, 0, 0, ""},
        {"DL1AA", 36000, 1, 0, ""}, {"DL5EE", 39600, 1, 0, ""}};

    void legeAn() {
        ASSERT_NO_FATAL_FAILURE(neuesLog('K', 1));
        const char band = ctrl->ContestRec.BandArray[1];
        ASSERT_TRUE(ctrl->Schliesse());
        ctrl.reset();
        std::int32_t nr = 0;
        for (const auto& [call, zeit, doppelt, punkte, spalte] : gespeichert) {
            ++nr;
            TContLog q{};
            q.CALL = call;
            q.Bandcode = band;
            q.Mode = "SSB";
            q.Datum = k15Jun2024;
            q.Zeit = zeit;
            q.DOK1 = call == "DL5EE" ? "G01" : "K01";
            q.istdoppelt = static_cast<std::uint8_t>(doppelt);
            q.Pkt = static_cast<std::uint16_t>(punkte);
            q.CMulti = spalte;
            q.wagNummer = q.wagBandNr = q.wagBandNrIntern = nr;
            q.modenr = static_cast<std::uint16_t>(nr);
            ASSERT_NO_FATAL_FAILURE(speichereDirekt(q));
        }
    }
    std::vector<Zeile> zeilen() const {
        std::vector<Zeile> r;
        for (const TContLog& q : qsos())
            r.emplace_back(q.CALL.str(), std::int32_t{q.Zeit}, int{q.istdoppelt}, int{q.Pkt}, ToStrings::trim(q.CMulti.view()));
        return r;
    }
};

// The opening moves the marks, the multiplier columns and the points in one transaction:
// a write the disk refuses at any step of it leaves the log as stored (one message at
// most), and the next opening, as after a program killed there, gives the log counted
// afresh. Another program holding the file: the log opens as stored, told once.
TEST_F(AlteMarken, AnOpeningStoppedAtAnyWriteLeavesTheLogAsStoredAndTheNextOneMendsIt) {
    int gescheitert = 0;
    for (int n = 1;; ++n) {
        SCOPED_TRACE(n);
        ASSERT_LT(n, 200);
        ASSERT_NO_FATAL_FAILURE(legeAn());
        const std::string datei = SQLiteDriverListe().Connection(eTreiberTabUserContest)->name();
        ASSERT_EQ(zeilen(), gespeichert);
        ASSERT_NO_FATAL_FAILURE(neueEngine());
        bool gefeuert = false;
        {
            zvtest::DiskFaults platte;
            platte.arm(zvtest::DiskFaults::Kind::Write, datei, n);
            zvtest::messages().expect(zv::seams::MessageKind::Error);
            (void)ctrl->Oeffne();
            gefeuert = platte.fired();
        }
        EXPECT_LE(zvtest::messages().seen.size(), 1u);
        zvtest::messages().clear();
        if (!gefeuert) {
            EXPECT_EQ(zeilen(), gezaehlt);
            ASSERT_TRUE(ctrl->Schliesse());
            break;
        }
        const std::vector<Zeile> danach = zeilen();
        EXPECT_TRUE(danach == gespeichert || danach == gezaehlt) << "a part of the opening's writes stored";
        if (danach == gespeichert) ++gescheitert;
        // The program ends here without closing the log; the next opening.
        ASSERT_NO_FATAL_FAILURE(neueEngine());
        ASSERT_TRUE(ctrl->Oeffne());
        EXPECT_EQ(zeilen(), gezaehlt);
        EXPECT_EQ(ctrl->panelPunkte, 2);
        ASSERT_TRUE(ctrl->Schliesse());
    }
    EXPECT_GT(gescheitert, 0) << "no write of the opening failed";

    ASSERT_NO_FATAL_FAILURE(legeAn());
    ASSERT_NO_FATAL_FAILURE(neueEngine());
    {
        zvtest::ForeignWriteLock sperre(*SQLiteDriverListe().Connection(eTreiberTabUserContest));
        zvtest::messages().expect(zv::seams::MessageKind::Error, false, "Another program holds the log");
        ASSERT_TRUE(ctrl->Oeffne());
        EXPECT_EQ(zvtest::messages().seen.size(), 1u);
        EXPECT_EQ(zeilen(), gespeichert);
        // The log as stored, counted: DL2BB and DL5EE at 11:00 score.
        EXPECT_EQ(ctrl->panelPunkte, 2);
    }
    zvtest::messages().clear();
    ASSERT_NO_FATAL_FAILURE(neueEngine());
    ASSERT_TRUE(ctrl->Oeffne());
    EXPECT_EQ(zeilen(), gezaehlt);
    ASSERT_TRUE(ctrl->Schliesse());
}

// A log in order opened a second time (kind 'K' keeps its multipliers in one column):
// the opening renumbers nothing and writes no QSO.
TEST_F(AlteMarken, ALogOpenedAgainIsNeitherRenumberedNorWritten) {
    ASSERT_NO_FATAL_FAILURE(legeAn());
    ASSERT_NO_FATAL_FAILURE(neueEngine());
    ASSERT_TRUE(ctrl->Oeffne());
    ASSERT_EQ(zeilen(), gezaehlt);
    const std::string tabelle = ctrl->dbContestQSO->getDB()->SqLiteTreiber->TabelleName;
    ASSERT_TRUE(ctrl->Schliesse());
    zv::sqlite::Connection& c = *SQLiteDriverListe().Connection(eTreiberTabUserContest);
    c.folgeTabelle(tabelle);
    for (int runde = 1; runde <= 2; ++runde) {
        SCOPED_TRACE(runde);
        ASSERT_NO_FATAL_FAILURE(neueEngine());
        zvtest::progress().clear();
        const std::uint64_t vorher = c.zeilenStand();
        ASSERT_TRUE(ctrl->Oeffne());
        EXPECT_EQ(c.zeilenStand(), vorher) << "QSOs written";
        for (const zv::seams::ProgressRequest& p : zvtest::progress().opened) {
            EXPECT_NE(p.caption, "Renumbering") << "renumbered";
            EXPECT_NE(p.line, "Renumbering") << "renumbered";
        }
        EXPECT_EQ(zeilen(), gezaehlt);
        EXPECT_EQ(ctrl->panelPunkte, 2);
        ASSERT_TRUE(ctrl->Schliesse());
    }
}

} // namespace
