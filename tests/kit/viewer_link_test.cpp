// The text-file viewer grid (loading awkward files, columns by separator and by
// character) and the link label (the one shell call a click makes, encoding and
// refusals, the copy popup, the hover effect).
#include "kit/link_label.h"
#include "kit/text_viewer.h"
#include "platform/desktop_seams.h"
#include "platform/vcl/canvas.h"
#include "platform/vcl/forms.h"
#include "support/seam_guard.h"
#include "support/temp_dir.h"

#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <fstream>

using namespace zv::vcl;

namespace {

// A viewer on a form that is never shown. The form is a member with an initializer and so exists
// before the constructor body creates the viewer on it. Each case takes a fresh one, so no cell or
// setting carries over.
struct Betrachter {
    std::unique_ptr<TForm> form = CreateForm<TForm>(nullptr);
    TZvTextFileViewer* v;
    Betrachter() {
        form->SetBounds(0, 0, 400, 300);
        v = new TZvTextFileViewer(form.get());
        v->SetParent(form.get());
    }
    // Writes the texts into column 0 from row 0 downwards, the place where the viewer keeps whole
    // lines.
    void zeilen(std::initializer_list<const char*> z) {
        int r = 0;
        for (const char* s : z) v->SetCells(0, r++, s);
    }
};

// Binary mode keeps line ends and control bytes exactly as given. The stream is a temporary, so
// the file is written and closed when the statement ends and can be loaded at once.
void schreibe(const std::filesystem::path& p, const std::string& inhalt) {
    std::ofstream(p, std::ios::binary) << inhalt;
}

} // namespace

// Each field is padded to the widest one in its column and the separator becomes a bar, but the
// last field of a line stays as it is. From "a;bb;c" and "aaa;b" the first column is 3 wide,
// giving "a  |bb|c" and "aaa|b", where the final b is not widened to match bb.
TEST(TextViewer, SeparatorModeLinesUpTheBars) {
    struct Fall {
        char trenn;
        // When true, a run of separators counts as one, so "x";;;y has two fields and not four.
        bool zusammen;
        // The quoting character that is stripped from a field, or 0 for none. The quoted x becomes
        // a bare x and is then padded to the width of zz.
        char text;
        std::vector<const char*> ein, aus;
    } faelle[] = {
        {';', false, 0, {"a;bb;c", "aaa;b"}, {"a  |bb|c", "aaa|b"}},
        // The bar itself as separator gives the same picture and ends.
        {'|', false, 0, {"a|bb|c", "aaa|b"}, {"a  |bb|c", "aaa|b"}},
        {';', true, '"', {"\"x\";;;y", "zz;w"}, {"x |y", "zz|w"}},
        // A character $FF of the line shows as a blank.
        {';', false, 0, {"a\xFF" "b;c"}, {"a b|c"}},
    };
    for (const Fall& f : faelle) {
        Betrachter b;
        int r = 0;
        for (const char* s : f.ein) b.v->SetCells(0, r++, s);
        // The settings are only stored; NeuAufbau applies them to the lines already in column 0,
        // so it has to come last.
        b.v->zvTrennzMode = 1;
        b.v->zvTrennz = f.trenn;
        b.v->zvTrennzZusammen = f.zusammen;
        b.v->zvTextZeichen = f.text;
        b.v->NeuAufbau();
        for (std::size_t i = 0; i < f.aus.size(); ++i) EXPECT_EQ(b.v->Cells(0, static_cast<int>(i)), f.aus[i]) << i;
    }
    // Mode 0 leaves the lines alone.
    Betrachter b;
    b.zeilen({"a;b"});
    b.v->NeuAufbau();
    EXPECT_EQ(b.v->Cells(0, 0), "a;b");
}

// Column 0 keeps the whole line and character k goes into column k. The longest line has 5
// characters, hence 6 columns, and cells behind the end of a shorter line stay empty.
TEST(TextViewer, ColumnModeOneColumnPerCharacterWithBars) {
    Betrachter b;
    b.zeilen({"abc", "defgh"});
    // Puts a bar in front of the text of column 2, in both rows. The -1 in the next entry adds no
    // further bar, as the plain "c" in column 3 shows.
    b.v->zvTrenner[1] = 2;
    b.v->zvTrenner[2] = -1;
    b.v->SetColMode();
    EXPECT_EQ(b.v->ColCount(), 6);
    EXPECT_EQ(b.v->Cells(0, 1), "defgh");
    EXPECT_EQ(b.v->Cells(1, 0), "a");
    EXPECT_EQ(b.v->Cells(3, 0), "c");
    EXPECT_EQ(b.v->Cells(4, 0), "");
    EXPECT_EQ(b.v->Cells(5, 1), "h");
    EXPECT_EQ(b.v->Cells(2, 0), "|b");
    EXPECT_EQ(b.v->Cells(2, 1), "|e");
    // Widths depend on the font present, so the expected values are measured with the grid's own
    // font and not written as numbers. A column with a bar is wider by just the width of the bar.
    TRecordingCanvas m;
    m.Font = b.v->Font();
    EXPECT_EQ(b.v->ColWidths(1), m.TextWidth("W") + 1);
    EXPECT_EQ(b.v->ColWidths(2), m.TextWidth("W") + 1 + m.TextWidth("|"));
}

TEST(TextViewer, LoadsAwkwardFilesAndReportsUnreadableOnes) {
    zvtest::TempDir dir;
    const auto gemischt = dir.path() / "gemischt.txt";
    // The length is given because the text contains a zero byte, at which a plain C string would
    // end: 6 + 5 + 6 + 4 = 21 bytes. The four lines end in CR LF, LF, a lone CR and nothing at
    // all; the zero byte has to show as a blank.
    schreibe(gemischt, std::string("eins\r\nzwei\ndr\0ei\rvier", 21));
    const auto bom = dir.path() / "bom.txt";
    // A UTF-8 byte order mark followed by an umlaut in two bytes. The mark must not show up in the
    // first cell.
    schreibe(bom, "\xEF\xBB\xBF\xC3\x84nderung\n");
    const auto lang = dir.path() / "lang.txt";
    std::string viel;
    for (int i = 0; i < 150; ++i) viel += "Zeile " + std::to_string(i) + "\n";
    // This very long line comes after 150 short ones, so it lies behind the 100 rows that the
    // viewer shows.
    viel += std::string(65536, 'x') + "\n";
    schreibe(lang, viel);

    Betrachter b;
    b.v->setFilename(gemischt.string());
    EXPECT_TRUE(b.v->IsOpen());
    EXPECT_EQ(b.v->Cells(0, 0), "eins");
    EXPECT_EQ(b.v->Cells(0, 1), "zwei");
    EXPECT_EQ(b.v->Cells(0, 2), "dr ei");
    EXPECT_EQ(b.v->Cells(0, 3), "vier");

    // The same name again or an empty one changes nothing.
    b.v->SetCells(0, 0, "geändert");
    // The changed cell serves as a marker: a reload would bring "eins" back.
    b.v->setFilename(gemischt.string());
    b.v->setFilename("");
    EXPECT_EQ(b.v->Cells(0, 0), "geändert");

    b.v->setFilename(bom.string());
    EXPECT_EQ(b.v->Cells(0, 0), "Änderung");
    b.v->setFilename(lang.string());
    // Rows count from 0, so "Zeile 99" is the last of the 100 rows kept from the file.
    EXPECT_EQ(b.v->Cells(0, 99), "Zeile 99");
    EXPECT_EQ(b.v->RowCount(), 100);

    b.v->setIsOpen(false);
    EXPECT_FALSE(b.v->IsOpen());
    EXPECT_EQ(b.v->Cells(0, 0), "");

    // The expected error is announced before the load that causes it. A failed load leaves the
    // viewer closed and empty.
    zvtest::messages().expect(zv::seams::MessageKind::Error);
    b.v->setFilename((dir.path() / "fehlt.txt").string());
    EXPECT_FALSE(b.v->IsOpen());
    EXPECT_EQ(b.v->Cells(0, 0), "");
}

// ---- Link label

namespace {

// A link label on a form that is shown, since the clicks go through the real widget. The shell's
// record is cleared at the end of the constructor, so a test that wants the shell to fail sets
// result after creating the label.
struct Verweis {
    std::unique_ptr<TForm> form = CreateForm<TForm>(nullptr);
    TNqUrlLabel* l;
    Verweis(TLabelType typ, const std::string& caption) {
        form->SetBounds(0, 0, 300, 100);
        l = new TNqUrlLabel(form.get());
        l->SetParent(form.get());
        l->SetCaption(caption);
        l->SetLabelType(typ);
        form->Show();
        zvtest::shell().clear();
    }
    void klick() { QTest::mouseClick(l->Widget(), Qt::LeftButton, {}, QPoint(3, 3)); }
};

} // namespace

// The label type decides which scheme is put in front of the address; hmCUSTOM takes the address
// as it is and opens it only if it is acceptable.
TEST(LinkLabel, OneShellCallPerClickWithEncodedTargets) {
    struct Fall {
        TLabelType typ;
        const char* caption;
        // When empty, the caption serves as the address. When set it wins, which is why the
        // caption "x" appears in no target.
        const char* url;
        // Encoded completely, because a raw & or # would end the subject: "Log & Test #1" becomes
        // Log%20%26%20Test%20%231, and umlauts go out as their UTF-8 bytes. In a web address ?, &
        // and # have a meaning and stay, so just the blank is encoded. The "?subject=" is there
        // even without a subject.
        const char* betreff;
        const char* ziel; // "" = nothing opened
        // Whether the refusal is announced. The web address with control characters gives an error
        // message, the refused custom links stay silent.
        bool meldung;
    } faelle[] = {
        {TLabelType::hmMAIL, "dl1abc@darc.de", "", "", "mailto:dl1abc@darc.de?subject=", false},
        {TLabelType::hmMAIL, "x", "dl1abc@darc.de", "Log & Test #1", "mailto:dl1abc@darc.de?subject=Log%20%26%20Test%20%231", false},
        {TLabelType::hmMAIL, "x", "a\"b@c.de", "Grüße", "mailto:a%22b@c.de?subject=Gr%C3%BC%C3%9Fe", false},
        {TLabelType::hmHTTP, "www.darc.de/a b?x=1&y=2#z", "", "", "http://www.darc.de/a%20b?x=1&y=2#z", false},
        {TLabelType::hmHTTP, "www.darc.de\r\nX", "", "", "", true}, // control characters: refused
        {TLabelType::hmFTP, "ftp.darc.de/pub", "", "", "ftp://ftp.darc.de/pub", false},
        {TLabelType::hmNews, "news.darc.de", "", "", "news://news.darc.de", false},
        {TLabelType::hmCUSTOM, "https://www.darc.de", "", "", "https://www.darc.de", false},
        {TLabelType::hmCUSTOM, "javascript:alert(1)", "", "", "", false},
        {TLabelType::hmCUSTOM, "/bin/sh", "", "", "", false},
    };
    for (const Fall& f : faelle) {
        Verweis v(f.typ, f.caption);
        v.l->URL = f.url;
        v.l->MailSubject = f.betreff;
        if (f.meldung) zvtest::messages().expect(zv::seams::MessageKind::Error, false, "Sorry your browser could not be found");
        v.klick();
        // Comparing whole lists also catches a second call for the same click; an empty target
        // demands an empty list.
        const std::vector<std::string> erwartet = *f.ziel ? std::vector<std::string>{f.ziel} : std::vector<std::string>{};
        EXPECT_EQ(zvtest::shell().urls, erwartet) << f.caption;
        EXPECT_TRUE(zvtest::shell().documents.empty());
    }
    // A web or mail link the desktop cannot open says so with its address; other kinds
    // stay silent.
    Verweis web(TLabelType::hmHTTP, "www.darc.de");
    // Makes the test shell report a failure. The call is still recorded, so the tests can tell an
    // attempt that failed from a link that was refused.
    zvtest::shell().result = false;
    // Cleared so that the count below covers this one click and not the messages of the table
    // above.
    zvtest::messages().seen.clear();
    zvtest::messages().expect(zv::seams::MessageKind::Error, false, " http://www.darc.de.");
    web.klick();
    EXPECT_EQ(zvtest::messages().seen.size(), 1u);
    Verweis mail(TLabelType::hmMAIL, "dl1abc@darc.de");
    mail.l->MailSubject = "Log";
    zvtest::shell().result = false;
    zvtest::messages().seen.clear();
    zvtest::messages().expect(zv::seams::MessageKind::Error, false, "No mail program could be started for dl1abc@darc.de.");
    mail.klick();
    EXPECT_EQ(zvtest::shell().urls, std::vector<std::string>{"mailto:dl1abc@darc.de?subject=Log"});
    EXPECT_EQ(zvtest::messages().seen.size(), 1u);
    Verweis ftp(TLabelType::hmFTP, "ftp.darc.de");
    zvtest::shell().result = false;
    ftp.klick();
    // The attempt was made, but no message is announced beforehand as for web and mail, since this
    // kind fails silently.
    EXPECT_EQ(zvtest::shell().urls.size(), 1u);
}

TEST(LinkLabel, CopyPopupOnlyForWebMailAndNews) {
    for (TLabelType typ : {TLabelType::hmHTTP, TLabelType::hmMAIL, TLabelType::hmNews, TLabelType::hmFTP,
                           TLabelType::hmCUSTOM}) {
        Verweis v(typ, "www.darc.de");
        int geoeffnet = 0;
        v.l->FPopupMenu->OnPopup = [&](TComponent*) {
            ++geoeffnet;
            // The open menu holds up the mouse click until it is closed. A zero timer fires as
            // soon as an event loop runs again, so the menu is closed from within its own loop and
            // the click can return.
            QTimer::singleShot(0, [&] {
                if (QWidget* w = v.l->FPopupMenu->PopupWindow()) w->close();
            });
        };
        QTest::mouseClick(v.l->Widget(), Qt::RightButton, {}, QPoint(3, 3));
        const bool mitPopup = typ == TLabelType::hmHTTP || typ == TLabelType::hmMAIL || typ == TLabelType::hmNews;
        EXPECT_EQ(geoeffnet, mitPopup ? 1 : 0) << static_cast<int>(typ);
        // A right click must not follow the link, whether the kind has a popup or not.
        EXPECT_TRUE(zvtest::shell().urls.empty());
    }
}

TEST(LinkLabel, CopyPutsTheAddressOrElseTheCaptionOnTheDesktopClipboard) {
    // A desktop that records the copied texts and answers the other calls with failure or an empty
    // result, as copying a link should need none of them.
    struct Zwischenablage : zv::seams::Desktop {
        std::vector<std::string> texte;
        bool startProgram(const std::string&, const std::vector<std::string>&) override { return false; }
        bool putFilesOnClipboard(const std::vector<std::string>&) override { return false; }
        bool putTextOnClipboard(const std::string& text) override {
            texte.push_back(text);
            return true;
        }
        std::string defaultMailHandler() override { return {}; }
    } ablage;
    zv::seams::install(&ablage);
    Verweis v(TLabelType::hmHTTP, "DARC e.V.");
    // The handler is called directly with the item as sender, so no menu has to open. Without a
    // URL the caption is copied as it stands, with no scheme in front; once URL is set, that is
    // copied instead.
    v.l->FMenuItem->OnClick(v.l->FMenuItem);
    v.l->URL = "https://www.darc.de/";
    v.l->FMenuItem->OnClick(v.l->FMenuItem);
    // Taken out before ablage goes out of scope, since the seam was given its address.
    zv::seams::install(static_cast<zv::seams::Desktop*>(nullptr));
    EXPECT_EQ(ablage.texte, (std::vector<std::string>{"DARC e.V.", "https://www.darc.de/"}));
    EXPECT_TRUE(zvtest::shell().urls.empty());
}

// The mouse methods are called directly, so the colours follow the order of the calls and not the
// real pointer.
TEST(LinkLabel, HoverEffectAndPressColours) {
    Verweis v(TLabelType::hmHTTP, "www.darc.de");
    EXPECT_TRUE(v.l->Font().Style.underline);
    EXPECT_EQ(v.l->Font().Color, clBlue);
    EXPECT_EQ(v.l->Cursor(), TCursor::crHandPoint);
    // With the effect on, the underline is held back until the mouse enters, so it vanishes at
    // once here.
    v.l->SetEffect98(true);
    EXPECT_FALSE(v.l->Font().Style.underline);
    v.l->MouseEnter();
    EXPECT_TRUE(v.l->Font().Style.underline);
    EXPECT_EQ(v.l->Font().Color, clRed);
    v.l->MouseDown(TMouseButton::mbLeft, {}, 2, 2);
    v.l->MouseUp(TMouseButton::mbLeft, {}, 2, 2);
    EXPECT_EQ(v.l->Font().Color, clRed); // kept until the mouse leaves
    v.l->MouseLeave();
    EXPECT_EQ(v.l->Font().Color, clBlue);
    EXPECT_FALSE(v.l->Font().Style.underline);

    // Without the effect a press shows the pressed colour and the release the normal one;
    // AllowDown moves the label one pixel while pressed.
    Verweis p(TLabelType::hmHTTP, "www.darc.de");
    // The offset is tied to the press: one pixel down on MouseDown and back to the stored top on
    // MouseUp, so repeated clicks do not make the label wander.
    p.l->AllowDown = true;
    const int top = p.l->Top();
    p.l->MouseDown(TMouseButton::mbLeft, {}, 2, 2);
    EXPECT_EQ(p.l->Font().Color, clRed);
    EXPECT_EQ(p.l->Top(), top + 1);
    p.l->MouseUp(TMouseButton::mbLeft, {}, 2, 2);
    EXPECT_EQ(p.l->Font().Color, clBlue);
    EXPECT_EQ(p.l->Top(), top);
}
