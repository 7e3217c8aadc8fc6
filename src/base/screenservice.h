// The screen service: desktop and screen sizes, the screen resolution, installed fonts,
// switching a window's drawing off while it is rebuilt (and the one process-wide
// window-update lock), bringing a window to the front, putting the mouse on a control,
// and saving and restoring a control's bounds. Facts come from zv::screen::screen(),
// windows and controls are zv::screen::Control objects of the window layer.
#pragma once

#include "base/ssobject.h"
#include "platform/screen.h"

#include <cstdint>
#include <string>

// The saved position and size of a control, in pixels.
struct TCBounds {
    std::int32_t left = 0, top = 0, width = 0, height = 0;
};

using WindowHandle = zv::screen::Control*; // nullptr: no window

class TScreenSS : public Tssobject {
public:
    TScreenSS();

    // The virtual desktop spanning all monitors.
    int desktopleft() const;
    int desktoptop() const;
    int desktopwidth() const;
    int desktopheight() const;
    // The primary screen.
    int width() const;
    int height() const;
    int pixelsperinch() const;
    bool fontexists(const std::string& s) const;

    // Switches drawing of a window off / on again with a full repaint; nothing for nullptr.
    void Lockwindow(WindowHandle handle);
    void Unlockwindow(WindowHandle handle);
    // Takes the one window-update lock for a window, or releases it with nullptr. A lock
    // request is refused (false, nothing changes) while a lock is held or when the user
    // switched locking off (nLockWindow); a release always goes to the screen. Callers
    // release only a lock that was granted.
    bool LockWinUpdate(WindowHandle handle);
    // Restores a minimised window, raises and activates it; true when it is in front.
    bool ForceForegroundWindow(WindowHandle hwnd);
    // Puts the mouse pointer on the centre of the control (width div 2, height div 2).
    void SetMouseToControl(zv::screen::Control* control);
    void InitCBounds(const zv::screen::Control* control, TCBounds& bounds) const;
    // Gives the control the saved bounds: nothing when all four are equal, the one
    // differing value alone, otherwise all four in one change. schnell changes nothing.
    void SetCBounds(zv::screen::Control* control, const TCBounds& bounds, bool schnell);

    // Name of a special display font.
    std::string spezialschrift;
    // Window-update locking switched off by the user (set from the settings).
    bool nLockWindow = false;

private:
    bool allwindowlocked_ = false;
};

// The process-wide screen service.
extern TScreenSS ScreenSS;
