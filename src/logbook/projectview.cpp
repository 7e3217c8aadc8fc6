/*
 * Turns one stored record into a read-only snapshot and answers, from it and the program's
 * settings, where a field code is kept and what it is called. Construction copies the layout and
 * the field list, derives a second list for award evaluations and builds one index for each; the
 * shared data does not change afterwards. The look-ups branch on the layout type: the packed
 * layout uses the code itself, the older record a fixed table, other layouts their column numbers
 * or column names. A 0, -1 or null pointer from a table means that the next source is tried or the
 * answer is empty.
 */
#include "logbook/projectview.h"

#include "base/strings.h"
#include "store/setups.h"

#include <cstring>

namespace {

const TLBFeld kLeer{};

// The fixed column of a field code in the older record; 0 for a code it lacks.
int altSpalte(int code) {
    // Several codes may share a column: 28 and 44 both give 3, 30 and 45 give 6, 40 and 41 give
    // 12. A column can therefore not be turned back into one code. Code 17 gives 0, which
    // TdbQSO::LbSet takes as the sign to store a band as a frequency.
    switch (code) {
    case 1: return 2;
    case 2: return 1;
    case 3: return 24;
    case 4: return 29;
    case 5: return 31;
    case 6: return 15;
    case 7: return 18;
    case 8: return 26;
    case 9: return 25;
    case 10: return 27;
    case 11: return 32;
    case 12: return 22;
    case 13: return 23;
    case 16: return 5;
    case 18: return 4;
    case 19: return 8;
    case 20: return 21;
    case 21: return 30;
    case 22: return 52;
    case 28: case 44: return 3;
    case 29: return 10;
    case 30: case 45: return 6;
    case 31: return 7;
    case 32: return 14;
    case 33: return 16;
    case 34: return 17;
    case 35: return 13;
    case 36: return 9;
    case 37: return 11;
    case 38: return 19;
    case 40: case 41: return 12;
    case 42: return 20;
    case 46: return 46;
    case 47: return 51;
    case 48: return 28;
    case 49: return 50;
    case 50: return 53;
    default: return 0;
    }
}

// The column-number field of a foreign layout for a field code (-1: the layout has none).
int fremdSpalte(const TLLogbuch& ll, int code) {
    // GlobCNr2Feldindex accepts only numbers above 0, so a 0 held in the layout and the -1 for an
    // unlisted code both lead on to the search by column name. Some codes share a field: 14 and 16
    // use ModeNr, 28 and 44 use UTCNr.
    switch (code) {
    case 1: return ll.DatumNr;
    case 2: return ll.RufZNr;
    case 3: return ll.DXCCNr;
    case 4: return ll.CQNr;
    case 5: return ll.KontinentNr;
    case 6: return ll.LocatorNr;
    case 7: return ll.DOKNr;
    case 8: return ll.StateNr;
    case 9: return ll.CountyNr;
    case 10: return ll.IOTANr;
    case 11: return ll.WAENr;
    case 12: return ll.QSLrNr;
    case 13: return ll.QSLsNr;
    case 14: case 16: return ll.ModeNr;
    case 15: case 17: return ll.BandNr;
    case 18: return ll.FreqNr;
    case 19: return ll.NameNr;
    case 20: return ll.QTHNr;
    case 21: return ll.ITUNr;
    case 23: return ll.ExCallNr;
    case 24: return ll.DIGNr;
    case 25: return ll.AGCWNr;
    case 26: return ll.MFNr;
    case 27: return ll.CallRemNr;
    case 28: case 44: return ll.UTCNr;
    case 29: return ll.RemNr;
    case 30: return ll.RSTsNr;
    case 31: return ll.RSTrNr;
    case 32: return ll.MyPWrNr;
    case 33: return ll.MyAntNr;
    case 34: return ll.MyTRXNr;
    case 35: return ll.SATNr;
    case 36: return ll.QSLviaNr;
    case 37: return ll.UTCEndNr;
    case 38: return ll.SpecialNr;
    case 40: return ll.Band2Nr;
    case 41: return ll.Freq2Nr;
    case 42: return ll.EigLocNr;
    case 45: return ll.WKDNr;
    case 48: return ll.RSTWKDNr;
    case 51: return ll.M1Nr;
    case 52: return ll.M2Nr;
    case 53: return ll.M3Nr;
    case 54: return ll.M4Nr;
    case 55: return ll.M5Nr;
    case 56: return ll.M6Nr;
    case 57: return ll.CallNotizNr;
    case 59: return ll.NrNr;
    case 60: return ll.L1Nr;
    case 61: return ll.L2Nr;
    case 62: return ll.L3Nr;
    case 63: return ll.L4Nr;
    case 64: return ll.L5Nr;
    case 65: return ll.L6Nr;
    case 66: return ll.LogNotizNr;
    case 69: return ll.LDKNr;
    case 73: return ll.cprefixnr;
    case 74: return ll.csuffixnr;
    case 75: return ll.L7Nr;
    case 76: return ll.L8Nr;
    case 77: return ll.L9Nr;
    case 78: return ll.L10Nr;
    case 79: return ll.M7Nr;
    case 80: return ll.M8Nr;
    case 81: return ll.M9Nr;
    case 82: return ll.M10Nr;
    case 86: return ll.SubModeNr;
    default: return -1;
    }
}

// The column names under which a foreign layout may carry a field whose column field is 0.
const char* const* fremdNamen(int code) {
    // Each list ends with nullptr, which stops the caller's loop, and its order is the order of
    // the search: for code 42 the 52 columns are searched for OGRIDSQUARE before OWN_GRIDSQU gets
    // a turn.
    static const char* const qslr[] = {"QSL_RCVD", nullptr};
    static const char* const qsls[] = {"QSL_SENT", nullptr};
    static const char* const excall[] = {"EXCALL", nullptr};
    static const char* const dig[] = {"DIG", nullptr};
    static const char* const agcw[] = {"AGCW", nullptr};
    static const char* const mf[] = {"MF", nullptr};
    static const char* const callbem[] = {"CALLCOMMENT", nullptr};
    static const char* const timeon[] = {"TIME_ON", nullptr};
    static const char* const comment[] = {"COMMENT", nullptr};
    static const char* const rsts[] = {"RST_SENT", nullptr};
    static const char* const rstr[] = {"RST_RCVD", nullptr};
    static const char* const pwr[] = {"TX_PWR", nullptr};
    static const char* const ant[] = {"OWN_ANT", nullptr};
    static const char* const trx[] = {"OWN_TRX", nullptr};
    static const char* const sat[] = {"SAT_NAME", nullptr};
    static const char* const via[] = {"QSL_VIA", nullptr};
    static const char* const timeoff[] = {"TIME_OFF", nullptr};
    static const char* const special[] = {"SPECIAL", nullptr};
    static const char* const bandrx[] = {"BAND_RX", nullptr};
    static const char* const freqrx[] = {"FREQ_RX", nullptr};
    static const char* const eigloc[] = {"OGRIDSQUARE", "OWN_GRIDSQU", nullptr};
    switch (code) {
    case 12: return qslr;
    case 13: return qsls;
    case 23: return excall;
    case 24: return dig;
    case 25: return agcw;
    case 26: return mf;
    case 27: return callbem;
    case 28: case 44: return timeon;
    case 29: return comment;
    case 30: return rsts;
    case 31: return rstr;
    case 32: return pwr;
    case 33: return ant;
    case 34: return trx;
    case 35: return sat;
    case 36: return via;
    case 37: return timeoff;
    case 38: return special;
    case 40: return bandrx;
    case 41: return freqrx;
    case 42: return eigloc;
    default: return nullptr;
    }
}

// ADIF names of the packed layout.
const char* adifName(int code) {
    // Code 28 is not listed because GlobCNr2Feldname turns it into 44 before it asks. A null
    // pointer is no error: the caller goes on to the user's field names and then to the field
    // list.
    switch (code) {
    case 1: return "QSO_DATE";
    case 2: return "CALL";
    case 3: return "DXCC_PFX";
    case 4: return "CQZ";
    case 5: return "CONT";
    case 6: return "GRIDSQUARE";
    case 8: return "STATE";
    case 9: case 50: return "CNTY";
    case 10: return "IOTA";
    case 11: return "WAE";
    case 12: return "QSL_RCVD";
    case 13: return "QSL_SENT";
    case 14: return "MC";
    case 15: return "BC";
    case 16: return "MODE";
    case 18: return "FREQ";
    case 19: return "NAME";
    case 20: return "QTH";
    case 21: return "ITUZ";
    case 23: return "EXCALL";
    case 24: return "DIG";
    case 25: return "AGCW";
    case 26: return "MF";
    case 27: return "CALLCOMMENT";
    case 44: return "TIME_ON";
    case 29: return "COMMENT";
    case 30: return "RST_SENT";
    case 31: return "RST_RCVD";
    case 32: return "TX_PWR";
    case 33: return "OWN_ANT";
    case 34: return "OWN_TRX";
    case 35: return "SAT_NAME";
    case 36: return "QSL_VIA";
    case 37: return "TIME_OFF";
    case 38: return "SPECIAL";
    case 41: return "FREQ_RX";
    case 42: return "OWN_GRIDSQUARE";
    case 45: return "WKD";
    case 48: return "RSTWKD";
    case 57: return "CALLNOTIZ";
    case 66: return "LOGNOTIZ";
    case 70: return "ENDORSED";
    case 71: return "CONFIRMED";
    case 72: return "NOTCONFIRMED";
    default: return nullptr;
    }
}

// SQL names that replace the ADIF names.
const char* sqlName(int code) {
    // The two arrays serve two separate code ranges, so the offsets differ: code 62 gives l[2],
    // "L3", and code 76 gives l7[1], "L8". A null pointer lets the caller fall through to the ADIF
    // names.
    static const char* const l[] = {"L1", "L2", "L3", "L4", "L5", "L6"};
    static const char* const l7[] = {"L7", "L8", "L9", "L10"};
    if (code == 7) return "DOK";
    if (code == 47) return "SEL";
    if (code >= 60 && code <= 65) return l[code - 60];
    if (code == 69) return "LDK";
    if (code >= 75 && code <= 78) return l7[code - 75];
    if (code == 83) return "DatumESC";
    return nullptr;
}

// The legacy record's ADIF names by column.
const char* altAdifName(int spalte) {
    // The place in the array is the column number, so entries may not be moved, and the bound of
    // 49 below must follow the array's length. Columns 38 to 43 are null because GlobCNr2Feldname
    // takes their names from the user's extra fields before it asks here.
    static const char* const n[] = {nullptr,      "CALL",     "QSO_DATE",     "TIME_ON",        "FREQ",
                                    "MODE",       "RST_SENT", "RST_RCVD",     "NAME",           "QSL_VIA",
                                    "COMMENT",    "TIME_OFF", "FREQ_RX",      "SAT_NAME",       "TX_PWR",
                                    "GRIDSQUARE", "OWN_ANT",  "OWN_TRX",      "DOK",            "SPECIAL",
                                    "OWN_GRIDSQUARE", "QTH",  "QSL_RCVD",     "QSL_SENT",       "DXCC_PFX",
                                    "CNTY",       "STATE",    "IOTA",         "RSTWKD",         "CQZ",
                                    "ITUZ",       "CONT",     "WAE",          "AGCW",           "DIG",
                                    "EXCALL",     "MF",       "CALL_COMMENT", nullptr,          nullptr,
                                    nullptr,      nullptr,    nullptr,        nullptr,          "LOGNOTE",
                                    "CALLNOTE",   "LogCheck", "Band",         "Lognote_exists", "Callnote_exists"};
    if (spalte < 1 || spalte > 49) return nullptr;
    return n[spalte];
}

// Inverts a field list into a table from code to position, counted from 1 so that 0 can mean
// absent. The loop runs from the last entry to the first, so the first entry with a code wins:
// with code 6 at positions 4 and 12, index[6] becomes 12 and then 4. Entries with code 0 are
// passed over, which keeps index[0] at 0.
void baueIndex(const std::array<TLBFeld, 100>& felder, std::array<std::uint8_t, 256>& index) {
    index.fill(0);
    for (int i = 100; i >= 1; --i) {
        const std::uint8_t w = felder[static_cast<std::size_t>(i - 1)].Wert;
        if (w != 0) index[w] = static_cast<std::uint8_t>(i);
    }
}

} // namespace

TProjektSicht::TProjektSicht() : d_(std::make_shared<Daten>()) {}

// The block is filled through a non-const pointer and handed to d_ as const at the end, so copies
// of the view can share it. A null list or a count of 0 or less leaves the field list empty, and
// entries beyond 100 are dropped.
TProjektSicht::TProjektSicht(enumProject typ, std::int32_t nr, const std::string& name, const std::string& gruppe,
                             const TLLogbuch& ll, const TLBFeld* felder, int anzahl, std::int32_t refLB) {
    auto d = std::make_shared<Daten>();
    d->typ = typ;
    d->nr = nr;
    d->refLB = refLB;
    d->name = name;
    d->gruppe = gruppe;
    d->ll = ll;
    d->programm = ll.Logbuchprogramm.str();
    if (felder && anzahl > 0) {
        const int n = anzahl > 100 ? 100 : anzahl;
        std::memcpy(d->felder.data(), felder, sizeof(TLBFeld) * static_cast<std::size_t>(n));
    }
    // The copy is taken before the status entries are touched, so the two lists differ at most at
    // positions 48 to 50 and are equal for other kinds of record.
    d->felderEGB = d->felder;
    if (typ == eProjectAuswertung) {
        // Without the flag the status entries carry no key; with it an entry without a
        // code takes the status field.
        static const char* const namen[] = {"Eingereicht", "Bestätigt", "Gesperrt"};
        for (int i = 0; i < 3; ++i) {
            // Array place 47 + i is position 48 + i in the 1-based counting of LBFeld, so i = 2
            // means position 50 and status code 72.
            TLBFeld& ohne = d->felder[static_cast<std::size_t>(47 + i)];
            ohne.keylen = 0;
            TLBFeld& mit = d->felderEGB[static_cast<std::size_t>(47 + i)];
            if (mit.Wert == 0) {
                mit.Wert = static_cast<std::uint8_t>(70 + i);
                mit.benutzt = 1;
                mit.keylen = 12;
                mit.FeldLaenge = 12;
                mit.FeldName = namen[i];
            }
        }
    }
    // The indexes read the codes, so they are built after the status entries have been filled in;
    // built earlier, the added codes 70 to 72 would be missing from the second index.
    baueIndex(d->felder, d->intern[0]);
    baueIndex(d->felderEGB, d->intern[1]);
    d_ = std::move(d);
}

TProjektSicht TProjektSicht::ausProjekt(const TRecProject& r, enumProject typ) {
    // The record stores its list in two blocks. They are joined so that the second begins at array
    // place 50, which is position 51 for LBFeld.
    TLBFeld felder[60];
    std::memcpy(felder, r.LBFelder_50, sizeof(r.LBFelder_50));
    std::memcpy(felder + 50, r.LBFelder_10, sizeof(r.LBFelder_10));
    return TProjektSicht(typ, r.autore, r.Name.str(), {}, r.LL, felder, 60);
}

TProjektSicht TProjektSicht::ausAuswertung(const TAuswertung& r) {
    TLBFeld felder[60];
    std::memcpy(felder, r.LBFelder_50, sizeof(r.LBFelder_50));
    std::memcpy(felder + 50, r.LBFelder_10, sizeof(r.LBFelder_10));
    return TProjektSicht(eProjectAuswertung, r.autore, r.Name.str(), {}, r.LL, felder, 60, r.RefLBProject);
}

TProjektSicht TProjektSicht::ausLabel(const TRecLabel& r, enumProject typ, const TLBFeld* felder, int anzahl) {
    return TProjektSicht(typ, r.autore, r.Name.str(), r.Gruppe.str(), r.LL, felder, anzahl);
}

const TLBFeld& TProjektSicht::LBFeld(int index, bool egb) const {
    if (index < 1 || index > 100) return kLeer;
    return (egb ? d_->felderEGB : d_->felder)[static_cast<std::size_t>(index - 1)];
}

int TProjektSicht::GlobCNr2Feldindex(int code) const {
    const TLLogbuch& ll = d_->ll;
    if (ll.DateiTyp == kLayoutGepackt) return code;
    if (ll.DateiTyp == kLayoutAlt) return altSpalte(code);
    const int spalte = fremdSpalte(ll, code);
    if (spalte > 0) return spalte;
    if (const char* const* namen = fremdNamen(code)) {
        for (; *namen; ++namen)
            for (int i = 1; i <= 52; ++i)
                if (ToStrings::strEqual(ll.DBBlock[i - 1].s.str(), *namen)) return i;
    }
    return 0;
}

std::string TProjektSicht::GlobCNr2Feldname(int code, bool logcheck, enumsetProjectFeldOptions e, bool egb,
                                            bool umsetzungBeiADIF) const {
    const TLLogbuch& ll = d_->ll;
    const bool sql = (e & FeldOpt(eProjectFeldSQL)) != 0;
    const bool adif = (e & FeldOpt(eProjectFeldADIF)) != 0;
    if (ll.DateiTyp == kLayoutGepackt) {
        if (code == 17) return "Band";
        if (code == 28) code = 44;
        if (sql || adif) {
            // SQL names come first. Code 7 thus gets the fixed name "DOK" in SQL, while its ADIF
            // name is taken from the settings and can change with them.
            if (sql)
                if (const char* n = sqlName(code)) return n;
            if (code == 7) return Setups().getWeitere()->DOK;
            if (code == 69) return Setups().getWeitere()->LDK;
            if (const char* n = adifName(code)) return n;
        }
        const auto& zf = *Setups().getZusatzfelderP();
        auto mName = [&](int i) { return zf.M[i].vis ? zf.M[i].Name : std::string(); };
        auto lName = [&](int i) { return zf.L[i].vis ? zf.L[i].Name : std::string(); };
        switch (code) {
        case 7: return "DOK";
        case 23: return "EXCALL";
        case 24: return "DIG";
        case 25: return "AGCW";
        case 26: return "MF";
        case 27: return "Call-Bem";
        case 46: return logcheck ? "LogCheck" : "";
        case 57: return "CALLNOTE";
        case 58: return (e & FeldOpt(eProjectFeldSpalten)) ? "CN" : "";
        case 67: return (e & FeldOpt(eProjectFeldSpalten)) ? "LN" : "";
        case 69: return "LDK";
        case 70: return "Eingereicht";
        case 71: return "Bestätigt";
        case 72: return "Gesperrt";
        default: break;
        }
        // The user fields lie in two separate code ranges but in one array: code 56 gives M[5] and
        // code 79 gives M[6]. SQL and ADIF requests that found no name above end here too.
        if (code >= 51 && code <= 56) return mName(code - 51);
        if (code >= 79 && code <= 82) return mName(code - 79 + 6);
        if (code >= 60 && code <= 65) return lName(code - 60);
        if (code >= 75 && code <= 78) return lName(code - 75 + 6);
        // The code is used as an index into 256 entries, so values outside 1 to 255 must be turned
        // away first.
        if (code < 1 || code > 255) return {};
        const std::uint8_t pos = d_->intern[egb ? 1 : 0][code];
        if (pos == 0) return {};
        const TLBFeld& f = LBFeld(pos, egb);
        if (f.intern == 1) return {};
        return f.FeldName.str();
    }
    if (ll.DateiTyp == kLayoutAlt) {
        if (d_->programm != kLogbuchprogrammAlt) return {};
        // In this layout the number passed in is taken as a column, not as a field code, and
        // altSpalte is not applied. Column 38 therefore gives M[0] and column 43 gives M[5].
        if (code >= 38 && code <= 43) return Setups().getZusatzfelderP()->M[code - 38].Name;
        const char* n = altAdifName(code);
        return n ? n : "";
    }
    // Without the translation flag the number is taken to be a column already. With it, a code the
    // layout lacks becomes 0 and ends in the empty name.
    const int spalte = umsetzungBeiADIF ? GlobCNr2Feldindex(code) : code;
    if (spalte < 1 || spalte > 52) return {};
    return ll.DBBlock[spalte - 1].s.str();
}
