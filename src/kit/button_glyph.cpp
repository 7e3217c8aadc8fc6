/*
 * Turns a legacy picture or a PNG into what a button shows. Draw gets its positions from
 * PlaceGlyphAndCaption, then paints the PNG if there is one, else the image that StateImageSlot
 * cuts and recolours at first use. Those images sit in lists that glyphs of equal cell size share
 * through one global cache, so a glyph holds slot numbers rather than images. A new picture or
 * cell count must pass through Invalidate first, because slots and list belong to the old cell
 * size.
 */
#include "kit/button_glyph.h"

#include "kit/scaling.h"
#include "platform/vcl/text_measure.h"

#include <QPainter>
#include <algorithm>

using namespace zv::vcl;

namespace {

TGlyphCache* gCache = nullptr;
int gGlyphs = 0;

// TColor keeps red in the lowest byte, QRgb in the third. 0x00008080 has red 0x80, green 0x80 and
// blue 0, so it becomes 0xFF808000.
QRgb qrgb(TColor c) {
    const TColor r = ColorToRGB(c);
    return qRgb(static_cast<int>(r & 0xFF), static_cast<int>(r >> 8 & 0xFF), static_cast<int>(r >> 16 & 0xFF));
}

// The desktop's embossed look of a disabled picture: the shape in the highlight colour
// one pixel down and right, the shape again in the shadow colour.
QImage embossed(const QImage& cell, QRgb transparent) {
    QImage out(cell.size(), QImage::Format_ARGB32);
    out.fill(transparent);
    const QRgb hell = qrgb(clBtnHighlight), dunkel = qrgb(clBtnShadow);
    for (int y = 0; y < cell.height(); ++y)
        for (int x = 0; x < cell.width(); ++x) {
            const QRgb p = cell.pixel(x, y);
            if ((p & 0xFFFFFF) == (transparent & 0xFFFFFF) || qAlpha(p) == 0) continue;
            if (x + 1 < out.width() && y + 1 < out.height()) out.setPixel(x + 1, y + 1, hell);
        }
    // Runs after the highlight pass, so the shadow wins where both hit a pixel. Light pixels, with
    // a grey value of 192 or more, leave just their highlight.
    for (int y = 0; y < cell.height(); ++y)
        for (int x = 0; x < cell.width(); ++x) {
            const QRgb p = cell.pixel(x, y);
            if ((p & 0xFFFFFF) == (transparent & 0xFFFFFF) || qAlpha(p) == 0) continue;
            if (qGray(p) < 192) out.setPixel(x, y, dunkel);
        }
    return out;
}

} // namespace

// ---- TGlyphList

int TGlyphList::AllocateIndex() {
    // Reusing a freed slot leaves the numbers that glyphs keep in indexs_ unchanged. With slots 0
    // and 2 taken, the answer is 1.
    for (size_t i = 0; i < used_.size(); ++i)
        if (!used_[i]) {
            used_[i] = true;
            ++count_;
            return static_cast<int>(i);
        }
    used_.push_back(true);
    images_.emplace_back();
    ++count_;
    return static_cast<int>(used_.size()) - 1;
}

int TGlyphList::AddMasked(const QImage& image, TColor maskColor) {
    const int i = AllocateIndex();
    QImage img = image.convertToFormat(QImage::Format_ARGB32);
    // The alpha byte is cut off on both sides, so a pixel matches by its colour alone. The 0
    // written for it is fully transparent.
    const QRgb mask = qrgb(maskColor) & 0xFFFFFF;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if ((img.pixel(x, y) & 0xFFFFFF) == mask) img.setPixel(x, y, 0);
    images_[static_cast<size_t>(i)] = img;
    return i;
}

void TGlyphList::Delete(int index) {
    // -1, numbers out of range and slots already free end here, so count_ can't drop twice for one
    // slot.
    if (!Used(index)) return;
    used_[static_cast<size_t>(index)] = false;
    --count_;
}

// ---- TGlyphCache

TGlyphList* TGlyphCache::GetList(int AWidth, int AHeight) {
    for (auto it = GlyphLists.rbegin(); it != GlyphLists.rend(); ++it)
        if ((*it)->Width == AWidth && (*it)->Height == AHeight) return it->get();
    // The vector holds pointers to the lists, so an address handed out stays valid when the vector
    // grows.
    GlyphLists.push_back(std::make_unique<TGlyphList>(AWidth, AHeight));
    return GlyphLists.back().get();
}

void TGlyphCache::ReturnList(TGlyphList* List) {
    // A list that still holds another glyph's images stays. Once it is erased the caller's pointer
    // is dead, which is why Invalidate clears list_ right afterwards.
    if (!List || List->Count() != 0) return;
    std::erase_if(GlyphLists, [List](const auto& l) { return l.get() == List; });
}

TGlyphCache* GlyphCache() { return gCache; }

// ---- TButtonGlyph

TButtonGlyph::TButtonGlyph() {
    if (!gCache) gCache = new TGlyphCache;
    ++gGlyphs;
}

TButtonGlyph::~TButtonGlyph() {
    // The slots go back before the cache is checked, otherwise this glyph's own list would keep it
    // from being empty.
    Invalidate();
    if (--gGlyphs == 0 && gCache && gCache->Empty()) {
        delete gCache;
        gCache = nullptr;
    }
}

// Frees the slots first and returns the list second, since ReturnList does nothing while the count
// is above 0.
void TButtonGlyph::Invalidate() {
    for (int& i : indexs_) {
        if (i != -1 && list_) list_->Delete(i);
        i = -1;
    }
    if (list_ && gCache) gCache->ReturnList(list_);
    list_ = nullptr;
}

void TButtonGlyph::SetGlyph(const TBitmap& b) {
    Invalidate();
    original_ = b;
    if (!b.Empty()) {
        transparentColor_ = b.Pixel(0, b.Height() - 1);
        // 48 x 24 gives 2 cells, 120 x 24 would give 5 and falls back to 1, and 50 x 24 leaves
        // numGlyphs_ as it was.
        if (b.Height() > 0 && b.Width() % b.Height() == 0) {
            const int n = b.Width() / b.Height();
            numGlyphs_ = n >= 1 && n <= 4 ? n : 1;
        }
    }
    if (OnChange) OnChange();
}

void TButtonGlyph::SetNumGlyphs(int n) {
    if (n <= 0 || n == numGlyphs_) return;
    Invalidate();
    numGlyphs_ = std::min(n, 4);
    if (OnChange) OnChange();
}

// The order of the first three rules decides: a pressed button without a cell for it looks normal,
// the disabled flag beats the state passed in, and the hover flag comes last and beats both.
int TButtonGlyph::StateImageSlot(TButtonState State, bool Deaktiviert, bool MMouse) {
    if (State == TButtonState::bsDown && numGlyphs_ < 3) State = TButtonState::bsUp;
    if (Deaktiviert) State = TButtonState::bsDisabled;
    if (MMouse) State = TButtonState::bsDown;
    const int s = static_cast<int>(State);
    if (indexs_[s] != -1) return indexs_[s];
    if (original_.Empty()) return -1;
    const int w = CellWidth(), h = CellHeight();
    if (w <= 0 || h <= 0) return -1;
    // gCache exists here because the constructor made sure of it.
    if (!list_) list_ = gCache->GetList(w, h);
    // A state beyond the existing cells borrows the first one.
    const int zelle = s < numGlyphs_ ? s : 0;
    QImage cell = original_.Image().copy(zelle * w, 0, w, h).convertToFormat(QImage::Format_ARGB32);
    const QRgb transparent = qrgb(transparentColor_);
    // A single-cell picture is embossed. Otherwise white and mid grey turn into the system's
    // highlight and shadow, and the background takes the button face colour, which stays opaque
    // unless it equals the mask colour used below.
    if (State == TButtonState::bsDisabled) {
        if (numGlyphs_ < 2) cell = embossed(original_.Image().copy(0, 0, w, h).convertToFormat(QImage::Format_ARGB32), transparent);
        else {
            const QRgb hell = qrgb(clBtnHighlight), dunkel = qrgb(clBtnShadow), flaeche = qrgb(clBtnFace);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const QRgb p = cell.pixel(x, y) & 0xFFFFFF;
                    if (p == 0xFFFFFF) cell.setPixel(x, y, hell);
                    else if (p == 0x808080) cell.setPixel(x, y, dunkel);
                    else if (p == (transparent & 0xFFFFFF)) cell.setPixel(x, y, flaeche);
                }
        }
    }
    indexs_[s] = list_->AddMasked(cell, transparentColor_);
    return indexs_[s];
}

// "A|B && C&D" becomes "A", a line break and "B & CD". A lone "&" at the very end is dropped too.
std::string ButtonCaptionText(const std::string& caption) {
    std::string out;
    for (size_t i = 0; i < caption.size(); ++i) {
        const char c = caption[i];
        if (c == '|') out += "\r\n";
        else if (c == '&') {
            if (i + 1 < caption.size() && caption[i + 1] == '&') {
                out += '&';
                ++i;
            }
        } else out += c;
    }
    return out;
}

TGlyphPlacement TButtonGlyph::PlaceGlyphAndCaption(const TFont& font, const TRect& client,
                                                   const TGlyphDrawParams& p) const {
    TGlyphPlacement pl;
    pl.Caption = ButtonCaptionText(p.Caption);
    int clientW = client.Width();
    const int clientH = client.Height();
    // The strip for the menu comes off the right side first, so picture and caption are arranged
    // in what remains.
    if (p.MitMenue) clientW -= p.NurMenue ? 12 : 17;
    TFont f = font;
    // Draw paints a default button's caption bold, so it has to be measured bold as well.
    if (p.IstDefault) f.Style.bold = true;
    int textW = 0, textH = 0;
    if (!pl.Caption.empty()) {
        const TRect m = MeasureText(f, pl.Caption, clientW, DT_WORDBREAK);
        textW = m.Width();
        textH = m.Height();
    }
    int glyphW = CellWidth(), glyphH = CellHeight();
    // A button with only its PNG picture gives the picture's place the PNG's size.
    if ((glyphW == 0 || glyphH == 0) && p.Png && !p.Png->Empty()) {
        glyphW = p.Png->Width();
        glyphH = p.Png->Height();
    }
    TButtonLayout layout = p.Layout;
    // Right to left only swaps the sides: the picture stays beside or above the caption.
    const bool waagerecht = layout == TButtonLayout::blGlyphLeft || layout == TButtonLayout::blGlyphRight;
    // A PNG picture larger than the button leaves inside its one-pixel frame (beside the
    // caption, or above or below it) is placed at the size that fits, in its proportions.
    if (p.Png && !p.Png->Empty() && glyphW > 0 && glyphH > 0) {
        const int mitText = textH > 0 ? textH + std::max(p.Spacing, 0) : 0;
        const int hoch = std::max(clientH - 2 - (waagerecht ? 0 : mitText), 1);
        const int breit = std::max(clientW - 2, 1);
        if (glyphH > hoch || glyphW > breit) {
            // The side that is shorter in proportion decides.
            if (static_cast<long>(hoch) * glyphW <= static_cast<long>(breit) * glyphH) {
                glyphW = std::max(1, glyphW * hoch / glyphH);
                glyphH = hoch;
            } else {
                // A 64 x 32 picture in a room 30 wide and 20 high: 20 * 64 is more than 30 * 32,
                // so the width decides and the place becomes 30 x 15.
                glyphH = std::max(1, glyphH * breit / glyphW);
                glyphW = breit;
            }
        }
    }
    pl.GlyphWidth = glyphW;
    pl.GlyphHeight = glyphH;
    if (p.RightToLeft) {
        if (layout == TButtonLayout::blGlyphLeft) layout = TButtonLayout::blGlyphRight;
        else if (layout == TButtonLayout::blGlyphRight) layout = TButtonLayout::blGlyphLeft;
    }
    TPoint glyph, text;
    if (waagerecht) {
        // Adding 1 puts an odd spare pixel in front: a height of 24 and a picture of 15 give 5
        // above and 4 below.
        glyph.Y = (clientH - glyphH + 1) / 2;
        text.Y = (clientH - textH + 1) / 2;
    } else {
        glyph.X = (clientW - glyphW + 1) / 2;
        text.X = (clientW - textW + 1) / 2;
    }
    int spacing = p.Spacing, margin = p.Margin;
    if (textW == 0 || glyphW == 0) spacing = 0;
    if (margin == -1) {
        if (spacing < 0) {
            // Margin and spacing are both automatic here, so the spare room is split in three:
            // width 100, picture 20 and text 50 leave 10 before, between and after.
            margin = waagerecht ? (clientW - (glyphW + textW)) / 3 : (clientH - (glyphH + textH)) / 3;
            spacing = margin;
        } else {
            margin = waagerecht ? (clientW - (glyphW + spacing + textW) + 1) / 2
                                : (clientH - (glyphH + spacing + textH) + 1) / 2;
        }
    } else if (spacing == -1) {
        // The margin is fixed and the caption is centred in the rest: width 100, margin 5, picture
        // 20 and text 50 give a spacing of 12.
        spacing = waagerecht ? (clientW - (margin + glyphW) - textW) / 2 : (clientH - (margin + glyphH) - textH) / 2;
    }
    switch (layout) {
    case TButtonLayout::blGlyphLeft:
        glyph.X = margin;
        text.X = glyph.X + glyphW + spacing;
        break;
    case TButtonLayout::blGlyphRight:
        glyph.X = clientW - margin - glyphW;
        text.X = glyph.X - spacing - textW;
        break;
    case TButtonLayout::blGlyphTop:
        glyph.Y = margin;
        text.Y = glyph.Y + glyphH + spacing;
        break;
    case TButtonLayout::blGlyphBottom:
        glyph.Y = clientH - margin - glyphH;
        text.Y = glyph.Y - spacing - textH;
        break;
    }
    pl.GlyphPos = {glyph.X + client.Left, glyph.Y + client.Top};
    pl.TextBounds = Bounds(text.X + client.Left, text.Y + client.Top, textW, textH);
    // Beside the picture the caption box ends at the client's right edge at the latest.
    if (layout == TButtonLayout::blGlyphLeft && pl.TextBounds.Right > client.Left + client.Width())
        pl.TextBounds.Right = client.Left + client.Width();
    return pl;
}

TRect TButtonGlyph::Draw(TCanvas& canvas, const TRect& client, const TGlyphDrawParams& p) {
    const TGlyphPlacement pl = PlaceGlyphAndCaption(canvas.Font, client, p);
    if (p.Png && !p.Png->Empty()) {
        canvas.Brush.Style = TBrushStyle::bsClear;
        // The size of the place before any shrinking. A smaller size in pl tells that the picture
        // has to shrink too.
        const int cw = CellWidth() > 0 && CellHeight() > 0 ? CellWidth() : p.Png->Width();
        const int ch = CellWidth() > 0 && CellHeight() > 0 ? CellHeight() : p.Png->Height();
        if (pl.GlyphWidth < cw || pl.GlyphHeight < ch) {
            // The picture's place was made smaller to fit the button: the picture shrinks
            // with it, in the middle of its place.
            const int w = std::max(1, p.Png->Width() * pl.GlyphWidth / cw);
            // A PNG 16 high in a cell of 24 whose place shrank to 12 is drawn 8 high, 2 pixels
            // below the top of the place.
            const int h = std::max(1, p.Png->Height() * pl.GlyphHeight / ch);
            canvas.StretchDraw(
                Bounds(pl.GlyphPos.X + (pl.GlyphWidth - w) / 2, pl.GlyphPos.Y + (pl.GlyphHeight - h) / 2, w, h),
                *p.Png);
        } else if (ToWinskal::vergroessert() && pl.Caption.empty()) {
            const int w = ToWinskal::Wert2Screenalt2(true, p.Png->Width());
            const int h = ToWinskal::Wert2Screenalt2(true, p.Png->Height());
            canvas.StretchDraw(Bounds(pl.GlyphPos.X + (cw - w) / 2, pl.GlyphPos.Y + (ch - h) / 2, w, h), *p.Png);
        } else {
            canvas.Draw(pl.GlyphPos.X + (cw - p.Png->Width()) / 2, pl.GlyphPos.Y + (ch - p.Png->Height()) / 2, *p.Png);
        }
    } else {
        // The image is prepared when its state is first drawn. With -1 there is no picture and
        // just the caption is painted.
        const int slot = StateImageSlot(p.State, p.Deaktiviert, p.MMouse);
        if (slot >= 0 && list_) {
            TBitmap b;
            b.SetImage(list_->Image(slot));
            canvas.Draw(pl.GlyphPos.X, pl.GlyphPos.Y, b);
        }
    }
    if (!pl.Caption.empty()) {
        const TFont vorher = canvas.Font;
        canvas.Brush.Style = TBrushStyle::bsClear;
        if (p.StyleTextColor) canvas.Font.Color = p.StyleTextColorValue;
        // Comes after the style's text colour and so overrides it.
        if (p.State == TButtonState::bsDisabled) canvas.Font.Color = clGray;
        if (p.IstDefault) canvas.Font.Style.bold = true;
        canvas.DrawText(pl.TextBounds, pl.Caption, DT_WORDBREAK | DT_LEFT);
        canvas.Font = vorher;
    }
    return pl.TextBounds;
}
