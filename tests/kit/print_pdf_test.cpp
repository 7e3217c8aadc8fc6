// The page printer end to end: two pages into a PDF at 600 dpi through the Qt printer,
// read back with pdftotext (texts, their order, the page numbers at the right margin)
// and pdftoppm (a rectangle and a fitted picture at their pixel positions); and the
// wrapping of a text measured against QFontMetrics on the real printer.
#include "base/printservice.h"
#include "base/texttable.h"
#include "platform/cp1252.h"
#include "platform/vcl/qt_printer.h"
#include "support/hang_guard.h"
#include "support/temp_dir.h"

#include <QFontMetrics>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <cstdlib>
#include <sstream>

namespace {

bool run(const QString& program, const QStringList& args) {
    if (QStandardPaths::findExecutable(program).isEmpty()) return false;
    QProcess p;
    p.start(program, args);
    return p.waitForFinished(zvtest::kHangGuardMs) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

QString q(const std::filesystem::path& p) { return QString::fromStdString(p.string()); }

class PdfPrintTest : public testing::Test {
protected:
    void SetUp() override {
        // A table without "Seite", so the German label is printed.
        zv::texttable::setEntriesForTest({"Zeile---;---Line"});
        printer_.setPdfOutput(pdf_.string(), 600);
        zv::print::install(&printer_);
    }
    void TearDown() override {
        zv::print::install(nullptr);
        zv::texttable::setEntriesForTest({});
    }
    // A crop of page 1 at 600 dpi.
    QImage crop(int x, int y, int w, int h) {
        auto out = dir_.path() / ("crop" + std::to_string(x) + "_" + std::to_string(y));
        EXPECT_TRUE(run(QStringLiteral("pdftoppm"),
                        {QStringLiteral("-r"), QStringLiteral("600"), QStringLiteral("-f"), QStringLiteral("1"),
                         QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-x"), QString::number(x),
                         QStringLiteral("-y"), QString::number(y), QStringLiteral("-W"), QString::number(w),
                         QStringLiteral("-H"), QString::number(h), QStringLiteral("-png"),
                         QStringLiteral("-singlefile"), q(pdf_), q(out)}))
            << "pdftoppm missing or failed";
        return QImage(q(out) + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
    }

    zvtest::TempDir dir_;
    std::filesystem::path pdf_ = dir_.path() / "liste.pdf";
    zv::vcl::QtPrinter printer_;
    TPrintSS print_;
};

TEST_F(PdfPrintTest, TwoPagesWithPageHeadsTextsARectangleAndAPicture) {
    ASSERT_TRUE(print_.BegindocPrim("Liste"));
    print_.setFontParam("Arial", 10, {}, 0);
    int heads = 0;
    print_.onPrintKopf = [&] {
        ++heads;
        print_.printPageNumber(true);
        print_.aktypix = print_.getTextHeight("X") * 2;
    };
    print_.onPrintKopf();
    print_.setlnParam(print_.aktypix, print_.getTextHeight("X") + 10);
    // A rectangle 30 mm right and 40 mm down of the margins, 50 x 20 mm; a red picture
    // of 200 x 100 fitted into a 100 x 100 square at (2000, 5000).
    print_.setPenParam(0x000000, 4, zv::print::PenStyle::Solid);
    print_.setBrushParam(0, zv::print::BrushStyle::Clear);
    const int rx = print_.konvmm2Pix(30, true, true), ry = print_.konvmm2Pix(40, false, true);
    const int rw = print_.konvmm2Pix(50, true, true), rh = print_.konvmm2Pix(20, false, true);
    print_.rectangle(rx, ry, rx + rw, ry + rh);
    zv::print::Picture red{200, 100, std::vector<std::uint32_t>(200 * 100, 0xFFFF0000)};
    print_.DruckeBildInRechteckPix({2000, 5000, 2100, 5100}, red);

    int printed = 0;
    for (int i = 1; i <= 80; ++i) {
        print_.TestNeueSeite(2, true);
        std::ostringstream row;
        row << "Zeile " << i << " Text";
        print_.textoutxpixln(0, row.str());
        ++printed;
    }
    const int pages = print_.getPageNumber();
    EXPECT_TRUE(print_.Enddoc());
    // A copy to look at, when asked for.
    if (const char* keep = std::getenv("ZV_KEEP_PDF"))
        std::filesystem::copy_file(pdf_, keep, std::filesystem::copy_options::overwrite_existing);
    ASSERT_EQ(pages, 2) << "80 rows of about 1 line step fill more than one page";
    EXPECT_EQ(heads, 2);

    // Texts: both page numbers and every row in order.
    auto text = dir_.path() / "liste.txt";
    ASSERT_TRUE(run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), q(pdf_), q(text)}))
        << "pdftotext missing";
    std::string all = dir_.read("liste.txt");
    size_t p1 = all.find(" Seite 1"), p2 = all.find(" Seite 2");
    ASSERT_NE(p1, std::string::npos);
    ASSERT_NE(p2, std::string::npos);
    size_t last = p1;
    for (int i = 1; i <= printed; ++i) {
        size_t at = all.find("Zeile " + std::to_string(i) + " Text", last);
        ASSERT_NE(at, std::string::npos) << i;
        last = at;
    }
    EXPECT_LT(all.find("Zeile 1 Text"), p2);
    EXPECT_GT(all.find("Zeile 80 Text"), p2);

    // The page number ends half a millimetre before the right margin: A4 at 600 dpi is
    // 4960 px wide, so its end lies at 4960 - 472 - 12 = 4476 px = 537.1 pt.
    auto box = dir_.path() / "liste.html";
    ASSERT_TRUE(run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), q(pdf_), q(box)}));
    std::string html = dir_.read("liste.html");
    // The label's last word is the number after "Seite".
    size_t word = html.find(">Seite<");
    if (word != std::string::npos) word = html.find(">1<", word);
    ASSERT_NE(word, std::string::npos) << html.substr(0, 2000);
    size_t xmax = html.rfind("xMax=\"", word);
    double right = std::stod(html.substr(xmax + 6));
    EXPECT_NEAR(right, 4476 * 72.0 / 600, 1.5);

    // The rectangle's outline lies on its millimetre position within a pixel:
    // 472 + 709 (30 mm) = 1181 px across, 591 + 945 (40 mm) = 1536 px down; the 4-pixel
    // pen is centred on the edge.
    const int left = 472 + rx, top = 591 + ry;
    EXPECT_EQ(left, 1181);
    EXPECT_EQ(top, 1536);
    QImage corner = crop(left - 10, top - 10, 40, 40);
    ASSERT_FALSE(corner.isNull());
    auto dark = [](QRgb c) { return qGray(c) < 100; };
    // Centre of the dark run crossing the edge along a row (vertical edge) or column.
    auto centre = [&](bool vertical) {
        int first = -1, last = -1;
        for (int i = 0; i < 20; ++i) {
            bool d = vertical ? dark(corner.pixel(i, 30)) : dark(corner.pixel(30, i));
            if (d && first < 0) first = i;
            if (d) last = i;
        }
        return first < 0 ? -100.0 : (first + last) / 2.0;
    };
    EXPECT_NEAR(centre(true), 10, 1.0) << "left edge";
    EXPECT_NEAR(centre(false), 10, 1.0) << "top edge";
    EXPECT_FALSE(dark(corner.pixel(30, 30))) << "inside stays white";

    // The picture: 100 x 50, moved down by 25 inside its square (device origin is the
    // sheet's corner here).
    QImage pic = crop(1990, 4990, 120, 120);
    ASSERT_FALSE(pic.isNull());
    auto isRed = [](QRgb c) { return qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60; };
    auto isWhite = [](QRgb c) { return qGray(c) > 230; };
    EXPECT_TRUE(isWhite(pic.pixel(60, 10 + 23)));
    EXPECT_TRUE(isRed(pic.pixel(60, 10 + 26)));
    EXPECT_TRUE(isRed(pic.pixel(60, 10 + 73)));
    EXPECT_TRUE(isWhite(pic.pixel(60, 10 + 76)));
    EXPECT_TRUE(isRed(pic.pixel(10 + 1, 60)));
    EXPECT_TRUE(isRed(pic.pixel(10 + 98, 60)));
    EXPECT_TRUE(isWhite(pic.pixel(10 + 102, 60)));
}

TEST_F(PdfPrintTest, WrappingFollowsTheFontMetricsOfThePrinter) {
    // The column is as wide as "Nord-Süd, " in the printer's font: the text breaks
    // after the blank and "Ost" goes to the second line.
    print_.setFontParam("Arial", 12, {}, 0);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(12);
    QFontMetrics fm(f, &printer_.qprinter());
    const int column = fm.horizontalAdvance(zv::cp1252::toQString("Nord-Süd, "));
    EXPECT_EQ(print_.drucker.ersteZeile("Nord-Süd, Ost", column), "Nord-Süd, ");
    EXPECT_EQ(print_.drucker.ersteZeile("Nord-Süd, Ost", column - 1), "Nord-Süd,");
    ASSERT_TRUE(print_.BegindocPrim(""));
    EXPECT_EQ(print_.drucker.textoutbreite(0, 0, "Nord-Süd, Ost", column, true, 0), 2 * fm.height());
    EXPECT_TRUE(print_.Enddoc());
}

TEST_F(PdfPrintTest, ALongTextWrapsAsTheRuleSaysInAFortyMillimetreColumn) {
    // The rule applied the plain way: from the end of the remaining text backwards, the
    // first break point whose prefix fits; else the longest prefix that fits, at least
    // one character. Widths straight from QFontMetrics on the printer.
    print_.setFontParam("Arial", 10, {}, 0);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(10);
    QFontMetrics fm(f, &printer_.qprinter());
    auto width = [&](const std::string& s) { return fm.horizontalAdvance(zv::cp1252::toQString(s)); };
    const int column = print_.konvmm2Pix(40, true, true);
    std::string text;
    const char* words[] = {"Contest", "Logbuch,", "Rufzeichen", "DL1ABC;", "Locator", "JO62QM.", "Nord-Süd",
                           "und", "Punkte", "Multiplikatorenberechnungsgrundlage"};
    for (int i = 0; text.size() < 400; ++i) text += std::string(words[i % 10]) + (i % 7 == 3 ? "" : " ");
    std::vector<std::string> expected;
    for (std::string rest = text; !rest.empty();) {
        const size_t n = rest.size();
        std::string line;
        for (size_t i = n; i >= 1 && line.empty(); --i) {
            const char c = rest[i - 1];
            const bool brk = c == ' ' || c == ',' || c == ';' || i == n || (c == '.' && i < n && rest[i] == ' ') ||
                             (c == '-' && i < n);
            if (brk && width(rest.substr(0, i)) <= column) line = rest.substr(0, i);
        }
        for (size_t i = n; i >= 1 && line.empty(); --i)
            if (width(rest.substr(0, i)) <= column) line = rest.substr(0, i);
        if (line.empty()) line = rest.substr(0, 1);
        expected.push_back(line);
        rest.erase(0, line.size());
    }
    std::vector<std::string> lines;
    for (std::string rest = text; !rest.empty(); rest.erase(0, lines.back().size()))
        lines.push_back(print_.drucker.ersteZeile(rest, column));
    EXPECT_EQ(lines, expected);
    EXPECT_GT(lines.size(), 5u);
}

} // namespace
