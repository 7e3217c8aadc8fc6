// The printer wrapper and the page printer on a recording printer stand-in: 600 dpi,
// printable area 4800 x 6600, every character 50 pixels wide and every text 100 high.
#include "base/printservice.h"
#include "base/texttable.h"
#include "platform/desktop_seams.h"
#include "platform/recording_printer.h"

#include <deque>
#include <gtest/gtest.h>

namespace {

using zv::print::RecordingPrinter;
using OpKind = RecordingPrinter::OpKind;

class PrintTest : public testing::Test {
protected:
    // The members are constructed before SetUp runs, so print_ comes into being before this
    // printer is installed.
    void SetUp() override { zv::print::install(&printer_); }
    void TearDown() override {
        // Taken out while printer_ still lives; otherwise the installed pointer would outlast the
        // fixture. The text table entries are shared as well, and clearing them keeps one test's
        // translations from reaching the next.
        zv::print::install(nullptr);
        zv::texttable::setEntriesForTest({});
    }
    // Returns copies in drawing order, so index 0 is the first operation of that kind and a later
    // ops.clear() does not touch the result.
    std::vector<RecordingPrinter::Op> opsOf(OpKind kind) const {
        std::vector<RecordingPrinter::Op> out;
        for (const auto& o : printer_.ops)
            if (o.kind == kind) out.push_back(o);
        return out;
    }

    RecordingPrinter printer_;
    TPrintSS print_;
};

TEST_F(PrintTest, MillimetresAndPixelsAt600Dpi) {
    // 20 mm = 472.44 px, 25 mm = 590.55 px, 1 mm = 23.62 px.
    EXPECT_EQ(print_.getLRandPix(), 472);
    EXPECT_EQ(print_.getRRandPix(), 472);
    EXPECT_EQ(print_.getURandPix(), 472);
    // This is the top margin of 25 mm; the tests below find the first text at y 591. The other
    // three margins are 20 mm.
    EXPECT_EQ(print_.getORandPix(), 591);
    // The second argument chooses the horizontal direction. The third says whether the value is a
    // plain length (true) or a position, to which the margin is added (false).
    EXPECT_EQ(print_.konvmm2Pix(1.0, true, true), 24);
    EXPECT_EQ(print_.konvmm2Pix(1.0, true, false), 496);  // 21 mm from the edge: 496.06
    // The margin is added in millimetres and the sum is rounded once. Rounding the parts would
    // give 591 + 24 = 615 instead of 614.
    EXPECT_EQ(print_.konvmm2Pix(1.0, false, false), 614); // 26 mm: 614.17
    EXPECT_DOUBLE_EQ(print_.konvPix2mm(600, true), 25.4);
    EXPECT_EQ(print_.getPageWidthInnerPix(), 4800 - 944);
    EXPECT_EQ(print_.getPageHeightInnerPix(), 6600 - 591 - 472);
    // One inch on the screen is one inch on paper: 96 pixels at 96 dpi become 600. Below, 15
    // pixels at 120 dpi are an eighth of an inch, which is 75.
    EXPECT_EQ(print_.Screen2PrinterX(96, 96), 600);
    EXPECT_EQ(print_.Screen2PrinterY(15, 120), 75);

    // A width of 0 is not kept as the page size; both measures then read as 21 x 29.7 cm.
    print_.setPageWidthcm(0);
    EXPECT_DOUBLE_EQ(print_.getPageWidthcm(), 21);
    EXPECT_DOUBLE_EQ(print_.getPageHeightcm(), 29.7);
}

TEST_F(PrintTest, APageBreakComesWhenTheLinesNoLongerFit) {
    // Room: 6600 - 591 - 472 = 5537 pixels.
    struct Case {
        int lines;
        bool newPage;
        bool breaks;
        int pagesAfter;
    } cases[] = {{2, true, false, 1}, {5, true, false, 1}, {6, true, true, 2}, {6, false, true, 1}};
    // From position 5000, five lines of 100 end at 5500 and fit into 5537, while six end at 5600
    // and do not. The last case shows what newPage controls: without it the answer is still true,
    // the position returns to 0 and the heading callback runs, but the page number stays 1.
    for (const auto& c : cases) {
        printer_.ops.clear();
        // Starting a job sets the page number back to 1; the fourth case relies on it, since the
        // third one ended on page 2.
        ASSERT_TRUE(print_.BegindocPrim("Liste"));
        int heads = 0;
        print_.onPrintKopf = [&] { ++heads; };
        print_.setlnParam(5000, 100);
        EXPECT_EQ(print_.TestNeueSeite(c.lines, c.newPage), c.breaks) << c.lines;
        EXPECT_EQ(print_.aktypix, c.breaks ? 0 : 5000);
        EXPECT_EQ(heads, c.breaks ? 1 : 0);
        EXPECT_EQ(print_.getPageNumber(), c.pagesAfter);
        EXPECT_TRUE(print_.Enddoc());
    }
}

TEST_F(PrintTest, ALineAdvancesBelowItsTallestWrappedCell) {
    ASSERT_TRUE(print_.BegindocPrim(""));
    print_.setlnParammm(0, 0, true, 0);
    print_.setlnParam(0, 100);
    // A 10-character column (about 21.2 mm = 500 px) takes this text in three lines.
    print_.textoutxmm(0, "eins zwei, drei vier; fünf", 21.2);
    print_.textoutxmm(40, "kurz", 21.2);
    // The row takes the height of its tallest cell: three lines of 100. The one-line cell printed
    // after it does not lower the value.
    EXPECT_EQ(print_.flexzeilenhoehe, 300);
    print_.newln();
    EXPECT_EQ(print_.aktypix, 300);
    // The wrapped height counts for one line feed only; the next one advances by the plain 100
    // again.
    print_.newln();
    EXPECT_EQ(print_.aktypix, 400);
    EXPECT_EQ(printer_.texts(), (std::vector<std::string>{"eins zwei,", " drei ", "vier; fünf", "kurz"}));
    // Cells start one line step below the position, at their millimetre column.
    auto texts = opsOf(OpKind::Text);
    // "eins zwei," fills the 10 characters exactly, so the blank behind the comma opens the next
    // line. From there " drei vier;" would need 11 characters, and the break falls back to the
    // blank after "drei".
    EXPECT_EQ(texts[0].x, 472);
    EXPECT_EQ(texts[0].y, 591 + 100);
    EXPECT_EQ(texts[1].y, 591 + 200);
    EXPECT_EQ(texts[3].x, print_.konvmm2Pix(40, true, false));
}

TEST_F(PrintTest, TextIsWrappedAtBlanksPunctuationAndHyphens) {
    // The width is inclusive: "Nord-Süd, " has 10 characters and fits into 500. A full stop with
    // no blank behind it is no place to break, so "Abc.Def" is cut after 6 characters. At least
    // one character goes on a line even when the width is 30 or 0, which keeps the wrapping from
    // running forever.
    struct Case {
        const char* text;
        int width;
        std::vector<std::string> lines;
    } cases[] = {
        {"Nord-Süd, Ost", 500, {"Nord-Süd, ", "Ost"}},
        {"Nord-Süd, Ost", 250, {"Nord-", "Süd, ", "Ost"}},
        {"Abc. Def", 300, {"Abc. ", "Def"}},
        {"Abc.Def", 300, {"Abc.De", "f"}},
        {"ab-", 100, {"ab", "-"}},
        {"abc", 30, {"a", "b", "c"}},
        {"abc", 0, {"a", "b", "c"}},
        {"kurz", 1000, {"kurz"}},
    };
    TPrinterSS drucker;
    for (const auto& c : cases) {
        printer_.ops.clear();
        ASSERT_TRUE(drucker.BegindocPrim(""));
        // The last argument is a gap added to every line, the final one included. A line thus
        // takes 100 + 5 pixels, and three lines answer 315.
        const int h = drucker.textoutbreite(10, 20, c.text, c.width, true, 5);
        EXPECT_TRUE(drucker.Enddoc());
        EXPECT_EQ(printer_.texts(), c.lines) << c.text << " in " << c.width;
        EXPECT_EQ(h, static_cast<int>(c.lines.size()) * 105);
        for (size_t i = 0; i < printer_.ops.size(); ++i) {
            EXPECT_EQ(printer_.ops[i].x, 10);
            EXPECT_EQ(printer_.ops[i].y, 20 + static_cast<int>(i) * 105);
        }
    }
}

TEST_F(PrintTest, WithoutWrappingTheTextIsClippedToOneLine) {
    TPrinterSS drucker;
    ASSERT_TRUE(drucker.BegindocPrim(""));
    // The text would need 15 x 50 = 750 pixels. Without wrapping it becomes one clipped operation,
    // 200 wide and 100 + 7 high, so the clip runs from (10, 20) to (210, 127).
    EXPECT_EQ(drucker.textoutbreite(10, 20, "ein langer Text", 200, false, 7), 107);
    ASSERT_EQ(printer_.ops.size(), 1u);
    EXPECT_EQ(printer_.ops[0].kind, OpKind::TextRect);
    EXPECT_EQ(printer_.ops[0].clip, (zv::print::Rect{10, 20, 210, 127}));
}

TEST_F(PrintTest, ARichTextRangeIsPrintedIntoARectangleUntilItIsFull) {
    // A rectangle 10 characters wide at (100, 200); lines are 100 high.
    struct Case {
        const char* what;
        std::string text;
        // The range runs from von up to, but not including, bis. A bis of -1 means the end of the
        // text, and one beyond the end is cut back to it.
        int hoehe, von, bis;
        std::vector<std::pair<int, std::string>> zeilen; // y and text
        // The answer is the position behind the last character dealt with, counted from the start
        // of the text, so it can serve as von for the next rectangle. Line breaks count with their
        // characters: in "ab\r\ncd\r\nef" the third paragraph starts at 2 + 2 + 2 + 2 = 8.
        int antwort;
    } cases[] = {
        {"all fits", "eins zwei drei vier", 250, 0, -1, {{200, "eins zwei "}, {300, "drei vier"}}, 19},
        {"one line of room", "eins zwei drei vier", 150, 0, -1, {{200, "eins zwei "}}, 10},
        {"no room at all", "eins", 99, 0, -1, {}, 0},
        {"a range", "eins zwei drei vier", 250, 5, 14, {{200, "zwei drei"}}, 14},
        {"end beyond the text", "eins", 250, 0, 99, {{200, "eins"}}, 4},
        // CR LF, LF and an empty paragraph each take a line.
        {"paragraphs", "ab\r\ncd\n\nef", 1000, 0, -1, {{200, "ab"}, {300, "cd"}, {500, "ef"}}, 10},
        // The third paragraph does not fit: the answer is its first character.
        {"paragraph that does not fit", "ab\r\ncd\r\nef", 250, 0, -1, {{200, "ab"}, {300, "cd"}}, 8},
    };
    TPrinterSS drucker;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        printer_.ops.clear();
        ASSERT_TRUE(drucker.BegindocPrim(""));
        // The rectangle holds left, top, right and bottom. Its 500 pixels give 10 characters a
        // line, and a height of 250 has room for two whole lines, since a line that would be cut
        // off is not printed.
        const zv::print::Rect r{100, 200, 600, 200 + c.hoehe};
        EXPECT_EQ(drucker.PrintRichEditIntoRect(c.text, r, 0, c.von, c.bis), c.antwort);
        EXPECT_TRUE(drucker.Enddoc());
        std::vector<std::pair<int, std::string>> zeilen;
        for (const auto& o : printer_.ops) {
            zeilen.emplace_back(o.y, o.text);
            EXPECT_EQ(o.x, 100);
            EXPECT_EQ(o.clip, r);
        }
        EXPECT_EQ(zeilen, c.zeilen);
    }
}

TEST_F(PrintTest, RtfIsPrintedWithItsFontsStylesAndColours) {
    // A rectangle 10 characters wide at (100, 200); lines are 100 high.
    const std::string rtf =
        "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\fmodern Courier New;}}"
        "{\\colortbl;\\red255\\green0\\blue0;}{\\*\\generator Writer;}{\\pict\\pngblip 89504e47}"
        "\\f0\\fs20 Hallo {\\b fett} \\cf1 rot\\cf0\\par\\f1\\fs28 M\\'e4rz \\u8364?\\par}";
    // The size is in points while \fs counts half points, so \fs28 gives 14. Red sits in the
    // lowest byte of the colour, so \red255 gives 0x0000FF.
    struct Zeile {
        int x, y;
        std::string text;
        std::string font;
        int size;
        bool bold;
        zv::print::Color farbe;
    };
    const std::vector<Zeile> erwartet = {
        {100, 200, "Hallo ", "Arial", 10, false, 0}, {100, 300, "fett", "Arial", 10, true, 0},
        {300, 300, " ", "Arial", 10, false, 0},      {350, 300, "rot", "Arial", 10, false, 0x0000FF},
        {100, 400, "M\xE4rz \x80", "Courier New", 14, false, 0},
    };
    TPrinterSS drucker;
    ASSERT_TRUE(drucker.BegindocPrim(""));
    // Kept for the comparison after printing, since the fonts named in the RTF are set on the
    // shared printer.
    const zv::print::Font vorher = printer_.font();
    // "Hallo fett rot", the break, "März €", the break: 22 characters
    EXPECT_EQ(drucker.PrintRichEditIntoRect(rtf, {100, 200, 600, 1000}, 0, 0, -1), 22);
    EXPECT_EQ(printer_.font(), vorher); // the printer's font is put back
    ASSERT_EQ(printer_.ops.size(), erwartet.size());
    for (std::size_t i = 0; i < erwartet.size(); ++i) {
        const auto& o = printer_.ops[i];
        const Zeile& z = erwartet[i];
        SCOPED_TRACE(z.text);
        EXPECT_EQ(o.x, z.x);
        EXPECT_EQ(o.y, z.y);
        EXPECT_EQ(o.text, z.text);
        EXPECT_EQ(o.font.name, z.font);
        EXPECT_EQ(o.font.size, z.size);
        EXPECT_EQ(o.font.style.bold, z.bold);
        EXPECT_EQ(o.font.color, z.farbe);
    }
    // Room for one line: the answer is the first character of the second.
    printer_.ops.clear();
    // The height of 150 holds one line, "Hallo " with 6 characters. Positions count the visible
    // text, not the RTF source.
    EXPECT_EQ(drucker.PrintRichEditIntoRect(rtf, {100, 200, 600, 350}, 0, 0, -1), 6);
    EXPECT_EQ(printer_.ops.size(), 1u);
    // From the second paragraph on.
    printer_.ops.clear();
    // The first paragraph has 14 characters and its break is one more, so the second begins at 15.
    // The answer still counts from the start of the text, while printing begins at the top of the
    // rectangle again.
    EXPECT_EQ(drucker.PrintRichEditIntoRect(rtf, {100, 200, 600, 1000}, 0, 15, -1), 22);
    ASSERT_EQ(printer_.ops.size(), 1u);
    EXPECT_EQ(printer_.ops[0].y, 200);

    // RTF that does not parse prints nothing.
    for (const std::string kaputt : {"{\\rtf1 Hallo {\\b fett}", "{\\rtf1 Hallo}}", "{\\rtf1 x\\'zz}", "{\\rtf1 x\\"}) {
        printer_.ops.clear();
        EXPECT_EQ(drucker.PrintRichEditIntoRect(kaputt, {100, 200, 600, 1000}, 0, 0, -1), 0) << kaputt;
        EXPECT_TRUE(printer_.ops.empty()) << kaputt;
    }
    EXPECT_TRUE(drucker.Enddoc());
}

TEST_F(PrintTest, RichTextRectanglesInMillimetresAndMargins) {
    printer_.offset_x = printer_.offset_y = 30; // the sheet is 4860 x 6660
    // The second argument is the number of units per inch times 100: 2540 means millimetres and
    // 100 means inches. A negative value turns the third and fourth numbers into distances from
    // the right and bottom edges of the sheet.
    TPrinterSS drucker;
    // 10 mm = 236.22 px, 20 mm = 472.44, 110 mm = 2598.43, 220 mm = 5196.85, each less
    // the unprintable strip of 30.
    EXPECT_EQ(drucker.RichEditRechteck({10, 20, 110, 220}, 2540), (zv::print::Rect{206, 442, 2568, 5167}));
    // Margins: right 15 mm = 354.33 px, bottom 25 mm = 590.55 px from the sheet's edges.
    EXPECT_EQ(drucker.RichEditRechteck({10, 20, 15, 25}, -2540),
              (zv::print::Rect{206, 442, 4860 - 354 - 30, 6660 - 591 - 30}));
    // Inches; pixels stay as they are.
    EXPECT_EQ(drucker.RichEditRechteck({1, 2, 3, 4}, 100), (zv::print::Rect{570, 1170, 1770, 2370}));
    // With 0 nothing is converted, and the strip of 30 is not subtracted either.
    EXPECT_EQ(drucker.RichEditRechteck({1, 2, 3, 4}, 0), (zv::print::Rect{1, 2, 3, 4}));

    // Through the page printer, in millimetres: 10 mm wide columns hold 4 characters
    // (236 px / 50).
    ASSERT_TRUE(print_.BegindocPrim(""));
    // "abcd" fills the 4 characters, so the blank starts the next line. " efg" would be cut inside
    // a word, so the break goes back to behind the blank, which stands alone, and "efgh" follows.
    EXPECT_EQ(print_.PrintRichEditIntoRect("abcd efgh", {10, 10, 20, 100}, 2540, 0, -1), 9);
    EXPECT_TRUE(print_.Enddoc());
    EXPECT_EQ(printer_.texts(), (std::vector<std::string>{"abcd", " ", "efgh"}));
}

TEST_F(PrintTest, APictureIsFittedIntoItsRectangle) {
    ASSERT_TRUE(print_.BegindocPrim(""));
    zv::print::Picture wide{200, 100, std::vector<std::uint32_t>(200 * 100, 0xFF000000)};
    zv::print::Picture tall{50, 200, std::vector<std::uint32_t>(50 * 200, 0xFF000000)};
    // The picture keeps its proportions and is centred: 200 x 100 shrinks to 100 x 50 with 25
    // pixels free above and below. The tall one becomes 25 x 100, and its spare 75 pixels put the
    // left edge at 1000 + 37.
    print_.DruckeBildInRechteckPix({0, 0, 100, 100}, wide);
    print_.DruckeBildInRechteckPix({1000, 1000, 1100, 1100}, tall);
    print_.DruckeBildInRechteckPix({0, 0, 100, 100}, zv::print::Picture{0, 100, {}});
    auto drawn = opsOf(OpKind::StretchDraw);
    // The third picture has a width of 0 and so no proportions to keep; it leaves no operation
    // behind.
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ((zv::print::Rect{drawn[0].x, drawn[0].y, drawn[0].x2, drawn[0].y2}), (zv::print::Rect{0, 25, 100, 75}));
    EXPECT_EQ((zv::print::Rect{drawn[1].x, drawn[1].y, drawn[1].x2, drawn[1].y2}),
              (zv::print::Rect{1037, 1000, 1062, 1100}));
}

TEST_F(PrintTest, ThePageNumberEndsHalfAMillimetreBeforeTheRightMargin) {
    // The entry pairs the German word with its replacement, which is why the expected texts say
    // "Page".
    zv::texttable::setEntriesForTest({"Seite---;---Page"});
    ASSERT_TRUE(print_.BegindocPrim(""));
    // True puts the number at the top of the printable inner area, false at its bottom, one text
    // height of 100 above the lower margin.
    print_.printPageNumber(true);
    print_.newpage();
    print_.printPageNumber(false);
    auto texts = opsOf(OpKind::Text);
    ASSERT_EQ(texts.size(), 2u);
    // " Page 1" is 7 characters (350 px); 0.5 mm is 12 px; inner width 3856.
    EXPECT_EQ(texts[0].text, " Page 1");
    EXPECT_EQ(texts[0].x, 472 + 3856 - 350 - 12);
    EXPECT_EQ(texts[0].y, 591);
    EXPECT_EQ(texts[1].text, " Page 2");
    EXPECT_EQ(texts[1].y, 591 + 5537 - 100);
}

TEST_F(PrintTest, LinesAndRectanglesAreMeasuredFromTheMargins) {
    ASSERT_TRUE(print_.BegindocPrim(""));
    // Set once, the pen applies to the lines that follow; colours have red in the lowest byte here
    // too.
    print_.setPenParam(0x0000FF, 3, zv::print::PenStyle::Dash);
    print_.linemm(0, 0, 10, 0);
    print_.linepix(5, 6, 7, 8);
    print_.rectangle(10, 20, 110, 220);
    auto lines = opsOf(OpKind::Line);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].x, 472);
    EXPECT_EQ(lines[0].y, 591);
    // Margin and length are added before rounding: 20 + 10 mm give 709, whereas 472 + 236 would
    // give 708.
    EXPECT_EQ(lines[0].x2, 709); // 30 mm: 708.66
    EXPECT_EQ(lines[0].penWidth, 3);
    EXPECT_EQ(lines[0].penStyle, zv::print::PenStyle::Dash);
    // Pixel values are moved by the margins without scaling: 472 + 5 = 477, and for the lower end
    // 591 + 8 = 599. The rectangle below follows the same rule.
    EXPECT_EQ(lines[1].x, 477);
    EXPECT_EQ(lines[1].y2, 599);
    auto rect = opsOf(OpKind::Rectangle);
    ASSERT_EQ(rect.size(), 1u);
    EXPECT_EQ((zv::print::Rect{rect[0].x, rect[0].y, rect[0].x2, rect[0].y2}), (zv::print::Rect{482, 611, 582, 811}));
}

TEST_F(PrintTest, PrintersAreChosenByNameOrItsBeginning) {
    // The third name is 29 characters long: only its beginning finds a printer, and the
    // first one that begins so is the second entry.
    printer_.names = {"PDF", "Kyocera FS-1020D on SERVER-01 (2)", "Kyocera FS-1020D on SERVER-01", "HP"};
    struct Case {
        const char* name;
        int start;
        int chosen;
    } cases[] = {
        {"HP", 0, 3}, {"PDF", 3, 0}, {"Kyo", 0, 1}, {"Kyocera FS-1020D on SERVER-01", 0, 1},
        {"Canon", 2, 2}, {"", 2, 2},
    };
    TPrinterSS drucker;
    for (const auto& c : cases) {
        // Starting from a known number shows that a name which finds nothing changes nothing:
        // "Canon" and the empty name both leave 2.
        drucker.setNr(c.start);
        drucker.setName(c.name);
        EXPECT_EQ(drucker.getNr(), c.chosen) << c.name;
    }
    drucker.setNr(1);
    // With four printers the valid numbers are 0 to 3. Both 4 and -1 are ignored and the earlier
    // choice of 1 stays.
    drucker.setNr(4);
    drucker.setNr(-1);
    EXPECT_EQ(drucker.getNr(), 1);
    EXPECT_EQ(drucker.getName(), "Kyocera FS-1020D on SERVER-01 (2)");
}

TEST_F(PrintTest, PrinterSettingsWriteQualityPaperAndBin) {
    using namespace zv::print;
    // The values stand for used fields, paper, length, width, bin, quality and vertical
    // resolution. What a call does not set keeps the value given here.
    printer_.driverDefaults = DeviceMode{DM_PAPERSIZE, 9, 0, 0, 7, 600, 600};
    // These three fields are marked as used in every case below; bin and custom size are added
    // where they apply.
    const std::uint32_t base = DM_PAPERSIZE | DM_PRINTQUALITY | DM_YRESOLUTION;
    struct Case {
        const char* printerName;
        // A yres of 0 takes over a positive quality, so 300 gives 300 x 300. With a negative
        // quality such as -4, which names a level and not dots per inch, the driver's 600 stays.
        int quality, yres, paper, bin;
        bool custom;
        // Width and height are in millimetres and are written in tenths: 62.25 becomes 622 and 100
        // becomes 1000, with the paper number set to 0. If the width is 0 the custom size is
        // dropped and the paper number is used. The label printer in the last case gets neither
        // the bin nor the custom size.
        double w, h;
        DeviceMode expected;
    } cases[] = {
        {"HP", 300, 0, 9, 2, false, 0, 0, {base | DM_DEFAULTSOURCE, 9, 0, 0, 2, 300, 300}},
        {"HP", -4, 0, 9, 2, false, 0, 0, {base | DM_DEFAULTSOURCE, 9, 0, 0, 2, -4, 600}},
        {"HP", 300, 150, 9, 2, false, 0, 0, {base | DM_DEFAULTSOURCE, 9, 0, 0, 2, 300, 150}},
        {"HP", 300, 0, 9, 1, true, 62.25, 100,
         {base | DM_DEFAULTSOURCE | DM_PAPERLENGTH | DM_PAPERWIDTH, 0, 1000, 622, 1, 300, 300}},
        {"HP", 300, 0, 9, 1, true, 0, 100, {base | DM_DEFAULTSOURCE, 9, 0, 0, 1, 300, 300}},
        {"DYMO LabelWriter 450", 300, 0, 11, 3, true, 62.25, 100, {base, 11, 0, 0, 7, 300, 300}},
    };
    TPrinterSS drucker;
    for (const auto& c : cases) {
        printer_.names = {c.printerName};
        // These odd values must not survive. The last case proves it, since its bin is the
        // driver's 7 and not the 4 set here.
        printer_.setDeviceMode(DeviceMode{0xFFFF, 1, 2, 3, 4, 5, 6}); // reset first
        drucker.SetPrinterSettings(c.quality, c.yres, c.paper, c.bin, c.custom, c.w, c.h);
        DeviceMode m;
        ASSERT_TRUE(drucker.GetPrinterSettings(m));
        EXPECT_EQ(m, c.expected) << c.printerName << " " << c.quality << " " << c.w;
    }
}

TEST_F(PrintTest, WithoutAPrinterNoJobStartsAndNothingIsDrawn) {
    printer_.names.clear();
    EXPECT_FALSE(print_.BegindocPrim("Liste"));
    // Drawing after a refused start is harmless: the calls leave no operation and callers need not
    // guard them.
    print_.textoutxymm(0, 0, "x");
    print_.rectangle(0, 0, 10, 10);
    EXPECT_TRUE(printer_.ops.empty());
    EXPECT_EQ(print_.getAnzPrinter(), 0);
    zv::print::DeviceMode m;
    EXPECT_FALSE(print_.GetPrinterSettingsPrim(m));
    // The printer dialogs answer "cancel" without a desktop.
    EXPECT_FALSE(print_.DoPrintDialog());
}

// Printer dialogs answered from a queue; a dialog nobody scripted fails the test.
class ScriptedPrinterDialogs : public zv::seams::PrinterDialogs {
public:
    std::deque<bool> answers;
    std::vector<std::string> shown;
    // The device the latest dialog was asked about, kept so that a test can compare it with the
    // installed printer.
    zv::print::Device* printer = nullptr;
    bool printSetupDialog(zv::print::Device& p) override { return answer("setup", p); }
    bool printDialog(zv::print::Device& p) override { return answer("print", p); }

private:
    bool answer(const std::string& what, zv::print::Device& p) {
        shown.push_back(what);
        printer = &p;
        // ADD_FAILURE marks the test as failed but lets it run on, so an answer is still needed;
        // false acts like a cancelled dialog.
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected printer dialog " << what;
            return false;
        }
        // Copied before pop_front, which destroys the element.
        bool a = answers.front();
        answers.pop_front();
        return a;
    }
};

TEST_F(PrintTest, PrinterDialogsGoThroughTheirSeam) {
    ScriptedPrinterDialogs dialogs;
    zv::seams::install(&dialogs);
    dialogs.answers = {true, false};
    EXPECT_TRUE(print_.DoPrintDialog());
    EXPECT_FALSE(print_.DoPrintSetupDialog());
    EXPECT_EQ(dialogs.shown, (std::vector<std::string>{"print", "setup"}));
    EXPECT_EQ(dialogs.printer, &printer_);
    // The dialogs object is local, so it is taken out before it goes. The typed null pointer says
    // which seam to clear.
    zv::seams::install(static_cast<zv::seams::PrinterDialogs*>(nullptr));
}

} // namespace
