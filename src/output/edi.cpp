// The EDI (REG1TEST) writer: comment lines, the participant and station keys from the
// participant dialog, the claimed totals, the remarks and one record per QSO. The club,
// e-mail and station values of the dialog are kept for the next export in "editemp.txt".
#include "output/allerout.h"

#include "base/dates.h"
#include "base/messages.h"
#include "base/strings.h"
#include "base/texttable.h"
#include "contest/contestfkt.h"
#include "contest/contesttable.h"
#include "contest/rulehelpers.h"
#include "output/ausgabedatei.h"
#include "output/ausgabefenster.h"
#include "output/textformat.h"
#include "platform/atomicfile.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "store/setups.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>
#include <sstream>

using namespace ausgabe;

namespace {

// The head searches these entries as plain text, first hit wins: band text "10GHz" with item index
// 1 passes entry 13, which lacks "Mehrmann", and stops at "14  10GHz Mehrmann". Spelling and order
// therefore decide which section is preset.
const std::vector<std::string> kSektionen = {
    "01  144MHz Einmann",     "02  144MHz Mehrmann",    "03  432MHz Einmann",     "04  432MHz Mehrmann",
    "05  1,2GHz Einmann",     "06  1,2GHz Mehrmann",    "07  2,3GHz Einmann",     "08  2,3GHz Mehrmann",
    "09  3,4GHz Einmann",     "10  3,4GHz Mehrmann",    "11  5,7GHz Einmann",     "12  5,7GHz Mehrmann",
    "13  10GHz Einmann",      "14  10GHz Mehrmann",     "15  24GHz Einmann",      "16  24GHz Mehrmann",
    "17  47GHz Einmann",      "18  47GHz Mehrmann",     "19  76GHz Einmann",      "20  76GHz Mehrmann",
    "21/1  122GHz Einmann",   "22/1  122GHz Mehrmann",  "21/2  135GHz Einmann",   "22/2  135GHz Mehrmann",
    "23  245GHz Einmann",     "24  245GHz Mehrmann",    "25  >300GHz Einmann",    "26  >300GHz Mehrmann"};
// Indexes 2 and 3 are addressed by position when the category presets the band, so a new entry may
// only go behind them.
const std::vector<std::string> kBaender = {"50MHz",  "70MHz",  "145MHz", "435MHz", "1,3GHz", "2,3GHz",
                                           "3,4GHz", "5,7GHz", "10GHz",  "24GHz",  "47GHz",  "76GHz",
                                           "120GHz", "135GHz", "248GHz", ">300GHz"};

// Joined without a separator, so DirTemp() has to end with one. The head uses this path both to
// read the kept values and to replace them.
std::string TempDatei() { return Setups().DirTemp() + "editemp.txt"; }

// A report pair: characters 1 to 3 and the serial number of characters 4 to 7, which
// counts only as digits (three places at least); otherwise the number stays empty.
std::string RapportPaar(const std::string& t) {
    // Only a slash in last place is dropped: "599012/M" yields "012/" here and so "599;012", while
    // "5997/" becomes "599;007". A slash further forward makes the number non-numeric, and it is
    // left empty.
    std::string nr = Teil(t, 4, 4);
    if (!nr.empty() && nr.back() == '/') nr.pop_back();
    nr = Trim(nr);
    if (nr.empty() || !NurZiffern(nr))
        nr.clear();
    else if (nr.size() < 3)
        nr = std::string(3 - nr.size(), '0') + nr;
    // The semicolon is written even without a number, so the record keeps its field count.
    return Teil(t, 1, 3) + ";" + nr;
}

// The comparison is exact, upper case included; any other text, also an empty mode, gets "0".
std::string ModeCode(const std::string& m) {
    if (m == "SSB") return "1";
    if (m == "CW") return "2";
    if (m == "AM") return "5";
    if (m == "FM") return "6";
    if (m == "RTTY") return "7";
    return "0";
}

std::string Datum8(std::int32_t d) { return ToDates::DateToDateString(d, "yyyymmdd"); }

} // namespace

// Presets are layered, later ones winning: own data and log head, category, values of the last
// export, then the caller's texts for typ '0'. The user's answer comes before the first StrOut, so
// a cancelled dialog leaves no partial head. qsoZeilen and pktges must be counted beforehand,
// because the claims stand ahead of the records.
bool TAlleRout::Liste_DruckeKopf_EDI(const TContestRec& rec, const TContestKopf& kopf, const TContestKopfZus& zus,
                                     TdbContest& db,
                                     const std::string& edoktext, const std::string& ebandtext,
                                     const std::string& epwrtext, const std::string& etrxtext,
                                     const std::string& eanttext, std::uint8_t eeinmannitemindex,
                                     std::int32_t qsoZeilen) {
    const char typ = kopf.typ;
    // 1. Entities, squares and the farthest QSO.
    std::set<std::string> dxcc, loc;
    // Starting at 0 with a strict comparison, a QSO worth nothing never becomes the farthest, and
    // the first of several equal ones stays.
    std::int32_t best = 0;
    std::string odx;
    JederQSO(db, [&](const TContLog& q) {
        if (q.ZuBand != '\0' || regelhilfe::AufKeinemContestBand(rec, q)) return;
        if (!q.DXCC.empty()) dxcc.insert(q.DXCC.str());
        // Squares are told apart by four characters: JO62QM and JO62AB count once.
        if (!q.LOC.empty()) loc.insert(Teil(q.LOC.view(), 1, 4));
        // For typ '0' the farthest QSO is the one with the most points, otherwise the one with the
        // most kilometres.
        const std::int32_t mass = typ == '0' ? q.Pkt : q.km;
        if (mass > best) {
            best = mass;
            odx = q.CALL.str() + ";" + q.LOC.str() + ";" + std::to_string(mass);
        }
    });

    // 2.-5. The dialog's presets.
    ToSetupEigDaten& eig = *Setups().getEigDaten();
    TUhfTeilnehmerDaten d;
    d.sektionen = typ == '8' ? std::vector<std::string>{"A", "B", "C"} : kSektionen;
    for (std::string& s : d.sektionen)
        if (typ != '8') s += '\t';
    d.baender = kBaender;
    d.caption = rec.Progname;
    d.pcall = kopf.Call.str();
    // The locator of the log head wins; the station's own one fills in only when the head has
    // none.
    d.ploc = kopf.MLOC.empty() ? eig.EigLoc.str() : kopf.MLOC.str();
    d.rname = eig.Name_;
    TeileAmBlank(eig.VOrt.str(), d.rpoco, d.rcity);
    d.padr2 = eig.VOrt.str();
    d.padr1 = d.radr1 = eig.VStrasse.str();
    d.rcoun = eig.VLand.str();
    d.pclub2 = eig.VDOK.str();
    d.remail = eig.VEMail.str();
    // The range check guards the index into Kategorien; outside 1 to 20 no section or band is
    // preset from it.
    if (kopf.Teilnahmeart > 0 && kopf.Teilnahmeart <= 20) {
        const std::string kat = rec.Kategorien[kopf.Teilnahmeart].s;
        if (!kat.empty()) {
            d.psect = kat.substr(0, 1);
            // Both tests run, so a category naming both bands ends with the 70cm entry.
            if (kat.find("2m") != std::string::npos) d.pband = d.baender[2];
            if (kat.find("70cm") != std::string::npos) d.pband = d.baender[3];
        }
    }
    std::vector<std::string> letzte;
    // The lines are taken by position, in the order they are written at the end of this function.
    // Any count other than six discards them all, so a change to the list there has to be made
    // here too.
    if (ToStrings::LoadIntoStringsReadOnly(TempDatei(), letzte) && letzte.size() == 6) {
        d.pclub1 = letzte[0], d.pclub2 = letzte[1], d.remail = letzte[2];
        d.rpower = letzte[3], d.rtrx = letzte[4], d.rant = letzte[5];
    }
    if (typ == '0') {
        // These texts replace the presets even when empty; DruckeContestJob passes empty ones,
        // which clears what the last export left in these fields.
        d.pclub2 = edoktext, d.pband = ebandtext, d.rpower = epwrtext, d.rtrx = etrxtext, d.rant = eanttext;
        if (!ebandtext.empty()) {
            // The section entries are the format's own German values, never translated: the
            // untranslated word finds them whatever language the dialog shows.
            const std::string wort = eeinmannitemindex == 0 ? "Einmann" : "Mehrmann";
            for (const std::string& s : d.sektionen)
                if (s.find(ebandtext) != std::string::npos && s.find(wort) != std::string::npos) {
                    d.psect = s;
                    break;
                }
        }
    }
    // 6. The dialog; cancelled, the job writes no file.
    if (!AusgabeFenster().Uhfteilnehmer(d)) {
        // The false return travels through ListenLauf::Kopf to DruckeStdListe, which then writes
        // no records.
        Abgebrochen = true;
        return false;
    }
    if (typ == '0' && d.cspeichern) {
        // Works on a copy of the whole set-up, so the fields the dialog does not offer keep their
        // values.
        ToSetupEigDaten neu = eig;
        neu.VStrasse = d.radr1;
        neu.Name_ = d.rname;
        neu.VEMail = d.remail;
        // Puts the two halves made by TeileAmBlank back into the single place field.
        neu.VOrt = d.rpoco + " " + d.rcity;
        Setups().setEigDaten(neu);
    }

    // 7. Comments.
    auto aus = [&](const std::string& s) { StrOut(s, true, true); };
    const std::string web = Setups().DomainHTTPS(true, false);
    aus("[" + rec.Progname + "]");
    aus("This data was exported using TALVEX " + rec.Progname);
    aus("Call:" + kopf.Call.str());
    if (typ == '0') {
        aus("Locator:" + kopf.MLOC.str());
        aus("Band:" + kopf.Band.str());
    }
    aus("Logs generated on " + ToDates::TodayString("yyyy-mm-dd") + " " + ToDates::CurrentTimeStringLocal("hh:mm:ss"));
    aus("Copyright " + ToDates::TodayString("yyyy") + " TALVEX");
    aus("Support: email: support@rezarivo.example");
    aus("Homepage: " + web);

    // 8.-22. The format's keys.
    aus("[REG1TEST;1]");
    aus("TName=" + (typ == '0' ? kopf.Name.str() : rec.Druckcaption));
    const std::int32_t dv = kopf.DatumVon, db_ = kopf.DatumBis;
    // One missing date blanks both, so a half-open period is never written.
    aus(dv < 1 || db_ < 1 ? std::string("TDate=0;0") : "TDate=" + Datum8(dv) + ";" + Datum8(db_));
    aus("PCall=" + d.pcall);
    aus("PWWLo=" + d.ploc);
    aus("PExch=");
    aus("PAdr1=" + d.padr1);
    aus("PAdr2=" + d.padr2);
    aus("PSect=" + d.psect);
    aus("Wertungsgruppe=" + d.psect);
    aus("PBand=" + d.pband);
    // pclub1 is only the fallback for an empty pclub2.
    aus("PClub=" + (d.pclub2.empty() ? d.pclub1 : d.pclub2));
    aus("RName=" + d.rname);
    aus("RCall=" + kopf.Call.str());
    aus("RAdr1=" + d.radr1);
    aus("RAdr2=" + d.radr2);
    aus("RPoCo=" + d.rpoco);
    aus("RCity=" + d.rcity);
    aus("RCoun=" + d.rcoun);
    aus("RPhon=");
    aus("RHBBS=" + d.remail);
    aus("MOpe1=" + d.mope1);
    aus("MOpe2=" + d.mope2);
    aus("STXEq=" + kopf.TRX.str());
    aus("SPowe=" + d.rpower);
    aus("SRXEq=" + d.rtrx);
    aus("SAnte=" + d.rant);
    aus(typ == '0' ? "SAntH=" + std::to_string(kopf.HoeheGrund) + ";" + std::to_string(kopf.HoeheNN)
                   : std::string("SAntH=0;0"));
    // ZaehleZeilen counted with the same filter that later picks the records, duplicates included,
    // so this and the number in the QSORecords line match the lines that follow.
    aus("CQSOs=" + std::to_string(qsoZeilen) + ";1");
    aus("CQSOP=" + std::to_string(pktges));
    aus("CWWLs=" + std::to_string(loc.size()) + ";0;1");
    aus("CWWLB=0");
    aus("CExcs=0;0;1");
    aus("CExcB=");
    aus("CDXCs=" + std::to_string(dxcc.size()) + ";0;1");
    aus("CDXCB=0");
    // The claimed total score, as the score panel, the cover sheet and the other files
    // claim it; CQSOP above stays the points.
    aus("CToSc=" + ClaimedScore(rec, kopf, zus));
    aus("CODXC=" + odx);
    aus("[Remarks]");
    aus(d.rremarks);
    aus("[QSORecords;" + std::to_string(qsoZeilen) + "]");

    // 23. The values kept for the next export, replaced whole so that a failed write
    // leaves the last values.
    std::string inhalt;
    // An empty value still produces its line, which keeps the count at the six the reader insists
    // on.
    for (const std::string* s : {&d.pclub1, &d.pclub2, &d.remail, &d.rpower, &d.rtrx, &d.rant}) inhalt += *s + "\r\n";
    // A file that cannot be written is named with its folder and the system's reason.
    const std::filesystem::path temp = zv::paths::toFs(TempDatei());
    zv::files::ReplacementFile datei(temp);
    // Cleared so that an earlier, unrelated error is not reported as the reason; if the failing
    // step sets none, EIO stands in.
    errno = 0;
    const bool angelegt = datei.create();
    if (!angelegt || !datei.write(inhalt.data(), inhalt.size()) || !datei.commit()) {
        // Saved at once, since the path calls below may change errno.
        const int fehler = errno != 0 ? errno : EIO;
        std::error_code ec;
        const std::filesystem::path voll = std::filesystem::absolute(temp, ec).lexically_normal();
        // A lock refusal can explain only a failed create; after a failed write or commit the
        // system error is used.
        const std::string grund = !angelegt && datei.lockRefusal().refused()
                                      ? SperrenGrund(datei.lockRefusal())
                                      : zv::cp1252::fromUtf8(std::strerror(fehler));
        // The failure is only reported: the export itself does not depend on these values and goes
        // on.
        ToMessages::zvFehler(TextUebersetzen("Die Datei konnte nicht geschrieben werden") + ": " +
                             zv::paths::shown(zv::paths::fromFs(ec ? temp : voll)) + " (" + grund + ")");
    }
    return true;
}

// Builds one record of fifteen fields: the ninth is feld9, the eleventh the points, then three
// empty ones and the duplicate mark.
std::string TAlleRout::Liste_GetZeile_EDI(const TContestRec&, const TContestKopf& kopf, const TContLog& q) const {
    const char typ = kopf.typ;
    const std::string r = TContestFkt::GetRSTr(q);
    std::string feld9;
    if (typ == 'e') {
        feld9 = PadCut(q.DOK1.view(), 6) + PadCut(q.DOK2.view(), 2);
    } else if (const auto p = r.find('/'); p != std::string::npos && p + 1 < r.size()) {
        // The single character behind the first slash, which RapportPaar leaves out: "599012/M"
        // gives "M". A slash at the very end gives nothing.
        feld9 = r.substr(p + 1, 1);
    }
    const bool doppelt = q.istdoppelt != 0;
    // A duplicate stays in the file, with 0 points and a "D", so the record count still holds.
    // AlsDateiZeile has already zeroed both values for bands outside the contest.
    const std::int32_t punkte = doppelt ? 0 : typ == 'e' ? q.Pkt : q.km;
    return ToDates::DateToDateString(q.Datum, "yymmdd") + ";" + ToDates::TimeToTimeString(q.Zeit, "hhmm") + ";" +
           Trim(q.CALL.view()) + ";" + ModeCode(q.Mode.str()) + ";" + RapportPaar(TContestFkt::GetRSTs(q)) + ";" +
           RapportPaar(r) + ";" + feld9 + ";" + PadCut(q.LOC.view(), 6) + ";" + std::to_string(punkte) + ";;;;" +
           (doppelt ? "D" : "");
}
