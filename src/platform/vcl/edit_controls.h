// Entry and list controls: edit, memo (and the rich edit, a memo with its own font
// handling in the scaling), combo box and list box. Texts are Windows-1252; OnChange
// follows every change of the text, by the user or the program.
#pragma once

#include "platform/vcl/std_controls.h"
#include "platform/vcl/strings_list.h"

namespace zv::vcl {

enum class TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };

class TEdit : public TWinControl {
public:
    explicit TEdit(TComponent* owner);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool on);
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int n);
    char PasswordChar = 0;
    void ApplyPasswordChar();
    int SelStart() const;
    void SetSelStart(int i);
    int SelLength() const;
    void SetSelLength(int n);
    void SelectAll();
    bool TabStop() const override { return tabStop_ != 0; }
    TNotifyEvent OnChange;

protected:
    std::string GetText() const override;
    void TextChanged() override;

private:
    bool readOnly_ = false;
    int maxLength_ = 0;
    bool syncing_ = false;
};

class TMemo : public TWinControl {
public:
    explicit TMemo(TComponent* owner);
    // The lines of the text; changing them changes the text.
    TStrings& Lines() { return lines_; }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool on);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool on);
    // The caret: X the column, Y the line, both from 0.
    TPoint CaretPos() const;
    void SetCaretPos(TPoint p);
    bool TabStop() const override { return tabStop_ != 0; }
    TNotifyEvent OnChange;

protected:
    std::string GetText() const override;
    void TextChanged() override;

private:
    void fromWidget();
    TStrings lines_;
    bool readOnly_ = false;
    bool wordWrap_ = true;
    bool syncing_ = false;
};

// Formatted text is not kept: the rich edit shows its text plain.
class TRichEdit : public TMemo {
public:
    explicit TRichEdit(TComponent* owner) : TMemo(owner) {}
};

enum class TComboBoxStyle { csDropDown, csDropDownList };

class TComboBox : public TWinControl {
public:
    explicit TComboBox(TComponent* owner);
    TStrings& Items() { return items_; }
    TComboBoxStyle Style() const { return style_; }
    void SetStyle(TComboBoxStyle s);
    int ItemIndex() const;
    void SetItemIndex(int i);
    int DropDownCount = 8;
    // Opens (or closes) the list below the box.
    void SetDroppedDown(bool on);
    bool TabStop() const override { return tabStop_ != 0; }
    TNotifyEvent OnChange;
    TNotifyEvent OnSelect;

protected:
    std::string GetText() const override;
    void TextChanged() override;

private:
    void fillWidget();
    TStrings items_;
    TComboBoxStyle style_ = TComboBoxStyle::csDropDown;
    bool syncing_ = false;
};

class TListBox : public TWinControl {
public:
    explicit TListBox(TComponent* owner);
    TStrings& Items() { return items_; }
    int ItemIndex() const;
    void SetItemIndex(int i);
    int ItemHeight() const;
    // The line at a client point, -1 for none.
    int ItemAtPos(TPoint p) const;
    // Width and height, frame included, that show every line whole without scrolling.
    TPoint ContentExtent() const;
    bool TabStop() const override { return tabStop_ != 0; }

private:
    void fillWidget();
    TStrings items_;
    bool syncing_ = false;
};

} // namespace zv::vcl
