#include "platform/vcl/controls.h"

#include "platform/vcl/forms.h"
#include "platform/vcl/qt_bridge.h"

#include <QCoreApplication>
#include <QPalette>
#include <QWidget>
#include <algorithm>

namespace zv::vcl {

// ---- TControl

TControl::TControl(TComponent* owner, QWidget* widget) : TComponent(owner), widget_(widget) {}

QWidget* TControl::Widget() const { return widget_.data(); }

TControl::~TControl() {
    SetDestroying();
    if (parent_) {
        auto& list = parent_->controls_;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        parent_ = nullptr;
    }
    // After the QApplication is gone a widget may no longer be deleted.
    if (widget_ && QCoreApplication::instance()) delete widget_.data();
}

void TControl::SetName(const std::string& name) {
    TComponent::SetName(name);
    if (widget_) widget_->setObjectName(qt::q(name));
}

void TControl::SetParent(TWinControl* parent) {
    if (parent == parent_ || parent == this) return;
    TWinControl* old = parent_;
    if (old) {
        auto& list = old->controls_;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    parent_ = parent;
    if (parent_) parent_->controls_.push_back(this);
    if (widget_) {
        widget_->setParent(parent_ ? parent_->Widget() : nullptr);
        ApplyBounds();
        ApplyColor();
        if (parent_) widget_->setVisible(visible_);
    }
    if (align_ != TAlign::alNone) {
        if (old) old->Realign();
        if (parent_) parent_->Realign();
    }
}

void TControl::SetBounds(int left, int top, int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    bool sized = width != width_ || height != height_;
    if (!sized && left == left_ && top == top_) return;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    ApplyBounds();
    if (parent_ && align_ != TAlign::alNone && !parent_->aligning_) parent_->Realign();
    if (sized) SizeChanged();
}

void TControl::ApplyBounds() {
    if (widget_) widget_->setGeometry(left_, top_, width_, height_);
}

void TControl::Resize() {
    if (OnResize && !Loading() && !Destroying()) OnResize(this);
}

void TControl::SetAlign(TAlign align) {
    if (align == align_) return;
    align_ = align;
    if (parent_) parent_->Realign();
}

void TControl::SetVisible(bool on) {
    if (on == visible_) return;
    visible_ = on;
    if (widget_ && parent_) widget_->setVisible(on);
    if (parent_ && align_ != TAlign::alNone) parent_->Realign();
}

void TControl::SetEnabled(bool on) {
    enabled_ = on;
    if (widget_) widget_->setEnabled(on);
}

void TControl::SetText(const std::string& s) {
    if (s == text_) return;
    text_ = s;
    TextChanged();
}

void TControl::SetHint(const std::string& s) {
    hint_ = s;
    if (widget_) widget_->setToolTip(qt::q(s));
}

TFont TControl::Font() const {
    if (!widget_) return {};
    TColor color = fontColor_;
    if (parentFont_ && parent_) color = parent_->Font().Color;
    return qt::fromQFont(widget_->font(), color);
}

void TControl::SetFont(const TFont& f) {
    parentFont_ = false;
    fontColor_ = f.Color;
    if (!widget_) return;
    QPalette pal = widget_->palette();
    QColor c = qt::toQColor(f.Color);
    pal.setColor(QPalette::WindowText, c);
    pal.setColor(QPalette::ButtonText, c);
    pal.setColor(QPalette::Text, c);
    widget_->setPalette(pal);
    widget_->setFont(qt::toQFont(f));
    FontChanged();
}

void TControl::SetParentFont(bool on) {
    if (on == parentFont_) return;
    parentFont_ = on;
    if (on && widget_) {
        widget_->setFont(QFont());
        FontChanged();
    }
}

TColor TControl::EffectiveColor() const {
    if (parentColor_ && parent_) return parent_->EffectiveColor();
    return color_;
}

void TControl::SetColor(TColor c) {
    color_ = c;
    parentColor_ = false;
    ApplyColor();
}

void TControl::SetParentColor(bool on) {
    parentColor_ = on;
    ApplyColor();
}

void TControl::ApplyColor() {
    if (!widget_) return;
    if (FillsBackground()) {
        QPalette pal = widget_->palette();
        pal.setColor(QPalette::Window, qt::toQColor(EffectiveColor()));
        widget_->setPalette(pal);
        widget_->setAutoFillBackground(true);
    } else {
        widget_->setAutoFillBackground(false);
    }
}

void TControl::Repaint() {
    if (widget_ && widget_->isVisible()) widget_->repaint();
}

void TControl::Click() {
    if (OnClick && !Destroying()) OnClick(this);
}

TForm* TControl::ParentForm() const {
    const TControl* c = this;
    while (c->parent_) c = c->parent_;
    return dynamic_cast<TForm*>(const_cast<TControl*>(c));
}

// ---- TWinControl

TWinControl::TWinControl(TComponent* owner, QWidget* widget) : TControl(owner, widget) {}

TWinControl::~TWinControl() {
    SetDestroying();
    for (TControl* c : controls_) c->parent_ = nullptr;
    controls_.clear();
}

void TWinControl::SizeChanged() {
    Realign();
    Resize();
}

void TWinControl::SetFocus() {
    if (TForm* f = ParentForm()) {
        if (f != this) f->SetActiveControl(this);
    }
    if (Widget()) Widget()->setFocus(Qt::OtherFocusReason);
}

bool TWinControl::Focused() const {
    QWidget* w = Widget();
    return w && w->window()->focusWidget() == w;
}

bool TWinControl::CanFocus() const {
    const TControl* c = this;
    while (c && !dynamic_cast<const TForm*>(c)) {
        if (!c->Visible() || !c->Enabled()) return false;
        c = c->Parent();
    }
    return true;
}

void TWinControl::Realign() {
    if (aligning_ || Destroying()) return;
    aligning_ = true;
    int inset = AlignInset();
    int left = inset, top = inset;
    int right = ClientWidth() - inset, bottom = ClientHeight() - inset;
    auto place = [&](TAlign which) {
        std::vector<TControl*> list;
        for (TControl* c : controls_)
            if (c->align_ == which && c->visible_) list.push_back(c);
        auto byTop = [](TControl* a, TControl* b) { return a->top_ < b->top_; };
        auto byBottom = [](TControl* a, TControl* b) { return a->top_ + a->height_ > b->top_ + b->height_; };
        auto byLeft = [](TControl* a, TControl* b) { return a->left_ < b->left_; };
        auto byRight = [](TControl* a, TControl* b) { return a->left_ + a->width_ > b->left_ + b->width_; };
        switch (which) {
        case TAlign::alTop: std::stable_sort(list.begin(), list.end(), byTop); break;
        case TAlign::alBottom: std::stable_sort(list.begin(), list.end(), byBottom); break;
        case TAlign::alLeft: std::stable_sort(list.begin(), list.end(), byLeft); break;
        case TAlign::alRight: std::stable_sort(list.begin(), list.end(), byRight); break;
        default: break;
        }
        for (TControl* c : list) {
            int w = std::max(right - left, 0), h = std::max(bottom - top, 0);
            switch (which) {
            case TAlign::alTop:
                c->SetBounds(left, top, w, c->height_);
                top += c->height_;
                break;
            case TAlign::alBottom:
                c->SetBounds(left, bottom - c->height_, w, c->height_);
                bottom -= c->height_;
                break;
            case TAlign::alLeft:
                c->SetBounds(left, top, c->width_, h);
                left += c->width_;
                break;
            case TAlign::alRight:
                c->SetBounds(right - c->width_, top, c->width_, h);
                right -= c->width_;
                break;
            case TAlign::alClient: c->SetBounds(left, top, w, h); break;
            case TAlign::alNone: break;
            }
        }
    };
    place(TAlign::alTop);
    place(TAlign::alBottom);
    place(TAlign::alLeft);
    place(TAlign::alRight);
    place(TAlign::alClient);
    aligning_ = false;
}

} // namespace zv::vcl
