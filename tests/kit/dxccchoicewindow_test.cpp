// The window "Auswahl DXCC", driven offscreen through the lookup's choice: its heading
// and rows, marking by mouse and arrow keys, taking a row by OK or double click,
// cancelling, the prefix mode, and its place kept in the current project.
#include "kit/button.h"
#include "kit/dxccchoicewindow.h"
#include "kit/panel.h"
#include "screen_fixture.h"
#include "logbook/project.h"
#include "reference/prefix_fixture.h"
#include "store/setups.h"
#include "support/modal_driver.h"

#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <filesystem>

using namespace prefixtest;
using zvtest::child;

namespace {

int eigeneEintraege() {
    TdbPrefix eig(ePrefixEig, eTreiberSQLite);
    int n = 0;
    for (bool da = eig.Erste(0, eDBLimitCache); da; da = eig.Naechste(false, true)) ++n;
    return n;
}

// The place stored in the project table (not the current object's edited record).
std::pair<int, int> gespeichertePlatz(std::int32_t nr) {
    TdbProject p(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
    if (!p.FindeNr(nr)) return {-1, -1};
    return {p.Prefposx(), p.PrefPosy()};
}

// The child widgets of a row, left to right.
std::vector<QWidget*> zellen(QWidget* zeile) {
    std::vector<QWidget*> r;
    for (QObject* o : zeile->children())
        if (auto* w = qobject_cast<QWidget*>(o)) r.push_back(w);
    std::sort(r.begin(), r.end(), [](QWidget* a, QWidget* b) { return a->x() < b->x(); });
    return r;
}

bool hatWeissePixel(const QImage& bild) {
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            if (bild.pixelColor(x, y) == QColor(255, 255, 255)) return true;
    return false;
}

const QColor kNavy(0, 0, 128);

QColor hintergrund(QWidget* zeile) {
    return zeile->grab().toImage().pixelColor(zeile->width() - 2, zeile->height() / 2);
}

} // namespace

struct DXCCChoiceWindow : PrefixTest {
    TdbPrefix db{ePrefix, eTreiberSQLite};
    std::int32_t projektNr = 0;
    zvtest::Watchdog wache;

    void SetUp() override {
        PrefixTest::SetUp();
        ErzeugeSetups();
        Setups().setDirs(ToSetupDirs{});
        fuelleAlle();
        InstalliereDXCCWaehler(&PrefAuswahlWaehler());
        TdbProject p(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
        p.Clear();
        p.setName("Haupt");
        ASSERT_TRUE(p.Add(eDBAddStd));
        projektNr = p.autore();
        ASSERT_TRUE(Projecte().setAktProject(projektNr));
    }
    void TearDown() override {
        Projecte().FreigebenAktProject();
        Projecte().GlobAktProject = 0;
        PrefixTest::TearDown();
    }
    // Ends the validity of one entry of the main list.
    static void beende(const std::string& prefix, const std::string& menue, std::int32_t bis) {
        TdbPrefix e(ePrefix, eTreiberSQLite);
        ASSERT_TRUE(e.FindePrefixMenue(prefix, menue));
        e.SetBis(bis);
        ASSERT_TRUE(e.Change(eDBChangeStd));
    }
    int suche(const std::string& call, const TPrefixQSODaten* qso) {
        bool menue = false;
        return db.FindePrefix(call, k15Jun2024, qso, menue, nullptr, nullptr, true);
    }
};

TEST_F(DXCCChoiceWindow, MouseAndArrowKeysPickAnEntity) {
    // VP8 stands for three entities; the third is deleted on the QSO's date.
    beende("VP8", "3", k01Jan2000);
    const TPrefixQSODaten qso{"VP8ABC", "Nigel", "Stanley", ""};
    bool gefahren = false;
    zvtest::whenModal([&](QWidget* w) {
        gefahren = true;
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Choose DXCC"));
        EXPECT_EQ(child<QLabel>(w, "lQSO1")->text(), QStringLiteral("VP8ABC  2024-06-15"));
        EXPECT_EQ(child<QLabel>(w, "lQSO2")->text(), QStringLiteral("Nigel  Stanley"));
        EXPECT_FALSE(child<QWidget>(w, "ltext3")->isVisible());
        EXPECT_TRUE(child<QWidget>(w, "ltext1")->isVisible());
        QWidget* kopf = child<QWidget>(w, "Kopfzeile");
        ASSERT_NE(kopf, nullptr);
        const QFontMetrics fm(w->font());
        const int u = fm.horizontalAdvance(QStringLiteral("8"));
        const int h = static_cast<int>(std::lround(fm.height() * 1.1));
        // heading columns Nr 2, DXCC 6, CQ 14, ITU 17, Land 21, Bemerkung 46
        const std::vector<QWidget*> k = zellen(kopf);
        ASSERT_EQ(k.size(), 6u);
        const int spalten[] = {2, 6, 14, 17, 21, 46};
        for (std::size_t i = 0; i < k.size(); ++i) EXPECT_EQ(k[i]->x(), (spalten[i] - 1) * u) << i;
        EXPECT_EQ(kopf->height(), h);
        // three candidate rows right under the heading, one row height apart
        for (int r = 1; r <= 3; ++r) {
            QWidget* z = child<QWidget>(w, ("Zeile" + std::to_string(r)).c_str());
            ASSERT_NE(z, nullptr) << r;
            EXPECT_EQ(z->y(), kopf->y() + r * h);
            EXPECT_EQ(z->height(), h);
        }
        EXPECT_EQ(child<QWidget>(w, "Zeile4"), nullptr);

        auto* ok = qobject_cast<QPushButton*>(child<QWidget>(w, "btnEndevo4"));
        ASSERT_NE(ok, nullptr);
        EXPECT_FALSE(ok->isEnabled());

        // A click on a label of row 2 marks the row navy with white text.
        QWidget* z2 = child<QWidget>(w, "Zeile2");
        QTest::mouseClick(zellen(z2)[1], Qt::LeftButton);
        EXPECT_EQ(hintergrund(z2), kNavy);
        EXPECT_TRUE(hatWeissePixel(z2->grab().toImage()));
        EXPECT_NE(hintergrund(child<QWidget>(w, "Zeile1")), kNavy);
        EXPECT_TRUE(ok->isEnabled());
        EXPECT_TRUE(ok->isDefault());

        // Down and Up move the mark and wrap round.
        auto markiert = [&] {
            for (int r = 1; r <= 3; ++r)
                if (hintergrund(child<QWidget>(w, ("Zeile" + std::to_string(r)).c_str())) == kNavy) return r;
            return 0;
        };
        QWidget* edit = child<QWidget>(w, "Edit1");
        QTest::keyClick(edit, Qt::Key_Down);
        EXPECT_EQ(markiert(), 3);
        QTest::keyClick(edit, Qt::Key_Down);
        EXPECT_EQ(markiert(), 1);
        QTest::keyClick(edit, Qt::Key_Up);
        EXPECT_EQ(markiert(), 3);
        QTest::keyClick(edit, Qt::Key_Up);
        EXPECT_EQ(markiert(), 2);

        const auto png = std::filesystem::temp_directory_path() / "dxcc_choice_window.png";
        EXPECT_TRUE(w->grab().toImage().save(QString::fromStdString(png.string())));
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    EXPECT_EQ(suche("VP8ABC", &qso), 0);
    EXPECT_TRUE(gefahren);
    EXPECT_EQ(db.DXCC(), "VP8/G");
    EXPECT_EQ(db.Country(), "South Georgia Island");
    // remembered as an own prefix, so the next lookup asks no more
    EXPECT_EQ(eigeneEintraege(), 1);
    EXPECT_EQ(suche("VP8ABC", &qso), 0);
    EXPECT_EQ(db.DXCC(), "VP8/G");
    EXPECT_EQ(eigeneEintraege(), 1);
}

TEST_F(DXCCChoiceWindow, DoubleClickTakesTheRowAndEscapeCancels) {
    const TPrefixQSODaten qso{"VP8XYZ", "Ann", "Grytviken", ""};
    zvtest::whenModal([&](QWidget* w) {
        // the deleted entry is shown as such
        EXPECT_EQ(zellen(child<QWidget>(w, "Zeile1")).size(), 6u);
        QTest::mouseDClick(child<QWidget>(w, "Zeile3"), Qt::LeftButton);
    });
    EXPECT_EQ(suche("VP8XYZ", &qso), 0);
    EXPECT_EQ(db.DXCC(), "VP8/H");

    zvtest::whenModal([&](QWidget* w) {
        QTest::mouseClick(child<QWidget>(w, "Zeile1"), Qt::LeftButton);
        zvtest::pressKey(w, Qt::Key_Escape);
    });
    const TPrefixQSODaten qso2{"VP8QQQ", "", "", ""};
    suche("VP8QQQ", &qso2);
    EXPECT_EQ(db.DXCC(), "");
    EXPECT_TRUE(db.AuswahlOffen());

    // the close box cancels as well
    zvtest::whenModal([&](QWidget* w) { w->close(); });
    suche("VP8QQQ", &qso2);
    EXPECT_EQ(db.DXCC(), "");
    EXPECT_TRUE(db.AuswahlOffen());
    EXPECT_EQ(eigeneEintraege(), 1); // only the call taken by double click
}

TEST_F(DXCCChoiceWindow, PrefixModeShowsThePrefixWithoutQsoHeading) {
    zvtest::whenModal([&](QWidget* w) {
        EXPECT_FALSE(child<QWidget>(w, "Label2")->isVisible());
        EXPECT_FALSE(child<QWidget>(w, "ltext1")->isVisible());
        EXPECT_TRUE(child<QWidget>(w, "ltext3")->isVisible());
        EXPECT_EQ(child<QLabel>(w, "lQSO1")->text(), QStringLiteral("VP8"));
        QTest::mouseDClick(child<QWidget>(w, "Zeile1"), Qt::LeftButton);
    });
    EXPECT_EQ(suche("VP8", nullptr), 0);
    EXPECT_EQ(db.DXCC(), "VP8");
    EXPECT_EQ(eigeneEintraege(), 0);
}

TEST_F(DXCCChoiceWindow, OpensAtTheProjectsPlaceAndKeepsIt) {
    // A screen on which the place lies.
    kittest::TestScreen schirm(1080);
    // Set on the current object only: the table still holds 0, 0.
    Projecte().getAktProject()->setPrefposx(300);
    Projecte().getAktProject()->setPrefPosy(200);

    // A choice settled without the window writes nothing.
    beende("E5", "1", k01Jan2000);
    EXPECT_EQ(suche("E51ABC", nullptr), 0);
    EXPECT_EQ(db.DXCC(), "E5/S");
    EXPECT_EQ(gespeichertePlatz(projektNr), std::make_pair(0, 0));

    QPoint geoeffnet;
    zvtest::whenModal([&](QWidget* w) {
        geoeffnet = w->geometry().topLeft();
        zvtest::pressKey(w, Qt::Key_Escape);
    });
    suche("VP8", nullptr);
    EXPECT_EQ(geoeffnet, QPoint(300, 200));
    // Saved into the table as it was opened.
    const auto [x, y] = gespeichertePlatz(projektNr);
    EXPECT_EQ(x, 300);
    EXPECT_EQ(y, 200);
}

TEST_F(DXCCChoiceWindow, ThirtyCandidatesShowThirtyRowsUnderTheHeading) {
    TDXCCAuswahlAnfrage a;
    a.pref = "XX";
    for (int i = 1; i <= 30; ++i) a.zeilen.push_back({i, "X" + std::to_string(i), "Land " + std::to_string(i), "1", "2", ""});
    auto f = zv::vcl::CreateForm<TPrefAuswahl>(nullptr, a);
    ASSERT_EQ(f->Zeilen().size(), 31u);
    const TzvPanel* letzte = f->Zeilen().back();
    EXPECT_EQ(letzte->Tag, 30);
    EXPECT_LE(letzte->Top() + letzte->Height(), f->ptab->ClientHeight());
    EXPECT_LE(f->ptab->Top() + f->ptab->Height(), f->btnEndevo4->Top());
}
