// Record access to the call-book tables through TdbCall.
#include "callbook_fixture.h"

#include "store/sqlite_driver.h"

#include <cstring>

using namespace callbooktest;

namespace {

// Every named field with its block code in the call data and in the call book (0: the
// kind has no such field).
struct Zugriff {
    const char* name;
    std::string (TdbCallBase::*get)() const;
    void (TdbCallBase::*set)(const std::string&);
    int hg;
    int cb;
};

// The rows run by call-data code from 1 to 26, then come the fields only the call book has. The
// two codes of a field often differ: Name is 5 in the call data but 4 in the call book, and M7 is
// 22 against 32. A wrong number here makes the raw comparison in the round trip fail even if
// setter and getter agree with each other.
const Zugriff kZugriffe[] = {
    {"DIG", &TdbCallBase::DIG, &TdbCallBase::SetDIG, 1, 1},
    {"AGCW", &TdbCallBase::AGCW, &TdbCallBase::SetAGCW, 2, 2},
    {"ExCall", &TdbCallBase::ExCall, &TdbCallBase::SetExCall, 3, 3},
    {"Kennung", &TdbCallBase::Kennung, &TdbCallBase::SetKennung, 4, 0},
    {"Name", &TdbCallBase::Name, &TdbCallBase::SetName, 5, 4},
    {"MF", &TdbCallBase::MF, &TdbCallBase::SetMF, 6, 5},
    {"DOK", &TdbCallBase::DOK, &TdbCallBase::SetDOK, 7, 6},
    {"ExCall2", &TdbCallBase::ExCall2, &TdbCallBase::SetExCall2, 8, 0},
    {"ExCall3", &TdbCallBase::ExCall3, &TdbCallBase::SetExCall3, 9, 0},
    {"Loc", &TdbCallBase::Loc, &TdbCallBase::SetLoc, 10, 7},
    {"GebDatum", &TdbCallBase::GebDatum, &TdbCallBase::SetGebDatum, 11, 18},
    {"EMailwww", &TdbCallBase::EMailwww, &TdbCallBase::SetEMailwww, 12, 19},
    {"Mitglied", &TdbCallBase::Mitglied, &TdbCallBase::SetMitglied, 13, 20},
    {"GebJahr", &TdbCallBase::GebJahr, &TdbCallBase::SetGebJahr, 14, 21},
    {"M1", &TdbCallBase::M1, &TdbCallBase::SetM1, 15, 8},
    {"M2", &TdbCallBase::M2, &TdbCallBase::SetM2, 16, 9},
    {"M3", &TdbCallBase::M3, &TdbCallBase::SetM3, 17, 10},
    {"M4", &TdbCallBase::M4, &TdbCallBase::SetM4, 18, 11},
    {"M5", &TdbCallBase::M5, &TdbCallBase::SetM5, 19, 12},
    {"M6", &TdbCallBase::M6, &TdbCallBase::SetM6, 20, 13},
    {"LDK", &TdbCallBase::LDK, &TdbCallBase::SetLDK, 21, 14},
    {"M7", &TdbCallBase::M7, &TdbCallBase::SetM7, 22, 32},
    {"M8", &TdbCallBase::M8, &TdbCallBase::SetM8, 23, 33},
    {"M9", &TdbCallBase::M9, &TdbCallBase::SetM9, 24, 34},
    {"M10", &TdbCallBase::M10, &TdbCallBase::SetM10, 25, 35},
    {"QTH", &TdbCallBase::QTH, &TdbCallBase::SetQTH, 26, 15},
    {"QSLvia", &TdbCallBase::QSLvia, &TdbCallBase::SetQSLvia, 0, 16},
    {"CallBem", &TdbCallBase::CallBem, &TdbCallBase::SetCallBem, 0, 17},
    {"Op1", &TdbCallBase::Op1, &TdbCallBase::SetOp1, 0, 22},
    {"Op2", &TdbCallBase::Op2, &TdbCallBase::SetOp2, 0, 23},
    {"Op3", &TdbCallBase::Op3, &TdbCallBase::SetOp3, 0, 24},
    {"Op4", &TdbCallBase::Op4, &TdbCallBase::SetOp4, 0, 25},
    {"Op5", &TdbCallBase::Op5, &TdbCallBase::SetOp5, 0, 26},
    {"Op6", &TdbCallBase::Op6, &TdbCallBase::SetOp6, 0, 27},
    {"Op7", &TdbCallBase::Op7, &TdbCallBase::SetOp7, 0, 28},
    {"Op8", &TdbCallBase::Op8, &TdbCallBase::SetOp8, 0, 29},
    {"Op9", &TdbCallBase::Op9, &TdbCallBase::SetOp9, 0, 30},
    {"Op10", &TdbCallBase::Op10, &TdbCallBase::SetOp10, 0, 31},
};

// Only the four block kinds may be told apart this way: a kind that is not call data is taken for
// a call book by the callers below, with its record and its code column.
bool istHG(enumCall k) { return k == eCallHG || k == eCallHG2; }

// The distinct value written to a field in the round trip.
std::string wert(const Zugriff& z) { return std::string("v-") + z.name; }

// The text of the entry with a block code in the edit record, read raw.
std::string roh(const TdbCallBase& c, int code) {
    // Both records pack their fields alike, so one scan serves both; only the block and its used
    // length differ.
    const std::uint8_t* b = istHG(c.getTyp()) ? c.neuRecHG.cDaten : c.neuRecCB.cbDaten;
    const std::int32_t used = istHG(c.getTyp()) ? c.neuRecHG.CDLaenge : c.neuRecCB.CBLaenge;
    // An entry is a length byte, a code byte and the text, and the length counts all of it: "Hans"
    // takes 6 bytes. The scan needs both leading bytes inside the used length, and it stops at a
    // length below 2, which could not cover them and with 0 would keep the loop on the same spot.
    for (std::int32_t p = 0; p + 2 <= used && b[p] >= 2; p += b[p])
        if (b[p + 1] == code) return std::string(reinterpret_cast<const char*>(b + p + 2), b[p] - 2);
    // Differs from an empty string on purpose, so a missing entry cannot pass for one with empty
    // text.
    return "<none>";
}

// Adds an entry that holds nothing but its call. Clear comes first, or fields left from the entry
// handled before would be stored with it. After a successful add the object stands on the new
// entry, so the tests can call Change without a find.
bool neu(TdbCall& c, const std::string& call) {
    c.Clear();
    c.SetCall(call);
    return c.Add(eDBAddStd);
}

using CallAccess = CallbookTest;

// Goes through setter, table and getter for each block kind, then checks the raw entry as well: a
// setter and getter that share a wrong code would still agree with each other, but not with roh.
TEST_F(CallAccess, EveryFieldOfTheBlockIsStoredUnderItsCodeAndReadBack) {
    for (enumCall kind : {eCallHG, eCallCB, eCallHG2, eCallCB2}) {
        SCOPED_TRACE(ToDatCall::GetDatName(kind));
        {
            // The writing object ends with this scope, so what the second object returns has to
            // come from the table and not from a buffer still filled by the setters.
            TdbCall c(kind, eTreiberSQLite, eDBFlushNein);
            c.Clear();
            // Given in lower case, while Call() is expected in upper case after the read.
            c.SetCall("dl1abc");
            // Setters of fields the kind lacks are called too. They must leave no trace, which the
            // expectation of an empty text for code 0 checks below.
            for (const Zugriff& z : kZugriffe) (c.*z.set)(wert(z));
            ASSERT_TRUE(c.Add(eDBAddStd));
        }
        TdbCall c(kind, eTreiberSQLite, eDBFlushNein);
        ASSERT_TRUE(c.FindeCall("DL1ABC"));
        EXPECT_EQ(c.Call(), "DL1ABC");
        for (const Zugriff& z : kZugriffe) {
            const int code = istHG(kind) ? z.hg : z.cb;
            EXPECT_EQ((c.*z.get)(), code ? wert(z) : "") << z.name;
            if (code) {
                EXPECT_EQ(roh(c, code), wert(z)) << z.name;
            }
        }
        // The current record is what was read as well.
        EXPECT_EQ(std::memcmp(istHG(kind) ? static_cast<const void*>(&c.iRecHG) : &c.iRecCB,
                              istHG(kind) ? static_cast<const void*>(&c.neuRecHG) : &c.neuRecCB, sizeof(CallDat)),
                  0);
    }
}

// The length column counts the record head and the used part of the block, so a short entry does
// not store the whole block.
TEST_F(CallAccess, TheRowHoldsTheUsedBlockOnlyAndTheKeyColumns) {
    {
        TdbCall c(eCallCB, eTreiberSQLite, eDBFlushNein);
        c.Clear();
        c.SetCall("DL1ABC");
        c.SetDOK("B01");
        c.SetM10("4711");
        c.SetName("Hans");
        ASSERT_TRUE(c.Add(eDBAddStd));
        // DOK takes 5 bytes, M10 6 and Name 6, together 17; with a head of 23 bytes that makes 40.
        // The field that was never set, CB_DIG, comes back as an empty column.
        EXPECT_EQ(zeilen(eTreiberTabUserCalls, "SELECT cbCall, CB_DOK, CB_M10, CB_NAME, CB_DIG, RecSize, Rec FROM VO6CBUCH"),
                  std::vector<std::string>{"DL1ABC|B01|4711|Hans||40|40 bytes"});
    }
    {
        TdbCall c(eCallHG, eTreiberSQLite, eDBFlushNein);
        c.Clear();
        c.SetCall("DL2XYZ");
        c.SetGebDatum("12.3.");
        c.SetKennung("K");
        ASSERT_TRUE(c.Add(eDBAddStd));
        // The birth-date column holds month and day as four digits, so "12.3." becomes 0312, while
        // the block keeps the text as entered. Its 7 bytes, 3 for Kennung and the head of 23 give
        // 33.
        EXPECT_EQ(zeilen(eTreiberTabDaten, "SELECT Call, CD_Kennung, CD_GebDatum, RecSize, length(Rec) FROM VO6CALL"),
                  std::vector<std::string>{"DL2XYZ|K|0312|33|33"});
        EXPECT_TRUE(c.SearchGebDatum("0312", eDBLimit1, eDBSearchAlle));
        EXPECT_EQ(c.Call(), "DL2XYZ");
        EXPECT_FALSE(c.SearchGebDatum("0313", eDBLimit1, eDBSearchAlle));
    }
    TdbCall cb(eCallCB, eTreiberSQLite, eDBFlushNein);
    // The call book has no birth-date column, so the search fails there even for an empty text.
    EXPECT_FALSE(cb.SearchGebDatum("", eDBLimit1, eDBSearchAlle));
}

// Two entries are filled, then the object goes back to the first one. Change has to follow the
// entry the object stands on now, not the one written last.
TEST_F(CallAccess, ChangeWritesTheEditRecordOverTheEntryItStandsOn) {
    TdbCall c(eCallCB, eTreiberSQLite, eDBFlushNein);
    ASSERT_TRUE(neu(c, "DL1AAA"));
    c.SetName("Anna");
    ASSERT_TRUE(c.Change(eDBChangeStd));
    ASSERT_TRUE(neu(c, "DL2BBB"));
    c.SetName("Bernd");
    ASSERT_TRUE(c.Change(eDBChangeStd));

    ASSERT_TRUE(c.FindeCall("DL1AAA"));
    c.SetQTH("Aachen");
    // The find loaded Anna's fields into the edit record, so setting only QTH and writing the
    // whole record keeps her name.
    ASSERT_TRUE(c.Change(eDBChangeFastChecked));
    ASSERT_TRUE(c.FindeCall("dl1aaa"));  // the call column compares without case
    EXPECT_EQ(c.Name(), "Anna");
    EXPECT_EQ(c.QTH(), "Aachen");
    ASSERT_TRUE(c.FindeCall("DL2BBB"));
    EXPECT_EQ(c.Name(), "Bernd");
    // Aachen must not have reached the second entry.
    EXPECT_EQ(c.QTH(), "");
    // Still two entries: a change replaces a row and adds none.
    EXPECT_EQ(c.UsedRecs(), 2);
}

// The position for Change comes from the latest step, be it a read, an add or a failed find. If
// the row of an earlier read survived the add, Bernd would be written over DL1AAA.
TEST_F(CallAccess, AChangeNeverLandsOnAnEntryReadEarlier) {
    TdbCall c(eCallCB, eTreiberSQLite, eDBFlushNein);
    ASSERT_TRUE(neu(c, "DL1AAA"));
    ASSERT_TRUE(c.FindeCall("DL1AAA"));
    // A new entry added after reading another one, changed with the fast kind.
    ASSERT_TRUE(neu(c, "DL2BBB"));
    c.SetName("Bernd");
    ASSERT_TRUE(c.Change(eDBChangeFastChecked));
    // A failed find leaves the object on no entry: nothing to change.
    EXPECT_FALSE(c.FindeCall("DL9ZZZ"));
    // The edit record is filled with a valid call and name, so the refusal can only come from the
    // missing position.
    c.SetCall("DL9ZZZ");
    c.SetName("Zorro");
    EXPECT_FALSE(c.Change(eDBChangeFastChecked));
    EXPECT_FALSE(c.Change(eDBChangeStd));

    // Row order is the order of adding. DL1AAA still has no name, and Zorro appears nowhere.
    EXPECT_EQ(zeilen(eTreiberTabUserCalls, "SELECT cbCall, CB_NAME FROM VO6CBUCH ORDER BY hrowID"),
              (std::vector<std::string>{"DL1AAA|", "DL2BBB|Bernd"}));
}

// A call that is empty or all blanks is refused by both kinds of add and by a change, and a
// refused change leaves the stored row as it was.
TEST_F(CallAccess, EntriesWithoutCallAreRefused) {
    TdbCall c(eCallCB, eTreiberSQLite, eDBFlushNein);
    c.Clear();
    c.SetName("Niemand");
    EXPECT_FALSE(c.Add(eDBAddStd));
    c.SetCall("   ");
    EXPECT_FALSE(c.Add(eDBAddFastChecked));
    EXPECT_EQ(c.UsedRecs(), 0);

    ASSERT_TRUE(neu(c, "DL1ABC"));
    ASSERT_TRUE(c.FindeCall("DL1ABC"));
    c.SetCall("");
    EXPECT_FALSE(c.Change(eDBChangeStd));
    // The row is still found under its old call, so the refused change did not blank it.
    EXPECT_TRUE(c.FindeCall("DL1ABC"));
}

// A real entry is read first, so that the buffer holds bytes which the empty find has to wipe.
TEST_F(CallAccess, FindingWithAnEmptyCallClearsTheBuffer) {
    TdbCall c(eCallCB, eTreiberSQLite, eDBFlushNein);
    ASSERT_TRUE(neu(c, "DL1ABC"));
    ASSERT_TRUE(c.FindeCall("DL1ABC"));
    EXPECT_FALSE(c.FindeCall(""));
    // -1 is the reference number of an object that stands on no entry.
    EXPECT_EQ(c.getWorkRefNr(), -1);
    const auto* buf = static_cast<const std::uint8_t*>(c.getPRec(false));
    ASSERT_TRUE(buf);
    // Counts the zero bytes over the full record size, so one byte left from DL1ABC is enough to
    // fail.
    EXPECT_EQ(std::count(buf, buf + sizeof(TCallbuch), 0), static_cast<long>(sizeof(TCallbuch)));
}

// In an SQL LIKE, % stands for any run of characters and _ for a single one. Calls are compared as
// plain text, or "_A19" would find 9A19 and "%" would find whatever comes first.
TEST_F(CallAccess, PatternCharactersInACallNeverWidenASearch) {
    TdbCall c(eCallHG, eTreiberSQLite, eDBFlushNein);
    ASSERT_TRUE(neu(c, "9A19"));
    ASSERT_TRUE(neu(c, "DL1ABC"));
    for (const char* muster : {"%", "DL1AB_", "DL%", "_A19", "9A1%"}) {
        SCOPED_TRACE(muster);
        EXPECT_FALSE(c.FindeCall(muster));
    }
    // "Not below" compares the text as it is: "_" sorts after "9", so "9A1_" lies
    // after "9A19" (which it would match as a pattern).
    EXPECT_TRUE(c.SearchCall("9A1_", eDBSearchAlle));
    // DL1ABC is the first call not below "9A1_", since letters also sort after 9.
    EXPECT_EQ(c.Call(), "DL1ABC");
    // Nothing stored sorts at or after "E%", so the search finds no entry instead of falling back
    // to the last one.
    EXPECT_FALSE(c.SearchCall("E%", eDBSearchAlle));
    // A search starts a walk in call order.
    EXPECT_TRUE(c.SearchCall("9A19", eDBSearchAlle));
    EXPECT_EQ(c.Call(), "9A19");
    EXPECT_TRUE(c.Naechste(false, true));
    EXPECT_EQ(c.Call(), "DL1ABC");
    // DL1ABC is the last call in order; a step past it reports false.
    EXPECT_FALSE(c.Naechste(false, true));
}

// Finds, changes and adds are mixed between StartCache and EndCache, as when a list is merged into
// a table that already has entries.
TEST_F(CallAccess, AnUpdateRunsAsOneBulkPhase) {
    {
        TdbCall c(eCallHG, eTreiberSQLite, eDBFlushNein);
        ASSERT_TRUE(neu(c, "DL1AAA"));
    }
    // DL1AAA is already stored, and DL2BBB comes twice. Its second line must find the entry added
    // earlier in the same phase; otherwise the table would end up with two rows for it.
    const std::vector<std::pair<std::string, std::string>> liste = {
        {"DL1AAA", "Anna"}, {"DL2BBB", "Bernd"}, {"DL3CCC", "Carla"}, {"DL2BBB", "Bernhard"}};
    TdbCall c(eCallHG, eTreiberSQLite, eDBFlushNein);
    EXPECT_TRUE(c.StartCache(true));
    for (const auto& [call, name] : liste) {
        // A hit leaves the object on the row, which Change then overwrites. After a miss Clear is
        // needed before the add, so that no field of the previous line gets into the new entry.
        if (c.FindeCall(call)) {
            c.SetName(name);
            ASSERT_TRUE(c.Change(eDBChangeFastChecked));
        } else {
            c.Clear();
            c.SetCall(call);
            c.SetName(name);
            ASSERT_TRUE(c.Add(eDBAddFastChecked));
        }
    }
    ASSERT_TRUE(c.EndCache(true));
    // The sizes show which name was stored last: the head of 23 bytes plus 2 and the name gives 29
    // for Anna, 33 for Bernhard and 30 for Carla. With Bernd still in place DL2BBB would show 30.
    EXPECT_EQ(zeilen(eTreiberTabDaten, "SELECT Call, CD_DIG, RecSize FROM VO6CALL ORDER BY Call"),
              (std::vector<std::string>{"DL1AAA||29", "DL2BBB||33", "DL3CCC||30"}));
    ASSERT_TRUE(c.FindeCall("DL2BBB"));
    EXPECT_EQ(c.Name(), "Bernhard");
}

// Two limits are tested together: a record is trusted only as far as its stored length, and bytes
// of a longer entry read before must not show through.
TEST_F(CallAccess, StoredRowsAreReadNoFurtherThanTheirLength) {
    {
        TdbCall c(eCallCB, eTreiberSQLite, eDBFlushNein);
        ASSERT_TRUE(neu(c, "DL1ABC"));
        // The name entry takes 202 bytes and QTH another 8, so this block is far longer than the
        // one read after it and would leave text behind in the buffer.
        c.SetName(std::string(200, 'n'));
        c.SetQTH("Berlin");
        ASSERT_TRUE(c.Change(eDBChangeStd));
    }
    // A row written by someone else: its record claims a block of 5000 bytes, its
    // stored length holds two entries, and a name entry runs past it.
    TCallbuch roh{};
    roh.cbCALL = "DL2XYZ";
    CallbuchDataSetField(CodeCB::DOK, "Z99", roh);
    CallbuchDataSetField(CodeCB::LDK, "Q", roh);
    // Taken before the name is set: 5 bytes for Z99 and 3 for Q, so 8. The name entry starts right
    // behind them.
    const std::int32_t gelesen = roh.CBLaenge;
    CallbuchDataSetField(CodeCB::Name, "Lang", roh);
    roh.CBLaenge = 5000;
    auto conn = SQLiteDriverListe().Connection(eTreiberTabUserCalls);
    ASSERT_TRUE(conn);
    auto st = conn->prepared("INSERT INTO VO6CBUCH (cbCall, Rec, RecSize) VALUES ('DL2XYZ', ?, ?)");
    st->bindBlob(1, &roh, sizeof roh);
    // The whole record is bound as the blob, name entry included, but the length column covers
    // only the head and the first two entries. That column has to win over both the blob size and
    // the 5000 in the record.
    st->bindInt(2, kCallKopfGroesse + gelesen);
    st->step();
    st->reset();

    TdbCall c(eCallCB, eTreiberSQLite, eDBFlushNein);
    // Reading the long entry first puts its texts into the buffer that the short row is then read
    // into.
    ASSERT_TRUE(c.FindeCall("DL1ABC"));
    ASSERT_EQ(c.QTH(), "Berlin");
    ASSERT_TRUE(c.FindeCall("DL2XYZ"));
    // The used length in the record is corrected from 5000 to 8 on reading, so the scans that
    // follow stop there.
    EXPECT_EQ(std::int32_t{c.neuRecCB.CBLaenge}, gelesen);
    EXPECT_EQ(c.DOK(), "Z99");
    EXPECT_EQ(c.LDK(), "Q");
    EXPECT_EQ(c.Name(), "");  // neither the cut entry nor the name of the entry read before
    EXPECT_EQ(c.QTH(), "");
    // Written back, the entry keeps what it holds.
    c.SetName("Neu");
    ASSERT_TRUE(c.Change(eDBChangeStd));
    ASSERT_TRUE(c.FindeCall("DL2XYZ"));
    EXPECT_EQ(c.DOK(), "Z99");
    EXPECT_EQ(c.Name(), "Neu");
}

// The note has no length field that the test relies on; its text ends at a byte of value 26, and
// that mark has to be right for short, full and overwritten notes.
TEST_F(CallAccess, NotesKeepTheirEndMark) {
    // 281 times "a" and the 19 letters b to t. Cut to 282 characters, the note keeps all of the
    // "a" and just the "b", so a cut one place off shows at once.
    const std::string lang = std::string(281, 'a') + "bcdefghijklmnopqrst";  // 300 characters
    {
        TdbCall c(eCallCBNotiz, eTreiberSQLite, eDBFlushNein);
        c.Clear();
        c.SetCall("dl1abc");
        c.SetNotiz(lang);
        // A note of full length has its mark in cnAdresse, behind the text. Whoever writes that
        // field would take the end mark away from a full note.
        EXPECT_EQ(c.neuRecCBNotiz.cnAdresse, 26);
        EXPECT_EQ(c.Notiz(), lang.substr(0, 282));
        ASSERT_TRUE(c.Add(eDBAddStd));
        c.Clear();
        c.SetCall("DL2XYZ");
        c.SetNotiz("kurz");
        // Four characters fill the places 0 to 3, so the mark follows at 4.
        EXPECT_EQ(c.neuRecCBNotiz.cnNote[4], 26);
        ASSERT_TRUE(c.Add(eDBAddStd));
    }
    TdbCall c(eCallCBNotiz, eTreiberSQLite, eDBFlushNein);
    ASSERT_TRUE(c.FindeCall("DL1ABC"));
    EXPECT_EQ(c.Call(), "DL1ABC");
    EXPECT_EQ(c.Notiz(), lang.substr(0, 282));
    // A shorter note over a longer one ends at its own mark.
    c.SetNotiz("neu");
    ASSERT_TRUE(c.Change(eDBChangeStd));
    ASSERT_TRUE(c.FindeCall("DL1ABC"));
    EXPECT_EQ(c.Notiz(), "neu");
    // The other entry keeps its own text after the change.
    ASSERT_TRUE(c.FindeCall("DL2XYZ"));
    EXPECT_EQ(c.Notiz(), "kurz");
    // Other kinds have no note.
    TdbCall cb(eCallCB, eTreiberSQLite, eDBFlushNein);
    cb.SetNotiz("x");
    EXPECT_EQ(cb.Notiz(), "");
}

// These records have fixed fields in place of a block: a longer text is cut, and a setter for a
// field the kind lacks does nothing.
TEST_F(CallAccess, OlderKindsKeepFixedFieldsCutToTheirCapacity) {
    TdbCall alt(eCallCBVo2, eTreiberSQLite, eDBFlushNein);
    alt.Clear();
    // Thirteen characters, of which the call field keeps ten, in upper case. The later find
    // therefore uses the cut form.
    alt.SetCall("dk0abcdefghij");
    alt.SetName(std::string(30, 'n'));
    alt.SetCallBem("Bemerkung");
    alt.SetQSLvia("DL1QSL");
    alt.SetDOK("A01B02C03");
    alt.SetOp1("nicht da");
    EXPECT_EQ(alt.Call(), "DK0ABCDEFG");
    EXPECT_EQ(alt.Name(), std::string(20, 'n'));
    // Nine characters are cut to eight, in the middle of the third group.
    EXPECT_EQ(alt.neuRecCBVo2.cbDOK8.str(), "A01B02C0");
    EXPECT_EQ(alt.QSLvia(), "DL1QSL");
    EXPECT_EQ(alt.Op1(), "");
    ASSERT_TRUE(alt.Add(eDBAddStd));
    ASSERT_TRUE(alt.FindeCall("DK0ABCDEFG"));
    EXPECT_EQ(alt.CallBem(), "Bemerkung");

    TdbCall vo2(eCallHGVo2, eTreiberSQLite, eDBFlushNein);
    vo2.Clear();
    vo2.SetKennung("XY");
    EXPECT_EQ(vo2.Kennung(), "X");
    // An empty text does not clear this one-character field: the X set before stays.
    vo2.SetKennung("");
    EXPECT_EQ(vo2.Kennung(), "X");
    vo2.SetExCall("DL1ABCDEFG");
    // ExCall holds nine characters in this record, one less than the call given.
    EXPECT_EQ(vo2.ExCall(), "DL1ABCDEF");
    EXPECT_EQ(vo2.QTH(), "");

    TdbCall loc(eCallContLoc, eTreiberSQLite, eDBFlushNein);
    loc.Clear();
    loc.SetLoc("JO62QM12");
    // The locator field takes six characters, so the last two are dropped.
    EXPECT_EQ(loc.Loc(), "JO62QM");
    EXPECT_EQ(loc.Name(), "");
}

// Certain texts count as no date when read. Nothing is stored here; setter and getter work on the
// edit record alone.
TEST_F(CallAccess, BirthDatePlaceholdersReadEmpty) {
    TdbCall c(eCallHG, eTreiberSQLite, eDBFlushNein);
    for (const char* platzhalter : {"01.01.1600", "00.01.1600", "2000"}) {
        c.SetGebDatum(platzhalter);
        EXPECT_EQ(c.GebDatum(), "") << platzhalter;
    }
    c.SetGebDatum("24.12.1960");
    EXPECT_EQ(c.GebDatum(), "24.12.1960");
}

// This kind has no table behind it, so the object is only a record in memory that is filled by
// setters and handed on by copyFrom.
TEST_F(CallAccess, TheUpdateKindReadsCallDataButNoQTH) {
    TdbCall upd(eCallHGUpd, eTreiberSQLite, eDBFlushNein);
    EXPECT_FALSE(upd.getDB());
    upd.SetName("Hans");
    upd.SetQTH("Bonn");
    // Puts QTH straight into the block, past the setter, so that the empty answer of the getter
    // cannot come from a missing entry.
    CallDataSetField(CodeHG::QTH, "Bonn", upd.neuRecHG);
    EXPECT_EQ(upd.Name(), "Hans");
    EXPECT_EQ(upd.QTH(), "");

    // Copies go between call-data objects only.
    TdbCall hg(eCallHG, eTreiberSQLite, eDBFlushNein);
    upd.SetCall("DL5UPD");
    // The copy is also stored, as the find on the next line shows.
    EXPECT_TRUE(hg.copyFrom(&upd, eDBcopyAdd, true));
    ASSERT_TRUE(hg.FindeCall("DL5UPD"));
    EXPECT_EQ(hg.Name(), "Hans");
    // The receiving object reads Bonn: the copy carries the block as it is, including the field
    // that the source's own getter holds back.
    EXPECT_EQ(hg.QTH(), "Bonn");

    TdbCall cb(eCallCB, eTreiberSQLite, eDBFlushNein);
    cb.SetCall("DL6CB");
    const CallDat vorher = hg.neuRecHG;
    EXPECT_FALSE(hg.copyFrom(&cb, eDBcopyPrim, false));
    EXPECT_FALSE(hg.copyFrom(nullptr, eDBcopyPrim, false));
    // A refused copy must not touch the edit record of the target, not even partly.
    EXPECT_EQ(std::memcmp(&vorher, &hg.neuRecHG, sizeof vorher), 0);
    EXPECT_EQ(hg.UsedRecs(), 1);
}

} // namespace

namespace {

// Counts the indexes of VO6CALL as text, since rows come back as strings. Those SQLite makes
// itself have no SQL text in sqlite_master and are left out.
std::string anzahlIndexe() {
    const auto z = CallbookTest::zeilen(
        eTreiberTabDaten, "SELECT count(*) FROM sqlite_master WHERE type='index' AND tbl_name='VO6CALL' AND sql IS NOT NULL");
    return z.empty() ? "" : z.front();
}

// While an empty table is filled, 18 of its 19 indexes are dropped and built again when the phase
// ends, so the adds do not have to maintain them.
TEST_F(CallAccess, AFirstFillBuildsTheOtherIndexesAtTheEndOfItsBulkPhase) {
    TdbCall c(eCallHG, eTreiberSQLite, eDBFlushNein);
    EXPECT_EQ(anzahlIndexe(), "19");
    EXPECT_TRUE(c.StartCache(true));
    EXPECT_EQ(anzahlIndexe(), "1");  // the call index stays for the lookups of the phase
    for (const char* call : {"DL3CCC", "DL1AAA", "DL2BBB"}) {
        EXPECT_FALSE(c.FindeCall(call));
        c.Clear();
        c.SetCall(call);
        // Makes the DOK values X3, X1 and X2 in the order of adding. The walk by DOK can then
        // start at DL1AAA only if the rebuilt index covers all the rows.
        c.SetDOK(std::string("X") + call[2]);
        ASSERT_TRUE(c.Add(eDBAddFastChecked));
    }
    ASSERT_TRUE(c.EndCache(true));
    EXPECT_EQ(anzahlIndexe(), "19");
    ASSERT_TRUE(c.Erste(7, eDBLimitCache));  // walk by DOK
    EXPECT_EQ(c.Call(), "DL1AAA");
    EXPECT_EQ(c.UsedRecs(), 3);

    // A phase on a table that holds entries keeps every index up to date.
    EXPECT_TRUE(c.StartCache(true));
    EXPECT_EQ(anzahlIndexe(), "19");
    ASSERT_TRUE(c.EndCache(true));
}

// The birth-date index is among those dropped for a first fill, so a search that needs it brings
// all of them back in the middle of the phase, and adding goes on afterwards.
TEST_F(CallAccess, ASearchOnAnotherKeyInsideTheFirstFillBuildsTheIndexesFirst) {
    {
        TdbCall c(eCallHG, eTreiberSQLite, eDBFlushNein);
        EXPECT_TRUE(c.StartCache(true));
        c.Clear();
        c.SetCall("DL1AAA");
        c.SetGebDatum("12.03.1970");
        ASSERT_TRUE(c.Add(eDBAddFastChecked));
        EXPECT_TRUE(c.SearchGebDatum("0312", eDBLimit1, eDBSearchAlle));
        EXPECT_EQ(anzahlIndexe(), "19");
        c.Clear();
        c.SetCall("DL2BBB");
        ASSERT_TRUE(c.Add(eDBAddFastChecked));
        // Freed inside its phase: the phase was never ended, so none of it is stored,
        // and the table keeps its indexes.
        EXPECT_TRUE(c.StartCache(true));
        // The table now holds entries, so another start drops nothing.
        EXPECT_EQ(anzahlIndexe(), "19");
    }
    EXPECT_EQ(anzahlIndexe(), "19");
    TdbCall c(eCallHG, eTreiberSQLite, eDBFlushNein);
    // Both entries are gone, because EndCache never ran for them.
    EXPECT_EQ(c.UsedRecs(), 0);
}

// The finds run on slot 0, changes on slot 1 and adds on slot 2. A change must still land on the
// row found through a different slot.
TEST_F(CallAccess, TheUpdateLooksUpChangesAndAddsOnQuerySlotsOfTheirOwn) {
    TdbCall c(eCallHG, eTreiberSQLite, eDBFlushNein);
    ASSERT_TRUE(neu(c, "DL1AAA"));
    ASSERT_TRUE(neu(c, "DL2BBB"));
    TSqLiteDriver* drv = c.getDB()->SqLiteTreiber;
    drv->InitQuery(1);
    drv->InitQuery(2);
    EXPECT_TRUE(c.StartCache(true));
    // This list leads to a change, an add, another change, and a change of the entry just added.
    const std::vector<std::pair<std::string, std::string>> zeilenListe = {
        {"DL2BBB", "Bernd"}, {"DL3CCC", "Carla"}, {"DL1AAA", "Anna"}, {"DL3CCC", "Carola"}};
    for (const auto& [call, name] : zeilenListe) {
        if (c.FindeCall(call)) {
            c.SetName(name);
            // Switched only after the find, which has to run on slot 0.
            drv->aktFDQuery = 1;
            EXPECT_TRUE(c.Change(eDBChangeFastChecked)) << call;
        } else {
            c.Clear();
            c.SetCall(call);
            c.SetName(name);
            drv->aktFDQuery = 2;
            EXPECT_TRUE(c.Add(eDBAddFastChecked)) << call;
        }
        // Back to slot 0 before the next find, on either path.
        drv->aktFDQuery = 0;
    }
    ASSERT_TRUE(c.EndCache(true));
    // Row order and sizes show that the changes were made in place: 29 for Anna, 30 for Bernd, and
    // 31 for Carola, who replaced Carla.
    EXPECT_EQ(zeilen(eTreiberTabDaten, "SELECT Call, RecSize FROM VO6CALL ORDER BY hrowID"),
              (std::vector<std::string>{"DL1AAA|29", "DL2BBB|30", "DL3CCC|31"}));
}

} // namespace
