// The screen as the program sees it: desktop and screen sizes, the logical DPI, the
// installed fonts, the mouse pointer and the one process-wide window-update lock.
// Windows and controls are reached through the small Control interface, which the
// window layer's controls implement; code below the windows only holds pointers to it.
//
// The default screen answers from Qt's screens and font database while a
// QGuiApplication exists and otherwise with fixed values (one 1920 x 1080 screen at
// 96 dpi, no fonts), so code and tests run without a display. Tests may install a
// screen of their own (DPI 120 or 144, another size).
#pragma once

#include <string_view>

namespace zv::screen {

struct Rect {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const Rect&) const = default;
};

struct Point {
    int x = 0, y = 0;
    bool operator==(const Point&) const = default;
};

// What the screen service needs of a window or control. A control that goes away while
// it holds the window-update lock releases it (the destructor tells the screen).
class Control {
public:
    virtual ~Control();
    // Position in the parent's client coordinates and size, in pixels.
    virtual Rect bounds() const = 0;
    virtual void setLeft(int v) = 0;
    virtual void setTop(int v) = 0;
    virtual void setWidth(int v) = 0;
    virtual void setHeight(int v) = 0;
    virtual void setBounds(const Rect& r) = 0;
    virtual Point clientToScreen(Point p) const = 0;
    // Drawing switched off / on; repaint with frame and all children.
    virtual void setRedraw(bool on) = 0;
    virtual void repaintAll() = 0;
    // Top-level window state.
    virtual bool isMinimized() const = 0;
    virtual void restore() = 0;
    virtual bool isForeground() const = 0;
    virtual void bringToForeground() = 0; // raise and activate
};

class Screen {
public:
    virtual ~Screen() = default;
    // The virtual desktop spanning all monitors, and the primary screen.
    virtual Rect virtualDesktop() const = 0;
    virtual Rect primary() const = 0;
    // The work area (without task bars) of the screen showing point p, or of the primary
    // screen when no screen shows it. A screen without task bars: the primary screen.
    virtual Rect workArea(Point p) const { return (void)p, primary(); }
    // Logical pixels per inch of the primary screen (96 at 100 %).
    virtual int logicalDpi() const = 0;
    // Whether a font family is installed (Windows-1252 name, case ignored).
    virtual bool fontExists(std::string_view family) const = 0;
    virtual Point cursorPos() const = 0;
    virtual void setCursorPos(Point p) = 0;
    // The one window-update lock: a control stops drawing until released with nullptr,
    // which redraws it. False (and nothing changes) while another control holds it.
    virtual bool lockWindowUpdate(Control* c) = 0;
    // A control is going away: drop every reference to it.
    virtual void forget(Control* c) = 0;
};

// The default screen (see above).
class SystemScreen : public Screen {
public:
    Rect virtualDesktop() const override;
    Rect primary() const override;
    Rect workArea(Point p) const override;
    int logicalDpi() const override;
    bool fontExists(std::string_view family) const override;
    Point cursorPos() const override;
    void setCursorPos(Point p) override;
    bool lockWindowUpdate(Control* c) override;
    void forget(Control* c) override;

private:
    Control* locked_ = nullptr;
    Point cursor_; // the pointer position without a display
};

// The rectangle moved, not resized, by as little as it takes to lie within area; one
// larger than the area keeps its top-left corner (a window's title bar) at the area's.
Rect fitInto(Rect r, const Rect& area);

Screen& screen();
// Installs a screen (not owned); nullptr restores the default.
void install(Screen* s);

} // namespace zv::screen
