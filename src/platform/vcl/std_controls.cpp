/*
 * Puts a label, push button, check box and progress bar on Qt widgets, and lets an access key
 * reach the field a label names. Most properties are kept in the control and pushed to the widget,
 * while a check box's state lives in the widget alone. A changed caption passes through ShowText,
 * which writes what is seen, and AdjustBounds, which resizes the label. Qt's signals come back
 * into the virtual Click, unless the control is being destroyed.
 */
#include "platform/vcl/std_controls.h"

#include "platform/vcl/qt_bridge.h"
#include "platform/vcl/widgets_p.h"

#include <QFontMetrics>
#include <QProgressBar>
#include <climits>

namespace zv::vcl {
namespace {

// The text a label shows: line breaks as Qt wants them, access-key marks removed.
QString labelText(const std::string& text, bool accel) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // CR LF and a lone CR both become one "\n", and a lone LF is copied as it is, so
        // "a\r\nb\rc" gives three lines.
        if (c == '\r') {
            out += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else if (c == '&' && accel) {
            // A single "&" is dropped and the next round copies the letter after it: "&Save &&
            // quit" shows "Save & quit".
            if (i + 1 < text.size() && text[i + 1] == '&') {
                out += '&';
                ++i;
            }
        } else {
            out += c;
        }
    }
    return qt::q(out);
}

Qt::Alignment qtAlignment(TAlignment a) {
    switch (a) {
    case TAlignment::taRightJustify: return Qt::AlignRight | Qt::AlignTop;
    case TAlignment::taCenter: return Qt::AlignHCenter | Qt::AlignTop;
    default: return Qt::AlignLeft | Qt::AlignTop;
    }
}

} // namespace

// ---- TLabel

TLabel::TLabel(TComponent* owner) : TControl(owner, new qt::LabelWidget(this)) {
    auto* w = static_cast<QLabel*>(Widget());
    w->setTextFormat(Qt::PlainText);
    w->setMargin(0);
    w->setIndent(0);
    w->setAlignment(qtAlignment(alignment_));
    w->setFocusPolicy(Qt::NoFocus);
    ApplyColor();
}

void TLabel::ShowText() {
    auto* w = static_cast<QLabel*>(Widget());
    if (!w) return;
    const QString voll = labelText(text_, showAccelChar_);
    if (!endEllipsis_ || wordWrap_ || voll.contains(QLatin1Char('\n'))) {
        w->setText(voll);
        return;
    }
    const QString gezeigt = QFontMetrics(w->font()).elidedText(voll, Qt::ElideRight, Width());
    w->setText(gezeigt);
    // The tooltip is cleared once the text fits, so a widened label loses its old one; a hint of
    // the label's own is left alone.
    if (Hint().empty()) w->setToolTip(gezeigt == voll || !ShowHint() ? QString() : voll);
}

void TLabel::SetEndEllipsis(bool on) {
    if (on == endEllipsis_) return;
    endEllipsis_ = on;
    ShowText();
}

void TLabel::SizeChanged() {
    // The cut depends on the width, so a resized label cuts its whole text anew.
    if (endEllipsis_) ShowText();
    TControl::SizeChanged();
}

void TLabel::TextChanged() {
    ShowText();
    AdjustBounds();
}

void TLabel::FontChanged() {
    // Qt reports font changes also where the resolved font stays the same.
    QString key = Widget() ? Widget()->font().toString() : QString();
    // measuredFont_ is the font AdjustBounds last saw; an equal one needs no new measuring.
    if (qt::s(key) == measuredFont_) return;
    AdjustBounds();
    if (endEllipsis_) ShowText();
}

void TLabel::SetAutoSize(bool on) {
    autoSize_ = on;
    AdjustBounds();
}

void TLabel::SetWordWrap(bool on) {
    if (on == wordWrap_) return;
    wordWrap_ = on;
    if (auto* w = static_cast<QLabel*>(Widget())) w->setWordWrap(on);
    AdjustBounds();
}

void TLabel::SetTransparent(bool on) {
    transparent_ = on;
    ApplyColor();
}

void TLabel::SetShowAccelChar(bool on) {
    showAccelChar_ = on;
    ShowText();
    AdjustBounds();
}

void TLabel::SetAlignment(TAlignment a) {
    alignment_ = a;
    if (auto* w = static_cast<QLabel*>(Widget())) w->setAlignment(qtAlignment(a));
}

void TLabel::AdjustBounds() {
    QWidget* w = Widget();
    if (!w || Destroying()) return;
    // Noted before the AutoSize check, so that FontChanged can also tell a repeated font on a
    // label of fixed size.
    measuredFont_ = qt::s(w->font().toString());
    if (!autoSize_) return;
    QFontMetrics fm(w->font());
    QString t = labelText(text_, showAccelChar_);
    // An empty label is measured as one space and so keeps the height of a line.
    if (t.isEmpty()) t = QStringLiteral(" ");
    int width, height;
    if (wordWrap_) {
        QRect r = fm.boundingRect(QRect(0, 0, std::max(Width(), 1), INT_MAX / 4), Qt::TextWordWrap | Qt::AlignLeft, t);
        width = r.width();
        height = r.height();
    } else {
        const QStringList lines = t.split(QLatin1Char('\n'));
        width = 0;
        for (const QString& line : lines) width = std::max(width, fm.horizontalAdvance(line));
        height = static_cast<int>(lines.size()) * fm.height();
    }
    int left = Left();
    // The right edge stays where it was: left 100 and width 50 with a new width of 30 give left
    // 120.
    if (alignment_ == TAlignment::taRightJustify) left = Left() + Width() - width;
    SetBounds(left, Top(), width, height);
}

int TLabel::TextHeight(int width) const {
    const QWidget* w = Widget();
    if (!w) return 0;
    QString t = labelText(text_, showAccelChar_);
    if (t.isEmpty()) t = QStringLiteral(" ");
    return QFontMetrics(w->font())
        .boundingRect(QRect(0, 0, std::max(width, 1), INT_MAX / 4), Qt::TextWordWrap | Qt::AlignLeft, t)
        .height();
}

// ---- TButton

TButton::TButton(TComponent* owner) : TButton(owner, new QPushButton) {}

// Derived buttons pass their own widget here; it must be a QPushButton, because the casts to it
// are unchecked.
TButton::TButton(TComponent* owner, QWidget* widget) : TWinControl(owner, widget) {
    auto* b = static_cast<QPushButton*>(widget);
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::StrongFocus);
    QObject::connect(b, &QPushButton::clicked, b, [this] {
        if (!Destroying()) Click();
    });
    SetBounds(0, 0, 75, 25);
}

void TButton::SetDefault(bool on) {
    default_ = on;
    if (auto* b = static_cast<QPushButton*>(Widget())) b->setDefault(on);
}

void TButton::TextChanged() {
    if (auto* b = static_cast<QPushButton*>(Widget())) b->setText(qt::q(text_));
}

void TButton::Click() {
    TWinControl::Click();
    // Read after the click has been handled, so a handler can still change the result: with mrNone
    // the form is told nothing.
    if (modalResult_ != mrNone && !Destroying())
        if (TForm* f = ParentForm()) f->SetModalResult(modalResult_);
}

// ---- TCheckBox

TCheckBox::TCheckBox(TComponent* owner) : TWinControl(owner, new QCheckBox) {
    auto* b = static_cast<QCheckBox*>(Widget());
    b->setFocusPolicy(Qt::StrongFocus);
    // toggled, unlike clicked, also comes for SetChecked; setting the state the box already has
    // sends nothing.
    QObject::connect(b, &QCheckBox::toggled, b, [this](bool) {
        if (!Destroying()) Click();
    });
    SetBounds(0, 0, 97, 17);
}

bool TCheckBox::Checked() const {
    auto* b = static_cast<QCheckBox*>(Widget());
    return b && b->isChecked();
}

void TCheckBox::SetChecked(bool on) {
    if (auto* b = static_cast<QCheckBox*>(Widget())) b->setChecked(on);
}

int TCheckBox::NoetigeBreite() const {
    const auto* b = static_cast<const QCheckBox*>(Widget());
    return b ? b->sizeHint().width() : Width();
}

int TCheckBox::NoetigeHoehe() const {
    const auto* b = static_cast<const QCheckBox*>(Widget());
    return b ? b->sizeHint().height() : Height();
}

void TCheckBox::TextChanged() {
    if (auto* b = static_cast<QCheckBox*>(Widget())) b->setText(qt::q(text_));
}

// ---- TProgressBar

TProgressBar::TProgressBar(TComponent* owner) : TWinControl(owner, new QProgressBar) {
    auto* b = static_cast<QProgressBar*>(Widget());
    b->setTextVisible(false);
    b->setFocusPolicy(Qt::NoFocus);
    Apply();
    SetBounds(0, 0, 150, 16);
}

void TProgressBar::Apply() {
    if (auto* b = static_cast<QProgressBar*>(Widget())) {
        // The fields keep what was set and only the widget gets bounded values, so the setters may
        // come in any order: position 150 under max 100 shows 100, and 150 once max is 200. A max
        // below min counts as min, as std::clamp needs ordered bounds.
        b->setRange(min_, std::max(min_, max_));
        b->setValue(std::clamp(position_, min_, std::max(min_, max_)));
    }
}

void TProgressBar::SetMin(int v) {
    min_ = v;
    Apply();
}

void TProgressBar::SetMax(int v) {
    max_ = v;
    Apply();
}

void TProgressBar::SetPosition(int v) {
    position_ = v;
    Apply();
}


} // namespace zv::vcl

namespace zv::vcl {

namespace {

// The access key of a caption: the character after a single "&" ("&&" is a plain "&").
char zugriffstaste(const std::string& text) {
    // Stops before the last character, since a closing "&" marks nothing. "Save && &Exit" skips
    // the pair and gives "E".
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        return text[i + 1];
    }
    return 0;
}

// Walks up the parents, so a label on a hidden parent does not take the key.
bool gezeigt(const TControl* c) {
    for (; c; c = c->Parent())
        if (!c->Visible()) return false;
    return true;
}

bool sucheZugriff(TComponent* owner, char ch) {
    for (int i = 0; i < owner->ComponentCount(); ++i) {
        TComponent* c = owner->Components(i);
        auto* l = dynamic_cast<TLabel*>(c);
        if (l && l->ShowAccelChar() && l->FocusControl && gezeigt(l)) {
            const char k = zugriffstaste(l->Caption());
            // Only a to z are folded ('a', 97, becomes 'A', 65); other bytes must match exactly.
            const auto gross = [](char x) { return x >= 'a' && x <= 'z' ? static_cast<char>(x - 32) : x; };
            // A label whose field cannot take the focus is passed over, and a later one with the
            // same key gets its chance.
            if (k != 0 && gross(k) == gross(ch) && l->FocusControl->CanFocus()) {
                l->FocusControl->SetFocus();
                return true;
            }
        }
        // What a component owns is searched before the next component beside it.
        if (sucheZugriff(c, ch)) return true;
    }
    return false;
}

} // namespace

bool LabelZugriffstaste(TForm* f, char ch) { return f && ch != 0 && sucheZugriff(f, ch); }

} // namespace zv::vcl
