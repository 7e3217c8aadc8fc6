/*
 * Describes the call book tables to the database layer and opens them. CallTabellen() gives each
 * table's name, record size and directory, while CallKeys(), CallSpalten(), a key builder and a
 * column mapper supply its keys and columns. ToDatCall::Open() hands all of these to initTreiber()
 * for each selected table; the builders and mappers are then callbacks that turn a raw record into
 * key texts and move values between record and row. The key lists, builders and mappers are tied
 * together only by key number and column name, so they have to be changed together.
 */
#include "reference/callbooktables.h"

#include "base/strings.h"
#include "store/text_helpers.h"

#include <algorithm>
#include <cstring>

namespace {

std::string pad(std::string_view s, int n) { return ToStrings::PadCut(s, n, true); }
// Filling on the left lines up numbers of different length digit under digit, which a text
// comparison of keys needs; pad() then fixes the width at n.
std::string linksPad(std::string_view s, int n) { return pad(ToStrings::LeftPad(s, n), n); }

// ---- Key and column lists -------------------------------------------------------------

ToKeys keysCallbuch() {
    // The order of the add() calls sets the key number: the first is key 1, CB_LDK is key 14 and
    // CB_M7 to CB_M10 are 15 to 18. BuildKeyCallbuch() answers by these numbers and with these
    // widths, so a key inserted in the middle shifts all later ones there too.
    ToKeys k;
    k.add(10, true, "cbCall");
    k.add(6, true, "CB_DIG");
    k.add(6, true, "CB_AGCW");
    k.add(10, true, "CB_EXCALL");
    k.add(20, true, "CB_NAME");
    k.add(4, true, "CB_MF");
    // 18 characters are 8 of the DOK and 10 of the call, joined the same way in
    // BuildKeyCallbuch().
    k.add(18, true, "CB_DOK,cbCall");
    for (int i = 1; i <= 6; ++i) k.add(6, true, "CB_M" + std::to_string(i));
    k.add(6, true, "CB_LDK");
    for (int i = 7; i <= 10; ++i) k.add(6, true, "CB_M" + std::to_string(i));
    return k;
}

ToKeys keysCallDat() {
    // Key numbers again follow the order of the calls, here matched by BuildKeyCallDat(): CD_LDK
    // is 14, CD_GebDatum 15 and CD_M7 to CD_M10 are 16 to 19. The widths differ from those of the
    // call book, for example 10 instead of 6 for the M fields.
    ToKeys k;
    k.add(10, true, "Call");
    k.add(5, true, "CD_DIG");
    k.add(5, true, "CD_AGCW");
    k.add(10, true, "CD_EXCALL");
    k.add(1, true, "CD_Kennung");
    k.add(5, true, "CD_MF");
    k.add(3, true, "CD_DOK");
    for (int i = 1; i <= 6; ++i) k.add(10, true, "CD_M" + std::to_string(i));
    k.add(10, true, "CD_LDK");
    k.add(4, true, "CD_GebDatum");
    for (int i = 7; i <= 10; ++i) k.add(10, true, "CD_M" + std::to_string(i));
    return k;
}

ToKeys keysEinzeln(std::uint8_t len, const char* spalte) {
    ToKeys k;
    k.add(len, true, spalte);
    return k;
}

ToKeys keysCallbuchK2000() {
    ToKeys k;
    k.add(10, false, "cbCall");
    // Twelve widths after the call make 13 keys, the same widths as the first 13 of keysCallbuch()
    // and as BuildKeyCallbuchK2000() returns.
    for (std::uint8_t len : {6, 6, 10, 20, 4, 18, 6, 6, 6, 6, 6, 6}) k.add(len, true, "");
    return k;
}

ToKeys keysCallVo2() {
    ToKeys k;
    k.add(10, false, "Call");
    // Together with the call these are seven keys, with the widths of the first seven in
    // keysCallDat().
    for (std::uint8_t len : {5, 5, 10, 1, 5, 3}) k.add(len, true, "");
    return k;
}

std::vector<std::string> spaltenCallbuch() {
    std::vector<std::string> s = {"cbCall:string:KEY", "CB_DIG:string:KEY",  "CB_AGCW:string:KEY",
                                  "CB_EXCALL:string:KEY", "CB_NAME:string:KEY", "CB_MF:string:KEY",
                                  "CB_DOK:string:KEY",  "CB_LDK:string:KEY"};
    for (int i = 1; i <= 10; ++i) s.push_back("CB_M" + std::to_string(i) + ":string:KEY");
    s.push_back("Rec:BLOB:");
    return s;
}

std::vector<std::string> spaltenCallDat() {
    std::vector<std::string> s = {"Call:string:KEY",   "CD_DIG:string:KEY", "CD_AGCW:string:KEY",
                                  "CD_EXCALL:string:KEY", "CD_Kennung:string:KEY", "CD_MF:string:KEY",
                                  "CD_DOK:string:KEY", "CD_LDK:string:KEY"};
    for (int i = 1; i <= 10; ++i) s.push_back("CD_M" + std::to_string(i) + ":string:KEY");
    s.push_back("CD_GebDatum:string:KEY");
    s.push_back("Rec:BLOB:");
    return s;
}

// ---- Reading a row ---------------------------------------------------------------------

// A variable-length record is read as far as its stored length: bytes behind it are
// emptied (they would otherwise hold the previous row's), and the block's used length
// is cut to what was read.
template <typename Rec>
void behalteGelesenes(Rec& r, std::int32_t& used, const TSqliteFelder& f) {
    // RecSize counts the head as well as the block. Clamping it to 0..sizeof(Rec) keeps the memset
    // below inside the record; at 0 the whole record is emptied.
    const auto n = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(zv::store::zahlOder(f.getWert("RecSize"), 0), 0, sizeof(Rec)));
    std::memset(reinterpret_cast<std::uint8_t*>(&r) + n, 0, sizeof(Rec) - static_cast<std::size_t>(n));
    // With RecSize 100 and a stored used length of 300, bytes 100 onward are cleared and the used
    // length becomes 100 - 23 = 77. A RecSize below 23 does not even cover the head, so the used
    // length becomes 0.
    used = std::min(CallBlockLaenge(used), std::max(0, n - kCallKopfGroesse));
}

} // namespace

// ---- Tables ----------------------------------------------------------------------------

const std::array<TCallTabelle, 8>& CallTabellen() {
    // Rows are not in enum order (eCallCB has value 1 but stands third), so they must be searched
    // by kind, never indexed by it. The two numbers are the full record size and the size without
    // the block: 23 is kCallKopfGroesse, and the fixed-length records repeat their full size. Both
    // are literals that must follow the structs.
    static const std::array<TCallTabelle, 8> t = {{
        {eCallHG, "VO6CALL", 2023, 23, &ToSetupDirs::DirDaten, eTreiberTabDaten, true, eTreiberKonvertNo},
        {eCallHG2, "VO5CALL2", 2023, 23, &ToSetupDirs::DirDaten, eTreiberTabDaten, true, eTreiberKonvertNo},
        {eCallCB, "VO6CBUCH", 2023, 23, &ToSetupDirs::DirLogbuch, eTreiberTabUserCalls, true, eTreiberKonvertNo},
        {eCallCB2, "VO5CBUCH2", 2023, 23, &ToSetupDirs::DirLogbuch, eTreiberTabUserCalls, true, eTreiberKonvertNo},
        {eCallCBVo2, "VOCBUCH", 333, 333, &ToSetupDirs::DirImport, eTreiberTabUserImport, false, eTreiberKonvertStd},
        {eCallHGVo2, "VOCALL", 71, 71, &ToSetupDirs::DirImport, eTreiberTabUserImport, false, eTreiberKonvertStd},
        {eCallContLoc, "VOCCL", 46, 46, &ToSetupDirs::DirContest, eTreiberTabContest, false, eTreiberKonvertStd},
        {eCallCBNotiz, "VOCNOTE", 298, 298, &ToSetupDirs::DirLogbuch, eTreiberTabUserCalls, false, eTreiberKonvertNo},
    }};
    return t;
}

const ToKeys& CallKeys(enumCall was) {
    // Built once on the first call and kept until the program ends, so references and pointers to
    // a list stay valid after Open() returns. A kind without a table, eCallHGUpd, gets the empty
    // list.
    static const ToKeys cb = keysCallbuch(), hg = keysCallDat(), notiz = keysEinzeln(10, "cnCall"),
                        contloc = keysEinzeln(14, "Call"), k2000 = keysCallbuchK2000(), vo2 = keysCallVo2(), leer;
    switch (was) {
    case eCallHG:
    case eCallHG2: return hg;
    case eCallCB:
    case eCallCB2: return cb;
    case eCallCBNotiz: return notiz;
    case eCallContLoc: return contloc;
    case eCallCBVo2: return k2000;
    case eCallHGVo2: return vo2;
    default: return leer;
    }
}

const std::vector<std::string>& CallSpalten(enumCall was) {
    static const std::vector<std::string> cb = spaltenCallbuch(), hg = spaltenCallDat(),
                                          notiz = {"cnCall:string:KEY", "Rec:BLOB:"},
                                          k2000 = {"cbCall:string:KEY", "Rec:BLOB:"},
                                          vo2 = {"Call:string:KEY", "Rec:BLOB:"},
                                          contloc = {"Call:string", "Rec:BLOB:"}, leer;
    switch (was) {
    case eCallHG:
    case eCallHG2: return hg;
    case eCallCB:
    case eCallCB2: return cb;
    case eCallCBNotiz: return notiz;
    case eCallContLoc: return contloc;
    case eCallCBVo2: return k2000;
    case eCallHGVo2: return vo2;
    default: return leer;
    }
}

int CallSatzGroesse(enumCall was) {
    switch (was) {
    case eCallCB:
    case eCallCB2: return sizeof(TCallbuch);
    case eCallCBNotiz: return sizeof(TCallNotiz);
    case eCallCBVo2: return sizeof(TCallBuchK2000);
    case eCallHGVo2: return sizeof(CallVo2Dat);
    case eCallContLoc: return sizeof(TContCallLoc);
    // Besides the two call data tables this covers eCallHGUpd, which has no table but still has a
    // record size here.
    default: return sizeof(CallDat);
    }
}

// ---- Key builders ----------------------------------------------------------------------

IFDKeyStr BuildKeyCallbuch(const void* p, int KeyNr) {
    const auto& r = *static_cast<const TCallbuch*>(p);
    auto feld = [&](std::uint8_t code, int n) { return pad(CallbuchDataGetField(code, r), n); };
    // The field holds up to 14 characters but the key only 10, so longer calls that agree in their
    // first 10 share this key.
    if (KeyNr == 1) return pad(r.cbCALL.view(), 10);
    if (KeyNr == 2) return feld(CodeCB::DIG, 6);
    if (KeyNr == 3) return feld(CodeCB::AGCW, 6);
    if (KeyNr == 4) return feld(CodeCB::ExCall, 10);
    if (KeyNr == 5) return feld(CodeCB::Name, 20);
    if (KeyNr == 6) return linksPad(CallbuchDataGetField(CodeCB::MF, r), 4);
    if (KeyNr == 7) return feld(CodeCB::DOK, 8) + pad(r.cbCALL.view(), 10);
    // Key 10 gives code 8 + 10 - 8 = 10, the third M field. The codes of M7 to M10 do not follow
    // on from M6, hence the separate range below, where key 16 gives 32 + 1 = 33, the code of M8.
    if (KeyNr >= 8 && KeyNr <= 13) return feld(static_cast<std::uint8_t>(CodeCB::M1 + KeyNr - 8), 6);
    if (KeyNr == 14) return feld(CodeCB::LDK, 6);
    if (KeyNr >= 15 && KeyNr <= 18) return feld(static_cast<std::uint8_t>(CodeCB::M7 + KeyNr - 15), 6);
    return {};
}

IFDKeyStr BuildKeyCallDat(const void* p, int KeyNr) {
    const auto& r = *static_cast<const CallDat*>(p);
    auto feld = [&](std::uint8_t code, int n) { return pad(CallDataGetField(code, r), n); };
    if (KeyNr == 1) return pad(r.CALL.view(), 10);
    if (KeyNr == 2) return feld(CodeHG::DIG, 5);
    if (KeyNr == 3) return feld(CodeHG::AGCW, 5);
    if (KeyNr == 4) return feld(CodeHG::ExCall, 10);
    if (KeyNr == 5) return feld(CodeHG::Kennung, 1);
    if (KeyNr == 6) return linksPad(CallDataGetField(CodeHG::MF, r), 5);
    if (KeyNr == 7) return feld(CodeHG::DOK, 3);
    if (KeyNr >= 8 && KeyNr <= 13) return feld(static_cast<std::uint8_t>(CodeHG::M1 + KeyNr - 8), 10);
    if (KeyNr == 14) return feld(CodeHG::LDK, 10);
    if (KeyNr == 15) return pad(CallGebDatumKey(r), 4);
    // Code 21 between M6 and M7 belongs to LDK, so the M codes are taken in two runs: key 9 gives
    // 15 + 1 = 16 for M2, key 17 gives 22 + 1 = 23 for M8.
    if (KeyNr >= 16 && KeyNr <= 19) return feld(static_cast<std::uint8_t>(CodeHG::M7 + KeyNr - 16), 10);
    return {};
}

IFDKeyStr BuildKeyCallNotiz(const void* p, int KeyNr) {
    return KeyNr == 1 ? pad(static_cast<const TCallNotiz*>(p)->cnCall.view(), 10) : IFDKeyStr();
}

IFDKeyStr BuildKeyContCallLoc(const void* p, int KeyNr) {
    return KeyNr == 1 ? pad(static_cast<const TContCallLoc*>(p)->Call.view(), 14) : IFDKeyStr();
}

// The older call book has its fields in place, so its keys come from them (in the
// order of the call book's keys 1 to 13).
IFDKeyStr BuildKeyCallbuchK2000(const void* p, int KeyNr) {
    const auto& r = *static_cast<const TCallBuchK2000*>(p);
    switch (KeyNr) {
    case 1: return pad(r.cbCall.view(), 10);
    case 2: return pad(r.cbDIG.view(), 6);
    case 3: return pad(r.cbAGCW.view(), 6);
    case 4: return pad(r.cbExCALL.view(), 10);
    case 5: return pad(r.cbName.view(), 20);
    case 6: return linksPad(r.cbMFno.view(), 4);
    case 7: return pad(r.cbDOK8.view(), 8) + pad(r.cbCall.view(), 10);
    // The M fields hold up to 10 characters here, but the key takes only 6, the width declared for
    // keys 8 to 13.
    case 8: return pad(r.cbM1.view(), 6);
    case 9: return pad(r.cbM2.view(), 6);
    case 10: return pad(r.cbM3.view(), 6);
    case 11: return pad(r.cbM4.view(), 6);
    case 12: return pad(r.cbM5.view(), 6);
    case 13: return pad(r.cbM6.view(), 6);
    default: return {};
    }
}

IFDKeyStr BuildKeyCallVo2(const void* p, int KeyNr) {
    const auto& r = *static_cast<const CallVo2Dat*>(p);
    switch (KeyNr) {
    case 1: return pad(r.CALL.view(), 10);
    case 2: return pad(r.DIGNr.view(), 5);
    case 3: return pad(r.AGCWNr.view(), 5);
    case 4: return pad(r.EXCALL.view(), 10);
    case 5: return ToStrings::char2str(r.Kennung);
    case 6: return linksPad(r.MFNr.view(), 5);
    case 7: return pad(r.DOK.view(), 3);
    default: return {};
    }
}

// ---- Column mappers --------------------------------------------------------------------

void ZuordnenCallbuch(void* p, TSqliteFelder& f, bool InBuffer, TSqLiteDriver*) {
    auto& r = *static_cast<TCallbuch*>(p);
    if (InBuffer) {
        // A local copy is used because the packed field lies at the unaligned offset 19, to which
        // an int reference cannot portably be bound. It is also taken before the clearing, which
        // can wipe the field itself, and written back afterwards.
        std::int32_t used = r.CBLaenge;
        behalteGelesenes(r, used, f);
        r.CBLaenge = used;
        // Must come after the clearing, which would wipe the call if RecSize were very short. The
        // call column thus wins over the call in the record bytes; all other fields stay as they
        // are in the block.
        r.cbCALL.assign(f.getWert("cbCall"));
        return;
    }
    // Columns get the trimmed field text without the padding that the key builder adds.
    auto feld = [&](std::uint8_t code) { return CallbuchDataGetField(code, r); };
    f.SetWert("cbCall", r.cbCALL.str());
    f.SetWert("CB_DIG", feld(CodeCB::DIG));
    f.SetWert("CB_AGCW", feld(CodeCB::AGCW));
    f.SetWert("CB_EXCALL", feld(CodeCB::ExCall));
    f.SetWert("CB_NAME", feld(CodeCB::Name));
    f.SetWert("CB_MF", feld(CodeCB::MF));
    f.SetWert("CB_DOK", feld(CodeCB::DOK));
    f.SetWert("CB_LDK", feld(CodeCB::LDK));
    for (int i = 0; i < 6; ++i) f.SetWert("CB_M" + std::to_string(i + 1), feld(static_cast<std::uint8_t>(CodeCB::M1 + i)));
    for (int i = 0; i < 4; ++i) f.SetWert("CB_M" + std::to_string(i + 7), feld(static_cast<std::uint8_t>(CodeCB::M7 + i)));
    // The counterpart of behalteGelesenes(): a used length of 77 is written as 100 and comes back
    // as 77. An out-of-range length is clamped first, so the value stays within 23..2023.
    f.SetWert("RecSize", std::to_string(CallBlockLaenge(r.CBLaenge) + kCallKopfGroesse));
}

void ZuordnenCallDat(void* p, TSqliteFelder& f, bool InBuffer, TSqLiteDriver*) {
    auto& r = *static_cast<CallDat*>(p);
    if (InBuffer) {
        std::int32_t used = r.CDLaenge;
        behalteGelesenes(r, used, f);
        r.CDLaenge = used;
        r.CALL.assign(f.getWert("Call"));
        return;
    }
    auto feld = [&](std::uint8_t code) { return CallDataGetField(code, r); };
    f.SetWert("Call", r.CALL.str());
    f.SetWert("CD_DIG", feld(CodeHG::DIG));
    f.SetWert("CD_AGCW", feld(CodeHG::AGCW));
    f.SetWert("CD_EXCALL", feld(CodeHG::ExCall));
    f.SetWert("CD_Kennung", feld(CodeHG::Kennung));
    f.SetWert("CD_MF", feld(CodeHG::MF));
    f.SetWert("CD_DOK", feld(CodeHG::DOK));
    f.SetWert("CD_LDK", feld(CodeHG::LDK));
    // Static, so the ten names are not put together again for every record written.
    static const std::string kM[10] = {"CD_M1", "CD_M2", "CD_M3", "CD_M4", "CD_M5",
                                       "CD_M6", "CD_M7", "CD_M8", "CD_M9", "CD_M10"};
    for (int i = 0; i < 6; ++i) f.SetWert(kM[i], feld(static_cast<std::uint8_t>(CodeHG::M1 + i)));
    for (int i = 0; i < 4; ++i) f.SetWert(kM[i + 6], feld(static_cast<std::uint8_t>(CodeHG::M7 + i)));
    // Holds the four-character month-day key, not the date as entered, so it agrees with key 15.
    f.SetWert("CD_GebDatum", CallGebDatumKey(r));
    f.SetWert("RecSize", std::to_string(CallBlockLaenge(r.CDLaenge) + kCallKopfGroesse));
}

// The tables whose only column besides the record is the call.
template <std::size_t N>
void ordneCallZu(zvstring<N>& call, const char* spalte, TSqliteFelder& f, bool InBuffer) {
    // On reading, the column replaces the call in the record; on writing, the record supplies the
    // column. The other fields of these records get no column of their own.
    if (InBuffer)
        call.assign(f.getWert(spalte));
    else
        f.SetWert(spalte, call.str());
}

void ZuordnenCallNotiz(void* p, TSqliteFelder& f, bool InBuffer, TSqLiteDriver*) {
    ordneCallZu(static_cast<TCallNotiz*>(p)->cnCall, "cnCall", f, InBuffer);
}

void ZuordnenContCallLoc(void* p, TSqliteFelder& f, bool InBuffer, TSqLiteDriver*) {
    ordneCallZu(static_cast<TContCallLoc*>(p)->Call, "Call", f, InBuffer);
}

void ZuordnenCallbuchK2000(void* p, TSqliteFelder& f, bool InBuffer, TSqLiteDriver*) {
    ordneCallZu(static_cast<TCallBuchK2000*>(p)->cbCall, "cbCall", f, InBuffer);
}

void ZuordnenCallVo2(void* p, TSqliteFelder& f, bool InBuffer, TSqLiteDriver*) {
    ordneCallZu(static_cast<CallVo2Dat*>(p)->CALL, "Call", f, InBuffer);
}

// ---- ToDatCall -------------------------------------------------------------------------

namespace {

FuncBuildKey keyBuilder(enumCall was) {
    switch (was) {
    case eCallHG:
    case eCallHG2: return BuildKeyCallDat;
    case eCallCB:
    case eCallCB2: return BuildKeyCallbuch;
    case eCallCBNotiz: return BuildKeyCallNotiz;
    case eCallContLoc: return BuildKeyContCallLoc;
    case eCallCBVo2: return BuildKeyCallbuchK2000;
    case eCallHGVo2: return BuildKeyCallVo2;
    // Only eCallHGUpd ends here, and Open() never asks for it because CallTabellen() does not list
    // it.
    default: return nullptr;
    }
}

FelderZuordnenProc mapper(enumCall was) {
    switch (was) {
    case eCallHG:
    case eCallHG2: return ZuordnenCallDat;
    case eCallCB:
    case eCallCB2: return ZuordnenCallbuch;
    case eCallCBNotiz: return ZuordnenCallNotiz;
    case eCallContLoc: return ZuordnenContCallLoc;
    case eCallCBVo2: return ZuordnenCallbuchK2000;
    case eCallHGVo2: return ZuordnenCallVo2;
    default: return nullptr;
    }
}

} // namespace

ToDatCall::~ToDatCall() {
    // The object owns all eight drivers. Deleting a null pointer does nothing, so tables that were
    // never opened need no test.
    for (TdbTreiber* h : {dbTreiberCallBuch, dbTreiberCallBuch2, dbTreiberCallBuchVo2, dbTreiberCallVo2,
                          dbTreiberContCallLoc, dbTreiberCallNotiz, dbTreiberCall, dbTreiberCall2})
        delete h;
}

// Returns the address of the member, not its value, so that Open() can store a new driver in it.
// Open() and Close() dereference the result untested, so every kind listed in CallTabellen() needs
// a case here.
TdbTreiber** ToDatCall::handle(enumCall was) {
    switch (was) {
    case eCallHG: return &dbTreiberCall;
    case eCallCB: return &dbTreiberCallBuch;
    case eCallHG2: return &dbTreiberCall2;
    case eCallCB2: return &dbTreiberCallBuch2;
    case eCallCBNotiz: return &dbTreiberCallNotiz;
    case eCallCBVo2: return &dbTreiberCallBuchVo2;
    case eCallHGVo2: return &dbTreiberCallVo2;
    case eCallContLoc: return &dbTreiberContCallLoc;
    default: return nullptr;
    }
}

bool ToDatCall::Open(enumsetCall was, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp) {
    for (const TCallTabelle& t : CallTabellen()) {
        // Kinds in the set that have no table are passed over without an error; an empty set
        // returns true.
        if (!was.contains(t.kind)) continue;
        TdbTreiber*& h = *handle(t.kind);
        // The driver object is created once and used again by later calls; it also stays in place
        // when opening fails.
        if (!h) h = new TdbTreiber;
        const ToKeys& keys = CallKeys(t.kind);
        // The member pointer is applied before the +, so the directory is looked up at each
        // opening. Directory and name are joined without adding a separator.
        const std::string pfad = Setups().getDirs().*t.ordner + t.name;
        // A result of 2 counts as failure: the remaining tables are not tried, and those opened
        // before it in this call stay open.
        if (initTreiber(TreiberTyp, h, t.sizeRec, t.sizeVarRec, t.name, pfad, keys.getLen(), keyBuilder(t.kind),
                        t.netz, t.gruppe, t.konvert, CallSpalten(t.kind), mapper(t.kind), TreiberLocal, nullptr, &keys,
                        nullptr) == 2)
            return false;
    }
    return true;
}

void ToDatCall::Close(enumsetCall was, bool closekomplett, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp) {
    for (const TCallTabelle& t : CallTabellen())
        if (was.contains(t.kind)) CloseTreiber(TreiberTyp, *handle(t.kind), closekomplett, TreiberLocal);
}

std::string ToDatCall::GetDatName(enumCall was) {
    for (const TCallTabelle& t : CallTabellen())
        if (t.kind == was) return t.name;
    return {};
}

TdbTreiber* ToDatCall::GetDB(enumCall was, enumTreiberTyp TreiberTyp, TdbTreiber* TreiberLocal) {
    TdbTreiber* h = nullptr;
    // For SQLite the driver is the caller's own and the kind is not looked at, so the caller must
    // pass the one that belongs to the wanted table.
    if (TreiberTyp == eTreiberSQLite) {
        h = TreiberLocal;
    } else if (TdbTreiber** slot = handle(was)) {
        h = *slot;
    }
    // Null results when there is no driver or when it is of another type than asked for, so
    // callers have to test the result.
    return h && h->trCheckTreiberTyp(TreiberTyp) ? h : nullptr;
}

ToDatCall& DatCall() {
    // One shared instance, created on first use; its destructor releases the drivers at program
    // end.
    static ToDatCall d;
    return d;
}
