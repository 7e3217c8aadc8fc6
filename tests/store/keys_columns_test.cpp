/*
 * Checks the building blocks of a table definition without opening a database: the list of keys,
 * the translation of type words into SQL types, the splitting of column texts, and the column list
 * that produces the field and parameter texts. Both lists count from 1, and a position or name
 * they do not have gives an empty answer instead of an error.
 */
#include "store/columns.h"
#include "store/keys.h"

#include <gtest/gtest.h>

TEST(ToKeys, NumberedFromOneWithAnEmptyDefinitionBeyond) {
    ToKeys k;
    k.add(4, false, "autore AUTOKEY");
    k.add(20, true, "Call,Nummer");
    EXPECT_EQ(k.getLen(), 2);
    EXPECT_EQ(k.get(2).sql, "Call,Nummer");
    EXPECT_TRUE(k.get(2).dup);
    const TRecKey leer = k.get(3);
    EXPECT_EQ(leer.len, 0);
    EXPECT_FALSE(leer.dup);
    EXPECT_EQ(leer.sql, "");
}

TEST(ToKeys, GrowsPastTwentyAndStopsAt255) {
    ToKeys k;
    // i % 50 + 1 keeps the lengths between 1 and 50. Of the 300 keys the last 45 are dropped, and
    // "k255" at the end shows that they did not overwrite the last place.
    for (int i = 1; i <= 300; ++i) k.add(static_cast<std::uint8_t>(i % 50 + 1), false, "k" + std::to_string(i));
    EXPECT_EQ(k.getLen(), 255);
    EXPECT_EQ(k.get(21).sql, "k21");
    EXPECT_EQ(k.get(255).sql, "k255");
}

TEST(SqlTyp, TypePartsMapToSqlTypes) {
    const std::pair<const char*, const char*> faelle[] = {
        {"longint", "INTEGER"},       {"LongInt", "INTEGER"},    {"bytebool", "INTEGER"},
        {"smallint", "INTEGER"},      {"single", "REAL"},        {"Double", "REAL"},
        {"ansistring", "VARCHAR"},    {"ansichar", "VARCHAR(1)"}, {"string", "VARCHAR COLLATE NOCASE"},
        {"shortstring", "VARCHAR COLLATE NOCASE"},               {"string[20]", "VARCHAR(20) COLLATE NOCASE"},
        {"string[1]", "VARCHAR(1) COLLATE NOCASE"},              {"BLOB", "BLOB"},
        {"word", "BLOB"},             {"string[x);--]", "VARCHAR COLLATE NOCASE"},
    };
    // Upper and lower case make no difference, and a word without a mapping, such as "word",
    // becomes BLOB. The length in brackets is used when it is a number; "string[x);--]" is treated
    // like plain "string", so the bracket text does not reach the SQL.
    for (const auto& [typ, sql] : faelle) EXPECT_EQ(SqlTypAusTyp(typ), sql) << typ;
}

TEST(SqlTyp, TypeTextsSplitAtTheFirstTwoColons) {
    std::string n, t, s;
    ASSERT_TRUE(SpalteAusSpezifikation("autore:longint:KEY", n, t, s));
    EXPECT_EQ(n + "|" + t + "|" + s, "autore|longint|KEY");
    ASSERT_TRUE(SpalteAusSpezifikation("Rec:BLOB:", n, t, s));
    EXPECT_EQ(n + "|" + t + "|" + s, "Rec|BLOB|");
    ASSERT_TRUE(SpalteAusSpezifikation("Bemerkung:string", n, t, s));
    EXPECT_EQ(n + "|" + t + "|" + s, "Bemerkung|string|");
    // The third part may be missing or empty, with the same result, but a text without a type is
    // refused.
    EXPECT_FALSE(SpalteAusSpezifikation("ohneTyp", n, t, s));
}

TEST(TSqliteFelder, RecordColumnPicturesAutoKeyAndRowReference) {
    TSqliteFelder f;
    f.add("hrowID", "INTEGER", "PRIMARY KEY AUTOINCREMENT NOT NULL UNIQUE");
    f.add("autore", "INTEGER", "KEY");
    f.add("Image", "BLOB", "");
    f.add("Rec", "BLOB", "");
    EXPECT_EQ(f.FeldIndexrowID, 1);
    EXPECT_TRUE(f.BlobVorhanden);
    // Image and Rec are both BLOB columns, yet Rec alone starts out with its own parameter as its
    // value.
    EXPECT_EQ(f.getWert("Image"), "");
    EXPECT_EQ(f.getWert("Rec"), ":Rec");
    f.SetTyp(2, "AUTOKEY");
    EXPECT_EQ(f.FeldIndexAutoKey, 2);
    // The row reference (column 1) and the automatic key (column 2) are left out, as the database
    // assigns them.
    EXPECT_EQ(f.AlleFelder(), "\"Image\",\"Rec\"");
    EXPECT_EQ(f.AlleParams(), ":Image,:Rec");
    // While the table is rebuilt without its key, hrowID is written like any column.
    f.FeldIndexrowID = -1;
    // autore stays out here, because it is still the automatic key; just hrowID comes back.
    EXPECT_EQ(f.AlleFelder(), "\"hrowID\",\"Image\",\"Rec\"");
    f.FeldIndexrowID = 1;
    EXPECT_EQ(f.AlleFelder(), "\"Image\",\"Rec\"");
    // With four columns, 0 and 5 lie just outside the valid positions 1 to 4. Setting a value at
    // an unknown position or name is ignored.
    EXPECT_EQ(f.get(0), nullptr);
    EXPECT_EQ(f.get(5), nullptr);
    f.SetWert(9, "ignoriert");
    f.SetWert("fehlt", "ignoriert");
    EXPECT_EQ(f.getWert("fehlt"), "");
}

TEST(TSqliteFelder, InactiveColumns) {
    TSqliteFelder f;
    f.add("Call", "VARCHAR", "KEY");
    f.add("Nummer", "INTEGER", "KEY");
    // The text lists the columns that stay active, so Nummer is switched off. Rec does not exist
    // in this list and does no harm. An empty text makes Nummer active again.
    f.SetInaktiv("Call,Rec");
    EXPECT_FALSE(f.get(1)->inaktiv);
    EXPECT_TRUE(f.get(2)->inaktiv);
    f.SetInaktiv("");
    EXPECT_FALSE(f.get(2)->inaktiv);
}

TEST(TSqliteFelder, NamesAreFoundInAnyOrderAfterTheListLearnedOne) {
    TSqliteFelder f;
    for (const char* n : {"a", "b", "c", "d"}) f.add(n, "VARCHAR", "");
    // The first record teaches a, b, c, d; later lookups leave that order, skip names,
    // ask for missing ones and come back to it.
    const std::pair<const char*, int> folge[] = {
        {"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}, {"a", 1}, {"b", 2}, {"c", 3}, {"d", 4},
        {"a", 1}, {"c", 3}, {"b", 2}, {"x", 0}, {"d", 4}, {"d", 4}, {"a", 1}, {"b", 2},
    };
    // The third row breaks the order: "c" straight after "a" skips "b", "b" then goes backwards,
    // "x" is missing and answers 0, and "d" is asked for twice running.
    for (const auto& [name, pos] : folge) EXPECT_EQ(f.indexOf(name), pos) << name;
    // A column added later is found, and the learned order does not hide it.
    f.add("e", "VARCHAR", "");
    // "e" is asked for directly after "a", where the learned order would expect "b".
    for (const auto& [name, pos] : std::vector<std::pair<const char*, int>>{{"a", 1}, {"e", 5}, {"b", 2}, {"e", 5}})
        EXPECT_EQ(f.indexOf(name), pos) << name;
    f.SetWert("e", "fünf");
    f.SetWert("b", "zwei");
    // Set by name and read by position 5, so both ways must lead to the same column.
    EXPECT_EQ(f.getWert(5), "fünf");
    EXPECT_EQ(f.getWert("b"), "zwei");
}
