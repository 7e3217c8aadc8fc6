// Controls that draw themselves through the canvas: the shape, the paint box, the
// speed button, the splitter and the owner-drawn push button, and the timer.
#pragma once

#include "platform/vcl/canvas.h"
#include "platform/vcl/std_controls.h"

#include <memory>

class QTimer;

namespace zv::vcl {

// A control without a window of its own that paints itself (Paint) on its canvas.
class TGraphicControl : public TControl {
public:
    explicit TGraphicControl(TComponent* owner);
    // Valid while Paint runs.
    TCanvas& Canvas() { return canvas_; }
    virtual void Paint() {}
    void Invalidate();
    // Called by the layer's widget.
    void PaintWith(QPainter& p);

protected:
    bool FillsBackground() const override { return false; }
    TPainterCanvas canvas_;
};

enum class TShapeType { stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse, stCircle };

class TShape : public TGraphicControl {
public:
    explicit TShape(TComponent* owner);
    TPen& Pen() { return pen_; }
    TBrush& Brush() { return brush_; }
    void SetPen(const TPen& p);
    void SetBrush(const TBrush& b);
    TShapeType Shape() const { return shape_; }
    void SetShape(TShapeType s);
    void Paint() override;

private:
    TPen pen_;
    TBrush brush_;
    TShapeType shape_ = TShapeType::stRectangle;
};

class TPaintBox : public TGraphicControl {
public:
    explicit TPaintBox(TComponent* owner) : TGraphicControl(owner) {}
    TNotifyEvent OnPaint;
    void Paint() override {
        if (OnPaint) OnPaint(this);
    }
    bool ClicksOnRelease() const override { return true; }
};

enum class TButtonState { bsUp, bsDisabled, bsDown, bsExclusive };

// A flat or raised button without focus; Down stays pressed for a group (GroupIndex).
class TSpeedButton : public TGraphicControl {
public:
    explicit TSpeedButton(TComponent* owner);
    bool Flat = false;
    bool Transparent = false;
    int GroupIndex = 0;
    bool AllowAllUp = false;
    bool Down() const { return down_; }
    void SetDown(bool on);
    // The mouse is over the button.
    bool MouseInControl() const { return hot_; }
    // Pressed while the left button is held.
    bool Pressed() const { return pressed_; }
    void Paint() override;
    void Click() override;
    void MouseEnter() override;
    void MouseLeave() override;
    void MouseDown(TMouseButton b, TShiftState s, int x, int y) override;
    void MouseUp(TMouseButton b, TShiftState s, int x, int y) override;

protected:
    void TextChanged() override { Invalidate(); }
    // The state the paint uses: disabled, down for a pressed or down button.
    TButtonState State() const;

private:
    bool down_ = false;
    bool hot_ = false;
    bool pressed_ = false;
};

// A bar between aligned controls that resizes its neighbour when dragged.
class TSplitter : public TGraphicControl {
public:
    explicit TSplitter(TComponent* owner);
    int MinSize = 30;
    TNotifyEvent OnMoved;
    void MouseDown(TMouseButton b, TShiftState s, int x, int y) override;
    void MouseMove(TShiftState s, int x, int y) override;
    void MouseUp(TMouseButton b, TShiftState s, int x, int y) override;
    void Paint() override;

private:
    TControl* neighbour() const;
    bool dragging_ = false;
    int start_ = 0;
};

// The push button drawn by its owner: Paint (or OnDrawButton) paints the whole face.
struct TButtonDrawState {
    bool down = false, hot = false, focused = false, enabled = true, isDefault = false;
};
using TDrawButtonEvent = std::function<void(TComponent* sender, TCanvas& canvas, const TButtonDrawState& state)>;

class TDrawnButton : public TButton {
public:
    explicit TDrawnButton(TComponent* owner);
    TDrawButtonEvent OnDrawButton;
    virtual void Paint(TCanvas& canvas, const TButtonDrawState& state);
    void PaintWith(QPainter& p, const TButtonDrawState& state);
    void Invalidate();
    // A press whose release the button never gets clicks it: the release went to a message
    // that the press brought up while the focus left the field before (its exit check).
    bool ClickOnLostRelease = false;
    // Called from MouseDown: the press that is under way does not press the button (a
    // press that opened something else). Answered (and cleared) by the widget.
    void SwallowPress() { swallowPress_ = true; }
    bool TakeSwallowedPress() {
        bool s = swallowPress_;
        swallowPress_ = false;
        return s;
    }
    // A button of a window's button rows that works as a speed button: it takes the focus
    // neither by a click nor by Tab, so a click leaves the typing where it was (or where
    // the click's action puts it).
    void SetOhneFokus(bool on);
    bool OhneFokus() const { return ohneFokus_; }
    bool TabStop() const override { return !ohneFokus_ && TButton::TabStop(); }

private:
    bool swallowPress_ = false;
    bool ohneFokus_ = false;
};

// Fires OnTimer every Interval milliseconds while enabled. Tests fire it by hand.
class TTimer : public TComponent {
public:
    explicit TTimer(TComponent* owner);
    ~TTimer() override;
    int Interval() const { return interval_; }
    void SetInterval(int ms);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on);
    TNotifyEvent OnTimer;
    // Runs the timer's event once as if it had elapsed (not when disabled or going).
    void Fire();

private:
    void apply();
    std::unique_ptr<QTimer> timer_;
    int interval_ = 1000;
    bool enabled_ = true;
};

} // namespace zv::vcl
