// The browse list's layouts, in-list editing, view state and grid wrappers on a SQLite
// table: the switch to "Miniaturansicht" and back, the editing notice and first column,
// the key range after editing, the view list of InitAnsichtDirekt, the protocol lines of
// the view state, column widths, fonts, the wheel while editing, key and reference.
#include "liste_fixture.h"

#include "base/globals.h"
#include "base/texttable.h"
#include "support/seam_guard.h"

using namespace listentest;
using namespace zv::vcl;
using zv::seams::MessageKind;

namespace {

// The DB grid's driver that records where the list asks it to stand.
struct Zeuge : TzvBrowDBGridCtrl {
    using TzvBrowDBGridCtrl::TzvBrowDBGridCtrl;
    // References in the order the list asked for them; tests clear this first, so that only the
    // requests of the step under test count.
    std::vector<std::int32_t> refs;
    // Records the request without passing it to the base class, so the base's positioning does not
    // run; a test reads what the list asked for, not where a grid ended up.
    void SetAndUpdateBrowserEx(const TKeyStr&, std::int32_t NewRef, enumBrowRefMode, bool) override {
        refs.push_back(NewRef);
    }
};

// Fills 40 records and opens the window but leaves binding to each test, because some settings,
// such as forceeditormodus or the header event, have to be in place before the list is bound.
struct Layouts : ListenFixture {
    void SetUp() override {
        // A static flag shared by all lists: once the editing notice has been shown it stays away.
        // Without this reset the outcome of a test would depend on which tests ran before it.
        TzvBrow::EditierHinweisOffen = true;
        fuelle(40);
        fenster();
    }
    // Expected pixel sizes go through the form's own conversion, so the numbers in the tests hold
    // at whatever scale the form runs.
    int S(int n) const { return form->Wert2ScreenX(n, false); }
    // The view popup as the look painter makes it, with all three layouts.
    void ansichten() {
        liste->AnsichtMenu = new TPopupMenu(liste);
        liste->InitAnsichtDirekt({ebrLayoutKurz, ebrLayoutLang, ebrLayoutIcons}, ebrLayoutLang);
    }
    // Compares translated captions, so callers pass the German text in either language. Callers
    // use the result unchecked, so the caption must be one that InitAnsichtDirekt has put into the
    // menu.
    TMenuItem* ansicht(const std::string& s) {
        for (int k = 0; k < liste->AnsichtMenu->Items()->Count(); ++k)
            if (liste->AnsichtMenu->Items()->Items(k)->Caption() == TextUebersetzen(s))
                return liste->AnsichtMenu->Items()->Items(k);
        return nullptr;
    }
};

TEST_F(Layouts, MiniaturansichtUsesTheStringGridAndDetailsReturnsToTheDBGridOnTheSameRecord) {
    // Has to precede binde(): with the editor mode not forced the list opens in the DB grid, which
    // is the starting point this test needs.
    liste->forceeditormodus = false;
    binde();
    auto zeuge = std::make_unique<Zeuge>(liste);
    // The list takes ownership in the next step; this raw pointer is good only as long as the list
    // keeps this controller.
    Zeuge* z = zeuge.get();
    liste->BrowDBGridCtrl = std::move(zeuge);
    ansichten();
    ASSERT_EQ(liste->getBrowGridTyp(), eGridDB_);
    ansicht("Miniaturansicht")->Click();
    EXPECT_EQ(liste->brLayout, ebrLayoutIcons);
    EXPECT_EQ(liste->getBrowGridTyp(), eGridString_);
    EXPECT_EQ(grid()->DefaultRowHeight(), S(114));
    EXPECT_EQ(grid()->RowHeights(0), S(24));
    EXPECT_FALSE(grid()->Options.goRowSelect);
    EXPECT_TRUE(ansicht("Miniaturansicht")->Checked);
    EXPECT_FALSE(liste->cSuchfeldSQL->Visible());
    // Stand on the fourth record, then back to "Details".
    for (int i = 0; i < 3; ++i) liste->BrowStringGridCtrl->LineRight();
    pb()->SetCurDSRow(4);
    const std::int32_t gezeigt = liste->GetCurrentDatRef();
    ASSERT_GT(gezeigt, 0);
    // Drops requests made while the views were set up, so that anything found afterwards comes
    // from the switch back to "Details".
    z->refs.clear();
    ansicht("Details")->Click();
    EXPECT_EQ(liste->brLayout, ebrLayoutLang);
    EXPECT_EQ(liste->getBrowGridTyp(), eGridDB_);
    EXPECT_EQ(grid()->RowHeights(0), S(25));
    // The row height is 1.2 times the text height, rounded before it is scaled: a text height of
    // 16 gives 19.2, so 19, and then S(19).
    EXPECT_EQ(grid()->DefaultRowHeight(), S(static_cast<int>(std::lround(1.2 * grid()->Canvas().TextHeight("X")))));
    EXPECT_TRUE(grid()->Options.goRowSelect);
    ASSERT_FALSE(z->refs.empty());
    // Only the last request is compared, since it decides where the grid finally stands; earlier
    // ones during the switch are allowed.
    EXPECT_EQ(z->refs.back(), gezeigt);
    EXPECT_TRUE(liste->cSuchfeldSQL->Visible());
    // The hidden combo box changes nothing.
    liste->AnsichtChange(liste->_ansicht);
    EXPECT_EQ(liste->brLayout, ebrLayoutLang);
}

TEST_F(Layouts, InitAnsichtDirektStartsInDetailsWhateverItIsTold) {
    binde();
    liste->AnsichtMenu = new TPopupMenu(liste);
    liste->InitAnsichtDirekt({ebrLayoutKurz, ebrLayoutLang, ebrLayoutIcons}, ebrLayoutIcons);
    EXPECT_EQ(liste->brLayout, ebrLayoutLang);
    EXPECT_EQ(liste->AnsichtItemsCount(), 3);
    EXPECT_EQ(liste->AnsichtItems(1), TextUebersetzen("Details"));
    EXPECT_TRUE(ansicht("Details")->Checked);
    // "Details" alone: index 1 lies outside, nothing is ticked.
    liste->InitAnsichtDirekt({ebrLayoutLang}, ebrLayoutLang);
    // Down from three entries to one: a further call replaces the view list and does not add to
    // it.
    EXPECT_EQ(liste->AnsichtItemsCount(), 1);
    EXPECT_FALSE(ansicht("Details")->Checked);
    EXPECT_EQ(liste->brLayout, ebrLayoutLang);
}

TEST_F(Layouts, EditingShowsItsNoticeOnceAndStartsInTheFirstAcceptedColumn) {
    // Set before binding so that the list is built with these five columns; the titles are split
    // at the semicolons, which puts "Vier" at index 3.
    liste->OnSetHeaderFooter = [this] {
        liste->SetHeaderFooter("Call;Nummer;Band;Vier;Fünf", "", TCol2key{}, TbrFormat{}, "");
    };
    binde();
    std::vector<int> gefragt;
    // The list asks column by column from the left and stops at the first yes: 0, 1 and 2 are
    // refused, 3 is accepted, and column 4 is not asked about.
    liste->OnBrowTextSelectCell = [&](TComponent*, int c, int r, const std::string& kopf) {
        gefragt.push_back(c);
        EXPECT_EQ(r, 0);
        return kopf == "Vier";
    };
    // The expected notice has to be announced beforehand, because it appears inside the
    // SetEditorModus call.
    zvtest::messages().expect(MessageKind::Continue);
    liste->SetEditorModus(true);
    ASSERT_EQ(zvtest::messages().seen.size(), 1u);
    EXPECT_EQ(zvtest::messages().seen[0].heading, TextUebersetzen("Direkteingabe"));
    EXPECT_TRUE(liste->EditorModus());
    EXPECT_TRUE(liste->EditButton->Down());
    EXPECT_EQ(grid()->Col(), 3);
    EXPECT_EQ(gefragt, (std::vector<int>{0, 1, 2, 3}));
    liste->SetEditorModus(false);
    EXPECT_FALSE(liste->EditorModus());
    EXPECT_FALSE(liste->forceeditormodus);
    // Again in the same run: no notice; without the event the first column.
    liste->OnBrowTextSelectCell = nullptr;
    liste->SetEditorModus(true);
    // The seen messages add up over the test, so a count still at 1 proves that the second start
    // showed nothing.
    EXPECT_EQ(zvtest::messages().seen.size(), 1u);
    EXPECT_EQ(grid()->Col(), 0);
    liste->SetEditorModus(false);
}

TEST_F(Layouts, AfterEditingAListWithAKeyRangeShowsTheWholeTable) {
    liste->forceeditormodus = false;
    // Calls InitBrowser directly in order to hand over the key range 5 to 9 at the start.
    ASSERT_TRUE(liste->InitBrowser(7, db.get(), kNummer, nullptr, false, ToStrings::Str2KeyStr("5"),
                                   ToStrings::Str2KeyStr("9"), form.get(), eBrowListe, false));
    EXPECT_EQ(ToStrings::KeyStr2Str(pb()->LowKey_), "5");
    zvtest::messages().expect(MessageKind::Continue);
    liste->SetEditorModus(true);
    EXPECT_EQ(liste->getBrowGridTyp(), eGridString_);
    // The range is lifted: the list stays on the DB grid's current record (5, the first of
    // the range) and goes on past its end.
    EXPECT_EQ(ToStrings::KeyStr2Str(pb()->LowKey_), "");
    EXPECT_EQ(ToStrings::KeyStr2Str(pb()->HighKey_), "");
    EXPECT_EQ(nummern().front(), 5);
    // The range 5 to 9 holds just five records, so a sixth row and a last number above 9 can
    // appear only when the upper limit is really gone.
    EXPECT_GT(nummern().size(), 5u);
    EXPECT_GT(nummern().back(), 9);
    liste->SetEditorModus(false);
    // Leaving the editor brings back the DB grid but not the old range; both limits stay empty.
    EXPECT_EQ(ToStrings::KeyStr2Str(pb()->LowKey_), "");
    EXPECT_EQ(ToStrings::KeyStr2Str(pb()->HighKey_), "");
    EXPECT_EQ(liste->getBrowGridTyp(), eGridDB_);
}

TEST_F(Layouts, TheWheelWhileEditingMovesNothingButIsHandled) {
    binde();
    zeige();
    // Outside editing one row down, and a wheel already handled is left alone.
    bool handled = false;
    liste->BrowMouseWheel(grid(), {}, -120, {}, handled);
    EXPECT_TRUE(handled);
    EXPECT_EQ(aktuelleNummer(), 2);
    // The flag is still true from the call before, which is how this call stands for a wheel that
    // someone else has handled.
    liste->BrowMouseWheel(grid(), {}, -120, {}, handled);
    EXPECT_EQ(aktuelleNummer(), 2);
    zvtest::messages().expect(MessageKind::Continue);
    liste->SetEditorModus(true);
    const std::uint16_t zeile = pb()->CurDSRow();
    const std::int32_t ref = liste->GetCurrentDatRef();
    // Reset so that the true checked below must come from this call.
    handled = false;
    liste->BrowMouseWheel(grid(), {}, -120, {}, handled);
    EXPECT_TRUE(handled);
    // Row and reference are both compared: a scrolled page could show another record in the same
    // row.
    EXPECT_EQ(pb()->CurDSRow(), zeile);
    EXPECT_EQ(liste->GetCurrentDatRef(), ref);
    liste->SetEditorModus(false);
}

// ---- View state protocol ----------------------------------------------------------------------------

struct Protokoll : Layouts {
    // Both globals are saved while the fixture is constructed, before SetUp changes them, and
    // TearDown puts them back for later tests.
    bool vorhanden = GlobSetupsVorhanden;
    std::int32_t status = GlobProtokollStatus;
    void SetUp() override {
        Layouts::SetUp();
        GlobSetupsVorhanden = true;
        GlobProtokollStatus = 1;
    }
    void TearDown() override {
        GlobSetupsVorhanden = vorhanden;
        GlobProtokollStatus = status;
        Layouts::TearDown();
    }
    // The protocol's lines without their date and time.
    std::vector<std::string> zeilen() const {
        std::vector<std::string> r;
        const std::string s = dir.read("protokoll.dat");
        std::size_t a = 0;
        while (a < s.size()) {
            // A last line without a line end gives npos: substr then stops at the end of the text,
            // and the step below sets a to the size, which ends the loop.
            const std::size_t e = s.find("\r\n", a);
            const std::string z = s.substr(a, e - a);
            // The first 16 characters hold the date and time; a line no longer than that is kept
            // whole.
            r.push_back(z.size() > 16 ? z.substr(16) : z);
            a = e == std::string::npos ? s.size() : e + 2;
        }
        return r;
    }
};

std::string mal(const std::string& s, int n) {
    std::string r;
    for (int i = 0; i < n; ++i) r += s;
    return r;
}

TEST_F(Protokoll, TheViewStateIsWrittenAsProtocolLinesOnly) {
    binde();
    liste->speicher_in_registry();
    // Each width is followed by a dash, so widths of 50, 60 and 70 give "50-60-70-". They are read
    // from the grid because they depend on font and scale.
    const std::string w = std::to_string(grid()->ColWidths(0)) + "-" + std::to_string(grid()->ColWidths(1)) + "-" +
                          std::to_string(grid()->ColWidths(2)) + "-";
    // Key 4 in "Details": keys 1 to 3 without widths, key 4 with its three, 46 more.
    EXPECT_EQ(zeilen(), (std::vector<std::string>{"AusReg Liste7:", "InReg Liste7:FS(1)4-0-0-" + mal(":-", 3) + w +
                                                                        ":-" + mal(":-", 46)}));
    // A list without number writes nothing.
    liste->BrowID = 0;
    liste->speicher_in_registry();
    // The two lines of the first call are still there and nothing has been added.
    EXPECT_EQ(zeilen().size(), 2u);
}

// ---- Wrappers --------------------------------------------------------------------------------------------

TEST_F(Layouts, ColumnWidthsBeyondTheLastAreZeroAndAZeroScaleBecomesOne) {
    binde();
    liste->FScale = 0;
    // Columns run from 0 to 2, so 3 is the first one outside. Even this call repairs the zero
    // scale, which could not serve as a divisor.
    EXPECT_EQ(liste->GridColWidths(3, false, false), 0);
    EXPECT_EQ(liste->FScale, 1.0);
    EXPECT_EQ(liste->GridColWidths(1, false, false), grid()->ColWidths(1));
    liste->FScale = 2;
    // With the second argument true the width is divided by the scale and a half is rounded up: 65
    // at scale 2 becomes 33.
    EXPECT_EQ(liste->GridColWidths(1, true, false), (grid()->ColWidths(1) + 1) / 2);
    liste->GridSetColwidths(1, 77, false, false);
    EXPECT_EQ(grid()->ColWidths(1), 77);
    // A column that does not exist is ignored; the grid does not grow to make room for it.
    liste->GridSetColwidths(9, 77, false, false);
    EXPECT_EQ(grid()->ColCount(), 3);
}

TEST_F(Layouts, GridFontsComeFromTheSettingsWithoutStyle) {
    binde();
    TFontStyles fett;
    fett.bold = true;
    liste->GridSetFontSettingsX("", 0, fett);
    EXPECT_EQ(grid()->Font().Name, "Arial");
    EXPECT_EQ(grid()->Font().Size(), 9);
    EXPECT_FALSE(grid()->Font().Style.bold);
    liste->GridSetFontSettingsX("Courier", 12, fett);
    EXPECT_EQ(grid()->Font().Name, "Courier New");
    EXPECT_EQ(grid()->Font().Size(), 12);
    // The canvas font has to change along with the grid's, because the row height is measured on
    // the canvas.
    EXPECT_EQ(grid()->Canvas().Font.Size(), 12);
    // A size of -1 keeps the size in force, here the 12 set before, while the name still changes.
    liste->GridSetFontSettingsX("Arial", -1, {});
    EXPECT_EQ(grid()->Font().Size(), 12);
    EXPECT_EQ(grid()->Font().Name, "Arial");
    // The row height follows: 1.2 x the height of "X".
    EXPECT_EQ(grid()->DefaultRowHeight(), static_cast<int>(std::lround(1.2 * grid()->Canvas().TextHeight("X"))));
}

TEST_F(Layouts, KeyAndReferenceOfTheCurrentRow) {
    binde();
    for (int i = 0; i < 2; ++i) liste->BrowStringGridCtrl->Linedown();
    TKeyStr k;
    // Preset to a value the call must overwrite, so an output left untouched would show.
    std::int32_t ref = -1;
    EXPECT_TRUE(liste->GetKeyAndRef(k, ref));
    EXPECT_EQ(ToStrings::KeyStr2Str(k), "3");
    EXPECT_EQ(ref, liste->GetCurrentDatRef());

    // Table and database are declared before the form and so are destroyed after it; the list
    // belongs to the form and was given a pointer to the database.
    TestTabelle leer;
    ASSERT_EQ(leer.open(datei("LEER")), 0);
    TestDb d(leer.local);
    auto f2 = zv::vcl::CreateForm<TzvForm>(nullptr);
    auto* l2 = new TzvBrow(f2.get());
    l2->forceeditormodus = true;
    ASSERT_TRUE(l2->InitBrowser(2, &d, kNummer, nullptr, false, TKeyStr{}, TKeyStr{}, f2.get(), eBrowListe, false));
    // Both outputs start out filled, to show that a failing call clears them and does not leave
    // old values behind.
    k = ToStrings::Str2KeyStr("x");
    ref = 5;
    EXPECT_FALSE(l2->GetKeyAndRef(k, ref));
    EXPECT_EQ(ToStrings::KeyStr2Str(k), "");
    EXPECT_EQ(ref, 0);
}

TEST_F(Layouts, LeavingTheGridInTheNewLookClearsTheHoveredCell) {
    binde();
    int verlassen = 0;
    liste->OnMouseLeave = [&](TComponent*) { ++verlassen; };
    liste->HintLastRowCol = {3, 1};
    liste->BrowGridOnMouseLeave(grid());
    EXPECT_EQ(liste->HintLastRowCol, (TbrRowCol{3, 1})); // classic look: kept
    liste->vo5layout = true;
    liste->BrowGridOnMouseLeave(grid());
    EXPECT_EQ(liste->HintLastRowCol, TbrRowCol{});
    // The host's leave event runs in both looks, once for each call; only the clearing of the cell
    // depends on the look.
    EXPECT_EQ(verlassen, 2);
}

} // namespace
