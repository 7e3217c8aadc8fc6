// The browse list's quick search on a SQLite table (line mode and filter mode, the
// delays, texts that must stay plain values) and its sort change.
#include "liste_fixture.h"

#include "support/modal_driver.h"
#include "support/seam_guard.h"

#include <cstdlib>

#include "base/globals.h"
#include "base/texttable.h"
#include "browse/brow_look.h"

#include <QCheckBox>
#include <QImage>
#include <QPixmap>
#include <QFontMetrics>

using namespace listentest;
using namespace zv::vcl;

namespace {

struct Schnellsuche : ListenFixture {
    void zeile(bool an) {
        liste->cSuchfeldSQL->SetVisible(true);
        liste->cSuchfeldSQL->SetChecked(an);
    }
    // Types the text into the field and lets the search timer run.
    void suche(const std::string& s) {
        liste->SuchFeld->SetText(s);
        if (liste->suchfeldtimer && liste->suchfeldtimer->Enabled()) liste->suchfeldtimer->Fire();
    }
    std::vector<std::string> calls() const {
        std::vector<std::string> r;
        for (int i = 1; i <= pb()->LastDSRow(); ++i) r.push_back(pb()->BSA[i].Row.substr(0, pb()->BSA[i].Row.find(';')));
        return r;
    }
};

// The footer's captions fit their boxes in both languages, as the list is built and
// after the new look has laid the footer out again in the layout's font. The German side
// shows the interface's own texts: a text table without their English twins.
TEST_F(Schnellsuche, TheBoxBesideTheFieldSaysWhatItSwitchesInTheRoomItHas) {
    struct Zurueck {
        std::uint8_t d = GlobDeutsch;
        ~Zurueck() {
            GlobDeutsch = d;
            zv::texttable::setEntriesForTest({});
        }
    } zurueck;
    fuelle(5);
    struct Fall {
        std::uint8_t deutsch;
        bool neuerLook;
        const char* caption;
    };
    for (const Fall& f : {Fall{0, false, "Find"}, Fall{1, false, "Zur Zeile springen"}, Fall{0, true, "Find"},
                          Fall{1, true, "Zur Zeile springen"}}) {
        SCOPED_TRACE(std::string(f.caption) + (f.neuerLook ? " new look" : ""));
        GlobDeutsch = f.deutsch;
        if (f.deutsch) zv::texttable::setEntriesForTest({"Nichts---;---Nothing"});
        else zv::texttable::setEntriesForTest({});
        fenster();
        binde(kCallNummer);
        if (f.neuerLook) ToLayoutBrow::BrowserVo4(liste);
        zeige();
        TCheckBox* box = liste->cSuchfeldSQL;
        EXPECT_EQ(box->Caption(), f.caption);
        if (!f.deutsch)
            EXPECT_NE(box->Hint().find("Find: the bar jumps to the next row"), std::string::npos) << box->Hint();
        // Box, spacing and caption fit the width the footer gives it.
        auto* w = qobject_cast<QCheckBox*>(box->Widget());
        ASSERT_NE(w, nullptr);
        EXPECT_LE(w->sizeHint().width(), box->Width());
        // The sort label shows its caption whole.
        QWidget* l = liste->SortLabel->Widget();
        const QString text = QString::fromLatin1(liste->SortLabel->Caption().c_str()).remove(QLatin1Char('&'));
        EXPECT_LE(QFontMetrics(l->font()).horizontalAdvance(text), liste->SortLabel->Width())
            << liste->SortLabel->Caption();
        // ZV_KEEP_LIST_PNG names a folder for a picture of each case.
        if (const char* ordner = std::getenv("ZV_KEEP_LIST_PNG"))
            form->Widget()->grab().save(QString::fromUtf8(ordner) + QStringLiteral("/footer_%1_%2.png")
                                                                        .arg(int(f.deutsch))
                                                                        .arg(int(f.neuerLook)));
        form.reset();
    }
}

TEST_F(Schnellsuche, ShortTextsWaitLongerThanEmptyAndLongOnes) {
    fuelle(50);
    fenster();
    binde(kCallNummer);
    zeile(true);
    struct Fall {
        std::string text;
        int ms;
    };
    for (const Fall& f : {Fall{"N", 700}, Fall{"N000", 700}, Fall{"N0000", 10}, Fall{"N00001", 10}}) {
        liste->SuchFeld->SetText(f.text);
        ASSERT_NE(liste->suchfeldtimer, nullptr);
        EXPECT_EQ(liste->suchfeldtimer->Interval(), f.ms) << f.text;
        EXPECT_TRUE(liste->suchfeldtimer->Enabled());
    }
    // "N00004" once the short delay has run out: the list stands on number 40.
    liste->SuchFeld->SetText("N00004");
    EXPECT_TRUE(zvtest::pumpUntil([&] { return !liste->suchfeldtimer->Enabled(); }, "the search of N00004"));
    EXPECT_EQ(aktuellerCall(), "N000040");
    // An empty text searches only in filter mode (to lift the filter).
    liste->suchfeldtimer->SetEnabled(false);
    liste->SuchFeld->SetText("");
    EXPECT_FALSE(liste->suchfeldtimer->Enabled());
    zeile(false);
    liste->SuchFeld->SetText("N1");
    liste->suchfeldtimer->SetEnabled(false);
    liste->SuchFeld->SetText("");
    EXPECT_TRUE(liste->suchfeldtimer->Enabled());
    EXPECT_EQ(liste->suchfeldtimer->Interval(), 10);
}

TEST_F(Schnellsuche, LineModeIgnoresBlanksAndCaseAndStandsBeforeOrAtTheEnd) {
    fuelleCalls({"DK0AA", "DL1ABC", "DL2XYZ", "OE3ABC", "SP9Q"});
    fenster();
    binde(kCallNummer);
    zeile(true);
    struct Fall {
        std::string getippt, call;
    };
    const Fall faelle[] = {
        {"dl 1a", "DL1ABC"}, // blanks and case do not count
        {"oe", "OE3ABC"},
        {"DL15", "DK0AA"},   // no key begins with it: the last one before it
        {"ZZ", "SP9Q"},      // past the last key: the last record
        {"A", "DK0AA"},      // before the first key: the first record
        {"dl2xyz", "DL2XYZ"},
    };
    for (const Fall& f : faelle) {
        suche(f.getippt);
        EXPECT_EQ(aktuellerCall(), f.call) << f.getippt;
    }
}

TEST_F(Schnellsuche, FilterModeShowsExactlyTheKeysThatBeginWithTheText) {
    fuelleCalls({"12", "12A", "12AB", "12AÜ", "12AŸ", "12B", "MÜLLER", "M", "MZZZZZZZZ", "N"});
    fenster();
    binde(kCallNummer);
    zeile(false);
    suche("12a");
    EXPECT_EQ(calls(), (std::vector<std::string>{"12A", "12AB", "12AÜ", "12AŸ"}));
    suche("M");
    EXPECT_EQ(calls(), (std::vector<std::string>{"M", "MZZZZZZZZ", "MÜLLER"}));
    // An empty text lifts the filter.
    suche("");
    EXPECT_EQ(calls().size(), 10u);
}

TEST_F(Schnellsuche, FilterModeOnANumericKeyShowsThatNumberAlone) {
    fuelle(1300);
    fenster();
    binde(kNummer);
    zeile(false);
    suche("123");
    EXPECT_EQ(nummern(), std::vector<int>{123});
    suche("");
    EXPECT_EQ(nummern().front(), 1);
    EXPECT_GT(nummern().size(), 1u);
}

TEST_F(Schnellsuche, TextsOfAnyCharactersStayPlainValues) {
    fuelleCalls({"A'B", "A%", "A_C", "A||B", "A[", "ÄÖ", "€URO", "ZULU"});
    fenster();
    binde(kCallNummer);
    const std::string lang(300, 'Q');
    for (bool zeilenModus : {true, false}) {
        zeile(zeilenModus);
        for (const std::string& s : {std::string("'"), std::string("%"), std::string("_"), std::string("||"),
                                     std::string("["), std::string("A\0B", 3), std::string("Ä"), std::string("€"),
                                     lang, std::string("A'B"), std::string("A%")}) {
            liste->SuchfeldChangePrim(s);
            EXPECT_TRUE(zvtest::messages().seen.empty()) << s;
        }
    }
    // "%" is a character, not a pattern: the filter "A%" holds "A%" alone.
    zeile(false);
    liste->SuchfeldChangePrim("A%");
    EXPECT_EQ(calls(), std::vector<std::string>{"A%"});
    liste->SuchfeldChangePrim("A_");
    EXPECT_EQ(calls(), std::vector<std::string>{"A_C"});
    zeile(true);
    liste->SetLowHighKey(TKeyStr{}, TKeyStr{});
    liste->SuchfeldChangePrim("A'");
    EXPECT_EQ(aktuellerCall(), "A'B");
}

// The page shows at once; the thumb takes the row's place once its timer has run.
// 200 rows, calls N000001..N000200 in key order: place = number - 1, scale 199.
TEST_F(Schnellsuche, TheThumbFollowsTheFindOnceThePageIsShown) {
    fuelle(200);
    fenster();
    binde(kCallNummer);
    TScrollBar* bar = liste->VertScrollBar_;
    TzvBrowStringGridCtrl& c = *liste->BrowStringGridCtrl;
    ASSERT_EQ(bar->Max(), 199);
    struct Fall {
        bool zeilenModus;
        std::string text, call;
        int platz;
    };
    const Fall faelle[] = {
        {true, "N00012", "N000120", 119},
        {true, "n0002", "N000200", 199},
        {true, "N00000", "N000001", 0},
        {false, "N00015", "N000150", 149}, // the place in the whole table
        {true, "N000077", "N000077", 76},
    };
    int vorher = bar->Position();
    for (const Fall& f : faelle) {
        zeile(f.zeilenModus);
        if (f.zeilenModus) liste->SetLowHighKey(TKeyStr{}, TKeyStr{});
        suche(f.text);
        EXPECT_EQ(aktuellerCall(), f.call) << f.text;
        ASSERT_NE(c.ThumbTimer, nullptr);
        EXPECT_TRUE(c.ThumbTimer->Enabled()) << f.text;
        EXPECT_EQ(bar->Position(), vorher) << f.text;
        c.ThumbTimer->Fire();
        EXPECT_FALSE(c.ThumbTimer->Enabled());
        EXPECT_EQ(bar->Position(), f.platz) << f.text;
        vorher = f.platz;
    }
    // Several searches before the timer runs: one count, for the last find.
    zeile(true);
    liste->SuchfeldChangePrim("N00005");
    liste->SuchfeldChangePrim("N00017");
    c.ThumbTimer->Fire();
    EXPECT_EQ(bar->Position(), 169);
    // A move that sets the bar itself drops the pending count.
    liste->SuchfeldChangePrim("N00003");
    ASSERT_EQ(aktuellerCall(), "N000030");
    c.Linedown();
    EXPECT_FALSE(c.ThumbTimer->Enabled());
    EXPECT_EQ(bar->Position(), 30);
    // Other moves keep the bar in step at once.
    c.LastPage();
    EXPECT_FALSE(c.ThumbTimer->Enabled());
    EXPECT_EQ(bar->Position(), 199);
}

TEST_F(Schnellsuche, WithTheYearBoxAnUpperCaseTextStartsNoSearch) {
    fuelle(10);
    fenster();
    binde();
    zeile(true);
    liste->cSuchfeldJahrVisible = true;
    liste->cSuchfeldJahr->SetVisible(true);
    liste->SuchFeld->SetText("N0");
    EXPECT_TRUE(liste->suchfeldtimer == nullptr || !liste->suchfeldtimer->Enabled());
    liste->SuchFeld->SetText("n0");
    ASSERT_NE(liste->suchfeldtimer, nullptr);
    EXPECT_TRUE(liste->suchfeldtimer->Enabled());
}

// ---- Sort change --------------------------------------------------------------------------------------------

struct Sortierwechsel : ListenFixture {
    int wechsel = 0;
    void SetUp() override {}
    void start(const std::string& tabelle, int key9 = 0) {
        ASSERT_EQ(t.open(datei(), tabelle), 0);
        for (int i = 1; i <= 30; ++i) ASSERT_TRUE(t.add("C" + std::to_string(100 - i), i, 'A'));
        db = std::make_unique<TestDb>(t.local);
        fenster();
        if (key9) liste->OnSortList2Key = [key9](int i, TKeyStr&, TKeyStr&) { return i == 0 ? key9 : kCallNummer; };
        binde();
        auto alt = liste->OnSetHeaderFooter;
        liste->OnSetHeaderFooter = [this, alt] {
            ++wechsel;
            alt();
        };
    }
};

TEST_F(Sortierwechsel, TheOrderInForceChosenAgainDoesNothing) {
    start("TEST");
    liste->SetSortlistItemIndex(0);
    liste->SuchFeld->SetText("C8");
    liste->SortListChange(liste->_SortList);
    EXPECT_EQ(wechsel, 0);
    EXPECT_EQ(liste->SuchFeld->Text(), "C8");
    // Another order: the list stands on the same record in the new order.
    for (int i = 0; i < 4; ++i) liste->BrowStringGridCtrl->Linedown();
    const std::int32_t ref = liste->GetCurrentDatRef();
    liste->SetSortlistItemIndex(1);
    liste->SortListChange(liste->_SortList);
    EXPECT_EQ(liste->GetCurrentKeyNr(), kCallNummer);
    EXPECT_EQ(wechsel, 1);
    EXPECT_EQ(liste->GetCurrentDatRef(), ref);
    EXPECT_EQ(liste->SuchFeld->Text(), "");
}

TEST_F(Sortierwechsel, KeyZeroKeepsKeyRangeAndTextAndResetkeysFalseKeepsTheRange) {
    start("TEST");
    liste->OnSortList2Key = [](int i, TKeyStr& l, TKeyStr& h) {
        if (i == 1) {
            l = ToStrings::Str2KeyStr("C8");
            h = ToStrings::Str2KeyStr("C8");
            return static_cast<int>(kCallNummer);
        }
        return 0;
    };
    liste->SetLowHighKey(ToStrings::Str2KeyStr("5"), ToStrings::Str2KeyStr("9"));
    liste->SuchFeld->SetText("X");
    liste->SetSortlistItemIndex(0);
    liste->SortListChange(liste->_SortList);
    EXPECT_EQ(liste->GetCurrentKeyNr(), kNummer);
    EXPECT_EQ(ToStrings::KeyStr2Str(pb()->LowKey_), "5");
    EXPECT_EQ(liste->SuchFeld->Text(), "X");
    // resetkeys false: the new key with the range in force.
    liste->SetSortlistItemIndex(1);
    liste->SortListChangePrim(nullptr, true, false, true, 0);
    EXPECT_EQ(liste->GetCurrentKeyNr(), kCallNummer);
    EXPECT_EQ(ToStrings::KeyStr2Str(pb()->LowKey_), "5");
    EXPECT_EQ(ToStrings::KeyStr2Str(pb()->HighKey_), "9");
}

// Key 9 chosen twice: the number of re-sorts the second choice causes.
int zweiteWahl(Sortierwechsel& f, const std::string& tabelle) {
    f.start(tabelle, 9);
    f.liste->SetSortlistItemIndex(0);
    f.liste->SortListChange(f.liste->_SortList);
    const int erst = f.wechsel;
    f.liste->SortListChange(f.liste->_SortList);
    return f.wechsel - erst;
}

TEST_F(Sortierwechsel, KeyNineOfTheCallTableAlwaysSortsAgain) { EXPECT_EQ(zweiteWahl(*this, "VOCI"), 1); }

TEST_F(Sortierwechsel, KeyNineOfAnotherTableSortsOnce) { EXPECT_EQ(zweiteWahl(*this, "TEST"), 0); }

} // namespace
