// The evaluation chart windows driven offscreen: the chart model painted through the
// canvas (colours, fonts, places), the membership chart redrawn by its step buttons, the
// hour chart with its warnings, the shared window place kept, and no window without a
// start date.
#include "app/chartfenster.h"

#include "logentry_fixture.h"
#include "support/modal_driver.h"
#include "support/seam_guard.h"

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <cstdlib>

using apptest::k15Jun2024;
using apptest::LogFenster;
using zv::seams::MessageKind;
using namespace zv::vcl;

namespace {

struct ChartFenster : LogFenster {
    std::int32_t x = 0, y = 0, breite = 0, hoehe = 0;
    TAuswertungsPlatz platz{x, y, breite, hoehe};

    void qso(std::int32_t datum, int h, int min, const char* rstr, const char* multi = "") {
        TContLog q{};
        q.CALL = "ZZ1A";
        q.Bandcode = 'k';
        q.Datum = datum;
        q.Zeit = h * 3600 + min * 60;
        q.CMulti = multi;
        q.Pkt = 1;
        TContestFkt::SetRSTr(rstr, q);
        speichereDirekt(q);
    }
    static QImage bild(TChartPanel* p) { return p->Widget()->grab().toImage(); }
    static bool blau(const QImage& i, int px, int py) { return i.pixelColor(px, py) == QColor(0, 0, 255); }
    static bool rot(const QImage& i, int px, int py) { return i.pixelColor(px, py) == QColor(255, 0, 0); }
    // Closes the modal window shown next, after looking at it.
    template <class F>
    void beimZeigen(F f) {
        zvtest::whenModal([f](QWidget* w) {
            f(w);
            QTest::keyClick(w, Qt::Key_Escape);
        });
    }
};

TEST(ChartMalen, RectanglesAndTextsInTheirColours) {
    TChartModell m;
    m.rechtecke.push_back({40, 50, 42, 260, TChartFarbe::Schwarz});
    m.rechtecke.push_back({56, 230, 62, 250, TChartFarbe::Blau});
    m.texte.push_back({0, 0, "QSOs per hour", true, TChartFarbe::Blau});
    m.texte.push_back({0, 225, " 10", false, TChartFarbe::Schwarz});
    TRecordingCanvas c;
    MaleChart(m, c);
    const auto r = c.Of("Rectangle");
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].Rect, Rect(40, 50, 42, 260));
    EXPECT_EQ(r[0].Brush.Color, clBlack);
    EXPECT_EQ(r[1].Rect, Rect(56, 230, 62, 250));
    EXPECT_EQ(r[1].Brush.Color, clBlue);
    EXPECT_EQ(r[1].Pen.Color, clBlue);
    const auto t = c.Of("TextOut");
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].Text, "QSOs per hour");
    EXPECT_TRUE(t[0].Font.Style.bold);
    EXPECT_EQ(t[0].Font.Color, clBlue);
    EXPECT_EQ(t[1].Text, " 10");
    EXPECT_FALSE(t[1].Font.Style.bold);
    EXPECT_EQ(t[1].Font.Color, clBlack);
}

TEST_F(ChartFenster, MembershipChartRedrawsByItsStepButtons) {
    oeffne('P');
    qso(k15Jun2024, 15, 0, "599XX"); // counts at one year
    qso(k15Jun2024, 15, 1, "59907"); // 7 years
    auto form = CreateForm<Tpartyauswertungform>(nullptr, *ctrl->dbContestQSO);
    form->Show();
    EXPECT_EQ(form->Schritt(), 1);
    EXPECT_EQ(form->panelausw->Modell.texte.at(0).text, "Anzahl QSO pro Alter der DARC-Mitgliedschaft");
    // Scale 10: a bar of 1 reaches from y 230 to 250; one year at x 47..49, seven at 77..79.
    QImage i = bild(form->panelausw);
    EXPECT_TRUE(blau(i, 48, 240));
    EXPECT_TRUE(blau(i, 78, 240));
    EXPECT_FALSE(blau(i, 48, 228));
    EXPECT_FALSE(blau(i, 60, 240));
    if (const char* png = std::getenv("ZV_KEEP_CHART1_PNG")) form->Widget()->grab().save(QString::fromUtf8(png));

    // Five-year steps: seven counts at the bar of 5..9, 15 pixels wide from x 67.
    QTest::mouseClick(form->r5->Widget(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 9));
    EXPECT_EQ(form->Schritt(), 5);
    EXPECT_EQ(form->panelausw->Modell.texte.at(0).text,
              "Anzahl QSO pro Alter der DARC-Mitgliedschaft (5-Jahres-Schritte)");
    i = bild(form->panelausw);
    EXPECT_TRUE(blau(i, 80, 240));
    EXPECT_FALSE(blau(i, 78 + 15 + 2, 240));
}

TEST_F(ChartFenster, HourChartWarnsAndKeepsItsPlace) {
    oeffne('W', [](TContestKopf& k) { k.DatumVon = k15Jun2024; });
    qso(k15Jun2024, 14, 59, "599");      // early
    qso(k15Jun2024, 15, 0, "599", "DL"); // slot 1 with a multiplier
    qso(k15Jun2024 + 1, 14, 30, "599");  // slot 24
    zvtest::messages().expect(MessageKind::Warning, false, "1 QSOs were worked before the start");
    x = 30, y = 40, breite = 700, hoehe = 420;
    bool gesehen = false;
    beimZeigen([&](QWidget* w) {
        gesehen = true;
        EXPECT_EQ(w->width(), 700);
        auto* panel = w->findChild<QWidget*>(QStringLiteral("panelausw"));
        ASSERT_NE(panel, nullptr);
        const QImage i = panel->grab().toImage();
        // Slot 1: the QSO bar at x 56..61, the multiplier bar at 62..67, scale 10.
        EXPECT_TRUE(blau(i, 58, 240));
        EXPECT_TRUE(rot(i, 64, 240));
        // Slot 24: a QSO bar without multiplier.
        EXPECT_TRUE(blau(i, 22 * 24 + 36, 240));
        EXPECT_FALSE(rot(i, 22 * 24 + 42, 240));
        if (const char* png = std::getenv("ZV_KEEP_CHART2_PNG")) w->grab().save(QString::fromUtf8(png));
        w->move(50, 60);
    });
    ZeigeStundenAuswertung(nullptr, *kopf, *kopfZus, platz);
    EXPECT_TRUE(gesehen);
    EXPECT_EQ(breite, 700);
    EXPECT_EQ(hoehe, 420);
}

TEST_F(ChartFenster, NoStartDateNoWindow) {
    oeffne('W');
    qso(k15Jun2024, 15, 0, "599");
    for (int welcher = 0; welcher < 2; ++welcher) {
        zvtest::messages().expect(MessageKind::Warning, false, "The start of the contest was not given.");
        // A window shown by mistake is closed again and fails the test.
        QTimer::singleShot(0, [] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                ADD_FAILURE() << "a chart window opened";
                QTest::keyClick(w, Qt::Key_Escape);
            }
        });
        if (welcher == 0)
            ZeigeStundenAuswertung(nullptr, *kopf, *kopfZus, platz);
        else
            ZeigeMitgliedschaftsAuswertung(nullptr, 0, *ctrl->dbContestQSO, platz);
        QApplication::processEvents();
    }
    EXPECT_EQ(breite, 0);
}

} // namespace
