// The Qt widgets behind the layer's controls; used only inside src/platform/vcl.
#pragma once

#include "platform/vcl/ext_controls.h"
#include "platform/vcl/forms.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace zv::vcl::qt {

class FormWidget : public QWidget {
public:
    explicit FormWidget(TForm* form) : QWidget(nullptr, Qt::Window), form_(form) {}
    void detach() { form_ = nullptr; }

protected:
    void closeEvent(QCloseEvent* e) override {
        e->ignore();
        if (form_) form_->Close();
    }
    void keyPressEvent(QKeyEvent* e) override {
        bool plain = (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if (form_ && form_->DialogKey(e->key(), plain)) {
            e->accept();
            return;
        }
        if (form_ && form_->KeyLeftOver(VirtualKeyOf(e->key(), (e->modifiers() & Qt::KeypadModifier) != 0),
                                        ShiftStateOf(static_cast<int>(e->modifiers()), 0))) {
            e->accept();
            return;
        }
        QWidget::keyPressEvent(e);
    }
    void resizeEvent(QResizeEvent* e) override {
        QWidget::resizeEvent(e);
        sync();
    }
    void moveEvent(QMoveEvent* e) override {
        QWidget::moveEvent(e);
        sync();
    }
    void paintEvent(QPaintEvent* e) override {
        QWidget::paintEvent(e);
        if (!form_) return;
        QPainter p(this);
        form_->PaintForm(p);
    }
    void changeEvent(QEvent* e) override {
        QWidget::changeEvent(e);
        if (form_ && e->type() == QEvent::ActivationChange) {
            if (isActiveWindow()) form_->Activated();
            else form_->Deactivated();
        }
    }
    void showEvent(QShowEvent* e) override {
        QWidget::showEvent(e);
        if (form_ && windowHandle() && !screenHooked_) {
            screenHooked_ = true;
            QObject::connect(windowHandle(), &QWindow::screenChanged, this, [this](QScreen* s) {
                if (form_ && s) form_->MonitorDpiChanged(static_cast<int>(96.0 * s->devicePixelRatio() + 0.5));
            });
        }
    }

private:
    // The client area's place, as ApplyBounds sets it: the frame's corner is only known
    // once the window is shown, so reading it would move a stored place by the frame.
    void sync() {
        if (form_) form_->WindowGeometryChanged(geometry().x(), geometry().y(), width(), height());
    }
    TForm* form_;
    bool screenHooked_ = false;
};

// A label that measures itself again when the font it inherits changes.
class LabelWidget : public QLabel {
public:
    explicit LabelWidget(TControl* owner) : owner_(owner) {}

protected:
    void changeEvent(QEvent* e) override {
        QLabel::changeEvent(e);
        if (e->type() == QEvent::FontChange && owner_ && !owner_->Destroying()) owner_->NotifyFontChanged();
    }

private:
    TControl* owner_;
};

// A widget painted by its control (panels, bevels).
template <class Control>
class PaintedWidget : public QWidget {
public:
    explicit PaintedWidget(Control* owner) : owner_(owner) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        if (owner_ && !owner_->Destroying()) owner_->Paint(p);
    }

private:
    Control* owner_;
};

} // namespace zv::vcl::qt
