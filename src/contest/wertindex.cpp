// The ordered index of a value without a key (see wertindex.h).
#include "contest/wertindex.h"

#include "contest/contesttable.h"
#include "contest/rulehelpers.h"
#include "base/strings.h"
#include "store/sqlite_driver.h"

#include <limits>
#include <tuple>

void TWertIndex::Vergiss() {
    gueltig_ = false;
    eintraege_.clear();
    nachBand_.clear();
    gepoolt_.clear();
    nachZeit_.clear();
    for (TGefuellt& m : spalten_) m.clear();
}

namespace {

std::uint64_t gGanzeLesungen = 0;

bool zaehlt(const TContLog& q) { return q.istdoppelt == 0 && !regelhilfe::IstBandwechsel(q); }

// The texts of the multiplier columns 1 to 3.
std::array<std::string_view, 3> spaltenTexte(const TContLog& q) { return {q.CMulti.view(), q.cmulti2.view(), q.Call2.view()}; }

} // namespace

void TWertIndex::nimm(std::int64_t zeile, const TContLog& q, const TWert& wert) {
    auto [it, neu] = eintraege_.try_emplace(zeile);
    (void)neu;
    it->second.q = q;
    it->second.wert = wert(q);
    const TEintrag* e = &it->second;
    nachBand_.emplace(std::make_tuple(static_cast<char>(q.Bandcode), e->wert, q.Nummer, zeile), e);
    gepoolt_.emplace(std::make_tuple(e->wert, q.Nummer, zeile), e);
    if (zaehlt(q))
        nachZeit_.emplace(std::make_tuple(e->wert, std::int32_t{q.Datum}, std::int32_t{q.Zeit}, std::int32_t{q.Nummer}, zeile), e);
    const auto texte = spaltenTexte(q);
    for (std::size_t n = 0; n < texte.size(); ++n)
        if (!ToStrings::trim(texte[n]).empty()) spalten_[n].emplace(std::make_tuple(e->wert, q.Nummer, zeile), e);
}

void TWertIndex::entferne(std::int64_t zeile) {
    const auto it = eintraege_.find(zeile);
    if (it == eintraege_.end()) return;
    const TEintrag& e = it->second;
    nachBand_.erase(std::make_tuple(static_cast<char>(e.q.Bandcode), e.wert, e.q.Nummer, zeile));
    gepoolt_.erase(std::make_tuple(e.wert, e.q.Nummer, zeile));
    nachZeit_.erase(std::make_tuple(e.wert, std::int32_t{e.q.Datum}, std::int32_t{e.q.Zeit}, std::int32_t{e.q.Nummer}, zeile));
    for (TGefuellt& m : spalten_) m.erase(std::make_tuple(e.wert, e.q.Nummer, zeile));
    eintraege_.erase(it);
}

bool TWertIndex::Aktualisiere(TdbContest& db, const std::string& art, const TWert& wert) {
    TdbTreiber* t = db.getDB();
    if (t == nullptr || t->SqLiteTreiber == nullptr || !t->SqLiteTreiber->FDConnection) {
        Vergiss();
        return false;
    }
    zv::sqlite::Connection& c = *t->SqLiteTreiber->FDConnection;
    const std::string& tabelle = t->SqLiteTreiber->TabelleName;
    // The stamps before anything is read: a change made after them is seen next time.
    c.folgeTabelle(tabelle);
    zv::sqlite::Connection::Stand stand;
    try {
        stand = c.standGeprueft();
    } catch (const zv::sqlite::Error& e) {
        // A read of the file that failed: told and counted as the table's failures are, so
        // that the caller, reading the table itself, knows its answer was not read whole.
        Vergiss();
        t->SqLiteTreiber->melde(e);
        return false;
    }
    const std::int64_t schema = c.schemaStand();
    const std::uint64_t zeilen = c.zeilenStand();
    if (stand.fremde < 0 || schema < 0) {
        Vergiss();
        return false;
    }
    const int fehlerVorher = db.Fehlerzahl();
    std::vector<std::int64_t> geaendert;
    const bool folgen = gueltig_ && art == art_ && tabelle == tabelle_ && stand.sitzung == sitzung_ &&
                        stand.verworfen == verworfen_ && stand.fremde == fremde_ && schema == schema_ &&
                        c.geaenderteZeilen(zeilen_, tabelle, geaendert) &&
                        // Many rows changed (a rebuild of the table): one walk over the table
                        // reads them faster than a search for each.
                        geaendert.size() <= eintraege_.size() / 8 + 256;
    if (folgen) {
        // Only the rows changed since: each read again by its row id (gone: deleted).
        for (const std::int64_t zeile : geaendert) {
            entferne(zeile);
            if (zeile < 1 || zeile > std::numeric_limits<int>::max()) continue;
            if (db.FindByRef(static_cast<int>(zeile)) && !db.SatzFehlerhaft()) nimm(zeile, db.getRecQSO(), wert);
        }
    } else {
        Vergiss();
        ++gGanzeLesungen;
        for (bool steht = db.Erste(4, eDBLimitCache); steht; steht = db.Naechste(true, true))
            nimm(db.getWorkRefNr(), db.getRecQSO(), wert);
    }
    if (db.Fehlerzahl() != fehlerVorher) {
        Vergiss();
        return false;
    }
    gueltig_ = true;
    art_ = art;
    tabelle_ = tabelle;
    sitzung_ = stand.sitzung;
    verworfen_ = stand.verworfen;
    fremde_ = stand.fremde;
    schema_ = schema;
    zeilen_ = zeilen;
    return true;
}

TWertIndex::TFund TWertIndex::ErsterNachZeit(const std::string& wert, std::optional<std::int32_t> ausser) const {
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    for (auto it = nachZeit_.lower_bound({wert, kMin, kMin, kMin, std::numeric_limits<std::int64_t>::min()});
         it != nachZeit_.end() && std::get<0>(it->first) == wert; ++it)
        if (!ausser || it->second->q.Nummer != *ausser) return {&it->second->q, std::get<4>(it->first)};
    return {};
}

std::shared_ptr<TWertIndex> TWertIndex::DerTabelle(TdbContest& db, const std::string& art) {
    TdbTreiber* t = db.getDB();
    if (t == nullptr || t->SqLiteTreiber == nullptr || !t->SqLiteTreiber->FDConnection) return nullptr;
    // By connection, table and values. A connection opened anew at the same address is
    // another opening: the index sees that by its stamps and reads the log anew.
    using TSchluessel = std::tuple<const zv::sqlite::Connection*, std::string, std::string>;
    static std::map<TSchluessel, std::weak_ptr<TWertIndex>> indizes;
    std::erase_if(indizes, [](const auto& e) { return e.second.expired(); });
    std::weak_ptr<TWertIndex>& eintrag =
        indizes[TSchluessel{t->SqLiteTreiber->FDConnection.get(), t->SqLiteTreiber->TabelleName, art}];
    std::shared_ptr<TWertIndex> index = eintrag.lock();
    if (!index) {
        index = std::make_shared<TWertIndex>();
        eintrag = index;
    }
    return index;
}

std::uint64_t TWertIndex::GanzeLesungen() { return gGanzeLesungen; }

zv::sqlite::Connection::Stand TabellenStand(TdbContest& db) {
    TdbTreiber* t = db.getDB();
    if (t == nullptr || t->SqLiteTreiber == nullptr || !t->SqLiteTreiber->FDConnection) return {};
    return t->SqLiteTreiber->FDConnection->stand();
}

bool NurEigeneAenderungen(const zv::sqlite::Connection::Stand& vorher, const zv::sqlite::Connection::Stand& jetzt) {
    return vorher.fremde >= 0 && vorher.fremde == jetzt.fremde && vorher.verworfen == jetzt.verworfen &&
           vorher.sitzung == jetzt.sitzung;
}
