// The save of the configuration engine: checks the fields, maps them onto the header, its
// tallies row and the own station data, stores header and tallies together (both or
// neither), writes the program settings it changed to the disk, and writes the station
// description file of the kinds that keep one.
#include "app/konfigctrl.h"

#include "app/konfigctrl_text.h"
#include "base/dates.h"
#include "base/globals.h"
#include "base/messages.h"
#include "base/protocol.h"
#include "base/strings.h"
#include "base/texttable.h"
#include "contest/contestfkt.h"
#include "contest/contesttable.h"
#include "output/allerout.h"
#include "platform/paths.h"
#include "store/connections.h"
#include "store/setupload.h"
#include "store/setuptables.h"
#include "store/setups.h"
#include "store/sqlite_driver.h"
#include "store/stillefehler.h"

#include <optional>

using zv::konfig::Links;
using zv::konfig::OhneBlanks;

namespace {

std::uint8_t Bool(bool b) { return b ? 255 : 0; }
// The first character of a one-letter field, blanks and the crossed zero left aside.
char Zeichen(const std::string& s) {
    const std::string t = ToStrings::TrimSpacesmit0(s);
    return t.empty() ? '\0' : t[0];
}

} // namespace

TSpeicherErgebnis TContestKonfigCtrl::Speichern(TSpeicherAnlass anlass) {
    einstellungenGeaendert_ = false;
    entfernungenNeu_ = false;
    neuGezaehlt_ = false;
    locWechsel_ = false;
    const TSpeicherErgebnis ergebnis = SpeichereFelder(anlass);
    // A logbook that did not take its new locator (a later check stopped the save, or the
    // store failed) keeps its old one, and so does the station it is opened with.
    if (ergebnis != TSpeicherErgebnis::Gespeichert && locWechsel_) {
        ToSetupEigDaten e = *Setups().getEigDaten();
        e.EigLoc.assign(eigLocVorher_);
        Setups().setEigDaten(e);
    }
    // Whatever the save changed of the settings (own call, station data) is on the disk
    // when it returns, also when a later check stopped it. The write at program exit stays.
    if (einstellungenGeaendert_) SchreibeEinstellungen();
    if (ergebnis == TSpeicherErgebnis::Gespeichert && entfernungenNeu_) ZaehleLogNeu();
    return ergebnis;
}

void TContestKonfigCtrl::SchreibeEinstellungen() {
    // The user reads once what became of the station data, with the reason.
    if (SpeichereSetupsOderMelde(TextUebersetzen(
            "Die Stationsdaten wurden nicht gespeichert: die Einstellungen konnten nicht geschrieben werden")))
        return;
    SchreibeProtokoll("configuration save: the settings could not be written");
}

TSpeicherErgebnis TContestKonfigCtrl::SpeichereFelder(TSpeicherAnlass anlass) {
    using enum TKonfigFeld;
    constexpr TSpeicherErgebnis gestoppt = TSpeicherErgebnis::Gestoppt;
    TKonfigFelder& f = felder;
    const bool s = anlass != TSpeicherAnlass::keiner;
    const char typ = contesttyp;
    const bool mitLDK = MitLDK();
    auto stopp = [&](TKonfigFeld feld, const std::string& meldung) {
        Markiere(feld, meldung);
        return gestoppt;
    };

    // Name and the required fields.
    TContestKopf k = dbContestKopf.getRecKopf();
    std::string name = Links(f.name, 25);
    if (!name.empty() && name[0] >= 'a' && name[0] <= 'z') name[0] = static_cast<char>(name[0] - 'a' + 'A');
    k.Name.assign(name);
    if (s && name.empty()) return stopp(Name, "Eingabe eines Contest-Namens notwendig.");
    if (s && f.plz.empty()) return stopp(Plz, "Angabe der Postleitzahl und des Ortes notwendig.");
    if (s && f.email.empty() && ContestRec.Drucken.test(9)) return stopp(EMail, "Angabe der EMail-Adresse notwendig.");
    // A contest that exchanges the own locator (the square or the whole locator, in any
    // sent field) needs one.
    const auto istLoc = [](std::int32_t art) { return art == 5 || art == 6; };
    if (s && f.loc.empty() &&
        (istLoc(ContestRec.ZweitRSTs) || istLoc(ContestRec.DrittRSTs) || istLoc(ContestRec.ViertRSTs)))
        return stopp(Loc, "Angabe des Standortlocators notwendig.");

    // The locator the logbook keeps or takes (a changed one of a logbook with QSOs asks).
    std::string eigLoc;
    if (!LocatorDesLogbuchs(k, s, eigLoc)) return gestoppt;

    // From here the save changes the program settings (own call, station data): Speichern
    // writes them to the disk.
    einstellungenGeaendert_ = true;

    // Call and DOK, with the questions for an empty DOK, canton or LDK.
    k.Call.assign(Links(f.call, 12));
    Setups().GlobCall_.assign(k.Call.str());
    if (mitLDK) k.LDK.assign(Links(f.dok, 3));
    else k.DOK.assign(Links(OhneBlanks(f.dok), 6));
    auto weiter = [&](const char* text) {
        if (ToMessages::zvJaNeinFrage("", "", TextUebersetzen(text), false)) return true;
        Markiere(Dok, "");
        return false;
    };
    if (s && !BeimEnde && typ != 'z' && ContestRec.MultiSet.test(4) && !ContestRec.MultiSet.test(8) &&
        !ContestRec.MultiSet.test(17) && k.DOK.str().empty() && !weiter("Kein DOK angegeben. Trotzdem weiter?"))
        return gestoppt;
    if (s && !BeimEnde && typ == 'z' && f.wertungSingle && k.DOK.str().empty() &&
        !weiter("Kein Kanton angegeben. Trotzdem weiter?"))
        return gestoppt;
    if (s && mitLDK && k.LDK.str().empty() && !weiter("Kein LDK angegeben. Trotzdem weiter?")) return gestoppt;

    // Own station data; stored in the settings at once.
    ToSetupEigDaten eig = *Setups().getEigDaten();
    eig.EigLoc.assign(eigLoc);
    eig.SWLNr = f.swl;
    if (s && k.Call.str().empty() && eig.SWLNr.empty()) return stopp(Call, "Eingabe des Rufzeichens notwendig.");
    eig.Name_ = f.cname;
    eig.VOrt.assign(Links(f.plz + " " + f.ort, 50));
    eig.VStrasse.assign(Links(f.strasse, 50));
    eig.VLand.assign(Links(f.land, 50));
    const std::string vort = eig.VOrt.str();
    k.PLZ.assign(Links(vort.substr(0, vort.find(' ')), 5));
    if (typ == '4' || mitLDK) eig.VLDK.assign(Links(f.dok, 3));
    else if (typ != '\x07' && typ != '\x02' && typ != '\x04') eig.VDOK.assign(Links(OhneBlanks(f.dok), 10));
    eig.VEMail.assign(Links(f.email, 50));
    Setups().setEigDaten(eig);
    if (anlass == TSpeicherAnlass::Druck && (eig.Name_.empty() || eig.VStrasse.str().empty() || vort.empty()))
        ToMessages::zvAchtung(ToMessages::caEingabe(), TextUebersetzen("Die Adress-Angaben sind nicht vollständig."));

    // Period (short entries completed) and computer time.
    f.datumVon = ToDates::VervollstaendigeDatum(f.datumVon);
    f.datumBis = ToDates::VervollstaendigeDatum(f.datumBis);
    f.zeitVon = ToDates::VervollstaendigeUhrzeit(f.zeitVon);
    f.zeitBis = ToDates::VervollstaendigeUhrzeit(f.zeitBis);
    k.DatumVon = ToDates::DateStringToDate(f.datumVon, "yyyy-mm-dd");
    k.DatumBis = ToDates::DateStringToDate(f.datumBis, "yyyy-mm-dd");
    k.ZeitVon = ToDates::TimeStringToTime(f.zeitVon, "hh:mm");
    k.ZeitBis = ToDates::TimeStringToTime(f.zeitBis, "hh:mm");
    if (s && k.DatumVon < 1) return stopp(DatumVon, "Eingabe eines Contest-Datums notwendig.");
    if (s && k.DatumBis < 1) return stopp(DatumBis, "Eingabe eines Contest-Datums notwendig.");
    if (s && f.zeitWahlAn && !f.zeitOrt && !f.zeitUTC)
        return stopp(Computerzeit, "Es wurde nicht bestimmt, ob der Computer mit Ortszeit läuft.");

    // Options, participation kind, start mode.
    k.Kategorie = 'D';
    k.ZeitAuto = Bool(f.zeitAuto);
    k.DatumAuto = Bool(f.datumAuto);
    k.Bandauto = Bool(f.bandAuto);
    k.aktRSTr = Bool(!f.aktRSTr);
    k.aktRSTs = Bool(!f.aktRSTs);
    k.MitPrefixMenue = Bool(f.prefixMenue);
    k.kqslw = Zeichen(f.qslw);
    k.kqslr = Zeichen(f.qslr);
    if (s && f.teilnahmeart < 0 && f.teilnahmeartAn)
        return stopp(Teilnahmeart, "Sie haben keine Teilnahmeart angegeben.");
    // A stored kind the list does not hold (the group is locked) stays as stored.
    if (f.teilnahmeart >= 0 || f.teilnahmeartAn) k.Teilnahmeart = static_cast<std::uint8_t>(f.teilnahmeart + 1);
    GlobUTCVersatz = f.zeitUTC ? 0 : ContestRec.UTCVersatz;
    k.startinssb = Bool(f.ssb);
    k.startinFM = Bool(f.fm);
    k.startinPR = Bool(f.pr);
    dbContestKopf.setRec(k);

    // The kind's extra question; its warnings and the stop need a sender.
    const bool zusatzOk = ZusatzAuslesen(s);
    if (s && !zusatzOk && (typ == 'P' || typ == 'b' || typ == 'v' || typ == 'j')) return gestoppt;
    k = dbContestKopf.getRecKopf();
    if (anlass == TSpeicherAnlass::Start && typ == 'p' && k.Teilnahmeart != 0 && k.Teilnahmeart != 4 &&
        k.ODXLoc.str().empty() &&
        !ToMessages::zvJaNeinFrage(TextUebersetzen("Contest"), ToMessages::caEingabe(),
                                   TextUebersetzen("Sie haben keine DSW- bzw. Paddel-Nummer eingegeben. Trotzdem "
                                                   "fortsetzen?"),
                                   true)) {
        view_.Fokus(Jahre);
        return gestoppt;
    }

    // Header and tallies in one transaction: both or neither.
    TContestKopfZus z = dbContestKopfZus.getRecKopfZus();
    const TContestKopf kopfVorher = k;
    const TContestKopfZus zusVorher = z;
    bool ok;
    // The failures of the log's file meanwhile are held back and told once, as what they
    // are, with the outcome (nothing stored).
    std::optional<TStilleFehler> still(std::in_place, dbContestKopf);
    // A damaged file is told as the damaged log it is, with what to do: once for the file,
    // and again whenever a button's save meets it, so that the button says why it did not
    // store and close.
    const auto meldeBeschaedigt = [&] {
        still->meldeBeschaedigt(TextUebersetzen("Der Kopf des Contest-Logbuchs konnte nicht gespeichert werden."),
                                anlass != TSpeicherAnlass::keiner);
    };
    // A transaction that cannot begin stores nothing; the dialog keeps its values. It is
    // told as the table layer tells it (another program holds the log), a damaged file as
    // below.
    if (!dbContestKopf.StartCache(true)) {
        if (!still->beschaedigt()) {
            still->zeige();
            return gestoppt;
        }
        meldeBeschaedigt();
        return TSpeicherErgebnis::Fehlgeschlagen;
    }
    if (wie == 0) {
        dbContestKopf.setRec(k);
        ok = dbContestKopf.Add(eDBAddStd);
        if (ok) {
            z.Nummer = dbContestKopf.getRecKopf().Nummer;
            z.showRSTs = Bool(f.rstsNichtSperren);
            z.doppelqso = Bool(f.doppelQso);
            dbContestKopfZus.setRec(z);
            ok = dbContestKopfZus.Add(eDBAddStd);
        }
    } else {
        dbContestKopf.setRec(k);
        ok = dbContestKopf.Change(eDBChangeStd);
        if (ok) {
            // The tallies row of the header; made when it is missing.
            const bool vorhanden = dbContestKopfZus.FindeNr(k.Nummer);
            z = dbContestKopfZus.getRecKopfZus();
            if (!vorhanden) {
                z = TContestKopfZus{};
                z.Nummer = k.Nummer;
            }
            z.showRSTs = Bool(f.rstsNichtSperren);
            z.doppelqso = Bool(f.doppelQso);
            dbContestKopfZus.setRec(z);
            ok = vorhanden ? dbContestKopfZus.Change(eDBChangeStd) : dbContestKopfZus.Add(eDBAddStd);
        }
    }
    // The refill of the live record writes the header back; inside the same transaction,
    // so the save commits once. A new locator stores the QSOs' new distances in it too:
    // the logbook's locator and its distances change together or not at all.
    if (ok) ok = TContestFkt::InitContestRec(ContestRec, dbContestKopf, contesttyp, true);
    if (ok && entfernungenNeu_) ok = SpeichereEntfernungen(k.Nummer);
    ok = dbContestKopf.EndCache(ok) && ok;
    const int fehler = still->anzahl();
    const bool gesperrt = still->gesperrt();
    const bool beschaedigt = still->beschaedigt();
    const std::string grund = still->grund();
    if (!ok && beschaedigt) meldeBeschaedigt();
    still.reset();
    if (!ok) {
        // Nothing stayed: the dialog keeps the values, the header stays new or as it was.
        entfernungenNeu_ = false;
        dbContestKopf.setRec(kopfVorher);
        dbContestKopfZus.setRec(zusVorher);
        if (fehler == 0)
            ToMessages::zvFehler(TextUebersetzen("Fehler bei Dateneingabe. Datensatz evtl. schon vorhanden."));
        else if (gesperrt)
            ToMessages::zvFehler(TextUebersetzen(TSqLiteDriver::kGesperrtText));
        else if (!beschaedigt)
            ToMessages::zvFehler(TextUebersetzen("Nichts gespeichert: das Log konnte nicht geschrieben werden") + " (" +
                                 grund + ").");
    } else {
        wie = 1;
        locGespeichert_ = dbContestKopf.getRecKopf().MLOC.str();
    }

    // The station file (only for a header that has its number); after a failure the record
    // is refilled without writing.
    SchreibeStationsDatei(dbContestKopf.getRecKopf());
    if (!ok) TContestFkt::InitContestRec(ContestRec, dbContestKopf, contesttyp, false);
    return ok ? TSpeicherErgebnis::Gespeichert : TSpeicherErgebnis::Fehlgeschlagen;
}

bool TContestKonfigCtrl::SchreibeStationsDatei(const TContestKopf& kopf) {
    if (contesttyp != 'b' && contesttyp != 'j' && contesttyp != 'v') return true;
    if (kopf.Nummer <= 0) return true;
    std::vector<std::string> zeilen = felder.stationsZeilen;
    while (!zeilen.empty() && zeilen.back().empty()) zeilen.pop_back();
    if (zeilen.empty()) return true;
    std::string fehler;
    if (::SchreibeStationsDatei(contesttyp, kopf.Nummer, zeilen, stationsKodierung, fehler)) return true;
    ToMessages::zvFehler(TextUebersetzen("Die Stationsdatei konnte nicht geschrieben werden:") + " " +
                         zv::paths::shown(StationsDateiName(contesttyp, kopf.Nummer)) + " (" + fehler + ")");
    return false;
}

void TContestKonfigCtrl::NeuAuswertung() {
    // The header is written back only once it is stored: a new one has no row yet.
    TContestFkt::InitContestRec(ContestRec, dbContestKopf, contesttyp, wie != 0);
}
