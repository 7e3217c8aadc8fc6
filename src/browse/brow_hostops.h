// The operations of the browse list that list controllers and list windows call on their
// list: the reference of the current row, a row down, a redraw, the lock after a pick,
// the database grid's re-read, the popup menu of the grids, recording the column layout, and the walk over the
// marked rows. Each one calls the list's own operation of that name when the list has
// it and otherwise does the same with what the list offers (no marking: no marked rows).
#pragma once

#include "browse/zvbrow.h"
#include "store/treiber.h"

#include <cstdint>

namespace browhost {

// The reference of the current row: false (refnr 0) when the row cannot be read or the
// list has no table driver.
template <class L = TzvBrow>
bool GetRef(L& b, std::int32_t& refnr) {
    if constexpr (requires { b.GetRef(refnr); }) {
        return b.GetRef(refnr);
    } else {
        refnr = 0;
        if (!b.iAktueller() || !b.PBrowser || !b.PBrowser->UsedDriver) return false;
        refnr = b.getBrowGridTyp() == eGridDB_ ? b.GetCurrentDatRef() : b.PBrowser->UsedDriver->trGetWorkRefNr();
        return true;
    }
}

// One row down through the grid in use; nothing during in-list editing.
template <class L = TzvBrow>
void lwLineDown(L& b) {
    if constexpr (requires { b.lwLineDown(); }) {
        b.lwLineDown();
    } else {
        if (b.EditorModus()) return;
        if (b.getBrowGridTyp() == eGridDB_) b.BrowDBGridCtrl->Linedown();
        else b.BrowStringGridCtrl->Linedown();
    }
}

// Redraws the rows on screen.
template <class L = TzvBrow>
void RefreshBrow(L& b) {
    if constexpr (requires { b.RefreshBrow(); }) b.RefreshBrow();
    else b.UpdateBrowserScreen();
}

// The database grid re-reads its rows keeping the record it stands on.
template <class L = TzvBrow>
void refresh_Position2(L& b) {
    if constexpr (requires { b.BrowDBGridCtrl->refresh_Position2(); }) b.BrowDBGridCtrl->refresh_Position2();
}

// Locks the list against mouse presses after a record was taken over.
template <class L = TzvBrow>
void SperreNachUebernahme(L& b) {
    if constexpr (requires { b.SperreNachUebernahme(); }) {
        b.SperreNachUebernahme();
    } else if (b.PBrowser) {
        b.PBrowser->SperreNachUebernahme = true;
    }
}

// The popup menu a right click on a row opens.
template <class L = TzvBrow>
void GridSetPopupMenue(L& b, zv::vcl::TPopupMenu* m) {
    if constexpr (requires { b.GridSetPopupMenue(m); }) b.GridSetPopupMenue(m);
    else b.brRowMenue = m;
}

// Records the column layout of the list.
template <class L = TzvBrow>
void speicher_in_registry(L& b) {
    if constexpr (requires { b.speicher_in_registry(); }) b.speicher_in_registry();
}

// Calls tu() with the list's table object on each marked row that can still be loaded,
// then clears every mark; false (and nothing called) when no row is marked.
template <class L = TzvBrow, class F>
bool FuerMarkierte(L& b, F&& tu) {
    if constexpr (requires {
                      b.internselect_erste();
                      b.internselect_naechste();
                      b.internselect_getDBFeld();
                  }) {
        if (!b.internselect_markiert()) return false;
        for (bool da = b.internselect_erste(); da; da = b.internselect_naechste())
            if (b.internselect_getDBFeld()) tu();
        b.internselect_LoescheAlleMarker();
        return true;
    } else {
        (void)tu;
        return false;
    }
}

} // namespace browhost
