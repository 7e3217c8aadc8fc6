// The picture part of TzvBitBtn: the legacy picture with its cells (normal, disabled,
// down, hover), one prepared image per button state kept in lists shared by all buttons
// of one cell size, the layout of picture and caption (Margin, Spacing, Layout) and the
// drawing of both with the PNG picture of the state.
#pragma once

#include "platform/vcl/buttons.h"
#include "platform/vcl/drawn_controls.h"
#include "platform/vcl/canvas.h"

#include <QImage>
#include <functional>
#include <memory>
#include <vector>

// Prepared images of one cell size; Used marks the occupied slots.
class TGlyphList {
public:
    TGlyphList(int w, int h) : Width(w), Height(h) {}
    const int Width, Height;
    int Count() const { return count_; }
    // The lowest free slot, else a new one at the end.
    int AllocateIndex();
    // Stores the image in a new slot with the pixels of maskColor left out.
    int AddMasked(const QImage& image, zv::vcl::TColor maskColor);
    // Frees the slot (the image stays until the slot is taken again).
    void Delete(int index);
    const QImage& Image(int index) const { return images_.at(static_cast<size_t>(index)); }
    bool Used(int index) const { return index >= 0 && index < static_cast<int>(used_.size()) && used_[static_cast<size_t>(index)]; }

private:
    std::vector<QImage> images_;
    std::vector<bool> used_;
    int count_ = 0;
};

// The lists of all cell sizes; one exists while any button glyph exists.
class TGlyphCache {
public:
    // The list of that cell size (searched from the newest), else a new one.
    TGlyphList* GetList(int AWidth, int AHeight);
    // Frees a list whose count is 0.
    void ReturnList(TGlyphList* List);
    bool Empty() const { return GlyphLists.empty(); }
    std::vector<std::unique_ptr<TGlyphList>> GlyphLists;
};

// The process-wide cache, or nullptr while no glyph exists.
TGlyphCache* GlyphCache();

// Where picture and caption go inside the button.
struct TGlyphPlacement {
    zv::vcl::TPoint GlyphPos;
    // The picture's place: the picture's size, or less where the button is too small for
    // it (a button scaled down with its window shows its picture whole, smaller).
    int GlyphWidth = 0, GlyphHeight = 0;
    zv::vcl::TRect TextBounds;
    std::string Caption; // with line breaks for "|"
};

// What the glyph needs to know to draw one state of its button.
struct TGlyphDrawParams {
    const zv::vcl::TBitmap* Png = nullptr; // the PNG picture of the state (may be empty)
    bool MMouse = false;
    bool Deaktiviert = false;
    bool NurMenue = false;  // a menu and no click event
    bool MitMenue = false;
    bool IstDefault = false;
    bool RightToLeft = false;
    bool StyleTextColor = false;
    zv::vcl::TColor StyleTextColorValue = zv::vcl::clBtnText;
    zv::vcl::TButtonState State = zv::vcl::TButtonState::bsUp;
    int Spacing = 4;
    int Margin = -1;
    zv::vcl::TButtonLayout Layout = zv::vcl::TButtonLayout::blGlyphLeft;
    std::string Caption;
};

class TButtonGlyph {
public:
    TButtonGlyph();
    ~TButtonGlyph();
    TButtonGlyph(const TButtonGlyph&) = delete;
    TButtonGlyph& operator=(const TButtonGlyph&) = delete;

    const zv::vcl::TBitmap& Glyph() const { return original_; }
    // Copies the picture and takes its transparent colour (bottom-left pixel); a width
    // that is 1 to 4 times the height gives that many cells, a larger multiple one cell,
    // any other width keeps the count.
    void SetGlyph(const zv::vcl::TBitmap& b);
    int NumGlyphs() const { return numGlyphs_; }
    // 0 is ignored; frees the prepared images.
    void SetNumGlyphs(int n);
    zv::vcl::TColor TransparentColor() const { return transparentColor_; }
    // The slot of the image of a state in the shared list (-1 without a picture).
    int StateImageSlot(zv::vcl::TButtonState State, bool Deaktiviert, bool MMouse);
    TGlyphList* List() const { return list_; }
    // Cell size of the legacy picture (0 x 0 without one).
    int CellWidth() const { return original_.Empty() ? 0 : original_.Width() / numGlyphs_; }
    int CellHeight() const { return original_.Empty() ? 0 : original_.Height(); }

    TGlyphPlacement PlaceGlyphAndCaption(const zv::vcl::TFont& font, const zv::vcl::TRect& client,
                                         const TGlyphDrawParams& p) const;
    // Draws picture and caption; answers the caption box.
    zv::vcl::TRect Draw(zv::vcl::TCanvas& canvas, const zv::vcl::TRect& client, const TGlyphDrawParams& p);

    std::function<void()> OnChange;

private:
    void Invalidate();
    zv::vcl::TBitmap original_;
    TGlyphList* list_ = nullptr;
    int indexs_[4] = {-1, -1, -1, -1};
    zv::vcl::TColor transparentColor_ = 0x00008080;
    int numGlyphs_ = 1;
};

// The caption as drawn: "|" is a line break, a single "&" marks the access key and is
// not shown, "&&" shows "&".
std::string ButtonCaptionText(const std::string& caption);
