// The tables the browse-list tests bind: the table object a host hands the list, the
// store tests' 300-byte table filled with numbered rows (up to a window test over
// 100,000 of them) and a list over it, the check of a list over an old-engine table, and
// a small QSO table (call, date, band) of 1,000 rows whose key orders the tests work out
// from the row number.
#pragma once

#include "base/strings.h"
#include "browse/zvbrow.h"
#include "kit/base_window.h"
#include "store/setups.h"
#include "store/store_fixture.h"

#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace browsetest {

using namespace storetest;

// Keys of the store tests' table: 1 record number, 2 call and number, 3 band and number
// backwards, 4 number.
constexpr std::uint16_t kRef = 1, kCallNummer = 2, kBandNummer = 3, kNummer = 4;

// The table object a host binds: a table's handle; its main key is the record number.
struct TestDb : TdbBase {
    explicit TestDb(TdbTreiber* h, enumTreiberTyp typ = eTreiberSQLite) : TdbBase(typ), handle(h) {}
    TdbTreiber* getDB() override { return handle; }
    std::string getHauptKeyStr() override { return std::to_string(handle->trGetWorkRefNr()); }
    TdbTreiber* handle;
};

// A list filling `form` over table t: each row reads "call;number;band", or
// "call;number" without the band; the header `kopf` (field list `felder`) sorts its
// column 1 by number.
inline TzvBrow* nummernListe(TzvForm* form, TestTabelle& t, const std::string& kopf, const std::string& felder,
                             bool mitBand = true) {
    auto* liste = new TzvBrow(form);
    liste->SetAlign(zv::vcl::TAlign::alClient);
    liste->forceeditormodus = true;
    liste->OnBuildRow = [&t, mitBand](RowRec& RR) {
        const TTestRec* r = t.rec(true);
        RR.Row = callVon(*r) + ";" + std::to_string(r->nummer) + (mitBand ? ";" + std::string(1, r->band) : "");
    };
    liste->OnSetHeaderFooter = [liste, kopf, felder] {
        TCol2key k{};
        k[1] = kNummer;
        liste->SetHeaderFooter(kopf, "", k, TbrFormat{}, felder);
    };
    return liste;
}

// A list over an old-engine table of the 30 keys "K100".."K129" (handle), a row showing
// its entry's key: it pages in the string grid from the first key to the last, and the
// vertical bar's minimum placed at "K115" is `minimumBeiK115` (the engine's estimate).
inline void pruefeIsamListe(TdbTreiber* handle, int minimumBeiK115) {
    TestDb db(handle, eTreiberIsam);
    auto form = zv::vcl::CreateForm<TzvForm>(nullptr);
    form->SetBounds(0, 0, 400, 300);
    auto* liste = new TzvBrow(form.get());
    liste->SetAlign(zv::vcl::TAlign::alClient);
    liste->OnBuildRow = [](RowRec& RR) { RR.Row = RR.IKS; };
    liste->OnSetHeaderFooter = [liste] { liste->SetHeaderFooter("Key", "", TCol2key{}, TbrFormat{}, ""); };
    ASSERT_TRUE(liste->InitBrowser(1, &db, 1, nullptr, false, TKeyStr{}, TKeyStr{}, form.get(), eBrowListe, false));
    EXPECT_EQ(liste->getBrowGridTyp(), eGridString_);
    TzvMouseGrid* g = liste->BrowStringGridCtrl->BrowGridIsam;
    EXPECT_TRUE(g->Visible());
    EXPECT_EQ(g->Cells(0, 1), "K100");
    liste->LastPage();
    EXPECT_EQ(g->Cells(0, liste->PBrowser->LastDSRow()), "K129");
    liste->BrowStringGridCtrl->PositioniereVertScrollbar(1, ToStrings::Str2KeyStr("K115"));
    EXPECT_EQ(liste->VertScrollBar_->Min(), minimumBeiK115);
}

// Rows 1..n in one cache: number i, call "N" + i in six digits, band 'A' + i % 5.
inline void fuelleNummern(TestTabelle& t, int n) {
    (void)t.local->trStartCache(true);
    for (int i = 1; i <= n; ++i) {
        char call[16];
        std::snprintf(call, sizeof call, "N%06d", i);
        ASSERT_TRUE(t.add(call, i, static_cast<char>('A' + i % 5)));
    }
    ASSERT_TRUE(t.local->trEndcache(true));
}

// Rows 1..n of a large table in one cache: number i, a call out of number order
// ("DL" + i * 7919 mod n in six digits), band 'A' + i % 10.
inline void fuelleGemischt(TestTabelle& t, int n) {
    (void)t.local->trStartCache(true);
    for (int i = 1; i <= n; ++i) {
        char call[16];
        std::snprintf(call, sizeof call, "DL%06d", (i * 7919) % n);
        ASSERT_TRUE(t.add(call, i, static_cast<char>('A' + i % 10)));
    }
    ASSERT_TRUE(t.local->trEndcache(true));
}

// A window test over a table of 100,000 rows (fuelleGemischt) bound to `db`; the list's
// window goes and the look before the test comes back afterwards.
struct GrosseListeFixture : StoreTest {
    static constexpr int kSaetze = 100000;
    std::uint8_t vo5Vorher = Setups().getLayout()->LayoutVo5;
    TestTabelle t;
    std::unique_ptr<TestDb> db;
    std::unique_ptr<TzvForm> form;
    TzvBrow* liste = nullptr;

    void TearDown() override {
        form.reset();
        Setups().getLayout()->LayoutVo5 = vo5Vorher;
        StoreTest::TearDown();
    }
    void fuelle() {
        ASSERT_EQ(t.open(datei()), 0);
        ASSERT_NO_FATAL_FAILURE(fuelleGemischt(t, kSaetze));
        db = std::make_unique<TestDb>(t.local);
    }
};

#pragma pack(push, 1)
struct TQso {
    std::int32_t autore;
    std::uint8_t callLen;
    char call[20];
    std::uint8_t datumLen;
    char datum[10];
    char band;
};
#pragma pack(pop)
static_assert(sizeof(TQso) == 37);

inline void qsoMapper(void* buf, TSqliteFelder& f, bool inBuffer, TSqLiteDriver*) {
    auto* r = static_cast<TQso*>(buf);
    if (inBuffer) {
        r->autore = std::atoi(f.getWert("autore").c_str());
        return;
    }
    f.SetWert("autore", std::to_string(r->autore));
    f.SetWert("Call", std::string(r->call, std::min<std::size_t>(r->callLen, 20)));
    f.SetWert("Datum", std::string(r->datum, std::min<std::size_t>(r->datumLen, 10)));
    f.SetWert("Band", std::string(1, r->band));
}

// Keys of the QSO table: 1 the record number, 2 call and date, 3 band and date backwards.
inline const ToKeys& qsoKeys() {
    static const ToKeys k = [] {
        ToKeys k;
        k.add(4, false, "autore AUTOKEY");
        k.add(30, true, "Call,Datum");
        k.add(11, true, "Band,Datum DESC");
        return k;
    }();
    return k;
}
constexpr std::uint16_t kCallDatum = 2, kBandDatum = 3;
constexpr int kQsoZeilen = 1000;

// Row i (hrowID i, 1..1000): call "K" + (i-1)/4 in three digits, so every call has four
// rows; their dates run backwards (row 4c+1 "2023-01-01" .. row 4c+4 "2020-01-01");
// band "A" for rows 1..500, "B" after.
inline std::string qsoCall(int i) {
    char b[16];
    std::snprintf(b, sizeof b, "K%03d", (i - 1) / 4);
    return b;
}
inline std::string qsoDatum(int i) { return std::to_string(2023 - (i - 1) % 4) + "-01-01"; }

// Worked out from the rows above. Call, date: call group c = (r-1)/4 holds rows 4c+1..4c+4
// and shows them from the oldest date, that is row 4c+4 first.
inline std::int64_t zeileCallDatum(int r) { return 4 * ((r - 1) / 4) + 4 - (r - 1) % 4; }
// Band, date backwards: per band 500 rows, per date 125 (2023 first), each date's rows
// by hrowID: 2023 are rows 1, 5, 9, ...
inline std::int64_t zeileBandDatum(int r) {
    const int g = (r - 1) / 500, q = (r - 1) % 500;
    return 500 * g + 4 * (q % 125) + q / 125 + 1;
}

// The QSO table opened through the family opener; closed by close() or at the end.
struct QsoTabelle {
    ToDatBase opener;
    TdbTreiber* tr = nullptr;
    TdbTreiber* local = nullptr;

    // Opens (creates) table `name` in file `datei` and fills its 1,000 rows.
    void oeffne(const std::string& datei, const std::string& name = "TEST") {
        close();
        ASSERT_EQ(opener.initTreiber(eTreiberSQLite, tr, sizeof(TQso), sizeof(TQso), name, datei, 3, nullptr, false,
                                     eTreiberTabUserDaten, eTreiberKonvertNo,
                                     {"autore:longint:KEY", "Call:string[20]:KEY", "Datum:string[10]:KEY",
                                      "Band:ansichar:KEY", "Rec:BLOB:"},
                                     qsoMapper, local, nullptr, &qsoKeys(), nullptr),
                  0);
        (void)local->trStartCache(true);
        for (int i = 1; i <= kQsoZeilen; ++i) ASSERT_TRUE(add(qsoCall(i), qsoDatum(i), i <= 500 ? 'A' : 'B'));
        ASSERT_TRUE(local->trEndcache(true));
    }
    bool add(const std::string& call, const std::string& datum, char band) {
        local->trClear();
        TQso r{};
        r.callLen = static_cast<std::uint8_t>(call.size());
        std::memcpy(r.call, call.data(), call.size());
        r.datumLen = static_cast<std::uint8_t>(datum.size());
        std::memcpy(r.datum, datum.data(), datum.size());
        r.band = band;
        std::memcpy(local->trGetPRec(false), &r, sizeof r);
        return local->trAdd(eDBAddStd, 0);
    }
    void close() {
        if (!local) return;
        opener.CloseTreiber(eTreiberSQLite, tr, true, local);
        delete local;
        delete tr;
        local = tr = nullptr;
    }
    ~QsoTabelle() { close(); }
};

} // namespace browsetest
