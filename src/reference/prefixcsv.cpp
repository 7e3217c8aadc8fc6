#include "reference/prefixcsv.h"

#include "base/strings.h"
#include "reference/prefixtable.h"

namespace {

std::string feld(const std::string& zeile, int n) { return ToStrings::FindeWertCSV(n, zeile, true); }

std::int32_t zahl(const std::string& zeile, int n) {
    try {
        return ToStrings::StrToInt(feld(zeile, n));
    } catch (const EKonvertFehler&) {
        return 0;
    }
}

float kommazahl(const std::string& zeile, int n) {
    try {
        return static_cast<float>(ToStrings::StrToFloat(feld(zeile, n)));
    } catch (const EKonvertFehler&) {
        return 0.0f;
    }
}

// The first character of a field; nothing is set when the field is empty.
template <class Setter>
void zeichen(const std::string& zeile, int n, Setter setze) {
    const std::string f = feld(zeile, n);
    if (!f.empty()) setze(f[0]);
}

} // namespace

bool PrefixZeileLesen(const std::string& zeile, TdbPrefix& db) {
    if (feld(zeile, 1).empty()) return false;
    db.Clear();
    // The fields without setters go into the record directly.
    TPrefix r = db.GetRecPrefix();
    r.globusx = static_cast<std::uint8_t>(zahl(zeile, 10) & 0xFF);
    r.globusy = static_cast<std::uint8_t>(zahl(zeile, 11) & 0xFF);
    r.gLaenge = kommazahl(zeile, 15);
    r.Breite = kommazahl(zeile, 17);
    r.ZeitZ = static_cast<std::int16_t>(static_cast<std::uint16_t>(zahl(zeile, 22) & 0xFFFF));
    db.SetRecPrefix(r);

    db.SetPrefix(feld(zeile, 1));
    db.SetDXCC(feld(zeile, 2));
    db.SetMenue(feld(zeile, 3));
    db.SetWAZ(feld(zeile, 4));
    db.SetITU(feld(zeile, 5));
    db.SetContinent(feld(zeile, 6));
    db.SetCountry(feld(zeile, 7));
    db.SetQSLBureau(feld(zeile, 8));
    db.SetLoc(feld(zeile, 9));
    db.SetSeit(zahl(zeile, 12));
    db.SetBis(zahl(zeile, 13));
    db.SetDXCC2Bis(zahl(zeile, 14));
    db.SetDXCC2(feld(zeile, 16));
    zeichen(zeile, 18, [&db](char c) { db.SetVonChar(c); });
    db.SetADIFNr(zahl(zeile, 19));
    db.SetwiePref(feld(zeile, 20));
    db.SetInOff(feld(zeile, 21) == "+");
    db.SetBemerk(feld(zeile, 23));
    db.SetDXCC3Bis(zahl(zeile, 24));
    db.SetDXCC3(feld(zeile, 25));
    db.SetWAE(feld(zeile, 26));
    zeichen(zeile, 27, [&db](char c) { db.SetSel(c); });
    zeichen(zeile, 28, [&db](char c) { db.SetIstPref(c); });
    return true;
}

bool PrefixSpezialZeileLesen(const std::string& zeile, TdbPrefix& db) {
    if (feld(zeile, 1).empty()) return false;
    db.Clear();
    db.SetPrefix(feld(zeile, 1));
    db.SetDXCC(feld(zeile, 2));
    db.SetWAZ(feld(zeile, 3));
    db.SetITU(feld(zeile, 4));
    db.SetContinent(feld(zeile, 5));
    db.SetCountry(feld(zeile, 6));
    db.SetLoc(feld(zeile, 7));
    zeichen(zeile, 9, [&db](char c) { db.SetIstPref(c); });
    db.SetBemerk(feld(zeile, 10));
    db.SetWAE(feld(zeile, 11));
    return true;
}

bool PrefixZeilePruefen(const std::string& zeile, bool spezial, PrefixZeilenFehler& f) {
    int feldNr = 1;
    for (unsigned char c : zeile) {
        if (c == ';') ++feldNr;
        if (c < 0x20 || c == 0x7F) {
            f = {feldNr, "Steuerzeichen"};
            return false;
        }
    }
    if (feld(zeile, 1).find('<') != std::string::npos) {
        f = {1, "HTML statt Daten"};
        return false;
    }
    if (spezial) return true;
    for (int n : {10, 11, 12, 13, 14, 19, 22, 24}) {
        try {
            ToStrings::StrToInt(feld(zeile, n));
        } catch (const EKonvertFehler&) {
            f = {n, "keine Zahl"};
            return false;
        }
    }
    for (int n : {15, 17}) {
        try {
            ToStrings::StrToFloat(feld(zeile, n));
        } catch (const EKonvertFehler&) {
            f = {n, "keine Zahl"};
            return false;
        }
    }
    return true;
}

int FuellePrefixTabelle(TdbPrefix& db, const std::vector<std::string>& zeilen) {
    const bool spezial = db.GetTyp() == ePrefixSpecial;
    int n = 0;
    // A phase that cannot begin (another program holds the file; the table layer has
    // said so) leaves the old contents.
    if (!db.StartCache(true)) return 0;
    db.LeereTabelle(false);
    // Inside a phase of its own the indexes beside the main key are dropped and built
    // once at the end, which is much faster than keeping them up to date row by row.
    const bool ohneIndexe = db.IndexeAufschieben();
    for (const std::string& z : zeilen) {
        const bool da = spezial ? PrefixSpezialZeileLesen(z, db) : PrefixZeileLesen(z, db);
        if (da && db.Add(eDBAddFast)) ++n;
    }
    // A table is never left without its indexes: when they cannot be built, the whole
    // phase is undone, which brings the old rows and indexes back.
    if (ohneIndexe && !db.IndexeNachholen()) {
        (void)db.EndCache(false);
        return -1;
    }
    // Rolled back, the table holds none of the rows.
    return db.EndCache(true) ? n : 0;
}
