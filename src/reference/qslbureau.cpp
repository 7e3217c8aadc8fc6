// The callsign object's operations over the prefix table: the QSL-bureau key, the entity
// lists of the choosers and the repair of the "FK/C" entry.
#include "base/strings.h"
#include "reference/callsign.h"
#include "reference/prefixtable.h"

#include <algorithm>
#include <cctype>

std::string ToPrefix::GetQSLBureau(const std::string& acall, const std::string& aqslvia, const std::string& adxcc,
                                   bool FuerSortierung) {
    std::string key = adxcc;
    {
        TdbPrefix db(ePrefix, eTreiberSQLite);
        if (!aqslvia.empty()) {
            const bool menue = GlobPrefixMenue;
            if (db.FindePrefixHeute(aqslvia, false, nullptr, nullptr, true) == 0) key = db.DXCC();
            GlobPrefixMenue = menue;
        }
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
