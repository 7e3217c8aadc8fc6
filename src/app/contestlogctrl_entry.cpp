// The entry side of the log window's QSO engine: the record fill from the entry fields
// and the entry check, the entry reset and the record display, the field exits with the
// duplicate, multiplier and call-book steps, and the typing in the call field.
#include "app/contestlogctrl.h"

#include "base/dates.h"
#include "base/messages.h"
#include "base/strings.h"
#include "base/texttable.h"
#include "contest/contestfkt.h"
#include "platform/cp1252.h"
#include "platform/seams.h"
#include "reference/bands.h"
#include "reference/callsign.h"
#include "reference/locator.h"
#include "reference/modes.h"
#include "store/setups.h"
#include "store/stillefehler.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstring>

namespace {

std::string pad3(std::string_view s) { return ToStrings::PadCut(s, 3, true); }

bool endetMit(std::string_view s, char c) { return !s.empty() && s.back() == c; }

// The report rule of a mode: "CW" completes a two-digit report with "9", phone modes
// take the third digit away.
void rapportNachMode(std::string& p1, std::string_view mode) {
    if (mode == "CW") {
        if (p1[2] == ' ' && p1[1] != ' ') p1[2] = '9';
    } else if (mode == "SSB" || mode == "PR" || mode == "FM") {
        p1[2] = ' ';
    }
}

// The beam as its label shows it: a blank and the degrees with one decimal (printf's
// "%.1f", which to_chars gives without printf's cost).
std::string beamText(double richtung) {
    char puffer[32] = {' '};
    const auto r = std::to_chars(puffer + 1, puffer + sizeof puffer, richtung, std::chars_format::fixed, 1);
    if (r.ec == std::errc()) return std::string(puffer, r.ptr);
    std::snprintf(puffer, sizeof puffer, " %.1f", richtung);
    return puffer;
}

} // namespace

std::string TContestLogCtrl::FreqFeldText(double mhz) { return mhz > 0 ? FrequenzText(mhz, 4) : std::string(); }

std::string TContestLogCtrl::nurRapport(const std::string& rst) { return pad3(rst.substr(0, std::min<std::size_t>(3, rst.size()))); }

std::string TContestLogCtrl::NummerText(std::int32_t nr) {
    // Not a fixed width: that fills a number which does not fit with "*".
    return nr < 0 ? std::to_string(nr) : ToStrings::LeftPadCh(std::to_string(nr), '0', 3);
}

std::string TContestLogCtrl::standardRapport() const {
    if (GetContestTyp() == 'j') return {};
    const bool emode = modell.sichtbar(TFeld::emode);
    std::string r = aktMode == "CW" || emode ? "599" : "59 ";
    if (emode && (modell.text(TFeld::emode) == "FT4" || modell.text(TFeld::emode) == "FT8")) r = "-01";
    return r;
}

// ---- record fill ---------------------------------------------------------------------------

int TContestLogCtrl::EingabeInDatensatz(std::optional<TFeld> verlassen) {
    if (!dbContestQSO) return 0;
    TContLog q = edit();
    const bool swl = ContestRec.SWLMode;

    // Call: "-" and a blank before the suffix become "/", a trailing "#" becomes "/p".
    std::string call = modell.text(TFeld::eCall).substr(0, 12);
    std::replace(call.begin(), call.end(), '-', '/');
    for (std::size_t p; (p = call.find(' ')) != std::string::npos;) {
        if (call.find('/') == std::string::npos) call[p] = '/';
        else call.erase(p, 1);
    }
    const std::size_t raute = call.find('#');
    if (raute != std::string::npos && raute + 1 == call.size()) call = (call.substr(0, raute) + "/P").substr(0, 12);
    q.CALL = ToStrings::trim(call);
    q.Call2 = modell.text(TFeld::eCall2).substr(0, 12);

    // Date and time as typed, completed where typed in part ("2130", "16"); the short
    // German date the ADIF import writes ("01.05.21") besides the field's own. They are read
    // from their texts alone (the record fill runs several times for each QSO with the same
    // texts). A text that is no date or time leaves the QSO without one and stays in its
    // field, to be told and mended.
    const std::string& datum = modell.text(TFeld::eDatum);
    const std::string& zeit = modell.text(TFeld::ezeit);
    q.Datum = datumGelesen_.hole(datum, [](const std::string& t) { return ToDates::EingabeDatum(t); });
    q.Zeit = zeitGelesen_.hole(zeit, [](const std::string& t) { return ToDates::EingabeZeit(t); });
    datumUnlesbar_ = q.Datum > 0 ? std::nullopt : std::optional<std::string>(datum);
    zeitUnlesbar_ = q.Zeit >= 0 ? std::nullopt : std::optional<std::string>(zeit);

    std::string name = wagCallname, qth = wagCallQTH;
    if (modell.kannFokus(TFeld::eName)) {
        name = Setups().FuncGrossKlein(modell.text(TFeld::eName));
        if (!name.empty()) wagCallname = name.substr(0, 20);
    }
    if (modell.kannFokus(TFeld::eQTH)) {
        qth = Setups().FuncGrossKlein(modell.text(TFeld::eQTH));
        if (!qth.empty()) wagCallQTH = qth.substr(0, 20);
    }
    q.Land = (name + ";" + qth).substr(0, 25);
    q.freq = static_cast<float>(
        freqGelesen_.hole(modell.text(TFeld::eFreq), [](const std::string& t) { return ToStrings::Str2Double(t); }));

    if (modell.sichtbar(TFeld::emode)) q.Mode = modell.text(TFeld::emode).substr(0, 6);
    const std::string mode = q.Mode.str();
    // Each part is stored trimmed, as the ADIF import stores it: a blank typed before or
    // after a part is no character of it (the rules read the exchange by position).
    auto teile = [&](bool gesendet) {
        auto teil = [&](int n) { return ToStrings::trim(modell.text(gesendet != swl ? RSTsFeld(n) : RSTrFeld(n))); };
        std::string p1 = pad3(teil(1));
        rapportNachMode(p1, mode);
        std::string p2 = teil(2);
        const std::string p3 = teil(3);
        const std::string p4 = teil(4);
        if (ContestRec.ZweitRSTr == 20 && ContestRec.DrittRSTr == 4) {
            int laenge = 16 - static_cast<int>(p3.size());
            if (ContestRec.ViertRSTr == 5 || ContestRec.ViertRSTr == 6)
                laenge = 15 - static_cast<int>(p3.size()) - static_cast<int>(p4.size());
            p2 = p2.substr(0, static_cast<std::size_t>(std::max(laenge, 0)));
        }
        return TContLogAlle::ErstelleRST(p1, p2, p3, p4);
    };
    TContestFkt::SetRSTs(teile(true), q);
    TContestFkt::SetRSTr(teile(false), q);

    // What the received parts fill beyond the exchange text. The part of the field being
    // typed in or left is the operator's text as it stands: a refused one is answered, and
    // what it fills follows it. The caller tells it (never while a key is typed: a warning
    // there would take the next keys and cut the text).
    auto istFeld = [&](TFeld f) { return verlassen ? *verlassen == f : modell.hatFokus(f); };
    std::array<std::string, 3> teileR;
    std::array<bool, 3> imFeld{};
    for (int n = 2; n <= 4; ++n) {
        teileR[n - 2] = modell.text(swl ? RSTsFeld(n) : RSTrFeld(n));
        imFeld[n - 2] = istFeld(RSTrFeld(n)) || (swl && istFeld(RSTsFeld(n)));
    }
    const int abgelehnt = austauschInDatensatz(q, teileR, imFeld);
    setEdit(q);
    return abgelehnt;
}

TFeld TContestLogCtrl::TeilFeld(int n) const { return ContestRec.SWLMode ? RSTsFeld(n) : RSTrFeld(n); }

void TContestLogCtrl::meldeAbgelehnt(int n, const std::string& text) const {
    const std::int32_t art = n == 2 ? ContestRec.ZweitRSTr : n == 3 ? ContestRec.DrittRSTr : ContestRec.ViertRSTr;
    if (art == 5 || art == 6) ToMessages::zvKeinLocator(text);
    else if (art == 16 || art == 19) {
        // A member number longer than its kind takes.
        const char* zuLang = art == 16 ? "Angabe zu lang (höchstens 4 Zeichen)" : "Angabe zu lang (höchstens 6 Zeichen)";
        ToMessages::zvAchtung(ToMessages::caUngueltig(), TextUebersetzen(zuLang) + ": " + ToStrings::trim(text));
    }
    else ToMessages::zvAchtung(ToMessages::caUngueltig(), TextUebersetzen("Fehler bei DOK-Angabe"));
}

int TContestLogCtrl::austauschInDatensatz(TContLog& q, const std::array<std::string, 3>& teile,
                                          const std::array<bool, 3>& imFelder) const {
    const char typ = GetContestTyp();
    const std::int32_t arten[] = {ContestRec.ZweitRSTr, ContestRec.DrittRSTr, ContestRec.ViertRSTr};
    int abgelehnt = 0;
    for (int n = 2; n <= 4; ++n) {
        // Trimmed, as the exchange text keeps it.
        const std::string t = ToStrings::trim(teile[n - 2]);
        const bool imFeld = imFelder[n - 2];
        switch (arten[n - 2]) {
        case 4:
            if (TContLogAlle::IstDLCall(q.CALL.view(), dbContestKopf)) {
                if (TContLogAlle::DOKok(t, dbContestKopf)) {
                    if (t.size() == 3 && t[0] == 'J' && std::isdigit(static_cast<unsigned char>(t[1]))) {
                        if (imFeld && abgelehnt == 0) abgelehnt = n;
                    } else {
                        q.DOK1 = t.substr(0, 6);
                        q.DOK2 = t.size() > 6 ? t.substr(6, 2) : std::string();
                    }
                } else {
                    q.DOK1 = "";
                    q.DOK2 = "";
                }
            }
            break;
        case 5:
        case 6:
            if (ToLocator::CheckLocPrim(t)) {
                if (t.size() > 3) {
                    q.LOC = t.substr(0, 6);
                    q.km = TContLogAlle::GetContEntf(q.LOC.view());
                } else if (imFeld) {
                    // The start of a locator or none: no locator, whatever a longer text
                    // typed before had filled in.
                    q.LOC = "";
                    q.km = 0;
                }
                if (typ == 'J' && aktBand != 'k' && aktBand != 'l') {
                    q.LOC = "";
                    q.km = 0;
                }
            } else if (imFeld) {
                // Neither the refused text nor a locator an earlier key left behind.
                if (abgelehnt == 0) abgelehnt = n;
                q.LOC = "";
                q.km = 0;
            }
            break;
        case 8:
        case 17:
            q.DOK1 = t.substr(0, 6);
            q.DOK2 = t.size() > 6 ? t.substr(6, 2) : std::string();
            break;
        case 12:
            q.WAZ_USStaat = TContLogAlle::USStaatok(t);
            break;
        case 15:
            if (!ToStrings::trim(t.substr(0, 2)).empty()) q.WAZ_USStaat = t.substr(0, 2);
            break;
        // An operator's log keeps the member number received in Call2, where it counts. A
        // listener log keeps the second call there; the number heard stays in the exchange,
        // where the count reads it (TContLogAlle::MitgliedsWert). Taken trimmed, as every
        // count reads it; a number longer than its kind takes (4 and 6 characters) is
        // refused, never cut into another number, and leaves no number behind.
        case 16:
        case 19: {
            const std::string nummer = ToStrings::trim(t);
            if (nummer.size() > TContLogAlle::MitgliedsBreite(arten[n - 2])) {
                if (imFeld && abgelehnt == 0) abgelehnt = n;
                if (!ContestRec.SWLMode) q.Call2 = "";
            } else if (!ContestRec.SWLMode && !nummer.empty()) {
                q.Call2 = nummer;
            }
            break;
        }
        default:
            break;
        }
    }
    return abgelehnt;
}

std::optional<TFeld> TContestLogCtrl::PruefeEmpfangeneTeile() {
    // Every part whose field shows is taken as the operator has it, as when its field is
    // left: the stored record holds what the fields show, never what an earlier key left.
    TContLog q = edit();
    std::array<std::string, 3> teileR;
    std::array<bool, 3> gezeigt{};
    for (int n = 2; n <= 4; ++n) {
        teileR[n - 2] = modell.text(TeilFeld(n));
        gezeigt[n - 2] = modell.sichtbar(TeilFeld(n));
    }
    const int n = austauschInDatensatz(q, teileR, gezeigt);
    setEdit(q);
    if (n == 0) return std::nullopt;
    meldeAbgelehnt(n, teileR[n - 2]);
    gemeldet_[n - 2] = teileR[n - 2];
    return TeilFeld(n);
}

void TContestLogCtrl::meldeUnlesbar(TFeld f) {
    const std::string text = unlesbar(f).value_or(std::string());
    gemeldet(f) = text;
    // An empty field: no date or time was given.
    if (ToStrings::trim(text).empty())
        ToMessages::zvAchtung(ToMessages::caUngueltig(),
                              TextUebersetzen(f == TFeld::eDatum ? "Kein Datum angegeben" : "Keine Uhrzeit angegeben"));
    else if (f == TFeld::eDatum) ToMessages::zvKeinDatum(text);
    else ToMessages::zvKeineUhrzeit(text);
}

std::optional<TFeld> TContestLogCtrl::UnlesbaresFeld() const {
    // In the entry's tab order: the time before the date.
    for (const TFeld f : {TFeld::ezeit, TFeld::eDatum})
        if (modell.sichtbar(f) && unlesbar(f)) return f;
    return std::nullopt;
}

std::optional<TFeld> TContestLogCtrl::PruefeDatumZeit() {
    const std::optional<TFeld> f = UnlesbaresFeld();
    if (f) meldeUnlesbar(*f);
    return f;
}

// ---- entry check ------------------------------------------------------------------------------

bool TContestLogCtrl::CheckDistrikt() {
    pruefFehler_ = false;
    pruefGrund_ = TPruefGrund::Keiner;
    TContLog q;
    HoleQSO(q);
    // A time of 00:00:00 is a time; only -1 (unreadable or none) is missing.
    if (TContLogAlle::Callok(q.CALL.view()) != TContLogAlle::kCallOk) pruefGrund_ = TPruefGrund::Call;
    else if (q.Datum <= 0) pruefGrund_ = TPruefGrund::Datum;
    else if (q.Zeit < 0) pruefGrund_ = TPruefGrund::Zeit;
    else if (ContestRec.SWLMode && q.Call2.empty()) pruefGrund_ = TPruefGrund::Call2;
    if (pruefGrund_ != TPruefGrund::Keiner) return false;

    // The QSO as it will be stored: its own mode (the ADIF import stores a record's mode,
    // which may differ from the entry's current one).
    const TDuplikatErgebnis d = contlogalle.CheckDuplikatKette(q.CALL.view(), aktBand, q.Mode.view(), q.Datum, q.Zeit,
                                                                ContestRec, *dbContestQSO, GetContestTyp());
    if (d == TDuplikatErgebnis::Abgelehnt) {
        pruefGrund_ = TPruefGrund::Doppelt;
        return false;
    }
    // A search of the log that failed is no pass: the QSO is not stored.
    if (d == TDuplikatErgebnis::Fehler) {
        pruefFehler_ = true;
        return false;
    }
    // Under a rule that marks, the later QSO in time is the dupe: the mark is decided
    // here, as the QSO will be stored (its date and time may have changed since the call
    // field was left), and a QSO earlier than the station's stored ones is none.
    if (q.istdoppelt != (d == TDuplikatErgebnis::Markiert ? 1 : 0)) {
        q.istdoppelt = d == TDuplikatErgebnis::Markiert ? 1 : 0;
        setEdit(q);
    }

    bool erlaubt = true;
    const bool dokListe = !ContestRec.DOKErlaubtArray[1].empty();
    if (dokListe) {
        const std::string dok = QSODOK(q);
        erlaubt = std::any_of(ContestRec.DOKErlaubtArray.begin(), ContestRec.DOKErlaubtArray.end(),
                              [&](const std::string& s) { return !s.empty() && s == dok; });
    }
    if (ContestRec.DistriktErlaubtArray[1] != '\0' && (!dokListe || !erlaubt)) {
        const char d1 = q.DOK1.empty() ? '\0' : q.DOK1.view()[0];
        erlaubt = d1 != '\0' && std::any_of(ContestRec.DistriktErlaubtArray.begin(), ContestRec.DistriktErlaubtArray.end(),
                                           [&](char c) { return c != '\0' && c == d1; });
    }
    if (!erlaubt && !q.DOK1.empty())
        ToMessages::zvHinweis("Contest", "DOK-Check",
                              std::string("Station muß aus Distrikt ") + std::string(1, ContestRec.DistriktErlaubtArray[1]) +
                                  " sein. Bitte Kontestregeln beachten.",
                              false);
    if (!erlaubt) pruefGrund_ = TPruefGrund::Distrikt;
    return erlaubt;
}

// ---- entry reset --------------------------------------------------------------------------------

void TContestLogCtrl::LeereEingabe(std::uint8_t wie) {
    if (!dbContestQSO) return;
    const char typ = GetContestTyp();
    const bool swl = ContestRec.SWLMode;
    freqscanorig = 0;
    modell.btnCATvisible = false;
    TLabelModell& partner = label(TLabelPlatz::lqsopartner);
    partner.caption = TextUebersetzen("QSO-Partner");
    partner.visible = true;
    SchalterObenAktiv(true);
    ewie = wie;
    gemeldet_ = {};
    datumUnlesbar_.reset();
    zeitUnlesbar_.reset();
    datumGemeldet_.clear();
    zeitGemeldet_.clear();
    zuBessern.reset();
    if (wie == 0) {
        // The field shows again where the kind-17 rule of the call field had hidden it.
        modell.feld(TFeld::eRSTr2).visible = ContestRec.ZweitRSTr != 0 || !ContestRec.sZweitRSTs.empty();
        contlogalle.warprefmenue = false;
        schreibeLabel(TLabelPlatz::lbeam, "");
    }
    manuellloc.clear();

    // Multipliers a cleared entry had claimed leave the tallies with it (the rebuild
    // below renews the table and the band's count, not the per-band tallies).
    EntferneNeueMulties();
    if (importLauf_) {
        // The import refills the table only where it is read again (HoleMultiesNach).
        multiesVeraltet_ = true;
        multiesBand_ = aktBand;
        LiesBandTallies();
    } else if (multiesNachSpeichern_) {
        // The save's check put its new values into the table and the band's count, and
        // nothing else has changed the log since the table was counted from it.
        LiesBandTallies();
        ZeigePunkteMultiQSO();
    } else {
        ZaehleAktMulties(false);
    }
    multiesNachSpeichern_ = false;
    if (!(importLauf_ && NaechsteNummern()))
        contlogalle._prim_get_Maxnummern(true, aktBand, aktMode, MaxNr, aktwagbandnr, aktwagbandnrintern, aktmodenr,
                                         *dbContestQSO);
    nummern_ = {};
    if (importLauf_) {
        nummern_.gelesen = true;
        nummern_.band = aktBand;
        nummern_.mode = ToStrings::trim(aktMode);
        nummern_.nr = MaxNr;
        nummern_.bandnr = aktwagbandnr;
        nummern_.bandnrintern = aktwagbandnrintern;
        nummern_.modenr = aktmodenr;
    }

    dbContestQSO->Clear();
    TContLog q{};
    q.Datum = AltDatum;
    q.Zeit = altzeit;
    q.Mode = aktMode;
    q.Bandcode = aktBand;
    wagBand = Baender().Code2BandName(aktBand, false);
    const TContestKopf k = kopf();
    q.qsls = k.kqslw;
    q.QSLr = k.kqslr;
    aktqsls = q.qsls;
    zeigeQSLs();

    aktwagnummer = MaxNr;
    q.wagNummer = MaxNr;
    q.wagBandNr = aktwagbandnr;
    q.wagBandNrIntern = aktwagbandnrintern;
    q.modenr = static_cast<std::uint16_t>(aktmodenr);
    AltCall.clear();

    const std::string rapport = standardRapport();

    // Serial numbers of hidden sent parts 2 and 3.
    if (!swl) {
        auto vorgabe = [&](std::int32_t art, std::int32_t nummer) {
            if (ContestRec.ZweitRSTs == art && !modell.sichtbar(TFeld::eRSTs2))
                ContestRec.sZweitRSTs = NummerText(nummer);
            if (ContestRec.DrittRSTs == art && !modell.sichtbar(TFeld::eRSTs3))
                ContestRec.sDrittRSTs = NummerText(nummer);
        };
        vorgabe(7, MaxNr);
        vorgabe(13, aktwagbandnr);
        vorgabe(11, aktmodenr);
    }
    std::string gesendet = ContestRec.sZweitRSTs.str();
    if (!ContestRec.sDrittRSTs.empty()) gesendet += "/" + ContestRec.sDrittRSTs.str();
    if (typ == 'J' && aktBand != 'k' && aktBand != 'l') gesendet = ContestRec.sZweitRSTs.str();
    if (!ContestRec.sViertRSTs.empty()) gesendet += "/" + ContestRec.sViertRSTs.str();
    // Whether the overall serial number goes out with the QSO (checked again when it is stored).
    nummerGesendet_ = !swl && (ContestRec.ZweitRSTs == 7 || ContestRec.DrittRSTs == 7 || ContestRec.ViertRSTs == 7);
    if (gesendet.empty() && !swl && typ != '7' && typ != 'p') {
        gesendet = NummerText(MaxNr);
        nummerGesendet_ = true;
    }
    if (swl) gesendet.clear();
    TContestFkt::SetRSTs(pad3(rapport) + gesendet, q);
    std::string empfangen = pad3(rapport);
    if (typ == '9' && wie == 0) empfangen += "000";
    TContestFkt::SetRSTr(empfangen, q);
    if (q.Datum == 0) q.Datum = -1;
    setEdit(q);

    if (lastBand != '\0' && lastBand != aktBand) {
        WechsleBand(lastBand, false);
        q = edit();
        lastBand = '\0';
    }
    wagCallname.clear();
    wagCallQTH.clear();
    if (lastfreq > 0) q.freq = lastfreq;
    setEdit(q);
    // Before the first QSO there is no previous date and time to keep: where the header
    // wants them automatic the clock fills them now, so a QSO typed at once has them.
    if (q.Datum < 0) alleZeitTimer();
    ZeigeDatensatz();
    if (modell.sichtbar(TFeld::eCall)) {
        Fokussiere(TFeld::eCall);
        label(TLabelPlatz::leCall).fontColor = farbe::kRot;
    }
    if (!importLauf_) ZeigePunkteMultiQSO();
}

bool TContestLogCtrl::NaechsteNummern() {
    const TNummernStand& n = nummern_;
    if (!n.gelesen || !n.gespeichert || aktBand != n.band || ToStrings::trim(aktMode) != n.mode) return false;
    // The overall number: the stored QSO took the next one, so it is the highest.
    if (n.qsoNr != n.nr) return false;
    std::int32_t bandnr = n.bandnr, bandnrintern = n.bandnrintern, modenr = n.modenr;
    // Per band and per mode: a QSO of another band or mode (in any case of letters, as
    // the log may compare) leaves the number as read; one of the same takes the next
    // only when it took exactly the numbers read and those came from a counted row.
    const bool andererBand = zv::cp1252::upper(static_cast<unsigned char>(n.qsoBand)) !=
                             zv::cp1252::upper(static_cast<unsigned char>(n.band));
    if (!andererBand) {
        if (n.qsoBand != n.band || n.qsoBandnr != n.bandnr || n.qsoBandnrintern != n.bandnrintern || n.bandnr <= 1 ||
            n.bandnrintern <= 1)
            return false;
        ++bandnr;
        ++bandnrintern;
    }
    if (zv::cp1252::equalsNoCase(ToStrings::trim(n.qsoMode), n.mode)) {
        if (n.qsoMode != n.mode || n.qsoModenr != n.modenr || n.modenr <= 1) return false;
        ++modenr;
    }
    MaxNr = n.nr + 1;
    aktwagbandnr = bandnr;
    aktwagbandnrintern = bandnrintern;
    aktmodenr = modenr;
    return true;
}

// ---- record display -----------------------------------------------------------------------------

void TContestLogCtrl::ZeigeDatensatz() {
    if (!dbContestQSO) return;
    const TContLog b = edit();
    const bool swl = ContestRec.SWLMode;
    const char typ = GetContestTyp();
    auto setze = [&](TFeld f, const std::string& s) {
        TEingabeFeld& e = modell.feld(f);
        std::string t = s.substr(0, std::min(s.size(), e.maxLen));
        if (t == e.text) return;
        e.text = std::move(t);
        // The change handlers of the written fields, as the window's edits run them.
        if (f == TFeld::eCall && !CallChangeSperre) eCallChange();
        if (f == TFeld::eName) eNameChange();
        if (f == TFeld::eFreq) eFreqChange();
    };

    CallChangeSperre = true;
    const std::string call = b.CALL.str();
    if (modell.text(TFeld::eCall) != call && endetMit(call, '/'))
        modell.feld(TFeld::eCall).selStart = static_cast<int>(call.size());
    setze(TFeld::eCall, call);
    setze(TFeld::eCall2, b.Call2.str());
    CallChangeSperre = false;

    schreibeLabel(TLabelPlatz::lMode, b.Mode.view());
    wagBand = Baender().Code2BandName(b.Bandcode, false);
    schreibeLabel(TLabelPlatz::lband, wagBand);
    // The texts of a date and a time depend on them alone (each record is shown twice).
    // A date or time read from its text is shown whole ("2130" as "21:30:00"); a text that
    // is none stays as typed.
    // (The QSO edit dialog shows what it completes through the same writers.)
    const std::string datum =
        b.Datum < 1 ? datumUnlesbar_.value_or(std::string()) : datumText_.hole(b.Datum, ToDates::EingabeDatumText);
    const std::string zeit =
        b.Zeit < 0 ? zeitUnlesbar_.value_or(std::string()) : zeitText_.hole(b.Zeit, ToDates::EingabeZeitText);
    setze(TFeld::eDatum, datum);
    schreibeLabel(TLabelPlatz::lDatum, datum);
    setze(TFeld::ezeit, zeit);
    schreibeLabel(TLabelPlatz::lZeit, zeit);

    RSTChangeSperre = true;
    auto zeigeTeile = [&](const std::array<std::string, 4>& p, bool inGesendet) {
        for (int n = 1; n <= 4; ++n) setze(inGesendet ? RSTsFeld(n) : RSTrFeld(n), p[n - 1]);
        std::string l2 = p[1];
        if (!p[2].empty() || !p[3].empty()) l2 += "/" + p[2];
        if (!p[3].empty()) l2 += "/" + p[3];
        schreibeLabel(inGesendet ? TLabelPlatz::lRSTs1 : TLabelPlatz::lRSTr1, p[0]);
        schreibeLabel(inGesendet ? TLabelPlatz::lRSTs2 : TLabelPlatz::lRSTr2, l2);
    };
    std::array<std::string, 4> s;
    TContLogAlle::ZerlegeRST(TContestFkt::GetRSTs(b), s[0], s[1], s[2], s[3]);
    if (!swl && typ == 'J') s[2] = (aktBand == 'k' || aktBand == 'l') ? ContestRec.sDrittRSTs.str() : std::string();
    zeigeTeile(s, !swl);

    std::string name = wagCallname, qth = wagCallQTH;
    if (modell.kannFokus(TFeld::eName)) {
        const std::string land = b.Land.str();
        const std::size_t p = land.find(';');
        name = p == std::string::npos ? std::string() : land.substr(0, p);
        qth = p == std::string::npos ? land : land.substr(p + 1);
        if (name.empty()) name = wagCallname;
        if (qth.empty()) qth = wagCallQTH;
    }
    setze(TFeld::eName, name);

    std::array<std::string, 4> r;
    TContLogAlle::ZerlegeRST(TContestFkt::GetRSTr(b), r[0], r[1], r[2], r[3]);
    if (typ == 'q' && r[3].empty() && !name.empty()) r[3] = name + "-";
    zeigeTeile(r, swl);
    RSTChangeSperre = false;
    modell.feld(TFeld::eRSTr2).selStart = static_cast<int>(modell.text(TFeld::eRSTr2).size());
    setze(TFeld::eQTH, qth);

    double f = b.freq;
    if (Baender().Freq2Code(f) != aktBand) f = Baender().Code2Freq(aktBand, Modi().GetModeCode(aktMode));
    setze(TFeld::eFreq, freqText_.hole(f, FreqFeldText));
    schreibeLabel(TLabelPlatz::lcallname, wagCallname);

    // The import draws the strip and the score once, at its end.
    if (!importLauf_) AktualisiereMultiesUndPunkteImEditor(false);

    // Most labels keep their own colour (tag 98): their tag is asked before their name.
    for (auto& [name_, l] : modell.labels) {
        if (l.tag > 97 || name_ == "lContestCaption") continue;
        l.fontColor = l.tag < 97 ? farbe::kTeal : farbe::kNavy;
    }
}

// ---- field exits and typing ------------------------------------------------------------------

void TContestLogCtrl::FeldVerlassen(TFeld Sender) {
    if (!dbContestQSO) return;
    // A text its field refuses is told when the field is left, and the cursor goes back to
    // it to be mended; Enter then stores nothing. Left again without Enter and unchanged,
    // it is not told twice: the operator may fill the other fields first (the save refuses
    // it and tells it again).
    const int teil = EingabeInDatensatz(Sender);
    bool abgelehnt = false;
    if (teil != 0) {
        const std::string& text = modell.text(TeilFeld(teil));
        if (GetLastCommand == 1 || gemeldet_[teil - 2] != text) {
            meldeAbgelehnt(teil, text);
            gemeldet_[teil - 2] = text;
            abgelehnt = true;
        }
    }
    // The same for a date or a time that stays none once completed.
    const bool zeitFeld = Sender == TFeld::eDatum || Sender == TFeld::ezeit;
    const bool keineZeit = zeitFeld && unlesbar(Sender).has_value();
    if (keineZeit && (GetLastCommand == 1 || *unlesbar(Sender) != gemeldet(Sender))) {
        meldeUnlesbar(Sender);
        abgelehnt = true;
    }
    const bool enter = GetLastCommand == 1 && teil == 0 && !keineZeit;
    auto keinesSichtbar = [&](std::initializer_list<TFeld> felder) {
        return std::none_of(felder.begin(), felder.end(), [&](TFeld f) { return modell.sichtbar(f); });
    };
    switch (Sender) {
    case TFeld::eCall: {
        CheckSchonGearbeitet();
        CheckMulti();
        ZeigeBeamEntfernung();
        if (pruefeFuerSpeichern(enter && !ContestRec.SWLMode &&
                                keinesSichtbar({TFeld::eQTH, TFeld::eRSTr1, TFeld::eRSTr2, TFeld::eRSTr3, TFeld::eRSTr4,
                                                TFeld::ezeit})))
            btnSpeichernaClick(TSpeicherAnlass::Automatisch);
        break;
    }
    case TFeld::eRSTr2:
    case TFeld::eRSTr3:
    case TFeld::eRSTr4: {
        CheckMulti();
        bool frei = keinesSichtbar({TFeld::eQTH, TFeld::ezeit});
        if (Sender == TFeld::eRSTr2) frei = frei && keinesSichtbar({TFeld::eRSTr3, TFeld::eRSTr4});
        if (Sender == TFeld::eRSTr3) frei = frei && keinesSichtbar({TFeld::eRSTr4});
        if (pruefeFuerSpeichern(enter && frei)) btnSpeichernaClick(TSpeicherAnlass::Automatisch);
        break;
    }
    case TFeld::ezeit:
    case TFeld::eDatum:
    case TFeld::eQTH:
        if (pruefeFuerSpeichern(enter)) btnSpeichernaClick(TSpeicherAnlass::Automatisch);
        break;
    case TFeld::eFreq: {
        TContLog q = edit();
        const char modeCode = Modi().GetModeCode(aktMode);
        q.freq = static_cast<float>(Baender().FreqGrenzen(q.freq, false, aktMode));
        setEdit(q);
        const char band = Baender().Freq2Code(q.freq);
        if (band == ' ' || band == '\0') {
            q.freq = static_cast<float>(Baender().Code2Freq(aktBand, modeCode));
            setEdit(q);
        } else if (band != aktBand) {
            WechsleBand(band, false);
        }
        break;
    }
    default:
        break;
    }
    if (abgelehnt) Fokussiere(Sender);
    ZeigeDatensatz();
    GetLastCommand = 0;
}

bool TContestLogCtrl::pruefeFuerSpeichern(bool speichern) {
    if (!speichern) {
        CheckDistrikt();
        return false;
    }
    // A time or a date that is none is the save's to refuse, naming the text (the entry
    // check would refuse the QSO without a word).
    if (UnlesbaresFeld()) return true;
    TStilleFehler still(*dbContestQSO);
    const bool erlaubt = CheckDistrikt();
    // A failure of the log's file held back meanwhile is no pass either, even where the
    // check itself did not look at it: told once, nothing is saved.
    if (erlaubt && still.anzahl() == 0) return true;
    if (pruefFehler_ || still.anzahl() > 0) meldeNichtsGespeichert(still);
    return false;
}

void TContestLogCtrl::eRSTr2Change(TFeld F) {
    if (!dbContestQSO || RSTChangeSperre) return;
    const std::string eigLoc = Setups().getEigDaten()->EigLoc.str();
    EingabeInDatensatz();
    // Without a call the multiplier check works with a placeholder call, which is taken
    // out again afterwards.
    TContLog q = edit();
    leercall = q.CALL.empty();
    if (leercall) {
        q.CALL = "DL0";
        setEdit(q);
    }
    CheckMulti();
    if (leercall) {
        q = edit();
        q.CALL = "";
        setEdit(q);
    }
    schreibeLabel(TLabelPlatz::lbeam, "");

    // The beam while a locator is typed into a received slot of kind 6.
    const std::string& text = modell.text(F);
    const std::int32_t art = F == TFeld::eRSTr2   ? ContestRec.ZweitRSTr
                             : F == TFeld::eRSTr3 ? ContestRec.DrittRSTr
                             : F == TFeld::eRSTr4 ? ContestRec.ViertRSTr
                                                  : 0;
    if (text.size() > 3 && art == 6) {
        double entf = 0, richtung = 0;
        Locator().LocLoc2Entf(eigLoc, text, entf, richtung, "ContStd4");
        if (richtung > 0) schreibeLabel(TLabelPlatz::lbeam, beamText(richtung));
        label(TLabelPlatz::lebeam).visible = richtung > 0;
        label(TLabelPlatz::lbeam).visible = richtung > 0;
        if (modell.hatFokus(F)) manuellloc = text;
    }

    // The partner's name from a name slot into the name part of Land.
    auto nameInLand = [&](std::string name, int laenge, bool kuerzen) {
        if (kuerzen) name = laenge <= 0 ? std::string() : name.substr(0, static_cast<std::size_t>(laenge));
        TContLog r = edit();
        const std::string alt = r.Land.str();
        const auto semi = alt.find(';');
        const std::string rest = semi == std::string::npos ? alt : alt.substr(semi + 1);
        r.Land = (name + ";" + rest).substr(0, 25);
        setEdit(r);
    };
    const auto laenge = [this](TFeld f) { return static_cast<int>(modell.text(f).size()); };
    if (ContestRec.ZweitRSTr == 20) {
        if (inNameChange) return;
        wagCallname = modell.text(TFeld::eRSTr2).substr(0, 20);
        const bool dok = ContestRec.DrittRSTr == 4;
        int max = 16 - laenge(TFeld::eRSTr3);
        if (dok && (ContestRec.ViertRSTr == 5 || ContestRec.ViertRSTr == 6))
            max = 15 - laenge(TFeld::eRSTr3) - laenge(TFeld::eRSTr4);
        nameInLand(wagCallname, max, dok);
    }
    if (ContestRec.DrittRSTr == 20) {
        if (inNameChange) return;
        wagCallname = modell.text(TFeld::eRSTr3).substr(0, 20);
        nameInLand(wagCallname, 16 - laenge(TFeld::eRSTr2), ContestRec.ZweitRSTr == 6);
    }
    // Typed by the user, the entry is shown again from the record: a "/" splits the text
    // over the next exchange fields. The ADIF import writes the parts field by field and
    // is not shown again in between.
    if (getippt_) ZeigeDatensatz();
}

void TContestLogCtrl::eCallChange() {
    if (!dbContestQSO) return;
    EingabeInDatensatz();
    TContLog q = edit();
    const char typ = GetContestTyp();
    if (q.CALL.size() < 2 || !contlogalle.GetWerteStd(*dbContestQSO, dbContestKopf, ContestRec, BerechnePunkte)) {
        EntferneNeueMulties();
        modell.feld(TFeld::eRSTr2).visible = ContestRec.ZweitRSTr != 0 || !ContestRec.sZweitRSTs.empty();
        ZeigeDatensatz();
        return;
    }
    q = edit();
    q.istdoppelt = 0;
    setEdit(q);
    if (q.DXCC.str() != altdxcc) {
        altdxcc = q.DXCC.str();
        const std::int32_t arten[] = {ContestRec.ZweitRSTr, ContestRec.DrittRSTr, ContestRec.ViertRSTr};
        const bool dl = TContLogAlle::IstDLCall(q.CALL.view(), dbContestKopf);
        for (int n = 2; n <= 4; ++n) {
            if (arten[n - 2] != 17) continue;
            const bool zeigen = dl || typ == 'A';
            modell.feld(RSTrFeld(n)).visible = zeigen;
            if (ContestRec.SWLMode) modell.feld(RSTsFeld(n)).visible = zeigen;
        }
        CheckMulti();
        ZeigeDatensatz();
    }
    if (typ == '9' || (modell.hatFokus(TFeld::eCall) && endetMit(q.CALL.view(), '/'))) ZeigeDatensatz();
}

void TContestLogCtrl::CheckSchonGearbeitet() {
    const TContLog a = edit();
    const std::string call = a.CALL.str();
    if (call != AltCall) {
        AltCall = call;
        if (!call.empty()) {
            wagcallchecked = true;
            TdbContest& zweit = zaehlHandle();
            if (a.Land.empty() && zweit.FindeCall(call)) {
                TContLog q = edit();
                q.Land = zweit.getRecQSO().Land;
                setEdit(q);
            }
            const TContLog b = edit();
            TLabelModell& partner = modell.label("lqsopartner");
            partner.fontColor = modell.label("leCall").fontColor;
            const TDuplikatErgebnis d = contlogalle.CheckDuplikatKette(call, aktBand, aktMode, b.Datum, b.Zeit, ContestRec,
                                                                        *dbContestQSO, GetContestTyp());
            const std::string schon = TextUebersetzen("SCHON GEARBEITET");
            if (d == TDuplikatErgebnis::Markiert) {
                partner.caption = schon;
                partner.fontColor = farbe::kRot;
                TContLog q = edit();
                q.istdoppelt = 1;
                setEdit(q);
            }
            if (d == TDuplikatErgebnis::Abgelehnt) {
                wagcallchecked = false;
                TContLog q = edit();
                q.CALL = "";
                TContestFkt::SetRSTr(nurRapport(TContestFkt::GetRSTr(q)), q);
                setEdit(q);
                CheckMulti();
                wagCallname.clear();
                wagCallQTH.clear();
                btnClearaClick();
            } else {
                std::string name, qth;
                contlogalle.GetNameQTH(call, name, qth);
                wagCallname = name.substr(0, 20);
                wagCallQTH = qth.substr(0, 20);
                if (!name.empty()) {
                    const bool markiert = modell.label("lqsopartner").caption == schon;
                    modell.label("lcallname").visible = !markiert;
                    modell.label("lqsopartner").visible = markiert;
                }
            }
        }
    }
    if (!a.DXCCfest && !contlogalle.GetWerteStd(*dbContestQSO, dbContestKopf, ContestRec, BerechnePunkte)) {
        zv::seams::beeper().beep();
        ToMessages::zvAchtung("", SprachText(TextUebersetzen("Präfix unbekannt"), "prefix not found"));
    }
}

void TContestLogCtrl::CheckMulti() {
    if (!dbContestQSO) return;
    EntferneNeueMulties();
    TContLog q = edit();
    multiGeprueft_ = q;
    PruefeQSOMulties(q, nullptr);
    dbContestQSO->Clear();
    setEdit(q);
}

bool TContestLogCtrl::multiesAktuell() const {
    if (!multiGeprueft_ || multiesFehler_) return false;
    // Left out: the multiplier columns the check itself writes, and the date and time the
    // clock moves on, which no multiplier test reads.
    auto eingaben = [](TContLog q) {
        q.CMulti = decltype(q.CMulti){};
        q.cmulti2 = decltype(q.cmulti2){};
        q.Datum = 0;
        q.Zeit = 0;
        return q;
    };
    const TContLog a = eingaben(*multiGeprueft_), b = eingaben(edit());
    return std::memcmp(&a, &b, sizeof(TContLog)) == 0;
}

void TContestLogCtrl::ZeigeBeamEntfernung() {
    EingabeInDatensatz();
    const char typ = GetContestTyp();
    const bool jAndersBand = typ == 'J' && aktBand != 'k' && aktBand != 'l';
    const std::int32_t dritt = ContestRec.DrittRSTr;
    if (jAndersBand) ContestRec.DrittRSTr = 0;
    auto empfangen = [this] {
        std::array<std::string, 4> p;
        TContLogAlle::ZerlegeRST(TContestFkt::GetRSTr(edit()), p[0], p[1], p[2], p[3]);
        return p;
    };
    const std::array<std::string, 4> vorher = empfangen();
    std::string loc;
    contlogalle.TrageDOKEin(ContestRec, dbContestKopf, *dbContestQSO, loc, manuellloc);
    if (jAndersBand) ContestRec.DrittRSTr = 6;
    else ContestRec.DrittRSTr = dritt;
    // A value filled in counts as a typed one: what it fills beyond the exchange text (the
    // DOK, the locator) is taken before the multiplier check, checked as its field checks
    // a typed text, with the same warning.
    const std::array<std::string, 4> nachher = empfangen();
    if (nachher != vorher) {
        std::array<bool, 3> gefuellt{};
        for (int n = 2; n <= 4; ++n)
            gefuellt[n - 2] = nachher[n - 1] != vorher[n - 1] &&
                              modell.sichtbar(ContestRec.SWLMode ? RSTsFeld(n) : RSTrFeld(n));
        TContLog q = edit();
        const int n = austauschInDatensatz(q, {nachher[1], nachher[2], nachher[3]}, gefuellt);
        setEdit(q);
        if (n != 0) {
            // Told as a typed text is told, and the cursor goes there to mend it.
            meldeAbgelehnt(n, nachher[n - 1]);
            gemeldet_[n - 2] = nachher[n - 1];
            Fokussiere(TeilFeld(n));
        }
    }
    if (!manuellloc.empty()) {
        TContLog q = edit();
        q.LOC = manuellloc.substr(0, 6);
        setEdit(q);
    }
    CheckMulti();
    ZeigeDatensatz();
    schreibeLabel("lbeam", "");
    auto beam = [&](const char* woher) {
        if (loc.size() <= 3) return;
        double entf = 0, richtung = 0;
        Locator().LocLoc2Entf(Setups().getEigDaten()->EigLoc.str(), loc, entf, richtung, woher);
        if (richtung > 0) schreibeLabel(TLabelPlatz::lbeam, beamText(richtung));
        modell.label("lebeam").visible = richtung > 0;
        modell.label("lbeam").visible = richtung > 0;
    };
    beam("contstd1");
    const std::int32_t arten[] = {ContestRec.ZweitRSTr, ContestRec.DrittRSTr, ContestRec.ViertRSTr};
    const bool locAustausch = std::any_of(std::begin(arten), std::end(arten), [](std::int32_t a) { return a == 5 || a == 6; });
    if (locAustausch && (typ != 'J' || aktBand == 'k' || aktBand == 'l')) beam("ContStd2");
}
