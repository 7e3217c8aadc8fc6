// The page browser over a SQLite table: pages by a numeric key, a two-column key and a
// key range with characters above ASCII, moves, growing and shrinking, records gone
// through another handle, and scroll-bar positions.
#include "browse/kbrowser.h"

#include "base/strings.h"
#include "store/store_fixture.h"

#include <string>
#include <vector>

using namespace storetest;

namespace {

// Row text: the record's call and number, as a host would build it.
struct TextOwner : TKBrowserOwner {
    explicit TextOwner(TestTabelle& tab) : t(tab) {}
    TestTabelle& t;
    void ZeilenText(RowRec&, std::string& Row) override {
        const TTestRec* r = t.rec(true);
        Row = callVon(*r) + ";" + std::to_string(r->nummer);
    }
};

struct PageBrowser : StoreTest {
    TestTabelle t;
    TextOwner owner{t};
    std::unique_ptr<TKBrowser> b;
    bool changed = false;
    std::uint16_t moved = 0;

    // Rows with number i = 1..n and call "N" + i in three digits.
    void fuelleNummern(int n) {
        ASSERT_EQ(t.open(datei()), 0);
        (void)t.local->trStartCache(true);
        for (int i = 1; i <= n; ++i) {
            char call[16];
            std::snprintf(call, sizeof call, "N%03d", i);
            ASSERT_TRUE(t.add(call, i, 'A'));
        }
        (void)t.local->trEndcache(true);
    }
    void fuelleCalls(const std::vector<std::string>& calls) {
        ASSERT_EQ(t.open(datei()), 0);
        for (std::size_t i = 0; i < calls.size(); ++i) ASSERT_TRUE(t.add(calls[i], static_cast<int>(i + 1), 'A'));
    }
    void browser(std::uint16_t key, std::uint16_t zeilen, const std::string& lo = "", const std::string& hi = "") {
        b = std::make_unique<TKBrowser>(t.local, 1, 250, key, ToStrings::Str2KeyStr(lo), ToStrings::Str2KeyStr(hi),
                                        false);
        b->SetNrOfDSRows(zeilen);
    }
    // The numbers shown in the used rows.
    std::vector<int> nummern() const {
        std::vector<int> r;
        for (int i = 1; i <= b->LastDSRow(); ++i) {
            const std::string& z = b->BSA[i].Row;
            r.push_back(std::atoi(z.substr(z.find(';') + 1).c_str()));
        }
        return r;
    }
    std::vector<std::string> calls() const {
        std::vector<std::string> r;
        for (int i = 1; i <= b->LastDSRow(); ++i) r.push_back(b->BSA[i].Row.substr(0, b->BSA[i].Row.find(';')));
        return r;
    }
    int aktuelleNummer() const {
        const std::string& z = b->BSA[b->CurDSRow()].Row;
        return std::atoi(z.substr(z.find(';') + 1).c_str());
    }
};

std::vector<int> bereich(int von, int bis) {
    std::vector<int> r;
    for (int i = von; i <= bis; ++i) r.push_back(i);
    return r;
}

constexpr std::uint16_t kNummer = 4, kCallNummer = 2;

} // namespace

TEST_F(PageBrowser, FirstLastNextAndPreviousPages) {
    fuelleNummern(30);
    browser(kNummer, 10);
    b->HBuildFirstPage(&owner, changed);
    ASSERT_TRUE(b->StatusOK);
    EXPECT_EQ(nummern(), bereich(1, 10));
    EXPECT_EQ(b->CurDSRow(), 1);

    // Three rows on: rows 4..13; ModifyCurDSRow 2 puts the current row on the first new one.
    b->HBuildNextPage(&owner, 3, moved, true, 2, changed);
    EXPECT_EQ(moved, 3);
    EXPECT_EQ(nummern(), bereich(4, 13));
    EXPECT_EQ(b->CurDSRow(), 8);
    EXPECT_FALSE(b->OtherAction);

    b->HBuildPrevPage(&owner, 2, moved, true, 2, changed);
    EXPECT_EQ(moved, 2);
    EXPECT_EQ(nummern(), bereich(2, 11));
    EXPECT_EQ(b->CurDSRow(), 2);

    b->HBuildLastPage(&owner, changed);
    EXPECT_EQ(nummern(), bereich(21, 30));
    EXPECT_EQ(b->CurDSRow(), 10);

    // On the last record nothing moves; ModifyCurDSRow 1 makes the last used row current.
    b->SetCurDSRow(4);
    b->HBuildNextPage(&owner, 5, moved, true, 1, changed);
    EXPECT_EQ(moved, 0);
    EXPECT_EQ(nummern(), bereich(21, 30));
    EXPECT_EQ(b->CurDSRow(), 10);
    EXPECT_EQ(b->GetCurrentDatRef_(), 30);
}

TEST_F(PageBrowser, ALastPageWithFewerRecordsThanRows) {
    fuelleNummern(4);
    browser(kNummer, 10);
    b->HBuildLastPage(&owner, changed);
    EXPECT_TRUE(b->StatusOK);
    EXPECT_EQ(nummern(), bereich(1, 4));
    EXPECT_EQ(b->CurDSRow(), 4);
    EXPECT_EQ(b->FirstDSRow(), 1);
    EXPECT_EQ(b->BSA[5].Ref, 0);
}

TEST_F(PageBrowser, ShrinkKeepsTheCurrentRowAsTheLastOne) {
    fuelleNummern(30);
    browser(kNummer, 10);
    b->HBuildFirstPage(&owner, changed);
    b->SetCurDSRow(8);
    b->HShrinkPage(&owner, 5);
    EXPECT_EQ(b->NrOfDSRows(), 5);
    EXPECT_EQ(b->CurDSRow(), 5);
    EXPECT_EQ(nummern(), bereich(4, 8));
    EXPECT_EQ(b->BSA[6].Ref, 0);
}

TEST_F(PageBrowser, ExpandAtTheRangeEndFillsFromAbove) {
    fuelleNummern(30);
    browser(kNummer, 10);
    b->HBuildLastPage(&owner, changed);
    b->SetCurDSRow(7); // number 27
    b->HExpandPage(&owner, 15);
    EXPECT_TRUE(b->StatusOK);
    EXPECT_EQ(nummern(), bereich(16, 30));
    EXPECT_EQ(b->CurDSRow(), 12);
    EXPECT_EQ(aktuelleNummer(), 27);
}

TEST_F(PageBrowser, ANewPageIsClampedIntoTheKeyRange) {
    std::vector<std::string> c;
    for (int i = 5; i <= 25; ++i) c.push_back("K" + std::to_string(i));
    fuelleCalls(c);
    browser(kCallNummer, 6, "K10", "K19");
    // Below the range: the page starts at the lower key.
    b->HBuildNewPage(&owner, kCallNummer, "A", 0, 3, 6);
    ASSERT_TRUE(b->StatusOK);
    EXPECT_EQ(calls(), (std::vector<std::string>{"K10", "K11", "K12", "K13", "K14", "K15"}));
    EXPECT_EQ(b->CurDSRow(), 1);
    // Above it: the page shows the end of the range, the last record current.
    b->HBuildNewPage(&owner, kCallNummer, "Z", 0, 3, 6);
    ASSERT_TRUE(b->StatusOK);
    EXPECT_EQ(calls(), (std::vector<std::string>{"K14", "K15", "K16", "K17", "K18", "K19"}));
    EXPECT_EQ(b->CurDSRow(), 6);
    // A record inside it keeps the screen row asked for.
    b->HBuildNewPage(&owner, kCallNummer, "K15||11", 11, 3, 6);
    EXPECT_EQ(calls(), (std::vector<std::string>{"K13", "K14", "K15", "K16", "K17", "K18"}));
    EXPECT_EQ(b->CurDSRow(), 3);
}

TEST_F(PageBrowser, TheRangeEndStandsBehindEveryKeyBeginningWithTheUpperKey) {
    // In the database's order (code points): A < Ä (U+00C4) < ß (U+00DF) < Œ (U+0152) < € (U+20AC).
    fuelleCalls({"E1", "D€3", "DA5", "Dß2", "C9", "DŒ4", "DÄ1"});
    browser(kCallNummer, 10, "D", "D");
    b->HBuildFirstPage(&owner, changed);
    EXPECT_EQ(calls(), (std::vector<std::string>{"DA5", "DÄ1", "Dß2", "DŒ4", "D€3"}));
    b->HBuildLastPage(&owner, changed);
    EXPECT_EQ(calls(), (std::vector<std::string>{"DA5", "DÄ1", "Dß2", "DŒ4", "D€3"}));
    EXPECT_EQ(b->CurDSRow(), 5);
    EXPECT_EQ(b->GetCurrentKeyStr(), "D€3||2");
}

TEST_F(PageBrowser, ARecordDeletedThroughAnotherHandle) {
    fuelleNummern(30);
    browser(kNummer, 10);
    TestTabelle andere;
    ASSERT_EQ(andere.open(datei()), 0);
    auto loesche = [&](int ref) {
        ASSERT_TRUE(andere.local->trFindByRef(ref));
        ASSERT_TRUE(andere.local->trLoesche(false, 1));
    };

    // In the middle: its successor takes the same screen row.
    b->HBuildFirstPage(&owner, changed);
    b->SetCurDSRow(4);
    loesche(4);
    b->HBuildThisPage(&owner, changed);
    EXPECT_TRUE(b->StatusOK);
    EXPECT_EQ(b->CurDSRow(), 4);
    EXPECT_EQ(aktuelleNummer(), 5);
    EXPECT_EQ(nummern(), (std::vector<int>{1, 2, 3, 5, 6, 7, 8, 9, 10, 11}));

    // The last record: its predecessor, in the same row at the bottom.
    b->HBuildLastPage(&owner, changed);
    loesche(30);
    b->HBuildThisPage(&owner, changed);
    EXPECT_EQ(b->CurDSRow(), 10);
    EXPECT_EQ(aktuelleNummer(), 29);
    EXPECT_EQ(nummern(), bereich(20, 29));
}

TEST_F(PageBrowser, AnEmptyRangeGivesAnEmptyPageAndTheNextMoveRebuilds) {
    fuelleCalls({"A1", "B1", "C1"});
    browser(kCallNummer, 10, "X", "X");
    b->HBuildFirstPage(&owner, changed);
    EXPECT_FALSE(b->StatusOK);
    EXPECT_EQ(b->LastDSRow(), 0);
    EXPECT_EQ(b->CurDSRow(), 1);
    EXPECT_EQ(b->GetCurrentDatRef_(), 0);
    b->HBuildNextPage(&owner, 1, moved, true, 0, changed);
    EXPECT_TRUE(b->OtherAction);
    EXPECT_FALSE(b->StatusOK);
    b->HBuildNewPage(&owner, kCallNummer, "B1", 0, 1, 10);
    EXPECT_EQ(b->LastDSRow(), 0);
}

TEST_F(PageBrowser, KeyRangeAndClamp) {
    fuelleCalls({"A"});
    struct Fall {
        const char* lo;
        const char* hi;
        const char* key;
        bool drin;
    };
    const Fall faelle[] = {
        {"", "", "", true},              // empty bounds admit every key
        {"", "", "\xFF\xFF", true},
        {"DL", "DM", "DL1ABC", true},    // compared by the first characters of the bounds
        {"DL", "DM", "D", false},        // a shorter prefix of the lower key lies below
        {"DL", "DM", "DMZ", true},
        {"DL", "DM", "DN", false},
        {"A,X", "B", "AB,C", true},      // a comma: the part before it, cut to the lower key
        {"AC,X", "B", "AB,C", false},
        {"A", "B", "B,Z", true},
    };
    for (const auto& f : faelle) {
        browser(kCallNummer, 10, f.lo, f.hi);
        RowRec r;
        r.IKS = f.key;
        EXPECT_EQ(b->KeyInRange(r), f.drin) << f.lo << ".." << f.hi << " " << f.key;
    }
    browser(kCallNummer, 10, "DL", "DM");
    GenKeyStr k = "A";
    std::int32_t ref = 5;
    b->ClampKeyToRange(k, ref);
    EXPECT_EQ(k, "DL");
    EXPECT_EQ(ref, 0);
    k = "Z";
    b->ClampKeyToRange(k, ref);
    EXPECT_EQ(k, "DM" + std::string(48, '\xFF'));
    EXPECT_EQ(ref, kMaxInt);
    k = "DL5";
    ref = 7;
    b->ClampKeyToRange(k, ref);
    EXPECT_EQ(k, "DL5");
    EXPECT_EQ(ref, 7);
}

TEST_F(PageBrowser, CurrentRowIsClampedToTheUsedRows) {
    fuelleNummern(3);
    browser(kNummer, 10);
    b->HBuildFirstPage(&owner, changed);
    b->SetCurDSRow(0);
    EXPECT_EQ(b->CurDSRow(), 1);
    b->SetCurDSRow(9);
    EXPECT_EQ(b->CurDSRow(), 3);
    BrowScreenState st;
    b->GetBrowScreenState(st);
    EXPECT_EQ(st.STLastDSRow, 3);
    EXPECT_FALSE(b->BrowScreenStateChanged(st));
    b->SetCurDSRow(2);
    EXPECT_TRUE(b->BrowScreenStateChanged(st));
}

TEST_F(PageBrowser, ScrollBarPositionsArePlacesInTheKeyOrder) {
    fuelleNummern(101);
    browser(kNummer, 10);
    std::uint16_t pos = 99;
    b->HGetApprRelPos(pos, 100, "51", 51);
    EXPECT_TRUE(b->StatusOK);
    EXPECT_EQ(pos, 50);
    b->HGetApprRelPos(pos, 100, "101", 101);
    EXPECT_EQ(pos, 100);
    // Scale 10 over 101 rows: place 37 of 0..100 is 3.7, rounded to 4.
    b->HGetApprRelPos(pos, 10, "38", 38);
    EXPECT_EQ(pos, 4);

    GenKeyStr key;
    std::int32_t ref = 0;
    b->HGetApprKeyAndRef(&owner, 50, 100, key, ref);
    EXPECT_TRUE(b->StatusOK);
    EXPECT_EQ(ref, 51);
    EXPECT_EQ(key, "51");
    b->HGetApprKeyAndRef(&owner, 0, 100, key, ref);
    EXPECT_EQ(ref, 1);
    b->HGetApprKeyAndRef(&owner, 100, 100, key, ref);
    EXPECT_EQ(ref, 101);
    // A page placed there shows that record in the row asked for.
    b->HGetApprKeyAndRef(&owner, 25, 100, key, ref);
    b->HBuildNewPage(&owner, kNummer, key, ref, 5, 10);
    EXPECT_EQ(aktuelleNummer(), 26);
    EXPECT_EQ(b->CurDSRow(), 5);
}

TEST_F(PageBrowser, OneRecordOrNoneIsAtPositionZero) {
    fuelleNummern(1);
    browser(kNummer, 10);
    std::uint16_t pos = 7;
    b->HGetApprRelPos(pos, 247, "1", 1);
    EXPECT_EQ(pos, 0);
}
