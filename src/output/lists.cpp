// The plain lists of a contest log: the QSO list and the band log on paper, as E-log
// text and as CSV, sharing one column layout measured over the whole QSO table.
#include "output/allerout.h"

#include "base/dates.h"
#include "base/texttable.h"
#include "contest/contestfkt.h"
#include "contest/contlogalle.h"
#include "contest/contesttable.h"
#include "contest/finalscore.h"
#include "output/textformat.h"
#include "reference/bands.h"
#include "store/setups.h"

#include <algorithm>

using namespace ausgabe;

namespace {

// A minus sign takes a place too: -12 needs 3.
int Stellen(std::int64_t z) { return static_cast<int>(std::to_string(z).size()); }

} // namespace

// Has to run before any head or row, because both pad to these widths; DruckeStdListe calls it
// once per run. It measures every QSO, also those a section later leaves out, so all band sections
// share the same columns.
void TAlleRout::Liste_GetSpaltenbreiten(const TContestRec& rec, TdbContest& db) {
    MaxCall = MaxRSTs = MaxRSTr = MaxPkt = 0;
    // The multiplier columns start from their headings' lengths, so short contents cannot cut a
    // heading.
    MaxCMulti = static_cast<int>(rec.cMultiName.size());
    MaxCMulti2 = static_cast<int>(rec.cmulti2name.size());
    MaxCMulti3 = static_cast<int>(rec.cmulti3name.size());
    auto hoch = [](std::int32_t& w, std::size_t n) { w = std::max(w, static_cast<std::int32_t>(n)); };
    JederQSO(db, [&](const TContLog& q) {
        hoch(MaxRSTr, Trim(TContestFkt::GetRSTr(q)).size());
        hoch(MaxRSTs, Trim(TContestFkt::GetRSTs(q)).size());
        hoch(MaxCall, Trim(q.CALL.view()).size());
        hoch(MaxPkt, static_cast<std::size_t>(Stellen(q.Pkt)));
        hoch(MaxCMulti, Trim(TContLogAlle::MultiSpalteText(q, 1, rec)).size());
        hoch(MaxCMulti2, Trim(TContLogAlle::MultiSpalteText(q, 2, rec)).size());
        if (!rec.cmulti3name.empty()) hoch(MaxCMulti3, Trim(q.Call2.view()).size());
    });
    // Two blanks of air, then the minimum widths: a longest call of six characters gives 8, one of
    // four gives 6 and is raised to 8. The minimum of 9 for the reports also keeps the width left
    // for the serial number in the row positive.
    MaxRSTr += 2, MaxRSTs += 2, MaxCall += 2, MaxCMulti += 2, MaxCMulti2 += 2, MaxCMulti3 += 2;
    MaxRSTr = std::max(MaxRSTr, 9);
    MaxRSTs = std::max(MaxRSTs, 9);
    MaxCall = std::max(MaxCall, 8);
    // The points column gets no extra blanks; the minimum only matters for a log without QSOs.
    MaxPkt = std::max(MaxPkt, 1);
}

// Writes title and column heads. The columns and the conditions that switch them on must stay in
// step with Liste_GetZeile_Papier_ELog_CSV, which builds the rows separately.
void TAlleRout::Liste_DruckeKopf_Papier(const TContestRec& rec, const TContestKopf& kopf, char bandlogband) {
    const bool csv = Drucker == ePrinterContest_CSV;
    const std::string sep = csv ? ";" : " ";
    std::string titel = rec.Druckcaption + "  -  ";
    if (bandlogband != '\0')
        titel += TextUebersetzen("Band-Log") + " " + Baender().Code2BandName(bandlogband, false);
    else
        titel += TextUebersetzen("QSO-Liste");
    if (rec.SWLMode)
        titel += "     SWL : " + Setups().getEigDaten()->SWLNr;
    else
        titel += "     CALL: " + kopf.Call.str();
    // Fixed at 77 characters so that the page number starts in the same column whatever the
    // title's length.
    titel = PadCut(titel, 77);
    if (Drucker == ePrinterContest_Papier && Geraet() != nullptr) titel += "Page " + std::to_string(Geraet()->PageNumber());
    // CSV gets neither title nor blank line, so its first line is the column heads.
    if (!csv) {
        setBold();
        StrOut(titel, true, true);
        setNormal();
        StrOut(" ", true, true);
    }

    std::string kopfzeile;
    // Five characters and a separator, matching the right-aligned number and blank that the row
    // puts before its date.
    if (!csv) kopfzeile += "Nr   " + sep;
    kopfzeile += "DATE  " + sep + "UTC " + sep + PadCut("CALL ", MaxCall) + sep + "BAND" + sep + "MODE  " + sep;
    if (rec.SWLMode)
        kopfzeile += PadCut("SENT  ", MaxRSTs) + sep + "CALL2    " + sep + PadCut("SENT2 ", MaxRSTr) + sep;
    else
        kopfzeile += PadCut("SENT  ", MaxRSTs) + sep + PadCut("RCVD  ", MaxRSTr) + sep;
    // An empty name removes the column here and in the row alike.
    if (!rec.cMultiName.empty()) kopfzeile += PadCut(rec.cMultiName, MaxCMulti) + sep;
    if (!rec.cmulti2name.empty()) kopfzeile += PadCut(rec.cmulti2name, MaxCMulti2) + sep;
    if (!rec.cmulti3name.empty()) kopfzeile += PadCut(rec.cmulti3name, MaxCMulti3) + sep;
    // "Pkt" would not fit a column of one or two places.
    kopfzeile += Rechts(MaxPkt < 3 ? "P" : "Pkt", MaxPkt);
    if (kopf.typ == 'I' || kopf.typ == 'l') kopfzeile += sep + "Name/QTH";
    if (kopf.typ == '0') kopfzeile += sep + "Loc";
    StrOut(kopfzeile, true, true);
}

// Needs the widths from Liste_GetSpaltenbreiten. lfdnr is ignored for CSV, which has no number
// column.
std::string TAlleRout::Liste_GetZeile_Papier_ELog_CSV(int lfdnr, const TContestRec& rec, const TContestKopf& kopf,
                                                      const TContLog& q) const {
    const bool csv = Drucker == ePrinterContest_CSV;
    const std::string sep = csv ? ";" : " ";
    std::string datum;
    // A QSO without a date gets six blanks, the width of "ddmmyy", so the columns behind it stay
    // in line.
    if (q.Datum < 1)
        datum = "      ";
    else
        datum = ToDates::DateToDateString(q.Datum, csv ? "yyyy-mm-dd" : "ddmmyy");
    if (!csv) datum = Rechts(lfdnr, 5) + " " + datum;
    const std::string zeit = ToDates::TimeToTimeString(q.Zeit, csv ? "hh:mm" : "hhmm");
    const std::string call = PadCut(q.CALL.view(), MaxCall);

    const std::string band = BandSpalte(q.Bandcode);
    const std::string mode = FS(q.Mode.view(), 6);

    // Three characters of report, a blank, then the rest in what remains of the width: at width 9,
    // "599012" becomes "599 012" and two blanks. breite must therefore be larger than 4.
    auto spalte = [](const std::string& t, int breite) { return PadCut(Teil(t, 1, 3), 3) + " " + PadCut(Teil(t, 4, 17), breite - 4); };
    const std::string gesendet = spalte(TContestFkt::GetRSTs(q), MaxRSTs);
    std::string rcvdText = TContestFkt::GetRSTr(q);
    // The slashes go before the text is split by position: "599/12" turns into "59912" and prints
    // as "599 12". The column was measured with them, so the shorter text fits.
    if (kopf.typ == 'z') rcvdText.erase(std::remove(rcvdText.begin(), rcvdText.end(), '/'), rcvdText.end());
    const std::string empfangen = spalte(rcvdText, MaxRSTr);

    std::string multis;
    if (!rec.cMultiName.empty()) multis += PadCut(TContLogAlle::MultiSpalteText(q, 1, rec), MaxCMulti) + sep;
    if (!rec.cmulti2name.empty()) multis += PadCut(TContLogAlle::MultiSpalteText(q, 2, rec), MaxCMulti2) + sep;
    if (!rec.cmulti3name.empty()) multis += PadCut(TContLogAlle::Spalte3Text(q, rec, kopf.typ), MaxCMulti3) + sep;
    const std::string punkte = Rechts(q.Pkt, MaxPkt);

    std::string zeile = datum + sep + zeit + sep + call + sep + band + sep + mode + sep;
    if (rec.SWLMode)
        zeile += empfangen + sep + FS(q.Call2.view(), 9) + sep + gesendet + sep;
    else
        zeile += gesendet + sep + empfangen + sep;
    zeile += multis + punkte;

    if (kopf.typ == 'I' || kopf.typ == 'l') {
        const std::string land = q.Land.str();
        // A lone ";" means both halves are empty, and the row then ends at the points. Otherwise
        // "Name;Town" prints as "Name/Town".
        if (Trim(land) != ";") {
            const auto p = land.find(';');
            const std::string name = p == std::string::npos ? std::string() : land.substr(0, p);
            const std::string qth = p == std::string::npos ? std::string() : land.substr(p + 1);
            zeile += sep + name;
            if (!name.empty() && !qth.empty()) zeile += "/" + qth;
        }
    } else if (kopf.typ == '0') {
        zeile += sep + q.LOC.str();
    }
    return zeile;
}

// MaxZeilenlaenge is the longest trimmed row of the section, so the totals end at the right edge
// of the list. ListenLauf::Zeilen calls this only for the whole-log section on paper or as E-log.
void TAlleRout::Liste_DruckeEnde_Papier_ELog(int MaxZeilenlaenge, const TContestRec& rec, const TContestKopf& kopf,
                                             const TContestKopfZus& zus) {
    auto rechtsbuendig = [&](const std::string& s) { StrOut(Rechts(s, MaxZeilenlaenge), true, true); };
    const std::string punkteWort = " " + TextUebersetzen("Punkte");
    StrOut(" ", true, true);
    std::string punkte;
    // The product is shown only for contests whose score is the sum of multipliers times the
    // points; each of the three flags marks another way of scoring, for which this line would not
    // lead to the result below.
    if (rec.MultiSet.any() && !rec.nMultiMal && !rec.MultiMalPunkteProBand && !rec.MultiSindPunkte) {
        std::string m = " ";
        std::string summen;
        for (std::int32_t t : {zcmultiges, zcmulti2ges, zcmulti3ges}) {
            // Empty tallies are left out: 40, 12 and 0 print as "(   40 +    12)". With none above
            // 0 the brackets go as well.
            if (t <= 0) continue;
            if (!summen.empty()) summen += " + ";
            summen += Rechts(t, 5);
        }
        if (!summen.empty()) m += "(" + summen + ")";
        m += " x " + Rechts(PunkteZahl(kopf.typ, pktges), 7);
        rechtsbuendig(m);
        StrOut(" ", true, true);
    }
    // The result comes from Endergebnis and not from the product printed above, so it is also
    // right where that line is missing.
    punkte = Rechts(PunkteZahl(kopf.typ, Endergebnis(rec, zus).score), 7) + punkteWort;
    rechtsbuendig(punkte);
    if (kopf.typ == '5') rechtsbuendig(Rechts(multges, 7) + " " + TextUebersetzen("PLZ-Bereiche"));
}
