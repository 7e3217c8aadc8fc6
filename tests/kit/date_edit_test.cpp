// The fetch edit and the date edit, driven with real key and mouse input offscreen: the
// fetch request by button and Alt+Down, day steps by the arrows, the calendar that drops
// down (or up near the window's foot), Escape, and the completion on leaving.
#include "kit/date_edit.h"
#include "kit/fetch_edit.h"
#include "platform/clock.h"
#include "platform/vcl/forms.h"

#include <QApplication>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>

using namespace zv::vcl;

namespace {

// Puts a date edit and a second edit on a shown form, with the clock held at 13 April 2021 so that
// results built on today are fixed. The form owns both edits; the plain pointers are valid only
// until TearDown resets it.
class Datumsfeld : public ::testing::Test {
protected:
    void SetUp() override {
        uhr.time = {2021, 4, 13, 9, 0, 0, 0};
        zv::setClock(&uhr);
        form = CreateForm<TForm>(nullptr);
        form->SetBounds(0, 0, 400, 300);
        datum = new TzvDatum(form.get());
        datum->SetParent(form.get());
        datum->SetBounds(10, 10, 109, 23);
        // A second control that can take the focus, which is how a test makes the date edit lose
        // it.
        anderes = new TEdit(form.get());
        anderes->SetParent(form.get());
        anderes->SetBounds(10, 60, 100, 21);
        form->Show();
    }
    void TearDown() override {
        // The form goes first, while the clock is still in place. The clock is then unset, because
        // it lives in this fixture and would otherwise be left pointing at a destroyed object.
        form.reset();
        zv::setClock(nullptr);
    }
    void pfeil(const char* welcher) {
        auto* b = datum->GetUpDown()->Widget()->findChild<QToolButton*>(QString::fromLatin1(welcher));
        // An ASSERT in a helper leaves only the helper, so after a wrong name the test itself runs
        // on without a click.
        ASSERT_NE(b, nullptr);
        QTest::mouseClick(b, Qt::LeftButton);
    }
    void kalenderKnopf() { QTest::mouseClick(datum->btn->Widget(), Qt::LeftButton); }

    zv::FixedClock uhr;
    std::unique_ptr<TForm> form;
    TzvDatum* datum = nullptr;
    TEdit* anderes = nullptr;
};

} // namespace

// The sender tells the two ways of fetching apart: the button reports itself, Alt+Down reports the
// edit. Alt+Shift+Down and a plain Down must add nothing, so four inputs leave two entries.
TEST(FetchEdit, ButtonAndAltDownFetchButNotWithShift) {
    auto form = CreateForm<TForm>(nullptr);
    form->SetBounds(0, 0, 300, 100);
    auto* hole = new TzvHole(form.get());
    hole->SetParent(form.get());
    EXPECT_EQ(hole->Width(), 93);
    EXPECT_EQ(hole->Height(), 23);
    std::vector<TComponent*> absender;
    hole->OnDblClick = [&](TComponent* s) { absender.push_back(s); };
    form->Show();

    QTest::mouseClick(hole->btn->Widget(), Qt::LeftButton);
    QTest::keyClick(hole->Widget(), Qt::Key_Down, Qt::AltModifier);
    QTest::keyClick(hole->Widget(), Qt::Key_Down, Qt::AltModifier | Qt::ShiftModifier);
    QTest::keyClick(hole->Widget(), Qt::Key_Down);
    ASSERT_EQ(absender.size(), 2u);
    EXPECT_EQ(absender[0], hole->btn);
    EXPECT_EQ(absender[1], hole);

    // The button sits inside the right end and follows the edit's enabled state.
    EXPECT_EQ(hole->btn->Left(), 93 - 18 - 3);
    hole->SetzeEnabled(false);
    EXPECT_FALSE(hole->btn->Enabled());
    // Without a handler a fetch does nothing.
    hole->OnDblClick = nullptr;
    // The edit is enabled again before the click, since a disabled button would ignore it and the
    // missing handler would not be put to the test.
    hole->SetzeEnabled(true);
    QTest::mouseClick(hole->btn->Widget(), Qt::LeftButton);
}

// The up arrow normally goes a day forward, and PfeilHochFrueher swaps the two arrows. A text that
// is no date counts from today, so "kein Datum" with up gives 13 + 1, the 14th.
TEST_F(Datumsfeld, ArrowsStepOneDay) {
    struct Fall {
        const char* text;
        const char* pfeil;
        bool frueher;
        const char* danach;
    } faelle[] = {
        {"2021-02-28", "hoch", false, "2021-03-01"},
        {"", "runter", false, "2021-04-12"}, // no date: today less one day
        {"2021-03-01", "hoch", true, "2021-02-28"},
        {"2020-12-31", "runter", true, "2021-01-01"},
        {"kein Datum", "hoch", false, "2021-04-14"},
    };
    for (const Fall& f : faelle) {
        datum->SetText(f.text);
        datum->PfeilHochFrueher = f.frueher;
        pfeil(f.pfeil);
        EXPECT_EQ(datum->Text(), f.danach) << f.text;
    }
}

TEST_F(Datumsfeld, CalendarDropsDownTakesADoubleClickAndEscapeClosesIt) {
    datum->SetText("2021-02-28");
    kalenderKnopf();
    ASSERT_TRUE(datum->KalenderSichtbar());
    // The calendar's frame is a child of the form and not of the edit, so its position is in form
    // coordinates: the edit's top 10 plus its height 23.
    EXPECT_EQ(datum->CalBG->Parent(), form.get());
    EXPECT_EQ(datum->CalBG->Top(), 10 + 23);
    EXPECT_EQ(datum->CalBG->Left(), 10);
    EXPECT_EQ(datum->CalBG->Width(), datum->GetCal()->Width() + 2);
    EXPECT_EQ(datum->GetCal()->Date(), (TKalenderDatum{2021, 2, 28}));

    // A second click closes it again.
    kalenderKnopf();
    EXPECT_FALSE(datum->KalenderSichtbar());

    kalenderKnopf();
    datum->GetCal()->SetDate({2021, 3, 7});
    datum->GetCal()->DblClick();
    EXPECT_EQ(datum->Text(), "2021-03-07");
    EXPECT_FALSE(datum->KalenderSichtbar());

    kalenderKnopf();
    ASSERT_TRUE(datum->KalenderSichtbar());
    // The key goes to the edit, not to the calendar, and closing this way leaves the text as it
    // was.
    QTest::keyClick(datum->Widget(), Qt::Key_Escape);
    EXPECT_FALSE(datum->KalenderSichtbar());
    EXPECT_EQ(datum->Text(), "2021-03-07");
}

TEST_F(Datumsfeld, NearTheFootTheCalendarOpensAbove) {
    // The edit's lower edge is now at 283 on a form 300 high, too little for the calendar below.
    // Its bottom edge then meets the edit's top at 260, and the height check makes sure it fits
    // there.
    datum->SetTop(260);
    kalenderKnopf();
    ASSERT_TRUE(datum->KalenderSichtbar());
    const int hoehe = datum->CalBG->Height();
    ASSERT_LT(hoehe, 260);
    EXPECT_EQ(datum->CalBG->Top(), 260 - hoehe);
}

TEST_F(Datumsfeld, LeavingCompletesAPartlyTypedDate) {
    datum->SetFocus();
    // Focus changes arrive as events, so they are worked off before the next step. The typed 5 is
    // read as a day, with month and year taken from the clock.
    QApplication::processEvents();
    QTest::keyClick(datum->Widget(), Qt::Key_5);
    anderes->SetFocus();
    QApplication::processEvents();
    EXPECT_EQ(datum->Text(), "2021-04-05");

    // A text that reads as no date stays as typed.
    datum->SetText("x");
    datum->SetFocus();
    QApplication::processEvents();
    anderes->SetFocus();
    QApplication::processEvents();
    EXPECT_EQ(datum->Text(), "x");
}
