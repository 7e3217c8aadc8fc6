// Projects and QSOs built by the tests: a packed-layout project whose field list holds
// the given codes, foreign layouts described column by column, and a fixture that runs
// in a fresh current folder, so the call-book tables lie in a temporary folder.
#pragma once

#include "logbook/fieldcodec.h"
#include "logbook/projectview.h"
#include "logbook/qsoobject.h"
#include "reference/callbook.h"
#include "store/connections.h"
#include "support/seam_guard.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace qsotest {

inline TProjektSicht gepackt(std::initializer_list<int> codes, const std::string& name = "Logbuch") {
    auto ll = std::make_unique<TLLogbuch>();
    ll->DateiTyp = 9;
    ll->Logbuchprogramm = "VEZARAZIZUDI6";
    ll->FreqNr = 18;
    ll->BandNr = 17;
    std::vector<TLBFeld> felder(100);
    std::size_t i = 0;
    for (int c : codes) {
        felder[i].Wert = static_cast<std::uint8_t>(c);
        // The distance has no catalogue name: its column is named by the field list.
        if (c == 68) felder[i].FeldName = "KM";
        ++i;
    }
    return TProjektSicht(eProjectProject, 1, name, "", *ll, felder.data(), 100);
}

// The fields most tests use.
inline TProjektSicht standard() { return gepackt({1, 2, 16, 18, 19, 37, 44, 68, 12, 13, 3, 15}); }

struct Spalte {
    const char* name;
    char typ;
    int breite;
    const char* format;
};

// A foreign layout with the given columns (1, 2, ...).
inline TProjektSicht fremd(std::uint8_t dateiTyp, const std::vector<Spalte>& spalten, char trennz = ';',
                           const std::string& name = "Fremd") {
    auto ll = std::make_unique<TLLogbuch>();
    ll->DateiTyp = dateiTyp;
    ll->Trennz = trennz;
    for (std::size_t i = 0; i < spalten.size(); ++i) {
        ll->DBBlock[i].s = spalten[i].name;
        ll->DBBlock[i].typ = spalten[i].typ;
        ll->DBBlock[i].anz = static_cast<std::uint8_t>(spalten[i].breite);
        ll->DBBlock[i].Format = spalten[i].format;
    }
    return TProjektSicht(eProjectProject, 2, name, "", *ll, nullptr, 0);
}

// The bytes of the used block.
inline std::string block(const TLogbuchVl& r) {
    const std::int32_t n = r.LBLaenge < 0 ? 0 : (r.LBLaenge > 8000 ? 8000 : r.LBLaenge);
    return std::string(reinterpret_cast<const char*>(r.LB), static_cast<std::size_t>(n));
}

// An entry as the block stores it.
inline std::string entry(int code, const std::string& text) {
    return std::string(1, static_cast<char>(text.size() + 2)) + static_cast<char>(code) + text;
}

inline std::string get(const TProjektSicht& p, TQSOHalter& q, int code) {
    return LogbuchGetFeld(&p, &q, static_cast<std::uint8_t>(code), eLbLog);
}

inline void set(const TProjektSicht& p, TQSOHalter& q, int code, const std::string& t) {
    LogbuchSetFeld(&p, &q, code, t, eLbLog);
}

// Tests that reach the call book run in a temporary current folder.
struct CallbookOrdner : testing::Test {
    zvtest::TempDir dir{true};
    void TearDown() override { SQLiteDriverListe().SchliesseConnections(false); }

    static void callbuchEintrag(const std::string& call, const std::string& agcw, const std::string& m1) {
        TdbCall c(eCallCB, eTreiberSQLite, eDBFlushNein);
        c.Clear();
        c.SetCall(call);
        c.SetAGCW(agcw);
        c.SetM1(m1);
        ASSERT_TRUE(c.Add(eDBAddStd));
    }
};

} // namespace qsotest
