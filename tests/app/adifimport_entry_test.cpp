// The entry an ADIF import leaves behind in the log window, and the QSO typed after it:
// whatever became of the records (refused as a dupe, for their band, their mode, a value
// too long or the entry check; the last one refused or stored; the entry typed into or
// cleared before), the entry is what the last save (or the user, where nothing was
// stored) left, and the next QSO typed through the window is stored on the band and in
// the mode the entry shows, scored and counted as a recount counts it.
#include "adif_dialog.h"
#include "logwindow_entry_fixture.h"

#include "app/contestadifimport.h"
#include "reference/bands.h"
#include "store/connections.h"
#include "support/seam_guard.h"

#include <cstdlib>
#include <fstream>

using namespace apptest;
using zv::seams::MessageKind;

namespace {

struct ImportEintrag : LogFensterEingabe {
    void SetUp() override {
        LogFensterEingabe::SetUp();
        std::vector<std::string> z = prefixtest::hauptListe();
        z.emplace_back("OH;OH;;15;18;EU;Finland;OH;KP20;;;;;;;;;;224;;;2;;;;;H;");
        fuelle(ePrefix, z);
        // The sprint's log holds DL1ABC on 2 m in CW.
        vorOeffnen = [this] { speichereDirekt("DL1ABC", 'k', "CW"); };
    }
    void TearDown() override {
        InstalliereAdifImportDialog({});
        LogFensterEingabe::TearDown();
    }
    // The file of records imported through the dialog with the mode and band check (or
    // without it), CALL,
    // dates, BAND, FREQ, MODE and the locator assigned.
    void importiere(const std::string& saetze, bool check = true) {
        const std::string pfad = dir.file("import.adi");
        std::ofstream(pfad, std::ios::binary) << "<ADIF_VER:5>3.1.4 <EOH>\n" << saetze;
        InstalliereAdifImportDialog([pfad, check](zv::vcl::TComponent*, TContestAdifimportCtrl& c, TAdifZuordnung& m) {
            m.DateiGewaehlt(c, pfad);
            // A field the file lacks is passed over.
            zvtest::ordneZu(m, std::initializer_list<std::pair<const char*, const char*>>{
                                   {"CALL", "CALL"}, {"QSO_DATE", "QSO_DATE"}, {"TIME_ON", "TIME_ON"}, {"BAND", "BAND"},
                                   {"FREQ", "FREQ"}, {"MODE", "MODE"}, {"LOC", "GRIDSQUARE"}});
            m.keinCheck = !check;
            return true;
        });
        zvtest::messages().expect(MessageKind::Notice, false, " imported");
        QTest::mouseClick(w->btnadifimport->Widget(), Qt::LeftButton);
        QApplication::processEvents();
    }
    TContLog eintrag() const { return w->ctrl->dbContestQSO->getRecQSO(); }
    std::string beschriftung(const char* name) const {
        const TLabelModell* l = w->ctrl->modell.findeLabel(name);
        return l ? l->caption : std::string();
    }
    // What the panel counts, as text.
    std::string tallies() const {
        const TContestLogCtrl& c = *w->ctrl;
        std::string s = std::to_string(c.wagQSO) + " QSO " + std::to_string(c.wagPunkte) + " P " +
                        std::to_string(c.wagQSOBand) + " B " + std::to_string(c.panelScore) + " S |";
        for (std::size_t b = 1; b <= 255; ++b)
            if (c.arrPunkte[b] || c.arrQSO[b]) s += " " + std::to_string(b) + ":" + std::to_string(c.arrQSO[b]) + "/" +
                                                   std::to_string(c.arrPunkte[b]);
        return s + " | " + beschriftung("Label28") + " " + beschriftung("Label21");
    }
    // The panel as the QSOs typed so far left it, then after a recount of the whole log.
    void erwartePanelWieNachZaehlung() {
        const std::string panel = tallies();
        w->ctrl->ZaehleAktMulties(true);
        w->ctrl->AktualisiereMultiesUndPunkteImEditor(false);
        EXPECT_EQ(panel, tallies());
    }
};

// A record of the file: call, time, band field, frequency and mode as given (empty: none).
// The notice's line for a record stored on a band the contest does not have.
const std::string kNirgends1 = "1 of them on a band the contest does not have: it counts nowhere until the QSO "
                               "correction list gives it a band of the contest; the files of the whole log hold it "
                               "with 0 points";

std::string satz(const std::string& call, const std::string& zeit, const std::string& band, const std::string& freq,
                 const std::string& mode, const std::string& loc = "KP20AA") {
    auto f = [](const char* name, const std::string& w) {
        return w.empty() ? std::string() : "<" + std::string(name) + ":" + std::to_string(w.size()) + ">" + w + " ";
    };
    return f("CALL", call) + "<QSO_DATE:8>20240615 " + f("TIME_ON", zeit) + f("BAND", band) + f("FREQ", freq) +
           f("MODE", mode) + f("GRIDSQUARE", loc) + "<EOR>\n";
}

} // namespace

// The reproduction: the entry on 2 m in CW, a file whose one record is DL1ABC again in
// SSB ("0 records imported, 1 dupe", no warning of its own); the QSO typed next is stored
// on 2 m in CW.
TEST_F(ImportEintrag, TheQSOTypedAfterARefusedDupeIsStoredOnTheEntrysBandAndMode) {
    fenster('j');
    ASSERT_EQ(w->ctrl->aktMode, "CW");
    ASSERT_EQ(w->ctrl->aktBand, 'k');
    importiere(satz("DL1ABC", "0620", "2m", "", "SSB"));
    EXPECT_EQ(zvtest::messages().seen.back().text, "0 records imported\r\n1 record not imported: 1 dupe");
    EXPECT_EQ(beschriftung("lMode"), "CW");
    EXPECT_EQ(beschriftung("lband"), "2 m");
    EXPECT_EQ(beschriftung("lbeam"), "");
    EXPECT_EQ(eintrag().Mode.str(), "CW");
    EXPECT_EQ(static_cast<char>(eintrag().Bandcode), 'k');

    EXPECT_EQ(fokus(), w->eCall);
    for (const char* t : {"OH1ABC", "26", "27", "KP20AA"}) tippe(t);
    const std::vector<TContLog> log = gespeichert();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1].CALL.str(), "OH1ABC");
    EXPECT_EQ(static_cast<char>(log[1].Bandcode), 'k');
    EXPECT_EQ(log[1].Mode.str(), "CW");
    EXPECT_GT(static_cast<int>(log[1].Pkt), 1000);
    erwartePanelWieNachZaehlung();
    EXPECT_EQ(beschriftung("Label28"), "2 QSO");
    // ZV_KEEP_IMPORT_PNG names a file for a picture of the window.
    if (const char* png = std::getenv("ZV_KEEP_IMPORT_PNG")) {
        w->SetBounds(0, 0, 1100, 760);
        QApplication::processEvents();
        w->Widget()->grab().save(QString::fromUtf8(png));
    }
}

// A file of three QSOs imported twice: the second run refuses each record as a dupe and
// says so once, in its one notice with the count; no record asks anything on its own (the
// scripted messages fail the test on any other dialog). The same call typed afterwards
// still warns as the entry check warns a typed QSO.
TEST_F(ImportEintrag, AFileImportedTwiceCountsItsDupesInTheOneNoticeAndATypedDupeStillWarns) {
    fenster('j');
    const std::string datei = satz("OH1AAA", "0620", "2m", "", "CW") + satz("OH2BBB", "0621", "2m", "", "CW") +
                              satz("OH3CCC", "0622", "2m", "", "CW");
    importiere(datei);
    ASSERT_TRUE(zvtest::messages().allUsed());
    EXPECT_EQ(zvtest::messages().seen.back().text, "3 records imported");
    ASSERT_EQ(gespeichert().size(), 4u);

    const std::size_t vorher = zvtest::messages().seen.size();
    importiere(datei);
    EXPECT_TRUE(zvtest::messages().allUsed());
    ASSERT_EQ(zvtest::messages().seen.size(), vorher + 1);
    EXPECT_EQ(zvtest::messages().seen.back().kind, MessageKind::Notice);
    EXPECT_EQ(zvtest::messages().seen.back().text, "0 records imported\r\n3 records not imported: 3 dupes");
    EXPECT_EQ(gespeichert().size(), 4u);

    // Typed, the dupe warns on leaving the call field.
    ASSERT_EQ(fokus(), w->eCall);
    zvtest::messages().expect(MessageKind::Warning, false, "OH2BBB");
    tippe("OH2BBB");
    EXPECT_TRUE(zvtest::messages().allUsed());
    EXPECT_EQ(gespeichert().size(), 4u);
}

// Every refusal reason, with the run's last record refused or stored or none stored at
// all, with the entry cleared or a call typed into it before the run; then the QSO typed.
TEST_F(ImportEintrag, WhateverBecameOfTheRecordsTheNextQSOTypedIsStoredAsTheEntryShows) {
    struct Grund {
        const char* name;
        std::string satz; // the refused record: on a band or in a mode other than the entry's
        const char* notiz;
    };
    const Grund gruende[] = {
        {"dupe", satz("DL1ABC", "0620", "2m", "", "FSK441"), "1 dupe"},
        {"band", satz("SM5AAA", "0621", "", "432.100", "SSB"), "1 with a missing or wrong band"},
        {"mode", satz("SM5BBB", "0622", "", "144.300", "RTTY"), "1 with a missing or wrong mode"},
        {"too long", satz("SM5CCC/ABCDEFGH", "0623", "", "144.300", "SSB"),
         "1 record not imported: 1 with a value too long"},
        // Three letters before the digit: no call, refused by the entry check for that.
        {"entry check", satz("SMA5D", "0624", "", "144.300", "SSB"), "1 without a valid call"},
    };
    enum class Lauf { NichtsGespeichert, LetzterAbgelehnt, LetzterGespeichert };
    const std::string gespeicherterSatz = satz("OH2XYZ", "0630", "", "144.370", "FSK441", "KP20LE");
    for (const Grund& g : gruende) {
        for (const Lauf lauf : {Lauf::NichtsGespeichert, Lauf::LetzterAbgelehnt, Lauf::LetzterGespeichert}) {
            for (const bool getippt : {false, true}) {
                const bool nichts = lauf == Lauf::NichtsGespeichert;
                SCOPED_TRACE(std::string(g.name) + (nichts ? ", none stored" : lauf == Lauf::LetzterAbgelehnt ? ", last refused" : ", last stored") +
                             (getippt ? ", call typed before" : ", entry cleared"));
                fenster('j');
                if (getippt) tippe("OH1ABC");
                const std::string vorher = getippt ? "OH1ABC" : "";
                const std::string strahlVorher = beschriftung("lbeam");
                std::string datei;
                if (lauf == Lauf::LetzterGespeichert) datei = g.satz + gespeicherterSatz;
                else if (lauf == Lauf::LetzterAbgelehnt) datei = gespeicherterSatz + g.satz;
                else datei = g.satz;
                importiere(datei);
                const std::string notiz = zvtest::messages().seen.back().text;
                EXPECT_EQ(notiz.substr(0, notiz.find('\r')), nichts ? "0 records imported" : "1 record imported");
                EXPECT_NE(notiz.find(g.notiz), std::string::npos) << notiz;
                EXPECT_TRUE(zvtest::messages().allUsed());
                ASSERT_EQ(gespeichert().size(), nichts ? 1u : 2u);

                // The entry: the typed call where nothing was stored, on 2 m in CW.
                EXPECT_EQ(zeigt(TFeld::eCall), nichts ? vorher : "");
                EXPECT_EQ(beschriftung("lMode"), "CW");
                EXPECT_EQ(beschriftung("lband"), "2 m");
                EXPECT_EQ(eintrag().Mode.str(), "CW");
                EXPECT_EQ(static_cast<char>(eintrag().Bandcode), 'k');
                EXPECT_EQ(w->ctrl->aktMode, "CW");
                EXPECT_EQ(w->ctrl->aktBand, 'k');
                EXPECT_EQ(beschriftung("lbeam"), nichts ? strahlVorher : "");
                erwartePanelWieNachZaehlung();

                // The next QSO, typed on from the call field, where the import leaves the focus.
                EXPECT_EQ(fokus(), w->eCall);
                tippe(zeigt(TFeld::eCall).empty() ? "OH1ABC" : "");
                for (const char* t : {"26", "27", "KP20AA"}) tippe(t);
                const std::vector<TContLog> log = gespeichert();
                ASSERT_EQ(log.size(), nichts ? 2u : 3u);
                const TContLog& q = log.back();
                EXPECT_EQ(q.CALL.str(), "OH1ABC");
                EXPECT_EQ(static_cast<char>(q.Bandcode), 'k');
                EXPECT_EQ(q.Mode.str(), "CW");
                EXPECT_GT(static_cast<int>(q.Pkt), 1000);
                erwartePanelWieNachZaehlung();
                // The recount gave the typed QSO the points it was stored with.
                EXPECT_EQ(static_cast<int>(gespeichert().back().Pkt), static_cast<int>(q.Pkt));
            }
        }
    }
}

// A run whose last stored record lies on a band the contest lacks (stored without the
// check) leaves the entry on the band it stood on before the run; one whose last stored
// record lies on a band of the contest leaves it there. The QSO typed next is stored on
// that band and counted as the recount counts it.
TEST_F(ImportEintrag, AfterAnImportTheEntryStandsOnABandOfTheContest) {
    const std::string aufZweiMeter = satz("OH2XYZ", "0630", "", "144.370", "CW", "KP20LE");
    const std::string aufAchtzigMeter = satz("SM5AAA", "0631", "", "3.550", "CW", "JO89AA");
    struct Fall {
        const char* name;
        std::string datei;
        bool check;
        std::string notiz;
        std::vector<char> baender; // of the stored QSOs after DL1ABC
        bool zurueck;              // the entry back where it stood before the run
    };
    const Fall faelle[] = {
        {"last on 80 m", aufZweiMeter + aufAchtzigMeter, false, "2 records imported\r\n" + kNirgends1, {'k', 'b'}, true},
        {"last on 80 m", aufZweiMeter + aufAchtzigMeter, true,
         "1 record imported\r\n1 record not imported: 1 with a missing or wrong band",
         {'k'}, false},
        {"only on 80 m", aufAchtzigMeter, false, "1 record imported\r\n" + kNirgends1, {'b'}, true},
        {"last on 2 m", aufAchtzigMeter + aufZweiMeter, false, "2 records imported\r\n" + kNirgends1, {'b', 'k'}, false},
        {"last on 2 m", aufAchtzigMeter + aufZweiMeter, true,
         "1 record imported\r\n1 record not imported: 1 with a missing or wrong band",
         {'k'}, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.name) + (f.check ? ", check on" : ", check off"));
        fenster('j');
        ASSERT_EQ(w->ctrl->aktBand, 'k');
        const std::string freqVorher = zeigt(TFeld::eFreq);
        importiere(f.datei, f.check);
        EXPECT_EQ(zvtest::messages().seen.back().text, f.notiz);
        std::vector<char> baender;
        for (const TContLog& q : gespeichert()) baender.push_back(static_cast<char>(q.Bandcode));
        baender.erase(baender.begin()); // DL1ABC, stored before the window opened
        EXPECT_EQ(baender, f.baender);

        // The entry on 2 m, at the frequency it showed before the run or the last stored
        // record's.
        EXPECT_EQ(w->ctrl->aktBand, 'k');
        EXPECT_EQ(beschriftung("lband"), "2 m");
        EXPECT_EQ(static_cast<char>(eintrag().Bandcode), 'k');
        if (f.zurueck) EXPECT_EQ(zeigt(TFeld::eFreq), freqVorher);
        else EXPECT_EQ(zeigt(TFeld::eFreq).substr(0, 7), "144.370");
        erwartePanelWieNachZaehlung();

        EXPECT_EQ(fokus(), w->eCall);
        for (const char* t : {"OH1ABC", "26", "27", "KP20AA"}) tippe(t);
        EXPECT_TRUE(zvtest::messages().allUsed());
        const std::vector<TContLog> log = gespeichert();
        ASSERT_EQ(log.size(), f.baender.size() + 2);
        EXPECT_EQ(log.back().CALL.str(), "OH1ABC");
        EXPECT_EQ(static_cast<char>(log.back().Bandcode), 'k');
        EXPECT_EQ(Baender().Freq2Code(log.back().freq), 'k');
        EXPECT_GT(static_cast<int>(log.back().Pkt), 1000);
        erwartePanelWieNachZaehlung();
    }

    // A run taken back by a failed write stored nothing: the entry is where it stood.
    fenster('j');
    const std::string freqVorher = zeigt(TFeld::eFreq);
    SQLiteDriverListe().Connection(eTreiberTabUserContest)
        ->exec("CREATE TRIGGER sperre BEFORE INSERT ON " + logTabelle() +
               " WHEN NEW.Call = 'SM5AAA' BEGIN SELECT RAISE(ABORT, 'gesperrt'); END;");
    zvtest::messages().expect(MessageKind::Error, false, "gesperrt");
    zvtest::messages().expect(MessageKind::Error, false, "no record was stored");
    const std::string pfad = dir.file("import.adi");
    std::ofstream(pfad, std::ios::binary) << "<EOH>\n" << aufZweiMeter << aufAchtzigMeter;
    InstalliereAdifImportDialog([pfad](zv::vcl::TComponent*, TContestAdifimportCtrl& c, TAdifZuordnung& m) {
        m.DateiGewaehlt(c, pfad);
        zvtest::ordneGleicheZu(m, {"CALL", "QSO_DATE", "TIME_ON", "FREQ", "MODE"});
        m.keinCheck = true;
        return true;
    });
    QTest::mouseClick(w->btnadifimport->Widget(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(zvtest::messages().allUsed());
    ASSERT_EQ(gespeichert().size(), 1u);
    EXPECT_EQ(w->ctrl->aktBand, 'k');
    EXPECT_EQ(beschriftung("lband"), "2 m");
    EXPECT_EQ(static_cast<char>(eintrag().Bandcode), 'k');
    EXPECT_EQ(zeigt(TFeld::eFreq), freqVorher);
    erwartePanelWieNachZaehlung();
}

// A contest of several bands (kind E's HF category; the entry on 160 m): the entry stays
// on the last stored record's band where the contest has it (80 m), and goes back to
// 160 m where that band is 2 m, stored without the check. The QSO typed next is stored
// there and counted as the recount counts it.
TEST_F(ImportEintrag, AfterAnImportTheEntryStandsOnTheLastStoredBandTheContestHas) {
    vorOeffnen = nullptr;
    const std::string aufAchtzigMeter = satz("SM5AAA", "0630", "80M", "3.550", "CW", "JO89AA");
    const std::string aufZweiMeter = satz("OH2XYZ", "0631", "", "144.300", "CW", "KP20LE");
    struct Fall {
        bool check;
        std::string notiz;
        std::vector<char> baender; // of the stored QSOs, the typed one last
    };
    const Fall faelle[] = {
        {false, "2 records imported\r\n" + kNirgends1, {'b', 'k', 'a'}},
        {true, "1 record imported\r\n1 record not imported: 1 with a missing or wrong band", {'b', 'b'}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.check ? "check on" : "check off");
        fenster('E');
        ASSERT_EQ(w->ctrl->aktBand, 'a');
        importiere(aufAchtzigMeter + aufZweiMeter, f.check);
        EXPECT_EQ(zvtest::messages().seen.back().text, f.notiz);
        const char band = f.baender.back();
        EXPECT_EQ(w->ctrl->aktBand, band);
        EXPECT_EQ(beschriftung("lband"), Baender().Code2BandName(band, false));
        EXPECT_EQ(static_cast<char>(eintrag().Bandcode), band);
        erwartePanelWieNachZaehlung();

        // The QSO typed: call, reports, locator and name, each field left with Enter.
        EXPECT_EQ(fokus(), w->eCall);
        tippe("OH1ABC");
        for (int i = 0; i < 8 && gespeichert().size() < f.baender.size(); ++i) {
            TzvEdit* e = fokus();
            ASSERT_NE(e, nullptr);
            tippe(e == w->eRSTr2 ? "KP20AA" : e == w->eRSTr3 ? "Hans" : "");
        }
        EXPECT_TRUE(zvtest::messages().allUsed());
        std::vector<char> baender;
        for (const TContLog& q : gespeichert()) baender.push_back(static_cast<char>(q.Bandcode));
        EXPECT_EQ(baender, f.baender);
        EXPECT_EQ(gespeichert().back().CALL.str(), "OH1ABC");
        EXPECT_EQ(Baender().Freq2Code(gespeichert().back().freq), band);
        erwartePanelWieNachZaehlung();
    }
}
