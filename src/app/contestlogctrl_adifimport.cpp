// The ADIF import of the log window: after the dialog has read a file and the user has
// assigned file fields to log fields, each record goes through the entry fields and is
// stored with the multiplier check, record fill, entry check and save of a typed QSO.
// The whole run is one transaction: a database error in a save takes the import back.
#include "app/contestlogctrl.h"

#include "app/adifdatei.h"
#include "app/contestadifimport.h"
#include "base/messages.h"
#include "base/strings.h"
#include "base/texttable.h"
#include "platform/cp1252.h"
#include "platform/seams.h"
#include "reference/bands.h"
#include "reference/callbook.h"

#include <charconv>
#include <cstdlib>

namespace {

std::string gross(std::string_view s) { return zv::cp1252::upper(s); }

// The value of one field of a record through the assignment list: a name the list holds
// reads the file field assigned to it (nothing when none is), any other name reads the
// file field of that name. Names match exactly. An empty value gives the default.
std::string HoleAdifFeld(const std::vector<std::string>& zuordnung, std::string_view satz, std::string_view name,
                         std::string_view vorgabe = {}) {
    if (name.empty()) return {};
    const std::string gefragt = gross(name);
    std::string feld = gefragt;
    for (const std::string& e : zuordnung) {
        const std::size_t klammer = e.find(" (");
        // The list holds the contest's captions as written ("Nr"); the name asked for is
        // upper-cased, so the two are compared in upper case.
        if (gross(std::string_view(e).substr(0, klammer)) != gefragt) continue;
        if (klammer == std::string::npos) return {};
        const std::size_t zu = e.find(')', klammer);
        feld = e.substr(klammer + 2, zu == std::string::npos ? std::string::npos : zu - klammer - 2);
        break;
    }
    std::string wert = ToStrings::trim(AdifWert(satz, feld));
    if (wert.empty()) wert = gross(vorgabe);
    if (gefragt == "QSO_DATE") {
        if (wert.size() == 8) wert = wert.substr(6, 2) + "." + wert.substr(4, 2) + "." + wert.substr(2, 2);
        else if (wert.size() == 6) wert = wert.substr(4, 2) + "." + wert.substr(2, 2) + "." + wert.substr(0, 2);
    } else if (gefragt == "TIME_ON") {
        if (wert.size() == 6 || wert.size() == 4) wert = wert.substr(0, 2) + ":" + wert.substr(2, 2);
    }
    return wert;
}

// A frequency text as a number: the first "," is the decimal separator (or else the
// first "."); false when the rest is no number.
bool StrZuFreq(std::string_view text, double& f) {
    std::string t = ToStrings::trim(text);
    if (const auto p = t.find(','); p != std::string::npos) t[p] = '.';
    if (t.empty()) return false;
    const char* a = t.data();
    const char* e = t.data() + t.size();
    if (*a == '+') ++a;
    const auto [ende, fehler] = std::from_chars(a, e, f);
    return fehler == std::errc() && ende == e;
}

bool IstModeErlaubt(bool check, const TContestRec& rec, const std::string& mode) {
    if (!check) return true;
    if (mode.empty()) return false;
    bool digital = false;
    for (std::size_t i = 1; i <= 100; ++i) {
        const std::string& m = rec.ModeArray[i];
        if (m.empty()) continue;
        if (m == mode) return true;
        if (m == "DIGITAL") digital = true;
    }
    return digital && mode != "CW" && mode != "SSB" && mode != "FM";
}

std::string ohneBlanks(std::string s) {
    std::erase(s, ' ');
    return s;
}

bool IstBandErlaubt(bool check, const TContestRec& rec, const std::string& band, const std::string& freq) {
    if (!check) return true;
    char freqCode = '\0';
    double f = 0;
    if (!freq.empty() && StrZuFreq(freq, f)) freqCode = Baender().Freq2Code(f);
    const char bandCode = band.empty() ? '\0' : Baender().BandName2Code(band);
    const std::string bandText = ohneBlanks(band);
    for (std::size_t i = 1; i <= 100; ++i) {
        const char c = rec.BandArray[i];
        if (c == '\0') continue;
        if (freqCode != '\0' && c == freqCode) return true;
        if (band.empty()) continue;
        // The reader upper-cases the file, the band table writes "2m": compared without case.
        if (c == bandCode || zv::cp1252::equalsNoCase(ohneBlanks(Baender().Code2BandName(c, true)), bandText) ||
            zv::cp1252::equalsNoCase(ohneBlanks(Baender().Code2BandName(c, false)), bandText))
            return true;
    }
    return false;
}

} // namespace

void TContestLogCtrl::adifTeile(const std::string& x, TFeld f2, TFeld f3, TFeld f4) {
    const std::size_t p = x.find('/');
    if (p == std::string::npos) {
        SetzeText(f2, x);
        return;
    }
    SetzeText(f2, x.substr(0, p));
    const std::string rest = x.substr(p + 1);
    const std::size_t p2 = rest.find('/');
    if (p2 == std::string::npos) {
        SetzeText(f3, rest);
        return;
    }
    SetzeText(f3, rest.substr(0, p2));
    SetzeText(f4, rest.substr(p2 + 1));
}

TContestLogCtrl::TAdifErgebnis TContestLogCtrl::adifSatz(const std::vector<std::string>& zuordnung, bool check,
                                                          std::string_view satz) {
    auto feld = [&](std::string_view name, std::string_view vorgabe = {}) {
        return HoleAdifFeld(zuordnung, satz, name, vorgabe);
    };
    auto text = [&](TFeld f) { return modell.text(f); };
    dbContestQSO->Clear();

    // Mode.
    const std::string mode = feld("MODE", text(TFeld::emode));
    if (!IstModeErlaubt(check, ContestRec, mode)) return TAdifErgebnis::Mode;
    SetzeText(TFeld::emode, mode);
    TContLog q = edit();
    q.Mode = text(TFeld::emode).substr(0, 6);
    setEdit(q);

    // Band and frequency.
    if (!IstBandErlaubt(check, ContestRec, feld("BAND", text(TFeld::eFreq)), feld("FREQ", text(TFeld::eFreq))))
        return TAdifErgebnis::Band;
    std::string freq = feld("FREQ", text(TFeld::eFreq));
    if (freq.empty()) {
        const double f = Baender().BandName2Freq(feld("BAND"), text(TFeld::emode));
        if (f > 0) freq = ToStrings::FloatToStr(static_cast<Extended>(f));
    }
    std::replace(freq.begin(), freq.end(), '.', ',');
    SetzeText(TFeld::eFreq, freq);
    if (!freq.empty()) {
        double f = 0;
        // A frequency that is no number is refused with the band.
        if (!StrZuFreq(freq, f)) return TAdifErgebnis::Band;
        const char neu = Baender().Freq2Code(f);
        // A band of the table switches the per-band numbers and multipliers with it.
        if (neu != aktBand && neu != '\0' && neu != ' ') WechsleBand(neu, false);
        else aktBand = neu;
    }
    q = edit();
    q.Bandcode = aktBand;
    setEdit(q);

    SetzeText(TFeld::eCall, feld("CALL", text(TFeld::eCall)));
    SetzeText(TFeld::eDatum, feld("QSO_DATE", text(TFeld::eDatum)));
    SetzeText(TFeld::ezeit, feld("TIME_ON", text(TFeld::ezeit)));
    SetzeText(TFeld::eName, feld("NAME", text(TFeld::eName)));
    SetzeText(TFeld::eQTH, feld("QTH", text(TFeld::eQTH)));

    // Sent exchange: a long report carries the rest of the exchange behind its first
    // three characters, a short one takes it from STX_STRING or STX.
    const std::string s = feld("RST_SENT");
    if (s.size() >= 4) {
        SetzeText(TFeld::eRSTs1, s.substr(0, 3));
        adifTeile(s.substr(3), TFeld::eRSTs2, TFeld::eRSTs3, TFeld::eRSTs4);
    } else {
        SetzeText(TFeld::eRSTs1, feld("RST_SENT", text(TFeld::eRSTs1)));
        std::string x = feld("STX_STRING");
        if (x.empty()) x = feld("STX");
        if (!x.empty()) adifTeile(x, TFeld::eRSTs2, TFeld::eRSTs3, TFeld::eRSTs4);
    }

    // Received exchange, with the contest's own exchange fields by their captions.
    const std::string r = feld("RST_RCVD");
    if (r.size() >= 4) {
        SetzeText(TFeld::eRSTr1, r.substr(0, 3));
        const std::string rest = r.substr(3);
        const std::size_t p = rest.find('/');
        if (p == std::string::npos) {
            SetzeText(TFeld::eRSTr2, rest);
        } else {
            SetzeText(TFeld::eRSTr2, rest.substr(0, p));
            SetzeText(TFeld::eRSTr3, rest.substr(p + 1));
        }
        if (text(TFeld::eRSTr2).empty()) {
            SetzeText(TFeld::eRSTr2, feld(ContestRec.RST2caption));
            SetzeText(TFeld::eRSTr2, feld("SRX", text(TFeld::eRSTr2)));
        }
        if (text(TFeld::eRSTr3).empty()) SetzeText(TFeld::eRSTr3, feld(ContestRec.RST3caption));
        SetzeText(TFeld::eRSTr4, feld(ContestRec.RST4caption));
    } else {
        SetzeText(TFeld::eRSTr1, feld("RST_RCVD", text(TFeld::eRSTr1)));
        SetzeText(TFeld::eRSTr2, "");
        std::string x = feld("SRX_STRING");
        if (x.empty()) x = feld("SRX");
        if (!x.empty()) adifTeile(x, TFeld::eRSTr2, TFeld::eRSTr3, TFeld::eRSTr4);
        if (text(TFeld::eRSTr2).empty()) {
            auto nachCaption = [&](const std::string& caption) {
                const std::size_t p = caption.find('/');
                if (p == std::string::npos) return feld(caption);
                std::string w = feld(ToStrings::trim(caption.substr(0, p)));
                if (w.empty()) w = feld(ToStrings::trim(caption.substr(p + 1)));
                return w;
            };
            SetzeText(TFeld::eRSTr2, nachCaption(ContestRec.RST2caption));
            if (text(TFeld::eRSTr2).empty()) SetzeText(TFeld::eRSTr2, feld("SRX", text(TFeld::eRSTr2)));
            SetzeText(TFeld::eRSTr3, nachCaption(ContestRec.RST3caption));
            SetzeText(TFeld::eRSTr4, nachCaption(ContestRec.RST4caption));
        }
    }

    CheckMulti();
    EingabeInDatensatz();
    if (!CheckDistrikt()) return TAdifErgebnis::Eingabe;
    return btnSpeichernaClick(TSpeicherAnlass::Import) ? TAdifErgebnis::Importiert : TAdifErgebnis::DBFehler;
}

void TContestLogCtrl::btnadifimportClick(zv::vcl::TComponent* owner) {
    if (!dbContestQSO) return;
    // The clock stands still while the import runs, and runs again afterwards in any case.
    struct Uhr {
        explicit Uhr(bool& a) : aktiv(a), lief(a) { aktiv = false; }
        ~Uhr() { aktiv = lief; }
        Uhr(const Uhr&) = delete;
        Uhr& operator=(const Uhr&) = delete;
        bool& aktiv;
        bool lief;
    } uhr(timerzeitAktiv);

    TContestAdifimportCtrl dialog;
    dialog.Init(owner, ContestRec);
    if (!dialog.Execute()) return;
    const bool check = dialog.modebandcheck;
    const std::vector<std::string> zuordnung = dialog.tsadiffelder;
    const TAdifSaetze& saetze = *dialog.tsadifdatei;

    // What a rolled-back import gives back.
    const auto tallies = std::make_tuple(wagPunkte, wagMulti, wagQSO, wagQSOBand, arrPunkte, arrQSO, arrMulties);
    const std::int32_t altDatum = AltDatum, altZeit = altzeit;
    const float altFreq = lastfreq;

    zv::seams::ProgressRequest anfrage;
    anfrage.caption = TextUebersetzen("ADIF-Import");
    anfrage.line = TextUebersetzen("ADIF-Import");
    anfrage.max = static_cast<int>(std::min<std::size_t>(saetze.size(), 1u << 30));
    std::unique_ptr<zv::seams::ProgressWindow> fortschritt = zv::seams::progress().open(anfrage);

    std::int32_t importiert = 0, eingabe = 0, band = 0, mode = 0;
    std::size_t fehlerSatz = 0;
    bool dbFehler = false;
    // The phase runs on the second handle of the QSO table, so each save's own phase on
    // the edit handle nests inside it on the shared connection.
    // A phase that cannot begin (another program holds the file) imports nothing; the
    // table layer has told the user.
    TdbContest& phase = zaehlHandle();
    if (!phase.StartCache(false)) return;
    // The saves' call-book writes join one phase of the call book as well.
    TdbCall callPhase(eCallCB, eTreiberSQLite, eDBFlushNein);
    if (!callPhase.StartCache(false)) {
        (void)phase.EndCache(false);
        return;
    }
    for (std::size_t i = 0; i < saetze.size(); ++i) {
        if (fortschritt && i % 100 == 0) {
            bool abbruch = false;
            fortschritt->update(TextUebersetzen("ADIF-Import"), static_cast<int>(i), abbruch, 0);
        }
        switch (adifSatz(zuordnung, check, saetze[i])) {
        case TAdifErgebnis::Importiert: ++importiert; break;
        case TAdifErgebnis::Eingabe: ++eingabe; break;
        case TAdifErgebnis::Band: ++band; break;
        case TAdifErgebnis::Mode: ++mode; break;
        case TAdifErgebnis::DBFehler:
            // The save's own phase has ended; this ends the import's and rolls it back.
            (void)phase.EndCache(false);
            (void)callPhase.EndCache(false);
            dbFehler = true;
            fehlerSatz = i + 1;
            break;
        }
        if (dbFehler) break;
    }
    if (!dbFehler && !phase.EndCache(true)) {
        (void)callPhase.EndCache(false);
        dbFehler = true;
        fehlerSatz = 0;
    }
    // The call book keeps what the log kept.
    if (!dbFehler) (void)callPhase.EndCache(true);
    fortschritt.reset();

    if (dbFehler) {
        std::tie(wagPunkte, wagMulti, wagQSO, wagQSOBand, arrPunkte, arrQSO, arrMulties) = tallies;
        AltDatum = altDatum;
        altzeit = altZeit;
        lastfreq = altFreq;
        BerechneAlleMultiesUndAnzQSO();
        LeereEingabe(0);
        std::string meldung = TextUebersetzen("Der ADIF-Import wurde abgebrochen; kein Datensatz wurde gespeichert.") +
                              "\r\n" + TextUebersetzen("Tabelle") + ": " + tabelle(*dbContestQSO);
        if (fehlerSatz > 0)
            meldung += "\r\n" + TextUebersetzen("Datensatz") + ": " + std::to_string(fehlerSatz) + " (" +
                       ToStrings::trim(AdifWert(saetze[fehlerSatz - 1], "CALL")) + ")";
        ToMessages::zvFehler(meldung);
        return;
    }

    std::string hinweis = std::to_string(importiert) + " " + TextUebersetzen("Datensätze importiert");
    auto zeile = [&](std::int32_t n, const char* t) {
        if (n > 0) hinweis += "\r\n" + std::to_string(n) + " " + TextUebersetzen(t);
    };
    zeile(eingabe, "Calls doppelt");
    zeile(band, "fehlende oder falsche Bandangaben");
    zeile(mode, "fehlende oder falsche Modeangaben");
    ToMessages::zvHinweis("", "", hinweis, false);
}
