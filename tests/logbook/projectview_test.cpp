// The project read view: where a field code is kept in each layout, its place in the
// field list and its SQL and ADIF names.
#include "qso_fixture.h"

#include "store/setups.h"

using namespace qsotest;

TEST(ProjectView, PlaceOfAFieldInTheLayout) {
    const TProjektSicht p = standard();
    // In the packed layout a field's index is its code. Its internal index is its place in the
    // field list counted from 1: 44 is the seventh code standard() passes, so 7. A code not in the
    // list gives 0.
    EXPECT_EQ(p.GlobCNr2Feldindex(44), 44);
    EXPECT_EQ(p.GlobCNr2Internindex(44), 7);
    EXPECT_EQ(p.GlobCNr2Internindex(99), 0);

    auto ll = std::make_unique<TLLogbuch>();
    ll->DateiTyp = 5;
    const TProjektSicht alt(eProjectProject, 1, "Alt", "", *ll, nullptr, 0);
    // Type 5 has fixed columns, so no column names are set. Codes 28 and 44 share column 3; a code
    // without a column, such as 17, gives 0.
    const std::pair<int, int> altFaelle[] = {{1, 2}, {2, 1}, {28, 3}, {44, 3}, {41, 12}, {50, 53}, {17, 0}, {0, 0}};
    for (auto [code, spalte] : altFaelle) EXPECT_EQ(alt.GlobCNr2Feldindex(code), spalte) << code;

    ll->DateiTyp = 1;
    // DBBlock counts from 0 and columns from 1, so DBBlock[3] is column 4. Column 2 stays unnamed:
    // code 2 can only be placed through RufZNr.
    ll->DBBlock[3].s = "COMMENT";
    ll->DBBlock[4].s = "own_gridsqu";
    ll->RufZNr = 2;
    const TProjektSicht fremdP(eProjectProject, 1, "Fremd", "", *ll, nullptr, 0);
    EXPECT_EQ(fremdP.GlobCNr2Feldindex(2), 2);
    EXPECT_EQ(fremdP.GlobCNr2Feldindex(29), 4) << "found by its column name";
    EXPECT_EQ(fremdP.GlobCNr2Feldindex(42), 5);
    EXPECT_EQ(fremdP.GlobCNr2Feldindex(19), 0);
}

TEST(ProjectView, FieldNames) {
    // w refers to the shared setup, so the old DOK name must be put back for later tests.
    ToSetupWeitere& w = *Setups().getWeitere();
    const std::string altDok = w.DOK;
    w.DOK = "DARC_DOK";
    const TProjektSicht p = standard();
    const auto sql = FeldOpt(eProjectFeldSQL);
    const auto adif = FeldOpt(eProjectFeldADIF);
    struct Fall {
        int code;
        enumsetProjectFeldOptions e;
        bool logcheck;
        const char* name;
    };
    // Code 7 takes the name from the setup for ADIF only; SQL keeps "DOK". Code 46 has a name only
    // with logcheck set.
    const Fall faelle[] = {
        {17, sql, false, "Band"},       {28, sql, false, "TIME_ON"}, {44, adif, false, "TIME_ON"},
        {7, adif, false, "DARC_DOK"},   {7, sql, false, "DOK"},      {47, sql, false, "SEL"},
        {15, sql, false, "BC"},         {46, 0, true, "LogCheck"},   {46, 0, false, ""},
        {27, 0, false, "Call-Bem"},     {99, sql, false, ""},
    };
    for (const Fall& f : faelle) EXPECT_EQ(p.GlobCNr2Feldname(f.code, f.logcheck, f.e, false, true), f.name) << f.code;
    // Reached even after a mismatch, because EXPECT_EQ does not leave the test as ASSERT_EQ would.
    w.DOK = altDok;

    // Foreign layouts name their columns.
    auto ll = std::make_unique<TLLogbuch>();
    ll->DateiTyp = 1;
    ll->DBBlock[0].s = "RUFZ";
    ll->RufZNr = 1;
    const TProjektSicht fremdP(eProjectProject, 1, "Fremd", "", *ll, nullptr, 0);
    EXPECT_EQ(fremdP.GlobCNr2Feldname(2, false, sql, false, true), "RUFZ");
    EXPECT_EQ(fremdP.GlobCNr2Feldname(1, false, sql, false, true), "") << "the layout has no date column";
    // With the last argument false, the 1 is read as a column number, not as the date's code, and
    // so names DBBlock[0].
    EXPECT_EQ(fremdP.GlobCNr2Feldname(1, false, sql, false, false), "RUFZ") << "unmapped: column 1";
}

TEST(ProjectView, EvaluationStatusFieldsOnlyForTheAwardLists) {
    auto r = std::make_unique<TAuswertung>();
    r->LL.DateiTyp = 9;
    r->LBFelder_50[0].Wert = 2;
    // Index 47 is entry 48. Its Wert stays 0, yet code 70 is found there: the view supplies the
    // status codes itself.
    r->LBFelder_50[47].keylen = 5;
    const TProjektSicht p = TProjektSicht::ausAuswertung(*r);
    EXPECT_EQ(p.GlobCNr2Internindex(70), 48);
    EXPECT_TRUE(p.HatFeld(71, true));
    EXPECT_FALSE(p.HatFeld(71, false));
    // Without the flag the view hides the stored key length 5.
    EXPECT_EQ(p.LBFeld(48, false).keylen, 0);
}
