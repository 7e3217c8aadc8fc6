// TDatenBrowCtrl, the base of the list controllers. A list controller binds one browse
// list to one table object: the window hosting the list routes the list's events (row
// text, header and footer, sort list, key range of a sort entry, quick-search key) to
// the controller's virtual operations, and the record operations call the controller
// before and after a change, an insertion, a deletion or a search so that the list
// finds its place again. The base answers every event with a neutral default;
// subclasses fill in the table-specific parts.
#pragma once

#include "browse/zvbrow.h"
#include "store/dbbase.h"

#include <cstdint>
#include <string>
#include <vector>

class TzvForm;

class TDatenBrowCtrl {
public:
    // Keeps list, table and window (none of them owned); Uebernahme is accepted and not
    // kept. The rows are painted by the owner: default drawing is switched off.
    TDatenBrowCtrl(TzvBrow* Brow, bool Uebernahme, TdbBase* dbFeld, TzvForm* SkalForm, enumLayoutBrow eLayoutBrow);
    TDatenBrowCtrl(const TDatenBrowCtrl&) = delete;
    TDatenBrowCtrl& operator=(const TDatenBrowCtrl&) = delete;
    virtual ~TDatenBrowCtrl();

    // ---- The list's events ----------------------------------------------------------------
    virtual void DoBrowBuildRow(RowRec& RR);
    virtual void DoBrowSetHeaderFooter();
    virtual void DoBrowInitSortList();
    // Key number and key range of sort entry i; the base sorts every entry by key 1.
    virtual int DoBrowSortList2Key(int i, TKeyStr& LKey, TKeyStr& HKey);
    virtual void Zeilendruck();
    // The quick-search text, upper-cased, as key.
    virtual TKeyStr DoBrowSuchFeld2KeyStr();
    virtual void DoBrowTextausZelle(zv::vcl::TComponent* sender, int ACol, int ARow, const std::string& Value);
    // Whether the cell may be edited in the list; the base allows none.
    virtual bool DoBrowTextSelectCell(zv::vcl::TComponent* sender, int ACol, int ARow, const std::string& Header);

    // ---- Around the record operations ---------------------------------------------------------
    // The current row's reference; false without a list or a readable row.
    virtual bool GetRef(std::int32_t& aref);
    // The references to delete as decimal texts: the marked rows (marks cleared after),
    // else the current row. False when there is none.
    virtual bool VorLoeschen(std::vector<std::string>& TS);
    virtual void NachLoeschen(bool ok);
    virtual bool VorAendern(std::int32_t& aref);
    virtual void NachAendern(bool ok, std::int32_t aref);
    virtual bool VorNeu();
    virtual void NachNeu(bool ok, std::int32_t aref);
    virtual bool VorSuche();
    virtual void NachSuche(bool ok, std::int32_t aref);
    virtual void SchreibeSpalten();

    // Rebuilds the sort list, keeps the chosen entry and sorts anew with a refresh.
    void UpdateBrow();

    TzvBrow* brow = nullptr;
    TzvForm* SkalForm = nullptr;
    enumLayoutBrow eLayoutBrow = eBrowListe;

protected:
    TdbBase* browdbFeld = nullptr;

private:
    void SammleRefs(std::vector<std::string>& TS);
    void StelleAufRef(bool ok, std::int32_t aref);
};
