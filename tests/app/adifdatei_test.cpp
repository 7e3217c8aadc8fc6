// Reading ADIF files for the import (records, field names, values, encodings and broken
// files) and the import dialog's controller and model without a window.
#include "app/adifdatei.h"
#include "app/contestadifimport.h"
#include "support/seam_guard.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <map>
#include <stdexcept>

using zv::seams::MessageKind;

namespace {

using Namen = std::vector<std::string>;

// Everything up to EOH is header, so ADIF_VER and PROGRAMID must not turn up among the field
// names. The second record runs over two lines, which shows that only EOR ends a record.
TEST(AdifLesen, RecordsAfterTheHeaderWithEachFieldNameOnceInOrder) {
    const TAdifInhalt a = LeseAdifText("#ADIF from another logbook\r\n"
                                       "<ADIF_VER:5>3.1.4 <PROGRAMID:3>XYZ\r\n"
                                       "<EOH>\r\n"
                                       "<call:5>ZZ1AA <QSO_DATE:8>20210501 <FREQ:7:N>144.300 <EOR>\r\n"
                                       "\r\n"
                                       "<CALL:5>ZZ2BB <MODE:2>CW\r\n"
                                       "<NAME:4>Hans <QSO_DATE:8>20210502 <EOR>\r\n");
    ASSERT_EQ(a.saetze.size(), 2u);
    // The order is that of first appearance: CALL, QSO_DATE and FREQ come from the first record,
    // MODE and NAME are added by the second. Names are compared in upper case, so "call" and
    // "CALL" are one entry.
    EXPECT_EQ(a.feldnamen, (Namen{"CALL", "QSO_DATE", "FREQ", "MODE", "NAME"}));
    EXPECT_EQ(AdifWert(a.saetze[0], "FREQ"), "144.300");
    EXPECT_EQ(AdifWert(a.saetze[1], "CALL"), "ZZ2BB");
    // Values are stored in upper case as well, hence HANS for the file's Hans.
    EXPECT_EQ(AdifWert(a.saetze[1], "NAME"), "HANS");
    EXPECT_EQ(AdifWert(a.saetze[1], "QSO_DATE"), "20210502");
    // A field the record lacks reads as an empty text, the same answer as for a field of length
    // zero.
    EXPECT_EQ(AdifWert(a.saetze[1], "FREQ"), "");
    EXPECT_FALSE(a.letzterOhneEOR);
}

// Each row pairs a text with the CALL values of the records it must yield, in file order, and with
// the flag for an unfinished last record.
TEST(AdifLesen, RecordStructureWhereverTheTagsStand) {
    struct Fall {
        const char* name;
        std::string text;
        std::vector<std::string> calls; // CALL of each record
        bool ohneEOR;
    };
    // An unfinished record only sets the flag and is dropped: "<CALL:3>BBB" without EOR leaves
    // just AAA. A header alone is no unfinished record. The tags in the line that starts with #
    // count for nothing, so BAD never appears. The binary row states its length because a plain
    // char pointer would end at the first zero byte; the eight bytes take in the literal's own
    // closing zero.
    const Fall faelle[] = {
        {"records on the EOH line and several per line", "<EOH><CALL:3>AAA<EOR><CALL:3>BBB<EOR>", {"AAA", "BBB"}, false},
        {"no header: text before the first field", "Log of ZZ9ZZ <CALL:3>AAA<EOR>\n<CALL:3>BBB<EOR>", {"AAA", "BBB"}, false},
        {"a second EOH ends nothing", "<EOH><CALL:3>AAA<EOR><EOH><CALL:3>BBB<EOR>", {"AAA", "BBB"}, false},
        {"last record without EOR", "<EOH><CALL:3>AAA<EOR><CALL:3>BBB", {"AAA"}, true},
        {"header only", "<ADIF_VER:5>3.1.4<EOH>\n", {}, false},
        {"empty file", "", {}, false},
        {"no EOR at all", "<CALL:3>AAA <MODE:2>CW", {}, true},
        {"comment line between records", "<CALL:3>AAA<EOR>\n#<CALL:3>BAD<EOR>\n<CALL:3>BBB<EOR>", {"AAA", "BBB"}, false},
        {"CR line ends and lower-case tags", "<eoh>\r<call:3>aaa<eor>\r<Call:3>bbb<Eor>\r", {"AAA", "BBB"}, false},
        {"binary bytes", std::string("\x00\x01\xFE\xFF<\x02\x03", 8), {}, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const TAdifInhalt a = LeseAdifText(f.text);
        std::vector<std::string> calls;
        for (std::size_t i = 0; i < a.saetze.size(); ++i) calls.emplace_back(AdifWert(a.saetze[i], "CALL"));
        EXPECT_EQ(calls, f.calls);
        EXPECT_EQ(a.letzterOhneEOR, f.ohneEOR);
        // The two structure tags must not be offered as fields, not even in the row with an EOH
        // between records.
        for (const std::string& n : a.feldnamen) {
            EXPECT_NE(n, "EOR");
            EXPECT_NE(n, "EOH");
        }
    }
    // A text of no bytes and no buffer at all.
    const TAdifInhalt leer = LeseAdifText(std::string_view{});
    EXPECT_TRUE(leer.saetze.empty());
    EXPECT_FALSE(leer.letzterOhneEOR);
}

// A usable length is taken to the byte; otherwise the value runs to the next < and loses its outer
// blanks.
TEST(AdifLesen, ValuesByLengthOrByScan) {
    struct Fall {
        const char* name;
        std::string record;   // one record without <EOR>
        const char* feld;
        std::string wert;
    };
    // With "<CALL:3>ZZ1AA" the length wins and the value is ZZ1; the left-over AA is skipped.
    // Letters, a minus sign, twenty digits and a length of 500 that passes the end are no usable
    // lengths, so the scan gives ZZ1AA in each case. The row with control bytes needs its explicit
    // 13, eight bytes of tag and five of value, because the value holds a zero byte. Asking for
    // STX must not hit STX_STRING, which stands before it.
    const Fall faelle[] = {
        {"plain length keeps a < in the value", "<NAME:5>A<B>C<CALL:3>XYZ", "NAME", "A<B>C"},
        {"length shorter than the text", "<CALL:3>ZZ1AA <MODE:2>CW", "CALL", "ZZ1"},
        {"no length: scan to the next <", "<QTH>  Berlin  <CALL:3>XYZ", "QTH", "BERLIN"},
        {"letters as length", "<CALL:X>ZZ1AA <MODE:2>CW", "CALL", "ZZ1AA"},
        {"negative length", "<CALL:-1>ZZ1AA <MODE:2>CW", "CALL", "ZZ1AA"},
        {"twenty digits", "<CALL:99999999999999999999>ZZ1AA <MODE:2>CW", "CALL", "ZZ1AA"},
        {"length past the end", "<MODE:2>CW <CALL:500>ZZ1AA ", "CALL", "ZZ1AA"},
        {"type after the length", "<FREQ:7:N>144.300", "FREQ", "144.300"},
        {"control bytes as blanks", std::string("<NAME:5>A\0B\tC", 13), "NAME", "A B C"},
        {"< without > is text", "<QTH>BER < LIN<CALL:3>XYZ", "CALL", "XYZ"},
        {"Windows-1252 upper-cased", "<NAME:6>J\xFCrgen", "NAME", "J\xDCRGEN"},
        {"names match exactly", "<STX_STRING:3>ABC<STX:3>001", "STX", "001"},
        {"zero length", "<QTH:0><CALL:3>XYZ", "QTH", ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The end tag is added here, so each row makes exactly one record. In the row with length
        // 500 this also shows that the false length does not swallow the end tag.
        const TAdifInhalt a = LeseAdifText(f.record + "<EOR>");
        ASSERT_EQ(a.saetze.size(), 1u);
        EXPECT_EQ(AdifWert(a.saetze[0], f.feld), f.wert);
    }
}

TEST(AdifLesen, FieldNamesOfLettersDigitsAndUnderscoreUpTo64) {
    const std::string lang65(65, 'A'), lang64(64, 'B');
    // Five tags, of which two are fields: the hyphen, the 65 letters and the empty name each rule
    // a tag out, while 64 letters are still allowed. The good tags stand behind bad ones, so a
    // refused tag must not stop the reading.
    const TAdifInhalt a = LeseAdifText("<BAD-NAME:2>XX<" + lang65 + ":1>Y<" + lang64 + ":1>Z<APP_X_1:1>Q<:1>W<EOR>");
    EXPECT_EQ(a.feldnamen, (Namen{lang64, "APP_X_1"}));
}

TEST(AdifLesen, Utf8FilesBecomeWindows1252WithLengthsInBytes) {
    // "Jürgen" is 7 bytes in UTF-8; "Łódź" has a letter Windows-1252 lacks.
    const std::string ohneMarke = "<NAME:7>J\xC3\xBCrgen<QTH:7>\xC5\x81\xC3\xB3" "d\xC5\xBA<CALL:3>XYZ<EOR>";
    // The text is read without and with the UTF-8 byte order mark; both must give the same record,
    // so the encoding has to be recognised from the bytes alone as well.
    for (const std::string& text : {ohneMarke, "\xEF\xBB\xBF" + ohneMarke}) {
        const TAdifInhalt a = LeseAdifText(text);
        ASSERT_EQ(a.saetze.size(), 1u);
        // The length 7 counts the bytes of the file, and the value has 6 after conversion. Were
        // the length applied to converted text, the value would run on into the next tag.
        EXPECT_EQ(AdifWert(a.saetze[0], "NAME"), "J\xDCRGEN");
        // The two letters without a counterpart become question marks. The literal is in two parts
        // because the D would otherwise be read as a further digit of the hex escape.
        EXPECT_EQ(AdifWert(a.saetze[0], "QTH"), "?\xD3" "D?");
        EXPECT_EQ(AdifWert(a.saetze[0], "CALL"), "XYZ");
    }
}

TEST(AdifLesen, LongValueStaysWhole) {
    // One mebibyte, 1048576 characters. The CALL behind it shows that reading goes on at the right
    // byte after such a value.
    const std::string mb(1 << 20, 'x');
    const TAdifInhalt a = LeseAdifText("<COMMENT:" + std::to_string(mb.size()) + ">" + mb + "<CALL:3>XYZ<EOR>");
    ASSERT_EQ(a.saetze.size(), 1u);
    EXPECT_EQ(AdifWert(a.saetze[0], "COMMENT").size(), mb.size());
    EXPECT_EQ(AdifWert(a.saetze[0], "CALL"), "XYZ");
}

// A file of several megabytes read from disk: the reader looks for UTF-8 and reads the
// file piece by piece. A character cut by a piece's end, a value longer than a piece, a
// tag, values with and without a length and a comment line cut by a piece's end, and a
// byte near the end that decides the encoding, must come out as in a small file.
TEST(AdifLesen, LargeFileReadInPiecesKeepsEveryRecordAndItsEncoding) {
    zvtest::TempDir dir{true};
    struct Fall {
        const char* name;
        const char* letzterName; // the NAME of the last record, as written
        const char* ue;          // "ü" (UTF-8) at the fourth piece's end, as read
        const char* letzter;     // the last NAME as read
    };
    // The single byte FC in the last record is not valid UTF-8, so the whole file must be read as
    // Windows-1252. The two bytes C3 BC written megabytes earlier then stay two characters, while
    // in the first row they become the one byte DC. The last NAME is the same in both rows, so
    // only the early value tells the encodings apart.
    const Fall faelle[] = {
        {"UTF-8 throughout", "J\xC3\xBCrgen", "\xDC", "J\xDCRGEN"},
        {"a Windows-1252 byte at the end", "J\xFCrgen", "\xC3\xBC", "J\xDCRGEN"},
    };
    // The number stays between 1000 and 9999, so CALL has six characters and every filler record
    // the same 112 bytes, whatever i is. The cutting below relies on that fixed size.
    const auto fuellSatz = [](int i) {
        return "<CALL:6>ZZ" + std::to_string(1000 + i % 9000) + " <QSO_DATE:8>20210501 <NAME:7>Someone <COMMENT:40>" +
               std::string(40, 'c') + " <EOR>\r\n";
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        std::string text = "<EOH>\r\n";
        // A value of four pieces with the first byte of "ü" (UTF-8) as its last byte.
        const std::size_t vor = 4 * kAdifStueck - 1 - text.size() - std::string("<COMMENT:0000000>").size();
        // The value is vor - 4 times x, then "XYZ " and the two bytes of the letter, together vor
        // + 2 bytes, as the tag says. The ending XYZ is what the check on the first record looks
        // for.
        text += "<COMMENT:" + std::to_string(vor + 2) + ">" + std::string(vor - 4, 'x') + "XYZ \xC3\xBC<EOR>\r\n";
        // Proves the sum above for the present piece size. Without it a changed kAdifStueck could
        // move the letter off the boundary, and the test would pass without trying the cut.
        ASSERT_EQ(text.find("\xC3\xBC"), 4 * kAdifStueck - 1);
        // Counts the records written, beginning with the long COMMENT record, and also numbers the
        // fillers. Everything that adds a record must raise it, since the size check compares
        // against it.
        int n = 1;
        // Records up to the end of piece `stueck`, then one whose byte at `schnitt` is the
        // piece's last.
        const auto schneide = [&](std::size_t stueck, const std::string& satz, std::size_t schnitt) {
            while (text.size() + 2 * fuellSatz(n).size() < stueck * kAdifStueck) text += fuellSatz(n++);
            // Pads with blanks until satz[schnitt] lands on index stueck * kAdifStueck - 1. The
            // filler loop stops with more than 112 bytes left before the boundary, so the count is
            // not negative as long as schnitt is at most 112; the type is unsigned, so a larger
            // one would wrap round.
            text.append(stueck * kAdifStueck - 1 - schnitt - text.size(), ' ');
            text += satz;
            // The added text counts as one record, also for the comment case, whose second EOR
            // stands in the comment line.
            ++n;
        };
        const std::string ohneLaenge = "<QTH>Town of many lanes <CALL:6>ZZ1QTH <EOR>\r\n";
        // Cuts inside a value without a length, so the search for the next < has to go on in the
        // following piece.
        schneide(5, ohneLaenge, ohneLaenge.find("many"));
        // The leading line break puts the # at the start of a line, behind the padding blanks. The
        // cut falls on the B of BAD: a reader that forgot at the boundary that it was in a comment
        // would report a record too many.
        const std::string kommentar = "\r\n# a comment line <CALL:3>BAD<EOR>\r\n<CALL:6>ZZ1COM <EOR>\r\n";
        schneide(6, kommentar, kommentar.find("BAD"));
        const std::string tag = "<CALL:6>ZZ1TAG <QSO_DATE:8>20240229 <EOR>\r\n";
        // Cuts in the middle of a field name, at the underscore of QSO_DATE.
        schneide(7, tag, tag.find("_DATE"));
        const std::string wert = "<CALL:6>ZZ1WRT <NAME:10>Some<b>one <EOR>\r\n";
        // Cuts between the < and > that belong to the ten characters of the value, where a reader
        // that fell back to scanning would see a tag.
        schneide(8, wert, wert.find("b>one"));
        while (text.size() < (std::size_t{10} << 20)) text += fuellSatz(n++);
        text += "<CALL:5>ZZ9ZZ <NAME:" + std::to_string(std::string(f.letzterName).size()) + ">" + f.letzterName + " <EOR>\r\n";
        ++n;
        const std::string pfad = dir.file("gross.adi");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the read begins.
        std::ofstream(pfad, std::ios::binary) << text;

        TAdifInhalt a;
        std::string fehler;
        ASSERT_EQ(LeseAdifDatei(pfad, a, fehler), TAdifLesen::Ok);
        ASSERT_EQ(a.saetze.size(), static_cast<std::size_t>(n));
        // The order follows the file: COMMENT from the long first record, then the fillers'
        // fields, and QTH only from the record at the fifth boundary.
        EXPECT_EQ(a.feldnamen, (Namen{"COMMENT", "CALL", "QSO_DATE", "NAME", "QTH"}));
        const std::string_view erster = AdifWert(a.saetze[0], "COMMENT");
        // Compares the last four bytes plus the letter as read, five bytes for UTF-8 and six for
        // Windows-1252, and leaves the megabytes of x out of the comparison.
        EXPECT_EQ(erster.substr(erster.size() - 4 - std::string(f.ue).size()), std::string("XYZ ") + f.ue);
        std::map<std::string, std::string> geschnitten; // CALL -> the record, of the records cut
        for (std::size_t i = 0; i < a.saetze.size(); ++i) {
            const std::string call(AdifWert(a.saetze[i], "CALL"));
            // The cut records have a letter behind ZZ1, while a filler such as ZZ1002 has a digit
            // there. The cast is needed because isdigit is undefined for negative char values.
            if (call.starts_with("ZZ1") && !std::isdigit(static_cast<unsigned char>(call[3])))
                geschnitten[call] = a.saetze[i];
        }
        // Records are stored in a uniform form: upper case, no blanks between fields, and a length
        // in every tag. The QTH written without one gets 18, the length of TOWN OF MANY LANES.
        EXPECT_EQ(geschnitten, (std::map<std::string, std::string>{
                                   {"ZZ1QTH", "<QTH:18>TOWN OF MANY LANES<CALL:6>ZZ1QTH<EOR>"},
                                   {"ZZ1COM", "<CALL:6>ZZ1COM<EOR>"},
                                   {"ZZ1TAG", "<CALL:6>ZZ1TAG<QSO_DATE:8>20240229<EOR>"},
                                   {"ZZ1WRT", "<CALL:6>ZZ1WRT<NAME:10>SOME<B>ONE<EOR>"},
                               }));
        // Two fillers, from the middle of the list and just before the last record, show that the
        // reading did not slip after the cuts.
        EXPECT_EQ(AdifWert(a.saetze[static_cast<std::size_t>(n) / 2], "NAME"), "SOMEONE");
        EXPECT_EQ(AdifWert(a.saetze[static_cast<std::size_t>(n) - 2], "QSO_DATE"), "20210501");
        EXPECT_EQ(AdifWert(a.saetze[static_cast<std::size_t>(n) - 1], "NAME"), f.letzter);
        EXPECT_EQ(AdifWert(a.saetze[static_cast<std::size_t>(n) - 1], "CALL"), "ZZ9ZZ");
    }
}

// A tag or a value without a length that runs on over several pieces of the file: the
// piece-wise read goes on where it stopped looking and must find what the read of the
// whole text finds.
TEST(AdifLesen, LongRunsOverSeveralPiecesReadAsTheWholeText) {
    zvtest::TempDir dir{true};
    // Three pieces of words without "<" or ">" (and without ":"), and of blanks.
    std::string lauf;
    while (lauf.size() < 3 * kAdifStueck) lauf += "words and words without a tag, line after line\r\n";
    const std::string leer(3 * kAdifStueck, ' ');
    // Seventeen bytes more than a piece, so the value crosses a boundary wherever it starts.
    const std::string wert(kAdifStueck + 17, 'v');
    // Units of a length prime to the pieces' size, over a dozen pieces.
    std::string utf8, kaputt;
    while (utf8.size() < 12 * kAdifStueck) utf8 += "\xE2\x82\xAC ab\xC3\xA4   ";
    while (kaputt.size() < 12 * kAdifStueck) kaputt += "\xC3 \xE2\x82\xAC\x80\xF0\x9F\t\x98" "a";
    struct Fall {
        const char* name;
        std::string text;
        // The number of records the whole-text read must find, which keeps the comparison from
        // passing when both reads fail alike.
        std::size_t saetze;
    };
    // Rows that contain a run force the reader to carry an open tag or value over several
    // boundaries. The utf8 and kaputt units are eleven bytes long, so with a piece size that
    // eleven does not divide, eleven boundaries in a row fall on eleven different bytes of the
    // unit. The row with two values drops the final line end of each run, so that the next tag
    // follows the text directly.
    const Fall faelle[] = {
        {"a < that is text", "<EOH><CALL:3>AAA<EOR><" + lauf + "<CALL:3>BBB<EOR>", 2},
        {"a < that is text up to the end", "<EOH><CALL:3>AAA<EOR><" + lauf, 1},
        {"a value without a length", "<EOH><COMMENT>" + lauf + "<CALL:3>AAA<EOR><CALL:3>BBB<EOR>", 2},
        {"a value without a length up to the end", "<EOH><CALL:3>AAA<EOR><COMMENT>" + lauf, 1},
        {"the length before a long run", "<EOH><NAME:5" + leer + ">ABCDEFG<CALL:3>AAA<EOR>", 1},
        {"a length and a type after a long run", "<EOH><" + lauf + ":2:S>XY<CALL:3>AAA<EOR>", 1},
        {"a long tag then a value longer than a piece",
         "<EOH><COMMENT:" + std::to_string(wert.size()) + leer + ">" + wert + "<CALL:3>AAA<EOR>", 1},
        {"a name and an end of record among blanks",
         "<EOH><" + leer + "call" + leer + ":3>AAA<" + leer + "eor" + leer + ">", 1},
        {"a comment line in a < that is text", "<EOH><" + lauf + "# <CALL:3>AAA<EOR>", 1},
        {"blanks before, within and after a value without a length",
         "<EOH><COMMENT>" + leer + "x" + leer + "\ty" + leer + "<CALL:3>AAA<EOR>", 1},
        {"a value without a length of no field name", "<EOH><NO FIELD>" + lauf + "<CALL:3>AAA<EOR>", 1},
        {"values without a length back to back, no header, the record ending right behind",
         "<COMMENT>" + lauf.substr(0, lauf.size() - 2) + "<NOTES>" + lauf.substr(0, lauf.size() - 2) + "<EOR>", 1},
        // Characters of several bytes and broken ones, cut by the pieces' ends in every way: UTF-8
        // with a mark (where a byte not UTF-8 stays as it is) and without.
        {"UTF-8 characters over the pieces' ends", "<EOH><COMMENT>" + utf8 + "<CALL:3>AAA<EOR>", 1},
        {"broken UTF-8 over the pieces' ends", "\xEF\xBB\xBF<EOH><COMMENT>" + kaputt + "<CALL:3>AAA<EOR>", 1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const std::string pfad = dir.file("lauf.adi");
        std::ofstream(pfad, std::ios::binary | std::ios::trunc) << f.text;
        TAdifInhalt a;
        std::string fehler;
        ASSERT_EQ(LeseAdifDatei(pfad, a, fehler), TAdifLesen::Ok);
        // The read in one go is the yardstick: records, field names and the flag from the file
        // must all equal it.
        const TAdifInhalt t = LeseAdifText(f.text);
        ASSERT_EQ(t.saetze.size(), f.saetze);
        // Must stop the test on a difference, because the loop below uses one index for both
        // lists.
        ASSERT_EQ(a.saetze.size(), t.saetze.size());
        // Records here can be several pieces long, so they are compared with == and only the first
        // 60 characters go into the message, instead of both texts in full.
        for (std::size_t i = 0; i < t.saetze.size(); ++i)
            EXPECT_TRUE(a.saetze[i] == t.saetze[i]) << "record " << i << ": " << a.saetze[i].substr(0, 60) << " ... not "
                                                    << t.saetze[i].substr(0, 60) << " ...";
        EXPECT_EQ(a.feldnamen, t.feldnamen);
        EXPECT_EQ(a.letzterOhneEOR, t.letzterOhneEOR);
    }
}

// ---- the dialog's controller and model ----------------------------------------------------

struct AdifDialog : testing::Test {
    zvtest::TempDir dir{true};
    TContestAdifimportCtrl ctrl;

    void SetUp() override {
        TContestRec rec;
        // This caption is what the first dialog test expects to find as LOC in the log fields the
        // controller hands over.
        rec.RST2caption = "LOC";
        ctrl.Init(nullptr, rec);
    }
    void TearDown() override {
        // Takes the test's dialog out again: the installed lambdas capture locals of the test by
        // reference and must not be called after it.
        InstalliereAdifImportDialog({});
    }
    std::string datei(const std::string& name, const std::string& text) {
        const std::string p = dir.file(name);
        // Binary mode keeps the line ends and lengths as written, and the closed file is complete
        // when its path is returned.
        std::ofstream(p, std::ios::binary) << text;
        return p;
    }
};

TEST_F(AdifDialog, RightListTakesTheCaptionsAndTheSerialFieldsOnce) {
    TAdifZuordnung m;
    TContestAdifimportCtrlRec r;
    // "Mode" is already among the eight fixed fields as MODE and must not be added again, whatever
    // its case; the other five entries follow the fixed ones in their order.
    r.rechtszusatz_ts = {"LOC", "Mode", "SRX", "SRX_STRING", "STX", "STX_STRING"};
    m.DatenInForm(r);
    EXPECT_EQ(m.rechts, (Namen{"CALL", "QSO_DATE", "TIME_ON", "RST_SENT", "RST_RCVD", "BAND", "FREQ", "MODE", "LOC",
                               "SRX", "SRX_STRING", "STX", "STX_STRING"}));

    // The controller hands the contest's captions over, then the serial fields.
    std::vector<std::string> gesehen;
    // Stands in for the window: it notes the list it is given and returns false, which counts as
    // cancel, so Execute answers false as well.
    InstalliereAdifImportDialog([&](zv::vcl::TComponent*, TContestAdifimportCtrl&, TAdifZuordnung& mm) {
        gesehen = mm.rechts;
        return false;
    });
    EXPECT_FALSE(ctrl.Execute());
    EXPECT_EQ(gesehen, m.rechts);
}

TEST_F(AdifDialog, DropAssignsOnceAndEnablesStart) {
    TAdifZuordnung m;
    m.DatenInForm({});
    m.DateiGewaehlt(ctrl, datei("a.adi", "<EOH><STX:3>001<CALL:3>XYZ<SRX:3>002<EOR>"));
    ASSERT_EQ(m.links, (Namen{"STX", "CALL", "SRX"}));
    // A file alone does not enable Start; that takes a first assignment.
    EXPECT_FALSE(m.startAktiv);

    EXPECT_FALSE(m.Ablegen(-1, 0)) << "beside the entries";
    EXPECT_FALSE(m.startAktiv);
    // Row 3 of the log fields is RST_SENT and entry 0 of the file fields is STX. The drop joins
    // them as "RST_SENT (STX)" and removes STX from the left list, so a file field can be given
    // out once only.
    EXPECT_TRUE(m.Ablegen(3, 0));
    EXPECT_EQ(m.rechts[3], "RST_SENT (STX)");
    EXPECT_EQ(m.links, (Namen{"CALL", "SRX"}));
    EXPECT_TRUE(m.startAktiv);
    // Entry 0 is now CALL, since STX is gone. The refusal must leave both lists as they were, or
    // CALL would be lost from the left one.
    EXPECT_FALSE(m.Ablegen(3, 0)) << "an assigned entry stays";
    EXPECT_EQ(m.rechts[3], "RST_SENT (STX)");
    EXPECT_EQ(m.links, (Namen{"CALL", "SRX"}));

    TContestAdifimportCtrlRec r;
    // The form's box says "no check" and the record says "check", so the value is turned round on
    // the way out.
    m.keinCheck = true;
    m.DatenAusForm(r);
    EXPECT_FALSE(r.modebandcheck_b);
    EXPECT_EQ(r.listerechts_ts, m.rechts);
}

TEST_F(AdifDialog, StartAnswersOnlyWithAFileRead) {
    struct Fall {
        const char* name;
        std::function<bool(TAdifZuordnung&)> dialog;
        bool ergebnis;
    };
    const std::string gut = datei("gut.adi", "<CALL:3>XYZ<EOR>");
    // Each lambda plays one course of the dialog, its return value being the Start button. The
    // exception row throws after a file was read, so a good file alone must not turn the failure
    // into a Start.
    const Fall faelle[] = {
        {"Start without a file", [](TAdifZuordnung&) { return true; }, false},
        {"cancel after a file", [&](TAdifZuordnung& m) { m.DateiGewaehlt(ctrl, gut); return false; }, false},
        {"an exception counts as cancel",
         [&](TAdifZuordnung& m) -> bool {
             m.DateiGewaehlt(ctrl, gut);
             throw std::runtime_error("window failed");
         },
         false},
        {"Start after a file", [&](TAdifZuordnung& m) { m.DateiGewaehlt(ctrl, gut); m.Ablegen(0, 0); return true; }, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The rows share one controller; without this a file read in an earlier row would still be
        // there for the next.
        ctrl.tsadifdatei.reset();
        ctrl.tsadiffelder.clear();
        InstalliereAdifImportDialog(
            [&](zv::vcl::TComponent*, TContestAdifimportCtrl&, TAdifZuordnung& m) { return f.dialog(m); });
        EXPECT_EQ(ctrl.Execute(), f.ergebnis);
    }
    // These checks read what the last row left behind, so the row that succeeds has to stay at the
    // end of the table.
    ASSERT_TRUE(ctrl.tsadifdatei);
    EXPECT_EQ(ctrl.tsadifdatei->size(), 1u);
    EXPECT_EQ(ctrl.tsadiffelder.at(0), "CALL (CALL)");
    EXPECT_TRUE(ctrl.modebandcheck);
}

TEST_F(AdifDialog, MissingUnreadableAndUnfinishedFilesAreSaid) {
    // The old entry shows that a failed load empties the list rather than leaving the fields of an
    // earlier file.
    std::vector<std::string> links{"ALT"};
    zvtest::messages().expect(MessageKind::Notice, false, "File does not exist");
    ctrl.LadeListeLinks(dir.file("fehlt.adi"), links);
    EXPECT_TRUE(links.empty());
    EXPECT_FALSE(ctrl.tsadifdatei);

    zvtest::messages().expect(MessageKind::Error, false, dir.file("ordner.adi"));
    // A directory under the file's name exists but cannot be read as a file, which leads to the
    // error message with the path instead of the notice for a missing file.
    std::filesystem::create_directory(dir.path() / "ordner.adi");
    ctrl.LadeListeLinks(dir.file("ordner.adi"), links);
    EXPECT_FALSE(ctrl.tsadifdatei);

    // A record without <EOR> at the end is said once and not taken.
    zvtest::messages().expect(MessageKind::Notice, false, "<EOR>");
    ctrl.LadeListeLinks(datei("rest.adi", "<CALL:3>AAA<EOR><CALL:3>BBB<MODE:2>CW"), links);
    ASSERT_TRUE(ctrl.tsadifdatei);
    EXPECT_EQ(ctrl.tsadifdatei->size(), 1u);
    // MODE occurs only in the unfinished record, so it must not be offered for assignment either.
    EXPECT_EQ(links, (Namen{"CALL"}));
}

} // namespace
