/*
 * Checks how contest records are turned into byte images and table columns and back. SatzAlsRec
 * and SatzAusRec copy a whole record to and from its image, while SpaltenSchreiben derives named
 * column values from it. A table row carries both: the image in the column Rec, which the caller
 * adds, and the derived columns beside it. Reading goes the other way round, first the image and
 * then SpaltenLesen, which corrects the record from the columns. Table names, record sizes and key
 * lists are compared with fixed values, since existing tables depend on them.
 */
#include "base/dates.h"
#include "contest/contestcolumns.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

namespace {

// Fills every byte of the record, gaps between fields included. The pattern runs 3, 10, 17 and so
// on modulo 256; as 7 is odd, it repeats after 256 bytes at the earliest, so a shifted or lost
// byte shows up. T must be a plain record that can be written bytewise.
template <class T>
T musterSatz() {
    T satz;
    auto* p = reinterpret_cast<unsigned char*>(&satz);
    for (std::size_t i = 0; i < sizeof(T); ++i) p[i] = static_cast<unsigned char>(i * 7 + 3);
    return satz;
}

template <class T>
void pruefeRundreise() {
    const T original = musterSatz<T>();
    const std::string rec = SatzAlsRec(original);
    ASSERT_EQ(rec.size(), sizeof(T));
    T gelesen{};
    ASSERT_TRUE(SatzAusRec(rec, gelesen));
    // Compares raw memory, so a byte that belongs to no named field has to survive as well.
    EXPECT_EQ(std::memcmp(&gelesen, &original, sizeof(T)), 0);

    // One byte short: an error, and nothing of the image is taken.
    T unberuehrt{};
    EXPECT_FALSE(SatzAusRec(std::string_view(rec).substr(0, sizeof(T) - 1), unberuehrt));
    const T leer{};
    EXPECT_EQ(std::memcmp(&unberuehrt, &leer, sizeof(T)), 0);
    // An image without a single byte is refused in the same way.
    EXPECT_FALSE(SatzAusRec(std::string_view(), unberuehrt));
}

TEST(ContestRecords, EveryRecordRoundTripsByteExactAndRefusesAShortImage) {
    // A failed ASSERT ends the check of that one type; the other records are still tested.
    pruefeRundreise<TContestKopf>();
    pruefeRundreise<TContestKopfZus>();
    pruefeRundreise<TContLog>();
    pruefeRundreise<TContLog99>();
}

TEST(ContestRecords, FieldsLandOnTheirStoredBytes) {
    // The values are set by field name and looked up by byte offset. Moving or resizing a field
    // would make images already stored read wrongly, and this test would notice.
    TContLog q{};
    q.CALL = "DL1ABC";
    q.km = 0x01020304;
    q.istdoppelt = 1;
    const std::string rec = SatzAlsRec(q);
    // Texts are stored with a length byte in front: offset 8 holds 6 and the characters follow
    // from offset 9.
    EXPECT_EQ(rec[8], 6);
    EXPECT_EQ(rec.substr(9, 6), "DL1ABC");
    EXPECT_EQ(static_cast<unsigned char>(rec[66]), 0x04); // little-endian
    EXPECT_EQ(static_cast<unsigned char>(rec[69]), 0x01);
    EXPECT_EQ(rec[215], 1);

    TContestKopf k{};
    k.typ = 'j';
    k.NutzeZus = 1;
    const std::string kopf = SatzAlsRec(k);
    EXPECT_EQ(kopf[191], 'j');
    EXPECT_EQ(kopf[369], 1);
}

TEST(ContestTables, TableNamesByKindAndLogbookNumber) {
    EXPECT_EQ(ContestTabellenName(enumContest::eContestKopf, 0), "VOKK");
    EXPECT_EQ(ContestTabellenName(enumContest::eContestKopfZus, 0), "VOKZ");
    // The number is filled up with zeros to four digits. eContestQSO and eContestQSO2 share the
    // prefix VOLK, so the same number leads both to the same table; the temporary table ignores
    // the number.
    EXPECT_EQ(ContestTabellenName(enumContest::eContestQSO, 7), "VOLK0007");
    EXPECT_EQ(ContestTabellenName(enumContest::eContestQSO2, 123), "VOLK0123");
    EXPECT_EQ(ContestTabellenName(enumContest::eContestQSO, 9999), "VOLK9999");
    EXPECT_EQ(ContestTabellenName(enumContest::eContestQSOTemp, 5), "VOLKTEMP");
    EXPECT_EQ(ContestTabellenName(enumContest::eContestQSO99, 5), "KESK0005");
    // Numbers beyond four digits keep every digit, so logbooks 10000 and 1000 differ.
    EXPECT_EQ(ContestTabellenName(enumContest::eContestQSO, 10000), "VOLK10000");
    EXPECT_NE(ContestTabellenName(enumContest::eContestQSO, 10000), ContestTabellenName(enumContest::eContestQSO, 1000));
    // A negative number has no table, and the empty name says so.
    EXPECT_EQ(ContestTabellenName(enumContest::eContestQSO, -1), "");
}

TEST(ContestTables, RecordSizesAndKeyLists) {
    EXPECT_EQ(ContestSatzGroesse(enumContest::eContestKopf), 379u);
    EXPECT_EQ(ContestSatzGroesse(enumContest::eContestKopfZus), 11608u);
    EXPECT_EQ(ContestSatzGroesse(enumContest::eContestQSOTemp), 216u);
    EXPECT_EQ(ContestSatzGroesse(enumContest::eContestQSO99), 215u);

    EXPECT_EQ(ContestKeys(enumContest::eContestKopf).size(), 5u);
    // The list counts from 0, so this is the third key. The order matters to whoever picks a key
    // by its number.
    EXPECT_EQ(ContestKeys(enumContest::eContestKopf)[2].spalten, "Nummer AUTOKEY");
    EXPECT_FALSE(ContestKeys(enumContest::eContestKopf)[2].duplikate);
    EXPECT_EQ(ContestKeys(enumContest::eContestQSO).size(), 28u);
    EXPECT_EQ(ContestKeys(enumContest::eContestQSO)[3].spalten, "Nummer AUTOKEY");
    EXPECT_EQ(ContestKeys(enumContest::eContestQSO)[23].spalten, "Mode,ModeNr DESC");
    EXPECT_EQ(ContestKeys(enumContest::eContestQSO99).size(), 18u);
    EXPECT_EQ(ContestKeys(enumContest::eContestQSOTemp).size(), 1u);
    EXPECT_EQ(ContestKeys(enumContest::eContestKopfZus)[0].spalten, "Nummer");
}

// The column names of a kind's list, without "Rec".
std::set<std::string> listenSpalten(enumContest was) {
    std::set<std::string> namen;
    // An entry has the form name:type:, so the name is what stands before the first colon. Rec is
    // left out because SpaltenSchreiben does not write it.
    for (std::string_view s : ContestSpalten(was)) {
        const std::string name(s.substr(0, s.find(':')));
        if (name != "Rec") namen.insert(name);
    }
    return namen;
}

// An empty record is enough, since every column must be written even when its value is empty.
template <class T>
std::set<std::string> geschriebeneSpalten(const T& satz) {
    TSpaltenWerte w;
    SpaltenSchreiben(satz, w);
    std::set<std::string> namen;
    for (const auto& v : w.werte()) namen.insert(v.name);
    return namen;
}

TEST(ContestColumns, EveryDerivedColumnOfTheListIsWrittenAndNoOther) {
    // Comparing sets catches both a listed column that nobody fills and a written one that the
    // table lacks.
    EXPECT_EQ(geschriebeneSpalten(TContLog{}), listenSpalten(enumContest::eContestQSO));
    EXPECT_EQ(geschriebeneSpalten(TContLog99{}), listenSpalten(enumContest::eContestQSO99));
    EXPECT_EQ(geschriebeneSpalten(TContestKopf{}), listenSpalten(enumContest::eContestKopf));
    EXPECT_EQ(geschriebeneSpalten(TContestKopfZus{}), listenSpalten(enumContest::eContestKopfZus));
    EXPECT_EQ(ContestSpalten(enumContest::eContestQSO).back(), "Rec:BLOB:");
    EXPECT_EQ(ContestSpalten(enumContest::eContestQSO99).back(), "Rec:BLOB:");
}

TEST(ContestColumns, HeaderColumnsAndTheKindOfAHeaderWithoutKind) {
    struct Fall {
        char typ;
        std::int32_t nummer;
        const char* erwartet;
    };
    // A header with a number but no kind is written as kind 0, while one without a number keeps
    // the empty kind. A kind that is set passes unchanged, whatever the number.
    for (const Fall& f : {Fall{'\0', 5, "0"}, Fall{'j', 5, "j"}, Fall{'\0', 0, ""}, Fall{'0', 0, "0"}}) {
        TContestKopf k{};
        k.typ = f.typ;
        k.Nummer = f.nummer;
        TSpaltenWerte w;
        SpaltenSchreiben(k, w);
        EXPECT_EQ(w.getWert("Typ"), f.erwartet) << "typ " << int(f.typ) << " Nummer " << f.nummer;
    }

    TContestKopf k{};
    k.Nummer = 12;
    // The header's date goes into its column as the plain day number, unlike the QSO's DatumS,
    // which is written as a readable date.
    k.DatumVon = 150000;
    k._InArbeit = 200;
    k.Name = "Sprint 2012";
    TSpaltenWerte w;
    SpaltenSchreiben(k, w);
    EXPECT_EQ(w.getWert("Nummer"), "12");
    EXPECT_EQ(w.getWert("DatumVon"), "150000");
    EXPECT_EQ(w.getWert("_InArbeit"), "200");
    EXPECT_EQ(w.getWert("Name"), "Sprint 2012");
}

TEST(ContestColumns, QSOColumnsFromTheRecord) {
    TContLog q{};
    q.Nummer = 42;
    q.Datum = ToDates::DMYtoDate(12, 8, 2012);
    // 47109 seconds since midnight; ZeitS shows hours and minutes and drops the 9 seconds.
    q.Zeit = 13 * 3600 + 5 * 60 + 9;
    q.CALL = "DL1ABC/P";
    q.LOC = "JO62MM";
    q.Mode = "FSK441";
    q.DOK1 = "ABCDEF";
    q.DOK2 = "GH";
    q.Bandcode = 'k';
    q.selektiert = 1;
    // The largest 16-bit value must not turn into -1, while the band number below has to keep its
    // sign.
    q.modenr = 65535;
    q.wagBandNr = -3;
    q.RSTs = "RSTS";
    q.RSTr = "RSTR";
    q._wrstr = "599";
    TSpaltenWerte w;
    SpaltenSchreiben(q, w);
    EXPECT_EQ(w.getWert("Nummer"), "42");
    EXPECT_EQ(w.getWert("DatumS"), "2012-08-12");
    EXPECT_EQ(w.getWert("ZeitS"), "13:05");
    EXPECT_EQ(w.getWert("Call"), "DL1ABC/P");
    EXPECT_EQ(w.getWert("Loc"), "JO62MM");
    EXPECT_EQ(w.getWert("Mode"), "FSK441");
    // One column joins both DOK fields, here six characters and two.
    EXPECT_EQ(w.getWert("DOK"), "ABCDEFGH");
    EXPECT_EQ(w.getWert("Bandcode"), "k");
    // The unset district is a zero byte in the record and must become an empty text, not a text of
    // one zero character.
    EXPECT_EQ(w.getWert("District"), "");
    EXPECT_EQ(w.getWert("sel"), "1");
    EXPECT_EQ(w.getWert("ModeNr"), "65535");
    EXPECT_EQ(w.getWert("wagBandNr"), "-3");
    // The stored fields only, not the joined exchange texts.
    EXPECT_EQ(w.getWert("RSTs"), "RSTS");
    EXPECT_EQ(w.getWert("RSTr"), "RSTR");

    // Any value but 1 was never meant by the first check, so 2 is tried as well and gives a blank.
    // Writing into the same w again replaces the earlier value.
    q.selektiert = 2;
    SpaltenSchreiben(q, w);
    EXPECT_EQ(w.getWert("sel"), " ");
}

TEST(ContestColumns, TheSDLetterIsTheDistrictOrElseAVisibleSpecialDOKMark) {
    struct Fall {
        char district, sdok;
        const char* sd;
    };
    // The district wins whenever it is set: A with X gives A. The other mark steps in when the
    // district is zero, and a blank or zero mark leaves the column empty.
    for (const Fall& f : {Fall{'\0', 'X', "X"}, Fall{'A', 'X', "A"}, Fall{'A', '\0', "A"}, Fall{'\0', ' ', ""},
                          Fall{'\0', '\0', ""}}) {
        TContLog q{};
        q.District = f.district;
        q.SDOK = f.sdok;
        TSpaltenWerte w;
        SpaltenSchreiben(q, w);
        EXPECT_EQ(w.getWert("SD"), f.sd) << int(f.district) << "/" << int(f.sdok);
    }
}

TEST(ContestColumns, ImportedLogsWriteTheirZoneIntoTheStateColumn) {
    TContLog99 q{};
    q.WAZ = "14";
    q.CALL = "OK1XYZ";
    TSpaltenWerte w;
    SpaltenSchreiben(q, w);
    EXPECT_EQ(w.getWert("WAZ_USStaat"), "14");
    EXPECT_EQ(w.getWert("Call"), "OK1XYZ");
    // The imported log has no such column, so it must be missing altogether, not present and
    // empty.
    EXPECT_FALSE(w.hat("DatumS"));
}

TEST(ContestColumns, ReadingTakesTheNumberAndADateMissingFromTheRecord) {
    const int tag = ToDates::DMYtoDate(12, 8, 2012);
    struct Fall {
        std::int32_t datum;
        const char* datumS;
        std::int32_t erwartet;
    };
    // The date column fills in for a record date of 0 and never replaces another one: 500 stays
    // 500. A text that is no date leaves the 0.
    for (const Fall& f : {Fall{0, "2012-08-12", tag}, Fall{0, "", 0}, Fall{0, "kein Datum", 0},
                          Fall{500, "2012-08-12", 500}}) {
        TContLog q{};
        q.Datum = f.datum;
        q.Nummer = 1;
        TSpaltenWerte w;
        w.SetWert("Nummer", "77");
        w.SetWert("DatumS", f.datumS);
        SpaltenLesen(q, w);
        EXPECT_EQ(q.Datum, f.erwartet) << f.datumS;
        // The number follows the opposite rule: a readable column replaces the record's 1.
        EXPECT_EQ(q.Nummer, 77);
    }

    // An unreadable or missing number keeps the record's own.
    TContestKopf k{};
    k.Nummer = 9;
    TSpaltenWerte kaputt;
    kaputt.SetWert("Nummer", "neun");
    SpaltenLesen(k, kaputt);
    EXPECT_EQ(k.Nummer, 9);
    SpaltenLesen(k, TSpaltenWerte{});
    EXPECT_EQ(k.Nummer, 9);

    TContestKopfZus z{};
    TSpaltenWerte nr;
    nr.SetWert("Nummer", "3");
    SpaltenLesen(z, nr);
    EXPECT_EQ(z.Nummer, 3);
}

TEST(ContestColumns, WritingARowAndReadingItBackGivesTheSameQSO) {
    TContLog q{};
    q.Nummer = 17;
    q.Datum = ToDates::DMYtoDate(13, 8, 2012);
    q.CALL = "O'NEIL%";
    q.km = 1234;
    TSpaltenWerte w;
    SpaltenSchreiben(q, w);
    // SpaltenSchreiben leaves the image out, so it is added here as a caller storing the row has
    // to do.
    w.SetWert("Rec", SatzAlsRec(q));

    TContLog gelesen{};
    ASSERT_TRUE(SatzAusRec(w.getWert("Rec"), gelesen));
    // Must come after SatzAusRec, which overwrites the whole record and would undo what the
    // columns set. Number and date agree with the image here, so no byte may change.
    SpaltenLesen(gelesen, w);
    EXPECT_EQ(std::memcmp(&gelesen, &q, sizeof q), 0);
    EXPECT_EQ(w.getWert("Call"), "O'NEIL%"); // texts go into their columns unchanged
}

} // namespace
