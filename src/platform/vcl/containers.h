// Containers and choice controls: group box, radio button and radio group, page
// control with its tab sheets, scroll box, scroll bar and the tool bar with its buttons.
#pragma once

#include "platform/vcl/drawn_controls.h"
#include "platform/vcl/ext_controls.h"
#include "platform/vcl/strings_list.h"

#include <vector>

namespace zv::vcl {

// A frame with a caption around other controls.
class TGroupBox : public TWinControl {
public:
    explicit TGroupBox(TComponent* owner);
    // The area inside the frame below the caption.
    int AlignInset() const override;
    // Where the inside of the frame begins, under its caption and its top line, as the
    // desktop's style draws them.
    int InhaltOben() const;

protected:
    void TextChanged() override;
    bool FillsBackground() const override { return true; }
};

// One choice of several on the same parent: checking one unchecks its siblings.
class TRadioButton : public TWinControl {
public:
    explicit TRadioButton(TComponent* owner);
    bool Checked() const;
    void SetChecked(bool on);
    bool TabStop() const override { return tabStop_ != 0; }

protected:
    void TextChanged() override;
};

// A group box holding one radio button per line of Items; ItemIndex is the checked one
// (-1 none). OnClick follows every change of ItemIndex.
class TRadioGroup : public TGroupBox {
public:
    explicit TRadioGroup(TComponent* owner);
    ~TRadioGroup() override;
    TStrings& Items() { return items_; }
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int i);
    int Columns() const { return columns_; }
    void SetColumns(int n);
    // The radio button of line i.
    TRadioButton* Buttons(int i) const { return buttons_.at(static_cast<size_t>(i)); }
    // Places the buttons again (after a size or font change).
    void ArrangeButtons();

protected:
    void SizeChanged() override;

private:
    void rebuild();
    TStrings items_;
    std::vector<TRadioButton*> buttons_;
    int itemIndex_ = -1;
    int columns_ = 1;
    bool updating_ = false;
};

class TPageControl;

// One page of a page control; its caption is the tab's text.
class TTabSheet : public TWinControl {
public:
    explicit TTabSheet(TComponent* owner);
    TPageControl* PageControl() const { return pageControl_; }
    void SetPageControl(TPageControl* pc);
    bool TabVisible = true;
    int PageIndex() const;

protected:
    void TextChanged() override;
    bool FillsBackground() const override { return true; }

private:
    TPageControl* pageControl_ = nullptr;
};

class TPageControl : public TWinControl {
public:
    explicit TPageControl(TComponent* owner);
    int PageCount() const { return static_cast<int>(pages_.size()); }
    TTabSheet* Pages(int i) const { return pages_.at(static_cast<size_t>(i)); }
    TTabSheet* ActivePage() const;
    void SetActivePage(TTabSheet* p);
    int ActivePageIndex() const;
    void SetActivePageIndex(int i);
    TNotifyEvent OnChange;
    bool TabStop() const override { return tabStop_ != 0; }
    // Called by the tab sheets.
    void InsertPage(TTabSheet* p);
    void RemovePage(TTabSheet* p);
    void PageTextChanged(TTabSheet* p);

private:
    std::vector<TTabSheet*> pages_;
    bool syncing_ = false;
};

// A container whose content may be larger than itself, with scroll bars.
class TScrollBox : public TWinControl {
public:
    explicit TScrollBox(TComponent* owner);
    // The container the content controls lie on.
    TWinControl* Content() const { return content_; }
    // Makes the content at least this large (scroll bars appear when it exceeds the box).
    void SetContentSize(int w, int h);
    int HorzPosition() const;
    int VertPosition() const;
    void ScrollTo(int x, int y);

private:
    TWinControl* content_ = nullptr;
};

enum class TScrollBarKind { sbHorizontal, sbVertical };
// The desktop's scroll codes.
enum class TScrollCode { scLineUp, scLineDown, scPageUp, scPageDown, scPosition, scTrack, scTop, scBottom, scEndScroll };
using TScrollEvent = std::function<void(TComponent* sender, TScrollCode code, int& pos)>;

class TScrollBar : public TWinControl {
public:
    explicit TScrollBar(TComponent* owner);
    TScrollBarKind Kind() const { return kind_; }
    void SetKind(TScrollBarKind k);
    int Min() const { return min_; }
    int Max() const { return max_; }
    int Position() const { return position_; }
    int PageSize() const { return pageSize_; }
    int LargeChange = 1;
    int SmallChange = 1;
    void SetParams(int position, int min, int max);
    void SetPosition(int p);
    void SetPageSize(int p);
    // OnScroll first (the handler may change pos), then OnChange when the position moved.
    TScrollEvent OnScroll;
    TNotifyEvent OnChange;
    // What the bar does for a scroll code, as when the user used it.
    void Scroll(TScrollCode code, int trackPos = 0);

private:
    void apply();
    TScrollBarKind kind_ = TScrollBarKind::sbHorizontal;
    int min_ = 0, max_ = 100, position_ = 0, pageSize_ = 0;
    bool syncing_ = false;
};

class TToolBar;

class TToolButton : public TSpeedButton {
public:
    explicit TToolButton(TComponent* owner);
    int ImageIndex = -1;
    bool Separator = false;
};

// A row of tool buttons laid out left to right at ButtonWidth x ButtonHeight.
class TToolBar : public TWinControl {
public:
    explicit TToolBar(TComponent* owner);
    int ButtonCount() const;
    TToolButton* Buttons(int i) const;
    int ButtonWidth = 23;
    int ButtonHeight = 22;
    bool ShowCaptions = false;
    bool Flat = true;
    TImageList* Images = nullptr;

protected:
    bool FillsBackground() const override { return true; }
};

} // namespace zv::vcl
