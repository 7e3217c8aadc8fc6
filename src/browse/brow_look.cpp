// The new look of the browse list's foot.
#include "browse/brow_look.h"

#include "base/globals.h"
#include "base/texttable.h"
#include "browse/zvbrow.h"
#include "kit/look.h"
#include "store/setups.h"

#include <algorithm>
#include <cmath>

using namespace zv::vcl;

namespace {

// Rebuilds the foot of a browse list in the newer look and sets up both grids to match. The two
// public BrowserVo4 calls run through ZeichneSortSuchKopf, which sets fonts and options, creates
// menus and buttons where they are still absent, and then places the controls from left to right,
// each starting from the right edge of one before it. The old combo boxes remain the source of the
// entries, and their popups report back through the list's own change handlers. A last layout pass
// fits the result to the list's width.
int rechts(const TControl* c) { return c->Left() + c->Width(); }

// The popup of a list's combo box: one radio item per entry, ten to a column.
TPopupMenu* menueAus(TzvBrow* brow, TComboBox* box, std::function<void(TComponent*)> klick) {
    auto* m = new TPopupMenu(brow);
    // Items are drawn by the program only when themes are off.
    m->OwnerDraw = !ToLayout::UseThemes();
    for (int i = 0; i < box->Items().Count(); ++i) {
        auto* it = new TMenuItem(brow);
        it->SetCaption(box->Items().Strings(i));
        it->RadioItem = true;
        // The check mark is taken from the combo box at the moment the menu is built.
        it->Checked = i == box->ItemIndex();
        // Entry 10 opens the second column and entry 20 the third, so 25 entries stand as 10, 10
        // and 5.
        if (i > 0 && i % 10 == 0) it->Break = TMenuBreak::mbBarBreak;
        it->OnClick = klick;
        // The drawing callbacks hold the bare list pointer, so the menu must not outlive the list,
        // which is also given as its owner.
        it->OnAdvancedDrawItem = [brow](TMenuItem* s, TCanvas& c, const TRect& r, const TOwnerDrawState& st) {
            brow->MenuItemallgDrawItem(s, c, r, st.odSelected);
        };
        it->OnMeasureItem = [brow](TMenuItem* s, TCanvas& c, int& w, int& h) {
            brow->MenuItemallgMeasureItem(s, c, w, h);
        };
        m->Items()->Add(it);
    }
    return m;
}

} // namespace

void ToLayoutBrow::BrowserVo4(TzvBrow* brow) { ZeichneSortSuchKopf(brow, true); }

// The hooks are static, so one assignment serves every list at once.
void ToLayoutBrow::InstalliereMenueZeichnung() {
    TzvBrow::MenuDrawHook = ToLayout::GlobPopupDrawItemallg;
    TzvBrow::MenuMeasureHook = ToLayout::GlobPopupMeasureItemallg;
    ToLayout::MenueBildHook = ToLayout::MenueBildOhneZeichnen;
}

void ToLayoutBrow::BrowserVo4ohneKey(TzvBrow* brow) {
    ZeichneSortSuchKopf(brow, false);
    brow->GridSetFontSettingsX("", 0, TFontStyles{});
}

// Only the string grid's row height is set, and only with mitRow. A text height of 13 and a factor
// of 1.3, for example, give 16.9, rounded to 17.
void ToLayoutBrow::ResetBrowFontsizealt(TzvBrow* Brow, bool mitRow) {
    if (!mitRow) return;
    if (TzvMouseGrid* g = Brow->BrowStringGridCtrl->BrowGridIsam)
        Brow->GridSetDefaultRowHeightalt(
            static_cast<int>(std::lround(g->Canvas().TextHeight("X") * GlobZeilenFaktor)));
}

void ToLayoutBrow::ZeichneSortSuchKopf(TzvBrow* brow, bool mitKey) {
    if (!brow) return;
    // Design units are turned into screen units here; a bare number in the placement below would
    // not scale with the form.
    auto W = [brow](int n) { return brow->S(n); };
    TzvForm* sf = brow->GetSkalForm();
    const ToSetupLayout* lay = Setups().getLayout();
    TzvMouseGrid* g = brow->BrowStringGridCtrl->BrowGridIsam;
    TzvMouseDBGrid* dg = brow->BrowDBGridCtrl ? brow->BrowDBGridCtrl->BrowGridDB : nullptr;

    // The new look draws no grid lines in either grid.
    brow->vo5layout = ToLayout::layoutVo5();
    if (brow->vo5layout && g && g->Options.goHorzLine)
        g->Options.goFixedVertLine = g->Options.goFixedHorzLine = g->Options.goVertLine = g->Options.goHorzLine =
            false;
    if (brow->vo5layout && dg && dg->DBOptions.dgRowLines) {
        TDBGridOptions o = dg->DBOptions;
        o.dgColLines = o.dgRowLines = false;
        dg->SetDBOptions(o);
    }
    brow->CaptionPanel->SetBevelOuter(TBevelCut::bvNone);
    // For blind users the grids keep their default drawing, which the DB grid's cell painting
    // counts on.
    if (!lay->Blinde) brow->GridSetDefaultdrawing(false);
    brow->GridSetFontSettingsX("", 0, TFontStyles{});
    if (g) g->SetParentFont(false);
    if (dg) dg->SetParentFont(false);
    for (int i = 0; i < brow->ComponentCount(); ++i)
        if (auto* b = dynamic_cast<TzvBitBtn*>(brow->Components(i))) b->SetParentFont(true);

    // A copy of the search field's font in which only name and size change, so its colour and
    // style carry over to the labels and buttons that receive it.
    TFont schrift = brow->SuchFeld->Font();
    schrift.Name = lay->FontName;
    schrift.SetSize(sf ? sf->Wert2ScreenX(lay->FontSize, true) : lay->FontSize);
    brow->SuchFeld->SetFont(schrift);
    brow->SuchFeld->SetParentFont(false);
    brow->_SortList->SetFont(schrift);
    brow->SortLabel->SetFont(schrift);
    brow->SortLabel->SetCaption(TextUebersetzen("S&ortierung:"));
    brow->SortLabel->SetParentFont(false);

    // Built on the first call only; later calls keep the menu, and the button below holds on to
    // the same one.
    if (!brow->SortlistMenu)
        brow->SortlistMenu = menueAus(brow, brow->_SortList, [brow](TComponent* c) { brow->SortListChange(c); });
    if (!brow->SortListNeu) {
        auto* b = new TzvBitBtn(brow);
        b->SetParent(brow->FooterPanel);
        b->SetFont(schrift);
        b->SetParentFont(false);
        b->SetzvMenue(brow->SortlistMenu);
        brow->SortListNeu = b;
    }
    brow->SortListNeu->SetWidth(brow->_SortList->Width());

    if (mitKey) {
        // Lowers the flag even if the key lookup throws; otherwise later lookups would still run
        // with it set.
        struct Flag {
            bool& f;
            ~Flag() { f = false; }
        } flag{brow->SortList2KeyOhneAction};
        const int key = brow->GetCurrentKeyNr();
        // Looks for the entry whose key is the list's current one. The first match wins, at most
        // 101 entries are tried, and without a match the selection stays.
        for (int i = 0; i <= 100 && i < brow->SortListItemsCount(); ++i) {
            brow->SortList2KeyOhneAction = true;
            TKeyStr l, h;
            const int k = brow->SortList2Key(i, l, h);
            brow->SortList2KeyOhneAction = false;
            if (k == key) {
                brow->SetSortlistItemIndex(i);
                break;
            }
        }
    }

    if (!brow->AnsichtMenu)
        brow->AnsichtMenu = menueAus(brow, brow->_ansicht, [brow](TComponent* c) { brow->AnsichtChange(c); });
    if (!brow->AnsichtNeu) {
        auto* b = new TzvBitBtn(brow);
        b->SetParent(brow->FooterPanel);
        b->SetFont(schrift);
        b->SetParentFont(false);
        b->SetzvMenue(brow->AnsichtMenu);
        b->SetCaption(TextUebersetzen("Ansicht"));
        brow->AnsichtNeu = b;
    }
    brow->AnsichtNeu->SetWidth(W(70));
    // With a single view there is nothing to choose, so the button is hidden.
    brow->SetAnsichtVisible(brow->AnsichtItemsCount() > 1);
    if (brow->vo5layout && g && g->FixedRows() > 0 && g->RowHeights(0) != W(24)) g->SetRowHeights(0, W(24));
    brow->GridSetBorderstyle(TBorderStyle::bsNone);
    brow->GridUntergrund->SetBevelOuter(TBevelCut::bvLowered);
    brow->footerpanelheight = W(38);

    // A first placement; the layout pass fits it to the list's width.
    TImage* bild = brow->ImageSortierung;
    bild->LoadPicture("SORTIERUNGVO4");
    bild->SetBounds(W(5), W(9), bild->Picture().width(), bild->Picture().height());
    bild->SetVisible(true);
    brow->SortLabel->SetLeft(W(7) + rechts(bild));
    brow->SortLabel->SetTop(W(12));
    brow->_SortList->SetLeft(W(4) + rechts(brow->SortLabel));
    // The button starts 8 units right of the label, 4 beyond the hidden combo box, and its top is
    // 12 - 7 = 5.
    brow->SortListNeu->SetBounds(brow->_SortList->Left() - W(4) + W(8), brow->SortLabel->Top() - W(7),
                                 brow->SortListNeu->Width(), W(26));
    brow->SortListNeu->SetVisible(true);
    bild->OnClick = [brow](TComponent* s) { brow->SortListNeuOnClick(s); };
    brow->SortLabel->OnClick = [brow](TComponent* s) { brow->SortListNeuOnClick(s); };
    // Hidden but still in use: its right edge places the search picture, and its width was given
    // to the button.
    brow->_SortList->SetVisible(false);
    brow->footerpanelobrand = W(6);
    TImage* lupe = brow->ImageSchnellsuche;
    lupe->LoadPicture("SCHNELLSUCHEVO42");
    lupe->SetBounds(W(6) + rechts(brow->_SortList), W(6), lupe->Picture().width(), lupe->Picture().height());
    brow->SuchFeld->SetLeft(W(4) + rechts(lupe));
    brow->SuchFeld->SetWidth(W(70));
    brow->AnsichtNeu->SetBounds(W(10) + rechts(brow->SuchFeld), brow->SortListNeu->Top(), brow->AnsichtNeu->Width(),
                                brow->SortListNeu->Height());
    brow->DoubleBuffered = false;
    // Only the grids are buffered, which keeps their self-drawn cells from flickering.
    if (g) g->DoubleBuffered = true;
    if (dg) dg->DoubleBuffered = true;

    // The panels are fitted first, since the string grid is then resized within them. The re-sort
    // after it applies to a bound string grid only.
    brow->AnpassungPanels();
    if (brow->PBrowser && brow->CanCallLowBrowser() && brow->getBrowGridTyp() == eGridString_) {
        brow->BrowStringGridCtrl->ResizeBrow();
        brow->Wechsle_Sortierung(true);
    }
}
