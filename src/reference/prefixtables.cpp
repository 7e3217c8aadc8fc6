/*
 * Defines how the prefix tables are stored and manages their opening, repair and closing. Free
 * functions pick, by table kind, the key list, the column list, the mapper from raw record to
 * column values and the routine that builds key texts, and oeffne hands them all to initTreiber. A
 * column name must match between list and mapper, and in the main and own layouts a key's position
 * must match its case number. The manager owns shared handles, while SQLite callers bring their
 * own. Record-store repairs run after a fresh opening and before a complete close, guarded by
 * inKorrektur against nesting.
 */
#include "reference/prefixtables.h"

#include "base/filebase.h"
#include "base/messages.h"
#include "base/strings.h"
#include "platform/sqlite_db.h"
#include "store/connections.h"
#include "reference/prefixtable.h"
#include "store/setups.h"
#include "store/sqlite_driver.h"
#include "store/stillefehler.h"

#include <cstring>
#include <memory>
#include <optional>

namespace {

// Passed to initTreiber as the record size for all four kinds, so TPrefixEig must not be larger
// than TPrefix: eigZuordnen copies sizeof(TPrefixEig) bytes out of such a buffer.
constexpr int kSatz = static_cast<int>(sizeof(TPrefix));

// Brings a field to a fixed width so that the parts of a joined key start at the same position in
// every record.
template <std::size_t N>
std::string pad(const zvstring<N>& s, int n) {
    return ToStrings::PadCut(s.view(), n, true);
}

std::string zeichen(char c) { return ToStrings::char2str(c); }

// The column values both record layouts share (the same field names at the same places).
template <class Satz>
void gemeinsameSpalten(const Satz& r, TSqliteFelder& f) {
    // The prefix fields, sel and u are left to the callers, because the two layouts name or encode
    // them differently.
    f.SetWert("Menue", r.Menue.str());
    f.SetWert("DXCC", r.DXCC.str());
    f.SetWert("WAZ", r.WAZ.str());
    f.SetWert("ITU", r.ITU.str());
    f.SetWert("Continent", r.Continent.str());
    f.SetWert("Country", r.Country.str());
    f.SetWert("WAE", r.WAE.str());
    f.SetWert("wiePref", r.wiePref.str());
    f.SetWert("DXCC2", r.DXCC2.str());
    f.SetWert("ADIFNr", std::to_string(r.ADIFNr));
    f.SetWert("autore", std::to_string(r.autore));
}

// Reading takes only the auto key back; everything else comes from the record column.
void autoreLesen(void* buf, const TSqliteFelder& f) {
    const std::string w = f.getWert("autore");
    std::int32_t a = 0;
    // Parsing stops at the first character that is not a digit, so an empty text gives 0. "42"
    // runs as 0*10+4 = 4, then 4*10+2 = 42.
    for (char c : w) {
        if (c < '0' || c > '9') break;
        a = a * 10 + (c - '0');
    }
    // The offset is taken from TPrefix, yet eigZuordnen comes here with a TPrefixEig buffer, so
    // autore has to sit at the same offset in both layouts.
    std::memcpy(static_cast<char*>(buf) + offsetof(TPrefix, autore), &a, sizeof a);
}

// With in set, data flows from the columns to the record, otherwise from the record to the
// columns. The raw buffer is copied into a typed local first, so writing columns never alters the
// caller's record.
void hauptZuordnen(void* buf, TSqliteFelder& f, bool in, TSqLiteDriver*) {
    if (in) return autoreLesen(buf, f);
    TPrefix r;
    std::memcpy(static_cast<void*>(&r), buf, sizeof r);
    gemeinsameSpalten(r, f);
    f.SetWert("Prefix", r.Prefix.str());
    f.SetWert("QSLBureau", r.QSLBureau.str());
    f.SetWert("sel", zeichen(r.sel));
    f.SetWert("u", std::string(1, PrefixU(r.sel)));
}

// The merged table has fewer columns than the main list, for instance no WAZ or Country, so the
// shared helper cannot be used here: it would set columns that PrefixSpalten does not list.
void mischZuordnen(void* buf, TSqliteFelder& f, bool in, TSqLiteDriver*) {
    if (in) return autoreLesen(buf, f);
    TPrefix r;
    std::memcpy(static_cast<void*>(&r), buf, sizeof r);
    f.SetWert("Prefix", r.Prefix.str());
    f.SetWert("Menue", r.Menue.str());
    f.SetWert("DXCC", r.DXCC.str());
    f.SetWert("wiePref", r.wiePref.str());
    f.SetWert("DXCC2", r.DXCC2.str());
    f.SetWert("autore", std::to_string(r.autore));
    f.SetWert("sel", zeichen(r.sel));
    f.SetWert("u", std::string(1, PrefixU(r.sel)));
}

void eigZuordnen(void* buf, TSqliteFelder& f, bool in, TSqLiteDriver*) {
    if (in) return autoreLesen(buf, f);
    TPrefixEig r;
    std::memcpy(static_cast<void*>(&r), buf, sizeof r);
    gemeinsameSpalten(r, f);
    f.SetWert("Prefix1", r.Prefix1.str());
    f.SetWert("PrefixZus", r.PrefixZus.str());
    f.SetWert("Loc", r.LOC.str());
    // Here u is the character of code 0, 1 or 2 itself.
    f.SetWert("u", std::string(1, static_cast<char>(PrefixU(r.sel) - '0')));
}

// The order of the add calls gives the key numbers that PrefixKeyWert switches on: ADIFNr comes
// 13th and is case 13, autore comes 15th and is case 15. Insert or move a key only together with
// those cases. The first argument is the key length, for example 6 for DXCC plus 6 for Prefix
// makes 12.
ToKeys hauptKeys() {
    ToKeys k;
    k.add(6, true, "Prefix");
    k.add(12, true, "DXCC,Prefix");
    k.add(9, true, "Prefix,Menue");
    k.add(8, true, "WAZ,Prefix");
    k.add(8, true, "ITU,Prefix");
    k.add(8, true, "Continent,Prefix");
    k.add(36, true, "Country,Prefix");
    k.add(14, true, "QSLBureau,Prefix");
    k.add(13, true, "WAE");
    k.add(7, true, "u,Prefix");
    k.add(6, true, "wiePref");
    k.add(6, true, "DXCC2");
    k.add(5, true, "ADIFNr");
    k.add(7, true, "sel,DXCC");
    k.add(5, true, "autore AUTOKEY");
    return k;
}

// Serves both the own and the special table, which differ only in the flag of the autore key. Here
// Prefix1,PrefixZus is key 13 and autore key 14, matching PrefixEigKeyWert.
ToKeys eigKeys(bool autoDuplikate) {
    ToKeys k;
    k.add(6, true, "Prefix1");
    k.add(12, true, "DXCC,Prefix1");
    k.add(9, true, "Prefix1,Menue");
    k.add(8, true, "WAZ,Prefix1");
    k.add(8, true, "ITU,Prefix1");
    k.add(8, true, "Continent,Prefix1");
    k.add(36, true, "Country,Prefix1");
    k.add(14, true, "PrefixZus,Prefix1");
    k.add(13, true, "WAE");
    k.add(7, true, "u,Prefix1");
    k.add(6, true, "wiePref");
    k.add(6, true, "DXCC2");
    k.add(14, false, "Prefix1,PrefixZus");
    k.add(5, autoDuplikate, "autore AUTOKEY");
    return k;
}

ToKeys mischKeys() {
    ToKeys k;
    k.add(6, true, "Prefix");
    k.add(12, true, "DXCC,Prefix");
    k.add(9, true, "Prefix,Menue");
    k.add(7, true, "u,Prefix");
    k.add(6, true, "wiePref");
    k.add(6, true, "DXCC2");
    k.add(5, true, "autore AUTOKEY");
    return k;
}

// The key text both layouts share for keys 2..12 (with the kind's prefix field).
template <class Satz>
IFDKeyStr gemeinsamerKey(const Satz& r, int KeyNr, const std::string& prefix, const std::string& feld8) {
    // Each part is padded before joining, so that sorting by the text sorts by the first field and
    // then by prefix. Key 7 is 30 characters of upper-cased country plus 6 of prefix, 36 in all.
    // An unknown number gives an empty key.
    switch (KeyNr) {
    case 1: return prefix;
    case 2: return pad(r.DXCC, 6) + prefix;
    case 3: return prefix + pad(r.Menue, 3);
    case 4: return pad(r.WAZ, 2) + prefix;
    case 5: return pad(r.ITU, 2) + prefix;
    case 6: return pad(r.Continent, 2) + prefix;
    case 7: return ToStrings::PadCutUpcase(r.Country.view(), 30, true) + prefix;
    case 8: return feld8 + prefix;
    case 9: return pad(r.WAE, 6);
    // The digit from PrefixU becomes its numeric byte: '2' - '0' puts a byte of value 2 in front
    // of the prefix.
    case 10: return std::string(1, static_cast<char>(PrefixU(r.sel) - '0')) + prefix;
    case 11: return pad(r.wiePref, 6);
    case 12: return pad(r.DXCC2, 6);
    default: return {};
    }
}

} // namespace

// The test for '*' must come first, since that character also sorts below 'J' and would otherwise
// give '0'. The unsigned cast makes bytes above 127 count as large, so they give '1' even where
// char is signed. For example 'H' gives '0' and 'K' gives '1'.
char PrefixU(char sel) {
    const auto s = static_cast<unsigned char>(sel);
    if (s == '*') return '2';
    return s < 'J' ? '0' : '1';
}

const ToKeys& PrefixKeys(enumPrefix was) {
    // Built once at the first call and then shared, so the returned references stay valid until
    // the program ends. Kinds without a table get the empty list.
    static const ToKeys haupt = hauptKeys(), misch = mischKeys(), eig = eigKeys(true), spezial = eigKeys(false),
                        leer;
    switch (was) {
    case ePrefix: return haupt;
    case ePrefixAll: return misch;
    case ePrefixEig: return eig;
    case ePrefixSpecial: return spezial;
    default: return leer;
    }
}

// Each entry reads name, type and an optional KEY mark. The names must be the ones the mapper of
// the same kind passes to SetWert. Rec holds the whole record, from which reading restores
// everything but the auto key.
const std::vector<std::string>& PrefixSpalten(enumPrefix was) {
    static const std::vector<std::string> haupt = {
        "Prefix:string:KEY",  "Menue:string:KEY",   "DXCC:string:KEY",     "WAZ:string:KEY",
        "ITU:string:KEY",     "Continent:string:KEY", "Country:string:KEY", "QSLBureau:string:KEY",
        "WAE:string:KEY",     "wiePref:string:KEY", "DXCC2:string:KEY",    "ADIFNr:smallint:KEY",
        "autore:longint:KEY", "sel:ansichar:KEY",   "u:ansichar:KEY",      "Rec:BLOB:"};
    static const std::vector<std::string> eig = {
        "Menue:string:KEY",   "DXCC:string:KEY",    "WAZ:string:KEY",      "ITU:string:KEY",
        "Continent:string:KEY", "Country:string:KEY", "WAE:string:KEY",    "wiePref:string:KEY",
        "DXCC2:string:KEY",   "ADIFNr:smallint:KEY", "autore:longint:KEY", "Prefix1:string:KEY",
        "PrefixZus:string:KEY", "u:ansichar:KEY",   "Loc:string",          "Rec:BLOB:"};
    static const std::vector<std::string> misch = {"Prefix:string:KEY",  "Menue:string:KEY", "DXCC:string:KEY",
                                                   "wiePref:string:KEY", "DXCC2:string:KEY", "autore:longint:KEY",
                                                   "sel:ansichar:KEY",   "u:ansichar:KEY",   "Rec:BLOB:"};
    static const std::vector<std::string> pos = {"autore:longint:KEY", "Prefix:string:KEY", "Menue:string:KEY",
                                                 "ADIF:longint:KEY", "Rec:BLOB:"};
    static const std::vector<std::string> farbe = {"Nr:longint:KEY", "Rec:BLOB:"};
    switch (was) {
    case ePrefix: return haupt;
    case ePrefixAll: return misch;
    case ePrefixEig:
    case ePrefixSpecial: return eig;
    case ePrefixPos: return pos;
    default: return farbe;
    }
}

// Position and colour kinds have no mapper, so a caller must be ready for a null result.
FelderZuordnenProc PrefixZuordnen(enumPrefix was) {
    switch (was) {
    case ePrefix: return hauptZuordnen;
    case ePrefixAll: return mischZuordnen;
    case ePrefixEig:
    case ePrefixSpecial: return eigZuordnen;
    default: return nullptr;
    }
}

// Handles the keys that exist only in the main layout and leaves 1 to 12 to gemeinsamerKey, with
// QSLBureau filling the eight characters of key 8.
std::string PrefixKeyWert(const void* rec, int KeyNr) {
    TPrefix r;
    std::memcpy(static_cast<void*>(&r), rec, sizeof r);
    const std::string prefix = pad(r.Prefix, 6);
    switch (KeyNr) {
    case 13: return ToStrings::int2link(r.ADIFNr, true);
    case 14: return ToStrings::PadCut(zeichen(r.sel), 1, true) + pad(r.DXCC, 6);
    case 15: return ToStrings::int2link(r.autore, true);
    default: return gemeinsamerKey(r, KeyNr, prefix, pad(r.QSLBureau, 8));
    }
}

// The own layout puts PrefixZus where the main list has QSLBureau in key 8. Key 13 joins the same
// two fields the other way round, prefix first.
std::string PrefixEigKeyWert(const void* rec, int KeyNr) {
    TPrefixEig r;
    std::memcpy(static_cast<void*>(&r), rec, sizeof r);
    const std::string prefix = pad(r.Prefix1, 6);
    switch (KeyNr) {
    case 13: return prefix + pad(r.PrefixZus, 8);
    case 14: return ToStrings::int2link(r.autore, true);
    default: return gemeinsamerKey(r, KeyNr, prefix, pad(r.PrefixZus, 8));
    }
}

// ---- ToDatPrefix ----------------------------------------------------------------------

ToDatPrefix::~ToDatPrefix() {
    for (TdbTreiber* t : {dbTreiberPrefix, dbTreiberPrefixAll, dbTreiberPrefixEig, dbTreiberPrefixSpecial,
                          dbTreiberPrefixPos, dbTreiberADIF})
        delete t;
}

// Returns the address of the member rather than its value, so that oeffne can store a newly
// created handle in it.
TdbTreiber** ToDatPrefix::handle(enumPrefix was) {
    switch (was) {
    case ePrefix: return &dbTreiberPrefix;
    case ePrefixAll: return &dbTreiberPrefixAll;
    case ePrefixEig: return &dbTreiberPrefixEig;
    case ePrefixSpecial: return &dbTreiberPrefixSpecial;
    case ePrefixPos: return &dbTreiberPrefixPos;
    default: return &dbTreiberADIF;
    }
}

std::string ToDatPrefix::GetDatName(enumPrefix was) {
    switch (was) {
    case ePrefix: return "VOPREFIX";
    case ePrefixAll: return "VOPREFIXall";
    case ePrefixEig: return "VOPREFEE";
    case ePrefixSpecial: return "VOPREFES";
    default: return {};
    }
}

bool ToDatPrefix::oeffne(enumPrefix was, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp) {
    // Both arrays are indexed by the kind, so their order must follow enumPrefix and was must be
    // one of the first four kinds. Open passes no others.
    static const enumTreiberTabelleGruppe gruppen[4] = {eTreiberTabDaten, eTreiberTabUserTempMem, eTreiberTabUserDaten,
                                                        eTreiberTabDaten};
    static const enumDBKonvertTyp konvert[4] = {eTreiberKonvertStd, eTreiberKonvertNo, eTreiberKonvertStd,
                                                eTreiberKonvertStd};
    const bool eigen = was == ePrefixEig || was == ePrefixSpecial;
    // This count is also the number of the autore key in the main and own layouts, which the
    // SetAutoKey_ call below depends on.
    const int anzKey = eigen ? 14 : 15;
    FuncBuildKey keyFunc = eigen ? FuncBuildKey(PrefixEigKeyWert) : FuncBuildKey(PrefixKeyWert);
    const std::string name = GetDatName(was);
    std::string ordner = Setups().getDirs().DirDaten;
    // An empty folder stays empty, which leaves the bare table name as the path.
    if (!ordner.empty()) ordner = TFileBaseSS::AddBackSlash(ordner);

    TdbTreiber*& tr = *handle(was);
    if (!tr) tr = new TdbTreiber;
    // Every lookup object opens its table anew: the checks of the table and its indexes
    // run as one read transaction, so the file is locked and checked once, not per statement.
    TConnection c;
    // A caller's handle that is a dummy or already has an SQLite driver needs no connection here.
    // Then c stays empty and the savepoint steps below are skipped.
    if (TreiberTyp == eTreiberSQLite && !(TreiberLocal && (TreiberLocal->istDummy || TreiberLocal->SqLiteTreiber))) {
        c = SQLiteDriverListe().InitConnection(gruppen[was], ordner + name);
        if (!c) return false; // the file cannot be opened (the user was told)
    }
    const std::string sp = "prefixopen";
    // The failures of the file during the opening are held back: the opening tells one,
    // its first (a release that fails after a failed read follows from it).
    std::optional<TStilleFehler> still;
    if (c) {
        try {
            c->savepoint(sp);
            still.emplace(c);
        } catch (const zv::sqlite::Error&) {
            // Without a savepoint the opening still goes ahead, only not grouped into one
            // transaction.
            c.reset();
        }
    }
    // A result of 2 means failure and 0 leads on to the repairs; other values count as open but
    // skip them.
    const std::uint8_t r =
        initTreiber(TreiberTyp, tr, kSatz, kSatz, name, ordner + name, anzKey, keyFunc, false, gruppen[was],
                    konvert[was], PrefixSpalten(was), PrefixZuordnen(was), TreiberLocal, nullptr, &PrefixKeys(was), nullptr);
    if (c) {
        std::optional<zv::sqlite::Error> nichtFrei;
        try {
            c->release(sp);
        } catch (const zv::sqlite::Error& e) {
            // The error is copied because it is needed after the handler ends. A failing rollback
            // is ignored, as the opening is already going to return false.
            nichtFrei = e;
            try {
                c->rollbackTo(sp);
            } catch (const zv::sqlite::Error&) {
            }
        }
        // Must be read before still is destroyed; it later decides whether the release failure
        // needs a message of its own.
        const bool gemeldet = still->anzahl() > 0;
        still->zeige();
        still.reset();
        if (nichtFrei) {
            // Not committed (another process holds the file): the table is not open. The
            // release's own failure in the table layer's words (a read the disk refused is
            // no damaged file).
            if (!gemeldet) {
                if (r == 0 && tr->SqLiteTreiber) tr->SqLiteTreiber->melde(*nichtFrei);
                else ToMessages::zvFehler(name + " " + nichtFrei->what());
            }
            if (r == 0) FreigebenSQLite(TreiberLocal);
            return false;
        }
    }
    // The merged table is left out of the start repairs.
    if (r == 0 && was != ePrefixAll) {
        Korrektur(eDBKorrekturStartImmer, {was}, TreiberTyp, TreiberLocal);
        if (TreiberTyp == eTreiberIsam && tr->IsamRec) {
            // The engine numbers new records into the record's auto key.
            auto* feld = reinterpret_cast<std::int32_t*>(static_cast<char*>(tr->IsamRec) + offsetof(TPrefix, autore));
            SetAutoKey_(tr, static_cast<std::uint8_t>(anzKey), *feld, TreiberTyp);
        }
    }
    return r != 2;
}

// When a later table fails, those opened before it stay open. An empty set returns true.
bool ToDatPrefix::Open(enumsetPrefix was, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp) {
    for (enumPrefix k : {ePrefix, ePrefixAll, ePrefixEig, ePrefixSpecial})
        if (was.enthaelt(k) && !oeffne(k, TreiberLocal, TreiberTyp)) return false;
    return true;
}

void ToDatPrefix::Close(enumsetPrefix was, bool closekomplett, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp) {
    // The repaired kinds are fixed here and do not depend on was.
    if (closekomplett) Korrektur(eDBKorrekturClose, {ePrefixEig, ePrefixSpecial, ePrefixPos}, TreiberTyp, TreiberLocal);
    for (enumPrefix k : {ePrefix, ePrefixAll, ePrefixEig, ePrefixSpecial})
        if (was.enthaelt(k)) CloseTreiber(TreiberTyp, *handle(k), closekomplett, TreiberLocal);
}

// Under SQLite the kind plays no part, since the caller's handle belongs to a single table. The
// comparison with ePrefixSpecial relies on the four table kinds coming first in the enum.
TdbTreiber* ToDatPrefix::GetDB(enumPrefix was, enumTreiberTyp TreiberTyp, TdbTreiber*& TreiberLocal) {
    TdbTreiber* t = nullptr;
    if (TreiberTyp == eTreiberSQLite)
        t = TreiberLocal;
    else if (was <= ePrefixSpecial)
        t = *handle(was);
    return t && t->trCheckTreiberTyp(TreiberTyp) ? t : nullptr;
}

// Each pass works on a fresh TdbPrefix, and a count of 0 does nothing.
void ToDatPrefix::korrigiere(enumPrefix was, int mal) {
    for (int i = 0; i < mal; ++i) {
        TdbPrefix db(was, eTreiberIsam);
        db.Korrektur();
    }
}

void ToDatPrefix::Korrektur(enumDBKorrektur eK, enumsetPrefix was, enumTreiberTyp TreiberTyp, TdbTreiber*&) {
    // The repair creates TdbPrefix objects, whose opening can lead back here through oeffne. The
    // flag ends such a nested call at once; without it the repairs could start each other
    // endlessly.
    if (TreiberTyp == eTreiberSQLite || inKorrektur) return;
    inKorrektur = true;
    // Clears the flag on every way out, including an exception. If it stayed set, all later
    // repairs would be skipped.
    struct Ende {
        bool& b;
        ~Ende() { b = false; }
    } ende{inKorrektur};
    const bool start = eK == eDBKorrekturStartImmer, close = eK == eDBKorrekturClose, update = eK == eDBKorrekturUpdate;
    if (was.enthaelt(ePrefix) && (start || close || update)) korrigiere(ePrefix, 1);
    // The two terms add up to the number of passes: a start gives 1+0 = 1, a close 1+1 = 2, an
    // update 0+1 = 1, and other occasions 0.
    for (enumPrefix k : {ePrefixEig, ePrefixSpecial})
        if (was.enthaelt(k)) korrigiere(k, ((start || close) ? 1 : 0) + ((close || update) ? 1 : 0));
    if (was.enthaelt(ePrefixPos) && (close || update)) korrigiere(ePrefixPos, 1);
}

// Created at the first call and destroyed at program end, when its destructor deletes the handles.
ToDatPrefix& DatPrefix() {
    static ToDatPrefix instance;
    return instance;
}
