/*
 * Builds a date edit out of a text field, a pair of arrows, a button and a calendar on a frame
 * panel. The text holds the date: the arrows and the calendar read it through TextDatum and write
 * a new day back with SetText. KalenderKlick places and toggles the calendar, and HideKalender
 * closes it after a double click or Escape.
 */
#include "kit/date_edit.h"

#include "base/dates.h"
#include "kit/button_pictures.h"

using namespace zv::vcl;

namespace {
constexpr std::uint16_t kEscape = 27;
constexpr const char* kBild = "yyyy-mm-dd";
} // namespace

TzvDatum::TzvDatum(TComponent* owner) : TzvEdit(owner) {
    SetParentFont(true);
    DataType = zveditdatatype::dtString;
    SetText("");
    SetMaxLength(10);
    SetHint(kBild);

    UpDown = new TUpDown(this);
    UpDown->SetParent(this);
    // The position is not read in this code; Schritt goes only by the direction of the click. A
    // start of 15000 leaves room both ways.
    UpDown->Min = 0;
    UpDown->Max = 32767;
    UpDown->Position = 15000;
    UpDown->SetBounds(0, 0, 14, 19);
    UpDown->OnClick = [this](TComponent*, TUDBtnType b) { Schritt(b); };

    btn = new TzvBitBtn(this);
    btn->SetParent(this);
    btn->SetzvKindVo5(TzvBitBtnKind::bkKDatum);
    btn->SetLayout(TButtonLayout::blGlyphLeft);
    btn->SetMargin(-1);
    btn->SetCaption("");
    RegisterButtonPictures();
    TBitmap bild;
    bild.LoadFromResourceName("ZVBDATUM");
    btn->SetGlyph(bild);
    btn->SetNumGlyphs(2);
    btn->SetBounds(0, 0, 20, 19);
    btn->SetTabStop(false);
    btn->SetCursor(TCursor::crHandPoint);
    btn->OnClick = [this](TComponent*) { KalenderKlick(); };

    CalBG = new TPanel(this);
    CalBG->Hide();
    CalBG->SetBevelInner(TBevelCut::bvNone);
    CalBG->SetBevelOuter(TBevelCut::bvNone);
    CalBG->SetBorderWidth(1);
    CalBG->FrameColor = clBlack;

    Cal = new TMonthCalendar(this);
    Cal->SetParent(CalBG);
    Cal->SetParentFont(false);
    Cal->Hide();
    Cal->CircleToday = false;
    Cal->SetMonthBackColor(0x00F4F4F4);
    Cal->SetAutoSize(true);
    Cal->OnDblClick = [this](TComponent*) {
        const TKalenderDatum d = Cal->Date();
        SetText(ToDates::DMYtoDateString(kBild, d.Tag, d.Monat, d.Jahr));
        HideKalender();
    };
    // An open calendar has the focus, so Escape arrives here and not in the edit's own KeyDown.
    // Setting the key to 0 marks it as used.
    auto escape = [this](TComponent*, std::uint16_t& key, TShiftState) {
        if (key == kEscape && KalenderSichtbar()) {
            HideKalender();
            key = 0;
        }
    };
    Cal->OnKeyDown = escape;
    Cal->OnKeyPress = [this](TComponent*, char& key) {
        if (key == static_cast<char>(kEscape) && KalenderSichtbar()) {
            HideKalender();
            key = 0;
        }
    };
    SetBounds(Left(), Top(), 20 + 14 + 75, 23);
    Resize();
}

// Lays the button and then the arrows against the right edge. At width 109 and height 23 the
// button starts at 109 - 20 - 3 = 86, the arrows at 86 - 14 = 72, and both are 19 high. The
// pointer checks matter while the constructor has not yet made both controls.
void TzvDatum::Resize() {
    const int h = std::max(1, Height() - 4);
    if (btn) btn->SetBounds(Width() - btn->Width() - 3, 0, btn->Width(), h);
    if (UpDown && btn) UpDown->SetBounds(btn->Left() - UpDown->Width(), 0, UpDown->Width(), h);
    TzvEdit::Resize();
}

int TzvDatum::TextDatum() const {
    const int d = ToDates::DateStringToDate(Text(), kBild);
    return d < 0 ? ToDates::Today() : d;
}

// Text that reads as no date counts as today, so the first click on an empty edit gives tomorrow
// or yesterday.
void TzvDatum::Schritt(TUDBtnType button) {
    int tage = button == TUDBtnType::btNext ? 1 : -1;
    if (PfeilHochFrueher) tage = -tage;
    SetText(ToDates::DateToDateString(ToDates::IncDate(TextDatum(), tage, 0, 0), kBild));
}

// Null only clears the stored parent; the panel stays where it is until the next KalenderKlick
// moves it to the edit's own parent.
void TzvDatum::SetCalbgParent(TWinControl* c) {
    calbgparent = c;
    if (CalBG && c) CalBG->SetParent(c);
}

void TzvDatum::KalenderKlick() {
    TWinControl* eltern = calbgparent ? calbgparent : Parent();
    if (!eltern) return;
    if (!calbgparent && CalBG->Parent() != Parent()) CalBG->SetParent(Parent());
    CalBG->SetColor(eltern->Color());
    // The calendar measures itself again once it has its final font (the first show).
    if (erstaufruf) Cal->SetAutoSize(true);
    const int pw = Cal->Width() + 2, ph = Cal->Height() + 2;
    int links = Left(), oben = Top() + Height();
    if (calbgparent && calbgparent->ClientWidth() < links + pw) links = calbgparent->ClientWidth() - pw;
    Cal->SetBounds(0, 0, Cal->Width(), Cal->Height());
    // Without room below, the calendar goes above the edit, and without room there either, against
    // the lower edge. With a client height of 300 and ph 160, an edit at top 200 gives 40; one at
    // top 130 gives -30 and so 140.
    if (oben + ph > eltern->ClientHeight()) {
        oben = Top() - ph;
        if (oben < 0) oben = eltern->ClientHeight() - ph;
    }
    CalBG->SetBounds(links, oben, pw, ph);
    const bool zeigen = !Cal->Visible();
    Cal->SetVisible(zeigen);
    CalBG->SetVisible(zeigen);
    erstaufruf = false;
    if (zeigen) {
        int t = 0, m = 0, j = 0;
        ToDates::DateToDMY(TextDatum(), t, m, j);
        Cal->SetDate({j, m, t});
        Cal->SetFocus();
    }
    Cal->Repaint();
    CalBG->Repaint();
}

void TzvDatum::HideKalender() {
    if (Cal) Cal->Hide();
    if (CalBG) CalBG->Hide();
}

void TzvDatum::HideUpDown() {
    if (UpDown) UpDown->Hide();
}

bool TzvDatum::KalenderSichtbar() const { return Cal && Cal->Visible() && CalBG && CalBG->Visible(); }

void TzvDatum::Neuzeichnen() {
    if (btn) btn->Repaint();
    if (UpDown) UpDown->Repaint();
}

bool TzvDatum::KeyDown(std::uint16_t& key, TShiftState shift) {
    if (key == kEscape && KalenderSichtbar()) {
        HideKalender();
        key = 0;
        return false;
    }
    return TzvEdit::KeyDown(key, shift);
}

bool TzvDatum::KeyPress(char& key) {
    if (key == static_cast<char>(kEscape) && KalenderSichtbar()) {
        HideKalender();
        key = 0;
        return false;
    }
    const bool weiter = TzvEdit::KeyPress(key);
    Neuzeichnen();
    return weiter;
}

void TzvDatum::DoExit() {
    // The completed text is shown in the edit's own picture when it reads as a date.
    std::string s;
    GetValue(s);
    // Text that completion leaves alone is not written back. Completed text that still reads as no
    // date is kept as it stands. This runs before the base DoExit, which therefore finds the
    // completed value.
    const std::string fertig = ToDates::VervollstaendigeDatum(s);
    const int tag = ToDates::DateStringToDate(fertig, kBild);
    if (fertig != s) SetValue(tag >= 0 ? std::string(ToDates::DateToDateString(tag, kBild)) : fertig);
    Neuzeichnen();
    TzvEdit::DoExit();
}
