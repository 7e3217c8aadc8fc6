// TzvBrowSelect: the rows a user has marked in a browse list while its marking mode is
// the built-in one. The marks are record references (an unordered list with free slots
// and a hash of the references beside it, so a long Shift range stays linear), in the
// string grid and in the DB grid alike: a row of the DB grid is its record's hrowID.
// Both grid drivers hand their presses and drags to the same operations here.
// Hosts walk the marks with erste / naechste / getDBFeld and clear them afterwards.
// A rubber band dragged over the grid marks the cells it sweeps and is painted as a
// translucent overlay over each cell.
#pragma once

#include "browse/brow_types.h"
#include "platform/vcl/canvas.h"
#include "platform/vcl/controls.h"

#include <array>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

class TzvBrow;

class TzvBrowSelect {
public:
    explicit TzvBrowSelect(TzvBrow* aowner) : owner(aowner) {}
    ~TzvBrowSelect();
    TzvBrowSelect(const TzvBrowSelect&) = delete;
    TzvBrowSelect& operator=(const TzvBrowSelect&) = delete;

    int anzmarkiert() const;
    // Two or more marks; exactly one only when it is not the table object's record.
    bool markiert();
    bool erste();
    bool naechste();
    // Makes the marked record at the cursor the table object's current record.
    bool getDBFeld();
    // Marks (true) or unmarks the row the cursor stands on.
    void setMarker(bool markiert);
    void LoescheAlleMarker();
    bool istmarkiert_(std::int32_t aref) const;
    bool istmarkiert_FindRef(std::int32_t aref) const { return istmarkiert_(aref); }
    bool istmarkiert_ColRow(int acol, int arow) const;
    // wie: 0 unmark, 1 mark, 2 toggle.
    void markiere_Current(std::int32_t aref, std::uint8_t wie);
    void markiere_FindRef(std::int32_t aref, std::uint8_t wie) { markiere_Current(aref, wie); }
    // Mode: 0 nothing, 1 toggle, 2 Shift range from the anchor, 3 mark, 4 unmark.
    void AddSelectRow_Current(int Mode);
    bool GetSelectRow();
    void MarkiereAktuelleZeile(int arow, int acol, zv::vcl::TMouseButton Button, zv::vcl::TShiftState Shift);
    // A press on data row arow of the grid in use at (x, y): a plain left press outside
    // the marks clears them, the row is marked by the press's button and keys, and in the
    // built-in mode a left press starts the rubber band; then the list may start a drag
    // (TzvBrow::ZiehenBeimDruck).
    void MausDruckAufZeile(int arow, int acol, zv::vcl::TMouseButton Button, zv::vcl::TShiftState Shift, int x,
                           int y);
    // The mouse moved to (x, y) with the left button held: the band follows and marks
    // what it sweeps.
    void BandZiehen(int x, int y);

    // ---- Rubber band -------------------------------------------------------------------
    void ErstelleImg(int x, int y, zv::vcl::TShiftState shift);
    void ImgSetBounds(int x, int y, int& acolleft, int& arowtop, int& acolright, int& arowbottom);
    void MarkiereUnterMaus(int acolleft, int arowtop, int acolright, int arowbottom);
    void LoescheImg();
    void ZeichneImg(zv::vcl::TCanvas& acanvas, const zv::vcl::TRect& LeftTop) const;
    // The band's bounds in grid pixels, while there is one.
    const std::optional<zv::vcl::TRect>& Band() const { return band_; }

    TzvBrow* owner;
    // References of the marked rows; 0 is a free slot.
    std::vector<std::int32_t> internselectarray;
    TKeyStr internSelectkeystr_{};
    int internselect_zaehler = -1;
    int internselect_img_x = 0, internselect_img_y = 0;
    std::array<std::array<std::uint8_t, 101>, 101> MausFeld{};

private:
    bool dbGrid() const;
    // The grid in use (the string grid or the DB grid).
    zv::vcl::TStringGrid* grid() const;
    // The record reference shown in a cell of the grid in use (0 for none).
    std::int32_t refInZelle(int col, int row) const;
    bool MausFeldErledigt(int typ, int col, int row);
    void MarkiereZelle(int typ, int col, int row);
    void lauf();
    void zellenUnter(const zv::vcl::TRect& r, int& c1, int& r1, int& c2, int& r2) const;
    void leere();
    // Reference -> slot in internselectarray.
    std::unordered_map<std::int32_t, std::size_t> platz_;
    std::size_t positive_ = 0;
    std::optional<zv::vcl::TRect> band_;
};
