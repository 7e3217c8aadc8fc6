// The configuration engine: opening (header defaults, period, the fill of the model from
// header, station data and contest record), the participation-kind reaction, the date and
// time fields, and the start modes a contest allows.
#include "app/konfigctrl.h"

#include "app/konfigctrl_text.h"
#include "app/logrecount.h"
#include "base/dates.h"
#include "base/globals.h"
#include "base/messages.h"
#include "base/strings.h"
#include "base/texttable.h"
#include "contest/contestfkt.h"
#include "contest/contesttable.h"
#include "contest/rulehelpers.h"
#include "reference/prefixtable.h"
#include "store/setups.h"

#include <algorithm>

using zv::konfig::Links;
using zv::konfig::OhneBlanks;

namespace {

// A date of the record ("dd.mm.yyyy" or "yyyy-mm-dd") as the fields show it; a text that
// is no date stays as it is.
std::string DatumAlsFeld(const std::string& s) {
    const int d = ToDates::DateStringToDate(s, "yyyy-mm-dd");
    return d > 0 ? ToDates::DateToDateString(d, "yyyy-mm-dd") : s;
}

} // namespace

TContestKonfigCtrl::TContestKonfigCtrl(std::uint8_t _wie, bool _BeimEnde, char _contesttyp, TdbContest& kopf,
                                       TdbContest& zus, TContestRec& rec, IKonfigView& view)
    : wie(_wie), BeimEnde(_BeimEnde), contesttyp(_contesttyp), dbContestKopf(kopf), dbContestKopfZus(zus),
      ContestRec(rec), view_(view) {
    // The kinds that name their own zone field.
    if (contesttyp == 'A') felder.dokText = "LDK";
    else if (contesttyp == '\x07') felder.dokText = "ITU/HQ";
    else if (contesttyp == '\x02') felder.dokText = "CQ-Z.";
    else if (contesttyp == '\x04') felder.dokText = "EUR";
    // Else the field holds the station's DOK: the design's caption stays the word itself
    // (the table answers "DOK" with "Area", the name of another kind of field).
    else felder.dokText = "DOK";
}

std::int32_t TContestKonfigCtrl::getDBRef() { return dbContestKopf.getWorkRefNr(); }

bool TContestKonfigCtrl::MitLDK() const { return contesttyp == 'A' || ContestRec.MultiSet.test(17); }

void TContestKonfigCtrl::Markiere(TKonfigFeld feld, const std::string& meldung) {
    view_.Markiere(feld);
    if (!meldung.empty()) ToMessages::zvAchtung(ToMessages::caEingabe(), TextUebersetzen(meldung));
    view_.Fokus(feld);
}

std::string& TContestKonfigCtrl::FeldText(TKonfigFeld feld) {
    switch (feld) {
    case TKonfigFeld::DatumVon: return felder.datumVon;
    case TKonfigFeld::DatumBis: return felder.datumBis;
    case TKonfigFeld::ZeitVon: return felder.zeitVon;
    default: return felder.zeitBis;
    }
}

// ---- opening -----------------------------------------------------------------------------------

void TContestKonfigCtrl::Oeffnen() {
    TKonfigFelder& f = felder;
    ToSetupEigDaten& eig = *Setups().getEigDaten();

    // A log its window left open (the program ended without closing it) has header totals
    // that lag behind its QSOs: it is recounted first, as its window's closing would have.
    if (wie != 0 && LogOffenGeblieben(dbContestKopf.getRecKopf().Nummer)) ZaehleLogNeu();

    // A new header starts cleared with its defaults.
    kopfNeu_ = wie == 0;
    locGespeichert_ = wie == 0 ? std::string() : dbContestKopf.getRecKopf().MLOC.str();
    if (wie == 0) {
        dbContestKopf.Clear();
        dbContestKopfZus.Clear();
        TContestKopf k = dbContestKopf.getRecKopf();
        k.MLOC.assign(Links(eig.EigLoc.str(), 6));
        k.Call.assign(Links(ToStrings::trim(Setups().GetGlobCall(false, false)), 12));
        k.EinMann = 255;
        k.PunktepKm = 1;
        k.typ = contesttyp;
        k.DatumAuto = 255;
        k.ZeitAuto = 255;
        k.Kategorie = 'D';
        k.InsideDL = 255;
        k.aktRSTs = 0;
        k.aktRSTr = 0;
        k.nurCall = 0;
        dbContestKopf.setRec(k);
    }
    // The contest's default period where the header has none. A stored time of 0 is a
    // midnight start, so the default time only fills a new header.
    TContestKopf k = dbContestKopf.getRecKopf();
    if (k.DatumVon == 0) k.DatumVon = ToDates::DateStringToDate(ContestRec.DatumVon, "yyyy-mm-dd");
    if (k.DatumBis == 0) k.DatumBis = ToDates::DateStringToDate(ContestRec.Datumbis, "yyyy-mm-dd");
    if (wie == 0 && k.ZeitVon == 0) k.ZeitVon = ToDates::TimeStringToTime(ContestRec.zeitvon, "hh:mm:ss");
    if (wie == 0 && k.ZeitBis == 0) k.ZeitBis = ToDates::TimeStringToTime(ContestRec.zeitbis, "hh:mm:ss");
    dbContestKopf.setRec(k);

    // Header fields.
    f.name = k.Name.str();
    f.call = k.Call.str();
    if (wie != 0) {
        f.zeitUTC = GlobUTCVersatz == 0;
        f.zeitOrt = !f.zeitUTC;
    }
    const bool mitLDK = MitLDK();
    f.dok = mitLDK ? k.LDK.str() : OhneBlanks(k.DOK.str());
    DokGeaendert();
    if (ContestRec.MultiSet.test(8)) f.dokText = "Area";
    if (ContestRec.MultiSet.test(17)) f.dokText = "LDK";
    f.swl = eig.SWLNr;
    k = dbContestKopf.getRecKopf();
    f.datumVon = k.DatumVon >= 1 ? ToDates::DateToDateString(k.DatumVon, "yyyy-mm-dd") : std::string();
    f.datumBis = k.DatumBis >= 1 ? ToDates::DateToDateString(k.DatumBis, "yyyy-mm-dd") : std::string();
    f.zeitVon = k.ZeitVon >= 0 ? ToDates::TimeToTimeString(k.ZeitVon, "hh:mm") : std::string();
    f.zeitBis = k.ZeitBis >= 0 ? ToDates::TimeToTimeString(k.ZeitBis, "hh:mm") : std::string();
    f.zeitAuto = k.ZeitAuto != 0;
    f.datumAuto = k.DatumAuto != 0;
    f.bandAuto = ContestRec.ZeitBandAuto && k.Bandauto != 0;
    f.aktRSTr = k.aktRSTr == 0;
    f.aktRSTs = k.aktRSTs == 0;
    f.prefixMenue = k.MitPrefixMenue != 0;
    f.qslw = k.kqslw == 0 ? std::string() : std::string(1, k.kqslw);
    f.qslr = k.kqslr == 0 ? std::string() : std::string(1, k.kqslr);

    // The fourth start mode carries the name of the contest's digital mode from the first
    // showing, before any participation kind is chosen; which modes may be chosen follows
    // the contest's modes, and the chosen kind's once there is one (below).
    if (const TStartModi modi = StartModi(ContestRec.ModeArray); !modi.prCaption.empty()) f.prText = modi.prCaption;

    // Participation kinds; a kind stored before this opening cannot be changed. The stored
    // kind (one beyond the list selects nothing) or the only one runs the kind's reaction.
    f.teilnahmeartAn = k.Teilnahmeart == 0;
    f.kategorien.clear();
    for (std::size_t i = 1; i <= ContestRec.Kategorien.size(); ++i)
        if (!ContestRec.Kategorien[i].s.empty()) f.kategorien.push_back(ContestRec.Kategorien[i].s);
    const int anzahl = static_cast<int>(f.kategorien.size());
    f.teilnahmeart = -1;
    if (k.Teilnahmeart > 0) {
        if (k.Teilnahmeart <= anzahl) f.teilnahmeart = k.Teilnahmeart - 1;
    } else if (anzahl == 1) {
        f.teilnahmeart = 0;
    }
    if (f.teilnahmeart >= 0) TeilnahmeartGewaehlt();

    // Start mode, among those the contest (and its chosen kind) allows.
    k = dbContestKopf.getRecKopf();
    if (k.startinssb) WaehleModus(1);
    if (k.startinFM) WaehleModus(2);
    if (k.startinPR) WaehleModus(3);
    ModiFreigeben();

    // The tallies row's switches.
    if (k.NutzeZus != 0) {
        const TContestKopfZus z = dbContestKopfZus.getRecKopfZus();
        f.rstsNichtSperren = z.showRSTs != 0;
        f.doppelQso = z.doppelqso != 0;
    }

    // Station data.
    f.cname = eig.Name_;
    const std::string ort = eig.VOrt.str();
    const std::size_t blank = ort.find(' ');
    if (blank == std::string::npos) {
        f.ort = ort;
    } else {
        f.plz = ort.substr(0, blank);
        f.ort = ort.substr(blank + 1);
    }
    f.strasse = eig.VStrasse.str();
    f.land = eig.VLand.str();
    f.email = eig.VEMail.str();
    f.loc = !k.MLOC.str().empty() ? k.MLOC.str() : eig.EigLoc.str();

    // DOK, second fill: zones of the own call for the DX kinds.
    const char typ = contesttyp;
    if (typ == '4' || mitLDK) {
        f.dok = eig.VLDK.str();
    } else if (typ == '\x07' || typ == '\x02' || typ == '\x03' || typ == '\x04' || typ == '\x05') {
        const bool zoneFehlt = f.dok.empty();
        const bool immer = typ != '\x07' && typ != '\x02';
        if (immer || zoneFehlt) {
            TdbPrefix prefix(ePrefix, eTreiberSQLite);
            if (prefix.FindePrefixHeute(f.call, false, nullptr, nullptr, false) == 0) {
                k = dbContestKopf.getRecKopf();
                if (typ == '\x07' && zoneFehlt) f.dok = prefix.ITU();
                if (typ == '\x02' && zoneFehlt) f.dok = prefix.WAZ();
                k.ODXLoc.assign(prefix.Continent());
                if (typ != '\x07') k.ANT.assign(prefix.DXCC());
                dbContestKopf.setRec(k);
            }
        }
    } else {
        f.dok = OhneBlanks(eig.VDOK.str());
    }
    DokGeaendert();

    // The extra question of the kind.
    ZusatzFuellen();
}

// ---- start modes ------------------------------------------------------------------------------------

namespace {

// The start-mode button of a mode name: 0 CW, 1 SSB, 2 FM, 3 the fourth (PR or the
// contest's digital mode); -1 for a mode without a button.
int ModusKnopf(const std::string& m) {
    if (m == "CW") return 0;
    if (m == "SSB") return 1;
    if (m == "FM") return 2;
    if (m == "PR" || regelhilfe::IstDigitalModus(m) || m == "FSK441" || m == "RTTY") return 3;
    return -1;
}

} // namespace

TStartModi StartModi(const TArray1<std::string, 100>& modes) {
    TStartModi r;
    for (const std::string& m : modes) {
        switch (ModusKnopf(m)) {
        case 0: r.cw = true; break;
        case 1: r.ssb = true; break;
        case 2: r.fm = true; break;
        case 3:
            r.pr = true;
            // The fourth button carries the name of the contest's digital mode.
            if (m != "PR") r.prCaption = regelhilfe::IstDigitalModus(m) ? "DIGI" : m;
            break;
        default: break;
        }
    }
    return r;
}

void TContestKonfigCtrl::WaehleModus(int n) {
    felder.cw = n == 0;
    felder.ssb = n == 1;
    felder.fm = n == 2;
    felder.pr = n == 3;
}

void TContestKonfigCtrl::ModiFreigeben() {
    TKonfigFelder& f = felder;
    const TStartModi modi = StartModi(ContestRec.ModeArray);
    f.cwAn = modi.cw;
    f.ssbAn = modi.ssb;
    f.fmAn = modi.fm;
    f.prAn = modi.pr;
    if (!modi.prCaption.empty()) f.prText = modi.prCaption;
    f.cw = f.cw && f.cwAn;
    f.ssb = f.ssb && f.ssbAn;
    f.fm = f.fm && f.fmAn;
    f.pr = f.pr && f.prAn;
    if (f.cw || f.ssb || f.fm || f.pr) return;
    // The log window starts with the contest's first mode where the header names none
    // it has; the dialog offers the same.
    int erster = -1;
    for (const std::string& m : ContestRec.ModeArray)
        if ((erster = ModusKnopf(m)) >= 0) break;
    WaehleModus(erster);
}

// ---- participation kind ----------------------------------------------------------------------------

void TContestKonfigCtrl::TeilnahmeartGewaehlt() {
    TKonfigFelder& f = felder;
    NeuAuswertung();
    if (contesttyp == 'W' && ContestRec.SWLMode)
        ToMessages::zvHinweis(TextUebersetzen("WAG-Contest"), TextUebersetzen("SWL-Mode"),
                              TextUebersetzen("Bei diesem Contest können SWL-QSOs geloggt werden. Die "
                                              "Multiplikator-Berechnung erfolgt jedoch nicht mit dem Programm, "
                                              "sondern durch die Auswertesoftware des Veranstalters."),
                              false);

    // The kind's time window, where the field was not set by hand.
    const int index = f.teilnahmeart;
    const std::uint8_t b = index >= 0 && static_cast<std::size_t>(index) < ContestRec.Kategorien.size()
                               ? ContestRec.Kategorien[static_cast<std::size_t>(index) + 1].BandBisZeitRef
                               : 0;
    if (b >= 1 && b <= ContestRec.BandBisZeit.size()) {
        const TBandBisZeit& z = ContestRec.BandBisZeit[b];
        const std::uint8_t fest = dbContestKopf.getRecKopf().DatumZeitFest;
        if (!(fest & 1)) f.datumVon = DatumAlsFeld(z.Datumvon);
        if (!(fest & 2)) f.datumBis = DatumAlsFeld(z.Datumbis.empty() ? z.Datumvon : z.Datumbis);
        if (!(fest & 4)) f.zeitVon = Links(z.zeitvon, 5);
        if (!(fest & 8)) f.zeitBis = Links(z.zeitbis, 5);
    }
    // Start modes the chosen kind allows.
    ModiFreigeben();
    if (contesttyp == '\x07') f.dokText = index < 0 ? "ITU/HQ" : index == 7 ? "IARU-HQ" : "ITU";
}

// ---- date and time fields -----------------------------------------------------------------------

void TContestKonfigCtrl::DatumZeitVerlassen(TKonfigFeld feld, const std::string& alt) {
    std::uint8_t bit = 0;
    bool datum = true;
    switch (feld) {
    case TKonfigFeld::DatumVon: bit = 1; break;
    case TKonfigFeld::DatumBis: bit = 2; break;
    case TKonfigFeld::ZeitVon: bit = 4, datum = false; break;
    case TKonfigFeld::ZeitBis: bit = 8, datum = false; break;
    default: return;
    }
    std::string& text = FeldText(feld);
    text = datum ? ToDates::VervollstaendigeDatum(text) : ToDates::VervollstaendigeUhrzeit(text);
    if (text == alt) return;
    TContestKopf k = dbContestKopf.getRecKopf();
    k.DatumZeitFest = static_cast<std::uint8_t>(k.DatumZeitFest | bit);
    dbContestKopf.setRec(k);
}
