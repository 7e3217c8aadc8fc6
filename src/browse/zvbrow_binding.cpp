// The browse list's binding to a table and its paging: InitBrowser, the key number and
// key range, positioning on a record, header and footer, and the page moves, each
// forwarded to the grid driver in use.
#include "browse/zvbrow.h"

#include "base/globals.h"
#include "base/strings.h"
#include "base/texttable.h"
#include "store/treiber.h"

using namespace zv::vcl;

// Binds the browse list to a table and passes paging, positioning and header changes on to the
// string grid or the DB grid. The grid is not stored but derived anew from driver type, layout and
// editor mode, so a change of any of these redirects the next call. InitBrowser sets the driver
// type first, builds PBrowser next and then fills grid, sort list and view list; other code can
// reach PBrowser without a table through ConnectLowBrowser. Several accessors quietly do nothing,
// or return 0 or an empty key, until CanCallLowBrowser holds.
enumBrowGridTyp TzvBrow::getBrowGridTyp() const {
    if (BrowTreiberTyp == eTreiberIsam || brLayout == ebrLayoutKurz || brLayout == ebrLayoutIcons ||
        BrowStringGridCtrl->GetEditorModus() || forceeditormodus)
        return eGridString_;
    return eGridDB_;
}

// Shows one grid and hides the other. It depends on BrowTreiberTyp, so InitBrowser calls it only
// after the driver type is known.
void TzvBrow::zeigeGrids() {
    const bool string = getBrowGridTyp() == eGridString_;
    if (TzvMouseGrid* g = BrowStringGridCtrl->BrowGridIsam) g->SetVisible(string);
    if (BrowDBGridCtrl) BrowDBGridCtrl->ZeigeGrid(!string);
}

bool TzvBrow::CanCallLowBrowser() { return PBrowser && lwFInitDone && TdbTreiber::trBereit(); }

bool TzvBrow::InitBrowser(int browID, TdbBase* idbFeld, std::uint16_t iStKey, void* /*iBrWorkP*/, bool iVarRec,
                          const TKeyStr& iLowKey_, const TKeyStr& iHighkey_, TzvForm* SkalForm_,
                          enumLayoutBrow eLayoutBrow_, bool reinitfields) {
    eLayoutBrow = eLayoutBrow_;
    inInitBrowser = true;
    BrowID = browID;
    SkalForm = SkalForm_;
    // Both flags fall on every way out, exceptions included. StartOhneAktualisierung therefore
    // holds for a single InitBrowser and has to be set again before the next one.
    struct Ende {
        TzvBrow* l;
        ~Ende() {
            l->inInitBrowser = false;
            l->StartOhneAktualisierung = false;
        }
    } ende{this};
    // Names the step in progress and goes into the error message, so it has to be set before the
    // step's work begins. A new step needs its own text here or its failure is reported under the
    // previous one.
    std::string schritt;
    auto fehler = [&schritt]() {
        return EConstructorInvalid(TextUebersetzen("Fehler beim Erstellen der Liste!") + " (" + schritt + ")");
    };
    try {
        // Without a table in the call, the one bound earlier is used again. If there is none
        // either, the driver type stays as it was and the check of dbFeld below ends the binding.
        if (idbFeld) {
            BrowTreiberTyp = idbFeld->getTreiberTyp();
            dbFeld = idbFeld;
        } else if (dbFeld) {
            BrowTreiberTyp = dbFeld->getTreiberTyp();
        }
        lese_aus_registry();
        zeigeGrids();

        schritt = "FNr 1";
        if (!Init_brDats()) {
            Entf_brDats();
            throw fehler();
        }
        schritt = "FNr 2";
        if (!dbFeld || !dbFeld->getDB()) {
            Entf_brDats();
            throw fehler();
        }
        schritt = "FNr 4";
        try {
            // The old browser goes before the new one is built. If the constructor throws,
            // PBrowser is empty and CanCallLowBrowser answers false, so nothing works on the
            // previous table's browser.
            PBrowser.reset();
            PBrowser = std::make_unique<TKBrowser>(dbFeld->getDB(), 1, 250, iStKey, iLowKey_, iHighkey_, false,
                                                   nullptr, iVarRec);
            if (BrowTreiberTyp == eTreiberSQLite) BrowDBGridCtrl->InitDataSource(reinitfields);
        } catch (...) {
            Entf_brDats();
            throw;
        }
        GridSetFontSettingsX("", 0, TFontStyles{});
        schritt = "FNr 6";
        // Only the first binding takes this extra Reinit. The flag is raised before it, because
        // CanCallLowBrowser would refuse calls made from within.
        if (!lwFInitDone) {
            lwFInitDone = true;
            Reinit();
        }
        schritt = "FNr 7";
        CloseFrage = false;
        Reinit();
        schritt = "FNr 8";
        if (TzvMouseGrid* g = BrowStringGridCtrl->BrowGridIsam)
            g->SetRowCount(BrowStringGridCtrl->_lwFullPage + g->FixedRows() + 1);
        schritt = "FNr 9";
        Reinit();
        schritt = "FNr 10";
        SchreibeSeite();
        schritt = "FNr 11";
        // Has to come before the lock below, since SetHeaderFooter returns at once while
        // sperreheaderfooter is set and the header would not be written.
        Wechsle_Sortierung(!StartOhneAktualisierung);
        schritt = "FNr 12";
        // A sort list handler that calls SetHeaderFooter has no effect during this step. The lock
        // is released on both ways out; left set, it would block later header changes for good.
        sperreheaderfooter = true;
        try {
            InitSortList();
        } catch (...) {
            sperreheaderfooter = false;
            throw;
        }
        sperreheaderfooter = false;
        schritt = "FNr 13";
        InitAnsicht();
        const int ansichten = _ansicht->Items().Count();
        _ansicht->SetEnabled(ansichten >= 2);
        if (ansichten == 1) SetAnsichtItemIndex(0);
        schritt = "FNr 14";
        Suchfelddontchange = true;
        SuchFeld->SetText("");
        Suchfelddontchange = false;
        schritt = "FNr 15";
        SetSortlistItemIndex(-1);
        schritt = "FNr 16";
        // Comes after the index is cleared, as changing a combo box's index replaces its text.
        // getSortListCaption recognises this word as "nothing chosen".
        _SortList->SetText(TextUebersetzen("Sortierung"));
        schritt = "FNr 17";
        const enumBrowGridTyp typ = getBrowGridTyp();
        // The list colours of the settings; the DB grid's only while it is the one in use.
        auto listenFarben = [](TStringGrid& g) {
            g.SetColor(static_cast<TColor>(GlobListenColor2));
            TFont f = g.Font();
            f.Color = static_cast<TColor>(GlobListenSchriftColor);
            g.SetFont(f);
            g.Canvas().Font.Color = f.Color;
        };
        if (TzvMouseGrid* g = BrowStringGridCtrl->BrowGridIsam) listenFarben(*g);
        if (typ == eGridDB_)
            if (TzvMouseDBGrid* dg = dbGrid()) listenFarben(*dg);
        ZiehenAnmelden();
        VertScrollBar_->SetVisible(typ != eGridListView_);
        HorizScrollBar_->SetVisible(typ == eGridString_);
        BrowStringGridCtrl->UpdateVertScrollBar();
        BrowStringGridCtrl->UpdateHorizScrollbar();
    } catch (const EConstructorInvalid& e) {
        // The first two steps throw the finished message themselves, so it passes unchanged. Any
        // other exception is replaced by the list's own message with the step's name, and its
        // original text is not carried along.
        if (schritt == "FNr 1" || schritt == "FNr 2") throw;
        throw fehler();
    } catch (...) {
        throw fehler();
    }
    return true;
}

// Takes over ownership of a ready-made browser; a null one is refused and the present one stays.
// Table and driver type are not touched, so the grid is still chosen by what was set before.
bool TzvBrow::ConnectLowBrowser(std::unique_ptr<TKBrowser> ABrowser, const std::string& AHeader,
                                const std::string& AFooter) {
    if (!ABrowser) return false;
    PBrowser = std::move(ABrowser);
    lwHeader = AHeader;
    lwFooter = AFooter;
    lwFInitDone = true;
    Reinit();
    return true;
}

void TzvBrow::Reinit() {
    if (stringGridInUse()) BrowStringGridCtrl->Reinit();
    else BrowDBGridCtrl->Reinit();
}

std::uint16_t TzvBrow::GetCurrentKeyNr() { return PBrowser ? PBrowser->KeyNr : 0; }

// Changes the number only. The rows on screen stay until the list is positioned or drawn again;
// SetLowHighKey does the same with the key range.
void TzvBrow::SetKeyNr(std::uint16_t Value) {
    if (CanCallLowBrowser()) PBrowser->KeyNr = Value;
}

void TzvBrow::SetLowHighKey(const TKeyStr& ALowKey_, const TKeyStr& AHighKey_) {
    if (!CanCallLowBrowser()) return;
    PBrowser->LowKey_ = ALowKey_;
    PBrowser->HighKey_ = AHighKey_;
}

GenKeyStr TzvBrow::GetCurrentKeyStr() { return CanCallLowBrowser() ? PBrowser->GetCurrentKeyStr() : GenKeyStr(); }

std::int32_t TzvBrow::GetCurrentDatRef() {
    if (!CanCallLowBrowser()) return 0;
    if (!stringGridInUse()) return BrowDBGridCtrl->GetCurrentDatRef();
    return PBrowser->GetCurrentDatRef_();
}

int TzvBrow::GetCurrentRec() {
    if (getBrowGridTyp() == eGridDB_) return BrowDBGridCtrl->GetCurrentRec();
    return BrowStringGridCtrl->GetCurrentRec();
}

// Does nothing while the DB grid is in use.
void TzvBrow::UpdateBrowserScreen() {
    if (stringGridInUse()) BrowStringGridCtrl->UpdateBrowserScreen();
}

void TzvBrow::SetAndUpdateBrowser(std::int32_t NewRef, enumBrowRefMode RefMode, bool updateerzwingen) {
    if (!PBrowser || !PBrowser->UsedDriver) return;
    // Without a record the list goes to the end the mode names, its last or its first row,
    // as the SQL grid does: the key of whatever record the table handle holds (after a
    // deletion, the entry's own record) would put the string grid anywhere.
    if (NewRef == 0 && (RefMode == eBrowRefLetzte || RefMode == eBrowRefErste) && stringGridInUse()) {
        BrowStringGridCtrl->SetAndUpdateBrowserAmEnde(RefMode == eBrowRefLetzte);
        return;
    }
    TdbTreiber* h = PBrowser->UsedDriver;
    std::string key;
    // A positive reference is looked up and the key built from the record found; if it is not
    // found the key stays empty, but the reference is still passed on. 0 takes the key of the
    // record the table handle holds, and a negative reference goes on as 0 with an empty key.
    if (NewRef > 0) {
        if (h->trFindByRef(NewRef)) key = h->trBuildkeywithnumber(static_cast<std::uint8_t>(PBrowser->KeyNr));
    } else if (NewRef == 0) {
        key = h->trBuildkeywithnumber(static_cast<std::uint8_t>(PBrowser->KeyNr));
    }
    if (key.size() > kGenKeyLaenge) key.resize(kGenKeyLaenge);
    SetAndUpdateBrowserEx(key, NewRef > 0 ? NewRef : 0, RefMode, updateerzwingen);
}

void TzvBrow::SetAndUpdateBrowserEx(const std::string& NewKeyStr, std::int32_t NewRef, enumBrowRefMode RefMode,
                                    bool updateerzwingen) {
    if (getBrowGridTyp() == eGridDB_) {
        BrowDBGridCtrl->SetAndUpdateBrowserEx(ToStrings::Str2KeyStr(NewKeyStr), NewRef, RefMode, updateerzwingen);
        return;
    }
    // The string grid goes by key and reference alone; the mode and the forced update matter only
    // to the DB grid.
    BrowStringGridCtrl->SetAndUpdateBrowserEx(NewKeyStr, NewRef);
}

void TzvBrow::SetHeaderFooter(const std::string& AHeader, const std::string& AFooter, const TCol2key& col2key,
                              const TbrFormat& brFormat_, const std::string& sFelder) {
    if (sperreheaderfooter) return;
    SetHeaderFooterPrim(AHeader, AFooter, true, col2key, brFormat_, sFelder, false,
                        !keineAktualisierung_bei_wechslesortierung);
    bool refit = false;
    if (PBrowser && PBrowser->UsedDriver) {
        // Has to be read before Reinit, which may change the page size. Going from 20 rows to 18
        // shrinks the browser's page to 18; an equal or larger size goes through HExpandPage.
        const std::uint16_t vorher = BrowStringGridCtrl->_lwFullPage;
        Reinit();
        if (stringGridInUse()) {
            const std::uint16_t neu = BrowStringGridCtrl->_lwFullPage;
            if (neu < vorher) PBrowser->HShrinkPage(BrowStringGridCtrl.get(), neu);
            else PBrowser->HExpandPage(BrowStringGridCtrl.get(), neu);
            refit = true;
        }
    }
    // After a refit on SQLite the page is only written out again; otherwise the screen is updated
    // from the browser.
    if (!(refit && BrowTreiberTyp == eTreiberSQLite)) UpdateBrowserScreen();
    else SchreibeSeite();
}

void TzvBrow::SetHeaderFooterPrim(const std::string& AHeader, const std::string& AFooter, bool Start,
                                  const TCol2key& col2key, const TbrFormat& brFormat_, const std::string& sFelder,
                                  bool updateerzwingen, bool aktualisierebrowser) {
    if (getBrowGridTyp() == eGridDB_)
        BrowDBGridCtrl->SetHeaderFooterPrim(AHeader, AFooter, Start, col2key, brFormat_, sFelder, updateerzwingen,
                                            aktualisierebrowser);
    else
        BrowStringGridCtrl->SetHeaderFooterPrim(AHeader, AFooter, Start, col2key, brFormat_, sFelder);
}

// The wish is handed over through a member because the handler takes no arguments: a
// SetHeaderFooter called from within it reads the flag. Outside this call the flag is down, so a
// direct SetHeaderFooter refreshes the list.
void TzvBrow::Wechsle_Sortierung(bool aktualisierebrowser) {
    keineAktualisierung_bei_wechslesortierung = !aktualisierebrowser;
    if (OnSetHeaderFooter) OnSetHeaderFooter();
    keineAktualisierung_bei_wechslesortierung = false;
}

// All page moves are ignored in editor mode, so the list does not scroll away from under the entry
// being edited.
void TzvBrow::FirstPage() {
    if (EditorModus()) return;
    if (!stringGridInUse()) BrowDBGridCtrl->FirstPage();
    else BrowStringGridCtrl->FirstPage();
}

void TzvBrow::LastPage() {
    if (EditorModus()) return;
    if (!stringGridInUse()) BrowDBGridCtrl->LastPage();
    else BrowStringGridCtrl->LastPage();
}

void TzvBrow::PageDown() {
    if (EditorModus()) return;
    if (!stringGridInUse()) BrowDBGridCtrl->PageDown();
    else BrowStringGridCtrl->PageDown();
}

void TzvBrow::PageUp() {
    if (EditorModus()) return;
    if (!stringGridInUse()) BrowDBGridCtrl->PageUp();
    else BrowStringGridCtrl->PageUp();
}

bool TzvBrow::iProcessPostCommand(TShiftState BS, std::uint16_t BK, bool Status) {
    switch (getBrowGridTyp()) {
    case eGridString_: return BrowStringGridCtrl->iProcessPostCommand(BS, BK, Status);
    case eGridDB_: return BrowDBGridCtrl->iProcessPostCommand(BS, BK, Status);
    // Only a grid type that getBrowGridTyp does not return at present would come here; false
    // reports the key as not handled.
    default: return false;
    }
}
