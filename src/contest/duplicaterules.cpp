/*
 * Judges duplicate QSOs from a rule number, cb, and a contest kind, typ. IstDuplikatVon compares
 * two log records; DuplikatSchluessel expresses the same comparison as a text key for the marking
 * rules, so a change to one has to be made in the other. DuplikatAntwort and DuplikatWarnen turn
 * the verdict into a return code and a warning decision, and DuplikatWarnung extends the line
 * built by DuplikatMeldung. Several functions switch on cb separately, and a number that a switch
 * lacks falls to its default.
 */
#include "contest/duplicaterules.h"

#include "base/dates.h"
#include "base/strings.h"
#include "base/texttable.h"
#include "reference/bands.h"
#include "reference/callsign.h"

namespace {

constexpr int kPeriodenGrenze = 15 * 3600; // the second period of kind '6' starts at 15:00

// The German and English text of a rule's warning; null texts for the rules without one.
struct TMeldungsTexte {
    const char* deutsch = nullptr;
    const char* englisch = nullptr;
};

TMeldungsTexte meldungsTexte(std::uint8_t cb, char typ) {
    switch (cb) {
    case 1:
    case 8: return {"Call bereits auf Band/Mode vorhanden", "Call already exists on band/mode"};
    case 2:
    case 9: return {"Call bereits auf Band vorhanden", "Call already exists on band"};
    case 3: return {"Call bereits in Betriebsart vorhanden", "Call already exists on mode"};
    case 4:
        if (typ == '6') return {"Call bereits in Band und Periode vorhanden", "Call already exists on band and period"};
        if (typ == 'o') return {"Call bereits in Band und Tag vorhanden", "Call already exists on band and day"};
        return {};
    case 5:
    case 10: return {"Call bereits vorhanden", "Call already exists"};
    case 11:
    case 13: return {"Call bereits an diesem Tag vorhanden", "Call already exists on day"};
    default: return {};
    }
}

std::string modeText(const zvstring6& m) { return ToStrings::trim(m.view()); }

bool gleicherCall(const TContLog& a, const TContLog& b) {
    return Prefixe().CallAusCall(a.CALL.str()) == Prefixe().CallAusCall(b.CALL.str());
}

bool gleichesBand(const TContLog& a, const TContLog& b) { return a.Bandcode == b.Bandcode; }
bool gleicherTag(const TContLog& a, const TContLog& b) { return a.Datum == b.Datum; }

} // namespace

// The comparison is exact after trimming, so a lower-case "cw" lands in Andere. Modes not listed
// here share that one class and therefore count as the same mode under rule 3.
TModeKlasse ModeKlasse(std::string_view mode) {
    const std::string m = ToStrings::trim(mode);
    if (m == "CW") return TModeKlasse::CW;
    if (m == "SSB" || m == "USB" || m == "LSB" || m == "FM") return TModeKlasse::Phone;
    return TModeKlasse::Andere;
}

bool IstDuplikatVon(std::uint8_t cb, char typ, const TContLog& frueher, const TContLog& neu) {
    switch (cb) {
    case 1:
    case 7:
    case 8:
        return gleicherCall(frueher, neu) && gleichesBand(frueher, neu) &&
               modeText(frueher.Mode) == modeText(neu.Mode);
    case 2:
    case 9:
        if (!gleicherCall(frueher, neu) || !gleichesBand(frueher, neu)) return false;
        return typ != '9' || Prefixe().PrefAusCall(frueher.CALL.str()) == Prefixe().PrefAusCall(neu.CALL.str());
    case 3:
        return gleicherCall(frueher, neu) && ModeKlasse(frueher.Mode.view()) == ModeKlasse(neu.Mode.view());
    case 4:
        // Other kinds leave before any comparison, which is why meldungsTexte needs no text for
        // them and DuplikatWarnen can ignore the kind.
        if (typ != '6' && typ != 'o') return false;
        if (!gleicherCall(frueher, neu) || !gleichesBand(frueher, neu)) return false;
        // Both QSOs must lie on the same side of the limit of 54000 seconds: 14:59:59 is 53999 and
        // 15:00:00 is 54000, so these two differ. The date is not compared.
        if (typ == '6') return (frueher.Zeit < kPeriodenGrenze) == (neu.Zeit < kPeriodenGrenze);
        return gleicherTag(frueher, neu);
    case 5:
    case 10:
        return gleicherCall(frueher, neu);
    case 11:
    case 12:
    case 13:
        if (!gleicherCall(frueher, neu) || !gleicherTag(frueher, neu)) return false;
        return typ != 'h' || gleichesBand(frueher, neu);
    default:
        return false; // 0, 6 and values no rule uses: never a duplicate
    }
}

// Every number listed here needs a matching branch in DuplikatSchluessel; without one its key
// would hold only the call.
bool DuplikatWirdMarkiert(std::uint8_t cb) {
    return cb == 7 || cb == 8 || cb == 9 || cb == 10 || cb == 12 || cb == 13;
}

std::string DuplikatSchluessel(std::uint8_t cb, char typ, const TContLog& q) {
    if (!DuplikatWirdMarkiert(cb)) return {};
    // The parts IstDuplikatVon compares, each closed by a character no part holds.
    std::string s = Prefixe().CallAusCall(q.CALL.str());
    s += '\x01';
    switch (cb) {
    case 7:
    case 8:
        s += static_cast<char>(q.Bandcode);
        s += modeText(q.Mode);
        break;
    case 9:
        s += static_cast<char>(q.Bandcode);
        // Mirrors the extra prefix test that IstDuplikatVon makes for kind '9' under rule 9.
        if (typ == '9') s += '\x01' + Prefixe().PrefAusCall(q.CALL.str());
        break;
    case 12:
    case 13:
        s += std::to_string(q.Datum);
        // The date has no fixed length, so the separator is needed: a band code from 48 to 57
        // would otherwise read as one more digit of the date.
        if (typ == 'h') s += '\x01' + std::string(1, static_cast<char>(q.Bandcode));
        break;
    default: break; // 10: the station anywhere in the log
    }
    return s;
}

// A 0 means "duplicate" under rules 3 and 4 but "new" under the others, so the caller has to know
// cb to read the answer. Unhandled numbers give 0 whatever doppelt says.
std::int32_t DuplikatAntwort(std::uint8_t cb, bool doppelt) {
    switch (cb) {
    case 3:
    case 4: return doppelt ? 0 : 1;
    case 1:
    case 2:
    case 5:
    case 11: return doppelt ? 1 : 0;
    case 7:
    case 12: return doppelt ? 2 : 0;
    case 8:
    case 9:
    case 10:
    case 13: return doppelt ? 3 : 0;
    default: return 0;
    }
}

bool DuplikatWarnen(std::uint8_t cb, bool schonMarkiert) {
    switch (cb) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 11: return true;
    case 8:
    case 9:
    case 10:
    case 13: return !schonMarkiert;
    default: return false;
    }
}

std::string DuplikatMeldung(std::uint8_t cb, char typ, std::string_view neuerCall) {
    const TMeldungsTexte t = meldungsTexte(cb, typ);
    // The two texts are set in pairs, so testing the German one covers both and keeps a null
    // pointer out of the calls below.
    if (t.deutsch == nullptr) return {};
    return SprachText(TextUebersetzen(t.deutsch) + ": " + Prefixe().CallAusCall(std::string(neuerCall)), t.englisch);
}

std::string DuplikatWarnung(std::uint8_t cb, char typ, const TContLog& frueher, std::string_view neuerCall) {
    std::string s = DuplikatMeldung(cb, typ, neuerCall);
    s += "\r\n";
    s += frueher.CALL.view();
    s += ' ';
    s += ToDates::DateToDateString(frueher.Datum, ToDates::DatumBildISO);
    s += ' ';
    s += ToDates::TimeToTimeString(frueher.Zeit, "hh:mm");
    s += ' ';
    s += Baender().Code2BandName(frueher.Bandcode, false);
    s += ' ';
    s += frueher.Mode.view();
    return s;
}
