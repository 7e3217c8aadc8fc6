// The callsign object's operations over the prefix table: the QSL-bureau key, the entity
// lists of the choosers and the repair of the "FK/C" entry.
#include "base/strings.h"
#include "reference/callsign.h"
#include "reference/prefixtable.h"
#include "store/connections.h"
#include "store/sqlite_driver.h"

#include <algorithm>
#include <cctype>
#include <memory>

namespace {

// Whether the object's table is open on a connection the data layer still holds. Once
// the data layer has closed its connections (the end of the run, another data folder),
// an object kept from before would still read the old file.
bool aufOffenerVerbindung(const TdbPrefix& db) {
    const TdbTreiber* t = db.TreiberLocal;
    if (!t || !t->SqLiteTreiber || !t->SqLiteTreiber->FDConnection) return false;
    const TConnection& eigene = t->SqLiteTreiber->FDConnection;
    for (int i = 0; i < kTreiberTabAnzahl; ++i)
        if (SQLiteDriverListe().Connection(static_cast<enumTreiberTabelleGruppe>(i)) == eigene) return true;
    return false;
}

// The tables the manager's entity is looked up in. Opening a table object costs far more
// than the lookup itself, so the three are opened once and kept by the thread that
// opened them; they are freed when that thread ends, which for the main thread comes
// before the data layer's own process-wide objects are destroyed. A change of the tables
// is seen all the same: each lookup checks that its in-memory copy of a table is current,
// and the last-answer cache is cleared before each lookup.
struct BureauTabellen {
    TdbPrefix haupt{ePrefix, eTreiberSQLite};
    TdbPrefix eigen{ePrefixEig, eTreiberSQLite};
    TdbPrefix spezial{ePrefixSpecial, eTreiberSQLite};

    bool offen() const {
        return aufOffenerVerbindung(haupt) && aufOffenerVerbindung(eigen) && aufOffenerVerbindung(spezial);
    }
};

BureauTabellen& bureauTabellen() {
    thread_local std::unique_ptr<BureauTabellen> tabellen;
    if (!tabellen || !tabellen->offen()) {
        tabellen.reset();
        tabellen = std::make_unique<BureauTabellen>();
    }
    return *tabellen;
}

} // namespace

std::string ToPrefix::GetQSLBureau(const std::string& acall, const std::string& aqslvia, const std::string& adxcc,
                                   bool FuerSortierung) {
    std::string key = adxcc;
    // Without a manager there is nothing to look up: no table is opened.
    if (!aqslvia.empty()) {
        BureauTabellen& t = bureauTabellen();
        t.haupt.LoescheLetztesErgebnis();
        const bool menue = GlobPrefixMenue;
        if (t.haupt.FindePrefixHeute(aqslvia, false, &t.eigen, &t.spezial, true) == 0) key = t.haupt.DXCC();
        GlobPrefixMenue = menue;
    }
    if (!FuerSortierung) return key;
    std::string manager;
    if (!ToStrings::trim(aqslvia).empty()) {
        manager = aqslvia;
    } else {
        const std::string basis = CallAusCall(acall);
        const auto ziffer = std::find_if(basis.begin(), basis.end(), [](char c) { return c >= '0' && c <= '9'; });
        manager = key == "K" && ziffer != basis.end() ? std::string("W") + *ziffer : basis;
        manager = ToStrings::PadCut(manager, 8, true);
    }
    return ToStrings::PadCut(key, 6, true) + manager;
}

void ToPrefix::getPrefixListe(std::vector<std::string>& ts, bool haupt, bool mitDel, bool dxcc_wae, bool mitLand,
                              bool mitDelKennung) {
    const bool standard = haupt && !mitDel && dxcc_wae && !mitLand && !mitDelKennung;
    if (standard && PrefixListe) {
        ts = *PrefixListe;
        return;
    }
    ts.clear();
    TdbPrefix db(ePrefix, eTreiberSQLite);
    bool da = false;
    if (!dxcc_wae) da = db.SearchWAEPrim("1", eDBLimitAll, eDBSearchCheckedAlle);
    else if (mitDel) da = db.SearchDXCC("1", eDBLimitAll, eDBSearchCheckedAlle);
    else da = db.SearchHauptDXCC("", eDBLimitAll, eDBSearchCheckedAlle);

    std::string vorher;
    for (; da && ts.size() < 10001; da = db.Naechste(false, true)) {
        std::string prefix = db.Prefix();
        std::string dxcc = db.DXCC();
        std::string land = db.Country();
        const bool hauptEintrag = db.Sel() == 'H';
        if (dxcc_wae) {
            if (mitDel) {
                if (prefix != dxcc && prefix != dxcc + "-" && !hauptEintrag) continue;
                if (dxcc == vorher) continue;
            } else if (!hauptEintrag) {
                break;
            }
            if (prefix == "GM/SH" || prefix == "JW/S") continue;
            if (prefix == "GM/SC") {
                prefix = "GM";
                land = "Scotland";
            } else if (prefix == "JW/B") {
                prefix = "JW";
            }
            vorher = dxcc;
        } else {
            const std::string wae = db.WAE();
            if (wae == vorher) continue;
            if (!mitDel && db.Sel() == 'D') continue;
            vorher = wae;
        }
        std::string zeile = dxcc_wae ? dxcc : db.WAE();
        std::string kennung;
        if ((dxcc_wae && !hauptEintrag && prefix != "GM" && prefix != "JW") || db.Sel() == 'D') kennung = "(-)";
        if (mitLand) zeile += ";" + land;
        if (mitDelKennung) zeile += (mitLand ? ";" : ";;") + kennung;
        ts.push_back(zeile);
    }
    if (standard) {
        std::vector<std::string> sortiert = ts;
        std::sort(sortiert.begin(), sortiert.end());
        PrefixListe = std::move(sortiert);
    }
}

void ToPrefix::KorrekturPrefixDateiVO() {
    TdbPrefix db(ePrefix, eTreiberSQLite);
    if (!db.FindeDXCCPrefix("FK/C", "FK/C")) return;
    db.SetSel('H');
    db.Change(eDBChangeFast);
}
