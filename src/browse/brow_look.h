// ToLayoutBrow: the look painter's part for the browse list. BrowserVo4 gives a bound
// list the foot of the newer look once: the sort combo box gives way to a button with a
// popup of the sort orders, a second button opens the views, the sort and search
// pictures of the new look are loaded, both grids are drawn in the program's colours and
// the foot is laid out in design units; afterwards the list's own layout pass keeps the
// foot fitted to its width. The popup items are drawn through the list's menu drawing.
#pragma once

class TzvBrow;

class ToLayoutBrow {
public:
    // The new foot; the sort entry of the list's current key is selected.
    static void BrowserVo4(TzvBrow* brow);
    // The new foot without selecting an entry; the grid font is set from the settings.
    static void BrowserVo4ohneKey(TzvBrow* brow);
    // The list's default row height from the height of "X" (mitRow); the DB grid's
    // column fonts follow the DB grid's own once it exists.
    static void ResetBrowFontsizealt(TzvBrow* Brow, bool mitRow);

    // The program's menu look: the lists' sort and view popups are drawn and measured by
    // the look painter, and menu items get their pictures under a style. Called once at
    // program start.
    static void InstalliereMenueZeichnung();

private:
    static void ZeichneSortSuchKopf(TzvBrow* brow, bool mitKey);
};
