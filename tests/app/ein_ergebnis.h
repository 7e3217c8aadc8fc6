// A contest log typed through the log window's engine, closed and opened again, and what
// it claims everywhere: the panel while typing, after reopening and after a recount, the
// cover sheet, every file and print of the kind's print menu, the whole E-log and the CSV
// file. Shared by the tests that hold one log to one score.
#pragma once

#include "logentry_fixture.h"

#include "base/texttable.h"
#include "contest/contestfenster.h"
#include "contest/contlogalle.h"
#include "output/ausgabefenster.h"
#include "output/jobrun.h"
#include "output/seitengeraet.h"
#include "platform/printer_device.h"
#include "support/club_calls.h"
#include "support/pdf_text.h"
#include "support/seam_guard.h"
#include "support/zahlen.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace apptest {

using zvtest::zahlenIn;

struct NurMemo : TContestFenster {
    std::int32_t ZeigeContestKonfiguration(std::uint8_t, bool, char, TdbContest&, TdbContest&) override { return 0; }
    void StarteContestLogStd(zv::vcl::TForm*, std::int32_t, TContestRec*, TdbContest&, TdbContest&) override {}
    bool EingabeMemo(const TMemoAufruf&, TFensterPlatz*) override { return true; }
};

struct Abschluss : LogFenster {
    NurMemo memo;
    void SetUp() override {
        LogFenster::SetUp();
        InstalliereContestFenster(&memo);
    }
    void TearDown() override {
        InstalliereContestFenster(nullptr);
        LogFenster::TearDown();
    }
    // One QSO: minute, band position (0: stay), call, and the texts typed into the
    // exchange fields after the call.
    struct Eingabe {
        int minute;
        int band;
        const char* call;
        std::vector<std::pair<TFeld, const char*>> felder;
    };
    // Whether tippeLog keeps the kind's dupe rule (else a call may be typed again freely).
    bool mitCallbegrenzung = false;
    // A new logbook of kind typ and category teilnahmeart with the QSOs typed and stored.
    // mehr may change the header further.
    void tippeLog(char typ, std::uint8_t teilnahmeart, const std::vector<Eingabe>& eingaben,
                  const std::function<void(TContestKopf&)>& mehr = {}) {
        oeffne(typ, [&](TContestKopf& k) {
            k.Teilnahmeart = teilnahmeart;
            k.Call = "DK0ZZ";
            k.DOK = "K01";
            k.startinssb = 0;
            if (mehr) mehr(k);
        });
        if (!mitCallbegrenzung) ctrl->ContestRec.Callbegrenzung = 0;
        const TContestRec rec = ctrl->ContestRec;
        for (const Eingabe& e : eingaben) {
            uhr.time.minute = e.minute;
            if (e.band != 0) ctrl->WechsleBand(rec.BandArray[static_cast<std::size_t>(e.band)], false);
            ctrl->timerzeitTimer();
            const std::size_t vorher = qsos().size();
            ctrl->Fokussiere(TFeld::eCall);
            ctrl->SetzeText(TFeld::eCall, e.call);
            ctrl->Enter(TFeld::eCall);
            for (const auto& [feld, text] : e.felder) {
                ctrl->Fokussiere(feld);
                ctrl->SetzeText(feld, text);
            }
            ASSERT_TRUE(ctrl->btnSpeichernaClick(TSpeicherAnlass::Knopf)) << e.call;
            ASSERT_EQ(qsos().size(), vorher + 1) << e.call;
        }
    }
    // The STF file of the log, written by the print job.
    std::string stf(const std::string& name) {
        const std::string pfad = dir.file(name + ".STF");
        zvtest::messages().expect(zv::seams::MessageKind::Notice, false, "In the following dialog, specify");
        zvtest::fileDialogs().expectFile(pfad);
        zvtest::messages().expect(zv::seams::MessageKind::Notice, false, "File was created");
        DruckeContestJob(eDruckContest_STF, ctrl->ContestRec, *kopf, *kopfZus);
        std::ifstream f(pfad, std::ios::binary);
        std::stringstream t;
        t << f.rdbuf();
        return t.str();
    }
};

// The printer of the paper jobs: a PDF file.
struct PdfDruckerWahl : TDruckerWahl {
    std::string pfad;
    std::unique_ptr<TSeitenGeraet> WaehleDrucker() override {
        return std::make_unique<TDruckerGeraet>(zv::print::pdfFilePrinter(pfad, 600));
    }
};


// The lines of a text that hold marke.
inline std::vector<std::string> zeilenMit(const std::string& text, std::string_view marke) {
    std::vector<std::string> r;
    std::istringstream in(text);
    for (std::string z; std::getline(in, z);)
        if (z.find(marke) != std::string::npos) r.push_back(z);
    return r;
}

// The lines of a list that name one of the calls: one line a QSO.
inline std::int64_t qsoZeilen(const std::string& text, const std::vector<std::string>& calls) {
    std::int64_t n = 0;
    std::istringstream in(text);
    for (std::string z; std::getline(in, z);)
        if (std::any_of(calls.begin(), calls.end(), [&](const std::string& c) { return z.find(" " + c + " ") != std::string::npos; }))
            ++n;
    return n;
}

inline std::int64_t summe(const std::vector<std::int64_t>& z, std::size_t ab = 0) {
    std::int64_t s = 0;
    for (std::size_t i = ab; i < z.size(); ++i) s += z[i];
    return s;
}

struct EinErgebnis : Abschluss {
    // What a log claims.
    struct Zahlen {
        std::int64_t qso, punkte, multi, score;
        bool operator==(const Zahlen&) const = default;
    };
    PdfDruckerWahl pdf;
    // The EDI participant dialog, confirmed with its presets.
    struct Teilnehmer : TAusgabeFenster {
        bool Uhfteilnehmer(TUhfTeilnehmerDaten&) override { return true; }
    } teilnehmer;

    void SetUp() override {
        Abschluss::SetUp();
        InstalliereDruckerWahl(&pdf);
        InstalliereAusgabeFenster(&teilnehmer);
    }
    void TearDown() override {
        InstalliereAusgabeFenster(nullptr);
        InstalliereDruckerWahl(nullptr);
        Abschluss::TearDown();
    }

    struct Fall {
        const char* name;
        char typ;
        std::uint8_t teilnahmeart;
        const char* clubCalls; // the organisers' lists loaded, in the file's form
        bool hinweis;          // the notice that the club calls are missing, at each opening
        bool bandplan;         // back on 80 m the 40 m frequency still stands: the band-plan notice
        std::vector<Eingabe> qsos;
        Zahlen zahlen; // counted by hand; points and score below 0: as the panel shows them typed
        bool spalten;  // the kind has captions for its multiplier columns
        const char* odxLoc = nullptr; // the own continent of the header, where the kind reads it
    };

    Zahlen panel() const { return {ctrl->panelQSO, ctrl->panelPunkte, ctrl->panelMulti, ctrl->panelScore}; }

    // The text of the file a job of the print menu writes, saved under name.
    std::string datei(enumDruckContest job, const std::string& name) {
        const std::string pfad = dir.file(name);
        zvtest::messages().expect(zv::seams::MessageKind::Notice, false, "In the following dialog, specify");
        zvtest::fileDialogs().expectFile(pfad);
        if (job == eDruckContest_ADIF)
            zvtest::messages().expect(zv::seams::MessageKind::Question, true, "report (RS(T)) into the report fields");
        if (job != eDruckContest_ELogDeckblatt)
            zvtest::messages().expect(zv::seams::MessageKind::Notice, false, "File was created");
        DruckeContestJob(job, ctrl->ContestRec, *kopf, *kopfZus);
        EXPECT_TRUE(zvtest::messages().allUsed()) << name;
        std::ifstream f(pfad, std::ios::binary);
        std::stringstream t;
        t << f.rdbuf();
        return t.str();
    }
    // The text of the pages a paper job prints.
    std::string papier(enumDruckContest job, const std::string& name) {
        pdf.pfad = dir.file(name);
        DruckeContestJob(job, ctrl->ContestRec, *kopf, *kopfZus);
        return zvtest::PdfText(pdf.pfad);
    }

    // The final score line of a cover sheet: points, multipliers, score (points and
    // multipliers where the multipliers do not multiply); with multipliers per band the
    // sum row of the band table: QSOs, points, then the multiplier columns the kind has
    // captions for.
    void pruefeDeckblatt(const std::string& text, const Zahlen& z, bool spalten, const char* was) const {
        SCOPED_TRACE(was);
        const auto ende = zeilenMit(text, "Claimed score:");
        ASSERT_EQ(ende.size(), 1u) << text;
        const std::vector<std::int64_t> score = ctrl->ContestRec.nMultiMal
                                                    ? std::vector<std::int64_t>{z.punkte, z.multi}
                                                    : std::vector<std::int64_t>{z.punkte, z.multi, z.score};
        EXPECT_EQ(zahlenIn(ende[0]), score) << ende[0];
        // The Naval contest shows its band table although it counts its multipliers once.
        const std::uint8_t mp = ctrl->ContestRec.MultiPro;
        const auto sum = zeilenMit(text, " Total ");
        ASSERT_EQ(sum.size(), mp == 0 || mp == 2 || ctrl->GetContestTyp() == 'i' ? 1u : 0u) << text;
        if (sum.empty()) return;
        const auto n = zahlenIn(sum[0]);
        ASSERT_GE(n.size(), 2u) << sum[0];
        EXPECT_EQ(n[0], z.qso) << sum[0];
        EXPECT_EQ(n[1], z.punkte) << sum[0];
        if (spalten) {
            EXPECT_EQ(summe(n, 2), z.multi) << sum[0];
        }
    }
    // The end of a QSO list: "(column totals) x points", then the score; where the
    // multipliers do not multiply the score, then the postcode areas of kind 5.
    void pruefeListe(const std::string& text, const Zahlen& z, const std::vector<std::string>& calls,
                     const char* was) const {
        SCOPED_TRACE(was);
        EXPECT_EQ(qsoZeilen(text, calls), z.qso) << text;
        if (ctrl->ContestRec.nMultiMal) {
            EXPECT_TRUE(zeilenMit(text, ") x ").empty()) << text;
            EXPECT_FALSE(zeilenMit(text, std::to_string(z.score) + " Points").empty()) << text;
            if (ctrl->GetContestTyp() == '5') {
                const auto bereiche = zeilenMit(text, TextUebersetzen("PLZ-Bereiche"));
                ASSERT_FALSE(bereiche.empty()) << text;
                EXPECT_EQ(zahlenIn(bereiche.back()), std::vector<std::int64_t>{z.multi}) << bereiche.back();
            }
            return;
        }
        const auto mal = zeilenMit(text, ") x ");
        ASSERT_EQ(mal.size(), 1u) << text;
        const auto n = zahlenIn(mal[0]);
        ASSERT_GE(n.size(), 2u) << mal[0];
        EXPECT_EQ(n.back(), z.punkte) << mal[0];
        EXPECT_EQ(summe(n) - n.back(), z.multi) << mal[0];
        EXPECT_FALSE(zeilenMit(text, std::to_string(z.score) + " Points").empty()) << text;
    }
    // The log of f typed, then the panel as typed, reopened and recounted, every file and
    // print of the kind's print menu, the whole E-log and the CSV file: one set of figures.
    void pruefeUeberall(const Fall& f) {
        SCOPED_TRACE(f.name);
        const zvtest::ClubCallsGeladen clubs(f.clubCalls);
        if (f.hinweis) zvtest::messages().expect(zv::seams::MessageKind::Notice, false, "clubcalls.txt");
        if (f.bandplan) zvtest::messages().expect(zv::seams::MessageKind::Notice, false, "band plan");
        ASSERT_NO_FATAL_FAILURE(tippeLog(f.typ, f.teilnahmeart, f.qsos, [&](TContestKopf& k) {
            if (f.odxLoc != nullptr) k.ODXLoc = f.odxLoc;
        }));
        Zahlen z = f.zahlen;
        if (z.punkte < 0) z.punkte = ctrl->panelPunkte, z.score = ctrl->panelScore;
        EXPECT_EQ(panel(), z) << "as typed";
        ASSERT_TRUE(ctrl->Schliesse());
        if (f.hinweis) zvtest::messages().expect(zv::seams::MessageKind::Notice, false, "clubcalls.txt");
        ASSERT_NO_FATAL_FAILURE(oeffneWieder());
        EXPECT_EQ(panel(), z) << "opened again";
        ctrl->ZaehleAktMulties(true);
        EXPECT_EQ(panel(), z) << "recounted";
        ASSERT_TRUE(ctrl->Schliesse());

        std::vector<std::string> calls;
        for (const Eingabe& e : f.qsos) calls.emplace_back(e.call);
        pruefeDateien(z, f.spalten, calls, std::string(1, f.typ));
    }
    // Every file and print of the kind's print menu, the whole E-log and the CSV file of
    // the closed log claim the figures z; calls are those of its QSOs.
    void pruefeDateien(const Zahlen& z, bool spalten, const std::vector<std::string>& calls, const std::string& name) {
        // Every file and print of the kind's print menu (the CSV file and the whole E-log
        // are always offered).
        const TMenge256& menue = ctrl->ContestRec.Drucken;
        for (int element = 1; element <= 13; ++element) {
            if (!menue.test(static_cast<std::size_t>(element))) continue;
            switch (element) {
            case 1: pruefeDeckblatt(datei(eDruckContest_ELogDeckblatt, name + ".SUM"), z, spalten, "E-log cover sheet"); break;
            case 2: pruefeListe(datei(eDruckContest_EListe, name + ".ALL"), z, calls, "E-log QSO list"); break;
            case 3: {
                const std::string stf = datei(eDruckContest_STF, name + ".STF");
                EXPECT_EQ(zahlenIn(zeilenMit(stf, "CLAIMEDQSO").at(0)), std::vector<std::int64_t>{z.qso}) << stf;
                EXPECT_EQ(zahlenIn(zeilenMit(stf, "CLAIMEDPTS").at(0)), std::vector<std::int64_t>{z.punkte}) << stf;
                std::int64_t multi = 0;
                for (const std::string& zeile : zeilenMit(stf, "CLAIMEDMULT")) {
                    const auto n = zahlenIn(zeile.substr(12)); // behind "CLAIMEDMULTn"
                    multi += summe(n);
                }
                EXPECT_EQ(multi, z.multi) << stf;
                EXPECT_EQ(zahlenIn(zeilenMit(stf, "CLAIMEDSCORE").at(0)), std::vector<std::int64_t>{z.score}) << stf;
                break;
            }
            case 4: {
                const std::string adif = datei(eDruckContest_ADIF, name + ".ADI");
                EXPECT_EQ(static_cast<std::int64_t>(zeilenMit(adif, "<EOR>").size()), z.qso) << adif;
                break;
            }
            case 5: pruefeDeckblatt(papier(eDruckContest_PapierDeckblatt, name + "-deckblatt.pdf"), z, spalten, "paper cover sheet"); break;
            case 6: pruefeListe(papier(eDruckContest_PapierListe, name + "-liste.pdf"), z, calls, "paper QSO list"); break;
            case 7: {
                const std::string text = papier(eDruckContest_PapierBandliste, name + "-baender.pdf");
                EXPECT_EQ(qsoZeilen(text, calls), z.qso) << text;
                break;
            }
            case 8:
            case 12: break; // the multiplier check lists: values, no figures
            case 9: {
                const std::string cbr = datei(eDruckContest_Cabrillo, name + ".CBR");
                EXPECT_EQ(zahlenIn(zeilenMit(cbr, "CLAIMED-SCORE:").at(0)), std::vector<std::int64_t>{z.score}) << cbr;
                EXPECT_EQ(static_cast<std::int64_t>(zeilenMit(cbr, "QSO: ").size()), z.qso) << cbr;
                break;
            }
            case 10: {
                const std::string text = datei(eDruckContest_EBandliste, name + ".BND");
                EXPECT_EQ(qsoZeilen(text, calls), z.qso) << text;
                break;
            }
            case 13: {
                // The claimed total score; the points stand apart.
                const std::string edi = datei(eDruckContest_EDI, name + ".EDI");
                EXPECT_EQ(zeilenMit(edi, "CToSc=").at(0), "CToSc=" + std::to_string(z.score) + "\r") << edi;
                EXPECT_EQ(zeilenMit(edi, "CQSOP=").at(0), "CQSOP=" + std::to_string(z.punkte) + "\r") << edi;
                break;
            }
            default: ADD_FAILURE() << "print menu element " << element << " not read back";
            }
        }
        const std::string gesamt = datei(eDruckContest_EGesamt, name + ".TXT");
        pruefeDeckblatt(gesamt, z, spalten, "whole E-log");
        // The Naval contest's whole E-log lists its QSOs as band logs, without a total line.
        if (ctrl->GetContestTyp() == 'i') EXPECT_EQ(qsoZeilen(gesamt, calls), z.qso) << gesamt;
        else pruefeListe(gesamt, z, calls, "whole E-log");
        const std::string csv = datei(eDruckContest_CSV, name + ".CSV");
        const auto csvZeilen = zeilenMit(csv, ";");
        ASSERT_EQ(static_cast<std::int64_t>(csvZeilen.size()), z.qso + 1) << csv; // the head and the QSOs
        std::int64_t punkte = 0;
        for (std::size_t i = 1; i < csvZeilen.size(); ++i) punkte += zahlenIn(csvZeilen[i].substr(csvZeilen[i].rfind(';'))).at(0);
        EXPECT_EQ(punkte, z.punkte) << csv;
    }
};

} // namespace apptest
