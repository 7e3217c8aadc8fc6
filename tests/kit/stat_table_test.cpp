// The statistic kinds' letters and the statistics panel: its tab pages, the bottom bar
// at two resolutions, the cell marker and the page names.
#include "base/texttable.h"
#include "kit/base_window.h"
#include "kit/scaling.h"
#include "kit/stat_table.h"
#include "kit/statistics_kinds.h"
#include "platform/vcl/forms.h"

#include <gtest/gtest.h>

using namespace zv::vcl;
using S = enumStatTyp;

TEST(StatistikArten, LettersAndTheFirstKindOfASet) {
    // The kinds in their order and their letters, worked out from the kind table.
    const char erwartet[] = "XOYSIGMKWECZLUABDFHJ\0\0\0\0" "78912";
    for (int i = 0; i < 29; ++i)
        EXPECT_EQ(ToStatistiken::GetStatChar(static_cast<S>(i)), erwartet[i]) << i;
    EXPECT_EQ(ToStatistiken::GetStatChar(S::stNone), '\0');

    struct Fall {
        enumsetStatTyp menge;
        S erste;
    } faelle[] = {
        {{S::stCall, S::stLoc6}, S::stLoc6},
        {{S::stCounty, S::stSpecial}, S::stCounty},
        {{S::stLog10, S::stLDK}, S::stLog10},
        {{S::stListLang, S::stEuropa}, S::stDXCC},
        {{}, S::stDXCC},
    };
    for (const Fall& f : faelle) EXPECT_EQ(ToStatistiken::GetStatTypFromSet(f.menge), f.erste);
    EXPECT_EQ(ToStatistiken::GetStatChar(enumsetStatTyp{S::stCall, S::stLog3}), 'D');
    EXPECT_EQ(ToStatistiken::GetStatString({S::stDXCC}, 1), "");
}

TEST(StatistikPanel, PagesInOrderTranslatedAndBottomBarScaled) {
    zv::texttable::setEntriesForTest({"DOK/Gebiet1---;---DOK/Area1", "LDK/Gebiet2---;---LDK/Area2"});
    const char* namen[] = {"ptabCall", "ptabDXCC", "ptabDOK", "ptabWAE", "ptabCQ", "ptabIOTA", "ptabUSStaat",
                           "ptabLocator", "ptabSpecial", "ptabCounty", "ptabLDK", "ptabITU"};
    const char* titel[] = {"Call", "DXCC", "DOK/Area1", "WAE", "WAZ", "IOTA", "State", "Locator", "Special",
                           "County", "LDK/Area2", "ITU"};
    for (int dpi : {96, 120}) {
        ToWinskal::SetDpiSource([dpi] { return dpi; });
        auto form = CreateForm<TzvForm>(nullptr);
        form->SetBounds(0, 0, 600, 400);
        auto* p = new TzvStatTabelle(form.get());
        p->SetAlign(TAlign::alClient);
        EXPECT_EQ(p->Parent(), form.get());
        ASSERT_EQ(p->pcStat->PageCount(), 22);
        for (int i = 0; i < 12; ++i) {
            EXPECT_EQ(p->pcStat->Pages(i)->Name(), namen[i]);
            EXPECT_EQ(p->pcStat->Pages(i)->Caption(), titel[i]);
        }
        for (int i = 1; i <= 10; ++i) {
            EXPECT_EQ(p->pcStat->Pages(11 + i)->Name(), "ptabLog" + std::to_string(i));
            EXPECT_EQ(p->pcStat->Pages(11 + i)->Caption(), "Log" + std::to_string(i));
        }
        // s(55): 55 at 96 dpi, 55 x 120 / 96 = 68.75 to 69 at 120 dpi.
        EXPECT_EQ(p->panelStatUnten->Height(), dpi == 96 ? 55 : 69) << dpi;
        EXPECT_EQ(p->Anzzeichen, 3);
        EXPECT_FALSE(p->btnaktbandmode->Visible());
        EXPECT_EQ(p->btnaktbandmode->Name(), "btnAktBandMode");
    }
    ToWinskal::SetDpiSource(nullptr);
    zv::texttable::setEntriesForTest({});
}

TEST(StatistikPanel, MarkerFollowsTheCellUnderTheMouse) {
    auto form = CreateForm<TzvForm>(nullptr);
    auto* p = new TzvStatTabelle(form.get());
    p->AllRand = 2;
    p->Zeichenwidth = 8;
    p->Anzzeichen = 3;
    p->Zeilenhoehe = 16;
    p->GesAnzSpalten = 5;
    p->GesAnzZeilen = 4;
    // Column 2 runs from 2 + 8 x (3 x 2 + 9) = 122 to 146, row 3 from 2 + 16 x 3 = 50 to 66.
    p->BildMausBewegung(130, 55);
    EXPECT_EQ(p->btnaktbandmode->Tag, 203);
    EXPECT_EQ(p->btnaktbandmode->Left(), 122);
    EXPECT_EQ(p->btnaktbandmode->Top(), 50);
    // On the line between columns 1 and 2 the later cell wins.
    p->BildMausBewegung(122, 55);
    EXPECT_EQ(p->btnaktbandmode->Tag, 203);
    // Above and left of the first cell: the first cell, which stretches to the edges.
    p->BildMausBewegung(0, 0);
    EXPECT_EQ(p->btnaktbandmode->Tag, 101);

    p->setactivepagename("ptabIOTA");
    EXPECT_EQ(p->getactivepagename(), "ptabIOTA");
    p->setactivepagename("gibtsnicht");
    EXPECT_EQ(p->getactivepagename(), "ptabIOTA");
}
