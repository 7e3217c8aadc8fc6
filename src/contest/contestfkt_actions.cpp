// The actions the main window and the log window start on a contest logbook: open its
// configuration dialog or its log window, make sure its tallies row exists, delete it,
// keep notes on it, show the rules of its contest and the maker's web page. Windows are
// reached through the installed contest windows (contestfenster.h), questions through
// the message dialogs, web pages and documents through the shell.
#include "contest/contestfkt.h"

#include "base/dates.h"
#include "base/fileobject.h"
#include "base/messages.h"
#include "base/strings.h"
#include "base/texttable.h"
#include "base/webservice.h"
#include "contest/catalogue.h"
#include "contest/contestfenster.h"
#include "contest/contesttable.h"
#include "contest/rulehelpers.h"
#include "platform/seams.h"
#include "store/datbase.h"
#include "store/setups.h"

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

namespace {

// The web pages of the organisers where the rules of their contests are published: the
// contest's own rules page where one is known, else the organiser's contest or home page.
// The national society's contest pages and its contest calendar (which carries the rules
// of the other organisers' contests) stand in for organisers without a page of their own.
constexpr const char* kDARC = "https://www.darc.de/der-club/referate/conteste/";
constexpr const char* kDARCKalender = "https://www.darc.de/der-club/referate/conteste/darc-contestkalender/";
constexpr const char* kAGCW = "https://www.agcw.de/";
constexpr const char* kVFDB = "https://www.vfdb.org/";

struct TRegelSeite {
    char typ;
    const char* adresse;
};

constexpr std::array<TRegelSeite, 62> kRegelSeiten = {{
    // Contests of the national society, its districts and its groups.
    {'1', "https://www.darc.de/der-club/referate/conteste/darc-10m-contest/"},
    {'u', "https://www.darc.de/der-club/referate/conteste/ausbildungscontest/ac-ausschreibung/"},
    {'W', kDARC}, {kTypC3, kDARC}, {'9', kDARC}, {'r', kDARC}, {kTypC6, kDARC}, {'X', kDARC}, {'t', kDARC},
    {kTypC8, kDARC}, {'V', kDARC}, {'B', kDARC}, {'G', kDARC}, {'R', kDARC}, {'h', kDARC}, {'T', kDARC},
    {'L', kDARC}, {'U', kDARC}, {'C', kDARC}, {'O', kDARC}, {'Q', kDARC}, {'K', kDARC}, {'a', kDARC},
    {'d', kDARC}, {'F', kDARC}, {'J', kDARC}, {'l', kDARC}, {'c', kDARC}, {'y', kDARC}, {'S', kDARC},
    {'e', kDARC},
    // Contests of clubs and groups without a rules page of their own.
    {'5', kDARCKalender}, {'P', kDARCKalender}, {'4', kDARCKalender}, {'i', kDARCKalender},
    {'p', kDARCKalender}, {'v', kDARCKalender},
    // The telegraphy and low-power clubs.
    {'q', kAGCW}, {'A', kAGCW}, {'f', kAGCW}, {'s', kAGCW}, {'w', kAGCW}, {'8', kAGCW},
    {'D', "https://www.dtc-online.de/"}, {'6', "https://hsc.lima-city.de/"}, {'b', "https://www.qrpcc.de/"},
    // Other German clubs.
    {'Y', kVFDB}, {'o', kVFDB}, {'!', kVFDB}, {'7', "https://diplom-interessen-gruppe.info/"},
    {'E', "https://www.aatis.de/"}, {'Z', "https://www.iparc.de/"},
    // The meteor-scatter sprint on 2 m.
    {'j', "https://www.mmmonvhf.de/ctestinfo.php"},
    // International and foreign organisers.
    {kTypC7, "https://www.arrl.org/iaru-hf-championship"}, {kTypC2, "https://www.cqww.com/rules.htm"},
    {kTypC5, "https://www.cqwpx.com/rules.htm"}, {kTypC4, "https://www.eudx-contest.com/"},
    {'z', "https://www.uska.ch/"}, {'k', "https://www.qcwa.org/"}, {'H', "https://www.iarc.org/"},
    {'N', "https://nrau.net/nrau-contests/nrau-activity-contest-nac"}, {'.', "https://www.sral.fi/"},
}};

// The rules of these kinds are files of the contest folder, shown in the memo tool.
struct TRegelDatei {
    char typ;
    const char* datei;
};
constexpr std::array<TRegelDatei, 4> kRegelDateien = {{
    {'I', "kwnordseeR.rtf"}, {'2', "WNQACr.rtf"}, {'3', "WNCr.rtf"}, {'g', "ukwnordseer.rtf"}}};
// The file of kind 'n' and of any kind outside the catalogue.
constexpr const char* kRegelDateiSonst = "MVPR.RTF";
// The rules of the mobile contest are a document of the contest folder.
constexpr const char* kRegelnMobil = "AUSSCHREIBUNG MOBILTEST.pdf";

// Every kind of the catalogue has its rules in exactly one place: a web page, a file of
// the contest folder or the mobile contest's document.
constexpr bool regelnFuerJedeArt() {
    for (char typ : kContestArten) {
        int n = typ == 'm' || typ == 'n' ? 1 : 0;
        for (const TRegelDatei& d : kRegelDateien) n += d.typ == typ ? 1 : 0;
        for (const TRegelSeite& r : kRegelSeiten) n += r.typ == typ ? 1 : 0;
        if (n != 1) return false;
    }
    return true;
}
static_assert(regelnFuerJedeArt());

bool imKatalog(char typ) { return std::find(kContestArten.begin(), kContestArten.end(), typ) != kContestArten.end(); }

std::int16_t alsSmallInt(std::int64_t v) {
    return static_cast<std::int16_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int16_t>::min(),
                                                               std::numeric_limits<std::int16_t>::max()));
}

// The header reference: under SQLite the row reference is the header's number.
bool positioniere(TdbContest& dbContestKopf, std::int32_t Ref) { return dbContestKopf.reloadRef(Ref); }

} // namespace

std::int32_t TContestFkt::DoEingabeConteste(char ContestTyp, std::uint8_t ewie, bool ende, TdbContest& dbContestKopf,
                                            TdbContest& dbContestKopfZus) {
    if (ContestTyp == kKeinContest) return 0;
    return ContestFenster().ZeigeContestKonfiguration(ewie, ende, ContestTyp, dbContestKopf, dbContestKopfZus);
}

void TContestFkt::StarteContest(zv::vcl::TForm* VonForm, TContestRec* ContestRec, TdbContest& dbContestKopf,
                                TdbContest& dbContestKopfZus) {
    const TContestKopf kopf = dbContestKopf.getRecKopf();
    if (kopf.typ == kKeinContest) return;
    ContestFenster().StarteContestLogStd(VonForm, kopf.Nummer, ContestRec, dbContestKopf, dbContestKopfZus);
}

bool TContestFkt::TestKopfZus(std::int32_t Ref, TdbContest& dbContestKopf, TdbContest& dbContestKopfZus) {
    if (Ref > 0) positioniere(dbContestKopf, Ref);
    const std::int32_t nummer = dbContestKopf.getRecKopf().Nummer;
    if (dbContestKopfZus.FindeNr(nummer)) return true;
    dbContestKopfZus.Clear();
    TContestKopfZus zus = dbContestKopfZus.getRecKopfZus();
    zus.Nummer = nummer;
    dbContestKopfZus.setRec(zus);
    return dbContestKopfZus.Add(eDBAddStd);
}

void TContestFkt::LoescheContest(TdbContest& dbContestKopf, TdbContest& dbContestKopfZus, std::int32_t Ref) {
    // A header that cannot be found is not deleted: the questions would name another one.
    if (!positioniere(dbContestKopf, Ref)) return;
    if (!FrageLoeschen(dbContestKopf.getRecKopf().Name.str())) return;
    LoescheLogbuch(dbContestKopf, dbContestKopfZus, Ref);
}

bool TContestFkt::FrageLoeschen(const std::string& name) {
    const std::string ueberschrift = TextUebersetzen("Sicherheitsabfrage");
    return ToMessages::zvJaNeinFrage("", ueberschrift,
                                     TextUebersetzen("Logbuch ") + name + TextUebersetzen(" löschen?"), false) &&
           ToMessages::zvJaNeinFrage("", ueberschrift,
                                     TextUebersetzen("Komplettes Logbuch ") + name +
                                         TextUebersetzen(" unwiederbringlich löschen?"),
                                     false);
}

void TContestFkt::LoescheLogbuch(TdbContest& dbContestKopf, TdbContest& dbContestKopfZus, std::int32_t Ref) {
    if (!positioniere(dbContestKopf, Ref)) return;
    // A tallies table that cannot take the row would not let the logbook go whole either.
    if (!TestKopfZus(Ref, dbContestKopf, dbContestKopfZus)) return;
    const std::int32_t nummer = dbContestKopf.getRecKopf().Nummer;

    // The QSOs first; the logbook goes only when they are gone, so a failure never leaves
    // QSOs without their header.
    TdbTreiber* dummy = DBFkt().DummyTreiber;
    const bool offen = DatContest().Open({enumContest::eContestQSO}, nummer, eTreiberSQLite, dummy);
    bool leer = false;
    if (offen) {
        TdbContest log(enumContest::eContestQSO, nummer, eTreiberSQLite);
        log.LeereTabelle(false);
        leer = log.getDB() != nullptr && log.UsedRecs() == 0;
    }
    DatContest().Close({enumContest::eContestQSO}, false, eTreiberSQLite, dummy);
    if (!leer) return;

    if (dbContestKopfZus.FindeNr(nummer)) dbContestKopfZus.Loesche();
    if (positioniere(dbContestKopf, Ref)) dbContestKopf.Loesche();
    dbContestKopf.Erste(1, eDBLimit1);
}

void TContestFkt::ZeigeContestNotiz(const std::string& Dateiname, TdbContest& dbContestKopf,
                                    TdbContest& dbContestQSO) {
    TMemoAufruf memo;
    // The new line goes on top of what the file holds (kept in the file's own encoding).
    {
        TFileSS datei(Dateiname, eFileListe, false, false);
        datei.open();
        std::vector<std::string> zeilen;
        std::string s;
        while (datei.GetLn(s)) zeilen.push_back(s);
        const std::size_t alt = zeilen.size();
        zeilen.insert(zeilen.begin(), ToDates::TodayStringUTC("yyyy-mm-dd") + " " +
                                          ToDates::CurrentTimeStringUTC("hh:mm") + " " +
                                          ToStrings::PadCut(dbContestQSO.getRecQSO().CALL.view(), 10, true) + " > ");
        for (std::size_t i = 0; i < zeilen.size(); ++i) datei.SetLn(zeilen[i], i < alt ? static_cast<int>(i) : -1);
        // The file is replaced whole: a failed write leaves the old notes as they were. The
        // editor then shows the notes with the new line all the same, and its OK tells the
        // user once when the file still cannot be written, keeping what was typed.
        if (!datei.close(true)) memo.Inhalt = std::move(zeilen);
    }

    TContestKopf kopf = dbContestKopf.getRecKopf();
    TFensterPlatz platz;
    if (kopf.notizwidth > 0) {
        platz.gesetzt = true;
        platz.left = kopf.notizleft;
        platz.top = kopf.notiztop;
        platz.right = kopf.notizleft + kopf.notizwidth - 1;
        platz.bottom = kopf.notiztop + kopf.notizheight - 1;
    }
    memo.caption = TextUebersetzen("Notiz");
    memo.Dateiname = Dateiname;
    memo.MitSpeichern = true;
    memo.MitDrucken = true;
    // Typing goes on the new line, after its " > ".
    memo.CaretAmEndeDerErstenZeile = true;
    ContestFenster().EingabeMemo(memo, &platz);

    // Only a place the memo reported is kept; a memo that never showed reports none.
    if (!platz.gesetzt || platz.right < platz.left || platz.bottom < platz.top) return;
    kopf = dbContestKopf.getRecKopf();
    kopf.notizleft = alsSmallInt(platz.left);
    kopf.notiztop = alsSmallInt(platz.top);
    kopf.notizwidth = alsSmallInt(std::int64_t{platz.right} - platz.left + 1);
    kopf.notizheight = alsSmallInt(std::int64_t{platz.bottom} - platz.top + 1);
    dbContestKopf.setRec(kopf);
    dbContestKopf.Change(eDBChangeStd);
}

void TContestFkt::ZeigeContestRegeln(char contesttyp) {
    const std::string ordner = Setups().getDirs().DirContest;
    if (contesttyp == 'm') {
        zv::seams::shell().openDocument(ordner + kRegelnMobil);
        return;
    }
    const char* datei = nullptr;
    for (const TRegelDatei& d : kRegelDateien)
        if (d.typ == contesttyp) datei = d.datei;
    if (datei == nullptr && (contesttyp == 'n' || !imKatalog(contesttyp))) datei = kRegelDateiSonst;
    if (datei != nullptr) {
        TMemoAufruf memo;
        memo.caption = TextUebersetzen("Contestregeln");
        memo.Dateiname = ordner + datei;
        memo.MitSpeichern = true;
        memo.MitDrucken = true;
        ContestFenster().EingabeMemo(memo, nullptr);
        return;
    }
    for (const TRegelSeite& s : kRegelSeiten)
        if (s.typ == contesttyp) {
            OeffneAdresse(s.adresse);
            return;
        }
    // A kind without a page says so (every kind of the catalogue has its place above).
    ToMessages::zvHinweis(TextUebersetzen("Contestregeln"), "",
                          TextUebersetzen("Für diesen Contest ist keine Seite mit den Regeln bekannt."), false);
}

void TContestFkt::InfoFensterProgramme() { OeffneAdresse(Setups().DomainHTTPS(true, false)); }

void TContestFkt::AufrufInternet() { OeffneAdresse(Setups().DomainHTTPS(true, false)); }

bool TContestFkt::DLTeilnehmer(const TContestKopfZugriff& dbContestKopf) {
    return regelhilfe::DLTeilnehmer(dbContestKopf.getRecKopf());
}
