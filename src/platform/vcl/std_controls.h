// The standard controls: label, push button, check box, progress bar.
#pragma once

#include "platform/vcl/forms.h"

namespace zv::vcl {

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

// A text on the window. With AutoSize it takes the size of its text: one line per line
// break, or, with WordWrap, the lines the text wraps into at its width. The size is
// measured again when text, font or word wrap change, not when the bounds are set.
// With ShowAccelChar a single "&" marks the access key and is not shown ("&&" shows "&").
class TLabel : public TControl {
public:
    explicit TLabel(TComponent* owner);

    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool on);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool on);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool on);
    bool ShowAccelChar() const { return showAccelChar_; }
    void SetShowAccelChar(bool on);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment a);
    // With EndEllipsis a one-line text wider than the label is cut to end in "..." and
    // the whole text becomes the tooltip, unless the label has a hint of its own.
    bool EndEllipsis() const { return endEllipsis_; }
    void SetEndEllipsis(bool on);

    // Sizes the label to its text (AutoSize only).
    void AdjustBounds();
    // The height the label's text needs in the label's font when wrapped at words into
    // the given width: every line, also those a lone line feed starts.
    int TextHeight(int width) const;
    // The entry field the label names.
    TWinControl* FocusControl = nullptr;
    bool ClicksOnRelease() const override { return true; }

protected:
    void TextChanged() override;
    void FontChanged() override;
    void SizeChanged() override;
    bool FillsBackground() const override { return !transparent_ && !ParentColor(); }

private:
    void ShowText();
    bool autoSize_ = true;
    bool wordWrap_ = false;
    bool transparent_ = false;
    bool showAccelChar_ = true;
    bool endEllipsis_ = false;
    TAlignment alignment_ = TAlignment::taLeftJustify;
    std::string measuredFont_;
};

// Alt with key ch on form f: the first shown label of f (or of a component it owns)
// whose access key is ch moves the focus to its focus control, as the desktop does;
// answers whether one did.
bool LabelZugriffstaste(TForm* f, char ch);

// A push button. Click runs OnClick and then hands the button's modal result (when not
// mrNone) to its form. The form's Escape key clicks a Cancel button, Enter the focused
// button or else the Default one.
class TButton : public TWinControl {
public:
    explicit TButton(TComponent* owner);

    bool Default() const { return default_; }
    void SetDefault(bool on);
    bool Cancel() const { return cancel_; }
    void SetCancel(bool on) { cancel_ = on; }
    TModalResult ModalResult() const { return modalResult_; }
    void SetModalResult(TModalResult r) { modalResult_ = r; }
    bool WordWrap = false;

    void Click() override;
    bool TabStop() const override { return tabStop_ != 0; }

protected:
    TButton(TComponent* owner, QWidget* widget);
    void TextChanged() override;

private:
    bool default_ = false;
    bool cancel_ = false;
    TModalResult modalResult_ = mrNone;
};

// A check box; OnClick follows every change of its state, by the user or by SetChecked.
class TCheckBox : public TWinControl {
public:
    explicit TCheckBox(TComponent* owner);
    bool Checked() const;
    void SetChecked(bool on);
    bool TabStop() const override { return tabStop_ != 0; }
    // The width that shows the box and its whole caption in the current font.
    int NoetigeBreite() const;
    // The height that shows the box and its caption whole in the current font.
    int NoetigeHoehe() const;

protected:
    void TextChanged() override;
};

class TProgressBar : public TWinControl {
public:
    explicit TProgressBar(TComponent* owner);
    int Min() const { return min_; }
    int Max() const { return max_; }
    int Position() const { return position_; }
    void SetMin(int v);
    void SetMax(int v);
    void SetPosition(int v);

private:
    void Apply();
    int min_ = 0, max_ = 100, position_ = 0;
};

} // namespace zv::vcl
