/*
 * Pairs the program's containers and scroll bar with Qt widgets: setters bring the widget in line
 * with the fields, and Qt's signals come back through the same setters. As setting a widget can
 * raise those signals too, syncing_ and updating_ are held true around such calls, so the handlers
 * can tell the code's own changes from the user's. The page control keeps its page list and the
 * tabs index for index and reads the active page from page visibility. The scroll bar trusts
 * position_ and puts the widget back to it after the handlers have run.
 */
#include "platform/vcl/containers.h"

#include "platform/vcl/qt_bridge.h"

#include <algorithm>

#include <QFontMetrics>
#include <QGroupBox>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QVBoxLayout>

namespace zv::vcl {
namespace {

// The tab bar above the pages; the pages are plain children placed below it.
class PageWidget : public QWidget {
public:
    PageWidget() {
        bar = new QTabBar(this);
        bar->setDrawBase(true);
        bar->setExpanding(false);
    }
    QTabBar* bar;

protected:
    void resizeEvent(QResizeEvent* e) override {
        QWidget::resizeEvent(e);
        // The bar is in no layout, so its place has to be renewed with every resize. It takes the
        // full width and the height it asks for.
        bar->setGeometry(0, 0, width(), bar->sizeHint().height());
    }
};

// A plain windowed container (the scroll box's content).
class PlainContainer : public TWinControl {
public:
    explicit PlainContainer(TComponent* owner) : TWinControl(owner, new QWidget) {}
};

} // namespace

// ---- TGroupBox

TGroupBox::TGroupBox(TComponent* owner) : TWinControl(owner, new QGroupBox) {
    Widget()->setFocusPolicy(Qt::NoFocus);
    SetBounds(0, 0, 185, 105);
}

void TGroupBox::TextChanged() {
    if (auto* g = static_cast<QGroupBox*>(Widget())) g->setTitle(qt::q(text_));
}

int TGroupBox::AlignInset() const {
    // The caption sits on the frame's top line; the inside begins below it.
    QWidget* w = Widget();
    // A font 13 pixels high gives an inset of 15; 16 stands in when there is no widget.
    return w ? QFontMetrics(w->font()).height() + 2 : 16;
}

// Asks the widget's style where the contents begin, with the title, frame and alignment filled in,
// since these move the contents down. The answer is never negative, and without a widget it is
// AlignInset().
int TGroupBox::InhaltOben() const {
    auto* g = static_cast<QGroupBox*>(Widget());
    if (!g) return AlignInset();
    QStyleOptionGroupBox o;
    o.initFrom(g);
    o.text = g->title();
    o.lineWidth = 1;
    o.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxContents;
    o.textAlignment = g->alignment();
    const QRect innen = g->style()->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxContents, g);
    return std::max(innen.top(), 0);
}

// ---- TRadioButton

TRadioButton::TRadioButton(TComponent* owner) : TWinControl(owner, new QRadioButton) {
    auto* b = static_cast<QRadioButton*>(Widget());
    b->setFocusPolicy(Qt::StrongFocus);
    // toggled comes for both directions and also for changes made by code. Only the button that
    // becomes checked clicks; the one that loses the check stays silent.
    QObject::connect(b, &QRadioButton::toggled, b, [this](bool on) {
        if (!Destroying() && on) Click();
    });
    SetBounds(0, 0, 113, 17);
}

bool TRadioButton::Checked() const {
    auto* b = static_cast<QRadioButton*>(Widget());
    return b && b->isChecked();
}

void TRadioButton::SetChecked(bool on) {
    auto* b = static_cast<QRadioButton*>(Widget());
    if (!b) return;
    if (on || !b->autoExclusive()) {
        b->setChecked(on);
        return;
    }
    // Qt keeps the checked button of an exclusive set checked; the program may uncheck it
    // (so that none of the set is chosen).
    b->setAutoExclusive(false);
    b->setChecked(false);
    b->setAutoExclusive(true);
}

void TRadioButton::TextChanged() {
    if (auto* b = static_cast<QRadioButton*>(Widget())) b->setText(qt::q(text_));
}

// ---- TRadioGroup

TRadioGroup::TRadioGroup(TComponent* owner) : TGroupBox(owner) {
    items_.OnChange = [this] { rebuild(); };
}

TRadioGroup::~TRadioGroup() {
    // Makes rebuild() return at once should the lines still change during teardown. The buttons
    // were created without an owner, so the group has to delete them itself.
    SetDestroying();
    for (TRadioButton* b : buttons_) delete b;
    buttons_.clear();
}

// Throws away all buttons and makes one for each line, so the index captured in a button's OnClick
// fits its line. The check is set before OnClick is assigned, so restoring it does not count as a
// choice. If the lines shrink from 5 to 3 while index 4 is chosen, the index becomes -1 without a
// Click().
void TRadioGroup::rebuild() {
    if (Destroying()) return;
    updating_ = true;
    for (TRadioButton* b : buttons_) delete b;
    buttons_.clear();
    for (int i = 0; i < items_.Count(); ++i) {
        // The buttons belong to the group, not to the window: the window's walks see
        // the group's lines, not the buttons.
        auto* b = new TRadioButton(nullptr);
        b->SetParent(this);
        b->SetCaption(items_.Strings(i));
        b->SetChecked(i == itemIndex_);
        b->OnClick = [this, i](TComponent*) {
            if (!updating_) SetItemIndex(i);
        };
        buttons_.push_back(b);
    }
    if (itemIndex_ >= items_.Count()) itemIndex_ = -1;
    updating_ = false;
    ArrangeButtons();
}

// An index outside the lines means no choice: with 3 lines, 7 becomes -1 and every button is
// unchecked. An unchanged index returns early, without a Click(). A user's click arrives here too,
// through the button's OnClick, and updating_ stops the checks set below from calling back in.
void TRadioGroup::SetItemIndex(int i) {
    if (i < -1 || i >= items_.Count()) i = -1;
    if (i == itemIndex_) return;
    itemIndex_ = i;
    updating_ = true;
    auto* group = static_cast<QGroupBox*>(Widget());
    for (size_t k = 0; k < buttons_.size(); ++k) {
        auto* rb = static_cast<QRadioButton*>(buttons_[k]->Widget());
        // Qt refuses to uncheck the checked button of an exclusive set, so exclusivity is lifted
        // for the change. Without this, index -1 would leave the old button checked.
        rb->setAutoExclusive(false);
        rb->setChecked(static_cast<int>(k) == i);
        rb->setAutoExclusive(true);
    }
    (void)group;
    updating_ = false;
    Click();
}

void TRadioGroup::SetColumns(int n) {
    // At least one, because ArrangeButtons() divides by it.
    columns_ = std::max(n, 1);
    ArrangeButtons();
}

void TRadioGroup::SizeChanged() {
    ArrangeButtons();
    TGroupBox::SizeChanged();
}

void TRadioGroup::ArrangeButtons() {
    int n = static_cast<int>(buttons_.size());
    if (n == 0) return;
    int top = AlignInset() + 2, left = 8;
    // Rounds up, and the buttons fill a column downwards before the next begins. 5 buttons in 2
    // columns give (5 + 1) / 2 = 3 rows: 0 to 2 on the left, 3 and 4 on the right. At width 185 a
    // column is (185 - 16) / 2 = 84 wide, so the second starts at 92.
    int rows = (n + columns_ - 1) / columns_;
    int colW = std::max((Width() - 2 * left) / columns_, 1);
    int rowH = std::max((Height() - top - 4) / std::max(rows, 1), 1);
    for (int i = 0; i < n; ++i) {
        int col = i / rows, row = i % rows;
        buttons_[static_cast<size_t>(i)]->SetBounds(left + col * colW, top + row * rowH, colW, std::min(rowH, 24));
    }
}

// ---- TTabSheet / TPageControl

TTabSheet::TTabSheet(TComponent* owner) : TWinControl(owner, new QWidget) { SetColor(clBtnFace); }

// Leaves the old control before joining the new one, so the page is never in two lists.
// InsertPage() comes last because it places the page inside its parent. With nullptr the page only
// leaves.
void TTabSheet::SetPageControl(TPageControl* pc) {
    if (pc == pageControl_) return;
    if (pageControl_) pageControl_->RemovePage(this);
    pageControl_ = pc;
    SetParent(pc);
    SetAlign(TAlign::alClient);
    if (pc) pc->InsertPage(this);
}

int TTabSheet::PageIndex() const {
    if (!pageControl_) return -1;
    for (int i = 0; i < pageControl_->PageCount(); ++i)
        if (pageControl_->Pages(i) == this) return i;
    return -1;
}

void TTabSheet::TextChanged() {
    if (pageControl_) pageControl_->PageTextChanged(this);
}

TPageControl::TPageControl(TComponent* owner) : TWinControl(owner, new PageWidget) {
    auto* w = static_cast<PageWidget*>(Widget());
    w->setFocusPolicy(Qt::NoFocus);
    w->bar->setFocusPolicy(Qt::StrongFocus);
    // Qt sends this for the user's choice and for setCurrentIndex() alike. syncing_ filters out
    // the latter, so OnChange follows a change made on the tab bar, not a call of
    // SetActivePageIndex().
    QObject::connect(w->bar, &QTabBar::currentChanged, w, [this](int i) {
        if (Destroying() || syncing_) return;
        SetActivePageIndex(i);
        if (OnChange) OnChange(this);
    });
    SetBounds(0, 0, 289, 193);
}

void TPageControl::InsertPage(TTabSheet* p) {
    pages_.push_back(p);
    auto* w = static_cast<PageWidget*>(Widget());
    // The first tab added becomes current at once, and that signal must not reach OnChange.
    syncing_ = true;
    w->bar->addTab(qt::q(p->Caption()));
    syncing_ = false;
    // The new page is last, so a visible earlier page is found first and stays active while the
    // new one is hidden. If no page is visible, the first is shown.
    SetActivePageIndex(ActivePageIndex() < 0 ? 0 : ActivePageIndex());
}

void TPageControl::RemovePage(TTabSheet* p) {
    auto it = std::find(pages_.begin(), pages_.end(), p);
    if (it == pages_.end()) return;
    int i = static_cast<int>(it - pages_.begin());
    pages_.erase(it);
    syncing_ = true;
    if (!Destroying()) static_cast<PageWidget*>(Widget())->bar->removeTab(i);
    syncing_ = false;
}

void TPageControl::PageTextChanged(TTabSheet* p) {
    int i = p->PageIndex();
    if (i >= 0) static_cast<PageWidget*>(Widget())->bar->setTabText(i, qt::q(p->Caption()));
}

TTabSheet* TPageControl::ActivePage() const {
    int i = ActivePageIndex();
    return i >= 0 ? pages_[static_cast<size_t>(i)] : nullptr;
}

// No index is stored: the first visible page counts as the active one, and -1 means none is
// visible.
int TPageControl::ActivePageIndex() const {
    for (size_t i = 0; i < pages_.size(); ++i)
        if (pages_[i]->Visible()) return static_cast<int>(i);
    return -1;
}

void TPageControl::SetActivePage(TTabSheet* p) {
    for (size_t i = 0; i < pages_.size(); ++i)
        if (pages_[i] == p) SetActivePageIndex(static_cast<int>(i));
}

// Shows page i, hides the others and places them all below the tabs with a margin of 2. In a
// control of 289 x 193 with a bar 24 high, a page lies at (2, 26) and measures 285 x 165. An index
// out of range changes nothing.
void TPageControl::SetActivePageIndex(int i) {
    if (i < 0 || i >= PageCount()) return;
    auto* w = static_cast<PageWidget*>(Widget());
    int barH = w->bar->sizeHint().height();
    for (size_t k = 0; k < pages_.size(); ++k) {
        TTabSheet* p = pages_[k];
        p->SetAlign(TAlign::alNone);
        p->SetBounds(2, barH + 2, std::max(Width() - 4, 0), std::max(Height() - barH - 4, 0));
        p->SetAnchors({true, true, true, true});
        p->SetVisible(static_cast<int>(k) == i);
    }
    syncing_ = true;
    w->bar->setCurrentIndex(i);
    syncing_ = false;
}

// ---- TScrollBox

TScrollBox::TScrollBox(TComponent* owner) : TWinControl(owner, new QScrollArea) {
    auto* a = static_cast<QScrollArea*>(Widget());
    a->setFocusPolicy(Qt::NoFocus);
    content_ = new PlainContainer(this);
    a->setWidget(content_->Widget());
    // The content keeps the size given by SetContentSize(); the area scrolls when that is larger
    // than the viewport.
    a->setWidgetResizable(false);
    BridgeInput(a->viewport());
    SetBounds(0, 0, 185, 41);
}

void TScrollBox::SetContentSize(int w, int h) { content_->SetBounds(0, 0, w, h); }

int TScrollBox::HorzPosition() const { return static_cast<QScrollArea*>(Widget())->horizontalScrollBar()->value(); }
int TScrollBox::VertPosition() const { return static_cast<QScrollArea*>(Widget())->verticalScrollBar()->value(); }

void TScrollBox::ScrollTo(int x, int y) {
    auto* a = static_cast<QScrollArea*>(Widget());
    a->horizontalScrollBar()->setValue(x);
    a->verticalScrollBar()->setValue(y);
}

// ---- TScrollBar

TScrollBar::TScrollBar(TComponent* owner) : TWinControl(owner, new QScrollBar(Qt::Horizontal)) {
    auto* b = static_cast<QScrollBar*>(Widget());
    b->setFocusPolicy(Qt::NoFocus);
    // Qt reports an action after moving the slider position but before taking it over as the
    // value. That leaves room to run Scroll() and put the position it settled on in place of Qt's.
    QObject::connect(b, &QScrollBar::actionTriggered, b, [this, b](int action) {
        if (Destroying() || syncing_) return;
        switch (action) {
        case QAbstractSlider::SliderSingleStepAdd: Scroll(TScrollCode::scLineDown); break;
        case QAbstractSlider::SliderSingleStepSub: Scroll(TScrollCode::scLineUp); break;
        case QAbstractSlider::SliderPageStepAdd: Scroll(TScrollCode::scPageDown); break;
        case QAbstractSlider::SliderPageStepSub: Scroll(TScrollCode::scPageUp); break;
        case QAbstractSlider::SliderToMinimum: Scroll(TScrollCode::scTop); break;
        case QAbstractSlider::SliderToMaximum: Scroll(TScrollCode::scBottom); break;
        case QAbstractSlider::SliderMove: Scroll(TScrollCode::scTrack, b->sliderPosition()); break;
        default: break;
        }
        // The bar shows what the handlers decided.
        b->setSliderPosition(position_);
    });
    // Ends a drag: scTrack came with the moves, scPosition comes once on release.
    QObject::connect(b, &QScrollBar::sliderReleased, b, [this, b] {
        if (!Destroying()) Scroll(TScrollCode::scPosition, b->sliderPosition());
    });
    apply();
    SetBounds(0, 0, 121, 17);
}

void TScrollBar::SetKind(TScrollBarKind k) {
    kind_ = k;
    static_cast<QScrollBar*>(Widget())->setOrientation(k == TScrollBarKind::sbHorizontal ? Qt::Horizontal : Qt::Vertical);
}

void TScrollBar::apply() {
    auto* b = static_cast<QScrollBar*>(Widget());
    if (!b) return;
    syncing_ = true;
    // The desktop's bar reaches Max - PageSize + 1 with a page size.
    int top = pageSize_ > 0 ? std::max(min_, max_ - pageSize_ + 1) : max_;
    // The range goes first because Qt clamps the value to it. With 0..100 and a page size of 10
    // the top is 91; a page larger than the whole range leaves just min_.
    b->setRange(min_, top);
    b->setPageStep(std::max(pageSize_, LargeChange));
    b->setSingleStep(SmallChange);
    b->setValue(position_);
    syncing_ = false;
}

void TScrollBar::SetParams(int position, int min, int max) {
    min_ = min;
    // A max below min is raised to min, which std::clamp needs. OnChange is not raised from here.
    max_ = std::max(min, max);
    position_ = std::clamp(position, min_, max_);
    apply();
}

void TScrollBar::SetPosition(int p) {
    int old = position_;
    position_ = std::clamp(p, min_, max_);
    apply();
    // Compared after clamping: asking for 105 when the position is already at a max of 100 raises
    // nothing.
    if (position_ != old && OnChange && !Destroying()) OnChange(this);
}

void TScrollBar::SetPageSize(int p) {
    pageSize_ = std::max(p, 0);
    apply();
}

// Works out the target, tells OnScroll while position_ still holds the old value, then lets
// SetPosition() store it and raise OnChange if it differs. From 88 with LargeChange 10, range
// 0..100 and page size 10, a page down aims at 98 and stops at 91. scEndScroll moves nothing but
// still reaches OnScroll.
void TScrollBar::Scroll(TScrollCode code, int trackPos) {
    int pos = position_;
    int top = pageSize_ > 0 ? std::max(min_, max_ - pageSize_ + 1) : max_;
    switch (code) {
    case TScrollCode::scLineUp: pos -= SmallChange; break;
    case TScrollCode::scLineDown: pos += SmallChange; break;
    case TScrollCode::scPageUp: pos -= LargeChange; break;
    case TScrollCode::scPageDown: pos += LargeChange; break;
    case TScrollCode::scPosition:
    case TScrollCode::scTrack: pos = trackPos; break;
    case TScrollCode::scTop: pos = min_; break;
    case TScrollCode::scBottom: pos = top; break;
    case TScrollCode::scEndScroll: break;
    }
    pos = std::clamp(pos, min_, top);
    if (OnScroll) OnScroll(this, code, pos);
    SetPosition(pos);
}

// ---- TToolBar / TToolButton

TToolButton::TToolButton(TComponent* owner) : TSpeedButton(owner) { Flat = true; }

TToolBar::TToolBar(TComponent* owner) : TWinControl(owner, new QWidget) {
    Widget()->setFocusPolicy(Qt::NoFocus);
    SetColor(clBtnFace);
    SetBounds(0, 0, 150, 29);
}

int TToolBar::ButtonCount() const {
    int n = 0;
    for (int i = 0; i < ControlCount(); ++i)
        if (dynamic_cast<TToolButton*>(Controls(i))) ++n;
    return n;
}

// Counts tool buttons only, so i is not an index into Controls(). With a button, a label and a
// button, Buttons(1) is Controls(2). An index with no button gives nullptr.
TToolButton* TToolBar::Buttons(int i) const {
    int n = 0;
    for (int k = 0; k < ControlCount(); ++k)
        if (auto* b = dynamic_cast<TToolButton*>(Controls(k))) {
            if (n == i) return b;
            ++n;
        }
    return nullptr;
}

} // namespace zv::vcl
