// Controls: components with a place in a window. A control lies on a parent (a windowed
// control) at bounds given in pixels (left, top, width, height) relative to the parent's
// client area, may be aligned to an edge of the parent, and has a caption or text, a
// hint, a font (the parent's unless set), a colour and a visibility. A windowed control
// holds controls of its own and lays out the aligned ones whenever its size changes.
#pragma once

#include "platform/vcl/component.h"
#include "platform/vcl/graphics.h"

#include <QPointer>
#include <string>
#include <vector>

class QWidget;

namespace zv::vcl {

class TWinControl;
class TForm;

enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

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
    bool ParentFont() const { return parentFont_; }
    void SetParentFont(bool on);

    TColor Color() const { return color_; }
    void SetColor(TColor c);
    bool ParentColor() const { return parentColor_; }
    void SetParentColor(bool on);

    // Kept for the designs; Qt always double-buffers.
    bool DoubleBuffered = false;

    TNotifyEvent OnClick;
    TNotifyEvent OnResize;

    // Draws the control at once (for long runs that do not return to the event loop).
    void Repaint();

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

    std::string text_;

private:
    friend class TWinControl;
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
    virtual bool TabStop() const { return false; }

    // Lays out the aligned controls inside the client area.
    void Realign();
    // How far aligned controls keep from the edges (a panel's border and bevels).
    virtual int AlignInset() const { return 0; }

protected:
    TWinControl(TComponent* owner, QWidget* widget);
    void SizeChanged() override;

private:
    friend class TControl;
    std::vector<TControl*> controls_;
    bool aligning_ = false;
};

} // namespace zv::vcl
