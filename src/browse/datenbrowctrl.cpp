/*
 * Keeps a browse list and its table in step around record operations. The Vor methods run before
 * an operation and can refuse it or supply the references it works on, and the matching Nach
 * methods then move the list to the right row. Changes, insertions and searches share one exact
 * repositioning step, while a deletion needs its own because the row it stood on is gone. The list
 * pointer may be null, and the record hooks test for that before using it.
 */
#include "browse/datenbrowctrl.h"

#include "base/strings.h"
#include "browse/brow_hostops.h"
#include "store/sqlite_driver.h"
#include "store/treiber.h"

TDatenBrowCtrl::TDatenBrowCtrl(TzvBrow* Brow, bool /*Uebernahme*/, TdbBase* dbFeld, TzvForm* SkalForm_,
                               enumLayoutBrow eLayoutBrow_)
    : brow(Brow), SkalForm(SkalForm_), eLayoutBrow(eLayoutBrow_), browdbFeld(dbFeld) {
    if (brow) brow->GridSetDefaultdrawing(false);
}

TDatenBrowCtrl::~TDatenBrowCtrl() = default;

void TDatenBrowCtrl::DoBrowBuildRow(RowRec&) {}
void TDatenBrowCtrl::DoBrowSetHeaderFooter() {}
void TDatenBrowCtrl::DoBrowInitSortList() {}
// Returns key 1 and leaves both range keys as the caller passed them, so an override that wants a
// limited range has to fill them itself.
int TDatenBrowCtrl::DoBrowSortList2Key(int, TKeyStr&, TKeyStr&) { return 1; }
void TDatenBrowCtrl::Zeilendruck() {}

TKeyStr TDatenBrowCtrl::DoBrowSuchFeld2KeyStr() {
    const std::string text = brow && brow->SuchFeld ? brow->SuchFeld->Text() : std::string();
    return ToStrings::Str2KeyStr(ToStrings::AnsiUpperCase(text));
}

void TDatenBrowCtrl::DoBrowTextausZelle(zv::vcl::TComponent*, int, int, const std::string&) {}
bool TDatenBrowCtrl::DoBrowTextSelectCell(zv::vcl::TComponent*, int, int, const std::string&) { return false; }

bool TDatenBrowCtrl::GetRef(std::int32_t& aref) {
    if (!brow) return false;
    return browhost::GetRef(*brow, aref);
}

// Expects a non-null list, which VorLoeschen checks first. With rows marked but no table bound,
// nothing is added and VorLoeschen then returns false.
void TDatenBrowCtrl::SammleRefs(std::vector<std::string>& TS) {
    const bool markiert = browhost::FuerMarkierte(*brow, [&] {
        if (browdbFeld) TS.push_back(std::to_string(browdbFeld->getWorkRefNr()));
    });
    if (!markiert) TS.push_back(std::to_string(brow->GetCurrentDatRef()));
}

bool TDatenBrowCtrl::VorLoeschen(std::vector<std::string>& TS) {
    if (!brow || !brow->iAktueller()) return false;
    SammleRefs(TS);
    return !TS.empty();
}

void TDatenBrowCtrl::NachLoeschen(bool ok) {
    if (!ok || !brow) return;
    if (brow->getBrowGridTyp() == eGridDB_) {
        browhost::refresh_Position2(*brow);
        return;
    }
    // The key and reference of the deleted row tell whether a row follows it; when the
    // last row was deleted the list stands on the new last row rather than starting over.
    TdbTreiber* tr = brow->PBrowser ? brow->PBrowser->UsedDriver : nullptr;
    // Key and reference have to be read before lwLineDown moves the list off the deleted row.
    // Without a driver, a following row is assumed.
    std::string key = brow->GetCurrentKeyStr();
    int ref = brow->GetCurrentDatRef();
    const bool nachfolger = !tr || tr->trNextKey(static_cast<std::uint8_t>(brow->GetCurrentKeyNr()), ref, key);
    browhost::lwLineDown(*brow);
    // Only the SQLite driver has the flag; a list over an old ISAM table has nothing to
    // clear and is repositioned all the same.
    if (tr && tr->SqLiteTreiber) tr->SqLiteTreiber->Locatestattselect = false;
    // The reference is read afresh here because lwLineDown has moved the list; the local ref
    // belongs to the deleted row.
    if (nachfolger) brow->SetAndUpdateBrowser(brow->GetCurrentDatRef(), eBrowRefNaechste, true);
    else brow->LastPage();
}

bool TDatenBrowCtrl::VorAendern(std::int32_t& aref) {
    if (!brow) return false;
    return browhost::GetRef(*brow, aref);
}

void TDatenBrowCtrl::StelleAufRef(bool ok, std::int32_t aref) {
    if (ok && brow) brow->SetAndUpdateBrowser(aref, eBrowRefExakt, true);
}

void TDatenBrowCtrl::NachAendern(bool ok, std::int32_t aref) { StelleAufRef(ok, aref); }
bool TDatenBrowCtrl::VorNeu() { return true; }
void TDatenBrowCtrl::NachNeu(bool ok, std::int32_t aref) { StelleAufRef(ok, aref); }
bool TDatenBrowCtrl::VorSuche() { return true; }
void TDatenBrowCtrl::NachSuche(bool ok, std::int32_t aref) { StelleAufRef(ok, aref); }

void TDatenBrowCtrl::SchreibeSpalten() {
    if (brow) browhost::speicher_in_registry(*brow);
}

void TDatenBrowCtrl::UpdateBrow() {
    if (!brow) return;
    // The index is saved first because InitSortList rebuilds the entries. It is a position and not
    // a name, so index 2 selects whatever entry is third after the rebuild.
    const int index = brow->SortlistItemIndex();
    brow->InitSortList();
    brow->SetSortlistItemIndex(index);
    brow->Wechsle_Sortierung(true);
}
