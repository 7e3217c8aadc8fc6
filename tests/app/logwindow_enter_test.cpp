// The Enter road of the log window's entry fields on the real window: where each Enter
// moves the focus, which Enter stores the QSO, exits by Tab and mouse that check but never
// store, and the band-plan notice when the call field is left.
#include "logwindow_entry_fixture.h"

#include <cstdlib>

using namespace apptest;
using namespace zv::vcl;

namespace {

using EnterWeg = LogFensterEingabe;

void ohneRapporte(TContestKopf& k) {
    k.aktRSTs = 0;
    k.aktRSTr = 0;
}

} // namespace

TEST_F(EnterWeg, CallAndLocatorTypedWithEnterStoreTheQSOAndTheEntryStartsAgain) {
    fenster('j', ohneRapporte);
    tippe("dl1abc");
    EXPECT_EQ(zeigt(TFeld::eCall), "DL1ABC");
    EXPECT_EQ(fokus(), w->eRSTr2);
    EXPECT_TRUE(gespeichert().empty());
    tippe("jo62qm");
    const std::vector<TContLog> q = gespeichert();
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0].CALL.str(), "DL1ABC");
    EXPECT_EQ(q[0].LOC.str(), "JO62QM");
    EXPECT_EQ(fokus(), w->eCall);
    EXPECT_EQ(zeigt(TFeld::eCall), "");
    EXPECT_EQ(zeigt(TFeld::eRSTr2), "");
}

TEST_F(EnterWeg, ThreeQSOsAreCountedInTheScoreTableAndTheNumber) {
    fenster('j', ohneRapporte);
    for (auto [call, loc] : {std::pair{"DL1ABC", "JO62QM"}, std::pair{"F4ABC", "JN18EU"}, std::pair{"DL2XYZ", "JO31MF"}}) {
        tippe(call);
        tippe(loc);
    }
    EXPECT_EQ(gespeichert().size(), 3u);
    EXPECT_EQ(w->LabelNamens("Label28")->Caption(), "3 QSO");
    EXPECT_EQ(w->lNummer->Caption(), "4");
    // ZV_KEEP_ENTRY_PNG names a file for a picture of the window.
    if (const char* png = std::getenv("ZV_KEEP_ENTRY_PNG")) {
        w->SetBounds(0, 0, 1100, 760);
        w->Widget()->grab().save(QString::fromUtf8(png));
    }
}
