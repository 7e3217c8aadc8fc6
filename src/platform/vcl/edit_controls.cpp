/*
 * Wraps Qt's line edit, plain text edit, combo box and list widget as controls that the program
 * uses through plain strings and indexes. In the edit, memo and combo box, text_ is the working
 * copy: typing reaches it through a Qt signal, and TextChanged pushes it the other way into the
 * widget. syncing_ is set around such pushes, so the widget's own signal is not taken for input by
 * the user. The combo box and the list box keep their entries in items_ and rebuild the widget
 * when that list reports a change.
 */
#include "platform/vcl/edit_controls.h"

#include "platform/vcl/qt_bridge.h"

#include <QAbstractItemView>
#include <algorithm>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace zv::vcl {
namespace {

// A lone CR also becomes one LF and an LF already there stays, so "a\r\nb\rc" gives "a\nb\nc".
QString multiLine(const std::string& s) {
    // The program writes CR LF; the widget wants LF alone.
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\r') {
            out += '\n';
            if (i + 1 < s.size() && s[i + 1] == '\n') ++i;
        } else {
            out += s[i];
        }
    }
    return qt::q(out);
}

// The way back from the widget: each LF gets a CR before it. The input must hold bare LFs, as
// toPlainText gives them, or a CR would be doubled.
std::string crlf(const QString& q) {
    std::string in = qt::s(q), out;
    for (char c : in) {
        if (c == '\n') out += "\r\n";
        else out += c;
    }
    return out;
}

} // namespace

// ---- TEdit

TEdit::TEdit(TComponent* owner) : TWinControl(owner, new QLineEdit) {
    auto* e = static_cast<QLineEdit*>(Widget());
    e->setFocusPolicy(Qt::StrongFocus);
    // Takes over what the user typed. Using the widget as the context object ends the connection
    // with it, and Destroying() keeps events from going out while the control is torn down.
    QObject::connect(e, &QLineEdit::textChanged, e, [this](const QString& t) {
        if (Destroying() || syncing_) return;
        text_ = qt::s(t);
        if (OnChange) OnChange(this);
    });
    SetBounds(0, 0, 121, 21);
}

std::string TEdit::GetText() const { return text_; }

// setText makes the widget emit textChanged, which the lambda drops while syncing_ is set.
// OnChange is therefore raised here, once, after the widget already shows the new text.
void TEdit::TextChanged() {
    auto* e = static_cast<QLineEdit*>(Widget());
    if (!e) return;
    syncing_ = true;
    e->setText(qt::q(text_));
    syncing_ = false;
    if (OnChange && !Destroying()) OnChange(this);
}

void TEdit::SetReadOnly(bool on) {
    readOnly_ = on;
    if (auto* e = static_cast<QLineEdit*>(Widget())) e->setReadOnly(on);
}

// 0 or less means no limit of its own; the widget then gets 32767, the length a QLineEdit starts
// with.
void TEdit::SetMaxLength(int n) {
    maxLength_ = std::max(n, 0);
    if (auto* e = static_cast<QLineEdit*>(Widget())) e->setMaxLength(maxLength_ > 0 ? maxLength_ : 32767);
}

void TEdit::ApplyPasswordChar() {
    if (auto* e = static_cast<QLineEdit*>(Widget()))
        e->setEchoMode(PasswordChar ? QLineEdit::Password : QLineEdit::Normal);
}

// Qt reports a selection start of -1 when nothing is selected, so the cursor position stands in
// for it.
int TEdit::SelStart() const {
    auto* e = static_cast<QLineEdit*>(Widget());
    if (!e) return 0;
    return e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
}

void TEdit::SetSelStart(int i) {
    if (auto* e = static_cast<QLineEdit*>(Widget())) e->setCursorPosition(i);
}

int TEdit::SelLength() const {
    auto* e = static_cast<QLineEdit*>(Widget());
    return e ? static_cast<int>(e->selectionLength()) : 0;
}

// The selection begins at the current SelStart, so set the start first and the length after it;
// SetSelStart moves the cursor and drops a selection made earlier.
void TEdit::SetSelLength(int n) {
    if (auto* e = static_cast<QLineEdit*>(Widget())) e->setSelection(SelStart(), n);
}

void TEdit::SelectAll() {
    if (auto* e = static_cast<QLineEdit*>(Widget())) e->selectAll();
}

// ---- TMemo

TMemo::TMemo(TComponent* owner) : TWinControl(owner, new QPlainTextEdit) {
    auto* e = static_cast<QPlainTextEdit*>(Widget());
    e->setFocusPolicy(Qt::StrongFocus);
    // In a scrolling widget the mouse events arrive at the viewport, not at the outer widget, so
    // the viewport is bridged too.
    BridgeInput(e->viewport());
    // An edit of the lines by the program becomes the new text. While fromWidget or TextChanged
    // refill the lines themselves, syncing_ stops this from setting the text again.
    lines_.OnChange = [this] {
        if (syncing_) return;
        SetText(lines_.Text());
    };
    QObject::connect(e, &QPlainTextEdit::textChanged, e, [this] {
        if (Destroying() || syncing_) return;
        fromWidget();
        if (OnChange) OnChange(this);
    });
    SetBounds(0, 0, 185, 89);
}

// Brings text_ and the lines up to date after typing. It does not write to the widget, which would
// reset the caret and the undo history.
void TMemo::fromWidget() {
    auto* e = static_cast<QPlainTextEdit*>(Widget());
    text_ = crlf(e->toPlainText());
    syncing_ = true;
    lines_.SetText(text_);
    syncing_ = false;
}

std::string TMemo::GetText() const { return text_; }

// Pushes text_ to both copies, widget and lines, under one guard, so neither reports back;
// OnChange follows when all three agree.
void TMemo::TextChanged() {
    auto* e = static_cast<QPlainTextEdit*>(Widget());
    if (!e) return;
    syncing_ = true;
    e->setPlainText(multiLine(text_));
    lines_.SetText(text_);
    syncing_ = false;
    if (OnChange && !Destroying()) OnChange(this);
}

void TMemo::SetReadOnly(bool on) {
    readOnly_ = on;
    if (auto* e = static_cast<QPlainTextEdit*>(Widget())) e->setReadOnly(on);
}

void TMemo::SetWordWrap(bool on) {
    wordWrap_ = on;
    if (auto* e = static_cast<QPlainTextEdit*>(Widget()))
        e->setLineWrapMode(on ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

// A line here is a text block, so a long line wrapped on screen still counts as one and X runs on
// across the wraps.
TPoint TMemo::CaretPos() const {
    auto* e = static_cast<QPlainTextEdit*>(Widget());
    if (!e) return {};
    const QTextCursor c = e->textCursor();
    return {c.positionInBlock(), c.blockNumber()};
}

void TMemo::SetCaretPos(TPoint p) {
    auto* e = static_cast<QPlainTextEdit*>(Widget());
    if (!e) return;
    // A line or column beyond the text stands at its end.
    const QTextDocument* d = e->document();
    const QTextBlock zeile = d->findBlockByNumber(std::clamp(p.Y, 0, d->blockCount() - 1));
    QTextCursor c(zeile);
    // A block's length counts its line separator, hence the -1: "abc" has length 4 and allows
    // columns 0 to 3, where 3 is behind the last letter.
    c.setPosition(zeile.position() + std::clamp(p.X, 0, zeile.length() - 1));
    e->setTextCursor(c);
}

// ---- TComboBox

TComboBox::TComboBox(TComponent* owner) : TWinControl(owner, new QComboBox) {
    auto* c = static_cast<QComboBox*>(Widget());
    c->setFocusPolicy(Qt::StrongFocus);
    c->setEditable(true);
    // Without this, pressing Enter would add the typed text to the widget's list, which would then
    // differ from items_.
    c->setInsertPolicy(QComboBox::NoInsert);
    BridgeInput(c->lineEdit());
    items_.OnChange = [this] { fillWidget(); };
    QObject::connect(c, &QComboBox::currentTextChanged, c, [this](const QString& t) {
        if (Destroying() || syncing_) return;
        text_ = qt::s(t);
        if (OnChange) OnChange(this);
    });
    // Qt emits activated only for a choice by the user, even when the same entry is picked again,
    // so OnSelect needs no syncing_ test.
    QObject::connect(c, QOverload<int>::of(&QComboBox::activated), c, [this](int) {
        if (!Destroying() && OnSelect) OnSelect(this);
    });
    SetBounds(0, 0, 145, 21);
}

// Clearing and adding entries changes the widget's current text, so the signal is muted and text_
// is shown again afterwards: as free text in the editable style, otherwise by selecting the entry
// equal to it.
void TComboBox::fillWidget() {
    auto* c = static_cast<QComboBox*>(Widget());
    if (!c) return;
    syncing_ = true;
    c->clear();
    for (const std::string& s : items_.Lines()) c->addItem(qt::q(s));
    if (style_ == TComboBoxStyle::csDropDown) c->setEditText(qt::q(text_));
    else c->setCurrentIndex(items_.IndexOf(text_));
    syncing_ = false;
}

void TComboBox::SetStyle(TComboBoxStyle s) {
    style_ = s;
    auto* c = static_cast<QComboBox*>(Widget());
    if (!c) return;
    c->setEditable(s == TComboBoxStyle::csDropDown);
    // Qt deletes the line edit when the box stops being editable and makes a new one when it
    // becomes so again, so the input bridge has to be set up anew.
    if (c->lineEdit()) BridgeInput(c->lineEdit());
    fillWidget();
}

std::string TComboBox::GetText() const { return text_; }

void TComboBox::TextChanged() {
    auto* c = static_cast<QComboBox*>(Widget());
    if (!c) return;
    syncing_ = true;
    if (style_ == TComboBoxStyle::csDropDown) c->setEditText(qt::q(text_));
    else c->setCurrentIndex(items_.IndexOf(text_));
    syncing_ = false;
}

int TComboBox::ItemIndex() const {
    auto* c = static_cast<QComboBox*>(Widget());
    if (!c) return -1;
    // The widget's current index does not follow typed text, so the editable style looks the text
    // up in the items.
    if (style_ == TComboBoxStyle::csDropDown) return items_.IndexOf(text_);
    return c->currentIndex();
}

// Selects by way of the text; an index outside the items empties it.
void TComboBox::SetItemIndex(int i) {
    SetText(i >= 0 && i < items_.Count() ? items_.Strings(i) : std::string());
}

void TComboBox::SetDroppedDown(bool on) {
    auto* c = static_cast<QComboBox*>(Widget());
    if (!c) return;
    // DropDownCount is a plain field, so its value is handed over here, before the list opens; at
    // least one line is shown.
    c->setMaxVisibleItems(std::max(DropDownCount, 1));
    if (on) c->showPopup();
    else c->hidePopup();
}

// ---- TListBox

TListBox::TListBox(TComponent* owner) : TWinControl(owner, new QListWidget) {
    auto* l = static_cast<QListWidget*>(Widget());
    l->setFocusPolicy(Qt::StrongFocus);
    BridgeInput(l->viewport());
    items_.OnChange = [this] { fillWidget(); };
    // A row change by mouse or keyboard counts as a click; changes made under syncing_ do not.
    QObject::connect(l, &QListWidget::currentRowChanged, l, [this](int) {
        if (!Destroying() && !syncing_) Click();
    });
    SetBounds(0, 0, 121, 97);
}

void TListBox::fillWidget() {
    auto* l = static_cast<QListWidget*>(Widget());
    if (!l) return;
    syncing_ = true;
    int row = l->currentRow();
    l->clear();
    for (const std::string& s : items_.Lines()) l->addItem(qt::q(s));
    // The selection is kept by row number, not by text. If row 4 was selected and 3 lines remain,
    // nothing is selected.
    if (row < items_.Count()) l->setCurrentRow(row);
    syncing_ = false;
}

int TListBox::ItemIndex() const {
    auto* l = static_cast<QListWidget*>(Widget());
    return l ? l->currentRow() : -1;
}

// An index out of range clears the selection. The guard keeps a selection made by the program from
// raising Click.
void TListBox::SetItemIndex(int i) {
    auto* l = static_cast<QListWidget*>(Widget());
    if (!l) return;
    syncing_ = true;
    l->setCurrentRow(i >= 0 && i < items_.Count() ? i : -1);
    syncing_ = false;
}

int TListBox::ItemHeight() const {
    auto* l = static_cast<QListWidget*>(Widget());
    // An empty list has no row to measure, so the height of the font is used.
    if (!l || l->count() == 0) return QFontMetrics(l ? l->font() : QFont()).height();
    return l->sizeHintForRow(0);
}

// Adds up the height hints of the rows and takes the widest for the width. Five rows of 16 pixels
// with a 1-pixel frame need a height of 82. An empty list is given room for one line.
TPoint TListBox::ContentExtent() const {
    auto* l = static_cast<QListWidget*>(Widget());
    if (!l) return {Width(), Height()};
    const int rahmen = 2 * l->frameWidth();
    int hoehe = 0;
    for (int i = 0; i < l->count(); ++i) hoehe += l->sizeHintForRow(i);
    if (l->count() == 0) hoehe = ItemHeight();
    return {std::max(l->sizeHintForColumn(0), 0) + rahmen, hoehe + rahmen};
}

int TListBox::ItemAtPos(TPoint p) const {
    auto* l = static_cast<QListWidget*>(Widget());
    if (!l) return -1;
    // indexAt expects viewport coordinates, which start inside the frame. A point on no line gives
    // an invalid index, whose row is -1.
    QPoint vp = l->viewport()->mapFrom(l, QPoint(p.X, p.Y));
    return l->indexAt(vp).row();
}

} // namespace zv::vcl
