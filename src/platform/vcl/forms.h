// Forms: the top-level windows. A form is built by its class's constructor (the design:
// its components, their bounds, texts and events) and finished by CreateForm, which ends
// the loading state, lets every component know (Loaded) and then raises OnCreate.
// ShowModal runs the form's own event loop until a modal result is set: a button with a
// modal result sets it, Escape clicks the cancel button, Enter the focused or default
// button, and the close box answers mrCancel.
#pragma once

#include "platform/screen.h"
#include "platform/vcl/canvas.h"
#include "platform/vcl/controls.h"

#include <functional>
#include <memory>
#include <utility>

class QEventLoop;
class QWidget;
class QMenu;
class QMenuBar;

namespace zv::vcl {

class TMainMenu;
class TMenuItem;

using TModalResult = int;
constexpr TModalResult mrNone = 0;
constexpr TModalResult mrOk = 1;
constexpr TModalResult mrCancel = 2;
constexpr TModalResult mrAbort = 3;
constexpr TModalResult mrRetry = 4;
constexpr TModalResult mrIgnore = 5;
constexpr TModalResult mrYes = 6;
constexpr TModalResult mrNo = 7;
constexpr TModalResult mrClose = 8;
constexpr TModalResult mrAll = 12;

enum class TBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum class TFormStyle { fsNormal, fsStayOnTop };
enum class TPosition { poDesigned, poScreenCenter };
enum class TCloseAction { caNone, caHide, caFree, caMinimize };
enum class TWindowState { wsNormal, wsMinimized, wsMaximized };

struct TBorderIcons {
    bool systemMenu = true; // the close box
    bool minimize = true;
    bool maximize = true;
};

using TCloseEvent = std::function<void(TComponent* sender, TCloseAction& action)>;
using TCloseQueryEvent = std::function<void(TComponent* sender, bool& canClose)>;
using TMonitorDpiChangedEvent = std::function<void(TComponent* sender, int oldDpi, int newDpi)>;

// A form is also the screen service's window: it can stop drawing, and be brought to
// the front.
class TForm : public TWinControl, public zv::screen::Control {
public:
    explicit TForm(TComponent* owner);
    ~TForm() override;

    // Ends the design phase; CreateForm calls it once.
    virtual void AfterConstruction();

    // The client size. Left and Top place the window's inside (menu bar and client area)
    // on the screen; the desktop's frame lies around it, its title bar above. Each time
    // the window shows, its whole frame is put on the work area of its screen; a sizeable
    // window larger than the area shrinks to it.
    void SetClientWidth(int v) { SetBounds(Left(), Top(), v, Height()); }
    void SetClientHeight(int v) { SetBounds(Left(), Top(), Width(), v); }

    void SetVisible(bool on) override;
    // Shows the window modally and answers its modal result (mrCancel when the program
    // quits while it is shown).
    TModalResult ShowModal();
    // Closes the window: a modal one gets mrCancel; another asks OnCloseQuery and
    // OnClose and hides (caFree hides as well: the owner frees the window).
    void Close();
    bool CloseQuery();
    void BringToFront();
    bool Modal() const { return loop_ != nullptr; }

    TModalResult ModalResult() const { return modalResult_; }
    void SetModalResult(TModalResult r);

    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle s);
    TFormStyle FormStyle() const { return formStyle_; }
    void SetFormStyle(TFormStyle s);
    TBorderIcons BorderIcons() const { return borderIcons_; }
    void SetBorderIcons(TBorderIcons icons);
    TPosition Position = TPosition::poDesigned;

    // Design scaling flag and the resolution the design was made at.
    bool Scaled = true;
    int PixelsPerInch = 96;

    TWinControl* ActiveControl() const { return activeControl_; }
    void SetActiveControl(TWinControl* c);
    void ControlDestroyed(TControl* c);

    TNotifyEvent OnCreate;
    TNotifyEvent OnShow;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    // Raised when the window is freed, before its components go.
    TNotifyEvent OnDestroy;
    TNotifyEvent OnPaint;
    TCloseEvent OnClose;
    TCloseQueryEvent OnCloseQuery;
    // Raised around a move to a monitor of another resolution (before, then after).
    TMonitorDpiChangedEvent OnBeforeMonitorDpiChanged;
    TMonitorDpiChangedEvent OnAfterMonitorDpiChanged;

    TWindowState WindowState() const { return windowState_; }
    void SetWindowState(TWindowState s);
    // Keys reach the form's key events before the focused control's.
    bool KeyPreview = false;
    // The smallest size a sizeable window takes (0: no limit); set before the bounds.
    struct TSizeConstraints {
        int MinWidth = 0, MinHeight = 0;
    } Constraints;
    // The window takes the size of its controls (the scaling leaves it alone).
    bool AutoSize = false;
    // The resolution of the monitor the window is on: 96 times its device pixel ratio.
    int MonitorPixelsPerInch() const;
    // The desktop moved the window to a monitor of that resolution: raises the pair of
    // events when it differs from the last one.
    void MonitorDpiChanged(int newDpi);
    // Drawing during OnPaint; measuring at any time.
    TCanvas& Canvas() { return canvas_; }
    // The window the desktop shows in front; called by the layer.
    void Activated();
    void Deactivated();
    void PaintForm(QPainter& p);

    // The screen service's window.
    zv::screen::Rect bounds() const override;
    void setLeft(int v) override { SetLeft(v); }
    void setTop(int v) override { SetTop(v); }
    void setWidth(int v) override { SetWidth(v); }
    void setHeight(int v) override { SetHeight(v); }
    void setBounds(const zv::screen::Rect& r) override { SetBounds(r.left, r.top, r.width, r.height); }
    zv::screen::Point clientToScreen(zv::screen::Point p) const override;
    void setRedraw(bool on) override;
    void repaintAll() override;
    bool isMinimized() const override;
    void restore() override;
    bool isForeground() const override;
    void bringToForeground() override { BringToFront(); }
    bool Redrawing() const { return redraw_; }

    void ChangeScale(int M, int D) override;

    // The window's menu: its top-level items in a bar above the client area, which keeps
    // its size (the window grows by the bar). Captions mark their access letter with
    // "&"; the shortcut, enabled, checked and visible states of the items show, and
    // choosing an item runs its Click. The submenus read the items anew each time they
    // open; UpdateMenu builds the bar anew after the top-level items changed.
    TMainMenu* Menu() const { return menu_; }
    void SetMenu(TMainMenu* menu);
    void UpdateMenu();
    // The bar while the window has a menu (for tests), else nullptr.
    QMenuBar* MenuBar() const { return menuBar_; }
    int ClientTop() const override;

    // Escape and Enter as the dialog keys; true when a button took the key.
    bool DialogKey(int qtKey, bool plain);
    // A key pressed anywhere in the window that neither the focused control nor a dialog
    // button took; the handler consumes it by setting it to 0. Unlike KeyPreview the
    // controls see every key first.
    TKeyEvent OnKeyLeftOver;
    bool KeyLeftOver(std::uint16_t key, TShiftState shift);
    // Called by the window when the user resized or moved it.
    void WindowGeometryChanged(int left, int top, int width, int height);

protected:
    void TextChanged() override;
    void ApplyBounds() override;
    bool FillsBackground() const override { return true; }
    virtual void DoCreate();
    virtual void DoClose(TCloseAction& action);

private:
    void ApplyWindowFlags();
    void ShowWindow();
    void PlaceOnScreen();
    void CloseModal();
    bool fixedSize() const;

    TModalResult modalResult_ = mrNone;
    QEventLoop* loop_ = nullptr;
    TBorderStyle borderStyle_ = TBorderStyle::bsSizeable;
    TFormStyle formStyle_ = TFormStyle::fsNormal;
    TBorderIcons borderIcons_;
    TWinControl* activeControl_ = nullptr;
    bool created_ = false;
    bool syncing_ = false;
    bool redraw_ = true;
    // Shown before its frame was known: placed again once the desktop has framed it.
    bool framePending_ = false;
    TWindowState windowState_ = TWindowState::wsNormal;
    int monitorDpi_ = 0;
    TPainterCanvas canvas_;
    TMainMenu* menu_ = nullptr;
    QMenuBar* menuBar_ = nullptr;
    void fillMenu(QMenu* m, TMenuItem* item);
};

// While one lives, every window shown modally (ShowModal, the plain yes/no box) is shown in
// front of the window given: it takes that window's on-top style and belongs to it for the
// desktop, which keeps an owned window in front of its owner. The message seam opens one
// around each message shown while a long run's progress window is open, so the message
// is not hidden behind it. They nest; nullptr or a window not shown changes nothing.
class TModalVor {
public:
    explicit TModalVor(TForm* vor);
    ~TModalVor();
    TModalVor(const TModalVor&) = delete;
    TModalVor& operator=(const TModalVor&) = delete;
    // The window modal windows are shown in front of now; nullptr when none is.
    static TForm* Fenster();
    // Puts the top-level widget w, about to be shown modally, in front of that window;
    // false when there is none (or it is w itself) and w is left as it is.
    static bool Anwenden(QWidget* w);

private:
    TForm* vorher_;
};

// Builds a form from its design and runs its creation (OnCreate).
template <class F, class... Args>
std::unique_ptr<F> CreateForm(Args&&... args) {
    auto f = std::make_unique<F>(std::forward<Args>(args)...);
    f->AfterConstruction();
    return f;
}

} // namespace zv::vcl
