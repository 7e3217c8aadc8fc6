/*
 * Turns contest records into the text columns of their table rows, and takes the number and, for a
 * current log, a missing date back from them. Constant lists describe the columns and keys, and
 * small switch functions pick the list, record size or table name for a kind. On writing, a
 * record's fields pass through a Setzer into a TSpaltenWerte; on reading, the columns are looked
 * up there by name. The column lists, key lists and writers are tied together by nothing but the
 * spelling of the names, so a renamed column must change in all of them.
 */
#include "contest/contestcolumns.h"

#include "base/dates.h"
#include "base/strings.h"

#include <array>
#include <cassert>

namespace {

constexpr std::array<std::string_view, 6> kSpaltenKopf = {
    "Typ:ansichar:KEY", "Name:string:KEY", "DatumVon:longint:KEY", "Nummer:longint:KEY", "_InArbeit:byte:KEY",
    "Rec:BLOB:",
};

constexpr std::array<std::string_view, 2> kSpaltenKopfZus = {"Nummer:longint:KEY", "Rec:BLOB:"};

// The TContLog writer below fills 27 of these, 20 shared with the imported logs and 7 of its own.
// The 28th, Rec, is not set by the writers.
constexpr std::array<std::string_view, 28> kSpaltenQSO = {
    "Datum:longint:KEY",  "Zeit:longint:KEY",     "Call:string:KEY",       "Loc:string:KEY",
    "Nummer:longint:KEY", "DXCC:string:KEY",      "sel:ansichar:KEY",      "Bandcode:ansichar:KEY",
    "wagBandNrIntern:longint:KEY", "Mode:string:KEY", "wagBandNr:longint:KEY", "wagNummer:longint:KEY",
    "District:ansichar:KEY", "SDOK:ansichar:KEY", "SD:ansichar:KEY",       "DOK1:string:KEY",
    "DOK2:string:KEY",    "CMulti:string:KEY",    "Call2:string:KEY",      "Prefix:string:KEY",
    "ModeNr:longint:KEY", "WAZ_USStaat:string:KEY", "DatumS:string[10]",   "ZeitS:string[5]",
    "RSTr:string",        "RSTs:string",          "DOK:string",            "Rec:BLOB:",
};

// The list above without CMulti, ModeNr, DatumS, ZeitS, RSTr, RSTs and DOK, which leaves the 20
// columns of qsoSpaltenGemeinsam and Rec.
constexpr std::array<std::string_view, 21> kSpaltenQSO99 = {
    "Datum:longint:KEY",  "Zeit:longint:KEY",     "Call:string:KEY",       "Loc:string:KEY",
    "Nummer:longint:KEY", "DXCC:string:KEY",      "sel:ansichar:KEY",      "Bandcode:ansichar:KEY",
    "wagBandNrIntern:longint:KEY", "Mode:string:KEY", "wagBandNr:longint:KEY", "wagNummer:longint:KEY",
    "District:ansichar:KEY", "SDOK:ansichar:KEY", "SD:ansichar:KEY",       "DOK1:string:KEY",
    "DOK2:string:KEY",    "Call2:string:KEY",     "Prefix:string:KEY",     "WAZ_USStaat:string:KEY",
    "Rec:BLOB:",
};

// A key's number is its place here, counted from 1. Its length must equal the width the ISAM key
// builder produces: "Typ,Name" is 1 byte for the kind plus 25 for the name, so 26.
constexpr std::array<TContestKey, 5> kKeysKopf = {{
    {26, true, "Typ,Name"},
    {5, true, "Typ,DatumVon"},
    {5, false, "Nummer AUTOKEY"},
    {1, true, "_InArbeit"},
    {25, true, "Name"},
}};

constexpr std::array<TContestKey, 1> kKeysKopfZus = {{{5, false, "Nummer"}}};
constexpr std::array<TContestKey, 1> kKeysTemp = {{{5, false, "Nummer AUTOKEY"}}};

// The order is a contract: the key builders switch on the place, the auto-number key is expected
// at place 4, and the imported logs use the first 18 entries. Lengths add up the parts, as in
// "Bandcode,Call,Mode" with 1 + 14 + 6 = 21.
constexpr std::array<TContestKey, 28> kKeysQSO = {{
    {8, true, "Datum,Zeit"},
    {22, true, "Call,Datum,Zeit"},
    {14, true, "Loc,Datum,Zeit"},
    {5, false, "Nummer AUTOKEY"},
    {6, true, "DXCC"},
    {14, true, "Call"},
    {1, true, "sel"},
    {6, true, "Bandcode,wagBandNrIntern"},
    {21, true, "Bandcode,Call,Mode"},
    {7, true, "Bandcode,DXCC"},
    {6, true, "Bandcode,wagBandNr DESC"},
    {6, true, "Bandcode,wagBandNrIntern DESC"},
    {5, true, "wagNummer"},
    {2, true, "Bandcode,District"},
    {2, true, "Bandcode,SDOK"},
    {2, true, "District,SDOK"},
    {2, true, "Bandcode,SD"},
    {8, true, "DOK1,DOK2"},
    {6, true, "CMulti"},
    {6, true, "Call2"},
    {9, true, "Bandcode,DOK1,DOK2"},
    {7, true, "Bandcode,Prefix"},
    {7, true, "Bandcode,Loc"},
    {6, true, "Mode,ModeNr DESC"},
    {3, true, "Bandcode,WAZ_USStaat"},
    {2, true, "WAZ_USStaat"},
    {7, true, "Bandcode,Call2"},
    {6, true, "Prefix"},
}};

// Without the test a NUL would become a text of length 1 holding a NUL byte instead of an empty
// one.
std::string zeichenText(char c) { return c == '\0' ? std::string() : std::string(1, c); }
std::string zahl(std::int32_t i) { return std::to_string(i); }

// The record's number from the "Nummer" column; an empty or unreadable column keeps it.
void nummerLesen(std::int32_t& nummer, const TSpaltenWerte& spalten) {
    const std::string s = spalten.getWert("Nummer");
    if (s.empty()) return;
    try {
        // A failed conversion throws before the assignment, so swallowing the exception is enough
        // to keep the old number.
        nummer = ToStrings::StrToInt(s);
    } catch (const EKonvertFehler&) {
    }
}

// Sets the columns of a row writer: a list empty at the start gets each column appended
// (every writer names a column once, so no earlier one need be looked for), any other
// has its columns replaced.
class Setzer {
public:
    // Decided once, before the first column goes in: asked again per column, the list would no
    // longer be empty from the second one on.
    explicit Setzer(TSpaltenWerte& s) : s_(s), leer_(s.werte().empty()) {}
    void operator()(std::string_view name, std::string wert) const {
        if (leer_)
            s_.Neu(name, std::move(wert));
        else
            s_.SetWert(name, std::move(wert));
    }

private:
    // Held by reference, so the row list has to outlive the Setzer.
    TSpaltenWerte& s_;
    bool leer_;
};

// The columns the current and the imported QSO share.
template <class Q>
void qsoSpaltenGemeinsam(const Q& q, const zvstring2& waz, const Setzer& s) {
    s("Datum", zahl(q.Datum));
    s("Zeit", zahl(q.Zeit));
    s("Nummer", zahl(q.Nummer));
    s("wagBandNrIntern", zahl(q.wagBandNrIntern));
    s("wagBandNr", zahl(q.wagBandNr));
    s("wagNummer", zahl(q.wagNummer));
    s("Call", q.CALL.str());
    s("Loc", q.LOC.str());
    s("DXCC", q.DXCC.str());
    s("Mode", q.Mode.str());
    s("DOK1", q.DOK1.str());
    s("DOK2", q.DOK2.str());
    s("Call2", q.Call2.str());
    s("Prefix", q.Prefix.str());
    s("WAZ_USStaat", waz.str());
    s("Bandcode", zeichenText(q.Bandcode));
    s("District", zeichenText(q.District));
    s("SDOK", zeichenText(q.SDOK));
    // Anything but 1 is stored as a blank, not as an empty text; ISAM key 7 uses the same two
    // texts.
    s("sel", q.selektiert == 1 ? "1" : " ");
    s("SD", zeichenText(SDBuchstabe(q.District, q.SDOK)));
}

} // namespace

// A replaced value keeps its column's place in the order; a new name goes to the end.
void TSpaltenWerte::SetWert(std::string_view name, std::string wert) {
    for (Wert& w : werte_)
        if (w.name == name) {
            w.wert = std::move(wert);
            return;
        }
    werte_.push_back(Wert{std::string(name), std::move(wert)});
}

// The assert guards the caller's promise in debug builds only. With NDEBUG a repeated name would
// be added as a second entry, which getWert could not reach because it stops at the first match.
void TSpaltenWerte::Neu(std::string_view name, std::string wert) {
    assert(!hat(name));
    werte_.push_back(Wert{std::string(name), std::move(wert)});
}

// A missing column and an empty one give the same answer; hat tells them apart.
std::string TSpaltenWerte::getWert(std::string_view name) const {
    for (const Wert& w : werte_)
        if (w.name == name) return w.wert;
    return {};
}

bool TSpaltenWerte::hat(std::string_view name) const {
    for (const Wert& w : werte_)
        if (w.name == name) return true;
    return false;
}

std::string ContestTabellenName(enumContest was, std::int32_t Nr) {
    switch (was) {
    case enumContest::eContestKopf: return "VOKK";
    case enumContest::eContestKopfZus: return "VOKZ";
    case enumContest::eContestQSOTemp: return "VOLKTEMP";
    case enumContest::eContestQSO:
    case enumContest::eContestQSO2:
    case enumContest::eContestQSO99: {
        if (Nr < 0) return {};
        std::string nummer = std::to_string(Nr);
        // 7 becomes "0007" and so "VOLK0007" or "KESK0007"; 12345 stays as it is. The size test
        // also keeps the unsigned subtraction from wrapping around for five or more digits.
        if (nummer.size() < 4) nummer.insert(0, 4 - nummer.size(), '0');
        return (was == enumContest::eContestQSO99 ? "KESK" : "VOLK") + nummer;
    }
    }
    return {};
}

// These are the in-memory sizes, so changing a record's fields or packing changes the size the
// tables are opened with.
std::size_t ContestSatzGroesse(enumContest was) {
    switch (was) {
    case enumContest::eContestKopf: return sizeof(TContestKopf);
    case enumContest::eContestKopfZus: return sizeof(TContestKopfZus);
    case enumContest::eContestQSO99: return sizeof(TContLog99);
    case enumContest::eContestQSO:
    case enumContest::eContestQSO2:
    case enumContest::eContestQSOTemp: return sizeof(TContLog);
    }
    return 0;
}

// The spans point into constants of static storage and stay valid for the whole run.
std::span<const std::string_view> ContestSpalten(enumContest was) {
    switch (was) {
    case enumContest::eContestKopf: return kSpaltenKopf;
    case enumContest::eContestKopfZus: return kSpaltenKopfZus;
    case enumContest::eContestQSO99: return kSpaltenQSO99;
    case enumContest::eContestQSO:
    case enumContest::eContestQSO2:
    case enumContest::eContestQSOTemp: return kSpaltenQSO;
    }
    return {};
}

std::span<const TContestKey> ContestKeys(enumContest was) {
    switch (was) {
    case enumContest::eContestKopf: return kKeysKopf;
    case enumContest::eContestKopfZus: return kKeysKopfZus;
    case enumContest::eContestQSOTemp: return kKeysTemp;
    // The later keys cannot simply be added: keys 19 and 24 name CMulti and ModeNr, which the
    // imported table does not have.
    case enumContest::eContestQSO99: return std::span<const TContestKey>(kKeysQSO).first(18);
    case enumContest::eContestQSO:
    case enumContest::eContestQSO2: return kKeysQSO;
    }
    return {};
}

// 'K' with mark 'S' gives 'K', NUL with 'S' gives 'S', and NUL with a blank gives NUL. A blank
// district is not NUL and is returned as it stands.
char SDBuchstabe(char District, char SDOK) {
    if (District != '\0') return District;
    if (SDOK != '\0' && SDOK != ' ') return SDOK;
    return '\0';
}

void SpaltenSchreiben(const TContestKopf& k, TSpaltenWerte& spalten) {
    const Setzer s(spalten);
    s("Nummer", zahl(k.Nummer));
    s("DatumVon", zahl(k.DatumVon));
    // A header without a kind is stored as "0" once it has a number.
    s("Typ", k.typ == '\0' && k.Nummer != 0 ? std::string("0") : zeichenText(k.typ));
    s("_InArbeit", std::to_string(k._InArbeit));
    s("Name", k.Name.str());
}

void SpaltenSchreiben(const TContestKopfZus& z, TSpaltenWerte& spalten) {
    const Setzer s(spalten);
    s("Nummer", zahl(z.Nummer));
}

void SpaltenSchreiben(const TContLog& q, TSpaltenWerte& spalten) {
    const Setzer s(spalten);
    qsoSpaltenGemeinsam(q, q.WAZ_USStaat, s);
    s("ModeNr", std::to_string(q.modenr));
    s("CMulti", q.CMulti.str());
    // Written with the same date pattern that SpaltenLesen uses, so the column can stand in for a
    // lost date.
    s("DatumS", ToDates::DateToDateString(q.Datum, ToDates::DatumBildISO));
    s("ZeitS", ToDates::TimeToTimeString(q.Zeit, "hh:mm"));
    s("RSTr", q.RSTr.str());
    s("RSTs", q.RSTs.str());
    s("DOK", q.DOK1.str() + q.DOK2.str());
}

void SpaltenSchreiben(const TContLog99& q, TSpaltenWerte& spalten) { qsoSpaltenGemeinsam(q, q.WAZ, Setzer(spalten)); }

// Apart from the number, the columns of these three kinds do not flow back: a value edited in
// another column leaves the record unchanged.
void SpaltenLesen(TContestKopf& k, const TSpaltenWerte& s) { nummerLesen(k.Nummer, s); }
void SpaltenLesen(TContestKopfZus& z, const TSpaltenWerte& s) { nummerLesen(z.Nummer, s); }
void SpaltenLesen(TContLog99& q, const TSpaltenWerte& s) { nummerLesen(q.Nummer, s); }

void SpaltenLesen(TContLog& q, const TSpaltenWerte& s) {
    // A date in the record outranks the column, which is consulted for 0 alone.
    if (q.Datum == 0) {
        const std::string datumS = s.getWert("DatumS");
        if (!datumS.empty()) {
            const int datum = ToDates::DateStringToDate(datumS, ToDates::DatumBildISO);
            // A negative result marks a text that is no date; Datum then stays 0.
            if (datum >= 0) q.Datum = datum;
        }
    }
    nummerLesen(q.Nummer, s);
}
