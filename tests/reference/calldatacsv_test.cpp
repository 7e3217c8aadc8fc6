// The call-data lines of the update: which lines are data, skipped or refused, how
// their fields are treated, and the merge into the call-data table (update, never a
// second entry; empty fields keep the stored value).
#include "callbook_fixture.h"
#include "store/sqlite_driver.h"
#include "support/foreign_lock.h"

#include "reference/calldatacsv.h"

using namespace callbooktest;

namespace {

// Reads one line and drops the error text, since the tests judge by kind and field number alone.
// The number starts at 0 on each call, so one left over from an earlier line cannot pass for the
// answer.
CallZeileArt lies(const std::string& zeile, CallDatenZeile& z, int& feld) {
    std::string fehler;
    feld = 0;
    return CallZeileLesen(zeile, z, feld, fehler);
}

// Field numbers of refused lines count from 1: the call is field 1 and the date, behind 15
// semicolons, is field 16. An empty call or an opening such as "Nachdruck  ode" is passed over
// without an error, while "DKQQ" (no digit) and "7777" (no letter) are refused in field 1.
TEST(CallDatenZeile, SortsLinesIntoDataSkippedAndRefused) {
    const struct {
        // Held as std::string because the last row contains a NUL byte. Its length 11 is given
        // explicitly: built from the bare literal, the text would end after "U" and the refusal in
        // field 2 could not be tested.
        std::string zeile;
        CallZeileArt art;
        int feld;
    } faelle[] = {
        {"DK7QQ;Udo;;;;;;;;;;;;;;;2023-10-30", CallZeileArt::Daten, 0},
        {" dk 7qq;Udo;", CallZeileArt::Daten, 0},
        {"DL/DK7QQ/P;;", CallZeileArt::Daten, 0},
        {";Udo;", CallZeileArt::Ueberspringen, 0},
        {"<html><body>", CallZeileArt::Ueberspringen, 0},
        {"Nachdruck  ode;x;", CallZeileArt::Ueberspringen, 0},
        {"Offizielle  Mi;x;", CallZeileArt::Ueberspringen, 0},
        {"Der  Vorstand ;x;", CallZeileArt::Ueberspringen, 0},
        {"Diese  Liste  enthält;x;", CallZeileArt::Ueberspringen, 0},
        {"DK7-QQ;Udo;", CallZeileArt::Fehler, 1},
        {"DKQQ;Udo;", CallZeileArt::Fehler, 1},
        {"7777;Udo;", CallZeileArt::Fehler, 1},
        {"DK7QQABCDEFGHIJ;Udo;", CallZeileArt::Fehler, 1}, // 15 characters
        {"DÄ7QQ;Udo;", CallZeileArt::Fehler, 1},
        {"DK7QQ;;;;;;;;;;;;;;;2023-10-30 12:00:00.0001", CallZeileArt::Fehler, 16}, // 24 characters
        {"DK7QQ;;;;;;;;;;;;;;;30/10/2023", CallZeileArt::Fehler, 16},
        {std::string("DK7QQ;U\0do;", 11), CallZeileArt::Fehler, 2},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.zeile);
        CallDatenZeile z;
        int feld;
        EXPECT_EQ(lies(f.zeile, z, feld), f.art);
        // Rows of the other two kinds carry a 0 that is not compared.
        if (f.art == CallZeileArt::Fehler) {
            EXPECT_EQ(feld, f.feld);
        }
    }
}

TEST(CallDatenZeile, TreatsEachFieldAsTheListMeansIt) {
    CallDatenZeile z;
    int feld;
    ASSERT_EQ(lies(" dk 7qq ;Udo Müller;f 12;jo41aa;01.02.1960;123;456;egal;789;dl1abc;dl2abc;dl3abc;"
                   "udo@example.org;DARC;Kassel;2023-10-30",
                   z, feld),
              CallZeileArt::Daten);
    // The index into z.feld is the column number counted from 1, so feld[2] is the name and
    // feld[15] the QTH. The call and the date are read from members of their own.
    EXPECT_EQ(z.call, "DK7QQ");
    EXPECT_EQ(z.feld[2], "Udo Müller");
    // Here the blank goes and the letter becomes a capital ("f 12" to "F12"), whereas the name in
    // column 2 keeps its blank and its small letters.
    EXPECT_EQ(z.feld[3], "F12");
    EXPECT_EQ(z.feld[4], "JO41AA");
    EXPECT_EQ(z.feld[5], "01.02.1960");
    // The line has "egal" in column 8, yet the field stays empty: the text of that column is not
    // taken over.
    EXPECT_EQ(z.feld[8], "");
    EXPECT_EQ(z.feld[9], "789");
    EXPECT_EQ(z.feld[10], "DL1ABC");
    EXPECT_EQ(z.feld[12], "DL3ABC");
    EXPECT_EQ(z.feld[14], "DARC");
    EXPECT_EQ(z.feld[15], "Kassel");
    EXPECT_EQ(z.aendDatum, "2023-10-30");
    // A QTH not followed by ";" reads as empty.
    ASSERT_EQ(lies("DK7QQ;;;;;;;;;;;;;;Kassel", z, feld), CallZeileArt::Daten);
    // z still held "Kassel" from the line before, so this also shows that a reused record is
    // overwritten by an empty field.
    EXPECT_EQ(z.feld[15], "");
}

struct CallMischen : CallbookTest {
    // Turns texts into the records the merge takes. Lines that are not data drop out silently, so
    // a mistyped test line shows up as a missing entry, not as an error here.
    static std::vector<CallDatenZeile> daten(const std::vector<std::string>& texte) {
        std::vector<CallDatenZeile> r;
        for (const auto& t : texte) {
            CallDatenZeile z;
            int feld;
            std::string fehler;
            if (CallZeileLesen(t, z, feld, fehler) == CallZeileArt::Daten) r.push_back(z);
        }
        return r;
    }
};

TEST_F(CallMischen, UpdatesTheStoredEntryKeepingFieldsTheLineLeavesEmpty) {
    {
        // The entry is written through an object of its own that ends with the block, so the merge
        // below starts from the stored row and not from fields left in memory.
        TdbCall db(eCallHG, eTreiberSQLite, eDBFlushNein);
        db.Clear();
        db.SetCall("DK7QQ");
        db.SetName("Udo");
        db.SetQTH("Hamburg");
        db.SetKennung("X");
        ASSERT_TRUE(db.Add(eDBAddStd));
    }
    TdbCall db(eCallHG, eTreiberSQLite, eDBFlushNein);
    // The first two lines name the same call once blanks and case are settled, so three lines and
    // one stored entry end as two entries. "Udo" survives both lines, "Kassel" replaces "Hamburg"
    // and survives the second line's missing QTH, and "F12" comes from the second line.
    ASSERT_TRUE(CallDatenMischen(db, daten({"DK7QQ;;;;;;;;;;;;;;Kassel;2023-10-30", " dk 7qq;;F12;",
                                             "DL1ABC;Anna;;;;;;;;;;;;;Bonn;"})));
    EXPECT_EQ(zeilen(eTreiberTabDaten, "SELECT count(*) FROM VO6CALL"), (std::vector<std::string>{"2"}));
    ASSERT_TRUE(db.FindeCall("DK7QQ"));
    EXPECT_EQ(db.Name(), "Udo");
    EXPECT_EQ(db.QTH(), "Kassel");
    EXPECT_EQ(db.DOK(), "F12");
    EXPECT_EQ(db.Kennung(), "");
    ASSERT_TRUE(db.FindeCall("DL1ABC"));
    EXPECT_EQ(db.Name(), "Anna");
    EXPECT_EQ(db.QTH(), "Bonn");
}

// A line whose fields the entry already holds still clears the entry's mark; a call the
// file names twice stays one entry, and its second, equal line changes nothing.
TEST_F(CallMischen, EqualLinesLeaveTheEntryButClearItsMark) {
    {
        TdbCall db(eCallHG, eTreiberSQLite, eDBFlushNein);
        db.Clear();
        db.SetCall("DK7QQ");
        db.SetName("Udo");
        db.SetKennung("X");
        ASSERT_TRUE(db.Add(eDBAddStd));
    }
    TdbCall db(eCallHG, eTreiberSQLite, eDBFlushNein);
    ASSERT_TRUE(CallDatenMischen(db, daten({"DK7QQ;Udo;", "DL1ABC;Anna;", "DL1ABC;Anna;"})));
    EXPECT_EQ(zeilen(eTreiberTabDaten, "SELECT count(*) FROM VO6CALL"), (std::vector<std::string>{"2"}));
    ASSERT_TRUE(db.FindeCall("DK7QQ"));
    EXPECT_EQ(db.Name(), "Udo");
    EXPECT_EQ(db.Kennung(), "");
    ASSERT_TRUE(db.FindeCall("DL1ABC"));
    EXPECT_EQ(db.Name(), "Anna");
    // Another program writes to the file: one message, and the entries stay as they are.
    {
        // The lock lasts until the end of this block, so the checks after it read the table with
        // the lock released.
        zvtest::ForeignWriteLock sperre(*db.getDB()->SqLiteTreiber->FDConnection);
        // The message must be announced before the merge that raises it. Two lines wait to be
        // written, but a single message is counted: the merge reports once, not per line.
        zvtest::messages().expect(zv::seams::MessageKind::Error, false, "Another program holds this file, nothing saved: ");
        EXPECT_FALSE(CallDatenMischen(db, daten({"DK7QQ;Otto;", "DL2XYZ;Berta;"})));
        EXPECT_EQ(zvtest::messages().seen.size(), 1u);
    }
    // Still two entries: "DL2XYZ" was not added, and below "Otto" has not replaced "Udo".
    EXPECT_EQ(zeilen(eTreiberTabDaten, "SELECT count(*) FROM VO6CALL"), (std::vector<std::string>{"2"}));
    ASSERT_TRUE(db.FindeCall("DK7QQ"));
    EXPECT_EQ(db.Name(), "Udo");
}

} // namespace
