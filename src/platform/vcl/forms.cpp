#include "platform/vcl/forms.h"

#include "platform/vcl/menus.h"
#include "platform/vcl/qt_bridge.h"
#include "platform/vcl/std_controls.h"
#include "platform/vcl/widgets_p.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <map>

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

// The frame the desktop puts around a window, as the window shows it: its title bar
// above, its borders around. Nothing before the desktop has framed the window.
QMargins frameOf(const QWidget* w) {
    if (!w->testAttribute(Qt::WA_WState_Created)) return {};
    const QRect f = w->frameGeometry(), g = w->geometry();
    return {g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom()};
}

// The frame of the last window framed with a title bar: a window shown for the first time
// takes it as its own, the desktop giving its frame only once it shows the window.
QMargins gLetzterRahmen;

bool mitTitel(TBorderStyle s) {
    return s != TBorderStyle::bsNone && s != TBorderStyle::bsToolWindow && s != TBorderStyle::bsSizeToolWin;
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
    menu_ = nullptr;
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
    // The menu bar lies above the client area: the window is higher by it.
    const int oben = ClientTop();
    if (fixedSize()) {
        w->setFixedSize(Width(), Height() + oben);
    } else {
        w->setMinimumSize(Constraints.MinWidth, Constraints.MinHeight + oben);
        w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        w->resize(Width(), Height() + oben);
    }
    w->setGeometry(Left(), Top(), w->width(), w->height());
    if (menuBar_) menuBar_->setGeometry(0, 0, w->width(), oben);
    syncing_ = false;
}

void TForm::WindowGeometryChanged(int left, int top, int width, int height) {
    if (syncing_ || Destroying()) return;
    height = std::max(height - ClientTop(), 0);
    if (menuBar_) menuBar_->setGeometry(0, 0, width, ClientTop());
    if (left != Left() || top != Top() || width != Width() || height != Height()) {
        syncing_ = true;
        SetBounds(left, top, width, height);
        syncing_ = false;
    }
    const QMargins rahmen = Widget() ? frameOf(Widget()) : QMargins();
    if (rahmen.isNull()) return;
    if (mitTitel(borderStyle_)) gLetzterRahmen = rahmen;
    // The desktop has framed the window: the whole frame onto the screen.
    if (framePending_) {
        framePending_ = false;
        PlaceOnScreen();
    }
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
    if (windowState_ == TWindowState::wsNormal) PlaceOnScreen();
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

void TForm::PlaceOnScreen() {
    QWidget* w = Widget();
    if (!w) return;
    // The native window first: a desktop that frames windows at once tells the frame now.
    if (!w->testAttribute(Qt::WA_WState_Created)) w->winId();
    QMargins m = frameOf(w);
    const bool bekannt = !m.isNull() || borderStyle_ == TBorderStyle::bsNone;
    if (!bekannt) m = gLetzterRahmen;
    const zv::screen::Screen& s = zv::screen::screen();
    zv::screen::Rect rahmen{Left() - m.left(), Top() - m.top(), Width() + m.left() + m.right(),
                            Height() + ClientTop() + m.top() + m.bottom()};
    if (Position == TPosition::poScreenCenter) {
        const zv::screen::Rect p = s.primary();
        const zv::screen::Rect a = s.workArea({p.left + p.width / 2, p.top + p.height / 2});
        rahmen.left = a.left + (a.width - rahmen.width) / 2;
        rahmen.top = a.top + (a.height - rahmen.height) / 2;
    }
    const zv::screen::Rect flaeche = s.workArea({rahmen.left + rahmen.width / 2, rahmen.top + rahmen.height / 2});
    // A sizeable window larger than the work area shrinks to it; its least size gives way
    // on a screen smaller than that.
    int breite = Width(), hoehe = Height();
    if (borderStyle_ == TBorderStyle::bsSizeable && windowState_ == TWindowState::wsNormal) {
        breite -= std::max(0, rahmen.width - flaeche.width);
        hoehe -= std::max(0, rahmen.height - flaeche.height);
        Constraints.MinWidth = std::min(Constraints.MinWidth, breite);
        Constraints.MinHeight = std::min(Constraints.MinHeight, hoehe);
        rahmen.width = std::min(rahmen.width, flaeche.width);
        rahmen.height = std::min(rahmen.height, flaeche.height);
    }
    rahmen = zv::screen::fitInto(rahmen, flaeche);
    SetBounds(rahmen.left + m.left(), rahmen.top + m.top(), breite, hoehe);
    if (bekannt) return;
    // Not framed yet: placed again once it is. Without a frame seen before, a window not
    // yet shown is placed by its frame's corner, which the desktop puts where the frame
    // was meant to be: the title bar is on the screen whatever its height.
    framePending_ = true;
    if (m.isNull() && !w->isVisible() && w->windowHandle())
        w->windowHandle()->setFramePosition(QPoint(rahmen.left, rahmen.top));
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

namespace {
TForm* gModalVor = nullptr;
} // namespace

TModalVor::TModalVor(TForm* vor) : vorher_(gModalVor) { gModalVor = vor; }

TModalVor::~TModalVor() { gModalVor = vorher_; }

TForm* TModalVor::Fenster() { return gModalVor; }

bool TModalVor::Anwenden(QWidget* w) {
    TForm* vor = gModalVor;
    QWidget* v = vor && !vor->Destroying() ? vor->Widget() : nullptr;
    if (!w || !v || v == w || !v->isVisible()) return false;
    // The same layer as the window it goes in front of: a window that stays on top would
    // otherwise cover a plain one whatever their order.
    if ((v->windowFlags() & Qt::WindowStaysOnTopHint) && !(w->windowFlags() & Qt::WindowStaysOnTopHint))
        w->setWindowFlags(w->windowFlags() | Qt::WindowStaysOnTopHint);
    // The native windows first: the owner is a property of the desktop's window.
    w->winId();
    v->winId();
    if (!w->windowHandle() || !v->windowHandle()) return false;
    w->windowHandle()->setTransientParent(v->windowHandle());
    return true;
}

TModalResult TForm::ShowModal() {
    QWidget* w = Widget();
    if (!w || loop_) return mrCancel;
    if (Visible()) SetVisible(false);
    modalResult_ = mrNone;
    // The window active before: active again when this one closes (the desktop's rule for
    // a modal window's owner), which not every window manager does, and none offscreen.
    const QPointer<QWidget> zuvorAktiv = QApplication::activeWindow();
    w->setWindowModality(Qt::ApplicationModal);
    const bool vorn = TModalVor::Anwenden(w);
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
        if (vorn) {
            // The window's own style and no owner again, for a later showing.
            if (w->windowHandle()) w->windowHandle()->setTransientParent(nullptr);
            ApplyWindowFlags();
        }
    }
    QWidget* modal = QApplication::activeModalWidget();
    if (zuvorAktiv && zuvorAktiv != w && zuvorAktiv->isVisible() && (!modal || modal == zuvorAktiv))
        zuvorAktiv->activateWindow();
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

bool TForm::KeyLeftOver(std::uint16_t key, TShiftState shift) {
    if (!OnKeyLeftOver || key == 0) return false;
    OnKeyLeftOver(this, key, shift);
    return key == 0;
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
    p.translate(0, ClientTop());
    canvas_.SetPainter(&p);
    canvas_.Font = Font();
    OnPaint(this);
    canvas_.SetPainter(nullptr);
}

zv::screen::Rect TForm::bounds() const { return {Left(), Top(), Width(), Height()}; }

zv::screen::Point TForm::clientToScreen(zv::screen::Point p) const {
    TPoint q = ClientToScreen({p.x, p.y + ClientTop()});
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

// ---- the menu bar

namespace zv::vcl {
namespace {

// Whether the item still belongs to the menu (the program may have freed it).
bool imMenue(const TMenuItem* wurzel, const TMenuItem* item) {
    for (int i = 0; i < wurzel->Count(); ++i)
        if (wurzel->Items(i) == item || imMenue(wurzel->Items(i), item)) return true;
    return false;
}

// The Qt key of a shortcut: the Windows key code found through the layer's key table.
QKeySequence tastenfolge(std::uint16_t kurz) {
    const std::uint16_t vk = kurz & 0xFF;
    if (vk == 0) return {};
    int taste = 0;
    auto pruefe = [&](int von, int bis) {
        for (int k = von; k <= bis && !taste; ++k)
            if (VirtualKeyOf(k, false) == vk) taste = k;
    };
    pruefe(Qt::Key_Space, Qt::Key_AsciiTilde);
    pruefe(Qt::Key_Escape, Qt::Key_PageDown);
    pruefe(Qt::Key_F1, Qt::Key_F24);
    if (!taste) return {};
    int mod = 0;
    if (kurz & scShift) mod |= Qt::SHIFT;
    if (kurz & scCtrl) mod |= Qt::CTRL;
    if (kurz & scAlt) mod |= Qt::ALT;
    return QKeySequence(taste | mod);
}

} // namespace

int TForm::ClientTop() const { return menuBar_ ? menuBar_->sizeHint().height() : 0; }

void TForm::SetMenu(TMainMenu* menu) {
    if (Destroying()) return;
    menu_ = menu;
    if (!menu_) {
        delete menuBar_;
        menuBar_ = nullptr;
    } else {
        if (!menuBar_) {
            menuBar_ = new QMenuBar(Widget());
            menuBar_->setNativeMenuBar(false);
        }
        UpdateMenu();
        menuBar_->show();
    }
    ApplyBounds();
    PlaceChildren();
}

void TForm::UpdateMenu() {
    if (!menuBar_ || !menu_ || Destroying()) return;
    menuBar_->clear();
    TMenuItem* wurzel = menu_->Items();
    for (int i = 0; i < wurzel->Count(); ++i) {
        TMenuItem* it = wurzel->Items(i);
        if (!it->Visible) continue;
        if (it->Count() == 0) {
            // A top-level item without a submenu is chosen from the bar itself.
            QAction* a = menuBar_->addAction(qt::q(it->Caption()));
            a->setEnabled(it->Enabled);
            QObject::connect(
                a, &QAction::triggered, menuBar_,
                [this, it] {
                    if (menu_ && imMenue(menu_->Items(), it)) it->Click();
                },
                Qt::QueuedConnection);
            continue;
        }
        QMenu* m = menuBar_->addMenu(qt::q(it->Caption()));
        m->menuAction()->setEnabled(it->Enabled);
        // The submenu is read from the items each time it opens.
        QObject::connect(m, &QMenu::aboutToShow, m, [this, m, it] {
            if (menu_ && imMenue(menu_->Items(), it)) fillMenu(m, it);
            else m->clear();
        });
        fillMenu(m, it);
    }
    // The bar's height may have changed with its first items.
    ApplyBounds();
    PlaceChildren();
}

void TForm::fillMenu(QMenu* m, TMenuItem* item) {
    m->clear();
    std::map<int, QActionGroup*> gruppen;
    for (int i = 0; i < item->Count(); ++i) {
        TMenuItem* it = item->Items(i);
        if (!it->Visible) continue;
        if (it->IsLine()) {
            m->addSeparator();
            continue;
        }
        if (it->Count() > 0) {
            QMenu* sub = m->addMenu(qt::q(it->Caption()));
            sub->menuAction()->setEnabled(it->Enabled);
            fillMenu(sub, it);
            continue;
        }
        QAction* a = m->addAction(qt::q(it->Caption()));
        a->setEnabled(it->Enabled);
        a->setShortcut(tastenfolge(it->ShortCut));
        if (it->Checked || it->AutoCheck || it->RadioItem) {
            a->setCheckable(true);
            a->setChecked(it->Checked);
        }
        if (it->RadioItem) {
            QActionGroup*& g = gruppen[it->GroupIndex];
            if (!g) g = new QActionGroup(m);
            g->addAction(a);
        }
        // The click runs once the menu has closed, as a chosen popup item's does: it
        // may change the menu itself.
        QObject::connect(
            a, &QAction::triggered, menuBar_,
            [this, it] {
                if (menu_ && imMenue(menu_->Items(), it)) it->Click();
            },
            Qt::QueuedConnection);
    }
}

} // namespace zv::vcl
