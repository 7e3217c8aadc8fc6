// TdbPrefix: the object through which everything outside the table layer reaches the
// prefix tables. A record object of one prefix table (prefixbase.h) with the searches of
// the DXCC domain (by prefix, prefix and menu code, DXCC code, main entry of a DXCC, WAE
// entity, ADIF number), copies of entries between the tables, a cache of the last answer,
// text caches from DXCC code to ADIF number and country, the rebuild of the in-memory
// merge of the three tables, the repair run of the record store, and the DXCC lookup of a
// call on a date (FindePrefix, prefixlookup.cpp).
//
// Searches answer true when an entry was positioned; the entry is then in the edited
// record. Values are always bound: a "%" or "_" in a prefix or call is a character like
// any other, never a pattern.
#pragma once

#include "reference/prefixbase.h"
#include "reference/prefixsnapshot.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The QSO a lookup is made for (the texts the choice of entity shows and the DXCC code
// already stored with it). Callers without a QSO pass none.
struct TPrefixQSODaten {
    std::string call, name, qth, dxcc;
};

class TdbPrefix : public TdbPrefixBase {
public:
    // For the merge kind the constructor rebuilds the merge from the three tables.
    TdbPrefix(enumPrefix Typ, enumTreiberTyp TreiberTyp);
    ~TdbPrefix() override;

    // ---- Searches -------------------------------------------------------------------------
    bool FindeNr(const std::string& s);
    bool FindeNr(std::int32_t i);
    bool FindeAutore(std::int32_t i);
    bool FindeADIF(std::int32_t i);
    bool SearchADIF(std::int32_t i);
    bool FindePrefixMenue(const std::string& prefix, const std::string& menue);
    bool FindeDXCCPrefix(const std::string& dxcc, const std::string& prefix);
    bool FindeHauptDXCC(const std::string& dxcc);
    bool SearchHauptDXCC(const std::string& dxcc, enumDBLimitTyp dbLimit, enumDBSearch gleich);
    bool FindeWAEPrim(const std::string& wae);
    bool SearchWAEPrim(const std::string& wae, enumDBLimitTyp dbLimit, enumDBSearch gleich);
    bool FindePrefixPrim(const std::string& pref);
    // Own and special tables: with auchnachfolgende the first entry equal to or after pref,
    // without it the first entry whose prefix or call begins with pref.
    bool SearchPrefixPrim(const std::string& pref, enumDBLimitTyp dbLimit, bool auchnachfolgende, enumDBSearch gleich);
    bool SearchUPrefixPrim(const std::string& pref, enumDBLimitTyp dbLimit, enumDBSearch gleich);
    bool SearchDXCC(const std::string& dxcc, enumDBLimitTyp dbLimit, enumDBSearch gleich);
    bool SearchPrefixMenue(const std::string& prefix, const std::string& menue, enumDBLimitTyp dbLimit,
                           enumDBSearch gleich);

    // ---- Records and copies ---------------------------------------------------------------
    // The 181 bytes into the current and the edited record (own and special kinds take them
    // as their own layout); other kinds: nothing.
    void SetRecPrefix(const TPrefix& TPref);
    TPrefix GetRecPrefix() const;
    void CopyToEig(TdbPrefix& dbPrefixEig) const { dbPrefixEig.SetRecPrefix(GetRecPrefix()); }
    void CopyFromEig(const TdbPrefix& dbPrefixEig) { SetRecPrefix(dbPrefixEig.GetRecPrefix()); }

    // ---- Entity questions -----------------------------------------------------------------
    // 0 when an entry of the DXCC code was found (in the main, own or special table; this
    // object then holds it), else 1.
    std::uint8_t FindeDXCC(const std::string& aDXCC);
    // The ADIF number of a DXCC code right-aligned in 3 places; empty when unknown.
    std::string _FindeADIFNr(const std::string& amDXCC);
    std::string _FindeADIFNrCache(const std::string& amDXCC);
    std::string FindeCountryCache(const std::string& amDXCC);
    // Whether a WAE code (or prefix) is known.
    bool FindeWAE(const std::string& wae);
    // The entry is not valid today (local date).
    bool IstDeleted() const;
    // The repair run of the record store (renames retired DXCC codes); nothing over SQLite.
    void Korrektur();
    void LoescheLetztesErgebnis();

    // ---- DXCC lookup (prefixlookup.cpp) ---------------------------------------------------
    // 0 found (the edited record holds the entity), 1 not found (the edited record is
    // empty), 2 found but not valid on the date. Datum 0 or less: today in UTC.
    std::uint8_t FindePrefix(const std::string& Call, std::int32_t Datum, const TPrefixQSODaten* qso, bool& MMenue,
                             TdbPrefix* dbPrefixEig, TdbPrefix* dbPrefixSpec, bool MitEigSpec);
    // Today's local date, no QSO; with Menue false no choice window is offered.
    std::uint8_t FindePrefixHeute(const std::string& Call, bool Menue, TdbPrefix* dbPrefixEig, TdbPrefix* dbPrefixSpec,
                                  bool MitEigSpec);
    // 0 when the call is in the own table or else in the special table (this object then
    // holds that entry, its ADIF number set from its DXCC code); 1 otherwise.
    std::uint8_t FindePrefixEigSpec(const std::string& Call, TdbPrefix* dbPrefixEig, TdbPrefix* dbPrefixSpec);
    // The current entry resolved to the one valid on Dat (moves this object).
    void GetPref(std::int32_t Dat);
    // The DXCC code valid on Dat for the current entry (moves this object).
    std::string GetPrefDXCC(std::int32_t Dat);
    // Builds (true) or frees (false) the sorted list of all prefixes of the table.
    void InitPrefixCache(bool i);
    // The last lookup settled its entity by a choice the user cancelled: the answer is 0
    // with empty fields, and the entity is still open.
    bool AuswahlOffen() const { return auswahlOffen_; }

    // ---- Fields ---------------------------------------------------------------------------
    std::unique_ptr<std::vector<std::string>> tscache;
    int cachedummy = 0;
    int cache0 = 0, cache1 = 0, cache3 = 0;
    std::int32_t LastResultI = 0;
    bool LastResultB = false;
    bool LastPMenue = false;
    // The candidates the last prefix lookup tried (a lookup gives up after 1000 per search).
    int Suchschritte = 0;
    std::string LastFkt;
    std::string LastMenue, LastDXCC, LastCall, LastPrefix;
    std::int32_t LastDatum = 0;

private:
    friend bool DXCCAuswahl(TdbPrefix& dbPrefix, const std::string& Call, const std::string& Name,
                            const std::string& QTH, const std::string& DXCC, std::int32_t Datum, bool AlleZaehlen);

    // Positioning helpers: the key value of the kind, the search of the table layer.
    bool finde(int key, const std::string& wert, const SQLZusatz& z = {});
    bool suche(int key, const std::string& wert, enumDBLimitTyp dbLimit, enumDBSearch gleich, const SQLZusatz& z = {});
    // Own and special tables: prefix or call of up to 14 characters on key 13.
    bool findeEigen(const std::string& pref);
    bool sucheEigenAb(const std::string& pref, enumDBLimitTyp dbLimit);
    // The copy of the table in memory, when it may answer for the table.
    const zv::reference::PrefixAbbild* abbild(enumDBLimitTyp dbLimit);
    // Positions on a row of the copy as the search (noted for the handle) would; nullptr:
    // the search found nothing.
    bool nimmZeile(const zv::reference::PrefixAbbild::Zeile* z, Nachholen n);
    std::string pad(const std::string& s, int n) const;
    void leereSatz();
    // Fills the merged table from the three prefix tables in one bulk phase; false (the
    // phase rolled back) when a write failed.
    bool rebuildMerge();
    TdbPrefix& eigenObjekt(TdbPrefix* gegeben, enumPrefix typ);

    // Lookup steps (prefixlookup.cpp).
    struct Suche;
    std::uint8_t SuchePrefix(Suche& su, const std::string& call, std::int32_t datum);
    bool PrefixTreffer(const std::string& s, char& wc, bool dxccModus);
    std::uint8_t PruefePrefixDatum(Suche& su, const std::string& text, const std::string& call, std::int32_t datum,
                                   bool umleitung);
    static bool SucheEigenPrefix(TdbPrefix& db, const std::string& call);
    bool ausCache(std::string_view fkt);
    void merkeErgebnis(std::string_view fkt);
    std::uint8_t nachschlagen(const std::string& code, std::int32_t datum);

    // A lookup checks once whether the copy of its table is still current (Runde), not
    // at every question it asks.
    struct Runde {
        explicit Runde(TdbPrefix& p) : db(p) { ++db.runde_; }
        ~Runde() {
            if (--db.runde_ == 0) db.abbildGeprueft_ = false;
        }
        Runde(const Runde&) = delete;
        Runde& operator=(const Runde&) = delete;
        TdbPrefix& db;
    };
    std::shared_ptr<const zv::reference::PrefixAbbild> abbild_;
    int runde_ = 0;
    bool abbildGeprueft_ = false;
    // Where the object stood when the cached answer was given: the cache answers only
    // while the object still stands there.
    std::uint64_t lastLage_ = 0;
    bool lastOffen_ = false;
    bool auswahlOffen_ = false;
    // Own- and special-table objects made for the lookups of this object.
    std::unique_ptr<TdbPrefix> eigenTemp_, spezialTemp_;
};
