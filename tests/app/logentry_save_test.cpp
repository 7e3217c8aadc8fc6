// The road of a QSO through the log window's engine, typed into the entry model and
// stored into a real contest log: the meteor-scatter sprint end to end, the serial
// numbers and member lists of the save, the reset for the next QSO, and the save's
// refusals and failures.
#include "platform/paths.h"
#include "logentry_fixture.h"

#include "base/texttable.h"
#include "contest/contlogalle.h"
#include "reference/callbook.h"
#include "store/connections.h"
#include "store/sql_zusatz.h"
#include "store/treiber.h"
#include "support/disk_faults.h"
#include "support/foreign_lock.h"
#include "support/seam_guard.h"
#include "support/sql_rows.h"

#include <algorithm>
#include <filesystem>
#include <optional>

using apptest::k15Jun2024;
using apptest::LogFenster;
using zv::seams::MessageKind;

namespace {

struct Speichern : LogFenster {};

TEST_F(Speichern, TypedQSOIsStoredScoredAndTheEntryReset) {
    oeffne();
    ASSERT_EQ(ctrl->aktBand, 'k');
    ASSERT_EQ(ctrl->aktMode, "SSB");
    EXPECT_EQ(TContestFkt::GetRSTs(edit()), "   JN58TD");

    // ZZ is no prefix of the prefix table: the call field warns once and stays storable.
    zvtest::messages().expect(MessageKind::Warning, false, "unknown");
    rufzeichen("ZZ7QT");
    EXPECT_EQ(zvtest::beeper().beeps, 1);
    EXPECT_TRUE(qsos().empty()) << "the report fields follow the call field";
    EXPECT_TRUE(ctrl->modell.hatFokus(TFeld::eRSTs1));

    ctrl->SetzeText(TFeld::eRSTs1, "599");
    ctrl->SetzeText(TFeld::eRSTr1, "599");
    ctrl->Fokussiere(TFeld::eRSTr2);
    ctrl->SetzeText(TFeld::eRSTr2, "JO62QM");
    ctrl->timerzeitTimer();
    ctrl->Enter(TFeld::eRSTr2);

    const std::vector<TContLog> log = qsos();
    ASSERT_EQ(log.size(), 1u);
    const TContLog& q = log[0];
    const std::int32_t km = TContLogAlle::GetContEntf("JO62QM");
    EXPECT_GT(km, 450); // Munich area to Berlin area
    EXPECT_LT(km, 550);
    EXPECT_EQ(q.CALL.str(), "ZZ7QT");
    EXPECT_EQ(q.Bandcode, 'k');
    EXPECT_EQ(TContestFkt::GetRSTs(q), "59 JN58TD");
    EXPECT_EQ(TContestFkt::GetRSTr(q), "59 JO62QM");
    EXPECT_EQ(q.LOC.str(), "JO62QM");
    EXPECT_EQ(static_cast<int>(q.km), km);
    EXPECT_EQ(static_cast<int>(q.Pkt), km);
    EXPECT_EQ(static_cast<int>(q.Datum), k15Jun2024);
    EXPECT_EQ(static_cast<int>(q.Zeit), 12 * 3600);
    EXPECT_EQ(static_cast<int>(q.wagNummer), 1);
    EXPECT_EQ(static_cast<int>(q.wagBandNr), 1);
    EXPECT_EQ(static_cast<int>(q.wagBandNrIntern), 1);
    EXPECT_EQ(static_cast<int>(q.modenr), 1);
    EXPECT_EQ(ctrl->arrPunkte['k'], km);
    EXPECT_EQ(ctrl->wagQSO, 1);
    TdbCall cb(eCallCB, eTreiberSQLite, eDBFlushNein);
    EXPECT_TRUE(cb.FindeCall("ZZ7QT"));

    // The entry waits for the next QSO.
    EXPECT_EQ(text(TFeld::eCall), "");
    EXPECT_EQ(TContestFkt::GetRSTs(edit()), "   JN58TD");
    EXPECT_EQ(TContestFkt::GetRSTr(edit()), "   ");
    EXPECT_EQ(ctrl->aktwagnummer, 2);
    EXPECT_EQ(static_cast<int>(edit().wagNummer), 2);
    EXPECT_EQ(static_cast<int>(edit().wagBandNr), 2);
    EXPECT_EQ(ctrl->panelScore, km);
    EXPECT_EQ(label("Label21").substr(0, std::to_string(km).size() + 1), std::to_string(km) + " ");
    EXPECT_TRUE(ctrl->modell.hatFokus(TFeld::eCall));
    EXPECT_EQ(view.calls, (std::vector<std::string>{"LogListeZumEnde", "Nachrichtenschleife"}));

    // The same station again on the band: the per-band rule refuses it.
    zvtest::messages().expect(MessageKind::Warning, false, "ZZ7QT");
    ctrl->timerzeitTimer();
    rufzeichen("ZZ7QT");
    EXPECT_EQ(text(TFeld::eCall), "");
    EXPECT_EQ(TContestFkt::GetRSTr(edit()), "   ");
    EXPECT_EQ(qsos().size(), 1u);
    EXPECT_EQ(ctrl->wagQSO, 1);
}

TEST_F(Speichern, TakenDupeIsMarkedOnceAndScoresNothing) {
    oeffne();
    ctrl->ContestRec.Callbegrenzung = 7; // same band and mode: taken silently, marked
    speichereDirekt("DL1ABC");

    ctrl->timerzeitTimer();
    rufzeichen("DL1ABC");
    const TLabelModell& partner = ctrl->modell.label("lqsopartner");
    EXPECT_EQ(partner.caption, TextUebersetzen("SCHON GEARBEITET"));
    EXPECT_EQ(partner.fontColor, farbe::kRot);
    EXPECT_EQ(static_cast<int>(edit().istdoppelt), 1);
    // Leaving the call field again with the same call: only the entry check looks again.
    const int beeps = zvtest::beeper().beeps;
    ctrl->Verlasse(TFeld::eCall, TFeld::eRSTr1);
    EXPECT_EQ(zvtest::beeper().beeps - beeps, 1);

    ctrl->Fokussiere(TFeld::eRSTr2);
    ctrl->SetzeText(TFeld::eRSTr2, "JO62QM");
    const std::int32_t qsoVorher = ctrl->wagQSO;
    ctrl->Enter(TFeld::eRSTr2);
    ASSERT_EQ(qsos().size(), 2u);
    EXPECT_EQ(static_cast<int>(qsos()[1].istdoppelt), 1);
    EXPECT_EQ(static_cast<int>(qsos()[1].Pkt), 0);
    EXPECT_EQ(ctrl->wagQSO, qsoVorher + 1); // a dupe counts as a QSO with no points
    EXPECT_EQ(ctrl->arrPunkte['k'], 0);
}

TEST_F(Speichern, ReceivedSerialNumbersTakeThreePlaces) {
    struct Fall {
        std::string getippt;
        bool lfdNr000;
        std::string gespeichert;
    };
    const Fall faelle[] = {{"7", false, "59 007"}, {"", false, "59 "}, {"", true, "59 000"}, {"1234", false, "59 1234"}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.getippt + (f.lfdNr000 ? " with LfdNr000" : ""));
        oeffne();
        ctrl->ContestRec.ZweitRSTr = 7;
        ctrl->ContestRec.LfdNr000 = f.lfdNr000;
        ctrl->SetzeText(TFeld::eCall, "DL1ABC");
        ctrl->SetzeText(TFeld::eRSTr1, "59");
        ctrl->SetzeText(TFeld::eRSTr2, f.getippt);
        ctrl->timerzeitTimer();
        ASSERT_TRUE(ctrl->btnSpeichernaClick(TSpeicherAnlass::Knopf));
        ASSERT_EQ(qsos().size(), 1u);
        EXPECT_EQ(TContestFkt::GetRSTr(qsos().back()), f.gespeichert);
    }
}

TEST_F(Speichern, SentSerialsArePaddedAndCountOnInTheNextEntry) {
    oeffne();
    // Overall serial in sent part 2 (hidden), another serial in part 3 (shown).
    ctrl->ContestRec.ZweitRSTs = 7;
    ctrl->ContestRec.DrittRSTs = 7;
    ctrl->ContestRec.sZweitRSTs = "";
    ctrl->btnClearaClick();
    EXPECT_EQ(TContestFkt::GetRSTs(edit()), "   001/001");
    ctrl->modell.feld(TFeld::eRSTs3).visible = true;
    ctrl->SetzeText(TFeld::eCall, "DL1ABC");
    ctrl->SetzeText(TFeld::eRSTs3, "5");
    ctrl->timerzeitTimer();
    ASSERT_TRUE(ctrl->btnSpeichernaClick(TSpeicherAnlass::Knopf));
    EXPECT_EQ(TContestFkt::GetRSTs(qsos().at(0)), "   001/5");
    EXPECT_EQ(TContestFkt::GetRSTs(edit()).substr(0, 6), "   002");
}

TEST_F(Speichern, MemberListsTakeEachNumberOnce) {
    oeffne('v');
    ctrl->ContestRec.Callbegrenzung = 0;
    for (const char* call : {"DL1ABC/P", "DL1ABC"}) {
        ctrl->timerzeitTimer();
        ctrl->SetzeText(TFeld::eCall, call);
        ctrl->SetzeText(TFeld::eRSTr2, "123");
        ctrl->SetzeText(TFeld::eRSTr3, "456");
        ctrl->btnSpeichernaClick(TSpeicherAnlass::Knopf);
    }
    ASSERT_TRUE(ctrl->contlogalle.tsqcwa1);
    ASSERT_TRUE(ctrl->contlogalle.tsqcwa2);
    EXPECT_EQ(ctrl->contlogalle.tsqcwa1->size(), 1u);
    EXPECT_EQ(ctrl->contlogalle.tsqcwa2->size(), 1u);
    EXPECT_NE(ctrl->contlogalle.tsqcwa1->zeile(0).find("123"), std::string::npos);
    EXPECT_NE(ctrl->contlogalle.tsqcwa2->zeile(0).find("456"), std::string::npos);
    EXPECT_NE(ctrl->contlogalle.tsqcwa1->zeile(0).find("DL1ABC"), std::string::npos);
    EXPECT_EQ(ctrl->contlogalle.tsqcwa1->zeile(0).find("/P"), std::string::npos);
}

TEST_F(Speichern, CallBookWrittenOnlyWithNewValuesAndItsFailureKeepsTheQSO) {
    // Kind '7' hands the received DIG number to the call book.
    oeffne('7');
    ctrl->ContestRec.Callbegrenzung = 0;
    auto speichere = [&](const char* dig) {
        ctrl->timerzeitTimer();
        ctrl->SetzeText(TFeld::eCall, "DL1ABC");
        ctrl->SetzeText(TFeld::eRSTr2, dig);
        return ctrl->btnSpeichernaClick(TSpeicherAnlass::Knopf);
    };
    auto dig = [] {
        TdbCall cb(eCallCB, eTreiberSQLite, eDBFlushNein);
        return cb.FindeCall("DL1ABC") ? cb.DIG() : std::string("(none)");
    };
    EXPECT_TRUE(speichere("1234"));
    EXPECT_EQ(dig(), "1234");

    // From here every write to the call book fails.
    SQLiteDriverListe().Connection(eTreiberTabUserCalls)
        ->exec("CREATE TRIGGER sperre BEFORE UPDATE ON VO6CBUCH BEGIN SELECT RAISE(ABORT, 'Platte voll'); END;");
    // The same number again: the entry holds it, nothing is written, nothing fails.
    EXPECT_TRUE(speichere("1234"));
    EXPECT_TRUE(zvtest::messages().seen.empty());
    // A new number is written and fails: the QSO is stored all the same, and said so.
    zvtest::messages().expect(MessageKind::Error, false,
                              "The QSO is stored, but its call book entry could not be written: Platte voll");
    EXPECT_TRUE(speichere("5678"));
    EXPECT_TRUE(zvtest::messages().allUsed());
    EXPECT_EQ(qsos().size(), 3u);
    EXPECT_EQ(ctrl->wagQSO, 3);
    EXPECT_EQ(dig(), "1234");
}

// The call book is another file, written after the QSO is committed: when it is held by
// another program or its write fails, the message says that the QSO is stored and its
// call book entry is not (never "nothing saved"), and the entry waits for the next QSO.
TEST_F(Speichern, ACallBookThatCannotBeWrittenIsToldApartFromTheStoredQSO) {
    struct Fall {
        const char* name;
        bool sperre; // else a failing write
        const char* meldung;
    };
    const Fall faelle[] = {
        {"held by another program", true,
         "The QSO is stored, but not its call book entry: another program holds the call book."},
        {"a failing write", false, "The QSO is stored, but its call book entry could not be written: Platte voll"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        oeffne('7');
        TdbCall eintrag(eCallCB, eTreiberSQLite, eDBFlushNein);
        const TConnection cb = SQLiteDriverListe().Connection(eTreiberTabUserCalls);
        ASSERT_TRUE(cb);
        const std::string trigger = std::string("sperre") + (f.sperre ? "1" : "2");
        if (!f.sperre)
            cb->exec("CREATE TRIGGER " + trigger + " BEFORE INSERT ON VO6CBUCH BEGIN SELECT RAISE(ABORT, 'Platte voll'); END;");
        ctrl->timerzeitTimer();
        ctrl->SetzeText(TFeld::eCall, "DL1ABC");
        ctrl->SetzeText(TFeld::eRSTr2, "1234");
        {
            std::optional<zvtest::ForeignWriteLock> sperre;
            if (f.sperre) sperre.emplace(*cb);
            zvtest::messages().expect(MessageKind::Error, false, f.meldung);
            EXPECT_TRUE(ctrl->btnSpeichernaClick(TSpeicherAnlass::Knopf));
            EXPECT_EQ(zvtest::messages().seen.size(), 1u);
        }
        if (!f.sperre) cb->exec("DROP TRIGGER " + trigger + ";");
        ASSERT_EQ(qsos().size(), 1u);
        EXPECT_EQ(ctrl->wagQSO, 1);
        EXPECT_EQ(text(TFeld::eCall), "");
        EXPECT_FALSE(eintrag.FindeCall("DL1ABC"));
        zvtest::messages().seen.clear();
    }
}

TEST_F(Speichern, QSLDefaultOfTheHeaderShowsInTheEntry) {
    const std::pair<char, std::string> faelle[] = {
        {'N', SprachText(TextUebersetzen("&QSL senden: nein"), "QSL send: no")},
        {'\0', SprachText(TextUebersetzen("&QSL senden: nein"), "QSL send: no")},
        {'J', SprachText(TextUebersetzen("&QSL senden: ja"), "QSL send: yes")},
    };
    for (const auto& [qsl, caption] : faelle) {
        oeffne('j', [q = qsl](TContestKopf& k) { k.kqslw = q; });
        EXPECT_EQ(label("lQSLs"), caption);
        EXPECT_EQ(ctrl->aktqsls, qsl);
    }
}

TEST_F(Speichern, RefusedEntryStoresNothingAndKeepsTheEntry) {
    oeffne();
    // An empty call: the button stores no empty QSO.
    EXPECT_FALSE(ctrl->btnSpeichernaClick(TSpeicherAnlass::Knopf));
    EXPECT_TRUE(qsos().empty());

    // A time of 00:00:00 is a time.
    ctrl->zeitauto = false;
    TContestKopf k = kopf->getRecKopf();
    k.ZeitAuto = 0;
    kopf->setRec(k);
    uhr.time.hour = 0;
    ctrl->timerzeitTimer();
    ctrl->SetzeText(TFeld::eCall, "DL1ABC");
    ctrl->SetzeText(TFeld::ezeit, "00:00:00");
    EXPECT_TRUE(ctrl->btnSpeichernaClick(TSpeicherAnlass::Knopf));
    ASSERT_EQ(qsos().size(), 1u);
    EXPECT_EQ(static_cast<int>(qsos()[0].Zeit), 0);
}

// The sprint's entry (2 m; CW, SSB and FSK441) with the edit record's band and mode set
// behind the fields, as a run that left them could: the save refuses with a word.
TEST_F(Speichern, TheSaveStoresNoQSOWithoutABandAndAModeOfTheContest) {
    struct Fall {
        char band;
        const char* mode;
        const char* meldung; // nullptr: stored
    };
    const Fall faelle[] = {
        {'\0', "CW", "The QSO was not saved: it has no band of the contest."},
        {' ', "CW", "The QSO was not saved: it has no band of the contest."},
        {'l', "CW", "The QSO was not saved: its band 70 cm is not a band of the contest (2 m)."},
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

// The tallies a stored QSO goes into, reached without the save's band check (as any
// path that stores a QSO might): a QSO without a band and a band-change marker count
// nowhere, a QSO on a band counts there, as the recount counts them.
TEST_F(Speichern, TheTallySkipsAQSOWithoutABand) {
    oeffne('j');
    ASSERT_EQ(ctrl->aktBand, 'k');
    auto tallies = [&] {
        std::string s = std::to_string(ctrl->wagQSO) + "/" + std::to_string(ctrl->wagPunkte) + "/" +
                        std::to_string(ctrl->wagQSOBand) + " |";
        for (std::size_t b = 1; b <= 255; ++b)
            if (ctrl->arrPunkte[b] || ctrl->arrQSO[b])
                s += " " + std::to_string(b) + ":" + std::to_string(ctrl->arrQSO[b]) + "/" + std::to_string(ctrl->arrPunkte[b]);
        return s;
    };
    const std::string vorher = tallies();
    for (const auto& [band, zuBand] : {std::pair{'\0', '\0'}, std::pair{' ', '\0'}, std::pair{'k', 'l'}}) {
        SCOPED_TRACE(std::string(1, band) + "/" + std::string(1, zuBand));
        TContLog q{};
        q.CALL = "OH1ABC";
        q.Bandcode = band;
        q.ZuBand = zuBand;
        ctrl->ZaehleGespeichertes(q, 1200);
        EXPECT_EQ(tallies(), vorher);
    }
    TContLog q{};
    q.CALL = "OH1ABC";
    q.Bandcode = 'k';
    ctrl->ZaehleGespeichertes(q, 1200);
    EXPECT_EQ(tallies(), "1/1200/1 | 107:1/1200");
}

// The call fields take no more than the log's call columns hold: what the field shows
// is what is stored, never a call cut behind the operator's back. The calls are typed key
// by key, as the operator does: a whole text set at once shows the record's call again.
TEST_F(Speichern, ACallFieldHoldsNoMoreThanTheLogStores) {
    oeffne();
    const std::string call = "DL/OE1ABCD/QRP";
    const auto tippe = [&](TFeld f) {
        for (std::size_t n = 1; n <= call.size(); ++n) ctrl->SetzeText(f, call.substr(0, n));
    };
    tippe(TFeld::eCall2);
    EXPECT_EQ(ctrl->modell.text(TFeld::eCall2), call.substr(0, decltype(TContLog::Call2)::capacity));
    ctrl->SetzeText(TFeld::eCall2, "");

    tippe(TFeld::eCall);
    const std::string gezeigt = ctrl->modell.text(TFeld::eCall);
    EXPECT_EQ(gezeigt, call.substr(0, decltype(TContLog::CALL)::capacity));
    ASSERT_TRUE(ctrl->btnSpeichernaClick(TSpeicherAnlass::Knopf));
    ASSERT_EQ(qsos().size(), 1u);
    EXPECT_EQ(qsos()[0].CALL.str(), gezeigt);
}

// A listener log whose heard station sends a member number (kind 'n': a part of kind 16;
// kind 'p', listener category: of kind 19). The record counts member numbers on its Call2,
// which in a listener log is the second call: the QSO keeps the second call typed, and the
// number stays in the heard station's exchange.
TEST_F(Speichern, AListenersSecondCallStaysBesideTheMemberNumberHeard) {
    struct Fall {
        char typ;
        std::uint8_t kategorie;
    };
    for (const Fall f : {Fall{'n', 2}, Fall{'n', 5}, Fall{'n', 6}, Fall{'p', 4}}) {
        SCOPED_TRACE(std::string(1, f.typ) + std::to_string(f.kategorie));
        oeffne(f.typ, [&](TContestKopf& k) { k.Teilnahmeart = f.kategorie; });
        ASSERT_TRUE(ctrl->ContestRec.SWLMode);
        ctrl->timerzeitTimer();
        rufzeichen("DL1ABC");
        ctrl->SetzeText(TFeld::eRSTs1, "59");
        ctrl->SetzeText(TFeld::eRSTs2, "0001");
        ctrl->SetzeText(TFeld::eCall2, "DK7AB");
        ctrl->SetzeText(TFeld::eRSTr1, "57");
        ASSERT_TRUE(ctrl->btnSpeichernaClick(TSpeicherAnlass::Knopf));
        ASSERT_EQ(qsos().size(), 1u);
        EXPECT_EQ(qsos()[0].Call2.str(), "DK7AB");
        EXPECT_EQ(TContestFkt::GetRSTr(qsos()[0]), "59 0001");
    }
}

TEST_F(Speichern, FailingTableKeepsEntryAndTallies) {
    for (const char* wann : {"INSERT", "UPDATE"}) {
        SCOPED_TRACE(wann);
        oeffne();
        SQLiteDriverListe().Connection(eTreiberTabUserContest)
            ->exec(std::string("CREATE TRIGGER sperre_") + wann + " BEFORE " + wann + " ON " + logTabelle() +
                   " BEGIN SELECT RAISE(ABORT, 'Platte voll'); END;");
        ctrl->timerzeitTimer();
        ctrl->SetzeText(TFeld::eCall, "DL1ABC");
        ctrl->SetzeText(TFeld::eRSTr2, "JO62QM");
        zvtest::messages().expect(MessageKind::Error, false, "Platte voll");
        EXPECT_FALSE(ctrl->btnSpeichernaClick(TSpeicherAnlass::Knopf));
        ASSERT_EQ(zvtest::messages().seen.size(), 1u);
        EXPECT_EQ(zvtest::messages().seen.back().text, "Nothing saved: the log could not be written (Platte voll).");
        zvtest::messages().seen.clear();
        EXPECT_TRUE(qsos().empty());
        EXPECT_EQ(text(TFeld::eCall), "DL1ABC");
        EXPECT_EQ(edit().CALL.str(), "DL1ABC");
        EXPECT_EQ(ctrl->wagQSO, 0);
        EXPECT_EQ(ctrl->arrPunkte['k'], 0);
    }
}

// Another program writes to the log for longer than the busy time-out: one message that
// says so, nothing stored, the entry kept; once it is done the same entry is stored. Held
// for reading as well, the log cannot even be searched for dupes: the same one message.
TEST_F(Speichern, ALogAnotherProgramHoldsStoresNothingAndSaysSo) {
    for (const bool auchLesen : {false, true}) {
        SCOPED_TRACE(auchLesen ? "held for reading too" : "held for writing");
        oeffne();
        ctrl->ContestRec.Callbegrenzung = 2;
        ctrl->timerzeitTimer();
        ctrl->SetzeText(TFeld::eCall, "DL1ABC");
        ctrl->SetzeText(TFeld::eRSTr2, "JO62QM");
        {
            zvtest::ForeignWriteLock sperre(*SQLiteDriverListe().Connection(eTreiberTabUserContest), auchLesen);
            zvtest::messages().expect(MessageKind::Error, false, "Another program holds the log");
            EXPECT_FALSE(ctrl->btnSpeichernaClick(TSpeicherAnlass::Knopf));
            EXPECT_EQ(zvtest::messages().seen.size(), 1u);
        }
        EXPECT_TRUE(qsos().empty());
        EXPECT_EQ(text(TFeld::eCall), "DL1ABC");
        EXPECT_EQ(ctrl->wagQSO, 0);
        EXPECT_TRUE(ctrl->btnSpeichernaClick(TSpeicherAnlass::Knopf));
        EXPECT_EQ(qsos().size(), 1u);
        zvtest::messages().seen.clear();
    }
}

// The disk fails under a save: a read refused in the duplicate search (a check that
// cannot be done is no pass), a sync of the commit, a full disk. Nothing is stored, one
// message says so and why, the entry waits; once the disk works the same entry is stored.
TEST_F(Speichern, ADiskThatFailsUnderASaveStoresNothingWithOneMessage) {
    using zvtest::DiskFaults;
    struct Fall {
        const char* name;
        DiskFaults::Kind art;
        int n;
        bool enter; // stored by Enter in the last field, else by the button
        const char* grund;
    };
    const Fall faelle[] = {
        {"a read refused in the duplicate search", DiskFaults::Kind::Read, 1, false, "disk read error"},
        {"the same, stored by Enter", DiskFaults::Kind::Read, 1, true, "disk read error"},
        {"the first sync of the commit", DiskFaults::Kind::Sync, 1, false, "disk I/O error"},
        {"the third sync of the commit", DiskFaults::Kind::Sync, 3, false, "disk I/O error"},
        {"a full disk", DiskFaults::Kind::Write, 1, false, "the disk is full"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        DiskFaults platte;
        oeffne();
        const TConnection log = SQLiteDriverListe().Connection(eTreiberTabUserContest);
        ASSERT_TRUE(DiskFaults::reaches(*log));
        ctrl->ContestRec.Callbegrenzung = 2;
        speichereDirekt("OK1XYZ");
        ctrl->timerzeitTimer();
        ctrl->SetzeText(TFeld::eCall, "DL1ABC");
        ctrl->Fokussiere(TFeld::eRSTr2);
        ctrl->SetzeText(TFeld::eRSTr2, "JO62QM");
        const std::string meldung = std::string("Nothing saved: the log could not be written (") + f.grund + ").";
        zvtest::messages().expect(MessageKind::Error, false, meldung);
        platte.arm(f.art, log->name(), f.n);
        if (f.enter) ctrl->Enter(TFeld::eRSTr2);
        else EXPECT_FALSE(ctrl->btnSpeichernaClick(TSpeicherAnlass::Knopf));
        platte.disarm();
        EXPECT_TRUE(platte.fired());
        ASSERT_EQ(zvtest::messages().seen.size(), 1u);
        EXPECT_EQ(zvtest::messages().seen[0].text, meldung);
        const std::vector<TContLog> log1 = qsos();
        ASSERT_EQ(log1.size(), 1u);
        EXPECT_EQ(log1[0].CALL.str(), "OK1XYZ");
        EXPECT_EQ(text(TFeld::eCall), "DL1ABC");
        EXPECT_EQ(ctrl->wagQSO, 0);

        EXPECT_TRUE(ctrl->btnSpeichernaClick(TSpeicherAnlass::Knopf));
        ASSERT_EQ(qsos().size(), 2u);
        EXPECT_EQ(qsos()[1].CALL.str(), "DL1ABC");
        EXPECT_EQ(ctrl->wagQSO, 1);
        EXPECT_EQ(zvtest::messages().seen.size(), 1u);
        zvtest::messages().seen.clear();
    }
}

// The log's file found damaged by a save: the damage is told once, by the file's name,
// with what was not done and what to do; a second save that fails on it says that its QSO
// was not saved, without telling the damage again.
TEST_F(Speichern, ADamagedFileMetByASaveIsToldOnceAndEachUnsavedQSOSaysSo) {
    oeffne();
    speichereDirekt("OK1XYZ");
    const TConnection log = SQLiteDriverListe().Connection(eTreiberTabUserContest);
    char tabelle[16];
    std::snprintf(tabelle, sizeof tabelle, "VOLK%04d", kopf->getRecKopf().Nummer);
    const int wurzel = std::stoi(
        zvtest::zeilen(eTreiberTabUserContest, "SELECT rootpage FROM sqlite_master WHERE name=?", {tabelle}).at(0));
    ASSERT_TRUE(zvtest::DiskFaults::damagePage(log->name(), wurzel));
    const std::string datei = zv::paths::shownFull(log->name());
    const std::string nicht = "The QSO could not be saved.";
    for (const char* call : {"DL1ABC", "DL2ABC"}) {
        SCOPED_TRACE(call);
        zvtest::messages().seen.clear();
        ctrl->SetzeText(TFeld::eCall, call);
        ctrl->Fokussiere(TFeld::eRSTr2);
        ctrl->SetzeText(TFeld::eRSTr2, "JO62QM");
        const bool erste = std::string(call) == "DL1ABC";
        zvtest::messages().expect(MessageKind::Error, false, erste ? "The log's file is damaged: " + datei : nicht);
        EXPECT_FALSE(ctrl->btnSpeichernaClick(TSpeicherAnlass::Knopf));
        ASSERT_EQ(zvtest::messages().seen.size(), 1u);
        const std::string t = zvtest::messages().seen[0].text;
        EXPECT_EQ(t.find("VOLK"), std::string::npos) << t;
        if (erste) {
            EXPECT_NE(t.find(nicht), std::string::npos) << t;
            EXPECT_NE(t.find("Quit the program and replace the file with a backup copy."), std::string::npos) << t;
        } else {
            EXPECT_EQ(t, nicht);
        }
        // The entry waits for the user.
        EXPECT_EQ(text(TFeld::eCall), call);
    }
}

// A read of the log's file fails where the save does not look at its answer (here in the
// points calculation, whose search for an earlier QSO of the own DOK is taken as "none"):
// the failure held back is told as the one message of a save that stored nothing, by the
// button and by Enter alike; the entry waits, and once the read works it is stored with
// the points a whole search gives.
TEST_F(Speichern, AFailedReadTheSaveDoesNotLookAtStoresNothingAndIsToldOnce) {
    for (const bool enter : {false, true}) {
        SCOPED_TRACE(enter ? "Enter" : "button");
        oeffne('K', [](TContestKopf& k) { k.DOK = "G01"; });
        ctrl->ContestRec.Callbegrenzung = 0;
        TContLog frueher{};
        frueher.CALL = "DK1AA";
        frueher.Bandcode = ctrl->aktBand;
        frueher.Mode = ctrl->aktMode;
        frueher.Datum = k15Jun2024;
        frueher.Zeit = 3600;
        frueher.DOK1 = "G01";
        frueher.Nummer = 1;
        speichereDirekt(frueher);
        ctrl->timerzeitTimer();
        ctrl->SetzeText(TFeld::eCall, "DL1ABC");
        ctrl->Fokussiere(TFeld::eRSTr3);
        ctrl->SetzeText(TFeld::eRSTr3, "G01");
        bool scheitern = true;
        const TBerechnePunkteFunc echt = ctrl->BerechnePunkte;
        ctrl->BerechnePunkte = [&](const TContestRec& r, TContestKopfZugriff& k, TContestQSOZugriff& q, TdbPrefix* p1,
                                   TdbPrefix* p2, TdbPrefix* p3) {
            if (scheitern) {
                // A read of the log that the table layer reports and the calculation ignores.
                TdbContest log(enumContest::eContestQSO2, kopf->getRecKopf().Nummer, eTreiberSQLite);
                EXPECT_FALSE(log.getDB()->trErste(1, eDBLimitCache, SQLZusatz::Vergleich("Gibtsnicht", "=", "1")));
                return std::int32_t{1};
            }
            return echt(r, k, q, p1, p2, p3);
        };
        const std::string meldung = "Nothing saved: the log could not be written (no such column: Gibtsnicht).";
        zvtest::messages().expect(MessageKind::Error, false, meldung);
        if (enter) ctrl->Enter(TFeld::eRSTr3);
        else EXPECT_FALSE(ctrl->btnSpeichernaClick(TSpeicherAnlass::Knopf));
        ASSERT_EQ(zvtest::messages().seen.size(), 1u);
        EXPECT_EQ(zvtest::messages().seen[0].text, meldung);
        zvtest::messages().clear();
        EXPECT_EQ(qsos().size(), 1u);
        EXPECT_EQ(text(TFeld::eCall), "DL1ABC");
        EXPECT_EQ(ctrl->wagQSO, 0);

        scheitern = false;
        EXPECT_TRUE(ctrl->btnSpeichernaClick(TSpeicherAnlass::Knopf));
        const std::vector<TContLog> log = qsos();
        ASSERT_EQ(log.size(), 2u);
        EXPECT_EQ(log[1].CALL.str(), "DL1ABC");
        EXPECT_EQ(static_cast<int>(log[1].Pkt), 0);
        EXPECT_TRUE(zvtest::messages().seen.empty());
    }
}

// A QSO earlier in time than the latest one of the log makes the save score the other
// QSOs of the own DOK anew (kind 'K'). A read that fails there, after the add, stores
// nothing: the save's phase is rolled back, never committed behind the message that
// nothing was saved, so that the next save of the entry stores the QSO once, not a second
// time under the next number.
TEST_F(Speichern, AFailureAfterTheAddOfAnEarlierQSOIsRolledBackAndTheNextSaveStoresItOnce) {
    oeffne('K', [](TContestKopf& k) { k.DOK = "G01"; });
    ctrl->ContestRec.Callbegrenzung = 0;
    TContLog spaeter{};
    spaeter.CALL = "DK1AA";
    spaeter.Bandcode = ctrl->aktBand;
    spaeter.Mode = ctrl->aktMode;
    spaeter.Datum = k15Jun2024;
    spaeter.Zeit = 13 * 3600;
    spaeter.DOK1 = "G01";
    spaeter.Nummer = 1;
    speichereDirekt(spaeter);
    ctrl->timerzeitTimer();
    ctrl->SetzeText(TFeld::eCall, "DL5AA");
    ctrl->Fokussiere(TFeld::eRSTr3);
    ctrl->SetzeText(TFeld::eRSTr3, "G01");
    bool scheitern = true;
    int gescheitert = 0;
    const TBerechnePunkteFunc echt = ctrl->BerechnePunkte;
    ctrl->BerechnePunkte = [&](const TContestRec& r, TContestKopfZugriff& k, TContestQSOZugriff& q, TdbPrefix* p1,
                               TdbPrefix* p2, TdbPrefix* p3) {
        // The later QSO of the own DOK scored anew (through the log's count handle, not the
        // entry's): a read of the log fails there.
        auto* log = dynamic_cast<TdbContest*>(&q);
        if (scheitern && log != nullptr && log != ctrl->dbContestQSO.get()) {
            ++gescheitert;
            EXPECT_FALSE(log->getDB()->trErste(1, eDBLimitCache, SQLZusatz::Vergleich("Gibtsnicht", "=", "1")));
        }
        return echt(r, k, q, p1, p2, p3);
    };
    const std::string meldung = "Nothing saved: the log could not be written (no such column: Gibtsnicht).";
    zvtest::messages().expect(MessageKind::Error, false, meldung);
    EXPECT_FALSE(ctrl->btnSpeichernaClick(TSpeicherAnlass::Knopf));
    EXPECT_EQ(gescheitert, 1);
    ASSERT_EQ(zvtest::messages().seen.size(), 1u);
    EXPECT_EQ(zvtest::messages().seen[0].text, meldung);
    zvtest::messages().clear();
    EXPECT_EQ(qsos().size(), 1u);
    EXPECT_EQ(text(TFeld::eCall), "DL5AA");

    scheitern = false;
    EXPECT_TRUE(ctrl->btnSpeichernaClick(TSpeicherAnlass::Knopf));
    const std::vector<TContLog> log = qsos();
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const TContLog& q) { return q.CALL.str() == "DL5AA"; }), 1);
    EXPECT_TRUE(zvtest::messages().seen.empty());
}

// A search of the call book that fails is no "not found": the entry is left as it was, no
// second one is made for the call, and one message says that the QSO is stored and its
// call book entry is not. Each read of the call book in the save is refused in turn (the
// save made afresh each time); a refusal the engine takes in its stride leaves the entry
// written.
TEST_F(Speichern, ACallBookSearchThatFailsLeavesTheEntryAndIsToldOnce) {
    auto eintraege = [] {
        return zvtest::zeilen(eTreiberTabUserCalls, "SELECT hrowID FROM VO6CBUCH WHERE cbCall=?1", {"DL1ABC"}).size();
    };
    auto dig = [] {
        TdbCall cb(eCallCB, eTreiberSQLite, eDBFlushNein);
        return cb.FindeCall("DL1ABC") ? cb.DIG() : std::string("(none)");
    };
    int gemeldet = 0;
    for (int n = 1;; ++n) {
        SCOPED_TRACE(n);
        ASSERT_LT(n, 100);
        oeffne('7');
        ctrl->ContestRec.Callbegrenzung = 0;
        {
            TdbCall eintrag(eCallCB, eTreiberSQLite, eDBFlushNein);
            SQLiteDriverListe().Connection(eTreiberTabUserCalls)->exec("DELETE FROM VO6CBUCH;");
            eintrag.Clear();
            eintrag.SetCall("DL1ABC");
            eintrag.SetDIG("1234");
            ASSERT_TRUE(eintrag.Add(eDBAddStd));
        }
        ctrl->timerzeitTimer();
        ctrl->SetzeText(TFeld::eCall, "DL1ABC");
        ctrl->SetzeText(TFeld::eRSTr2, "5678");
        zvtest::DiskFaults platte;
        platte.arm(zvtest::DiskFaults::Kind::Read, SQLiteDriverListe().Connection(eTreiberTabUserCalls)->name(), n);
        zvtest::messages().expect(MessageKind::Error, false,
                                  "The QSO is stored, but its call book entry could not be written: disk read error");
        EXPECT_TRUE(ctrl->btnSpeichernaClick(TSpeicherAnlass::Knopf));
        platte.disarm();
        const std::size_t gezeigt = zvtest::messages().seen.size();
        zvtest::messages().clear();
        EXPECT_EQ(qsos().size(), 1u);
        EXPECT_EQ(eintraege(), 1u);
        if (!platte.fired()) {
            EXPECT_EQ(gezeigt, 0u);
            EXPECT_EQ(dig(), "5678");
            break;
        }
        EXPECT_LE(gezeigt, 1u);
        if (gezeigt == 1) ++gemeldet;
        EXPECT_EQ(dig(), gezeigt == 1 ? "1234" : "5678");
    }
    EXPECT_GT(gemeldet, 0);
}

} // namespace
