// The member lists of the contest folder: reading the files in their forms, lookups by
// base call and by value column, the slot rule and lines added in memory.
#include "contest/contlogalle.h"
#include "reference/callsign.h"
#include "store/setups.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Small list files go into a temporary folder, a TContLogAlle reads them into slot 1 or 2
// (tsqcwa1, tsqcwa2), and the tests check which row a lookup returns and what a field of it holds.
// Rows count from 0 and include empty lines, columns count from 1, and -1 means not found. The
// contest folder and the prefix data are global, so the fixture sets them up before a test and
// clears them after it.
class Mitgliederlisten : public ::testing::Test {
protected:
    zvtest::TempDir dir;
    TContLogAlle c;
    void SetUp() override {
        Prefixe().reset();
        Setups().Dirs.DirContest = dir.file(""); // with the trailing separator
    }
    void TearDown() override {
        Setups().Dirs.DirContest.clear();
        Prefixe().reset();
    }
};

TEST_F(Mitgliederlisten, FilesInEveryLineFormReadTheSame) {
    // No separator in 64 KiB: the line must still count as one row, however long it is.
    const std::string langeZeile(64 * 1024, 'X');
    struct Fall {
        const char* was;
        std::string bytes;
        int zeileDL, zeileDK;
    };
    // In the last case row 0 is empty, row 1 is the huge line and row 3 is empty again, which puts
    // the calls in rows 2 and 4. The byte-order mark is a literal of its own because "\xBF"
    // followed directly by "D" would be read as one longer hex escape.
    const Fall faelle[] = {
        {"LF", "DL1ABC;Hans;123\nDK2XY;Eva;456\n", 0, 1},
        {"CR LF", "DL1ABC;Hans;123\r\nDK2XY;Eva;456\r\n", 0, 1},
        {"byte-order mark", "\xEF\xBB\xBF" "DL1ABC;Hans;123\r\nDK2XY;Eva;456", 0, 1},
        {"empty and huge lines", "\n" + langeZeile + "\nDL1ABC;Hans;123\n\nDK2XY;Eva;456\n", 2, 4},
    };
    for (const Fall& f : faelle) {
        // A slot keeps its first list, so every case needs a fresh object.
        TContLogAlle neu;
        dir.write("qcwa.csv", f.bytes);
        EXPECT_TRUE(neu.LadeMitgliederliste("qcwa.csv", 1)) << f.was;
        EXPECT_EQ(neu.FindeInMitgliederliste("qcwa.csv", "DK2XY", 1), f.zeileDK) << f.was;
        EXPECT_EQ(neu.tsqcwa1->feld(f.zeileDK, 3), "456") << f.was;
        EXPECT_EQ(neu.FindeInMitgliederliste("qcwa.csv", "DL1ABC/P", 1), f.zeileDL) << f.was;
    }
}

TEST_F(Mitgliederlisten, AMissingFileGivesAnEmptyListThatFindsNothing) {
    EXPECT_FALSE(c.LadeMitgliederliste("qcwa.csv", 1));
    ASSERT_NE(c.tsqcwa1, nullptr);
    EXPECT_EQ(c.tsqcwa1->size(), 0u);
    EXPECT_EQ(c.FindeInMitgliederliste("qcwa.csv", "DL1ABC", 1), -1);
    EXPECT_FALSE(c.IstInDSWListe("123"));
    // There is no slot 3, so the answer is null, unlike the empty list of a missing file.
    EXPECT_EQ(c.Mitgliederliste("qcwa.csv", 3), nullptr);
}

TEST_F(Mitgliederlisten, FieldsAreCutAtTheNextSeparatorAndTrimmed) {
    // The empty second field of DL3ZZ still counts, which leaves D77 in column 3.
    dir.write("dsw.csv", "DL1ABC\nDK2XY ; Eva ;  D123  ;x\nDL3ZZ;;D77\n");
    EXPECT_EQ(c.FindeInMitgliederliste("dsw.csv", "DL1ABC", 1), -1); // a line without ";" never matches
    EXPECT_EQ(c.FindeInMitgliederliste("dsw.csv", "DK2XY", 1), 1);
    EXPECT_TRUE(c.IstInDSWListe(" D123 "));
    EXPECT_TRUE(c.IstInDSWListe("D77"));
    // Whole values are compared, so the beginning of D123 is no match.
    EXPECT_FALSE(c.IstInDSWListe("D12"));
    EXPECT_FALSE(c.IstInDSWListe("  "));
}

TEST_F(Mitgliederlisten, ASlotKeepsTheListOfTheFirstNameAskedFor) {
    dir.write("qcwa.csv", "DL1ABC;;Q1\n");
    dir.write("dsw.csv", "DK2XY;Eva;D1\n");
    EXPECT_TRUE(c.LadeMitgliederliste("qcwa.csv", 1));
    EXPECT_FALSE(c.LadeMitgliederliste("dsw.csv", 1));
    // The file name no longer matters here: slot 1 answers from qcwa.csv, where DL1ABC is row 0.
    EXPECT_EQ(c.FindeInMitgliederliste("dsw.csv", "DL1ABC", 1), 0);
    EXPECT_EQ(c.FindeInMitgliederliste("dsw.csv", "DK2XY", 1), -1);
    EXPECT_TRUE(c.LadeMitgliederliste("dsw.csv", 2)); // the other slot is free
    EXPECT_EQ(c.FindeInMitgliederliste("dsw.csv", "DK2XY", 2), 0);
}

TEST_F(Mitgliederlisten, AddedLinesAreFoundInTheLayoutTheListIsReadIn) {
    struct Fall {
        const char* datei;
        int spalte;
        int wertSpalte; // where the list is read
    };
    // For naval.csv column 3 is passed, yet the value must land in column 1, where lookups read
    // it.
    const Fall faelle[] = {{"qcwa.csv", 3, 3}, {"hsc.csv", 3, 2}, {"naval.csv", 3, 1},
                           {"ibfd.csv", 3, 3}, {"mrr.csv", 2, 2}};
    for (const Fall& f : faelle) {
        TContLogAlle neu;
        const std::string vorher = "OE1XX;1;2;3\n";
        dir.write(f.datei, vorher);
        neu.open_und_add_zu_Datei("4711", f.datei, "DL1ABC/P", f.spalte, 1);
        const int i = neu.FindeInMitgliederliste(f.datei, "DL1ABC", 1);
        ASSERT_EQ(i, 1) << f.datei;
        EXPECT_EQ(neu.tsqcwa1->feld(i, f.wertSpalte), "4711") << f.datei;
        neu.open_und_add_zu_Datei("9999", f.datei, "DL1ABC", f.spalte, 1); // already there
        EXPECT_EQ(neu.tsqcwa1->size(), 2u) << f.datei;
        EXPECT_EQ(dir.read(f.datei), vorher) << f.datei; // the file is never written
    }
    TContLogAlle rig;
    // No such file exists here, so the line is added to an empty list.
    rig.open_und_add_zu_Datei("FT-817", "mrr-rig.csv", "DL1ABC", 2, 2);
    EXPECT_EQ(rig.tsqcwa2->feld(rig.FindeInMitgliederliste("mrr-rig.csv", "DL1ABC", 2), 2), "FT-817");
    EXPECT_EQ(rig.tsqcwa1, nullptr);
}

TEST_F(Mitgliederlisten, TheFirstOfSeveralLinesOfACallAnswers) {
    TMitgliederliste l;
    l.fuegeAn("DL1ABC;1");
    l.fuegeAn("DL1ABC;2");
    EXPECT_EQ(l.finde(1, "DL1ABC"), 0);
    EXPECT_EQ(l.finde(2, "2"), 1);
    // Both columns have been searched by now, so a line added later must be findable without
    // displacing row 1 as the answer for "2".
    l.fuegeAn("DK2XY;2");
    EXPECT_EQ(l.finde(2, "2"), 1);
    EXPECT_EQ(l.finde(1, "DK2XY"), 2);
    EXPECT_EQ(l.finde(1, ""), -1);
}

} // namespace
