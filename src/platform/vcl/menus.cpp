/*
 * Links menu items into trees through raw pointers and runs a popup menu as a modal window drawn
 * with Qt. Popup fires OnPopup, builds a Window whose constructor takes the item rectangles from
 * Layout, and then blocks in a local event loop. Mouse and key handlers move the index hot or
 * record chosen, and closing the window ends the loop. Only then does Popup fire OnClose and click
 * the chosen item. Measuring and drawing rely on the same pixel offsets and the same treatment of
 * "&", so a change to one needs the matching change in the other.
 */
#include "platform/vcl/menus.h"

#include "platform/cp1252.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/qt_bridge.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QWidget>

namespace zv::vcl {

// ---- TMenuItem

TMenuItem::~TMenuItem() {
    // Links run both ways, so both are cut here: the parent drops its pointer to this item, and
    // the children lose theirs. The children are not deleted, because items_ does not own them.
    if (parent_) parent_->Remove(this);
    for (TMenuItem* i : items_) i->parent_ = nullptr;
}

char TMenuItem::AccelChar() const {
    for (size_t i = 0; i + 1 < caption_.size(); ++i)
        if (caption_[i] == '&') {
            // "&&" stands for a literal ampersand, so both characters are passed over: "A&&B
            // &Copy" gives 'C'. The loop bound leaves out the last character, so an "&" at the
            // very end gives 0.
            if (caption_[i + 1] == '&') {
                ++i;
                continue;
            }
            return static_cast<char>(cp1252::upper(static_cast<unsigned char>(caption_[i + 1])));
        }
    return 0;
}

void TMenuItem::Add(TMenuItem* item) {
    if (!item || item->parent_ == this) return;
    // An item sits under one parent at a time, so adding it elsewhere moves it. Adding it again to
    // the same parent changes nothing, not even its position.
    if (item->parent_) item->parent_->Remove(item);
    item->parent_ = this;
    items_.push_back(item);
}

// An item that is not in the list is tolerated, and its link to another parent stays. The pointer
// itself must not be null.
void TMenuItem::Remove(TMenuItem* item) {
    items_.erase(std::remove(items_.begin(), items_.end(), item), items_.end());
    if (item->parent_ == this) item->parent_ = nullptr;
}

// Only a menu's root item has menu_ set, so the walk has to reach the top. A subtree not attached
// to a menu gives nullptr.
TMenu* TMenuItem::GetParentMenu() const {
    const TMenuItem* i = this;
    while (i->parent_) i = i->parent_;
    return i->menu_;
}

void TMenuItem::Click() {
    // The check marks change before OnClick runs, so the handler already sees the new state.
    // Without AutoCheck the marks are left alone.
    if (AutoCheck) {
        if (RadioItem) {
            // Only radio siblings with the same GroupIndex are cleared, so one submenu can hold
            // several independent groups. Clicking a checked radio item leaves it checked.
            if (parent_)
                for (TMenuItem* s : parent_->items_)
                    if (s != this && s->RadioItem && s->GroupIndex == GroupIndex) s->Checked = false;
            Checked = true;
        } else {
            Checked = !Checked;
        }
    }
    if (OnClick && !Destroying()) OnClick(this);
}

// ---- TMenu

TMenu::TMenu(TComponent* owner) : TComponent(owner), root_(std::make_unique<TMenuItem>(nullptr)) {
    root_->menu_ = this;
}

void TMenu::MeasureItem(TMenuItem* item, TCanvas& c, int& w, int& h) {
    if (item->IsLine()) {
        w = 20;
        h = 8;
        return;
    }
    std::string plain;
    const std::string& cap = item->Caption();
    for (size_t i = 0; i < cap.size(); ++i) {
        // Drops the "&" that marks an access letter but keeps one of a doubled pair: "&Open"
        // becomes "Open" and "A&&B" becomes "A&B". DrawItem does the same, so the measured text is
        // the drawn text.
        if (cap[i] == '&' && i + 1 < cap.size() && cap[i + 1] != '&') continue;
        plain += cap[i];
    }
    // DrawItem starts the caption 24 pixels from the left, so 24 of these 48 pixels remain to its
    // right.
    w = c.TextWidth(plain) + 48;
    h = c.TextHeight(plain) + 8;
}

void TMenu::DrawItem(TMenuItem* item, TCanvas& c, const TRect& r, const TOwnerDrawState& st) {
    c.Brush = {st.odSelected ? clHighlight : clWindow, TBrushStyle::bsSolid};
    c.FillRect(r);
    if (item->IsLine()) {
        c.Pen = {clGray, 1, TPenStyle::psSolid};
        c.MoveTo(r.Left + 4, (r.Top + r.Bottom) / 2);
        c.LineTo(r.Right - 4, (r.Top + r.Bottom) / 2);
        return;
    }
    c.Font.Color = st.odDisabled ? clGray : st.odSelected ? clHighlightText : clWindowText;
    const TImageList* bilder = item->GetParentMenu() ? item->GetParentMenu()->Images : nullptr;
    // An index outside the image list counts as no entry, and the item's own Bitmap is then used
    // if it has one.
    const bool ausListe = bilder && item->ImageIndex >= 0 && item->ImageIndex < bilder->Count();
    if (ausListe || !item->Bitmap.Empty()) {
        // The picture in the column in front of the caption (an image-list entry grey
        // when disabled); a checked item's picture is framed in place of the tick.
        const int w = ausListe ? bilder->Width : item->Bitmap.Width();
        const int h = ausListe ? bilder->Height : item->Bitmap.Height();
        // Centres the picture in the row: in a row 24 pixels high, a picture 16 high starts 4
        // below the top.
        const int x = r.Left + 3, y = r.Top + (r.Height() - h) / 2;
        if (ausListe) bilder->Draw(c, x, y, item->ImageIndex, !st.odDisabled);
        else c.Draw(x, y, item->Bitmap);
        if (st.odChecked) {
            // A clear brush leaves only the outline, so the frame does not paint over the picture
            // just drawn.
            c.Brush.Style = TBrushStyle::bsClear;
            c.Pen = {c.Font.Color, 1, TPenStyle::psSolid};
            c.Rectangle({x - 1, y - 1, x + w + 1, y + h + 1});
        }
    } else if (st.odChecked) {
        c.Brush = {c.Font.Color, TBrushStyle::bsSolid};
        c.Pen = {c.Font.Color, 1, TPenStyle::psSolid};
        int cy = (r.Top + r.Bottom) / 2;
        if (item->RadioItem) c.Ellipse({r.Left + 8, cy - 3, r.Left + 15, cy + 4});
        else c.Polyline({{r.Left + 7, cy}, {r.Left + 10, cy + 3}, {r.Left + 16, cy - 4}});
    }
    // The tick or frame code may have changed the brush; from here on it must not fill, so that
    // the row's background stays visible behind the caption.
    c.Brush.Style = TBrushStyle::bsClear;
    std::string plain;
    const std::string& cap = item->Caption();
    for (size_t i = 0; i < cap.size(); ++i) {
        if (cap[i] == '&' && i + 1 < cap.size() && cap[i + 1] != '&') continue;
        plain += cap[i];
    }
    c.DrawText({r.Left + 24, r.Top, r.Right, r.Bottom}, plain, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
}

// ---- TMainMenu

TMainMenu::~TMainMenu() {
    // The window is touched only if it is not being destroyed itself and still shows this very
    // menu; a different menu set since then stays.
    if (auto* f = dynamic_cast<TForm*>(Owner()); f && !f->Destroying() && f->Menu() == this) f->SetMenu(nullptr);
}

// ---- TPopupMenu

class TPopupMenu::Window : public QWidget {
public:
    explicit Window(TPopupMenu* menu) : QWidget(nullptr, Qt::Popup | Qt::FramelessWindowHint), menu_(menu) {
        setMouseTracking(true);
        setFocusPolicy(Qt::StrongFocus);
        places = menu->Layout();
        // Right and Bottom are exclusive and the places start at 1, so two more pixels make room
        // for the border. A single item of 100 x 20 gives a window of 103 x 23.
        int w = 0, h = 0;
        for (const Place& p : places) {
            w = std::max(w, p.rect.Right);
            h = std::max(h, p.rect.Bottom);
        }
        resize(w + 2, h + 2);
    }
    // Holds visible items only, so an index into it (hot, too) is not an index into the menu's
    // Items.
    std::vector<Place> places;
    int hot = -1;
    TMenuItem* chosen = nullptr;
    QEventLoop* loop = nullptr;

    bool selectable(int i) const {
        TMenuItem* it = places[static_cast<size_t>(i)].item;
        return !it->IsLine() && it->Enabled;
    }
    // Closes in either case: a separator, a disabled item or index -1 ends the menu with chosen
    // still null.
    void choose(int i) {
        if (i >= 0 && selectable(i)) chosen = places[static_cast<size_t>(i)].item;
        close();
    }
    void stepBy(int step) {
        int n = static_cast<int>(places.size());
        if (n == 0) return;
        int i = hot;
        for (int k = 0; k < n; ++k) {
            // With nothing hot, stepping down starts at the first item and stepping up at the
            // last. Adding n keeps the remainder from going negative: with 4 items, up from 0
            // gives (-1 + 4) % 4 = 3. At most n tries are made, so a menu without selectable items
            // ends the loop with hot unchanged.
            i = i < 0 ? (step > 0 ? 0 : n - 1) : ((i + step) % n + n) % n;
            if (selectable(i)) {
                hot = i;
                update();
                return;
            }
        }
    }
    void column(int step) {
        if (hot < 0) return;
        int col = places[static_cast<size_t>(hot)].column + step;
        int y = places[static_cast<size_t>(hot)].rect.Top;
        // Takes the selectable item whose top edge is nearest to the current one; on a tie the
        // earlier item wins. If there is no such column, hot stays as it is.
        int best = -1;
        for (size_t i = 0; i < places.size(); ++i)
            if (places[i].column == col && selectable(static_cast<int>(i)) &&
                (best < 0 || std::abs(places[i].rect.Top - y) < std::abs(places[static_cast<size_t>(best)].rect.Top - y)))
                best = static_cast<int>(i);
        if (best >= 0) {
            hot = best;
            update();
        }
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        TPainterCanvas c(&p);
        for (size_t i = 0; i < places.size(); ++i) {
            TMenuItem* it = places[i].item;
            TOwnerDrawState st;
            st.odSelected = static_cast<int>(i) == hot;
            st.odChecked = it->Checked;
            st.odDisabled = !it->Enabled;
            st.odDefault = it->Default;
            // Font and brush are reset for each item, so what one item's drawing code sets does
            // not carry over to the next.
            c.Font = TFont();
            c.Font.Color = clWindowText;
            c.Brush = {clWindow, TBrushStyle::bsSolid};
            TRect r = places[i].rect;
            if (menu_->OwnerDraw && it->OnAdvancedDrawItem) it->OnAdvancedDrawItem(it, c, r, st);
            else menu_->DrawItem(it, c, r, st);
        }
        p.setPen(QColor(128, 128, 128));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    int at(QPoint pt) const {
        for (size_t i = 0; i < places.size(); ++i) {
            const TRect& r = places[i].rect;
            if (pt.x() >= r.Left && pt.x() < r.Right && pt.y() >= r.Top && pt.y() < r.Bottom)
                return static_cast<int>(i);
        }
        return -1;
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        int i = at(e->position().toPoint());
        // Moving onto a separator or disabled item keeps the previous highlight; moving off all
        // items clears it.
        if (i != hot && (i < 0 || selectable(i))) {
            hot = i;
            update();
        }
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        int i = at(e->position().toPoint());
        if (i >= 0) choose(i);
    }
    void mousePressEvent(QMouseEvent* e) override {
        // A Qt popup window also receives presses outside its own area, which is how an outside
        // click gets here.
        if (!rect().contains(e->position().toPoint())) close();
    }
    void keyPressEvent(QKeyEvent* e) override {
        switch (e->key()) {
        case Qt::Key_Down: stepBy(1); return;
        case Qt::Key_Up: stepBy(-1); return;
        case Qt::Key_Right: column(1); return;
        case Qt::Key_Left: column(-1); return;
        case Qt::Key_Return:
        case Qt::Key_Enter: choose(hot); return;
        case Qt::Key_Escape: close(); return;
        default: break;
        }
        std::string t = qt::s(e->text());
        if (!t.empty()) {
            // Both sides are upper case, so the letter works with or without Shift. Only the first
            // character typed counts, and the first selectable match in item order wins.
            char ch = static_cast<char>(cp1252::upper(static_cast<unsigned char>(t[0])));
            for (size_t i = 0; i < places.size(); ++i)
                if (places[i].item->AccelChar() == ch && selectable(static_cast<int>(i))) {
                    choose(static_cast<int>(i));
                    return;
                }
        }
    }
    void closeEvent(QCloseEvent* e) override {
        QWidget::closeEvent(e);
        // Every way of closing passes through here, so this is what lets Popup continue. The
        // pointer is null until Popup sets it.
        if (loop) loop->quit();
    }

private:
    TPopupMenu* menu_;
};

TPopupMenu::~TPopupMenu() {
    SetDestroying();
    if (window_) window_->close();
}

QWidget* TPopupMenu::PopupWindow() const { return window_; }

std::vector<TPopupMenu::Place> TPopupMenu::Layout() {
    std::vector<Place> out;
    TPainterCanvas measure;
    measure.Font = TFont();
    int x = 1, y = 1, colW = 0, col = 0;
    std::vector<size_t> colStart{0};
    for (int i = 0; i < Items()->Count(); ++i) {
        TMenuItem* it = Items()->Items(i);
        if (!it->Visible) continue;
        int w = 0, h = 0;
        MeasureItem(it, measure, w, h);
        // The default size is worked out first, so a handler that sets only one of the two values
        // keeps the other.
        if (OwnerDraw && it->OnMeasureItem) it->OnMeasureItem(it, measure, w, h);
        // A break on the first visible item is ignored, as there is no column to finish yet.
        if (it->Break != TMenuBreak::mbNone && !out.empty()) {
            // Columns are as wide as their widest item.
            for (size_t k = colStart.back(); k < out.size(); ++k) out[k].rect.Right = out[k].rect.Left + colW;
            // With items 60 and 80 wide before the break, both get Right = 81 and the new column
            // starts at x = 81, or at 82 with mbBarBreak.
            x += colW + (it->Break == TMenuBreak::mbBarBreak ? 1 : 0);
            y = 1;
            colW = 0;
            ++col;
            colStart.push_back(out.size());
        }
        out.push_back({it, {x, y, x + w, y + h}, col});
        colW = std::max(colW, w);
        y += h;
    }
    // The last column has no break after it, so it is widened here.
    for (size_t k = colStart.back(); k < out.size(); ++k) out[k].rect.Right = out[k].rect.Left + colW;
    return out;
}

zv::screen::Point PopupPlatz(int x, int y, int w, int h, const zv::screen::Rect& area) {
    const int rechts = area.left + area.width, unten = area.top + area.height;
    if (x + w > rechts) x = rechts - w;
    // On an area of 1920 x 1080, a 200 x 300 menu asked for at (1800, 900) opens at (1720, 600).
    // If there is no room above the point either, the menu is set against the bottom edge.
    if (y + h > unten) y = y - h >= area.top ? y - h : unten - h;
    return {std::max(x, area.left), std::max(y, area.top)};
}

TMenuItem* TPopupMenu::Popup(int x, int y) {
    // One window at a time: a call made while the menu is showing returns at once.
    if (window_) return nullptr;
    // Must come before the Window is built, since its constructor fixes the layout; items changed
    // by the handler are thus still included.
    if (OnPopup) OnPopup(this);
    Window w(this);
    window_ = &w;
    // The screen that holds the point: the primary one, or the whole desktop when the
    // point lies on another monitor.
    const zv::screen::Screen& s = zv::screen::screen();
    zv::screen::Rect area = s.primary();
    if (x < area.left || y < area.top || x >= area.left + area.width || y >= area.top + area.height)
        area = s.virtualDesktop();
    const zv::screen::Point p = PopupPlatz(x, y, w.width(), w.height(), area);
    w.move(p.x, p.y);
    QEventLoop loop;
    w.loop = &loop;
    w.show();
    w.setFocus();
    loop.exec();
    window_ = nullptr;
    // Read before the handlers run; the click comes last, when window_ is already null, so a
    // handler may open the menu again.
    TMenuItem* chosen = w.chosen;
    if (OnClose && !Destroying()) OnClose(this);
    if (chosen && !Destroying()) chosen->Click();
    return chosen;
}

} // namespace zv::vcl
