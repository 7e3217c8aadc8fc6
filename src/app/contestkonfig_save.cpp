// The save of the configuration dialog: checks the fields, writes the header, its tallies
// row and the own station data, stores header and tallies together (both or neither),
// and writes the station description file of the kinds that keep one.
#include "app/contestkonfig.h"

#include "base/dates.h"
#include "base/globals.h"
#include "base/messages.h"
#include "base/strings.h"
#include "base/texttable.h"
#include "contest/contestfkt.h"
#include "contest/contesttable.h"
#include "kit/edit.h"
#include "platform/vcl/containers.h"
#include "platform/vcl/edit_controls.h"
#include "store/setups.h"

using namespace zv::vcl;

namespace {

std::string OhneBlanks(const std::string& s) {
    std::string r;
    for (char c : s)
        if (c != ' ') r += c;
    return r;
}
std::string Links(const std::string& s, std::size_t n) { return s.substr(0, std::min(n, s.size())); }
std::uint8_t Bool(bool b) { return b ? 255 : 0; }
std::string FeldText(const TzvEdit* e) {
    std::string s;
    e->GetValue(s);
    return s;
}
char Zeichen(const TzvEdit* e) {
    char c = 0;
    e->GetValue(c);
    return c;
}

} // namespace

void TEingContestStd::btnOKClick(TSpeicherAnlass anlass) {
    const bool s = anlass != TSpeicherAnlass::keiner;
    const char typ = contesttyp;
    const bool mitLDK = typ == 'A' || ContestRec.MultiSet.test(17);

    // 1.-5. Name and the required fields.
    TContestKopf k = dbContestKopf.getRecKopf();
    std::string name = Links(FeldText(eName), 25);
    if (!name.empty() && name[0] >= 'a' && name[0] <= 'z') name[0] = static_cast<char>(name[0] - 'a' + 'A');
    k.Name.assign(name);
    if (s && name.empty()) return Markiere(eName, "Eingabe eines Contest-Namens notwendig.");
    if (s && FeldText(ePLZ).empty()) return Markiere(ePLZ, "Angabe der Postleitzahl und des Ortes notwendig.");
    if (s && FeldText(eEMail).empty() && ContestRec.Drucken.test(9))
        return Markiere(eEMail, "Angabe der EMail-Adresse notwendig.");
    const auto istLoc = [](std::int32_t art) { return art == 5 || art == 6; };
    if (s && FeldText(eLoc).empty() && (istLoc(ContestRec.ZweitRSTs) || istLoc(ContestRec.DrittRSTs)))
        return Markiere(eLoc, "Angabe des Standortlocators notwendig.");

    // 6.-10. Call and DOK, with the questions for an empty DOK, canton or LDK.
    k.Call.assign(Links(FeldText(eCall_), 12));
    Setups().GlobCall_.assign(k.Call.str());
    if (mitLDK) k.LDK.assign(Links(FeldText(eDOK), 3));
    else k.DOK.assign(Links(OhneBlanks(FeldText(eDOK)), 6));
    auto frage = [&](const char* text) {
        if (ToMessages::zvJaNeinFrage("", "", TextUebersetzen(text), false)) return true;
        Markiere(eDOK, "");
        return false;
    };
    if (s && !BeimEnde && typ != 'z' && ContestRec.MultiSet.test(4) && !ContestRec.MultiSet.test(8) &&
        !ContestRec.MultiSet.test(17) && k.DOK.str().empty() && !frage("Kein DOK angegeben. Trotzdem weiter?"))
        return;
    if (s && !BeimEnde && typ == 'z' && rZusatz21->Checked() && k.DOK.str().empty() &&
        !frage("Kein Kanton angegeben. Trotzdem weiter?"))
        return;
    if (s && mitLDK && k.LDK.str().empty() && !frage("Kein LDK angegeben. Trotzdem weiter?")) return;

    // 11.-13. Own station data; stored in the settings at once.
    ToSetupEigDaten eig = *Setups().getEigDaten();
    eig.EigLoc.assign(FeldText(eLoc));
    eig.SWLNr = FeldText(eSWL);
    if (s && k.Call.str().empty() && eig.SWLNr.empty()) return Markiere(eCall_, "Eingabe des Rufzeichens notwendig.");
    eig.Name_ = FeldText(ecname);
    eig.VOrt.assign(Links(FeldText(ePLZ) + " " + FeldText(eOrt), 50));
    eig.VStrasse.assign(Links(FeldText(eStrasse), 50));
    eig.VLand.assign(Links(FeldText(eLand), 50));
    const std::string vort = eig.VOrt.str();
    k.PLZ.assign(Links(vort.substr(0, vort.find(' ')), 5));
    if (typ == '4' || mitLDK) eig.VLDK.assign(Links(FeldText(eDOK), 3));
    else if (typ != '\x07' && typ != '\x02' && typ != '\x04') eig.VDOK.assign(Links(OhneBlanks(FeldText(eDOK)), 10));
    eig.VEMail.assign(Links(FeldText(eEMail), 50));
    Setups().setEigDaten(eig);
    if (anlass == TSpeicherAnlass::Druck && (eig.Name_.empty() || eig.VStrasse.str().empty() || vort.empty()))
        ToMessages::zvAchtung(ToMessages::caEingabe(), TextUebersetzen("Die Adress-Angaben sind nicht vollständig."));

    // 14.-15. Period and computer time.
    eDatumvon->KorrekturDatumEingabe();
    eDatumbis->KorrekturDatumEingabe();
    eZeitvon->KorrekturZeitEingabe();
    eZeitbis->KorrekturZeitEingabe();
    k.DatumVon = ToDates::DateStringToDate(FeldText(eDatumvon), "yyyy-mm-dd");
    k.DatumBis = ToDates::DateStringToDate(FeldText(eDatumbis), "yyyy-mm-dd");
    k.ZeitVon = ToDates::TimeStringToTime(FeldText(eZeitvon), "hh:mm");
    k.ZeitBis = ToDates::TimeStringToTime(FeldText(eZeitbis), "hh:mm");
    if (s && k.DatumVon < 1) return Markiere(eDatumvon, "Eingabe eines Contest-Datums notwendig.");
    if (s && k.DatumBis < 1) return Markiere(eDatumbis, "Eingabe eines Contest-Datums notwendig.");
    if (s && rZeitOrt->Enabled() && rZeitUTC->Enabled() && !rZeitOrt->Checked() && !rZeitUTC->Checked())
        return Markiere(grouputc, "Es wurde nicht bestimmt, ob der Computer mit Ortszeit läuft.");

    // 16.-18. Options, participation kind, start mode.
    k.Kategorie = 'D';
    k.ZeitAuto = Bool(ezeitauto->Checked());
    k.DatumAuto = Bool(edatumauto->Checked());
    k.Bandauto = Bool(eBandauto->Checked());
    k.aktRSTr = Bool(!eaktrstr->Checked());
    k.aktRSTs = Bool(!eaktrsts->Checked());
    k.MitPrefixMenue = Bool(cPrefixmenue->Checked());
    k.kqslw = Zeichen(eQSLw);
    k.kqslr = Zeichen(eqslr);
    if (s && eteilnahmeart->ItemIndex() < 0 && eteilnahmeart->Enabled()) {
        groupteilnahmeart->SetColor(kFehlerFarbe);
        return Markiere(eteilnahmeart, "Sie haben keine Teilnahmeart angegeben.");
    }
    // A stored kind the list does not hold (the group is locked) stays as stored.
    if (eteilnahmeart->ItemIndex() >= 0 || eteilnahmeart->Enabled())
        k.Teilnahmeart = static_cast<std::uint8_t>(eteilnahmeart->ItemIndex() + 1);
    GlobUTCVersatz = rZeitUTC->Checked() ? 0 : ContestRec.UTCVersatz;
    k.startinssb = Bool(rssb->Checked());
    k.startinFM = Bool(rFM->Checked());
    k.startinPR = Bool(rPR->Checked());
    dbContestKopf.setRec(k);

    // 19.-20. The kind's extra field; the stop needs a sender.
    const bool zusatzOk = ZusatzAuslesen(s);
    if (s && !zusatzOk && (typ == 'P' || typ == 'b' || typ == 'v' || typ == 'j')) return;
    k = dbContestKopf.getRecKopf();
    if (anlass == TSpeicherAnlass::Start && typ == 'p' && k.Teilnahmeart != 0 && k.Teilnahmeart != 4 &&
        k.ODXLoc.str().empty() &&
        !ToMessages::zvJaNeinFrage(TextUebersetzen("Contest"), ToMessages::caEingabe(),
                                   TextUebersetzen("Sie haben keine DSW- bzw. Paddel-Nummer eingegeben. Trotzdem "
                                                   "fortsetzen?"),
                                   true)) {
        if (eJahre->CanFocus()) eJahre->SetFocus();
        return;
    }

    // 21.-22. Store header and tallies in one transaction: both or neither.
    TContestKopfZus z = dbContestKopfZus.getRecKopfZus();
    const TContestKopf kopfVorher = k;
    const TContestKopfZus zusVorher = z;
    bool ok;
    // A transaction that cannot begin stores nothing; the table layer has told the user
    // (another program holds the log) and the dialog keeps its values.
    if (!dbContestKopf.StartCache(true)) return;
    if (wie == 0) {
        dbContestKopf.setRec(k);
        ok = dbContestKopf.Add(eDBAddStd);
        if (ok) {
            z.Nummer = dbContestKopf.getRecKopf().Nummer;
            z.showRSTs = Bool(crstsnichtsperren->Checked());
            z.doppelqso = Bool(cdoppelqso->Checked());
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
            z.showRSTs = Bool(crstsnichtsperren->Checked());
            z.doppelqso = Bool(cdoppelqso->Checked());
            dbContestKopfZus.setRec(z);
            ok = vorhanden ? dbContestKopfZus.Change(eDBChangeStd) : dbContestKopfZus.Add(eDBAddStd);
        }
    }
    // The refill of the live record writes the header back; inside the same transaction,
    // so the save commits once.
    if (ok) ok = TContestFkt::InitContestRec(ContestRec, dbContestKopf, contesttyp, true);
    ok = dbContestKopf.EndCache(ok) && ok;
    if (!ok) {
        // Nothing stayed: the dialog keeps the values, the header stays new or as it was.
        dbContestKopf.setRec(kopfVorher);
        dbContestKopfZus.setRec(zusVorher);
        ToMessages::zvFehler(TextUebersetzen("Fehler bei Dateneingabe. Datensatz evtl. schon vorhanden."));
    } else {
        wie = 1;
        if (anlass == TSpeicherAnlass::Start) SetModalResult(mrOk);
        else if (anlass == TSpeicherAnlass::Beenden) SetModalResult(mrCancel);
    }

    // 23.-24. Station file (only for a header that has its number), then the evaluation
    // rows of the refilled record (after a failure refilled without writing).
    SchreibeStationsDatei(dbContestKopf.getRecKopf());
    if (!ok) TContestFkt::InitContestRec(ContestRec, dbContestKopf, contesttyp, false);
    ZeigeAuswertung();
}

bool TEingContestStd::SchreibeStationsDatei(const TContestKopf& kopf) {
    if (contesttyp != 'b' && contesttyp != 'j' && contesttyp != 'v') return true;
    if (kopf.Nummer <= 0) return true;
    std::vector<std::string> zeilen = memogroupzusatz3->Lines().Lines();
    while (!zeilen.empty() && zeilen.back().empty()) zeilen.pop_back();
    if (zeilen.empty()) return true;
    std::string fehler;
    if (::SchreibeStationsDatei(contesttyp, kopf.Nummer, zeilen, stationsKodierung, fehler)) return true;
    ToMessages::zvFehler(TextUebersetzen("Die Stationsdatei konnte nicht geschrieben werden:") + " " +
                         StationsDateiName(contesttyp, kopf.Nummer) + " (" + fehler + ")");
    return false;
}

void TEingContestStd::NeuAuswertung() {
    // The header is written back only once it is stored: a new one has no row yet.
    TContestFkt::InitContestRec(ContestRec, dbContestKopf, contesttyp, wie != 0);
    ZeigeAuswertung();
}
