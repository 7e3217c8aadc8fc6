// The largest figures a log reaches, whole wherever a user reads them: six-figure points on
// one band and seven-figure scores in the log window's band table, its totals and score
// box, and in the evaluation table of the logbook's dialog after the window has closed.
#include "base/strings.h"
#include "konfig_auswertung_fenster.h"
#include "logwindow_entry_fixture.h"

#include <QFontMetrics>
#include <QLabel>

#include <cstdlib>
#include <numeric>

using namespace apptest;
using namespace zv::vcl;

namespace {

struct GroessteZahlen : LogFensterEingabe {
    // A QSO typed into the log window's engine and stored with Enter in the last exchange
    // field, as a user enters it.
    static void logge(TContestLogCtrl& c, const std::string& call, const std::string& loc, const std::string& name) {
        c.timerzeitTimer();
        c.Fokussiere(TFeld::eCall);
        c.SetzeText(TFeld::eCall, call);
        c.Enter(TFeld::eCall);
        c.Fokussiere(TFeld::eRSTr2);
        c.SetzeText(TFeld::eRSTr2, loc);
        c.Enter(TFeld::eRSTr2);
        if (name.empty()) return;
        c.Fokussiere(TFeld::eRSTr3);
        c.SetzeText(TFeld::eRSTr3, name);
        c.Enter(TFeld::eRSTr3);
    }
    // The text a label shows and whether it stands whole in its label.
    static ::testing::AssertionResult ganz(const TLabel* l) {
        const auto* q = static_cast<const QLabel*>(l->Widget());
        const int breite = QFontMetrics(q->font()).horizontalAdvance(q->text());
        if (q->text().contains(QLatin1Char('*')))
            return ::testing::AssertionFailure() << l->Name() << " shows \"" << l->Caption() << "\"";
        if (breite > l->Width())
            return ::testing::AssertionFailure() << l->Name() << " \"" << l->Caption() << "\" needs " << breite
                                                 << " pixels, has " << l->Width();
        return ::testing::AssertionSuccess();
    }
    static std::string ohneBlanks(const std::string& s) { return ToStrings::_TrimSpaces(s); }
};

// Three letters of a call's suffix, different for each n below 17576.
std::string suffix(int n) {
    return {static_cast<char>('A' + n / 676 % 26), static_cast<char>('A' + n / 26 % 26), static_cast<char>('A' + n % 26)};
}
// A call of a European country for QSO n: six countries with many calls each, and two
// special stations of their own countries.
std::string europaCall(int n) {
    if (n == 0) return "4U1ITU";
    if (n == 1) return "R1FJ";
    const char* vorsatz[] = {"UA3", "DL1", "F5", "I2", "JW5", "IT9"};
    return vorsatz[n % 6] + suffix(n);
}

} // namespace

// Kind 'E' scores the distance of each European QSO and multiplies by its pooled
// multipliers: 100 QSOs of about 1800 km each give six-figure points on one band and a
// seven-figure score. The sprint scores the distance alone: 1000 QSOs give six-figure
// points. Both stored through the window's engine as typed; every figure whole in the
// window and, after the window has closed, in the logbook's dialog.
TEST_F(GroessteZahlen, SixFigurePointsAndSevenFigureScoresStandWholeInTheWindowAndTheDialog) {
    struct Fall {
        char typ;
        std::uint8_t kategorie;
        int anzahl;
        std::vector<const char*> locs;
        const char* name;
        bool siebenstellig;
    };
    const Fall faelle[] = {
        {'E', 1, 100, {"KO85UR", "KP20LE", "IM58KS", "KM46CI", "KO04GN", "IO64XO"}, "Anna", true},
        {'j', 1, 1000, {"IO91WM", "JO62QM", "IO83QN", "KO02MF", "JN18EU"}, "", false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(1, f.typ));
        // The QSOs typed through the engine of a log window without its window, then the
        // window opened on the logbook.
        vorOeffnen = [&] {
            TLeereLogFensterView ohneFenster;
            TContestLogCtrl c(*kopf, *kopfZus, ohneFenster);
            ASSERT_TRUE(c.Oeffne());
            for (int n = 0; n < f.anzahl; ++n)
                logge(c, f.typ == 'E' ? europaCall(n) : "DL" + std::to_string(n % 10) + suffix(n),
                      f.locs[static_cast<std::size_t>(n) % f.locs.size()], f.name);
            ASSERT_TRUE(c.Schliesse());
        };
        fenster(f.typ, [&f](TContestKopf& k) {
            k.aktRSTs = k.aktRSTr = 0;
            k.Teilnahmeart = f.kategorie;
        });
        w->SetBounds(0, 0, 1280, 800);
        QApplication::processEvents();
        const std::vector<TContLog> log = gespeichert();
        ASSERT_EQ(log.size(), static_cast<std::size_t>(f.anzahl));
        const std::int64_t punkte = std::accumulate(log.begin(), log.end(), std::int64_t{0},
                                                    [](std::int64_t s, const TContLog& q) { return s + q.Pkt; });
        ASSERT_GE(punkte, 100000);
        const char band = w->ctrl->aktBand;
        ASSERT_EQ(log.front().Bandcode, band);
        w->ZeigeModell();
        QApplication::processEvents();

        // The band table of the side panel: the band's row with its six-figure points.
        int zeile = 0;
        for (int i = 1; i <= 7; ++i)
            if (w->ContestRec.BandArray[static_cast<std::size_t>(i)] == band) zeile = i;
        ASSERT_GT(zeile, 0);
        const std::string nr = std::to_string(zeile);
        TLabel* bandPunkte = w->LabelNamens("lePunkte" + nr);
        EXPECT_EQ(ohneBlanks(bandPunkte->Caption()), std::to_string(punkte));
        EXPECT_EQ(ohneBlanks(w->LabelNamens("leQSO" + nr)->Caption()), std::to_string(f.anzahl));
        for (TLabel* l : {bandPunkte, w->LabelNamens("leQSO" + nr), w->LabelNamens("Label20"),
                          w->LabelNamens("Label21")})
            EXPECT_TRUE(ganz(l));
        // The totals: the points and the score, seven figures for kind 'E'.
        const std::int64_t score = w->ctrl->panelScore;
        EXPECT_EQ(score >= 1000000, f.siebenstellig) << score;
        EXPECT_EQ(w->LabelNamens("Label21")->Caption().substr(0, std::to_string(score).size()), std::to_string(score));
        // The score box beside the entry: the band's points.
        if (w->lPunkte_->Visible()) {
            EXPECT_EQ(ohneBlanks(w->lPunkte_->Caption()), std::to_string(punkte));
            EXPECT_TRUE(ganz(w->lPunkte_));
        }

        // ZV_KEEP_FIGURES_PNG names a folder for pictures of the window and the dialog.
        const char* ordner = std::getenv("ZV_KEEP_FIGURES_PNG");
        const std::string stamm = ordner ? std::string(ordner) + "/figures_" + f.typ : std::string();
        if (ordner) w->Widget()->grab().save(QString::fromUtf8((stamm + "_window.png").c_str()));

        // Closed: the window writes the tallies; the logbook's dialog shows them.
        const std::int32_t logNr = w->LogNr;
        w.reset();
        ASSERT_TRUE(kopf->FindeNr(logNr));
        ASSERT_TRUE(kopfZus->FindeNr(logNr));
        const konfigtest::TGezeigteAuswertung d =
            konfigtest::AuswertungImDialog(*kopf, *kopfZus, f.typ, ordner ? stamm + "_dialog.png" : std::string());
        const std::size_t j = static_cast<std::size_t>(zeile - 1);
        EXPECT_EQ(ohneBlanks(d.punkte[j].text), std::to_string(punkte));
        EXPECT_TRUE(d.punkte[j].ganz) << d.punkte[j].text;
        EXPECT_EQ(ohneBlanks(d.qso[j].text), std::to_string(f.anzahl));
        EXPECT_TRUE(d.qso[j].ganz) << d.qso[j].text;
        EXPECT_EQ(d.gesamt.text.substr(0, std::to_string(score).size()), std::to_string(score));
        EXPECT_TRUE(d.gesamt.ganz) << d.gesamt.text;
        EXPECT_TRUE(d.punkteTotal.ganz) << d.punkteTotal.text;
    }
}
