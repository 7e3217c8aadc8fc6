// The extra question some contests ask of the participant: a membership number or an
// age, a scoring group, a yes/no question, a licence date or the station description.
// Its value lives in one of the header's multi-purpose fields (ODX, ODXLoc, eigenbau);
// the engine fills the model from it and reads it back for the save.
#include "app/konfigctrl.h"

#include "base/dates.h"
#include "base/messages.h"
#include "base/strings.h"
#include "base/texttable.h"
#include "contest/contesttable.h"
#include "output/allerout.h"
#include "reference/callbook.h"

#include <charconv>

namespace {

const std::vector<TNummernArt>& NummernArten() {
    static const std::vector<TNummernArt> arten = {
        {'.', "", "", true, 2, "99", {"99"}, "Sie haben keine Angabe über Ihr Lebensalter getätigt.", true},
        {'q', "", "", true, 2, "XX", {"XX"}, "Sie haben keine Angabe über Ihr Lebensalter getätigt.", true},
        {'P', "Lebensalter :", "", false, 2, "XX", {"XX"}, "Sie haben keine Angabe über Ihr DARC-Alter getätigt.",
         true},
        {'6', "", "HSC-Nr:", false, 4, "NM", {"0"}, "Sie haben keine Angabe über die HSC-Mitgliedschaft getätigt.",
         false},
        {'7', "", "DIG-Nr:", false, 4, "0", {"0"}, "Sie haben keine Angabe über die DIG-Mitgliedschaft getätigt.",
         false},
        {'f', "", "AGCW-Nr:", false, 4, "0", {"0"}, "Sie haben keine Angabe über die AGCW-Mitgliedschaft getätigt.",
         false},
        {'w', "", "AGCW-Nr:", false, 4, "0", {"NM", "0", ""},
         "Sie haben keine Angabe über die AGCW-Mitgliedschaft getätigt.", false},
        {'4', "", "RTC-Nr:", false, 4, "0", {"0"}, "Sie haben keine Angabe über die RTC-Mitgliedschaft getätigt.",
         false},
        {'k', "", "QCWA-Nr:", false, 5, "0", {"0"}, nullptr, false},
        {'m', "", "Teilnehmer-Nr:", false, 5, "0", {"0"}, "Sie haben keine Teilnehmernummer eingegeben.", false},
    };
    return arten;
}

// A whole number, or -1 for a text that is none.
std::int32_t GanzeZahl(const std::string& s) {
    std::int32_t v = 0;
    const char* a = s.data();
    const char* e = a + s.size();
    const auto r = std::from_chars(a, e, v);
    if (r.ec != std::errc() || r.ptr != e) return -1;
    return v;
}

bool DistriktU(const std::string& dok) {
    if (dok.empty()) return false;
    if (dok[0] == 'U') return true;
    for (const char* d : {"Z16", "Z44", "Z64", "Z76", "BBT", "DB0"})
        if (dok == d) return true;
    return false;
}

std::string Links6(const std::string& t) { return t.substr(0, std::min<std::size_t>(6, t.size())); }

} // namespace

const TNummernArt* NummernArt(char typ) {
    for (const TNummernArt& a : NummernArten())
        if (a.typ == typ) return &a;
    return nullptr;
}

void TContestKonfigCtrl::ZusatzFuellen() {
    TKonfigFelder& f = felder;
    const char typ = contesttyp;
    const TContestKopf k = dbContestKopf.getRecKopf();
    if (const TNummernArt* a = NummernArt(typ)) {
        if (k.ODX == -1) f.jahre = a->vorgabe;
        else if (a->zweistellig && k.ODX >= 0 && k.ODX < 10) f.jahre = "0" + std::to_string(k.ODX);
        else f.jahre = std::to_string(k.ODX);
        if (typ == 'P') f.prText = "DIGI";
        return;
    }
    switch (typ) {
    case 'i':
    case 'p': f.jahre = k.ODXLoc.str(); break;
    case 'Y':
    case 'z':
        if (typ == 'z') f.dokText = "Kanton";
        // The single operator stands where the header holds no other group.
        f.wertungMulti = k.ODX == 1;
        f.wertungSWL = k.ODX == 2 && typ == 'Y';
        f.wertungSingle = !f.wertungMulti && !f.wertungSWL;
        break;
    case 'U': ZusatzU(); break;
    case 'Z':
        f.frageJa = k.eigenbau != 0;
        f.frageNein = k.eigenbau == 0;
        break;
    case 'W':
        if (k.ODX > 0) f.lizenzDatum = ToDates::DateToDateString(k.ODX, "yyyy-mm-dd");
        break;
    case 'b':
    case 'j':
    case 'v':
        if (k.Nummer > 0) {
            std::vector<std::string> zeilen;
            if (LeseStationsDatei(typ, k.Nummer, zeilen, stationsKodierung)) {
                // A NUL would end the text in the window's field; it shows as a blank.
                for (std::string& z : zeilen)
                    for (char& c : z)
                        if (c == '\0') c = ' ';
                f.stationsZeilen = zeilen;
            }
        }
        if (typ == 'b') {
            f.bausatz = k.ODX == 2;
            f.unikat = k.ODX == 3;
        } else if (typ == 'j') {
            // The sprint has no fixed reports and never locks them.
            f.aktRSTs = false;
            f.aktRSTr = false;
            f.rstsNichtSperren = true;
        } else {
            f.mrrNummer = k.ODXLoc.str();
        }
        break;
    default: break;
    }
}

// Kind 'U': a DOK of district U (or one of its special DOKs) answers "ja"; never "nein" here.
void TContestKonfigCtrl::ZusatzU() {
    TContestKopf k = dbContestKopf.getRecKopf();
    if (DistriktU(k.DOK.str())) {
        k.eigenbau = 255;
        dbContestKopf.setRec(k);
    }
    felder.frageJa = k.eigenbau != 0;
    felder.frageNein = k.eigenbau == 0;
}

void TContestKonfigCtrl::DokGeaendert() {
    if (contesttyp != 'U') return;
    TContestKopf k = dbContestKopf.getRecKopf();
    k.DOK.assign(Links6(felder.dok));
    dbContestKopf.setRec(k);
    ZusatzU();
}

bool TContestKonfigCtrl::ZusatzAuslesen(bool mitWarnung) {
    const TKonfigFelder& f = felder;
    const char typ = contesttyp;
    TContestKopf k = dbContestKopf.getRecKopf();
    bool ok = true;
    auto warne = [&](const char* text, TKonfigFeld fokus) {
        if (!mitWarnung) return;
        ToMessages::zvAchtung(ToMessages::caEingabe(), TextUebersetzen(text));
        view_.Fokus(fokus);
    };
    if (const TNummernArt* a = NummernArt(typ)) {
        const std::string t = ToStrings::trim(f.jahre);
        bool keine = false;
        for (const char* n : a->keine)
            if (t == n) keine = true;
        k.ODX = keine ? -1 : t.empty() ? 0 : GanzeZahl(t);
        dbContestKopf.setRec(k);
        if (t.empty() && a->warnung != nullptr) {
            warne(a->warnung, TKonfigFeld::Jahre);
            ok = typ != 'P';
        }
        return ok;
    }
    switch (typ) {
    case 'i':
    case 'p':
        k.ODXLoc.assign(Links6(f.jahre));
        dbContestKopf.setRec(k);
        if (typ == 'i' && f.jahre.empty() && k.Teilnahmeart != 6)
            warne("Sie haben keine Angabe über die Naval-Mitgliedschaft getätigt.", TKonfigFeld::Jahre);
        break;
    case 'Y':
    case 'z':
        if (f.wertungSingle) k.ODX = 0;
        else if (f.wertungMulti) k.ODX = 1;
        else if (typ == 'Y' && f.wertungSWL) k.ODX = 2;
        dbContestKopf.setRec(k);
        break;
    case 'U':
    case 'Z':
        k.eigenbau = f.frageJa ? 255 : 0;
        dbContestKopf.setRec(k);
        break;
    case 'W':
        k.ODX = ToDates::DateStringToDate(f.lizenzDatum, "yyyy-mm-dd");
        dbContestKopf.setRec(k);
        break;
    case 'b':
    case 'j':
    case 'v': {
        if (typ == 'b') k.ODX = f.unikat ? 3 : f.bausatz ? 2 : 0;
        if (typ == 'v') k.ODXLoc.assign(Links6(f.mrrNummer));
        dbContestKopf.setRec(k);
        bool leer = true;
        for (const std::string& z : f.stationsZeilen)
            if (!ToStrings::trim(z).empty()) leer = false;
        if (leer) {
            warne("Sie haben keine Angaben zur Station getätigt.", TKonfigFeld::Stationsmemo);
            ok = false;
        }
        break;
    }
    default: break;
    }
    return ok;
}

// Kinds '7', 'f' and 'w': the member number of the own call from the call data, while the
// header has none and the field still shows 0.
void TContestKonfigCtrl::CallVerlassen() {
    if (contesttyp != '7' && contesttyp != 'f' && contesttyp != 'w') return;
    if (dbContestKopf.getRecKopf().ODX != 0) return;
    std::string nummer;
    {
        TdbCall calls(eCallHG, eTreiberSQLite, eDBFlushNein);
        if (calls.FindeCall(felder.call)) nummer = contesttyp == '7' ? calls.DIG() : calls.AGCW();
    }
    nummer = ToStrings::trim(nummer);
    if (nummer.empty() || nummer == "NM") nummer = "0";
    if (ToStrings::trim(felder.jahre) == "0") felder.jahre = nummer;
}
