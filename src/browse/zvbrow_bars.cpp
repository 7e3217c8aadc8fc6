// The browse list's footer bar: the layout pass that fits sort selector, quick-search
// field with its boxes, view button, navigation tool bar and close button to the bar's
// width, and the sort and view lists (combo boxes in the classic look, buttons with
// radio-item popups in the new look).
#include "browse/zvbrow.h"

#include "base/globals.h"
#include "base/strings.h"
#include "base/texttable.h"
#include "kit/base_window.h"
#include "kit/look.h"
#include "store/setups.h"

#include <algorithm>
#include <cmath>

using namespace zv::vcl;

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

void tickeNur(TPopupMenu* m, int i) {
    for (int k = 0; k < m->Items()->Count(); ++k) m->Items()->Items(k)->Checked = k == i;
}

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
    SetSortlistVisible(n > 1);
    SetSortlistEnabled(n > 1);
    if (n == 1) SetSortlistItemIndex(0);
    AnpassungPanels();
}

void TzvBrow::InitAnsicht() {
    if (OnInitAnsicht) OnInitAnsicht();
    SetAnsichtVisible(AnsichtItemsCount() > 1);
    AnpassungPanels();
}

int TzvBrow::SortList2Key(int i, TKeyStr& LKey_, TKeyStr& HKey_) {
    LKey_ = TKeyStr{};
    HKey_ = TKeyStr{};
    return OnSortList2Key ? OnSortList2Key(i, LKey_, HKey_) : 0;
}

void TzvBrow::Sortlistitemsclear() {
    if (_SortList) _SortList->Items().Clear();
    if (SortlistMenu)
        for (int k = SortlistMenu->Items()->Count() - 1; k >= 0; --k) delete SortlistMenu->Items()->Items(k);
}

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

int TzvBrow::SortlistItemIndex() const {
    if (SortlistMenu) return getickt(SortlistMenu);
    return _SortList ? _SortList->ItemIndex() : 0;
}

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

int TzvBrow::GetCol2KeyVis(int ACol) {
    const int FC = BrowStringGridCtrl->BrowGridIsam ? BrowStringGridCtrl->BrowGridIsam->FixedCols() : 0;
    const int c = ACol - FC;
    if (brLayout != ebrLayoutLang || c < 0 || c >= static_cast<int>(brCol2Key.size()) ||
        brCol2Key[static_cast<std::size_t>(c)] == 0)
        return -1;
    const int key = brCol2Key[static_cast<std::size_t>(c)];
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

bool TzvBrow::GetCol2CurKeyVis(int ACol) {
    const int FC = BrowStringGridCtrl->BrowGridIsam ? BrowStringGridCtrl->BrowGridIsam->FixedCols() : 0;
    const int c = ACol - FC;
    if (brLayout != ebrLayoutLang || SortListItemsCount() == 0 || !PBrowser || c < 0 ||
        c >= static_cast<int>(brCol2Key.size()))
        return false;
    const int key = brCol2Key[static_cast<std::size_t>(c)];
    return key != 0 && key == PBrowser->KeyNr;
}

// ---- Layout pass --------------------------------------------------------------------------------------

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
        passe(cSuchfeldSQL, true);
        passe(cSuchfeldJahr, true);
        passe(SortLabel, false);
        passe(SuchFeld, false);
    }
    footerpanelheight = S(4) + _SortList->Height();

    const int breite = FooterPanel->ClientWidth();
    const int tbW = ToolbarHR->Width(), tbH = ToolbarHR->Height();
    const int picW = ImageSchnellsuche->Width();
    int barH = footerpanelheight;
    bool mitToolbar = true;
    // Lines below the first one that the narrow layouts add.
    int sucheTop = 0;

    if (SortListNeu) {
        // ---- New look: sort button with picture and label, search field, view button.
        ToolbarHR->SetLeft(breite - tbW - S(7));
        ToolbarHR->SetTop(S(2) + footerpanelobrand);
        ToolbarHR->SetVisible(true);
        int suchW = S(100);
        if (!SortLabel) return;
        ImageSchnellsuche->SetVisible(true);
        const bool mehrere = SortListItemsCount() > 1;
        ImageSortierung->SetVisible(mehrere);
        SortLabel->SetVisible(mehrere);
        int bildLeft = S(5);
        int labelLeft = S(10) + bildLeft + ImageSortierung->Width();
        int basis = labelLeft + SortLabel->Width();
        const int knopfW = SortListNeu->Visible() ? SortListNeu->Width() : 0;
        int suchBildLeft = 0, suchLeft = 0;
        if (mehrere) {
            suchBildLeft = S(10) + basis + knopfW;
            suchLeft = S(5) + suchBildLeft + picW;
            const int raum = breite - tbW - S(20);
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
                    if (suchLeft + suchW > raum) mitToolbar = false;
                } else {
                    suchW = raum - suchLeft;
                }
            }
        } else {
            suchBildLeft = S(5);
            suchLeft = S(10) + S(5) + picW;
        }
        ToolbarHR->SetVisible(mitToolbar);
        // Still too wide for the bar: the search field goes to a line of its own.
        if (suchLeft + suchW > breite - S(2)) {
            ImageSchnellsuche->SetVisible(false);
            suchLeft = S(5);
            suchW = std::min(suchW, std::max(breite - S(10), S(20)));
            sucheTop = barH;
            barH += _SortList->Height() + S(2);
        }
        ImageSortierung->SetLeft(bildLeft);
        ImageSortierung->SetVisible(ImageSortierung->Visible() && SortListNeu->Visible());
        SortLabel->SetLeft(labelLeft);
        SortLabel->SetVisible(SortLabel->Visible() && SortListNeu->Visible());
        SortListNeu->SetLeft(S(2) + basis);
        ImageSchnellsuche->SetLeft(suchBildLeft);
        ImageSchnellsuche->SetVisible(ImageSchnellsuche->Visible() && SuchFeld->Visible());
        SuchFeld->SetLeft(suchLeft);
        FooterPanel->SetHeight(barH);
        const int zeile1 = footerpanelheight;
        SortListNeu->SetTop(footerpanelobrand + 2 - S(1));
        for (TControl* k : {static_cast<TControl*>(ImageSortierung), static_cast<TControl*>(SortLabel),
                            static_cast<TControl*>(SortListNeu), static_cast<TControl*>(SuchFeld),
                            static_cast<TControl*>(ImageSchnellsuche)})
            k->SetTop(std::max((zeile1 - k->Height()) / 2, 0));
        if (sucheTop > 0) SuchFeld->SetTop(sucheTop + std::max((barH - sucheTop - SuchFeld->Height()) / 2, 0));
        SuchFeld->SetWidth(suchW);
        EditButton->SetLeft(ToolbarHR->Left() - EditButton->Width() - S(10));
        EditButton->SetTop(ToolbarHR->Top() - S(2));
        EditButton->SetVisible(static_cast<bool>(OnBrowTextausZelle));
        cSuchfeldSQL->SetLeft(rechts(SuchFeld) + S(4));
        cSuchfeldSQL->SetTop(SuchFeld->Top() + S(4));
        if (!SuchFeld->Visible()) cSuchfeldSQL->SetVisible(false);
        if (cSuchfeldJahrVisible) {
            cSuchfeldJahr->SetLeft(rechts(cSuchfeldSQL) + S(2));
            cSuchfeldJahr->SetTop(SuchFeld->Top());
            cSuchfeldJahr->SetVisible(true);
        } else {
            cSuchfeldJahr->SetVisible(false);
        }
        if (AnsichtNeu) {
            const TControl* vor = cSuchfeldJahr->Visible() ? static_cast<TControl*>(cSuchfeldJahr)
                                  : cSuchfeldSQL->Visible() ? static_cast<TControl*>(cSuchfeldSQL)
                                                            : static_cast<TControl*>(SuchFeld);
            AnsichtNeu->SetLeft(S(10) + rechts(vor));
            AnsichtNeu->SetTop(SortListNeu->Top());
            AnsichtNeu->SetHeight(SortListNeu->Height());
        }
    } else {
        // ---- Classic look: label, sort combo box, search picture and field.
        ToolbarHR->SetLeft(breite - tbW - S(4));
        ToolbarHR->SetTop(S(2));
        ToolbarHR->SetVisible(true);
        int sortTop = S(2);
        sucheTop = S(2);
        const int frei = breite - tbW;
        const int sortW = frei > S(220) ? S(100) : frei > S(200) ? S(80) : S(75);
        const int suchW = frei > S(220) ? S(100) : frei > S(200) ? S(100) : S(60);
        int comboLeft = S(2);
        auto suchLinks = [&] { return S(8) + comboLeft + sortW + picW; };
        if (SortLabel && _SortList->Visible()) {
            SortLabel->SetVisible(true);
            comboLeft = rechts(SortLabel) + S(9);
            _SortList->SetStyle(TComboBoxStyle::csDropDownList);
            if (breite < suchLinks() + suchW + tbW) {
                comboLeft = S(2);
                SortLabel->SetVisible(false);
                _SortList->SetStyle(TComboBoxStyle::csDropDown);
                _SortList->SetText(TextUebersetzen("Sortierung"));
            }
        }
        if (SortLabel) {
            if (!_SortList->Visible()) SortLabel->SetVisible(false);
            SortLabel->SetEnabled(_SortList->Enabled());
        }
        int suchLeft = suchLinks();
        bool suchUnter = false;
        if (breite < suchLeft + suchW + tbW) {
            // The tool bar takes a line of its own above the others.
            barH += S(2) + tbH;
            sucheTop += S(2) + tbH;
            sortTop = sucheTop;
            ToolbarHR->SetLeft((breite - tbW) / 2);
        }
        if (breite < suchLeft + suchW) {
            // The search field goes below the sort box.
            suchLeft = comboLeft;
            barH += S(2) + SuchFeld->Height();
            sortTop += S(2) + SuchFeld->Height();
            suchUnter = true;
            std::swap(sortTop, sucheTop);
        }
        ImageSchnellsuche->SetLeft(S(5) + comboLeft + sortW);
        ImageSchnellsuche->SetTop(sucheTop + S(3));
        // The picture beside the field when the field left the sort box's line.
        if (suchUnter) ImageSchnellsuche->SetLeft(suchLeft + suchW + S(5));
        ImageSchnellsuche->SetVisible(rechts(ImageSchnellsuche) <= breite);
        FooterPanel->SetHeight(barH);
        _SortList->SetWidth(sortW);
        SuchFeld->SetWidth(suchW);
        _SortList->SetLeft(comboLeft);
        _SortList->SetTop(sortTop);
        if (SortLabel) SortLabel->SetTop(sortTop + S(3));
        SuchFeld->SetTop(sucheTop);
        SuchFeld->SetLeft(suchLeft);
        EditButton->SetLeft(ToolbarHR->Left() - EditButton->Width() - S(10));
        EditButton->SetVisible(static_cast<bool>(OnBrowTextausZelle));
        // The "Zeile" box after the search field while it fits before the tool bar.
        const int nachSuche = suchUnter && ImageSchnellsuche->Visible() ? rechts(ImageSchnellsuche) : rechts(SuchFeld);
        cSuchfeldSQL->SetLeft(nachSuche + S(4));
        cSuchfeldSQL->SetTop(SuchFeld->Top() + S(4));
        const int grenze = ToolbarHR->Visible() && ToolbarHR->Top() + tbH > SuchFeld->Top() ? ToolbarHR->Left() : breite;
        if (!SuchFeld->Visible() || rechts(cSuchfeldSQL) > grenze) cSuchfeldSQL->SetVisible(false);
        else cSuchfeldSQL->SetVisible(brLayout != ebrLayoutKurz && brLayout != ebrLayoutIcons);
        cSuchfeldJahr->SetVisible(false);
    }

    // ---- Both looks: close buttons; a narrow bar trades the tool bar for a second close
    // button under the search field.
    Closebutton->SetLeft(CaptionPanel->Width() - Closebutton->Width());
    Closebutton2->SetVisible(false);
    if (breite < S(200) && Closebutton2) {
        ToolbarHR->SetVisible(false);
        EditButton->SetVisible(false);
        const int zeile = S(2);
        if (!SortListNeu) {
            _SortList->SetTop(zeile);
            if (SortLabel) SortLabel->SetTop(zeile + S(3));
            SuchFeld->SetLeft(_SortList->Left());
            SuchFeld->SetTop(_SortList->Visible() ? zeile + _SortList->Height() + S(2) : zeile);
            ImageSchnellsuche->SetTop(SuchFeld->Top() + S(3));
            ImageSchnellsuche->SetLeft(rechts(SuchFeld) + S(5));
            ImageSchnellsuche->SetVisible(rechts(ImageSchnellsuche) <= breite);
            cSuchfeldSQL->SetVisible(false);
        }
        Closebutton2->SetLeft(SuchFeld->Left());
        Closebutton2->SetWidth(SuchFeld->Width());
        Closebutton2->SetTop(SuchFeld->Top() + SuchFeld->Height() + S(2));
        Closebutton2->SetVisible(true);
        FooterPanel->SetHeight(std::max(FooterPanel->Height(), Closebutton2->Top() + Closebutton2->Height() + S(2)));
    }
}
