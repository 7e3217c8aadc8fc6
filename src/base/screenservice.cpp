/*
 * Answers questions about the screen and changes windows through the window layer. Sizes,
 * resolution and fonts are asked afresh at each call. Beyond its public settings the service
 * remembers just whether the window-update lock is held, so LockWinUpdate can refuse a second
 * request until a release with nullptr.
 */
#include "base/screenservice.h"

using zv::screen::screen;

TScreenSS ScreenSS;

TScreenSS::TScreenSS() : spezialschrift("Segoe UI Semilight") {}

int TScreenSS::desktopleft() const { return screen().virtualDesktop().left; }
int TScreenSS::desktoptop() const { return screen().virtualDesktop().top; }
int TScreenSS::desktopwidth() const { return screen().virtualDesktop().width; }
int TScreenSS::desktopheight() const { return screen().virtualDesktop().height; }
int TScreenSS::width() const { return screen().primary().width; }
int TScreenSS::height() const { return screen().primary().height; }
int TScreenSS::pixelsperinch() const { return screen().logicalDpi(); }
bool TScreenSS::fontexists(const std::string& s) const { return screen().fontExists(s); }

void TScreenSS::Lockwindow(WindowHandle handle) {
    if (handle) handle->setRedraw(false);
}

void TScreenSS::Unlockwindow(WindowHandle handle) {
    if (!handle) return;
    handle->setRedraw(true);
    handle->repaintAll();
}

bool TScreenSS::LockWinUpdate(WindowHandle handle) {
    // The test needs a window: a release must pass even while locking is switched off.
    if (handle && (nLockWindow || allwindowlocked_)) return false;
    const bool ok = screen().lockWindowUpdate(handle);
    // A release clears the flag whatever the screen answers, so a failed release cannot block
    // later requests.
    allwindowlocked_ = handle ? ok : false;
    return ok;
}

bool TScreenSS::ForceForegroundWindow(WindowHandle hwnd) {
    if (!hwnd) return false;
    if (hwnd->isMinimized()) hwnd->restore();
    if (hwnd->isForeground()) return true;
    hwnd->bringToForeground();
    // Asked again, because the request alone does not prove the window came to the front.
    return hwnd->isForeground();
}

void TScreenSS::SetMouseToControl(zv::screen::Control* control) {
    if (!control) return;
    const zv::screen::Rect r = control->bounds();
    // The centre is relative to the control, so it has to be converted to screen coordinates
    // first.
    screen().setCursorPos(control->clientToScreen({r.width / 2, r.height / 2}));
}

void TScreenSS::InitCBounds(const zv::screen::Control* control, TCBounds& bounds) const {
    if (!control) return;
    const zv::screen::Rect r = control->bounds();
    bounds = {r.left, r.top, r.width, r.height};
}

void TScreenSS::SetCBounds(zv::screen::Control* control, const TCBounds& b, bool) {
    if (!control) return;
    const zv::screen::Rect r = control->bounds();
    const bool dl = r.left != b.left, dt = r.top != b.top, dw = r.width != b.width, dh = r.height != b.height;
    // The four bools add up to the number of differing values.
    switch (dl + dt + dw + dh) {
    case 0: return;
    case 1:
        if (dl) control->setLeft(b.left);
        else if (dt) control->setTop(b.top);
        else if (dw) control->setWidth(b.width);
        else control->setHeight(b.height);
        return;
    default: control->setBounds({b.left, b.top, b.width, b.height});
    }
}
