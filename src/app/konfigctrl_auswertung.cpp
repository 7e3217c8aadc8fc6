// The evaluation table of the configuration engine: QSOs, multipliers and points per band
// from the log's running tallies, the totals and the final score of the shared score
// function, so the dialog shows the number the log window and the cover sheet show.
#include "app/konfigctrl.h"

#include "base/strings.h"
#include "base/texttable.h"
#include "contest/contesttable.h"
#include "contest/finalscore.h"
#include "reference/bands.h"

TKonfigAuswertung TContestKonfigCtrl::Auswertung() const {
    TKonfigAuswertung a;
    const TContestRec& r = ContestRec;

    // Band names and which rows show.
    for (std::size_t i = 1; i <= 7; ++i) {
        const char c = r.BandArray[i];
        const std::size_t j = i - 1;
        const bool qso = c != '\0';
        a.band[j] = qso ? Baender().Code2BandName(c, false) : std::string();
        a.qsoZeile[j] = qso;
        a.multiZeile[j] = qso && (r.MultiPro == 0 || r.MultiPro == 2) && !r.MultiSindPunkte;
        a.punkteZeile[j] = qso && !r.MultiSindPunkte;
    }

    const TContestKopf k = dbContestKopf.getRecKopf();
    const TContestKopfZus z = dbContestKopfZus.getRecKopfZus();
    const bool zus = k.NutzeZus != 0;
    const char typ = k.typ != '\0' ? k.typ : contesttyp;

    // The tallies as slots counted like the rows: row i is slot i (the older layout has
    // seven rows, the tallies row 100).
    TArrLongint255 qso{}, multi{}, punkte{};
    if (zus) {
        for (std::size_t i = 1; i <= 100; ++i) {
            qso[i] = z.datzusQSO[i - 1];
            multi[i] = z.datzusMulti[i - 1];
            punkte[i] = z.datzusPunkte[i - 1];
        }
    } else {
        for (std::size_t i = 1; i <= 5; ++i) {
            qso[i] = k.wagKopf1[i - 1];
            multi[i] = k.wagKopf1[i + 4];
            punkte[i] = k.wagKopf2[i - 1];
        }
        qso[6] = k.wagKopf1_6_1, multi[6] = k.wagKopf1_6_2, punkte[6] = k.wagKopf2_6;
        qso[7] = k.wagKopf1_7_1, multi[7] = k.wagKopf1_7_2, punkte[7] = k.wagKopf2_7;
    }
    for (std::size_t i = 1; i <= 7; ++i) {
        const std::size_t j = i - 1;
        // Right-aligned in five places; a larger figure keeps all its digits.
        a.qso[j] = ZahlText(qso[i], 5);
        a.multi[j] = ZahlText(multi[i], 5);
        a.punkte[j] = typ == 'R' && zus ? ZehntelText(punkte[i], 4) : ZahlText(punkte[i], 5);
    }

    // Totals and the final score of the shared rule. Multipliers counted once per contest
    // pool in row 1; kind #3 weighs rows 1 to 5 (only where the tallies row is used).
    a.mitMulti = r.MultiSet.any();
    TContestRec zeilen = r;
    for (std::size_t i = 1; i <= 100; ++i) zeilen.BandArray[i] = static_cast<char>(i);
    if (r.MultiPro == 1)
        for (std::size_t i = 2; i <= multi.size(); ++i) multi[i] = 0;
    const char regelTyp = typ == '\x03' && zus ? '\x03' : ' ';
    const TEndergebnis e = BerechneEndergebnis(zeilen, regelTyp, multi, punkte, qso);
    std::int64_t m = e.multi;
    if (a.mitMulti && m == 0 && e.punkte > 0) m = 1;

    const std::string punkteWort = TextUebersetzen("Punkte");
    a.qsoTotal = std::to_string(e.qso) + " QSO";
    if (!a.mitMulti) {
        a.multiTotal = "";
    } else if (r.nMultiMal || r.MultiMalPunkteProBand) {
        const std::string zusatz = r.cMultiName == "PLZ"      ? std::string(" PLZ")
                                   : r.cMultiName == "Prefix" ? " " + TextUebersetzen("Präfixe")
                                                              : std::string(" Multi");
        a.multiTotal = std::to_string(m) + zusatz;
    } else {
        a.multiTotal = std::to_string(m) + " Multi x";
    }
    if (r.MultiMalPunkteProBand) {
        a.punkteTotal = std::to_string(e.punkte) + " " + punkteWort;
        a.punkteTotalSichtbar = false;
    } else if (a.mitMulti && r.MultiSindPunkte) {
        a.multiTotal = "";
        a.punkteTotal = std::to_string(m) + " " + punkteWort + " =";
    } else if (a.mitMulti) {
        a.punkteTotal = std::to_string(e.punkte) + " " + punkteWort + " =";
    } else {
        a.punkteTotal = "";
    }
    a.gesamt = std::to_string(e.score) + " " + TextUebersetzen("Pkt.");

    if (typ == 'R') {
        a.punkteTotal = ZehntelText(e.punkte) + " " + punkteWort + " =";
        a.gesamt = ZehntelText(e.score) + " " + TextUebersetzen("Pkt.");
    } else if (typ == '5' && r.cMultiName == "PLZ") {
        a.gesamtSichtbar = false;
        a.multi[0] = "    0";
        a.punkteTotal = std::to_string(e.punkte) + " " + punkteWort;
    }
    return a;
}
