// An ADIF import into a kind that stores dupes marked: the log typed, written by the ADIF
// writer and imported again, each record a dupe of the QSO it came from. No record asks
// anything of its own; the run's one notice counts the records stored marked as dupes. A
// dupe typed afterwards still warns.
#include "adif_dialog.h"
#include "ein_ergebnis.h"

#include "app/adifimport.h"
#include "app/contestadifimport.h"
#include "base/texttable.h"
#include "contest/duplicaterules.h"

#include <algorithm>
#include <deque>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using apptest::Abschluss;
using zv::seams::MessageKind;

namespace {

struct ImportDerDupes : Abschluss {
    void TearDown() override {
        InstalliereAdifImportDialog({});
        Abschluss::TearDown();
    }

    // What a station sends in an exchange field of value kind art (contestrec.h); n
    // numbers the QSO. A DOK is one the kind's entry check lets through.
    static std::string Wert(const TContestRec& r, std::int32_t art, int n) {
        switch (art) {
        case 4:
            if (!r.DOKErlaubtArray[1].empty()) return r.DOKErlaubtArray[1];
            if (r.DistriktErlaubtArray[1] != '\0') return std::string(1, r.DistriktErlaubtArray[1]) + "01";
            return "A01";
        case 5:
        case 6: return "JO62QM";
        case 7:
        case 11:
        case 13: return "00" + std::to_string(n);
        case 8: return "A01AK";
        case 12: return "CA";
        case 15: return "10115";
        case 16:
        case 19: return "123";
        case 17: return "HB";
        case 20: return "HANS";
        default: return "12";
        }
    }
    // A QSO of call at minute on the first band, with every exchange field filled.
    Eingabe qso(int minute, const char* call, int n) const {
        const TContestRec& r = ctrl->ContestRec;
        Eingabe e{minute, 1, call, {}};
        const std::int32_t arten[] = {r.ZweitRSTr, r.DrittRSTr, r.ViertRSTr};
        const TFeld felder[] = {TFeld::eRSTr2, TFeld::eRSTr3, TFeld::eRSTr4};
        for (std::size_t i = 0; i < 3; ++i) {
            if (arten[i] == 0 || !ctrl->modell.kannFokus(felder[i])) continue;
            texte_.push_back(Wert(r, arten[i], n));
            e.felder.emplace_back(felder[i], texte_.back().c_str());
        }
        return e;
    }
    // The texts the entries point at (a deque keeps them in place as it grows).
    mutable std::deque<std::string> texte_;

    // The file back through the dialog, every field the writer writes assigned to its
    // log field.
    void importiere(const std::string& pfad) {
        InstalliereAdifImportDialog([pfad](zv::vcl::TComponent*, TContestAdifimportCtrl& c, TAdifZuordnung& m) {
            m.DateiGewaehlt(c, pfad);
            zvtest::ordneZu(m, std::initializer_list<std::pair<const char*, const char*>>{
                                   {"CALL", "CALL"}, {"QSO_DATE", "QSO_DATE"}, {"TIME_ON", "TIME_ON"},
                                   {"BAND", "BAND"}, {"FREQ", "FREQ"}, {"MODE", "MODE"}, {"RST_SENT", "RST_SENT"},
                                   {"RST_RCVD", "RST_RCVD"}, {"SRX_STRING", "SRX_STRING"}, {"STX_STRING", "STX_STRING"},
                                   {"LOC", "GRIDSQUARE"}});
            return true;
        });
        zvtest::messages().expect(MessageKind::Notice, false, " imported");
        ctrl->btnadifimportClick();
    }
};

// The kinds that store a dupe marked and warn of it while it is not yet marked.
struct Art {
    char typ;
    std::uint8_t kategorie;
};
const Art kArten[] = {{'K', 1}, {'L', 0}, {'8', 1}, {'S', 0}, {'T', 0}, {'h', 0}, {'v', 0}, {'z', 1}, {'W', 0}};

TEST_F(ImportDerDupes, AnExportedLogImportedAgainAsksNothingPerRecordAndItsNoticeCountsTheDupes) {
    mitCallbegrenzung = true;
    for (const Art& a : kArten) {
        SCOPED_TRACE(std::string("kind ") + a.typ);
        // The log typed: five QSOs on one band, two stations worked twice (the dupes are
        // warned of as they are typed, and stored marked).
        zvtest::AlleMeldungen beimTippen;
        zv::seams::install(&beimTippen);
        // The kind's rules first (the typing opens a logbook of its own).
        oeffne(a.typ, [&](TContestKopf& k) {
            k.Teilnahmeart = a.kategorie;
            k.Call = "DK0ZZ";
            k.DOK = "K01";
        });
        const std::uint8_t regel = ctrl->ContestRec.Callbegrenzung;
        ASSERT_TRUE(DuplikatWirdMarkiert(regel));
        const std::vector<Eingabe> eingaben = {qso(1, "DL1AA", 1), qso(2, "DL2BB", 2), qso(3, "DL1AA", 3),
                                               qso(4, "DL3CC", 4), qso(5, "DL2BB", 5)};
        ASSERT_NO_FATAL_FAILURE(tippeLog(a.typ, a.kategorie, eingaben));
        zv::seams::install(&zvtest::messages());
        const std::vector<TContLog> getippt = qsos();
        ASSERT_EQ(getippt.size(), 5u);
        ASSERT_EQ(std::count_if(getippt.begin(), getippt.end(), [](const TContLog& q) { return q.istdoppelt != 0; }), 2);

        // Written and imported again: every record is the dupe of the QSO it came from.
        const std::string pfad = dir.file(std::string("log_") + std::to_string(static_cast<int>(a.typ)) + ".adi");
        zvtest::messages().expect(MessageKind::Notice, false, "In the following dialog, specify");
        zvtest::fileDialogs().expectFile(pfad);
        zvtest::messages().expect(MessageKind::Question, true, "report (RS(T))");
        zvtest::messages().expect(MessageKind::Notice, false, "File was created");
        DruckeContestJob(eDruckContest_ADIF, ctrl->ContestRec, *kopf, *kopfZus);
        ASSERT_TRUE(zvtest::messages().allUsed());

        const std::size_t gesehen = zvtest::messages().seen.size();
        importiere(pfad);
        EXPECT_TRUE(zvtest::messages().allUsed());
        ASSERT_EQ(zvtest::messages().seen.size(), gesehen + 1) << "the run's one notice, nothing else";
        const std::vector<TContLog> alle = qsos();
        ASSERT_EQ(alle.size(), 10u) << zvtest::messages().seen.back().text << [&] { std::ifstream f(pfad, std::ios::binary); std::stringstream t; t << f.rdbuf(); return t.str(); }();
        const auto markiert = std::count_if(alle.begin() + 5, alle.end(), [](const TContLog& q) { return q.istdoppelt != 0; });
        EXPECT_EQ(markiert, 5);
        EXPECT_EQ(zvtest::messages().seen.back().text, "5 records imported\r\n5 of them marked as dupes");

        // Typed, a dupe still warns, once.
        zvtest::AlleMeldungen getippterDupe;
        zv::seams::install(&getippterDupe);
        const Eingabe nochmal = qso(30, "DL3CC", 6);
        uhr.time.minute = nochmal.minute;
        ctrl->timerzeitTimer();
        rufzeichen(nochmal.call);
        for (const auto& [feld, text] : nochmal.felder) {
            ctrl->Fokussiere(feld);
            ctrl->SetzeText(feld, text);
        }
        EXPECT_TRUE(ctrl->btnSpeichernaClick(TSpeicherAnlass::Knopf));
        zv::seams::install(&zvtest::messages());
        EXPECT_EQ(std::count_if(getippterDupe.seen.begin(), getippterDupe.seen.end(),
                                [](const zv::seams::MessageRequest& r) {
                                    return r.kind == MessageKind::Warning && r.text.find("DL3CC ") != std::string::npos;
                                }),
                  DuplikatWarnen(regel, false) ? 1 : 0);
        ASSERT_TRUE(ctrl->Schliesse());
    }
}

} // namespace
