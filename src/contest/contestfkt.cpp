/*
 * Joins and splits exchange texts at fixed positions, looks up list captions and pictures in a
 * constant table, and builds the rules record of a contest kind. For the record, InitContestRec
 * takes a copy of the header, BaueContestRec fills the record and may alter that copy, and the
 * copy then goes back into the table object and, on request, into the table. Nothing is kept here
 * between calls.
 */
#include "contest/contestfkt.h"

#include "base/dates.h"
#include "base/messages.h"
#include "base/texttable.h"
#include "contest/catalogue.h"
#include "store/connections.h"
#include "store/damagedfile.h"
#include "store/setups.h"

#include <algorithm>
#include <array>

namespace {

// typ is the search key; name is stored without the quotes that the lookup puts round it.
struct TListenEintrag {
    char typ;
    const char* name;
    const char* bild; // nullptr: no picture
};

// List name and picture of every kind that has them ('X' and 't' have none).
constexpr std::array<TListenEintrag, 66> kListe = {{
    {'V', "Mecklenburg-Vorpommern - Contest", "mvp.bmp"},
    {'B', "Baden - Württemberg Aktivität", "bwa.bmp"},
    {'H', "Holyland - Contest", "holyland.bmp"},
    {'D', "Deutschland Contest des DTC e.V.", "dtc.bmp"},
    {'q', "Handtastenparty", "agcw.bmp"},
    {'5', "Funkertag-QSO-Party", "party062005.bmp"},
    {'P', "Februar-QSO-Party", "party022005.bmp"},
    {'E', "Europatag der Schulstationen", "eutag.bmp"},
    {'F', "Aktivitätswettbewerb Franken", "franken.bmp"},
    {'J', "Hamburg Contest", "hamburg.bmp"},
    {'.', "STAYHOME Contest (COVID-19 RC-EVENT)", "Stayhome.bmp"},
    {'G', "Hessencontest", "hessen.bmp"},
    {'R', "Rheinland-Pfalz - Aktivitätsabende", "rheinlandpfalz.bmp"},
    {'h', "Rheinland-Pfalz - Aktivitätswoche", "rheinlandpfalz.bmp"},
    {'N', "Nordic Activity Contest", "nac.bmp"},
    {'S', "Aktivitätswettbewerbe H, S, W", "hsw.bmp"},
    {'T', "Thüringen-Contest", "thueringen.bmp"},
    {'L', "Kurzcontest Ruhrgebiet", "ruhrgebiet.bmp"},
    {'U', "Bayern-Ost-Contest", "boc.bmp"},
    {'I', "Kurzwellenaktivitätstag Nordsee", "nordsee.bmp"},
    {'l', "Aktivitätstag Nordsee", "nordsee.bmp"},
    {'g', "Nordsee-Contest UKW", "nordsee.bmp"},
    {'Z', "IPARC-Contest", "iparc.bmp"},
    {'C', "Brandenburg-Berlin-Contest", "bb.bmp"},
    {'O', "Aktivitätswochenende Schleswig-Holstein", "sh.bmp"},
    {'Q', "Schwabenkontest", "schwaben.bmp"},
    {'1', "DARC 10 m-Contest", "darclogo.bmp"},
    {'z', "Helvetia-Contest", "helvetia.bmp"},
    {'K', "Herbstcontest Köln-Aachen", "koelnaachen.bmp"},
    {'A', "Deutscher Telegraphie-Contest", "agcw.bmp"},
    {'f', "Happy New Year-Contest", "agcw.bmp"},
    {'s', "QRP/QRP-Party der AGCW", "agcw.bmp"},
    {'w', "AGCW-DL QRP Contest", "agcw.bmp"},
    {'i', "Naval-Contest", nullptr},
    {'j', "VEDudURO MS SPRINT CONTEST", "rovidaduvododu.rov"},
    {'Y', "VFDB-Contest", "vfdb.bmp"},
    {'!', "DLPX-Contest", "vfdb.bmp"},
    {kTypC7, "IARU Kurzwellen-Contest", "iaru.bmp"},
    {kTypC2, "CQ World-Wide DX Contest", "wwdx.bmp"},
    {kTypC3, "WAEDC-Contest", "waedc.bmp"},
    {kTypC5, "CQ World-Wide WPX Contest", "wpx.bmp"},
    {kTypC4, "EuropeanUnion DX Contest", "eudx.bmp"},
    {'o', "VFDB-Aktivitätstage", "vfdb.bmp"},
    {'2', "Westfalen Nord QRP Aktivitäts Contest", "westfalen-nord.bmp"},
    {'3', "Westfalen Nord Contest", "westfalen-nord.bmp"},
    {'c', "Westfalen Nord Aktivitätstag", "westfalen-nord.bmp"},
    {'y', "Westfalen Süd Aktivitätstag", "westfalen-sued.bmp"},
    {'4', "Party des Radio Telegraphy Club e.V.", "rtc.bmp"},
    {'6', "HSC-CW-Contest", "hsc.bmp"},
    {'v', " Military on the Air Aktivität der MRR", "MRR-Siegel.bmp"},
    {'7', "DIG-QSO-Party", "digparty.bmp"},
    {'8', "AGCW - VHF/UHF-Contest", "agcw.bmp"},
    {'9', "IARU-Region-1-Fieldday", "fieldday.bmp"},
    {'a', "Nordrhein-Aktivität", "nordrhein.bmp"},
    {'b', "Original-QRP-Contest", "qrpcc.bmp"},
    {'d', "SAAR-Contest", "saar.bmp"},
    {'e', "Nord-Contest", "nord.bmp"},
    {'k', "QCWA-Party", "qcwa.bmp"},
    {'m', "Großraum-Mobilwettbewerb 80m", "mobilsh.bmp"},
    {'n', "IBFD-Aktivitätstag", "ibfd.bmp"},
    {'p', "DSW-Kurzcontest", "dsw.bmp"},
    {'r', "YL-Party", "yllogo.bmp"},
    {kTypC6, "World Woman's Day", "womansday.bmp"},
    {'u', "DARC-Ausbildungs-Contest", "wag.bmp"},
    {'W', "Worked All Germany (WAG) Contest", "wag.bmp"},
    {kTypC8, "FUNK.TAG Kassel", "funktagkassel.bmp"},
}};

// Appends a part and cuts the text to the part's last position.
void anhaengen(std::string& s, std::string_view teil, std::size_t bis) {
    // bis limits the whole joined text, not the part: with 9 characters present and bis 11, a part
    // of 3 characters keeps its first 2.
    s.append(teil);
    // The size test matters because resize would otherwise fill a shorter text with NUL characters
    // up to bis.
    if (s.size() > bis) s.resize(bis);
}

// Characters von..bis (from 1) of s, as many as exist.
std::string_view stelle(std::string_view s, std::size_t von, std::size_t bis) {
    // A text that ends before von gives an empty part; without this test substr would throw as
    // soon as von - 1 lies beyond the end.
    if (s.size() < von) return {};
    // With 12 characters, von 10 and bis 11 give 2 characters from offset 9, while von 12 and bis
    // 13 give min(12, 13) - 11 = 1.
    return s.substr(von - 1, std::min(s.size(), bis) - (von - 1));
}

} // namespace

// SetRSTs reverses this only if the parts before the last filled one have their full width: "599"
// and "12" join to "59912", which splits back entirely into _wrsts.
std::string TContestFkt::GetRSTs(const TContLog& q) {
    std::string s(q._wrsts.view());
    anhaengen(s, q.wrstsZus.view(), 11);
    anhaengen(s, q.wrstsZus2.view(), 13);
    anhaengen(s, q.RSTs.view(), 20);
    return s;
}

std::string TContestFkt::GetRSTr(const TContLog& q) {
    std::string s(q._wrstr.view());
    anhaengen(s, q.wrstrZus.view(), 11);
    anhaengen(s, q.wrstrZus2.view(), 13);
    anhaengen(s, q.RSTr.view(), 20);
    // The fifth part exists only on the received side, and it starts at position 21 only when the
    // 20 positions before it are filled.
    anhaengen(s, q.wrstrZus3.view(), 24);
    return s;
}

// All four parts are assigned whatever the length, so old contents do not linger: "599001" goes to
// _wrsts and the other three receive an empty text.
void TContestFkt::SetRSTs(std::string_view s, TContLog& q) {
    q._wrsts = stelle(s, 1, 9);
    q.wrstsZus = stelle(s, 10, 11);
    q.wrstsZus2 = stelle(s, 12, 13);
    q.RSTs = stelle(s, 14, 20);
}

void TContestFkt::SetRSTr(std::string_view s, TContLog& q) {
    q._wrstr = stelle(s, 1, 9);
    q.wrstrZus = stelle(s, 10, 11);
    q.wrstrZus2 = stelle(s, 12, 13);
    q.RSTr = stelle(s, 14, 20);
    // A text of 22 characters leaves positions 21 and 22 for this part.
    q.wrstrZus3 = stelle(s, 21, 24);
}

// The search compares the exact character, so 'v' and 'V' are different kinds, and it ends at the
// first match; a second row with the same typ would have no effect.
void TContestFkt::GetListeCaptionLinksImg(char contesttyp, std::string& caption, std::string& img) {
    for (const TListenEintrag& e : kListe) {
        if (e.typ != contesttyp) continue;
        const std::string name = std::string("\"") + e.name + "\"";
        // The quotes are already on when the text goes to translation, and only this one kind is
        // translated.
        caption = contesttyp == kTypC7 ? TextUebersetzen(name) : name;
        // The null test has to come before both assignments, since a std::string cannot be built
        // from or extended by a null pointer.
        if (e.bild == nullptr)
            img.clear();
        else if (contesttyp == 'j')
            img = e.bild;
        else
            img = Setups().getDirs().DirContest + e.bild;
        return;
    }
}

void TContestFkt::InitTypCaptionTitelImg(char& contesttyp, std::string& caption, std::string& lcopyrightcaption,
                                         std::string& imgtitelcaption) {
    contesttyp = 'j';
    // The contest name at the end repeats the 'j' row of kListe by hand, so a rename has to change
    // both.
    caption = "Talvex Velmar REZARIVO Version 2012-1.0 VEDudURO MS SPRINT CONTEST";
    imgtitelcaption = "titel_rurizezirerovi";
    lcopyrightcaption = kRechteHinweis2012;
}

void TContestFkt::BaueContestRec(TContestRec& r, TContestKopf& kopf, char contesttyp, const TEigeneStation& eig,
                                 int utcBiasMinuten) {
    // The frame comes first so that the kind's block works on a prepared record and has the last
    // word on its values.
    ContestRecRahmen(r, utcBiasMinuten);
    if (const TKatalogEintrag* e = KatalogEintrag(contesttyp)) e->block(r, kopf, eig);
}

bool TContestFkt::InitContestRec(TContestRec& contestrec, TContestKopfZugriff& dbContestKopf, char contesttyp,
                                 bool mitchange) {
    // Working on a copy keeps the block's changes apart from the object's edit record while the
    // object is repositioned below.
    TContestKopf kopf = dbContestKopf.getRecKopf();
    BaueContestRec(contestrec, kopf, contesttyp, EigeneStationAusSetups(), ToDates::getZeitZoneVersatz());

    // Without mitchange this stays true, so the message and the false answer can only follow a
    // failed find or write.
    bool ok = true;
    // The find runs before the edit record is set, so a row it loads cannot replace the changed
    // header.
    if (mitchange) ok = dbContestKopf.FindByRef(kopf.Nummer);
    dbContestKopf.setRecKopf(kopf);
    // After a failed find the write is skipped, because the object may not stand on the row that
    // belongs to this header.
    if (mitchange && ok) ok = dbContestKopf.ChangeKopf();
    // A logbook file told damaged (with what the user can do) needs no word more.
    const TConnection log = SQLiteDriverListe().Connection(eTreiberTabUserContest);
    // The connection is tested before it is dereferenced; with no connection the damage counts as
    // not yet reported and the message appears.
    if (!ok && !(log && ToBeschaedigteDatei::Gemeldet(*log)))
        ToMessages::zvFehler(TextUebersetzen("Der Kopf des Contest-Logbuchs konnte nicht gespeichert werden."));
    return ok;
}
