// The browse list's row layouts ("Details", "Liste", "Miniaturansicht"), the switch
// into and out of in-list editing, and the view state the list records (written to the
// debug protocol only; nothing of it is stored).
#include "browse/zvbrow.h"

#include "base/messages.h"
#include "base/protocol.h"
#include "base/texttable.h"
#include "kit/base_window.h"
#include "store/treiber.h"

#include <cmath>

using namespace zv::vcl;

namespace {

// Switches the list between row and cell layouts and between viewing and editing. ChangebrLayout
// does the main work: it notes the current record, empties the screen, marks the new view in the
// menu or selection box, rebinds the list if the kind of layout or the edit state changes, and
// then adapts row heights and search fields. EditButtonClick toggles editing around it, and
// SetEditorModus goes through that same toggle. The view state is gathered in RegArr from the
// current key, layout and column widths.
bool zellenLayout(enumbrLayoutInhalt l) { return l == ebrLayoutKurz || l == ebrLayoutIcons; }

} // namespace

bool TzvBrow::EditorModus() const { return BrowStringGridCtrl->GetEditorModus(); }

// Editmodus 0 is a plain change of view, 1 enters editing and 2 leaves it. The passed aid counts
// only on the way back to "Details" and if above 0; entering a cell layout or editing replaces it.
void TzvBrow::ChangebrLayout(enumbrLayoutInhalt neubrLayout, std::uint8_t Editmodus, std::int32_t aid) {
    // The record the list shows now: the new layout stands on it again.
    const std::int32_t vorher = CanCallLowBrowser() ? GetCurrentDatRef() : 0;
    if (PBrowser) PBrowser->EmptyBrowScreen(1, true);
    BrowStringGridCtrl->InvalidateBrowserScreen(true);
    const enumbrLayoutInhalt alt = brLayout;
    brLayout = neubrLayout;

    // Entries are recognised by their translated text, so they must be made from the same texts as
    // in InitAnsichtDirekt.
    auto passt = [neubrLayout](const std::string& s) {
        return (s == TextUebersetzen("Liste") && neubrLayout == ebrLayoutKurz) ||
               (s == TextUebersetzen("Details") && neubrLayout == ebrLayoutLang) ||
               (s == TextUebersetzen("Miniaturansicht") && neubrLayout == ebrLayoutIcons);
    };
    if (AnsichtMenu) {
        for (int k = 0; k < AnsichtMenu->Items()->Count(); ++k)
            AnsichtMenu->Items()->Items(k)->Checked = passt(AnsichtMenu->Items()->Items(k)->Caption());
    } else if (_ansicht) {
        for (int k = 0; k < _ansicht->Items().Count(); ++k)
            if (passt(_ansicht->Items().Strings(k))) {
                _ansicht->SetItemIndex(k);
                break;
            }
    }

    bool neuGebunden = false;
    // During InitBrowser there is no rebinding, as this block calls InitBrowser itself.
    if (!inInitBrowser) {
        const bool zuZellen = zellenLayout(neubrLayout) && neubrLayout != alt;
        // From "Liste" to "Details" with Editmodus 0 is a way back, and so is any call with 2.
        // From "Details" to "Details" with 0 is neither case, and only Wechsle_Sortierung runs
        // below.
        const bool zurueck = (neubrLayout == ebrLayoutLang && zellenLayout(alt) && Editmodus == 0) || Editmodus == 2;
        if (zuZellen || Editmodus == 1) {
            std::int32_t erste = 0;
            // This moves the driver to the first record, which is why the current one was noted at
            // the start.
            if (dbFeld && dbFeld->Erste(1, eDBLimit1, {})) erste = dbFeld->getWorkRefNr();
            iAktueller();
            // Without a current row the first record.
            aid = vorher > 0 ? vorher : erste;
            // Set before zeigeGrids, which picks the grids to show.
            forceeditormodus = Editmodus == 1;
            zeigeGrids();
            if (PBrowser && dbFeld) {
                if (Editmodus == 1) {
                    // Editing starts without key limits: both are emptied here and passed on
                    // empty.
                    PBrowser->LowKey_ = TKeyStr{};
                    PBrowser->HighKey_ = TKeyStr{};
                    InitBrowser(BrowID, dbFeld, PBrowser->KeyNr, nullptr, false, TKeyStr{}, TKeyStr{}, SkalForm,
                                eLayoutBrow, false);
                }
                Reinit();
                SetAndUpdateBrowser(aid, eBrowRefExakt, true);
                neuGebunden = true;
            }
        } else if (zurueck) {
            if (aid <= 0) aid = vorher;
            zeigeGrids();
            if (PBrowser && dbFeld) {
                // Copied by value, so the key range survives whatever InitBrowser does to
                // PBrowser.
                const TKeyStr lo = PBrowser->LowKey_, hi = PBrowser->HighKey_;
                InitBrowser(BrowID, dbFeld, PBrowser->KeyNr, nullptr, false, lo, hi, SkalForm, eLayoutBrow, false);
                Reinit();
                dbFeld->Erste(1, eDBLimit1, {});
                SetAndUpdateBrowser(aid, eBrowRefExakt, true);
                neuGebunden = true;
            }
        }
    }

    if (TzvMouseGrid* g = BrowStringGridCtrl->BrowGridIsam) {
        // The canvas may still hold another size, so it takes the grid's font before measuring. A
        // text height of 16 gives 1.2 * 16 = 19.2, so 19, which then goes through S.
        g->Canvas().Font = g->Font();
        g->SetDefaultRowHeight(S(static_cast<int>(std::lround(1.2 * g->Canvas().TextHeight("X")))));
        if (zellenLayout(neubrLayout)) {
            // In the cell layouts the selection is a single cell, in "Details" the whole row.
            g->Options.goRowSelect = false;
            if (neubrLayout == ebrLayoutIcons) g->SetDefaultRowHeight(S(114));
            if (g->FixedRows() == 1) g->SetRowHeights(0, S(24));
            Resize();
        } else {
            g->Options.goRowSelect = true;
            if (g->FixedRows() == 1) g->SetRowHeights(0, S(25));
        }
    }
    // Skipped if the list was bound anew above, and during InitBrowser.
    if (!inInitBrowser && !neuGebunden) Wechsle_Sortierung(true);
    const bool suche = SuchFeld->Visible() && !zellenLayout(neubrLayout);
    cSuchfeldSQL->SetVisible(suche);
    // The year field needs its own flag in addition to the condition for the search field.
    cSuchfeldJahr->SetVisible(suche && cSuchfeldJahrVisible);
    AnpassungPanels();
}

// The order of the entries is fixed whatever the set: with "Liste" and "Details" offered, they are
// entries 0 and 1. The second parameter is not used.
void TzvBrow::InitAnsichtDirekt(const enumsetbrLayoutInhalt& aset, enumbrLayoutInhalt) {
    Ansichtitemsclear();
    if (aset.count(ebrLayoutKurz)) AnsichtItemsadd(TextUebersetzen("Liste"));
    if (aset.count(ebrLayoutLang)) AnsichtItemsadd(TextUebersetzen("Details"));
    if (aset.count(ebrLayoutIcons)) AnsichtItemsadd(TextUebersetzen("Miniaturansicht"));
    // Every list starts in "Details".
    SetAnsichtItemIndex(1);
    if (brLayout != ebrLayoutLang) ChangebrLayout(ebrLayoutLang, 0, 0);
}

void TzvBrow::SetEditorModus(bool Value) {
    // Needed because EditButtonClick toggles: without this test, asking for the present state
    // would switch to the other one.
    if (EditorModus() == Value) return;
    EditButtonClick(EditButton);
    EditButton->SetDown(Value);
    EditButton->Invalidate();
}

void TzvBrow::EditButtonClick(TComponent*) {
    TzvMouseGrid* g = BrowStringGridCtrl->BrowGridIsam;
    if (!EditorModus()) {
        if (EditierHinweisOffen) {
            ToMessages::zvWeiter("", TextUebersetzen("Direkteingabe"),
                                 TextUebersetzen("Bei Eingabe direkt in die Tabellenfelder führt das Programm keine "
                                                 "Überprüfungen auf Fehleingaben durch."),
                                 false);
            // The notice appears only once, until the flag is set again.
            EditierHinweisOffen = false;
        }
        // The layout change comes first, since it rebinds the list; only then does the string grid
        // go into edit mode.
        ChangebrLayout(ebrLayoutLang, 1, 0);
        BrowStringGridCtrl->UmschaltungEditMode(true);
        int spalte = 0;
        // The cursor goes to the first of at most 51 columns that the host accepts, tried with the
        // text of row 0. If none is accepted, column 0 stays.
        if (OnBrowTextSelectCell && g)
            for (int i = 0; i <= 50 && i < g->ColCount(); ++i)
                if (OnBrowTextSelectCell(g, i, 0, brFS(g->Cells(i, 0), 0))) {
                    spalte = i;
                    break;
                }
        if (g && spalte < g->ColCount()) g->SetCol(spalte);
        EditButton->SetDown(true);
        return;
    }
    forceeditormodus = false;
    UpdateBrowserScreen();
    if (dbFeld) dbFeld->Erste(1, eDBLimit1, {});
    iAktueller();
    // Read while edit mode is still on, then handed over so that the rebound list stands on the
    // same record.
    const std::int32_t ref = GetCurrentDatRef();
    BrowStringGridCtrl->UmschaltungEditMode(false);
    ChangebrLayout(ebrLayoutLang, 2, ref);
    EditButton->SetDown(false);
}

// ---- View state ----------------------------------------------------------------------------------------

void TzvBrow::speicher_in_registry() {
    if (BrowID == 0) return;
    const int key = GetCurrentKeyNr();
    RegArr.aktKey = static_cast<std::uint8_t>(key);
    if (brLayout == ebrLayoutKurz) RegArr.aktAnsicht = 1;
    else if (brLayout == ebrLayoutLang) RegArr.aktAnsicht = 0;
    else if (brLayout == ebrLayoutIcons) RegArr.aktAnsicht = 2;
    if (FScale == 0) FScale = 1;
    // "Liste" needs one width only, that of the first column that is not fixed.
    if (brLayout == ebrLayoutKurz && GridColCount() > GridFixedCols())
        RegArr.KurzBreite = GridColWidths(GridFixedCols(), true, true);
    // Widths are kept per sort key, key 1 at index 0, with at most 50 columns. The scale is taken
    // out: 150 on screen at FScale 1.5 is noted as 100.
    if (brLayout == ebrLayoutLang && key >= 1 && key <= 60)
        for (int i = 0; i < GridColCount() && i < 50; ++i)
            RegArr.Spalten[static_cast<std::size_t>(key - 1)][static_cast<std::size_t>(i)] =
                static_cast<std::int32_t>(std::lround(GridColWidths(i, false, true) / FScale));
    std::string text = std::to_string(RegArr.aktKey) + "-" + std::to_string(RegArr.aktAnsicht) + "-" +
                       std::to_string(RegArr.KurzBreite) + "-";
    for (std::size_t k = 0; k < 50; ++k) {
        const auto& sp = RegArr.Spalten[k];
        // Finds the last width that is not 0, so trailing zeros are left out: 80, 0, 120, 0
        // becomes "80-0-120-:-", and a key without widths just ":-".
        int n = -1;
        for (int c = 0; c < static_cast<int>(sp.size()); ++c)
            if (sp[static_cast<std::size_t>(c)] != 0) n = c;
        for (int c = 0; c <= n; ++c) text += std::to_string(sp[static_cast<std::size_t>(c)]) + "-";
        text += ":-";
    }
    // The scale is rounded to a whole number in this text, so 1.25 appears as 1.
    SchreibeProtokoll("InReg Liste" + std::to_string(BrowID) + ":FS(" + std::to_string(std::lround(FScale)) + ")" +
                      text);
}

void TzvBrow::lese_aus_registry() {
    // Cleared even for a list without an ID, so no widths of an earlier state remain.
    RegArr = TRegArr{};
    if (BrowID == 0) return;
    SchreibeProtokoll("AusReg Liste" + std::to_string(BrowID) + ":");
    // A bound list whose driver type is not eTreiberIsam keeps its present layout.
    if (brLayout != ebrLayoutLang && (BrowTreiberTyp == eTreiberIsam || !PBrowser))
        ChangebrLayout(ebrLayoutLang, 0, 0);
}

void TzvBrow::setfooterpanelvisible(bool b) {
    FooterPanel->SetVisible(b);
    // The panel takes room from the list or gives it back, so the layout is worked out again.
    Resize();
}
