// TdbContest: the lookups and searches over the keys of the contest tables, the copies
// between two QSO tables, and the header and QSO interfaces of the rules.
//
// Key values: text parts and numbers take the form the table layer gives them for the
// table's engine; the parts of a value of several columns are joined by the
// table layer's separator. Under SQLite the table layer reads a value holding "%" as a
// pattern; such a value is therefore always tied to its exact text by a condition, so a
// call, DOK or locator holding "%" matches only itself.
#include "contest/contesttable.h"

#include "contest/wertindex.h"
#include "base/dates.h"
#include "base/messages.h"
#include "base/strings.h"
#include "reference/callsign.h"
#include "reference/modes.h"
#include "store/connections.h"
#include "store/sqlite_driver.h"
#include "store/text_helpers.h"
#include "store/treiber.h"

#include <tuple>
#include <vector>

namespace {

std::string basisCall(const std::string& call) { return Prefixe().CallAusCall(call); }

// The column names of a key ("Bandcode,wagBandNr DESC" -> Bandcode, wagBandNr).
std::vector<std::string> keySpalten(enumContest typ, int key) {
    const auto keys = ContestKeys(typ);
    if (key < 1 || static_cast<std::size_t>(key) > keys.size()) return {};
    return KeySpaltenNamen(std::string(keys[static_cast<std::size_t>(key - 1)].spalten));
}

enumTreiberTabelleGruppe gruppeVon(enumContest typ) {
    switch (typ) {
    case enumContest::eContestQSOTemp: return eTreiberTabUserTemp;
    case enumContest::eContestQSO99: return eTreiberTabUserImport;
    default: return eTreiberTabUserContest;
    }
}

} // namespace

TdbContest::TdbContest(enumContest Typ, std::int32_t Nr, enumTreiberTyp TreiberTyp)
    : TdbContestBase(Typ, Nr, TreiberTyp) {}

TdbContest::~TdbContest() {
    // The connection outlives this object: a second database it attached is detached.
    if (CopyVorbereitet) NachbereitungCopyAddSQL(nullptr);
}

// ---- value parts ------------------------------------------------------------------------

std::string TdbContest::text(std::string_view s, int laenge) const {
    return TdbTreiber::KeyText(s, laenge, getTreiberTyp());
}

std::string TdbContest::nr(std::int32_t i) const { return TdbTreiber::KeyNummer(i, getTreiberTyp()); }

std::string TdbContest::bcText(char bc) const {
    if (isam()) return std::string(1, bc);
    return bc == '\0' ? std::string() : std::string(1, bc);
}

std::string TdbContest::wert(std::initializer_list<std::string> t) const {
    std::string r;
    bool erster = true;
    for (const std::string& s : t) {
        if (!erster) r += sqlTrenner();
        r += s;
        erster = false;
    }
    return r;
}

std::string TdbContest::dokWert(const std::string& dok) const {
    if (isam()) return text(dok, 8);
    // The columns hold the first six characters and the rest apart.
    if (dok.size() <= 6) return dok;
    return dok.substr(0, 6) + sqlTrenner() + dok.substr(6, 2);
}

SQLZusatz TdbContest::gleich(const std::string& spalte, const std::string& w) {
    return SQLZusatz::Vergleich(spalte, "=", w);
}

SQLZusatz TdbContest::nurBand(char bc) const { return gleich("Bandcode", bcText(bc)); }

SQLZusatz TdbContest::dokBedingung(const std::string& dok, bool einBuchstabeAlsAnfang) const {
    const std::string dok1 = dok.substr(0, 6);
    const std::string dok2 = dok.size() > 6 ? dok.substr(6) : std::string();
    SQLZusatz erster = einBuchstabeAlsAnfang && dok.size() == 1 ? SQLZusatz::BeginntMit("DOK1", dok1)
                                                               : gleich("DOK1", dok1);
    return erster.Und(gleich("DOK2", dok2));
}

bool TdbContest::suche(const std::string& w, int key, SQLZusatz zusatz, enumDBSearch g, enumDBLimitTyp dbLimit,
                       bool exakt, bool musterSchuetzen) {
    if (getDB() == nullptr) return false;
    if (!isam() && exakt && !w.empty()) {
        // The condition already ties the value's last column to the value: the first row
        // at or after the value that meets it is the first row equal to it. Asked that
        // way, SQLite seeks straight to it (a ">=" beside an "=" on the same column
        // makes it range over the band and sort).
        return Finde(w, key, true, dbLimit, zusatz);
    }
    if (!isam() && musterSchuetzen && w.find('%') != std::string::npos) {
        // Each part holding "%" must equal its column exactly.
        const std::vector<std::string> spalten = keySpalten(Typ, key);
        for (const auto& t : zv::store::teileKeyWert(w, spalten.size()))
            if (t.wert.find('%') != std::string::npos) zusatz = zusatz.Und(gleich(spalten[t.spalte], t.wert));
    }
    return gelesen(SearchPrim(w, key, dbLimit, g, zusatz));
}

bool TdbContest::finde(const std::string& w, int key) { return Finde(w, key, true, eDBLimit1); }

// ---- lookups ---------------------------------------------------------------------------

bool TdbContest::FindeNr(std::int32_t Nr) {
    if (Typ == enumContest::eContestKopf) return finde(nr(Nr), 3);
    if (Typ == enumContest::eContestKopfZus) return finde(nr(Nr), 1);
    return false;
}

bool TdbContest::FindeCall(const std::string& Call) {
    if (finde(text(basisCall(Call), 14), 6)) return true;
    return !isam() && finde(Call, 6);
}

bool TdbContest::FindeBCNr(char bc, std::int32_t Nr) { return finde(wert({bcText(bc), nr(Nr)}), 8); }

bool TdbContest::FindeBCCallMode(char bc, const std::string& call, const std::string& mode) {
    // The SQLite column holds the call as entered, so the call as given is looked up
    // there (its base call would never find a call with a portable part).
    const std::string c = isam() ? text(basisCall(call), 14) : call;
    return finde(wert({bcText(bc), c, text(mode, 6)}), 9);
}

bool TdbContest::FindeDOK(const std::string& dok) { return finde(dokWert(dok), 18); }

// ---- searches -------------------------------------------------------------------------

bool TdbContest::SearchCall(const std::string& Call, enumDBLimitTyp dbLimit, enumDBSearch g) {
    if (g != eDBSearchCheckedGleich) return suche(text(basisCall(Call), 14), 2, {}, g, dbLimit, false);
    // Under SQLite the call column is searched with the call as given: its base call may
    // sort after it ("9A/DL1ABC") and would pass over it.
    const std::string c = isam() ? text(basisCall(Call), 14) : Call;
    return suche(c, 2, gleich("Call", Call), g, dbLimit, true);
}

bool TdbContest::SearchBCCall(char bc, const std::string& Call, enumDBLimitTyp dbLimit, enumDBSearch g) {
    if (Call.empty()) return suche(bcText(bc), 9, nurBand(bc), eDBSearchCheckedAlle, dbLimit, true);
    SQLZusatz z = g == eDBSearchCheckedGleich ? gleich("Call", Call) : SQLZusatz();
    const std::string c = isam() ? text(basisCall(Call), 14) : Call;
    return suche(wert({bcText(bc), c}), 9, z, g, dbLimit, g == eDBSearchCheckedGleich);
}

bool TdbContest::SearchBCSDOK(char bc, const std::string& sdok, enumDBLimitTyp dbLimit, enumDBSearch g) {
    if (sdok.empty() || sdok[0] == '\0') return suche(bcText(bc), 15, nurBand(bc), eDBSearchCheckedAlle, dbLimit, true);
    SQLZusatz z = g == eDBSearchCheckedGleich ? gleich("SDOK", sdok) : SQLZusatz();
    return suche(wert({bcText(bc), sdok}), 15, z, g, dbLimit, g == eDBSearchCheckedGleich);
}

bool TdbContest::SearchBCNr(char bc, enumDBLimitTyp dbLimit, enumDBSearch g) {
    return suche(bcText(bc), 8, nurBand(bc), g, dbLimit, true);
}

bool TdbContest::SearchBCNr_ESC(char bc, std::int32_t Nr, enumDBLimitTyp dbLimit, enumDBSearch g) {
    return suche(wert({bcText(bc), nr(Nr)}), 11, {}, g, dbLimit, false);
}

bool TdbContest::SearchBCINr_ESC(char bc, std::int32_t Nr, enumDBLimitTyp dbLimit, enumDBSearch g) {
    return suche(wert({bcText(bc), nr(Nr)}), 12, {}, g, dbLimit, false);
}

bool TdbContest::SearchModeNr_ESC(const std::string& Mode, std::int32_t Nr, enumDBLimitTyp dbLimit, enumDBSearch g) {
    const std::string m = isam() ? std::string(1, Modi().GetModeCode(Mode)) : Mode;
    return suche(wert({m, nr(Nr)}), 24, {}, g, dbLimit, false);
}

bool TdbContest::SearchBCDistrict(char bc, char district, enumDBLimitTyp dbLimit, enumDBSearch g) {
    if (district == '\0') return suche(bcText(bc), 14, nurBand(bc), eDBSearchCheckedAlle, dbLimit, true);
    const std::string d(1, district);
    SQLZusatz z = g == eDBSearchCheckedGleich ? gleich("District", d) : SQLZusatz();
    return suche(wert({bcText(bc), d}), 14, z, g, dbLimit, g == eDBSearchCheckedGleich);
}

bool TdbContest::SearchBCDXCC(char bc, const std::string& DXCC, enumDBLimitTyp dbLimit, enumDBSearch g) {
    if (DXCC.empty()) return suche(bcText(bc), 10, nurBand(bc), eDBSearchCheckedAlle, dbLimit, true);
    SQLZusatz z = g == eDBSearchCheckedGleich ? gleich("DXCC", DXCC) : SQLZusatz();
    return suche(wert({bcText(bc), text(DXCC, 6)}), 10, z, g, dbLimit, g == eDBSearchCheckedGleich);
}

bool TdbContest::SearchDXCC(const std::string& DXCC, enumDBLimitTyp dbLimit, enumDBSearch g) {
    SQLZusatz z = g == eDBSearchCheckedGleich ? gleich("DXCC", DXCC) : SQLZusatz();
    return suche(text(DXCC, 6), 5, z, g, dbLimit, g == eDBSearchCheckedGleich);
}

bool TdbContest::SearchBCWAZ_USStaat(char bc, const std::string& WAZ_USStaat, enumDBLimitTyp dbLimit,
                                     enumDBSearch g) {
    if (WAZ_USStaat.empty()) return suche(bcText(bc), 25, nurBand(bc), eDBSearchCheckedAlle, dbLimit, true);
    SQLZusatz z = g == eDBSearchCheckedGleich ? gleich("WAZ_USStaat", WAZ_USStaat) : SQLZusatz();
    return suche(wert({bcText(bc), text(WAZ_USStaat, 2)}), 25, z, g, dbLimit, g == eDBSearchCheckedGleich);
}

bool TdbContest::SearchWAZ_USStaat(const std::string& WAZ_USStaat, enumDBLimitTyp dbLimit, enumDBSearch g) {
    SQLZusatz z = g == eDBSearchCheckedGleich ? gleich("WAZ_USStaat", WAZ_USStaat) : SQLZusatz();
    return suche(text(WAZ_USStaat, 2), 26, z, g, dbLimit, g == eDBSearchCheckedGleich);
}

bool TdbContest::SearchBCCall2(char bc, const std::string& Call2, enumDBLimitTyp dbLimit, enumDBSearch g) {
    if (Call2.empty()) return suche(bcText(bc), 27, nurBand(bc), eDBSearchCheckedAlle, dbLimit, true);
    SQLZusatz z = g == eDBSearchCheckedGleich ? gleich("Call2", Call2) : SQLZusatz();
    return suche(wert({bcText(bc), text(Call2, 6)}), 27, z, g, dbLimit, g == eDBSearchCheckedGleich);
}

bool TdbContest::SearchCall2(const std::string& Call2, enumDBLimitTyp dbLimit, enumDBSearch g) {
    SQLZusatz z = g == eDBSearchCheckedGleich ? gleich("Call2", Call2) : SQLZusatz::Vergleich("Call2", "<>", "NM");
    return suche(text(Call2, 6), 20, z, g, dbLimit, g == eDBSearchCheckedGleich);
}

bool TdbContest::SearchBCPrefix(char bc, const std::string& Prefix, enumDBLimitTyp dbLimit, enumDBSearch g,
                                bool nurDL) {
    const SQLZusatz dl = nurDL ? gleich("DXCC", "DL") : SQLZusatz();
    if (Prefix.empty()) return suche(bcText(bc), 22, nurBand(bc).Und(dl), eDBSearchCheckedAlle, dbLimit, true);
    SQLZusatz z = g == eDBSearchCheckedGleich ? gleich("Prefix", Prefix).Und(dl) : SQLZusatz();
    return suche(wert({bcText(bc), text(Prefix, 6)}), 22, z, g, dbLimit, g == eDBSearchCheckedGleich);
}

bool TdbContest::SearchPrefix(const std::string& Prefix, enumDBLimitTyp dbLimit, enumDBSearch g, bool nurDL) {
    SQLZusatz z = g == eDBSearchCheckedGleich ? gleich("Prefix", Prefix).Und(nurDL ? gleich("DXCC", "DL") : SQLZusatz())
                                              : SQLZusatz();
    return suche(text(Prefix, 6), 28, z, g, dbLimit, g == eDBSearchCheckedGleich);
}

bool TdbContest::SearchBCLoc(char bc, const std::string& Loc, enumDBLimitTyp dbLimit, enumDBSearch g) {
    if (Loc.empty()) return suche(bcText(bc), 23, nurBand(bc), eDBSearchCheckedAlle, dbLimit, true);
    SQLZusatz z = g == eDBSearchCheckedGleich ? gleich("Loc", Loc) : SQLZusatz();
    return suche(wert({bcText(bc), text(Loc, 6)}), 23, z, g, dbLimit, g == eDBSearchCheckedGleich);
}

bool TdbContest::SearchLoc(const std::string& Loc, enumDBLimitTyp dbLimit, enumDBSearch g) {
    SQLZusatz z = g == eDBSearchCheckedGleich ? gleich("Loc", Loc) : SQLZusatz();
    return suche(text(Loc, 6), 3, z, g, dbLimit, g == eDBSearchCheckedGleich);
}

bool TdbContest::SearchDOK(const std::string& dok, enumDBLimitTyp dbLimit, enumDBSearch g) {
    SQLZusatz z = g == eDBSearchCheckedGleich ? dokBedingung(dok, false) : SQLZusatz();
    return suche(dokWert(dok), 18, z, eDBSearchCheckedAlle, dbLimit, g == eDBSearchCheckedGleich);
}

bool TdbContest::SearchBCDOK(char bc, const std::string& DOK, enumDBLimitTyp dbLimit, enumDBSearch g) {
    if (DOK.empty()) return suche(bcText(bc), 21, nurBand(bc), eDBSearchCheckedAlle, dbLimit, true);
    SQLZusatz z = g == eDBSearchCheckedGleich ? dokBedingung(DOK, true) : SQLZusatz();
    // A one-letter DOK is a beginning: positioned from it, not looked up; its condition
    // keeps the rows that begin with it, whatever the table layer makes of the letter.
    const bool anfang = g == eDBSearchCheckedGleich && DOK.size() == 1;
    const bool exakt = g == eDBSearchCheckedGleich && !anfang;
    return suche(wert({bcText(bc), dokWert(DOK)}), 21, z, eDBSearchCheckedAlle, dbLimit, exakt, !anfang);
}

bool TdbContest::SearchCallTag(const std::string& call, std::int32_t datum, char bc) {
    // As FindeBCCallMode: under SQLite the call column is searched with the call as given.
    const std::string c = isam() ? text(basisCall(call), 14) : call;
    // The key value already ties the call and the date to equality (the last part, the
    // date, as well: an exact find compares every part with "="), so the condition holds
    // only the band. A second date condition would cost a parameter and a comparison
    // per row and change nothing.
    const SQLZusatz z = bc != '\0' ? nurBand(bc) : SQLZusatz();
    if (!suche(wert({c, ToDates::DateToSortString(datum, isam())}), 2, z, eDBSearchCheckedAlle, eDBLimit1, true))
        return false;
    if (!isam()) return true;
    // The ISAM key reaches the first key at or after the value: check the record.
    const TContLog& q = iRecContestQSO;
    return q.CALL.view() == call && q.Datum == datum && (bc == '\0' || q.Bandcode == bc);
}

// ---- copies ------------------------------------------------------------------------------

bool TdbContest::copyFrom(TdbBase* d, enumDBcopyWie wie, bool mitZuband, enumDBAddTyp Fast) {
    auto* quelle = dynamic_cast<TdbContestBase*>(d);
    auto istLog = [](enumContest t) { return t == enumContest::eContestQSO || t == enumContest::eContestQSOTemp; };
    if (quelle == nullptr || !istLog(Typ) || !istLog(quelle->GetTyp())) return false;
    if (wie == eDBcopyAdd) Clear();
    neuRecContestQSO = quelle->neuRecContestQSO;
    if (!mitZuband && neuRecContestQSO.ZuBand != '\0') return true;
    if (wie == eDBcopyAdd) return Add(Fast);
    if (wie == eDBcopyChange) return Change(eDBChangeStd);
    return true;
}

bool TdbContest::VorbereitungCopyAddSQL(TdbContest* db2) {
    if (CopyVorbereitet || db2 == nullptr || TreiberTyp != eTreiberSQLite) return false;
    TdbTreiber* db = getDB();
    if (db == nullptr || db->SqLiteTreiber == nullptr) return false;
    // The file of db2's table group, as our own connection list opened it.
    const TConnection zweite = SQLiteDriverListe().Connection(gruppeVon(db2->GetTyp()));
    if (!zweite || zweite->name() == ":memory:") return false;
    const TConnection& eigene = db->SqLiteTreiber->FDConnection;
    try {
        zv::sqlite::Statement st(eigene->handle(), "ATTACH DATABASE ?1 AS SecondaryDB;");
        st.bindText(1, zweite->name());
        while (st.step()) {
        }
    } catch (const zv::sqlite::Error& e) {
        ToMessages::zvFehler(db->SqLiteTreiber->TabelleName + " " + e.what());
        return false;
    }
    CopyVorbereitet = true;
    return true;
}

bool TdbContest::NachbereitungCopyAddSQL(TdbContest*) {
    if (!CopyVorbereitet || TreiberTyp != eTreiberSQLite) return false;
    TdbTreiber* db = getDB();
    if (db == nullptr || db->SqLiteTreiber == nullptr) return false;
    try {
        db->SqLiteTreiber->FDConnection->exec("DETACH DATABASE SecondaryDB;");
    } catch (const zv::sqlite::Error& e) {
        ToMessages::zvFehler(db->SqLiteTreiber->TabelleName + " " + e.what());
        return false;
    }
    CopyVorbereitet = false;
    return true;
}

bool TdbContest::CopyAddSQL(TdbContest* db2, const std::string& zusatz) {
    if (db2 == nullptr || TreiberTyp != eTreiberSQLite) return false;
    TdbTreiber* ziel = getDB();
    TdbTreiber* quelle = db2->getDB();
    if (ziel == nullptr || quelle == nullptr || !ziel->SqLiteTreiber || !quelle->SqLiteTreiber) return false;
    return ziel->SqLiteTreiber->Copy(quelle->SqLiteTreiber, "", zusatz);
}

// ---- interfaces --------------------------------------------------------------------------

bool TdbContest::ChangeKopf() { return Typ == enumContest::eContestKopf && Change(eDBChangeStd); }

bool TdbContest::FindeErstenDOK(const std::string& dok, std::int32_t& nummer) {
    std::int32_t ref = 0;
    return FindeErstenDOK(dok, std::nullopt, nummer, ref);
}

bool TdbContest::FindeErstenDOK(const std::string& dok, std::optional<std::int32_t> ausser, std::int32_t& nummer,
                                std::int32_t& ref) {
    if (!istQSOTabelle() || getDB() == nullptr) return false;
    if (!zweitObjekt_) {
        const enumContest zweit = Typ == enumContest::eContestQSOTemp ? Typ : enumContest::eContestQSO2;
        zweitObjekt_ = std::make_unique<TdbContest>(zweit, LogNummer, TreiberTyp);
    }
    // The first in time (date, time, number) of the QSOs with the DOK that count: a QSO
    // marked as a dupe is the later QSO of its station and brings nothing, whatever order
    // the QSOs were stored in. The points passes ask this for many QSOs of a DOK: the
    // in-memory index of the DOKs in time order answers each with one seek, and follows
    // the table from question to question. Every handle of the log asks the same index,
    // so a handle asking for the first time does not read the log again.
    if (!dokIndex_) dokIndex_ = TWertIndex::DerTabelle(*zweitObjekt_, "DOK");
    if (dokIndex_ &&
        dokIndex_->Aktualisiere(*zweitObjekt_, "DOK", [](const TContLog& q) { return q.DOK1.str() + q.DOK2.str(); })) {
        const TWertIndex::TFund erster = dokIndex_->ErsterNachZeit(dok, ausser);
        if (erster.q == nullptr) return false;
        nummer = erster.q->Nummer;
        ref = static_cast<std::int32_t>(erster.zeile);
        return true;
    }
    // A table the index cannot follow (an old ISAM table during its copy): the DOK's QSOs
    // walked.
    bool gefunden = false;
    std::tuple<std::int32_t, std::int32_t, std::int32_t> erste{};
    for (bool ok = zweitObjekt_->SearchDOK(dok, eDBLimitCache, eDBSearchCheckedGleich); ok;
         ok = zweitObjekt_->Naechste(true, true)) {
        const TContLog& q = zweitObjekt_->iRecContestQSO;
        if (q.DOK1.str() + q.DOK2.str() != dok) break;
        if (q.istdoppelt != 0 || q.ZuBand != '\0' || (ausser && q.Nummer == *ausser)) continue;
        const auto zeit = std::make_tuple(std::int32_t{q.Datum}, std::int32_t{q.Zeit}, std::int32_t{q.Nummer});
        if (!gefunden || zeit < erste) {
            erste = zeit;
            ref = zweitObjekt_->getWorkRefNr();
            gefunden = true;
        }
    }
    if (gefunden) nummer = std::get<2>(erste);
    return gefunden;
}
