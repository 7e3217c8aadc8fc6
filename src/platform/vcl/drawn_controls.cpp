/*
 * Lets controls draw themselves inside plain Qt widgets. A widget's paint event opens a QPainter
 * and passes it to its control's PaintWith, which prepares a canvas with the control's font and
 * calls Paint. Changes of state are stored and followed by Invalidate, which only asks Qt for a
 * later paint. Mouse handlers keep the state that spans several events, such as a speed button's
 * press or a splitter's drag. The timer draws nothing: it keeps a QTimer in step with its interval
 * and enabled flag.
 */
#include "platform/vcl/drawn_controls.h"

#include "platform/vcl/qt_bridge.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QTimer>
#include <QWidget>

namespace zv::vcl {
namespace {

// Holds a plain pointer back to its control and does not own it. A control already being destroyed
// is not painted, since its parts may be half gone.
class GraphicWidget : public QWidget {
public:
    explicit GraphicWidget(TGraphicControl* c) : c_(c) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        if (c_ && !c_->Destroying()) c_->PaintWith(p);
    }

private:
    TGraphicControl* c_;
};

class DrawnButtonWidget : public QPushButton {
public:
    // With WA_Hover Qt repaints the button when the mouse enters or leaves, which keeps the hot
    // state read in paintEvent current.
    explicit DrawnButtonWidget(TDrawnButton* b) : b_(b) { setAttribute(Qt::WA_Hover, true); }

protected:
    void paintEvent(QPaintEvent*) override {
        if (!b_ || b_->Destroying()) return;
        QPainter p(this);
        TButtonDrawState st;
        st.down = isDown();
        st.hot = underMouse();
        st.focused = hasFocus();
        st.enabled = isEnabled();
        st.isDefault = isDefault();
        b_->PaintWith(p, st);
    }
    void mousePressEvent(QMouseEvent* e) override {
        // A press the control claims never reaches QPushButton, so the button neither goes down
        // nor clicks.
        if (b_ && b_->TakeSwallowedPress()) {
            e->accept();
            return;
        }
        QPushButton::mousePressEvent(e);
        // The focus moved to the button before the press reached it; a window opened then
        // took the release, so the press comes after the button was let go. The button is
        // drawn up again (no release will come to let it go) and, where asked, clicked.
        if (b_ && isDown() && !(QGuiApplication::mouseButtons() & e->button())) {
            // Drawn up at once, as a release draws it.
            setDown(false);
            // repaint draws within this call; update would wait for the event loop, behind
            // whatever the click below sets off.
            repaint();
            // The click may destroy this widget. The pointer then turns null and has to be tested
            // before the member b_ is read again.
            const QPointer<DrawnButtonWidget> bleibt(this);
            if (b_->ClickOnLostRelease) click();
            // The late press made it the widget under the mouse, which may have moved away
            // long since (and while the click's window was open): it is left now.
            if (bleibt && b_ && !b_->Destroying() && !rect().contains(mapFromGlobal(QCursor::pos()))) {
                // paintEvent takes the hot state from underMouse, so the attribute must be cleared
                // before the update or the button would still be drawn hot.
                setAttribute(Qt::WA_UnderMouse, false);
                b_->MouseLeave();
                update();
            }
        }
    }

private:
    TDrawnButton* b_;
};

} // namespace

// ---- TGraphicControl

TGraphicControl::TGraphicControl(TComponent* owner) : TControl(owner, new GraphicWidget(this)) {
    // A click on a graphic control leaves the keyboard focus where it was.
    Widget()->setFocusPolicy(Qt::NoFocus);
}

void TGraphicControl::Invalidate() {
    if (Widget()) Widget()->update();
}

// The painter lives only as long as the paint event, so the canvas gives it up again before
// returning. The font is copied afresh for each paint, so the grey a disabled speed button sets on
// the canvas does not carry over into the next one.
void TGraphicControl::PaintWith(QPainter& p) {
    canvas_.SetPainter(&p);
    canvas_.Font = Font();
    Paint();
    canvas_.SetPainter(nullptr);
}

// ---- TShape

TShape::TShape(TComponent* owner) : TGraphicControl(owner) { SetBounds(0, 0, 65, 65); }

void TShape::SetPen(const TPen& p) {
    pen_ = p;
    Invalidate();
}

void TShape::SetBrush(const TBrush& b) {
    brush_ = b;
    Invalidate();
}

void TShape::SetShape(TShapeType s) {
    shape_ = s;
    Invalidate();
}

void TShape::Paint() {
    TCanvas& c = Canvas();
    c.Pen = pen_;
    c.Brush = brush_;
    // Insets the box by half the pen so that a thick outline stays inside. At width 65 a pen of 3
    // gives x = 1 and w = 63; a clear pen counts as 0 and gives 66, which is cut back to 65
    // further down.
    int pw = pen_.Style == TPenStyle::psClear ? 0 : pen_.Width;
    int x = pw / 2, y = pw / 2;
    int w = Width() - pw + 1, h = Height() - pw + 1;
    if (pw == 0) {
        w = Width() + 1;
        h = Height() + 1;
    }
    if (shape_ == TShapeType::stSquare || shape_ == TShapeType::stRoundSquare || shape_ == TShapeType::stCircle) {
        // Takes the shorter side and centres it: a control of 100 by 40 with a pen of 1 gets a 40
        // by 40 box at x = 30, y = 0.
        int m = std::min(w, h);
        x += (w - m) / 2;
        y += (h - m) / 2;
        w = h = m;
    }
    // One pixel wider than the box with the pen of width 1: the shape's outline
    // lies on its last row and column.
    w = std::min(w, Width() - x);
    h = std::min(h, Height() - y);
    TRect r = Bounds(x, y, w, h);
    switch (shape_) {
    case TShapeType::stRectangle:
    case TShapeType::stSquare: c.Rectangle(r); break;
    case TShapeType::stRoundRect:
    case TShapeType::stRoundSquare: c.RoundRect(r, std::min(w, h) / 4, std::min(w, h) / 4); break;
    case TShapeType::stEllipse:
    case TShapeType::stCircle: c.Ellipse(r); break;
    }
}

// ---- TSpeedButton

TSpeedButton::TSpeedButton(TComponent* owner) : TGraphicControl(owner) { SetBounds(0, 0, 23, 22); }

// The order sets the precedence: disabled hides everything else, and a button that is latched down
// stays bsExclusive even while the mouse presses it.
TButtonState TSpeedButton::State() const {
    if (!Enabled()) return TButtonState::bsDisabled;
    if (down_) return TButtonState::bsExclusive;
    if (pressed_) return TButtonState::bsDown;
    return TButtonState::bsUp;
}

void TSpeedButton::SetDown(bool on) {
    if (on == down_) return;
    // In a group that must keep one button down, a button cannot be let go by itself; it comes up
    // only when another of the group goes down.
    if (!on && GroupIndex != 0 && !AllowAllUp) return;
    down_ = on;
    if (on && GroupIndex != 0 && Parent()) {
        for (int i = 0; i < Parent()->ControlCount(); ++i)
            if (auto* sb = dynamic_cast<TSpeedButton*>(Parent()->Controls(i)))
                if (sb != this && sb->GroupIndex == GroupIndex && sb->down_) {
                    // Written directly, because SetDown(false) would be refused in a group without
                    // AllowAllUp.
                    sb->down_ = false;
                    sb->Invalidate();
                }
    }
    Invalidate();
}

void TSpeedButton::Click() {
    // The state changes before the base class's Click, so whatever that runs sees the new one.
    // Without AllowAllUp a click on the button already down changes nothing in the group.
    if (GroupIndex != 0) SetDown(AllowAllUp ? !down_ : true);
    TGraphicControl::Click();
}

void TSpeedButton::MouseEnter() {
    hot_ = true;
    Invalidate();
    TGraphicControl::MouseEnter();
}

void TSpeedButton::MouseLeave() {
    hot_ = false;
    Invalidate();
    TGraphicControl::MouseLeave();
}

void TSpeedButton::MouseDown(TMouseButton b, TShiftState s, int x, int y) {
    if (b == TMouseButton::mbLeft) {
        pressed_ = true;
        Invalidate();
    }
    TGraphicControl::MouseDown(b, s, x, y);
}

void TSpeedButton::MouseUp(TMouseButton b, TShiftState s, int x, int y) {
    // Remembered before the flag is cleared, since the click is decided last. It needs a left
    // press that began here and a release inside: on a button of 23 by 22, x from 0 to 22 and y
    // from 0 to 21.
    bool was = pressed_;
    pressed_ = false;
    Invalidate();
    TGraphicControl::MouseUp(b, s, x, y);
    if (was && b == TMouseButton::mbLeft && x >= 0 && y >= 0 && x < Width() && y < Height()) Click();
}

void TSpeedButton::Paint() {
    TCanvas& c = Canvas();
    TRect r = Bounds(0, 0, Width(), Height());
    bool sunk = State() == TButtonState::bsDown || State() == TButtonState::bsExclusive;
    // A flat button gets its frame only under the mouse or while down. Swapping the light and dark
    // edges makes it look sunk.
    if (!Flat || hot_ || sunk) {
        TColor tl = sunk ? clBtnShadow : clBtnHighlight, br = sunk ? clBtnHighlight : clBtnShadow;
        if (!Transparent) {
            c.Brush = {clBtnFace, TBrushStyle::bsSolid};
            c.FillRect(r);
        }
        c.Pen = {tl, 1, TPenStyle::psSolid};
        // One continuous line: up the left side and along the top in the first colour, then down
        // the right side and back along the bottom in the second.
        c.MoveTo(0, Height() - 1);
        c.LineTo(0, 0);
        c.LineTo(Width() - 1, 0);
        c.Pen.Color = br;
        c.LineTo(Width() - 1, Height() - 1);
        c.LineTo(0, Height() - 1);
    } else if (!Transparent) {
        c.Brush = {Color(), TBrushStyle::bsSolid};
        c.FillRect(r);
    }
    c.Brush.Style = TBrushStyle::bsClear;
    if (!Enabled()) c.Font.Color = clGray;
    c.DrawText(r, Caption(), DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

// ---- TSplitter

TSplitter::TSplitter(TComponent* owner) : TGraphicControl(owner) {
    SetBounds(0, 0, 3, 100);
    SetAlign(TAlign::alLeft);
    SetCursor(TCursor::crSizeWE);
}

// Searched anew on each call by touching edges, so nothing goes stale when controls are moved,
// added or hidden. For alLeft, a control at Left 0 with Width 100 matches a splitter at Left 100.
// An alignment to none of the four edges finds nothing.
TControl* TSplitter::neighbour() const {
    // The control aligned to the same edge that lies just before the splitter.
    if (!Parent()) return nullptr;
    for (int i = 0; i < Parent()->ControlCount(); ++i) {
        TControl* c = Parent()->Controls(i);
        if (c == this || c->Align() != Align() || !c->Visible()) continue;
        switch (Align()) {
        case TAlign::alLeft:
            if (c->Left() + c->Width() == Left()) return c;
            break;
        case TAlign::alRight:
            if (c->Left() == Left() + Width()) return c;
            break;
        case TAlign::alTop:
            if (c->Top() + c->Height() == Top()) return c;
            break;
        case TAlign::alBottom:
            if (c->Top() == Top() + Height()) return c;
            break;
        default: break;
        }
    }
    return nullptr;
}

void TSplitter::MouseDown(TMouseButton b, TShiftState s, int x, int y) {
    TGraphicControl::MouseDown(b, s, x, y);
    if (b != TMouseButton::mbLeft) return;
    dragging_ = true;
    // Kept in the splitter's own coordinates, along the one axis it can move.
    start_ = (Align() == TAlign::alLeft || Align() == TAlign::alRight) ? x : y;
}

void TSplitter::MouseMove(TShiftState s, int x, int y) {
    TGraphicControl::MouseMove(s, x, y);
    if (!dragging_) return;
    TControl* n = neighbour();
    if (!n) return;
    bool horiz = Align() == TAlign::alLeft || Align() == TAlign::alRight;
    // The position is relative to the splitter, which has to move along with its neighbour for
    // start_ to stay valid through the drag. A grab at 1 and a move to 6 give a delta of 5, so a
    // left neighbour of 100 becomes 105.
    int delta = (horiz ? x : y) - start_;
    // Here the neighbour lies beyond the splitter, so moving right or down makes it smaller.
    if (Align() == TAlign::alRight || Align() == TAlign::alBottom) delta = -delta;
    if (horiz) n->SetWidth(std::max(MinSize, n->Width() + delta));
    else n->SetHeight(std::max(MinSize, n->Height() + delta));
}

void TSplitter::MouseUp(TMouseButton b, TShiftState s, int x, int y) {
    TGraphicControl::MouseUp(b, s, x, y);
    // Reported once at the end of a drag, not on each move, and also when the size did not change.
    if (dragging_ && OnMoved) OnMoved(this);
    dragging_ = false;
}

void TSplitter::Paint() {
    Canvas().Brush = {clBtnFace, TBrushStyle::bsSolid};
    Canvas().FillRect(Bounds(0, 0, Width(), Height()));
}

// ---- TDrawnButton

TDrawnButton::TDrawnButton(TComponent* owner) : TButton(owner, new DrawnButtonWidget(this)) {}

void TDrawnButton::Paint(TCanvas& c, const TButtonDrawState& st) {
    // A handler replaces the whole default drawing, caption included.
    if (OnDrawButton) {
        OnDrawButton(this, c, st);
        return;
    }
    TRect r = Bounds(0, 0, Width(), Height());
    c.Brush = {st.down ? clBtnShadow : clBtnFace, TBrushStyle::bsSolid};
    c.Pen = {st.focused || st.isDefault ? clBlack : clGray, 1, TPenStyle::psSolid};
    c.Rectangle(r);
    c.Brush.Style = TBrushStyle::bsClear;
    if (!st.enabled) c.Font.Color = clGray;
    c.DrawText(r, Caption(), DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void TDrawnButton::PaintWith(QPainter& p, const TButtonDrawState& st) {
    // This canvas lasts for one paint only, so pens, brushes and colours set by a handler do not
    // reach the next.
    TPainterCanvas c(&p);
    c.Font = Font();
    Paint(c, st);
}

void TDrawnButton::SetOhneFokus(bool on) {
    ohneFokus_ = on;
    // When focus is allowed again, the tab stop decides whether Tab reaches the button or only a
    // click does. The qualified call asks TButton directly, past any override.
    if (Widget()) Widget()->setFocusPolicy(on ? Qt::NoFocus : TButton::TabStop() ? Qt::StrongFocus : Qt::ClickFocus);
}

void TDrawnButton::Invalidate() {
    if (Widget()) Widget()->update();
}

// ---- TTimer

TTimer::TTimer(TComponent* owner) : TComponent(owner), timer_(std::make_unique<QTimer>()) {
    QObject::connect(timer_.get(), &QTimer::timeout, timer_.get(), [this] { Fire(); });
    apply();
}

TTimer::~TTimer() {
    // Marked before the timer stops, so that Fire does nothing from here on.
    SetDestroying();
    timer_->stop();
}

void TTimer::apply() {
    if (!timer_) return;
    // Starting a running QTimer begins its interval again, so each change made while enabled
    // restarts the wait. An interval of 0 means off here, whereas QTimer itself would fire on
    // every pass of the event loop.
    if (enabled_ && interval_ > 0) timer_->start(interval_);
    else timer_->stop();
}

void TTimer::SetInterval(int ms) {
    // A negative interval becomes 0 and so stops the timer.
    interval_ = std::max(ms, 0);
    apply();
}

void TTimer::SetEnabled(bool on) {
    enabled_ = on;
    apply();
}

void TTimer::Fire() {
    // Tests the state itself rather than relying on the QTimer being stopped, so the rules hold
    // for a direct call too.
    if (!enabled_ || interval_ <= 0 || Destroying() || !OnTimer) return;
    OnTimer(this);
}

} // namespace zv::vcl
