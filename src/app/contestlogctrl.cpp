// Opening and closing, the input path of the entry model, the accessors and entry aids,
// the layout and font-size handlers, the clock and the band switch of the log window's
// QSO engine.
#include "platform/sqlite_db.h"
#include "app/contestlogctrl.h"

#include "app/logrecount.h"
#include "app/renumbering.h"
#include "base/dates.h"
#include "base/messages.h"
#include "base/strings.h"
#include "base/texttable.h"
#include "contest/clubcalls.h"
#include "contest/contestfkt.h"
#include "contest/points.h"
#include "contest/rulehelpers.h"
#include "reference/bands.h"
#include "store/setups.h"
#include "store/sqlite_driver.h"
#include "store/stillefehler.h"

#include <algorithm>
#include <cassert>
#include <cmath>

TContestLogCtrl::TContestLogCtrl(TdbContest& kopf_, TdbContest& kopfZus, ILogFensterView& view)
    : dbContestKopf(kopf_), dbContestKopfZus(kopfZus), Multies(std::make_unique<TMultiesArray>()), view_(view) {
    BerechnePunkte = PunkteMethode([this] { return GetContestTyp(); }, &contlogalle);
}

TContestLogCtrl::~TContestLogCtrl() = default;

// ---- opening and closing ----------------------------------------------------------------

bool TContestLogCtrl::Oeffne() {
    // One action of the user: a file another program holds is asked about once.
    zv::sqlite::Handlung handlung;
    AltDatum = -1;
    altzeit = -1;
    arrQSO.leeren();
    arrPunkte.leeren();
    arrMulties.leeren();
    TContestFkt::InitContestRec(ContestRec, dbContestKopf, GetContestTyp(), false);
    if (ContestRec.MultiSet.test(10) && CallMultiAusClubCalls(GetContestTyp()) && ContestRec.CallMultiErlaubtArray[1].empty())
        ToMessages::zvHinweis("Contest", ContestRec.Druckcaption,
                              TextUebersetzen("Die festen Klubstations-Rufzeichen der Veranstalter sind nicht bekannt: "
                                              "Call-Multiplikatoren und Punkte für diese Rufzeichen zählen erst, "
                                              "wenn die Rufzeichen in der Datei clubcalls.txt im Programmordner stehen."),
                              false);
    // The failures of the log's file (the header's file) are held back for the whole
    // opening and told once at its end; the renumbering tells its own. A damaged file is
    // told once and closed again: nothing reads it further.
    TStilleFehler still(dbContestKopf);
    auto schliesseBeschaedigt = [&] {
        dbContestQSOBuildrow.reset();
        zeilenHandle_.reset();
        zaehlQSO_.reset();
        dbContestQSO.reset();
        return false;
    };
    auto beschaedigt = [&] {
        if (!still.beschaedigt()) return false;
        still.meldeBeschaedigt(TextUebersetzen("Das Log kann nicht geöffnet werden."));
        return true;
    };
    // The file is checked whole (SQLite's quick check) before anything is written to it:
    // opening the QSO table may make the table or its indexes, and a write into a damaged
    // file (one cut short above all) spreads the damage over pages still whole. A damaged
    // page the opening's reads do not meet (the tallies, a page of the QSO table) is found
    // so too, before the window acknowledges any save into the file.
    if (const TdbTreiber* t = dbContestKopf.getDB(); t && t->SqLiteTreiber) (void)t->SqLiteTreiber->PruefeDatei();
    if (beschaedigt()) return schliesseBeschaedigt();
    const bool geoeffnet = contlogalle.OeffneDateien(dbContestQSO, kopf().Nummer);
    // A QSO table that did not open: what stopped it, once.
    if (!dbContestQSO || !dbContestQSO->getDB()) {
        meldeNichtGeoeffnet(still);
        return schliesseBeschaedigt();
    }
    // Points that read the first QSO of the own DOK: the log's index of the DOKs in time
    // order is made here, once, and held by the window's handle for as long as the window
    // is open. Every pass of the opening and every save asks that same index, through
    // whichever handle, and it follows the table from one question to the next.
    if (PunkteLesenErstenDOK(GetContestTyp()) && !kopf().DOK.empty()) {
        std::int32_t nummer = 0;
        (void)dbContestQSO->FindeErstenDOK(kopf().DOK.str(), nummer);
    }
    // The closing writes the header back: a damaged header page is found now, before any
    // work, and told as the damaged file it is, not at each write of the closing.
    {
        TdbContest gespeichert(enumContest::eContestKopf, 0, eTreiberSQLite);
        (void)gespeichert.FindeNr(kopf().Nummer);
    }
    if (beschaedigt()) return schliesseBeschaedigt();
    // A log whose last QSO by the first multiplier column carries no multiplier columns is
    // put in order first (its run marks the dupes by time as well), where the renumbering
    // would change it: a run that changes nothing is not made (kind 'K' keeps its
    // multipliers in one column: its log would be renumbered at every opening). A log in
    // order is only read, unless its dupe marks are not yet those of the time order (a log
    // another version stored).
    const TContLog letzte = edit();
    if (!geoeffnet ||
        ((letzte.CMulti.empty() || letzte.cmulti2.empty()) && TContestNeuNummerierung(*this).AendertLog())) {
        if (!NeuNummerierung(false, false)) return schliesseBeschaedigt();
    } else {
        (void)MarkiereDuplikateNachZeit();
    }
    // Marks the opening could not write (told once): the log opens as stored, and its
    // points are counted without being written.
    const bool nurLesen = !markenGeschrieben_;

    aktBand = ContestRec.BandArray[1];
    zeitauto = kopf().ZeitAuto != 0;
    dbContestQSO->Clear();
    if (kopf().Bandauto) ZeitfensterBand(aktBand);

    modell.listmode.items.clear();
    modell.listband.items.clear();
    for (const std::string& m : ContestRec.ModeArray)
        if (!m.empty()) modell.listmode.items.push_back(m);
    for (char b : ContestRec.BandArray)
        if (b != '\0') modell.listband.items.push_back(Baender().Code2BandName(b, false));

    aktMode = StartModus(ContestRec, kopf());
    modell.feld(TFeld::emode).text = aktMode;

    TContLog q{};
    q.Datum = -1;
    q.Zeit = -1;
    setEdit(q);
    modell.label("lContestCaption").caption = TextUebersetzen("Contest-Logbuch");
    SetzeFeldSichtbarkeit();

    recountSchreibt_ = !nurLesen;
    ZaehleAktMulties(true);
    recountSchreibt_ = true;
    if (wagstartband != '\0' && wagstartband != aktBand) {
        aktBand = wagstartband;
        ZaehleAktMulties(false);
    }
    timerzeitTimer();
    LeereEingabe(0);
    if (beschaedigt()) return schliesseBeschaedigt();
    still.zeige();
    // Open until a closing that stores its header and tallies.
    MerkeLogOffen(kopf().Nummer, true);
    return true;
}

void TContestLogCtrl::meldeNichtGeoeffnet(const TStilleFehler& still) {
    if (still.beschaedigt()) {
        still.meldeBeschaedigt(TextUebersetzen("Das Log kann nicht geöffnet werden."));
        return;
    }
    if (still.anzahl() > 0) {
        ToMessages::zvFehler(TextUebersetzen("Das Log kann nicht geöffnet werden") + " (" + still.grund() + ").");
        return;
    }
    ToMessages::zvFehler(TextUebersetzen("Das Log kann nicht geöffnet werden."));
}

std::string TContestLogCtrl::StartModus(const TContestRec& rec, const TContestKopf& k) {
    // The first mode, then the header's start flags; each later rule that applies wins.
    auto istMode = [&](std::string_view m) {
        return std::find(rec.ModeArray.begin(), rec.ModeArray.end(), m) != rec.ModeArray.end();
    };
    const bool einer =
        std::count_if(rec.ModeArray.begin(), rec.ModeArray.end(), [](const std::string& m) { return !m.empty(); }) == 1;
    const bool digital = regelhilfe::HatDigitalModus(rec);
    std::string mode = regelhilfe::IstDigitalModus(rec.ModeArray[1]) ? regelhilfe::DigitalStartModus(rec)
                                                                      : rec.ModeArray[1].substr(0, 6);
    if ((k.startinssb || einer) && istMode("SSB")) mode = "SSB";
    if ((k.startinFM || einer) && istMode("FM")) mode = "FM";
    if ((k.startinPR || einer) && istMode("PR")) mode = "PR";
    if ((k.startinPR || einer) && istMode("FSK441")) mode = "FSK441";
    if ((k.startinPR || einer) && digital) mode = regelhilfe::DigitalStartModus(rec);
    if ((k.startinPR || einer) && istMode("RTTY")) mode = "RTTY";
    if (!k.startinssb && !k.startinFM && !k.startinPR && istMode("CW")) mode = "CW";
    return mode;
}

bool TContestLogCtrl::Schliesse() {
    // One action of the user: a file another program holds is asked about once.
    zv::sqlite::Handlung handlung;
    if (!dbContestQSO) return true;
    // The failures of the log's file while closing are held back and told once at the end
    // (the recount and the closing write the header both); the renumbering tells its own.
    TStilleFehler still(dbContestKopf);
    still.auch(dbContestKopfZus);
    BerechneAlleMultiesUndAnzQSO();
    NeuNummerierung(false, false);
    dbContestQSOBuildrow.reset();
    zeilenHandle_.reset();
    const std::int32_t nummer = kopf().Nummer;
    const bool gespeichert = contlogalle.SchliesseDateien(dbContestQSO, dbContestKopf, dbContestKopfZus);
    if (gespeichert) MerkeLogOffen(nummer, false);
    if (gespeichert && still.anzahl() == 0) return true;
    const std::string nicht = TextUebersetzen("Der Kopf des Contest-Logbuchs konnte nicht gespeichert werden.");
    if (still.beschaedigt())
        still.meldeBeschaedigt(nicht);
    else if (gespeichert)
        still.zeige(); // the header is stored: the failure itself, as the table layer has it
    else if (still.anzahl() > 0)
        ToMessages::zvFehler(TextUebersetzen("Der Kopf des Contest-Logbuchs konnte nicht gespeichert werden") + " (" +
                             still.grund() + ").");
    else
        ToMessages::zvFehler(nicht);
    return gespeichert;
}

void TContestLogCtrl::SetzeFeldSichtbarkeit() {
    const TContestKopf k = kopf();
    const TContestKopfZus z = dbContestKopfZus.getRecKopfZus();
    const bool swl = ContestRec.SWLMode;
    const char typ = GetContestTyp();
    auto zeige = [&](TFeld f, bool v) { modell.feld(f).visible = v; };
    zeige(TFeld::eCall, true);
    zeige(TFeld::eCall2, swl);
    zeige(TFeld::eRSTs1, k.aktRSTs != 0);
    zeige(TFeld::eRSTr1, k.aktRSTr != 0 && (!swl || k.aktRSTs != 0));
    const std::int32_t sendeArt[] = {ContestRec.ZweitRSTs, ContestRec.DrittRSTs, ContestRec.ViertRSTs};
    for (int n = 2; n <= 4; ++n) zeige(RSTsFeld(n), sendeArt[n - 2] != 0 && (swl || z.showRSTs != 0));
    zeige(TFeld::eRSTr2, ContestRec.ZweitRSTr != 0 || !ContestRec.sZweitRSTs.empty());
    zeige(TFeld::eRSTr3, ContestRec.DrittRSTr != 0);
    zeige(TFeld::eRSTr4, ContestRec.ViertRSTr != 0);
    zeige(TFeld::eDatum, k.DatumAuto == 0);
    zeige(TFeld::ezeit, k.ZeitAuto == 0);
    const bool nameQTH = (typ == 'I' || typ == 'l') && !swl;
    zeige(TFeld::eFreq, nameQTH);
    zeige(TFeld::eName, nameQTH);
    zeige(TFeld::eQTH, nameQTH);
    int anzahlModes = 0;
    bool digital = false;
    for (const std::string& m : ContestRec.ModeArray) {
        if (!m.empty()) ++anzahlModes;
        if (regelhilfe::IstDigitalModus(m)) digital = true;
    }
    zeige(TFeld::emode, (k.startinPR != 0 || anzahlModes == 1) && digital);

    modell.label("lRSTs1").visible = !modell.sichtbar(TFeld::eRSTs1);
    modell.label("lRSTr1").visible = !modell.sichtbar(TFeld::eRSTr1);
    modell.label("lRSTs2").visible = !modell.sichtbar(TFeld::eRSTs2);
    modell.label("lRSTr2").visible = false;
    modell.label("lDatum").visible = k.DatumAuto != 0;
    modell.label("lZeit").visible = k.ZeitAuto != 0;
    modell.label("lcallname").visible = false;
    modell.label("lqsopartner").visible = true;
    modell.label("leCall").caption = "Call";
    if (swl) {
        // The first station's exchange is typed before the second call.
        const std::pair<TFeld, int> ordnung[] = {
            {TFeld::eRSTs1, 1}, {TFeld::eRSTs2, 2}, {TFeld::eRSTs3, 3}, {TFeld::eRSTs4, 4}, {TFeld::eCall2, 5},
            {TFeld::eRSTr1, 6}, {TFeld::eRSTr2, 7}, {TFeld::eRSTr3, 8}, {TFeld::eRSTr4, 9},
        };
        for (auto [f, t] : ordnung) modell.feld(f).tabOrder = t;
    }
}

// ---- input path --------------------------------------------------------------------------

void TContestLogCtrl::SetzeText(TFeld f, std::string_view text) {
    TEingabeFeld& e = modell.feld(f);
    std::string s;
    s.reserve(text.size());
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) continue;
        s.push_back(c);
    }
    if (s.size() > e.maxLen) s.resize(e.maxLen);
    if (e.grossbuchstaben) s = ToStrings::AnsiUpperCase(s);
    if (s == e.text) return;
    e.text = std::move(s);
    switch (f) {
    case TFeld::eCall:
        if (!CallChangeSperre) eCallChange();
        break;
    case TFeld::eRSTr2:
    case TFeld::eRSTr3:
    case TFeld::eRSTr4:
    case TFeld::eRSTs2:
    case TFeld::eRSTs3:
    case TFeld::eRSTs4:
        if (!RSTChangeSperre) eRSTr2Change(f);
        break;
    case TFeld::emode:
        emodeChange();
        break;
    case TFeld::eName:
        eNameChange();
        break;
    case TFeld::eFreq:
        eFreqChange();
        break;
    default:
        break;
    }
}

void TContestLogCtrl::TippeText(TFeld f, std::string_view text) {
    const bool vorher = getippt_;
    getippt_ = true;
    SetzeText(f, text);
    getippt_ = vorher;
}

void TContestLogCtrl::schreibe(TFeld f, std::string_view text) { modell.feld(f).text = std::string(text); }

void TContestLogCtrl::schreibeLabel(std::string_view name, std::string_view caption) {
    modell.label(name).caption.assign(caption);
}

TLabelModell& TContestLogCtrl::label(TLabelPlatz p) {
    static constexpr std::array<std::string_view, static_cast<std::size_t>(TLabelPlatz::Anzahl)> kNamen = {
        "lMode", "lband", "lDatum", "lZeit", "lRSTs1", "lRSTs2", "lRSTr1", "lRSTr2", "lcallname", "lbeam", "lebeam",
        "lqsopartner", "leCall", "lQSLs"};
    const auto i = static_cast<std::size_t>(p);
    TLabelModell*& l = labelPlaetze_[i];
    if (!l) l = &modell.label(kNamen[i]);
    assert(l == &modell.label(kNamen[i]));
    return *l;
}

void TContestLogCtrl::Fokussiere(TFeld f) {
    if (modell.kannFokus(f)) modell.fokus = f;
}

void TContestLogCtrl::Enter(TFeld f) {
    GetLastCommand = 1;
    std::optional<TFeld> naechstes = modell.naechstesFeld(f);
    if (!naechstes) {
        // The tab order starts again at the first field.
        for (std::size_t i = 0; i < kAnzahlFelder; ++i) {
            const TFeld k = static_cast<TFeld>(i);
            if (modell.kannFokus(k) && (!naechstes || modell.feld(k).tabOrder < modell.feld(*naechstes).tabOrder))
                naechstes = k;
        }
    }
    if (!naechstes || *naechstes == f) {
        GetLastCommand = 0;
        return;
    }
    modell.fokus = naechstes;
    eCallExit(f);
}

void TContestLogCtrl::Verlasse(TFeld f, std::optional<TFeld> ziel) {
    GetLastCommand = 0;
    modell.fokus = ziel;
    eCallExit(f);
}

void TContestLogCtrl::eCallExit(TFeld f) {
    if (f == TFeld::eCall && !FrequenzImBandplan())
        ToMessages::zvHinweis("Contest", TextUebersetzen("Frequenzbereich verlassen"),
                              TextUebersetzen("Bitte beachten Sie die Bandplanempfehlungen in der Contest-Ausschreibung."),
                              false);
    FeldVerlassen(f);
}

// ---- accessors and entry aids ------------------------------------------------------------

char TContestLogCtrl::GetContestTyp() const { return dbContestKopf.getRecKopf().typ; }

void TContestLogCtrl::HoleQSO(TContLog& aQSO) const { aQSO = dbContestQSO->getRecQSO(); }

void TContestLogCtrl::EnableButtonsOben(bool en) {
    modell.schalterObenAktiv = en;
    modell.captionBarColor = en ? farbe::kNavy : farbe::kRot;
    TLabelModell& l = modell.label("lContestCaption");
    l.fontColor = farbe::kWeiss;
    if (modell.listeSichtbar)
        l.caption = en ? SprachText(TextUebersetzen("Contest-Logbuch"), "Contest-logbook")
                       : SprachText(TextUebersetzen("Contest-Logbuch (ESC: zurück zur Eingabe)"),
                                    "Contest-logbook (ESC: return to entry)");
}

void TContestLogCtrl::SchalterObenAktiv(bool en) { EnableButtonsOben(en); }

bool TContestLogCtrl::FrequenzImBandplan() const {
    const float f = static_cast<float>(ToStrings::Str2Double(modell.text(TFeld::eFreq)));
    const double fd = f;
    auto in = [fd](double von, double bis) { return fd >= von && fd <= bis; };
    const char typ = GetContestTyp();
    if (typ == 'W') {
        if (aktMode == "CW") return !(in(3.56, 3.8) || in(7.04, 7.2) || in(14.06, 14.35));
        if (aktMode == "SSB")
            return !(in(3.65, 3.7) || in(7.04, 7.14) || in(14.1, static_cast<double>(14.125f)) || in(14.28, 14.35) ||
                     in(21.35, 21.45) || in(28.225, 28.4));
        return true;
    }
    if (typ == 'z' || typ == 'H') return true;
    if (aktMode == "CW") {
        if (aktBand == 'a') return in(1.8099, 1.849);
        if (aktBand == 'b') return in(3.5099, 3.56);
        if (aktBand == 'e') return in(13.999, 14.06);
    }
    if (aktMode == "SSB") {
        if (aktBand == 'b') return in(3.599, 3.65) || in(3.699, 3.8);
        if (aktBand == 'e') return in(14.1249, 14.3);
    }
    return true;
}

void TContestLogCtrl::eFreqChange() {
    modell.feld(TFeld::eFreq).fontColor = FrequenzImBandplan() ? farbe::kNavy : farbe::kRot;
}

void TContestLogCtrl::btnBandaClick() {
    TListeModell& l = modell.listband;
    if (l.visible) {
        l.visible = false;
        return;
    }
    modell.listmode.visible = false;
    l.itemIndex = -1;
    for (std::size_t i = 0; i < l.items.size(); ++i)
        if (Baender().BandName2Code(l.items[i]) == aktBand) l.itemIndex = static_cast<int>(i);
    vorband = modell.fokus;
    if (l.items.size() == 2) {
        l.itemIndex = l.itemIndex <= 0 ? 1 : 0;
        listbandDblClick();
        return;
    }
    l.visible = true;
    view_.FokusAufListe(true);
}

void TContestLogCtrl::btnModeaClick() {
    TListeModell& l = modell.listmode;
    if (l.visible) {
        l.visible = false;
        return;
    }
    modell.listband.visible = false;
    l.itemIndex = -1;
    for (std::size_t i = 0; i < l.items.size(); ++i)
        if (l.items[i] == aktMode) l.itemIndex = static_cast<int>(i);
    vorband = modell.fokus;
    if (l.items.size() == 2) {
        l.itemIndex = l.itemIndex <= 0 ? 1 : 0;
        listmodeDblClick();
        return;
    }
    l.visible = true;
    view_.FokusAufListe(false);
}

void TContestLogCtrl::listbandDblClick() {
    TListeModell& l = modell.listband;
    if (l.itemIndex >= 0 && static_cast<std::size_t>(l.itemIndex) < l.items.size()) {
        EingabeInDatensatz();
        const char band = Baender().BandName2Code(l.items[static_cast<std::size_t>(l.itemIndex)]);
        if (band != ' ' && band != aktBand) WechsleBand(band, false);
        ZeigeDatensatz();
        modell.fokus = vorband;
    }
    l.visible = false;
}

std::string TContestLogCtrl::DigitalModus() const {
    // The free name in the digital-mode field; where it holds none, or one of the
    // contest's other modes, the digital mode without a name.
    const std::string t = ToStrings::trim(modell.text(TFeld::emode));
    if (t.empty()) return "DIGI";
    for (const auto& m : ContestRec.ModeArray)
        if (!regelhilfe::IstDigitalModus(m) && !m.empty() && m == t) return "DIGI";
    return t.substr(0, 6);
}

void TContestLogCtrl::listmodeDblClick() {
    TListeModell& l = modell.listmode;
    if (l.itemIndex >= 0 && static_cast<std::size_t>(l.itemIndex) < l.items.size()) {
        EingabeInDatensatz();
        std::string mode = l.items[static_cast<std::size_t>(l.itemIndex)];
        modell.feld(TFeld::emode).visible = false;
        if (regelhilfe::IstDigitalModus(mode)) {
            // The stored mode is the digital mode's own name (the record holds 6
            // characters): the field shows it for editing.
            mode = DigitalModus();
            schreibe(TFeld::emode, mode);
            modell.feld(TFeld::emode).visible = true;
        }
        mode = mode.substr(0, 6);
        if (mode != aktMode) {
            WechsleMode(mode);
            TContLog q = edit();
            const TContestKopf k = kopf();
            if (GetContestTyp() != 'j') {
                const std::string rapport = q.Mode.str() == "CW" || modell.sichtbar(TFeld::emode) ? "599" : "59 ";
                auto mitRapport = [&rapport](const std::string& alt) {
                    return rapport + (alt.size() > 3 ? alt.substr(3) : std::string());
                };
                if (!k.aktRSTs) TContestFkt::SetRSTs(mitRapport(TContestFkt::GetRSTs(q)), q);
                if (!k.aktRSTr) TContestFkt::SetRSTr(mitRapport(TContestFkt::GetRSTr(q)), q);
                setEdit(q);
            }
        }
        ZeigeDatensatz();
        modell.fokus = vorband;
    }
    l.visible = false;
}

void TContestLogCtrl::btnBandlisteClick() {
    view_.ZeigeKorrekturListe(2, aktBand);
    btnClearaClick();
}

void TContestLogCtrl::btnKorrekturaClick() {
    view_.ZeigeKorrekturListe(0, '\0');
    btnClearaClick();
}

void TContestLogCtrl::btnCallsucheaClick() { view_.ZeigeKorrekturListe(1, '\0'); }

void TContestLogCtrl::btnauswertungaClick() {
    const char typ = GetContestTyp();
    if (typ == 'P' || typ == '5') {
        view_.ZeigePartyAuswertung(kopf().DatumVon);
    } else if (typ == 'W') {
        view_.ZeigeStrategieAuswertung();
        btnClearaClick();
    }
}

void TContestLogCtrl::btnClearaClick() {
    modell.listband.visible = false;
    modell.listmode.visible = false;
    LeereEingabe(0);
}

void TContestLogCtrl::zeigeQSLs() {
    const bool nein = aktqsls == '\0' || aktqsls == ' ' || aktqsls == 'N' || aktqsls == 'n';
    schreibeLabel(TLabelPlatz::lQSLs, nein ? SprachText(TextUebersetzen("&QSL senden: nein"), "QSL send: no")
                                           : SprachText(TextUebersetzen("&QSL senden: ja"), "QSL send: yes"));
}

void TContestLogCtrl::lQSLsClick() {
    const std::string_view ja = "JSYjsy";
    if (aktqsls != '\0' && ja.find(aktqsls) != std::string_view::npos) {
        aktqsls = 'N';
        schreibeLabel("lQSLs", TextUebersetzen("&QSL senden: nein"));
    } else {
        aktqsls = 'Y';
        schreibeLabel("lQSLs", TextUebersetzen("&QSL senden: ja"));
    }
}

void TContestLogCtrl::rqslsClick() {
    if (qslvorcontrol) Fokussiere(*qslvorcontrol);
}

bool TContestLogCtrl::eRSTr3KeyPress(char Key) const { return Key != ' ' || GetContestTyp() == 'i'; }

void TContestLogCtrl::eNameChange() {
    const std::string name = modell.text(TFeld::eName);
    if (name.empty()) return;
    const std::int32_t arten[] = {ContestRec.ZweitRSTr, ContestRec.DrittRSTr, ContestRec.ViertRSTr};
    for (int n = 2; n <= 4; ++n) {
        if (arten[n - 2] != 20) continue;
        inNameChange = true;
        SetzeText(RSTrFeld(n), name);
        inNameChange = false;
    }
}

void TContestLogCtrl::emodeChange() {
    if (!modell.sichtbar(TFeld::emode)) return;
    aktMode = modell.text(TFeld::emode).substr(0, 6);
    static const std::string_view telefonie[] = {"SSB", "USB", "LSB", "FM", "AM", "DV", "C4FM"};
    std::string rapport = "599";
    for (std::string_view m : telefonie)
        if (aktMode == m) rapport = "59 ";
    if (aktMode == "FT4" || aktMode == "FT8" || aktMode == "JT65") rapport = "-01";
    schreibe(TFeld::eRSTr1, rapport);
    schreibe(TFeld::eRSTs1, rapport);
    schreibeLabel("lRSTr1", rapport);
    schreibeLabel("lRSTs1", rapport);
}

void TContestLogCtrl::eRSTs1MouseDown(TFeld f) { modell.feld(f).selStart = 0; }

void TContestLogCtrl::imgfreqscanClick() {
    freqscan = !freqscan;
    const std::string text =
        freqscan ? TextUebersetzen("Die Frequenz-Scan-Funktion wurde eingeschaltet.") + "\r\n" +
                       TextUebersetzen("Tasten Pfeil hoch/runter: Frequenzänderung um 100 Hz") + "\r\n" +
                       TextUebersetzen("Tasten Ctrl + Pfeil hoch/runter: Frequenzänderung um 1 kHz") + "\r\n" +
                       TextUebersetzen("Ausschalten über gleiches Symbol. Zurück zur Ursprungs-Freq. mit ESC.")
                 : TextUebersetzen("Die Frequenz-Scan-Funktion wurde ausgeschaltet.");
    ToMessages::zvWeiter(TextUebersetzen("Frequenz-Scan"), TextUebersetzen("TRX-Frequenz ändern"), text, false);
    Fokussiere(TFeld::eFreq);
}

// ---- layout, font size, timers -----------------------------------------------------------

int TContestLogCtrl::SkaliereWert(int wert, bool schrift) const {
    return ToWinskal::Wert2ScreenX(wert, skalierung, ToWinskal::getBildschirmAufloesung(), ToWinskal::SkalMode, schrift);
}

TSplitterErgebnis TContestLogCtrl::Splitter1Moved(const TSplitterEingabe& e) const {
    TSplitterErgebnis r;
    r.panelEingabeHeight = e.splitterTop - e.panelButtonsbHeight - (e.panelButtonsCVisible ? e.panelButtonsCHeight : 0) -
                           SkaliereWert(4, false);
    if (!e.panelmultiesVisible) return r;
    r.multiesGesetzt = true;
    r.panelmultiesHeight = r.panelEingabeHeight - e.panelmultiesTop - e.panelpunktemultiqsoHeight - SkaliereWert(20, false);
    const int rest = r.panelEingabeHeight - r.panelmultiesHeight - e.panelmultiesTop - e.panelpunktemultiqsoHeight;
    r.panelpunktemultiqsoTop = e.panelmultiesTop + r.panelmultiesHeight + rest / 2;
    r.imgLegendeTop = r.panelpunktemultiqsoTop;
    r.checkboxmultiTop = r.imgLegendeTop + e.imgLegendeDeuHeight;
    return r;
}

int TContestLogCtrl::ScrollBoxMultiesMouseWheel(int position, int increment, int wheelDelta) {
    const int vorzeichen = (wheelDelta > 0) - (wheelDelta < 0);
    return position - vorzeichen * increment;
}

void TContestLogCtrl::aendereSchrift(bool groesser) {
    ToSetupLayout l = *Setups().getLayout();
    const bool eingeschaltet = !l.ContScaleFelder && !l.ContScaleListe && !l.ContScaleAndere;
    if (eingeschaltet) {
        l.ContScalei = 100;
        l.ContScaleFelder = true;
    }
    if (l.ContScalei == 0) l.ContScalei = 100;
    // A press goes on from what the window shows, so that each one changes what is drawn
    // (a scale kept from a larger window may be more than this one shows).
    if (const std::int32_t gezeigt = view_.GezeigteSchrift(); gezeigt > 0 && !eingeschaltet) l.ContScalei = gezeigt;
    const std::int32_t vorher = std::max(l.ContScalei, kKleinsteSchrift);
    const std::int32_t neu = groesser ? ToWinskal::Near(vorher, 12, 10) : ToWinskal::Near(vorher, 10, 12);
    auto setze = [&l, this](std::int32_t prozent) {
        l.ContScalei = prozent;
        Setups().setLayout(l);
        WendeSchriftgroesseAn();
    };
    // The size stays where it was, and the window says why.
    auto bleibt = [&](const std::string& warum) {
        setze(vorher);
        ToMessages::zvHinweis("Contest", TextUebersetzen("Schriftgröße"),
                              TextUebersetzen(warum) + " " + std::to_string(vorher) + " %.", false);
    };
    if (!groesser && neu < kKleinsteSchrift) {
        bleibt("Kleiner wird die Schrift nicht. Die Schriftgröße bleibt bei");
        return;
    }
    setze(neu);
    // Where the window cannot show the larger size whole.
    if (const std::int32_t gezeigt = view_.GezeigteSchrift(); groesser && gezeigt > 0 && gezeigt < neu)
        bleibt("Eine größere Schrift passt nicht in dieses Fenster. Die Schriftgröße bleibt bei");
}

void TContestLogCtrl::WendeSchriftgroesseAn() {
    const ToSetupLayout& l = *Setups().getLayout();
    listenSkalierung = l.ContScaleListe ? l.ContScalei / 100.0 : 1.0;
    LEScaleAlle = l.ContScaleAndere ? l.ContScalei / 100.0 : 1.0;
    modell.frameFontButtons = l.ContScalei != 100 ? farbe::kLime : farbe::kSchwarz;
    view_.WendeSchriftgroesseAn();
    timeranordnenAktiv = true;
    view_.StarteTimerAnordnen();
}

void TContestLogCtrl::btnSchriftgrossClick() { aendereSchrift(true); }
void TContestLogCtrl::btnSchriftkleinClick() { aendereSchrift(false); }

void TContestLogCtrl::btnSchrifteinstellungClick() {
    if (view_.FontScaleEinstellung()) WendeSchriftgroesseAn();
}

void TContestLogCtrl::checkboxmultiClick() { AktualisiereMultiesUndPunkteImEditor(true); }

void TContestLogCtrl::timeranordnenTimer() {
    timeranordnenAktiv = false;
    view_.OrdneMultiesAn();
}

void TContestLogCtrl::TimerMultiInScrollboxsichtbarTimer() {
    timerMultiSichtbarAktiv = false;
    ZeigeLetztenMulti();
}

void TContestLogCtrl::ZeigeLetztenMulti() {
    const std::string such = lastmulti.substr(0, std::min<std::size_t>(8, lastmulti.size()));
    for (std::size_t i = 0; i < modell.strip.size(); ++i)
        if (modell.strip[i].caption == such) {
            view_.ScrolleZuMultiLabel(i);
            return;
        }
}

// ---- clock and band -----------------------------------------------------------------------

bool TContestLogCtrl::ZeitfensterBand(char& band) const {
    const int jetzt = ToDates::CurrentTimeUTC();
    const int heute = ToDates::TodayUTC();
    for (const TBandBisZeit& w : ContestRec.BandBisZeit) {
        const int von = ToDates::TimeStringToTime(w.zeitvon, "hh:mm:ss");
        const int bis = ToDates::TimeStringToTime(w.zeitbis, "hh:mm:ss");
        const int tag = ToDates::DateStringToDate(w.Datumvon, ToDates::DatumBildISO);
        const bool aktiv = (von >= 0 && bis >= 0 && jetzt >= von && jetzt < bis && tag > 0 && tag == heute) ||
                           (!w.Datumbis.empty() && w.Datumbis != w.Datumvon);
        if (!aktiv) continue;
        if (std::find(w.band.begin(), w.band.end(), band) == w.band.end() || band == '\0') band = w.band[1];
        return true;
    }
    return false;
}

void TContestLogCtrl::timerzeitTimer() {
    if (!dbContestQSO || beschaeftigt_ > 0) return;
    if (kopf().Bandauto) {
        char neu = aktBand;
        if (ZeitfensterBand(neu) && neu != aktBand && neu != '\0') {
            EingabeInDatensatz();
            if (edit().CALL.empty()) WechsleBand(neu, false);
            ZeigeDatensatz();
        }
    }
    alleZeitTimer();
}

void TContestLogCtrl::alleZeitTimer() {
    const TContestKopf k = kopf();
    const bool datum = k.DatumAuto != 0;
    const bool zeit = k.ZeitAuto != 0 || zeitauto;
    if (!datum && !zeit) return;
    TContLog q = edit();
    if (datum) {
        q.Datum = ToDates::TodayUTC();
        const std::string s = ToDates::DateToDateString(q.Datum, ToDates::DatumBildISO);
        schreibe(TFeld::eDatum, s);
        schreibeLabel("lDatum", s);
    }
    if (zeit) {
        q.Zeit = ToDates::CurrentTimeUTC();
        const std::string s = ToDates::TimeToTimeString(q.Zeit, "hh:mm:ss");
        schreibe(TFeld::ezeit, s);
        schreibeLabel("lZeit", s);
    }
    setEdit(q);
}

void TContestLogCtrl::WechsleBand(char band, bool) {
    Beschaeftigt b(*this);
    EntferneNeueMulties();
    const char alt = aktBand;
    aktBand = band;
    wagBand = Baender().Code2BandName(band, false);
    std::int32_t maxnr = MaxNr, modenr = 0;
    contlogalle._prim_get_Maxnummern(false, aktBand, aktMode, maxnr, aktwagbandnr, aktwagbandnrintern, modenr,
                                     *dbContestQSO);
    // The log list on its last row.
    view_.LogListeZumEnde();
    // The import changes band from record to record: where the table of the new band is
    // known as a count would give it, it is taken instead of counting the log again, and
    // counted where it is read again after the run (HoleMultiesNach).
    if (NimmImportTabelle(alt, band)) {
        multiesVeraltet_ = true;
        multiesBand_ = aktBand;
        LiesBandTallies();
    } else {
        ZaehleAktMulties(false);
    }
    TContLog q = edit();
    q.Bandcode = aktBand;
    q.wagBandNr = aktwagbandnr;
    q.wagBandNrIntern = aktwagbandnrintern;
    setEdit(q);
    CheckMulti();
}
