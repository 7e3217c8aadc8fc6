// The entry mask of the log window on the real window: which fields and labels show for
// the contest in hand, the captions of the exchange slots with their access keys, the
// grid positions at 96 and 144 dpi, and the tab order of listener mode.
#include "kit/scaling.h"
#include "logwindow_entry_fixture.h"
#include "support/club_calls.h"

#include <sstream>

using namespace apptest;
using namespace zv::vcl;

namespace {

using Eingabemaske = LogFensterEingabe;

// The names of the controls below that show, in this order.
std::string gezeigt(TContestLogStd& w) {
    const std::pair<const char*, TControl*> liste[] = {
        {"eCall", w.eCall},   {"eCall2", w.eCall2}, {"eRSTs1", w.eRSTs1}, {"eRSTs2", w.eRSTs2}, {"eRSTs3", w.eRSTs3},
        {"eRSTs4", w.eRSTs4}, {"eRSTr1", w.eRSTr1}, {"eRSTr2", w.eRSTr2}, {"eRSTr3", w.eRSTr3}, {"eRSTr4", w.eRSTr4},
        {"eFreq", w.eFreq},   {"eName", w.eName},   {"eQTH", w.eQTH},     {"lRSTs1", w.lRSTs1}, {"lRSTs2", w.lRSTs2},
        {"lRSTr1", w.lRSTr1}, {"lenter", w.lenter}, {"leCall2", w.leCall2},
    };
    std::string s;
    for (auto [name, c] : liste)
        if (c->Visible()) s += std::string(s.empty() ? "" : " ") + name;
    return s;
}

void keineSlots(TContestRec& r) {
    r.ZweitRSTs = r.DrittRSTs = r.ViertRSTs = 0;
    r.ZweitRSTr = r.DrittRSTr = r.ViertRSTr = 0;
    r.sZweitRSTs = "";
    r.RST2caption = r.RST3caption = r.RST4caption = "";
    r.SWLMode = false;
}

} // namespace

TEST_F(Eingabemaske, FieldsAndSlotCaptionsFollowTheContest) {
    struct Fall {
        const char* name;
        char typ;
        bool rapporte, showRSTs;
        std::function<void(TContestRec&)> regeln;
        const char* sichtbar;
        const char* slot2;
        const char* slot3;
        const char* slot4;
    };
    const Fall faelle[] = {
        {"no further exchange", 'j', true, false, [](TContestRec&) {}, "eCall eRSTs1 eRSTr1 lRSTs2 lenter", "", "", ""},
        {"sprint: locator, reports from the header off", 'j', false, false,
         [](TContestRec& r) {
             r.ZweitRSTs = 6;
             r.ZweitRSTr = 6;
             r.sZweitRSTs = "JN58TD";
         },
         "eCall eRSTr2 lRSTs1 lRSTs2 lRSTr1 lenter", "&1 : LOC", "", ""},
        {"club kinds 16 and 19 of kind k", 'k', true, false,
         [](TContestRec& r) {
             r.ZweitRSTr = 16;
             r.DrittRSTr = 19;
         },
         "eCall eRSTs1 eRSTr1 eRSTr2 eRSTr3 lRSTs2 lenter", "&1 : QCWA", "&2 : QCWA", ""},
        {"name and DOK", 'j', true, false,
         [](TContestRec& r) {
             r.ZweitRSTr = 20;
             r.DrittRSTr = 4;
         },
         // A DOK field says "DOK", though the text table answers "DOK" with kind 8's "Area".
         "eCall eRSTs1 eRSTr1 eRSTr2 eRSTr3 lRSTs2 lenter", "&1 : Name", "&2 : DOK", ""},
        {"an explicit caption wins over the serial number", 'j', true, false,
         [](TContestRec& r) {
             r.ZweitRSTr = 7;
             r.RST2caption = "Nr";
         },
         "eCall eRSTs1 eRSTr1 eRSTr2 lRSTs2 lenter", "&1 : Nr", "", ""},
        {"sent serial shown by the tallies", 'j', true, true,
         [](TContestRec& r) {
             r.ZweitRSTs = 7;
             r.ZweitRSTr = 7;
         },
         "eCall eRSTs1 eRSTs2 eRSTr1 eRSTr2 lenter", "&1 : Ser.No.", "", ""},
        {"sent serial with showRSTs off", 'j', true, false,
         [](TContestRec& r) {
             r.ZweitRSTs = 7;
             r.ZweitRSTr = 7;
         },
         "eCall eRSTs1 eRSTr1 eRSTr2 lRSTs2 lenter", "&1 : Ser.No.", "", ""},
        {"kind I: frequency, name and QTH", 'I', true, false, [](TContestRec&) {},
         "eCall eRSTs1 eRSTr1 eFreq eName eQTH lRSTs2 lenter", "", "", ""},
        {"slot 4 shown: no save hint", 'j', true, false, [](TContestRec& r) { r.ViertRSTr = 5; },
         "eCall eRSTs1 eRSTr1 eRSTr4 lRSTs2", "", "", "&3 : LOC"},
        {"listener mode", 'j', true, false,
         [](TContestRec& r) {
             r.SWLMode = true;
             r.ZweitRSTs = 7;
             r.ZweitRSTr = 7;
         },
         "eCall eCall2 eRSTs1 eRSTs2 eRSTr1 eRSTr2 lenter leCall2", "&1 : Ser.No.", "", ""},
        {"listener mode with the sent report off", 'j', false, false,
         [](TContestRec& r) {
             r.SWLMode = true;
             r.ZweitRSTs = 7;
             r.ZweitRSTr = 7;
         },
         "eCall eCall2 eRSTs2 eRSTr2 lRSTs1 lRSTr1 lenter leCall2", "&1 : Ser.No.", "", ""},
    };
    // Kind k's club calls, so its logbook opens without the notice that they are missing.
    const zvtest::ClubCallsGeladen clubs("k;Clubstation;DL0QCW\n");
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        fenster(
            f.typ,
            [&](TContestKopf& k) {
                k.aktRSTs = f.rapporte;
                k.aktRSTr = f.rapporte;
            },
            [&](TContestKopfZus& z) { z.showRSTs = f.showRSTs; });
        maske([&](TContestRec& r) {
            keineSlots(r);
            f.regeln(r);
        });
        EXPECT_EQ(gezeigt(*w), f.sichtbar);
        const std::pair<TLabel*, const char*> captions[] = {
            {w->lRST2Name, f.slot2}, {w->lRST3Name, f.slot3}, {w->lRST4Name, f.slot4}};
        for (auto [l, text] : captions) {
            EXPECT_EQ(l->Caption(), text) << l->Name();
            EXPECT_EQ(l->Visible(), *text != '\0') << l->Name();
        }
    }
}

TEST_F(Eingabemaske, TheSprintMaskOnTheGridAt96And144Dpi) {
    struct Fall {
        int dpi;
        int cu, ru, s2, s3;
    };
    // s(v) = v * dpi / 96 to the nearest whole number, halves to even: at 144 dpi
    // s(8) = 12, s(17) = 25.5 -> 26, s(3) = 4.5 -> 4, s(2) = 3.
    const Fall faelle[] = {{96, 8, 17, 2, 3}, {144, 12, 26, 3, 4}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.dpi);
        ToWinskal::SetDpiSource([&] { return f.dpi; });
        fenster('j', [](TContestKopf& k) { k.aktRSTs = k.aktRSTr = 0; });
        maske([](TContestRec& r) {
            keineSlots(r);
            r.ZweitRSTs = 6;
            r.ZweitRSTr = 6;
            r.sZweitRSTs = "JN58TD";
        });
        ASSERT_EQ(w->spaltenEinheit(), f.cu);
        ASSERT_EQ(w->zeilenEinheit(), f.ru);
        // Column 54, row 1 lowered by s(3), nine columns wide as the only slot.
        EXPECT_EQ(w->eRSTr2->Left(), 54 * f.cu);
        EXPECT_EQ(w->eRSTr2->Top(), f.ru + f.s3);
        EXPECT_EQ(w->eRSTr2->Width(), 9 * f.cu);
        EXPECT_EQ(w->lRST2Name->Left(), 54 * f.cu);
        EXPECT_EQ(w->lRST2Name->Top(), w->eRSTr2->Top() - w->lRST2Name->Height() - f.s2);
        // The call at column 7, s(12) columns wide.
        EXPECT_EQ(w->eCall->Left(), 7 * f.cu);
        EXPECT_EQ(w->eCall->Width(), (f.dpi == 96 ? 12 : 18) * f.cu);
        ToWinskal::SetDpiSource(nullptr);
    }
}

TEST_F(Eingabemaske, AltWithTheSlotDigitFocusesItsReceivedField) {
    fenster('j', [](TContestKopf& k) { k.aktRSTs = k.aktRSTr = 0; });
    maske([](TContestRec& r) {
        keineSlots(r);
        r.ZweitRSTr = 8;
        r.DrittRSTr = 20;
    });
    EXPECT_EQ(w->lRST2Name->Caption(), "&1 : Area");
    EXPECT_EQ(w->lRST3Name->Caption(), "&2 : Name");
    QTest::keyClick(w->eCall->Widget(), Qt::Key_2, Qt::AltModifier);
    EXPECT_EQ(fokus(), w->eRSTr3);
    QTest::keyClick(w->eRSTr3->Widget(), Qt::Key_1, Qt::AltModifier);
    EXPECT_EQ(fokus(), w->eRSTr2);
    // Slot 4 has no caption: Alt+3 moves nothing.
    QTest::keyClick(w->eRSTr2->Widget(), Qt::Key_3, Qt::AltModifier);
    EXPECT_EQ(fokus(), w->eRSTr2);
}

TEST_F(Eingabemaske, ListenerModeTypesTheFirstStationsExchangeBeforeTheSecondCall) {
    fenster('j');
    maske([](TContestRec& r) {
        keineSlots(r);
        r.SWLMode = true;
        r.ZweitRSTs = 7;
        r.ZweitRSTr = 7;
    });
    w->ZeigeModell();
    w->eCall->SetFocus();
    std::vector<TzvEdit*> weg;
    for (int i = 0; i < 6; ++i) {
        tippe("");
        weg.push_back(fokus());
    }
    // Call, sent report and exchange, second call, received report and exchange, and
    // round again; eRSTr1 goes to the time field only when that shows.
    const std::vector<TzvEdit*> erwartet = {w->eRSTs1, w->eRSTs2, w->eCall2, w->eRSTr1, w->eRSTr2, w->eCall};
    EXPECT_EQ(weg, erwartet);
}
