// The Cabrillo 3.0 writer: header tags, one "QSO:" line per QSO, the closing tag.
#include "output/allerout.h"

#include "base/dates.h"
#include "base/strings.h"
#include "contest/contestfkt.h"
#include "contest/finalscore.h"
#include "contest/rulehelpers.h"
#include "output/adifmodus.h"
#include "output/textformat.h"
#include "platform/cp1252.h"
#include "reference/bands.h"
#include "store/setups.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

using namespace ausgabe;

namespace {

std::string Wert(const std::string& satz, const char* vorgabe) { return satz.empty() ? vorgabe : satz; }

// One rule for both parts of the line: a kind with a third field on either side writes
// its sent and received exchanges in as many columns, as readers of the format count them.
bool ZweiTeilig(char typ, const TContestRec& rec) {
    return typ == 'J' || typ == 'B' || typ == '1' || typ == '4' || rec.DrittRSTs != 0 || rec.DrittRSTr != 0;
}

// The same for the fourth field: a kind with one on either side (kind 'Z' receives the
// US state and sends none) gives both exchanges a column for it.
bool DreiTeilig(const TContestRec& rec) { return rec.ViertRSTs != 0 || rec.ViertRSTr != 0; }

// An exchange of parts joined by "/" as columns two blanks apart: every part in a column
// of its own, at least `teile` of them, an empty or missing part as "-"; behind a missing
// first part four blanks. An exchange of "-" alone stands for none.
std::string Spalten(std::string_view aust, std::size_t teile) {
    std::vector<std::string_view> t;
    if (aust.find('/') == std::string_view::npos && Trim(aust) == "-") aust = {};
    for (std::size_t a = 0;;) {
        const std::size_t e = aust.find('/', a);
        t.push_back(aust.substr(a, e == std::string_view::npos ? e : e - a));
        if (e == std::string_view::npos) break;
        a = e + 1;
    }
    t.resize(std::max(t.size(), teile));
    std::string r;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (i > 0) r += i == 1 && IstLeer(t[0]) ? "    " : "  ";
        if (IstLeer(t[i])) r += '-';
        else r += t[i];
    }
    return r;
}

} // namespace

TEndergebnis TAlleRout::Endergebnis(const TContestRec& rec, const TContestKopfZus& zus) const {
    // Band position i stands in tally slot i where the score multiplies per band; else
    // the totals count as one slot. The totals already weigh the multipliers of kind #3.
    TArrLongint255 multi, punkte, qso;
    const bool proBand = rec.MultiSet.any() && !rec.nMultiMal && !rec.MultiSindPunkte && rec.MultiMalPunkteProBand;
    if (proBand) {
        for (std::size_t i = 1; i <= 100; ++i) {
            multi[i] = zus.datzusMulti[i - 1];
            punkte[i] = zus.datzusPunkte[i - 1];
            qso[i] = zus.datzusQSO[i - 1];
        }
    } else {
        multi[1] = multges;
        punkte[1] = pktges;
        qso[1] = qsoges;
    }
    TEndergebnis e = BerechneEndergebnis(rec, ' ', multi, punkte, qso);
    if (proBand) e.multi = multges, e.punkte = pktges, e.qso = qsoges;
    return e;
}

std::string TAlleRout::ClaimedScore(const TContestRec& rec, const TContestKopf& kopf, const TContestKopfZus& zus) const {
    // The final score of the log, as the score panel and the cover sheet show it.
    const std::int64_t score = Endergebnis(rec, zus).score;
    if (kopf.typ == 'R') return ZehntelText(score);
    return std::to_string(score);
}

void TAlleRout::Liste_DruckeKopf_Cabrillo(const std::string&, const TContestRec& rec, const TContestKopf& kopf,
                                          const TContestKopfZus& zus) {
    const ToSetupEigDaten& eig = *Setups().getEigDaten();
    const std::string call = kopf.Call.str();
    const std::string rufzeichen = rec.SWLMode ? eig.SWLNr : call;
    // Cabrillo is a plain ASCII format: names, addresses and the contest's name go out
    // as the ADIF writer makes its text.
    auto aus = [&](const std::string& s) { StrOut(AsciiText(s), true, true); };
    aus("START-OF-LOG: 3.0");
    aus("CONTEST: " + (rec.CabrilloName.empty() ? zv::cp1252::upper(Trim(kopf.Name.view())) : rec.CabrilloName));
    aus("CALLSIGN: " + rufzeichen);
    aus("CATEGORY-OPERATOR: " + Wert(rec.CabrilloOperator, "SINGLE-OP"));
    aus("CATEGORY-BAND: " + Wert(rec.CabrilloBand, "ALL"));
    // The rules name the digital category "DIGITAL"; Cabrillo 3.0 calls it "DIGI".
    aus("CATEGORY-MODE: " + (regelhilfe::IstDigitalModus(rec.CabrilloMode) ? std::string("DIGI") : Wert(rec.CabrilloMode, "MIXED")));
    aus("CATEGORY-POWER: " + Wert(rec.CabrilloPower, "HIGH"));
    if (call.find("/P") != std::string::npos)
        aus("CATEGORY-STATION: PORTABLE");
    else if (call.find("/M") != std::string::npos)
        aus("CATEGORY-STATION: MOBILE");
    else
        aus("CATEGORY-STATION: FIXED");
    aus(rec.SWLMode ? std::string("CATEGORY-TRANSMITTER: SWL")
                    : "CATEGORY-TRANSMITTER: " + Wert(rec.CabrilloTransmitter, "ONE"));
    aus("CATEGORY-ASSISTED: " + Wert(rec.CabrilloAssi, "NON-ASSISTED"));
    aus("LOCATION: DX");
    aus("CLAIMED-SCORE: " + ClaimedScore(rec, kopf, zus));
    aus("CREATED-BY: " + rec.Progname);
    aus("NAME: " + Trim(eig.Name_));
    if (!kopf.DOK.empty()) aus("CLUB: DARC");
    aus("ADDRESS: " + Trim(eig.VStrasse.view()));
    aus("ADDRESS: " + Trim(eig.VOrt.view()));
    aus("ADDRESS: " + (eig.VLand.empty() ? std::string("Germany") : Trim(eig.VLand.view())));
    aus("EMAIL: " + Trim(eig.VEMail.view()));
    aus("OPERATORS: " + rufzeichen);
    std::string bemerkung;
    if (kopf.typ == 'W' && kopf.ODX > 0) bemerkung = "LIC.DATE: " + ToDates::DateToDateString(kopf.ODX, "yyyy-mm-dd");
    aus("SOAPBOX: " + bemerkung);
    aus("SOAPBOX: ");
}

std::string TAlleRout::Liste_GetZeile_Cabrillo(const TContestRec& rec, const TContestKopf& kopf,
                                               const TContLog& q) const {
    const char typ = kopf.typ;
    const std::string datum = q.Datum < 1 ? std::string("    -  -  ") : ToDates::DateToDateString(q.Datum, "yyyy-mm-dd");
    const std::string zeit = ToDates::TimeToTimeString(q.Zeit, "hhmm");
    std::string partner = AsciiText(q.CALL.str());
    if (IstLeer(partner)) partner = "-";
    const std::string partnerSpalte = PadCut(partner, typ == 'a' || typ == '1' ? 13 : MaxCall);

    auto teil = [&](const std::string& text, bool gesendet) {
        std::string rapport = Teil(text, 1, 3);
        if (IstLeer(rapport)) rapport = " - ";
        std::string aust = AsciiText(Teil(text, 4, 17));
        if (typ == 'X' || typ == 't') {
            const std::string geprueft = gesendet ? Setups().GetGlobCall(false, false) : partner;
            if (NurZiffern(Trim(aust)) && !geprueft.empty() && geprueft[0] == 'D') aust.clear();
        }
        if (IstLeer(aust)) aust = " -" + std::string(15, ' ');
        if (ZweiTeilig(typ, rec))
            aust = Spalten(aust, DreiTeilig(rec) ? 3 : 2);
        if (!aust.empty() && aust[0] == '/') aust.erase(0, 1);
        const int breite = typ == 'a' ? 6 : gesendet ? 17 : 22;
        return PadCut(rapport, 3) + " " + PadCut(aust, breite);
    };
    std::string gesendet = teil(TContestFkt::GetRSTs(q), true);
    const std::string empfangen = teil(TContestFkt::GetRSTr(q), false);
    if (typ == '1') gesendet = PadCut(gesendet, 15);

    std::string mode = DateiModus(q.Mode.str()).cabrillo;
    if (mode.empty()) mode = "- ";
    mode = FS(mode, typ == 'a' || typ == '1' ? 2 : 3);
    // A QSO stored without a band names the frequency it was stored with, in kHz, every
    // figure kept; with none either, the field holds "-".
    std::string freq = PadCut(Baender().Code2CabName(q.Bandcode, true), typ == 'a' ? 4 : 5);
    if (Trim(freq) == "-" && q.freq > 0) {
        const std::string khz = std::to_string(std::lround(static_cast<double>(q.freq) * 1000.0));
        freq = PadCut(khz, std::max(static_cast<int>(freq.size()), static_cast<int>(khz.size())));
    }
    std::string eigen = kopf.Call.str();
    if (typ == '1' || typ == 'a') eigen = PadCut(eigen, 13);

    std::string zeile;
    if (rec.SWLMode)
        zeile = freq + " " + mode + " " + datum + " " + zeit + " " + partnerSpalte + " " + empfangen + " " +
                FS(AsciiText(q.Call2.view()), 9) + " " + gesendet;
    else
        zeile = freq + " " + mode + " " + datum + " " + zeit + " " + eigen + " " + gesendet + " " + partnerSpalte + " " +
                empfangen;
    if (typ == 'a') zeile += q.CMulti.empty() ? " 0" : " 1";
    return (typ == 'a' ? "QSO:  " : "QSO: ") + zeile;
}

void TAlleRout::Liste_DruckeEnde_Cabrillo() { StrOut("END-OF-LOG:", true, true); }
