#include "platform/vcl/forms.h"

#include "platform/vcl/qt_bridge.h"
#include "platform/vcl/std_controls.h"
#include "platform/vcl/widgets_p.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace zv::vcl {
namespace {

// Controls of a windowed control, depth first in their parents' order.
template <class Fn>
bool anyControl(TWinControl* w, Fn&& fn) {
    for (int i = 0; i < w->ControlCount(); ++i) {
        TControl* c = w->Controls(i);
        if (fn(c)) return true;
        if (auto* wc = dynamic_cast<TWinControl*>(c))
            if (anyControl(wc, fn)) return true;
    }
    return false;
}

// Windowed controls get a size notification when the window is first created, as the
// desktop sends one to every new window: handlers that lay out a strip run once.
void announceSizes(TWinControl* w) {
    for (int i = 0; i < w->ControlCount(); ++i)
        if (auto* wc = dynamic_cast<TWinControl*>(w->Controls(i))) {
            announceSizes(wc);
            if (wc->OnResize && !wc->Destroying()) wc->OnResize(wc);
        }
}

} // namespace

TForm::TForm(TComponent* owner) : TWinControl(owner, new qt::FormWidget(this)) {
    SetLoading(true);
    TControl::SetVisible(false);
    SetColor(clBtnFace);
    ApplyWindowFlags();
}

TForm::~TForm() {
    if (OnDestroy) OnDestroy(this);
    SetDestroying();
    if (loop_) loop_->quit();
    if (auto* w = dynamic_cast<qt::FormWidget*>(Widget())) w->detach();
}

void TForm::AfterConstruction() {
    SetLoading(false);
    for (int i = 0; i < ComponentCount(); ++i) Components(i)->Loaded();
    Loaded();
    DoCreate();
}

void TForm::DoCreate() {
    if (OnCreate) OnCreate(this);
}

void TForm::TextChanged() {
    if (Widget()) Widget()->setWindowTitle(qt::q(text_));
}

bool TForm::fixedSize() const {
    return borderStyle_ == TBorderStyle::bsDialog || borderStyle_ == TBorderStyle::bsSingle ||
           borderStyle_ == TBorderStyle::bsToolWindow || borderStyle_ == TBorderStyle::bsNone;
}

void TForm::ApplyBounds() {
    if (syncing_) return;
    if (!fixedSize() && (Width() < Constraints.MinWidth || Height() < Constraints.MinHeight)) {
        // Never smaller than the constraints, whoever sets the bounds.
        SetBounds(Left(), Top(), std::max(Width(), Constraints.MinWidth), std::max(Height(), Constraints.MinHeight));
        return;
    }
    QWidget* w = Widget();
    if (!w) return;
    syncing_ = true;
    if (fixedSize()) {
        w->setFixedSize(Width(), Height());
    } else {
        w->setMinimumSize(Constraints.MinWidth, Constraints.MinHeight);
        w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        w->resize(Width(), Height());
    }
    w->setGeometry(Left(), Top(), w->width(), w->height());
    syncing_ = false;
}

void TForm::WindowGeometryChanged(int left, int top, int width, int height) {
    if (syncing_ || Destroying()) return;
    if (left == Left() && top == Top() && width == Width() && height == Height()) return;
    syncing_ = true;
    SetBounds(left, top, width, height);
    syncing_ = false;
}

void TForm::ApplyWindowFlags() {
    QWidget* w = Widget();
    if (!w) return;
    Qt::WindowFlags f = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    switch (borderStyle_) {
    case TBorderStyle::bsNone: f = Qt::Window | Qt::FramelessWindowHint; break;
    case TBorderStyle::bsDialog: f = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint; break;
    case TBorderStyle::bsToolWindow:
    case TBorderStyle::bsSizeToolWin: f = Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint; break;
    default:
        if (borderIcons_.minimize) f |= Qt::WindowMinimizeButtonHint;
        if (borderIcons_.maximize && borderStyle_ == TBorderStyle::bsSizeable) f |= Qt::WindowMaximizeButtonHint;
        break;
    }
    if (borderIcons_.systemMenu && borderStyle_ != TBorderStyle::bsNone) f |= Qt::WindowCloseButtonHint;
    if (formStyle_ == TFormStyle::fsStayOnTop) f |= Qt::WindowStaysOnTopHint;
    bool shown = w->isVisible();
    w->setWindowFlags(f);
    ApplyBounds();
    if (shown) w->show();
}

void TForm::SetBorderStyle(TBorderStyle s) {
    borderStyle_ = s;
    ApplyWindowFlags();
}

void TForm::SetFormStyle(TFormStyle s) {
    formStyle_ = s;
    ApplyWindowFlags();
}

void TForm::SetBorderIcons(TBorderIcons icons) {
    borderIcons_ = icons;
    ApplyWindowFlags();
}

void TForm::SetActiveControl(TWinControl* c) { activeControl_ = c; }

void TForm::ControlDestroyed(TControl* c) {
    if (activeControl_ == c) activeControl_ = nullptr;
}

void TForm::SetVisible(bool on) {
    if (on) ShowWindow();
    else if (Widget()) Widget()->hide();
    TControl::SetVisible(on);
}

void TForm::ShowWindow() {
    QWidget* w = Widget();
    if (!w) return;
    if (!created_) {
        created_ = true;
        announceSizes(this);
        if (OnResize) OnResize(this);
    }
    if (Position == TPosition::poScreenCenter) {
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            QRect r = screen->availableGeometry();
            SetBounds(r.x() + (r.width() - Width()) / 2, r.y() + (r.height() - Height()) / 2, Width(), Height());
        }
    }
    bool wasVisible = w->isVisible();
    if (windowState_ == TWindowState::wsMaximized) w->showMaximized();
    else if (windowState_ == TWindowState::wsMinimized) w->showMinimized();
    else w->show();
    w->activateWindow();
    if (!wasVisible) {
        TWinControl* focus = activeControl_ && activeControl_->CanFocus() ? activeControl_ : nullptr;
        if (!focus)
            anyControl(this, [&](TControl* c) {
                auto* wc = dynamic_cast<TWinControl*>(c);
                if (wc && wc->TabStop() && wc->CanFocus()) focus = wc;
                return focus != nullptr;
            });
        if (focus && focus->Widget()) focus->Widget()->setFocus(Qt::ActiveWindowFocusReason);
        if (OnShow) OnShow(this);
    }
}

void TForm::BringToFront() {
    if (Widget() && Visible()) {
        Widget()->raise();
        Widget()->activateWindow();
    }
}

void TForm::SetModalResult(TModalResult r) {
    modalResult_ = r;
    if (loop_ && r != mrNone) loop_->quit();
}

TModalResult TForm::ShowModal() {
    QWidget* w = Widget();
    if (!w || loop_) return mrCancel;
    if (Visible()) SetVisible(false);
    modalResult_ = mrNone;
    w->setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    loop_ = &loop;
    SetVisible(true);
    while (true) {
        if (modalResult_ == mrNone) {
            loop.exec(QEventLoop::DialogExec);
            // Leaving the loop without a result means the program is quitting.
            if (modalResult_ == mrNone || Destroying()) {
                modalResult_ = mrCancel;
                break;
            }
        }
        CloseModal();
        if (modalResult_ != mrNone) break;
    }
    loop_ = nullptr;
    if (!Destroying()) {
        SetVisible(false);
        w->setWindowModality(Qt::NonModal);
    }
    return modalResult_;
}

void TForm::CloseModal() {
    TCloseAction action = TCloseAction::caNone;
    if (CloseQuery()) {
        action = TCloseAction::caHide;
        DoClose(action);
    }
    if (action == TCloseAction::caNone) modalResult_ = mrNone;
}

bool TForm::CloseQuery() {
    bool canClose = true;
    if (OnCloseQuery) OnCloseQuery(this, canClose);
    return canClose;
}

void TForm::DoClose(TCloseAction& action) {
    if (OnClose) OnClose(this, action);
}

void TForm::Close() {
    if (loop_) {
        SetModalResult(mrCancel);
        return;
    }
    if (!CloseQuery()) return;
    TCloseAction action = TCloseAction::caHide;
    DoClose(action);
    if (action != TCloseAction::caNone) SetVisible(false);
}

bool TForm::DialogKey(int key, bool plain) {
    if (!plain) return false;
    TButton* target = nullptr;
    if (key == Qt::Key_Escape) {
        anyControl(this, [&](TControl* c) {
            auto* b = dynamic_cast<TButton*>(c);
            if (b && b->Cancel() && b->CanFocus()) target = b;
            return target != nullptr;
        });
    } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        QWidget* focus = Widget() ? Widget()->focusWidget() : nullptr;
        anyControl(this, [&](TControl* c) {
            auto* b = dynamic_cast<TButton*>(c);
            if (b && b->Widget() == focus && b->CanFocus()) target = b;
            return target != nullptr;
        });
        if (!target)
            anyControl(this, [&](TControl* c) {
                auto* b = dynamic_cast<TButton*>(c);
                if (b && b->Default() && b->CanFocus()) target = b;
                return target != nullptr;
            });
    }
    if (!target) return false;
    target->Click();
    return true;
}

} // namespace zv::vcl

namespace zv::vcl {

void TForm::SetWindowState(TWindowState s) {
    if (s == windowState_) return;
    windowState_ = s;
    QWidget* w = Widget();
    if (!w || !w->isVisible()) return;
    if (s == TWindowState::wsMaximized) w->showMaximized();
    else if (s == TWindowState::wsMinimized) w->showMinimized();
    else w->showNormal();
}

int TForm::MonitorPixelsPerInch() const {
    QWidget* w = Widget();
    QScreen* screen = w && w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    if (!screen) return 96;
    return static_cast<int>(96.0 * screen->devicePixelRatio() + 0.5);
}

void TForm::MonitorDpiChanged(int newDpi) {
    int old = monitorDpi_ > 0 ? monitorDpi_ : 96;
    monitorDpi_ = newDpi;
    if (newDpi == old || Destroying()) return;
    if (OnBeforeMonitorDpiChanged) OnBeforeMonitorDpiChanged(this, old, newDpi);
    if (OnAfterMonitorDpiChanged) OnAfterMonitorDpiChanged(this, old, newDpi);
}

void TForm::Activated() {
    if (OnActivate && !Destroying()) OnActivate(this);
}

void TForm::Deactivated() {
    if (OnDeactivate && !Destroying()) OnDeactivate(this);
}

void TForm::PaintForm(QPainter& p) {
    if (!OnPaint || Destroying()) return;
    canvas_.SetPainter(&p);
    canvas_.Font = Font();
    OnPaint(this);
    canvas_.SetPainter(nullptr);
}

zv::screen::Rect TForm::bounds() const { return {Left(), Top(), Width(), Height()}; }

zv::screen::Point TForm::clientToScreen(zv::screen::Point p) const {
    TPoint q = ClientToScreen({p.x, p.y});
    return {q.X, q.Y};
}

void TForm::setRedraw(bool on) {
    redraw_ = on;
    if (Widget()) Widget()->setUpdatesEnabled(on);
}

void TForm::repaintAll() {
    if (Widget() && Widget()->isVisible()) Widget()->repaint();
}

bool TForm::isMinimized() const { return Widget() && Widget()->isMinimized(); }

void TForm::restore() {
    if (Widget()) Widget()->showNormal();
    windowState_ = TWindowState::wsNormal;
}

bool TForm::isForeground() const { return Widget() && Widget()->isActiveWindow(); }

void TForm::ChangeScale(int M, int D) {
    if (M == D || D == 0) return;
    // A window keeps its place on the screen; its size, font and controls scale.
    ChildScale(M, D);
    scaling_ = true;
    SetBounds(Left(), Top(), MulDiv(Width(), M, D), MulDiv(Height(), M, D));
    if (!ParentFont()) {
        TFont f = Font();
        f.Height = MulDiv(f.Height, M, D);
        SetFont(f);
    }
    scaling_ = false;
    NoteClientSize();
}

} // namespace zv::vcl
