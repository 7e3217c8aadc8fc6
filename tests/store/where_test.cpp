/*
 * Checks the texts the store builds for key searches: conditions, orders and index names, the key
 * text of a row, free conditions with bound values, and the splitting of key texts. The driver
 * tests each start with a fresh in-memory table; a search goes through wo, which returns the WHERE
 * text, while the values bound to it are read from slot 0 of arrwhere. The driver keeps text and
 * values between searches, so some tests run several in a row to show that nothing old is carried
 * over. The last two tests need no driver.
 */
#include "store_fixture.h"

#include "store/text_helpers.h"

using namespace storetest;
using zv::seams::MessageKind;

namespace {

// A driver on an in-memory database with the keys the table families use.
struct Bedingungen : testing::Test {
    std::unique_ptr<TSqLiteDriver> d;
    void SetUp() override {
        TSqliteFelder f;
        f.add("Nummer", "INTEGER", "KEY");
        f.add("Bandcode", "VARCHAR(1)", "KEY");
        f.add("wagBandNr", "INTEGER", "KEY");
        f.add("k", "VARCHAR COLLATE NOCASE", "KEY");
        f.add("Ergebnis", "INTEGER", "KEY");
        f.add("Rec", "BLOB", "");
        d = std::make_unique<TSqLiteDriver>(20, zv::sqlite::Connection::openMemory(), "T", f, nullptr, false, nullptr);
        // Keys are numbered from 1, so key 2 is the second entry here. A DESC belongs to the order
        // only; conditions name the bare column.
        d->sortkeys = {"Nummer AUTOKEY", "Bandcode,wagBandNr DESC", "k", "Ergebnis DESC", "Bandcode,k,Ergebnis"};
        d->setAutokey("Nummer");
        // Key 1 is the autokey column; its conditions and orders name hrowID instead of Nummer, as
        // the cases for key 1 expect.
        d->sortkeys[0] = "Nummer";
        d->InitKeys();
        ASSERT_TRUE(d->InitTable(true));
    }
    // The WHERE text a key search for was builds (its values go to arrwhere of the slot).
    std::string wo(int key, const std::string& was, const std::string& gg) {
        // The answer of SearchKey is dropped here, so a test of a refused search has to call
        // SearchKey itself.
        d->SearchKey(key, was, gg);
        return d->aktwhere;
    }
};

} // namespace

TEST_F(Bedingungen, OneValueCases) {
    struct Fall {
        int key;
        std::string was;
        const char* gg;
        const char* erwartet;
        std::vector<std::string> werte; // the bound values in column order
    };
    // Parts before the last one given are compared with "=", and only the last takes the
    // comparison asked for. An empty last part is left out, so "A||" builds the same as "A". Key 5
    // has three columns, so of "A||b||c||d" the third takes the rest, "c||d". Trailing blanks and
    // tabs go, but a lone blank stays. With "like", the run of z in "AzzzzzzzB" becomes "%".
    const Fall faelle[] = {
        {2, "A||12", ">=", " WHERE (\"Bandcode\" = :Bandcode) AND (\"wagBandNr\" >= :wagBandNr)", {"A", "12"}},
        {2, "A", ">=", " WHERE (\"Bandcode\" >= :Bandcode)", {"A"}},
        {2, "A||", ">=", " WHERE (\"Bandcode\" >= :Bandcode)", {"A"}},
        {2, "A||12", "=", " WHERE (\"Bandcode\" = :Bandcode) AND (\"wagBandNr\" = :wagBandNr)", {"A", "12"}},
        {3, "[", ">=", " WHERE (\"k\" >= :k)", {"ZZZZZZZZZZ"}},
        {3, std::string(1, '\0'), "=", " WHERE (\"k\" = :k)", {""}},
        {3, "O'Neil  \t", "=", " WHERE (\"k\" = :k)", {"O'Neil"}},
        {3, " ", "=", " WHERE (\"k\" = :k)", {" "}},
        {3, "", "=", " WHERE (\"k\" = :k)", {""}},
        {4, "5", "=", " WHERE (\"Ergebnis\" = :Ergebnis)", {"5"}},
        {1, "7", "=", " WHERE (\"hrowID\" = :hrowID)", {"7"}},
        {5, "AzzzzzzzB||x%", "like", " WHERE (\"Bandcode\" = :Bandcode) AND (\"k\" like :k)", {"A%B", "x%"}},
        {5, "A||b||c||d", ">=", " WHERE (\"Bandcode\" = :Bandcode) AND (\"k\" = :k) AND (\"Ergebnis\" >= :Ergebnis)",
         {"A", "b", "c||d"}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::to_string(f.key) + " " + f.was);
        EXPECT_EQ(wo(f.key, f.was, f.gg), f.erwartet);
        std::vector<std::string> werte;
        for (const auto& b : d->arrwhere[0]) werte.push_back(b.Rohwert);
        EXPECT_EQ(werte, f.werte);
    }
}

TEST_F(Bedingungen, ParametersCarryTheTrimmedValues) {
    wo(2, "A||12  ", ">=");
    const auto& c = d->arrwhere[0];
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[0].Rohwert, "A");
    EXPECT_EQ(c[1].Rohwert, "12");
    // Teil counts the parts from 1 and is kept as text.
    EXPECT_EQ(c[1].Teil, "2");
    // The same structure with other values gives the same text; fewer parts build anew.
    const std::string w = wo(2, "B||7", ">=");
    EXPECT_EQ(w, " WHERE (\"Bandcode\" = :Bandcode) AND (\"wagBandNr\" >= :wagBandNr)");
    EXPECT_EQ(d->arrwhere[0][0].Rohwert, "B");
    EXPECT_EQ(wo(2, "B", ">="), " WHERE (\"Bandcode\" >= :Bandcode)");
    // A refused comparison leaves no text behind that the next build could take up.
    wo(2, "B||7", ">=");
    // Announced before the call, because the message is raised while SearchKey refuses the
    // comparison.
    zvtest::messages().expect(MessageKind::Error, false, "T ");
    EXPECT_FALSE(d->SearchKey(2, "B||7", "!="));
    EXPECT_TRUE(d->arrwhere[0].empty());
    EXPECT_EQ(wo(2, "C||8", ">="), " WHERE (\"Bandcode\" = :Bandcode) AND (\"wagBandNr\" >= :wagBandNr)");
    EXPECT_EQ(d->arrwhere[0][1].Rohwert, "8");
    // The inner parentheses make this one macro argument with a comma operator: wo runs first,
    // then the value it bound is read. Of 300 characters 255 are kept.
    EXPECT_EQ(std::string(300, 'x').substr(0, 255), (wo(3, std::string(300, 'x'), "="),
                                                     d->arrwhere[0][0].Rohwert));
}

TEST_F(Bedingungen, OrderAndIndexTexts) {
    // The third argument puts the keyword in front, the fourth chooses between the columns (true)
    // and the name of the index (false). "<" turns every column round, so the descending wagBandNr
    // becomes ascending. The index name counts one lower than the key: key 2 uses T_index1.
    EXPECT_EQ(d->AufbauOrder(2, "", true, true), " ORDER BY \"Bandcode\",\"wagBandNr\" DESC");
    EXPECT_EQ(d->AufbauOrder(2, "<", true, true), " ORDER BY \"Bandcode\" DESC,\"wagBandNr\"");
    EXPECT_EQ(d->AufbauOrder(3, "<", true, true), " ORDER BY \"k\" DESC");
    EXPECT_EQ(d->AufbauOrder(2, "", true, false), " INDEXED BY \"T_index1\"");
    EXPECT_EQ(d->AufbauOrder(2, "", false, false), "\"T_index1\"");
    EXPECT_EQ(d->AufbauOrder(3, "", false, true), "\"k\"");
    EXPECT_EQ(d->AufbauOrder(1, "", true, true), " ORDER BY \"hrowID\"");
    // Key numbers outside 1 to 5 give an empty text rather than an error.
    EXPECT_EQ(d->AufbauOrder(9, "", true, true), "");
    EXPECT_EQ(d->AufbauOrder(0, "", true, true), "");
}

TEST_F(Bedingungen, KeyTextOfARow) {
    auto st = d->FDConnection->prepared(
        "INSERT INTO T (Bandcode, wagBandNr, k, Ergebnis, Rec) VALUES ('A', 12, 'x', NULL, x'00')");
    st->step();
    zv::sqlite::Query q(*d->FDConnection);
    q.setSql("SELECT * FROM T");
    q.open();
    // The NULL in Ergebnis appears as 0, so the key text still has all three parts.
    EXPECT_EQ(d->BuildKeyWithNumberExtern(5, &q), "A||x||0");
    EXPECT_EQ(d->BuildKeyWithNumberExtern(1, &q), "1");
    // A column written with " DESC" in the key is not a column name of the list.
    EXPECT_EQ(d->BuildKeyWithNumberExtern(2, &q), "A");
    EXPECT_EQ(d->BuildKeyWithNumberExtern(9, &q), "");
    // This query was never given a statement or opened; the key text is then empty.
    zv::sqlite::Query leer(*d->FDConnection);
    EXPECT_EQ(d->BuildKeyWithNumberExtern(3, &leer), "");
}

TEST(SQLZusatz, BuiltOnlyFromCheckedNamesWithBoundValues) {
    const SQLZusatz a = SQLZusatz::Vergleich("Call", "=", "x' OR '1'='1");
    EXPECT_EQ(a.text(), "(\"Call\" = @z1)");
    ASSERT_EQ(a.werte().size(), 1u);
    EXPECT_EQ(a.werte()[0].second.s, "x' OR '1'='1");
    // Each join puts its own parentheses round both sides and renumbers the right side behind the
    // left: the two conditions joined on both start as @z1 and end as @z2 and @z3.
    const SQLZusatz b = a.Und(SQLZusatz::Vergleich("Nummer", ">", 5)).Oder(SQLZusatz::Vergleich("Band", "like", "2%"));
    EXPECT_EQ(b.text(), "(((\"Call\" = @z1) AND (\"Nummer\" > @z2)) OR (\"Band\" like @z3))");
    ASSERT_EQ(b.werte().size(), 3u);
    EXPECT_EQ(b.werte()[1].first, "@z2");
    EXPECT_EQ(b.werte()[1].second.i, 5);
    EXPECT_TRUE(SQLZusatz().empty());
    // Joining with an empty condition returns the other side unchanged, without extra parentheses.
    EXPECT_EQ(SQLZusatz().Und(a).text(), a.text());
    EXPECT_FALSE(SQLZusatz::Vergleich("Call; DROP", "=", "x").fehler().empty());
    EXPECT_FALSE(SQLZusatz::Vergleich("Call", "= 1 OR", "x").fehler().empty());
    // An error on the right side is carried into the joined condition, so checking the final
    // result is enough.
    EXPECT_FALSE(a.Und(SQLZusatz::Vergleich("1x", "=", "x")).fehler().empty());

    // Joined temporaries are taken over, a named condition stays as it was; every
    // parameter of the right side is renumbered, two-digit ones too.
    std::vector<SQLZusatz> elf;
    for (int i = 1; i <= 11; ++i) elf.push_back(SQLZusatz::Vergleich("Nummer", "<>", i));
    // The left side holds one value, so the list's @z1 to @z11 move to @z2 to @z12 and the value
    // of a becomes @z13. The empty condition at the end adds nothing.
    const SQLZusatz c =
        SQLZusatz::Vergleich("Call", ">=", "DL").Und(SQLZusatz::Liste(elf, true)).Und(a).Oder(SQLZusatz());
    EXPECT_EQ(c.text(), "(((\"Call\" >= @z1) AND ((\"Nummer\" <> @z2) AND (\"Nummer\" <> @z3) AND "
                        "(\"Nummer\" <> @z4) AND (\"Nummer\" <> @z5) AND (\"Nummer\" <> @z6) AND "
                        "(\"Nummer\" <> @z7) AND (\"Nummer\" <> @z8) AND (\"Nummer\" <> @z9) AND "
                        "(\"Nummer\" <> @z10) AND (\"Nummer\" <> @z11) AND (\"Nummer\" <> @z12))) AND "
                        "(\"Call\" = @z13))");
    ASSERT_EQ(c.werte().size(), 13u);
    for (std::size_t i = 0; i < 13; ++i) EXPECT_EQ(c.werte()[i].first, "@z" + std::to_string(i + 1));
    EXPECT_EQ(c.werte()[0].second.s, "DL");
    EXPECT_EQ(c.werte()[11].second.i, 11);
    EXPECT_EQ(c.werte()[12].second.s, "x' OR '1'='1");
    EXPECT_EQ(a.text(), "(\"Call\" = @z1)");
    EXPECT_EQ(a.werte()[0].second.s, "x' OR '1'='1");
}

TEST(KeyTeile, SplitAtSeparatorsUpToAGivenNumberOfParts) {
    using V = std::vector<std::string>;
    // With a limit, the last part keeps the remaining text, separators included; a limit of 1
    // returns the whole text. The limit does not pad: "A||" with 3 gives two parts, the second
    // empty. An empty text still gives one empty part.
    EXPECT_EQ(zv::store::keyTeile("A||12||x"), (V{"A", "12", "x"}));
    EXPECT_EQ(zv::store::keyTeile("A||12||x", 2), (V{"A", "12||x"}));
    EXPECT_EQ(zv::store::keyTeile("A||12||x", 1), (V{"A||12||x"}));
    EXPECT_EQ(zv::store::keyTeile("A||", 3), (V{"A", ""}));
    EXPECT_EQ(zv::store::keyTeile(""), (V{""}));
}
