// The devices of the output object: starting a job, asking for and creating the file,
// emitting lines, page geometry and the release of printer and file.
#include "output/allerout.h"

#include "base/filebase.h"
#include "base/messages.h"
#include "base/printservice.h"
#include "base/texttable.h"
#include "contest/contestfenster.h"
#include "contest/rulehelpers.h"
#include "output/ausgabedatei.h"
#include "output/textformat.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "reference/bands.h"
#include "store/setups.h"

#include <algorithm>
#include <cerrno>
#include <functional>
#include <vector>

using namespace ausgabe;

TAlleRout& AlleRout() {
    static TAlleRout r;
    return r;
}

namespace {

enumPrinterContest ZielDesJobs(enumDruckContest j) {
    switch (j) {
    case eDruckContest_STF: return ePrinterContest_STF;
    case eDruckContest_ADIF: return ePrinterContest_ADIF;
    case eDruckContest_Cabrillo: return ePrinterContest_Cabrillo;
    case eDruckContest_CSV: return ePrinterContest_CSV;
    case eDruckContest_EDI: return ePrinterContest_EDI;
    default: return j <= eDruckContest_PapierKomplett ? ePrinterContest_Papier : ePrinterContest_ELog;
    }
}

int SchriftGroesse(enumDruckContest j) {
    if (j == eDruckContest_PapierBandliste || j == eDruckContest_PapierListe) return 8;
    if (j == eDruckContest_PapierMultiListe) return 10;
    return 9;
}

// Caption and extension of the save dialog of a file job; empty for jobs without a file.
void DateiArt(enumDruckContest j, std::string& caption, std::string& ext) {
    switch (j) {
    case eDruckContest_ELogDeckblatt: caption = TextUebersetzen("E-Log - Deckblattdatei"), ext = "SUM"; break;
    case eDruckContest_EListe: caption = TextUebersetzen("E-Log - Liste"), ext = "ALL"; break;
    case eDruckContest_EBandliste: caption = TextUebersetzen("E-Log - Bandliste"), ext = "BND"; break;
    case eDruckContest_EMultiListe: caption = TextUebersetzen("E-Log - Multicheckliste"), ext = "MUL"; break;
    case eDruckContest_EGesamt: caption = TextUebersetzen("E-Log - Gesamtdatei"), ext = "TXT"; break;
    case eDruckContest_STF: caption = TextUebersetzen("STF - Datei"), ext = "STF"; break;
    case eDruckContest_Cabrillo: caption = TextUebersetzen("Cabrillo - Datei"), ext = "CBR"; break;
    case eDruckContest_ADIF: caption = TextUebersetzen("ADIF - Datei"), ext = "ADI"; break;
    case eDruckContest_CSV: caption = TextUebersetzen("CSV - Datei"), ext = "CSV"; break;
    case eDruckContest_EDI: caption = TextUebersetzen("EDI - Datei"), ext = "EDI"; break;
    default: caption.clear(), ext.clear(); break;
    }
}

// The category file part as it goes into a file name.
std::string KategorieTeil(std::string_view s) {
    if (s.empty()) return {};
    std::string r = "-";
    for (char c : s) {
        if (c == ':') continue;
        if (c == '.') c = '-';
        if (c == '/' || c == '\\' || c == ',') c = '_';
        r += c;
    }
    return r;
}

std::string Ueberschrift() { return TextUebersetzen("Dateiausgabe") + ":"; }

// What to do about another user's file under the export's name in a folder where only
// owners may replace files.
std::string AndererDateiWasTun() {
    return TextUebersetzen("Wählen Sie einen anderen Namen oder Ordner für die Datei, oder bitten Sie den Besitzer der "
                           "Datei, sie zu entfernen.");
}

// The name of the log's output files without the extension: the category's file name
// where it holds the own call, else the own call and the category.
std::string DateiStamm(const TContestKopf& kopf, const TContestRec& contestRec) {
    const std::string callTeil = Setups().GetGlobCall(false, true);
    const std::string eigenCall = Setups().GetGlobCall(false, false);
    const int k = kopf.Teilnahmeart;
    std::string kategorie;
    if (k >= 1 && k <= 20) kategorie = contestRec.Kategorien[static_cast<std::size_t>(k)].sdatei;
    if (kategorie.find(eigenCall) != std::string::npos) return kategorie;
    if (k != 0) return callTeil + KategorieTeil(kategorie);
    return callTeil;
}

// The pieces of a printed line that each fit into `breite` pixels as `breiteVon` measures
// them; blanks at a line's end take no room. A line that fits without some of its leading
// blanks loses just those (a right-aligned total ends at the margin). Else it breaks at
// the last blank that lets its piece fit, a word longer than the room inside the word;
// every piece holds at least one character. The pieces after the first keep the line's
// indent while that takes less than half the room.
std::vector<std::string> Umbrochen(const std::string& zeile, int breite,
                                   const std::function<int(const std::string&)>& breiteVon) {
    auto ohneEnde = [](std::string t) {
        while (!t.empty() && t.back() == ' ') t.pop_back();
        return t;
    };
    breite = std::max(breite, 0);
    std::string rest = ohneEnde(zeile);
    if (breiteVon(rest) <= breite) return {zeile};
    std::size_t anfang = 0; // the blanks the current piece starts with
    while (anfang < rest.size() && rest[anfang] == ' ') ++anfang;
    if (anfang > 0 && breiteVon(rest.substr(anfang)) <= breite) {
        std::size_t weg = anfang, lo = 1; // the fewest blanks to drop
        while (lo < weg) {
            const std::size_t mitte = (lo + weg) / 2;
            if (breiteVon(rest.substr(mitte)) <= breite)
                weg = mitte;
            else
                lo = mitte + 1;
        }
        return {rest.substr(weg)};
    }
    const std::string einzug = 2 * breiteVon(rest.substr(0, anfang)) < breite ? rest.substr(0, anfang) : std::string();

    std::vector<std::string> teile;
    while (breiteVon(rest) > breite) {
        // The longest head that fits (the width grows with the length).
        std::size_t passt = 0, hi = rest.size();
        while (passt < hi) {
            const std::size_t mitte = (passt + hi + 1) / 2;
            if (breiteVon(rest.substr(0, mitte)) <= breite)
                passt = mitte;
            else
                hi = mitte - 1;
        }
        if (passt <= anfang && anfang > 0) { // the indent leaves no room
            rest.erase(0, anfang);
            anfang = 0;
            continue;
        }
        std::size_t schnitt = std::max(passt, anfang + 1);
        for (std::size_t i = std::min(passt, rest.size() - 1); i > anfang; --i)
            if (rest[i] == ' ') {
                schnitt = i;
                break;
            }
        std::size_t weiter = schnitt;
        while (weiter < rest.size() && rest[weiter] == ' ') ++weiter;
        teile.push_back(ohneEnde(rest.substr(0, schnitt)));
        rest = einzug + rest.substr(weiter);
        anfang = einzug.size();
    }
    teile.push_back(rest);
    return teile;
}

} // namespace

// ---- starting a job ---------------------------------------------------------------------------

bool TAlleRout::InitDrucker(enumDruckContest job, const std::string& dateiName) {
    printerpixelsperinch = 1.0;
    linksrand = 1;
    lineheight = 1;
    wasdrucken = job;
    Abgebrochen = false;
    Drucker = ZielDesJobs(job);
    geraet_.reset();
    bool result = true;
    if (Drucker == ePrinterContest_Papier) {
        geraet_ = DruckerWahl().WaehleDruckerFuer(dateiName);
        if (!geraet_) {
            result = false;
        } else {
            geraet_->SetFont("Courier New", SchriftGroesse(job));
            geraet_->SetStyle(false, false);
            if (!geraet_->BeginDoc()) {
                geraet_.reset();
                TPrintSS::MeldeDruckNichtBegonnen();
                result = false;
            } else {
                printerpixelsperinch = geraet_->PixelsPerInch();
                linksrand = static_cast<int>(printerpixelsperinch * 1.4 / 2.54);
                lineheight = static_cast<int>(1.1 * geraet_->TextHeight("XygW"));
            }
        }
    }
    SetTopXY();
    return result;
}

std::string TAlleRout::DruckDateiName(enumDruckContest job, const TContestKopf& kopf, const TContestRec& contestRec) {
    // The job as its menu entry names it, without "Paper log - ", its blanks as dashes.
    const char* eintrag = "Papier";
    switch (job) {
    case eDruckContest_PapierDeckblatt: eintrag = "Papierlog - Deckblatt"; break;
    case eDruckContest_PapierListe: eintrag = "Papierlog - QSO-Liste"; break;
    case eDruckContest_PapierBandliste: eintrag = "Papierlog - Band-Liste"; break;
    case eDruckContest_PapierMultiListe: eintrag = "Papierlog - Multi-Checkliste"; break;
    default: break;
    }
    std::string teil = TextUebersetzen(eintrag);
    if (const std::size_t p = teil.find(" - "); p != std::string::npos) teil.erase(0, p + 3);
    std::replace(teil.begin(), teil.end(), ' ', '-');
    return DateiStamm(kopf, contestRec) + "-" + teil;
}

bool TAlleRout::InitDatei(enumDruckContest job, const TContestKopf& kopf, const TContestRec& contestRec) {
    std::string caption, ext;
    DateiArt(job, caption, ext);
    if (ext.empty()) return true;

    const std::string callTeil = Setups().GetGlobCall(false, true);
    if (!englisch)
        ToMessages::zvHinweis("", Ueberschrift(),
                              TextUebersetzen("Geben Sie im folgenden Dialog an, wohin die Datei gespeichert werden soll") +
                                  ": " + caption + " " + callTeil + "." + ext,
                              false);

    const std::string vorschlag = DateiStamm(kopf, contestRec) + "." + ext;

    const std::string filter = caption + "(*." + ext + ")|" + callTeil + "." + ext;
    const std::string pfad = TFileBaseSS::SaveDateinameDlg("", "", vorschlag, filter, ext);
    if (pfad.empty()) return false;

    DateiName = pfad;
    datei_ = std::make_unique<TAusgabeDatei>();
    if (!datei_->Erstelle(pfad)) {
        // The reason, and where it is a right of this user in the folder, what to do.
        const int nummer = datei_->FehlerNummer();
        std::string text = TextUebersetzen("Die Datei konnte nicht erstellt werden") + ": " + zv::paths::shown(pfad) +
                           " (" + datei_->Fehler() + ")";
        if (datei_->SperrenVerweigert().refused()) {
            // No lock can be held on its new file there: another copy's sweep could take
            // it for one a killed export left.
            text = TextUebersetzen("Die Datei konnte nicht erstellt werden: das System verweigert in ihrem Ordner jede "
                                   "Sperre einer neuen Datei, ohne die eine andere Kopie des Programms sie für den Rest "
                                   "einer abgebrochenen Ausgabe halten und entfernen könnte:") +
                   " " + zv::paths::shown(pfad) + " (" + SperrenGrund(datei_->SperrenVerweigert()) + ")\r\n" +
                   TextUebersetzen("Wählen Sie einen Ordner, in dem das System Dateien sperren lässt, etwa auf einer "
                                   "lokalen Platte.");
        } else if (datei_->EinesAnderen()) {
            text = TextUebersetzen("Die Datei konnte nicht erstellt werden") + ": " + zv::paths::shown(pfad) + " (" +
                   TextUebersetzen("gehört einem anderen Benutzer in einem Ordner, in dem nur Besitzer Dateien ersetzen "
                                   "dürfen") +
                   ")\r\n" + AndererDateiWasTun();
        } else if (nummer == EACCES || nummer == EPERM)
            text += "\r\n" + TextUebersetzen("Wählen Sie einen Ordner, in dem der Benutzer, unter dem das Programm "
                                              "läuft, Dateien anlegen darf, oder bitten Sie den Besitzer des Ordners, "
                                              "diesem Benutzer Schreibrecht darauf zu geben.");
        datei_.reset();
        ToMessages::zvFehler(text);
        return false;
    }
    return true;
}

// ---- lines ------------------------------------------------------------------------------------------

void TAlleRout::StrOut(const std::string& s, bool neuzeile, bool linefeed) {
    if (neuzeile) aktpixx = linksrand;
    const bool gross = Drucker == ePrinterContest_STF || Drucker == ePrinterContest_Cabrillo;
    const std::string zeile = gross ? zv::cp1252::upper(s) : s;
    if (Drucker == ePrinterContest_Papier) {
        if (geraet_) {
            // A line wider than the page between its margins goes on on the next lines;
            // a piece that would pass the page's end starts a new page.
            TSeitenGeraet& g = *geraet_;
            const std::vector<std::string> teile =
                Umbrochen(zeile, g.PageWidth() - linksrand - aktpixx, [&g](const std::string& t) { return g.TextWidth(t); });
            for (std::size_t i = 0; i < teile.size(); ++i) {
                if (i > 0) aktpixy += lineheight;
                if ((zeilenUmbruch || i > 0) && aktpixy + lineheight > g.PageHeight()) {
                    g.NewPage();
                    SetTopXY();
                }
                g.TextOut(aktpixx, aktpixy, teile[i]);
            }
        }
    } else if (datei_) {
        if (Drucker == ePrinterContest_ELog)
            datei_->Zeile("     " + zeile);
        else
            datei_->Zeile(zeile);
    }
    if (linefeed) aktpixy += lineheight;
}

std::string TAlleRout::FS(std::string_view s, int b) const {
    if (Drucker == ePrinterContest_ADIF || Drucker == ePrinterContest_CSV) return TrimSteuer(s);
    return PadCut(s, b);
}

std::string TAlleRout::BandSpalte(char bandcode) const {
    std::string bandname = regelhilfe::IstKeinBand(bandcode) ? std::string() : Baender().Code2BandName(bandcode, false);
    if (!bandname.empty()) bandname.pop_back();
    std::string band = FS(bandname, 4);
    if (const auto c = band.find('c'); c != std::string::npos) {
        band.erase(c, 1);
        band += ' ';
    }
    return band;
}

void TAlleRout::SetTopXY() {
    aktpixy = static_cast<int>(printerpixelsperinch * 1 / 2.54);
    aktpixx = linksrand;
}

bool TAlleRout::TestSeitenende() {
    if (Drucker != ePrinterContest_Papier || !geraet_) return false;
    aktpixx = linksrand;
    if (geraet_->PageHeight() < aktpixy + 2 * lineheight) {
        geraet_->NewPage();
        return true;
    }
    return false;
}

void TAlleRout::NeueSeite() {
    if (Drucker == ePrinterContest_Papier && geraet_) geraet_->NewPage();
}

void TAlleRout::setBold() {
    if (Drucker == ePrinterContest_Papier && geraet_) geraet_->SetStyle(true, false);
}
void TAlleRout::setBoldUnderline() {
    if (Drucker == ePrinterContest_Papier && geraet_) geraet_->SetStyle(true, true);
}
void TAlleRout::setNormal() {
    if (Drucker == ePrinterContest_Papier && geraet_) geraet_->SetStyle(false, false);
}

// ---- release --------------------------------------------------------------------------------------

bool TAlleRout::Entferne_Drucker() {
    if (Drucker != ePrinterContest_Papier || !geraet_) return true;
    setNormal();
    const bool ok = geraet_->EndDoc();
    geraet_.reset();
    if (!ok) TPrintSS::MeldeDruckNichtAbgeschlossen();
    return ok;
}

void TAlleRout::VerwirfDrucker() {
    if (!geraet_) return;
    setNormal();
    geraet_->AbortDoc();
    geraet_.reset();
}

bool TAlleRout::Entferne_Datei(const TContestRec& contestRec, bool mitFertigMeldung) {
    if (!datei_) return true;
    if (Abgebrochen) {
        datei_->Verwirf();
        datei_.reset();
        ToMessages::zvHinweis("", Ueberschrift(),
                              TextUebersetzen("Abgebrochen: die Datei wurde nicht geschrieben") + ": " + DateiName,
                              false);
        return false;
    }
    const bool ok = datei_->Schliesse();
    const std::string grund = datei_->Fehler();
    const bool einesAnderen = datei_->EinesAnderen();
    datei_.reset();
    if (!ok) {
        // Another user's file put in its folder meanwhile, where only owners may replace
        // files: said so, with what to do, instead of the bare refusal.
        if (einesAnderen)
            ToMessages::zvFehler(TextUebersetzen("Die Datei konnte nicht geschrieben werden") + ": " +
                                 zv::paths::shown(DateiName) + " (" +
                                 TextUebersetzen("gehört einem anderen Benutzer in einem Ordner, in dem nur Besitzer "
                                                 "Dateien ersetzen dürfen") +
                                 ")\r\n" + AndererDateiWasTun());
        else
            ToMessages::zvFehler(TextUebersetzen("Die Datei konnte nicht geschrieben werden") + ": " +
                                 zv::paths::shown(DateiName) + " (" + grund + ")");
        return false;
    }
    if (mitFertigMeldung) FertigMeldung();
    switch (wasdrucken) {
    case eDruckContest_ELogDeckblatt:
    case eDruckContest_EListe:
    case eDruckContest_STF:
    case eDruckContest_Cabrillo:
    case eDruckContest_EDI: {
        TMemoAufruf memo;
        memo.caption = "ContestLog";
        memo.Dateiname = DateiName;
        memo.MitSpeichern = memo.MitDrucken = memo.MitEMail = true;
        if (!contestRec.CabrilloHinweis.empty()) memo.hinweistext = "Bitte beachten:\r\n" + contestRec.CabrilloHinweis;
        ContestFenster().EingabeMemo(memo, nullptr);
        break;
    }
    default: break;
    }
    return true;
}

void TAlleRout::FertigMeldung() {
    ToMessages::zvHinweis("", Ueberschrift(), TextUebersetzen("Datei wurde erstellt") + ": " + DateiName, false);
}
