// The typed edit: values of every type in and out, the comma reader, the slashed zero,
// the history list and its file, the document and open buttons through the seams and the
// completion of dates and times.
#include "kit/edit.h"
#include "platform/clock.h"
#include "platform/vcl/forms.h"
#include "support/seam_guard.h"
#include "support/temp_dir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace zv::vcl;
using D = zveditdatatype;

namespace {

// The edit is created with the form as its owner and is not deleted here. The bare pointer is
// therefore meant for use only while this struct, and with it the form, is alive.
struct EditFenster {
    std::unique_ptr<TForm> form = CreateForm<TForm>(nullptr);
    TzvEdit* edit;
    EditFenster() {
        form->SetBounds(0, 0, 300, 100);
        edit = new TzvEdit(form.get());
        edit->SetParent(form.get());
        // The width of 200 is the base of the button positions checked further down, such as 200 -
        // 18 - 3.
        edit->SetBounds(10, 10, 200, 21);
    }
};

} // namespace

// Each case gets a new window and sets DataType before the value, because both the text and the
// picture mask depend on the type. The fractional types come out with the two decimals of their
// mask, so 14.5 reads "14.50".
TEST(TypedEdit, NumbersInByType) {
    struct Fall {
        D typ;
        std::function<void(TzvEdit&)> setzen;
        const char* text;
        const char* maske;
    };
    const Fall faelle[] = {
        {D::dtString, [](TzvEdit& e) { e.SetValue(std::string("DL1ABC")); }, "DL1ABC", ""},
        {D::dtInteger, [](TzvEdit& e) { e.SetValue(42); }, "42", "########"},
        {D::dtLongint, [](TzvEdit& e) { e.SetValue(-7); }, "-7", "########"},
        {D::dtWord, [](TzvEdit& e) { e.SetValue(std::uint16_t{65535}); }, "65535", "########"},
        {D::dtByte, [](TzvEdit& e) { e.SetValue(std::uint8_t{255}); }, "255", "###"},
        {D::dtChar, [](TzvEdit& e) { e.SetValue('X'); }, "X", ""},
        {D::dtReal, [](TzvEdit& e) { e.SetValue(DoubleZuReal48(14.5)); }, "14.50", "########.##"},
        {D::dtSingle, [](TzvEdit& e) { e.SetValue(2.25f); }, "2.25", "########.##"},
        {D::dtDouble, [](TzvEdit& e) { e.SetValue(1.5); }, "1.50", "########.##"},
        {D::dtExtended, [](TzvEdit& e) { e.SetValue(3.25L); }, "3.25", "########.##"},
    };
    for (const Fall& f : faelle) {
        EditFenster w;
        w.edit->DataType = f.typ;
        f.setzen(*w.edit);
        EXPECT_EQ(w.edit->Text(), f.text) << static_cast<int>(f.typ);
        EXPECT_EQ(w.edit->PictureMask(), f.maske) << static_cast<int>(f.typ);
    }
    // A character type takes no number; character 0 empties the text.
    EditFenster w;
    w.edit->DataType = D::dtChar;
    w.edit->SetText("A");
    // The refused number must leave the "A" standing; it neither clears the text nor turns 5 into
    // a character.
    w.edit->SetValue(5);
    EXPECT_EQ(w.edit->Text(), "A");
    w.edit->SetValue('\0');
    EXPECT_EQ(w.edit->Text(), "");
    // "9" in a mask is stored as "#".
    w.edit->SetPictureMask("999.99");
    EXPECT_EQ(w.edit->PictureMask(), "###.##");
}

// Every target variable starts with a value other than the expected one, so a call that writes
// nothing is noticed. Numbers too large for the type wrap round instead of being clamped: 300 read
// as a byte is 300 - 256 = 44.
TEST(TypedEdit, NumbersOutByType) {
    EditFenster w;
    TzvEdit& e = *w.edit;
    e.DataType = D::dtWord;
    e.SetText("70000"); // 70000 - 65536
    std::uint16_t wort = 1;
    e.GetValueX(wort);
    EXPECT_EQ(wort, 4464);
    e.DataType = D::dtByte;
    e.SetText("300");
    std::uint8_t b = 1;
    e.GetValueX(b);
    EXPECT_EQ(b, 44);
    e.DataType = D::dtInteger;
    // Text that is not a whole number gives 0 and overwrites the 9; "12a" does not yield its
    // leading 12.
    for (const char* unlesbar : {"12a", "", "-"}) {
        e.SetText(unlesbar);
        std::int32_t i = 9;
        e.GetValueX(i);
        EXPECT_EQ(i, 0) << unlesbar;
    }
    e.SetText(" 123 ");
    std::int32_t i = 0;
    e.GetValueX(i);
    EXPECT_EQ(i, 123);
    e.SetText("  x ");
    char c = 'q';
    e.GetValue(c);
    EXPECT_EQ(c, 'x');

    // Round trips of the 6-byte real and the 10-byte float.
    e.DataType = D::dtReal;
    // -2.75 and 1234.5 are exact in binary and need no more than the mask's two decimals, which is
    // why the round trips can be compared with EXPECT_EQ.
    e.SetValue(DoubleZuReal48(-2.75));
    Real48 r{};
    e.GetValueX(r);
    EXPECT_EQ(Real48ZuDouble(r), -2.75);
    e.DataType = D::dtExtended;
    e.SetValue(1234.5L);
    long double x = 0;
    e.GetValueX(x);
    EXPECT_EQ(x, 1234.5L);
}

TEST(TypedEdit, CommaReader) {
    struct Fall {
        const char* text;
        double wert;
    };
    // Comma and point both count as the decimal separator, but only one may occur: "1,2.3" and
    // "3,1,4" give 0 as a whole. Digits may be missing on one side of it, not on both. Trailing
    // text also makes the result 0, so "14 MHz" is not 14. In "-0,5" the sign has to survive
    // although the whole part is zero.
    const Fall faelle[] = {
        {"14,075", 14.075}, {"-1,5", -1.5}, {"1,", 1},      {"14.075", 14.075}, {"14 MHz", 0},
        {"-0,5", -0.5},     {",5", 0.5},    {"-", 0},       {",", 0},           {"", 0},
        {"1,2.3", 0},       {"abc", 0},     {" 7 ", 7},     {"3,1,4", 0},
    };
    for (const Fall& f : faelle) EXPECT_DOUBLE_EQ(TzvEdit::KommaZahlLesen(f.text), f.wert) << f.text;
    // A double could still hold a number of 300 digits, yet the reader answers 0 for it.
    EXPECT_EQ(TzvEdit::KommaZahlLesen(std::string(300, '1')), 0);

    // A number read and written back keeps the form it was typed in.
    EditFenster w;
    w.edit->DataType = D::dtDouble;
    w.edit->SetText("14,0750");
    double d = 0;
    w.edit->GetValueX(d);
    EXPECT_DOUBLE_EQ(d, 14.075);
    // Setting the number that the text already stands for leaves the text alone; formatting by the
    // mask would reduce it to two decimals. A different number, like the 2.0 below, is formatted
    // anew.
    w.edit->SetValue(d);
    EXPECT_EQ(w.edit->Text(), "14,0750");
    w.edit->SetValue(2.0);
    EXPECT_EQ(w.edit->Text(), "2.00"); // the mask's decimal point
}

// With MitNull set, Text() returns the shown form, in which the byte D8 replaces each digit zero.
// GetValue turns it back, so code that needs the plain value must not take it from Text().
TEST(TypedEdit, SlashedZero) {
    EditFenster w;
    w.edit->MitNull = true;
    w.edit->SetValue(std::string("10"));
    EXPECT_EQ(w.edit->Text(), "1\xD8");
    std::string s;
    w.edit->GetValue(s);
    EXPECT_EQ(s, "10");
}

TEST(TypedEdit, HistoryNewestFirstAtMostTwenty) {
    EditFenster w;
    TzvEdit& e = *w.edit;
    e.AddAuswahl("eins");
    EXPECT_EQ(e.btnauswahlbox, nullptr); // one entry needs no button
    e.AddAuswahl("zwei");
    ASSERT_NE(e.btnauswahlbox, nullptr);
    EXPECT_EQ(e.btnauswahlbox->Width(), 18);
    EXPECT_EQ(e.btnauswahlbox->Left(), 200 - 18 - 3);
    e.AddAuswahl("   "); // blank: not taken
    e.AddAuswahl("eins"); // known: moves up, no second copy
    EXPECT_EQ(e.Auswahl(), (std::vector<std::string>{"eins", "zwei"}));
    // These are 19 new entries on top of the two present, 21 in all and one above the limit.
    // "eins" was moved up before, which leaves "zwei" at the end as the one to drop.
    for (int i = 3; i <= 21; ++i) e.AddAuswahl("e" + std::to_string(i));
    const auto liste = e.Auswahl();
    ASSERT_EQ(liste.size(), 20u);
    EXPECT_EQ(liste.front(), "e21");
    EXPECT_EQ(liste.back(), "eins"); // "zwei", the oldest, went
    // Typing a value adds it; an empty value clears the history.
    e.SetValue(std::string("neu"));
    EXPECT_EQ(e.Auswahl().front(), "neu");
    // Clearing takes away the list and its button and sets both pointers to null, so neither may
    // be kept across a SetValue.
    e.SetValue(std::string(""));
    EXPECT_EQ(e.auswahlbox, nullptr);
    EXPECT_EQ(e.btnauswahlbox, nullptr);

    std::string s = "bleibt";
    // Empty parts between the semicolons are skipped and each entry goes on top of the last, so
    // "a;b;;c;" ends as c, b, a. Saving writes that order without a closing semicolon, and with
    // false it leaves the string untouched.
    e.LoadAuswahlListe_("a;b;;c;");
    e.SaveAuswahlListe(false, s);
    EXPECT_EQ(s, "bleibt");
    e.SaveAuswahlListe(true, s);
    EXPECT_EQ(s, "c;b;a");
}

TEST(TypedEdit, HistoryFiles) {
    zvtest::TempDir dir;
    EditFenster w;
    TzvEdit& e = *w.edit;
    // Missing: nothing loaded, no list.
    e.LoadAuswahl(dir.file("fehlt.txt"), 8, false);
    EXPECT_EQ(e.auswahlbox, nullptr);
    EXPECT_FALSE(e.LeerErlaubt);
    // Lines in file order, each on top; CR LF and empty lines as lines.
    const std::string datei = dir.write("liste.txt", "alpha\r\nbeta\r\n\r\ngamma\r\n");
    e.LoadAuswahl(datei, 5, false);
    // Loading an existing file switches LeerErlaubt on, which the missing file above did not do.
    // The empty third line can thus become an entry, whereas the blank text in the history test
    // was refused.
    EXPECT_TRUE(e.LeerErlaubt);
    EXPECT_EQ(e.Auswahl(), (std::vector<std::string>{"gamma", "", "beta", "alpha"}));
    EXPECT_EQ(e.auswahlbox->DropDownCount, 5);
    e.SaveAuswahl(dir.file("aus.txt"));
    // The file is written in list order, newest first, so it comes out reversed against the one
    // loaded. Every line ends in CR LF, the last one too.
    EXPECT_EQ(dir.read("aus.txt"), "gamma\r\n\r\nbeta\r\nalpha\r\n");
    // Not writable: skipped without a word.
    e.SaveAuswahl(dir.file("kein/ordner/aus.txt"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "kein"));
    // A list of one blank entry is not written.
    EditFenster leer;
    // This has to come before AddAuswahl. Otherwise the blank entry would be refused and the check
    // would only cover an empty list.
    leer.edit->LeerErlaubt = true;
    leer.edit->AddAuswahl("");
    leer.edit->SaveAuswahl(dir.file("leer.txt"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "leer.txt"));
    // Sorted on request.
    EditFenster sortiert;
    sortiert.edit->LoadAuswahl(datei, 8, true);
    EXPECT_EQ(sortiert.edit->Auswahl(), (std::vector<std::string>{"", "alpha", "beta", "gamma"}));
}

TEST(TypedEdit, DocumentButtonAsksTheFileDialog) {
    EditFenster w;
    w.edit->ShowBtnDoc(true);
    ASSERT_NE(w.edit->btndoc, nullptr);
    EXPECT_EQ(w.edit->btndoc->Width(), 19);
    EXPECT_EQ(w.edit->btndoc->Left(), 200 - 3 - 19);
    zvtest::fileDialogs().expectFile("/daten/log.pdf");
    w.edit->btndoc->Click();
    EXPECT_EQ(w.edit->Text(), "/daten/log.pdf");
    // An answer without a file stands for a cancelled dialog, which must keep the earlier text.
    zvtest::fileDialogs().expectFile(std::nullopt);
    w.edit->btndoc->Click();
    EXPECT_EQ(w.edit->Text(), "/daten/log.pdf");
    // Beside the open button it moves left of it.
    w.edit->ShowBtnExecute(true);
    // The open button takes 18 pixels at the right edge, so the document button moves from 178 to
    // 160.
    EXPECT_EQ(w.edit->btndoc->Left(), 200 - 3 - 18 - 19);
    w.edit->ShowBtnDoc(false);
    EXPECT_EQ(w.edit->btndoc, nullptr);
}

TEST(TypedEdit, OpenButtonOpensAddressesAndDocumentsOnly) {
    zvtest::TempDir dir;
    const std::string dokument = dir.write("bericht.pdf", "%PDF");
    const std::string skript = dir.write("los.sh", "#!/bin/sh\n");
    std::filesystem::permissions(skript, std::filesystem::perms::owner_exec, std::filesystem::perm_options::add);
    struct Fall {
        std::string text;
        std::string url, doc;
        bool meldung;
    };
    const Fall faelle[] = {
        {"", "", "", false},
        {"www.darc.de", "http://www.darc.de", "", false},
        {"WWW.Darc.de", "http://WWW.Darc.de", "", false},
        {"dl1abc@darc.de", "mailto:dl1abc@darc.de", "", false},
        {"mailto:dl1abc@darc.de", "mailto:dl1abc@darc.de", "", false},
        {"https://www.darc.de/x", "https://www.darc.de/x", "", false},
        {dokument, "", dokument, false},
        {"file:///etc/passwd", "", "", true},
        {"javascript:alert(1)", "", "", true},
        {skript, "", "", true},
        {"/bin/sh", "", "", true},
    };
    for (const Fall& f : faelle) {
        EditFenster w;
        w.edit->ShowBtnExecute(true);
        w.edit->SetText(f.text);
        // The shell's record is shared by all cases, so it is emptied before each click; the
        // expected message must likewise be announced beforehand.
        zvtest::shell().clear();
        if (f.meldung) zvtest::messages().expect(zv::seams::MessageKind::Error);
        w.edit->btnexecute->Click();
        EXPECT_EQ(zvtest::shell().urls, f.url.empty() ? std::vector<std::string>{} : std::vector<std::string>{f.url})
            << f.text;
        EXPECT_EQ(zvtest::shell().documents, f.doc.empty() ? std::vector<std::string>{} : std::vector<std::string>{f.doc})
            << f.text;
    }
}

TEST(TypedEdit, CompletesDatesAndTimes) {
    zv::FixedClock uhr;
    // The date completion takes the missing month and year from the clock: on 3 June 2024 a lone
    // "7" becomes 2024.06.07.
    uhr.time = {2024, 6, 3, 10, 0, 0, 0};
    zv::setClock(&uhr);
    EditFenster w;
    // The last two digits are the minutes, so "930" splits into 9 and 30 and the hour gets a
    // leading zero.
    w.edit->SetText("930");
    w.edit->KorrekturZeitEingabe();
    EXPECT_EQ(w.edit->Text(), "09:30");
    w.edit->SetText("1415");
    w.edit->KorrekturZeitEingabe();
    EXPECT_EQ(w.edit->Text(), "14:15");
    w.edit->SetText("7");
    w.edit->KorrekturDatumEingabe();
    EXPECT_EQ(w.edit->Text(), "2024.06.07");
    // The clock is a local object, so the global pointer to it must be reset before the test
    // returns.
    zv::setClock(nullptr);
}

#include <QImage>
#include <QPixmap>
#include <QWidget>

TEST(TypedEdit, AlignmentReachesTheShownText) {
    struct Fall {
        TAlignment a;
        double von, bis; // where the text's first dark column lies, as parts of the width
    };
    // The ranges overlap nowhere: for a picture 200 pixels wide the first dark column must lie in
    // 0 to 40, 70 to 110 or 150 to 200.
    for (const Fall& f : {Fall{TAlignment::taLeftJustify, 0.0, 0.2}, Fall{TAlignment::taCenter, 0.35, 0.55},
                          Fall{TAlignment::taRightJustify, 0.75, 1.0}}) {
        EditFenster w;
        w.edit->SetText("WW");
        w.edit->SetAlignment(f.a);
        EXPECT_EQ(w.edit->Alignment(), f.a);
        const QImage bild = w.edit->Widget()->grab().toImage();
        int erste = -1;
        // Three pixels are left out on each side so that the frame is not taken for text. The scan
        // goes column by column and stops at the first column with a dark pixel.
        for (int x = 3; x < bild.width() - 3 && erste < 0; ++x)
            for (int y = 3; y < bild.height() - 3; ++y)
                if (qGray(bild.pixel(x, y)) < 100) {
                    erste = x;
                    break;
                }
        // Without any dark pixel erste stays -1, and the test ends here before comparing
        // positions.
        ASSERT_GE(erste, 0);
        EXPECT_GE(erste, f.von * bild.width()) << static_cast<int>(f.a);
        EXPECT_LE(erste, f.bis * bild.width()) << static_cast<int>(f.a);
    }
}
