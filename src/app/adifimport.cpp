// The ADIF import run of the log window's engine (see adifimport.h).
#include "platform/sqlite_db.h"
#include "app/adifimport.h"

#include "app/contestlogctrl.h"

#include "app/adifdatei.h"
#include "app/contestadifimport.h"
#include "base/dates.h"
#include "base/messages.h"
#include "base/strings.h"
#include "base/texttable.h"
#include "contest/rulehelpers.h"
#include "platform/cp1252.h"
#include "platform/seams.h"
#include "reference/bands.h"
#include "reference/callbook.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <limits>
#include <memory>
#include <tuple>

namespace {

std::string gross(std::string_view s) { return zv::cp1252::upper(s); }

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

// With the check a mode of the contest; without it any mode, but one where the contest
// names modes.
bool IstModeErlaubt(bool check, const TContestRec& rec, const std::string& mode) {
    return check ? regelhilfe::IstContestModus(rec, mode) : !mode.empty() || !regelhilfe::HatModi(rec);
}

std::string ohneBlanks(std::string s) {
    std::erase(s, ' ');
    return s;
}

// The band a band text names: by the band table's names, else by the ADIF or plain name
// of a band of the contest; '\0' when it names none.
char BandDesNamens(const TContestRec& rec, const std::string& band) {
    if (band.empty()) return '\0';
    const char code = Baender().BandName2Code(band);
    if (code != ' ' && code != '\0') return code;
    // The reader upper-cases the file, the band table writes "2m": compared without case.
    const std::string bandText = ohneBlanks(band);
    for (std::size_t i = 1; i <= 100; ++i) {
        const char c = rec.BandArray[i];
        if (c == '\0') continue;
        if (zv::cp1252::equalsNoCase(ohneBlanks(Baender().Code2BandName(c, true)), bandText) ||
            zv::cp1252::equalsNoCase(ohneBlanks(Baender().Code2BandName(c, false)), bandText))
            return c;
    }
    return '\0';
}

// The band a record's FREQ names: read in MHz, or in kHz (as some loggers write it) where
// it names no band in MHz, or where the record's BAND names another band and the kHz
// reading lies on BAND's band ("10120" beside "30m" is 10.120 MHz on 30 m, not 3 cm). No
// band ('\0' or ' ') for an empty text, one that is no number, or a frequency on no band
// either way.
struct TFreqBand {
    char band = '\0';
    bool inKHz = false;
    double mhz = 0;
};
TFreqBand FreqBand(const std::string& freq, char bandBand) {
    double f = 0;
    if (freq.empty() || !StrZuFreq(freq, f)) return {};
    const char inMHz = Baender().Freq2Code(f);
    const char inKHz = Baender().Freq2Code(f / 1000);
    const bool bandSagtKHz = !regelhilfe::IstKeinBand(bandBand) && inMHz != bandBand && inKHz == bandBand;
    if (regelhilfe::IstKeinBand(inMHz) || bandSagtKHz) return {inKHz, true, f / 1000};
    return {inMHz, false, f};
}

} // namespace

bool TAdifImportLauf::DateiFeld(const std::vector<std::string>& zuordnung, std::string_view name, std::string& feld) {
    // Runs for every field of every record: the list's captions are compared without
    // case in place (no upper-cased copy of each entry), and only the name looked up in
    // the record is upper-cased.
    feld = gross(name);
    for (const std::string& e : zuordnung) {
        // The list holds the contest's captions as written ("Nr"); the name asked for is
        // compared with them in upper case. A caption as long as the name is the whole
        // entry or stands before " (": entries that fail this are passed over before
        // their caption is looked for.
        const std::size_t n = name.size();
        if (e.size() != n && !(e.size() > n + 1 && e[n] == ' ' && e[n + 1] == '(')) continue;
        const std::size_t klammer = e.find(" (");
        if (!zv::cp1252::equalsNoCase(std::string_view(e).substr(0, klammer), name)) continue;
        if (klammer == std::string::npos) return false;
        const std::size_t zu = e.find(')', klammer);
        feld = e.substr(klammer + 2, zu == std::string::npos ? std::string::npos : zu - klammer - 2);
        break;
    }
    return true;
}

std::string TAdifImportLauf::FeldWert(std::string_view roh, std::string_view name, std::string_view vorgabe) {
    std::string wert = ToStrings::trim(roh);
    if (wert.empty()) wert = gross(vorgabe);
    if (zv::cp1252::equalsNoCase(name, "QSO_DATE")) {
        if (wert.size() == 8) wert = wert.substr(6, 2) + "." + wert.substr(4, 2) + "." + wert.substr(2, 2);
        else if (wert.size() == 6) wert = wert.substr(4, 2) + "." + wert.substr(2, 2) + "." + wert.substr(0, 2);
    } else if (zv::cp1252::equalsNoCase(name, "TIME_ON")) {
        // The entry's time keeps seconds: HHMMSS keeps them, HHMM has none.
        if (wert.size() == 6) wert = wert.substr(0, 2) + ":" + wert.substr(2, 2) + ":" + wert.substr(4, 2);
        else if (wert.size() == 4) wert = wert.substr(0, 2) + ":" + wert.substr(2, 2);
    }
    return wert;
}

std::string TAdifImportLauf::EigenesDatum(std::string_view roh) {
    const std::string t = ToStrings::trim(roh);
    if ((t.size() != 8 && t.size() != 6) || !ToStrings::IstZahl(t, true)) return {};
    const std::string text = FeldWert(t, "QSO_DATE", {});
    const int tag = ToDates::EingabeDatum(text);
    if (tag <= 0) return {};
    // The entry keeps two digits of the year: a year it reads as another century ("70210501",
    // "19391231") would store the QSO on another day.
    if (t.size() == 8 && ToDates::DateToDateString(tag, "yyyymmdd") != t) return {};
    return text;
}

std::string TAdifImportLauf::EigeneZeit(std::string_view roh) {
    const std::string t = ToStrings::trim(roh);
    if ((t.size() != 4 && t.size() != 6) || !ToStrings::IstZahl(t, true)) return {};
    const std::string text = FeldWert(t, "TIME_ON", {});
    return ToDates::EingabeZeit(text) >= 0 ? text : std::string();
}

std::string TAdifImportLauf::Feld(const std::vector<std::string>& zuordnung, std::string_view satz,
                                  std::string_view name, std::string_view vorgabe) {
    if (name.empty()) return {};
    std::string feld;
    if (!DateiFeld(zuordnung, name, feld)) return {};
    return FeldWert(AdifWert(satz, feld), name, vorgabe);
}

void TAdifImportLauf::LiesSatz(std::string_view satz) {
    // The record is a clean text of "<NAME:n>value" fields (see AdifWert), cut here once.
    satzFelder_.clear();
    std::size_t pos = 0;
    while (pos < satz.size() && satz[pos] == '<') {
        const std::size_t zu = satz.find('>', pos);
        if (zu == std::string_view::npos) break;
        const std::size_t doppel = satz.find(':', pos);
        if (doppel == std::string_view::npos || doppel > zu) break; // <EOR>
        std::size_t l = 0;
        for (std::size_t i = doppel + 1; i < zu; ++i) l = l * 10 + static_cast<std::size_t>(satz[i] - '0');
        satzFelder_.emplace_back(satz.substr(pos + 1, doppel - pos - 1), satz.substr(zu + 1, l));
        pos = zu + 1 + l;
    }
}

std::string TAdifImportLauf::Feld(std::string_view name, std::string_view vorgabe) {
    const std::optional<std::string_view> roh = Roh(name);
    return roh ? FeldWert(*roh, name, vorgabe) : std::string();
}

const TAdifImportLauf::TDateiFeld& TAdifImportLauf::Zuordnung(std::string_view name) {
    auto d = std::find_if(dateiFelder_.begin(), dateiFelder_.end(), [&](const TDateiFeld& f) { return f.name == name; });
    if (d == dateiFelder_.end()) {
        TDateiFeld neu{std::string(name), {}, false};
        neu.zugeordnet = DateiFeld(*zuordnung_, name, neu.feld);
        d = dateiFelder_.insert(dateiFelder_.end(), std::move(neu));
    }
    return *d;
}

std::optional<std::string_view> TAdifImportLauf::Roh(std::string_view name) {
    if (name.empty()) return std::nullopt;
    const TDateiFeld& d = Zuordnung(name);
    if (!d.zugeordnet) return std::nullopt;
    // The first field of that name, as AdifWert reads it.
    for (const auto& [n, w] : satzFelder_)
        if (n == d.feld) return w;
    return std::string_view();
}

std::string TAdifImportLauf::DateiQuelle(std::string_view name) {
    const std::optional<std::string_view> roh = Roh(name);
    if (!roh || ToStrings::trim(*roh).empty()) return {};
    return Zuordnung(name).feld;
}

void TAdifImportLauf::teile(const std::string& x, TFeld f2, TFeld f3, TFeld f4, std::string_view name) {
    const std::size_t p = x.find('/');
    if (p == std::string::npos) {
        setze(f2, x, name);
        return;
    }
    setze(f2, x.substr(0, p), name);
    const std::string rest = x.substr(p + 1);
    const std::size_t p2 = rest.find('/');
    if (p2 == std::string::npos) {
        setze(f3, rest, name);
        return;
    }
    setze(f3, rest.substr(0, p2), name);
    setze(f4, rest.substr(p2 + 1), name);
}

TAdifImportLauf::TErgebnis TAdifImportLauf::Satz(const std::vector<std::string>& zuordnung, bool check,
                                                 std::string_view satz) {
    if (zuordnung_ != &zuordnung) {
        zuordnung_ = &zuordnung;
        dateiFelder_.clear();
    }
    LiesSatz(satz);
    zuLang_.clear();
    quelle_.fill({});
    auto feld = [&](std::string_view name, std::string_view vorgabe = {}) { return Feld(name, vorgabe); };
    auto text = [&](TFeld f) { return c_.modell.text(f); };
    // A refused record leaves nothing behind: the entry goes back to what it was before
    // it, so no later record takes one of its values as its default, the entry holds no
    // value cut to the field's length, and the next QSO typed is stored as the entry shows.
    merke(vorher_);
    c_.dbContestQSO->Clear();
    auto verworfen = [&](TErgebnis e) {
        stelleHer(vorher_);
        return e;
    };

    // Mode.
    std::string mode = feld("MODE", text(TFeld::emode));
    // Without the check a record that names no mode is stored in the entry's mode, as a
    // QSO typed into the entry would be: never without one.
    if (mode.empty() && !check) mode = ToStrings::trim(c_.aktMode);
    if (!IstModeErlaubt(check, c_.ContestRec, mode)) return verworfen(TErgebnis::Mode);
    c_.SetzeText(TFeld::emode, mode);
    TContLog q = c_.edit();
    q.Mode = text(TFeld::emode).substr(0, 6);
    c_.setEdit(q);

    // Band and frequency: the band the record's FREQ names where it names one (see
    // FreqBand), at its frequency; else the band its BAND names, at that band's own
    // frequency; else, without the check, the band and frequency the entry stood on when
    // the run began. Neither field is read with the entry's frequency as its default:
    // after a save the entry holds the previous record's, and no record takes another's
    // band. With the check no record is stored off the contest's bands: one whose FREQ and
    // BAND name two different bands is refused for that (its FREQ alone would store it on
    // a band its BAND says it is not on), one on no band of the contest for its band.
    const std::string band = feld("BAND");
    const std::string freqText = feld("FREQ");
    const char bandBand = BandDesNamens(c_.ContestRec, band);
    const TFreqBand f = FreqBand(freqText, bandBand);
    if (check && !regelhilfe::IstKeinBand(f.band) && !regelhilfe::IstKeinBand(bandBand) && f.band != bandBand)
        return verworfen(TErgebnis::BandUneins);
    std::string freq;
    char neu = f.band;
    if (!regelhilfe::IstKeinBand(neu)) {
        // A FREQ in MHz as the file writes it, one in kHz in MHz.
        freq = f.inKHz ? ToStrings::FloatToStr(static_cast<Extended>(f.mhz)) : freqText;
    } else if (neu = bandBand; !regelhilfe::IstKeinBand(neu)) {
        freq = ToStrings::FloatToStr(static_cast<Extended>(Baender().Code2Freq(neu, ' ')));
    } else if (!check) {
        freq = freqVorLauf_;
        neu = bandVorLauf_;
    }
    if (check && !regelhilfe::IstContestBand(c_.ContestRec, neu)) return verworfen(TErgebnis::Band);
    std::replace(freq.begin(), freq.end(), '.', ',');
    c_.SetzeText(TFeld::eFreq, freq);
    // A band of the table switches the per-band numbers and multipliers with it.
    if (neu != c_.aktBand && !regelhilfe::IstKeinBand(neu)) c_.WechsleBand(neu, false);
    else c_.aktBand = neu;
    // The entry stood on no band before the run (it always stands on one).
    if (regelhilfe::IstKeinBand(c_.aktBand)) return verworfen(TErgebnis::Band);
    q = c_.edit();
    q.Bandcode = c_.aktBand;
    c_.setEdit(q);

    setze(TFeld::eCall, feld("CALL", text(TFeld::eCall)), "CALL");
    // Date and time are the record's own, never the entry's: after a save the entry holds
    // the previous record's, in a fresh log the clock's. A record without them (or with a
    // value that is none) leaves the field empty, and the entry check refuses it for that.
    setze(TFeld::eDatum, EigenesDatum(Roh("QSO_DATE").value_or(std::string_view())), "QSO_DATE");
    setze(TFeld::ezeit, EigeneZeit(Roh("TIME_ON").value_or(std::string_view())), "TIME_ON");
    setze(TFeld::eName, feld("NAME", text(TFeld::eName)), "NAME");
    setze(TFeld::eQTH, feld("QTH", text(TFeld::eQTH)), "QTH");
    // A listener log's second call (the station the heard one worked) from the field the
    // ADIF writer keeps it in; none where the record has none.
    if (c_.ContestRec.SWLMode) setze(TFeld::eCall2, feld("CALL_WKD"), "CALL_WKD");

    // Sent exchange: a long report carries the rest of the exchange behind its first
    // three characters, a short one takes it from STX_STRING or STX.
    const std::string s = feld("RST_SENT");
    if (s.size() >= 4) {
        setze(TFeld::eRSTs1, s.substr(0, 3), "RST_SENT");
        teile(s.substr(3), TFeld::eRSTs2, TFeld::eRSTs3, TFeld::eRSTs4, "RST_SENT");
    } else {
        setze(TFeld::eRSTs1, feld("RST_SENT", text(TFeld::eRSTs1)), "RST_SENT");
        const char* name = "STX_STRING";
        std::string x = feld(name);
        if (x.empty()) x = feld(name = "STX");
        if (!x.empty()) teile(x, TFeld::eRSTs2, TFeld::eRSTs3, TFeld::eRSTs4, name);
    }

    // Received exchange, with the contest's own exchange fields by their captions.
    const std::string r = feld("RST_RCVD");
    const TContestRec& rec = c_.ContestRec;
    if (r.size() >= 4) {
        setze(TFeld::eRSTr1, r.substr(0, 3), "RST_RCVD");
        const std::string rest = r.substr(3);
        const std::size_t p = rest.find('/');
        if (p == std::string::npos) {
            setze(TFeld::eRSTr2, rest, "RST_RCVD");
        } else {
            setze(TFeld::eRSTr2, rest.substr(0, p), "RST_RCVD");
            setze(TFeld::eRSTr3, rest.substr(p + 1), "RST_RCVD");
        }
        if (text(TFeld::eRSTr2).empty()) {
            setze(TFeld::eRSTr2, feld(rec.RST2caption), rec.RST2caption);
            setze(TFeld::eRSTr2, feld("SRX", text(TFeld::eRSTr2)), "SRX");
        }
        if (text(TFeld::eRSTr3).empty()) setze(TFeld::eRSTr3, feld(rec.RST3caption), rec.RST3caption);
        setze(TFeld::eRSTr4, feld(rec.RST4caption), rec.RST4caption);
    } else {
        setze(TFeld::eRSTr1, feld("RST_RCVD", text(TFeld::eRSTr1)), "RST_RCVD");
        setze(TFeld::eRSTr2, "", {});
        const char* name = "SRX_STRING";
        std::string x = feld(name);
        if (x.empty()) x = feld(name = "SRX");
        if (!x.empty()) teile(x, TFeld::eRSTr2, TFeld::eRSTr3, TFeld::eRSTr4, name);
        // The parts the string gives ("/JN18EU": an empty first part and a second one).
        const auto gegeben = x.empty() ? 0 : 1 + std::count(x.begin(), x.end(), '/');
        if (text(TFeld::eRSTr2).empty()) {
            // A caption "A/B" reads A, or B where A gives nothing.
            auto nachCaption = [&](TFeld f, const std::string& caption) {
                const std::size_t p = caption.find('/');
                if (p == std::string::npos) return setze(f, feld(caption), caption);
                std::string teil = ToStrings::trim(caption.substr(0, p));
                std::string w = feld(teil);
                if (w.empty()) w = feld(teil = ToStrings::trim(caption.substr(p + 1)));
                setze(f, w, teil);
            };
            nachCaption(TFeld::eRSTr2, rec.RST2caption);
            if (text(TFeld::eRSTr2).empty()) setze(TFeld::eRSTr2, feld("SRX", text(TFeld::eRSTr2)), "SRX");
            // The caption's fields fill only the parts the string left out.
            if (gegeben < 2) nachCaption(TFeld::eRSTr3, rec.RST3caption);
            if (gegeben < 3) nachCaption(TFeld::eRSTr4, rec.RST4caption);
        }
    }

    // A refused record claims no multiplier: what its check counted is taken back, and a
    // table left waiting by a save is refilled (see importLauf_); then the entry goes back
    // to what it was before the record.
    auto abgelehnt = [&](TErgebnis e) {
        c_.EntferneNeueMulties();
        c_.HoleMultiesNach();
        c_.multiesFehler_ = true;
        verworfen(e);
        // Outside a run (whose end draws once) the strip shows the table as it now is.
        if (!c_.importLauf_) c_.AktualisiereMultiesUndPunkteImEditor(false);
        return e;
    };
    // A value that the log cannot hold whole is not cut: the record is refused.
    if (zuLang_.empty()) zuLang_ = ZuLangesFeld();
    if (!zuLang_.empty()) return abgelehnt(TErgebnis::ZuLang);
    c_.CheckMulti();
    c_.EingabeInDatensatz();
    TPruefMeldungen meldungen;
    const bool bestanden = c_.CheckDistrikt();
    // The check marks a record it passes as a dupe in the edit record.
    if (c_.pruefFehler_ || (bestanden && c_.edit().istdoppelt == 0)) meldungen.zeigen();
    else meldungen.verwerfen();
    if (!bestanden) {
        // A check that could not search the log is no refusal of the record: the run ends.
        if (c_.pruefFehler_) return TErgebnis::DBFehler;
        using G = TContestLogCtrl::TPruefGrund;
        switch (c_.pruefGrund_) {
        case G::Call: return abgelehnt(TErgebnis::OhneCall);
        case G::Datum:
        case G::Zeit: return abgelehnt(TErgebnis::OhneDatumZeit);
        case G::Call2: return abgelehnt(TErgebnis::OhneCall2);
        case G::Distrikt: return abgelehnt(TErgebnis::Distrikt);
        default: return abgelehnt(TErgebnis::Doppelt);
        }
    }
    const bool contestBand = !regelhilfe::AufKeinemContestBand(c_.ContestRec, c_.aktBand);
    if (!c_.btnSpeichernaClick(TSpeicherAnlass::Import)) return TErgebnis::DBFehler;
    return contestBand ? TErgebnis::Importiert : TErgebnis::ImportiertOhneContestBand;
}

void TAdifImportLauf::merke(TEingabeStand& s) const {
    static_assert(kEintragLabels == static_cast<std::size_t>(TContestLogCtrl::TLabelPlatz::Anzahl));
    TContestLogCtrl& c = c_;
    s.felder = c.modell.felder;
    for (std::size_t i = 0; i < kEintragLabels; ++i) s.labels[i] = c.label(static_cast<TContestLogCtrl::TLabelPlatz>(i));
    s.edit = c.edit();
    s.aktBand = c.aktBand;
    s.aktMode = c.aktMode;
    s.wagBand = c.wagBand;
    s.AltCall = c.AltCall;
    s.altdxcc = c.altdxcc;
    s.wagCallname = c.wagCallname;
    s.wagCallQTH = c.wagCallQTH;
    s.manuellloc = c.manuellloc;
    s.MaxNr = c.MaxNr;
    s.aktwagnummer = c.aktwagnummer;
    s.aktwagbandnr = c.aktwagbandnr;
    s.aktwagbandnrintern = c.aktwagbandnrintern;
    s.aktmodenr = c.aktmodenr;
    s.aktqsls = c.aktqsls;
    s.lastfreq = c.lastfreq;
    s.multisGeprueft = HatNeueMulties(c);
}

bool TAdifImportLauf::HatNeueMulties(const TContestLogCtrl& c) {
    return std::any_of(c.NeuMulties.begin(), c.NeuMulties.end(), [](const std::string& m) { return !m.empty(); });
}

void TAdifImportLauf::stelleHer(const TEingabeStand& s) {
    TContestLogCtrl& c = c_;
    c.aktMode = s.aktMode;
    c.dbContestQSO->Clear();
    c.setEdit(s.edit);
    // Back on its band: the band switch checks the entry's own record, whose multipliers
    // it claims again.
    bool geprueft = false;
    if (c.aktBand != s.aktBand) {
        geprueft = !regelhilfe::IstKeinBand(s.aktBand);
        if (geprueft) c.WechsleBand(s.aktBand, false);
        else c.aktBand = s.aktBand;
        c.dbContestQSO->Clear();
        c.setEdit(s.edit);
    }
    // Multipliers the entry had claimed and the record's check took back are claimed again.
    if (!geprueft && s.multisGeprueft && !HatNeueMulties(c)) {
        c.HoleMultiesNach();
        c.CheckMulti();
    }
    c.modell.felder = s.felder;
    for (std::size_t i = 0; i < kEintragLabels; ++i) c.label(static_cast<TContestLogCtrl::TLabelPlatz>(i)) = s.labels[i];
    c.wagBand = s.wagBand;
    c.AltCall = s.AltCall;
    c.altdxcc = s.altdxcc;
    c.wagCallname = s.wagCallname;
    c.wagCallQTH = s.wagCallQTH;
    c.manuellloc = s.manuellloc;
    c.MaxNr = s.MaxNr;
    c.aktwagnummer = s.aktwagnummer;
    c.aktwagbandnr = s.aktwagbandnr;
    c.aktwagbandnrintern = s.aktwagbandnrintern;
    c.aktmodenr = s.aktmodenr;
    c.aktqsls = s.aktqsls;
    c.lastfreq = s.lastfreq;
}

void TAdifImportLauf::EintragAufContestBand(bool gespeichert, float lastfreqVorLauf) {
    // The entry stands where the last stored record left it, or where a refused record
    // put it back. A band the contest lacks (a record stored without the check) would
    // refuse every QSO typed next, and a run taken back stored nothing: the entry goes
    // back to the band and frequency it had before the run (the last stored QSO's
    // frequency lies on the other band).
    if (c_.aktBand == bandVorLauf_ || regelhilfe::IstKeinBand(bandVorLauf_) ||
        (gespeichert && regelhilfe::IstContestBand(c_.ContestRec, c_.aktBand)))
        return;
    c_.WechsleBand(bandVorLauf_, false);
    c_.lastfreq = lastfreqVorLauf;
    TContLog q = c_.edit();
    q.freq = static_cast<float>(ToStrings::Str2Double(freqVorLauf_));
    c_.setEdit(q);
    c_.ZeigeDatensatz();
}

void TAdifImportLauf::setze(TFeld f, const std::string& wert, std::string_view name) {
    // A value the record does not give (the default the entry held) keeps the field's
    // source; any other value is the record's own, or none.
    std::string quelle = DateiQuelle(name);
    if (!quelle.empty() || wert != c_.modell.text(f)) quelle_[static_cast<std::size_t>(f)] = std::move(quelle);
    // The entry field keeps the characters it shows (no control characters), up to its length.
    const auto zeichen = std::count_if(wert.begin(), wert.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u >= 0x20 && u != 0x7F;
    });
    if (zuLang_.empty() && static_cast<std::size_t>(zeichen) > c_.modell.feld(f).maxLen) {
        zuLang_ = quelle_[static_cast<std::size_t>(f)];
        if (zuLang_.empty()) zuLang_ = gross(name);
    }
    c_.SetzeText(f, wert);
}

std::string TAdifImportLauf::Quelle(std::initializer_list<TFeld> felder, const char* sonst) const {
    const std::string* beste = nullptr;
    std::size_t laenge = 0;
    for (const TFeld f : felder) {
        const std::string& q = quelle_[static_cast<std::size_t>(f)];
        const std::size_t l = c_.modell.text(f).size();
        if (!q.empty() && (!beste || l > laenge)) {
            beste = &q;
            laenge = l;
        }
    }
    return beste ? *beste : sonst;
}

std::string TAdifImportLauf::ZuLangesFeld() const {
    const TLogEingabeModell& m = c_.modell;
    // The log's call column.
    if (ToStrings::trim(m.text(TFeld::eCall)).size() > kCallSpalte) return Quelle({TFeld::eCall}, "CALL");
    // Name and QTH, where the contest takes them, share one column as "name;QTH".
    const std::size_t name = m.kannFokus(TFeld::eName) ? m.text(TFeld::eName).size() : 0;
    const std::size_t qth = m.kannFokus(TFeld::eQTH) ? m.text(TFeld::eQTH).size() : 0;
    if (name + 1 + qth > kNameQTHSpalte) {
        if (name == 0) return Quelle({TFeld::eQTH}, "QTH");
        if (qth == 0) return Quelle({TFeld::eName}, "NAME");
        return Quelle({TFeld::eName, TFeld::eQTH}, name >= qth ? "NAME" : "QTH");
    }
    // The exchanges as the record keeps them (a listener log keeps the sides swapped):
    // named by the file field of the longest value in them.
    const bool swl = c_.ContestRec.SWLMode;
    auto austausch = [&](TFeld (*feld)(int)) {
        return TContLogAlle::ErstelleRST(m.text(feld(1)), m.text(feld(2)), m.text(feld(3)), m.text(feld(4))).size();
    };
    if (austausch(RSTsFeld) > (swl ? kEmpfangenSpalte : kGesendetSpalte))
        return Quelle({TFeld::eRSTs1, TFeld::eRSTs2, TFeld::eRSTs3, TFeld::eRSTs4}, "RST_SENT");
    if (austausch(RSTrFeld) > (swl ? kGesendetSpalte : kEmpfangenSpalte))
        return Quelle({TFeld::eRSTr1, TFeld::eRSTr2, TFeld::eRSTr3, TFeld::eRSTr4}, "RST_RCVD");
    // Received parts that also fill a column of their own: locator, DOK, member numbers
    // (in a listener log the sent row's part of the same place). Each is taken trimmed, as
    // the record fill stores a typed one.
    const std::int32_t arten[] = {c_.ContestRec.ZweitRSTr, c_.ContestRec.DrittRSTr, c_.ContestRec.ViertRSTr};
    for (int n = 2; n <= 4; ++n) {
        const std::int32_t art = arten[n - 2];
        const bool mitglied = art == 16 || art == 19;
        const std::size_t platz = art == 5 || art == 6 ? 6 : art == 4 || art == 8 || art == 17 ? 8 : mitglied ? TContLogAlle::MitgliedsBreite(art) : 0;
        const TFeld f = swl ? RSTsFeld(n) : RSTrFeld(n);
        const std::size_t laenge = ToStrings::trim(m.text(f)).size();
        if (platz > 0 && laenge > platz) return Quelle({f}, swl ? "RST_SENT" : "RST_RCVD");
    }
    return {};
}

TPruefMeldungen::TPruefMeldungen() : weiter_(zv::seams::messages()) { zv::seams::install(this); }

TPruefMeldungen::~TPruefMeldungen() { zv::seams::install(&weiter_); }

bool TPruefMeldungen::show(const zv::seams::MessageRequest& r) {
    using K = zv::seams::MessageKind;
    const bool haltbar =
        r.kind == K::Warning || r.kind == K::Done || ((r.kind == K::Notice || r.kind == K::Continue) && !r.checkVisible);
    if (!haltbar) return weiter_.show(r);
    gehalten_.push_back(r);
    return false;
}

void TPruefMeldungen::zeigen() {
    zv::seams::install(&weiter_);
    for (const auto& r : gehalten_) weiter_.show(r);
    gehalten_.clear();
}

void TPruefMeldungen::verwerfen() {
    zv::seams::install(&weiter_);
    gehalten_.clear();
}

void TAdifImportLauf::Starte(zv::vcl::TComponent* owner) {
    if (!c_.dbContestQSO) return;
    // The clock stands still while the import runs, and runs again afterwards in any case.
    struct Uhr {
        explicit Uhr(bool& a) : aktiv(a), lief(a) { aktiv = false; }
        ~Uhr() { aktiv = lief; }
        Uhr(const Uhr&) = delete;
        Uhr& operator=(const Uhr&) = delete;
        bool& aktiv;
        bool lief;
    } uhr(c_.timerzeitAktiv);

    TContestAdifimportCtrl dialog;
    dialog.Init(owner, c_.ContestRec);
    if (!dialog.Execute()) return;
    Lauf(*dialog.tsadifdatei, dialog.tsadiffelder, dialog.modebandcheck);
}

void TAdifImportLauf::Lauf(const TAdifSaetze& saetze, const std::vector<std::string>& zuordnung, bool check) {
    // One action of the user: a file another program holds is asked about once.
    zv::sqlite::Handlung handlung;
    // What a rolled-back import gives back.
    const auto tallies =
        std::make_tuple(c_.wagPunkte, c_.wagMulti, c_.wagQSO, c_.wagQSOBand, c_.arrPunkte, c_.arrQSO, c_.arrMulties);
    const std::int32_t altDatum = c_.AltDatum, altZeit = c_.altzeit;
    const float altFreq = c_.lastfreq;
    bandVorLauf_ = c_.aktBand;
    freqVorLauf_ = c_.modell.text(TFeld::eFreq);

    zv::seams::ProgressRequest anfrage;
    anfrage.caption = TextUebersetzen("ADIF-Import");
    anfrage.line = TextUebersetzen("ADIF-Import");
    anfrage.max = static_cast<int>(std::min<std::size_t>(saetze.size(), 1u << 30));
    std::unique_ptr<zv::seams::ProgressWindow> fortschritt = zv::seams::progress().open(anfrage);

    // The assignment list is looked through afresh for this run.
    zuordnung_ = nullptr;
    std::int32_t importiert = 0, ohneContestBand = 0, ohneCall = 0, ohneDatumZeit = 0, ohneCall2 = 0, doppelt = 0,
                 distrikt = 0, band = 0, bandUneins = 0, mode = 0, zuLang = 0;
    // The records refused for a value too long for the log, by their call and that field.
    std::vector<std::string> zuLangNamen;
    std::size_t fehlerSatz = 0;
    bool dbFehler = false;
    // The phase runs on the second handle of the QSO table, so each save's own phase on
    // the edit handle nests inside it on the shared connection.
    // A phase that cannot begin (another program holds the file) imports nothing; the
    // table layer has told the user.
    TdbContest& phase = c_.zaehlHandle();
    if (!phase.StartCache(false)) return;
    // The latest date and time of the log; the saves follow it with the records stored
    // (a record earlier in time than a stored QSO may make it the dupe or take a value
    // over from it: TContestLogCtrl::FolgenDesFrueherenQSOs).
    std::tuple<std::int32_t, std::int32_t> spaeteste{std::numeric_limits<std::int32_t>::min(), 0};
    (void)c_.SpaetesteZeit(spaeteste);
    c_.importSpaeteste_ = spaeteste;
    c_.importNeuZaehlen_ = false;
    // A file at least as long as the log: the log's indexes are dropped for the run and
    // built once at its end, which is far faster than keeping them all up to date row by
    // row. The few the run searches on are built again at their first search and kept
    // up to date from then on.
    const bool indexeAufgeschoben =
        saetze.size() >= static_cast<std::size_t>(std::max(phase.UsedRecs(), 0)) && phase.IndexeAufschieben();
    // The saves' call-book writes join one phase of the call book as well, through
    // this one handle.
    TdbCall callPhase(eCallCB, eTreiberSQLite, eDBFlushNein);
    if (!callPhase.StartCache(false)) {
        (void)phase.EndCache(false);
        return;
    }
    // While the run lasts the saves' entry resets leave the multiplier table and the
    // drawing to the run (see TContestLogCtrl::importLauf_).
    struct ImportLauf {
        ImportLauf(TContestLogCtrl& c, TdbCall& cb) : c_(c) {
            c_.importLauf_ = true;
            c_.importCallBuch_ = &cb;
            c_.keineMarken_ = false; // the marks as the run found them are cleared once
            c_.nummern_ = {};
            c_.importNummern_ = {};
            c_.importTabellen_.clear();
        }
        ~ImportLauf() { beende(); }
        ImportLauf(const ImportLauf&) = delete;
        ImportLauf& operator=(const ImportLauf&) = delete;
        // The run's records that are marked as dupes: by their own check, or later made
        // the dupe by a record of the run earlier in time.
        std::int32_t markiert() const {
            std::vector<std::int32_t> g = c_.importNummern_.gespeichert, m = c_.importNummern_.markiert;
            std::sort(g.begin(), g.end());
            std::sort(m.begin(), m.end());
            m.erase(std::unique(m.begin(), m.end()), m.end());
            return static_cast<std::int32_t>(std::count_if(
                m.begin(), m.end(), [&](std::int32_t n) { return std::binary_search(g.begin(), g.end(), n); }));
        }
        void beende() {
            c_.nummern_ = {};
            c_.importNummern_ = {};
            c_.importLauf_ = false;
            c_.importCallBuch_ = nullptr;
            c_.importTabellen_.clear();
        }
        TContestLogCtrl& c_;
    } lauf(c_, callPhase);
    for (std::size_t i = 0; i < saetze.size(); ++i) {
        if (fortschritt && i % 100 == 0) {
            bool abbruch = false;
            fortschritt->update(TextUebersetzen("ADIF-Import"), static_cast<int>(i), abbruch, 0);
        }
        const TErgebnis ergebnis = Satz(zuordnung, check, saetze[i]);
        switch (ergebnis) {
        case TErgebnis::Importiert: ++importiert; break;
        case TErgebnis::ImportiertOhneContestBand:
            ++importiert;
            ++ohneContestBand;
            break;
        case TErgebnis::OhneCall: ++ohneCall; break;
        case TErgebnis::OhneDatumZeit: ++ohneDatumZeit; break;
        case TErgebnis::OhneCall2: ++ohneCall2; break;
        case TErgebnis::Doppelt: ++doppelt; break;
        case TErgebnis::Distrikt: ++distrikt; break;
        case TErgebnis::Band: ++band; break;
        case TErgebnis::BandUneins: ++bandUneins; break;
        case TErgebnis::Mode: ++mode; break;
        case TErgebnis::ZuLang:
            if (++zuLang <= kZuLangGenannt) zuLangNamen.push_back(Feld(zuordnung, saetze[i], "CALL") + " (" + zuLang_ + ")");
            break;
        case TErgebnis::DBFehler:
            // The save's own phase has ended; this ends the import's and rolls it back.
            (void)phase.EndCache(false);
            (void)callPhase.EndCache(false);
            dbFehler = true;
            fehlerSatz = i + 1;
            break;
        }
        if (dbFehler) break;
    }
    // A failed build rolled the whole transaction back (the table layer has said why):
    // the log keeps its rows and indexes as before the run.
    if (!dbFehler && indexeAufgeschoben && !phase.IndexeNachholen()) {
        (void)phase.EndCache(false);
        (void)callPhase.EndCache(false);
        dbFehler = true;
        fehlerSatz = 0;
    }
    if (!dbFehler && !phase.EndCache(true)) {
        (void)callPhase.EndCache(false);
        dbFehler = true;
        fehlerSatz = 0;
    }
    // The call book keeps what the log kept.
    if (!dbFehler) (void)callPhase.EndCache(true);
    const std::int32_t markiert = dbFehler ? 0 : lauf.markiert();
    lauf.beende();
    fortschritt.reset();

    if (dbFehler) {
        c_.multiesVeraltet_ = false;
        std::tie(c_.wagPunkte, c_.wagMulti, c_.wagQSO, c_.wagQSOBand, c_.arrPunkte, c_.arrQSO, c_.arrMulties) = tallies;
        c_.AltDatum = altDatum;
        c_.altzeit = altZeit;
        c_.lastfreq = altFreq;
        EintragAufContestBand(false, altFreq);
        c_.BerechneAlleMultiesUndAnzQSO();
        c_.LeereEingabe(0);
        c_.view_.ZeigeStand();
        std::string meldung = TextUebersetzen("Der ADIF-Import wurde abgebrochen; kein Datensatz wurde gespeichert.") +
                              "\r\n" + TextUebersetzen("Tabelle") + ": " + TContestLogCtrl::tabelle(*c_.dbContestQSO);
        if (fehlerSatz > 0)
            meldung += "\r\n" + TextUebersetzen("Datensatz") + ": " + std::to_string(fehlerSatz) + " (" +
                       ToStrings::trim(AdifWert(saetze[fehlerSatz - 1], "CALL")) + ")";
        ToMessages::zvFehler(meldung);
        return;
    }

    EintragAufContestBand(true, altFreq);
    // What the saves' resets left: the multiplier table refilled, the strip and the score
    // drawn, the list on its last row; the window shows the imported log's figures
    // while the notice waits.
    c_.HoleMultiesNach();
    if (c_.importNeuZaehlen_) c_.ZaehleAktMulties(true);
    c_.importNeuZaehlen_ = false;
    c_.AktualisiereMultiesUndPunkteImEditor(false);
    if (importiert > 0) c_.view_.LogListeZumEnde();
    c_.view_.ZeigeStand();

    // The records stored, then those left out: how many, and why.
    std::string hinweis = AnzahlText(importiert, "Datensatz importiert", "Datensätze importiert");
    // Of the records stored, those marked as dupes (no points, no multiplier): counted
    // here, as none of them asked anything on its own.
    if (markiert > 0)
        hinweis += "\r\n" + AnzahlText(markiert, "davon als Doppel-QSO markiert", "davon als Doppel-QSOs markiert");
    // Of the records stored, those on a band the contest does not have: kept in the log
    // and in the whole-log files with 0 points, but counted nowhere (see
    // regelhilfe::AufKeinemContestBand).
    if (ohneContestBand > 0)
        hinweis += "\r\n" + AnzahlText(ohneContestBand,
                                        "davon auf einem Band, das der Contest nicht hat: zählt nirgends, bis die "
                                        "QSO-Korrekturliste ihm ein Band des Contests gibt; die Dateien des ganzen "
                                        "Logs enthalten ihn mit 0 Punkten",
                                        "davon auf einem Band, das der Contest nicht hat: zählen nirgends, bis die "
                                        "QSO-Korrekturliste ihnen ein Band des Contests gibt; die Dateien des ganzen "
                                        "Logs enthalten sie mit 0 Punkten");
    const std::int32_t nichtImportiert =
        doppelt + ohneCall + ohneDatumZeit + ohneCall2 + distrikt + band + bandUneins + mode + zuLang;
    if (nichtImportiert > 0) {
        hinweis +=
            "\r\n" + AnzahlText(nichtImportiert, "Datensatz nicht importiert", "Datensätze nicht importiert") + ":";
        const char* trenner = " ";
        auto grund = [&](std::int32_t n, const char* einzahl, const char* mehrzahl) {
            if (n <= 0) return;
            hinweis += trenner + AnzahlText(n, einzahl, mehrzahl);
            trenner = ", ";
        };
        grund(doppelt, "Call doppelt", "Calls doppelt");
        grund(ohneCall, "ohne gültiges Rufzeichen", "ohne gültiges Rufzeichen");
        grund(ohneDatumZeit, "ohne eigenes Datum oder eigene Uhrzeit", "ohne eigenes Datum oder eigene Uhrzeit");
        grund(ohneCall2, "ohne das zweite Rufzeichen, das ein SWL-Log braucht (ADIF-Feld CALL_WKD)",
              "ohne das zweite Rufzeichen, das ein SWL-Log braucht (ADIF-Feld CALL_WKD)");
        grund(distrikt, "mit einem DOK oder Distrikt, den der Contest nicht zulässt",
              "mit einem DOK oder Distrikt, den der Contest nicht zulässt");
        grund(band, "fehlende oder falsche Bandangaben", "fehlende oder falsche Bandangaben");
        grund(bandUneins, "dessen FREQ und BAND verschiedene Bänder nennen",
              "deren FREQ und BAND verschiedene Bänder nennen");
        grund(mode, "fehlende oder falsche Modeangaben", "fehlende oder falsche Modeangaben");
        // Last, as its calls follow it.
        grund(zuLang, "mit einer Angabe, die für das Log zu lang ist", "mit Angaben, die für das Log zu lang sind");
        if (zuLang > 0) {
            hinweis += ": ";
            for (std::size_t i = 0; i < zuLangNamen.size(); ++i) hinweis += (i > 0 ? ", " : "") + zuLangNamen[i];
            if (zuLang > kZuLangGenannt) hinweis += ", ...";
        }
    }
    ToMessages::zvHinweis("", "", hinweis, false);
}
