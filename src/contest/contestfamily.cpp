/*
 * Connects the contest records to the table drivers: it builds the fixed-width ISAM keys, adapts
 * the column writers and readers to raw record buffers, and opens and closes the tables by kind.
 * Open and the single open methods all end in oeffne, which gathers keys, columns, file name and
 * settings and hands them to initTreiber with the key builder and the mapper. ToDatContest holds
 * one shared driver per kind, created when an open finds none and deleted in the destructor. For
 * SQLite, GetDB answers the caller's local driver instead of the shared one.
 */
#include "contest/contestfamily.h"

#include "base/dates.h"
#include "base/filebase.h"
#include "base/strings.h"
#include "reference/callsign.h"
#include "reference/modes.h"
#include "store/keys.h"
#include "store/setups.h"

#include <cstddef>
#include <cstring>
#include <vector>

namespace {

// Kinds in the order Open and Close work through them.
constexpr enumContest kReihenfolge[] = {enumContest::eContestKopf,    enumContest::eContestKopfZus,
                                        enumContest::eContestQSO,     enumContest::eContestQSO2,
                                        enumContest::eContestQSOTemp, enumContest::eContestQSO99};

// Key parts need a fixed width: a shorter text would shift the parts behind it and break both the
// order and the key length given in ContestKeys.
std::string pad(std::string_view s, int n) { return ToStrings::PadCut(s, n, true); }
std::string link(std::int32_t i) { return ToStrings::int2link(i, true); }
// Turns an ascending key part into a descending one: 5 becomes 99999994 and 7 becomes 99999992, so
// the higher number sorts first. The difference stays non-negative for numbers up to 99999999.
std::string absteigend(std::int32_t i) { return link(99999999 - i); }
std::string datum(std::int32_t d) { return ToDates::DateToSortString(d, true); }
std::string zeit(std::int32_t t) { return ToDates::TimeToSortString(t, true); }
// Keys 2, 6 and 9 hold what CallAusCall makes of the call, while the "Call" column holds the call
// as logged. A search value for these keys has to go through the same conversion to match.
std::string basisCall(std::string_view call) { return Prefixe().CallAusCall(std::string(call)); }
// A character field as one key byte (a NUL stays a byte, so the key keeps its width).
std::string zeichen(char c) { return std::string(1, c); }

// The DOK key part: DOK1 followed by DOK2, at most 8 characters, padded to 8.
template <class Q>
std::string dokKey(const Q& q) {
    // The parts are joined before padding, so DOK2 follows DOK1 without a gap: "B" and "12" give
    // "B12" and five blanks, not two padded fields.
    std::string d(q.DOK1.view());
    d += q.DOK2.view();
    return pad(d, 8);
}

// Keys 1..18, which the current and the imported QSO share.
template <class Q>
std::string qsoKeyGemeinsam(const Q& q, int KeyNr) {
    // The case numbers below are the places in the QSO key list of contestcolumns.cpp, and each
    // result must have the length given there. Key 2 is 14 for the call and 4 each for date and
    // time, so 22.
    const char bc = q.Bandcode;
    switch (KeyNr) {
    case 1: return datum(q.Datum) + zeit(q.Zeit);
    case 2: return pad(basisCall(q.CALL.view()), 14) + datum(q.Datum) + zeit(q.Zeit);
    case 3: return pad(q.LOC.view(), 6) + datum(q.Datum) + zeit(q.Zeit);
    case 4: return link(q.Nummer);
    case 5: return pad(q.DXCC.view(), 6);
    case 6: return pad(basisCall(q.CALL.view()), 14);
    case 7: return q.selektiert == 1 ? "1" : " ";
    case 8: return zeichen(bc) + link(q.wagBandNrIntern);
    case 9: return zeichen(bc) + pad(basisCall(q.CALL.view()), 14) + pad(q.Mode.view(), 6);
    case 10: return zeichen(bc) + pad(q.DXCC.view(), 6);
    case 11: return zeichen(bc) + absteigend(q.wagBandNr);
    case 12: return zeichen(bc) + absteigend(q.wagBandNrIntern);
    case 13: return link(q.wagNummer);
    case 14: return zeichen(bc) + zeichen(q.District);
    case 15: return zeichen(bc) + zeichen(q.SDOK);
    case 16: return zeichen(q.District) + zeichen(q.SDOK);
    // Without a letter this part is one NUL byte, so the key keeps its 2 bytes, whereas the "SD"
    // column is then an empty text.
    case 17: return zeichen(bc) + zeichen(SDBuchstabe(q.District, q.SDOK));
    case 18: return dokKey(q);
    // An unknown key number gives an empty key instead of an error.
    default: return {};
    }
}

// The columns a row hands to its record when it is read: its number and date.
constexpr std::string_view kLeseSpalten[] = {"Nummer", "DatumS"};

// Makes the driver's callback for record type T. InBuffer gives the direction: true carries column
// values into the record buffer, false carries the record out to the columns. The Rec column is
// touched in neither.
template <class T>
FelderZuordnenProc mapperFuer() {
    return [](void* buf, TSqliteFelder& felder, bool InBuffer, TSqLiteDriver*) {
        if (!buf) return;
        T satz;
        // The driver hands over plain bytes, so the work is done on a local T; a byte copy is
        // valid only while T stays trivially copyable.
        std::memcpy(static_cast<void*>(&satz), buf, sizeof(T));
        TSpaltenWerte werte;
        if (InBuffer) {
            // Only the two columns SpaltenLesen asks for are fetched, so the other columns of a
            // row cost nothing here. A reader that needs a further column needs it in kLeseSpalten
            // too.
            SpaltenWerteAusFeldern(felder, kLeseSpalten, werte);
            SpaltenLesen(satz, werte);
            // SpaltenLesen changed the local copy alone; without copying it back the number and
            // date would be lost. The write branch leaves the buffer as it is.
            std::memcpy(buf, static_cast<const void*>(&satz), sizeof(T));
        } else {
            werte.reserve(32); // a QSO row has 28 columns: grown once, not six times
            SpaltenSchreiben(satz, werte);
            SpaltenWerteInFelder(werte, felder);
        }
    };
}

// Wraps a typed key function as the driver's callback on a raw record. A null record gives an
// empty key, and the function pointer is captured by value, so the callback may outlive this call.
template <class T>
FuncBuildKey builderFuer(std::string (*f)(const T&, int)) {
    return [f](const void* rec, int KeyNr) -> IFDKeyStr {
        if (!rec) return {};
        T satz;
        std::memcpy(static_cast<void*>(&satz), rec, sizeof(T));
        return f(satz, KeyNr);
    };
}

// The table name is appended directly to the result, hence the closing separator.
std::string ordner(const std::string& dir) { return TFileBaseSS::AddBackSlash(dir); }

} // namespace

// ---- key builders -----------------------------------------------------------------------

std::string ContestKeyKopf(const TContestKopf& k, int KeyNr) {
    // The widths are 26, 5, 5, 1 and 25, as in the key list. Key 4 is the raw byte of _InArbeit,
    // while its column holds decimal text: 1 is the byte 0x01 here and "1" there.
    switch (KeyNr) {
    case 1: return zeichen(k.typ) + pad(k.Name.view(), 25);
    case 2: return zeichen(k.typ) + datum(k.DatumVon);
    case 3: return link(k.Nummer);
    case 4: return std::string(1, static_cast<char>(k._InArbeit));
    case 5: return pad(k.Name.view(), 25);
    default: return {};
    }
}

std::string ContestKeyKopfZus(const TContestKopfZus& z, int KeyNr) {
    return KeyNr == 1 ? link(z.Nummer) : std::string();
}

std::string ContestKeyQSOTemp(const TContLog& q, int KeyNr) { return KeyNr == 1 ? link(q.Nummer) : std::string(); }

std::string ContestKeyQSO(const TContLog& q, int KeyNr) {
    // Zero and negative numbers take this way as well and end in the empty key of the shared
    // switch.
    if (KeyNr <= 18) return qsoKeyGemeinsam(q, KeyNr);
    const char bc = q.Bandcode;
    switch (KeyNr) {
    case 19: return pad(q.CMulti.view(), 6);
    case 20: return pad(q.Call2.view(), 6);
    case 21: return zeichen(bc) + dokKey(q);
    case 22: return zeichen(bc) + pad(q.Prefix.view(), 6);
    case 23: return zeichen(bc) + pad(q.LOC.view(), 6);
    // The ISAM key holds the one-character mode code, not the mode text of the "Mode" column,
    // which gives 1 + 5 = 6 bytes. The number part runs downwards, so the highest modenr of a mode
    // comes first.
    case 24: return zeichen(Modi().GetModeCode(q.Mode.str())) + absteigend(q.modenr);
    case 25: return zeichen(bc) + pad(q.WAZ_USStaat.view(), 2);
    case 26: return pad(q.WAZ_USStaat.view(), 2);
    case 27: return zeichen(bc) + pad(q.Call2.view(), 6);
    case 28: return pad(q.Prefix.view(), 6);
    default: return {};
    }
}

std::string ContestKeyQSO99(const TContLog99& q, int KeyNr) {
    // The imported record stops at key 18, matching the shortened list ContestKeys gives for it.
    return KeyNr <= 18 ? qsoKeyGemeinsam(q, KeyNr) : std::string();
}

// Both log kinds share one builder because they open the same table. The temporary log has the
// same record type but a builder of its own, as its key 1 is the number and not date and time.
FuncBuildKey ContestKeyBuilder(enumContest was) {
    switch (was) {
    case enumContest::eContestKopf: return builderFuer<TContestKopf>(&ContestKeyKopf);
    case enumContest::eContestKopfZus: return builderFuer<TContestKopfZus>(&ContestKeyKopfZus);
    case enumContest::eContestQSO:
    case enumContest::eContestQSO2: return builderFuer<TContLog>(&ContestKeyQSO);
    case enumContest::eContestQSOTemp: return builderFuer<TContLog>(&ContestKeyQSOTemp);
    case enumContest::eContestQSO99: return builderFuer<TContLog99>(&ContestKeyQSO99);
    }
    return {};
}

// ---- column mappers -------------------------------------------------------------------

void SpaltenWerteAusFeldern(const TSqliteFelder& felder, std::span<const std::string_view> namen,
                            TSpaltenWerte& werte) {
    for (std::string_view name : namen) {
        const std::string n(name);
        // Index 0 counts as not found. Such a column is left out of werte, reads as empty later,
        // and the record keeps its own value; a table without "DatumS" therefore needs no special
        // case.
        if (const int i = felder.indexOf(n)) werte.SetWert(name, felder.get(i)->Wert);
    }
}

void SpaltenWerteInFelder(const TSpaltenWerte& werte, TSqliteFelder& felder) {
    for (const TSpaltenWerte::Wert& w : werte.werte()) felder.SetWert(w.name, w.wert);
}

// Unlike the key builder, the mapper is the same for the temporary log: it has a single key but
// the full column set of a log.
FelderZuordnenProc ContestSpaltenMapper(enumContest was) {
    switch (was) {
    case enumContest::eContestKopf: return mapperFuer<TContestKopf>();
    case enumContest::eContestKopfZus: return mapperFuer<TContestKopfZus>();
    case enumContest::eContestQSO:
    case enumContest::eContestQSO2:
    case enumContest::eContestQSOTemp: return mapperFuer<TContLog>();
    case enumContest::eContestQSO99: return mapperFuer<TContLog99>();
    }
    return {};
}

// ---- ToDatContest ---------------------------------------------------------------------

ToDatContest::~ToDatContest() {
    // Frees the six shared drivers, and deleting a slot that was not opened is harmless because it
    // is null. Local drivers held by callers are not touched.
    for (enumContest k : kReihenfolge) {
        delete geteilt(k);
        geteilt(k) = nullptr;
    }
}

// Answers a reference to the member itself, so that oeffne can store a new driver through it and
// the destructor can clear it. The last return only gives the reference something to bind to for a
// value outside the enumeration.
TdbTreiber*& ToDatContest::geteilt(enumContest was) {
    switch (was) {
    case enumContest::eContestKopf: return dbTreiberContestKopf;
    case enumContest::eContestKopfZus: return dbTreiberContestKopfZus;
    case enumContest::eContestQSO: return dbTreiberContLog;
    case enumContest::eContestQSO2: return dbTreiberContLog2;
    case enumContest::eContestQSOTemp: return dbTreiberContLogTemp;
    case enumContest::eContestQSO99: return dbTreiberContLog99;
    }
    return dbTreiberContestKopf;
}

TdbTreiber* const& ToDatContest::geteilt(enumContest was) const {
    // Reuses the switch above; the cast does not leak write access, since the result is again a
    // reference to a constant pointer.
    return const_cast<ToDatContest*>(this)->geteilt(was);
}

bool ToDatContest::oeffne(enumContest was, std::int32_t Nr, enumTreiberTyp TreiberTyp, TdbTreiber*& TreiberLocal) {
    // The key list as the table layer takes it.
    ToKeys keys;
    // The drivers learn the key numbers from the order of these calls, which is the order of
    // ContestKeys.
    for (const TContestKey& k : ContestKeys(was))
        keys.add(static_cast<std::uint8_t>(k.laenge), k.duplikate, std::string(k.spalten));
    std::vector<std::string> spalten;
    for (std::string_view s : ContestSpalten(was)) spalten.emplace_back(s);

    TdbTreiber*& shared = geteilt(was);
    // The shared object is created for SQLite too, because initTreiber is given both drivers
    // whatever the type. A later open of the same kind uses the object again.
    if (!shared) shared = new TdbTreiber;

    const std::string name = ContestTabellenName(was, Nr);
    const ToSetupDirs dirs = Setups().getDirs();
    std::string dir;
    enumTreiberTabelleGruppe gruppe = eTreiberTabUserContest;
    enumDBKonvertTyp konvert = eTreiberKonvertStd;
    // 0 means no automatic numbering. The other values set below are the places of the "AUTOKEY"
    // entry in the key lists: 3 for headers, 4 for logs and 1 for the temporary log. Moving that
    // entry means changing them here.
    std::uint8_t autoKey = 0;
    switch (was) {
    case enumContest::eContestKopf:
        dir = dirs.DirContest;
        konvert = eTreiberKonvertAutokey;
        autoKey = 3;
        break;
    case enumContest::eContestKopfZus:
        // autoKey stays 0: the number key of this table is unique but not an auto-number key, so
        // the record has to bring its number along.
        dir = dirs.DirContest;
        konvert = eTreiberKonvertAutokey;
        break;
    case enumContest::eContestQSO:
        dir = dirs.DirContest;
        autoKey = 4;
        break;
    case enumContest::eContestQSO2:
        // The same directory and table name as eContestQSO, opened through a second shared driver,
        // so the two can stand on different records. Only the conversion setting differs.
        dir = dirs.DirContest;
        konvert = eTreiberKonvertNo;
        autoKey = 4;
        break;
    case enumContest::eContestQSOTemp:
        // The one kind kept in the temp directory. Its name carries no logbook number, so there is
        // one such table per directory.
        dir = dirs.DirTemp;
        gruppe = eTreiberTabUserTemp;
        konvert = eTreiberKonvertNo;
        autoKey = 1;
        break;
    case enumContest::eContestQSO99:
        dir = dirs.DirImport;
        gruppe = eTreiberTabUserImport;
        autoKey = 4;
        break;
    }
    const std::string datei = ordner(dir) + name;
    const int groesse = static_cast<int>(ContestSatzGroesse(was));

    const std::uint8_t r = initTreiber(TreiberTyp, shared, groesse, groesse, name, datei, keys.getLen(),
                                       ContestKeyBuilder(was), false, gruppe, konvert, spalten,
                                       ContestSpaltenMapper(was), TreiberLocal, nullptr, &keys, nullptr);
    // Numbering and flushing are set up on the shared driver, which serves ISAM, and only after an
    // open that answered 0.
    if (r == 0 && TreiberTyp == eTreiberIsam) {
        if (autoKey != 0 && shared->IsamRec) {
            // The engine numbers new records into the number field of its record buffer.
            static_assert(offsetof(TContestKopf, Nummer) == 4 && offsetof(TContLog, Nummer) == 4 &&
                          offsetof(TContLog99, Nummer) == 4);
            // The 4 is the byte offset of Nummer, which the assertion above pins for the three
            // record types that are numbered automatically. If a field is inserted before it, the
            // build stops instead of numbers landing in another field.
            auto* nummer = reinterpret_cast<std::int32_t*>(static_cast<std::uint8_t*>(shared->IsamRec) + 4);
            SetAutoKey_(shared, autoKey, *nummer, TreiberTyp);
        }
        InitFlush(shared, true, TreiberTyp);
    }
    // Only 2 counts as failure. Any other result but 0 still answers true, though the setup above
    // was skipped.
    return r != 2;
}

void ToDatContest::schliesse(enumContest was, bool closekomplett, enumTreiberTyp TreiberTyp,
                             TdbTreiber*& TreiberLocal) {
    CloseTreiber(TreiberTyp, geteilt(was), closekomplett, TreiberLocal);
}

bool ToDatContest::OpenKopf(enumTreiberTyp t, TdbTreiber*& l) { return oeffne(enumContest::eContestKopf, 0, t, l); }
bool ToDatContest::OpenKopfZus(enumTreiberTyp t, TdbTreiber*& l) {
    return oeffne(enumContest::eContestKopfZus, 0, t, l);
}
bool ToDatContest::OpenQSO(std::int32_t Nr, enumTreiberTyp t, TdbTreiber*& l) {
    return oeffne(enumContest::eContestQSO, Nr, t, l);
}
bool ToDatContest::OpenQSO2(std::int32_t Nr, enumTreiberTyp t, TdbTreiber*& l) {
    return oeffne(enumContest::eContestQSO2, Nr, t, l);
}
bool ToDatContest::OpenQSOTemp(enumTreiberTyp t, TdbTreiber*& l) {
    return oeffne(enumContest::eContestQSOTemp, 0, t, l);
}
bool ToDatContest::OpenQSO99(std::int32_t Nr, enumTreiberTyp t, TdbTreiber*& l) {
    return oeffne(enumContest::eContestQSO99, Nr, t, l);
}

void ToDatContest::CloseKopf(bool k, enumTreiberTyp t, TdbTreiber*& l) {
    schliesse(enumContest::eContestKopf, k, t, l);
}
void ToDatContest::CloseKopfZus(bool k, enumTreiberTyp t, TdbTreiber*& l) {
    schliesse(enumContest::eContestKopfZus, k, t, l);
}
void ToDatContest::CloseQSO(bool k, enumTreiberTyp t, TdbTreiber*& l) { schliesse(enumContest::eContestQSO, k, t, l); }
void ToDatContest::CloseQSO2(bool k, enumTreiberTyp t, TdbTreiber*& l) {
    schliesse(enumContest::eContestQSO2, k, t, l);
}
void ToDatContest::CloseQSOTemp(bool k, enumTreiberTyp t, TdbTreiber*& l) {
    schliesse(enumContest::eContestQSOTemp, k, t, l);
}
void ToDatContest::CloseQSO99(bool k, enumTreiberTyp t, TdbTreiber*& l) {
    schliesse(enumContest::eContestQSO99, k, t, l);
}

// Works in the order of kReihenfolge, whatever the set looks like, and stops at the first failure.
// Kinds opened before it stay open, so the caller has to close them. Nr reaches only the three
// numbered log kinds, and an empty set answers true.
bool ToDatContest::Open(enumsetContest was, std::int32_t Nr, enumTreiberTyp TreiberTyp, TdbTreiber*& TreiberLocal) {
    for (enumContest k : kReihenfolge) {
        if (!was.enthaelt(k)) continue;
        bool ok = false;
        switch (k) {
        case enumContest::eContestKopf: ok = OpenKopf(TreiberTyp, TreiberLocal); break;
        case enumContest::eContestKopfZus: ok = OpenKopfZus(TreiberTyp, TreiberLocal); break;
        case enumContest::eContestQSO: ok = OpenQSO(Nr, TreiberTyp, TreiberLocal); break;
        case enumContest::eContestQSO2: ok = OpenQSO2(Nr, TreiberTyp, TreiberLocal); break;
        case enumContest::eContestQSOTemp: ok = OpenQSOTemp(TreiberTyp, TreiberLocal); break;
        case enumContest::eContestQSO99: ok = OpenQSO99(Nr, TreiberTyp, TreiberLocal); break;
        }
        if (!ok) return false;
    }
    return true;
}

// Goes through the kinds in the same order as Open, but without a result and without stopping
// early.
void ToDatContest::Close(enumsetContest was, bool closekomplett, enumTreiberTyp TreiberTyp,
                         TdbTreiber*& TreiberLocal) {
    for (enumContest k : kReihenfolge) {
        if (!was.enthaelt(k)) continue;
        switch (k) {
        case enumContest::eContestKopf: CloseKopf(closekomplett, TreiberTyp, TreiberLocal); break;
        case enumContest::eContestKopfZus: CloseKopfZus(closekomplett, TreiberTyp, TreiberLocal); break;
        case enumContest::eContestQSO: CloseQSO(closekomplett, TreiberTyp, TreiberLocal); break;
        case enumContest::eContestQSO2: CloseQSO2(closekomplett, TreiberTyp, TreiberLocal); break;
        case enumContest::eContestQSOTemp: CloseQSOTemp(closekomplett, TreiberTyp, TreiberLocal); break;
        case enumContest::eContestQSO99: CloseQSO99(closekomplett, TreiberTyp, TreiberLocal); break;
        }
    }
}

TdbTreiber* ToDatContest::GetDB(enumContest was, enumTreiberTyp TreiberTyp, TdbTreiber* TreiberLocal) const {
    // SQLite callers each bring their own driver, while the other types share the one of the kind.
    // The result is null when there is no driver or when it does not pass the check for the type
    // asked for, so callers must test it.
    TdbTreiber* t = TreiberTyp == eTreiberSQLite ? TreiberLocal : geteilt(was);
    if (t == nullptr || t->trCheckTreiberTyp(TreiberTyp)) return t;
    return nullptr;
}

// Names just the two header tables; the logs, the temporary one included, answer empty. The two
// texts repeat those of ContestTabellenName and must change together with them.
std::string ToDatContest::GetDatName(enumContest was) {
    switch (was) {
    case enumContest::eContestKopf: return "VOKK";
    case enumContest::eContestKopfZus: return "VOKZ";
    default: return {};
    }
}

ToDatContest& DatContest() {
    // Built at the first call and destroyed at program end, which is when the destructor frees the
    // shared drivers; references to it must not be used after that.
    static ToDatContest dat;
    return dat;
}
