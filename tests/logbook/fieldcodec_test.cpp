// One QSO field as text in every layout: the derived values of the packed layout, the
// delimited, fixed-width and import rows of foreign layouts, the older fixed record and
// the QSL marks.
#include "qso_fixture.h"

#include "base/dates.h"
#include "store/setups.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

using namespace qsotest;

namespace {

// Reads by the position in the row, where get in the tests below takes a field code. The empty
// braces pass no format, and the date flag and date value that the call also delivers are dropped,
// because these tests compare the text alone.
std::string prim(const TProjektSicht& p, TQSOHalter& q, int pos) {
    bool d = false;
    std::int32_t dw = 0;
    return LogbuchGetFeldPrim(&p, &q, pos, {}, eLbLog, d, dw);
}

// A row of layout 2 or 3: its length byte, then the line.
void zeile(TQSOHalter& q, const std::string& z) {
    // One byte holds the length, so a line may have at most 255 characters here. LBLaenge counts
    // that byte too: "A;B;C" gives LB[0] = 5 and LBLaenge = 6.
    q.rec().LB[0] = static_cast<std::uint8_t>(z.size());
    std::memcpy(q.rec().LB + 1, z.data(), z.size());
    q.rec().LBLaenge = static_cast<std::int32_t>(z.size() + 1);
}

} // namespace

// Codes 14, 15, 17, 28 and 59 are not set before they are read, so their values have to be
// derived: the band "20 m" from the frequency 14,025, the short time 28 from the time under 44,
// and 59 from the record number autore.
TEST(FieldCodec, PackedQsoReadsInTheUsersForms) {
    const TProjektSicht p = standard();
    TQSOHalter q;
    q.rec().autore = 42;
    set(p, q, 1, "13.04.2021");
    set(p, q, 2, "DL1ABC");
    set(p, q, 16, "CW");
    set(p, q, 18, "14,025");
    set(p, q, 44, "09:30:00");
    set(p, q, 37, "10:15:00");
    set(p, q, 68, "123");
    struct Fall {
        int code;
        const char* erwartet;
    };
    // Numbers come back right-aligned to six places, as in "   123" and "    42". Code 40 has
    // neither a stored value nor a source and reads empty.
    const Fall faelle[] = {
        {1, "2021-04-13"}, {2, "DL1ABC"},  {14, "a"},      {15, "e"},      {17, "20 m"},    {16, "CW"},
        {28, "09:30"},     {44, "09:30:00"}, {37, "10:15"}, {68, "   123"}, {59, "    42"}, {40, ""},
    };
    for (const Fall& f : faelle) EXPECT_EQ(get(p, q, f.code), f.erwartet) << f.code;
}

// Each row stores a text under one code and reads it under the same or another one. A time of
// midnight and a distance of 0 read as empty, "1234" gets its colon but no seconds, and a distance
// of seven digits is wider than the six places and still comes back uncut.
TEST(FieldCodec, ShortTimeDistanceAndStoredTimeForms) {
    const TProjektSicht p = standard();
    struct Fall {
        int code;
        const char* gespeichert;
        int lesen;
        const char* erwartet;
    };
    const Fall faelle[] = {
        {44, "9:30", 28, "09:30"},    {44, "9:30:00", 28, "09:30"}, {44, "00:00:00", 28, ""},
        {44, "1234", 44, "12:34"},    {68, "0", 68, ""},            {68, "1234567", 68, "1234567"},
        {37, "00:00", 37, ""},
    };
    for (const Fall& f : faelle) {
        // A new record for each row, so that a time stored by one case can't answer for the next.
        TQSOHalter q;
        set(p, q, f.code, f.gespeichert);
        EXPECT_EQ(get(p, q, f.lesen), f.erwartet) << f.gespeichert << " read as " << f.lesen;
    }
}

// Code 18 is part of the layout but is not set, so a read has to fall back on the band stored
// under 17.
TEST(FieldCodec, FrequencyFromTheBandWhenNoneIsStored) {
    const TProjektSicht p = gepackt({2, 16, 17, 18});
    TQSOHalter q;
    set(p, q, 17, "20m");
    set(p, q, 16, "CW");
    const std::string f = get(p, q, 18);
    EXPECT_EQ(f, "14") << "the standard frequency of 20 m";
}

// Layouts 2 and 7 differ on a line that ends with the delimiter: for "A;B;" position 3 repeats "B"
// in layout 2 but is empty in layout 7. A position past the last item, such as 4 in "A;B;C", is
// empty in both.
TEST(FieldCodec, DelimitedLines) {
    struct Fall {
        std::uint8_t layout;
        const char* zeile;
        int pos;
        const char* erwartet;
    };
    const Fall faelle[] = {
        {2, "A;B;C", 2, "B"}, {2, "A;B;C", 4, ""}, {2, "A;B;", 3, "B"},
        {7, "A;B;C", 2, "B"}, {7, "A;B;C", 4, ""}, {7, "A;B;", 3, ""},
    };
    for (const Fall& f : faelle) {
        const TProjektSicht p = fremd(f.layout, {});
        TQSOHalter q;
        // Layout 2 expects the length byte in front of the line. Layout 7 starts with the text at
        // LB[0] and takes its end from LBLaenge, so the two have to be filled differently.
        if (f.layout == 2) {
            zeile(q, f.zeile);
        } else {
            std::memcpy(q.rec().LB, f.zeile, std::strlen(f.zeile));
            q.rec().LBLaenge = static_cast<std::int32_t>(std::strlen(f.zeile));
        }
        EXPECT_EQ(prim(p, q, f.pos), f.erwartet) << int(f.layout) << " " << f.zeile << " @" << f.pos;
        // Delimited rows can be read but not written: the call reports false for both layouts.
        EXPECT_FALSE(LogbuchSetFeld(&p, &q, f.pos, "X", eLbLog));
    }
}

// Columns follow each other without delimiters, so the place of one depends on the widths of those
// before it: 8 + 8 + 4 gives a row of 20 characters.
TEST(FieldCodec, FixedWidthColumnsReadAndWrite) {
    const TProjektSicht p = fremd(1, {{"CALL", 'C', 8, ""}, {"QSO_DATE", 'D', 8, ""}, {"MODE", 'C', 4, ""}});
    TQSOHalter q;
    LogbuchSetFeld(&p, &q, 1, "DL1ABC", eLbLog);
    LogbuchSetFeld(&p, &q, 2, "2021-04-13", eLbLog);
    LogbuchSetFeld(&p, &q, 3, "RTTYX", eLbLog);
    // The columns begin at LB[1], not LB[0]. The call is filled with blanks to 8, the date loses
    // its hyphens, and "RTTYX" is cut to the four places of its column instead of running over.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(q.rec().LB + 1), 20), "DL1ABC  20210413RTTY");
    EXPECT_EQ(prim(p, q, 1), "DL1ABC");
    EXPECT_EQ(prim(p, q, 2), "2021-04-13");

    // A line of layout 3 holds the same columns.
    const TProjektSicht p3 = fremd(3, {{"CALL", 'C', 6, ""}, {"MODE", 'C', 4, ""}});
    TQSOHalter q3;
    zeile(q3, "DL1ABCCW  ");
    // The second column starts after the six characters of the first, and its trailing blanks are
    // removed on reading. Position 3 has no column and gives an empty text.
    EXPECT_EQ(prim(p3, q3, 2), "CW");
    EXPECT_EQ(prim(p3, q3, 3), "");
}

// Forty columns of 250 bytes need more room than LB has. Counting from LB[1], column 31 covers
// bytes 7501 to 7750 and still fits, while column 32 would cover 7751 to 8000.
TEST(FieldCodec, ColumnsPastTheBlockAreNeitherReadNorWritten) {
    std::vector<Spalte> breit(40, Spalte{"X", 'C', 250, ""});
    const TProjektSicht p = fremd(1, breit);
    TQSOHalter q;
    std::memset(q.rec().LB, 'z', sizeof(q.rec().LB));
    // A copy of the whole record, so that the comparison below also notices a changed LBLaenge or
    // a byte written next to the block.
    const auto vorher = std::make_unique<TLogbuchVl>(q.rec());
    EXPECT_EQ(prim(p, q, 32), "") << "column 32 would end one byte past the block";
    LogbuchSetFeld(&p, &q, 32, "abc", eLbLog);
    // Position 53 lies beyond the forty columns as well as beyond the block.
    LogbuchSetFeld(&p, &q, 53, "abc", eLbLog);
    EXPECT_EQ(std::memcmp(vorher.get(), &q.rec(), sizeof(TLogbuchVl)), 0);
    EXPECT_EQ(prim(p, q, 31), std::string(250, 'z'));

    // Import items whose lengths run past the block end the row there.
    const TProjektSicht imp = fremd(6, {});
    TQSOHalter qi;
    // Each length byte now says 255, so an item takes 256 bytes. Thirty-one items end at 7936; the
    // next would run to 8192, past the 8000 used bytes, so item 31 is the last one that can be
    // read.
    std::memset(qi.rec().LB, 0xFF, sizeof(qi.rec().LB));
    qi.rec().LBLaenge = 8000;
    EXPECT_EQ(prim(imp, qi, 40), "");
    EXPECT_EQ(prim(imp, qi, 31).size(), 255u);
}

// One field can be spread over several foreign columns: prefix, call and suffix are joined with
// slashes, and hour and minute become one time, each filled up to two digits.
TEST(FieldCodec, ForeignCallDxccAndTimeColumns) {
    const TProjektSicht p = fremd(7, {{"CALLPREFIX", 'C', 5, ""},
                                      {"CALL", 'C', 10, ""},
                                      {"SUFFIX", 'C', 3, ""},
                                      {"DXCC", 'C', 3, ""},
                                      {"TIME_ON_H", 'C', 2, ""},
                                      {"TIME_ON_M", 'C', 2, ""}});
    auto ll = std::make_unique<TLLogbuch>(p.LL());
    // These two numbers tell which column holds the call and which the DXCC number. They are set
    // on a copy of the layout, from which a second project view is then built.
    ll->RufZNr = 2;
    ll->DXCCNr = 4;
    const TProjektSicht pp(eProjectProject, 2, "Fremd", "", *ll, nullptr, 0);
    TQSOHalter q;
    const std::string z = "EA8;DL1ABC;P;230;9;5";
    std::memcpy(q.rec().LB, z.data(), z.size());
    q.rec().LBLaenge = static_cast<std::int32_t>(z.size());
    EXPECT_EQ(get(pp, q, 2), "EA8/DL1ABC/P");
    // The stored number 230 decides the country, not the text of the call, which begins with EA8.
    EXPECT_EQ(get(pp, q, 3), "DL");
    EXPECT_EQ(get(pp, q, 44), "09:05:00");
    EXPECT_EQ(get(pp, q, 28), "09:05");
}

// An item is a length byte followed by its text. How many items a row keeps depends on the
// project: two for "Ordner", fifty for "Sammlung".
TEST(FieldCodec, ImportRowsKeepTheItemsOfTheirProject) {
    const TProjektSicht p = fremd(6, {}, ';', "Ordner");
    TQSOHalter q;
    EXPECT_TRUE(LogbuchSetFeld(&p, &q, 1, "eins", eLbLog));
    EXPECT_TRUE(LogbuchSetFeld(&p, &q, 2, "zwei", eLbLog));
    // The third write reports true although this project's row keeps two items; the block below
    // shows that nothing was added. A caller can't take true as proof that the text was stored.
    EXPECT_TRUE(LogbuchSetFeld(&p, &q, 3, "drei", eLbLog));
    // The length byte stands in a literal of its own because "\x04eins" would take the e as a
    // further hex digit.
    EXPECT_EQ(block(q.rec()), std::string("\x04") + "eins" + "\x04" + "zwei");
    EXPECT_EQ(prim(p, q, 2), "zwei");
    EXPECT_EQ(prim(p, q, 3), "");
    // Position 51 is past the fifty items a row can have and is refused, unlike position 3 above.
    EXPECT_FALSE(LogbuchSetFeld(&p, &q, 51, "x", eLbLog));

    const TProjektSicht alle = fremd(6, {}, ';', "Sammlung");
    TQSOHalter q2;
    EXPECT_TRUE(LogbuchSetFeld(&alle, &q2, 3, "drei", eLbLog));
    // Fifty length bytes plus the four letters of "drei"; an empty item still costs its length
    // byte.
    EXPECT_EQ(q2.rec().LBLaenge, 50 + 4) << "fifty items, two empty before it";
    EXPECT_EQ(prim(alle, q2, 3), "drei");
}

// A stored import row read through a layout that names 52 positions: a row has 50
// items, so positions 51 and 52 answer empty instead of reading past them. The row is a
// found input: two bytes, the used length (little-endian), then the block.
TEST(FieldCodec, ImportPositionsPastTheRowsItemsReadEmpty) {
    const auto datei = std::filesystem::path(ZV_LOGBOOK_DATA) / "import-row-short.bin";
    std::ifstream f(datei, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    // Stops the test before the bytes are indexed if the file is absent or has another size. The
    // 26 bytes are two, the two of the length, and a block of 22: items of 5, 5, 5 and 7 bytes
    // with their length bytes.
    ASSERT_EQ(bytes.size(), 26u) << datei;
    TQSOHalter q;
    // The casts to unsigned char keep a byte of 0x80 or more from being sign-extended into the
    // length.
    q.rec().LBLaenge = static_cast<unsigned char>(bytes[2]) | static_cast<unsigned char>(bytes[3]) << 8;
    std::memcpy(q.rec().LB, bytes.data() + 4, bytes.size() - 4);
    auto ll = std::make_unique<TLLogbuch>(fremd(6, {}).LL());
    // The layout claims two positions more than a row has items, so the reader can't rely on
    // LBIndexe as its limit.
    ll->LBIndexe = 52;
    const TProjektSicht p(eProjectProject, 2, "Fremd", "", *ll, nullptr, 0);
    const char* const erwartet[] = {"eins", "zwei", "drei", "DL1ABC"};
    for (int i = 1; i <= 52; ++i) EXPECT_EQ(prim(p, q, i), i <= 4 ? erwartet[i - 1] : "") << "position " << i;
    EXPECT_FALSE(LogbuchSetFeld(&p, &q, 51, "x", eLbLog));
}

// Layout 5 together with this program name selects the fixed record, whose fields are typed
// members instead of bytes in LB. The writes below go by position in that record, the read at the
// end by field code.
TEST(FieldCodec, OlderFixedRecord) {
    auto ll = std::make_unique<TLLogbuch>();
    ll->DateiTyp = 5;
    ll->Logbuchprogramm = "VEZARAZIZUDI";
    const TProjektSicht p(eProjectProject, 3, "Alt", "", *ll, nullptr, 0);
    TQSOHalter q;
    EXPECT_TRUE(LogbuchSetFeld(&p, &q, 1, "DL1ABCDEFGHIJKLMNOPQ", eLbLog));
    // ksCall holds 14 characters; the rest of the 20 is cut off.
    EXPECT_EQ(q.recK2000().ksCall.str(), "DL1ABCDEFGHIJK");
    EXPECT_TRUE(LogbuchSetFeld(&p, &q, 2, "2021-04-13", eLbLog));
    EXPECT_EQ(q.recK2000().ksDatum, ToDates::DMYtoDate(13, 4, 2021));
    EXPECT_TRUE(LogbuchSetFeld(&p, &q, 3, "09:30", eLbLog));
    // The time is kept as seconds since midnight, here 34200, and is turned back into "09:30:00"
    // when code 44 is read.
    EXPECT_EQ(q.recK2000().ksUTCf, 9 * 3600 + 30 * 60);
    EXPECT_TRUE(LogbuchSetFeld(&p, &q, 22, "Jx", eLbLog));
    // A single letter is kept, so "Jx" leaves 'J'.
    EXPECT_EQ(q.recK2000().ksQSL_r, 'J');
    EXPECT_EQ(get(p, q, 44), "09:30:00");

    const TLogBuchK2000 vorher = q.recK2000();
    // 44 is a field code but no position of this record. The write has to fail and leave each byte
    // as it was.
    EXPECT_FALSE(LogbuchSetFeld(&p, &q, 44, "x", eLbLog));
    EXPECT_EQ(std::memcmp(&vorher, &q.recK2000(), sizeof vorher), 0);

    // Another program's layout 5 is not the older record.
    ll->Logbuchprogramm = "ANDERES";
    const TProjektSicht anders(eProjectProject, 3, "Alt", "", *ll, nullptr, 0);
    EXPECT_FALSE(LogbuchSetFeld(&anders, &q, 1, "DL2X", eLbLog));
    EXPECT_EQ(q.recK2000().ksCall.str(), "DL1ABCDEFGHIJK");
}

TEST(FieldCodec, QslMarks) {
    ToSetupQSL& qsl = *Setups().getQSL();
    // The QSL setup is shared by the whole program. It is copied here and put back at the end; the
    // checks between use EXPECT, which doesn't leave the test, so a failed one can't skip the
    // restoring.
    const ToSetupQSL alt = qsl;
    qsl.BestaetigtZeichen = "JL";
    qsl.QSLversenden[0] = 'R';
    qsl.QSLgesendet[0] = 'B';
    const TProjektSicht p = standard();
    TQSOHalter q;
    set(p, q, 12, "xL");
    set(p, q, 13, "B");
    // Without a wanted letter the field is searched for a confirming one. "xL" contains the L of
    // "JL", and the answer is 'J', not the letter found.
    EXPECT_EQ(LogbuchQSLZeichen(&p, &q, 12, eLbLog, '\0', nullptr), 'J');
    // With a wanted letter the answer is that letter if the field contains it, otherwise '\0', as
    // for 'Q' below.
    EXPECT_EQ(LogbuchQSLZeichen(&p, &q, 12, eLbLog, 'x', nullptr), 'x');
    EXPECT_EQ(LogbuchQSLZeichen(&p, &q, 12, eLbLog, 'Q', nullptr), '\0');
    EXPECT_EQ(LogbuchQSLZeichen(&p, &q, 13, eLbLog, '\0', nullptr), 'J');
    set(p, q, 12, "N");
    EXPECT_EQ(LogbuchQSLZeichen(&p, &q, 12, eLbLog, '\0', nullptr), '\0');
    qsl = alt;
}

// A null project is an accepted argument: reading gives an empty text, writing gives false, and
// the record keeps its length of 0.
TEST(FieldCodec, WithoutProjectNothingIsReadOrWritten) {
    TQSOHalter q;
    EXPECT_EQ(LogbuchGetFeld(nullptr, &q, 2, eLbLog), "");
    EXPECT_FALSE(LogbuchSetFeld(nullptr, &q, 2, "x", eLbLog));
    EXPECT_EQ(q.rec().LBLaenge, 0);
}

TEST(FieldCodec, SortKeySuffixAndAwardLists) {
    const TProjektSicht p = standard();
    TQSOHalter q;
    set(p, q, 2, "DL1ABC");
    set(p, q, 1, "13.04.2021");
    // The last argument asks for a sort key. A date alone isn't enough for the suffix; once the
    // time is set too, date and time follow the call after "::", so that QSOs with the same call
    // sort by when they were made.
    EXPECT_EQ(LogbuchGetFeld(&p, &q, 2, eLbLog, nullptr, nullptr, nullptr, true), "DL1ABC") << "no time: no suffix";
    set(p, q, 44, "09:30:00");
    EXPECT_EQ(LogbuchGetFeld(&p, &q, 2, eLbLog, nullptr, nullptr, nullptr, true),
              "DL1ABC::" + ToDates::DateToSortString(ToDates::DMYtoDate(13, 4, 2021), true) +
                  ToDates::TimeToSortString(9 * 3600 + 30 * 60, true));

    // An evaluation's status fields are read only for the award lists.
    auto r = std::make_unique<TAuswertung>();
    r->LL.DateiTyp = 9;
    // Makes the call the first entry of the evaluation's field list. Field 71 is not entered
    // there; whether it can be read depends on the list type passed with the call.
    r->LBFelder_50[0].Wert = 2;
    const TProjektSicht aw = TProjektSicht::ausAuswertung(*r);
    TQSOHalter qa;
    LogbuchSetFeld(&aw, &qa, 2, "DL1ABC", eLbFiBestaetigt);
    LogbuchSetFeld(&aw, &qa, 71, "2021-05-01", eLbFiBestaetigt);
    EXPECT_EQ(LogbuchGetFeld(&aw, &qa, 71, eLbFiBestaetigt), "2021-05-01");
    // The record still holds the date; the same read with eLbLog just doesn't deliver it.
    EXPECT_EQ(LogbuchGetFeld(&aw, &qa, 71, eLbLog), "");
}
