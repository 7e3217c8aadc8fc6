/*
 * Wraps Qt widgets as two controls: a pair of arrow buttons that step a number, and a month
 * calendar. Qt signals are turned into the controls' own calls, Click for an arrow and DblClick
 * for an activated day, and are dropped once the control is being destroyed. The calendar's date
 * is held by the Qt widget alone.
 */
#include "platform/vcl/date_controls.h"

#include "platform/vcl/qt_bridge.h"

#include <QCalendarWidget>
#include <QDate>
#include <QTextCharFormat>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>

namespace zv::vcl {

TUpDown::TUpDown(TComponent* owner) : TWinControl(owner, new QWidget) {
    QWidget* w = Widget();
    w->setFocusPolicy(Qt::NoFocus);
    auto* layout = new QVBoxLayout(w);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto knopf = [&](Qt::ArrowType pfeil, TUDBtnType art, const char* name) {
        auto* b = new QToolButton(w);
        b->setArrowType(pfeil);
        b->setAutoRaise(false);
        b->setFocusPolicy(Qt::NoFocus);
        b->setObjectName(QString::fromLatin1(name));
        // With their size hints ignored, the two buttons share whatever height the control has,
        // even the 21 pixels set below.
        b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        QObject::connect(b, &QToolButton::clicked, b, [this, art] {
            if (!Destroying()) Click(art);
        });
        layout->addWidget(b);
    };
    knopf(Qt::UpArrow, TUDBtnType::btNext, "hoch");
    knopf(Qt::DownArrow, TUDBtnType::btPrev, "runter");
    SetBounds(0, 0, 17, 21);
}


void TUpDown::Click(TUDBtnType button) {
    // Position changes before OnClick, so the handler reads the new value. At the limit it stays
    // put but the event still fires: with Position and Max at 100, an upper click gives min(100,
    // 101) = 100.
    if (button == TUDBtnType::btNext) Position = std::min(Max, Position + 1);
    else Position = std::max(Min, Position - 1);
    if (OnClick) OnClick(this, button);
}

TMonthCalendar::TMonthCalendar(TComponent* owner) : TWinControl(owner, new QCalendarWidget) {
    auto* c = static_cast<QCalendarWidget*>(Widget());
    c->setGridVisible(false);
    c->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    QObject::connect(c, &QCalendarWidget::activated, c, [this](QDate) {
        if (!Destroying()) DblClick();
    });
    // Keys typed in the day table reach the control's key events.
    for (QWidget* kind : c->findChildren<QWidget*>()) BridgeInput(kind);
    SetBounds(0, 0, 225, 160);
}

TKalenderDatum TMonthCalendar::Date() const {
    const QDate d = static_cast<QCalendarWidget*>(Widget())->selectedDate();
    return {d.year(), d.month(), d.day()};
}

void TMonthCalendar::SetDate(const TKalenderDatum& d) {
    // Numbers that name no real day, such as 30 February, make an invalid QDate.
    static_cast<QCalendarWidget*>(Widget())->setSelectedDate(QDate(d.Jahr, d.Monat, d.Tag));
}

void TMonthCalendar::SetAutoSize(bool on) {
    autoSize_ = on;
    if (on) {
        // The style and font must be applied first, or the size hint would be measured without
        // them. The size is taken once here; switching off leaves the bounds as they are.
        Widget()->ensurePolished();
        const QSize s = Widget()->sizeHint().expandedTo(Widget()->minimumSizeHint());
        SetBounds(Left(), Top(), s.width(), s.height());
    }
}

void TMonthCalendar::SetMonthBackColor(TColor c) {
    auto* w = static_cast<QCalendarWidget*>(Widget());
    // Changes a copy of the current palette, so the other colour roles keep their values.
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, qt::toQColor(c));
    w->setPalette(pal);
}

} // namespace zv::vcl
