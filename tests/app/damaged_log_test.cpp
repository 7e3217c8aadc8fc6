// A damaged logbook file, wherever the program first meets it: the main window's list of
// logbooks, the logbook actions started from that list, the log window or the
// configuration dialog. It is told once, by the file's name and with what the user can
// do, never by a table's name; nothing is written into it, what the user does next still
// works, and a new start of the program tells it once more.
#include "platform/paths.h"
#include "app/contestbrowctrl.h"
#include "app/konfigctrl.h"
#include "app/programmfenster.h"
#include "contest/contestfkt.h"
#include "mainwindow_fixture.h"
#include "support/disk_faults.h"
#include "support/modal_driver.h"
#include "support/seam_guard.h"
#include "support/sql_rows.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

using namespace apptest;
using zv::seams::MessageKind;

// The log window while it runs (its header and the configuration dialog's cannot meet in
// one source).
class TContestLogStd;
extern TContestLogStd* ContestLogStd;

namespace {

constexpr const char* kWasTun = "Quit the program and replace the file with a backup copy.";

// Cuts the file short after its first page (the list of its tables stays, the tables'
// pages are gone), and moves its change counter so that no connection trusts the pages
// it holds.
bool schneideAb(const std::string& datei) {
    std::fstream f(datei, std::ios::in | std::ios::out | std::ios::binary);
    unsigned char kopf[28];
    if (!f.read(reinterpret_cast<char*>(kopf), sizeof kopf)) return false;
    long groesse = kopf[16] << 8 | kopf[17];
    if (groesse == 1) groesse = 65536;
    for (int i = 27; i >= 24 && ++kopf[i] == 0; --i) {
    }
    f.seekp(24);
    f.write(reinterpret_cast<const char*>(kopf + 24), 4);
    f.close();
    std::error_code ec;
    std::filesystem::resize_file(datei, static_cast<std::uintmax_t>(groesse), ec);
    return !ec;
}

struct Schaden {
    const char* name;
    std::function<bool(const std::string& datei, int kopfWurzel)> an;
};

const Schaden kSchaeden[] = {
    // The first 100 bytes are no database header: "file is not a database".
    {"header page", [](const std::string& d, int) { return zvtest::DiskFaults::damageFirstPage(d); }},
    {"cut short", [](const std::string& d, int) { return schneideAb(d); }},
    // The header table's root page: a read of the table finds it malformed.
    {"root page of the header table", [](const std::string& d, int w) { return zvtest::DiskFaults::damagePage(d, w); }},
};

enum class Ort { Liste, Katalog, Logfenster, Konfiguration };

struct KonfigView : IKonfigView {
    void Markiere(TKonfigFeld) override {}
    void Fokus(TKonfigFeld) override {}
};

// The texts of the messages shown since the last clear.
std::string gezeigt() {
    std::string r;
    for (const auto& m : zvtest::messages().seen) r += "[" + m.text + "] ";
    return r;
}

struct BeschaedigtesLog : HauptFensterTest {
    std::int32_t nr = 0;
    std::string datei;
    int kopfWurzel = 0;

    ToSetupEigDaten alteEig;

    void SetUp() override {
        HauptFensterTest::SetUp();
        // Own station data, so that the configuration dialog's checks pass.
        alteEig = *Setups().getEigDaten();
        ToSetupEigDaten& e = *Setups().getEigDaten();
        e.Name_ = "Erika Muster";
        e.VStrasse.assign("Hauptstr. 1");
        e.VOrt.assign("12345 Musterstadt");
        e.VEMail.assign("n0call@example.org");
        e.EigLoc.assign("JO62QM");
        prefixTabelle();
        nr = kopf('j', "Sprint 2012", k12Aug2012, k13Aug2012);
        {
            TdbContest k(enumContest::eContestKopf, 0, eTreiberSQLite);
            TdbContest z(enumContest::eContestKopfZus, 0, eTreiberSQLite);
            ASSERT_TRUE(TContestFkt::TestKopfZus(nr, k, z));
        }
        datei = zv::paths::shownFull(SQLiteDriverListe().Connection(eTreiberTabUserContest)->name());
        kopfWurzel = std::stoi(
            zvtest::zeilen(eTreiberTabUserContest, "SELECT rootpage FROM sqlite_master WHERE name='VOKK'").at(0));
    }

    void TearDown() override {
        HauptFensterTest::TearDown();
        Setups().setEigDaten(alteEig);
    }

    // The program opened on the damaged file: the new logbook's dialog and the list's
    // start, each pressed more than once.
    void ButtonsSayWhy();

    // The one message: the log's file by name, what the user can do, no table's name.
    void einmalGesagt(const std::string& wo) {
        SCOPED_TRACE(wo);
        const std::string alle = gezeigt();
        const std::vector<zv::seams::MessageRequest> seen = zvtest::messages().seen;
        zvtest::messages().clear();
        ASSERT_EQ(seen.size(), 1u) << alle;
        const std::string& t = seen[0].text;
        EXPECT_EQ(t.rfind("The log's file is damaged: " + datei + "\r\n", 0), 0u) << t;
        EXPECT_TRUE(t.size() > std::string(kWasTun).size() && t.substr(t.size() - std::string(kWasTun).size()) == kWasTun)
            << t;
        for (const char* code : {"VOKK", "VOKZ", "VOLK", "not a database", "malformed"})
            EXPECT_EQ(t.find(code), std::string::npos) << t;
    }
};

} // namespace

TEST_F(BeschaedigtesLog, IsToldOnceByItsFileWithWhatToDoWhereverItIsFirstMet) {
    struct Fall {
        Ort ort;
        const char* name;
    };
    const Fall orte[] = {{Ort::Liste, "list of logbooks"},
                         {Ort::Katalog, "logbook started from the list"},
                         {Ort::Logfenster, "log window"},
                         {Ort::Konfiguration, "configuration dialog"}};
    const std::filesystem::path sicher = std::filesystem::path(datei).concat(".intact");
    SQLiteDriverListe().SchliesseConnections(false);
    std::filesystem::copy_file(datei, sicher);
    for (const Schaden& s : kSchaeden)
        for (const Fall& f : orte) {
            SCOPED_TRACE(std::string(s.name) + " met first by the " + f.name);
            SQLiteDriverListe().SchliesseConnections(false);
            std::filesystem::copy_file(sicher, datei, std::filesystem::copy_options::overwrite_existing);
            fenster.aufrufe.clear();
            zvtest::messages().expect(MessageKind::Error, false, kWasTun);
            if (f.ort == Ort::Liste) {
                // The program starts on a file damaged before.
                ASSERT_TRUE(s.an(datei, kopfWurzel));
                oeffne();
                ASSERT_NE(haupt, nullptr);
                einmalGesagt("start");
                // The list stays and is read again without a word.
                EXPECT_TRUE(haupt->Visible());
                haupt->Brow->SetAndUpdateBrowser(0, eBrowRefExakt, true);
                EXPECT_TRUE(zvtest::messages().seen.empty()) << gezeigt();
            } else {
                // Damaged while the program runs, the list open on the whole file.
                oeffne();
                ASSERT_EQ(zeilen().size(), 1u);
                ASSERT_TRUE(zvtest::messages().seen.empty()) << gezeigt();
                TContestBrowCtrl& ctrl = *haupt->ContestBrowCtrl;
                // The logbook chosen in the list, as its buttons do first.
                ASSERT_TRUE(TContestFkt::TestKopfZus(nr, *ctrl.dbContestKopf, *ctrl.dbContestKopfZus));
                // The configuration dialog open on it, its fields complete.
                KonfigView view;
                TContestRec konfigRec{};
                std::unique_ptr<TContestKonfigCtrl> konfig;
                if (f.ort == Ort::Konfiguration) {
                    ASSERT_TRUE(TContestFkt::InitContestRec(konfigRec, *ctrl.dbContestKopf, 'j', true));
                    konfig = std::make_unique<TContestKonfigCtrl>(1, false, 'j', *ctrl.dbContestKopf,
                                                                  *ctrl.dbContestKopfZus, konfigRec, view);
                    konfig->Oeffnen();
                    konfig->felder.call = "N0CALL";
                    konfig->felder.strasse = "Hauptstr. 1";
                    konfig->felder.plz = "12345";
                    konfig->felder.ort = "Musterstadt";
                    konfig->felder.email = "n0call@example.org";
                    konfig->felder.loc = "JO62QM";
                    konfig->felder.teilnahmeart = 0;
                    konfig->felder.stationsZeilen = {"IC-9700"};
                    ASSERT_TRUE(zvtest::messages().seen.empty()) << gezeigt();
                }
                ASSERT_TRUE(s.an(datei, kopfWurzel));
                const std::uintmax_t groesse = std::filesystem::file_size(datei);
                if (f.ort == Ort::Katalog) {
                    ctrl.Start(nr);
                    EXPECT_TRUE(fenster.aufrufe.empty());
                } else if (f.ort == Ort::Logfenster) {
                    TContestRec rec{};
                    zvtest::Watchdog wache;
                    TProgrammFenster().StarteContestLogStd(haupt.get(), nr, &rec, *ctrl.dbContestKopf,
                                                           *ctrl.dbContestKopfZus);
                    EXPECT_EQ(ContestLogStd, nullptr);
                } else {
                    EXPECT_NE(konfig->Speichern(TSpeicherAnlass::Beenden), TSpeicherErgebnis::Gespeichert);
                }
                einmalGesagt(f.name);
                // Nothing was written into the damaged file (a write spreads the damage).
                EXPECT_EQ(std::filesystem::file_size(datei), groesse);
                // The list read again: not told again. The start pressed again says why
                // it opens nothing (EveryButtonItStopsSaysWhy).
                haupt->Brow->SetAndUpdateBrowser(0, eBrowRefExakt, true);
                EXPECT_TRUE(zvtest::messages().seen.empty()) << gezeigt();
                EXPECT_TRUE(haupt->Visible());
            }
            // A new start of the program tells it again, once.
            haupt.reset();
            SQLiteDriverListe().SchliesseConnections(false);
            zvtest::messages().expect(MessageKind::Error, false, kWasTun);
            oeffne();
            einmalGesagt("new start");
            haupt.reset();
        }
    SQLiteDriverListe().SchliesseConnections(false);
    std::filesystem::remove(sicher);
}

// A button the damage stops says why, every time it is pressed: the new logbook's dialog
// (its "Start contest" and its "Exit" store the header first) and the list's start of a
// logbook. Nothing is written into the file.
TEST_F(BeschaedigtesLog, EveryButtonItStopsSaysWhy) {
    const std::filesystem::path sicher = std::filesystem::path(datei).concat(".intact");
    SQLiteDriverListe().SchliesseConnections(false);
    std::filesystem::copy_file(datei, sicher);
    for (const Schaden& s : kSchaeden) {
        SCOPED_TRACE(s.name);
        haupt.reset();
        SQLiteDriverListe().SchliesseConnections(false);
        std::filesystem::copy_file(sicher, datei, std::filesystem::copy_options::overwrite_existing);
        fenster.aufrufe.clear();
        zvtest::messages().expect(MessageKind::Error, false, kWasTun);
        ASSERT_TRUE(s.an(datei, kopfWurzel));
        ButtonsSayWhy();
    }
    haupt.reset();
    SQLiteDriverListe().SchliesseConnections(false);
    std::filesystem::remove(sicher);
}

void BeschaedigtesLog::ButtonsSayWhy() {
    oeffne();
    ASSERT_NE(haupt, nullptr);
    einmalGesagt("start");
    const std::uintmax_t groesse = std::filesystem::file_size(datei);
    TContestBrowCtrl& ctrl = *haupt->ContestBrowCtrl;
    // The main window's buttons, each pressed twice: New opens no dialog, Start and Delete
    // (without a row the list could show) say why as well.
    const std::pair<const char*, std::function<void()>> knoepfe[] = {
        {"new", [&] { haupt->btnNeuClick(); }},
        {"start", [&] { haupt->btnAendernClick(); }},
        {"delete", [&] { haupt->btnLoeschenClick(); }},
    };
    for (const auto& [name, druecke] : knoepfe)
        for (int mal = 0; mal < 2; ++mal) {
            zvtest::messages().expect(MessageKind::Error, false, kWasTun);
            druecke();
            EXPECT_TRUE(fenster.aufrufe.empty());
            einmalGesagt(name);
        }

    // The new logbook's dialog, where it was open before the file was damaged: its "Start
    // contest" and "Exit" store the header first.
    if (ctrl.dbContestKopf->getDB()) {
        KonfigView view;
        TContestRec rec{};
        TContestFkt::InitContestRec(rec, *ctrl.dbContestKopf, 'j', false);
        TContestKonfigCtrl neu(0, false, 'j', *ctrl.dbContestKopf, *ctrl.dbContestKopfZus, rec, view);
        neu.Oeffnen();
        neu.felder.name = "Sprint 2026";
        neu.felder.datumVon = "2026-12-12";
        neu.felder.datumBis = "2026-12-13";
        neu.felder.call = "N0CALL";
        neu.felder.strasse = "Hauptstr. 1";
        neu.felder.plz = "12345";
        neu.felder.ort = "Musterstadt";
        neu.felder.email = "n0call@example.org";
        neu.felder.loc = "JO62QM";
        neu.felder.teilnahmeart = 0;
        neu.felder.zeitUTC = true;
        neu.felder.stationsZeilen = {"IC-9700"};
        zvtest::messages().clear();
        for (TSpeicherAnlass knopf : {TSpeicherAnlass::Start, TSpeicherAnlass::Beenden, TSpeicherAnlass::Start}) {
            zvtest::messages().expect(MessageKind::Error, false, kWasTun);
            EXPECT_NE(neu.Speichern(knopf), TSpeicherErgebnis::Gespeichert);
            einmalGesagt("new logbook's dialog");
        }
    }
    // The start of a logbook chosen in the list before the damage.
    for (int mal = 0; mal < 2; ++mal) {
        zvtest::messages().expect(MessageKind::Error, false, kWasTun);
        ctrl.Start(nr);
        EXPECT_TRUE(fenster.aufrufe.empty());
        einmalGesagt("start of the logbook");
    }
    EXPECT_EQ(std::filesystem::file_size(datei), groesse);
}
