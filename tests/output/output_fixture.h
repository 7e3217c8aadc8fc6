// Shared fixture of the output tests: a fresh current folder for the contest databases,
// a fixed clock, own station data of N0CALL, and hooks that record what the job run
// shows (memo, cover sheet, multiplier list, participant dialog, printer).
#pragma once

#include "contest/contestfenster.h"
#include "contest/contestfkt.h"
#include "contest/contesttable.h"
#include "output/allerout.h"
#include "output/ausgabefenster.h"
#include "output/jobrun.h"
#include "output/seitengeraet.h"
#include "platform/clock.h"
#include "platform/printer_device.h"
#include "reference/callsign.h"
#include "store/connections.h"
#include "store/setups.h"
#include "base/globals.h"
#include "support/pdf_text.h"
#include "support/seam_guard.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace ausgabetest {

// Records the memo calls; opens nothing.
struct MemoFenster : TContestFenster {
    std::vector<TMemoAufruf> memos;
    std::int32_t ZeigeContestKonfiguration(std::uint8_t, bool, char, TdbContest&, TdbContest&) override { return 0; }
    void StarteContestLogStd(zv::vcl::TForm*, std::int32_t, TContestRec*, TdbContest&, TdbContest&) override {}
    bool EingabeMemo(const TMemoAufruf& a, TFensterPlatz*) override {
        memos.push_back(a);
        return true;
    }
};

// The later sections write one marker line each; the dialogs answer as scripted.
struct Fenster : TAusgabeFenster {
    bool stundeOk = false;
    std::string von, bis;
    bool teilnehmerOk = true;
    TUhfTeilnehmerDaten teilnehmer; // presets as the writer handed them
    std::function<void(TUhfTeilnehmerDaten&)> fuelle;
    bool Wertungsstunde(std::int32_t, std::string& v, std::string& b) override {
        v = von, b = bis;
        return stundeOk;
    }
    void DruckeStdDeckblatt(const TContestRec&, const TZeitraumVonBis&, TdbContest&, TdbContest&) override {
        AlleRout().StrOut("[COVER]", true, true);
    }
    bool DruckeStdMultiListe(const TContestRec&, TdbContest&, TdbContest&) override {
        AlleRout().StrOut("[MULTI]", true, true);
        return false;
    }
    bool Uhfteilnehmer(TUhfTeilnehmerDaten& d) override {
        teilnehmer = d;
        if (fuelle) fuelle(d);
        return teilnehmerOk;
    }
};

// Hands out one recording device per print job and keeps the last.
struct Drucker : TDruckerWahl {
    bool abbrechen = false;
    int seitenHoehe = 7016, seitenBreite = 4960;
    TAufzeichnungsGeraet* letztes = nullptr;
    std::vector<std::unique_ptr<TSeitenGeraet>>* halter = nullptr;
    std::unique_ptr<TSeitenGeraet> WaehleDrucker() override {
        if (abbrechen) return nullptr;
        auto g = std::make_unique<Aufzeichnung>(seitenHoehe, seitenBreite, *this);
        letztes = g.get();
        return g;
    }
    // A recording device whose entries outlive the job run (the output object frees it).
    struct Aufzeichnung : TAufzeichnungsGeraet {
        Aufzeichnung(int h, int b, Drucker& d) : TAufzeichnungsGeraet(h, b), drucker(d) {}
        ~Aufzeichnung() override {
            drucker.kopie = eintraege;
            drucker.beendet = beendet;
            drucker.letztes = nullptr;
        }
        Drucker& drucker;
    };
    std::vector<TAufzeichnungsGeraet::Eintrag> kopie;
    bool beendet = false;
};

// Hands out, for every print job, the platform's printer writing a PDF file at `pfad`,
// on A4 or on the paper `papier` names.
struct PdfDrucker : TDruckerWahl {
    std::string pfad;
    std::optional<zv::print::DeviceMode> papier;
    std::unique_ptr<TSeitenGeraet> WaehleDrucker() override {
        std::unique_ptr<zv::print::Device> d = zv::print::pdfFilePrinter(pfad, 600);
        if (papier) d->setDeviceMode(*papier);
        return std::make_unique<TDruckerGeraet>(std::move(d));
    }
};

// The device mode of a paper: a Windows paper number (9 A4, 1 Letter), or 0 with the
// width and length in tenths of a millimetre.
inline zv::print::DeviceMode Papier(std::int16_t nummer, std::int16_t breite = 0, std::int16_t laenge = 0) {
    zv::print::DeviceMode m;
    m.fields = zv::print::DM_PAPERSIZE;
    m.paperSize = nummer;
    m.paperWidth = breite;
    m.paperLength = laenge;
    return m;
}

// The left margin of every printed line: 1.4 cm, in points.
constexpr double kRandPt = 1.4 / 2.54 * 72;

// The words of a printed PDF that pass the page's margin of kRandPt on the left or the
// right (half a point of rounding allowed) or its bottom edge, as "page: word (x0..x1)".
inline std::vector<std::string> WoerterAusserhalbDerRaender(const std::vector<zvtest::PdfWort>& woerter) {
    std::vector<std::string> aussen;
    for (const zvtest::PdfWort& w : woerter)
        if (w.x0 < kRandPt - 0.5 || w.x1 > w.seitenBreite - kRandPt + 0.5 || w.y1 > w.seitenHoehe)
            aussen.push_back(std::to_string(w.seite) + ": " + w.text + " (" + std::to_string(w.x0) + ".." +
                             std::to_string(w.x1) + " of " + std::to_string(w.seitenBreite) + ")");
    return aussen;
}

using zvtest::Befehl;
using zvtest::PdfText;

// A QSO as the log window stores it (with date, time and mode).
inline TContLog qso(const char* call, char band, const char* mode, std::int32_t datum, std::int32_t zeit,
                    const char* gesendet, const char* empfangen, std::uint16_t pkt = 1) {
    TContLog q{};
    q.CALL = call;
    q.Bandcode = band;
    q.Mode = mode;
    q.Datum = datum;
    q.Zeit = zeit;
    q.Pkt = pkt;
    TContestFkt::SetRSTs(gesendet, q);
    TContestFkt::SetRSTr(empfangen, q);
    return q;
}

// A stored logbook: header, tallies and QSOs in the contest tables.
struct Logbuch {
    std::unique_ptr<TdbContest> kopf, zus;
    TContestRec rec;
    std::int32_t nummer = 0;
    Logbuch(char typ, TContestKopf k, const std::vector<TContLog>& qsos, TContestKopfZus z = {}) {
        k.typ = typ;
        kopf = std::make_unique<TdbContest>(enumContest::eContestKopf, 0, eTreiberSQLite);
        zus = std::make_unique<TdbContest>(enumContest::eContestKopfZus, 0, eTreiberSQLite);
        TEigeneStation eig = EigeneStationAusSetups();
        TContestFkt::BaueContestRec(rec, k, typ, eig, -60);
        kopf->setRec(k);
        EXPECT_TRUE(kopf->Add());
        nummer = kopf->getRecKopf().Nummer;
        z.Nummer = nummer;
        zus->setRec(z);
        EXPECT_TRUE(zus->Add());
        TdbContest log(enumContest::eContestQSO, nummer, eTreiberSQLite);
        for (const TContLog& q : qsos) {
            log.setRec(q);
            EXPECT_TRUE(log.Add());
        }
        EXPECT_TRUE(kopf->FindeNr(nummer));
        EXPECT_TRUE(zus->FindeNr(nummer));
    }
    void lauf(enumDruckContest job) { DruckeContestJob(job, rec, *kopf, *zus); }
};

// A sprint log of N0CALL with `anzahl` QSOs on 2 m, one a minute, each of 300 km.
inline std::unique_ptr<Logbuch> SprintLogbuch(int anzahl) {
    TContestKopf k{};
    k.Call = "N0CALL";
    k.Name = "Sprint";
    std::vector<TContLog> qsos;
    for (int i = 0; i < anzahl; ++i) {
        TContLog q = qso(("DL" + std::to_string(i) + "ABC").c_str(), 'k', "CW", 157000, i * 60, "599 JO62QM",
                         "599 JO70FD", 300);
        q.LOC = "JO70FD", q.km = 300;
        qsos.push_back(q);
    }
    return std::make_unique<Logbuch>('j', k, qsos);
}

inline std::string lies(const std::string& pfad) {
    std::ifstream f(pfad, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Splits a file at CR LF (a last line without CR LF is kept too).
inline std::vector<std::string> zeilen(const std::string& text) {
    std::vector<std::string> r;
    std::size_t a = 0;
    while (a < text.size()) {
        std::size_t e = text.find("\r\n", a);
        if (e == std::string::npos) {
            r.push_back(text.substr(a));
            break;
        }
        r.push_back(text.substr(a, e - a));
        a = e + 2;
    }
    return r;
}

struct AusgabeTest : testing::Test {
    zvtest::TempDir dir{true};
    zv::FixedClock uhr;
    MemoFenster memo;
    Fenster fenster;
    Drucker drucker;
    ToSetupEigDaten alteEig;
    ToSetupDirs alteDirs;
    std::string alterCall;

    void SetUp() override {
        uhr.time = {2026, 12, 14, 10, 20, 30, 0};
        zv::setClock(&uhr);
        alteEig = *Setups().getEigDaten();
        alteDirs = Setups().getDirs();
        alterCall = Setups().GlobCall_.str();
        Setups().GlobCall_.assign("N0CALL");
        ToSetupEigDaten& e = *Setups().getEigDaten();
        e.Name_ = "Erika Muster";
        e.SWLNr = "DE-1234";
        e.VStrasse = "Hauptstr. 1";
        e.VOrt = "12345 Berlin";
        e.VLand = "";
        e.VEMail = "n0call@example.org";
        e.VDOK = "D01";
        e.EigLoc = "JO62QM";
        ToSetupDirs d = alteDirs;
        d.DirTemp = dir.file("") ;
        Setups().setDirs(d);
        GlobDeutsch = 1;
        // A test before may have left the output object on English texts.
        AlleRout().englisch = false;
        InstalliereContestFenster(&memo);
        InstalliereAusgabeFenster(&fenster);
        InstalliereDruckerWahl(&drucker);
    }
    void TearDown() override {
        InstalliereContestFenster(nullptr);
        InstalliereAusgabeFenster(nullptr);
        InstalliereDruckerWahl(nullptr);
        SQLiteDriverListe().SchliesseConnections(false);
        Prefixe().TSAdifCache.clear(); // entity numbers of this test's prefix table
        Setups().setEigDaten(alteEig);
        Setups().setDirs(alteDirs);
        Setups().GlobCall_.assign(alterCall);
        GlobDeutsch = 1;
        AlleRout().englisch = false;
        zv::setClock(nullptr);
    }

    // Opens file job `job` on a file of this test, lets f write, closes it and answers the
    // written lines.
    std::vector<std::string> schreibe(enumDruckContest job, const std::function<void(TAlleRout&)>& f) {
        static const char* const kExt[] = {"", "", "", "", "", "", "SUM", "ALL", "STF", "ADI", "CBR", "BND", "TXT",
                                           "CSV", "MUL", "EDI", ""};
        pfad = dir.file(std::string("out.") + kExt[job]);
        zvtest::messages().expect(zv::seams::MessageKind::Notice, false);
        zvtest::fileDialogs().expectFile(pfad);
        TAlleRout& r = AlleRout();
        r.englisch = false;
        EXPECT_TRUE(r.InitDrucker(job));
        EXPECT_TRUE(r.InitDatei(job, TContestKopf{}, TContestRec{}));
        f(r);
        EXPECT_TRUE(r.Entferne_Datei(TContestRec{}, false));
        return zeilen(lies(pfad));
    }
    std::string pfad;

    // Scripts the two dialogs of a file job: the notice before the save dialog, the
    // dialog's answer, and the completion notice when one is due.
    void dateiDialog(const std::string& pfad, bool fertig) {
        zvtest::messages().expect(zv::seams::MessageKind::Notice, false, "In the following dialog, specify");
        zvtest::fileDialogs().expectFile(pfad);
        if (fertig) zvtest::messages().expect(zv::seams::MessageKind::Notice, false, "File was created: " + pfad);
    }
};

} // namespace ausgabetest
