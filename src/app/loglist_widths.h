// The narrowest widths of the log list's columns, for the log window's own list and the
// QSO list window alike: the longest values of each column (the engine's
// LaengsteSpaltenWerte) measured in the font of the list's grid in use.
#pragma once

class TContestLogCtrl;
class TzvBrow;

// The narrowest width in pixels column i (1-based) of brow opens at; 0 for no limit.
int LogSpalteMindestBreite(const TContestLogCtrl& ctrl, TzvBrow& brow, int i);
