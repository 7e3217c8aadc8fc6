// The scoring-hour dialog "Zeitangabe" driven offscreen on a real log: the decision aid
// and the proposal, a changed start, an unreadable time that keeps the dialog open, and
// cancel.
#include "logentry_fixture.h"

#include "app/zeitraumeutag.h"
#include "platform/cp1252.h"
#include "support/modal_driver.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include <cstdlib>

using apptest::LogFenster;

using zvtest::whenModal;

namespace {

// A time counts as readable only with its colon and with parts in range: "1000" and "10:61" are
// refused just like text or an empty field, while the seconds may be left out.
TEST(ZeitraumZeit, ReadableTimes) {
    const std::pair<const char*, bool> faelle[] = {
        {"10:00", true}, {"10:00:00", true}, {"23:59:59", true}, {"25:00", false}, {"ab", false},
        {"", false},     {"10:61", false},   {"1000", false},
    };
    for (const auto& [text, lesbar] : faelle) EXPECT_EQ(ZeitraumZeitLesbar(text), lesbar) << text;
}

// Each test starts with a log of three QSOs worth two points each. The middle one lies a day later
// than the others, so an hour can reach six points only if the hours are summed by time of day,
// whatever the date.
struct Zeitangabe : LogFenster {
    void SetUp() override {
        LogFenster::SetUp();
        oeffne('E');
        // QSOs only between 10:20 and 10:50, on two dates.
        for (const auto& [call, zeit, datum] : {std::tuple{"DL1AA", 10 * 3600 + 20 * 60, apptest::k15Jun2024},
                                               std::tuple{"DL2BB", 10 * 3600 + 35 * 60, apptest::k15Jun2024 + 1},
                                               std::tuple{"DL3CC", 10 * 3600 + 50 * 60, apptest::k15Jun2024}}) {
            TContLog q{};
            q.CALL = call;
            q.Bandcode = 'k';
            q.Datum = datum;
            // Seconds since midnight: 10:20 is stored as 37200.
            q.Zeit = zeit;
            q.Pkt = 2;
            speichereDirekt(q);
        }
    }
};

// The name must be the object name of a line edit somewhere below w, because the found pointer is
// used directly.
QString feldText(QWidget* w, const char* name) { return w->findChild<QLineEdit*>(QString::fromLatin1(name))->text(); }

TEST_F(Zeitangabe, ProposalDecisionAidAndTheUsersTimes) {
    struct Lauf {
        const char* name;
        std::function<void(QWidget*)> tue;
        bool ergebnis;
        std::string von, bis;
    };
    // The expected times are the field texts as they stand when the dialog is accepted: a start
    // typed as "10:00" comes back without seconds, and the untouched end keeps its proposal.
    const Lauf laeufe[] = {
        {"the proposal taken", [](QWidget*) {}, true, "09:51:00", "10:50:59"},
        {"a start typed as hh:mm",
         [](QWidget* w) {
             auto* von = w->findChild<QLineEdit*>(QStringLiteral("evon"));
             von->selectAll();
             QTest::keyClicks(von, QStringLiteral("10:00"));
         },
         true, "10:00", "10:50:59"},
        {"an unreadable end is marked, then mended",
         [](QWidget* w) {
             auto* bis = w->findChild<QLineEdit*>(QStringLiteral("ebis"));
             bis->selectAll();
             QTest::keyClicks(bis, QStringLiteral("25:00"));
             // This click must leave the dialog open, because the rest of the step goes on using w
             // and the loop below clicks the same button again to accept the mended time.
             QTest::mouseClick(w->findChild<QWidget*>(QStringLiteral("Button1")), Qt::LeftButton);
             EXPECT_TRUE(w->isVisible()) << "the dialog stays open";
             EXPECT_EQ(bis->palette().color(QPalette::Text), QColor(Qt::red));
             EXPECT_EQ(w->focusWidget(), bis);
             bis->selectAll();
             QTest::keyClicks(bis, QStringLiteral("11:19:59"));
         },
         true, "09:51:00", "11:19:59"},
    };
    for (const Lauf& l : laeufe) {
        SCOPED_TRACE(l.name);
        TzeitraumeutagCtrl ctrl(nullptr, kopf->getRecKopf().Nummer);
        // The steps are handed over before Execute is called, since Execute does not return until
        // the dialog has been closed.
        whenModal([&l](QWidget* w) {
            EXPECT_EQ(feldText(w, "evon"), QStringLiteral("09:51:00"));
            EXPECT_EQ(feldText(w, "ebis"), QStringLiteral("10:50:59"));
            const QStringList memo = w->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))->toPlainText().trimmed().split(u'\n');
            EXPECT_EQ(memo.size(), 541);
            EXPECT_EQ(memo.value(0), QStringLiteral("08:00:00 -> 08:59:59 = 0"));
            // 09:51 holds all three QSOs, two points each.
            EXPECT_EQ(memo.value(111), QStringLiteral("09:51:00 -> 10:50:59 = 6"));
            // One minute earlier the hour ends at 10:49:59 and just misses the QSO at 10:50:00.
            // Later starts up to 10:20 hold all three as well, so the proposal is the earliest of
            // the equal hours.
            EXPECT_EQ(memo.value(110), QStringLiteral("09:50:00 -> 10:49:59 = 4"));
            l.tue(w);
            if (const char* png = std::getenv("ZV_KEEP_ZEIT_PNG")) w->grab().save(QString::fromUtf8(png));
            QTest::mouseClick(w->findChild<QWidget*>(QStringLiteral("Button1")), Qt::LeftButton);
        });
        EXPECT_EQ(ctrl.Execute(), l.ergebnis);
        EXPECT_EQ(ctrl.ErgebnisVon, l.von);
        EXPECT_EQ(ctrl.ErgebnisBis, l.bis);
    }
}

TEST_F(Zeitangabe, ClosingCancelsAndAnEmptyLogProposesTheFirstHour) {
    TzeitraumeutagCtrl ctrl(nullptr, kopf->getRecKopf().Nummer);
    whenModal([](QWidget* w) { w->close(); }); // the window frame
    EXPECT_FALSE(ctrl.Execute());
    EXPECT_EQ(ctrl.ErgebnisVon, "");

    oeffne('E');
    TzeitraumeutagCtrl leer(nullptr, kopf->getRecKopf().Nummer);
    std::string von, bis;
    // The proposal arrives in the two texts of the end message; the other progress messages are
    // passed over.
    leer.Berechne([&](enumKopieFortschritt m, int, const std::string& t, const std::string& g) {
        if (m == enumKopieFortschritt::eKopieFEnd) von = t, bis = g;
    });
    EXPECT_EQ(von, "00:00:00");
    EXPECT_EQ(bis, "00:59:59");
}

} // namespace
