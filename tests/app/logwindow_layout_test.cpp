// What a person sees of the log window's areas: the entry panel as high as its fields, the
// log list filling the rest with rows to read, the list's buttons uncovered, the footer of
// the side panel inside it, and the hover cues of the entry fields and their captions.
#include "base/strings.h"
#include "browse/contlogwindow_ops.h"
#include "contest/contestfkt.h"
#include "contest/contlogalle.h"
#include "kit/font_scale.h"
#include "kit/scaling.h"
#include "logwindow_entry_fixture.h"
#include "platform/screen.h"
#include "support/club_calls.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>

#include <cmath>
#include <cstdlib>
#include <functional>

using namespace apptest;
using namespace zv::vcl;

namespace {

// A control's rectangle in the window's client coordinates.
struct Rechteck {
    int l, t, r, b;
    bool leer() const { return r <= l || b <= t; }
};

Rechteck imFenster(const TControl* c) {
    const TForm* f = c->ParentForm();
    const TPoint p = c->ClientToScreen({0, 0});
    const TPoint o = f->ClientToScreen({0, 0});
    return {p.X - o.X, p.Y - o.Y, p.X - o.X + c->Width(), p.Y - o.Y + c->Height()};
}

bool ueberlappen(const Rechteck& a, const Rechteck& b) {
    return a.l < b.r && b.l < a.r && a.t < b.b && b.t < a.b;
}

::testing::AssertionResult getrennt(const TControl* a, const TControl* b) {
    const Rechteck x = imFenster(a), y = imFenster(b);
    if (!ueberlappen(x, y)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a->Name() << " [" << x.l << "," << x.t << "-" << x.r << "," << x.b
                                         << "] overlaps " << b->Name() << " [" << y.l << "," << y.t << "-" << y.r
                                         << "," << y.b << "]";
}

::testing::AssertionResult innerhalb(const TControl* c, const TControl* huelle) {
    const Rechteck x = imFenster(c), h = imFenster(huelle);
    if (x.l >= h.l && x.t >= h.t && x.r <= h.r && x.b <= h.b) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << c->Name() << " [" << x.l << "," << x.t << "-" << x.r << "," << x.b
                                         << "] leaves " << huelle->Name() << " [" << h.l << "," << h.t << "-" << h.r
                                         << "," << h.b << "]";
}

// The shown labels with a caption that stand on the row of `bei` in the entry panel, on
// whatever panel inside it, `bei` itself left out.
std::vector<const TLabel*> labelsNeben(const TLabel* bei) {
    const Rechteck r = imFenster(bei);
    std::vector<const TLabel*> gefunden;
    std::function<void(const TWinControl*)> suche = [&](const TWinControl* w) {
        for (int i = 0; i < w->ControlCount(); ++i) {
            const TControl* c = w->Controls(i);
            if (!c->Visible()) continue;
            if (const auto* unter = dynamic_cast<const TWinControl*>(c)) suche(unter);
            const auto* lab = dynamic_cast<const TLabel*>(c);
            if (!lab || lab == bei || ToStrings::_TrimSpaces(lab->Caption()).empty()) continue;
            const Rechteck x = imFenster(lab);
            if (x.t < r.b && r.t < x.b) gefunden.push_back(lab);
        }
    };
    for (const TWinControl* w = bei->Parent(); w; w = w->Parent())
        if (w->Name() == "panelEingabe") suche(w);
    return gefunden;
}

struct Flaechen : LogFensterEingabe {
    void dreiQSOs() {
        for (auto [call, loc] : {std::pair{"DL1ABC", "JO62QM"}, std::pair{"F4ABC", "JN18EU"}, std::pair{"DL2XYZ", "JO31MF"}}) {
            tippe(call);
            tippe(loc);
        }
        ASSERT_EQ(gespeichert().size(), 3u);
    }
    void groesse(int breite, int hoehe) {
        w->SetBounds(0, 0, breite, hoehe);
        QApplication::processEvents();
    }
    TStringGrid* raster() const { return w->Brow->BrowStringGridCtrl->BrowGridIsam; }
    // Whole data rows the grid has room for under its header row.
    int zeilenPlatz() const {
        TStringGrid* g = raster();
        return (g->ClientHeight() - g->RowHeights(0)) / g->DefaultRowHeight();
    }
    // The rows the grid shows that hold a stored call.
    std::vector<std::string> gezeigteCalls() const {
        w->Brow->SchreibeSeite();
        TStringGrid* g = raster();
        std::vector<std::string> r;
        for (int row = g->FixedRows(); row < g->RowCount(); ++row)
            for (int c = g->FixedCols(); c < g->ColCount(); ++c)
                if (const std::string z = ToStrings::_TrimSpaces(g->Cells(c, row));
                    z == "DL1ABC" || z == "F4ABC" || z == "DL2XYZ")
                    r.push_back(z);
        return r;
    }
    // The sides of the window's areas that must never cover each other.
    // ganzInnen: every shown control of the entry panel lies wholly inside it; otherwise
    // (the smallest window, where the spread moves the labels closer than their texts are
    // wide) each at least begins inside it.
    void keineUeberdeckung(bool ganzInnen = true) {
        EXPECT_TRUE(getrennt(w->panelEingabe, w->panelLog));
        EXPECT_TRUE(getrennt(w->panelObenUntergrund, w->Brow));
        for (TControl* knopf : std::initializer_list<TControl*>{w->btnAendern, w->btnLoeschen, w->btnBandliste}) {
            EXPECT_TRUE(getrennt(knopf, w->Brow));
            EXPECT_TRUE(innerhalb(knopf, w->panelLog));
        }
        EXPECT_TRUE(innerhalb(w->panelLog, w->panelContLog));
        EXPECT_TRUE(innerhalb(w->Brow, w->panelLog));
        // Every shown control of the entry panel lies inside it.
        for (int i = 0; i < w->panelEingabe->ControlCount(); ++i) {
            TControl* c = w->panelEingabe->Controls(i);
            if (!c->Visible() || c->Width() <= 0 || c->Height() <= 0) continue;
            if (ganzInnen) {
                EXPECT_TRUE(innerhalb(c, w->panelEingabe));
            } else {
                const Rechteck x = imFenster(c), p = imFenster(w->panelEingabe);
                EXPECT_TRUE(x.l >= p.l && x.l < p.r && x.t >= p.t && x.b <= p.b) << c->Name();
            }
        }
        // The upper row's shown buttons: inside their row, clear of each other and of the
        // font-size group, also where the window is too narrow for one line.
        std::vector<TControl*> reihe;
        for (TControl* b : std::initializer_list<TControl*>{w->btnSpeicherna, w->btnBanda, w->btnModea, w->btnCallsuchea,
                                                            w->btnKorrektura, w->btnauswertunga, w->btnCleara,
                                                            w->btnListea, w->btnNotiza, w->btncat, w->btnNameqtha})
            if (b->Visible()) reihe.push_back(b);
        ASSERT_GE(reihe.size(), 8u);
        for (std::size_t i = 0; i < reihe.size(); ++i) {
            EXPECT_TRUE(innerhalb(reihe[i], w->panelButtonsa));
            EXPECT_TRUE(getrennt(reihe[i], w->panelSchriftgroessea));
            for (std::size_t j = i + 1; j < reihe.size(); ++j) EXPECT_TRUE(getrennt(reihe[i], reihe[j]));
        }
        EXPECT_TRUE(innerhalb(w->panelSchriftgroessea, w->panelButtonsa));
        EXPECT_TRUE(getrennt(w->panelButtonsa, w->panelEingabe));
        // The side panel's footer stays inside the panel, clear of the buttons around it.
        EXPECT_TRUE(innerhalb(w->lCopyright, w->panellinks));
        EXPECT_TRUE(getrennt(w->lCopyright, w->btnweitere));
        EXPECT_TRUE(getrennt(w->lCopyright, w->btnadifimport));
    }
};

} // namespace

TEST_F(Flaechen, TheLogListFillsTheRestUnderTheEntryPanelWithItsRowsReadable) {
    fenster('j', [](TContestKopf& k) { k.aktRSTs = k.aktRSTr = 0; });
    dreiQSOs();
    struct Fall {
        int breite, hoehe, mindestZeilen;
    };
    // 18 pixels a row: at 1280 x 800 the list has room for well over ten rows, at the
    // smallest window still for five.
    for (const Fall f : {Fall{1280, 800, 15}, Fall{800, 600, 8}, Fall{640, 480, 5}}) {
        SCOPED_TRACE(std::to_string(f.breite) + "x" + std::to_string(f.hoehe));
        groesse(f.breite, f.hoehe);
        keineUeberdeckung(f.breite > 640);
        // The log area begins right under the entry panel (only the thin splitter between).
        const Rechteck eingabe = imFenster(w->panelEingabe), log = imFenster(w->panelLog);
        EXPECT_GE(log.t, eingabe.b);
        EXPECT_LE(log.t - eingabe.b, 6);
        EXPECT_GE(zeilenPlatz(), f.mindestZeilen);
        EXPECT_EQ(gezeigteCalls(), (std::vector<std::string>{"DL1ABC", "F4ABC", "DL2XYZ"}));
    }
    // ZV_KEEP_LAYOUT_PNG names a file stem for pictures of the window at 1280 x 800 and at
    // 800 x 600, in entry mode and in list mode.
    if (const char* stem = std::getenv("ZV_KEEP_LAYOUT_PNG")) {
        for (const auto& [breite, hoehe] : {std::pair{1280, 800}, std::pair{800, 600}}) {
            groesse(breite, hoehe);
            const std::string name = std::string(stem) + "_" + std::to_string(breite);
            w->eCall->SetFocus();
            QApplication::processEvents();
            w->Widget()->grab().save(QString::fromUtf8(name + "_entry.png"));
            w->btnListeaClick();
            QApplication::processEvents();
            w->Widget()->grab().save(QString::fromUtf8(name + "_list.png"));
        }
    }
}

TEST_F(Flaechen, TheListKeepsItsRowsWhenTheEntryPanelGrowsWithTheFontScale) {
    // Entry fields at 12 points: the upper area grows by 1.16, the list still has rows.
    // The layout settings are the process's: the test's own are undone at its end.
    struct Zurueck {
        ToSetupLayout alt = *Setups().getLayout();
        ~Zurueck() { Setups().setLayout(alt); }
    } zurueck;
    ToSetupLayout l = *Setups().getLayout();
    l.ContScalei = 120;
    l.ContScaleFelder = true;
    l.ContScaleSpeichern = true;
    Setups().setLayout(l);
    fenster('j');
    groesse(800, 600);
    if (const char* png = std::getenv("ZV_KEEP_SCALE_PNG")) w->Widget()->grab().save(QString::fromUtf8(png));
    // The sprint's entry panel of 9 row units (9 x 17 = 153 pixels) grown by 1.16.
    EXPECT_EQ(w->GezeigteSchrift(), 120);
    EXPECT_NEAR(w->panelEingabe->Height(), 153 * 1.16, 1.0);
    keineUeberdeckung();
    EXPECT_GE(zeilenPlatz(), 3);
    // The smallest window cannot show the entry whole even as designed: it shows it as
    // designed, and the list keeps its rows.
    groesse(640, 480);
    EXPECT_EQ(w->GezeigteSchrift(), 100);
    EXPECT_EQ(w->panelEingabe->Height(), 153);
    keineUeberdeckung(false);
    EXPECT_GE(zeilenPlatz(), 3);
    EXPECT_EQ(Setups().getLayout()->ContScalei, 120); // the setting stays for a larger window
}

TEST_F(Flaechen, TheMouseOverAFieldOrItsCaptionTurnsTheCaptionMaroon) {
    fenster('j', [](TContestKopf& k) { k.aktRSTs = k.aktRSTr = 0; });
    groesse(1280, 800);
    constexpr zv::vcl::TColor teal = TContLogAlleFenster::clTeal, maroon = TContLogAlleFenster::clMaroon, rot = clRed;
    TLabel* ortName = w->lRST2Name;  // the locator slot's caption, focus control eRSTr2
    ASSERT_TRUE(ortName->Visible());
    ASSERT_TRUE(w->eCall->Focused());
    EXPECT_EQ(w->leCall->Font().Color, rot);
    EXPECT_EQ(ortName->Font().Color, teal);

    // Over the locator field: its caption turns maroon; the focused call keeps its red.
    QTest::mouseMove(w->eRSTr2->Widget(), QPoint(5, 5));
    QApplication::processEvents();
    EXPECT_EQ(ortName->Font().Color, maroon);
    EXPECT_EQ(w->leCall->Font().Color, rot);

    // Over the focused call field: nothing turns maroon, the locator caption is teal again.
    QTest::mouseMove(w->eCall->Widget(), QPoint(5, 5));
    QApplication::processEvents();
    EXPECT_EQ(ortName->Font().Color, teal);
    EXPECT_EQ(w->leCall->Font().Color, rot);

    // Over a caption: "RSTs" names a hidden field, not the focused one, and turns maroon;
    // the call field's own caption stays red under the mouse.
    w->lersts->SetVisible(true);
    QTest::mouseMove(w->lersts->Widget(), QPoint(2, 2));
    QApplication::processEvents();
    EXPECT_EQ(w->lersts->Font().Color, maroon);
    QTest::mouseMove(w->leCall->Widget(), QPoint(2, 2));
    QApplication::processEvents();
    EXPECT_EQ(w->leCall->Font().Color, rot);
    EXPECT_EQ(w->lersts->Font().Color, teal);
}

TEST_F(Flaechen, DraggingTheSplitterGivesTheEntryPanelTheUpperAreasNewHeight) {
    fenster('j', [](TContestKopf& k) { k.aktRSTs = k.aktRSTr = 0; });
    groesse(1280, 800);
    // Upper area: button row 34 + the sprint's entry panel of 9 x 17 = 153.
    ASSERT_EQ(w->panelObenUntergrund->Height(), 187);
    const int listeVorher = w->Brow->Height();
    QWidget* s = w->Splitter1->Widget();
    QTest::mousePress(s, Qt::LeftButton, Qt::NoModifier, QPoint(100, 1));
    QTest::mouseMove(s, QPoint(100, 41));
    QTest::mouseRelease(s, Qt::LeftButton, Qt::NoModifier, QPoint(100, 41));
    QApplication::processEvents();
    EXPECT_EQ(w->panelObenUntergrund->Height(), 227);
    // 227 less the button row (34) and 4 pixels of space.
    EXPECT_EQ(w->panelEingabe->Height(), 189);
    EXPECT_EQ(w->Brow->Height(), listeVorher - 40);
    keineUeberdeckung();
}

namespace {

// A screen of the given size, installed for the life of the object.
struct Schirm : zv::screen::SystemScreen {
    zv::screen::Rect flaeche;
    Schirm(int breite, int hoehe) : flaeche{0, 0, breite, hoehe} { zv::screen::install(this); }
    ~Schirm() override { zv::screen::install(nullptr); }
    zv::screen::Rect virtualDesktop() const override { return flaeche; }
    zv::screen::Rect primary() const override { return flaeche; }
    zv::screen::Rect workArea(zv::screen::Point) const override { return flaeche; }
};

// What is drawn at each point of the control is the control: no other control of the
// window lies over it.
::testing::AssertionResult obenAuf(const TControl* l) {
    QWidget* liste = l->Widget();
    QWidget* fenster = liste->window();
    const QRect r = liste->rect().adjusted(1, 1, -1, -1);
    for (int x = r.left(); x <= r.right(); x += 3)
        for (int y = r.top(); y <= r.bottom(); y += 3) {
            QWidget* oben = fenster->childAt(liste->mapTo(fenster, QPoint(x, y)));
            if (oben != liste && !liste->isAncestorOf(oben))
                return ::testing::AssertionFailure()
                       << l->Name() << " at " << x << "," << y << " lies under " << qPrintable(oben->objectName());
        }
    return ::testing::AssertionSuccess();
}

} // namespace

// The band and mode buttons open their list at the band or mode label, whole, over every
// other control of the entry panel, inside the window and on the screen: the sprint with
// its single row of date, time, mode and band, and a contest with 23 bands and a
// multiplier box, at 1280 x 800 and at 800 x 600.
TEST_F(Flaechen, TheBandAndModeListsOpenWholeAtTheirLabelAboveEverythingElse) {
    struct Fall {
        char typ;
        std::uint8_t kategorie;
        bool band;
        int breite, hoehe;
    };
    const Fall faelle[] = {
        {'j', 1, false, 1280, 800}, {'j', 1, false, 800, 600}, {'h', 6, false, 1280, 800},
        {'h', 6, false, 800, 600},  {'h', 6, true, 1280, 800}, {'h', 6, true, 800, 600},
    };
    // Kind 'h' counts the organisers' club calls; with one loaded it opens without the notice.
    const zvtest::ClubCallsGeladen clubs("h;Callmulti;DL1AA\n");
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(1, f.typ) + (f.band ? " band " : " mode ") + std::to_string(f.breite));
        Schirm schirm(f.breite, f.hoehe);
        fenster(f.typ, [&f](TContestKopf& k) {
            k.aktRSTs = k.aktRSTr = 0;
            k.Teilnahmeart = f.kategorie;
        });
        groesse(f.breite, f.hoehe);
        TListBox* liste = f.band ? w->listband : w->listmode;
        const TLabel* bei = f.band ? w->lband : w->lMode;
        ASSERT_GE(liste->Items().Count(), 3);
        QTest::mouseClick((f.band ? w->btnBanda : w->btnModea)->Widget(), Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_TRUE(liste->Visible());
        EXPECT_TRUE(liste->Focused());

        // Inside the entry panel, and so inside the window, which lies on the screen.
        EXPECT_TRUE(innerhalb(liste, w->panelEingabe));
        const TPoint a = liste->ClientToScreen({0, 0});
        const zv::screen::Rect s = zv::screen::screen().primary();
        EXPECT_TRUE(a.X >= s.left && a.Y >= s.top && a.X + liste->Width() <= s.left + s.width &&
                    a.Y + liste->Height() <= s.top + s.height)
            << a.X << "," << a.Y << " " << liste->Width() << "x" << liste->Height();

        // At the label's top left corner where the panel has room below it; never below it.
        const Rechteck r = imFenster(liste), l = imFenster(bei);
        const Rechteck p = imFenster(w->panelEingabe);
        EXPECT_EQ(r.l, l.l);
        EXPECT_LE(r.t, l.t);
        if (l.t + liste->ContentExtent().Y <= p.b) {
            EXPECT_EQ(r.t, l.t);
        }

        // Every entry whole where the panel is high enough for all of them; otherwise the
        // list fills the panel's height and scrolls.
        auto* qliste = static_cast<QListWidget*>(liste->Widget());
        if (liste->ContentExtent().Y <= w->panelEingabe->ClientHeight()) {
            for (int i = 0; i < qliste->count(); ++i)
                EXPECT_TRUE(qliste->viewport()->rect().contains(qliste->visualItemRect(qliste->item(i))))
                    << qPrintable(qliste->item(i)->text());
        } else {
            EXPECT_EQ(liste->Height(), w->panelEingabe->ClientHeight());
        }
        EXPECT_TRUE(obenAuf(liste));
        // The captions and values of the other fields on the label's row stay visible (the
        // "Band" caption beside the sprint's mode, the date, the time); where a long list
        // reaches the rows below, it covers them only while it is open.
        const std::vector<const TLabel*> reihe = labelsNeben(bei);
        EXPECT_FALSE(reihe.empty());
        for (const TLabel* lab : reihe) EXPECT_TRUE(getrennt(liste, lab)) << lab->Caption();
        // ZV_KEEP_LIST_PNG names a folder for pictures of the window with the open list.
        if (const char* ordner = std::getenv("ZV_KEEP_LIST_PNG"))
            w->Widget()->grab().save(QString::fromUtf8(ordner) +
                                     QStringLiteral("/list_%1_%2_%3.png")
                                         .arg(QChar::fromLatin1(f.typ))
                                         .arg(f.band ? QStringLiteral("band") : QStringLiteral("mode"))
                                         .arg(f.breite));
        // The button closes it again.
        QTest::mouseClick((f.band ? w->btnBanda : w->btnModea)->Widget(), Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_FALSE(liste->Visible());
    }
}

// A contest whose mode is the digital one ("Digital" in the categories 7 to 9 of the WAEDC)
// shows the digital-mode field on the mode label's place: the field lies over the label,
// so its text is read once and whole, not over the label's own caption.
TEST_F(Flaechen, TheDigitalModeFieldCoversTheModeLabel) {
    for (const std::uint8_t kategorie : {7, 8, 9}) {
        for (const auto& [breite, hoehe] : {std::pair{1280, 800}, std::pair{800, 600}}) {
            SCOPED_TRACE(std::to_string(kategorie) + " " + std::to_string(breite));
            fenster('\x03', [kategorie](TContestKopf& k) {
                k.aktRSTs = k.aktRSTr = 0;
                k.Teilnahmeart = kategorie;
            });
            groesse(breite, hoehe);
            ASSERT_TRUE(w->emode->Visible());
            EXPECT_EQ(zeigt(TFeld::emode), "DIGI");
            EXPECT_TRUE(innerhalb(w->emode, w->panelEingabe));
            EXPECT_FALSE(getrennt(w->emode, w->lMode)); // on the label's place
            EXPECT_TRUE(obenAuf(w->emode));
            // ZV_KEEP_DIGI_PNG names a file for a picture of the entry panel.
            if (const char* png = std::getenv("ZV_KEEP_DIGI_PNG"))
                w->panelEingabe->Widget()->grab().save(QString::fromUtf8(png));
        }
    }
}

namespace {

// The text a label shows, as the desktop draws it.
QString gezeigt(const TLabel* l) { return static_cast<const QLabel*>(l->Widget())->text(); }

// Every shown label with a text and every shown field in the entry panel, on whatever
// panel inside it.
void eingabeTeile(const TWinControl* panel, std::vector<const TLabel*>& labels, std::vector<const TControl*>& felder) {
    for (int i = 0; i < panel->ControlCount(); ++i) {
        const TControl* c = panel->Controls(i);
        if (!c->Visible()) continue;
        if (dynamic_cast<const TEdit*>(c)) felder.push_back(c);
        else if (const auto* unter = dynamic_cast<const TWinControl*>(c)) eingabeTeile(unter, labels, felder);
        const auto* l = dynamic_cast<const TLabel*>(c);
        if (l && !gezeigt(l).trimmed().isEmpty()) labels.push_back(l);
    }
}

// Where the label draws its text: the whole line (as wide as the font advances it, from the
// edge the label aligns to) and the ink of its letters alone.
Rechteck zeile(const TLabel* l) {
    const QFontMetrics fm(l->Widget()->font());
    const Rechteck r = imFenster(l);
    const int breite = fm.horizontalAdvance(gezeigt(l));
    int links = r.l;
    if (l->Alignment() == TAlignment::taRightJustify) links = r.r - breite;
    if (l->Alignment() == TAlignment::taCenter) links = r.l + (r.r - r.l - breite) / 2;
    return {links, r.t, links + breite, r.t + std::min(fm.height(), r.b - r.t)};
}
Rechteck tinte(const TLabel* l) {
    const QFontMetrics fm(l->Widget()->font());
    const Rechteck z = zeile(l);
    const QRect t = fm.tightBoundingRect(gezeigt(l));
    return {z.l + t.left(), z.t + fm.ascent() + t.top(), z.l + t.right() + 1, z.t + fm.ascent() + t.bottom() + 1};
}
// The ink with a pixel of space around it: two labels whose letters touch are not apart.
Rechteck mitRand(Rechteck r) { return {r.l - 1, r.t - 1, r.r + 1, r.b + 1}; }

std::string name(const TControl* c) {
    const auto* l = dynamic_cast<const TLabel*>(c);
    return c->Name() + (l ? " \"" + gezeigt(l).toStdString() + "\"" : std::string());
}

// The entry as the user sees it: each label's line whole inside the panels around it, no
// two labels' letters on each other, and no label's letters under a field.
void pruefeGanzUndGetrennt(const TWinControl* eingabe) {
    std::vector<const TLabel*> labels;
    std::vector<const TControl*> felder;
    eingabeTeile(eingabe, labels, felder);
    ASSERT_FALSE(labels.empty());
    for (const TLabel* l : labels) {
        const Rechteck z = zeile(l);
        if (l->WordWrap()) continue;
        EXPECT_GE(l->Width(), z.r - z.l) << name(l);
        for (const TWinControl* p = l->Parent(); p; p = p->Parent()) {
            const Rechteck h = imFenster(p);
            EXPECT_TRUE(z.l >= h.l && z.r <= h.r && z.t >= h.t && z.b <= h.b)
                << name(l) << " [" << z.l << "," << z.t << "-" << z.r << "," << z.b << "] leaves " << p->Name() << " ["
                << h.l << "," << h.t << "-" << h.r << "," << h.b << "]";
            if (p == eingabe) break;
        }
        const Rechteck t = tinte(l);
        for (const TLabel* ander : labels)
            if (ander < l && ueberlappen(mitRand(t), mitRand(tinte(ander))))
                ADD_FAILURE() << name(l) << " on " << name(ander);
        for (const TControl* f : felder)
            if (ueberlappen(t, imFenster(f))) ADD_FAILURE() << name(l) << " under " << name(f);
    }
}

// The text a field shows stands whole in it: no wider than the room its frame and margins
// leave.
::testing::AssertionResult feldGanz(const TControl* f) {
    const auto* e = static_cast<const QLineEdit*>(f->Widget());
    QStyleOptionFrame o;
    o.initFrom(e);
    o.rect = e->rect();
    o.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, e) : 0;
    const QRect r = e->style()->subElementRect(QStyle::SE_LineEditContents, &o, e).marginsRemoved(e->textMargins());
    // Qt's line edit keeps 2 pixels on each side of the text.
    const int platz = r.width() - 4;
    const int breite = QFontMetrics(e->font()).horizontalAdvance(e->text());
    if (breite <= platz) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << f->Name() << " \"" << e->text().toStdString() << "\" needs " << breite
                                         << " pixels, has " << platz;
}

// Every shown field of the entry whole inside the panels around it, apart from the other
// fields, and its text whole in it.
void pruefeFelder(const TWinControl* eingabe) {
    std::vector<const TLabel*> labels;
    std::vector<const TControl*> felder;
    eingabeTeile(eingabe, labels, felder);
    for (std::size_t i = 0; i < felder.size(); ++i) {
        const TControl* f = felder[i];
        EXPECT_TRUE(feldGanz(f));
        for (const TWinControl* p = f->Parent(); p; p = p->Parent()) {
            EXPECT_TRUE(innerhalb(f, p));
            if (p == eingabe) break;
        }
        for (std::size_t j = i + 1; j < felder.size(); ++j) EXPECT_TRUE(getrennt(f, felder[j]));
    }
}

// The log list's shown cells and heads whole in their columns (a cell's text starts 2
// pixels in and is cut 2 pixels before its right edge) and rows, with three rows or more
// to read.
void pruefeListe(TStringGrid* g, int zeilen) {
    const QFontMetrics fm(g->Widget()->font());
    EXPECT_GE(zeilen, 3);
    // Rows and the head's row as high as their text.
    EXPECT_GE(g->DefaultRowHeight(), fm.height());
    if (g->FixedRows() > 0) {
        EXPECT_GE(g->RowHeights(0), fm.height());
    }
    for (int row = 0; row < g->RowCount(); ++row)
        for (int c = g->FixedCols(); c < g->ColCount(); ++c) {
            const std::string& text = g->Cells(c, row);
            const int breite = fm.horizontalAdvance(QString::fromLatin1(text.c_str()));
            EXPECT_LE(breite, g->ColWidths(c) - 4) << "row " << row << " column " << c << " \"" << text << "\"";
            EXPECT_EQ(text.find('*'), std::string::npos) << text;
        }
}

} // namespace

namespace {

// The window of the tests below: a new logbook, or one opened with a thousand QSOs stored
// before (points from the distances, the highest serial numbers of the list).
struct Schriftstufen : Flaechen {
    struct Zurueck {
        ToSetupLayout alt = *Setups().getLayout();
        ~Zurueck() { Setups().setLayout(alt); }
    } zurueck;
    const zvtest::ClubCallsGeladen clubs{"h;Callmulti;DL1AA\n"};
    // The pictures compared show the text cursor steadily, not blinking.
    struct OhneBlinken {
        int alt = QApplication::cursorFlashTime();
        OhneBlinken() { QApplication::setCursorFlashTime(0); }
        ~OhneBlinken() { QApplication::setCursorFlashTime(alt); }
    } ohneBlinken;

    void tausendQSOs() {
        const char* locs[] = {"IO91WM", "JO62QM", "IO83QN", "KO02MF", "JN18EU"};
        TdbContest log(enumContest::eContestQSO, kopf->getRecKopf().Nummer, eTreiberSQLite);
        ASSERT_TRUE(log.StartCache(true));
        for (int n = 1; n <= 1000; ++n) {
            TContLog q{};
            const std::string call = "DL" + std::to_string(n % 10) + static_cast<char>('A' + n / 260 % 26) +
                                     static_cast<char>('A' + n / 10 % 26) + static_cast<char>('A' + n % 26);
            q.CALL = call;
            q.Bandcode = 'k';
            q.Mode = "SSB";
            q.Datum = k15Jun2024;
            q.Zeit = 3600 + n;
            const std::string loc = locs[n % 5];
            q.LOC = loc;
            TContestFkt::SetRSTs("599JN58TD", q);
            TContestFkt::SetRSTr("599" + loc, q);
            q.km = static_cast<std::uint16_t>(TContLogAlle::GetContEntf(loc));
            q.Pkt = q.km;
            q.Nummer = q.wagNummer = q.wagBandNr = q.wagBandNrIntern = n;
            log.setRec(q);
            ASSERT_TRUE(log.Add());
        }
        ASSERT_TRUE(log.EndCache(true));
    }
    // The layout settings the window opens with: the scale, and which parts it scales.
    static void skala(std::int32_t prozent, bool felder, bool liste) {
        ToSetupLayout l = *Setups().getLayout();
        l.ContScalei = prozent;
        l.ContScaleFelder = felder;
        l.ContScaleListe = liste;
        l.ContScaleAndere = false;
        l.ContScaleSpeichern = true;
        Setups().setLayout(l);
    }
    // The window of kind typ, opened at its size on the screen, a call and (where the
    // contest has the field) a locator typed.
    void oeffne(char typ, std::uint8_t kategorie, bool tausend, int breite, int hoehe) {
        vorOeffnen = tausend ? std::function<void()>([this] { tausendQSOs(); }) : std::function<void()>();
        fenster(typ, [kategorie](TContestKopf& k) { k.Teilnahmeart = kategorie; });
        groesse(breite, hoehe);
        QTest::keyClicks(w->eCall->Widget(), QStringLiteral("DL1ABC"));
        // The received part of the second slot as the contest asks for it.
        const std::string teil2 = w->lRST2Name->Caption();
        if (w->eRSTr2->Visible())
            w->eRSTr2->SetValue(teil2.find("LOC") != std::string::npos   ? "JO62QM"
                                : teil2.find("DOK") != std::string::npos ? "B01"
                                                                         : "1001");
        QApplication::processEvents();
    }
    // Everything of the window a user reads: the entry's captions, values and fields, the
    // QSO number beside its caption, the side panel's table and the log list.
    void allesGanz() {
        ASSERT_NO_FATAL_FAILURE(pruefeGanzUndGetrennt(w->panelEingabe));
        ASSERT_NO_FATAL_FAILURE(pruefeGanzUndGetrennt(w->panellinks));
        pruefeFelder(w->panelEingabe);
        EXPECT_TRUE(getrennt(w->lNummer, w->leNummer));
        EXPECT_GT(imFenster(w->lNummer).l, imFenster(w->leNummer).r);
        keineUeberdeckung();
        w->Brow->SchreibeSeite();
        pruefeListe(raster(), zeilenPlatz());
        zeilenGanzSichtbar();
    }
    // Every row of the log list, the current QSO's last one included, lies wholly in what
    // the window shows of the list: inside the grid and inside every panel around it.
    void zeilenGanzSichtbar() {
        TStringGrid* g = raster();
        QWidget* gw = g->Widget();
        // What the parents' bounds and the controls above it leave of the grid.
        const QRegion sichtbar = gw->visibleRegion();
        for (int row = 0; row < g->RowCount(); ++row) {
            const zv::vcl::TRect z = g->CellRect(g->FixedCols(), row);
            const QRect r(z.Left, z.Top, z.Right - z.Left, z.Bottom - z.Top);
            EXPECT_FALSE(r.isEmpty()) << "row " << row << " of " << g->RowCount();
            EXPECT_TRUE((QRegion(r) - sichtbar).isEmpty())
                << "row " << row << " of " << g->RowCount() << " at " << r.top() << ".." << r.bottom() << ", shown "
                << sichtbar.boundingRect().top() << ".." << sichtbar.boundingRect().bottom();
        }
    }
    // The window as the user sees it once the multiplier labels were laid out (two seconds
    // after a change of the font size).
    QImage bild() const {
        if (w->timeranordnen->Enabled()) w->timeranordnen->Fire();
        QApplication::processEvents();
        return w->Widget()->grab().toImage();
    }
    // A press of the larger or smaller "A": true when the window said that the size stays.
    bool druecke(bool groesser) {
        zvtest::messages().clear();
        zvtest::messages().expect(zv::seams::MessageKind::Notice, false,
                                  groesser ? "does not fit this window" : "does not get any smaller");
        QTest::mouseClick((groesser ? w->btnSchriftgrossa : w->btnSchriftkleina)->Widget(), Qt::LeftButton);
        QApplication::processEvents();
        const bool gesagt = !zvtest::messages().seen.empty();
        zvtest::messages().clear();
        return gesagt;
    }
};

} // namespace

// The font buttons step a sixth up or down from what the window shows (from 100 the larger
// gives 120, again 144, and on without a limit of its own; the smaller 83, then 69, its
// smallest), and each press changes what is drawn. Where the window cannot show the next
// larger size whole, the button says so and the size stays: at every size the buttons
// give, every caption, field and number of the log window, the log list's cells included,
// stands whole and apart, at 1280 x 800 and at 800 x 600, on a new logbook and on one
// opened with a thousand QSOs (its list scaled with the entry).
TEST_F(Schriftstufen, EachPressChangesWhatIsDrawnAndEverySizeShowsEverythingWholeAndApart) {
    struct Fall {
        char typ;
        std::uint8_t kategorie;
        bool tausend;
        int groessteBei800; // the largest size the window shows whole at 800 x 600
    };
    // The sprint, a contest with the multiplier box, one with the fourth exchange slot (the
    // crowded mask, whose first row fills 800 pixels as designed) and a listener's on new
    // logbooks; the sprint and the multiplier box with a thousand QSOs.
    for (const Fall fall : {Fall{'j', 1, false, 120}, Fall{'h', 6, false, 120}, Fall{'Z', 1, false, 100},
                            Fall{'3', 2, false, 120}, Fall{'j', 1, true, 120}, Fall{'h', 6, true, 120}}) {
        for (const auto& [breite, hoehe] : {std::pair{1280, 800}, std::pair{800, 600}}) {
            SCOPED_TRACE(std::string(1, fall.typ) + (fall.tausend ? " 1000 QSOs " : " new ") + std::to_string(breite));
            // As a new user starts: no scale set; the buttons switch the entry's scale on. The
            // log of a thousand QSOs has its entry and its list scaled.
            skala(100, fall.tausend, fall.tausend);
            Schirm schirm(breite, hoehe);
            oeffne(fall.typ, fall.kategorie, fall.tausend, breite, hoehe);
            // Down to the smallest size, which says so.
            std::vector<int> groessen{Setups().getLayout()->ContScalei};
            QImage vorher = bild();
            while (!druecke(false)) {
                const QImage jetzt = bild();
                EXPECT_NE(jetzt, vorher) << "the smaller button from " << groessen.back();
                vorher = jetzt;
                groessen.insert(groessen.begin(), Setups().getLayout()->ContScalei);
                ASSERT_LT(groessen.size(), 5u);
            }
            EXPECT_EQ(groessen, (std::vector<int>{69, 83, 100}));
            EXPECT_EQ(Setups().getLayout()->ContScalei, 69);
            EXPECT_EQ(bild(), vorher);
            // Up through every larger size until the window says that the next does not fit.
            groessen = {69};
            for (;;) {
                SCOPED_TRACE(groessen.back());
                ASSERT_EQ(w->GezeigteSchrift(), groessen.back());
                ASSERT_NO_FATAL_FAILURE(allesGanz());
                if (const char* ordner = std::getenv("ZV_KEEP_FONT_PNG"))
                    vorher.save(QString::fromUtf8(ordner) + QStringLiteral("/font_%1%2_%3_%4.png")
                                                                .arg(QChar::fromLatin1(fall.typ))
                                                                .arg(fall.tausend ? QStringLiteral("_1000") : QString())
                                                                .arg(breite)
                                                                .arg(groessen.back()));
                if (druecke(true)) break;
                const QImage jetzt = bild();
                EXPECT_NE(jetzt, vorher) << "the larger button from " << groessen.back();
                vorher = jetzt;
                groessen.push_back(Setups().getLayout()->ContScalei);
                ASSERT_LT(groessen.size(), 20u);
            }
            // The size stays where the window said it would, and so does the picture.
            EXPECT_EQ(Setups().getLayout()->ContScalei, groessen.back());
            EXPECT_EQ(bild(), vorher);
            // Each step a sixth of the last: 100, 120, 144, 173, 208 ...
            for (std::size_t i = 1; i < groessen.size(); ++i)
                EXPECT_EQ(groessen[i], ToWinskal::Near(groessen[i - 1], 12, 10));
            // At 1280 x 800 the window shows the sizes up to 173 and more.
            EXPECT_GE(groessen.back(), breite == 1280 ? 173 : fall.groessteBei800);

            // The contest's longest mode, chosen from the mode list at the largest size, keeps
            // its row apart.
            int lang = -1;
            for (int i = 0; i < w->listmode->Items().Count(); ++i)
                if (w->listmode->Items().Strings(i) != "DIGITAL" &&
                    (lang < 0 || w->listmode->Items().Strings(i).size() > w->listmode->Items().Strings(lang).size()))
                    lang = i;
            ASSERT_GE(lang, 0);
            SCOPED_TRACE(w->listmode->Items().Strings(lang));
            // (A list of two modes switches at the click.)
            QTest::mouseClick(w->btnModea->Widget(), Qt::LeftButton);
            if (w->listmode->Visible()) {
                w->listmode->SetItemIndex(lang);
                QTest::keyClick(w->listmode->Widget(), Qt::Key_Return);
            }
            QApplication::processEvents();
            ASSERT_EQ(w->lMode->Caption(), w->listmode->Items().Strings(lang));
            ASSERT_NO_FATAL_FAILURE(pruefeGanzUndGetrennt(w->panelEingabe));
        }
    }
}

// The log window opened at a larger font kept from before, on a logbook whose next QSO is
// number 1001, at 1280 x 800 and at 800 x 600: the received locator typed, the sent
// locator, the date and the number whole and apart, and every other caption, field and
// number too; 120 and 144 % shown where the window has room for them, otherwise the
// largest size below that it can show whole. A larger size kept from a larger screen
// shows as that size; the smaller button then goes on from what is shown.
// A window opened at a kept larger size is scaled once, to that size, however the desktop
// resizes it while it is set up: in the middle of laying out its entry mask and the moment
// it counts as set up. (Each scaling starts from the mask's noted design sizes, so a
// scaling of a half laid-out mask is not scaled a second time.)
TEST_F(Schriftstufen, AResizeWhileTheWindowIsSetUpLeavesItsMaskScaledOnce) {
    struct OhneDpiQuelle {
        ~OhneDpiQuelle() { ToWinskal::SetDpiSource(nullptr); }
    } ohneDpiQuelle;
    for (const std::int32_t prozent : {120, 144}) {
        SCOPED_TRACE(prozent);
        skala(prozent, true, false);
        Schirm schirm(1280, 800);
        int geschoben = 0;
        // The screen's resolution is asked all through the set-up: the first question once
        // the logbook is open (the mask is laid out next) and the first once the window
        // counts as set up resize it.
        imAufbau = [&geschoben](TContestLogStd& f) {
            ToWinskal::SetDpiSource([&geschoben, &f] {
                const bool offen = f.ctrl && f.ctrl->dbContestQSO && f.ctrl->dbContestQSO->getDB();
                if ((geschoben == 0 && offen) || (geschoben == 1 && f.InitContLogPrimok)) {
                    ++geschoben;
                    f.SetBounds(f.Left(), f.Top(), 1100 - 50 * geschoben, 700);
                }
                return 96;
            });
        };
        oeffne('j', 1, true, 1280, 800);
        ToWinskal::SetDpiSource(nullptr);
        imAufbau = {};
        EXPECT_EQ(geschoben, 2);
        EXPECT_EQ(w->GezeigteSchrift(), prozent);
        const double faktor = 1 + TFontScaleCtrl::getAfaktor(static_cast<int>(std::nearbyint(prozent * 10 / 100.0)));
        EXPECT_EQ(w->eCall->Height(), static_cast<int>(22 * faktor));
        ASSERT_NO_FATAL_FAILURE(allesGanz());
    }
}

TEST_F(Schriftstufen, AWindowOpenedAtALargerFontOnAThousandQsosShowsEverythingWholeAndApart) {
    struct Fall {
        char typ;
        std::uint8_t kategorie;
    };
    for (const Fall fall : {Fall{'j', 1}, Fall{'h', 6}}) {
        for (const auto& [breite, hoehe] : {std::pair{1280, 800}, std::pair{800, 600}}) {
            for (const std::int32_t prozent : {120, 144, 300}) {
                SCOPED_TRACE(std::string(1, fall.typ) + " " + std::to_string(breite) + " " + std::to_string(prozent));
                skala(prozent, true, false);
                Schirm schirm(breite, hoehe);
                oeffne(fall.typ, fall.kategorie, true, breite, hoehe);
                EXPECT_EQ(w->lNummer->Caption(), "1001");
                const std::int32_t gezeigt = w->GezeigteSchrift();
                EXPECT_LE(gezeigt, prozent);
                if (breite == 1280 && prozent <= 144) {
                    EXPECT_EQ(gezeigt, prozent);
                }
                EXPECT_GE(gezeigt, 100);
                // The setting stays as kept until a button is pressed.
                EXPECT_EQ(Setups().getLayout()->ContScalei, prozent);
                // Scaled once, as the buttons scale it: the call field of 22 pixels grown by
                // the quick scaling's factor of the shown size.
                const double faktor =
                    1 + TFontScaleCtrl::getAfaktor(static_cast<int>(std::nearbyint(gezeigt * 10 / 100.0)));
                EXPECT_EQ(w->eCall->Height(), static_cast<int>(22 * faktor));
                ASSERT_NO_FATAL_FAILURE(allesGanz());
                if (const char* ordner = std::getenv("ZV_KEEP_FONT_PNG"))
                    bild().save(QString::fromUtf8(ordner) + QStringLiteral("/open_%1_%2_%3.png")
                                                            .arg(QChar::fromLatin1(fall.typ))
                                                            .arg(breite)
                                                            .arg(prozent));
                // The smaller button goes on from what the window shows, and changes it.
                if (gezeigt > 100) {
                    const QImage vorher = bild();
                    EXPECT_FALSE(druecke(false));
                    EXPECT_EQ(Setups().getLayout()->ContScalei, ToWinskal::Near(gezeigt, 10, 12));
                    EXPECT_NE(bild(), vorher);
                }
            }
        }
    }
}

// The newest QSO of a log of a thousand stands whole in the log list when the window opens
// (as the program opens it: placed, then shown) and after each Enter, at window heights a
// row's height apart and at larger fonts: the list's page holds only the rows that fit
// under its head row as the head row is painted.
TEST_F(Schriftstufen, TheNewestQsoStandsWholeInTheListWhenTheWindowOpensAndAfterEnter) {
    vorOeffnen = [this] { tausendQSOs(); };
    Schirm schirm(1280, 900);
    for (const std::int32_t prozent : {100, 120}) {
        skala(prozent, prozent != 100, prozent != 100);
        for (int hoehe = 800; hoehe > 780; hoehe -= 4) {
            SCOPED_TRACE(std::to_string(prozent) + " % at 1280 x " + std::to_string(hoehe));
            vorZeigen = [hoehe](TContestLogStd& l) { l.SetBounds(0, 0, 1280, hoehe); };
            fenster('j', ohneRapporte);
            QApplication::processEvents();
            ASSERT_EQ(w->GezeigteSchrift(), prozent);
            // The current row, the newest QSO's, inside what the window shows of the grid.
            auto neuesteGanz = [this](const std::string& call) {
                TStringGrid* g = raster();
                w->Brow->SchreibeSeite();
                EXPECT_EQ(ToStrings::_TrimSpaces(g->Cells(3, g->Row())), call);
                EXPECT_EQ(g->Row(), g->RowCount() - 1);
                const zv::vcl::TRect z = g->CellRect(g->FixedCols(), g->Row());
                const QRect r(z.Left, z.Top, z.Right - z.Left, z.Bottom - z.Top);
                const QRegion sichtbar = g->Widget()->visibleRegion();
                EXPECT_TRUE(!r.isEmpty() && (QRegion(r) - sichtbar).isEmpty())
                    << call << " at " << r.top() << ".." << r.bottom() << ", the list shows "
                    << sichtbar.boundingRect().top() << ".." << sichtbar.boundingRect().bottom();
            };
            neuesteGanz("DL0DWM");
            for (const char* call : {"DL1XA", "DL2XB"}) {
                tippe(call);
                tippe("JO62QM");
                QApplication::processEvents();
                neuesteGanz(call);
            }
        }
    }
}
