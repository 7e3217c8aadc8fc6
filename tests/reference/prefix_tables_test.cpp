// The prefix tables: their SQLite schema, the derived columns and old key values, the
// record access of TdbPrefixBase, and the reading of the update's prefix lines.
#include "base/strings.h"
#include "platform/sqlite_db.h"
#include "prefix_fixture.h"
#include "store/isam_stand_in.h"
#include "store/sqlite_driver.h"
#include "support/disk_faults.h"
#include "support/foreign_lock.h"
#include "support/seam_guard.h"

#include <cstring>

using namespace prefixtest;

namespace {

// "type name: sql" of every schema object of a table, in creation order.
std::vector<std::string> schema(enumTreiberTabelleGruppe gruppe, const std::string& tabelle) {
    std::vector<std::string> r;
    auto c = SQLiteDriverListe().Connection(gruppe);
    // Without a connection the list stays empty, so a caller's comparison fails with a readable
    // difference instead of dereferencing null.
    if (!c) return r;
    // tbl_name matches the table itself as well as its indexes. The order by rowid puts the table
    // first and then the indexes as they were created, the order in which the expected lists below
    // are written.
    auto st = c->prepared("SELECT type, name, sql FROM sqlite_master WHERE tbl_name = ?1 ORDER BY rowid");
    st->bindText(1, tabelle);
    // Type 5 is SQLite's NULL. Indexes that SQLite makes by itself for a UNIQUE or PRIMARY KEY
    // constraint have no SQL text in sqlite_master and are left out, so only explicitly created
    // objects are compared.
    while (st->step())
        if (st->columnType(2) != 5) r.push_back(st->columnText(0) + " " + st->columnText(1) + ": " + st->columnText(2));
    st->reset();
    return r;
}

// Builds the line schema() gives for one index, so both must keep the same format. For
// ("VOPREFIX", 0, "\"Prefix\"") it is: index VOPREFIX_index0: CREATE INDEX "VOPREFIX_index0" ON
// "VOPREFIX" ("Prefix").
std::string index(const std::string& tabelle, int nr, const std::string& spalten) {
    return "index " + tabelle + "_index" + std::to_string(nr) + ": CREATE INDEX \"" + tabelle + "_index" +
           std::to_string(nr) + "\" ON \"" + tabelle + "\" (" + spalten + ")";
}

// One column value of the table's row by its number.
std::string spalte(enumTreiberTabelleGruppe gruppe, const std::string& tabelle, const std::string& name, int id) {
    // hex() makes control bytes such as 00 and 02 comparable as text and turns NULL into an empty
    // text. Table and column names cannot be bound as parameters, so they are joined into the SQL;
    // only the row number is bound.
    auto st = SQLiteDriverListe().Connection(gruppe)->prepared("SELECT hex(\"" + name + "\") FROM \"" + tabelle +
                                                                "\" WHERE hrowID = ?1");
    st->bindInt(1, id);
    // "(none)" can never be the result of hex(), so a missing row is told apart from an empty
    // column. The text is copied into r before the reset ends the statement's row.
    std::string r = st->step() ? st->columnText(0) : "(none)";
    st->reset();
    return r;
}

// A packed field by value (never a reference to it).
template <class T>
T wert(T v) {
    // The EXPECT macros take their arguments by const reference, and a field of a packed record
    // may lie at an address not aligned for its type. Passing the value through here gives them an
    // ordinary copy.
    return v;
}

} // namespace

using PrefixTabellen = PrefixTest;

// SQLite keeps the text of a CREATE statement nearly as it was given, so the comparisons below
// also depend on column order, quoting and blanks, for example the blank before the closing
// bracket.
TEST_F(PrefixTabellen, TheFourTablesOpenWithTheirKeysAndColumns) {
    // Each table object opens its own handle to its table.
    TdbPrefix haupt(ePrefix, eTreiberSQLite), misch(ePrefixAll, eTreiberSQLite), eig(ePrefixEig, eTreiberSQLite),
        spez(ePrefixSpecial, eTreiberSQLite);
    // The part shared by the text columns. NOCASE makes comparisons and the indexes on these
    // columns ignore the case of ASCII letters.
    const std::string S = " VARCHAR COLLATE NOCASE,";
    // Index numbers count from 0, while the key numbers of PrefixKeyWert and getHauptKeyNr count
    // from 1: key 1 is index 0 on Prefix, key 13 is index 12 on ADIFNr, and the main key 15 is
    // index 14 on hrowID.
    EXPECT_EQ(schema(eTreiberTabDaten, "VOPREFIX"),
              (std::vector<std::string>{
                  "table VOPREFIX: CREATE TABLE \"VOPREFIX\" (\"hrowID\" INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL "
                  "UNIQUE,\"Prefix\"" + S + "\"Menue\"" + S + "\"DXCC\"" + S + "\"WAZ\"" + S + "\"ITU\"" + S +
                      "\"Continent\"" + S + "\"Country\"" + S + "\"QSLBureau\"" + S + "\"WAE\"" + S + "\"wiePref\"" + S +
                      "\"DXCC2\"" + S + "\"ADIFNr\" INTEGER,\"sel\" VARCHAR(1),\"u\" VARCHAR(1),\"Rec\" BLOB )",
                  index("VOPREFIX", 0, "\"Prefix\""), index("VOPREFIX", 1, "\"DXCC\",\"Prefix\""),
                  index("VOPREFIX", 2, "\"Prefix\",\"Menue\""), index("VOPREFIX", 3, "\"WAZ\",\"Prefix\""),
                  index("VOPREFIX", 4, "\"ITU\",\"Prefix\""), index("VOPREFIX", 5, "\"Continent\",\"Prefix\""),
                  index("VOPREFIX", 6, "\"Country\",\"Prefix\""), index("VOPREFIX", 7, "\"QSLBureau\",\"Prefix\""),
                  index("VOPREFIX", 8, "\"WAE\""), index("VOPREFIX", 9, "\"u\",\"Prefix\""),
                  index("VOPREFIX", 10, "\"wiePref\""), index("VOPREFIX", 11, "\"DXCC2\""),
                  index("VOPREFIX", 12, "\"ADIFNr\""), index("VOPREFIX", 13, "\"sel\",\"DXCC\""),
                  index("VOPREFIX", 14, "\"hrowID\"")}));
    // Own prefixes and special calls: the same columns and keys, in their own files.
    for (auto [gruppe, name] : {std::pair{eTreiberTabUserDaten, "VOPREFEE"}, std::pair{eTreiberTabDaten, "VOPREFES"}}) {
        const std::string t = name;
        // The prefix is split over Prefix1 and PrefixZus here. Index 12 covers both parts in
        // reading order for a whole call, while index 7 starts with the second part. There is no
        // sel column, so the row number is already index 13, that is key 14.
        EXPECT_EQ(schema(gruppe, t),
                  (std::vector<std::string>{
                      "table " + t + ": CREATE TABLE \"" + t + "\" (\"hrowID\" INTEGER PRIMARY KEY AUTOINCREMENT NOT "
                      "NULL UNIQUE,\"Menue\"" + S + "\"DXCC\"" + S + "\"WAZ\"" + S + "\"ITU\"" + S + "\"Continent\"" + S +
                          "\"Country\"" + S + "\"WAE\"" + S + "\"wiePref\"" + S + "\"DXCC2\"" + S +
                          "\"ADIFNr\" INTEGER,\"Prefix1\"" + S + "\"PrefixZus\"" + S +
                          "\"u\" VARCHAR(1),\"Loc\" VARCHAR COLLATE NOCASE ,\"Rec\" BLOB )",
                      index(t, 0, "\"Prefix1\""), index(t, 1, "\"DXCC\",\"Prefix1\""),
                      index(t, 2, "\"Prefix1\",\"Menue\""), index(t, 3, "\"WAZ\",\"Prefix1\""),
                      index(t, 4, "\"ITU\",\"Prefix1\""), index(t, 5, "\"Continent\",\"Prefix1\""),
                      index(t, 6, "\"Country\",\"Prefix1\""), index(t, 7, "\"PrefixZus\",\"Prefix1\""),
                      index(t, 8, "\"WAE\""), index(t, 9, "\"u\",\"Prefix1\""), index(t, 10, "\"wiePref\""),
                      index(t, 11, "\"DXCC2\""), index(t, 12, "\"Prefix1\",\"PrefixZus\""),
                      index(t, 13, "\"hrowID\"")}))
            << t;
    }
    // The merged table belongs to another connection group and has fewer columns of its own. Of
    // these, sel is kept without an index, and the row number comes last as index 6.
    EXPECT_EQ(schema(eTreiberTabUserTempMem, "VOPREFIXall"),
              (std::vector<std::string>{
                  "table VOPREFIXall: CREATE TABLE \"VOPREFIXall\" (\"hrowID\" INTEGER PRIMARY KEY AUTOINCREMENT NOT "
                  "NULL UNIQUE,\"Prefix\"" + S + "\"Menue\"" + S + "\"DXCC\"" + S + "\"wiePref\"" + S + "\"DXCC2\"" + S +
                      "\"sel\" VARCHAR(1),\"u\" VARCHAR(1),\"Rec\" BLOB )",
                  index("VOPREFIXall", 0, "\"Prefix\""), index("VOPREFIXall", 1, "\"DXCC\",\"Prefix\""),
                  index("VOPREFIXall", 2, "\"Prefix\",\"Menue\""), index("VOPREFIXall", 3, "\"u\",\"Prefix\""),
                  index("VOPREFIXall", 4, "\"wiePref\""), index("VOPREFIXall", 5, "\"DXCC2\""),
                  index("VOPREFIXall", 6, "\"hrowID\"")}));
    // The auto key is the row number; the record column holds the 181-byte record.
    for (TdbPrefix* db : {&haupt, &misch, &eig, &spez}) {
        // ASSERT leaves the test here if a table did not open, before the next two lines go
        // through the pointers.
        ASSERT_TRUE(db->getDB() && db->getDB()->SqLiteTreiber);
        // autore is the name of the field in the record; the column that holds the same number is
        // called hrowID.
        EXPECT_EQ(db->getDB()->SqLiteTreiber->getAutoKey(), "autore");
        // The own and special tables use a differently divided record, yet all four kinds must
        // come to the same size, as the record is stored as one block of bytes in Rec.
        EXPECT_EQ(db->getDB()->SqLiteTreiber->SizeRec, 181);
    }
}

TEST_F(PrefixTabellen, ManagerNamesHandlesAndKindsWithoutTable) {
    EXPECT_EQ(ToDatPrefix::GetDatName(ePrefix), "VOPREFIX");
    EXPECT_EQ(ToDatPrefix::GetDatName(ePrefixAll), "VOPREFIXall");
    EXPECT_EQ(ToDatPrefix::GetDatName(ePrefixEig), "VOPREFEE");
    EXPECT_EQ(ToDatPrefix::GetDatName(ePrefixSpecial), "VOPREFES");
    // A kind without a table answers with an empty name, not with the name of another table.
    EXPECT_EQ(ToDatPrefix::GetDatName(ePrefixPos), "");
    TdbTreiber* local = nullptr;
    // Opening only kinds without a table counts as success and leaves the handle null, so a caller
    // cannot take true as proof that a handle exists.
    EXPECT_TRUE(DatPrefix().Open({ePrefixPos, ePrefixADIFFarbe}, local, eTreiberSQLite));
    EXPECT_EQ(local, nullptr);
    EXPECT_EQ(DatPrefix().GetDB(ePrefixPos, eTreiberIsam, local), nullptr);
    // Even ePrefix, which has a table, gives null here: nothing in this test has opened it, and
    // asking for the handle does not open it.
    EXPECT_EQ(DatPrefix().GetDB(ePrefix, eTreiberSQLite, local), nullptr);
    // A position object has no table: searches and writes answer false.
    TdbPrefix pos(ePrefixPos, eTreiberSQLite);
    EXPECT_FALSE(pos.getDB());
    EXPECT_FALSE(pos.FindeNr(1));
    EXPECT_FALSE(pos.Add(eDBAddStd));
}

TEST_F(PrefixTabellen, DerivedColumnsAndOldKeyValues) {
    struct Fall {
        char sel;
        const char* uHaupt; // hex of the main list's u column
        const char* uEigen; // hex of the own table's u column
    };
    // '*' gives 2, 'H' and an empty sel give 0, and the other two letters give 1. The main list
    // stores the digit as a character ('2' is hex 32), the own table stores the bare byte (02), so
    // the two columns cannot be compared with each other directly.
    const Fall faelle[] = {{'*', "32", "02"}, {'H', "30", "00"}, {'\0', "30", "00"}, {'J', "31", "01"}, {'Z', "31", "01"}};
    for (const Fall& f : faelle) {
        TdbPrefix haupt(ePrefix, eTreiberSQLite), eig(ePrefixEig, eTreiberSQLite);
        for (TdbPrefix* db : {&haupt, &eig}) {
            db->Clear();
            // Fourteen characters fill both parts of the own table's prefix, six and eight. The
            // main list has room for the first six only.
            db->SetPrefix("DL1234567890AB");
            db->SetDXCC("DL");
            db->SetSel(f.sel);
            db->SetADIFNr(230);
            ASSERT_TRUE(db->Add(eDBAddStd));
        }
        // Add has put the new row number into autore, which is how the row just written is found
        // again.
        EXPECT_EQ(spalte(eTreiberTabDaten, "VOPREFIX", "u", haupt.autore()), f.uHaupt) << f.sel;
        EXPECT_EQ(spalte(eTreiberTabUserDaten, "VOPREFEE", "u", eig.autore()), f.uEigen) << f.sel;
        // The expected hex is put together from the upper and lower four bits: 'H' is 0x48 and
        // gives "48", '*' is 0x2A and gives "2A". An empty sel must read back as an empty text,
        // not as "00".
        EXPECT_EQ(spalte(eTreiberTabDaten, "VOPREFIX", "sel", haupt.autore()),
                  f.sel ? std::string(1, "0123456789ABCDEF"[f.sel >> 4]) + "0123456789ABCDEF"[f.sel & 15] : "");
    }
    // The loop has left five rows in the own table. They have the same prefix and ADIF number, so
    // reading the first is enough.
    TdbPrefix eig(ePrefixEig, eTreiberSQLite);
    ASSERT_TRUE(eig.Erste(0, eDBLimitCache));
    EXPECT_EQ(spalte(eTreiberTabUserDaten, "VOPREFEE", "Prefix1", eig.autore()), "444C31323334");       // DL1234
    EXPECT_EQ(spalte(eTreiberTabUserDaten, "VOPREFEE", "PrefixZus", eig.autore()), "3536373839304142"); // 567890AB
    // hex() turns a number into its decimal text first, so 230 appears as the characters '2', '3',
    // '0' and not as the byte E6.
    EXPECT_EQ(spalte(eTreiberTabUserDaten, "VOPREFEE", "ADIFNr", eig.autore()), "323330");              // 230

    // The old record store's key values: fixed widths, Country in capitals, numbers as link keys.
    TPrefix r{};
    r.Prefix = "DL";
    r.DXCC = "DL";
    r.Menue = "1";
    r.Country = "Germany";
    r.sel = 'H';
    r.ADIFNr = 230;
    r.autore = 7;
    // Every text part is filled with blanks to its fixed width, six for Prefix. Without the
    // filling, parts joined in one key would shift against each other.
    EXPECT_EQ(PrefixKeyWert(&r, 1), "DL    ");
    EXPECT_EQ(PrefixKeyWert(&r, 2), "DL    DL    ");
    // Prefix takes six places and Menue three, so "DL" and "1" become a key of nine characters.
    EXPECT_EQ(PrefixKeyWert(&r, 3), "DL    1  ");
    // Country is 30 wide: "GERMANY" has 7 letters and 23 blanks follow before the prefix.
    EXPECT_EQ(PrefixKeyWert(&r, 7), "GERMANY" + std::string(23, ' ') + "DL    ");
    // The key starts with the bare byte 0 for sel 'H', although the main list's u column holds the
    // character '0' for the same entry.
    EXPECT_EQ(PrefixKeyWert(&r, 10), std::string(1, '\0') + "DL    ");
    EXPECT_EQ(PrefixKeyWert(&r, 13), ToStrings::int2link(230, true));
    EXPECT_EQ(PrefixKeyWert(&r, 14), "HDL    ");
    EXPECT_EQ(PrefixKeyWert(&r, 15), ToStrings::int2link(7, true));
    TPrefixEig e{};
    e.Prefix1 = "DL2024";
    e.PrefixZus = "EURO";
    e.autore = 3;
    // PrefixZus is filled to eight places, so the whole key has 14. Key 8 below joins the same two
    // parts in the opposite order.
    EXPECT_EQ(PrefixEigKeyWert(&e, 13), "DL2024EURO    ");
    EXPECT_EQ(PrefixEigKeyWert(&e, 8), "EURO    DL2024");
    EXPECT_EQ(PrefixEigKeyWert(&e, 14), ToStrings::int2link(3, true));
}

// ---- Record access ------------------------------------------------------------------------

TEST_F(PrefixTabellen, PrefixFieldsByKind) {
    TdbPrefix eig(ePrefixEig, eTreiberSQLite), haupt(ePrefix, eTreiberSQLite);
    eig.SetPrefix("DL2024EUROPEAN");
    EXPECT_EQ(eig.Prefix(), "DL2024EUROPEAN");
    // The fifteenth character is dropped without an error; a caller who needs to know must check
    // the length beforehand.
    eig.SetPrefix("DL2024EUROPEANX");
    EXPECT_EQ(eig.Prefix(), "DL2024EUROPEAN");
    EXPECT_EQ(eig.neuRecPrefixEig.Prefix1.str(), "DL2024");
    EXPECT_EQ(eig.QSLBureau(), ""); // the bytes of PrefixZus lie there
    // For an own entry this must do nothing. Writing "XX" to that place would change the second
    // half of the prefix, which the next line would show.
    eig.SetQSLBureau("XX");
    EXPECT_EQ(eig.Prefix(), "DL2024EUROPEAN");
    haupt.SetPrefix("DL2024EURO");
    EXPECT_EQ(haupt.Prefix(), "DL2024");
    haupt.SetCountry(std::string(40, 'x'));
    EXPECT_EQ(haupt.Country().size(), 30u);
    haupt.SetInOff(true);
    // True is stored as 255, not 1, so code that reads the raw byte must test for nonzero and not
    // compare with 1.
    EXPECT_EQ(haupt.neuRecPrefix.inoff, 255);
    EXPECT_TRUE(haupt.InOff());
    haupt.SetQSLBureau("DARC");
    EXPECT_EQ(haupt.QSLBureau(), "DARC");
    // Fields a kind does not have read as zero and are not written.
    TdbPrefix pos(ePrefixPos, eTreiberSQLite), farbe(ePrefixADIFFarbe, eTreiberSQLite);
    // Setting a field the kind lacks is ignored silently, while the ADIF number below does have a
    // place in the position record and is kept.
    pos.SetCountry("X");
    EXPECT_EQ(pos.Country(), "");
    pos.SetADIFNr(230);
    EXPECT_EQ(pos.ADIFNr(), 230);
    EXPECT_EQ(wert(pos.neuRecPrefixPos.adif), 230);
    farbe.SetFarbe(7);
    EXPECT_EQ(farbe.Farbe(), 7);
    EXPECT_EQ(haupt.Farbe(), 0);
    EXPECT_EQ(farbe.seit(), 0);
}

TEST_F(PrefixTabellen, AddTakesTheRowNumberAndFirstWalksTheMainKey) {
    TdbPrefix haupt(ePrefix, eTreiberSQLite), eig(ePrefixEig, eTreiberSQLite);
    // Deliberately not in alphabetical order: walking by row number gives ZZ AA MM, walking by
    // prefix would give AA MM ZZ, so the test can tell the two keys apart.
    for (const char* p : {"ZZ", "AA", "MM"}) {
        for (TdbPrefix* db : {&haupt, &eig}) {
            db->Clear();
            db->SetPrefix(p);
            ASSERT_TRUE(db->Add(eDBAddStd));
        }
    }
    EXPECT_EQ(haupt.autore(), 3);
    // After Add the number also stands in iRecPrefix, the record as stored, and not only in the
    // one being edited.
    EXPECT_EQ(wert(haupt.iRecPrefix.autore), 3);
    // Key 0: the main key (the row number), not the prefix.
    for (TdbPrefix* db : {&haupt, &eig}) {
        std::string folge;
        for (bool da = db->Erste(0, eDBLimitCache); da; da = db->Naechste(false, true)) folge += db->Prefix() + " ";
        EXPECT_EQ(folge, "ZZ AA MM ");
    }
    // The main key is the last one of each kind. The own table has one key fewer, as it has none
    // on sel.
    EXPECT_EQ(haupt.getHauptKeyNr(), 15);
    EXPECT_EQ(eig.getHauptKeyNr(), 14);
    // Change writes the edited record over the current row.
    ASSERT_TRUE(haupt.FindeAutore(2));
    // A setter alters only the record in memory. Change needs a row found beforehand, as it writes
    // over that one.
    haupt.SetCountry("Testland");
    ASSERT_TRUE(haupt.Change(eDBChangeStd));
    // A new object has to read the row from the table, so the check cannot be met by values still
    // held in haupt.
    TdbPrefix neu(ePrefix, eTreiberSQLite);
    ASSERT_TRUE(neu.FindeAutore(2));
    EXPECT_EQ(neu.Prefix(), "AA");
    EXPECT_EQ(neu.Country(), "Testland");
    // Clear empties both records.
    neu.Clear();
    EXPECT_EQ(neu.Prefix(), "");
    EXPECT_EQ(wert(neu.iRecPrefix.autore), 0);
}

// ---- Prefix lines of the update -------------------------------------------------------------

TEST_F(PrefixTabellen, MainListLinesFillEveryField) {
    // The first line fills all 28 fields, mostly with different values, so that a swapped field
    // shows up. The second long line holds short, quoted and empty fields, and a decimal point
    // where the first has a comma and the other way round.
    const std::vector<std::string> zeilen = {
        "FT?W;FT5W;2;39;68;AF;Crozet Island;F;LE53;300;12;100;200;150;51,85;FB8W;-46.4;5;41;FT5;+;65539;"
        "Remark;160;FT5X;WAE;H;J",
        "",
        ";FT5X;;;;;;;;;;;;;;;;;;;;;;;;;;", // no prefix: skipped
        "\"KL7\";KL7;;1;1;NA;Alaska;;;;;;;;13.5;;13,5;;6;;x",
    };
    // Four lines go in, but the empty one and the one without a prefix are neither stored nor
    // counted.
    EXPECT_EQ(fuelle(ePrefix, zeilen), 2);
    TdbPrefix db(ePrefix, eTreiberSQLite);
    ASSERT_TRUE(db.Erste(0, eDBLimitCache));
    const TPrefix r = db.GetRecPrefix();
    EXPECT_EQ(db.Prefix(), "FT?W");
    EXPECT_EQ(db.DXCC(), "FT5W");
    EXPECT_EQ(db.Menue(), "2");
    EXPECT_EQ(db.WAZ(), "39");
    EXPECT_EQ(db.ITU(), "68");
    EXPECT_EQ(db.Continent(), "AF");
    EXPECT_EQ(db.Country(), "Crozet Island");
    EXPECT_EQ(db.QSLBureau(), "F");
    EXPECT_EQ(db.Loc(), "LE53");
    // 300 is 256 + 44, and the field is one byte wide.
    EXPECT_EQ(wert(r.globusx), 44); // 300 keeps its low 8 bits
    EXPECT_EQ(wert(r.globusy), 12);
    EXPECT_EQ(db.seit(), 100);
    EXPECT_EQ(db.bis(), 200);
    EXPECT_EQ(db.DXCC2bis(), 150);
    EXPECT_FLOAT_EQ(wert(r.gLaenge), 51.85f);
    EXPECT_EQ(db.DXCC2(), "FB8W");
    EXPECT_FLOAT_EQ(wert(r.Breite), -46.4f);
    EXPECT_EQ(db.VonChar(), '5');
    EXPECT_EQ(db.ADIFNr(), 41);
    EXPECT_EQ(db.wiePref(), "FT5");
    EXPECT_TRUE(db.InOff());
    // 65539 is 65536 + 3. Values too large are cut off here, not refused.
    EXPECT_EQ(wert(r.ZeitZ), 3); // 65539 keeps its low 16 bits
    EXPECT_EQ(db.Bemerk(), "Remark");
    EXPECT_EQ(db.DXCC3bis(), 160);
    EXPECT_EQ(db.DXCC3(), "FT5X");
    EXPECT_EQ(db.WAE(), "WAE");
    EXPECT_EQ(db.Sel(), 'H');
    EXPECT_EQ(db.IstPref(), 'J');
    // No field of the line leads to TKBemerk, so it must stay as empty as the cleared record left
    // it.
    EXPECT_EQ(r.TKBemerk.str(), "");
    EXPECT_EQ(db.autore(), 1);

    ASSERT_TRUE(db.Naechste(false, true));
    const TPrefix k = db.GetRecPrefix();
    EXPECT_EQ(db.Prefix(), "KL7"); // quotes removed
    EXPECT_FLOAT_EQ(wert(k.gLaenge), 13.5f);
    EXPECT_FLOAT_EQ(wert(k.Breite), 13.5f);
    EXPECT_EQ(db.VonChar(), '\0'); // an empty field leaves the cleared value
    EXPECT_FALSE(db.InOff());      // only "+" is true
    EXPECT_EQ(db.Sel(), '\0');
}

TEST_F(PrefixTabellen, SpecialLinesAndRefilling) {
    // Filled first with the full list, so that the short import below has old entries to replace.
    fuelle(ePrefixSpecial, spezialListe());
    // A second import replaces the table.
    EXPECT_EQ(fuelle(ePrefixSpecial, {"4U1ITU;4U1I;14;28;EU;ITU HQ Geneva;JN36;field 8;J;ITU Headquarters;4U1I", "",
                                      "DL2024EUROPEAN;DL"}),
              2);
    TdbPrefix db(ePrefixSpecial, eTreiberSQLite);
    ASSERT_TRUE(db.Erste(0, eDBLimitCache));
    EXPECT_EQ(db.Prefix(), "4U1ITU");
    // Special lines have an order of their own: no Menue, and after the DXCC come the zones,
    // continent, country and locator, then IstPref as field 9, the remark as field 10 and WAE as
    // field 11.
    EXPECT_EQ(db.DXCC(), "4U1I");
    EXPECT_EQ(db.WAZ(), "14");
    EXPECT_EQ(db.ITU(), "28");
    EXPECT_EQ(db.Continent(), "EU");
    EXPECT_EQ(db.Country(), "ITU HQ Geneva");
    EXPECT_EQ(db.Loc(), "JN36");
    EXPECT_EQ(db.IstPref(), 'J');
    EXPECT_EQ(db.Bemerk(), "ITU Headquarters");
    EXPECT_EQ(db.WAE(), "4U1I");
    // Field 8 is stored nowhere.
    const TPrefix r = db.GetRecPrefix();
    // The length is given so that the search covers the whole record; a plain C string would end
    // at the first zero byte.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&r), sizeof r).find("field 8"), std::string::npos);
    ASSERT_TRUE(db.Naechste(false, true));
    EXPECT_EQ(db.Prefix(), "DL2024EUROPEAN");
    // Nothing follows the second entry, so no row of the first import is left. The second line had
    // only two fields, which is enough for an entry.
    EXPECT_FALSE(db.Naechste(false, true));
    // Another program writes to the file: one message, and the table keeps its entries.
    {
        // The lock lasts until the end of this block, so the fill inside cannot write, while the
        // count after it reads a free file.
        zvtest::ForeignWriteLock sperre(*db.getDB()->SqLiteTreiber->FDConnection);
        zvtest::messages().expect(zv::seams::MessageKind::Error, false, "Another program holds this file, nothing saved: ");
        EXPECT_EQ(fuelle(ePrefixSpecial, spezialListe()), 0);
        EXPECT_EQ(zvtest::messages().seen.size(), 1u);
    }
    EXPECT_EQ(db.UsedRecs(), 2);
}

// A read the disk refuses while a prefix table opens (its checks run in one savepoint),
// at each read in turn: at most one message, the true one (a disk read error, never that
// the intact file is damaged); the table opens whole afterwards.
TEST_F(PrefixTabellen, ARefusedReadWhileATableOpensIsToldOnceAsWhatItIs) {
    // Each table opened below needs entries, as the last check of every round counts them.
    fuelleAlle();
    eigen("DL0ABC", "JW");
    // The file names are taken now, while the connections exist; the loop closes them again and
    // again.
    const std::string daten = SQLiteDriverListe().Connection(eTreiberTabDaten)->name();
    const std::string eigene = SQLiteDriverListe().Connection(eTreiberTabUserDaten)->name();
    for (auto [was, datei] : {std::pair{ePrefix, daten}, std::pair{ePrefixSpecial, daten}, std::pair{ePrefixEig, eigene}}) {
        SCOPED_TRACE(static_cast<int>(was));
        int gemeldet = 0;
        // Round n lets the n-th read of the file fail. The loop ends with the first n that is
        // larger than the number of reads an opening makes, so each read has had its turn.
        for (int n = 1;; ++n) {
            SCOPED_TRACE(n);
            // Ends the test should the fault fire in every round, which would otherwise loop
            // forever.
            ASSERT_LT(n, 100);
            // Connections and memory copies are dropped so that the next opening really reads the
            // file; pages still held by a connection would hide the fault.
            SQLiteDriverListe().SchliesseConnections(false);
            zv::reference::PrefixAbbild::vergesseAlle();
            zvtest::DiskFaults platte;
            platte.arm(zvtest::DiskFaults::Kind::Read, datei, n);
            zvtest::messages().expect(zv::seams::MessageKind::Error, false);
            { TdbPrefix db(was, eTreiberSQLite); }
            // Disarmed before anything else touches the file. Whether the fault struck can still
            // be asked afterwards.
            platte.disarm();
            // A copy, because the collected messages are cleared on the next line to let every
            // round count from zero.
            const std::vector<zv::seams::MessageRequest> gezeigt = zvtest::messages().seen;
            zvtest::messages().clear();
            // The armed read was never reached: the opening ran undisturbed and must have shown
            // nothing.
            if (!platte.fired()) {
                EXPECT_TRUE(gezeigt.empty());
                break;
            }
            ASSERT_LE(gezeigt.size(), 1u);
            // A refused read that the opening gets over without a message is allowed; only the
            // wording of a message that was shown is checked.
            if (gezeigt.empty()) continue;
            ++gemeldet;
            EXPECT_EQ(gezeigt[0].text.find("malformed"), std::string::npos) << gezeigt[0].text;
            EXPECT_EQ(gezeigt[0].text.find("damaged"), std::string::npos) << gezeigt[0].text;
        }
        // At least one refusal must have been reported, otherwise the checks of the wording would
        // have passed without looking at a single message.
        EXPECT_GT(gemeldet, 0);
        TdbPrefix db(was, eTreiberSQLite);
        EXPECT_GT(db.UsedRecs(), 0);
    }
}

// An own-prefix table of the old record store beside the data is taken over once, when
// its table is first opened, and its entries answer lookups.
TEST_F(PrefixTabellen, OldOwnPrefixesAreTakenOverOnce) {
    // Stands in for the old record store and keeps its files in memory as lists of raw records.
    storetest::MemIsamShell shell;
    IFDSetShell(&shell);
    auto& alt = shell.dateien["VOPREFEE"];
    for (const char* call : {"DL0ABC", "3Y0XYZ"}) {
        TPrefixEig r{};
        r.Prefix1 = call;
        r.DXCC = "JW";
        // Both records carry the same old number, and both must still arrive as entries of their
        // own.
        r.autore = 77;
        alt.emplace_back(reinterpret_cast<const char*>(&r), sizeof r);
    }
    // The files only need to exist beside the data. Their content is a dummy, as the records
    // themselves come from the shell.
    for (const char* ext : {".DAT", ".IX", ".DIA"}) dir.write(std::string("VOPREFEE") + ext, "alt");
    {
        TdbPrefix eig(ePrefixEig, eTreiberSQLite);
        EXPECT_EQ(eig.wurdeKonvertiert(), 1);
        EXPECT_EQ(eig.UsedRecs(), 2);
        TdbPrefix db(ePrefix, eTreiberSQLite);
        bool m = false;
        // Nothing in this test fills the main list, so the answer comes from the own entry just
        // taken over, although the question goes to a main list object.
        EXPECT_EQ(db.FindePrefix("3Y0XYZ", k15Jun2024, nullptr, m, nullptr, nullptr, true), 0);
        EXPECT_EQ(db.DXCC(), "JW");
    }
    // The shell is a local object; a pointer left behind would outlive it. The error class is
    // global as well and is put back to 0 for the tests that follow.
    IFDSetShell(nullptr);
    IFDMaxErrorClass = 0;
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "VOOLD" / "VOPREFEE.DAT"));
    // A second opening, now without the old store, still counts two: the takeover neither ran
    // again nor lost its rows.
    TdbPrefix eig(ePrefixEig, eTreiberSQLite);
    EXPECT_EQ(eig.UsedRecs(), 2);
}

namespace {

// The checks of the update's prefix lines, before any table is touched.
TEST(PrefixZeilenPruefung, RefusesWhatTheListCannotHoldAndPassesEmptyNumbers) {
    const std::string gut = "DL;DL;;14;28;EU;Fed. Rep. of Germany;DL;JO50;257;;;;;7,25;;7.25;;230;;+;-1;;;;;H;";
    // Field numbers count from 1, so "abc" after nine filled fields is field 10. The same place in
    // a special line holds a remark, so "ITU" passes there. The line with a zero byte is given its
    // length, 6, because a plain literal would end at that byte.
    const struct {
        std::string zeile;
        bool spezial;
        int feld; // 0: passes
    } faelle[] = {
        {gut, false, 0},
        {"DL;DL;;14;28;EU;Germany;DL;JO50", false, 0},        // fewer fields
        {"DL;DL;;14;28;EU;Germany;DL;JO50;,;;;;;;;;;;;;;", false, 0}, // "," reads as 0
        {"DL;DL;;14;28;EU;Germany;DL;JO50;abc", false, 10},
        {"DL;DL;;14;28;EU;Germany;DL;JO50;;;;;;x7;", false, 15},
        {"DL;DL;;14;28;EU;Germany;DL;JO50;;;;;;;;;;zwei", false, 19},
        {"DL;DL;;14;28;EU;Germany;DL;JO50;;;;;;;;;;;;;;;12a", false, 24},
        {"<html>;DL", false, 1},
        {"<!DOCTYPE html>", true, 1},
        {std::string("DL;D\0L", 6), false, 2},
        {"DL;DL;\x1b;", true, 3},
        {"4U1ITU;4U1I;14;28;EU;ITU HQ;JN36;x;;ITU;", true, 0},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.zeile);
        // Made anew for every line, so a field number from an earlier refusal cannot satisfy a
        // later check.
        PrefixZeilenFehler fehler;
        EXPECT_EQ(PrefixZeilePruefen(f.zeile, f.spezial, fehler), f.feld == 0);
        // The field number is compared only for refused lines; for a line that passes, the test
        // says nothing about it.
        if (f.feld) {
            EXPECT_EQ(fehler.feld, f.feld);
        }
    }
}

} // namespace
