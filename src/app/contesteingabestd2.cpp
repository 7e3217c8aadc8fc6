/*
 * Takes one stored QSO apart into the plain texts of the edit dialog and puts the edited texts
 * back into it. DatenInRec keeps two snapshots, the QSO in tempQSO and the shown texts in start_,
 * and DatenAusRec measures every change against them. While the window is open, CallChange writes
 * its lookups into the table's edit record, so the write-back begins from tempQSO instead. Init
 * has to come first, then DatenInRec, the window and DatenAusRec, which is the order Execute
 * keeps.
 */
#include "app/contesteingabestd2.h"

#include "app/contesteingabestd2form.h"
#include "app/contestlogctrl.h"
#include "base/dates.h"
#include "base/messages.h"
#include "base/strings.h"
#include "base/texttable.h"
#include "contest/contestfkt.h"
#include "contest/rulehelpers.h"
#include "reference/bands.h"
#include "reference/locator.h"

#include <cctype>
#include <cstring>

using namespace zv::vcl;

namespace {

constexpr std::string_view kDatumBild = "yyyy-mm-dd";
constexpr std::string_view kZeitBild = "hh:mm";

// Counts bytes; a shorter text comes back whole. With n = 6, "JO31AB12" gives "JO31AB".
std::string kurz(const std::string& s, std::size_t n) { return s.substr(0, std::min(n, s.size())); }

// The static inside the function is built on first use, so the hook can be set at any point of the
// start. It begins empty, which the form's button takes as no hook.
THolePrefixFunc& holePrefixHaken() {
    static THolePrefixFunc f;
    return f;
}

// Replaces parts 2 to 4 of a received exchange by the second call (or the call) as the
// contest kind keeps them there.
void ersetzeEmpfangsTeile(char typ, const TContLog& q, std::string& p2, std::string& p3, std::string& p4) {
    // Works on the split texts only; the exchange stored in the QSO stays as it is. For an edited
    // row DatenAusRec carries part 2 or part 3 back into Call2.
    switch (typ) {
    case '7': case 'p': case 'i': case 'k': case 'v': p2 = q.Call2.str(); break;
    case 'n':
        // Only the marker text in Call2 brings the call in here; with any other second call the
        // received part shows as stored.
        if (q.Call2.view() == "IBFD") p2 = q.CALL.str();
        break;
    case 'f': p3 = q.Call2.str(); break;
    case 'w': p4 = q.Call2.str(); break;
    default: break;
    }
}

bool rstGleich(const TContestEingabeStd2CtrlRec& a, const TContestEingabeStd2CtrlRec& b) {
    // One edited part makes the whole exchange count as edited. Both sides hold the texts as
    // shown, so a part that ersetzeEmpfangsTeile replaced still counts as untouched.
    return a.eRSTs1_s == b.eRSTs1_s && a.eRSTs2_s == b.eRSTs2_s && a.eRSTs3_s == b.eRSTs3_s &&
           a.eRSTs4_s == b.eRSTs4_s && a.eRSTr1_s == b.eRSTr1_s && a.eRSTr2_s == b.eRSTr2_s &&
           a.eRSTr3_s == b.eRSTr3_s && a.eRSTr4_s == b.eRSTr4_s;
}

std::string tabellenName(TdbContest& t) {
    TdbTreiber* db = t.getDB();
    return db && db->SqLiteTreiber ? db->SqLiteTreiber->TabelleName : std::string();
}

} // namespace

void SetzeHolePrefix(THolePrefixFunc f) { holePrefixHaken() = std::move(f); }
const THolePrefixFunc& HolePrefix() { return holePrefixHaken(); }

// ---- Teingcont2alle ----------------------------------------------------------------------

std::string Teingcont2alle::setRST(bool cw, std::string rst) {
    if (cw) {
        // A report shorter than two characters passes unchanged. "59" becomes "599" here, and "59
        // " becomes "599" in the next step.
        if (rst.size() == 2) rst += '9';
        if (rst.size() >= 3 && rst[2] == ' ') rst[2] = '9';
    } else if (rst.size() >= 3 && rst[2] == '9') {
        // The third character is blanked and not removed, so anything behind it keeps its place:
        // "599A" becomes "59 A".
        rst[2] = ' ';
    }
    return rst;
}

int Teingcont2alle::eFreq2Band(const std::vector<std::string>& bands, int gewaehlt, float& f) {
    const ToBaender& b = Baender();
    // From here on mhz is the normalised value, and the blank code stands both for a frequency on
    // no band and for no choice.
    double mhz = b.FreqGrenzen(f, false);
    const char code = b.Freq2Code(mhz);
    const char gewaehltCode =
        gewaehlt >= 0 && gewaehlt < static_cast<int>(bands.size()) ? b.BandName2Code(bands[gewaehlt]) : ' ';
    if (code == ' ') {
        // Without a usable choice there is no default to fall back on, and the normalised
        // frequency stays.
        if (gewaehltCode != ' ' && gewaehltCode != '\0') mhz = b.Code2Freq(gewaehltCode, '\0');
    } else if (code != gewaehltCode) {
        // With 7.05 MHz, choice 0 and the 40 m band at index 1, the loop stops at i = 1 and
        // answers 1. A band that is not in the list leaves the choice where it was, and the
        // frequency is kept.
        for (std::size_t i = 0; i < bands.size(); ++i)
            if (b.BandName2Code(bands[i]) == code) {
                gewaehlt = static_cast<int>(i);
                break;
            }
    }
    f = static_cast<float>(mhz);
    return gewaehlt;
}

float Teingcont2alle::BandGewaehlt(const std::string& band, float f) {
    const ToBaender& b = Baender();
    const char code = b.BandName2Code(band);
    // f is compared as it stands, without the normalising that eFreq2Band does, so it has to be in
    // megahertz already.
    if (b.Freq2Code(f) == code) return f;
    return static_cast<float>(b.Code2Freq(code, '\0'));
}

// ---- the controller ------------------------------------------------------------------------

void TContestEingabeStd2Ctrl::Init(TComponent* owner, const TContestRec& contestRec, TdbContest& qso,
                                   TdbContest& kopf, bool r2, bool r3, bool r4, TContLogAlle& contlogalle,
                                   TBerechnePunkteFunc punkte) {
    // The rules are copied, but the two tables and contlogalle are kept as addresses and must
    // outlive the dialog. The points function is called without a test in DatenAusRec, so it must
    // not be empty.
    aowner = owner;
    Contestrec = contestRec;
    dbQSO = &qso;
    dbContestKopf = &kopf;
    eRSTr2 = r2;
    eRSTr3 = r3;
    eRSTr4 = r4;
    ContLogAlle = &contlogalle;
    fBerechnePunkte = std::move(punkte);
}

// Without a header the answer '\0' matches none of the kind letters tested in this code.
char TContestEingabeStd2Ctrl::typ() const { return dbContestKopf ? dbContestKopf->getRecKopf().typ : '\0'; }

// Decides between prefix and DXCC for the caption, for the value shown and for the field written
// back. All of them must ask here, or a prefix would land in the DXCC field.
bool TContestEingabeStd2Ctrl::prefixArt() const { return Contestrec.MultiSet[1] || Contestrec.MultiSet[22]; }

bool TContestEingabeStd2Ctrl::ZeigtDXCC() const { return !prefixArt(); }

void TContestEingabeStd2Ctrl::DatenInRec(TContestEingabeStd2CtrlRec& R) {
    // This copy is taken before any call lookup; it is both the base of the write-back and the old
    // state it compares with.
    tempQSO = dbQSO->getRecQSO();
    const TContLog& q = tempQSO;
    R = TContestEingabeStd2CtrlRec{};
    R.mitdigital = regelhilfe::HatDigitalModus(Contestrec);
    // Without digital modes the text stays empty, which DatenAusRec reads as no mode typed.
    if (R.mitdigital) R.emode_s = q.Mode.str();
    R.eRSTr2_v = eRSTr2;
    R.eRSTr3_v = eRSTr3;
    R.eRSTr4_v = eRSTr4;
    R.lnummer_s = TextUebersetzen("Nummer") + ":   " + std::to_string(q.wagNummer);
    R.eCall_s = q.CALL.str();
    R.eCall2_s = q.Call2.str();
    R.eCall2_v = R.lcall2_v = Contestrec.SWLMode;

    const bool swl = Contestrec.SWLMode;
    std::string s1, s2, s3, s4;
    TContLogAlle::ZerlegeRST(TContestFkt::GetRSTs(q), s1, s2, s3, s4);
    // Listener mode crosses the rows: the QSO's sent parts go into the RSTr fields and its
    // received parts into the RSTs fields. DatenAusRec swaps them back.
    if (swl) {
        R.eRSTr1_s = s1, R.eRSTr2_s = s2, R.eRSTr3_s = s3, R.eRSTr4_s = s4;
        R.lerstr_s = "RST2";
    } else {
        R.eRSTs1_s = s1, R.eRSTs2_s = s2, R.eRSTs3_s = s3, R.eRSTs4_s = s4;
        R.lerstr_s = "RSTr";
    }
    TContLogAlle::ZerlegeRST(TContestFkt::GetRSTr(q), s1, s2, s3, s4);
    if (swl) {
        R.eRSTs1_s = s1, R.eRSTs2_s = s2, R.eRSTs3_s = s3, R.eRSTs4_s = s4;
    } else {
        ersetzeEmpfangsTeile(typ(), q, s2, s3, s4);
        R.eRSTr1_s = s1, R.eRSTr2_s = s2, R.eRSTr3_s = s3, R.eRSTr4_s = s4;
    }
    R.eFreq_si = q.freq;

    const ToBaender& b = Baender();
    // The arrays are read from place 1, and empty places are skipped, so the list index is taken
    // from the list's size and not from i. Modes at places 1 and 3 get the indices 0 and 1. A mode
    // or band that is not in the list shows choice 0, yet the stored one stays until the user
    // moves the choice.
    for (int i = 1; i <= 100; ++i) {
        if (!Contestrec.ModeArray[i].empty()) {
            R.mode_ts.push_back(Contestrec.ModeArray[i]);
            if (Contestrec.ModeArray[i] == q.Mode.view()) R.mode_i = static_cast<int>(R.mode_ts.size()) - 1;
        }
        if (Contestrec.BandArray[i] != '\0') {
            R.band_ts.push_back(b.Code2BandName(Contestrec.BandArray[i], false));
            if (R.band_ts.back() == b.Code2BandName(q.Bandcode, false))
                R.band_i = static_cast<int>(R.band_ts.size()) - 1;
        }
    }
    // A missing date or time shows empty (and stays as stored unless typed in).
    R.eDatum_s = q.Datum > 0 ? std::string(ToDates::DateToDateString(q.Datum, kDatumBild)) : std::string();
    // Zero is midnight and a real time, so it is shown, while a date of 0 counts as missing.
    R.ezeit_s = q.Zeit >= 0 ? std::string(ToDates::TimeToTimeString(q.Zeit, kZeitBild)) : std::string();
    R.eQSLw_c = q.qsls;
    R.eqslr_c = q.QSLr;
    if (prefixArt()) {
        R.eMulti_s = q.Prefix.str();
        R.lemulti_s = TextUebersetzen("Präfix");
    } else {
        R.eMulti_s = q.DXCC.str();
        R.lemulti_s = TextUebersetzen("DXCC");
    }
    const std::string land = q.Land.str();
    // Land carries name and QTH in one text, split at the first semicolon. "OP;BONN" gives OP and
    // BONN; "BONN" alone is all QTH.
    const std::size_t semi = land.find(';');
    R.eName_s = semi == std::string::npos ? std::string() : land.substr(0, semi);
    R.eQTH_s = semi == std::string::npos ? land : land.substr(semi + 1);
    // Must stay the last step: a field filled after it would look edited by the user.
    start_ = R;
}

void TContestEingabeStd2Ctrl::CallChange(TContestEingabeStd2CtrlRec& R) {
    // The lookup works on the table's edit record, so the call goes in there and the results are
    // read back from there. Of R only eCall_s is read, which lets the form pass an otherwise empty
    // record.
    TContLog q = dbQSO->getRecQSO();
    q.CALL = kurz(R.eCall_s, 12);
    dbQSO->setRec(q);
    (void)ContLogAlle->GetWerteStd(*dbQSO, *dbContestKopf, Contestrec, fBerechnePunkte);
    q = dbQSO->getRecQSO();
    if (prefixArt()) {
        R.eMulti_s = q.Prefix.str();
        R.lemulti_s = TextUebersetzen("Präfix");
    } else {
        R.eMulti_s = q.DXCC.str();
        R.lemulti_s = TextUebersetzen("DXCC");
    }
}

bool TContestEingabeStd2Ctrl::DatumLesbar(const std::string& s) const {
    // The untouched text passes without being parsed, so a QSO stored without a date can still be
    // closed.
    return s == start_.eDatum_s || ToDates::EingabeDatum(s) > 0;
}

bool TContestEingabeStd2Ctrl::ZeitLesbar(const std::string& s) const {
    return s == start_.ezeit_s || ToDates::EingabeZeit(s) >= 0;
}

std::string TContestEingabeStd2Ctrl::DatumGezeigt(const std::string& s) const {
    // Completing the untouched text could make it differ from start_, and DatenAusRec would then
    // take it as edited.
    return s == start_.eDatum_s ? s : ToDates::VervollstaendigtesDatum(s);
}

std::string TContestEingabeStd2Ctrl::ZeitGezeigt(const std::string& s) const {
    // A stored 12:34:56 shows as 12:34; as long as that text stands, the 56 seconds are not lost.
    return s == start_.ezeit_s ? s : ToDates::VervollstaendigteZeit(s);
}

bool TContestEingabeStd2Ctrl::DatenAusRec(const TContestEingabeStd2CtrlRec& R) {
    const bool swl = Contestrec.SWLMode;
    const char kind = typ();
    const TContLog& alt = tempQSO;
    // The write-back starts from the QSO as stored; the call lookups of the open dialog
    // only served the display.
    TContLog q = alt;
    // Compared after the cut: the form accepts 14 characters, but only the first 12 are stored.
    const bool callNeu = kurz(R.eCall_s, 12) != alt.CALL.view();
    const bool rstNeu = !rstGleich(R, start_);

    q.CALL = kurz(R.eCall_s, 12);
    q.Call2 = kurz(R.eCall2_s, 12);
    // The rows as sent and received parts (crosswise in listener mode).
    const std::string* gesendet[4] = {&R.eRSTs1_s, &R.eRSTs2_s, &R.eRSTs3_s, &R.eRSTs4_s};
    const std::string* empfangen[4] = {&R.eRSTr1_s, &R.eRSTr2_s, &R.eRSTr3_s, &R.eRSTr4_s};
    // Swaps only the pointers. From here on both arrays follow the QSO's meaning of sent and
    // received, whatever row the text stood in.
    if (swl) std::swap(gesendet, empfangen);
    // Unedited texts must not be joined again, because a received part on show may be Call2 and
    // not the stored exchange.
    if (rstNeu) {
        TContestFkt::SetRSTs(TContLogAlle::ErstelleRST(*gesendet[0], *gesendet[1], *gesendet[2], *gesendet[3]), q);
        TContestFkt::SetRSTr(
            TContLogAlle::ErstelleRST(*empfangen[0], *empfangen[1], *empfangen[2], *empfangen[3]), q);
        if (!swl) {
            // The way back from ersetzeEmpfangsTeile: these kinds keep received part 2 in Call2,
            // kind f keeps part 3 there. It replaces what eCall2_s gave above.
            if (std::string_view("7npikv").find(kind) != std::string_view::npos)
                q.Call2 = kurz(*empfangen[1], 12);
            else if (kind == 'f')
                q.Call2 = kurz(*empfangen[2], 12);
        }
    }

    // Prefix, DXCC, continent and WAE of a new call.
    if (callNeu) {
        // Runs before the received parts are worked through, so that their values are written over
        // the looked-up ones.
        dbQSO->setRec(q);
        (void)ContLogAlle->GetWerteStd(*dbQSO, *dbContestKopf, Contestrec, fBerechnePunkte);
        q = dbQSO->getRecQSO();
    }

    // What the received parts 2 to 4 fill beyond the exchange text.
    if (rstNeu || callNeu) {
        // The rule for part n is arten[n - 2] and its text is empfangen[n - 1]: part 3 takes
        // DrittRSTr and empfangen[2]. A new call alone also comes through here, since rule 4
        // depends on the call.
        const std::int32_t arten[] = {Contestrec.ZweitRSTr, Contestrec.DrittRSTr, Contestrec.ViertRSTr};
        for (int n = 2; n <= 4; ++n) {
            const std::string& t = *empfangen[n - 1];
            switch (arten[n - 2]) {
            case 4:
                if (!TContLogAlle::IstDLCall(q.CALL.view(), *dbContestKopf)) break;
                if (TContLogAlle::DOKok(t, *dbContestKopf)) {
                    if (t.size() == 3 && t[0] == 'J' && std::isdigit(static_cast<unsigned char>(t[1]))) {
                        ToMessages::zvAchtung(ToMessages::caUngueltig(), TextUebersetzen("Fehler bei DOK-Angabe"));
                    } else {
                        // The first six characters go to DOK1, the next two to DOK2: "ABCDEFGH" is
                        // kept as "ABCDEF" and "GH".
                        q.DOK1 = kurz(t, 6);
                        q.DOK2 = t.size() > 6 ? t.substr(6, 2) : std::string();
                    }
                } else {
                    q.DOK1 = "";
                    q.DOK2 = "";
                }
                break;
            case 5:
            case 6:
                if (t.size() < 4) break;
                if (ToLocator::CheckLocPrim(t)) {
                    q.LOC = kurz(t, 6);
                    // Measured from the cut locator, so that km belongs to the LOC that is stored.
                    q.km = TContLogAlle::GetContEntf(q.LOC.view());
                    if (kind == 'J' && q.Bandcode != 'k' && q.Bandcode != 'l') {
                        q.LOC = "";
                        q.km = 0;
                    }
                } else {
                    ToMessages::zvKeinLocator(t);
                    q.km = 0;
                }
                break;
            case 8:
            case 17:
                q.DOK1 = kurz(t, 6);
                q.DOK2 = t.size() > 6 ? t.substr(6, 2) : std::string();
                break;
            case 12: q.WAZ_USStaat = kurz(TContLogAlle::USStaatok(t), 2); break;
            case 15:
                // A blank part keeps the value the QSO has by now, which may come from the lookup
                // of a new call.
                if (!ToStrings::trim(kurz(t, 2)).empty()) q.WAZ_USStaat = kurz(t, 2);
                break;
            // A listener log's Call2 is the second call, never the member number.
            case 16:
                if (!swl && !ToStrings::trim(kurz(t, 4)).empty()) q.Call2 = kurz(t, 4);
                break;
            case 19:
                if (!swl && !ToStrings::trim(kurz(t, 6)).empty()) q.Call2 = kurz(t, 6);
                break;
            default: break;
            }
        }
    }

    // The typed mode comes second and wins over the list. With both left alone the stored mode
    // stays.
    if (R.modeGewaehlt) q.Mode = kurz(R.mode_tss, 6);
    if (!R.emode_s.empty()) q.Mode = kurz(R.emode_s, 6);
    // The results are not tested here. The form's close query has let only readable texts through;
    // a caller without the form has to ask DatumLesbar and ZeitLesbar first.
    if (R.eDatum_s != start_.eDatum_s) q.Datum = ToDates::EingabeDatum(R.eDatum_s);
    if (R.ezeit_s != start_.ezeit_s) q.Zeit = ToDates::EingabeZeit(R.ezeit_s);
    q.qsls = R.eQSLw_c;
    q.QSLr = R.eqslr_c;
    // The user's entry wins over the lookup.
    if (prefixArt())
        q.Prefix = kurz(R.eMulti_s, 6);
    else
        q.DXCC = kurz(R.eMulti_s, 6);
    if (R.bandGewaehlt) q.Bandcode = Baender().BandName2Code(R.band_tss);

    dosetze = false;
    // The mark was set for the old call. It is cleared before the record goes to the scoring
    // below.
    if (callNeu && q.istdoppelt) {
        q.istdoppelt = 0;
        dosetze = true;
    }
    // The points function reads the QSO from the edit record, so q must be there before the call.
    dbQSO->setRec(q);
    q.Pkt = static_cast<std::uint16_t>(fBerechnePunkte(Contestrec, *dbContestKopf, *dbQSO, nullptr, nullptr, nullptr));

    const TMenge256& m = Contestrec.MultiSet;
    // Joined before comparing, so only the DOK text as a whole decides.
    const std::string dokAlt = kurz(alt.DOK1.str() + alt.DOK2.str(), 8);
    const std::string dokNeu = kurz(q.DOK1.str() + q.DOK2.str(), 8);
    // A changed value counts only where a rule using it is on: a new DXCC sets the flag with rule
    // 2 or 14, but not by itself with both off. Received exchange, band and mode count under all
    // rules, and the kinds in the last test set the flag even when nothing changed.
    if ((callNeu && (m[10] || m[1])) || (q.DXCC.view() != alt.DXCC.view() && (m[2] || m[14])) ||
        (q.WAZ_USStaat.view() != alt.WAZ_USStaat.view() && (m[12] || m[15])) ||
        (q.Call2.view() != alt.Call2.view() && (m[16] || m[19])) || (q.LOC.view() != alt.LOC.view() && (m[5] || m[6])) ||
        ((m[4] || m[8] || m[17]) && dokNeu != dokAlt) || ((m[1] || m[22]) && q.Prefix.view() != alt.Prefix.view()) ||
        TContestFkt::GetRSTr(q) != TContestFkt::GetRSTr(alt) || q.Bandcode != alt.Bandcode ||
        q.Mode.view() != alt.Mode.view() || std::string_view("7npfk").find(kind) != std::string_view::npos)
        dosetze = true;
    // Another time may make the QSO the first of its station or of a value: the log is put
    // in order and counted anew.
    if (q.Datum != alt.Datum || q.Zeit != alt.Zeit) dosetze = true;

    // Joined only after an edit, because an untouched "BONN" would otherwise be stored as ";BONN".
    // The limit of 25 covers name, semicolon and QTH together.
    if (R.eName_s != start_.eName_s || R.eQTH_s != start_.eQTH_s) q.Land = kurz(R.eName_s + ";" + R.eQTH_s, 25);
    if (R.freqGeaendert) q.freq = R.eFreq_si;

    // Nothing to write when the QSO came back as it was.
    if (std::memcmp(&q, &alt, sizeof q) == 0) {
        dbQSO->setRec(q);
        return true;
    }
    dbQSO->setRec(q);
    if (!dbQSO->Change()) {
        // The edit record gets the old QSO back and the flag is withdrawn, so nobody recounts for
        // a change that was not stored.
        dbQSO->setRec(alt);
        dosetze = false;
        ToMessages::zvFehler(TextUebersetzen("Das QSO konnte nicht gespeichert werden.") + " (" +
                             tabellenName(*dbQSO) + ")");
        return false;
    }
    return true;
}

bool TContestEingabeStd2Ctrl::Execute() {
    dosetze = false;
    auto form = CreateForm<TContestEingabeStd2Form>(aowner, *this);
    TContestEingabeStd2CtrlRec R;
    // Has to run before the window opens, since the date and time checks of the form compare with
    // start_.
    DatenInRec(R);
    form->DatenInForm(R);
    // Every close writes back: Esc, the button and the window frame alike.
    form->ShowModal();
    // Goes into the same R, so a frequency the user left alone keeps the value DatenInRec put
    // there.
    form->DatenAusForm(R);
    return DatenAusRec(R);
}

bool BearbeiteQSOImDialog(TContestLogCtrl& ctrl, TComponent* owner, bool& dosetze) {
    TContestEingabeStd2Ctrl dialog;
    dialog.Init(owner, ctrl.ContestRec, *ctrl.dbContestQSO, ctrl.dbContestKopf, ctrl.modell.sichtbar(TFeld::eRSTr2),
                ctrl.modell.sichtbar(TFeld::eRSTr3), ctrl.modell.sichtbar(TFeld::eRSTr4), ctrl.contlogalle,
                ctrl.BerechnePunkte);
    const bool ok = dialog.Execute();
    // Written on failure too, so the caller's variable does not keep an older value.
    dosetze = ok && dialog.dosetze;
    return ok;
}
