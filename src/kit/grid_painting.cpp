// The look painter's grid cells: header cells, string-grid data cells (plain and segment
// texts) and the background of DB-grid cells, in the Vo5 and the classic look.
#include "kit/grid_painting.h"

#include "base/globals.h"
#include "base/strings.h"
#include "kit/colours.h"
#include "kit/look.h"
#include "kit/scaling.h"

#include <cmath>

using namespace zv::vcl;

namespace gridfarben {

TColor Kontrast(TColor hintergrund) { return ToGrafik::GetColorSchwarzWeiss_gc(hintergrund); }

// A grid part's colour under the active style (the colour itself without one).
TColor Stil(TColor c, const char* teil) { return ToLayout::ColorSwitch_gc(c, "Grid", teil); }

// Paints a vertical gradient as one-pixel rows, the top one in von and the bottom one in bis. An
// empty rectangle draws nothing.
void Verlauf(TCanvas& c, const TRect& r, TColor von, TColor bis) {
    const int h = r.Height();
    if (h <= 0 || r.Width() <= 0) return;
    // Resolves system colours to real colour values, as the loop below splits them into bytes.
    const TColor a = ColorToRGB(von), b = ColorToRGB(bis);
    const TBrush alt = c.Brush;
    for (int y = 0; y < h; ++y) {
        TColor f = 0;
        for (int k = 0; k < 3; ++k) {
            const int ka = static_cast<int>(a >> (8 * k) & 0xFFu), kb = static_cast<int>(b >> (8 * k) & 0xFFu);
            // Each channel is interpolated on its own: from 0 to 100 over 5 rows, row 1 gets 100 x
            // 1 / 4 = 25. A single row takes the start colour, which avoids dividing by zero.
            const int v = h == 1 ? ka : ka + static_cast<int>(std::lround(double(kb - ka) * y / (h - 1)));
            f |= static_cast<TColor>(v) << (8 * k);
        }
        c.Brush = {f, TBrushStyle::bsSolid};
        c.FillRect({r.Left, r.Top + y, r.Right, r.Top + y + 1});
    }
    // Callers go on drawing with the brush they had set.
    c.Brush = alt;
}

} // namespace gridfarben

namespace {

using gridfarben::Kontrast;
using gridfarben::Stil;
using gridfarben::Verlauf;

TColor P(TColor c, float p) { return ToGrafik::GetColorProzent_gc(c, p); }
// These helpers read the globals on every call, so a changed list colour shows at the next
// painting.
TColor HG() { return static_cast<TColor>(GlobListenHintergrund); }
TColor HGHell() { return static_cast<TColor>(GlobListenHintergrund2); }
TColor Liste1() { return static_cast<TColor>(GlobListenColor1); }
TColor Liste2() { return static_cast<TColor>(GlobListenColor2); }

// Answers null when the grid's owner is no such list, so callers must test the result.
TGridListenZellen* listeVon(TStringGrid* g) { return g ? dynamic_cast<TGridListenZellen*>(g->Owner()) : nullptr; }

bool segmentZellen(TStringGrid* g) {
    const TGridListenZellen* l = listeVon(g);
    return l && l->SegmentZellen();
}

void linie(TCanvas& c, int x1, int y1, int x2, int y2) {
    c.MoveTo(x1, y1);
    c.LineTo(x2, y2);
}

// Copies the cell painted on the bitmap onto the grid.
void kopiere(TCanvas& ziel, const TBitmap& b, const TRect& R, const TRect& R0) {
    // The target begins one pixel left of the cell, so the dividing pixel to the left neighbour is
    // covered as well.
    ziel.CopyRect({R0.Left - 1, R0.Top, R0.Right, R0.Bottom}, b, {0, 0, R.Width(), R.Height()});
}

// Decides on right alignment. "1.250,5" passes, while "-5" or a text with brackets does not. An
// empty text passes too.
bool nurZahl(const std::string& s) {
    for (char ch : s)
        if (ch != ',' && ch != '.' && (ch < '0' || ch > '9')) return false;
    return true;
}

// Whether a text holds nothing but blanks and control characters.
bool nurLeer(const std::string& s) {
    // The cast matters where char is signed: bytes from 0x80 up, as in UTF-8 umlauts, would be
    // negative and count as blanks.
    for (char ch : s)
        if (static_cast<unsigned char>(ch) > ' ') return false;
    return true;
}

// An unreadable width becomes 0, and the segment loop then leaves that text out.
int segmentBreite(const std::string& s) {
    try {
        return ToStrings::StrToInt(s);
    } catch (...) {
        return 0;
    }
}

// The row's cell background and lines in the Vo5 look (the steps shared by both grids
// up to the fill). Answers the highlight colour X and whether the row is hovered.
struct Zeile {
    // normal is derived last and means that none of current, marked and hovered holds. leer is
    // worked out only for string grids in the Vo5 look and is false elsewhere.
    bool current, marked, hovered, normal, leer, odd;
    TColor X;
};

// Later rules override earlier ones: first altColorNormal or the odd and even list colours, then
// LEColor, then the pattern on odd rows. An altColorNormal of 0 means none was given. leFuellt
// false keeps LEColor from filling the rows but not the pattern from colouring the odd ones.
TColor normalFarbe(const Zeile& z, bool LE, bool LEGridmuster, TColor LEColor, TColor LEGridColor,
                   TColor altColorNormal, bool vo5, bool leFuellt) {
    // Only the Vo5 look passes its colours through the active style.
    auto g = [vo5](TColor c) { return vo5 ? Stil(c, "Zelle") : c; };
    TColor b = altColorNormal ? g(altColorNormal) : (z.odd ? g(Liste1()) : g(Liste2()));
    if (LE && leFuellt) b = g(LEColor);
    if (LEGridmuster && z.odd) b = LEColor == LEGridColor ? g(clWhite) : g(P(LEColor, 40));
    return b;
}

} // namespace

int ToLayout::KopfzeilenHoeheVo5(double FScale) {
    // A factor of 1.25 gives 24 x 1.25 = 30, which is then converted to screen pixels.
    return ToWinskal::Wert2Screenalt2(true, static_cast<int>(std::lround(FScale * 24)));
}

void ToLayout::ZeichneGridHeaderRowVo5(TStringGrid* grid, bool down, TRect rect, int acol, TBitmap* FBitmap,
                                       TBitmap* VBitmap, double FScale, TCanvas* Ziel) {
    TCanvas& cv = Ziel ? *Ziel : grid->Canvas();
    const bool vo5 = layoutVo5();
    TRect R = rect;
    const TRect R0 = rect;
    // The classic look paints straight onto the target even when a bitmap is passed.
    const bool aufBitmap = FBitmap && vo5;
    if (aufBitmap) {
        FBitmap->SetSize(R.Width() + 2, R.Height() + 1);
        // On the bitmap the cell starts at 0,0. R0 keeps the place in the grid, needed later for
        // the copy and the text.
        R = {0, 0, R.Width(), R.Height()};
    }
    TCanvas& c = aufBitmap ? FBitmap->Canvas() : cv;

    TColor col = Stil(HG(), "Header");
    std::string text = grid->Cells(acol, 0);
    // With one fixed column, columns 0 and 1 keep their header text and those from 2 on stay
    // blank.
    if (segmentZellen(grid) && acol > grid->FixedCols()) text.clear();

    TRect F = R;
    c.Brush = {col, TBrushStyle::bsSolid};
    // Matters for the classic look only: the Vo5 branch sets col anew and shows the pressed state
    // in its gradient.
    if (down) col = P(HG(), 50);
    int t = 0;
    if (vo5) {
        // Switches the grid's own lines off, since the Vo5 look draws its own. This clears
        // goHorzLine too, so the block is skipped at later paintings.
        if (grid->Options.goHorzLine) {
            grid->Options.goFixedVertLine = grid->Options.goFixedHorzLine = false;
            grid->Options.goVertLine = grid->Options.goHorzLine = false;
        }
        col = Stil(HG(), "Header");
        const int h = KopfzeilenHoeheVo5(FScale);
        // Set only when it differs, so that ordinary painting does not alter the grid.
        if (grid->RowHeights(0) != h) grid->SetRowHeights(0, h);
        c.Brush.Color = P(col, 50);
        F.Left -= 1;
        F.Bottom += 1;
        // The Vo5 header text sits three pixels lower.
        t = 3;
    } else {
        c.Brush.Color = col;
    }
    c.FillRect(F);

    if (vo5) {
        const TColor o1 = down ? P(col, 60) : P(col, 100), o2 = down ? P(col, 50) : P(col, 90);
        const TColor u1 = down ? P(col, 20) : P(col, 70), u2 = down ? col : P(col, 60);
        const int h = R.Height();
        if (VBitmap) {
            if (!(VBitmap->Canvas().Font.Color == col && VBitmap->Height() == h) && h > 0) {
                VBitmap->SetSize(2, h);
                Verlauf(VBitmap->Canvas(), {0, 0, 2, h - 12}, o1, o2);
                Verlauf(VBitmap->Canvas(), {0, h - 12, 2, h + 2}, u1, u2);
                VBitmap->Canvas().Font.Color = col;
            }
            // The strip is two pixels wide and varies only from top to bottom, so it can be
            // stretched to any column width.
            c.StretchDraw({R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1}, *VBitmap);
        } else {
            Verlauf(c, {R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 14}, o1, o2);
            Verlauf(c, {R.Left + 1, R.Bottom - 13, R.Right - 1, R.Bottom}, u1, u2);
        }
        c.Pen = {P(col, -10), 1, TPenStyle::psSolid};
        linie(c, R.Left, R.Bottom + 1, R.Right, R.Bottom + 1);
    }
    // Background first, text afterwards: the text goes straight onto the target in grid
    // coordinates and would be covered by a later copy.
    if (aufBitmap) kopiere(cv, *FBitmap, R, R0);

    const TBrushStyle altStil = cv.Brush.Style;
    const TColor altFarbe = cv.Font.Color;
    TColor fc = Stil(Kontrast(col), "HeaderText");
    // Pure black is replaced by a very dark grey in the Vo5 look.
    if (vo5 && fc == 0) fc = 0x111111;
    cv.Font.Color = fc;
    cv.Brush.Style = TBrushStyle::bsClear;
    // The clipping ends two pixels before the right edge, which keeps long text off the next
    // column.
    cv.TextRect({R0.Left, R0.Top, R0.Right - 2, R0.Bottom}, R0.Left + 3, R0.Top + 2 + t, text);
    cv.Brush.Style = altStil;
    cv.Font.Color = altFarbe;
}

void ToLayout::ZeichneGridRowVo5(TStringGrid* grid, TRect rect, int arow, int acol, TBitmap* FBitmap,
                                 TBitmap* VBitmap, bool current, bool mouseover, bool mitrechtsbuendig, bool LE,
                                 bool LEGridmuster, TColor LEColor, TColor LEGridColor, TColor altColorNormal,
                                 TColor altColorCurrent, TColor altFColorNormal, TColor altFColorCurrent,
                                 const std::string& altCaption, bool Fbitmapfree, TColor ForceBrushColor,
                                 TCanvas* Ziel) {
    TCanvas& cv = Ziel ? *Ziel : grid->Canvas();
    const bool vo5 = layoutVo5();

    Zeile z{};
    z.leer = false;
    // An empty row shows no hover effect in the Vo5 look. The search over the columns stops at the
    // first filled cell.
    if (vo5) {
        z.leer = true;
        for (int i = 0; i < grid->ColCount() && z.leer; ++i)
            if (!grid->Cells(i, arow).empty()) z.leer = false;
    }
    // TextWidth further down must measure with the grid's font height.
    cv.Font.Height = grid->Font().Height;
    TRect R = rect;
    // Not const, unlike in the header: the segment loop moves its edges along.
    TRect R0 = rect;
    const bool aufBitmap = FBitmap && vo5;
    if (aufBitmap) {
        FBitmap->SetSize(R.Width() + 2, R.Height() + 1);
        R = {0, 0, R.Width(), R.Height()};
    }
    TCanvas& c = aufBitmap ? FBitmap->Canvas() : cv;

    // X is the highlight colour. A ForceBrushColor other than 0 takes precedence over the style
    // and over altColorCurrent.
    z.X = ForceBrushColor ? ForceBrushColor : Stil(HGHell(), "ZelleHighlight");
    const std::string text = altCaption.empty() ? grid->Cells(acol, arow) : altCaption;
    const bool rechts = mitrechtsbuendig && nurZahl(text);
    z.current = current;
    // The mark is the bare pointer value 1 in the cell's object slot. It is only compared, never
    // followed, and applies to the single cell.
    z.marked = grid->Objects(acol, arow) == reinterpret_cast<void*>(1);
    z.odd = arow % 2 == 1;

    TRect F = R;
    if (vo5) {
        c.Brush = {z.X, TBrushStyle::bsSolid};
        if (altColorCurrent && !z.leer && !ForceBrushColor) z.X = Stil(altColorCurrent, "ZelleHighlight");
        z.hovered = mouseover && !current && !z.marked && !z.leer;
        if (z.hovered) z.X = z.X == 0x800000 ? Stil(P(z.X, 90), "ZelleHighlight") : P(Stil(z.X, "ZelleHighlight"), 50);
        c.Brush.Color = P(z.X, -10);
        z.normal = !current && !z.marked && !z.hovered;
        // Replaces the highlight colour set just before, so the order of these lines counts.
        if (z.normal)
            c.Brush.Color = normalFarbe(z, LE, LEGridmuster, LEColor, LEGridColor, altColorNormal, true, true);
        F.Left -= 1;
        F.Bottom += 1;
        c.FillRect(F);
        const bool hervor = current || z.hovered || z.marked;
        // A gradient is drawn for highlighted cells of filled rows, and in row 1 even when the row
        // is empty. With altColorCurrent, current and marked cells stay flat, while a hovered cell
        // still gets it.
        if (hervor && (!z.leer || arow == 1) && !((current || z.marked) && altColorCurrent)) {
            if (VBitmap) {
                const int h = R.Height() - 3;
                // VBitmap serves as a cache: it is redrawn only when colour or height change, and
                // its canvas font colour remembers the colour it was made for. Headers use the
                // same key for a different gradient, so headers and rows need separate bitmaps.
                if (!(VBitmap->Canvas().Font.Color == z.X && VBitmap->Height() == h) && h > 0) {
                    VBitmap->SetSize(2, h);
                    Verlauf(VBitmap->Canvas(), {0, 0, 2, h}, P(z.X, 50), z.X);
                    VBitmap->Canvas().Font.Color = z.X;
                }
                c.StretchDraw({R.Left, R.Top + 1, R.Right, R.Bottom - 1}, *VBitmap);
            } else {
                Verlauf(c, {R.Left, R.Top + 1, R.Right - 1, R.Bottom - 2}, P(z.X, 50), z.X);
            }
        }
        c.Pen = {HGHell(), 1, TPenStyle::psSolid};
        linie(c, R.Left, R.Top, R.Left, R.Bottom);
        // Highlighted cells get the left line but no bottom line.
        if (z.normal) {
            c.Pen.Color = P(HGHell(), 40);
            linie(c, R.Left, R.Bottom - 1, R.Right, R.Bottom - 1);
        }
    } else {
        // The classic look does not show hovering.
        z.hovered = false;
        z.normal = !current && !z.marked;
        c.Brush = {z.X, TBrushStyle::bsSolid};
        if (!z.normal) {
            if (altColorCurrent) c.Brush.Color = altColorCurrent;
        } else {
            c.Brush.Color = normalFarbe(z, LE, LEGridmuster, LEColor, LEGridColor, altColorNormal, false, true);
        }
        c.FillRect(F);
        // A first list colour of 0 turns the classic cell lines off.
        if (Liste1() != 0) {
            c.Pen = {P(Liste1(), -10), 1, TPenStyle::psSolid};
            // Row 1 has no top line of its own.
            if (arow != 1) linie(c, R.Left, R.Top - 1, R.Right, R.Top - 1);
            linie(c, R.Left - 1, R.Top - 1, R.Left - 1, R.Bottom);
            linie(c, R.Left, R.Bottom, R.Right, R.Bottom);
        }
    }
    // With Fbitmapfree false the background stays on FBitmap, and only the marking and the text
    // reach the target here.
    if (aufBitmap && Fbitmapfree) kopiere(cv, *FBitmap, R, R0);
    // Comes after the copy, which would cover it, and before the exit for blank text, so empty
    // cells show their marking too.
    if (TGridListenZellen* l = listeVon(grid)) l->ZeichneMarkierung(cv, R0);

    // Leaves before brush style and font colour are changed, so nothing has to be restored.
    if (nurLeer(text)) return;
    const TBrushStyle altStil = cv.Brush.Style;
    const TColor altFarbe = cv.Font.Color;
    const bool hell = current || z.marked;
    // The text colour is chosen in steps, later ones winning: contrast to the highlight, the
    // list's font colour for normal cells, then the caller's colours where not 0. The style has
    // the last word.
    TColor fc = Kontrast(z.X);
    if (z.normal) fc = static_cast<TColor>(GlobListenSchriftColor);
    if (hell && altFColorCurrent) fc = altFColorCurrent;
    if (z.normal && altFColorNormal) fc = altFColorNormal;
    fc = Stil(fc, "ZelleText");
    if (hell && altFColorCurrent) fc = Stil(fc, "ZelleTextHighlight");
    if (vo5 && fc == 0) fc = hell ? Stil(0x111111, "ZelleTextHighlight") : Stil(0x111111, "ZelleText");
    cv.Font.Color = fc;
    cv.Brush.Style = TBrushStyle::bsClear;
    const int clipRechts = R0.Right - 2;
    const int y = R0.Top + 2;

    if (!segmentZellen(grid)) {
        const int x = rechts ? R0.Right - cv.TextWidth(text) - 10 : R0.Left + 2;
        cv.TextRect({R0.Left, R0.Top, clipRechts, R0.Bottom}, x, y, text);
    } else {
        // Segments are written as text[width], the width counted in digits. In "ab[3]cd[5]" the
        // first pass takes "ab" with width 3 and reserves the room of "888"; the next starts one
        // pixel further right with "cd". Each pass cuts the text up to and including a closing
        // bracket, so the loop ends.
        std::string rest = text;
        while (!rest.empty()) {
            const auto zu = rest.find(']');
            if (zu == std::string::npos) {
                // rechts can only be true for a text without brackets, as nurZahl rejects them. R0
                // then still spans the whole cell.
                const int x = rechts ? R0.Right - cv.TextWidth(rest) - 2 : R0.Left + 2;
                cv.TextRect({R0.Left, R0.Top, clipRechts, R0.Bottom}, x, y, rest);
                break;
            }
            const std::string teil = rest.substr(0, zu);
            const auto auf = teil.find('[');
            const std::string segment = auf == std::string::npos ? teil : teil.substr(0, auf);
            const int n = auf == std::string::npos ? 0 : segmentBreite(teil.substr(auf + 1));
            rest = rest.substr(zu + 1);
            // A negative width is raised to 0, as the conversion to size_t would turn it into a
            // huge length.
            R0.Right = R0.Left + cv.TextWidth(std::string(static_cast<std::size_t>(std::max(n, 0)), '8'));
            if (n != 0) {
                const int x = rechts ? R0.Right - cv.TextWidth(segment) - 2 : R0.Left + 2;
                // A segment wider than the remaining cell is cut at the cell's clipping edge.
                cv.TextRect({R0.Left, R0.Top, std::min(R0.Right, clipRechts), R0.Bottom}, x, y, segment);
            }
            R0.Left = R0.Right + 1;
        }
    }
    cv.Brush.Style = altStil;
    cv.Font.Color = altFarbe;
}

// Paints only background, lines and marking; the text is left to the caller. State may be changed,
// so the caller learns that the row is selected.
void ToLayout::ZeichneGridRowVo5(TDBGrid* sender, TRect rect, TBitmap* FBitmap, TBitmap* /*VBitmap*/,
                                 bool current, bool mouseover, TGridDrawState& State, bool /*mitrechtsbuendig*/,
                                 bool LE, bool LEGridmuster, TColor LEColor, TColor LEGridColor,
                                 TColor altColorNormal, TColor altColorCurrent, TColor /*altFColorNormal*/,
                                 TColor /*altFColorCurrent*/, const std::string& /*altCaption*/,
                                 bool /*Fbitmapfree*/, TColor ForceBrushColor, TCanvas* Ziel) {
    TCanvas& c = Ziel ? *Ziel : sender->Canvas();
    const bool vo5 = layoutVo5();
    const TRect R = rect;
    Zeile z{};
    z.marked = State.gdSelected;
    // A record among the grid's selected rows counts as marked.
    if (!z.marked && !current && sender->DataLinkActive() && !sender->SelectedRows.empty()) {
        if (TDataSet* ds = sender->DataSet()) {
            // This is the dataset's current record, so the test fits the painted row only while
            // the dataset stands on it.
            const TBookmark b = ds->Bookmark();
            if (ds->BookmarkValid(b) && sender->SelectedRows.count(b)) {
                State.gdSelected = true;
                z.marked = true;
            }
        }
    }
    // Rows of a DB grid all have one height: the row number follows from the top edge.
    const int hoehe = R.Bottom - R.Top;
    // With rows 20 pixels high, a top edge of 60 gives row 3, an odd one. The test avoids dividing
    // by a height of 0.
    const int zeile = hoehe > 0 ? R.Top / hoehe : 0;
    z.odd = zeile % 2 == 1;
    z.leer = false;
    z.current = current;
    z.X = ForceBrushColor ? ForceBrushColor : Stil(HGHell(), "ZelleHighlight");

    TRect F = R;
    if (vo5) {
        c.Brush = {z.X, TBrushStyle::bsSolid};
        if (altColorCurrent && !ForceBrushColor) z.X = Stil(altColorCurrent, "ZelleHighlight");
        z.hovered = mouseover && !current && !z.marked;
        if (z.hovered) z.X = z.X == 0x800000 ? Stil(P(z.X, 90), "ZelleHighlight") : P(Stil(z.X, "ZelleHighlight"), 50);
        c.Brush.Color = P(z.X, -10);
        z.normal = !current && !z.marked && !z.hovered;
        if (z.normal)
            c.Brush.Color = normalFarbe(z, LE, LEGridmuster, LEColor, LEGridColor, altColorNormal, true, true);
        F.Left -= 1;
        F.Bottom += 1;
        const bool hervor = current || z.hovered || z.marked;
        // Highlighted rows get a bordered rectangle here instead of a gradient. With
        // altColorCurrent, current and marked rows are filled flat, like normal ones.
        if (hervor && !((current || z.marked) && altColorCurrent)) {
            c.Brush = {P(z.X, 15), TBrushStyle::bsSolid};
            c.Pen = {P(HGHell(), -5), 1, TPenStyle::psSolid};
            c.Rectangle(R);
        } else {
            c.FillRect(F);
        }
        c.Pen = {HGHell(), 1, TPenStyle::psSolid};
        linie(c, R.Left, R.Top, R.Left, R.Bottom);
        if (z.normal) {
            c.Pen.Color = P(HGHell(), 40);
            linie(c, R.Left, R.Bottom - 1, R.Right, R.Bottom - 1);
        }
    } else {
        z.normal = !current && !z.marked;
        c.Brush = {z.X, TBrushStyle::bsSolid};
        if (!z.normal) {
            if (altColorCurrent) c.Brush.Color = altColorCurrent;
        } else {
            // The last argument differs from the string grid: in the classic look LEColor does not
            // fill the rows of a DB grid.
            c.Brush.Color = normalFarbe(z, LE, LEGridmuster, LEColor, LEGridColor, altColorNormal, false, false);
        }
        c.FillRect(F);
        if (Liste1() != 0) {
            c.Pen = {P(Liste1(), -10), 1, TPenStyle::psSolid};
            linie(c, R.Left, R.Top - 1, R.Right, R.Top - 1);
            linie(c, R.Left - 1, R.Top - 1, R.Left - 1, R.Bottom);
            linie(c, R.Left, R.Bottom, R.Right, R.Bottom);
        }
    }
    // Drawn after the background, which would otherwise hide it.
    if (TGridListenZellen* l = listeVon(sender)) l->ZeichneMarkierung(c, R);
    // Nothing is painted on FBitmap here; its presence only decides whether the brush is left
    // clear, so that text drawn next does not paint over the background.
    if (FBitmap && vo5) c.Brush.Style = TBrushStyle::bsClear;
}
