// Controls: components with a place in a window. A control lies on a parent (a windowed
// control) at bounds given in pixels (left, top, width, height) relative to the parent's
// client area, may be aligned to an edge of the parent, and has a caption or text, a
// hint, a font (the parent's unless set), a colour and a visibility. A windowed control
// holds controls of its own and lays out the aligned ones whenever its size changes.
#pragma once

#include "platform/vcl/component.h"
#include "platform/vcl/graphics.h"

#include <QPointer>
#include <cstdint>
#include <string>
#include <vector>

class QWidget;
class QObject;

namespace zv::vcl {

class TWinControl;
class TForm;

enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

// The edges a control keeps its distance to when its parent is resized. Right (or
// bottom) alone moves the control with that edge; both sides make its size follow.
struct TAnchors {
    bool left = true, top = true, right = false, bottom = false;
    bool operator==(const TAnchors&) const = default;
};

enum class TMouseButton { mbLeft, mbRight, mbMiddle };

struct TShiftState {
    bool shift = false, alt = false, ctrl = false;
    bool left = false, right = false, middle = false;
    bool dbl = false;
    bool operator==(const TShiftState&) const = default;
};

enum class TCursor { crDefault, crArrow, crHandPoint, crHourGlass, crIBeam, crSizeWE, crSizeNS, crCross, crDrag };

struct TPoint {
    int X = 0, Y = 0;
    bool operator==(const TPoint&) const = default;
};

using TMouseEvent = std::function<void(TComponent* sender, TMouseButton button, TShiftState shift, int x, int y)>;
using TMouseMoveEvent = std::function<void(TComponent* sender, TShiftState shift, int x, int y)>;
using TMouseWheelEvent =
    std::function<void(TComponent* sender, TShiftState shift, int wheelDelta, TPoint mousePos, bool& handled)>;
// Key is the Windows key code (VK_...); setting it to 0 swallows the key.
using TKeyEvent = std::function<void(TComponent* sender, std::uint16_t& key, TShiftState shift)>;
// Key is the typed character as a Windows-1252 byte; setting it to 0 swallows it.
using TKeyPressEvent = std::function<void(TComponent* sender, char& key)>;

// The application's help: called with a control's help context on F1.
using THelpHook = std::function<void(int helpContext)>;
void SetHelpHook(THelpHook hook);
const THelpHook& HelpHook();

class TControl : public TComponent {
public:
    ~TControl() override;

    TWinControl* Parent() const { return parent_; }
    virtual void SetParent(TWinControl* parent);

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetLeft(int v) { SetBounds(v, top_, width_, height_); }
    void SetTop(int v) { SetBounds(left_, v, width_, height_); }
    void SetWidth(int v) { SetBounds(left_, top_, v, height_); }
    void SetHeight(int v) { SetBounds(left_, top_, width_, v); }
    virtual void SetBounds(int left, int top, int width, int height);
    virtual int ClientWidth() const { return width_; }
    virtual int ClientHeight() const { return height_; }

    TAlign Align() const { return align_; }
    void SetAlign(TAlign align);

    bool Visible() const { return visible_; }
    virtual void SetVisible(bool on);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on);

    // Caption and Text are the same text, as in the Windows controls.
    std::string Caption() const { return GetText(); }
    void SetCaption(const std::string& s) { SetText(s); }
    std::string Text() const { return GetText(); }
    void SetText(const std::string& s);

    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& s);

    // The font the control draws with (its parent's while ParentFont is set).
    TFont Font() const;
    void SetFont(const TFont& f);
    // Font().Color without building the whole font.
    TColor FontColor() const;
    bool ParentFont() const { return parentFont_; }
    void SetParentFont(bool on);

    TColor Color() const { return color_; }
    void SetColor(TColor c);
    bool ParentColor() const { return parentColor_; }
    void SetParentColor(bool on);

    // Kept for the designs; Qt always double-buffers.
    bool DoubleBuffered = false;

    TAnchors Anchors() const { return anchors_; }
    void SetAnchors(TAnchors a) { anchors_ = a; }

    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool on);
    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor c);
    // The help page F1 opens for this control (0: the parent's).
    int HelpContext = 0;

    // A point of the control's client area in screen coordinates.
    TPoint ClientToScreen(TPoint p) const;
    TPoint ScreenToClient(TPoint p) const;

    // Scaling by M/D: ChangeScale scales position, size, own font and children;
    // ScaleBy keeps the position; ChildScale scales the children only.
    virtual void ChangeScale(int M, int D);
    void ScaleBy(int M, int D);

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TNotifyEvent OnResize;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;
    TMouseWheelEvent OnMouseWheel;
    // Only while the control is enabled.
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;

    // What the layer calls for mouse input; each raises its event.
    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseMove(TShiftState shift, int x, int y);
    virtual bool MouseWheel(TShiftState shift, int delta, TPoint pos);
    virtual void DblClick();
    virtual void MouseEnter();
    virtual void MouseLeave();
    // Whether a left press and release inside the control clicks it (controls without a
    // click of their own: labels, panels, pictures).
    virtual bool ClicksOnRelease() const { return false; }

    // Draws the control at once (for long runs that do not return to the event loop).
    void Repaint();
    // Puts the control above its siblings: where they overlap, it is drawn over them.
    void BringToFront();

    // What a click does: the click event.
    virtual void Click();

    // The form the control lies on (the control itself for a form), or nullptr.
    TForm* ParentForm() const;

    // The name is also the widget's object name, so tests and tools can find it.
    void SetName(const std::string& name) override;

    // The Qt widget behind the control (for the layer and for tests).
    QWidget* Widget() const;

    // Called by the layer when the control's widget changed its font.
    void NotifyFontChanged() { FontChanged(); }
    // Routes the mouse and key input of a further widget (a scroll area's viewport, a
    // combo box's line edit) to this control, in the control's coordinates.
    void BridgeInput(QWidget* w);

protected:
    // Takes ownership of `widget`, which has no parent yet.
    TControl(TComponent* owner, QWidget* widget);

    virtual std::string GetText() const { return text_; }
    // Shows the new text; the stored text is already set.
    virtual void TextChanged() {}
    virtual void FontChanged() {}
    // Places the widget at the stored bounds.
    virtual void ApplyBounds();
    // Fires OnResize (not while loading or destroying).
    virtual void Resize();
    // After a size change: fires OnResize (windowed controls lay out their children first).
    virtual void SizeChanged() { Resize(); }
    // The colour actually painted (own or inherited).
    TColor EffectiveColor() const;
    void ApplyColor();
    // Whether the control paints its own background.
    virtual bool FillsBackground() const { return !parentColor_; }
    // Scales the bounds (keeping the position unless `position`) and the own font.
    void ScaleOwn(int M, int D, bool position);
    static int MulDiv(int v, int M, int D);

    std::string text_;

private:
    friend class TWinControl;
    QObject* bridge_ = nullptr;
    TAnchors anchors_;
    bool showHint_ = true;
    TCursor cursor_ = TCursor::crDefault;
    QPointer<QWidget> widget_;
    TWinControl* parent_ = nullptr;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    TAlign align_ = TAlign::alNone;
    bool visible_ = true;
    bool enabled_ = true;
    bool parentFont_ = true;
    bool parentColor_ = true;
    TColor color_ = clBtnFace;
    TColor fontColor_ = clWindowText;
    std::string hint_;
};

class TWinControl : public TControl {
public:
    ~TWinControl() override;

    int ControlCount() const { return static_cast<int>(controls_.size()); }
    TControl* Controls(int i) const { return controls_.at(static_cast<size_t>(i)); }

    // Puts the keyboard focus here (on a hidden window: when it is shown).
    void SetFocus();
    bool Focused() const;
    // Visible and enabled up to the form.
    bool CanFocus() const;
    // Whether the control takes the focus at all (buttons, check boxes).
    virtual bool TabStop() const { return tabStop_ == 1; }

    // Lays out the aligned controls inside the client area.
    void Realign();

    void ChangeScale(int M, int D) override;
    void ChildScale(int M, int D);

    // Position in the parent's Tab walk; setting it moves the control there.
    int TabOrder() const;
    void SetTabOrder(int n);
    void SetTabStop(bool on) { tabStop_ = on ? 1 : 0; ApplyFocusPolicy(); }
    // The windowed controls below this one in Tab order (depth first), and the next one
    // after `current` that can take the focus (wrapping round).
    std::vector<TWinControl*> TabList() const;
    TWinControl* FindNextControl(TWinControl* current, bool forward) const;

    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    TKeyPressEvent OnKeyPress;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;

    // Key input as the layer hands it on; answers false when the key was swallowed.
    virtual bool KeyDown(std::uint16_t& key, TShiftState shift);
    virtual bool KeyUp(std::uint16_t& key, TShiftState shift);
    virtual bool KeyPress(char& key);
    virtual void DoEnter();
    virtual void DoExit();
    // How far aligned controls keep from the edges (a panel's border and bevels).
    virtual int AlignInset() const { return 0; }
    // Where the client area starts inside the widget (a window's menu bar lies above it);
    // the children's widgets are placed below it.
    virtual int ClientTop() const { return 0; }

protected:
    TWinControl(TComponent* owner, QWidget* widget);
    // Places every child's widget again (after the client area moved).
    void PlaceChildren();
    void SizeChanged() override;

    // Whether TabStop answers from the control's kind (-1) or as set.
    int tabStop_ = -1;
    void ApplyFocusPolicy();
    // Set while the control's own bounds are scaled: anchors stay as scaled.
    bool scaling_ = false;
    void NoteClientSize();

private:
    friend class TControl;
    void Anchor(int dw, int dh);
    std::vector<TControl*> controls_;
    std::vector<TWinControl*> tabOrder_;
    bool aligning_ = false;
    int lastClientW_ = -1, lastClientH_ = -1;
};

// Windows key codes of a Qt key (with the keypad flag for the number block); 0 for keys
// without one.
std::uint16_t VirtualKeyOf(int qtKey, bool keypad);
// The shift state of Qt modifiers and mouse buttons.
TShiftState ShiftStateOf(int qtModifiers, int qtButtons);

} // namespace zv::vcl
