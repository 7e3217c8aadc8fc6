// An ADIF import whose records lie on the contest's bands and off them: a QSO stored on a
// band the contest does not have (by the import without the band check) is kept in the
// log but scores no points and counts in no total; the panel, the band row, the strip,
// the recount, the closing dialog, the reopened log and every file claim the same QSOs
// and points, and the whole-log files hold every QSO. The import's notice counts every record under its true
// reason, and a listener log takes the second call from the file.
#include "adif_dialog.h"
#include "output/format_checks.h"
#include "konfig_abschluss.h"
#include "logentry_fixture.h"

#include "app/adifimport.h"
#include "app/contestadifimport.h"
#include "base/strings.h"
#include "reference/bands.h"
#include "base/texttable.h"
#include "contest/contestfenster.h"
#include "output/ausgabefenster.h"
#include "output/jobrun.h"
#include "output/textformat.h"
#include "support/seam_guard.h"
#include "support/zahlen.h"

#include <fstream>
#include <map>
#include <regex>
#include <sstream>

using apptest::LogFenster;
using zv::seams::MessageKind;

namespace {

using Zuordnung = std::vector<std::pair<std::string, std::string>>; // log field, file field

const Zuordnung kFelder = {{"CALL", "CALL"}, {"QSO_DATE", "QSO_DATE"}, {"TIME_ON", "TIME_ON"},
                           {"RST_SENT", "RST_SENT"}, {"RST_RCVD", "RST_RCVD"}, {"BAND", "BAND"},
                           {"FREQ", "FREQ"}, {"MODE", "MODE"}, {"LOC", "GRIDSQUARE"}};

// A record of the file: the fields given, empty ones left out.
std::string satz(const std::vector<std::pair<const char*, std::string>>& felder) {
    std::string s;
    for (const auto& [name, wert] : felder)
        if (!wert.empty()) s += "<" + std::string(name) + ":" + std::to_string(wert.size()) + ">" + wert + " ";
    return s + "<EOR>\n";
}

// The memo after a file job is not shown; the EDI participant dialog confirms its presets.
struct Fenster : TContestFenster {
    std::int32_t ZeigeContestKonfiguration(std::uint8_t, bool, char, TdbContest&, TdbContest&) override { return 0; }
    void StarteContestLogStd(zv::vcl::TForm*, std::int32_t, TContestRec*, TdbContest&, TdbContest&) override {}
    bool EingabeMemo(const TMemoAufruf&, TFensterPlatz*) override { return true; }
};
struct Teilnehmer : TAusgabeFenster {
    bool Uhfteilnehmer(TUhfTeilnehmerDaten&) override { return true; }
};

std::vector<std::string> zeilenVon(const std::string& t) {
    std::vector<std::string> r;
    std::istringstream s(t);
    for (std::string z; std::getline(s, z);) {
        if (!z.empty() && z.back() == '\r') z.pop_back();
        r.push_back(z);
    }
    return r;
}

struct ImportBaender : LogFenster {
    Fenster fenster;
    Teilnehmer teilnehmer;
    void SetUp() override {
        LogFenster::SetUp();
        InstalliereContestFenster(&fenster);
        InstalliereAusgabeFenster(&teilnehmer);
    }
    void TearDown() override {
        InstalliereAdifImportDialog({});
        InstalliereAusgabeFenster(nullptr);
        InstalliereContestFenster(nullptr);
        LogFenster::TearDown();
    }
    // The file imported through the dialog with the fields assigned that the file has,
    // the check box as given, "Start"; answers the notice.
    std::string importiere(const std::string& saetze, bool check, const Zuordnung& z = kFelder) {
        const std::string pfad = dir.file("import.adi");
        std::ofstream(pfad, std::ios::binary) << "<ADIF_VER:5>3.1.4 <EOH>\n" << saetze;
        InstalliereAdifImportDialog([pfad, check, z](zv::vcl::TComponent*, TContestAdifimportCtrl& c, TAdifZuordnung& m) {
            m.DateiGewaehlt(c, pfad);
            zvtest::ordneZu(m, z); // a field the file lacks is passed over
            m.keinCheck = !check;
            return true;
        });
        // The warnings of the entry check on the way are recorded, not scripted.
        zvtest::AlleMeldungen alle;
        zv::seams::install(&alle);
        ctrl->btnadifimportClick();
        zv::seams::install(&zvtest::messages());
        std::string notiz;
        for (const zv::seams::MessageRequest& m : alle.seen)
            if (m.kind == MessageKind::Notice) {
                EXPECT_TRUE(notiz.empty()) << "a second notice: " << m.text;
                notiz = m.text;
            }
        return notiz;
    }
    // The stored QSOs as "CALL/band code/points".
    std::vector<std::string> log() const {
        std::vector<std::string> r;
        for (const TContLog& q : qsos())
            r.push_back(q.CALL.str() + "/" + std::string(1, static_cast<char>(q.Bandcode)) + "/" + std::to_string(q.Pkt));
        return r;
    }
    // The text of file job `job` (extension ext) of the open log.
    std::string datei(enumDruckContest job, const char* ext) {
        const std::string pfad = dir.file(std::string("log.") + ext);
        zvtest::messages().expect(MessageKind::Notice, false, "In the following dialog, specify");
        zvtest::fileDialogs().expectFile(pfad);
        if (job == eDruckContest_ADIF) zvtest::messages().expect(MessageKind::Question, true);
        if (job != eDruckContest_ELogDeckblatt) zvtest::messages().expect(MessageKind::Notice, false, "File was created");
        DruckeContestJob(job, ctrl->ContestRec, *kopf, *kopfZus);
        EXPECT_TRUE(zvtest::messages().allUsed());
        std::ifstream f(pfad, std::ios::binary);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }
};

// The meteor-scatter sprint (kind 'j', 2 m only) takes a file without the mode and band
// check: two records on 2 m (one by its FREQ, one by its BAND) and three on 80 m, 40 m and
// 20 m. All five are stored; the three off the contest's band score 0 and count nowhere,
// and the notice says so. Panel, band row, strip, recount, closing dialog, reopened log
// and every file claim the two QSOs on 2 m and their points. The whole-log files hold all
// five QSOs, the three with 0 points, so that each points column adds up to the claimed
// score; the band log, the EDI file (the log of one band) and the cover sheet name only the two.
TEST_F(ImportBaender, RecordsOnBandsTheContestLacksCountNowhereAndGoIntoTheWholeLogFilesWithNoPoints) {
    ASSERT_NO_FATAL_FAILURE(oeffne('j', [](TContestKopf& k) {
        k.Call = "DK0ZZ";
        k.Teilnahmeart = 1;
    }));
    const char* datum = "20240615";
    auto rec = [&](const char* call, const char* zeit, const char* band, const char* freq, const char* loc) {
        return satz({{"CALL", call}, {"QSO_DATE", datum}, {"TIME_ON", zeit}, {"BAND", band}, {"FREQ", freq},
                     {"MODE", "CW"}, {"RST_SENT", "599"}, {"RST_RCVD", "579"}, {"GRIDSQUARE", loc}});
    };
    const std::string saetze = rec("OK1KHL", "0610", "", "144.300", "JO70FD") + rec("DL1ABC", "0611", "80M", "", "JO62QM") +
                               rec("G4ASR", "0612", "2M", "", "IO91HP") + rec("SM5ABC", "0613", "", "7.020", "JP90XX") +
                               rec("F5CC", "0614", "20M", "14.020", "JN18CC");
    EXPECT_EQ(importiere(saetze, false),
              "5 records imported\r\n3 of them on a band the contest does not have: they count nowhere until the QSO "
              "correction list gives them a band of the contest; the files of the whole log hold them with 0 points");
    const std::vector<TContLog> gespeichert = qsos();
    ASSERT_EQ(gespeichert.size(), 5u);
    std::int64_t P = 0;
    std::vector<std::string> baender;
    for (const TContLog& q : gespeichert) {
        baender.push_back(q.CALL.str() + "/" + std::string(1, static_cast<char>(q.Bandcode)));
        if (q.Bandcode == 'k') {
            EXPECT_GT(static_cast<int>(q.Pkt), 0) << q.CALL.str();
            P += q.Pkt;
        } else {
            EXPECT_EQ(static_cast<int>(q.Pkt), 0) << q.CALL.str();
        }
    }
    EXPECT_EQ(baender, (std::vector<std::string>{"OK1KHL/k", "DL1ABC/b", "G4ASR/k", "SM5ABC/c", "F5CC/e"}));
    const std::string Ps = std::to_string(P);

    // Panel (totals and the 2 m row) and strip: two QSOs, P points.
    const auto panel = [&](const char* wann) {
        SCOPED_TRACE(wann);
        ctrl->AktualisiereMultiesUndPunkteImEditor(true);
        EXPECT_EQ(ctrl->panelQSO, 2);
        EXPECT_EQ(ctrl->panelPunkte, P);
        EXPECT_EQ(ctrl->panelScore, P);
        EXPECT_EQ(label("Label28"), "2 QSO");
        EXPECT_EQ(ausgabe::Trim(label("Label21")), Ps + " " + TextUebersetzen("Pkt."));
        EXPECT_EQ(ausgabe::Trim(label("leQSO1")), "2");
        EXPECT_EQ(ausgabe::Trim(label("lePunkte1")), Ps);
        EXPECT_EQ(ctrl->aktBand, 'k');
        EXPECT_EQ(ausgabe::Trim(label("lPunkte_")), Ps);
        EXPECT_EQ(ausgabe::Trim(label("lqso_")), "2");
        std::int64_t slots = 0;
        for (std::size_t b = 1; b <= 255; ++b)
            if (b != 'k') slots += ctrl->arrPunkte[b] + ctrl->arrQSO[b] + ctrl->arrMulties[b];
        EXPECT_EQ(slots, 0);
    };
    panel("after the import");
    ctrl->ZaehleAktMulties(true);
    panel("recounted");

    // Closed: the header tallies and the closing dialog.
    ASSERT_TRUE(ctrl->Schliesse());
    const TContestKopfZus zus = kopfZus->getRecKopfZus();
    EXPECT_EQ(zus.datzusQSO[0], 2);
    EXPECT_EQ(zus.datzusPunkte[0], P);
    std::int64_t rest = 0;
    for (std::size_t i = 1; i < 100; ++i) rest += zus.datzusQSO[i] + zus.datzusPunkte[i];
    EXPECT_EQ(rest, 0);
    {
        const konfigtest::TAbschlussTabelle a = konfigtest::AbschlussTabelle(*kopf, *kopfZus, 'j');
        EXPECT_EQ(a.qsoTotal, "2 QSO");
        EXPECT_EQ(ausgabe::Trim(a.qso[0]), "2");
        EXPECT_EQ(ausgabe::Trim(a.punkte[0]), Ps);
        EXPECT_NE(a.gesamt.find(Ps), std::string::npos) << a.gesamt;
    }
    ASSERT_NO_FATAL_FAILURE(oeffneWieder());
    panel("reopened");
    EXPECT_EQ(log().size(), 5u);

    // Every file claims the two QSOs on 2 m and their points. The whole-log files hold all
    // five QSOs, those off the band with 0 points; the band log and the cover sheet only
    // the two.
    const std::vector<std::string> zwei = {"OK1KHL", "G4ASR"};
    const std::vector<std::string> fuenf = {"OK1KHL", "DL1ABC", "G4ASR", "SM5ABC", "F5CC"};
    const std::regex listenZeile(R"(^\s*\d+ \d{6} \d{4} )");
    const std::regex ptsFeld(R"(<PTS:\d+>(\d+))");
    struct Job {
        enumDruckContest job;
        const char* ext;
    };
    for (const Job& j : {Job{eDruckContest_EGesamt, "TXT"}, Job{eDruckContest_ELogDeckblatt, "SUM"},
                         Job{eDruckContest_EListe, "ALL"}, Job{eDruckContest_EBandliste, "BND"},
                         Job{eDruckContest_CSV, "CSV"}, Job{eDruckContest_ADIF, "ADI"},
                         Job{eDruckContest_Cabrillo, "CBR"}, Job{eDruckContest_STF, "STF"},
                         Job{eDruckContest_EDI, "EDI"}}) {
        SCOPED_TRACE(j.ext);
        const std::string t = datei(j.job, j.ext);
        ASSERT_FALSE(t.empty());
        std::vector<std::string> gefunden;
        for (const std::string& call : fuenf)
            if (t.find(call) != std::string::npos) gefunden.push_back(call);
        // The cover sheet holds no QSO; the band log and the EDI file (the log of one band)
        // only those of the contest's band.
        const bool ganzesLog = j.job != eDruckContest_ELogDeckblatt && j.job != eDruckContest_EBandliste &&
                               j.job != eDruckContest_EDI;
        if (j.job == eDruckContest_ELogDeckblatt) {
            EXPECT_TRUE(gefunden.empty()) << t;
        } else {
            EXPECT_EQ(gefunden, ganzesLog ? fuenf : zwei) << t;
        }
        const std::vector<std::string> z = zeilenVon(t);
        std::int64_t n = 0, pts = 0;
        switch (j.job) {
        case eDruckContest_EGesamt:
        case eDruckContest_EListe:
        case eDruckContest_EBandliste:
            for (const std::string& s : z)
                if (std::regex_search(s, listenZeile)) {
                    ++n;
                    pts += std::stoll(s.substr(s.find_last_of(' ') + 1));
                }
            EXPECT_EQ(n, ganzesLog ? 5 : 2) << t;
            EXPECT_EQ(pts, P) << t;
            if (j.job != eDruckContest_EBandliste) {
                EXPECT_NE(t.find(ausgabe::Rechts(Ps, 7) + " " + TextUebersetzen("Punkte") + "\r\n"), std::string::npos) << t;
            }
            if (j.job == eDruckContest_EBandliste) break;
            [[fallthrough]];
        case eDruckContest_ELogDeckblatt:
            // The sprint's cover sheet claims its score in a line of its own.
            if (j.job != eDruckContest_EListe) {
                EXPECT_NE(t.find("Claimed score:  " + Ps + " Points"), std::string::npos) << t;
            }
            break;
        case eDruckContest_CSV:
            ASSERT_EQ(z.size(), 6u) << t;
            for (std::size_t i = 1; i < z.size(); ++i) pts += std::stoll(z[i].substr(z[i].rfind(';') + 1));
            EXPECT_EQ(pts, P);
            break;
        case eDruckContest_ADIF: {
            // Read back by the strict reader: every record.
            int gelesen = 0;
            EXPECT_EQ(formatcheck::Adif(dir.file("log.ADI"), gelesen), std::vector<std::string>{});
            EXPECT_EQ(gelesen, 5);
            for (std::size_t i = t.find("<EOR>"); i != std::string::npos; i = t.find("<EOR>", i + 1)) ++n;
            for (auto it = std::sregex_iterator(t.begin(), t.end(), ptsFeld); it != std::sregex_iterator(); ++it)
                pts += std::stoll((*it)[1].str());
            EXPECT_EQ(n, 5);
            EXPECT_EQ(pts, P);
            for (const char* band : {"<BAND:3>80m ", "<BAND:3>40m ", "<BAND:3>20m "})
                EXPECT_NE(t.find(band), std::string::npos) << band;
            break;
        }
        case eDruckContest_Cabrillo:
            for (const std::string& s : z) n += s.rfind("QSO: ", 0) == 0 ? 1 : 0;
            EXPECT_EQ(n, 5);
            EXPECT_EQ(formatcheck::Cabrillo(t, {2, 2}), std::vector<std::string>{});
            EXPECT_NE(t.find("CLAIMED-SCORE: " + Ps + "\r\n"), std::string::npos) << t;
            break;
        case eDruckContest_STF:
            EXPECT_NE(t.find("CLAIMEDQSO   2\r\n"), std::string::npos) << t;
            EXPECT_NE(t.find("CLAIMEDPTS   " + Ps + "\r\n"), std::string::npos) << t;
            break;
        case eDruckContest_EDI:
            EXPECT_EQ(formatcheck::Edi(t), std::vector<std::string>{});
            EXPECT_NE(t.find("CQSOs=2;1\r\n"), std::string::npos) << t;
            EXPECT_NE(t.find("CQSOP=" + Ps + "\r\n"), std::string::npos) << t;
            EXPECT_NE(t.find("[QSORecords;2]\r\n"), std::string::npos) << t;
            break;
        default: break;
        }
    }
}

} // namespace

namespace {

// A listener log (kind 'n', category 2: 80 m, a listener's second call): the second call
// of each record comes from the file's CALL_WKD, the field the ADIF writer keeps it in;
// a record without one is refused for that, each refusal under its own reason.
TEST_F(ImportBaender, AListenerLogTakesTheSecondCallFromCallWkd) {
    ASSERT_NO_FATAL_FAILURE(oeffne('n', [](TContestKopf& k) {
        k.Call = "DK0ZZ";
        k.Teilnahmeart = 2;
    }));
    ASSERT_TRUE(ctrl->ContestRec.SWLMode);
    auto rec = [](const char* call, const char* zeit, const char* wkd) {
        return satz({{"CALL", call}, {"QSO_DATE", "20240615"}, {"TIME_ON", zeit}, {"BAND", "80M"}, {"MODE", "SSB"},
                     {"RST_SENT", "59"}, {"RST_RCVD", "57"}, {"CALL_WKD", wkd}});
    };
    EXPECT_EQ(importiere(rec("DL1ABC", "0610", "DL2XYZ") + rec("DL3CCC", "0611", "") + rec("DL4DDD", "0612", "OK1KHL") +
                             rec("", "0613", "DL2XYZ") + rec("DL1ABC", "0614", "DL5EEE"),
                         true),
              "2 records imported\r\n3 records not imported: 1 dupe, 1 without a valid call, 1 without the second "
              "call a listener log needs (ADIF field CALL_WKD)");
    std::vector<std::string> log;
    for (const TContLog& q : qsos()) log.push_back(q.CALL.str() + "/" + q.Call2.str());
    EXPECT_EQ(log, (std::vector<std::string>{"DL1ABC/DL2XYZ", "DL4DDD/OK1KHL"}));

    // The log's own ADIF file comes back whole into a fresh listener log.
    const std::string adi = datei(eDruckContest_ADIF, "ADI");
    EXPECT_NE(adi.find("<CALL_WKD:6>DL2XYZ"), std::string::npos) << adi;
    ASSERT_NO_FATAL_FAILURE(oeffne('n', [](TContestKopf& k) {
        k.Call = "DK0ZZ";
        k.Teilnahmeart = 2;
    }));
    EXPECT_EQ(importiere(adi.substr(adi.find("<EOH>") + 5), true), "2 records imported");
    std::vector<std::string> wieder;
    for (const TContLog& q : qsos()) wieder.push_back(q.CALL.str() + "/" + q.Call2.str());
    EXPECT_EQ(wieder, log);
}

// A listener log's file with the sent exchange in STX_STRING, STX or a long RST_SENT, the
// received one in SRX, assigned in the dialog as a user drags them across (CALL_WKD has no
// entry of its own there: it is read under its own name). The sent exchange never becomes
// the second call: a record with CALL_WKD keeps it, one without is refused for that. In
// each listener category of kind 'n' (80 m, 2 m, 70 cm).
TEST_F(ImportBaender, AListenersSentExchangeNeverBecomesTheSecondCall) {
    Zuordnung felder = kFelder;
    for (const char* f : {"STX_STRING", "STX", "SRX"}) felder.emplace_back(f, f);
    for (const auto& [kategorie, band] : {std::pair{2, "80M"}, std::pair{5, "2M"}, std::pair{6, "70CM"}}) {
        SCOPED_TRACE(band);
        ASSERT_NO_FATAL_FAILURE(oeffne('n', [k = kategorie](TContestKopf& kk) {
            kk.Call = "DK0ZZ";
            kk.Teilnahmeart = static_cast<std::uint8_t>(k);
        }));
        ASSERT_TRUE(ctrl->ContestRec.SWLMode);
        auto rec = [&](const char* call, const char* zeit, const char* gesendet, const char* stxString, const char* stx,
                       const char* wkd) {
            return satz({{"CALL", call}, {"QSO_DATE", "20240615"}, {"TIME_ON", zeit}, {"BAND", band}, {"MODE", "SSB"},
                         {"RST_SENT", gesendet}, {"STX_STRING", stxString}, {"STX", stx}, {"RST_RCVD", "57"},
                         {"SRX", "0042"}, {"CALL_WKD", wkd}});
        };
        const std::string saetze =
            rec("DL1ABC", "0610", "59", "0001", "", "DK7AB") + rec("DL2BBB", "0611", "59", "", "0002", "") +
            rec("DL3CCC", "0612", "5990003", "", "", "OK1KHL") + rec("DL4DDD", "0613", "5990004", "", "", "");
        EXPECT_EQ(importiere(saetze, true, felder),
                  "2 records imported\r\n2 records not imported: 2 without the second call a listener log needs "
                  "(ADIF field CALL_WKD)");
        std::vector<std::string> log;
        for (const TContLog& q : qsos())
            log.push_back(q.CALL.str() + "/" + q.Call2.str() + "/" + TContestFkt::GetRSTr(q));
        EXPECT_EQ(log, (std::vector<std::string>{"DL1ABC/DK7AB/59 0001", "DL3CCC/OK1KHL/59 0003"}));
    }
}

using NavalDeckblatt = ImportBaender;

// Kind 'i' (member numbers counted once in the contest), QSOs stored without the log
// window (they carry no mark of a new multiplier): the cover sheet's per-band rows count
// the multipliers by the rule of its sum row and final score, each number once, on the
// band of the QSO that claims it, so the rows add up to the total.
TEST_F(NavalDeckblatt, PerBandMultiplierRowsAddUpToTheTotal) {
    ASSERT_NO_FATAL_FAILURE(oeffne('i', [](TContestKopf& k) {
        k.Call = "DK0ZZ";
        k.Teilnahmeart = 1;
    }));
    struct Q {
        const char* call;
        char band;
        const char* nr;
    };
    std::int32_t zeit = 3600;
    for (const Q& x : {Q{"DL1AA", 'b', "MF1"}, Q{"OK1BB", 'c', "MF2"}, Q{"F5CC", 'b', "MF1"}, Q{"G4DD", 'c', "MF3"}}) {
        TContLog q{};
        q.CALL = x.call;
        q.Bandcode = x.band;
        q.Mode = "CW";
        q.Datum = apptest::k15Jun2024;
        q.Zeit = zeit += 60;
        q.Call2 = x.nr;
        TContestFkt::SetRSTs("599MF9", q);
        TContestFkt::SetRSTr(std::string("599") + x.nr, q);
        ASSERT_NO_FATAL_FAILURE(speichereDirekt(q));
    }
    for (const TContLog& q : qsos()) ASSERT_TRUE(q.CMulti.empty());
    ctrl->ZaehleAktMulties(true);
    EXPECT_EQ(ctrl->panelMulti, 3);
    ASSERT_TRUE(ctrl->Schliesse());
    ASSERT_NO_FATAL_FAILURE(oeffneWieder());

    const std::string t = datei(eDruckContest_ELogDeckblatt, "SUM");
    std::map<std::string, std::vector<std::int64_t>> zeilen;
    for (const std::string& z : zeilenVon(t)) {
        // A row: 10 blanks, the band or the sum's word padded to 8, then the numbers.
        if (z.size() < 5 + 18 || z.compare(0, 15, std::string(15, ' ')) != 0) continue;
        const std::string name = ausgabe::Trim(z.substr(15, 8));
        if (name == "80 m" || name == "40 m" || name == "20 m" || name == "15 m" || name == "10 m")
            zeilen[name] = zvtest::zahlenIn(z.substr(23));
        else if (name == TextUebersetzen("Summe"))
            zeilen["Summe"] = zvtest::zahlenIn(z.substr(23));
    }
    ASSERT_EQ(zeilen.size(), 6u) << t;
    EXPECT_EQ(zeilen["80 m"].at(0), 2);
    EXPECT_EQ(zeilen["40 m"].at(0), 2);
    EXPECT_EQ(zeilen["80 m"].at(2), 1) << t; // MF1
    EXPECT_EQ(zeilen["40 m"].at(2), 2) << t; // MF2, MF3
    std::int64_t multi = 0;
    for (const char* b : {"80 m", "40 m", "20 m", "15 m", "10 m"}) multi += zeilen[b].at(2);
    EXPECT_EQ(zeilen["Summe"].at(2), 3) << t;
    EXPECT_EQ(multi, zeilen["Summe"].at(2)) << t;
}

} // namespace

namespace {

// The number beside "QSO" is the number the QSO being entered is stored under (its No in
// the log list) in every state of the log: after an import that stored QSOs off the
// contest's bands, after a save, after a deletion from a list (which renumbers the QSOs
// behind it) and reopened. The QSO totals count the contest's bands alone.
TEST_F(ImportBaender, TheNumberBesideQSOIsTheNumberTheQSOIsStoredUnder) {
    ASSERT_NO_FATAL_FAILURE(oeffne('j', [](TContestKopf& k) {
        k.Call = "DK0ZZ";
        k.Teilnahmeart = 1;
    }));
    auto rec = [](const char* call, const char* zeit, const char* band, const char* freq) {
        return satz({{"CALL", call}, {"QSO_DATE", "20240615"}, {"TIME_ON", zeit}, {"BAND", band}, {"FREQ", freq},
                     {"MODE", "CW"}, {"RST_SENT", "599"}, {"RST_RCVD", "579"}, {"GRIDSQUARE", "JO62QM"}});
    };
    // Three on 2 m, five off the contest's bands.
    const std::string saetze = rec("OK1KHL", "0610", "2M", "") + rec("DL1ABC", "0611", "80M", "") +
                               rec("G4ASR", "0612", "", "144.300") + rec("SM5ABC", "0613", "", "7.020") +
                               rec("F5CC", "0614", "20M", "") + rec("ON4AA", "0615", "40M", "") +
                               rec("PA3AA", "0616", "2M", "") + rec("HB9AA", "0617", "15M", "");
    (void)importiere(saetze, false);
    ASSERT_EQ(qsos().size(), 8u);
    EXPECT_EQ(ctrl->panelQSO, 3);
    EXPECT_EQ(label("lNummer"), "9");

    const auto speichere = [&](const char* call) {
        ctrl->timerzeitTimer();
        ctrl->SetzeText(TFeld::eCall, call);
        ctrl->SetzeText(TFeld::eRSTr2, "JO62QM");
        ASSERT_TRUE(ctrl->btnSpeichernaClick(TSpeicherAnlass::Knopf)) << call;
    };
    ASSERT_NO_FATAL_FAILURE(speichere("SP9XYZ"));
    ASSERT_EQ(qsos().size(), 9u);
    EXPECT_EQ(static_cast<int>(qsos().back().wagNummer), 9);
    EXPECT_EQ(label("lNummer"), "10");
    EXPECT_EQ(ctrl->panelQSO, 4);

    // Deleted from a list window: the QSOs behind it move up, and so does the next number.
    apptest::ZeileEinerListe liste;
    liste.ref = qsos()[1].Nummer;
    zvtest::messages().expect(MessageKind::Warning);
    zvtest::messages().expect(MessageKind::Question, true);
    ASSERT_EQ(ctrl->LoeschenPrim(liste), TLoeschErgebnis::Geloescht);
    EXPECT_EQ(label("lNummer"), "9");
    ASSERT_NO_FATAL_FAILURE(speichere("SP8XYZ"));
    std::vector<int> nummern;
    for (const TContLog& q : qsos()) nummern.push_back(static_cast<int>(q.wagNummer));
    EXPECT_EQ(nummern, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(label("lNummer"), "10");

    ASSERT_TRUE(ctrl->Schliesse());
    ASSERT_NO_FATAL_FAILURE(oeffneWieder());
    EXPECT_EQ(label("lNummer"), "10");
    EXPECT_EQ(ctrl->panelQSO, 5);
}

} // namespace

namespace {

// A listener log of kind 'n' imported: the member numbers heard (the sent exchange of the
// file, the heard station's) are its multipliers, each QSO keeps its second call from
// CALL_WKD: four QSOs, members 0001 three times and 0002 once, beside second calls of
// which one comes twice, claim two multipliers after the import, in a recount, reopened
// and on the cover sheet.
TEST_F(ImportBaender, AListenersImportedMemberNumbersAreItsMultipliers) {
    Zuordnung felder = kFelder;
    felder.emplace_back("STX_STRING", "STX_STRING");
    ASSERT_NO_FATAL_FAILURE(oeffne('n', [](TContestKopf& k) {
        k.Call = "DK0ZZ";
        k.Teilnahmeart = 2;
    }));
    ASSERT_TRUE(ctrl->ContestRec.SWLMode);
    auto rec = [](const char* call, const char* zeit, const char* mitglied, const char* wkd) {
        return satz({{"CALL", call}, {"QSO_DATE", "20240615"}, {"TIME_ON", zeit}, {"BAND", "80M"}, {"MODE", "SSB"},
                     {"RST_SENT", "59"}, {"STX_STRING", mitglied}, {"RST_RCVD", "57"}, {"CALL_WKD", wkd}});
    };
    (void)importiere(rec("DL1AA", "0610", "0001", "DK7AB") + rec("DL2BB", "0611", "0001", "OK1KHL") +
                         rec("DL3CC", "0612", "0001", "SP9XYZ") + rec("DL4DD", "0613", "0002", "DK7AB"),
                     true, felder);
    std::vector<std::string> log;
    for (const TContLog& q : qsos()) log.push_back(q.CALL.str() + "/" + q.Call2.str() + "/" + TContestFkt::GetRSTr(q));
    EXPECT_EQ(log, (std::vector<std::string>{"DL1AA/DK7AB/59 0001", "DL2BB/OK1KHL/59 0001", "DL3CC/SP9XYZ/59 0001",
                                             "DL4DD/DK7AB/59 0002"}));
    ctrl->AktualisiereMultiesUndPunkteImEditor(true);
    EXPECT_EQ(ctrl->panelMulti, 2) << "imported";
    ctrl->ZaehleAktMulties(true);
    EXPECT_EQ(ctrl->panelMulti, 2) << "recounted";
    ASSERT_TRUE(ctrl->Schliesse());
    ASSERT_NO_FATAL_FAILURE(oeffneWieder());
    EXPECT_EQ(ctrl->panelMulti, 2) << "reopened";
    const std::string t = datei(eDruckContest_ELogDeckblatt, "SUM");
    std::vector<std::int64_t> score;
    for (const std::string& z : zeilenVon(t))
        if (z.find("Claimed score:") != std::string::npos) score = zvtest::zahlenIn(z);
    ASSERT_GE(score.size(), 2u) << t;
    EXPECT_EQ(score[0], 4) << t;
    EXPECT_EQ(score[1], 2) << t;
}

} // namespace

// An import that changes band from record to record: a QSO earlier in time that makes a QSO
// on the band left a dupe takes that QSO's value off the band, and the band's next QSO of
// the value brings it there again, as in the log typed in time order; the band's count at
// the end holds it once.
TEST_F(ImportBaender, ADupeMarkedOnTheBandLeftTakesItsValueOffTheBandsTableForTheWayBack) {
    ASSERT_NO_FATAL_FAILURE(oeffne());
    dxccMultisAufZweiBaendern();
    ctrl->ContestRec.cMultiName = "DXCC";
    ctrl->ContestRec.Callbegrenzung = 10; // a station once in the whole log; a repeat stored marked
    ctrl->ZaehleAktMulties(true);
    const std::string k = Baender().Code2BandName('k', true), j = Baender().Code2BandName('j', true);
    auto rec = [](const char* call, const char* zeit, const std::string& band) {
        return satz({{"CALL", call}, {"QSO_DATE", "20240615"}, {"TIME_ON", zeit}, {"BAND", band}, {"MODE", "SSB"},
                     {"RST_SENT", "59"}, {"RST_RCVD", "57"}});
    };
    (void)importiere(rec("I1ABC", "1210", k) + rec("F5AAA", "1220", j) + rec("I1ABC", "1205", j) +
                         rec("I2ABC", "1230", k),
                     false);
    std::map<std::string, TContLog> nach;
    for (const TContLog& q : qsos()) nach[q.CALL.str() + "/" + std::string(1, static_cast<char>(q.Bandcode))] = q;
    ASSERT_EQ(nach.size(), 4u);
    EXPECT_NE(nach["I1ABC/k"].istdoppelt, 0);
    EXPECT_EQ(nach["I1ABC/k"].CMulti.str(), "");
    const std::string dl = nach["I1ABC/j"].CMulti.str();
    EXPECT_FALSE(dl.empty());
    // The second Italian station brings the entity on 2 m, the dupe no longer does.
    EXPECT_EQ(nach["I2ABC/k"].CMulti.str(), dl);
    EXPECT_EQ(ctrl->aktBand, 'k');
    EXPECT_EQ(ctrl->wagMulti, 1);
}
