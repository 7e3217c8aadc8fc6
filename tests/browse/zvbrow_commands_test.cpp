// The browse list's key commands, the keys of its quick-search field, double click,
// close question, drag acceptance and the deletion of the current record on a SQLite
// table.
#include "liste_fixture.h"

#include "base/texttable.h"
#include "support/seam_guard.h"

#include <functional>

using namespace listentest;
using namespace zv::vcl;
using zv::seams::MessageKind;

namespace {

// The arguments run shift, ctrl, alt, and the callers pass bare booleans, so mit(true, true,
// false) means Ctrl and Shift held together.
TShiftState mit(bool shift, bool ctrl, bool alt) {
    TShiftState s;
    s.shift = shift;
    s.ctrl = ctrl;
    s.alt = alt;
    return s;
}

// Calls the mapping directly, without a list or window. A row gives the key, the modifiers held
// and the expected command, where 0 stands for no command.
TEST(BrowKeyToCommandTest, KeysAndShiftStatesGiveTheirCommands) {
    struct Fall {
        std::uint16_t key;
        TShiftState shift;
        std::uint16_t command;
    };
    const TShiftState ohne, S = mit(true, false, false), C = mit(false, true, false), A = mit(false, false, true),
                            CS = mit(true, true, false);
    // Modifiers are part of the lookup and do not fall back to the plain key: 'A' alone gives 1001
    // and with Ctrl 183, but with Shift, Alt or Ctrl+Shift it gives 0.
    const Fall faelle[] = {
        {'A', ohne, 1001}, {'A', C, 183},   {'A', A, 0},     {'A', S, 0},      {'A', CS, 0},     {'C', ohne, 0},
        {'J', ohne, 0},    {'X', ohne, 0},  {'K', ohne, 1010}, {'W', ohne, 1022}, {'Z', ohne, 1025}, {'Z', C, 185},
        {112, ohne, 0},    {112, S, 141},   {112, C, 169},   {115, S, 140},    {121, C, 178},    {113, ohne, 150},
        {121, ohne, 158},  {122, ohne, 0},  {122, S, 0},     {122, C, 0},      {123, ohne, 0},   {123, S, 0},
        {123, C, 0},       {9, ohne, 179},  {46, ohne, 188}, {107, ohne, 197}, {109, ohne, 198}, {13, ohne, 3},
        {27, ohne, 4},     {40, ohne, 13},  {40, S, 0},      {'Q', C, 199},    {'C', C, 0},
    };
    for (const Fall& f : faelle) {
        // 77 is no expected result in the table, so a call that left c untouched would fail, even
        // in the rows that expect 0.
        std::uint16_t c = 77;
        BrowKeyToCommand(c, f.shift, f.key);
        EXPECT_EQ(c, f.command) << f.key << " shift " << f.shift.shift << " ctrl " << f.shift.ctrl << " alt "
                                << f.shift.alt;
    }
}

struct Befehle : ListenFixture {
    int nachBefehl = 0;
    void SetUp() override {
        fuelle(100);
        fenster();
        binde();
        zeige();
        // Hooked up last, after the window is shown, so the counter starts at 0 for the keys and
        // clicks a test sends.
        liste->OnProcessPostCommand = [this] {
            ++nachBefehl;
            return false;
        };
    }
};

TEST_F(Befehle, TheQuickSearchFieldKeepsTextKeysAndPassesTheOthers) {
    // The events are processed so that the focus change has taken effect before the first key
    // arrives.
    liste->SuchFeld->SetFocus();
    QApplication::processEvents();
    QWidget* feld = liste->SuchFeld->Widget();
    QTest::keyClick(feld, Qt::Key_C);
    QTest::keyClick(feld, Qt::Key_5);
    // On the grid this key starts the deletion of a record; in the field it must stay an editing
    // key, so the host hook is not called and row 1 stays current.
    QTest::keyClick(feld, Qt::Key_Delete);
    EXPECT_EQ(nachBefehl, 0);
    EXPECT_EQ(pb()->CurDSRow(), 1);
    // Down moves the list and the grid takes the command.
    QTest::keyClick(feld, Qt::Key_Down);
    EXPECT_EQ(pb()->CurDSRow(), 2);
    // The same command the key table gives for key 40 without modifiers.
    EXPECT_EQ(liste->GetLastCommand(), 13);
    // With Shift the keys go to the list: Shift+Down marks and moves, Shift+C is offered
    // to the host.
    std::vector<int> modi;
    // Collects the mode of each marking call. Shift+Down must make exactly one call, with mode 3,
    // while the row goes from 2 to 3.
    liste->OnAddSelectRow = [&](int m) { modi.push_back(m); };
    QTest::keyClick(feld, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(pb()->CurDSRow(), 3);
    EXPECT_EQ(modi, std::vector<int>{3});
    // Compared with a fresh count because the Down keys before may already have raised it.
    const int vorher = nachBefehl;
    QTest::keyClick(feld, Qt::Key_C, Qt::ShiftModifier);
    EXPECT_GT(nachBefehl, vorher);
    // Shift+C has no command of its own, so 0 is left as the last command although the host was
    // asked.
    EXPECT_EQ(liste->GetLastCommand(), 0);
}

TEST_F(Befehle, DoubleClickNeedsARowAndProcessPostCommandNeedsABinding) {
    int doppel = 0;
    liste->OnBrowDoppelKlick = [&] { ++doppel; };
    liste->BrowGridOnDoubleClick(grid());
    EXPECT_EQ(doppel, 1);

    // Table and database are declared before the form, so they are destroyed after it and outlive
    // the list bound to them.
    TestTabelle t2;
    ASSERT_EQ(t2.open(datei("LEER")), 0);
    TestDb d2(t2.local);
    auto form2 = CreateForm<TzvForm>(nullptr);
    auto* l2 = new TzvBrow(form2.get());
    l2->forceeditormodus = true;
    int doppel2 = 0, befehl2 = 0;
    l2->OnBrowDoppelKlick = [&] { ++doppel2; };
    l2->OnProcessPostCommand = [&] {
        ++befehl2;
        return true;
    };
    // Without a binding the answer is false although the hook would return true; befehl2 staying 0
    // further down shows that the hook was not even called.
    EXPECT_FALSE(l2->ProcessPostCommand());
    ASSERT_TRUE(l2->InitBrowser(2, &d2, kNummer, nullptr, false, TKeyStr{}, TKeyStr{}, form2.get(), eBrowListe, false));
    l2->BrowGridOnDoubleClick(l2->BrowStringGridCtrl->BrowGridIsam);
    EXPECT_EQ(doppel2, 0);
    EXPECT_EQ(befehl2, 0);
    // Delete on an empty table: no question.
    l2->iLoeschen_Datensatz();
    EXPECT_TRUE(l2->ProcessPostCommand());

    // A drag is accepted only when it started in this list's grid in use.
    bool accept = true;
    // accept goes in as true here and as false in the second call, so each result must have been
    // written by the handler.
    liste->BrowGridDragOver(grid(), l2->BrowStringGridCtrl->BrowGridIsam, 5, 5, accept);
    EXPECT_FALSE(accept);
    liste->BrowGridDragOver(grid(), grid(), 5, 5, accept);
    EXPECT_TRUE(accept);
}

TEST_F(Befehle, AClickOnASortableHeaderChoosesItsSortOrder) {
    auto kopf = [this](int spalte) {
        // Row 0 is the header; the click lands 3 pixels inside the cell's top left corner.
        const TRect r = grid()->CellRect(spalte, 0);
        QTest::mouseClick(grid()->Widget(), Qt::LeftButton, Qt::NoModifier, QPoint(r.Left + 3, r.Top + 3));
    };
    // Column 0 sorts by call and number (sort entry 1), column 2 by no key.
    kopf(0);
    EXPECT_EQ(liste->GetCurrentKeyNr(), kCallNummer);
    EXPECT_EQ(liste->SortlistItemIndex(), 1);
    EXPECT_EQ(callIn(1), "N000001");
    // A column without a key leaves the order chosen before in force, here still kCallNummer.
    kopf(2);
    EXPECT_EQ(liste->GetCurrentKeyNr(), kCallNummer);
    kopf(1);
    EXPECT_EQ(liste->GetCurrentKeyNr(), kNummer);
}

TEST_F(Befehle, CloseAsksOnceWhenAskedToAndNotAgainAfterNo) {
    liste->SetCaption("QSO-Liste");
    bool kann = false;
    liste->CloseBrow(liste, kann);
    EXPECT_TRUE(kann);
    EXPECT_TRUE(zvtest::messages().seen.empty());

    liste->CloseFrage = true;
    // The answer has to be queued before CloseBrow runs, since the question is answered inside
    // that call.
    zvtest::messages().expect(MessageKind::Question, false);
    liste->CloseBrow(liste, kann);
    EXPECT_FALSE(kann);
    ASSERT_EQ(zvtest::messages().seen.size(), 1u);
    EXPECT_EQ(zvtest::messages().seen[0].text,
              TextUebersetzen("Modul") + " \"QSO-Liste\" " + TextUebersetzen("beenden"));
    EXPECT_TRUE(zvtest::messages().seen[0].defaultYes);
    // After the No, the next call lets the list close without asking, so the number of questions
    // seen stays at 1.
    liste->CloseBrow(liste, kann);
    EXPECT_TRUE(kann);
    EXPECT_EQ(zvtest::messages().seen.size(), 1u);
}

// ---- Deletion ---------------------------------------------------------------------------------------------

struct Loeschen : ListenFixture {
    void SetUp() override {
        fuelle(20);
        fenster();
        binde();
        zeige();
    }
    // Builds the call by padding the number to six digits, so 3 becomes N000003. The number may
    // have at most six digits, as the unsigned subtraction would wrap beyond that. The record read
    // back must carry exactly this call, so a search ending on another record counts as not found.
    bool gibt(int nummer) {
        const std::string call = "N" + std::string(6 - std::to_string(nummer).size(), '0') + std::to_string(nummer);
        return t.local->trSearch(kCallNummer, call, eDBLimit1, eDBSearchCheckedAlle) &&
               callVon(*t.rec(true)) == call;
    }
    // Sends n - 1 Down keys, so it reaches row n only when row 1 is current, as after SetUp.
    void zeile(int n) {
        for (int i = 1; i < n; ++i) QTest::keyClick(grid()->Widget(), Qt::Key_Down);
    }
};

TEST_F(Loeschen, YesRemovesTheRowAndTheSuccessorTakesItsScreenRow) {
    zeile(3);
    ASSERT_EQ(aktuelleNummer(), 3);
    zvtest::messages().expect(MessageKind::Question, true);
    QTest::keyClick(grid()->Widget(), Qt::Key_Delete);
    ASSERT_EQ(zvtest::messages().seen.size(), 1u);
    const auto& frage = zvtest::messages().seen[0];
    EXPECT_EQ(frage.heading, TextUebersetzen("Sicherheitsabfrage"));
    EXPECT_EQ(frage.text, TextUebersetzen("Löschen") + " \"" + TextUebersetzen("Datensatz") + "\"");
    EXPECT_TRUE(frage.defaultYes);
    EXPECT_FALSE(gibt(3));
    EXPECT_EQ(t.local->trUsedRecs(), 19);
    // With record 3 gone the rows read 1, 2, 4, so screen row 3 stays current and now shows number
    // 4.
    EXPECT_EQ(pb()->CurDSRow(), 3);
    EXPECT_EQ(aktuelleNummer(), 4);
    EXPECT_EQ(nummerIn(2), 2);

    // The last record: its predecessor becomes current.
    QTest::keyClick(grid()->Widget(), Qt::Key_End, Qt::ControlModifier);
    // Makes the last filled row current, so that record 20, which has no successor, is the one
    // deleted.
    pb()->SetCurDSRow(pb()->LastDSRow());
    ASSERT_EQ(aktuelleNummer(), 20);
    zvtest::messages().expect(MessageKind::Question, true);
    liste->iLoeschen_Datensatz();
    EXPECT_FALSE(gibt(20));
    EXPECT_EQ(aktuelleNummer(), 19);
}

TEST_F(Loeschen, NoVetoAndTheHostsOwnDeleteChangeWhatIsAsked) {
    zeile(2);
    // No: nothing changes.
    zvtest::messages().expect(MessageKind::Question, false);
    liste->iLoeschen_Datensatz();
    EXPECT_TRUE(gibt(2));
    EXPECT_EQ(aktuelleNummer(), 2);
    // A veto: no question.
    liste->OnBefore_Loesch = [] { return false; };
    liste->iLoeschen_Datensatz();
    // Taken back so that the next step tests the host's own delete alone.
    liste->OnBefore_Loesch = nullptr;
    // The host's delete: no question and no move by the list.
    int host = 0;
    // This hook only counts and returns true. That all 20 records remain shows that the list
    // leaves the deletion to the host.
    liste->OnDatensatz_Loeschen = [&] {
        ++host;
        return true;
    };
    liste->iLoeschen_Datensatz();
    EXPECT_EQ(host, 1);
    EXPECT_EQ(aktuelleNummer(), 2);
    EXPECT_EQ(t.local->trUsedRecs(), 20);
    // The one question is the No from the start; neither the veto nor the host's delete added
    // another.
    EXPECT_EQ(zvtest::messages().seen.size(), 1u);
    // The host names the row.
    liste->OnDatensatz_Loeschen = nullptr;
    // The host's text stands in quotes in the question, where the default wording has "Datensatz".
    liste->OnLoesch_Feld = [] { return std::string("N000002"); };
    zvtest::messages().expect(MessageKind::Question, false, "\"N000002\"");
    liste->iLoeschen_Datensatz();
}

// A question during which the table is moved or the record goes.
struct BewegteFrage : zv::seams::MessageDialogs {
    // Runs while the question is open, between the choice of the record and its deletion. It must
    // be set before the question comes, as calling an empty std::function throws.
    std::function<void()> waehrend;
    bool show(const zv::seams::MessageRequest&) override {
        waehrend();
        return true;
    }
};

TEST_F(Loeschen, TheRecordAskedAboutIsDeletedEvenWhenTheTableMovedMeanwhile) {
    zeile(5);
    const std::int32_t gefragt = liste->GetCurrentDatRef();
    BewegteFrage frage;
    // Puts the table on the record of screen row 9 while the question is about number 5. A
    // deletion that went by the table's position would remove 9 instead.
    frage.waehrend = [this] { ASSERT_TRUE(t.local->trFindByRef(pb()->BSA[9].Ref)); };
    // The seam now points to a local object, so the usual recorder is installed again before this
    // test ends.
    zv::seams::install(&frage);
    liste->iLoeschen_Datensatz();
    EXPECT_FALSE(t.local->trFindByRef(gefragt));
    EXPECT_TRUE(gibt(9));
    EXPECT_EQ(t.local->trUsedRecs(), 19);

    // Gone meanwhile: nothing more is deleted.
    const std::int32_t zweiter = liste->GetCurrentDatRef();
    frage.waehrend = [this, zweiter] {
        // The record is found first because trLoesche is given no reference and works on the
        // table's current record.
        ASSERT_TRUE(t.local->trFindByRef(zweiter));
        ASSERT_TRUE(t.local->trLoesche(false, kNummer));
    };
    liste->iLoeschen_Datensatz();
    zv::seams::install(&zvtest::messages());
    // From 19 to 18 is the callback's own deletion; 17 would mean that the list had removed a
    // further record after the Yes.
    EXPECT_EQ(t.local->trUsedRecs(), 18);
}

TEST_F(Loeschen, FindeSelectRowFollowsTheHostsZero) {
    for (int antwort : {0, 1, -1}) {
        liste->OnFindeSelectRow = [antwort](int) { return antwort; };
        // Only 0 counts as a match; 1 and -1 both give false, the reverse of converting the host's
        // number to bool.
        EXPECT_EQ(liste->FindeSelectRow(5), antwort == 0) << antwort;
    }
}

} // namespace
