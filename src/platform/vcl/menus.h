// Menus: items in a tree, the main menu of a window and the popup menu. The popup shows
// in a frameless window of its own that the layer draws: every item is measured and
// drawn by the menu's callbacks when the menu is owner-drawn (or by the layer), a
// "Break" item starts a new column, checked items show a tick (a dot for radio items),
// "-" is a separator. Up and Down move over the items that can be chosen, Left and
// Right between columns, Enter or a click chooses, Escape or a click outside closes,
// and the letter after "&" chooses its item.
#pragma once

#include "platform/vcl/canvas.h"
#include "platform/vcl/component.h"
#include "platform/vcl/controls.h"
#include "platform/screen.h"

#include <memory>
#include <vector>

namespace zv::vcl {

enum class TMenuBreak { mbNone, mbBreak, mbBarBreak };

constexpr std::uint16_t scShift = 0x2000;
constexpr std::uint16_t scCtrl = 0x4000;
constexpr std::uint16_t scAlt = 0x8000;

struct TOwnerDrawState {
    bool odSelected = false, odChecked = false, odDisabled = false, odDefault = false;
};

class TMenu;
class TMenuItem;
using TMenuMeasureItemEvent = std::function<void(TMenuItem* sender, TCanvas& canvas, int& width, int& height)>;
using TMenuDrawItemEvent =
    std::function<void(TMenuItem* sender, TCanvas& canvas, const TRect& rect, const TOwnerDrawState& state)>;

class TMenuItem : public TComponent {
public:
    explicit TMenuItem(TComponent* owner) : TComponent(owner) {}
    ~TMenuItem() override;

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& s) { caption_ = s; }
    bool IsLine() const { return caption_ == "-"; }
    bool Checked = false;
    bool RadioItem = false;
    bool AutoCheck = false;
    bool Enabled = true;
    bool Visible = true;
    bool Default = false;
    int GroupIndex = 0;
    // The item's picture: an entry of its menu's Images (-1 none).
    int ImageIndex = -1;
    // A picture of the item's own (empty: none), shown in the picture column when the
    // item has no entry of Images; its transparent pixels let the item's background show.
    TBitmap Bitmap;
    // The key that chooses the item from the window: a Windows key code with scShift,
    // scCtrl and scAlt added; 0 for none.
    std::uint16_t ShortCut = 0;
    TMenuBreak Break = TMenuBreak::mbNone;
    // The access letter: the character after a single "&" (upper case), or 0.
    char AccelChar() const;

    int Count() const { return static_cast<int>(items_.size()); }
    TMenuItem* Items(int i) const { return items_.at(static_cast<size_t>(i)); }
    TMenuItem* ParentItem() const { return parent_; }
    // The menu the item belongs to (through its parent items), or nullptr.
    TMenu* GetParentMenu() const;
    void Add(TMenuItem* item);
    void Remove(TMenuItem* item);

    TNotifyEvent OnClick;
    TMenuMeasureItemEvent OnMeasureItem;
    TMenuDrawItemEvent OnAdvancedDrawItem;
    // Runs the item's action: checks it (radio items uncheck their group) and clicks.
    virtual void Click();

private:
    friend class TMenu;
    std::string caption_;
    std::vector<TMenuItem*> items_;
    TMenuItem* parent_ = nullptr;
    TMenu* menu_ = nullptr; // set on a menu's root item
};

class TMenu : public TComponent {
public:
    explicit TMenu(TComponent* owner);
    TMenuItem* Items() const { return root_.get(); }
    bool OwnerDraw = false;
    // The pictures of the items' ImageIndex (not owned); the layer's drawing shows them
    // in front of the captions.
    TImageList* Images = nullptr;
    // Default sizes and drawing for items without callbacks.
    virtual void MeasureItem(TMenuItem* item, TCanvas& canvas, int& width, int& height);
    virtual void DrawItem(TMenuItem* item, TCanvas& canvas, const TRect& rect, const TOwnerDrawState& state);

private:
    std::unique_ptr<TMenuItem> root_;
};

// The menu bar's items of a window (the window shows them: TForm::SetMenu).
class TMainMenu : public TMenu {
public:
    explicit TMainMenu(TComponent* owner) : TMenu(owner) {}
    // A window showing the menu lets it go.
    ~TMainMenu() override;
};

// Where a popup menu of w x h pixels asked for at the screen point (x, y) opens so that it
// lies wholly on the screen area: as desktop menus do, it opens upwards from the point
// when it would pass the bottom edge and is moved left when it would pass the right
// edge; a menu larger than the area keeps its top left corner on the area.
zv::screen::Point PopupPlatz(int x, int y, int w, int h, const zv::screen::Rect& area);

class TPopupMenu : public TMenu {
public:
    explicit TPopupMenu(TComponent* owner) : TMenu(owner) {}
    ~TPopupMenu() override;
    // Shows the menu at a screen point (moved so that it lies wholly on the screen of
    // zv::screen, see PopupPlatz) and returns when it closes; the chosen item (if any) is
    // clicked after the window has gone. Answers the chosen item or nullptr.
    TMenuItem* Popup(int x, int y);
    TNotifyEvent OnPopup;
    TNotifyEvent OnClose;
    // The window while the menu shows (for tests), else nullptr.
    QWidget* PopupWindow() const;

    // The item places of the showing menu, in the order of the items.
    struct Place {
        TMenuItem* item;
        TRect rect;
        int column;
    };
    std::vector<Place> Layout();

private:
    class Window;
    Window* window_ = nullptr;
};

} // namespace zv::vcl
