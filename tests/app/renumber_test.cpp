// Renumbering of a contest log's QSO table through the log window's engine: gaps and
// out-of-order QSOs rebuild the table in time order, a log in order is only recounted
// (and only its changed rows written), a logbook that sends its QSO number keeps every
// number, the call multiplier column stays unless asked, and a failing write leaves the
// table as it was.
#include "platform/paths.h"
#include "logentry_fixture.h"

#include "app/renumbering.h"
#include "base/strings.h"

#include "store/connections.h"
#include "support/disk_faults.h"
#include "support/foreign_lock.h"
#include "support/seam_guard.h"
#include "support/sql_rows.h"

using apptest::k15Jun2024;
using apptest::LogFenster;
using zv::seams::MessageKind;

namespace {

struct NeuNummerierung : LogFenster {
    struct Q {
        const char* call;
        std::int32_t zeit; // minutes after 10:00
        const char* mode;
        char zuBand = '\0';
    };
    // The QSOs stored straight into the log with numbers 1, 2, ... in the given order.
    void fuelle(const std::vector<Q>& liste) {
        for (const Q& e : liste) {
            TContLog q{};
            q.CALL = e.call;
            q.Datum = k15Jun2024;
            q.Zeit = 10 * 3600 + e.zeit * 60;
            q.Mode = e.mode;
            q.Bandcode = 'k';
            q.ZuBand = e.zuBand;
            q.CMulti = "FOO";
            speichereDirekt(q);
        }
    }
    void loesche(std::int32_t nr) {
        SQLiteDriverListe().Connection(eTreiberTabUserContest)
            ->exec("DELETE FROM " + logTabelle() + " WHERE hrowID=" + std::to_string(nr) + ";");
    }
    void trigger(const std::string& name, const std::string& wann) {
        SQLiteDriverListe().Connection(eTreiberTabUserContest)
            ->exec("CREATE TRIGGER " + name + " BEFORE " + wann + " ON " + logTabelle() +
                   " BEGIN SELECT RAISE(ABORT, 'Platte voll'); END;");
    }
    // The names of the log table's indexes, in name order.
    std::vector<std::string> indexe() const {
        return zvtest::zeilen(eTreiberTabUserContest,
                              "SELECT name FROM sqlite_master WHERE type='index' AND tbl_name=?1 ORDER BY name",
                              {logTabelle()});
    }
    // Nummer, wagNummer, wagBandNr, wagBandNrIntern, modenr and call of every stored QSO.
    std::string zeilen() const {
        std::string s;
        for (const TContLog& q : qsos())
            s += std::to_string(q.Nummer) + "/" + std::to_string(q.wagNummer) + "/" + std::to_string(q.wagBandNr) + "/" +
                 std::to_string(q.wagBandNrIntern) + "/" + std::to_string(q.modenr) + " " + q.CALL.str() + ";";
        return s;
    }
};

TEST_F(NeuNummerierung, GapOrLateQSOOrMarkerRebuildsInTimeOrder) {
    struct Fall {
        const char* name;
        std::vector<Q> liste;
        std::int32_t geloescht; // 0: none
        const char* erwartet;
        int nummerZZ1C;
    };
    const Fall faelle[] = {
        // 1, 2, 4: the third number runs on without the gap.
        {"gap", {{"ZZ1A", 0, "CW"}, {"ZZ1B", 5, "SSB"}, {"ZZ1X", 7, "SSB"}, {"ZZ1C", 10, "CW"}}, 3,
         "1/1/1/1/1 ZZ1A;2/2/2/2/1 ZZ1B;3/3/3/3/2 ZZ1C;", 3},
        // The QSO numbered 2 was made first.
        {"late entry", {{"ZZ1A", 5, "CW"}, {"ZZ1B", 0, "CW"}, {"ZZ1C", 10, "SSB"}}, 0,
         "1/1/1/1/1 ZZ1B;2/2/2/2/2 ZZ1A;3/3/3/3/1 ZZ1C;", 3},
        // A band-change marker is dropped.
        {"marker", {{"ZZ1A", 0, "CW"}, {"", 1, "CW", 'k'}, {"ZZ1C", 10, "CW"}}, 0,
         "1/1/1/1/1 ZZ1A;2/2/2/2/2 ZZ1C;", 2},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        oeffne();
        fuelle(f.liste);
        if (f.geloescht) loesche(f.geloescht);
        zvtest::progress().clear();
        const std::vector<std::string> vorherIndexe = indexe();
        ctrl->NeuNummerierung(false, false);
        EXPECT_EQ(zeilen(), f.erwartet);
        // The rebuilt table has every index it had.
        EXPECT_FALSE(vorherIndexe.empty());
        EXPECT_EQ(indexe(), vorherIndexe);
        // ... and the lookups by them find the renumbered rows.
        TdbContest log(enumContest::eContestQSO, kopf->getRecKopf().Nummer, eTreiberSQLite);
        EXPECT_TRUE(log.FindeCall("ZZ1C"));
        EXPECT_EQ(static_cast<int>(log.getRecQSO().Nummer), f.nummerZZ1C);
        ASSERT_FALSE(zvtest::progress().opened.empty());
        EXPECT_EQ(zvtest::progress().opened.back().caption, "Renumbering");
    }
}

// The run's decision on its own: what makes it rebuild the table rather than recount it.
TEST_F(NeuNummerierung, RunRebuildsOnlyForGapsLateQSOsMarkersOrWhenForced) {
    struct Fall {
        const char* name;
        std::vector<Q> liste;
        std::int32_t geloescht;
        bool erzwingen;
        bool erwartet;
    };
    const Fall faelle[] = {
        {"in order", {{"ZZ1A", 0, "CW"}, {"ZZ1B", 5, "CW"}}, 0, false, false},
        {"forced", {{"ZZ1A", 0, "CW"}, {"ZZ1B", 5, "CW"}}, 0, true, true},
        {"gap", {{"ZZ1A", 0, "CW"}, {"ZZ1B", 5, "CW"}, {"ZZ1C", 6, "CW"}}, 2, false, true},
        {"late entry", {{"ZZ1A", 5, "CW"}, {"ZZ1B", 0, "CW"}}, 0, false, true},
        {"marker", {{"ZZ1A", 0, "CW"}, {"", 1, "CW", 'k'}}, 0, false, true},
        {"same minute", {{"ZZ1A", 0, "CW"}, {"ZZ1B", 0, "CW"}}, 0, false, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        oeffne();
        fuelle(f.liste);
        if (f.geloescht) loesche(f.geloescht);
        EXPECT_EQ(TContestNeuNummerierung(*ctrl).NeuaufbauNoetig(f.erzwingen), f.erwartet);
    }
}

TEST_F(NeuNummerierung, LogInOrderIsOnlyRecountedAndOnlyChangedRowsWritten) {
    oeffne();
    fuelle({{"ZZ1A", 0, "CW"}, {"ZZ1B", 5, "SSB"}, {"ZZ1C", 10, "CW"}});
    // Row 1 carries the right numbers already, rows 2 and 3 none.
    {
        TdbContest log(enumContest::eContestQSO, kopf->getRecKopf().Nummer, eTreiberSQLite);
        ASSERT_TRUE(log.Erste(4, eDBLimitAll));
        TContLog q = log.getRecQSO();
        q.wagNummer = q.wagBandNr = q.wagBandNrIntern = 1;
        q.modenr = 1;
        log.setRec(q);
        ASSERT_TRUE(log.Change());
    }
    // A rebuild would delete rows; writing row 1 again would fail.
    trigger("kein_loeschen", "DELETE");
    SQLiteDriverListe().Connection(eTreiberTabUserContest)
        ->exec("CREATE TRIGGER nicht_eins BEFORE UPDATE ON " + logTabelle() +
               " WHEN OLD.hrowID=1 BEGIN SELECT RAISE(ABORT, 'Zeile 1 geschrieben'); END;");
    ctrl->NeuNummerierung(false, false);
    EXPECT_EQ(zeilen(), "1/1/1/1/1 ZZ1A;2/2/2/2/1 ZZ1B;3/3/3/3/2 ZZ1C;");
    EXPECT_EQ(qsos()[0].CMulti.str(), "FOO");
}

TEST_F(NeuNummerierung, LongLogWalkedInPagesIsRecountedWholeAndCountedOnce) {
    // More QSOs than one page of the walks holds, none numbered yet, CW and SSB in turn:
    // every row is rewritten while the walk goes on, and the count sees every QSO once.
    constexpr int n = 4100;
    oeffne();
    {
        TdbContest log(enumContest::eContestQSO, kopf->getRecKopf().Nummer, eTreiberSQLite);
        EXPECT_TRUE(log.StartCache(true));
        for (int i = 1; i <= n; ++i) {
            TContLog q{};
            q.CALL = "ZZ" + std::to_string(i);
            q.Datum = k15Jun2024;
            q.Zeit = i * 10;
            q.Mode = i % 2 ? "CW" : "SSB";
            q.Bandcode = 'k';
            log.setRec(q);
            ASSERT_TRUE(log.Add());
        }
        ASSERT_TRUE(log.EndCache(true));
    }
    ctrl->NeuNummerierung(false, false);
    const std::vector<TContLog> alle = qsos();
    ASSERT_EQ(alle.size(), static_cast<std::size_t>(n));
    for (int i = 1; i <= n; ++i) {
        const TContLog& q = alle[static_cast<std::size_t>(i - 1)];
        SCOPED_TRACE(i);
        const int nummer = q.Nummer, wag = q.wagNummer, band = q.wagBandNr, intern = q.wagBandNrIntern, mode = q.modenr;
        ASSERT_EQ(nummer, i);
        ASSERT_EQ(wag, i);
        ASSERT_EQ(band, i);
        ASSERT_EQ(intern, i);
        // The i-th QSO is the (i + 1) / 2-th in CW or the i / 2-th in SSB.
        ASSERT_EQ(mode, i % 2 ? (i + 1) / 2 : i / 2);
    }

    // The recount counts every QSO of the band once, in the tallies of the sprint.
    ctrl->BerechneAlleMultiesUndAnzQSO();
    ASSERT_TRUE(kopfZus->FindeNr(kopf->getRecKopf().Nummer));
    const std::int32_t gezaehlt = kopfZus->getRecKopfZus().datzusQSO[0];
    EXPECT_EQ(gezaehlt, n);
}

TEST_F(NeuNummerierung, SentSerialKeepsNumbersAndForcedRunDropsMarkers) {
    oeffne();
    ctrl->ContestRec.DrittRSTs = 7;
    // Numbered 1, (marker 2), 3, (deleted 4), 5; the QSO numbered 3 was made last.
    fuelle({{"ZZ1A", 0, "CW"}, {"", 1, "CW", 'k'}, {"ZZ1C", 30, "CW"}, {"ZZ1X", 3, "CW"}, {"ZZ1E", 10, "SSB"}});
    loesche(4);
    ctrl->NeuNummerierung(false, false);
    // Not forced: numbers stay, the marker too, the serials are recounted in number order.
    EXPECT_EQ(zeilen(), "1/1/1/1/1 ZZ1A;2/2/2/2/2 ;3/3/3/3/3 ZZ1C;5/5/4/4/1 ZZ1E;");

    ctrl->NeuNummerierung(true, true);
    EXPECT_EQ(zeilen(), "1/1/1/1/1 ZZ1A;3/3/2/2/2 ZZ1C;5/5/3/3/1 ZZ1E;");
}

TEST_F(NeuNummerierung, EmptySerialLogIsEmptiedWithoutProgress) {
    oeffne();
    ctrl->ContestRec.ZweitRSTs = 7;
    fuelle({{"ZZ1A", 0, "CW"}});
    loesche(1);
    zvtest::progress().clear();
    ctrl->NeuNummerierung(true, false);
    EXPECT_TRUE(zvtest::progress().opened.empty());
    // Emptying restarts the numbering at 1.
    fuelle({{"ZZ1B", 0, "CW"}});
    ASSERT_EQ(qsos().size(), 1u);
    EXPECT_EQ(static_cast<int>(qsos()[0].Nummer), 1);
}

// Kind 'p' checks the multiplier columns of every QSO at each opening and closing. A log in
// time order is walked in place, writing only the rows that change, and comes out as the
// rebuild leaves it: the same stored rows, the same multiplier table, the same next number.
TEST_F(NeuNummerierung, ADswLogInOrderIsCheckedInPlaceAndLeftAsTheRebuildLeavesIt) {
    dir.write("dsw.csv", "DL1AA;Hans;123\nDL0DSW;Club;777\nF6BBB;Pierre;456\n");
    struct P {
        const char* call;
        const char* nummer; // the DSW number received
        std::int32_t zeit;  // minutes after 13:00
        const char* cmulti;
        const char* cmulti2;
        std::uint8_t doppelt;
    };
    const P liste[] = {
        {"DL1AA", "123", 0, "", "", 0},       // new, its column empty: filled
        {"F6BBB", "456", 5, "ALT", "X", 0},   // new, a text in its column: kept
        {"DL1AA", "123", 5, "", "", 1},       // a dupe in the same minute brings nothing
        {"DL2CC", "123", 10, "", "", 0},      // a number already counted
        {"DL0DSW", "777", 10, "", "", 0},     // the club station
        {"DL3DD", "999", 20, "ALT", "", 0},   // not on the list
        {"DL4EE", "", 30, "", "Y", 0},        // no number
        {"DL5FF", "456", 40, "", "", 0},      // deleted below: the table numbered on beyond the log
    };
    struct Ergebnis {
        std::vector<std::string> zeilen, saetze, multies;
        std::string folge;
    };
    const auto lauf = [&](bool erzwingen, Ergebnis& e) {
        ASSERT_NO_FATAL_FAILURE(oeffne('p'));
        const char band = ctrl->ContestRec.BandArray[1];
        for (const P& p : liste) {
            TContLog q{};
            q.CALL = p.call;
            q.Call2 = p.nummer;
            q.Datum = k15Jun2024;
            q.Zeit = 13 * 3600 + p.zeit * 60;
            q.Mode = "SSB";
            q.Bandcode = band;
            q.CMulti = p.cmulti;
            q.cmulti2 = p.cmulti2;
            q.istdoppelt = p.doppelt;
            ASSERT_NO_FATAL_FAILURE(speichereDirekt(q));
        }
        loesche(8);
        // The walk in place deletes nothing.
        if (!erzwingen) trigger("kein_loeschen", "DELETE");
        ctrl->NeuNummerierung(erzwingen, false);
        const std::string tabelle = logTabelle();
        for (std::string z : zvtest::zeilen(eTreiberTabUserContest, "SELECT * FROM " + tabelle + " ORDER BY hrowID"))
            e.zeilen.push_back(z);
        e.saetze = zvtest::blobs(eTreiberTabUserContest, "SELECT Rec FROM " + tabelle + " ORDER BY hrowID");
        const auto seq = zvtest::zeilen(eTreiberTabUserContest, "SELECT seq FROM sqlite_sequence WHERE name=?1", {tabelle});
        e.folge = seq.empty() ? std::string() : seq.front();
        for (std::size_t s = MultiSlotErster(19); s <= MultiSlotLetzter(19); ++s) {
            const TMultiItem& m = MultiSlot(*ctrl->Multies, s);
            if (!m.s.empty()) e.multies.push_back(m.s.str() + "/" + std::to_string(m.si));
        }
    };
    Ergebnis neu, vorOrt;
    ASSERT_NO_FATAL_FAILURE(lauf(true, neu));
    ASSERT_NO_FATAL_FAILURE(lauf(false, vorOrt));
    EXPECT_EQ(vorOrt.saetze, neu.saetze);
    EXPECT_EQ(vorOrt.folge, "7");
    EXPECT_EQ(vorOrt.folge, neu.folge);
    EXPECT_EQ(vorOrt.multies, neu.multies);
    // The rows differ only by the logbook's own number in them, if at all.
    ASSERT_EQ(vorOrt.zeilen.size(), 7u);
    ASSERT_EQ(vorOrt.zeilen.size(), neu.zeilen.size());
    for (std::size_t i = 0; i < neu.zeilen.size(); ++i) EXPECT_EQ(vorOrt.zeilen[i], neu.zeilen[i]) << i;
    // What the check wrote: an empty column filled with an own number, a text kept.
    const std::vector<TContLog> q = qsos();
    EXPECT_EQ(ToStrings::trim(q[0].CMulti.view()), "123");
    EXPECT_EQ(q[1].CMulti.str(), "ALT");
    EXPECT_EQ(q[2].CMulti.str(), "");
    EXPECT_EQ(q[3].CMulti.str(), "");
    EXPECT_EQ(ToStrings::trim(q[4].CMulti.view()), "777");
}

TEST_F(NeuNummerierung, CallMultiplierColumnOnlyRewrittenWhenAsked) {
    // The sprint counts no multipliers: the check leaves the column empty.
    for (const bool anpassen : {false, true}) {
        SCOPED_TRACE(anpassen);
        oeffne();
        fuelle({{"ZZ1A", 0, "CW"}, {"ZZ1B", 5, "CW"}});
        ctrl->NeuNummerierung(true, anpassen);
        for (const TContLog& q : qsos()) EXPECT_EQ(q.CMulti.str(), anpassen ? "" : "FOO");
    }
}

TEST_F(NeuNummerierung, FailingWriteRollsBackAndTellsTheUser) {
    oeffne();
    fuelle({{"ZZ1A", 0, "CW"}, {"ZZ1B", 5, "SSB"}, {"ZZ1X", 7, "SSB"}, {"ZZ1C", 10, "CW"}});
    loesche(3);
    const std::string vorher = zeilen();
    const std::vector<std::string> vorherIndexe = indexe();
    trigger("sperre", "INSERT");
    zvtest::messages().expect(MessageKind::Error, false, "Platte voll");
    zvtest::messages().expect(MessageKind::Error, false, "Error while rebuilding the database");
    ctrl->NeuNummerierung(true, false);
    EXPECT_EQ(zeilen(), vorher);
    EXPECT_EQ(zeilen(), "1/0/0/0/0 ZZ1A;2/0/0/0/0 ZZ1B;4/0/0/0/0 ZZ1C;");
    EXPECT_EQ(indexe(), vorherIndexe);
}

// Another program writes to the log: neither the rebuild (a gap) nor the recount (a log
// in order) begins; one message says so and the table stays as it was.
TEST_F(NeuNummerierung, LogAnotherProgramHoldsIsLeftAsItWasWithOneMessage) {
    for (const bool luecke : {true, false}) {
        SCOPED_TRACE(luecke);
        oeffne();
        fuelle({{"ZZ1A", 0, "CW"}, {"ZZ1B", 5, "SSB"}, {"ZZ1X", 7, "SSB"}});
        if (luecke) loesche(2);
        const std::string vorher = zeilen();
        {
            zvtest::ForeignWriteLock sperre(*SQLiteDriverListe().Connection(eTreiberTabUserContest));
            const std::size_t gezeigt = zvtest::messages().seen.size();
            zvtest::messages().expect(MessageKind::Error, false, "Another program holds the log");
            ctrl->NeuNummerierung(true, false);
            EXPECT_EQ(zvtest::messages().seen.size(), gezeigt + 1);
        }
        EXPECT_EQ(zeilen(), vorher);
    }
}

// A read the disk refuses, at each read of the run in turn (the run made afresh each
// time): either the run takes the failure in its stride, or the log stays as it was and
// one message says that it could not be read and was not renumbered; never that the
// intact file is damaged.
TEST_F(NeuNummerierung, ARefusedReadLeavesTheLogAsItWasWithOneMessage) {
    const std::string meldung = "The log could not be read (disk read error). It was not renumbered; this is tried "
                                "again when the log is next opened or closed.";
    for (const bool luecke : {true, false}) {
        SCOPED_TRACE(luecke ? "rebuilt" : "recounted");
        const std::string nachher = luecke ? "1/1/1/1/1 ZZ1A;2/2/2/2/1 ZZ1B;3/3/3/3/2 ZZ1C;"
                                           : "1/1/1/1/1 ZZ1A;2/2/2/2/1 ZZ1B;3/3/3/3/2 ZZ1X;4/4/4/4/2 ZZ1C;";
        int gemeldet = 0;
        for (int n = 1;; ++n) {
            SCOPED_TRACE(n);
            ASSERT_LT(n, 400);
            oeffne();
            fuelle({{"ZZ1A", 0, "CW"}, {"ZZ1B", 5, "SSB"}, {"ZZ1X", 7, "SSB"}, {"ZZ1C", 10, "CW"}});
            if (luecke) loesche(3);
            const std::string vorher = zeilen();
            zvtest::DiskFaults platte;
            platte.arm(zvtest::DiskFaults::Kind::Read, SQLiteDriverListe().Connection(eTreiberTabUserContest)->name(), n);
            zvtest::messages().expect(MessageKind::Error, false, meldung);
            ctrl->NeuNummerierung(false, false);
            platte.disarm();
            const bool gezeigt = !zvtest::messages().seen.empty();
            EXPECT_LE(zvtest::messages().seen.size(), 1u);
            zvtest::messages().clear();
            if (!platte.fired()) {
                EXPECT_FALSE(gezeigt);
                EXPECT_EQ(zeilen(), nachher);
                break;
            }
            if (gezeigt) ++gemeldet;
            EXPECT_EQ(zeilen(), gezeigt ? vorher : nachher);
        }
        EXPECT_GT(gemeldet, 0);
    }
}

// Opening the log window with one refused read, wherever it falls: the window opens, at
// most one message is shown and it calls nothing damaged; the log is as it was, or as
// the run at the opening leaves it.
TEST_F(NeuNummerierung, ARefusedReadAtTheOpeningOpensTheWindowWithOneMessage) {
    const std::string nachher = "1/1/1/1/1 ZZ1A;2/2/2/2/1 ZZ1B;3/3/3/3/2 ZZ1C;";
    int imLauf = 0;
    for (int n = 1;; ++n) {
        SCOPED_TRACE(n);
        ASSERT_LT(n, 400);
        oeffne();
        fuelle({{"ZZ1A", 0, "CW"}, {"ZZ1B", 5, "SSB"}, {"ZZ1X", 7, "SSB"}, {"ZZ1C", 10, "CW"}});
        loesche(3);
        const std::string vorher = zeilen();
        ctrl = std::make_unique<TContestLogCtrl>(*kopf, *kopfZus, view);
        zvtest::DiskFaults platte;
        platte.arm(zvtest::DiskFaults::Kind::Read, SQLiteDriverListe().Connection(eTreiberTabUserContest)->name(), n);
        zvtest::messages().expect(MessageKind::Error, false);
        EXPECT_TRUE(ctrl->Oeffne());
        platte.disarm();
        const std::vector<zv::seams::MessageRequest> gezeigt = zvtest::messages().seen;
        zvtest::messages().clear();
        if (!platte.fired()) {
            EXPECT_TRUE(gezeigt.empty());
            break;
        }
        ASSERT_LE(gezeigt.size(), 1u);
        const std::string text = gezeigt.empty() ? std::string() : gezeigt[0].text;
        EXPECT_EQ(text.find("malformed"), std::string::npos) << text;
        EXPECT_EQ(text.find("damaged"), std::string::npos) << text;
        if (text.find("was not renumbered") != std::string::npos) {
            ++imLauf;
            EXPECT_EQ(zeilen(), vorher);
        } else {
            EXPECT_EQ(zeilen(), nachher) << text;
        }
    }
    EXPECT_GT(imLauf, 0) << "some refused read fell into the run";
}

// A file that is really damaged (SQLite's integrity check finds it so) is told as
// damaged, with the file's name, once.
TEST_F(NeuNummerierung, ADamagedFileIsToldAsDamagedWithItsName) {
    oeffne();
    fuelle({{"ZZ1A", 0, "CW"}, {"ZZ1B", 5, "SSB"}});
    const std::string datei = zv::paths::shownFull(SQLiteDriverListe().Connection(eTreiberTabUserContest)->name());
    const int wurzel = std::stoi(
        zvtest::zeilen(eTreiberTabUserContest, "SELECT rootpage FROM sqlite_master WHERE name=?1", {logTabelle()}).at(0));
    ASSERT_TRUE(zvtest::DiskFaults::damagePage(datei, wurzel));
    zvtest::messages().expect(MessageKind::Error, false, "The log's file is damaged: " + datei);
    ctrl->NeuNummerierung(true, false);
    EXPECT_EQ(zvtest::messages().seen.size(), 1u);
    EXPECT_NE(zvtest::messages().seen.at(0).text.find("The log was not renumbered."), std::string::npos);
}

} // namespace
