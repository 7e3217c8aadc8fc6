// The ADIF import into an open contest log: records through the entry fields, their
// checks and the save, the counts of the notice, the exchange split, and a log exported
// by the ADIF writer and imported into a fresh logbook.
#include "adif_dialog.h"
#include "logentry_fixture.h"

#include "app/adifimport.h"
#include "app/contestadifimport.h"
#include "base/dates.h"
#include "base/texttable.h"
#include "contest/contestfenster.h"
#include "contest/contlogalle.h"
#include "output/jobrun.h"
#include "store/connections.h"
#include "support/club_calls.h"
#include "support/seam_guard.h"
#include "support/sql_rows.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <numeric>
#include <tuple>
#include <utility>

using apptest::LogFenster;
using zv::seams::MessageKind;

namespace {

using Zuordnung = std::vector<std::pair<std::string, std::string>>; // log field, file field

const Zuordnung kNachName = {{"CALL", "CALL"},         {"QSO_DATE", "QSO_DATE"}, {"TIME_ON", "TIME_ON"},
                             {"RST_SENT", "RST_SENT"}, {"RST_RCVD", "RST_RCVD"}, {"FREQ", "FREQ"},
                             {"MODE", "MODE"},         {"LOC", "GRIDSQUARE"}};

const char* const kEinQSO = "<ADIF_VER:5>3.1.4 <EOH>\n"
                            "<CALL:5>ZZ1AA <QSO_DATE:8>20210501 <TIME_ON:4>1234 <FREQ:7>144.300 <MODE:2>CW "
                            "<RST_SENT:3>599 <RST_RCVD:3>579 <GRIDSQUARE:6>JO62QM <NAME:4>Hans <EOR>\n";

struct AdifImport : LogFenster {
    bool uhrLiefImDialog = true;

    void TearDown() override {
        InstalliereAdifImportDialog({});
        LogFenster::TearDown();
    }
    std::string datei(const std::string& text, const std::string& name = "log.adi") {
        const std::string p = dir.file(name);
        std::ofstream(p, std::ios::binary) << text;
        return p;
    }
    // The dialog as the user works it: the file, the drops, the check box, "Start".
    void importiere(const std::string& pfad, const Zuordnung& z, bool check = true) {
        dialog(pfad, z, check);
        zvtest::messages().expect(MessageKind::Notice, false, " imported");
        ctrl->btnadifimportClick();
    }
    void dialog(const std::string& pfad, const Zuordnung& z, bool check) {
        InstalliereAdifImportDialog([this, pfad, z, check](zv::vcl::TComponent*, TContestAdifimportCtrl& c, TAdifZuordnung& m) {
            uhrLiefImDialog = ctrl->timerzeitAktiv;
            m.DateiGewaehlt(c, pfad);
            zvtest::ordneZu(m, z, zvtest::FeldFehlt::Fehler);
            m.keinCheck = !check;
            return true;
        });
    }
    std::string notiz() const { return zvtest::messages().seen.back().text; }
};

// The messages of a record's entry check during an import: warnings and notices wait for
// the record's outcome and answer false meanwhile, shown in their order or dropped; a
// notice that offers "do not show again" is shown at once and its caller gets the user's
// answer, since the caller acts on it when the call returns. Questions and errors go
// through at once.
TEST(AdifImportMeldungen, WhatWaitsForTheRecordAndWhatIsAskedAtOnce) {
    using zv::seams::MessageRequest;
    struct Fall {
        const char* name;
        MessageKind kind;
        bool box;
        bool sofort; // shown at once, with the user's answer (true here)
    };
    const Fall faelle[] = {
        {"warning", MessageKind::Warning, false, false},
        {"notice", MessageKind::Notice, false, false},
        {"continue notice", MessageKind::Continue, false, false},
        {"plain notice", MessageKind::Done, false, false},
        {"notice with its box", MessageKind::Notice, true, true},
        {"continue notice with its box", MessageKind::Continue, true, true},
        {"question", MessageKind::Question, false, true},
        {"error", MessageKind::Error, false, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        for (const bool gezeigt : {true, false}) {
            MessageRequest r;
            r.kind = f.kind;
            r.text = f.name;
            r.checkVisible = f.box;
            {
                TPruefMeldungen m;
                if (f.sofort) zvtest::messages().expect(f.kind, true, f.name);
                EXPECT_EQ(zv::seams::messages().show(r), f.sofort);
                EXPECT_TRUE(zvtest::messages().allUsed());
                if (!f.sofort && gezeigt) zvtest::messages().expect(f.kind, true, f.name);
                if (gezeigt) m.zeigen();
                else m.verwerfen();
                EXPECT_TRUE(zvtest::messages().allUsed());
                EXPECT_EQ(&zv::seams::messages(), static_cast<zv::seams::MessageDialogs*>(&zvtest::messages()));
            }
            EXPECT_EQ(&zv::seams::messages(), static_cast<zv::seams::MessageDialogs*>(&zvtest::messages()));
        }
    }
}

// The field reading of the import run on its own: a record of the reader's clean form and
// the dialog's assignment list.
TEST(AdifImportFeld, AssignmentListDefaultsDatesAndTimes) {
    const std::string satz = "<CALL:5>ZZ1AA<QSO_DATE:8>20210501<TIME_ON:6>123456<GRIDSQUARE:6>JO62QM"
                             "<SRX:2>12<MODE:0><QTH:4>BONN<EOR>";
    const std::vector<std::string> zuordnung = {"CALL (CALL)", "QSO_DATE (QSO_DATE)", "TIME_ON (TIME_ON)",
                                                "Loc (GRIDSQUARE)", "MODE", "NAME (CALL)", "Nr2 (QTH)", "Nr (SRX)"};
    struct Fall {
        const char* name;
        const char* vorgabe;
        const char* erwartet;
    };
    const Fall faelle[] = {
        {"CALL", "", "ZZ1AA"},
        {"QSO_DATE", "", "01.05.21"},   // YYYYMMDD to the entry's date
        {"TIME_ON", "", "12:34:56"},    // HHMMSS keeps its seconds
        {"LOC", "", "JO62QM"},          // a caption of the list compared without case
        {"MODE", "cw", ""},             // listed without a file field: nothing, no default
        {"NAME", "", "ZZ1AA"},          // any file field may serve a log field
        {"SRX", "", "12"},              // not in the list: the file field of that name
        {"QTH", "Town", "BONN"},        // not in the list: the file field of that name
        {"QTH_X", "Town", "TOWN"},      // no such field: the default, upper-cased
        {"NR", "", "12"},               // a caption the name only begins is passed over
        {"nr2", "", "BONN"},
        {"", "x", ""},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(TAdifImportLauf::Feld(zuordnung, satz, f.name, f.vorgabe), f.erwartet) << f.name;
    EXPECT_EQ(TAdifImportLauf::Feld({}, "<QSO_DATE:6>210501<EOR>", "QSO_DATE"), "01.05.21");
}

TEST_F(AdifImport, FileIntoAFreshLogAndAgainAsDuplicate) {
    oeffne('j');
    ctrl->modell.feld(TFeld::eName).visible = true; // the name takes part in this log
    const std::string pfad = datei(kEinQSO);
    importiere(pfad, kNachName);
    EXPECT_EQ(notiz(), "1 record imported");
    EXPECT_FALSE(uhrLiefImDialog);
    EXPECT_TRUE(ctrl->timerzeitAktiv);

    const std::vector<TContLog> log = qsos();
    ASSERT_EQ(log.size(), 1u);
    const TContLog& q = log[0];
    EXPECT_EQ(q.CALL.str(), "ZZ1AA");
    EXPECT_EQ(static_cast<int>(q.Datum), ToDates::DMYtoDate(1, 5, 2021));
    EXPECT_EQ(static_cast<int>(q.Zeit), 12 * 3600 + 34 * 60);
    EXPECT_EQ(static_cast<char>(q.Bandcode), 'k');
    EXPECT_EQ(q.Mode.str(), "CW");
    EXPECT_FLOAT_EQ(static_cast<float>(q.freq), 144.3f);
    EXPECT_EQ(q.LOC.str(), "JO62QM");
    EXPECT_EQ(TContestFkt::GetRSTs(q), "599JN58TD");
    EXPECT_EQ(TContestFkt::GetRSTr(q), "579JO62QM");
    EXPECT_GT(static_cast<int>(q.km), 450); // Munich area to Berlin area
    EXPECT_LT(static_cast<int>(q.km), 550);
    EXPECT_EQ(static_cast<int>(q.Pkt), static_cast<int>(q.km));
    EXPECT_EQ(q.Land.str(), "HANS;");
    EXPECT_EQ(ctrl->aktBand, 'k');

    // The second run: the call is already in the log on the band; the entry check refuses
    // it and the run's notice counts it.
    std::array<std::string, kAnzahlFelder> vorher;
    for (std::size_t i = 0; i < kAnzahlFelder; ++i) vorher[i] = text(static_cast<TFeld>(i));
    importiere(pfad, kNachName);
    EXPECT_EQ(notiz(), "0 records imported\r\n1 record not imported: 1 dupe");
    EXPECT_EQ(qsos().size(), 1u);
    // The refused record leaves the entry fields as the run found them.
    for (std::size_t i = 0; i < kAnzahlFelder; ++i) EXPECT_EQ(text(static_cast<TFeld>(i)), vorher[i]) << i;
    EXPECT_EQ(ctrl->aktBand, 'k');
}

TEST_F(AdifImport, ExchangeTextsSplitIntoTheEntryFields) {
    struct Fall {
        const char* feld;
        const char* wert;
        std::array<const char*, 4> erwartet; // sent or received fields 1 to 4 (nullptr: not looked at)
    };
    const Fall faelle[] = {
        {"RST_SENT", "59913", {"599", "13", nullptr, nullptr}},
        {"RST_SENT", "59913/JO62/X", {"599", "13", "JO62", "X"}},
        {"RST_RCVD", "59913/JO62/X", {"599", "13", "JO62/X", nullptr}},
    };
    const std::string qso = "<CALL:5>ZZ1AA <MODE:2>CW <FREQ:7>144.300 <QSO_DATE:8>20210501 ";
    const Zuordnung z = {{"CALL", "CALL"}, {"MODE", "MODE"}, {"FREQ", "FREQ"}, {"QSO_DATE", "QSO_DATE"},
                         {"TIME_ON", "TIME_ON"}};
    oeffne('j');
    importiere(datei("<EOH>" + qso + "<TIME_ON:4>1234 <EOR>"), z, false);
    ASSERT_EQ(notiz(), "1 record imported");

    // The entry fields as the record's entry check finds them: the check beeps at the dupe
    // while the entry holds the record (a refused record leaves the entry afterwards).
    struct BeimPiepen : zv::seams::Beeper {
        std::function<void()> beim;
        void beep() override { beim(); }
    } beimPiepen;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.feld) + " " + f.wert);
        const std::string wert = f.wert;
        const bool gesendet = std::string(f.feld) == "RST_SENT";
        std::array<std::string, 4> gesehen;
        beimPiepen.beim = [&] {
            for (int n = 1; n <= 4; ++n) gesehen[n - 1] = text(gesendet ? RSTsFeld(n) : RSTrFeld(n));
        };
        const std::string pfad = datei("<EOH>" + qso + "<TIME_ON:4>1235 <" + std::string(f.feld) + ":" +
                                       std::to_string(wert.size()) + ">" + wert + " <EOR>");
        Zuordnung mitFeld = z;
        mitFeld.emplace_back(f.feld, f.feld);
        // The call is in the log already: the record is refused by the entry check.
        zv::seams::install(&beimPiepen);
        importiere(pfad, mitFeld, false);
        zv::seams::install(&zvtest::beeper());
        EXPECT_EQ(notiz(), "0 records imported\r\n1 record not imported: 1 dupe");
        for (int n = 1; n <= 4; ++n) {
            if (!f.erwartet[n - 1]) continue;
            EXPECT_EQ(gesehen[n - 1], f.erwartet[n - 1]) << n;
        }
    }
    EXPECT_EQ(qsos().size(), 1u);
}

TEST_F(AdifImport, ModeAndBandChecksCountTheirRefusals) {
    const std::string pfad = datei("<EOH>"
                                   "<CALL:5>ZZ1AA <MODE:4>RTTY <FREQ:7>144.300 <QSO_DATE:8>20210501 <TIME_ON:4>1201 <EOR>"
                                   "<CALL:5>ZZ2BB <MODE:2>CW <FREQ:7>432.100 <QSO_DATE:8>20210501 <TIME_ON:4>1202 <EOR>"
                                   "<CALL:5>ZZ3CC <MODE:2>CW <FREQ:7>144.310 <QSO_DATE:8>20210501 <TIME_ON:4>1203 <EOR>"
                                   "<CALL:5>ZZ4DD <MODE:2>CW <FREQ:9>144.300.5 <QSO_DATE:8>20210501 <TIME_ON:4>1204 <EOR>");
    const Zuordnung z = {{"CALL", "CALL"}, {"MODE", "MODE"}, {"FREQ", "FREQ"}, {"QSO_DATE", "QSO_DATE"},
                         {"TIME_ON", "TIME_ON"}};

    oeffne('j');
    importiere(pfad, z, true);
    EXPECT_EQ(notiz(), "1 record imported\r\n3 records not imported: 2 with a missing or wrong band, "
                       "1 with a missing or wrong mode");
    ASSERT_EQ(qsos().size(), 1u);
    EXPECT_EQ(qsos()[0].CALL.str(), "ZZ3CC");

    // Without the check every record goes to the entry check: the one on 70 cm is stored
    // there and counts nowhere, the one whose frequency is no number (and that names no
    // BAND) is stored on the entry's band.
    oeffne('j');
    importiere(pfad, z, false);
    EXPECT_EQ(notiz(), "4 records imported\r\n1 of them on a band the contest does not have: it counts nowhere until "
                       "the QSO correction list gives it a band of the contest; the files of the whole log hold it with "
                       "0 points");
    const std::vector<TContLog> log = qsos();
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0].Mode.str(), "RTTY");
    EXPECT_EQ(static_cast<char>(log[1].Bandcode), 'l');
    EXPECT_EQ(static_cast<int>(log[1].Pkt), 0);
    EXPECT_EQ(static_cast<char>(log[2].Bandcode), 'k');
    EXPECT_EQ(log[3].CALL.str(), "ZZ4DD");
    EXPECT_EQ(static_cast<char>(log[3].Bandcode), 'k');
}

// A record is stored at its own QSO_DATE and TIME_ON (ADIF's YYYYMMDD, and HHMM or HHMMSS
// with its seconds), never at the entry's: neither at the previous record's left there by
// its save nor, in a fresh log, at the clock's. A record without them, or with a value
// that is none, is refused for that under its own reason.
TEST_F(AdifImport, ARecordIsStoredOnlyAtADateAndTimeOfItsOwn) {
    const std::string erster = "<CALL:5>ZZ1AA <QSO_DATE:8>20230101 <TIME_ON:4>2130 <FREQ:7>144.300 <MODE:2>CW <EOR>";
    // A last record with both fields: the file has them, and the dialog assigns them.
    const std::string letzter = "<CALL:5>ZZ9ZZ <QSO_DATE:8>20230103 <TIME_ON:4>1200 <FREQ:7>144.300 <MODE:2>CW <EOR>";
    const Zuordnung z = {{"CALL", "CALL"}, {"QSO_DATE", "QSO_DATE"}, {"TIME_ON", "TIME_ON"}, {"FREQ", "FREQ"},
                         {"MODE", "MODE"}};
    struct Fall {
        const char* name;
        bool nachErstem;    // after the record of 2023-01-01 21:30; else the first in a fresh log
        const char* felder; // the date and time fields of the record ZZ2BB
        int tag, monat, jahr, sekunden; // where it is stored; tag 0: refused
    };
    const Fall faelle[] = {
        {"no TIME_ON", true, "<QSO_DATE:8>20230101", 0, 0, 0, 0},
        {"no QSO_DATE", true, "<TIME_ON:4>2131", 0, 0, 0, 0},
        {"neither", true, "", 0, 0, 0, 0},
        {"empty TIME_ON", true, "<QSO_DATE:8>20230101 <TIME_ON:0>", 0, 0, 0, 0},
        {"no TIME_ON, fresh log", false, "<QSO_DATE:8>20230101", 0, 0, 0, 0},
        {"no QSO_DATE, fresh log", false, "<TIME_ON:4>2131", 0, 0, 0, 0},
        // Values that are no ADIF date or time, though the entry would complete them.
        {"TIME_ON of three digits", true, "<QSO_DATE:8>20230101 <TIME_ON:3>931", 0, 0, 0, 0},
        {"TIME_ON with a colon", true, "<QSO_DATE:8>20230101 <TIME_ON:5>21:31", 0, 0, 0, 0},
        {"TIME_ON no time", true, "<QSO_DATE:8>20230101 <TIME_ON:4>2575", 0, 0, 0, 0},
        {"TIME_ON of five digits", true, "<QSO_DATE:8>20230101 <TIME_ON:5>21315", 0, 0, 0, 0},
        {"QSO_DATE no day", true, "<QSO_DATE:8>20230230 <TIME_ON:4>2131", 0, 0, 0, 0},
        {"QSO_DATE with dashes", true, "<QSO_DATE:10>2023-01-02 <TIME_ON:4>2131", 0, 0, 0, 0},
        {"QSO_DATE of a year the entry cannot keep", true, "<QSO_DATE:8>70230102 <TIME_ON:4>2131", 0, 0, 0, 0},
        // Its own, stored as given.
        {"HHMMSS", true, "<QSO_DATE:8>20230101 <TIME_ON:6>213145", 1, 1, 2023, 21 * 3600 + 31 * 60 + 45},
        {"midnight", true, "<QSO_DATE:8>20230102 <TIME_ON:4>0000", 2, 1, 2023, 0},
        {"HHMMSS, fresh log", false, "<QSO_DATE:8>19991231 <TIME_ON:6>235959", 31, 12, 1999, 86399},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        oeffne('j');
        // The clock runs: the entry holds its date and time.
        uhr.time = {2024, 6, 15, 12, 5, 0, 0};
        ctrl->timerzeitTimer();
        ASSERT_FALSE(text(TFeld::ezeit).empty());
        ASSERT_FALSE(text(TFeld::eDatum).empty());
        const std::string zweiter = "<CALL:5>ZZ2BB " + std::string(f.felder) + " <FREQ:7>144.300 <MODE:2>CW <EOR>";
        importiere(datei("<EOH>" + (f.nachErstem ? erster : std::string()) + zweiter + letzter), z);
        const bool eigene = f.tag > 0;
        const std::size_t gespeichert = (f.nachErstem ? 1 : 0) + (eigene ? 1 : 0) + 1;
        const std::string importiert = AnzahlText(static_cast<long long>(gespeichert), "Datensatz importiert",
                                                  "Datensätze importiert");
        EXPECT_EQ(notiz(), eigene ? importiert
                                  : importiert + "\r\n1 record not imported: 1 without a date or time of its own");
        std::map<std::string, std::pair<int, int>> log; // call: day, time
        for (const TContLog& q : qsos()) log[q.CALL.str()] = {q.Datum, q.Zeit};
        EXPECT_EQ(log.size(), gespeichert);
        if (f.nachErstem) {
            EXPECT_EQ(log["ZZ1AA"], std::make_pair(ToDates::DMYtoDate(1, 1, 2023), 21 * 3600 + 30 * 60));
        }
        EXPECT_EQ(log["ZZ9ZZ"], std::make_pair(ToDates::DMYtoDate(3, 1, 2023), 12 * 3600));
        if (eigene) {
            EXPECT_EQ(log["ZZ2BB"], std::make_pair(ToDates::DMYtoDate(f.tag, f.monat, f.jahr), f.sekunden));
        } else {
            EXPECT_EQ(log.count("ZZ2BB"), 0u);
        }
    }
}

// The notice says how many records were stored, then how many were left out and why; the
// records stored on a band the contest does not have are named right after those stored.
TEST_F(AdifImport, TheNoticeSaysHowManyRecordsWereLeftOutAndWhy) {
    auto rec = [](const char* call, int minute, const char* band, const char* freq) {
        std::string s = std::string("<CALL:") + std::to_string(std::strlen(call)) + ">" + call +
                        " <QSO_DATE:8>20210501 <TIME_ON:4>12" + (minute < 10 ? "0" : "") + std::to_string(minute) +
                        " <MODE:2>CW ";
        if (*band) s += "<BAND:" + std::to_string(std::strlen(band)) + ">" + band + " ";
        if (*freq) s += "<FREQ:" + std::to_string(std::strlen(freq)) + ">" + freq + " ";
        return s + "<EOR>";
    };
    // Three on 2 m, four on bands the sprint lacks, one whose FREQ and BAND disagree.
    const std::string saetze = rec("ZZ1AA", 1, "", "144.300") + rec("ZZ2BB", 2, "2M", "") +
                               rec("ZZ3CC", 3, "", "144.370") + rec("ZZ4DD", 4, "", "3.550") +
                               rec("ZZ5EE", 5, "20M", "") + rec("ZZ6FF", 6, "", "432.100") +
                               rec("ZZ7GG", 7, "40M", "7.020") + rec("ZZ8HH", 8, "2M", "7.030");
    const Zuordnung z = {{"CALL", "CALL"}, {"QSO_DATE", "QSO_DATE"}, {"TIME_ON", "TIME_ON"},
                         {"FREQ", "FREQ"}, {"MODE", "MODE"},         {"BAND", "BAND"}};
    struct Fall {
        bool check;
        std::string datei;
        std::string notiz;
    };
    const Fall faelle[] = {
        {true, saetze,
         "3 records imported\r\n5 records not imported: 4 with a missing or wrong band, 1 whose FREQ and BAND name "
         "different bands"},
        {true, rec("ZZ1AA", 1, "", "144.300") + rec("ZZ2BB", 2, "20M", ""),
         "1 record imported\r\n1 record not imported: 1 with a missing or wrong band"},
        // Without the check the five off the sprint's band are stored there; a record
        // without a time of its own is left out.
        {false, saetze + "<CALL:5>ZZ9II <QSO_DATE:8>20210501 <FREQ:7>144.300 <MODE:2>CW <EOR>",
         "8 records imported\r\n5 of them on a band the contest does not have: they count nowhere until the QSO "
         "correction list gives them a band of the contest; the files of the whole log hold them with 0 points\r\n"
         "1 record not imported: 1 without a date or time of its own"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.notiz);
        oeffne('j');
        importiere(datei("<EOH>" + f.datei), z, f.check);
        EXPECT_EQ(notiz(), f.notiz);
    }
}

// The panel an import leaves claims what the log opened again claims: a member number on
// the DSW club's list weighs 1 + 4 (1 + 9 with a club station's call) as its record's check
// claims it, and a record the entry check refuses takes back all its check claimed.
TEST_F(AdifImport, ANumberOfItsOwnWeightCountsAsTheReopenedLogCountsIt) {
    dir.write("dsw.csv", "DL1AA;Hans;D123\nDL2BB;Otto;P456\nDL0DSW;Club;D789\nDL3CC;Uwe;Q777\n");
    auto rec = [](const char* call, int minute, const char* nummer) {
        return std::string("<CALL:") + std::to_string(std::strlen(call)) + ">" + call +
               " <QSO_DATE:8>20240615 <TIME_ON:4>120" + std::to_string(minute) +
               " <MODE:3>SSB <FREQ:5>3.650 <RST_SENT:2>59 <RST_RCVD:2>59 <SRX_STRING:" +
               std::to_string(std::strlen(nummer)) + ">" + nummer + " <EOR>";
    };
    // D123, D789 of the club station and P456 (5 + 10 + 5); DL1AA again, with D123 and
    // with Q777, is refused as a dupe, the second as the file's last record.
    const std::string saetze = rec("DL1AA", 1, "D123") + rec("DL0DSW", 2, "D789") + rec("DL1AA", 3, "D123") +
                               rec("DL2BB", 4, "P456") + rec("DL1AA", 5, "Q777");
    const Zuordnung z = {{"CALL", "CALL"}, {"QSO_DATE", "QSO_DATE"}, {"TIME_ON", "TIME_ON"}, {"FREQ", "FREQ"},
                         {"MODE", "MODE"}, {"RST_SENT", "RST_SENT"}, {"RST_RCVD", "RST_RCVD"}, {"SRX_STRING", "SRX_STRING"}};
    oeffne('p', [](TContestKopf& k) { k.Teilnahmeart = 1; });
    importiere(datei("<EOH>" + saetze), z);
    EXPECT_EQ(notiz(), "3 records imported\r\n2 records not imported: 2 dupes");
    ASSERT_EQ(qsos().size(), 3u);
    using Zahlen = std::array<std::int64_t, 4>;
    const auto panel = [&] { return Zahlen{ctrl->panelQSO, ctrl->panelPunkte, ctrl->panelMulti, ctrl->panelScore}; };
    const Zahlen erwartet = {3, 3, 20, 60};
    EXPECT_EQ(panel(), erwartet) << "imported";
    ctrl->ZaehleAktMulties(true);
    EXPECT_EQ(panel(), erwartet) << "recounted";
    ASSERT_TRUE(ctrl->Schliesse());
    ASSERT_NO_FATAL_FAILURE(oeffneWieder());
    EXPECT_EQ(panel(), erwartet) << "opened again";
}

// A file need not list its QSOs in time order. Where the QSO that brings a value decides
// its weight or its band row, the value is the first QSO's in time, whatever the file's
// order: the panel the import leaves claims what the header written at closing and the
// log opened again (renumbered in time order) claim, total and band by band. A DSW number
// heard from the club station DL0DSW at 20:00 weighs 1 + 9 also when DL1AA's 21:00 QSO
// with it stands first in the file (operators and listeners); a DIG number of kind '7',
// counted once beside entities per band, counts on the band of its first QSO in time.
TEST_F(AdifImport, ARecordEarlierThanAStoredOneBringsItsValueAsTheReopenedLogCountsIt) {
    dir.write("dsw.csv", "DL1AA;Hans;D123\nDL0DSW;Club;D789\n");
    struct Satz {
        const char* call;
        const char* zeit;
        const char* freq;
        const char* nummer;
    };
    struct Fall {
        const char* name;
        char typ;
        std::uint8_t kategorie;
        const char* mode;
        std::vector<Satz> saetze; // in the file's order
        std::int64_t multi;       // counted by hand
    };
    const Fall faelle[] = {
        {"DSW, 80 m SSB", 'p', 1, "SSB", {{"DL1AA", "2100", "3.650", "D123"}, {"DL0DSW", "2000", "3.660", "D123"}}, 10},
        {"DSW, 80 m CW", 'p', 2, "CW", {{"DL1AA", "2100", "3.550", "D123"}, {"DL0DSW", "2000", "3.560", "D123"}}, 10},
        {"DSW, listener", 'p', 4, "SSB", {{"DL1AA", "2100", "3.650", "D123"}, {"DL0DSW", "2000", "3.660", "D123"}}, 10},
        // 80 m: DL and 1234; 40 m: DL.
        {"DIG, number once beside entities per band", '7', 0, "SSB",
         {{"DL1AA", "2100", "7.050", "1234"}, {"DL2BB", "2000", "3.650", "1234"}}, 3},
    };
    using Zahlen = std::array<std::int64_t, 4>;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        oeffne(f.typ, [&](TContestKopf& k) { k.Teilnahmeart = f.kategorie; });
        const bool swl = ctrl->ContestRec.SWLMode;
        std::string saetze;
        auto feld = [](const char* name, const std::string& wert) {
            return std::string("<") + name + ":" + std::to_string(wert.size()) + ">" + wert + " ";
        };
        for (const Satz& s : f.saetze) {
            saetze += feld("CALL", s.call) + feld("QSO_DATE", "20240615") + feld("TIME_ON", s.zeit) + feld("MODE", f.mode) +
                      feld("FREQ", s.freq) + feld("RST_SENT", "59") + feld("RST_RCVD", "59") +
                      // A listener's number heard stands on the sent row, beside the second call.
                      (swl ? feld("STX_STRING", s.nummer) + feld("CALL_WKD", "DK7AB") : feld("SRX_STRING", s.nummer)) + "<EOR>";
        }
        // CALL_WKD is read by its name.
        const char* const nummer = swl ? "STX_STRING" : "SRX_STRING";
        const Zuordnung z = {{"CALL", "CALL"}, {"QSO_DATE", "QSO_DATE"}, {"TIME_ON", "TIME_ON"}, {"FREQ", "FREQ"},
                             {"MODE", "MODE"}, {"RST_SENT", "RST_SENT"}, {"RST_RCVD", "RST_RCVD"}, {nummer, nummer}};
        importiere(datei("<EOH>" + saetze), z);
        ASSERT_EQ(notiz(), "2 records imported");
        const TContestRec rec = ctrl->ContestRec;
        const auto panel = [&] { return Zahlen{ctrl->panelQSO, ctrl->panelPunkte, ctrl->panelMulti, ctrl->panelScore}; };
        const auto baender = [&] {
            std::vector<std::int32_t> r;
            for (std::size_t n = 1; n <= 7; ++n)
                if (rec.BandArray[n] != '\0') r.push_back(ctrl->arrMulties[TallySlot(rec.BandArray[n])]);
            return r;
        };
        const Zahlen importiert = panel();
        const std::vector<std::int32_t> bandImportiert = baender();
        EXPECT_EQ(importiert[2], f.multi) << "imported";
        ASSERT_TRUE(ctrl->Schliesse());
        // The header the closing wrote, band by band.
        std::vector<std::int32_t> kopfBaender;
        for (std::size_t n = 1; n <= 7; ++n)
            if (rec.BandArray[n] != '\0') kopfBaender.push_back(kopfZus->getRecKopfZus().datzusMulti[n - 1]);
        ASSERT_NO_FATAL_FAILURE(oeffneWieder());
        EXPECT_EQ(panel(), importiert) << "opened again";
        if (rec.MultiPro == 0) {
            EXPECT_EQ(baender(), bandImportiert) << "opened again";
            EXPECT_EQ(kopfBaender, bandImportiert) << "header written at closing";
            EXPECT_EQ(bandImportiert, (std::vector<std::int32_t>{2, 1, 0, 0, 0})) << "80 m, 40 m, 20 m, 15 m, 10 m";
        } else {
            EXPECT_EQ(std::accumulate(kopfBaender.begin(), kopfBaender.end(), std::int64_t{0}), f.multi)
                << "header written at closing";
        }
    }
}

// An operator's member number "0" (IBFD 'n', AGCW 'f': a station without one) is stored and
// counted alike whether the QSO is typed or imported: no member number, no multiplier. So
// is a number typed with a blank before it: the same number as without it (IBFD 'n'; DSW
// 'p', where the second D123 on the club's list adds nothing), stored without the blank.
// "NM", sent by a station without a member number, is none in any kind (QCWA 'k': the
// entity DL and P77), stored as received. Every part typed with a blank before it is
// stored as the import stores it, trimmed, and scores so: Naval 'i' " 12" is a number (1
// point, no naval club) beside the club MF1 (10); DIG '7' " NM" and " 0" no member (1
// point each) beside 1234 (10); HSC '6' " NM" no member (1 point, no entity) beside 123
// (5, the entity DL).
TEST_F(AdifImport, AZeroMemberNumberIsStoredAndCountedAsTheTypedOne) {
    dir.write("dsw.csv", "DL1AA;Hans;D123\nDL2BB;Otto;D456\n");
    using Zahlen = std::array<std::int64_t, 4>;
    struct Fall {
        char typ;
        TFeld feld; // the member number's entry field
        const char* srx; // the received exchange behind the report, parts split by "/"
        std::array<const char*, 3> nummern; // as typed
        Zahlen zahlen;                      // counted by hand
        std::vector<std::string> call2;     // as stored
    };
    const Fall faelle[] = {
        {'n', TFeld::eRSTr2, "", {"123", "0", "456"}, {3, 3, 2, 6}, {"123", "0", "456"}},
        {'f', TFeld::eRSTr3, "7/", {"123", "0", "456"}, {3, 3, 2, 6}, {"123", "0", "456"}},
        {'n', TFeld::eRSTr2, "", {"12", " 12", "456"}, {3, 3, 2, 6}, {"12", "12", "456"}},
        {'p', TFeld::eRSTr2, "", {" D123", "D123", "D456"}, {3, 3, 10, 30}, {"D123", "D123", "D456"}},
        {'k', TFeld::eRSTr2, "", {"P77", "NM", "NM"}, {3, 3, 2, 6}, {"P77", "NM", "NM"}},
        {'i', TFeld::eRSTr2, "", {"MF1", " 12", " NM"}, {3, 12, 1, 12}, {"MF1", "12", "NM"}},
        {'7', TFeld::eRSTr2, "", {" NM", " 0", "1234"}, {3, 12, 2, 24}, {"NM", "0", "1234"}},
        {'6', TFeld::eRSTr2, "", {" NM", "123", " NM"}, {3, 7, 1, 7}, {"", "", ""}},
    };
    // No call of the log is one of the QCWA's club stations.
    const zvtest::ClubCallsGeladen clubs("k;Clubstation;DL0QCW\n");
    const char* const calls[] = {"DL1AA", "DL2BB", "DL3CC"};
    const Zuordnung z = {{"CALL", "CALL"}, {"QSO_DATE", "QSO_DATE"}, {"TIME_ON", "TIME_ON"}, {"FREQ", "FREQ"},
                         {"MODE", "MODE"}, {"RST_SENT", "RST_SENT"}, {"RST_RCVD", "RST_RCVD"}, {"SRX_STRING", "SRX_STRING"}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(1, f.typ) + " " + f.nummern[1]);
        // The figures, Call2 and the received exchange behind the report of each QSO as
        // stored (the report follows the entry's mode).
        using Stand = std::tuple<Zahlen, std::vector<std::string>, std::vector<std::string>>;
        const auto stand = [&] {
            Stand s{{ctrl->panelQSO, ctrl->panelPunkte, ctrl->panelMulti, ctrl->panelScore}, {}, {}};
            for (const TContLog& q : qsos()) {
                std::get<1>(s).push_back(q.Call2.str());
                std::get<2>(s).push_back(TContestFkt::GetRSTr(q).substr(3));
            }
            return s;
        };
        // Typed: the call left with Enter, the exchange, the save button.
        oeffne(f.typ, [](TContestKopf& k) { k.Teilnahmeart = 1; });
        ctrl->ContestRec.Callbegrenzung = 0;
        const std::string mode = ctrl->ContestRec.ModeArray[1];
        for (int i = 0; i < 3; ++i) {
            uhr.time.minute = i + 1;
            ctrl->timerzeitTimer();
            rufzeichen(calls[i]);
            if (f.typ == 'f') {
                ctrl->Fokussiere(TFeld::eRSTr2);
                ctrl->SetzeText(TFeld::eRSTr2, "7");
            }
            ctrl->Fokussiere(f.feld);
            ctrl->SetzeText(f.feld, f.nummern[i]);
            ASSERT_TRUE(ctrl->btnSpeichernaClick(TSpeicherAnlass::Knopf));
        }
        const Stand getippt = stand();
        EXPECT_EQ(std::get<0>(getippt), f.zahlen);
        EXPECT_EQ(std::get<1>(getippt), f.call2);
        ctrl->ZaehleAktMulties(true);
        EXPECT_EQ(stand(), getippt) << "typed, recounted";

        // The same QSOs imported into a fresh log.
        std::string saetze;
        for (int i = 0; i < 3; ++i) {
            const std::string srx = std::string(f.srx) + f.nummern[i];
            saetze += std::string("<CALL:5>") + calls[i] + " <QSO_DATE:8>20240615 <TIME_ON:4>120" + std::to_string(i + 1) +
                      " <MODE:" + std::to_string(mode.size()) + ">" + mode + " <FREQ:5>3.550 <RST_SENT:3>599 " +
                      "<RST_RCVD:3>599 <SRX_STRING:" + std::to_string(srx.size()) + ">" + srx + " <EOR>";
        }
        oeffne(f.typ, [](TContestKopf& k) { k.Teilnahmeart = 1; });
        importiere(datei("<EOH>" + saetze, std::string(1, f.typ) + ".adi"), z);
        EXPECT_EQ(notiz(), "3 records imported");
        EXPECT_EQ(stand(), getippt);
        ctrl->ZaehleAktMulties(true);
        EXPECT_EQ(stand(), getippt) << "recounted";
    }
}

// Kind '6' counts an entity once a member's QSO from it is in the log, whatever the order
// of the file: after the import, opened again and recounted. Five QSOs on 80 m: DL1AA and
// F1AA without a member number ("NM", 1 point), DL2AA, F2AA and I1AA members (5 points);
// the entities DL, F and I.
TEST_F(AdifImport, AnEntityCountsFromAMembersQSOWhateverTheOrderOfTheFile) {
    struct Satz {
        const char* call;
        const char* zeit;
        const char* nummer;
    };
    const std::vector<Satz> zeitfolge = {{"DL1AA", "1201", "NM"},
                                         {"DL2AA", "1202", "123"},
                                         {"F1AA", "1203", "NM"},
                                         {"F2AA", "1204", "456"},
                                         {"I1AA", "1205", "789"}};
    const std::vector<std::vector<int>> folgen = {{0, 1, 2, 3, 4}, {4, 3, 2, 1, 0}, {1, 0, 3, 2, 4}, {3, 0, 4, 2, 1}};
    const Zuordnung z = {{"CALL", "CALL"}, {"QSO_DATE", "QSO_DATE"}, {"TIME_ON", "TIME_ON"}, {"FREQ", "FREQ"},
                         {"MODE", "MODE"}, {"RST_SENT", "RST_SENT"}, {"RST_RCVD", "RST_RCVD"}, {"SRX_STRING", "SRX_STRING"}};
    using Zahlen = std::array<std::int64_t, 4>;
    const Zahlen erwartet = {5, 17, 3, 51};
    for (const std::vector<int>& folge : folgen) {
        SCOPED_TRACE(::testing::PrintToString(folge));
        oeffne('6', [](TContestKopf& k) { k.Teilnahmeart = 1; });
        std::string saetze;
        for (const int i : folge) {
            const Satz& s = zeitfolge[static_cast<std::size_t>(i)];
            saetze += std::string("<CALL:") + std::to_string(std::strlen(s.call)) + ">" + s.call +
                      " <QSO_DATE:8>20240615 <TIME_ON:4>" + s.zeit + " <MODE:2>CW <FREQ:5>3.550 <RST_SENT:3>599 " +
                      "<RST_RCVD:3>599 <SRX_STRING:" + std::to_string(std::strlen(s.nummer)) + ">" + s.nummer + " <EOR>";
        }
        importiere(datei("<EOH>" + saetze), z);
        EXPECT_EQ(notiz(), "5 records imported");
        const auto panel = [&] { return Zahlen{ctrl->panelQSO, ctrl->panelPunkte, ctrl->panelMulti, ctrl->panelScore}; };
        EXPECT_EQ(panel(), erwartet) << "imported";
        ctrl->ZaehleAktMulties(true);
        EXPECT_EQ(panel(), erwartet) << "recounted";
        ASSERT_TRUE(ctrl->Schliesse());
        EXPECT_EQ(kopfZus->getRecKopfZus().datzusMulti[0], 3) << "header written at closing, 80 m";
        ASSERT_NO_FATAL_FAILURE(oeffneWieder());
        EXPECT_EQ(panel(), erwartet) << "opened again";
    }
}

// A dupe brings no multiplier, in the check of each record and in every count: a DOK that
// only QSOs marked as dupes hold counts nowhere. Kind 'K' (80 m SSB), the file in time
// order: DL1AA with G01, twice more with G02 (dupes of the first in time, no
// points), DL2BB with Z12 and DL3CC with G01. Multipliers G01 and Z12, 3 points. No record
// asks anything of its own (a dupe warning would fail the test): the run's one notice
// counts the two stored marked as dupes, whether a record's own check marks it (the file
// in time order) or a record earlier in time, stored after it, makes it the dupe (the
// file the other way round).
TEST_F(AdifImport, ADupeBringsNoMultiplierInTheImportsCheckNorInAnyCount) {
    struct Satz {
        const char* call;
        const char* zeit;
        const char* srx;
    };
    const std::vector<Satz> zeitfolge = {{"DL1AA", "1201", "001/G01"},
                                         {"DL1AA", "1202", "002/G02"},
                                         {"DL1AA", "1203", "003/G02"},
                                         {"DL2BB", "1204", "004/Z12"},
                                         {"DL3CC", "1205", "005/G01"}};
    const Zuordnung z = {{"CALL", "CALL"}, {"QSO_DATE", "QSO_DATE"}, {"TIME_ON", "TIME_ON"}, {"FREQ", "FREQ"},
                         {"MODE", "MODE"}, {"RST_SENT", "RST_SENT"}, {"RST_RCVD", "RST_RCVD"}, {"SRX_STRING", "SRX_STRING"}};
    using Zahlen = std::array<std::int64_t, 4>;
    const Zahlen erwartet = {5, 3, 2, 6};
    for (const bool umgekehrt : {false, true}) {
        SCOPED_TRACE(umgekehrt ? "the file the other way round" : "the file in time order");
        std::vector<Satz> folge = zeitfolge;
        if (umgekehrt) std::reverse(folge.begin(), folge.end());
        std::string saetze;
        for (const Satz& s : folge)
            saetze += std::string("<CALL:5>") + s.call + " <QSO_DATE:8>20240615 <TIME_ON:4>" + s.zeit +
                      " <MODE:3>SSB <FREQ:5>3.650 <RST_SENT:2>59 <RST_RCVD:2>59 <SRX_STRING:" +
                      std::to_string(std::strlen(s.srx)) + ">" + s.srx + " <EOR>";
        oeffne('K', [](TContestKopf& k) {
            k.Teilnahmeart = 1;
            k.DOK = "K01";
        });
        const std::size_t gesehen = zvtest::messages().seen.size();
        importiere(datei("<EOH>" + saetze), z);
        EXPECT_TRUE(zvtest::messages().allUsed());
        EXPECT_EQ(zvtest::messages().seen.size(), gesehen + 1) << "the run's one notice, nothing else";
        EXPECT_EQ(notiz(), "5 records imported\r\n2 of them marked as dupes");
        const auto panel = [&] { return Zahlen{ctrl->panelQSO, ctrl->panelPunkte, ctrl->panelMulti, ctrl->panelScore}; };
        EXPECT_EQ(panel(), erwartet) << "imported";
        int markiert = 0;
        for (const TContLog& q : qsos()) {
            if (q.istdoppelt != 0) {
                ++markiert;
                EXPECT_EQ(q.CALL.str(), "DL1AA");
                EXPECT_NE(static_cast<int>(q.Zeit), 12 * 3600 + 60) << "the first QSO in time counts";
                EXPECT_TRUE(q.CMulti.empty() && q.cmulti2.empty()) << q.CALL.str() << " " << q.Zeit;
            }
        }
        EXPECT_EQ(markiert, 2);
        ctrl->ZaehleAktMulties(true);
        EXPECT_EQ(panel(), erwartet) << "recounted";
        ASSERT_TRUE(ctrl->Schliesse());
        EXPECT_EQ(kopfZus->getRecKopfZus().datzusMulti[0], 2) << "header written at closing";
        ASSERT_NO_FATAL_FAILURE(oeffneWieder());
        EXPECT_EQ(panel(), erwartet) << "opened again";
    }
}

TEST_F(AdifImport, CaptionWrittenInMixedCaseReadsItsField) {
    oeffne('j');
    ctrl->ContestRec.RST2caption = "Loc";
    Zuordnung z = kNachName;
    z.back() = {"Loc", "GRIDSQUARE"};
    importiere(datei(kEinQSO), z);
    EXPECT_EQ(notiz(), "1 record imported");
    ASSERT_EQ(qsos().size(), 1u);
    EXPECT_EQ(qsos()[0].LOC.str(), "JO62QM");
}

TEST_F(AdifImport, CancelledDialogLeavesTheLogAndRestartsTheClock) {
    oeffne('j');
    InstalliereAdifImportDialog([](zv::vcl::TComponent*, TContestAdifimportCtrl&, TAdifZuordnung&) { return false; });
    ctrl->btnadifimportClick();
    EXPECT_TRUE(qsos().empty());
    EXPECT_TRUE(ctrl->timerzeitAktiv);
    // A stopped clock stays stopped.
    ctrl->timerzeitAktiv = false;
    ctrl->btnadifimportClick();
    EXPECT_FALSE(ctrl->timerzeitAktiv);
}

TEST_F(AdifImport, DatabaseErrorTakesTheWholeImportBack) {
    oeffne('j');
    const std::string pfad = datei("<EOH>"
                                   "<CALL:5>ZZ1AA <QSO_DATE:8>20210501 <TIME_ON:4>1201 <FREQ:7>144.300 <MODE:2>CW <EOR>"
                                   "<CALL:5>ZZ2BB <QSO_DATE:8>20210501 <TIME_ON:4>1202 <FREQ:7>144.300 <MODE:2>CW <EOR>"
                                   "<CALL:5>ZZ3CC <QSO_DATE:8>20210501 <TIME_ON:4>1203 <FREQ:7>144.300 <MODE:2>CW <EOR>");
    SQLiteDriverListe().Connection(eTreiberTabUserContest)
        ->exec("CREATE TRIGGER sperre BEFORE INSERT ON " + logTabelle() +
               " WHEN NEW.Call = 'ZZ2BB' BEGIN SELECT RAISE(ABORT, 'gesperrt'); END;");
    const std::int32_t qsoVorher = ctrl->wagQSO;
    InstalliereAdifImportDialog([&](zv::vcl::TComponent*, TContestAdifimportCtrl& c, TAdifZuordnung& m) {
        m.DateiGewaehlt(c, pfad);
        zvtest::ordneGleicheZu(m, {"CALL", "QSO_DATE", "TIME_ON", "FREQ", "MODE"});
        return true;
    });
    zvtest::messages().expect(MessageKind::Error, false, "gesperrt");
    zvtest::messages().expect(MessageKind::Error, false, "no record was stored");
    ctrl->btnadifimportClick();
    const std::string meldung = zvtest::messages().seen.back().text;
    EXPECT_NE(meldung.find(logTabelle()), std::string::npos) << meldung;
    EXPECT_NE(meldung.find("2 (ZZ2BB)"), std::string::npos) << meldung;
    EXPECT_TRUE(qsos().empty()) << "the first record goes back with the rest";
    EXPECT_EQ(ctrl->wagQSO, qsoVorher);
    EXPECT_TRUE(ctrl->timerzeitAktiv);
}

// A duplicate check that cannot search the log is no refusal of the record: the import
// ends there, the whole file goes back, and the message names the record.
TEST_F(AdifImport, ADuplicateCheckThatCannotSearchEndsTheImport) {
    oeffne('j');
    ctrl->ContestRec.Callbegrenzung = 2;
    const std::string pfad = datei("<EOH>"
                                   "<CALL:5>ZZ1AA <QSO_DATE:8>20210501 <TIME_ON:4>1201 <FREQ:7>144.300 <MODE:2>CW <EOR>"
                                   "<CALL:5>ZZ2BB <QSO_DATE:8>20210501 <TIME_ON:4>1202 <FREQ:7>144.300 <MODE:2>CW <EOR>");
    // A log longer than the file: the run keeps the log's indexes as they are.
    for (const char* call : {"OK1AA", "OK1BB", "OK1CC"}) speichereDirekt(call, 'k', "CW");
    // At the run's first progress step, before its first record, the indexes that the
    // searches of the call name are dropped: those searches cannot run.
    struct Sperre : zv::seams::Progress {
        std::string tabelle;
        std::unique_ptr<zv::seams::ProgressWindow> open(const zv::seams::ProgressRequest&) override {
            struct Fenster : zv::seams::ProgressWindow {
                Sperre& s;
                explicit Fenster(Sperre& x) : s(x) {}
                void update(const std::string&, int, bool& abbruch, int) override {
                    abbruch = false;
                    if (s.tabelle.empty()) return;
                    const TConnection log = SQLiteDriverListe().Connection(eTreiberTabUserContest);
                    for (const std::string& name : zvtest::zeilen(eTreiberTabUserContest,
                                                                  "SELECT name FROM sqlite_master WHERE type='index' "
                                                                  "AND tbl_name=?1 AND sql LIKE '%\"Call\"%'",
                                                                  {s.tabelle}))
                        log->exec("DROP INDEX " + zv::sqlite::quoteIdentifier(name));
                    s.tabelle.clear();
                }
            };
            return std::make_unique<Fenster>(*this);
        }
    } sperre;
    sperre.tabelle = logTabelle();
    zv::seams::install(&sperre);
    dialog(pfad, {{"CALL", "CALL"}, {"QSO_DATE", "QSO_DATE"}, {"TIME_ON", "TIME_ON"}, {"FREQ", "FREQ"}, {"MODE", "MODE"}},
           false);
    zvtest::messages().expect(MessageKind::Error, false, logTabelle());
    zvtest::messages().expect(MessageKind::Error, false, "no record was stored");
    ctrl->btnadifimportClick();
    zv::seams::install(&zvtest::progress());
    EXPECT_TRUE(sperre.tabelle.empty()) << "the run reached its first step";
    EXPECT_EQ(zvtest::messages().seen.size(), 2u);
    EXPECT_NE(notiz().find("1 (ZZ1AA)"), std::string::npos) << notiz();
    EXPECT_EQ(qsos().size(), 3u);
    EXPECT_EQ(ctrl->wagQSO, 0);
}

// A file at least as long as the log is stored with the log's indexes put off and built
// at the run's end. When that build fails, the whole run goes back and the log keeps the
// indexes it had; the next run stores its records with every index.
TEST_F(AdifImport, IndexesPutOffForTheRunAreBuiltAtItsEndOrTheRunGoesBack) {
    oeffne('j');
    const std::string pfad = datei("<EOH>"
                                   "<CALL:5>ZZ1AA <QSO_DATE:8>20210501 <TIME_ON:4>1201 <FREQ:7>144.300 <MODE:2>CW <EOR>"
                                   "<CALL:5>ZZ2BB <QSO_DATE:8>20210501 <TIME_ON:4>1202 <FREQ:7>144.300 <MODE:2>CW <EOR>");
    const Zuordnung felder = {
        {"CALL", "CALL"}, {"QSO_DATE", "QSO_DATE"}, {"TIME_ON", "TIME_ON"}, {"FREQ", "FREQ"}, {"MODE", "MODE"}};
    auto indexe = [&] {
        return zvtest::zeilen(eTreiberTabUserContest,
                              "SELECT name, sql FROM sqlite_master WHERE type='index' AND tbl_name=?1 ORDER BY name",
                              {logTabelle()});
    };
    const std::vector<std::string> vorher = indexe();
    ASSERT_GT(vorher.size(), 10u);

    // At the run's first progress step (its indexes are off by then) a table of one
    // index's name is made in the run's transaction: it stands in the way of the build.
    struct Sperre : zv::seams::Progress, zv::seams::ProgressWindow {
        std::string name;
        std::unique_ptr<zv::seams::ProgressWindow> open(const zv::seams::ProgressRequest&) override {
            struct Fenster : zv::seams::ProgressWindow {
                Sperre& s;
                explicit Fenster(Sperre& x) : s(x) {}
                void update(const std::string& l, int p, bool& a, int m) override { s.update(l, p, a, m); }
            };
            return std::make_unique<Fenster>(*this);
        }
        void update(const std::string&, int, bool& abbruch, int) override {
            abbruch = false;
            if (name.empty()) return;
            SQLiteDriverListe().Connection(eTreiberTabUserContest)->exec("CREATE TABLE " + zv::sqlite::quoteIdentifier(name) + " (x)");
            name.clear();
        }
    } sperre;
    sperre.name = logTabelle() + "_index17";
    zv::seams::install(&sperre);
    dialog(pfad, felder, false);
    zvtest::messages().expect(MessageKind::Error, false, "already");
    zvtest::messages().expect(MessageKind::Error, false, "no record was stored");
    ctrl->btnadifimportClick();
    zv::seams::install(&zvtest::progress());
    EXPECT_TRUE(sperre.name.empty()) << "the run reached its first step";
    EXPECT_TRUE(qsos().empty()) << "the records go back with the failed build";
    EXPECT_EQ(indexe(), vorher);
    EXPECT_EQ(ctrl->wagQSO, 0);

    importiere(pfad, felder, false);
    EXPECT_EQ(notiz(), "2 records imported");
    EXPECT_EQ(qsos().size(), 2u);
    EXPECT_EQ(indexe(), vorher);
}

// ---- the run against the record-by-record path --------------------------------------------

// Everything of the engine a user sees after an import, and the stored rows, as text.
std::string Zustand(const TContestLogCtrl& c, const std::vector<TContLog>& log) {
    std::string s;
    auto zahl = [&s](const char* name, std::int64_t n) { s += std::string(name) + "=" + std::to_string(n) + " "; };
    for (const TContLog& q : log) {
        s += q.CALL.str() + "|" + std::to_string(q.Datum) + "|" + std::to_string(q.Zeit) + "|" +
             std::string(1, static_cast<char>(q.Bandcode)) + "|" + q.Mode.str() + "|" + std::to_string(q.freq) + "|" +
             TContestFkt::GetRSTs(q) + "|" + TContestFkt::GetRSTr(q) + "|" + q.LOC.str() + "|" + q.DXCC.str() + "|" +
             q.CMulti.str() + "|" + q.cmulti2.str() + "|" + q.Call2.str() + "|" + q.Land.str() + "|" +
             std::to_string(q.km) + "|" + std::to_string(q.Pkt) + "|" + std::to_string(q.istdoppelt) + "|" +
             std::to_string(q.wagNummer) + "|" + std::to_string(q.wagBandNr) + "|" + std::to_string(q.wagBandNrIntern) +
             "|" + std::to_string(q.modenr) + "\n";
    }
    zahl("wagPunkte", c.wagPunkte);
    zahl("wagMulti", c.wagMulti);
    zahl("wagQSO", c.wagQSO);
    zahl("wagQSOBand", c.wagQSOBand);
    zahl("MaxNr", c.MaxNr);
    zahl("aktwagnummer", c.aktwagnummer);
    zahl("aktwagbandnr", c.aktwagbandnr);
    zahl("aktmodenr", c.aktmodenr);
    zahl("score", c.panelScore);
    s += std::string("band=") + c.aktBand + " mode=" + c.aktMode + " last=" + c.lastmulti + "\n";
    for (std::size_t b = 1; b <= 255; ++b)
        if (c.arrPunkte[b] || c.arrQSO[b] || c.arrMulties[b])
            s += std::to_string(b) + ":" + std::to_string(c.arrPunkte[b]) + "/" + std::to_string(c.arrQSO[b]) + "/" +
                 std::to_string(c.arrMulties[b]) + " ";
    s += "\n";
    for (std::size_t i = 0; i < c.Multies->size(); ++i)
        if (!(*c.Multies)[i].s.empty() || (*c.Multies)[i].si) s += std::to_string(i) + ":" + (*c.Multies)[i].s.str() + "/" + std::to_string((*c.Multies)[i].si) + " ";
    s += "\n";
    for (std::size_t art = 1; art <= 22; ++art) s += c.NeuMulties[art] + ",";
    s += "\n";
    for (std::size_t f = 0; f < kAnzahlFelder; ++f) s += c.modell.text(static_cast<TFeld>(f)) + "|";
    s += "\n";
    for (const TStripLabel& l : c.modell.strip)
        if (!l.caption.empty() && l.caption != ".") s += l.caption + "/" + std::to_string(static_cast<int>(l.fontColor)) + " ";
    return s;
}

// The run keeps the multiplier table and the drawing for its end and writes the call book
// through one handle; the same records one by one outside a run, each save with its full
// entry reset, give the same rows, tallies, table, strip and entry. A mixed file: new and
// met DXCC multipliers, duplicates refused after the check, a record without a call, a
// mode refusal, a band change, and a refused duplicate as the last record.
TEST_F(AdifImport, RunEndsAsTheRecordsOneByOne) {
    const std::string pfad = datei(
        "<EOH>"
        "<CALL:5>F5AAA <MODE:2>CW <FREQ:7>144.300 <QSO_DATE:8>20210501 <TIME_ON:4>1201 <GRIDSQUARE:6>JN18EU <EOR>"
        "<CALL:5>I1ABC <MODE:2>CW <FREQ:7>144.300 <QSO_DATE:8>20210501 <TIME_ON:4>1202 <EOR>"
        "<CALL:5>F6XYZ <MODE:2>CW <FREQ:7>144.300 <QSO_DATE:8>20210501 <TIME_ON:4>1203 <GRIDSQUARE:6>JN03QQ <EOR>"
        "<CALL:5>F5AAA <MODE:2>CW <FREQ:7>144.300 <QSO_DATE:8>20210501 <TIME_ON:4>1204 <EOR>"
        "<MODE:2>CW <FREQ:7>144.300 <QSO_DATE:8>20210501 <TIME_ON:4>1205 <EOR>"
        "<CALL:6>EA8ABC <MODE:4>RTTY <FREQ:7>144.300 <QSO_DATE:8>20210501 <TIME_ON:4>1206 <EOR>"
        "<CALL:6>EA8ABC <MODE:2>CW <FREQ:6>50.100 <QSO_DATE:8>20210501 <TIME_ON:4>1207 <EOR>"
        "<CALL:5>F5AAA <MODE:2>CW <FREQ:6>50.100 <QSO_DATE:8>20210501 <TIME_ON:4>1208 <EOR>"
        "<CALL:5>F5AAA <MODE:2>CW <FREQ:6>50.100 <QSO_DATE:8>20210501 <TIME_ON:4>1209 <EOR>"
        "<CALL:6>UA3ABC <MODE:2>CW <FREQ:7>144.300 <QSO_DATE:8>20210501 <TIME_ON:4>1210 <EOR>"
        "<CALL:5>I1ABC <MODE:2>CW <FREQ:7>144.300 <QSO_DATE:8>20210501 <TIME_ON:4>1211 <EOR>");
    const Zuordnung z = {{"CALL", "CALL"}, {"MODE", "MODE"}, {"FREQ", "FREQ"}, {"QSO_DATE", "QSO_DATE"},
                         {"TIME_ON", "TIME_ON"}, {"LOC", "GRIDSQUARE"}};
    auto oeffneMitMultis = [&] {
        oeffne('j');
        dxccMultisAufZweiBaendern();
        ctrl->ZaehleAktMulties(true);
    };
    // The record without a call takes none from the refused dupe before it: it is refused
    // for its missing call. No refused record warns on its own.
    oeffneMitMultis();
    importiere(pfad, z);
    EXPECT_EQ(notiz(), "6 records imported\r\n5 records not imported: 3 dupes, 1 without a valid call, 1 with a missing "
                       "or wrong mode");
    const std::string lauf = Zustand(*ctrl, qsos());

    // The same dialog, then each record through the run's steps on its own.
    oeffneMitMultis();
    dialog(pfad, z, true);
    TContestAdifimportCtrl gewaehlt;
    gewaehlt.Init(nullptr, ctrl->ContestRec);
    ASSERT_TRUE(gewaehlt.Execute());
    TAdifImportLauf einzeln(*ctrl);
    for (std::size_t i = 0; i < gewaehlt.tsadifdatei->size(); ++i)
        (void)einzeln.Satz(gewaehlt.tsadiffelder, true, (*gewaehlt.tsadifdatei)[i]);
    EXPECT_EQ(Zustand(*ctrl, qsos()), lauf);
    EXPECT_EQ(qsos().size(), 6u);
}

// ---- round trip: the ADIF writer's file back into a fresh logbook ------------------------

struct NurMemo : TContestFenster {
    std::int32_t ZeigeContestKonfiguration(std::uint8_t, bool, char, TdbContest&, TdbContest&) override { return 0; }
    void StarteContestLogStd(zv::vcl::TForm*, std::int32_t, TContestRec*, TdbContest&, TdbContest&) override {}
    bool EingabeMemo(const TMemoAufruf&, TFensterPlatz*) override { return true; }
};

TEST_F(AdifImport, ExportedLogComesBackIntoAFreshLogbook) {
    NurMemo memo;
    InstalliereContestFenster(&memo);
    for (const bool nurRapport : {true, false}) {
        SCOPED_TRACE(nurRapport ? "reports only" : "whole exchange");
        oeffne('j');
        struct Eingabe {
            const char* call;
            int minute;
            const char* rapport;
            const char* loc;
        };
        for (const Eingabe& e : {Eingabe{"ZZ7QT", 5, "579", "JO62QM"}, Eingabe{"OK1XYZ", 17, "599", "JO70FD"},
                                 Eingabe{"DL1ABC", 42, "559", "JO31LK"}}) {
            uhr.time = {2024, 6, 15, 12, e.minute, 0, 0};
            ctrl->timerzeitTimer();
            ctrl->SetzeText(TFeld::eCall, e.call);
            ctrl->SetzeText(TFeld::eRSTs1, "599");
            ctrl->SetzeText(TFeld::eRSTr1, e.rapport);
            ctrl->SetzeText(TFeld::eRSTr2, e.loc);
            ASSERT_TRUE(ctrl->btnSpeichernaClick(TSpeicherAnlass::Knopf));
        }
        const std::vector<TContLog> vorher = qsos();
        ASSERT_EQ(vorher.size(), 3u);

        const std::string pfad = dir.file(nurRapport ? "rapport.adi" : "ganz.adi");
        zvtest::messages().expect(MessageKind::Notice, false, "In the following dialog, specify");
        zvtest::fileDialogs().expectFile(pfad);
        zvtest::messages().expect(MessageKind::Question, nurRapport, "report (RS(T))");
        zvtest::messages().expect(MessageKind::Notice, false, "File was created");
        DruckeContestJob(eDruckContest_ADIF, ctrl->ContestRec, *kopf, *kopfZus);

        oeffne('j');
        Zuordnung z = kNachName;
        z.push_back({"BAND", "BAND"});
        if (nurRapport) z = {{"CALL", "CALL"}, {"QSO_DATE", "QSO_DATE"}, {"TIME_ON", "TIME_ON"},
                             {"RST_SENT", "RST_SENT"}, {"RST_RCVD", "RST_RCVD"}, {"FREQ", "FREQ"},
                             {"MODE", "MODE"}, {"BAND", "BAND"}, {"LOC", "GRIDSQUARE"}};
        importiere(pfad, z);
        EXPECT_EQ(notiz(), "3 records imported");
        const std::vector<TContLog> nachher = qsos();
        ASSERT_EQ(nachher.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) {
            const TContLog &a = vorher[i], &b = nachher[i];
            SCOPED_TRACE(a.CALL.str());
            EXPECT_EQ(b.CALL.str(), a.CALL.str());
            EXPECT_EQ(static_cast<int>(b.Datum), static_cast<int>(a.Datum));
            EXPECT_EQ(static_cast<int>(b.Zeit), static_cast<int>(a.Zeit));
            EXPECT_EQ(static_cast<char>(b.Bandcode), static_cast<char>(a.Bandcode));
            EXPECT_EQ(b.Mode.str(), a.Mode.str());
            EXPECT_FLOAT_EQ(static_cast<float>(b.freq), static_cast<float>(a.freq));
            EXPECT_EQ(TContestFkt::GetRSTs(b), TContestFkt::GetRSTs(a));
            EXPECT_EQ(TContestFkt::GetRSTr(b), TContestFkt::GetRSTr(a));
            EXPECT_EQ(b.LOC.str(), a.LOC.str());
            EXPECT_EQ(static_cast<int>(b.km), static_cast<int>(a.km));
            EXPECT_EQ(static_cast<int>(b.Pkt), static_cast<int>(a.Pkt));
            EXPECT_EQ(b.Land.str(), a.Land.str());
        }
    }
    InstalliereContestFenster(nullptr);
}

} // namespace
