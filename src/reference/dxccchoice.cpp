#include "reference/dxccchoice.h"

#include "base/dates.h"
#include "base/strings.h"
#include "platform/seams.h"
#include "reference/callsign.h"
#include "reference/prefixtable.h"

namespace {

// Without an installed window every choice is cancelled (and reported).
class KeinWaehler : public TDXCCWaehler {
public:
    int Waehle(const TDXCCAuswahlAnfrage& a) override {
        zv::seams::reportMissing("DXCC choice for " + a.pref);
        return 0;
    }
};

KeinWaehler gKeinWaehler;
TDXCCWaehler* gWaehler = nullptr;

constexpr int kMaxZeilen = 30;

std::string bis50(std::string s) {
    if (s.size() > 50) s.resize(50);
    return s;
}

// Switches the choice window off for the lookups made while the candidates are resolved
// (they must not recurse into another choice) and restores the switch.
struct OhneMenue {
    bool vorher;
    OhneMenue() : vorher(Prefixe().GlobPrefixMenue) { Prefixe().GlobPrefixMenue = false; }
    ~OhneMenue() { Prefixe().GlobPrefixMenue = vorher; }
};

bool gleichePrefixe(const std::string& a, const std::string& b) {
    return ToStrings::PadCut(a, 6, true) == ToStrings::PadCut(b, 6, true);
}

// The n-th entry of the prefix from menu code "1" on (at most 30 steps), resolved for the
// date into ziel; false when there is no such entry.
bool nimmEintrag(const std::string& pref, int n, std::int32_t datum, TdbPrefix& ziel) {
    OhneMenue aus;
    TdbPrefix walk(ePrefix, eTreiberSQLite);
    int i = 0;
    for (bool da = walk.SearchPrefixMenue(pref, "1", eDBLimitAll, eDBSearchCheckedAlle);
         da && walk.Prefix() == pref && i < kMaxZeilen; da = walk.Naechste(false, true)) {
        if (++i != n) continue;
        TdbPrefix kopie(ePrefix, eTreiberSQLite);
        kopie.SetRecPrefix(walk.GetRecPrefix());
        kopie.GetPref(datum);
        ziel.SetRecPrefix(kopie.GetRecPrefix());
        return true;
    }
    return false;
}

} // namespace

TDXCCWaehler& DXCCWaehler() { return gWaehler ? *gWaehler : gKeinWaehler; }
bool DXCCWaehlerInstalliert() { return gWaehler != nullptr; }
void InstalliereDXCCWaehler(TDXCCWaehler* w) { gWaehler = w; }

std::vector<PrefArrayEl> DXCCKandidaten(const std::string& pref, std::int32_t datum) {
    OhneMenue aus;
    std::vector<PrefArrayEl> zeilen;
    TdbPrefix walk(ePrefix, eTreiberSQLite);
    for (bool da = walk.SearchPrefixMenue(pref, "1", eDBLimitAll, eDBSearchCheckedAlle);
         da && walk.Prefix() == pref && static_cast<int>(zeilen.size()) < kMaxZeilen; da = walk.Naechste(false, true)) {
        TdbPrefix kopie(ePrefix, eTreiberSQLite);
        kopie.SetRecPrefix(walk.GetRecPrefix());
        kopie.GetPref(datum);
        PrefArrayEl z;
        z.Nr = static_cast<std::int32_t>(zeilen.size()) + 1;
        z.dxcc = bis50(kopie.DXCC());
        z.Country = bis50(kopie.Country());
        z.Bemerk = kopie.Bemerk();
        z.waz = bis50(kopie.WAZ());
        z.itu = bis50(kopie.ITU());
        if ((walk.bis() > 0 && walk.bis() < datum) || (datum > 0 && datum < walk.seit())) z.Bemerk += "  (deleted)";
        z.Bemerk = bis50(z.Bemerk);
        zeilen.push_back(std::move(z));
    }
    return zeilen;
}

bool DXCCAuswahl(TdbPrefix& dbPrefix, const std::string& Call, const std::string& Name, const std::string& QTH,
                 const std::string& DXCC, std::int32_t Datum, bool AlleZaehlen) {
    const std::string pref = dbPrefix.Prefix();
    const std::int32_t datum = Datum > 0 ? Datum : ToDates::TodayUTC();

    // 1. The QSO names its entity already.
    if (!DXCC.empty()) {
        if (dbPrefix.FindeDXCCPrefix(DXCC, pref)) return true;
        OhneMenue aus;
        for (bool da = dbPrefix.SearchPrefixMenue(pref, "", eDBLimitAll, eDBSearchCheckedAlle);
             da && gleichePrefixe(dbPrefix.Prefix(), pref); da = dbPrefix.Naechste(false, true)) {
            TdbPrefix kopie(ePrefix, eTreiberSQLite);
            kopie.SetRecPrefix(dbPrefix.GetRecPrefix());
            if (kopie.GetPrefDXCC(datum) == DXCC) {
                dbPrefix.SetRecPrefix(kopie.GetRecPrefix());
                return true;
            }
        }
    }

    // 2. No window may be shown: the prefix's default entry.
    if (!Prefixe().GlobPrefixMenue) {
        if (!dbPrefix.FindePrefixMenue(pref, "-") && !dbPrefix.FindePrefixMenue(pref, "1"))
            dbPrefix.SearchPrefixMenue(pref, "", eDBLimit1, eDBSearchCheckedAlle);
        return false;
    }

    // 3. The candidates: every filled row counts for k; the valid ones for i, rows of the
    // same entity as the first valid one only once.
    TDXCCAuswahlAnfrage anfrage{pref, Call, Name, QTH, datum, DXCCKandidaten(pref, datum)};
    const int k = static_cast<int>(anfrage.zeilen.size());
    int i = 0, f = 0;
    std::string ersterSchluessel;
    for (const PrefArrayEl& z : anfrage.zeilen) {
        if (z.Bemerk.find("(deleted)") != std::string::npos) continue;
        const std::string schluessel = z.dxcc + z.Country + z.waz + z.itu;
        if (i == 0) {
            f = z.Nr;
            ersterSchluessel = schluessel;
            i = 1;
        } else if (schluessel != ersterSchluessel) {
            ++i;
        }
    }
    if (AlleZaehlen && k > i) i = k;

    bool gewaehlt = false, perDialog = false;
    if (i == 1 && f > 0) {
        gewaehlt = nimmEintrag(pref, f, datum, dbPrefix);
    } else if (i > 1) {
        const int t = DXCCWaehler().Waehle(anfrage);
        if (t > 0 && t <= k) {
            TdbPrefix ergebnis(ePrefix, eTreiberSQLite);
            gewaehlt = perDialog = nimmEintrag(pref, t, datum, ergebnis);
            if (gewaehlt) dbPrefix.SetRecPrefix(ergebnis.GetRecPrefix());
        } else {
            dbPrefix.auswahlOffen_ = true;
        }
    }
    if (!gewaehlt) {
        const bool offen = dbPrefix.auswahlOffen_;
        dbPrefix.Clear();
        dbPrefix.auswahlOffen_ = offen;
        return false;
    }

    // 4. A choice the user made for a whole call is remembered as an own prefix.
    const std::string call = ToStrings::trim(Call);
    if (perDialog && call.size() > 3) {
        TdbPrefix eig(ePrefixEig, eTreiberSQLite);
        if (!eig.FindePrefixPrim(call)) {
            eig.Clear();
            dbPrefix.CopyToEig(eig);
            eig.SetPrefix(call);
            eig.Add(eDBAddStd);
        }
    }
    return true;
}
