// The browse list over a table of the ISAM driver (the scripted driver): it always pages
// in the string grid, and the vertical bar's minimum can be placed at a key.
#include "browse/zvbrow.h"

#include "base/strings.h"
#include "kit/base_window.h"
#include "scripted_isam.h"
#include "table_fixture.h"

#include <gtest/gtest.h>

using namespace browsetest;
using namespace zv::vcl;

namespace {

TEST(IsamListe, PagesInTheStringGridAndPlacesTheBarAtAKey) {
    std::vector<std::string> keys;
    for (int i = 0; i < 30; ++i) keys.push_back("K" + std::to_string(100 + i));
    ScriptedIsam drv(keys);
    IsamHandle h(drv);
    TestDb db(&h.handle, eTreiberIsam);
    auto form = CreateForm<TzvForm>(nullptr);
    form->SetBounds(0, 0, 400, 300);
    auto* liste = new TzvBrow(form.get());
    liste->SetAlign(TAlign::alClient);
    // The row text is the entry's key.
    liste->OnBuildRow = [](RowRec& RR) { RR.Row = RR.IKS; };
    liste->OnSetHeaderFooter = [liste] { liste->SetHeaderFooter("Key", "", TCol2key{}, TbrFormat{}, ""); };
    ASSERT_TRUE(liste->InitBrowser(1, &db, 1, nullptr, false, TKeyStr{}, TKeyStr{}, form.get(), eBrowListe, false));
    EXPECT_EQ(liste->getBrowGridTyp(), eGridString_);
    TzvMouseGrid* g = liste->BrowStringGridCtrl->BrowGridIsam;
    EXPECT_TRUE(g->Visible());
    EXPECT_EQ(g->Cells(0, 1), "K100");
    liste->LastPage();
    EXPECT_EQ(g->Cells(0, liste->PBrowser->LastDSRow()), "K129");
    // The first key >= "K115" is entry 15 of 0..29: 15 * 30 / 29 = 15 on the scale of 30.
    liste->BrowStringGridCtrl->PositioniereVertScrollbar(1, ToStrings::Str2KeyStr("K115"));
    EXPECT_EQ(liste->VertScrollBar_->Min(), 15);
}

} // namespace
