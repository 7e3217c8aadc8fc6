/*
 * Describes the tables of the project kinds to the database layer and opens, closes and repairs
 * them. For a kind, oeffne takes the row in kTabellen, the record sizes, the key list, the
 * columns, a key builder and a column mapper and hands them all to initTreiber; the builders and
 * mappers then work on raw record bytes. The drivers live in one handle per table in ToDatProject,
 * except that under SQLite the caller's TreiberLocal is the driver used. Key numbers, key widths
 * and column names are repeated in several functions here and have to change together.
 */
#include "logbook/projecttables.h"

#include "base/filebase.h"
#include "base/strings.h"
#include "logbook/evaluationrecords.h"
#include "logbook/project.h"
#include "logbook/projectrecord.h"
#include "store/setups.h"

#include <cstring>

namespace {

// The second argument picks the ISAM form of the number; oeffne passes TreiberTyp == eTreiberIsam
// in the same place. The key builders serve the ISAM files, so it is fixed to true here.
std::string link(std::int32_t n) { return ToStrings::int2link(n, true); }
std::string cut(const std::string& s, int n) { return ToStrings::PadCut(s, n, true); }

// A block length from a record, clamped to the block as the stored images clamp it.
std::size_t geklemmt(std::int32_t n, std::size_t max) {
    // Negative lengths must go before the cast, because -1 as std::size_t would be huge and come
    // out as the full block. With a max of 100, -1 gives 0, 40 gives 40 and 500 gives 100.
    if (n <= 0) return 0;
    return static_cast<std::size_t>(n) < max ? static_cast<std::size_t>(n) : max;
}

// Reads only the fields a builder or mapper needs, so no whole record is copied.
std::int32_t autoreVon(const void* rec) {
    // The record number sits at byte 4 in the records of the kinds keyed by autore, so one reader
    // serves project, evaluation and note records without knowing their type. oeffne relies on the
    // same offset in the ISAM record buffer.
    std::int32_t n;
    std::memcpy(&n, static_cast<const std::uint8_t*>(rec) + 4, 4);
    return n;
}
void autoreSetzen(void* rec, std::int32_t n) { std::memcpy(static_cast<std::uint8_t*>(rec) + 4, &n, 4); }

// N has to match the declared capacity of the field at offset, since sizeof(zvstring<N>) bytes are
// copied from there. Name, for example, is read with 20 in a project record but with 100 in an
// evaluation.
template <std::size_t N>
std::string text(const void* rec, std::size_t offset) {
    zvstring<N> s;
    std::memcpy(&s, static_cast<const std::uint8_t*>(rec) + offset, sizeof(s));
    return s.str();
}
// Copies the value out because the fields of a packed record may be unaligned for T. T must be
// trivially copyable and exactly as wide as the field.
template <class T>
T wert(const void* rec, std::size_t offset) {
    T t;
    std::memcpy(&t, static_cast<const std::uint8_t*>(rec) + offset, sizeof(T));
    return t;
}

// Reads an optional minus sign and then digits up to the first other character, without ever
// throwing: "42" gives 42, "-7x" gives -7, and an empty text or "abc" gives 0. A leading blank or
// plus sign also ends in 0.
std::int32_t zahlOder0(const std::string& s) {
    std::int32_t n = 0;
    bool neg = false;
    std::size_t i = 0;
    if (i < s.size() && s[i] == '-') {
        neg = true;
        ++i;
    }
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) n = n * 10 + (s[i] - '0');
    return neg ? -n : n;
}

// ImportDatei lies in the logbook settings nested in the project record, so its position is the
// sum of both offsets. Key 3 and the column LL_Importdatei both read from here.
constexpr std::size_t kProjImport = offsetof(TRecProject, LL) + offsetof(TLLogbuch, ImportDatei);

// What oeffne needs to know about a table beyond its record layout. The folder is a pointer to a
// member of ToSetupDirs, so it is looked up in the current settings at each open and not frozen at
// program start.
struct TProjectTabelle {
    enumProject kind;
    const char* name;
    std::string ToSetupDirs::*ordner;
    enumTreiberTabelleGruppe gruppe;
    enumDBKonvertTyp konvert;
};

// Indexed directly by the enumProject value in oeffne and GetDatName, so the rows must stand in
// the order of the enum, with eProjectProjectTemp last. That last row repeats the name and folder
// of the first and differs in its driver group.
const TProjectTabelle kTabellen[] = {
    {eProjectProject, "VO6PRO", &ToSetupDirs::DirLogbuch, eTreiberTabUserLogbuch, eTreiberKonvertNo},
    {eProjectProjectVo2, "VOPRO", &ToSetupDirs::DirImport, eTreiberTabUserImport, eTreiberKonvertAutokey},
    {eProjectAuswertung, "VODIPA", &ToSetupDirs::DirDiplom, eTreiberTabUserDiplom2, eTreiberKonvertAutokey},
    {eProjectLabel, "VOLABELS", &ToSetupDirs::DirDaten, eTreiberTabUserLabel, eTreiberKonvertStd},
    {eProjectLabelVorlage, "VOLABELV", &ToSetupDirs::DirDaten, eTreiberTabLabel, eTreiberKonvertStd},
    {eProjectLabelVorlage2, "VOLABELV2", &ToSetupDirs::DirDaten, eTreiberTabLabel, eTreiberKonvertStd},
    {eProjectLabelBsp, "VOLABELB", &ToSetupDirs::DirDaten, eTreiberTabLabel, eTreiberKonvertStd},
    {eProjectLabelTemp, "VOLTEMP", &ToSetupDirs::DirTemp, eTreiberTabUserTempMem, eTreiberKonvertNo},
    {eProjectLabelNotiz, "VOLABELN", &ToSetupDirs::DirDaten, eTreiberTabUserLabel, eTreiberKonvertAutokey},
    {eProjectVorlageNotiz, "VOLABENV", &ToSetupDirs::DirDaten, eTreiberTabLabel, eTreiberKonvertAutokey},
    {eProjectAuswertungNotiz, "VODIPAN", &ToSetupDirs::DirDiplom, eTreiberTabUserDiplom2, eTreiberKonvertAutokey},
    {eProjectProjectTemp, "VO6PRO", &ToSetupDirs::DirLogbuch, eTreiberTabUserTempMem, eTreiberKonvertNo},
};

// The three note kinds share one record type, one key and one column list; the size, key, column
// and mapper functions branch on this test. A further note kind has to be added here or it would
// be treated as a label.
bool istNotiz(enumProject k) {
    return k == eProjectLabelNotiz || k == eProjectVorlageNotiz || k == eProjectAuswertungNotiz;
}

// Kinds not named here fall to the label builder, in the same way as in mapper, ProjectKeys and
// ProjectSpalten. A new kind with its own layout needs a case in each of them.
FuncBuildKey keyBuilder(enumProject k) {
    switch (k) {
    case eProjectProject:
    case eProjectProjectTemp: return BuildKeyProject;
    case eProjectProjectVo2: return BuildKeyProjectVo2;
    case eProjectAuswertung: return BuildKeyAuswertung;
    case eProjectVorlageNotiz: return BuildKeyVorlageNotiz;
    case eProjectLabelNotiz:
    case eProjectAuswertungNotiz: return BuildKeyNotiz;
    default: return BuildKeyLabel;
    }
}

FelderZuordnenProc mapper(enumProject k) {
    switch (k) {
    case eProjectProject:
    case eProjectProjectTemp: return ZuordnenProject;
    case eProjectProjectVo2: return ZuordnenProjectVo2;
    case eProjectAuswertung: return ZuordnenAuswertung;
    default: return istNotiz(k) ? FelderZuordnenProc(ZuordnenNotiz) : FelderZuordnenProc(ZuordnenLabel);
    }
}

} // namespace

int ProjectSatzGroesse(enumProject was) {
    switch (was) {
    case eProjectProject:
    case eProjectProjectVo2:
    case eProjectProjectTemp: return static_cast<int>(sizeof(TRecProject));
    case eProjectAuswertung: return static_cast<int>(sizeof(TAuswertung));
    default: return istNotiz(was) ? static_cast<int>(sizeof(TRecLabelNotiz)) : static_cast<int>(sizeof(TRecLabel));
    }
}

// For evaluations this equals ProjectSatzGroesse, which marks a fixed length. For the other kinds
// it is the part in front of the variable block; the project, label and note mappers add the
// clamped block length to the same constants to get RecSize.
int ProjectFesterTeil(enumProject was) {
    switch (was) {
    case eProjectProject:
    case eProjectProjectVo2:
    case eProjectProjectTemp: return static_cast<int>(kProjectFesterTeil);
    case eProjectAuswertung: return static_cast<int>(sizeof(TAuswertung));
    default: return istNotiz(was) ? static_cast<int>(kNotizFesterTeil) : static_cast<int>(kLabelFesterTeil);
    }
}

// ---- Key builders ----------------------------------------------------------------------------

IFDKeyStr BuildKeyProject(const void* rec, int KeyNr) {
    // The case numbers follow the order of the add calls in ProjectKeys, and the cut widths 20, 8
    // and 20 are the lengths given there. The import file name therefore counts in key 3 with its
    // first 8 characters only.
    switch (KeyNr) {
    case 1: return link(autoreVon(rec));
    case 2: return cut(text<20>(rec, offsetof(TRecProject, Name)), 20);
    case 3: return cut(text<255>(rec, kProjImport), 8);
    case 4: return cut(text<200>(rec, offsetof(TRecProject, Bemerkung)), 20);
    default: return {};
    }
}

IFDKeyStr BuildKeyProjectVo2(const void* rec, int KeyNr) {
    switch (KeyNr) {
    case 1: return link(autoreVon(rec));
    case 2: return cut(text<20>(rec, offsetof(TRecProject, Name)), 20);
    default: return {};
    }
}

IFDKeyStr BuildKeyAuswertung(const void* rec, int KeyNr) {
    // Keys 2 to 4 share the name cut to 30; for other key numbers the field is not read.
    const std::string name = KeyNr >= 2 && KeyNr <= 4 ? cut(text<100>(rec, offsetof(TAuswertung, Name)), 30) : "";
    switch (KeyNr) {
    case 1: return link(autoreVon(rec));
    case 2: return name;
    // One character in front of the name makes 1 + 30 = 31, the length ProjectKeys gives for keys
    // 3 and 4. Even a zero byte yields one character, so the name always starts at the same place.
    case 3: return std::string(1, wert<char>(rec, offsetof(TAuswertung, Mark))) + name;
    case 4: return std::string(1, wert<char>(rec, offsetof(TAuswertung, Kennz))) + name;
    // Subtracting from 100 turns the order round, so an ascending key lists the best results
    // first, as "Ergebnis DESC" does: a result of 100 becomes 0 and one of 80 becomes 20. The
    // widening to 32 bits comes first, so that NullStr gets a number and not a character type.
    case 5: return ToStrings::NullStr(100 - static_cast<std::int32_t>(wert<std::uint8_t>(rec, offsetof(TAuswertung, ergebnis))), 3);
    case 6: return link(wert<std::int32_t>(rec, offsetof(TAuswertung, RefLBProject)));
    default: return {};
    }
}

IFDKeyStr BuildKeyLabel(const void* rec, int KeyNr) {
    if (KeyNr != 1) return {};
    // Group, name and running number at fixed widths give 10 + 20 + 5 = 35, the length in
    // ProjectKeys. The fixed widths keep the parts from running into each other, so labels sort by
    // group, then name, then number.
    return cut(text<10>(rec, offsetof(TRecLabel, Gruppe)), 10) + cut(text<20>(rec, offsetof(TRecLabel, Name)), 20) +
           link(wert<std::int32_t>(rec, offsetof(TRecLabel, lfdNummer)));
}

IFDKeyStr BuildKeyNotiz(const void* rec, int KeyNr) { return KeyNr == 1 ? link(autoreVon(rec)) : IFDKeyStr(); }
IFDKeyStr BuildKeyVorlageNotiz(const void* rec, int KeyNr) { return BuildKeyNotiz(rec, KeyNr); }

// ---- Column mappers --------------------------------------------------------------------------

void ZuordnenProject(void* rec, TSqliteFelder& F, bool InBuffer, TSqLiteDriver*) {
    // InBuffer set means a row is being read into the record; otherwise the columns are filled
    // from the record. The column names must match those in ProjectSpalten.
    if (InBuffer) {
        autoreSetzen(rec, zahlOder0(F.getWert("autore")));
        return;
    }
    F.SetWert("autore", std::to_string(autoreVon(rec)));
    F.SetWert("Name", text<20>(rec, offsetof(TRecProject, Name)));
    F.SetWert("Bemerkung", text<200>(rec, offsetof(TRecProject, Bemerkung)));
    F.SetWert("LL_Importdatei", text<255>(rec, kProjImport));
    // The stored length never runs past the block, whatever the length field says.
    F.SetWert("RecSize", std::to_string(kProjectFesterTeil + geklemmt(wert<std::int32_t>(rec, offsetof(TRecProject, LBlockGroesse)),
                                                                      kProjectBlockGroesse)));
}

void ZuordnenProjectVo2(void* rec, TSqliteFelder& F, bool InBuffer, TSqLiteDriver*) {
    if (InBuffer) {
        autoreSetzen(rec, zahlOder0(F.getWert("autore")));
        return;
    }
    F.SetWert("autore", std::to_string(autoreVon(rec)));
    F.SetWert("Name", text<20>(rec, offsetof(TRecProject, Name)));
}

void ZuordnenAuswertung(void* rec, TSqliteFelder& F, bool InBuffer, TSqLiteDriver*) {
    if (InBuffer) {
        autoreSetzen(rec, zahlOder0(F.getWert("autore")));
        return;
    }
    F.SetWert("autore", std::to_string(autoreVon(rec)));
    F.SetWert("Name", text<100>(rec, offsetof(TAuswertung, Name)));
    // Read as std::uint8_t so that to_string writes the number; the two fields below are
    // characters and are written as text of length one. No RecSize is set here, as evaluations
    // have a fixed length.
    F.SetWert("Ergebnis", std::to_string(wert<std::uint8_t>(rec, offsetof(TAuswertung, ergebnis))));
    F.SetWert("RefLBProject", std::to_string(wert<std::int32_t>(rec, offsetof(TAuswertung, RefLBProject))));
    F.SetWert("mark", std::string(1, wert<char>(rec, offsetof(TAuswertung, Mark))));
    F.SetWert("Kennz", std::string(1, wert<char>(rec, offsetof(TAuswertung, Kennz))));
    F.SetWert("Bemerkung", text<100>(rec, offsetof(TAuswertung, Bemerkung)));
}

void ZuordnenLabel(void* rec, TSqliteFelder& F, bool InBuffer, TSqLiteDriver*) {
    // Label tables have no autore column, and group, name and running number are already part of
    // the record, so nothing has to be put back.
    if (InBuffer) return;
    F.SetWert("lfdNummer", std::to_string(wert<std::int32_t>(rec, offsetof(TRecLabel, lfdNummer))));
    F.SetWert("Name", text<20>(rec, offsetof(TRecLabel, Name)));
    F.SetWert("Gruppe", text<10>(rec, offsetof(TRecLabel, Gruppe)));
    // A block length past the block stores the whole record, never none of it.
    F.SetWert("RecSize", std::to_string(kLabelFesterTeil + geklemmt(wert<std::int32_t>(rec, offsetof(TRecLabel, LBlockGroesse)),
                                                                    kLabelBlockGroesse)));
}

void ZuordnenNotiz(void* rec, TSqliteFelder& F, bool InBuffer, TSqLiteDriver*) {
    if (InBuffer) {
        autoreSetzen(rec, zahlOder0(F.getWert("autore")));
        return;
    }
    F.SetWert("autore", std::to_string(autoreVon(rec)));
    F.SetWert("RecSize", std::to_string(kNotizFesterTeil + geklemmt(wert<std::int32_t>(rec, offsetof(TRecLabelNotiz, Laenge)),
                                                                    kLabelBlockGroesse)));
}

// ---- Keys and columns ------------------------------------------------------------------------

ToKeys ProjectKeys(enumProject was) {
    // The order of the add calls defines the key numbers used by the builders, beginning at 1, and
    // each length must equal that of the text built for it. Field lists name columns from
    // ProjectSpalten.
    ToKeys k;
    switch (was) {
    case eProjectProject:
    case eProjectProjectTemp:
        k.add(5, false, "autore AUTOKEY");
        k.add(20, true, "Name");
        k.add(8, true, "LL_Importdatei");
        k.add(20, true, "Bemerkung");
        break;
    case eProjectProjectVo2:
        k.add(5, false, "autore AUTOKEY");
        k.add(20, true, "Name");
        break;
    case eProjectAuswertung:
        k.add(5, false, "autore AUTOKEY");
        k.add(30, true, "Name");
        k.add(31, true, "mark,Name");
        k.add(31, true, "Kennz,Name");
        k.add(3, true, "Ergebnis DESC");
        k.add(5, true, "RefLBProject");
        break;
    default:
        if (istNotiz(was))
            k.add(5, false, "autore AUTOKEY");
        else
            k.add(35, false, "Gruppe,Name,lfdNummer");
        break;
    }
    return k;
}

const std::vector<std::string>& ProjectSpalten(enumProject was) {
    // The lists are static, so the returned reference stays valid and repeated opens build nothing
    // anew. Entries read name, type and an optional KEY mark; Bemerkung of the evaluations lacks
    // the mark because no key in ProjectKeys uses it.
    static const std::vector<std::string> projekt{"autore:longint:KEY", "Name:string:KEY", "LL_Importdatei:string:KEY",
                                                  "Bemerkung:string:KEY", "Rec:BLOB:"};
    static const std::vector<std::string> vo2{"autore:longint:KEY", "Name:string:KEY", "Rec:BLOB:"};
    static const std::vector<std::string> auswertung{
        "autore:longint:KEY", "Name:string:KEY", "mark:ansichar:KEY", "Kennz:ansichar:KEY",
        "Ergebnis:byte:KEY",  "RefLBProject:longint:KEY", "Bemerkung:string", "Rec:BLOB:"};
    static const std::vector<std::string> label{"lfdNummer:longint:KEY", "Gruppe:string:KEY", "Name:string:KEY",
                                                "Rec:BLOB:"};
    static const std::vector<std::string> notiz{"autore:longint:KEY", "Rec:BLOB:"};
    switch (was) {
    case eProjectProject:
    case eProjectProjectTemp: return projekt;
    case eProjectProjectVo2: return vo2;
    case eProjectAuswertung: return auswertung;
    default: return istNotiz(was) ? notiz : label;
    }
}

// ---- ToDatProject ----------------------------------------------------------------------------

ToDatProject::~ToDatProject() {
    // The object owns its handles, and deleting one that was never opened is harmless because it
    // is nullptr. The project and its temporary copy share a handle, which therefore appears once.
    // A caller's TreiberLocal is not touched.
    for (TdbTreiber* h : {dbTreiberProject, dbTreiberProjectVo2, dbTreiberAuswertung, dbTreiberAuswertungNotiz,
                          dbTreiberLabel, dbTreiberLabelTemp, dbTreiberLabelBsp, dbTreiberLabelVorlage,
                          dbTreiberLabelVorlage2, dbTreiberLabelNotiz, dbTreiberVorlageNotiz})
        delete h;
}

// Returns the address of the member, so that oeffne can store a new driver in it and Close can
// pass it on by reference. Both dereference the result directly, so a new kind needs its case here
// first; GetDB accepts nullptr for unknown numbers.
TdbTreiber** ToDatProject::handle(int was) {
    switch (was) {
    case eProjectProject:
    case eProjectProjectTemp: return &dbTreiberProject;
    case eProjectProjectVo2: return &dbTreiberProjectVo2;
    case eProjectAuswertung: return &dbTreiberAuswertung;
    case eProjectLabel: return &dbTreiberLabel;
    case eProjectLabelVorlage: return &dbTreiberLabelVorlage;
    case eProjectLabelVorlage2: return &dbTreiberLabelVorlage2;
    case eProjectLabelBsp: return &dbTreiberLabelBsp;
    case eProjectLabelTemp: return &dbTreiberLabelTemp;
    case eProjectLabelNotiz: return &dbTreiberLabelNotiz;
    case eProjectVorlageNotiz: return &dbTreiberVorlageNotiz;
    case eProjectAuswertungNotiz: return &dbTreiberAuswertungNotiz;
    default: return nullptr;
    }
}

bool ToDatProject::oeffne(enumProject was, bool temp, TdbTreiber*& TreiberLocal, std::uint8_t Nr,
                          enumTreiberTyp TreiberTyp) {
    // temp changes nothing but the table row, and with it the driver group. Handle, sizes, keys
    // and mapper are still chosen by was, which Open sets to eProjectProject in both cases.
    const TProjectTabelle& t = kTabellen[temp ? eProjectProjectTemp : was];
    TdbTreiber*& h = *handle(was);
    if (!h) h = new TdbTreiber;
    const ToSetupDirs dirs = Setups().getDirs();
    std::string ordner = dirs.*t.ordner;
    // Under ISAM the project table lies in the settings folder instead of the folder from its row,
    // and this holds for the temporary copy too, since was is eProjectProject there as well.
    if (was == eProjectProject && TreiberTyp == eTreiberIsam) ordner = dirs.DirEinstellungen;
    std::string name = t.name;
    // The number keeps temporary label tables with different Nr apart by name. Their folder may
    // not exist yet, so it is created before initTreiber uses the path.
    if (was == eProjectLabelTemp) {
        name += ToStrings::NullStr(static_cast<std::int32_t>(Nr), 4);
        if (!ordner.empty()) TFileBaseSS::MkDir(ordner);
    }
    const ToKeys keys = ProjectKeys(was);
    const std::uint8_t r = initTreiber(TreiberTyp, h, ProjectSatzGroesse(was), ProjectFesterTeil(was), name,
                                       ordner + name, keys.getLen(), keyBuilder(was), false, t.gruppe, t.konvert,
                                       ProjectSpalten(was), mapper(was), TreiberLocal, nullptr, &keys, nullptr);
    // Only 2 counts as failure. Any other value except 0 reports success but skips the work below,
    // which is meant for a result of 0.
    if (r == 2) return false;
    if (r != 0) return true;

    // Fetched after initTreiber, because under SQLite that call supplies TreiberLocal. The result
    // can be nullptr, hence the checks on db below.
    TdbTreiber* db = GetDB(was, TreiberTyp, TreiberLocal, false);
    // Concerns ISAM alone: ties key 1 to the record number at byte 4 of the driver's record
    // buffer, the field autoreVon reads. Without a buffer there is nothing to tie.
    auto autoKey = [&] {
        if (TreiberTyp == eTreiberIsam && h->IsamRec)
            SetAutoKey_(h, 1, *reinterpret_cast<std::int32_t*>(static_cast<std::uint8_t*>(h->IsamRec) + 4), TreiberTyp);
    };
    switch (was) {
    case eProjectProject:
        autoKey();
        // Looks for record number 1 first, then for the first row by key 1, and calls trClear only
        // if neither is found, as in an empty table. The && keeps this order: trErste does not run
        // once record 1 is found.
        if (db && !db->trFinde(1, ToStrings::int2link(1, TreiberTyp == eTreiberIsam), eDBLimit1) &&
            !db->trErste(1, eDBLimit1))
            db->trClear();
        break;
    case eProjectProjectVo2:
    case eProjectAuswertung:
    case eProjectAuswertungNotiz:
    case eProjectLabelNotiz:
    case eProjectVorlageNotiz: autoKey(); break;
    case eProjectLabel:
        InitFlush(h, true, TreiberTyp);
        Korrektur(eDBKorrekturStartImmer, {eProjectLabel}, TreiberTyp, TreiberLocal);
        break;
    case eProjectLabelVorlage: Korrektur(eDBKorrekturStartImmer, {eProjectLabelVorlage}, TreiberTyp, TreiberLocal); break;
    case eProjectLabelBsp: Korrektur(eDBKorrekturStartImmer, {eProjectLabelBsp}, TreiberTyp, TreiberLocal); break;
    case eProjectLabelTemp:
        // When the ISAM table has no first row, the number at byte 4 of the driver's record is set
        // to 0, so no leftover value remains there.
        if (TreiberTyp == eTreiberIsam && db && !db->trErste(1, eDBLimit1))
            if (void* p = db->trGetPRec(false)) autoreSetzen(p, 0);
        break;
    default: break;
    }
    return true;
}

bool ToDatProject::Open(enumsetProject was, TdbTreiber*& TreiberLocal, std::uint8_t Nr, enumTreiberTyp TreiberTyp) {
    // Both project kinds use one handle and so are opened by a single call; if the set holds both,
    // the temporary variant wins. When a later kind fails, the kinds opened before it stay open.
    if (was.contains(eProjectProject) || was.contains(eProjectProjectTemp))
        if (!oeffne(eProjectProject, was.contains(eProjectProjectTemp), TreiberLocal, Nr, TreiberTyp)) return false;
    for (enumProject k : {eProjectProjectVo2, eProjectAuswertung, eProjectLabel, eProjectLabelVorlage,
                          eProjectLabelVorlage2, eProjectLabelBsp, eProjectLabelTemp, eProjectLabelNotiz,
                          eProjectVorlageNotiz, eProjectAuswertungNotiz})
        if (was.contains(k) && !oeffne(k, false, TreiberLocal, Nr, TreiberTyp)) return false;
    return true;
}

void ToDatProject::Close(enumsetProject was, bool closekomplett, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp) {
    // With the database layer for this driver type not initialised there is nothing to close, so
    // the call ends before any handle is touched.
    if (!DBIstInitialisiert(TreiberTyp)) return;
    if (was.contains(eProjectProject) || was.contains(eProjectProjectTemp))
        CloseTreiber(TreiberTyp, dbTreiberProject, closekomplett, TreiberLocal);
    for (enumProject k : {eProjectProjectVo2, eProjectAuswertung, eProjectLabel, eProjectLabelTemp, eProjectLabelBsp,
                          eProjectLabelVorlage, eProjectLabelVorlage2, eProjectLabelNotiz, eProjectVorlageNotiz,
                          eProjectAuswertungNotiz})
        if (was.contains(k)) CloseTreiber(TreiberTyp, *handle(k), closekomplett, TreiberLocal);
}

TdbTreiber* ToDatProject::GetDB(enumProject was, enumTreiberTyp TreiberTyp, TdbTreiber*& TreiberLocal, bool) {
    TdbTreiber* h = nullptr;
    if (TreiberTyp == eTreiberSQLite)
        h = TreiberLocal;
    else if (TdbTreiber** slot = handle(was))
        h = *slot;
    // The test for a null h comes first, so trCheckTreiberTyp is never called through nullptr; a
    // null h is simply returned as it is.
    return !h || h->trCheckTreiberTyp(TreiberTyp) ? h : nullptr;
}

std::string ToDatProject::GetDatName(int was) {
    // Takes an int, so the range is checked before it serves as an index; negative numbers give an
    // empty name too.
    if (was < 0 || was > eProjectProjectTemp) return {};
    return kTabellen[was].name;
}

void ToDatProject::Korrektur(enumDBKorrektur eK, enumsetProject was, enumTreiberTyp TreiberTyp, TdbTreiber*&) {
    // A pass works through a TdbProject of its own. Should that open a label table through oeffne,
    // the call arrives here again and returns at once instead of nesting.
    if (inKorrektur) return;
    inKorrektur = true;
    // Clears the flag on every way out, including an exception from a pass. Otherwise inKorrektur
    // would stay set and block all later repairs.
    struct Ende {
        bool& b;
        ~Ende() { b = false; }
    } ende{inKorrektur};
    auto lauf = [&](enumProject k, std::uint8_t durchgang) {
        TdbProject p(k, 0, eDBFlushNein, TreiberTyp);
        p.Korrektur(durchgang);
    };
    // The start event runs pass 1 on labels, examples and templates; close and update run pass 2
    // on labels alone. Other events run no pass.
    const bool start = eK == eDBKorrekturStartImmer;
    const bool ende_ = eK == eDBKorrekturClose || eK == eDBKorrekturUpdate;
    if (was.contains(eProjectLabel) && start) lauf(eProjectLabel, 1);
    if (was.contains(eProjectLabel) && ende_) lauf(eProjectLabel, 2);
    if (was.contains(eProjectLabelBsp) && start) lauf(eProjectLabelBsp, 1);
    if (was.contains(eProjectLabelVorlage) && start) lauf(eProjectLabelVorlage, 1);
}

ToDatProject& DatProject() {
    // Created on the first call and destroyed at program end, when its destructor deletes the
    // remaining handles.
    static ToDatProject d;
    return d;
}
