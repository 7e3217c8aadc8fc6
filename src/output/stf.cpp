// The STF1 writer: header keywords (value from column 14), the QSO list, the end keyword.
#include "output/allerout.h"

#include "base/dates.h"
#include "base/filebase.h"
#include "base/globals.h"
#include "base/strings.h"
#include "contest/contestfkt.h"
#include "output/textformat.h"
#include "reference/bands.h"
#include "store/setups.h"

using namespace ausgabe;

// Writes the header through StrOut and ends by opening the QSO list, which Liste_DruckeEnde_STF
// closes after the lines built by Liste_GetZeile_STF. The claimed figures come from members such
// as qsoges, pktges and zcmultiges, so the totals must be in place before the call.
void TAlleRout::Liste_DruckeKopf_STF(const std::string& steilnahmeart, const TContestRec& rec,
                                     const TContestKopf& kopf, const TContestKopfZus& zus) {
    const ToSetupEigDaten& eig = *Setups().getEigDaten();
    const char typ = kopf.typ;
    auto aus = [&](const std::string& s) { StrOut(s, true, true); };
    aus("STF1");
    aus("#Data written \"" + ToDates::TodayString("yyyy-mm-dd") + "  " + ToDates::CurrentTimeStringLocal("hh:mm") + "\"");
    aus("#STF-Export generated with Talvex " + rec.Progname + " " + Setups().DomainHTTPS(true, false));
    aus("Header");
    if (typ == 'X')
        aus("Contest      DARC-XMAS");
    else if (typ == 't')
        aus("Contest      Ostercontest");
    else
        aus("Contest      " + Trim(kopf.Name.view()));
    // In SWL mode the station appears here under its SWL number, while Operators carries the call
    // in either mode.
    aus("MyCall       " + (rec.SWLMode ? eig.SWLNr : kopf.Call.str()));
    aus("Operators    " + Trim(kopf.Call.view()));
    std::string kategorie = steilnahmeart;
    // A category passed in wins; otherwise the number in the contest head picks it from
    // rec.Kategorien. The range test guards the index: outside 1 to 20 the keyword goes out
    // without a value.
    if (kategorie.empty() && kopf.Teilnahmeart >= 1 && kopf.Teilnahmeart <= 20)
        kategorie = rec.Kategorien[kopf.Teilnahmeart].s;
    aus("Category     " + kategorie);
    aus("MailAddress  " + Trim(eig.Name_));
    aus("MailAddress  " + Trim(eig.VStrasse.view()));
    std::string plz, ort;
    // VOrt holds postcode and town in one field; the town goes out first, then the postcode.
    TeileAmBlank(eig.VOrt.str(), plz, ort);
    aus("MailAddress  " + Trim(ort));
    aus("MailAddress  " + Trim(plz));
    aus("MailAddress  " + (eig.VLand.empty() ? std::string("Germany") : Trim(eig.VLand.view())));
    aus("EMail        " + Trim(eig.VEMail.view()));
    aus("ClaimedQSO   " + std::to_string(qsoges));
    // Type R counts in tenths of a point, so a pktges of 1234 is claimed as 123.4 points, with a
    // comma as the decimal sign.
    aus("ClaimedPts   " + (typ == 'R' ? ToStrings::Str(static_cast<Extended>(pktges) / 10, 5, 1, ',')
                                      : std::to_string(pktges)));
    if (rec.MultiSet.any()) {
        aus("ClaimedMult  " + std::to_string(zcmultiges));
        if (zcmulti2ges > 0) aus("ClaimedMult2 " + std::to_string(zcmulti2ges));
        if (zcmulti3ges > 0) aus("ClaimedMult3 " + std::to_string(zcmulti3ges));
    }
    if (typ != 'P') aus("ClaimedScore " + ClaimedScore(rec, kopf, zus));
    aus("Club");
    aus("Specific     " + kopf.DOK.str());
    if (typ == 'b' || typ == 'j') {
        std::string bemerkung;
        if (typ == 'b' && kopf.ODX == 3)
            bemerkung = "Im OQRPC habe ich auf dem 80/40/20m-Band mit einem individuellen Unikat teilgenommen.";
        else if (typ == 'b' && kopf.ODX == 2)
            bemerkung = "Im OQRPC habe ich auf dem 80/40/20m-Band mit einem von mir selbstgebauten Bausatz teilgenommen.";
        const std::vector<std::string> station = StationsDatei(typ, kopf.Nummer);
        if (station.empty()) {
            aus("");
        } else {
            // The equipment is a single header line, so the lines of the station file are strung
            // together with blanks. Only type b puts its remark in front.
            std::string z = typ == 'b' ? "Equipment    " + bemerkung + " " : std::string("Equipment    ");
            for (const std::string& s : station) z += " " + s;
            aus(z);
        }
    }
    aus("Power");
    std::string soap;
    // ODX changes its meaning with the type: a date for W, a choice such as 2 or 3 for b. The six
    // blanks fill the seven letters of Soapbox up to 13 characters, so the text starts at column
    // 14.
    if (typ == 'W' && kopf.ODX > 0) soap = "      Lic.Date: " + ToDates::DateToDateString(kopf.ODX, "yyyy-mm-dd");
    aus("Soapbox" + soap);
    aus("Soapbox");
    // Names the fields of a QSO line in their order, so a new field or layout has to be changed
    // here and in Liste_GetZeile_STF together. The tests below replace this default by type; J, G,
    // 1 and B name two fields per exchange because teil splits theirs at the slash.
    std::string order = "QsoOrder     Date Time Band Mode Call SRst Sent RRst Rcvd";
    if (typ == 'J' || typ == 'G' || typ == '1' || typ == 'B')
        order = "QsoOrder     Date Time Band Mode Call SRst Sent Sent2 RRst Rcvd Rcvd2";
    if (typ == 'X' || typ == 't') order = "QsoOrder     Date Time Band Mode Call SRst Sent RRst Rcvd Mult Mult2 Pts";
    if (typ == 'W')
        order = kopf.Teilnahmeart == 9 ? "QsoOrder     Date Time Call RRst Rcvd Band Mode Call2 RRst2 Rcvd2 Pts Mult"
                                       : "QsoOrder     Date Time Call SRst Sent RRst Rcvd Band Mode Pts Mult";
    if (typ == 'l') order = "QsoOrder     Date Time Band Mode Call SRst Sent Name QTH RRst Rcvd Name QTH";
    aus(order);
    aus("EndHeader");
    aus("");
    aus("QsoList");
}

// Builds the line of one QSO and leaves the printing to the caller. An empty date, band, mode,
// call or multiplier becomes a dash, so the fields after it keep their place in the QsoOrder.
std::string TAlleRout::Liste_GetZeile_STF(const TContestRec& rec, const TContestKopf& kopf, const TContLog& q) const {
    const char typ = kopf.typ;
    // The substitute is eight characters wide like yyyymmdd, which keeps the columns aligned.
    const std::string datum = q.Datum < 1 ? std::string("    -   ") : ToDates::DateToDateString(q.Datum, "yyyymmdd");
    const std::string zeit = ToDates::TimeToTimeString(q.Zeit, "hhmm");
    // The 6 cm band goes out as "5"; a QSO stored without a band as "-", as every empty
    // field of the line.
    std::string band = BandSpalte(q.Bandcode);
    if (Baender().Code2BandName(q.Bandcode, false) == "6 cm") band = "5   ";
    if (IstLeer(band)) band = FS("-", 4);
    std::string mode = q.Mode.str();
    if (IstLeer(mode)) mode = " - ";
    mode = FS(mode, 6);
    std::string call = q.CALL.str();
    if (IstLeer(call)) call = "-";
    const std::string callSpalte = PadCut(call, MaxCall);

    // Splits a report text into its first three characters and up to 17 more: "599001/AB" gives
    // the report 599 and the exchange 001/AB.
    auto teil = [&](const std::string& text, bool gesendet) {
        std::string rapport = Teil(text, 1, 3);
        if (IstLeer(rapport)) rapport = " - ";
        std::string aust = Teil(text, 4, 17);
        if (typ == 'X' || typ == 't') {
            const std::string geprueft = gesendet ? Setups().GetGlobCall(false, false) : call;
            // For X and t a purely numeric exchange is dropped when the station giving it has a
            // call starting with D: "015" from such a call ends as a dash, "F12" stays. The sent
            // side tests the call from the setup, the received side the call of the QSO.
            if (NurZiffern(Trim(aust)) && !geprueft.empty() && geprueft[0] == 'D') aust.clear();
        }
        // Must come before the slash handling, which reads aust[0] and recognises a missing
        // exchange by this dash.
        if (IstLeer(aust)) aust = " -" + std::string(15, ' ');
        // These types need two fields whatever was logged: "001/AB" becomes "001 AB", "/AB"
        // becomes "-   AB", "001" becomes "001 -", and a missing exchange gives two dashes.
        if (typ == 'J' || typ == 'G' || typ == 'B' || typ == '1') {
            if (aust[0] == '/')
                aust = "-   " + aust.substr(1);
            else if (const auto p = aust.find('/'); p != std::string::npos)
                aust[p] = ' ';
            else if (Trim(aust) == "-" || IstLeer(aust))
                aust = "-   -";
            else
                aust += " -";
        }
        std::string r = PadCut(rapport, 3) + " " + PadCut(aust, gesendet ? 17 : 22);
        if (typ == 'l') {
            std::string name, qth;
            if (gesendet) {
                // The sent name and place are the same for the whole log and are parted at the
                // first blank, so "Max Bad Ems" gives the name Max and the place Bad Ems. Without
                // a blank the text is all name.
                const std::string s = rec.sDrittRSTs.str();
                const auto p = s.find(' ');
                if (p != std::string::npos)
                    name = s.substr(0, p), qth = s.substr(p + 1);
                else if (!s.empty())
                    name = s, qth = "-";
                else
                    name = qth = "-";
            } else {
                // For this type Land holds the other station's name and place, parted by a
                // semicolon, which lets the name contain blanks.
                const std::string s = q.Land.str();
                const auto p = s.find(';');
                if (p != std::string::npos)
                    name = s.substr(0, p), qth = s.substr(p + 1);
                else if (!s.empty())
                    name = s, qth = "-";
                else
                    name = qth = "-";
            }
            r += " " + PadCut(name, 25) + " " + PadCut(qth, 25);
        }
        return r;
    };
    const std::string gesendet = teil(TContestFkt::GetRSTs(q), true);
    const std::string empfangen = teil(TContestFkt::GetRSTr(q), false);
    const std::string punkte = " " + Rechts(q.Pkt, 3) + "  ";
    auto strich = [&](const zvstring6& s, int b) { return FS(IstLeer(s.view()) ? std::string("-") : s.str(), b); };

    const std::string kopfteil = datum + " " + zeit + " ";
    if (typ == 'W') {
        // With Teilnahmeart 9 the line carries two calls, each followed by its own report: CALL
        // with the text from GetRSTs, Call2 with the one from GetRSTr.
        if (kopf.Teilnahmeart == 9)
            return kopfteil + callSpalte + " " + gesendet + " " + band + " " + mode + " " + FS(q.Call2.view(), 9) + " " +
                   empfangen + " " + punkte + " " + strich(q.CMulti, 6);
        return kopfteil + callSpalte + " " + gesendet + " " + empfangen + " " + band + " " + mode + " " + punkte + " " +
               strich(q.CMulti, 6);
    }
    const std::string anfang = kopfteil + band + " " + mode + " " + callSpalte + " ";
    if (typ == 'X' || typ == 't')
        return anfang + gesendet + " " + empfangen + " " + strich(q.CMulti, 9) + " " + strich(q.cmulti2, 5) + " " + punkte;
    // X, t and W have returned by now, so SWL mode changes the layout of the remaining types only.
    if (rec.SWLMode) return anfang + empfangen + " " + FS(q.Call2.view(), 9) + " " + gesendet;
    return anfang + gesendet + " " + empfangen;
}

// Closes the list that the header opened with QsoList, so it belongs after the last QSO line.
void TAlleRout::Liste_DruckeEnde_STF() { StrOut("EndQSOList", true, true); }
