/*
 * Reads and writes single fields of a logbook record whose byte layout depends on the project's
 * file type. A read goes through LogbuchGetFeldPrim, which picks the decoder for the layout and
 * formats the text; LogbuchGetFeld sits above it, turns a global field code into a position, fills
 * empty values from related fields and gives the packed layout its final shapes. A write goes
 * through LogbuchSetFeld to the writer of the layout, which edits a copy of the record and hands
 * it back with setRec. Fields that a packed project does not hold go to and come from the call
 * book instead.
 */
#include "logbook/fieldcodec.h"

#include "base/dates.h"
#include "base/fieldblock.h"
#include "base/strings.h"
#include "logbook/fieldformat.h"
#include "reference/bands.h"
#include "reference/callbook.h"
#include "reference/callsign.h"
#include "reference/modes.h"
#include "store/setups.h"

#include <cstring>
#include <memory>
#include <vector>

namespace {

// The caller's record wins over the one inside the QSO. The result points into the argument it
// came from, not to a copy, so it must not outlive it; null means that neither was given.
const TLogbuchVl* satz(IQSOObjekt* qso, const TLogbuchVl* rec) {
    if (rec) return rec;
    return qso ? &qso->getRecVo3() : nullptr;
}

// The used length of a packed block, -1 when the record claims one outside the block.
std::int32_t benutzt(const TLogbuchVl& r) {
    const std::int32_t n = r.LBLaenge;
    return n < 0 || n > kLBGroesse ? -1 : n;
}

std::string eintrag(const TLogbuchVl& r, std::uint8_t code) {
    const std::int32_t n = benutzt(r);
    // Code 0, an empty block and a bad length (-1) give the same empty text, so callers cannot
    // tell these cases apart.
    if (n <= 0 || code == 0) return {};
    return std::string(FeldBlockText(r.LB, n, code));
}

// Codes 57 and 58 belong here although callbuchWert and callbuchSetze have no case for them:
// callbuchLesen builds both from the note.
bool istCallbuchCode(int c) {
    return (c >= 23 && c <= 27) || (c >= 51 && c <= 58) || (c >= 79 && c <= 82);
}

// M1 to M6 sit at 51 to 56, M7 to M10 at 79 to 82. This switch and callbuchSetze must pair codes
// and fields alike, or a value would be read back under another code than it was written.
std::string callbuchWert(const TdbCallBase& cb, int c) {
    switch (c) {
    case 23: return cb.ExCall();
    case 24: return cb.DIG();
    case 25: return cb.AGCW();
    case 26: return cb.MF();
    case 27: return cb.CallBem();
    case 51: return cb.M1();
    case 52: return cb.M2();
    case 53: return cb.M3();
    case 54: return cb.M4();
    case 55: return cb.M5();
    case 56: return cb.M6();
    case 79: return cb.M7();
    case 80: return cb.M8();
    case 81: return cb.M9();
    case 82: return cb.M10();
    default: return {};
    }
}

// Applies the setter of the call-book field; false for a code without one.
bool callbuchSetze(TdbCallBase& cb, int c, const std::string& t) {
    switch (c) {
    case 23: cb.SetExCall(t); return true;
    case 24: cb.SetDIG(t); return true;
    case 25: cb.SetAGCW(t); return true;
    case 26: cb.SetMF(t); return true;
    case 27: cb.SetCallBem(t); return true;
    case 51: cb.SetM1(t); return true;
    case 52: cb.SetM2(t); return true;
    case 53: cb.SetM3(t); return true;
    case 54: cb.SetM4(t); return true;
    case 55: cb.SetM5(t); return true;
    case 56: cb.SetM6(t); return true;
    case 79: cb.SetM7(t); return true;
    case 80: cb.SetM8(t); return true;
    case 81: cb.SetM9(t); return true;
    case 82: cb.SetM10(t); return true;
    default: return false;
    }
}

// A call-book field of the QSO's call that the packed record does not hold.
std::string callbuchLesen(const TLogbuchVl& r, int c, TdbCall* dbCall, TdbCall* dbCallNotiz) {
    if (!istCallbuchCode(c)) return {};
    const std::string call = eintrag(r, 2);
    if (call.empty()) return {};
    const std::string basis = Prefixe().CallAusCall(call);
    // Code 57 is the note itself, 58 a flag: "C" when the note holds more than blanks, otherwise
    // empty. A dbCallNotiz passed in is read where it stands, without a lookup, so the caller must
    // have placed it on this call before.
    if (c == 57 || c == 58) {
        std::string notiz;
        if (dbCallNotiz) {
            notiz = dbCallNotiz->Notiz();
        } else {
            TdbCall tmp(eCallCBNotiz, eTreiberSQLite, eDBFlushNein);
            if (tmp.FindeCall(basis)) notiz = tmp.Notiz();
        }
        if (c == 57) return notiz;
        return ToStrings::trim(notiz).empty() ? std::string() : std::string("C");
    }
    if (dbCall) {
        // An object already on this call is reused, which saves a lookup when several fields of
        // one QSO are read in turn. For another call FindeCall runs on the caller's own object.
        if (dbCall->Call() != basis && !dbCall->FindeCall(basis)) return {};
        return callbuchWert(*dbCall, c);
    }
    TdbCall tmp(eCallCB, eTreiberSQLite, eDBFlushNein);
    if (!tmp.FindeCall(basis)) return {};
    return callbuchWert(tmp, c);
}

// With dbCall the value is set in the caller's object; no lookup and no Change happen here, so
// both are up to the caller. Without it the function opens the table, finds the base call and
// saves at once, provided the call exists and the code has a setter.
void callbuchSchreiben(const std::string& call, int c, const std::string& t, TdbCall* dbCall) {
    if (call.empty()) return;
    if (dbCall) {
        callbuchSetze(*dbCall, c, t);
        return;
    }
    // 57 and 58 have no setter, so they leave before a table is opened for nothing.
    if (!istCallbuchCode(c) || c == 57 || c == 58) return;
    TdbCall tmp(eCallCB, eTreiberSQLite, eDBFlushNein);
    if (tmp.FindeCall(Prefixe().CallAusCall(call)) && callbuchSetze(tmp, c, t)) tmp.Change(eDBChangeFast);
}

// ---- foreign rows ----------------------------------------------------------------

// Start (from 0) of column i in a row of fixed-width columns that begins at `basis`.
std::int32_t spaltenStart(const TLLogbuch& ll, int i, std::int32_t basis) {
    // Adds the widths of the columns before i. With widths 6 and 4 and basis 1, column 3 starts at
    // 1 + 6 + 4 = 11. The caller must keep i within the layout's columns.
    std::int32_t p = basis;
    for (int k = 1; k < i; ++k) p += ll.DBBlock[k - 1].anz;
    return p;
}

// The line of layouts 2 and 3: length byte, then the text; cut at the block.
std::string_view zeile(const TLogbuchVl& r) {
    // The cap keeps the view inside the block, of which the length byte itself takes one place.
    const std::int32_t n = std::min<std::int32_t>(r.LB[0], kLBGroesse - 1);
    return {reinterpret_cast<const char*>(r.LB + 1), static_cast<std::size_t>(n)};
}

// Part i (from 1) of a line split at sep; with `letzteDoppelt` a separator as the last
// character repeats the last part for the position after it.
std::string teil(std::string_view z, char sep, int i, bool letzteDoppelt) {
    if (i < 1) return {};
    std::vector<std::string_view> teile;
    std::size_t a = 0;
    for (;;) {
        const std::size_t e = z.find(sep, a);
        if (e == std::string_view::npos) {
            teile.push_back(z.substr(a));
            break;
        }
        teile.push_back(z.substr(a, e - a));
        a = e + 1;
    }
    const auto n = static_cast<int>(teile.size());
    if (i > n) return {};
    // "a;b;" splits into "a", "b" and an empty third part. With letzteDoppelt, position 3 gives
    // "b" again; without it, position 3 is empty.
    if (letzteDoppelt && i == n && n >= 2 && !z.empty() && z.back() == sep)
        return std::string(teile[static_cast<std::size_t>(n - 2)]);
    return std::string(teile[static_cast<std::size_t>(i - 1)]);
}

// The items of an import row: 50 texts [length][text] from the start of the block.
constexpr int kImportItems = 50;

// Walks from the front, since the place of an item depends on the lengths before it. A zero byte
// is an empty item and moves on by one. The result has 50 entries even when the row ends early;
// those not reached stay empty, so callers may index it without checking its size.
std::vector<std::string> importTexte(const TLogbuchVl& r) {
    std::vector<std::string> items(kImportItems);
    std::int32_t p = 0;
    for (auto& it : items) {
        if (p >= kLBGroesse) break;
        const std::int32_t L = r.LB[p];
        if (p + 1 + L > kLBGroesse) break; // an item past the block ends the row
        it.assign(reinterpret_cast<const char*>(r.LB + p + 1), static_cast<std::size_t>(L));
        p += 1 + L;
    }
    return items;
}

std::string spaltenText(const TLogbuchVl& r, const TLLogbuch& ll, int i) {
    if (i < 1 || i > 52) return {};
    const std::int32_t breite = ll.DBBlock[i - 1].anz;
    switch (ll.DateiTyp) {
    case 1: {
        // Columns of layout 1 start at byte 1 of the block, and schreibeSpalte uses the same
        // basis. A column that would run past the block reads empty instead of being cut.
        const std::int32_t p = spaltenStart(ll, i, 1);
        if (p + breite > kLBGroesse) return {};
        return ToStrings::dbStr(reinterpret_cast<const char*>(r.LB + p), static_cast<std::uint8_t>(breite));
    }
    case 3: {
        const std::string_view z = zeile(r);
        // The basis is 0 here because zeile has already dropped the length byte. The start is
        // checked first, since substr throws beyond the end; a column that begins inside a short
        // line yields what is left of it.
        const std::int32_t p = spaltenStart(ll, i, 0);
        if (p >= static_cast<std::int32_t>(z.size())) return {};
        return std::string(z.substr(static_cast<std::size_t>(p), static_cast<std::size_t>(breite)));
    }
    case 6: // a layout may name more positions than a row has items: those read empty
        return i <= kImportItems ? importTexte(r)[static_cast<std::size_t>(i - 1)] : std::string();
    default: return {};
    }
}

// Hour and minute from the columns named h and m of a foreign layout.
std::string zeitAusSpalten(const TProjektSicht& p, IQSOObjekt* qso, const TLogbuchVl* rec, enumLbWas was,
                           const char* h, const char* m) {
    const TLLogbuch& ll = p.LL();
    std::string sh, sm;
    bool d = false;
    std::int32_t dw = 0;
    for (int i = 1; i <= 52; ++i) {
        const std::string name = ll.DBBlock[i - 1].s.str();
        // If a name occurs twice in the layout, the later column wins.
        if (ToStrings::strEqual(name, h)) sh = LogbuchGetFeldPrim(&p, qso, i, {}, was, d, dw, rec);
        if (ToStrings::strEqual(name, m)) sm = LogbuchGetFeldPrim(&p, qso, i, {}, was, d, dw, rec);
    }
    sh = ToStrings::trim(sh);
    sm = ToStrings::trim(sm);
    // A single digit gets a leading zero: "9" and "5" give "09:05".
    if (sh.size() == 1) sh = "0" + sh;
    if (sm.size() == 1) sm = "0" + sm;
    return sh + ":" + sm;
}

// The project names that keep fewer items in an import row.
std::size_t importItems(const std::string& name) {
    static const char* const neun[] = {"Disketten", "Velmar Atlas", "VezaraZizudi"};
    static const char* const sechs[] = {"ZQ-RV", "Velmar Utilities", "Adresse doppelt", "Kestrun32",
                                        "Adresse-doppelt"};
    static const char* const zwei[] = {"Einschübe", "Ordner", "Hängeordner"};
    for (const char* n : neun)
        if (name == n) return 9;
    for (const char* n : sechs)
        if (name == n) return 6;
    for (const char* n : zwei)
        if (name == n) return 2;
    return 50;
}

// ---- writes ----------------------------------------------------------------------

void schreibeGepackt(const TProjektSicht& p, IQSOObjekt& qso, int c, const std::string& t, TdbCall* dbCall) {
    if (c < 1 || c > 255) return;
    const TLogbuchVl& aktuell = qso.getRecVo3();
    // Index 0 means the project has no place for this code, so the value goes to the call book
    // under the call stored in the packed record as code 2.
    if (p.GlobCNr2Internindex(static_cast<std::uint8_t>(c)) == 0) {
        callbuchSchreiben(eintrag(aktuell, 2), c, t, dbCall);
        return;
    }
    std::int32_t used = benutzt(aktuell);
    if (used < 0) return;
    // A block whose entries do not add up to its used length is left alone.
    if (!FeldBlockHeil(aktuell.LB, used)) return;
    // The entry is written into a copy: if FeldBlockSchreibe refuses, the function returns before
    // setRec and the QSO keeps its record. used goes in as the current length and is then stored
    // as the new one, so that LB and LBLaenge change together.
    auto kopie = std::make_unique<TLogbuchVl>(aktuell);
    const std::string_view text = std::string_view(t).substr(0, kLBTextMax);
    if (!FeldBlockSchreibe(kopie->LB, used, kLBGroesse, static_cast<std::uint8_t>(c), text)) return;
    kopie->LBLaenge = used;
    qso.setRec(*kopie);
}

// Puts the text into a fixed-capacity string of the older record.
template <std::size_t N>
void setzeText(zvstring<N>& z, const std::string& t) {
    z = std::string_view(t).substr(0, N);
}

// Sets one field of the older record by its index. The switch edits a local copy, which takes
// effect through setRec at the end. Indexes 44, 45 and 47 to 49 store no value and return false.
bool schreibeAlt(IQSOObjekt& qso, int i, const std::string& t) {
    TLogBuchK2000 r = qso.getRecK2000();
    bool ergebnis = true;
    // Single-character fields take the first character of the text; empty text stores a zero byte.
    const char erstes = t.empty() ? '\0' : t[0];
    switch (i) {
    case 1: setzeText(r.ksCall, t); break;
    case 2: r.ksDatum = ToDates::DateStringToDate(t, ToDates::DatumBildISO); break;
    case 3: r.ksUTCf = ToDates::TimeStringToTime(t, "hh:mm"); break;
    case 4: r.ksFreq1_r48 = DoubleZuReal48(ToStrings::Str2Double(t)); break;
    case 5: setzeText(r.ksMode, t); break;
    case 6: setzeText(r.ksRSTs, t); break;
    case 7: setzeText(r.ksRSTr, t); break;
    case 8: setzeText(r.ksName, t); break;
    case 10: setzeText(r.ksRemarks, t); break;
    case 11: r.ksUTCt = ToDates::TimeStringToTime(t, "hh:mm"); break;
    case 12: r.ksFreq2_r48 = DoubleZuReal48(ToStrings::Str2Double(t)); break;
    case 13: setzeText(r.ksSat, t); break;
    case 14: setzeText(r.ksMyPwr, t); break;
    case 15: setzeText(r.ksLOC, t); break;
    case 16: setzeText(r.ksMyAnt, t); break;
    case 17: setzeText(r.ksMyTRX, t); break;
    case 18: setzeText(r.ksDOK8, t); break;
    case 19: setzeText(r.ksSpecial, t); break;
    case 20: setzeText(r.ksEigLoc, t); break;
    case 21: setzeText(r.ksQTH, t); break;
    case 22: r.ksQSL_r = erstes; break;
    case 23: r.ksQSL_w = erstes; break;
    case 24: setzeText(r.ksDXCC, t); break;
    case 26: setzeText(r.ksState, t); break;
    case 27: setzeText(r.ksIOTANr, t); break;
    case 28: setzeText(r._amRSTWKD, t); break;
    case 29: setzeText(r.ksWAZ, t); break;
    case 30: setzeText(r.ksITU, t); break;
    case 31: setzeText(r.ksContinent, t); break;
    case 32: setzeText(r.ksWAE, t); break;
    case 46: setzeText(r.lcZus, t); break;
    case 50: setzeText(r.ksLocPref, t); break;
    case 51: r.selektiert = static_cast<std::uint8_t>(erstes); break;
    case 52: r.ksFestDXCC = erstes; break;
    case 53: setzeText(r.ksCountyKZ, t); break;
    case 44: case 45: case 47: case 48: case 49: ergebnis = false; break;
    default:
        // Index 33 is the first entry of the table: 35 picks codes[2], which is 23, and 38 picks
        // codes[5], which is 51. Without a dbCall, callbuchSchreiben looks the call up and saves
        // by itself.
        if (i >= 33 && i <= 43) {
            // AGCW, DIG, EXCALL, MF, call remark, M1..M6 of the call book
            static const int codes[] = {25, 24, 23, 26, 27, 51, 52, 53, 54, 55, 56};
            callbuchSchreiben(r.ksCall.str(), codes[i - 33], t, nullptr);
        }
        break;
    }
    qso.setRec(r);
    return ergebnis;
}

// Items have no fixed place, so changing one means unpacking the row, replacing the item and
// packing everything again.
bool schreibeImport(const TProjektSicht& p, IQSOObjekt& qso, int i, const std::string& roh) {
    if (i < 1 || i > kImportItems) return false;
    const std::string t = SpaltenWertKonvertieren(roh, p.LL(), i);
    auto r = std::make_unique<TLogbuchVl>(qso.getRecVo3());
    std::vector<std::string> items = importTexte(*r);
    // The length of an item is stored in one byte, hence the cut at 255.
    items[static_cast<std::size_t>(i - 1)] = t.substr(0, 255);
    const std::size_t anzahl = importItems(p.Name());
    // The new size is known before anything is cleared, so a row that does not fit is refused with
    // the record unchanged. Each item costs one byte more than its text: "AB" and an empty item
    // take 3 + 1 = 4 bytes.
    std::size_t laenge = 0;
    for (std::size_t k = 0; k < anzahl; ++k) laenge += items[k].size() + 1;
    if (laenge > static_cast<std::size_t>(kLBGroesse)) return false;
    // importTexte does not look at LBLaenge, so bytes left from a longer old row would be read as
    // further items. In a cleared block they read as empty.
    std::memset(r->LB, 0, sizeof(r->LB));
    std::size_t pos = 0;
    for (std::size_t k = 0; k < anzahl; ++k) {
        r->LB[pos] = static_cast<std::uint8_t>(items[k].size());
        std::memcpy(r->LB + pos + 1, items[k].data(), items[k].size());
        pos += items[k].size() + 1;
    }
    r->LBLaenge = static_cast<std::int32_t>(laenge);
    qso.setRec(*r);
    return true;
}

// Overwrites one column in place; the widths are fixed, so LBLaenge stays as it is. A column that
// does not fit wholly into the block is not written, matching spaltenText, which reads it as
// empty.
void schreibeSpalte(const TProjektSicht& p, IQSOObjekt& qso, int i, const std::string& roh) {
    if (i < 1 || i > 52) return;
    const TLLogbuch& ll = p.LL();
    const std::int32_t start = spaltenStart(ll, i, 1);
    const std::int32_t breite = ll.DBBlock[i - 1].anz;
    if (start + breite > kLBGroesse) return;
    const std::string t = SpaltenWertKonvertieren(roh, ll, i);
    auto r = std::make_unique<TLogbuchVl>(qso.getRecVo3());
    ToStrings::putdbStr(reinterpret_cast<char*>(r->LB + start), static_cast<std::uint8_t>(breite), t);
    qso.setRec(*r);
}

} // namespace

// Decodes position i by layout: a field code in the packed layout, an index for getQSOK2000 in the
// older one, a column, part or item counted from 1 in the others. A null project, a missing record
// or an unknown layout gives empty text with IstDatum false.
std::string LogbuchGetFeldPrim(const TProjektSicht* p, IQSOObjekt* qso, int i, std::string FS, enumLbWas was,
                               bool& IstDatum, std::int32_t& IstDatumWert, const TLogbuchVl* rec, TdbCall* dbCall,
                               TdbCall* dbCallNotiz, bool sortKey) {
    IstDatum = false;
    if (!p || FS == "__QSLManager__") return {};
    const TLLogbuch& ll = p->LL();
    const std::uint8_t typ = ll.DateiTyp;
    if (typ == kLayoutAlt) {
        // The older layout is read through the QSO object alone; a rec passed in has no effect
        // here.
        if (!p->IstAltLayout() || !qso) return {};
        return qso->getQSOK2000(i, FS, IstDatum, IstDatumWert);
    }
    const TLogbuchVl* r = satz(qso, rec);
    if (!r || i <= 0) return {};
    switch (typ) {
    case kLayoutGepackt: {
        if (i > 255 || benutzt(*r) <= 0) return {};
        const bool egb = LbWasMitEGB(was);
        const auto code = static_cast<std::uint8_t>(i);
        // A field the project lacks comes from the call book. An empty record has already returned
        // above, as it holds no call to look up.
        if (!p->HatFeld(code, egb)) return FormatAnwenden(callbuchLesen(*r, i, dbCall, dbCallNotiz), FS);
        std::string out = LogbuchFeldFormat(eintrag(*r, code), i, ll, FS, IstDatum, IstDatumWert);
        if (sortKey) {
            // For a sort key the date and time of the QSO follow the value after "::", so that
            // rows with equal values fall into order of time. Both must be filled. d and dw are
            // local so that IstDatum and IstDatumWert keep describing the requested field.
            bool d = false;
            std::int32_t dw = 0;
            std::string fsD, fsT;
            const std::string datum = eintrag(*r, 1);
            const std::string zeit = eintrag(*r, 44);
            if (!datum.empty() && !zeit.empty()) {
                const std::string ds = LogbuchFeldFormat(datum, 1, ll, fsD, d, dw);
                const std::string ts = LogbuchFeldFormat(zeit, 44, ll, fsT, d, dw);
                out += "::" + ToDates::DateToSortString(ToDates::DateStringToDate(ds, ToDates::DatumBildISO), true) +
                       ToDates::TimeToSortString(ToDates::TimeStringToTime(ts, "hh:mm:ss"), true);
            }
        }
        return out;
    }
    case 1:
    case 3:
    case 6:
        return ToStrings::Konv2MW(LogbuchFeldFormat(spaltenText(*r, ll, i), i, ll, FS, IstDatum, IstDatumWert));
    case 2:
        return ToStrings::Konv2MW(LogbuchFeldFormat(teil(zeile(*r), ll.Trennz, i, true), i, ll, FS, IstDatum, IstDatumWert));
    case 7: {
        // Layout 7 takes its length from LBLaenge, not from a length byte at the front, so the
        // text starts at byte 0. A trailing separator gives an empty last part here.
        const std::int32_t n = benutzt(*r);
        if (n <= 0) return {};
        const std::string_view z(reinterpret_cast<const char*>(r->LB), static_cast<std::size_t>(n));
        return LogbuchFeldFormat(teil(z, ll.Trennz, i, false), i, ll, FS, IstDatum, IstDatumWert);
    }
    default: return {};
    }
}

// Works in a fixed order: read the field, derive it from others if blank, join the parts of a
// foreign call, trim, then shape the packed values. The later steps rely on the earlier ones; code
// 15, for example, may first get a band name from the frequency and then turns it into its code.
std::string LogbuchGetFeld(const TProjektSicht* p, IQSOObjekt* qso, std::uint8_t c, enumLbWas was,
                           const TLogbuchVl* rec, TdbCall* dbCall, TdbCall* dbCallNotiz, bool sortKey) {
    if (!p) return {};
    const std::uint8_t typ = p->DateiTyp();
    const bool gepackt = typ == kLayoutGepackt;
    const bool fremd = typ != kLayoutGepackt && typ != kLayoutAlt;
    bool d = false;
    std::int32_t dw = 0;
    auto prim = [&](int pos) { return LogbuchGetFeldPrim(p, qso, pos, {}, was, d, dw, rec, dbCall, dbCallNotiz, sortKey); };

    int pos = c;
    if (gepackt) {
        // The packed layout reads these two from other fields: 14 becomes a mode code from field
        // 16, and 28 is field 44 cut to hours and minutes.
        if (c == 14) pos = 16;
        if (c == 28) pos = 44;
    } else {
        pos = p->GlobCNr2Feldindex(c);
    }
    std::string t = prim(pos);
    // Foreign layouts may hold a number here. It is replaced when the lookup finds a DXCC;
    // otherwise the text stays as read.
    if (c == 3 && fremd) {
        const std::string dxcc = ToPrefix::ADIFNr2DXCC(t);
        if (!dxcc.empty()) t = ToStrings::trim(dxcc);
    }
    if (ToStrings::trim(t).empty()) {
        const TLLogbuch& ll = p->LL();
        // A blank band is derived from the frequency, and a blank frequency (18) from the band
        // together with the mode field 16.
        if (c == 15 || c == 17) {
            const std::string f = ToStrings::trim(prim(gepackt ? 18 : ll.FreqNr));
            if (!f.empty()) t = Baender().Freq2BandName(f, eBandnameMitFrageZeichen);
        } else if (c == 18) {
            const std::string band = ToStrings::trim(prim(ll.BandNr));
            if (!band.empty()) t = Baender().BandName2FreqS(band, prim(p->GlobCNr2Feldindex(16)));
        } else if ((c == 28 || c == 44) && fremd) {
            t = zeitAusSpalten(*p, qso, rec, was, "TIME_ON_H", "TIME_ON_M");
            if (c == 44) t += ":00";
        } else if (c == 37 && fremd) {
            t = zeitAusSpalten(*p, qso, rec, was, "TIME_OFF_H", "TIME_OFF_M");
        } else if (c == 40 && (typ == kLayoutAlt || gepackt)) {
            // The second band comes from the second frequency: code 41 when packed, index 12 in
            // the older record, the same index schreibeAlt stores it under.
            const std::string f = ToStrings::trim(prim(gepackt ? 41 : 12));
            if (!f.empty()) t = Baender().Freq2BandName(f, eBandnameMitFrageZeichen);
        }
    }
    // Foreign files may split the call over several columns: prefix "HB9", call "CALL" and suffix
    // "P" become "HB9/CALL/P". Blank parts add no slash.
    if (c == 2 && fremd) {
        std::string prefix, suffix;
        const TLLogbuch& ll = p->LL();
        for (int i = 1; i <= 52; ++i) {
            const std::string name = ll.DBBlock[i - 1].s.str();
            if (ToStrings::strEqual(name, "CALLPREFIX")) prefix = prim(i);
            if (ToStrings::strEqual(name, "SUFFIX") || ToStrings::strEqual(name, "CALLSUFFIX") ||
                ToStrings::strEqual(name, "BESONDERES"))
                suffix = prim(i);
        }
        if (!ToStrings::trim(prefix).empty()) t = prefix + "/" + t;
        if (!ToStrings::trim(suffix).empty()) t = t + "/" + suffix;
    }
    // Sort keys and code 22 keep their outer blanks.
    if (!sortKey && c != 22) t = ToStrings::trim(t);
    // The older layout takes this time from the record itself, replacing the text read above, to
    // get it with seconds.
    if (c == 44 && typ == kLayoutAlt && qso) t = ToDates::TimeToTimeString(qso->getRecK2000().ksUTCf, "hh:mm:ss");
    if (gepackt) {
        switch (c) {
        case 28:
            // The "0" goes in front before the cut, so "9:30:00" reads "09:30".
            if (t.size() >= 2 && t[1] == ':') t = "0" + t;
            t = t.substr(0, 5);
            if (t == "00:00") t.clear();
            break;
        case 44:
            if (t == "00:00" || t == ":") t.clear();
            break;
        case 37:
            // The test is made twice because the cut can produce the value: "00:00:00" passes the
            // first test, becomes "00:00" and is then cleared. Midnight thus counts as no time.
            if (t == "00:00" || t == ":") t.clear();
            t = t.substr(0, 5);
            if (t == "00:00") t.clear();
            break;
        case 68:
            if (t == "0") t.clear();
            if (!t.empty()) t = ToStrings::LeftPad(t, 6);
            break;
        case 59: {
            // The number comes from the record or the QSO, not from the text read above; with
            // neither it is 0.
            const TLogbuchVl* r = rec;
            const std::int32_t n = r ? r->autore : (qso ? qso->getAutore() : 0);
            t = ToStrings::Str(n, 6);
            break;
        }
        case 14: {
            // The result is one character long even when the mode is empty, so a caller cannot
            // test it with empty(). Code 15 behaves the same way.
            const char m = Modi().GetModeCode(t);
            t = std::string(1, m);
            break;
        }
        case 15: t = std::string(1, Baender().BandName2Code(t)); break;
        case 1:
            // An empty date stays empty rather than a blanked picture.
            if (!t.empty()) t = ToDates::DatumConvert(t);
            break;
        default: break;
        }
    }
    return t;
}

// Reads the stored value without the derived values and final shapes of LogbuchGetFeld. No
// call-book objects are passed on, so a call-book field opens its own table on each call.
std::string LogbuchGetFeldRoh(const TProjektSicht* p, IQSOObjekt* qso, std::uint8_t c, const TLogbuchVl* rec,
                              enumLbWas was) {
    if (!p) return {};
    bool d = false;
    std::int32_t dw = 0;
    return LogbuchGetFeldPrim(p, qso, p->GlobCNr2Feldindex(c), {}, was, d, dw, rec);
}

// The result does not tell for each layout whether something was stored: the packed and
// fixed-width writers return false after a successful write too. A layout without a writer here
// also returns false.
bool LogbuchSetFeld(const TProjektSicht* p, IQSOObjekt* qso, int i, std::string t, enumLbWas, TdbCall* dbCall) {
    if (!p || !qso || i == 0) return false;
    // Runs before the layout is chosen, so no writer sees a semicolon: "a;b" is stored as "a,b".
    t = ToStrings::strErsetze(t, ";", ",");
    switch (p->DateiTyp()) {
    case kLayoutGepackt: schreibeGepackt(*p, *qso, i, t, dbCall); return false;
    case kLayoutAlt: return p->IstAltLayout() && schreibeAlt(*qso, i, t);
    case kLayoutImport: return schreibeImport(*p, *qso, i, t);
    case 1: schreibeSpalte(*p, *qso, i, t); return false;
    default: return false;
    }
}

// With a zeichen the answer is that character if the field contains it. Without one, codes 12 and
// 13 are checked against the QSL setup and answer 'J'. Zero means no match, which includes other
// codes without a zeichen.
char LogbuchQSLZeichen(const TProjektSicht* p, IQSOObjekt* qso, std::uint8_t c, enumLbWas was, char zeichen,
                       const TLogbuchVl* rec) {
    const std::string t = LogbuchGetFeld(p, qso, c, was, rec);
    if (zeichen != '\0') return t.find(zeichen) != std::string::npos ? zeichen : '\0';
    const ToSetupQSL& q = *Setups().getQSL();
    if (c == 12) {
        for (char ch : t)
            if (q.BestaetigtZeichen.find(ch) != std::string::npos) return 'J';
    } else if (c == 13) {
        // Of QSLversenden the first character counts, of QSLgesendet each one. Zero characters are
        // skipped as unset entries.
        if (q.QSLversenden[0] != '\0' && t.find(q.QSLversenden[0]) != std::string::npos) return 'J';
        for (char g : q.QSLgesendet)
            if (g != '\0' && t.find(g) != std::string::npos) return 'J';
    }
    return '\0';
}
