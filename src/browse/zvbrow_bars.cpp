// The browse list's footer bar: the layout pass that fits sort selector, quick-search
// field with its boxes, view button, navigation tool bar and close button to the bar's
// width, and the sort and view lists (combo boxes in the classic look, buttons with
// radio-item popups in the new look).
#include "browse/zvbrow.h"
#include "browse/brow_dbgrid.h"

#include "base/globals.h"
#include "base/strings.h"
#include "base/texttable.h"
#include "kit/base_window.h"
#include "kit/look.h"
#include "platform/vcl/text_measure.h"
#include "store/setups.h"

#include <algorithm>
#include <cmath>

using namespace zv::vcl;

// Fills and reads the sort and view lists and places the footer bar's controls. The combo boxes
// hold the entries in both looks and give the counts; where a popup menu exists it mirrors them,
// and its tick is the selected index. Changes of a list's entries or visibility end in
// AnpassungPanels, which works out positions from the controls' present widths and visibility, so
// those have to be set before it runs. Distances are design pixels that S turns into screen
// pixels, or returns unchanged while there is no form.
int TzvBrow::S(int n) {
    TzvForm* f = GetSkalForm();
    return f ? f->Wert2ScreenX(n, false) : n;
}

namespace {

int rechts(const TControl* c) { return c->Left() + c->Width(); }

// A radio item of a list popup.
TMenuItem* neuerEintrag(TzvBrow* l, TPopupMenu* m, const std::string& s, std::function<void(TComponent*)> klick) {
    auto* it = new TMenuItem(l);
    it->SetCaption(s);
    it->RadioItem = true;
    it->OnClick = std::move(klick);
    it->OnAdvancedDrawItem = [l](TMenuItem* sender, TCanvas& c, const TRect& r, const TOwnerDrawState& st) {
        l->MenuItemallgDrawItem(sender, c, r, st.odSelected);
    };
    it->OnMeasureItem = [l](TMenuItem* sender, TCanvas& c, int& w, int& h) {
        l->MenuItemallgMeasureItem(sender, c, w, h);
    };
    m->OwnerDraw = !ToLayout::UseThemes();
    m->Items()->Add(it);
    return it;
}

// Exactly one item ends up ticked, or none when i is outside the menu, so -1 clears the selection.
void tickeNur(TPopupMenu* m, int i) {
    for (int k = 0; k < m->Items()->Count(); ++k) m->Items()->Items(k)->Checked = k == i;
}

// A menu without a tick also answers 0, so the result alone does not tell "first entry" from
// "nothing chosen".
int getickt(const TPopupMenu* m) {
    for (int k = 0; k < m->Items()->Count(); ++k)
        if (m->Items()->Items(k)->Checked) return k;
    return 0;
}

} // namespace

// ---- Sort list --------------------------------------------------------------------------------------

void TzvBrow::InitSortList() {
    if (OnInitSortList) OnInitSortList();
    const int n = SortListItemsCount();
    SetSortlistVisible(n > 1 && !OhneNavigation);
    SetSortlistEnabled(n > 1);
    if (n == 1) SetSortlistItemIndex(0);
    AnpassungPanels();
}

void TzvBrow::InitAnsicht() {
    if (OnInitAnsicht) OnInitAnsicht();
    SetAnsichtVisible(AnsichtItemsCount() > 1);
    AnpassungPanels();
}

// Both key bounds are emptied first, so a handler that leaves them alone yields an open pair and
// not leftovers of an earlier call. The result 0 stands for "no key", which is also the answer
// without a handler.
int TzvBrow::SortList2Key(int i, TKeyStr& LKey_, TKeyStr& HKey_) {
    LKey_ = TKeyStr{};
    HKey_ = TKeyStr{};
    return OnSortList2Key ? OnSortList2Key(i, LKey_, HKey_) : 0;
}

void TzvBrow::Sortlistitemsclear() {
    if (_SortList) _SortList->Items().Clear();
    // Deleting an item takes it out of the menu, so the loop runs from the end and the indices
    // still to come stay valid.
    if (SortlistMenu)
        for (int k = SortlistMenu->Items()->Count() - 1; k >= 0; --k) delete SortlistMenu->Items()->Items(k);
}

// Combo box and menu receive the entry at the same position; the index functions rely on both
// having the same order. Unlike the view list, equal texts are accepted here.
void TzvBrow::SortlistItemsadd(const std::string& s) {
    if (_SortList) _SortList->Items().Add(s);
    if (!SortlistMenu) return;
    const int schon = SortlistMenu->Items()->Count();
    TMenuItem* it = neuerEintrag(this, SortlistMenu, s, [this](TComponent* c) { SortListChange(c); });
    // Ten items a column.
    if (schon > 0 && schon % 10 == 0) it->Break = TMenuBreak::mbBarBreak;
}

int TzvBrow::SortListItemsCount() const { return _SortList ? _SortList->Items().Count() : 0; }

std::string TzvBrow::SortListItems(int i) const {
    if (!_SortList || i < 0 || i >= _SortList->Items().Count()) return {};
    return _SortList->Items().Strings(i);
}

void TzvBrow::SetSortlistItems(int i, const std::string& s) {
    if (_SortList && i >= 0 && i < _SortList->Items().Count()) _SortList->Items().SetStrings(i, s);
    if (SortlistMenu && i >= 0 && i < SortlistMenu->Items()->Count()) SortlistMenu->Items()->Items(i)->SetCaption(s);
}

// Renames the first entry with the old text, in the combo box and in the menu separately. The
// menu's index wins over the combo box's; 0 comes back for the first entry and also when neither
// holds the text.
int TzvBrow::ChangeSortlistItems(const std::string& sorig, const std::string& sneu) {
    int combo = -1, menu = -1;
    if (_SortList)
        for (int k = 0; k < _SortList->Items().Count(); ++k)
            if (_SortList->Items().Strings(k) == sorig) {
                _SortList->Items().SetStrings(k, sneu);
                combo = k;
                break;
            }
    if (SortlistMenu)
        for (int k = 0; k < SortlistMenu->Items()->Count(); ++k)
            if (SortlistMenu->Items()->Items(k)->Caption() == sorig) {
                SortlistMenu->Items()->Items(k)->SetCaption(sneu);
                menu = k;
                break;
            }
    return menu >= 0 ? menu : combo >= 0 ? combo : 0;
}

// With a menu the tick decides and the combo box's own index is not consulted, which is why
// SetSortlistItemIndex has to write both.
int TzvBrow::SortlistItemIndex() const {
    if (SortlistMenu) return getickt(SortlistMenu);
    return _SortList ? _SortList->ItemIndex() : 0;
}

// An index past the end becomes -1 in the combo box and clears the menu's ticks. The button takes
// over the caption of a valid entry only, so -1 leaves its old caption standing.
void TzvBrow::SetSortlistItemIndex(int i) {
    if (_SortList) _SortList->SetItemIndex(i < _SortList->Items().Count() ? i : -1);
    if (!SortlistMenu) return;
    tickeNur(SortlistMenu, i);
    if (SortListNeu && i >= 0 && i < SortlistMenu->Items()->Count()) {
        SortListNeu->SetCaption(SortlistMenu->Items()->Items(i)->Caption());
        SortListNeu->SetzvautoWidth(16);
    }
}

bool TzvBrow::SortlistVisible() const {
    if (SortListNeu) return SortListNeu->Visible();
    return _SortList ? _SortList->Visible() : false;
}

void TzvBrow::SetSortlistVisible(bool b) {
    if (SortListNeu) {
        SortListNeu->SetVisible(b);
        // Picture and label are only hidden here, never shown: whether there is room for them is
        // decided by the layout pass that follows.
        if (!b) {
            if (ImageSortierung) ImageSortierung->SetVisible(false);
            if (SortLabel) SortLabel->SetVisible(false);
        }
    } else if (_SortList) {
        _SortList->SetVisible(b);
    }
    AnpassungPanels();
}

bool TzvBrow::SortlistEnabled() const {
    if (SortListNeu) return SortListNeu->Enabled();
    return _SortList ? _SortList->Enabled() : false;
}

void TzvBrow::SetSortlistEnabled(bool b) {
    if (SortListNeu) SortListNeu->SetEnabled(b);
    else if (_SortList) _SortList->SetEnabled(b);
}

// The translated word "Sortierung" is the placeholder shown while nothing is chosen, so it counts
// as no caption. The button is asked first; if it is empty or shows the placeholder, the combo
// box's text is tried, and an empty string means no sort order is on show.
std::string TzvBrow::getSortListCaption() const {
    const std::string sortierung = TextUebersetzen("Sortierung");
    if (SortListNeu && !SortListNeu->Caption().empty() && SortListNeu->Caption() != sortierung)
        return ToStrings::trim(SortListNeu->Caption());
    if (_SortList && _SortList->Text() != sortierung) return _SortList->Text();
    return {};
}

// ---- View list -----------------------------------------------------------------------------------------

void TzvBrow::Ansichtitemsclear() {
    if (_ansicht) _ansicht->Items().Clear();
    if (AnsichtMenu)
        for (int k = AnsichtMenu->Items()->Count() - 1; k >= 0; --k) delete AnsichtMenu->Items()->Items(k);
}

// A text already in the combo box is ignored, so view names are unique. The menu is searched as
// well, since it may hold the caption although the combo box did not.
void TzvBrow::AnsichtItemsadd(const std::string& s) {
    if (!_ansicht || _ansicht->Items().IndexOf(s) >= 0) return;
    _ansicht->Items().Add(s);
    if (!AnsichtMenu) return;
    for (int k = 0; k < AnsichtMenu->Items()->Count(); ++k)
        if (AnsichtMenu->Items()->Items(k)->Caption() == s) return;
    neuerEintrag(this, AnsichtMenu, s, [this](TComponent* c) { AnsichtChange(c); });
}

int TzvBrow::AnsichtItemsCount() const { return _ansicht ? _ansicht->Items().Count() : 0; }

std::string TzvBrow::AnsichtItems(int i) const {
    if (!_ansicht || i < 0 || i >= _ansicht->Items().Count()) return {};
    return _ansicht->Items().Strings(i);
}

void TzvBrow::SetAnsichtItems(int i, const std::string& s) {
    if (_ansicht && i >= 0 && i < _ansicht->Items().Count()) _ansicht->Items().SetStrings(i, s);
    if (AnsichtMenu && i >= 0 && i < AnsichtMenu->Items()->Count()) AnsichtMenu->Items()->Items(i)->SetCaption(s);
}

int TzvBrow::AnsichtItemIndex() const {
    if (AnsichtMenu) return getickt(AnsichtMenu);
    return _ansicht ? _ansicht->ItemIndex() : 0;
}

// Works like SetSortlistItemIndex, but the view button's caption stays as it is.
void TzvBrow::SetAnsichtItemIndex(int i) {
    if (_ansicht) _ansicht->SetItemIndex(i < _ansicht->Items().Count() ? i : -1);
    if (AnsichtMenu) tickeNur(AnsichtMenu, i);
}

bool TzvBrow::AnsichtVisible() const { return AnsichtNeu ? AnsichtNeu->Visible() : false; }

void TzvBrow::SetAnsichtVisible(bool b) {
    if (AnsichtNeu) AnsichtNeu->SetVisible(b);
    AnpassungPanels();
}

bool TzvBrow::AnsichtEnabled() const { return AnsichtNeu ? AnsichtNeu->Enabled() : false; }

void TzvBrow::SetAnsichtEnabled(bool b) {
    if (AnsichtNeu) AnsichtNeu->SetEnabled(b);
}

// ---- Column keys -------------------------------------------------------------------------------------

// Columns before the first data column of the grid on show: the string grid's fixed columns, or the
// DB grid's indicator.
int TzvBrow::fixeSpaltenDesGrids() const {
    if (getBrowGridTyp() == eGridDB_)
        return BrowDBGridCtrl && BrowDBGridCtrl->BrowGridDB ? BrowDBGridCtrl->BrowGridDB->IndicatorOffset() : 0;
    return BrowStringGridCtrl->BrowGridIsam ? BrowStringGridCtrl->BrowGridIsam->FixedCols() : 0;
}

// Finds the sort entry that belongs to a clicked or drawn grid column, or -1. brCol2Key counts
// data columns only, so the fixed columns are taken off first: with one fixed column, grid column
// 3 reads brCol2Key[2]. If that holds key 5, the first sort entry whose SortList2Key gives 5 is
// returned. A 0 in the table means the column has no key.
int TzvBrow::GetCol2KeyVis(int ACol) {
    const int FC = fixeSpaltenDesGrids();
    const int c = ACol - FC;
    if (brLayout != ebrLayoutLang || c < 0 || c >= static_cast<int>(brCol2Key.size()) ||
        brCol2Key[static_cast<std::size_t>(c)] == 0)
        return -1;
    const int key = brCol2Key[static_cast<std::size_t>(c)];
    // The flag is raised while the sort entries are merely asked for their keys, and the
    // destructor lowers it on every way out, including an exception from the handler.
    struct Flag {
        bool& f;
        ~Flag() { f = false; }
    } flag{SortList2KeyOhneAction};
    SortList2KeyOhneAction = true;
    for (int i = 0; i < SortListItemsCount(); ++i) {
        TKeyStr l, h;
        if (SortList2Key(i, l, h) == key) return i;
    }
    return -1;
}

// Tells whether the column's key is the one the browser is running on. The test for 0 comes first,
// so a column without a key does not match a browser whose KeyNr is 0.
bool TzvBrow::GetCol2CurKeyVis(int ACol) {
    const int FC = fixeSpaltenDesGrids();
    const int c = ACol - FC;
    if (brLayout != ebrLayoutLang || SortListItemsCount() == 0 || !PBrowser || c < 0 ||
        c >= static_cast<int>(brCol2Key.size()))
        return false;
    const int key = brCol2Key[static_cast<std::size_t>(c)];
    return key != 0 && key == PBrowser->KeyNr;
}

// ---- Layout pass --------------------------------------------------------------------------------------
//
// The bar is laid out in lines. The first line holds the sort selector, the search
// field and, at the right, the tool bar (with the edit button before it); what does not
// fit before the tool bar moves on: the classic look puts the tool bar on a line of its
// own above and the search field below the sort box, the new look shrinks the search
// field, drops the pictures and the label and continues the search field, its boxes and
// the view button on further lines. Below 200 design pixels the tool bar gives way to a
// second close button under the search field. Nothing is cut and nothing overlaps.

void TzvBrow::NurZeilen() {
    OhneNavigation = true;
    for (TControl* c : std::initializer_list<TControl*>{SuchFeld, cSuchfeldSQL, _SortList, SortLabel,
                                                         ImageSchnellsuche, ToolbarHR})
        if (c) c->SetVisible(false);
    SetSortlistVisible(false);
}

// Runs again after each change of entries or visibility in this unit. It shows and hides the
// optional controls itself, but takes the visibility of the sort selector, the search field and
// the view button as given. Without footer, tool bar or form it does nothing.
void TzvBrow::AnpassungPanels() {
    if (!FooterPanel || !ToolbarHR || !GetSkalForm()) return;
    TzvForm* sf = GetSkalForm();

    // Fonts from the layout settings; controls of another font size keep their width in
    // proportion.
    if (GlobSetupsVorhanden) {
        const ToSetupLayout* lay = Setups().getLayout();
        TFont f = Font();
        if (f.Name != lay->FontName || f.Size() != sf->Wert2ScreenX(lay->FontSize, false)) {
            f.Name = lay->FontName;
            f.SetSize(sf->Wert2ScreenX(lay->FontSize, false));
            SetFont(f);
        }
        TFont c = _SortList->Font();
        c.Name = lay->FontName;
        c.SetSize(sf->Wert2ScreenX(lay->FontSize, true));
        if (!(c == _SortList->Font())) _SortList->SetFont(c);
        // Example for the width: a button 100 wide at font size 8 becomes 12 * 100 / 8 = 150 wide
        // at size 12. Since the font then has the new size, the next pass finds no difference and
        // the width does not grow again. The width has to be worked out before the font is
        // replaced, and only name and size are taken over, so colour and style stay the control's
        // own.
        auto passe = [&c](TControl* k, bool breite) {
            if (!k) return;
            TFont kf = k->Font();
            if (breite && kf.Size() != c.Size() && kf.Size() > 0)
                k->SetWidth(static_cast<int>(std::lround(static_cast<double>(c.Size()) * k->Width() / kf.Size())));
            if (kf.Size() != c.Size() || kf.Name != c.Name) {
                kf.Name = c.Name;
                kf.SetSize(c.Size());
                k->SetFont(kf);
            }
        };
        passe(SortListNeu, true);
        passe(AnsichtNeu, true);
        // The check box fits its caption in the font it has now.
        passe(cSuchfeldSQL, false);
        cSuchfeldSQL->SetWidth(cSuchfeldSQL->NoetigeBreite());
        passe(cSuchfeldJahr, true);
        passe(SortLabel, false);
        passe(SuchFeld, false);
    }
    // Read after the font change above, because the combo box's height may follow its font.
    footerpanelheight = S(4) + _SortList->Height();

    const int breite = FooterPanel->ClientWidth();
    const int tbW = ToolbarHR->Width(), tbH = ToolbarHR->Height();
    const int picW = ImageSchnellsuche->Width();
    const bool mitEdit = static_cast<bool>(OnBrowTextausZelle);
    // The tool bar with the edit button before it.
    const int tbGruppe = tbW + (mitEdit ? EditButton->Width() + S(10) : 0);
    // From here on a narrow bar counts as one without a tool bar, so the tool bar's width no
    // longer pushes the other controls onto further lines.
    const bool schmal = breite < S(200) && Closebutton2;
    // Whether the tool bar takes its place in the bar at all.
    const bool tbDa = !schmal && !OhneNavigation;
    EditButton->SetVisible(mitEdit && !schmal);
    if (SuchFeld->Visible() && !SortListNeu)
        cSuchfeldSQL->SetVisible(brLayout != ebrLayoutKurz && brLayout != ebrLayoutIcons);
    if (!SuchFeld->Visible()) cSuchfeldSQL->SetVisible(false);
    // Hidden controls enter the sums with width 0, gap included, so the fitting tests below need
    // no cases for them.
    const int zeileW = cSuchfeldSQL->Visible() ? S(4) + cSuchfeldSQL->Width() : 0;
    int unten = 0; // the lowest edge of a control: the bar's height follows it

    if (SortListNeu) {
        // ---- New look.
        ToolbarHR->SetLeft(breite - tbW - S(7));
        ToolbarHR->SetTop(S(2) + footerpanelobrand);
        ToolbarHR->SetVisible(!OhneNavigation);
        if (!SortLabel) return;
        // A line is as high as the bar's design height or its tallest button.
        int zeile = std::max(footerpanelheight, SortListNeu->Height() + S(2));
        if (AnsichtNeu) zeile = std::max(zeile, AnsichtNeu->Height() + S(2));
        int suchW = S(100);
        ImageSchnellsuche->SetVisible(true);
        const bool mehrere = SortListItemsCount() > 1;
        ImageSortierung->SetVisible(mehrere && SortListNeu->Visible());
        SortLabel->SetVisible(mehrere && SortListNeu->Visible());
        int bildLeft = S(5);
        int labelLeft = S(10) + bildLeft + ImageSortierung->Width();
        // basis is the right edge of the label and thus the start of the sort button. With S(n) =
        // n, a picture of 16 and a label of 60, the label stands at 31 and basis is 91.
        int basis = labelLeft + SortLabel->Width();
        const int knopfW = SortListNeu->Visible() ? SortListNeu->Width() : 0;
        const int jahrW = cSuchfeldJahrVisible ? S(2) + cSuchfeldJahr->Width() : 0;
        const int ansichtW = AnsichtNeu && AnsichtNeu->Visible() ? S(10) + AnsichtNeu->Width() : 0;
        const int hinten = zeileW + jahrW + ansichtW;
        bool mitToolbar = tbDa;
        int suchBildLeft = S(5), suchLeft = S(10) + S(5) + picW;
        if (mehrere) {
            suchBildLeft = S(10) + basis + knopfW;
            suchLeft = S(5) + suchBildLeft + picW;
            // Space is gained in steps. Take basis 91, label 60, button 120, search picture 16 and
            // a tool bar group of 200, no boxes: the field starts at 242. Bar width 600 gives raum
            // 380 and the full 100 fit; 550 gives 330 and the field shrinks to 88. At 500 raum is
            // 280 and only 38 would remain, so the field takes 60, its picture goes, and as 231 +
            // 60 is still too much the sort picture goes too: basis 65, field at 205, end at 265.
            const int raum = breite - tbGruppe - S(20) - hinten;
            if (suchLeft + suchW > raum) {
                if (raum - suchLeft < S(60)) {
                    suchW = S(60);
                    ImageSchnellsuche->SetVisible(false);
                    suchLeft = S(20) + basis + knopfW;
                    if (suchLeft + suchW > raum) {
                        ImageSortierung->SetVisible(false);
                        labelLeft = S(5);
                        basis = labelLeft + SortLabel->Width();
                        suchLeft = S(20) + basis + knopfW;
                    }
                    if (suchLeft + suchW > raum) {
                        SortLabel->SetVisible(false);
                        basis = S(5);
                        suchLeft = S(20) + basis + knopfW;
                    }
                    // Last step: with pictures and label gone and the field at its minimum, the
                    // tool bar itself is given up.
                    if (suchLeft + suchW > raum) mitToolbar = false;
                } else {
                    suchW = raum - suchLeft;
                }
            }
        }
        ToolbarHR->SetVisible(mitToolbar);
        EditButton->SetVisible(EditButton->Visible() && mitToolbar);
        // A sort button wider than the bar is cut to it.
        if (S(2) + basis + SortListNeu->Width() > breite - S(2))
            SortListNeu->SetWidth(std::max(breite - S(4) - basis, S(20)));
        // Each control is centred in its line.
        auto setze = [&](TControl* k, int links, int linie) {
            k->SetLeft(links);
            k->SetTop(linie * zeile + std::max((zeile - k->Height()) / 2, 0));
            if (k->Visible()) unten = std::max(unten, k->Top() + k->Height());
        };
        setze(ImageSortierung, bildLeft, 0);
        setze(SortLabel, labelLeft, 0);
        setze(SortListNeu, S(2) + basis, 0);
        // Line ends: the first line ends before the tool bar group.
        const int ende0 = mitToolbar ? breite - S(7) - tbGruppe - S(4) : breite - S(2);
        auto ende = [&](int linie) { return linie == 0 ? ende0 : breite - S(2); };
        int linie = 0;
        if (!SuchFeld->Visible()) ImageSchnellsuche->SetVisible(false);
        if (suchLeft + suchW > ende0) {
            suchW = std::max(S(60), ende0 - suchLeft);
            if (suchLeft + suchW > ende0) {
                // The search field starts the next line.
                linie = 1;
                ImageSchnellsuche->SetVisible(false);
                suchLeft = S(5);
                suchW = std::min(S(100), breite - S(10));
            }
        }
        SuchFeld->SetWidth(suchW);
        setze(ImageSchnellsuche, suchBildLeft, 0);
        setze(SuchFeld, suchLeft, linie);
        int x = suchLeft + suchW;
        // The search field's boxes and the view button follow it, on the next line when
        // the line is full.
        auto folge = [&](TControl* k, int luecke) {
            int links = x + luecke;
            if (links + k->Width() > ende(linie)) {
                ++linie;
                links = S(5);
            }
            setze(k, links, linie);
            x = links + k->Width();
        };
        if (cSuchfeldSQL->Visible()) folge(cSuchfeldSQL, S(4));
        if (cSuchfeldJahrVisible) {
            cSuchfeldJahr->SetVisible(true);
            folge(cSuchfeldJahr, S(2));
        } else {
            cSuchfeldJahr->SetVisible(false);
        }
        if (AnsichtNeu) {
            // The height is set before folge, because the centring in setze depends on it.
            AnsichtNeu->SetHeight(SortListNeu->Height());
            if (AnsichtNeu->Visible()) folge(AnsichtNeu, S(10));
        }
        if (mitToolbar) {
            ToolbarHR->SetTop(std::max((zeile - tbH) / 2, 0));
            unten = std::max(unten, ToolbarHR->Top() + tbH);
        }
        EditButton->SetLeft(ToolbarHR->Left() - EditButton->Width() - S(10));
        EditButton->SetTop(std::max((zeile - EditButton->Height()) / 2, 0));
        // Counts whole lines even when their controls are lower. Two lines of 30 give 58, and the
        // S(2) added at the end makes the bar 60 high.
        unten = std::max(unten, (linie + 1) * zeile - S(2));
    } else {
        // ---- Classic look.
        ToolbarHR->SetLeft(breite - tbW - S(4));
        ToolbarHR->SetTop(S(2));
        ToolbarHR->SetVisible(tbDa);
        const int frei = breite - tbW;
        // The widths step down with the space beside the tool bar. With S(n) = n, 230 left gives
        // sort box and field 100 each, 210 gives 80 and 100, and 200 or less gives 75 and 60.
        int sortW = frei > S(220) ? S(100) : frei > S(200) ? S(80) : S(75);
        const int suchW = frei > S(220) ? S(100) : frei > S(200) ? S(100) : S(60);
        const int tb = tbDa ? tbGruppe : 0;
        int comboLeft = S(2);
        // A function and not a value, because comboLeft and sortW still change below and each test
        // needs the position that results from them.
        auto suchLinks = [&] { return S(8) + comboLeft + sortW + picW; };
        if (SortLabel) {
            SortLabel->SetLeft(S(2));
            SortLabel->SetVisible(_SortList->Visible());
            SortLabel->SetEnabled(_SortList->Enabled());
        }
        if (SortLabel && _SortList->Visible()) {
            comboLeft = rechts(SortLabel) + S(9);
            _SortList->SetStyle(TComboBoxStyle::csDropDownList);
            // If the line is too narrow with the label, the label goes and the box itself shows
            // the word. That needs csDropDown, as a csDropDownList box can only show one of its
            // entries. Each pass starts again from csDropDownList, so the label returns once there
            // is room.
            if (breite < suchLinks() + suchW + zeileW + tb) {
                comboLeft = S(2);
                SortLabel->SetVisible(false);
                _SortList->SetStyle(TComboBoxStyle::csDropDown);
                _SortList->SetText(TextUebersetzen("Sortierung"));
                // The box shows its word in full.
                const int text = MeasureText(_SortList->Font(), _SortList->Text(), 0, 0).Width();
                sortW = std::max(sortW, std::min(text + S(30), breite - S(4)));
            }
        }
        // Without the sort box the search picture starts the line.
        if (!_SortList->Visible()) comboLeft = -S(1) - sortW;
        int sortTop = S(2), sucheTop = S(2);
        int suchLeft = std::max(suchLinks(), S(2) + picW + S(6));
        bool suchUnter = false;
        // First test with the tool bar's width, second without it: the tool bar moves to its own
        // line first, and only if the remaining controls are still too wide does the search field
        // drop below the sort box.
        if (tbDa && breite < suchLeft + suchW + zeileW + tb) {
            // The tool bar takes a line of its own above the others, centred.
            sucheTop += S(2) + tbH;
            sortTop = sucheTop;
            ToolbarHR->SetLeft((breite - tbW) / 2);
        }
        if (schmal || breite < suchLeft + suchW + zeileW) {
            // The search field goes below the sort box, its picture after it.
            suchLeft = std::max(comboLeft, S(2));
            if (_SortList->Visible()) sucheTop = sortTop + _SortList->Height() + S(2);
            suchUnter = true;
        }
        FooterPanel->SetHeight(footerpanelheight);
        _SortList->SetWidth(sortW);
        SuchFeld->SetWidth(std::min(suchW, breite - suchLeft - S(2)));
        _SortList->SetLeft(std::max(comboLeft, S(2)));
        _SortList->SetTop(sortTop);
        if (SortLabel) SortLabel->SetTop(sortTop + S(3));
        SuchFeld->SetTop(sucheTop);
        SuchFeld->SetLeft(suchLeft);
        ImageSchnellsuche->SetLeft(suchUnter ? rechts(SuchFeld) + S(5) : S(5) + comboLeft + sortW);
        ImageSchnellsuche->SetTop(sucheTop + S(3));
        // The picture is shown only if it fits completely, since a field below the sort box may
        // fill the bar's width.
        ImageSchnellsuche->SetVisible(SuchFeld->Visible() && rechts(ImageSchnellsuche) <= breite - S(2));
        // The "Zeile" box after the search field and its picture; on a line of its own
        // when the line is full.
        int nachSuche = rechts(SuchFeld);
        if (suchUnter && ImageSchnellsuche->Visible()) nachSuche = rechts(ImageSchnellsuche);
        // The tool bar limits this line only if it reaches down into it. With S(n) = n and a
        // height of 24, it ends at 26: a field at top 2 shares its line, while one moved down to
        // 28 has the full width.
        const int zeilenEnde = !suchUnter && ToolbarHR->Visible() && ToolbarHR->Top() + tbH > sucheTop
                                   ? ToolbarHR->Left() - (mitEdit ? EditButton->Width() + S(10) : 0)
                                   : breite - S(2);
        if (nachSuche + zeileW > zeilenEnde) {
            cSuchfeldSQL->SetLeft(suchLeft);
            cSuchfeldSQL->SetTop(sucheTop + SuchFeld->Height() + S(2));
        } else {
            cSuchfeldSQL->SetLeft(nachSuche + S(4));
            cSuchfeldSQL->SetTop(sucheTop + std::max((SuchFeld->Height() - cSuchfeldSQL->Height()) / 2, 0));
        }
        cSuchfeldJahr->SetVisible(false);
        EditButton->SetLeft(ToolbarHR->Left() - EditButton->Width() - S(10));
        EditButton->SetTop(ToolbarHR->Top());
        for (TControl* k : {static_cast<TControl*>(_SortList), static_cast<TControl*>(SuchFeld),
                            static_cast<TControl*>(cSuchfeldSQL), static_cast<TControl*>(ImageSchnellsuche),
                            static_cast<TControl*>(ToolbarHR)})
            if (k->Visible()) unten = std::max(unten, k->Top() + k->Height());
    }

    // ---- Both looks: the close buttons.
    Closebutton->SetLeft(CaptionPanel->Width() - Closebutton->Width());
    // Hidden first, so that it disappears when a narrow bar becomes wide again.
    Closebutton2->SetVisible(false);
    if (schmal) {
        ToolbarHR->SetVisible(false);
        Closebutton2->SetLeft(SuchFeld->Left());
        Closebutton2->SetWidth(SuchFeld->Width());
        // unten holds the lowest visible control at this point, so the button clears a box that
        // was wrapped below the field. Its own lower edge then becomes unten for the height below.
        Closebutton2->SetTop(unten + S(2));
        Closebutton2->SetVisible(true);
        unten = Closebutton2->Top() + Closebutton2->Height();
    }
    FooterPanel->SetHeight(std::max(footerpanelheight, unten + S(2)));
}
