#include "reference/calldatacsv.h"

#include "base/strings.h"
#include "reference/callbook.h"
#include "store/sqlite_driver.h"

#include <algorithm>
#include <cstring>

namespace {

// Runs of blanks as one, ends trimmed: the marker texts of the list have two blanks
// inside and the header lines trailing ones.
std::string einfacheBlanks(const std::string& s) {
    std::string r;
    for (char c : s) {
        if (c == ' ' && (r.empty() || r.back() == ' ')) continue;
        r += c;
    }
    while (!r.empty() && r.back() == ' ') r.pop_back();
    return r;
}

bool beginntMit(const std::string& s, const std::string& anfang) { return s.compare(0, anfang.size(), anfang) == 0; }

std::string ohneBlanks(const std::string& s) {
    std::string r;
    for (char c : s)
        if (c != ' ') r += c;
    return r;
}

bool istCallDaten(enumCall t) { return t == eCallHG || t == eCallHG2 || t == eCallHGUpd; }

} // namespace

CallZeileArt CallZeileLesen(const std::string& zeile, CallDatenZeile& z, int& fehlerFeld, std::string& fehler) {
    const std::string feld1 = ToStrings::FindeWertCSV(1, zeile, true);
    const std::string marke = einfacheBlanks(feld1);
    if (feld1.empty() || feld1.find('<') != std::string::npos || marke == "Nachdruck ode" ||
        marke == "Offizielle Mi" || beginntMit(marke, "Der Vorstand") || beginntMit(marke, "Diese Liste"))
        return CallZeileArt::Ueberspringen;

    int nr = 1;
    for (unsigned char c : zeile) {
        if (c == ';') ++nr;
        if (c < 0x20 || c == 0x7F) {
            fehlerFeld = nr;
            fehler = "Steuerzeichen";
            return CallZeileArt::Fehler;
        }
    }

    z = {};
    z.call = ohneBlanks(ToStrings::FastUpperCase(feld1));
    bool buchstabe = false, ziffer = false, sonst = false;
    for (char c : z.call) {
        if (c >= 'A' && c <= 'Z') buchstabe = true;
        else if (c >= '0' && c <= '9') ziffer = true;
        else if (c != '/') sonst = true;
    }
    if (sonst || !buchstabe || !ziffer || z.call.size() > 14) {
        fehlerFeld = 1;
        fehler = "kein Rufzeichen";
        return CallZeileArt::Fehler;
    }

    // Fields 2 to 15 as they stand, each ended by a ";"; one without it reads as empty.
    size_t pos = zeile.find(';');
    for (int n = 2; n <= 15 && pos != std::string::npos; ++n) {
        const size_t ende = zeile.find(';', pos + 1);
        if (ende == std::string::npos) break;
        std::string w = zeile.substr(pos + 1, ende - pos - 1);
        switch (n) {
        case 3: w = ohneBlanks(ToStrings::FastUpperCase(w)); break;
        case 4: case 10: case 11: case 12: w = ToStrings::FastUpperCase(w); break;
        case 8: w.clear(); break;
        default: break;
        }
        z.feld[static_cast<size_t>(n)] = w;
        pos = ende;
    }

    z.aendDatum = ToStrings::FindeWertCSV(16, zeile, true);
    bool gut = z.aendDatum.size() <= 19;
    for (char c : z.aendDatum)
        if (!((c >= '0' && c <= '9') || c == '-' || c == ':' || c == '.' || c == ' ')) gut = false;
    if (!gut) {
        fehlerFeld = 16;
        fehler = "kein Datum";
        return CallZeileArt::Fehler;
    }
    return CallZeileArt::Daten;
}

void CallZeileSetzen(const CallDatenZeile& z, TdbCallBase& db) {
    db.SetCall(z.call);
    const auto& f = z.feld;
    auto setze = [&f](int n, auto setter) {
        if (!f[static_cast<size_t>(n)].empty()) setter(f[static_cast<size_t>(n)]);
    };
    setze(2, [&db](const std::string& s) { db.SetName(s); });
    setze(3, [&db](const std::string& s) { db.SetDOK(s); });
    setze(4, [&db](const std::string& s) { db.SetLoc(s); });
    setze(5, [&db](const std::string& s) { db.SetGebDatum(s); });
    setze(6, [&db](const std::string& s) { db.SetAGCW(s); });
    setze(7, [&db](const std::string& s) { db.SetDIG(s); });
    setze(9, [&db](const std::string& s) { db.SetMF(s); });
    setze(10, [&db](const std::string& s) { db.SetExCall(s); });
    setze(11, [&db](const std::string& s) { db.SetExCall2(s); });
    setze(12, [&db](const std::string& s) { db.SetExCall3(s); });
    setze(13, [&db](const std::string& s) { db.SetEMailwww(s); });
    setze(14, [&db](const std::string& s) { db.SetMitglied(s); });
    setze(15, [&db](const std::string& s) { db.SetQTH(s); });
    db.SetKennung("");
}

bool CallDatenMischen(TdbCall& db, const std::vector<CallDatenZeile>& zeilen) {
    // Lookups run on query slot 0, changes on slot 1, adds on slot 2, so no write
    // disturbs the lookup's prepared query.
    TdbTreiber* t = db.getDB();
    TSqLiteDriver* drv = t ? t->SqLiteTreiber : nullptr;
    if (drv) {
        drv->InitQuery(1);
        drv->InitQuery(2);
    }
    auto slot = [drv](int n) {
        if (drv) drv->aktFDQuery = n;
    };
    bool ok = true;
    // A phase that cannot begin (another program holds the file; the table layer has
    // said so) changes nothing.
    if (!db.StartCache(true)) return false;
    const bool vergleiche = istCallDaten(db.getTyp());
    for (const CallDatenZeile& z : zeilen) {
        bool geschrieben;
        if (db.FindeCall(z.call)) {
            CallZeileSetzen(z, db);
            // An entry the line leaves as it is is not written again: the bytes a write
            // would store (head and used block, the block's length among them) are
            // those read.
            if (vergleiche) {
                const auto n = std::min(sizeof(CallDat), static_cast<std::size_t>(CallBlockLaenge(db.neuRecHG.CDLaenge) +
                                                                                   kCallKopfGroesse));
                if (std::memcmp(&db.iRecHG, &db.neuRecHG, n) == 0) continue;
            }
            slot(1);
            geschrieben = db.Change(eDBChangeFastChecked);
        } else {
            db.Clear();
            CallZeileSetzen(z, db);
            slot(2);
            geschrieben = db.Add(eDBAddFastChecked);
        }
        slot(0);
        if (!geschrieben) {
            ok = false;
            break;
        }
    }
    // A failed write rolled the phase back; a commit that fails stores nothing either.
    if (!ok) {
        (void)db.EndCache(false);
        return false;
    }
    return db.EndCache(true);
}
