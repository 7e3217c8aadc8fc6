/*
 * Ties a tree of controls to Qt widgets: each control keeps its own bounds, colours and text and
 * pushes them into its widget, while an event filter turns Qt input into the controls' methods,
 * which call the On handlers. A windowed control holds its children in controls_ and the windowed
 * ones also in tabOrder_; SetParent enters and removes them. A new size runs from SetBounds to
 * SizeChanged, which shifts anchored children and then lays out aligned ones. aligning_ and
 * scaling_ keep layout and scaling from setting each other off, and scaling ends by recording the
 * client size the next anchor step starts from.
 */
#include "platform/vcl/controls.h"

#include "platform/vcl/dragdrop.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/std_controls.h"
#include "platform/vcl/qt_bridge.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>
#include <QWheelEvent>
#include <QWidget>
#include <algorithm>

namespace zv::vcl {

// ---- TControl

TControl::TControl(TComponent* owner, QWidget* widget) : TComponent(owner), widget_(widget) { BridgeInput(widget); }

QWidget* TControl::Widget() const { return widget_.data(); }

// The parent's lists hold plain pointers, so the control takes itself out of them before it goes.
// SetDestroying comes first: events Qt raises while the widget is deleted then find the flag set
// and run no handler.
TControl::~TControl() {
    SetDestroying();
    if (parent_) {
        auto& list = parent_->controls_;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        auto& tabs = parent_->tabOrder_;
        tabs.erase(std::remove(tabs.begin(), tabs.end(), this), tabs.end());
        parent_ = nullptr;
    }
    // After the QApplication is gone a widget may no longer be deleted.
    if (widget_ && QCoreApplication::instance()) delete widget_.data();
}

void TControl::SetName(const std::string& name) {
    TComponent::SetName(name);
    if (widget_) widget_->setObjectName(qt::q(name));
}

// Moves the control between parents; null detaches it. The same parent or the control itself as
// parent changes nothing, so the place in the tab order survives a repeated call.
void TControl::SetParent(TWinControl* parent) {
    if (parent == parent_ || parent == this) return;
    TWinControl* old = parent_;
    if (old) {
        auto& list = old->controls_;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        auto& tabs = old->tabOrder_;
        tabs.erase(std::remove(tabs.begin(), tabs.end(), this), tabs.end());
    }
    // Must be set before the widget is touched below: ApplyBounds reads ClientTop from parent_ and
    // ApplyColor may take its colour from there.
    parent_ = parent;
    if (parent_) {
        parent_->controls_.push_back(this);
        if (auto* wc = dynamic_cast<TWinControl*>(this)) parent_->tabOrder_.push_back(wc);
    }
    if (widget_) {
        // Qt hides a widget when its parent changes, which is why the visible state is applied
        // again after the bounds and the colour.
        widget_->setParent(parent_ ? parent_->Widget() : nullptr);
        ApplyBounds();
        ApplyColor();
        if (parent_) widget_->setVisible(visible_);
    }
    // Both sides are laid out: the old parent closes the gap, the new one makes room.
    if (align_ != TAlign::alNone) {
        if (old) old->Realign();
        if (parent_) parent_->Realign();
    }
}

// Negative sizes become 0, and unchanged bounds end the call early, so a layout that settles
// causes no further work. A mere move does not run SizeChanged.
void TControl::SetBounds(int left, int top, int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    bool sized = width != width_ || height != height_;
    if (!sized && left == left_ && top == top_) return;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    ApplyBounds();
    // An aligned control given bounds from outside is put back in its place by the parent. While
    // the parent itself is placing children, aligning_ is set and this call must not start a
    // second layout.
    if (parent_ && align_ != TAlign::alNone && !parent_->aligning_) parent_->Realign();
    if (sized) SizeChanged();
}

// top_ counts from the parent's client area, the widget's y from the parent widget's edge. With
// top_ 10 and a ClientTop of 20 the widget lies at y 30, while top_ stays 10.
void TControl::ApplyBounds() {
    if (widget_) widget_->setGeometry(left_, top_ + (parent_ ? parent_->ClientTop() : 0), width_, height_);
}

// Pushes the stored bounds to the widgets again. This picks up a changed ClientTop without
// altering any child's left_ or top_ and without resize handlers.
void TWinControl::PlaceChildren() {
    for (TControl* c : controls_) c->ApplyBounds();
}

void TControl::Resize() {
    if (OnResize && !Loading() && !Destroying()) OnResize(this);
}

// Going to alNone also realigns, so that the other children take the freed space; the control
// itself keeps the bounds it last had.
void TControl::SetAlign(TAlign align) {
    if (align == align_) return;
    align_ = align;
    if (parent_) parent_->Realign();
}

// Without a parent only the flag is stored, and SetParent applies it later. Realign passes over
// hidden children, so an aligned control gives its strip back when hidden and takes it again when
// shown.
void TControl::SetVisible(bool on) {
    if (on == visible_) return;
    visible_ = on;
    if (widget_ && parent_) widget_->setVisible(on);
    if (parent_ && align_ != TAlign::alNone) parent_->Realign();
}

void TControl::SetEnabled(bool on) {
    enabled_ = on;
    if (widget_) widget_->setEnabled(on);
}

void TControl::SetText(const std::string& s) {
    if (s == text_) return;
    text_ = s;
    TextChanged();
}

// The text is kept even while hints are off, because SetShowHint shows it from hint_ later.
void TControl::SetHint(const std::string& s) {
    hint_ = s;
    if (widget_) widget_->setToolTip(showHint_ ? qt::q(s) : QString());
}

// Climbs through the parents until one has a font of its own or the top is reached, and takes that
// one's colour.
TColor TControl::FontColor() const {
    return parentFont_ && parent_ ? static_cast<const TControl*>(parent_)->FontColor() : fontColor_;
}

// The face and size come from the widget, the colour from the chain of controls in FontColor.
TFont TControl::Font() const {
    if (!widget_) return {};
    return qt::fromQFont(widget_->font(), FontColor());
}

// Giving a font ends the inheritance from the parent, for the colour as well.
void TControl::SetFont(const TFont& f) {
    parentFont_ = false;
    fontColor_ = f.Color;
    if (!widget_) return;
    QColor c = qt::toQColor(f.Color);
    const QPalette& alt = widget_->palette();
    // A new palette is costly (it spreads to every child): only when the widget does not
    // already hold this colour as its own.
    auto eigen = [&](QPalette::ColorRole r) { return alt.isBrushSet(QPalette::Active, r) && alt.color(r) == c; };
    if (!eigen(QPalette::WindowText) || !eigen(QPalette::ButtonText) || !eigen(QPalette::Text)) {
        // The colour of a control that can be used: a disabled one keeps the palette's
        // grey text, so that it shows it cannot be chosen.
        QPalette pal = alt;
        for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive})
            for (const QPalette::ColorRole r : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
                pal.setColor(g, r, c);
        widget_->setPalette(pal);
    }
    widget_->setFont(qt::toQFont(f));
    FontChanged();
}

// Setting an empty QFont drops the widget's own font settings, so that Qt resolves the font from
// the parent widget again. Switching it off leaves the present font in place.
void TControl::SetParentFont(bool on) {
    if (on == parentFont_) return;
    parentFont_ = on;
    if (on && widget_) {
        widget_->setFont(QFont());
        FontChanged();
    }
}

// Follows parents as long as each takes its colour from the next one up. A control without a
// parent uses its own color_, even with parentColor_ set.
TColor TControl::EffectiveColor() const {
    if (parentColor_ && parent_) return parent_->EffectiveColor();
    return color_;
}

void TControl::SetColor(TColor c) {
    color_ = c;
    parentColor_ = false;
    ApplyColor();
}

void TControl::SetParentColor(bool on) {
    parentColor_ = on;
    ApplyColor();
}

// Only controls that fill their background get the colour into their palette; for the others the
// auto fill is switched off, so the parent shows through.
void TControl::ApplyColor() {
    if (!widget_) return;
    if (FillsBackground()) {
        QPalette pal = widget_->palette();
        pal.setColor(QPalette::Window, qt::toQColor(EffectiveColor()));
        widget_->setPalette(pal);
        widget_->setAutoFillBackground(true);
    } else {
        widget_->setAutoFillBackground(false);
    }
}

// Paints at once instead of waiting for the event loop, so progress shows during long work.
void TControl::Repaint() {
    if (widget_ && widget_->isVisible()) widget_->repaint();
}

void TControl::BringToFront() {
    if (widget_) widget_->raise();
}

void TControl::Click() {
    if (OnClick && !Destroying()) OnClick(this);
}

// Climbs to the topmost control and returns it if it is a form, else null. A form without a parent
// returns itself.
TForm* TControl::ParentForm() const {
    const TControl* c = this;
    while (c->parent_) c = c->parent_;
    return dynamic_cast<TForm*>(const_cast<TControl*>(c));
}

// ---- TWinControl

TWinControl::TWinControl(TComponent* owner, QWidget* widget) : TControl(owner, widget) {}

// Runs before the TControl destructor deletes the widget. The children are detached, not deleted;
// clearing their parent_ keeps their own destructors from reaching into lists that no longer
// exist.
TWinControl::~TWinControl() {
    SetDestroying();
    for (TControl* c : controls_) c->parent_ = nullptr;
    controls_.clear();
    tabOrder_.clear();
}

// Anchors come first, as they need the difference to the last client size: from 200 to 260 wide,
// Anchor gets 60. No anchoring happens before a size has been recorded (negative values) or while
// children are being laid out or scaled. The new size is stored in every case, then aligned
// children are placed and OnResize runs last.
void TWinControl::SizeChanged() {
    int w = ClientWidth(), h = ClientHeight();
    if (lastClientW_ >= 0 && !aligning_ && !scaling_) Anchor(w - lastClientW_, h - lastClientH_);
    lastClientW_ = w;
    lastClientH_ = h;
    Realign();
    Resize();
}

// The form is told its active control before Qt moves the focus.
void TWinControl::SetFocus() {
    if (TForm* f = ParentForm()) {
        if (f != this) f->SetActiveControl(this);
    }
    if (Widget()) Widget()->setFocus(Qt::OtherFocusReason);
}

// Asks for the window's focus widget, which Qt keeps while the window is inactive; the answer
// therefore stays true when another window is in front.
bool TWinControl::Focused() const {
    QWidget* w = Widget();
    return w && w->window()->focusWidget() == w;
}

// Every control from this one up to the form must be visible and enabled. The walk stops before
// the form, so a form that is not shown yet does not rule out its controls.
bool TWinControl::CanFocus() const {
    const TControl* c = this;
    while (c && !dynamic_cast<const TForm*>(c)) {
        if (!c->Visible() || !c->Enabled()) return false;
        c = c->Parent();
    }
    return true;
}

// Shares out the client area: each aligned child cuts a strip from the rectangle left, top, right,
// bottom, and the next gets what remains. With 300 x 200 and no inset, an alTop child 30 high and
// an alLeft child 50 wide leave alClient 250 x 170 at (50, 30). A call made while this runs
// returns at once and is not made up for later.
void TWinControl::Realign() {
    if (aligning_ || Destroying()) return;
    aligning_ = true;
    int inset = AlignInset();
    int left = inset, top = inset;
    int right = ClientWidth() - inset, bottom = ClientHeight() - inset;
    auto place = [&](TAlign which) {
        // A separate list, so that sorting by position leaves the order of controls_ untouched.
        std::vector<TControl*> list;
        for (TControl* c : controls_)
            if (c->align_ == which && c->visible_) list.push_back(c);
        // Children on the same side keep the order of their present positions, the one nearest the
        // edge first; equal positions keep the order of controls_ thanks to the stable sort.
        // Moving a control past its neighbour before a realign thus swaps the two.
        auto byTop = [](TControl* a, TControl* b) { return a->top_ < b->top_; };
        auto byBottom = [](TControl* a, TControl* b) { return a->top_ + a->height_ > b->top_ + b->height_; };
        auto byLeft = [](TControl* a, TControl* b) { return a->left_ < b->left_; };
        auto byRight = [](TControl* a, TControl* b) { return a->left_ + a->width_ > b->left_ + b->width_; };
        switch (which) {
        case TAlign::alTop: std::stable_sort(list.begin(), list.end(), byTop); break;
        case TAlign::alBottom: std::stable_sort(list.begin(), list.end(), byBottom); break;
        case TAlign::alLeft: std::stable_sort(list.begin(), list.end(), byLeft); break;
        case TAlign::alRight: std::stable_sort(list.begin(), list.end(), byRight); break;
        default: break;
        }
        for (TControl* c : list) {
            // When the strips use up more than there is, the rest counts as 0 and not as a
            // negative size.
            int w = std::max(right - left, 0), h = std::max(bottom - top, 0);
            switch (which) {
            case TAlign::alTop:
                c->SetBounds(left, top, w, c->height_);
                // Reads the height after SetBounds, so a height changed by the child's resize
                // handler is taken into account.
                top += c->height_;
                break;
            case TAlign::alBottom:
                c->SetBounds(left, bottom - c->height_, w, c->height_);
                bottom -= c->height_;
                break;
            case TAlign::alLeft:
                c->SetBounds(left, top, c->width_, h);
                left += c->width_;
                break;
            case TAlign::alRight:
                c->SetBounds(right - c->width_, top, c->width_, h);
                right -= c->width_;
                break;
            // Takes nothing off the rectangle: several alClient children lie on top of each other
            // at the same bounds.
            case TAlign::alClient: c->SetBounds(left, top, w, h); break;
            case TAlign::alNone: break;
            }
        }
    };
    // The order settles the corners: top and bottom strips run the full width, left and right ones
    // fit between them, and alClient must come last to get the remainder.
    place(TAlign::alTop);
    place(TAlign::alBottom);
    place(TAlign::alLeft);
    place(TAlign::alRight);
    place(TAlign::alClient);
    aligning_ = false;
}

} // namespace zv::vcl

// ---- input, anchors, scaling, Tab walk

namespace zv::vcl {
namespace {

// Created on first use, so it can be set from other static initialisers too.
THelpHook& helpHook() {
    static THelpHook hook;
    return hook;
}

// The product is formed in 64 bits, so it cannot overflow. Adding half of D away from zero rounds
// both signs alike: 23 * 120 / 96 is 28.75 and gives 29, -23 gives -29. D is expected to be
// positive; 0 returns v unchanged.
int mulDiv(int v, int M, int D) {
    if (D == 0) return v;
    // Rounded half away from zero, as the desktop's own scaling does.
    long long p = static_cast<long long>(v) * M;
    long long q = (p >= 0 ? p + D / 2 : p - D / 2) / D;
    return static_cast<int>(q);
}

Qt::CursorShape qtCursor(TCursor c) {
    switch (c) {
    case TCursor::crHandPoint: return Qt::PointingHandCursor;
    case TCursor::crHourGlass: return Qt::WaitCursor;
    case TCursor::crIBeam: return Qt::IBeamCursor;
    case TCursor::crSizeWE: return Qt::SizeHorCursor;
    case TCursor::crSizeNS: return Qt::SizeVerCursor;
    case TCursor::crCross: return Qt::CrossCursor;
    case TCursor::crDrag: return Qt::DragMoveCursor;
    default: return Qt::ArrowCursor;
    }
}

// Further buttons, such as those on the side of a mouse, are reported as left. They cause no
// click, since the filter compares the Qt button for that.
TMouseButton buttonOf(Qt::MouseButton b) {
    if (b == Qt::RightButton) return TMouseButton::mbRight;
    if (b == Qt::MiddleButton) return TMouseButton::mbMiddle;
    return TMouseButton::mbLeft;
}

// Qt hands an ignored input event on to the parent widgets (a mouse event as a new
// event of the same time stamp, a key event as the same event); the controls of the
// layer see each event once, at the control it was meant for.
struct EventMark {
    // Compared as an address and not read through, as the event may be long gone.
    const QEvent* event = nullptr;
    QEvent::Type type = QEvent::None;
    quint64 stamp = 0;
    // Becomes null when a handler deletes the widget; passedOn then answers false instead of
    // following a dead pointer.
    QPointer<QWidget> receiver;
    bool passedOn(const QEvent* e, QWidget* w, bool samePointer) const {
        auto* ie = dynamic_cast<const QInputEvent*>(e);
        if (!ie || e->type() != type || ie->timestamp() != stamp || !receiver) return false;
        if (samePointer && e != event) return false;
        // Passed on means: on its way up from the receiver.
        return w != receiver && w->isAncestorOf(receiver);
    }
    void set(const QEvent* e, QWidget* w) {
        auto* ie = dynamic_cast<const QInputEvent*>(e);
        event = e;
        type = e->type();
        stamp = ie ? ie->timestamp() : 0;
        receiver = w;
    }
};
EventMark gMark;
// Set while key() sends a substitute character, so that it reaches the widget without running the
// key handlers a second time.
bool gReplaying = false;
// The focus-out event on its way to its widget's own handler (the exit handler waits).
const QEvent* gAbschied = nullptr;

// One filter per control, which may watch several widgets of that control. A result of true keeps
// the event from the widget, false lets the widget handle it after the control's handlers.
class InputBridge : public QObject {
public:
    InputBridge(TControl* c, QObject* parent) : QObject(parent), c_(c) {}

    bool eventFilter(QObject* watched, QEvent* e) override {
        if (c_->Destroying()) return false;
        auto* w = qobject_cast<QWidget*>(watched);
        QWidget* cw = c_->Widget();
        if (!w || !cw) return false;
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove: {
            // The check must come before set, which would overwrite the mark it compares with.
            if (gMark.passedOn(e, w, false)) return false;
            gMark.set(e, w);
            // The event is already marked here, so a disabled control's mouse event is not taken
            // up by its parents' handlers on its way up.
            if (!c_->Enabled()) return false;
            auto* me = static_cast<QMouseEvent*>(e);
            QPoint pt = me->position().toPoint();
            // Events of an inner widget are converted, so handlers get coordinates relative to the
            // control's own widget.
            if (w != cw) pt = w->mapTo(cw, pt);
            // On a release, buttons() no longer holds the button let go; adding button() lets
            // handlers still see which one it was.
            TShiftState sh = ShiftStateOf(me->modifiers(), me->buttons() | me->button());
            if (e->type() == QEvent::MouseButtonPress) {
                pressed_ = me->button() == Qt::LeftButton;
                DragNotePress(c_, pt.x(), pt.y());
                c_->MouseDown(buttonOf(me->button()), sh, pt.x(), pt.y());
            } else if (e->type() == QEvent::MouseButtonDblClick) {
                // Qt sends the second press of a double click as this event in place of a press.
                // pressed_ stays false from the first release, so the pair gives one Click and one
                // DblClick, not a second Click.
                sh.dbl = true;
                c_->MouseDown(buttonOf(me->button()), sh, pt.x(), pt.y());
                c_->DblClick();
            } else if (e->type() == QEvent::MouseButtonRelease) {
                DragMouseRelease(c_);
                c_->MouseUp(buttonOf(me->button()), sh, pt.x(), pt.y());
                // Letting go outside the control cancels the click, so a press can be taken back
                // by dragging away.
                bool inside = pt.x() >= 0 && pt.y() >= 0 && pt.x() < c_->Width() && pt.y() < c_->Height();
                if (pressed_ && inside && me->button() == Qt::LeftButton && c_->ClicksOnRelease()) c_->Click();
                pressed_ = false;
            } else {
                // A drag waiting for the mouse to move far enough takes this move.
                if (DragMouseMove(c_, me->buttons() & Qt::LeftButton, pt.x(), pt.y())) return true;
                c_->MouseMove(sh, pt.x(), pt.y());
            }
            return false;
        }
        case QEvent::Wheel: {
            if (gMark.passedOn(e, w, false)) return false;
            gMark.set(e, w);
            if (!c_->Enabled()) return false;
            auto* we = static_cast<QWheelEvent*>(e);
            QPoint g = we->globalPosition().toPoint();
            // A handler that sets handled keeps the widget from scrolling too. One usual wheel
            // notch gives a delta of 120; the position is in screen coordinates.
            return c_->MouseWheel(ShiftStateOf(we->modifiers(), we->buttons()), we->angleDelta().y(), {g.x(), g.y()});
        }
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::DragLeave:
        case QEvent::Drop: return DragEvent(c_, w, e);
        case QEvent::Enter: c_->MouseEnter(); return false;
        case QEvent::Leave: c_->MouseLeave(); return false;
        case QEvent::KeyPress:
        case QEvent::KeyRelease: return key(w, static_cast<QKeyEvent*>(e));
        case QEvent::FocusIn:
            if (auto* wc = dynamic_cast<TWinControl*>(c_)) wc->DoEnter();
            return false;
        case QEvent::FocusOut: {
            auto* wc = dynamic_cast<TWinControl*>(c_);
            // The event sent again below passes through this same filter; here it is recognised
            // and let through to the widget.
            if (!wc || e == gAbschied) return false;
            // The window losing the activation (a message window opens over it) or a popup
            // taking the keys: the control stays the window's focused one and is not left.
            const Qt::FocusReason grund = static_cast<QFocusEvent*>(e)->reason();
            if (grund == Qt::ActiveWindowFocusReason || grund == Qt::PopupFocusReason) return false;
            // The widget takes its leave first (a line edit drops its selection and stops its
            // caret), then the exit handler runs: a focus it gives back stays given, where
            // the widget's own leave after it would take the selection and caret again.
            const QEvent* vorher = gAbschied;
            // The earlier value is kept and restored because the widget's handler can cause
            // another focus-out inside this one.
            gAbschied = e;
            QCoreApplication::sendEvent(w, e);
            gAbschied = vorher;
            // The widget's own handler may have set off the control's destruction.
            if (!c_->Destroying()) wc->DoExit();
            // The widget has already had the event through sendEvent and must not get it twice.
            return true;
        }
        default: return false;
        }
    }

private:
    // Offers a key first to a form with KeyPreview, then to the control, then to label access keys
    // and help; what remains goes through KeyPress as a character. Any handler that sets the key
    // to 0 ends the chain, and the widget never sees the event.
    bool key(QWidget* w, QKeyEvent* e) {
        auto* wc = dynamic_cast<TWinControl*>(c_);
        if (!wc || gReplaying || gMark.passedOn(e, w, true)) return false;
        gMark.set(e, w);
        TForm* form = c_->ParentForm();
        std::uint16_t vk = VirtualKeyOf(e->key(), e->modifiers() & Qt::KeypadModifier);
        TShiftState sh = ShiftStateOf(e->modifiers(), 0);
        // A form that holds the focus itself is left out, or it would get each key twice.
        bool preview = form && form != wc && form->KeyPreview;
        if (e->type() == QEvent::KeyRelease) {
            if (vk == 0) return false;
            if (preview && !form->KeyUp(vk, sh)) return true;
            return !wc->KeyUp(vk, sh);
        }
        // vk is passed by reference: a code changed by the form's handler is what the control
        // gets, and the checks below use the changed one.
        if (vk != 0) {
            if (preview && !form->KeyDown(vk, sh)) return true;
            if (!wc->KeyDown(vk, sh)) return true;
            // Alt with a letter or digit: the access key of a label.
            const bool zeichen = (vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z');
            if (sh.alt && !sh.ctrl && zeichen && LabelZugriffstaste(form, static_cast<char>(vk))) return true;
            // 0x70 is 112, the code VirtualKeyOf gives F1. Without a hook the key goes on like any
            // other.
            if (vk == 0x70 && !sh.shift && !sh.ctrl && !sh.alt && HelpHook()) {
                int ctx = 0;
                // The nearest control upwards with a nonzero HelpContext decides; if none has one,
                // the hook gets 0.
                for (const TControl* p = c_; p && ctx == 0; p = p->Parent()) ctx = p->HelpContext;
                HelpHook()(ctx);
                return true;
            }
        }
        std::string text = qt::s(e->text());
        char ch = 0;
        if (!text.empty()) ch = text[0];
        else if (vk == 13 || vk == 27 || vk == 8 || vk == 9) ch = static_cast<char>(vk);
        // Keys without a character, such as the arrows, have no KeyPress and go straight to the
        // widget.
        if (ch == 0) return false;
        char was = ch;
        if (preview && !form->KeyPress(ch)) return true;
        if (!wc->KeyPress(ch)) return true;
        // An unchanged character is left to the original event, which keeps its key code for the
        // widget.
        if (ch == was) return false;
        // The handler typed another character: hand that on instead.
        QKeyEvent other(QEvent::KeyPress, Qt::Key_unknown, e->modifiers(), qt::q(std::string(1, ch)));
        // If a handler turns a comma into a point, the widget receives an event with the point,
        // and true below drops the comma. sendEvent returns after delivery, so the local event
        // lives long enough.
        gReplaying = true;
        QCoreApplication::sendEvent(w, &other);
        gReplaying = false;
        return true;
    }

    TControl* c_;
    bool pressed_ = false;
};

} // namespace

// Setting an empty hook leaves F1 to the widgets.
void SetHelpHook(THelpHook hook) { helpHook() = std::move(hook); }
const THelpHook& HelpHook() { return helpHook(); }

// Translates Qt keys to the desktop's virtual key codes; 0 means there is none, and key() then
// skips KeyDown and KeyUp. The digit 5 gives 53 in the main block and 48 more, 101, on the keypad.
std::uint16_t VirtualKeyOf(int k, bool keypad) {
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return static_cast<std::uint16_t>(k);
    if (k >= Qt::Key_0 && k <= Qt::Key_9)
        return static_cast<std::uint16_t>(keypad ? 96 + (k - Qt::Key_0) : 48 + (k - Qt::Key_0));
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return static_cast<std::uint16_t>(112 + (k - Qt::Key_F1));
    // Must come before the general table, which has other codes for the same characters: plus is
    // 107 on the keypad and 187 elsewhere. Keypad keys not listed here, such as Enter, fall
    // through to that table.
    if (keypad) {
        switch (k) {
        case Qt::Key_Asterisk: return 106;
        case Qt::Key_Plus: return 107;
        case Qt::Key_Minus: return 109;
        case Qt::Key_Period:
        case Qt::Key_Comma: return 110;
        case Qt::Key_Slash: return 111;
        default: break;
        }
    }
    switch (k) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as a key of its own; handlers get 9 and find the direction in the shift
    // state.
    case Qt::Key_Backtab: return 9;
    case Qt::Key_Clear: return 12;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Print: return 44;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Meta: return 91;
    case Qt::Key_Menu: return 93;
    case Qt::Key_NumLock: return 144;
    case Qt::Key_ScrollLock: return 145;
    case Qt::Key_Semicolon: return 186;
    // Both characters share one code, which stands for the key and not for the character typed.
    case Qt::Key_Equal:
    case Qt::Key_Plus: return 187;
    case Qt::Key_Comma: return 188;
    case Qt::Key_Minus: return 189;
    case Qt::Key_Period: return 190;
    case Qt::Key_Slash: return 191;
    case Qt::Key_QuoteLeft: return 192;
    case Qt::Key_BracketLeft: return 219;
    case Qt::Key_Backslash: return 220;
    case Qt::Key_BracketRight: return 221;
    case Qt::Key_Apostrophe: return 222;
    default: return 0;
    }
}

TShiftState ShiftStateOf(int mods, int buttons) {
    TShiftState s;
    s.shift = mods & Qt::ShiftModifier;
    s.ctrl = mods & Qt::ControlModifier;
    s.alt = mods & Qt::AltModifier;
    s.left = buttons & Qt::LeftButton;
    s.right = buttons & Qt::RightButton;
    s.middle = buttons & Qt::MiddleButton;
    return s;
}

// Can be called again for inner widgets; all of them share the one bridge. It is a child of the
// control's main widget and goes with it.
void TControl::BridgeInput(QWidget* w) {
    if (!w) return;
    if (!bridge_) bridge_ = new InputBridge(this, widget_.data());
    w->installEventFilter(bridge_);
    w->setAttribute(Qt::WA_Hover, true);
    // Mouse moves reach the control also with no button pressed (hover handlers).
    w->setMouseTracking(true);
    // Drags between the program's controls reach the control's drag events; other drags
    // keep the widget's own handling.
    w->setAcceptDrops(true);
}

void TControl::SetShowHint(bool on) {
    showHint_ = on;
    if (widget_) widget_->setToolTip(on ? qt::q(hint_) : QString());
}

void TControl::SetCursor(TCursor c) {
    cursor_ = c;
    if (!widget_) return;
    // After unsetCursor the widget shows its parent's cursor again, which an explicit arrow would
    // not do.
    if (c == TCursor::crDefault) widget_->unsetCursor();
    else widget_->setCursor(qtCursor(c));
}

// Counts from the corner of the widget; without a widget the point comes back unchanged.
TPoint TControl::ClientToScreen(TPoint p) const {
    if (!widget_) return p;
    QPoint g = widget_->mapToGlobal(QPoint(p.X, p.Y));
    return {g.x(), g.y()};
}

TPoint TControl::ScreenToClient(TPoint p) const {
    if (!widget_) return p;
    QPoint l = widget_->mapFromGlobal(QPoint(p.X, p.Y));
    return {l.x(), l.y()};
}

void TControl::MouseDown(TMouseButton b, TShiftState s, int x, int y) {
    if (OnMouseDown) OnMouseDown(this, b, s, x, y);
}
void TControl::MouseUp(TMouseButton b, TShiftState s, int x, int y) {
    if (OnMouseUp) OnMouseUp(this, b, s, x, y);
}
void TControl::MouseMove(TShiftState s, int x, int y) {
    if (OnMouseMove) OnMouseMove(this, s, x, y);
}
// Stays false without a handler, so the widget scrolls as usual.
bool TControl::MouseWheel(TShiftState s, int delta, TPoint pos) {
    bool handled = false;
    if (OnMouseWheel) OnMouseWheel(this, s, delta, pos, handled);
    return handled;
}
void TControl::DblClick() {
    if (OnDblClick) OnDblClick(this);
}
// The filter passes enter and leave on without a check, so a disabled control is held back here.
void TControl::MouseEnter() {
    if (Enabled() && OnMouseEnter) OnMouseEnter(this);
}
void TControl::MouseLeave() {
    if (Enabled() && OnMouseLeave) OnMouseLeave(this);
}

// Scales the size, and the place only if asked. A width of 101 at 3 to 2 becomes 152. Only a font
// of its own is scaled; an inherited one follows the parent, and SetFont here would end that
// inheritance.
void TControl::ScaleOwn(int M, int D, bool position) {
    int l = position ? mulDiv(left_, M, D) : left_;
    int t = position ? mulDiv(top_, M, D) : top_;
    SetBounds(l, t, mulDiv(width_, M, D), mulDiv(height_, M, D));
    if (!parentFont_) {
        TFont f = Font();
        f.Height = mulDiv(f.Height, M, D);
        SetFont(f);
    }
}

void TControl::ChangeScale(int M, int D) {
    if (M == D || D == 0) return;
    ScaleOwn(M, D, true);
}

// Scales a whole subtree from this control down while its own place stays put. The children go
// first; scaling_ then keeps the control's new size from moving anchored children a second time.
void TControl::ScaleBy(int M, int D) {
    if (M == D || D == 0) return;
    auto* wc = dynamic_cast<TWinControl*>(this);
    if (wc) {
        wc->ChildScale(M, D);
        wc->scaling_ = true;
    }
    ScaleOwn(M, D, false);
    if (wc) {
        wc->scaling_ = false;
        wc->NoteClientSize();
    }
}

int TControl::MulDiv(int v, int M, int D) { return mulDiv(v, M, D); }

// Makes the present client size the base of the next anchor step, so a change already dealt with
// by scaling is not counted again.
void TWinControl::NoteClientSize() {
    lastClientW_ = ClientWidth();
    lastClientH_ = ClientHeight();
}

void TWinControl::ChangeScale(int M, int D) {
    if (M == D || D == 0) return;
    // Children first at their old places, then the own bounds: aligned children are
    // laid out once more by the size change, anchored ones keep their scaled places.
    ChildScale(M, D);
    scaling_ = true;
    ScaleOwn(M, D, true);
    scaling_ = false;
    NoteClientSize();
}

void TWinControl::ChildScale(int M, int D) {
    if (M == D || D == 0) return;
    // If a layout is already running in the caller, the flag stays set afterwards and the Realign
    // below does nothing.
    bool was = aligning_;
    aligning_ = true; // no realign while the children are half scaled
    // A copy, since resize handlers run during the loop and may add or move controls.
    std::vector<TControl*> list = controls_;
    for (TControl* c : list) c->ChangeScale(M, D);
    aligning_ = was;
    lastClientW_ = ClientWidth();
    lastClientH_ = ClientHeight();
    Realign();
}

// With dw 60, a child anchored left and right grows by 60, one anchored only right moves by 60,
// and any other stays; top and bottom work the same way with dh. Aligned children are left to
// Realign.
void TWinControl::Anchor(int dw, int dh) {
    for (TControl* c : controls_) {
        if (c->align_ != TAlign::alNone) continue;
        TAnchors a = c->anchors_;
        int l = c->left_, t = c->top_, w = c->width_, h = c->height_;
        if (a.right && a.left) w += dw;
        else if (a.right) l += dw;
        if (a.bottom && a.top) h += dh;
        else if (a.bottom) t += dh;
        if (l != c->left_ || t != c->top_ || w != c->width_ || h != c->height_) c->SetBounds(l, t, w, h);
    }
}

// 0 takes the control out of the Tab walk but keeps focus by click, 1 allows both; any other value
// leaves the widget's own policy alone.
void TWinControl::ApplyFocusPolicy() {
    if (Widget() && tabStop_ == 0) Widget()->setFocusPolicy(Qt::ClickFocus);
    else if (Widget() && tabStop_ == 1) Widget()->setFocusPolicy(Qt::StrongFocus);
}

int TWinControl::TabOrder() const {
    if (!Parent()) return -1;
    const auto& list = Parent()->tabOrder_;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

// The control leaves the list first, so n is its final index. With A, B, C, moving A to 2 gives B,
// C, A; larger values also end up last and negative ones first.
void TWinControl::SetTabOrder(int n) {
    if (!Parent()) return;
    auto& list = Parent()->tabOrder_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    n = std::clamp(n, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + n, this);
    // The desktop's Tab chain follows the order.
    std::vector<TWinControl*> all;
    // Qt links widgets in pairs, so the chain is set again for the whole form. Without a form only
    // the list changes.
    if (TForm* f = ParentForm()) all = f->TabList();
    for (size_t i = 1; i < all.size(); ++i)
        if (all[i - 1]->Widget() && all[i]->Widget()) QWidget::setTabOrder(all[i - 1]->Widget(), all[i]->Widget());
}

// Lists each container directly before its own children, depth first, which is the order Tab walks
// through.
std::vector<TWinControl*> TWinControl::TabList() const {
    std::vector<TWinControl*> out;
    for (TWinControl* c : tabOrder_) {
        out.push_back(c);
        auto sub = c->TabList();
        out.insert(out.end(), sub.begin(), sub.end());
    }
    return out;
}

// Goes round the tab stops in a ring and returns the first that can take the focus, or null. The
// last step comes back to current, so a lone usable control finds itself.
TWinControl* TWinControl::FindNextControl(TWinControl* current, bool forward) const {
    std::vector<TWinControl*> list;
    for (TWinControl* c : TabList())
        if (c->TabStop()) list.push_back(c);
    if (list.empty()) return nullptr;
    int n = static_cast<int>(list.size());
    int start = -1;
    for (int i = 0; i < n; ++i)
        if (list[static_cast<size_t>(i)] == current) start = i;
    for (int step = 1; step <= n; ++step) {
        // Adding n before the second remainder keeps the index from going negative: of 4 controls,
        // one step back from 0 gives 3. If current is not in the list, the walk begins at the
        // first control, or at the last when going backwards.
        int i = start < 0 ? (forward ? step - 1 : n - step) : ((start + (forward ? step : -step)) % n + n) % n;
        TWinControl* c = list[static_cast<size_t>(i)];
        if (c->CanFocus()) return c;
    }
    return nullptr;
}

// False means that the handler set the key to 0 and so used it up; KeyUp and KeyPress follow the
// same rule.
bool TWinControl::KeyDown(std::uint16_t& key, TShiftState shift) {
    if (OnKeyDown) OnKeyDown(this, key, shift);
    return key != 0;
}
bool TWinControl::KeyUp(std::uint16_t& key, TShiftState shift) {
    if (OnKeyUp) OnKeyUp(this, key, shift);
    return key != 0;
}
bool TWinControl::KeyPress(char& key) {
    if (OnKeyPress) OnKeyPress(this, key);
    return key != 0;
}
void TWinControl::DoEnter() {
    if (OnEnter && !Destroying()) OnEnter(this);
}
void TWinControl::DoExit() {
    if (OnExit && !Destroying()) OnExit(this);
}

} // namespace zv::vcl
