// The duplicate checks, their chain and the running numbers of the contest-log rules
// object on real temporary SQLite logs: for every duplicate rule 0..13 and the special
// kinds the answer of each check, the warning (German or English) and the beep; portable
// forms as one station; quotes and pattern characters as plain characters; a database
// error reported once; the caller's table left where it stood.
#include "contest_fixture.h"

#include "base/dates.h"
#include "base/globals.h"
#include "base/texttable.h"
#include "contest/contlogalle.h"
#include "contest/duplicaterules.h"
#include "reference/bands.h"
#include "reference/callsign.h"

#include <sqlite3.h>

#include <cstdlib>
#include <cstring>
#include <tuple>
#include <new>
#include <utility>
#include <vector>

using namespace contesttest;
using zv::seams::MessageKind;

namespace {

constexpr std::int32_t kTag = 150000;
constexpr std::int32_t h(int stunde, int minute = 0, int sekunde = 0) { return stunde * 3600 + minute * 60 + sekunde; }

// ---- the duplicate rules' table, written out on its own ----------------------------------------------

enum class Pr { BandMode, Band, ModeKlasse, Periode, BandTag, Contest, Tag, Keine };
enum class Meldung { Immer, Nie, NurUnmarkiert };

struct Regel {
    Pr pruefung = Pr::Keine;
    int antwort = 0; // the byte answer on a dupe; 0 (false) for the Boolean checks
    Meldung meldung = Meldung::Nie;
    const char* deutsch = "";
    const char* englisch = "";
};

Regel regelVon(std::uint8_t cb, char typ) {
    const char* bm[] = {"Call bereits auf Band/Mode vorhanden", "Call already exists on band/mode"};
    const char* b[] = {"Call bereits auf Band vorhanden", "Call already exists on band"};
    const char* c[] = {"Call bereits vorhanden", "Call already exists"};
    const char* t[] = {"Call bereits an diesem Tag vorhanden", "Call already exists on day"};
    switch (cb) {
    case 1: return {Pr::BandMode, 1, Meldung::Immer, bm[0], bm[1]};
    case 2: return {Pr::Band, 1, Meldung::Immer, b[0], b[1]};
    case 3: return {Pr::ModeKlasse, 0, Meldung::Immer, "Call bereits in Betriebsart vorhanden", "Call already exists on mode"};
    case 4:
        if (typ == '6')
            return {Pr::Periode, 0, Meldung::Immer, "Call bereits in Band und Periode vorhanden",
                    "Call already exists on band and period"};
        if (typ == 'o')
            return {Pr::BandTag, 0, Meldung::Immer, "Call bereits in Band und Tag vorhanden",
                    "Call already exists on band and day"};
        return {};
    case 5: return {Pr::Contest, 1, Meldung::Immer, c[0], c[1]};
    case 7: return {Pr::BandMode, 2, Meldung::Nie, bm[0], bm[1]};
    case 8: return {Pr::BandMode, 3, Meldung::NurUnmarkiert, bm[0], bm[1]};
    case 9: return {Pr::Band, 3, Meldung::NurUnmarkiert, b[0], b[1]};
    case 10: return {Pr::Contest, 3, Meldung::NurUnmarkiert, c[0], c[1]};
    case 11: return {Pr::Tag, 1, Meldung::Immer, t[0], t[1]};
    case 12: return {Pr::Tag, 2, Meldung::Nie, t[0], t[1]};
    case 13: return {Pr::Tag, 3, Meldung::NurUnmarkiert, t[0], t[1]};
    default: return {};
    }
}

// ---- cases ------------------------------------------------------------------------------------

struct Q {
    const char* call;
    char band = 'k';
    const char* mode = "CW";
    std::int32_t datum = kTag;
    std::int32_t zeit = h(12);
};

struct Fall {
    const char* was;
    std::uint8_t cb;
    char typ;
    std::vector<Q> frueher; // the log
    Q neu;                  // the QSO being entered
    bool doppelt;           // whether the rule finds it a dupe
    int treffer = 0;        // the earlier QSO the warning names
    bool markiert = false;  // the QSO being entered is already marked istdoppelt
};

std::vector<Fall> faelle() {
    std::vector<Fall> f = {
        // Rules without a check.
        {"rule 0", 0, 'j', {{"DL1ABC"}}, {"DL1ABC"}, false},
        {"rule 6", 6, 'j', {{"DL1ABC"}}, {"DL1ABC"}, false},
        {"rule 4 in another kind", 4, 'j', {{"DL1ABC"}}, {"DL1ABC"}, false},
        {"a rule beyond 13", 14, 'j', {{"DL1ABC"}}, {"DL1ABC"}, false},
        // Band and mode.
        {"rule 1 same band and mode", 1, 'j', {{"DL1ABC"}}, {"DL1ABC"}, true},
        {"rule 1 other mode", 1, 'j', {{"DL1ABC"}}, {"DL1ABC", 'k', "SSB"}, false},
        {"rule 1 other band", 1, 'j', {{"DL1ABC"}}, {"DL1ABC", 'l'}, false},
        {"rule 1 plain after portable", 1, 'j', {{"DL1ABC/P"}}, {"DL1ABC"}, true},
        {"rule 1 portable after plain", 1, 'j', {{"DL1ABC"}}, {"DL1ABC/P"}, true},
        {"rule 1 maritime after portable", 1, 'j', {{"OK1XYZ"}, {"DL1ABC/P"}}, {"DL1ABC/MM"}, true, 1},
        {"rule 1 typed in lower case", 1, 'j', {{"DL1ABC"}}, {"dl1abc"}, true},
        {"rule 1 a longer call is another station", 1, 'j', {{"DL1ABCD"}}, {"DL1ABC"}, false},
        {"rule 1 a shorter call is another station", 1, 'j', {{"DL1AB"}}, {"DL1ABC"}, false},
        {"rule 7 silent", 7, 'j', {{"DL1ABC"}}, {"DL1ABC"}, true},
        {"rule 8 warned", 8, 'j', {{"DL1ABC"}}, {"DL1ABC"}, true},
        {"rule 8 already marked", 8, 'j', {{"DL1ABC"}}, {"DL1ABC"}, true, 0, true},
        {"rule 8 other mode", 8, 'j', {{"DL1ABC"}}, {"DL1ABC", 'k', "FM"}, false},
        // Band.
        {"rule 2 any mode on the band", 2, 'j', {{"DL1ABC", 'k', "FSK441"}}, {"DL1ABC"}, true},
        {"rule 2 other band", 2, 'j', {{"DL1ABC", 'l'}}, {"DL1ABC"}, false},
        {"rule 2 plain after portable", 2, 'j', {{"DL1ABC/P"}}, {"DL1ABC"}, true},
        {"rule 2 prefix part after plain", 2, 'j', {{"DL1ABC"}}, {"EA8/DL1ABC"}, true},
        {"rule 2 kind 9, prefix of another entity after plain", 2, '9', {{"DL1ABC"}}, {"EA8/DL1ABC"}, false},
        {"rule 2 kind 9, plain then prefix, then plain again", 2, '9', {{"EA8/DL1ABC"}, {"DL1ABC"}}, {"DL1ABC"}, true, 1},
        {"rule 2 kind 9, same prefix part, portable", 2, '9', {{"EA8/DL1ABC"}}, {"EA8/DL1ABC/P"}, true},
        {"rule 9 warned", 9, 'j', {{"DL1ABC", 'k', "SSB"}}, {"DL1ABC"}, true},
        {"rule 9 already marked", 9, 'j', {{"DL1ABC"}}, {"DL1ABC"}, true, 0, true},
        // Mode class, over all bands.
        {"rule 3 CW after CW", 3, 'j', {{"DL1ABC", 'l', "CW"}}, {"DL1ABC", 'k', "CW"}, true},
        {"rule 3 USB after SSB", 3, 'j', {{"DL1ABC", 'k', "SSB"}}, {"DL1ABC", 'k', "USB"}, true},
        {"rule 3 FM after LSB", 3, 'j', {{"DL1ABC", 'k', "LSB"}}, {"DL1ABC", 'l', "FM"}, true},
        {"rule 3 RTTY after FT8", 3, 'j', {{"DL1ABC", 'k', "FT8"}}, {"DL1ABC", 'k', "RTTY"}, true},
        {"rule 3 RTTY after CW", 3, 'j', {{"DL1ABC", 'k', "CW"}}, {"DL1ABC", 'k', "RTTY"}, false},
        {"rule 3 CW after RTTY", 3, 'j', {{"DL1ABC", 'k', "RTTY"}}, {"DL1ABC", 'k', "CW"}, false},
        {"rule 3 SSB after CW", 3, 'j', {{"DL1ABC", 'k', "CW"}}, {"DL1ABC", 'k', "SSB"}, false},
        {"rule 3 portable SSB after SSB", 3, 'j', {{"DL1ABC", 'k', "SSB"}}, {"DL1ABC/P", 'l', "SSB"}, true},
        // Kind '6': periods split at 15:00.
        {"kind 6 14:59:59 after 09:00", 4, '6', {{"DL1ABC", 'k', "CW", kTag, h(9)}}, {"DL1ABC", 'k', "CW", kTag, h(14, 59, 59)}, true},
        {"kind 6 15:00:00 after 14:59", 4, '6', {{"DL1ABC", 'k', "CW", kTag, h(14, 59)}}, {"DL1ABC", 'k', "CW", kTag, h(15)}, false},
        {"kind 6 16:00 after 15:00", 4, '6', {{"DL1ABC", 'k', "CW", kTag, h(15)}}, {"DL1ABC", 'k', "CW", kTag, h(16)}, true},
        {"kind 6 same period on another band", 4, '6', {{"DL1ABC", 'l', "CW", kTag, h(9)}}, {"DL1ABC", 'k', "CW", kTag, h(10)}, false},
        {"kind 6 portable in the same period", 4, '6', {{"DL1ABC", 'k', "CW", kTag, h(9)}}, {"DL1ABC/P", 'k', "SSB", kTag, h(10)}, true},
        // Kind 'o': band and day.
        {"kind o same band and day", 4, 'o', {{"DL1ABC", 'k', "CW", kTag}}, {"DL1ABC", 'k', "SSB", kTag}, true},
        {"kind o next day", 4, 'o', {{"DL1ABC", 'k', "CW", kTag}}, {"DL1ABC", 'k', "CW", kTag + 1}, false},
        {"kind o other band", 4, 'o', {{"DL1ABC", 'l', "CW", kTag}}, {"DL1ABC", 'k', "CW", kTag}, false},
        // Whole contest.
        {"rule 5 other band, mode and day", 5, 'j', {{"DL1ABC", 'l', "SSB", kTag - 1}}, {"DL1ABC", 'k', "CW", kTag}, true},
        {"rule 5 portable after plain", 5, 'j', {{"DL1ABC", 'l'}}, {"DL1ABC/P"}, true},
        {"rule 5 another call", 5, 'j', {{"DL1ABD"}}, {"DL1ABC"}, false},
        {"rule 10 warned", 10, 'j', {{"DL1ABC", 'l', "SSB"}}, {"DL1ABC"}, true},
        {"rule 10 already marked", 10, 'j', {{"DL1ABC", 'l', "SSB"}}, {"DL1ABC"}, true, 0, true},
        // Day.
        {"rule 11 same day other band", 11, 'j', {{"DL1ABC", 'l'}}, {"DL1ABC", 'k'}, true},
        {"rule 11 next day", 11, 'j', {{"DL1ABC", 'k', "CW", kTag}}, {"DL1ABC", 'k', "CW", kTag + 1}, false},
        {"rule 11 kind h other band", 11, 'h', {{"DL1ABC", 'l'}}, {"DL1ABC", 'k'}, false},
        {"rule 11 kind h same band", 11, 'h', {{"DL1ABC", 'k', "SSB"}}, {"DL1ABC/P", 'k'}, true},
        {"rule 12 silent", 12, 'j', {{"DL1ABC", 'l'}}, {"DL1ABC"}, true},
        {"rule 13 warned", 13, 'j', {{"DL1ABC"}}, {"DL1ABC"}, true},
        {"rule 13 already marked", 13, 'j', {{"DL1ABC"}}, {"DL1ABC"}, true, 0, true},
        {"rule 13 kind h same day other band", 13, 'h', {{"DL1ABC", 'l'}}, {"DL1ABC", 'k'}, false},
        // Quotes and pattern characters are characters of the call.
        {"quote in the call", 5, 'j', {{"D'L1"}}, {"D'L1"}, true},
        {"percent is no pattern", 5, 'j', {{"DL%"}}, {"DL1ABC"}, false},
        {"percent typed", 5, 'j', {{"DL1ABC"}}, {"DL%"}, false},
        {"percent after percent", 2, 'j', {{"DL%"}}, {"DL%"}, true},
        {"underscore is no pattern", 1, 'j', {{"DL1A_C"}}, {"DL1ABC"}, false},
        {"percent inside the typed call", 5, 'j', {{"DXL1"}, {"D%L1"}}, {"D%L1"}, true, 1},
        {"percent inside matches only itself", 5, 'j', {{"DXL1"}, {"DL1"}}, {"D%L1"}, false},
    };
    return f;
}

TContLog alsQSO(const Q& q) {
    TContLog r{};
    r.CALL = q.call;
    r.Bandcode = q.band;
    r.Mode = q.mode;
    r.Datum = q.datum;
    r.Zeit = q.zeit;
    return r;
}

std::string zweiteZeile(const Q& q) {
    return std::string(q.call) + " " + ToDates::DateToDateString(q.datum, "yyyy-mm-dd") + " " +
           ToDates::TimeToTimeString(q.zeit, "hh:mm") + " " + Baender().Code2BandName(q.band, false) + " " + q.mode;
}

struct Duplikate : ContestDB {
    void SetUp() override {
        Prefixe().reset();
        Baender().reset();
        GlobDeutsch = 1;
    }
    void TearDown() override {
        GlobDeutsch = 1;
        ContestDB::TearDown();
    }

    // A log of the given QSOs (numbered from 1).
    static void schreibeLog(std::int32_t nr, const std::vector<Q>& qsos) {
        TdbContest log(enumContest::eContestQSO, nr, eTreiberSQLite);
        std::int32_t i = 0;
        for (const Q& q : qsos) {
            TContLog r = alsQSO(q);
            r.wagNummer = ++i;
            log.setRec(r);
            ASSERT_TRUE(log.Add());
        }
    }
};

// The caller's table stands where it stood, with the same edit record.
void erwarteUnberuehrt(TdbContest& log, const TContLog& edit, const std::string& wo) {
    SCOPED_TRACE(wo);
    EXPECT_EQ(log.getWorkRefNr(), 1);
    EXPECT_EQ(static_cast<int>(log.iRecContestQSO.Nummer), 1);
    EXPECT_EQ(std::memcmp(&log.neuRecContestQSO, &edit, sizeof edit), 0) << "the edit record changed";
}

TEST_F(Duplikate, EveryRuleAnswersAsItsTableSays) {
    const std::vector<Fall> alle = faelle();
    for (bool deutsch : {true, false}) {
        GlobDeutsch = deutsch ? 1 : 0;
        for (std::size_t i = 0; i < alle.size(); ++i) {
            const Fall& f = alle[i];
            SCOPED_TRACE(std::string(f.was) + (deutsch ? " (German)" : " (English)"));
            // One log per case, written in the first round and searched again in English.
            const std::int32_t nr = 100 + static_cast<std::int32_t>(i);
            if (deutsch) schreibeLog(nr, f.frueher);
            TdbContest log(enumContest::eContestQSO, nr, eTreiberSQLite);
            ASSERT_TRUE(log.FindByRef(1));
            TContLog edit = alsQSO(f.neu);
            edit.istdoppelt = f.markiert ? 1 : 0;
            log.neuRecContestQSO = edit; // the QSO being entered; the table stands on QSO 1

            TContestRec rec;
            rec.Callbegrenzung = f.cb;
            const Regel regel = regelVon(f.cb, f.typ);
            const bool zeigt = f.doppelt && (regel.meldung == Meldung::Immer ||
                                             (regel.meldung == Meldung::NurUnmarkiert && !f.markiert));
            std::string meldung;
            if (zeigt) {
                const std::string basis = Prefixe().CallAusCall(f.neu.call);
                meldung = (deutsch ? TextUebersetzen(regel.deutsch) + ": " + basis : std::string(regel.englisch)) +
                          "\r\n" + zweiteZeile(f.frueher[static_cast<std::size_t>(f.treffer)]);
            }

            TContLogAlle alle7;
            const Q& n = f.neu;
            // Runs one check and compares its answer, warning and beep with the rule's table.
            auto pruefe = [&](Pr p, const char* name, auto&& check, int neuAntwort) {
                SCOPED_TRACE(name);
                zvtest::messages().clear();
                zvtest::beeper().clear();
                const bool trifft = f.doppelt && regel.pruefung == p;
                if (trifft && zeigt) zvtest::messages().expect(MessageKind::Warning);
                const int antwort = check();
                EXPECT_EQ(antwort, trifft ? regel.antwort : neuAntwort);
                EXPECT_EQ(zvtest::beeper().beeps, trifft ? 1 : 0);
                if (trifft && zeigt) {
                    ASSERT_EQ(zvtest::messages().seen.size(), 1u);
                    EXPECT_EQ(zvtest::messages().seen[0].heading, "");
                    EXPECT_EQ(zvtest::messages().seen[0].text, meldung);
                } else {
                    EXPECT_TRUE(zvtest::messages().seen.empty());
                }
                erwarteUnberuehrt(log, edit, name);
            };
            pruefe(Pr::BandMode, "band and mode", [&] {
                return int(alle7._prim_Check_CallBandMode_nvorhanden(n.call, n.band, n.mode, rec, log)); }, 0);
            pruefe(Pr::Band, "band", [&] {
                return int(alle7._prim_Check_CallBand_nvorhanden(n.call, n.band, rec, log, f.typ)); }, 0);
            pruefe(Pr::ModeKlasse, "mode class", [&] {
                return int(alle7._prim_Check_CallModeCWSSBDigi_nvorhanden(n.call, n.mode, rec, log)); }, 1);
            pruefe(Pr::Periode, "period", [&] {
                return int(alle7._prim_Check_CallSpecial_HSC_nvorhanden(n.call, n.band, n.zeit, rec, log, f.typ)); }, 1);
            pruefe(Pr::BandTag, "band and day", [&] {
                return int(alle7._prim_Check_CallSpecial_VFDBTage_nvorhanden(n.call, n.band, n.datum, rec, log, f.typ)); }, 1);
            pruefe(Pr::Contest, "whole contest", [&] {
                return int(alle7._prim_Check_CallDoppelt_nvorhanden(n.call, rec, log)); }, 0);
            pruefe(Pr::Tag, "day", [&] {
                return int(alle7._prim_Check_CallTag_nvorhanden(n.call, n.datum, rec, log, f.typ)); }, 0);

            // The chain: one beep and at most one warning; refused, marked or new.
            zvtest::messages().clear();
            zvtest::beeper().clear();
            if (zeigt) zvtest::messages().expect(MessageKind::Warning);
            const TDuplikatErgebnis kette =
                alle7.CheckDuplikatKette(n.call, n.band, n.mode, n.datum, n.zeit, rec, log, f.typ);
            const TDuplikatErgebnis erwartet = !f.doppelt          ? TDuplikatErgebnis::Neu
                                               : regel.antwort <= 1 ? TDuplikatErgebnis::Abgelehnt
                                                                    : TDuplikatErgebnis::Markiert;
            EXPECT_EQ(kette, erwartet) << "chain";
            EXPECT_EQ(zvtest::beeper().beeps, f.doppelt ? 1 : 0) << "chain";
            EXPECT_EQ(zvtest::messages().seen.size(), zeigt ? 1u : 0u) << "chain";
            if (zeigt && !zvtest::messages().seen.empty()) {
                EXPECT_EQ(zvtest::messages().seen[0].text, meldung);
            }
            erwarteUnberuehrt(log, edit, "chain");
        }
    }
}

TEST_F(Duplikate, ChecksOfOneObjectFollowTheLogAsItGrows) {
    // The object keeps its second handle between checks; what it finds is always the log
    // as it is now, and another log is searched as soon as the caller's table is another.
    TContestRec rec;
    rec.Callbegrenzung = 2;
    TContLogAlle alle;
    TdbContest log(enumContest::eContestQSO, 5, eTreiberSQLite);
    EXPECT_EQ(alle._prim_Check_CallBand_nvorhanden("DL1ABC", 'k', rec, log, 'j'), TContLogAlle::kDupNeu);
    EXPECT_EQ(alle.CheckDuplikatKette("DL1ABC", 'k', "CW", kTag, h(12), rec, log, 'j'), TDuplikatErgebnis::Neu);

    log.setRec(alsQSO({"DL1ABC/P"}));
    ASSERT_TRUE(log.Add());
    zvtest::messages().expect(MessageKind::Warning, false, ": DL1ABC\r\nDL1ABC/P ");
    EXPECT_EQ(alle._prim_Check_CallBand_nvorhanden("DL1ABC", 'k', rec, log, 'j'), TContLogAlle::kDupAbgelehnt);
    zvtest::messages().expect(MessageKind::Warning);
    EXPECT_EQ(alle.CheckDuplikatKette("DL1ABC", 'k', "CW", kTag, h(12), rec, log, 'j'), TDuplikatErgebnis::Abgelehnt);

    TdbContest anderes(enumContest::eContestQSO, 6, eTreiberSQLite);
    EXPECT_EQ(alle._prim_Check_CallBand_nvorhanden("DL1ABC", 'k', rec, anderes, 'j'), TContLogAlle::kDupNeu);
    EXPECT_EQ(zvtest::beeper().beeps, 2);
}

TEST_F(Duplikate, AChainCheckedAgainSeesWhatWasStoredMeanwhile) {
    // Inside a phase the same QSO checked twice with nothing stored in between is not
    // searched again; a QSO stored in between, through this program or by another one
    // (another connection to the file) between two phases, is found.
    schreibeLog(13, {{"DL1ABC"}});
    TdbContest log(enumContest::eContestQSO, 14, eTreiberSQLite);
    TContestRec rec;
    rec.Callbegrenzung = 2;
    TContLogAlle alle;
    auto pruefe = [&] { return alle.CheckDuplikatKette("DL1ABC", 'k', "CW", kTag, h(12), rec, log, 'j'); };

    ASSERT_TRUE(log.StartCache(false));
    EXPECT_EQ(pruefe(), TDuplikatErgebnis::Neu);
    EXPECT_EQ(pruefe(), TDuplikatErgebnis::Neu);
    ASSERT_TRUE(log.EndCache(true));
    sqlite3* fremd = nullptr;
    const char* datei = sqlite3_db_filename(SQLiteDriverListe().Connection(eTreiberTabUserContest)->handle(), "main");
    ASSERT_EQ(sqlite3_open(datei, &fremd), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(fremd, "INSERT INTO VOLK0014 SELECT * FROM VOLK0013", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(fremd);
    ASSERT_TRUE(log.StartCache(false));
    zvtest::messages().expect(MessageKind::Warning, false, "DL1ABC");
    EXPECT_EQ(pruefe(), TDuplikatErgebnis::Abgelehnt);
    ASSERT_TRUE(log.EndCache(true));

    // Within one phase: this program stores the QSO after the check.
    TdbContest log2(enumContest::eContestQSO, 15, eTreiberSQLite);
    auto pruefe2 = [&] { return alle.CheckDuplikatKette("DL1ABC", 'k', "CW", kTag, h(12), rec, log2, 'j'); };
    ASSERT_TRUE(log2.StartCache(false));
    EXPECT_EQ(pruefe2(), TDuplikatErgebnis::Neu);
    log2.setRec(alsQSO({"DL1ABC"}));
    ASSERT_TRUE(log2.Add());
    zvtest::messages().expect(MessageKind::Warning, false, "DL1ABC");
    EXPECT_EQ(pruefe2(), TDuplikatErgebnis::Abgelehnt);
    ASSERT_TRUE(log2.EndCache(true));
    EXPECT_EQ(zvtest::beeper().beeps, 2);
}

TEST_F(Duplikate, AChainCheckedAgainFindsAQSOARollbackBroughtBack) {
    // The QSO was taken out of the log inside a phase, the chain found nothing, and the
    // phase (or the savepoint around the change) was rolled back: the QSO is in the log
    // again, and the same chain checked again finds it.
    struct Fall {
        const char* name;
        const char* sql;
        bool ganz; // the phase rolled back, else a savepoint in it
    };
    const Fall faelle[] = {
        {"deleted, phase rolled back", "DELETE FROM VOLK0016", true},
        {"deleted, rolled back to a savepoint", "DELETE FROM VOLK0016", false},
        {"call changed, phase rolled back", "UPDATE VOLK0016 SET Call = 'DL9XYZ'", true},
        {"call changed, rolled back to a savepoint", "UPDATE VOLK0016 SET Call = 'DL9XYZ'", false},
    };
    schreibeLog(16, {{"DL1ABC"}});
    TdbContest log(enumContest::eContestQSO, 16, eTreiberSQLite);
    TContestRec rec;
    rec.Callbegrenzung = 2;
    TContLogAlle alle;
    auto pruefe = [&] { return alle.CheckDuplikatKette("DL1ABC", 'k', "CW", kTag, h(12), rec, log, 'j'); };
    const auto conn = SQLiteDriverListe().Connection(eTreiberTabUserContest);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        ASSERT_TRUE(log.StartCache(false));
        if (!f.ganz) conn->savepoint("vorher");
        conn->exec(f.sql);
        EXPECT_EQ(pruefe(), TDuplikatErgebnis::Neu);
        if (f.ganz) {
            EXPECT_FALSE(log.EndCache(false));
            ASSERT_TRUE(log.StartCache(false));
        } else {
            conn->rollbackTo("vorher");
        }
        zvtest::messages().expect(MessageKind::Warning, false, "DL1ABC");
        EXPECT_EQ(pruefe(), TDuplikatErgebnis::Abgelehnt);
        ASSERT_TRUE(log.EndCache(true));
    }
}

TEST_F(Duplikate, TheChainChecksTheDayItIsGivenAlsoWhenTheQSOIsStored) {
    // The call was checked for the next day; the date then went back to a day on which
    // the station is in the log: the chain run before storing refuses it.
    schreibeLog(8, {{"OK1XYZ", 'k', "CW", kTag}});
    TdbContest log(enumContest::eContestQSO, 8, eTreiberSQLite);
    TContestRec rec;
    rec.Callbegrenzung = 11;
    TContLogAlle alle;
    EXPECT_EQ(alle.CheckDuplikatKette("OK1XYZ", 'k', "CW", kTag + 1, h(13), rec, log, 'j'), TDuplikatErgebnis::Neu);
    zvtest::messages().expect(MessageKind::Warning, false, "OK1XYZ");
    EXPECT_EQ(alle.CheckDuplikatKette("OK1XYZ", 'k', "CW", kTag, h(13), rec, log, 'j'), TDuplikatErgebnis::Abgelehnt);
    rec.Callbegrenzung = 12;
    EXPECT_EQ(alle.CheckDuplikatKette("OK1XYZ", 'k', "CW", kTag, h(13), rec, log, 'j'), TDuplikatErgebnis::Markiert);
    EXPECT_EQ(zvtest::beeper().beeps, 2);
}

// Under a rule that marks dupes the later QSO in time is the dupe: a stored QSO of the
// station later than the one being entered makes it no dupe (the save marks the stored
// one), one at the same time or earlier does. A rule that refuses refuses either way.
TEST_F(Duplikate, UnderARuleThatMarksAStoredQsoLaterInTimeMakesTheNewOneNoDupe) {
    schreibeLog(15, {{"DL1ABC", 'k', "CW", kTag, h(12)}});
    TdbContest log(enumContest::eContestQSO, 15, eTreiberSQLite);
    struct Fall {
        std::uint8_t cb;
        std::int32_t datum, zeit;
        TDuplikatErgebnis erwartet;
    };
    const Fall faelle[] = {
        {8, kTag, h(11), TDuplikatErgebnis::Neu},          {8, kTag, h(12), TDuplikatErgebnis::Markiert},
        {8, kTag, h(13), TDuplikatErgebnis::Markiert},     {9, kTag - 1, h(23), TDuplikatErgebnis::Neu},
        {10, kTag, h(11, 59, 59), TDuplikatErgebnis::Neu}, {10, kTag + 1, h(0), TDuplikatErgebnis::Markiert},
        {13, kTag, h(11), TDuplikatErgebnis::Neu},         {12, kTag, h(12, 0, 1), TDuplikatErgebnis::Markiert},
        {1, kTag, h(11), TDuplikatErgebnis::Abgelehnt},    {5, kTag - 1, h(0), TDuplikatErgebnis::Abgelehnt},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::to_string(f.cb) + " at " + std::to_string(f.datum) + " " + std::to_string(f.zeit));
        zvtest::messages().clear();
        zvtest::beeper().clear();
        TContestRec rec;
        rec.Callbegrenzung = f.cb;
        const bool warnt = f.erwartet != TDuplikatErgebnis::Neu && f.cb != 12;
        if (warnt) zvtest::messages().expect(MessageKind::Warning, false, "DL1ABC");
        TContLogAlle alle;
        EXPECT_EQ(alle.CheckDuplikatKette("DL1ABC", 'k', "CW", f.datum, f.zeit, rec, log, 'j'), f.erwartet);
        EXPECT_EQ(zvtest::beeper().beeps, f.erwartet == TDuplikatErgebnis::Neu ? 0 : 1);
        EXPECT_EQ(zvtest::messages().seen.size(), warnt ? 1u : 0u);
    }
}

// The save of a QSO earlier in time marks the later QSOs of its station under the rule,
// with 0 points, and leaves every other QSO as it is: another band under a band rule,
// another station, one marked already, the QSO itself.
TEST_F(Duplikate, AQsoEarlierInTimeMakesTheLaterQsosOfItsStationTheDupes) {
    schreibeLog(16, {{"DL1ABC", 'k', "CW", kTag, h(12)},
                     {"DL1ABC/P", 'k', "CW", kTag, h(13)},
                     {"DL1ABC", 'l', "CW", kTag, h(14)},
                     {"DL2XYZ", 'k', "CW", kTag, h(15)},
                     {"DL1ABC", 'k', "CW", kTag, h(9)}});
    TdbContest log(enumContest::eContestQSO, 16, eTreiberSQLite);
    auto alle = [&] {
        std::vector<std::tuple<std::int32_t, int, int>> r;
        for (bool ok = log.Erste(4, eDBLimitAll); ok; ok = log.Naechste(true, true)) {
            const TContLog q = log.getRecQSO();
            const std::int32_t nummer = q.Nummer;
            r.emplace_back(nummer, int{q.istdoppelt}, int{q.Pkt});
        }
        return r;
    };
    {
        TdbContest s(enumContest::eContestQSO, 16, eTreiberSQLite);
        for (bool ok = s.Erste(4, eDBLimitAll); ok; ok = s.Naechste(true, true)) {
            TContLog q = s.getRecQSO();
            q.Pkt = 5;
            if (q.Nummer == 2) q.istdoppelt = 1;
            s.neuRecContestQSO = q;
            ASSERT_TRUE(s.Change(eDBChangeStd));
        }
    }
    ASSERT_TRUE(log.FindByRef(5));
    const TContLog neu = log.getRecQSO();
    TContestRec rec;
    rec.Callbegrenzung = 9; // call and band
    TContLogAlle regeln;
    std::vector<TContLog> markiert;
    ASSERT_TRUE(regeln.MarkiereSpaetereDuplikate(neu, rec, log, 'j', markiert));
    ASSERT_EQ(markiert.size(), 1u);
    EXPECT_EQ(static_cast<int>(markiert[0].Nummer), 1);
    EXPECT_EQ(static_cast<int>(markiert[0].Pkt), 5) << "as it was";
    EXPECT_EQ(alle(), (std::vector<std::tuple<std::int32_t, int, int>>{{1, 1, 0}, {2, 1, 5}, {3, 0, 5}, {4, 0, 5}, {5, 0, 5}}));
    // Under the rule of the whole contest, the other band's QSO too; under a rule that
    // refuses, none.
    rec.Callbegrenzung = 10;
    ASSERT_TRUE(regeln.MarkiereSpaetereDuplikate(neu, rec, log, 'j', markiert));
    ASSERT_EQ(markiert.size(), 1u);
    EXPECT_EQ(static_cast<int>(markiert[0].Nummer), 3);
    rec.Callbegrenzung = 5;
    ASSERT_TRUE(regeln.MarkiereSpaetereDuplikate(neu, rec, log, 'j', markiert));
    EXPECT_TRUE(markiert.empty());
}

// The key that sorts a log into its stations says "dupe" exactly where the rule does.
TEST_F(Duplikate, TheStationKeyOfARuleThatMarksAgreesWithTheRule) {
    const Q qsos[] = {{"DL1ABC"},
                      {"DL1ABC/P"},
                      {"DL1ABC", 'l'},
                      {"DL1ABC", 'k', "SSB"},
                      {"DL1ABC", 'k', "CW", kTag + 1},
                      {"EA8/DL1ABC"},
                      {"DL2XYZ"}};
    for (const std::uint8_t cb : {7, 8, 9, 10, 12, 13})
        for (const char typ : {'j', 'h', '9'})
            for (const Q& a : qsos)
                for (const Q& b : qsos) {
                    SCOPED_TRACE(std::to_string(cb) + typ + " " + a.call + " " + b.call);
                    EXPECT_EQ(DuplikatSchluessel(cb, typ, alsQSO(a)) == DuplikatSchluessel(cb, typ, alsQSO(b)),
                              IstDuplikatVon(cb, typ, alsQSO(a), alsQSO(b)));
                }
    EXPECT_TRUE(DuplikatSchluessel(1, 'j', alsQSO(qsos[0])).empty());
}

// A check that cannot search is no pass: the chain answers Fehler, never Neu.
TEST_F(Duplikate, ADatabaseErrorIsReportedOnceAndEndsTheChainAsNoPass) {
    schreibeLog(9, {{"DL1ABC"}, {"OK1XYZ"}});
    TdbContest log(enumContest::eContestQSO, 9, eTreiberSQLite);
    ASSERT_TRUE(log.FindByRef(1));
    const TContLog edit = log.neuRecContestQSO;
    // Every search of the call column now fails.
    ausfuehren(eTreiberTabUserContest, "ALTER TABLE VOLK0009 RENAME COLUMN Call TO CallWeg");

    TContestRec rec;
    TContLogAlle alle;
    // A call with a prefix part is searched in two ranges: the first failure ends it.
    const std::string call = "EA8/DL1ABC";
    for (std::uint8_t cb : {1, 2, 3, 5, 11}) {
        SCOPED_TRACE(int(cb));
        rec.Callbegrenzung = cb;
        zvtest::messages().clear();
        zvtest::messages().expect(MessageKind::Error, false, "VOLK0009");
        EXPECT_EQ(alle.CheckDuplikatKette(call, 'k', "CW", kTag, h(12), rec, log, 'j'), TDuplikatErgebnis::Fehler);
        EXPECT_EQ(zvtest::messages().seen.size(), 1u);
        zvtest::messages().expect(MessageKind::Error, false, "VOLK0009");
        switch (cb) {
        case 1: EXPECT_EQ(alle._prim_Check_CallBandMode_nvorhanden(call, 'k', "CW", rec, log), 0); break;
        case 2: EXPECT_EQ(alle._prim_Check_CallBand_nvorhanden(call, 'k', rec, log, 'j'), 0); break;
        case 3: EXPECT_TRUE(alle._prim_Check_CallModeCWSSBDigi_nvorhanden(call, "CW", rec, log)); break;
        case 5: EXPECT_EQ(alle._prim_Check_CallDoppelt_nvorhanden(call, rec, log), 0); break;
        case 11: EXPECT_EQ(alle._prim_Check_CallTag_nvorhanden(call, kTag, rec, log, 'j'), 0); break;
        }
        EXPECT_EQ(zvtest::messages().seen.size(), 2u);
        erwarteUnberuehrt(log, edit, "after the error");
    }
    EXPECT_EQ(zvtest::beeper().beeps, 0);
}

TEST_F(Duplikate, RunningNumbersOfAnEmptyLogAreOne) {
    TdbContest log(enumContest::eContestQSO, 11, eTreiberSQLite);
    TContLogAlle alle;
    std::int32_t maxnr = 99, bandnr = 99, intern = 99, modenr = 99;
    alle._prim_get_Maxnummern(true, 'k', "CW", maxnr, bandnr, intern, modenr, log);
    EXPECT_EQ(std::vector<std::int32_t>({maxnr, bandnr, intern, modenr}), std::vector<std::int32_t>({1, 1, 1, 1}));
}

TEST_F(Duplikate, RunningNumbersFollowTheHighestOfTheLogBandAndMode) {
    {
        TdbContest log(enumContest::eContestQSO, 12, eTreiberSQLite);
        struct N {
            const char* call;
            char band;
            const char* mode;
            std::int32_t nummer, bandnr, intern;
            std::uint16_t modenr;
        };
        for (const N& n : {N{"DL1AA", 'k', "CW", 1, 1, 1, 1}, N{"DL1AB", 'l', "SSB", 2, 1, 1, 1},
                           N{"DL1AC", 'k', "CW", 7, 2, 5, 4}, N{"DL1AD", 'k', "SSB", 3, 3, 2, 2},
                           N{"DL1AE", 'l', "CW", 4, 2, 9, 3}}) {
            TContLog q = alsQSO({n.call, n.band, n.mode});
            q.wagNummer = n.nummer;
            q.wagBandNr = n.bandnr;
            q.wagBandNrIntern = n.intern;
            q.modenr = n.modenr;
            log.setRec(q);
            ASSERT_TRUE(log.Add());
        }
    }
    TdbContest log(enumContest::eContestQSO, 12, eTreiberSQLite);
    ASSERT_TRUE(log.FindByRef(1));
    TContLog edit = alsQSO({"OK1XYZ", 'm', "FM"});
    log.neuRecContestQSO = edit;
    TContLogAlle alle;
    std::int32_t maxnr = 0, bandnr = 0, intern = 0, modenr = 0;
    alle._prim_get_Maxnummern(true, 'k', "CW", maxnr, bandnr, intern, modenr, log);
    EXPECT_EQ(std::vector<std::int32_t>({maxnr, bandnr, intern, modenr}), std::vector<std::int32_t>({8, 4, 6, 5}));
    erwarteUnberuehrt(log, edit, "k CW");
    alle._prim_get_Maxnummern(true, 'l', "SSB", maxnr, bandnr, intern, modenr, log);
    EXPECT_EQ(std::vector<std::int32_t>({maxnr, bandnr, intern, modenr}), std::vector<std::int32_t>({8, 3, 10, 3}));
    // A band and a mode without QSOs begin at 1; without MitMaxNr the log's serial stays.
    maxnr = 42;
    alle._prim_get_Maxnummern(false, 'm', "FM", maxnr, bandnr, intern, modenr, log);
    EXPECT_EQ(std::vector<std::int32_t>({maxnr, bandnr, intern, modenr}), std::vector<std::int32_t>({42, 1, 1, 1}));
    erwarteUnberuehrt(log, edit, "m FM");
}

TEST_F(Duplikate, RunningNumbersAfterADatabaseErrorAreReportedOnce) {
    schreibeLog(13, {{"DL1ABC"}});
    TdbContest log(enumContest::eContestQSO, 13, eTreiberSQLite);
    ausfuehren(eTreiberTabUserContest, "ALTER TABLE VOLK0013 RENAME COLUMN wagNummer TO weg");
    TContLogAlle alle;
    zvtest::messages().expect(MessageKind::Error, false, "VOLK0013");
    std::int32_t maxnr = 0, bandnr = 0, intern = 0, modenr = 0;
    alle._prim_get_Maxnummern(true, 'k', "CW", maxnr, bandnr, intern, modenr, log);
    EXPECT_EQ(std::vector<std::int32_t>({maxnr, bandnr, intern, modenr}), std::vector<std::int32_t>({1, 1, 1, 1}));
}

} // namespace

// ---- a new handle where the old one lay ----------------------------------------------------------

// An allocator without a quarantine gives a block just freed to the next request of its
// size. While a GleicherPlatz is set, this program's allocator does that for the size
// watched, so a handle made after another one was freed lies where that one lay.
namespace {
std::size_t gBeobachtet = 0; // the block size watched; 0: none
void* gFrei = nullptr;       // the block of that size freed last, kept for the next request
int gWiederverwendet = 0;    // blocks handed out again

struct GleicherPlatz {
    explicit GleicherPlatz(std::size_t groesse) {
        gBeobachtet = groesse;
        gWiederverwendet = 0;
    }
    ~GleicherPlatz() {
        gBeobachtet = 0;
        std::free(std::exchange(gFrei, nullptr));
    }
    GleicherPlatz(const GleicherPlatz&) = delete;
    GleicherPlatz& operator=(const GleicherPlatz&) = delete;
};

void* holeBlock(std::size_t n) {
    if (gBeobachtet != 0 && n == gBeobachtet && gFrei != nullptr) {
        ++gWiederverwendet;
        return std::exchange(gFrei, nullptr);
    }
    return std::malloc(n == 0 ? 1 : n);
}
} // namespace

void* operator new(std::size_t n) {
    if (void* p = holeBlock(n)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return holeBlock(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::size_t n) noexcept {
    if (p != nullptr && gBeobachtet != 0 && n == gBeobachtet && gFrei == nullptr) {
        gFrei = p;
        return;
    }
    std::free(p);
}

TEST_F(Duplikate, ACheckInAnotherLogIsNotAnsweredFromTheChainOfTheLogBefore) {
    // Two logs of one file inside one phase; the chain found nothing in log 17, and the
    // handle opened for log 18 lies where the one of log 17 lay. In log 18 the station is.
    schreibeLog(18, {{"DL1ABC"}});
    TdbContest log17(enumContest::eContestQSO, 17, eTreiberSQLite);
    TdbContest log18(enumContest::eContestQSO, 18, eTreiberSQLite);
    TContestRec rec;
    rec.Callbegrenzung = 2;
    TContLogAlle alle;
    auto pruefe = [&](TdbContest& log) {
        return alle.CheckDuplikatKette("DL1ABC", 'k', "CW", kTag, h(12), rec, log, 'j');
    };
    ASSERT_TRUE(log17.StartCache(false));
    EXPECT_EQ(pruefe(log17), TDuplikatErgebnis::Neu);
    {
        GleicherPlatz platz(sizeof(TdbContest));
        zvtest::messages().expect(MessageKind::Warning, false, "DL1ABC");
        EXPECT_EQ(pruefe(log18), TDuplikatErgebnis::Abgelehnt);
        EXPECT_EQ(gWiederverwendet, 1) << "the handle of log 18 was made elsewhere";
    }
    EXPECT_TRUE(log17.EndCache(true));
}
