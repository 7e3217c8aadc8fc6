// The export jobs on a 20,000-QSO contest log, dialogs answered by the program: E-log
// QSO list, CSV, Cabrillo, STF, EDI, ADIF with the DXCC numbers from a prefix table, and
// the paper QSO list to a PDF file; at the end the configuration dialog of a sprint
// logbook, its start, its cover sheets and the shared final score. Each file job
// replaces the file of the iteration before whole: written beside it, flushed to the
// disk and renamed over it.
#include "bench_support.h"
#include "contest/contestfkt.h"
#include "contest/contesttable.h"
#include "output/jobrun.h"
#include "output/seitengeraet.h"
#include "platform/printer_device.h"
#include "platform/seams.h"
#include "reference/prefixcsv.h"
#include "reference/prefixtable.h"
#include "store/connections.h"
#include "store/setups.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

// Sets the size of both logs made here and the item count per job iteration, so a new value
// changes the times and the stored totals together.
constexpr int kQSOs = 20000;
// The position gives the ADIF number: DL gets 1, F gets 2 and S5, the last, 28. The QSOs draw
// their DXCC from the same list, so each one has an entry in the prefix table.
const char* const kDXCC[] = {"DL", "F", "G", "I", "EA", "K", "JA", "VK", "ZS", "PY", "LU", "UA", "OH", "SM",
                             "LA", "OZ", "ON", "PA", "HB", "OE", "OK", "SP", "HA", "YO", "LZ", "SV", "9A", "S5"};

// Answers every question with Yes, every notice with nothing, every save dialog with the
// file of the running job.
struct Antworten : zv::seams::MessageDialogs, zv::seams::FileDialogs {
    // Has to be set before a job runs, because the save dialog answers with whatever path stands
    // here at that moment.
    std::string datei;
    bool show(const zv::seams::MessageRequest& r) override { return r.kind == zv::seams::MessageKind::Question; }
    bool fileDialog(const zv::seams::FileDialogRequest&, std::string& gewaehlt) override {
        gewaehlt = datei;
        return true;
    }
    // False declines the folder choice and leaves the caller's string as it was.
    bool folderDialog(const zv::seams::FolderDialogRequest&, std::string&) override { return false; }
};

struct PdfDrucker : TDruckerWahl {
    std::string pfad;
    // Builds a new device on each call from the current value of pfad, so changing pfad between
    // jobs redirects the next PDF.
    std::unique_ptr<TSeitenGeraet> WaehleDrucker() override {
        return std::make_unique<TDruckerGeraet>(zv::print::pdfFilePrinter(pfad, 600));
    }
};

// Holds the folder, the answers and the contest that the jobs share. The folder is declared first
// and so destroyed last, after the two tables. Since the addresses of antworten and drucker are
// handed out in the constructor, the object must not move or end before the last job.
struct Daten {
    zvbench::BenchOrdner ordner{"export", true};
    Antworten antworten;
    PdfDrucker drucker;
    std::unique_ptr<TdbContest> kopf, zus;
    TContestRec rec;

    Daten() {
        // One object serves both dialog interfaces; the cast says which of its two bases is handed
        // over.
        zv::seams::install(static_cast<zv::seams::MessageDialogs*>(&antworten));
        zv::seams::install(static_cast<zv::seams::FileDialogs*>(&antworten));
        drucker.pfad = ordner.alsEinstellung() + "liste.pdf";
        InstalliereDruckerWahl(&drucker);
        Setups().GlobCall_.assign("N0CALL");
        // This is a copy of the directories, so the new DirTemp counts only once setDirs has
        // written it back.
        ToSetupDirs d = Setups().getDirs();
        d.DirTemp = ordner.alsEinstellung();
        Setups().setDirs(d);

        std::vector<std::string> prefixe;
        int adif = 1;
        // Lines of the update's main list: prefix, entity, ..., the ADIF number in field 19.
        for (const char* dxcc : kDXCC) {
            // Unset fields stay empty but still get their semicolon, which keeps the later ones in
            // place. The first line reads DL;DL;;14;28;EU;Country DL;;JO50; then nine empty fields
            // and the number 1 at index 18.
            std::string f[28];
            f[0] = dxcc, f[1] = dxcc, f[3] = "14", f[4] = "28", f[5] = "EU", f[6] = std::string("Country ") + dxcc;
            f[8] = "JO50", f[18] = std::to_string(adif++);
            std::string z;
            for (const std::string& t : f) z += t + ";";
            prefixe.push_back(z);
        }
        {
            // The inner block ends the life of this table object before the contest is made and
            // the jobs look numbers up.
            TdbPrefix h(ePrefix, eTreiberSQLite);
            FuellePrefixTabelle(h, prefixe);
        }

        TContestKopf k{};
        k.Call = "N0CALL";
        k.Name = "Export";
        k.typ = 'K';
        k.NutzeZus = 1;
        k.DatumVon = 157000;
        k.DatumBis = 157001;
        kopf = std::make_unique<TdbContest>(enumContest::eContestKopf, 0, eTreiberSQLite);
        zus = std::make_unique<TdbContest>(enumContest::eContestKopfZus, 0, eTreiberSQLite);
        TContestFkt::BaueContestRec(rec, k, 'K', EigeneStationAusSetups(), -60);
        kopf->setRec(k);
        kopf->Add();
        // The number is read back from the table after Add, because the totals record and the QSO
        // table are both tied to it.
        const std::int32_t nr = kopf->getRecKopf().Nummer;
        TContestKopfZus z{};
        z.Nummer = nr;
        // The totals are set by hand, not summed from the log. QSOs and points agree with it, as
        // each QSO below carries one point.
        z.datzusQSO[0] = kQSOs;
        z.datzusPunkte[0] = kQSOs;
        z.datzusMulti[0] = 300;
        zus->setRec(z);
        zus->Add();
        // Puts both tables on the new contest, since the jobs get the table objects themselves and
        // no number.
        kopf->FindeNr(nr);
        zus->FindeNr(nr);

        const std::vector<std::string> calls = zvbench::RealistischeCalls(kQSOs);
        TdbContest log(enumContest::eContestQSO, nr, eTreiberSQLite);
        (void)log.StartCache(true);
        for (int i = 0; i < kQSOs; ++i) {
            TContLog q{};
            q.CALL = calls[static_cast<std::size_t>(i)];
            // Five bands and three steps of mode repeat together after 15 QSOs, e.g. QSO 7 is on
            // band e in CW.
            q.Bandcode = "bcegi"[i % 5];
            q.Mode = i % 3 == 0 ? "SSB" : "CW";
            // QSOs 0 to 11999 fall on day 157000 and the rest on 157001, which keeps the log
            // inside the dates of the header.
            q.Datum = 157000 + i / 12000;
            // Steps of 7 pass the end of the day at QSO 12343 (86401 becomes 1), later than the
            // date changes at QSO 12000. The log is therefore not in strict order of time.
            q.Zeit = (i * 7) % 86400;
            q.LOC = "JO" + std::to_string(10 + i % 80) + "AB";
            q.DXCC = kDXCC[i % std::size(kDXCC)];
            q.km = 100 + i % 900;
            q.Pkt = 1;
            // The sent number runs from 1000 to 9999 and starts again at QSO 9000; QSO 0 sends
            // 5991000/A01. The received one runs from 1 to 999 without leading zeros.
            TContestFkt::SetRSTs("599" + std::to_string(1000 + i % 9000) + "/A01", q);
            TContestFkt::SetRSTr("599" + std::to_string(1 + i % 999), q);
            log.setRec(q);
            log.Add(eDBAddStd);
        }
        // A log that was not stored whole would make the jobs look faster than they are, so the
        // run ends here.
        if (!log.EndCache(true)) std::abort();
    }
};

// Built on the first call and kept until the program ends. The installed dialog and printer
// pointers rely on that.
Daten& daten() {
    static Daten d;
    return d;
}

void Job(benchmark::State& state, enumDruckContest job, const char* datei) {
    Daten& d = daten();
    d.antworten.datei = d.ordner.alsEinstellung() + datei;
    for (auto _ : state) DruckeContestJob(job, d.rec, *d.kopf, *d.zus);
    // Counts QSOs and not jobs, so the reported rate is QSOs per second.
    state.SetItemsProcessed(state.iterations() * kQSOs);
}

BENCHMARK_CAPTURE(Job, ELogQsoList, eDruckContest_EListe, "log.ALL")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Job, Csv, eDruckContest_CSV, "log.CSV")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Job, Cabrillo, eDruckContest_Cabrillo, "log.CBR")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Job, Stf, eDruckContest_STF, "log.STF")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Job, Edi, eDruckContest_EDI, "log.EDI")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Job, AdifWithDxccNumbers, eDruckContest_ADIF, "log.ADI")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Job, PaperQsoListToPdf, eDruckContest_PapierListe, "")->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

// The platform must be chosen before QApplication is constructed, and a display or platform set by
// the user is kept. QApplication takes its own arguments out of argv before the benchmark library
// reads the rest. Calling daten() here builds the log ahead of all timing. Benchmarks defined
// below main run too, as they register during static initialisation.
int main(int argc, char** argv) {
    if (!std::getenv("DISPLAY") && !std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    daten();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
namespace {
// One pass over the QSO table, as every list run makes one or two.
void QsoTableReadPass(benchmark::State& state) {
    Daten& d = daten();
    TdbContest qso(enumContest::eContestQSO, d.kopf->getRecKopf().Nummer, eTreiberSQLite);
    for (auto _ : state) {
        std::size_t n = 0;
        // Adding up the points gives the pass a result (20,000 for this log) that the compiler
        // cannot drop.
        TAlleRout::JederQSO(qso, [&n](const TContLog& q) { n += q.Pkt; });
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(QsoTableReadPass)->Unit(benchmark::kMillisecond);
} // namespace

#include "output/wertungsstunde.h"

namespace {
// The multiplier check list as E-log file, and the best scoring hour of the log (one
// walk for the proposal and the 541 lines of the decision aid).
BENCHMARK_CAPTURE(Job, MultiplierList, eDruckContest_EMultiListe, "log.MUL")->Unit(benchmark::kMillisecond);

// Opens the table once outside the loop, so the time covers the calculation and its walk. A result
// without 541 lines ends the run.
void BestScoringHour(benchmark::State& state) {
    Daten& d = daten();
    TdbContest qso(enumContest::eContestQSO, d.kopf->getRecKopf().Nummer, eTreiberSQLite);
    for (auto _ : state) {
        const TWertungsstunde w = BerechneWertungsstunde(qso);
        if (w.zeilen.size() != 541) std::abort();
        benchmark::DoNotOptimize(w.von.data());
    }
}
BENCHMARK(BestScoringHour)->Unit(benchmark::kMillisecond);
} // namespace

#include "app/contestkonfig.h"
#include "base/globals.h"
#include "contest/finalscore.h"
#include "kit/edit.h"
#include "platform/vcl/edit_controls.h"

namespace {
// The sprint logbook of this edition with 20,000 QSOs and its station file: the
// configuration dialog opened over it, "Contest starten" with the station file, the
// E-log and the paper cover sheet, and the shared final score.
struct Sprint {
    std::unique_ptr<TdbContest> kopf, zus;
    TContestRec rec;
    std::int32_t nr = 0;
    Sprint() {
        // Must come first: it creates the folder and installs the dialog answers and the printer
        // choice which the sprint jobs use as well.
        Daten& d = daten();
        GlobProgDir = d.ordner.alsEinstellung();
        GlobUTCVersatz = 0;
        ToSetupEigDaten& e = *Setups().getEigDaten();
        e.Name_ = "Erika Muster";
        e.VStrasse.assign("Hauptstr. 1");
        e.VOrt.assign("12345 Musterstadt");
        e.EigLoc.assign("JO62QM");
        TContestKopf k{};
        k.Call = "N0CALL";
        k.Name = "Sprint";
        k.typ = 'j';
        k.Teilnahmeart = 1;
        k.NutzeZus = 1;
        k.DatumVon = 150000;
        k.DatumBis = 150001;
        kopf = std::make_unique<TdbContest>(enumContest::eContestKopf, 0, eTreiberSQLite);
        zus = std::make_unique<TdbContest>(enumContest::eContestKopfZus, 0, eTreiberSQLite);
        kopf->setRec(k);
        if (!kopf->Add()) std::abort();
        // Names the QSO table, the totals record and the station file below, so the header has to
        // be added before them.
        nr = kopf->getRecKopf().Nummer;
        TContestKopfZus z{};
        z.Nummer = nr;
        z.datzusQSO[0] = kQSOs;
        z.datzusPunkte[0] = kQSOs * 800;
        zus->setRec(z);
        if (!zus->Add()) std::abort();
        TdbContest log(enumContest::eContestQSO, nr, eTreiberSQLite);
        const std::vector<std::string> calls = zvbench::RealistischeCalls(kQSOs);
        (void)log.StartCache(true);
        for (int i = 0; i < kQSOs; ++i) {
            TContLog q{};
            q.CALL = calls[static_cast<std::size_t>(i)];
            q.Bandcode = 'k';
            q.Mode = "FSK441";
            q.Datum = 150000;
            // The highest value is 59997, so the whole log fits into one day in ascending order.
            q.Zeit = (i * 3) % 86400;
            q.km = 200 + i % 1800;
            // The points equal the distance, 200 to 1999, which fits the 16-bit field.
            q.Pkt = static_cast<std::uint16_t>(q.km);
            // The sent locator is the station's own from the setup above; the received ones run
            // from JO10AB to JO89AB.
            TContestFkt::SetRSTs("26JO62QM", q);
            TContestFkt::SetRSTr("27JO" + std::to_string(10 + i % 80) + "AB", q);
            log.setRec(q);
            log.Add(eDBAddStd);
        }
        if (!log.EndCache(true)) std::abort();
        std::string fehler;
        if (!SchreibeStationsDatei('j', nr, {"IC-9700", "4x 17el"}, zv::textcodec::Encoding::Ansi, fehler))
            std::abort();
        stehe();
    }
    // Finds the sprint contest again in both tables and rebuilds rec from the stored header.
    // Benchmarks call it before their loop so that they do not depend on what ran before them.
    void stehe() {
        if (!kopf->FindeNr(nr) || !zus->FindeNr(nr)) std::abort();
        TContestFkt::InitContestRec(rec, *kopf, 'j', true);
    }
};

Sprint& sprint() {
    static Sprint s;
    return s;
}

void KonfigurationOeffnen(benchmark::State& state) {
    Sprint& s = sprint();
    for (auto _ : state) {
        // Rebuilt in each iteration so that every dialog starts from a fresh record; this is part
        // of the measured time, as are the dialog's construction and destruction.
        TContestFkt::InitContestRec(s.rec, *s.kopf, 'j', true);
        TEingContestStd f(1, false, 'j', *s.kopf, *s.zus, s.rec);
        benchmark::DoNotOptimize(f.lpunktegesamt);
    }
}
BENCHMARK(KonfigurationOeffnen)->Unit(benchmark::kMillisecond);

void ContestStartenMitStationsdatei(benchmark::State& state) {
    Sprint& s = sprint();
    s.stehe();
    TEingContestStd f(1, false, 'j', *s.kopf, *s.zus, s.rec);
    for (auto _ : state) {
        // The same dialog is started again and again. Without the reset, mrOk from the previous
        // click would hide a start that failed.
        f.SetModalResult(zv::vcl::mrNone);
        f.btnstartClick();
        if (f.ModalResult() != zv::vcl::mrOk) std::abort();
    }
}
BENCHMARK(ContestStartenMitStationsdatei)->Unit(benchmark::kMillisecond);

// The same with a station description changed before every start: the file is replaced
// (written, flushed and renamed) each time.
void ContestStartenGeaenderteStationsdatei(benchmark::State& state) {
    Sprint& s = sprint();
    s.stehe();
    TEingContestStd f(1, false, 'j', *s.kopf, *s.zus, s.rec);
    // Alternates the text within a run: 5x 17el for the first start, 4x 17el for the second, so no
    // start finds the description of the one before.
    int n = 0;
    for (auto _ : state) {
        f.memogroupzusatz3->Lines().Assign({"IC-9700", std::to_string(++n % 2 + 4) + "x 17el"});
        f.SetModalResult(zv::vcl::mrNone);
        f.btnstartClick();
        if (f.ModalResult() != zv::vcl::mrOk) std::abort();
    }
}
BENCHMARK(ContestStartenGeaenderteStationsdatei)->Unit(benchmark::kMillisecond);

// Sets both targets whatever the job: the dialog's file for the E-log sheet and the PDF path for
// the paper one. The new PDF path stays in force afterwards.
void Deckblatt(benchmark::State& state, enumDruckContest job, const char* datei) {
    Sprint& s = sprint();
    s.stehe();
    Daten& d = daten();
    d.antworten.datei = d.ordner.alsEinstellung() + datei;
    d.drucker.pfad = d.ordner.alsEinstellung() + "deckblatt.pdf";
    for (auto _ : state) DruckeContestJob(job, s.rec, *s.kopf, *s.zus);
}
BENCHMARK_CAPTURE(Deckblatt, ELog, eDruckContest_ELogDeckblatt, "sprint.SUM")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Deckblatt, PaperToPdf, eDruckContest_PapierDeckblatt, "")->Unit(benchmark::kMillisecond);

// Works on arrays in memory alone, without the logbooks.
void Endergebnis(benchmark::State& state) {
    TContestRec r;
    r.MultiSet = Menge({2});
    TArrLongint255 m{}, p{}, q{};
    // Bands count from 1 and index 0 stays zero. The multipliers are 3, 6 up to 21 (84 in all),
    // with 700 in p and 350 in q.
    for (std::size_t i = 1; i <= 7; ++i) m[i] = static_cast<std::int32_t>(i * 3), p[i] = 100, q[i] = 50;
    for (auto _ : state) {
        const TEndergebnis e = BerechneEndergebnis(r, 'K', m, p, q);
        benchmark::DoNotOptimize(e.score);
    }
}
BENCHMARK(Endergebnis);
} // namespace
