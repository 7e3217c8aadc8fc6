/*
 * Takes the grid that fits the browse type, has the engine name the column's longest values and
 * keeps the widest as drawn; without a grid or values the answer is 0.
 */
#include "app/loglist_widths.h"

#include "app/contestlogctrl.h"
#include "browse/brow_dbgrid.h"
#include "browse/zvbrow.h"

#include <algorithm>

using namespace zv::vcl;

int LogSpalteMindestBreite(const TContestLogCtrl& ctrl, TzvBrow& brow, int i) {
    const bool sql = brow.getBrowGridTyp() == eGridDB_;
    TStringGrid* g = nullptr;
    if (sql) g = brow.BrowDBGridCtrl ? brow.BrowDBGridCtrl->BrowGridDB : nullptr;
    else g = brow.BrowStringGridCtrl ? brow.BrowStringGridCtrl->BrowGridIsam : nullptr;
    if (!g) return 0;
    const std::vector<std::string> werte = ctrl.LaengsteSpaltenWerte(i, sql);
    if (werte.empty()) return 0;
    TCanvas& cv = g->Canvas();
    // Text width depends on the canvas font, so the grid's font is set for measuring and the old
    // one restored.
    const TFont alt = cv.Font;
    cv.Font = g->Font();
    int breite = 0;
    for (const std::string& w : werte) breite = std::max(breite, cv.TextWidth(w));
    cv.Font = alt;
    // A cell's text starts 2 pixels in and is cut 2 pixels before the cell's right edge.
    return breite + 5;
}
