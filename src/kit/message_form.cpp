/*
 * Builds the common message window at its design size, gives its buttons their pictures and fits
 * the window to its text. The constructor lays out the controls and hooks up the create handler,
 * which scales the form and applies the look. A derived window adds its buttons to Panel2, puts
 * its message into Label2 and then calls GroesseAnpassen. That method collects the current pixel
 * sizes, leaves the arithmetic to BerechneMessageMasse, which touches no control, and applies the
 * result.
 */
#include "kit/message_form.h"

#include "kit/look.h"
#include "kit/picture_store.h"
#include "kit/scaling.h"

#include <QImage>

#include <algorithm>

using namespace zv::vcl;

// The bounds are unscaled design values; scaling is left to the create handler. The controls are
// created with the form as their owner, which frees them along with itself.
TMessageForm::TMessageForm(TComponent* owner, const std::string& caption, const std::string& heading,
                           TStandardIcon picture, int picW, int picH)
    : TzvForm(owner) {
    SetCaption(caption);
    SetBorderStyle(TBorderStyle::bsDialog);
    Position = TPosition::poScreenCenter;
    SetColor(clBtnFace);
    TFont font;
    font.Name = "Arial";
    font.Height = 12;
    SetFont(font);
    SetClientWidth(446);
    SetClientHeight(198);

    Panel1 = new TzvPanel(this);
    Panel1->SetName("Panel1");
    Panel1->SetParent(this);
    Panel1->SetBevelOuter(TBevelCut::bvNone);
    Panel1->SetBounds(0, 0, 446, 200);

    Image1 = new TImage(this);
    Image1->SetName("Image1");
    Image1->SetParent(Panel1);
    Image1->SetBounds(24, 16, picW, picH);
    Image1->SetAutoSize(true);
    Image1->Transparent = true;
    Image1->SetStandardPicture(picture, picW, picH);

    Label1 = new TLabel(this);
    Label1->SetName("Label1");
    Label1->SetParent(Panel1);
    Label1->SetBounds(128, 16, 0, 0);
    TFont bold = font;
    bold.Height = 13;
    bold.Style.bold = true;
    Label1->SetFont(bold);
    Label1->SetCaption(heading);

    Label2 = new TLabel(this);
    Label2->SetName("Label2");
    Label2->SetParent(Panel1);
    Label2->SetBounds(128, 48, 0, 0);
    // A placeholder. The real message must be set before GroesseAnpassen, which takes the text and
    // its size from this label.
    Label2->SetCaption("lfrage");

    Panel2 = new TzvPanel(this);
    Panel2->SetName("Panel2");
    Panel2->SetParent(Panel1);
    Panel2->SetBevelOuter(TBevelCut::bvNone);
    Panel2->SetBounds(0, 134, 446, 66);
    Panel2->SetAlign(TAlign::alBottom);

    Bevel1 = new TBevel(this);
    Bevel1->SetName("Bevel1");
    Bevel1->SetParent(Panel2);
    Bevel1->SetShape(TBevelShape::bsBottomLine);
    Bevel1->SetBounds(0, 20, 446, 2);

    OnCreate = [this](TComponent* sender) { FormCreate(sender); };
}

// The design position of 25 with a height of 35 places the button below the bevel line, which ends
// at 22, and inside the strip of 66.
TzvBitBtn* TMessageForm::AddButton(const std::string& name, TzvBitBtnKind kind, int left, int width,
                                   const std::string& caption) {
    auto* b = new TzvBitBtn(this);
    b->SetName(name);
    b->SetParent(Panel2);
    b->SetzvKind(kind);
    b->SetzvKindVo5(kind);
    if (!caption.empty()) b->SetCaption(caption);
    b->DoubleBuffered = true;
    b->SetBounds(left, 25, width, 35);
    return b;
}

TzvBitBtn* TMessageForm::AddOkButton(const std::string& name, int left, int width) {
    TzvBitBtn* b = AddButton(name, TzvBitBtnKind::bkOK, left, width);
    b->SetCancel(true);
    return b;
}

// KnopfBilder finds only buttons that already exist, so a derived window has to add its own before
// this handler runs.
void TMessageForm::FormCreate(TComponent*) {
    Scaled = ToWinskal::Skal10(this);
    ToLayout::FormVo4(this, true, true, true, nullptr);
    if (!TFormBildressourcen::Instance()) KnopfBilder();
}

void TMessageForm::KnopfBilder() {
    if (TFormBildressourcen::Instance()) {
        ToLayout::AnpassungButtonsVo5(this, GetSkalForm());
        return;
    }
    for (int i = 0; i < ComponentCount(); ++i) {
        auto* b = dynamic_cast<TzvBitBtn*>(Components(i));
        if (!b) continue;
        // The Vo5 kind decides unless it is bkCustom, in which case the plain kind is used. A kind
        // without a picture name, or with a picture that cannot be drawn, leaves the button as it
        // is.
        const TzvBitBtnKind art = b->zvKindVo5() == TzvBitBtnKind::bkCustom ? b->zvKind() : b->zvKindVo5();
        const std::string name = ToLayout::BildnameDerArt(art);
        if (name.empty()) continue;
        const QImage bild = TFormBildressourcen::Zeichne(name);
        if (bild.isNull()) continue;
        TPngImage png;
        png.SetImage(bild);
        b->SetImageNormal(png);
    }
}

// Unscaled example with labelLeft 128: a one-line width of 300 gives 448 and stays on one line. A
// width of 1000 gives 1148, so the text wraps: 1000 / 580 + 1 = 2 lines make a height of 30 plus
// zusatz, and the window becomes 128 + 580 + 20 = 728 wide.
TMessageMasse BerechneMessageMasse(const TMessageMasseEin& e, const std::function<int(int)>& W) {
    TMessageMasse m;
    m.labelWidth = e.labelWidth;
    m.labelHeight = e.labelHeight;
    int width = std::max({e.labelLeft + e.labelWidth + W(20), W(320), e.minWidth});
    if (width > W(600)) {
        // The estimate counts lines from the one-line width of the text.
        m.umbruch = true;
        m.labelHeight = (e.labelWidth / W(580) + 1) * W(15) + W(15) * e.zeilenumbrueche + W(e.zusatz);
        m.labelWidth = W(580);
        width = e.labelLeft + m.labelWidth + W(20);
    }
    // An unwrapped text is measured without a width to wrap at.
    if (e.textHoehe) m.labelHeight = std::max(m.labelHeight, e.textHoehe(m.umbruch ? m.labelWidth : 1 << 20));
    m.clientWidth = width;
    m.clientHeight = std::max(e.labelTop + m.labelHeight, e.imageBottom) + e.stripHeight;
    return m;
}

// Label2 must still be unwrapped at the call, because its width is taken as the one-line width of
// the text.
void TMessageForm::GroesseAnpassen(int zusatz, int minWidth) {
    const std::string text = Label2->Caption();
    TMessageMasseEin e;
    e.labelLeft = Label2->Left();
    e.labelTop = Label2->Top();
    e.labelWidth = Label2->Width();
    e.labelHeight = Label2->Height();
    // Counts carriage returns, so a CR LF pair is one break; a line feed alone is covered by the
    // measured height instead.
    e.zeilenumbrueche = static_cast<int>(std::count(text.begin(), text.end(), '\r'));
    e.imageBottom = Image1->Top() + Image1->Height();
    e.stripHeight = Panel2->Height();
    e.zusatz = zusatz;
    e.minWidth = minWidth;
    e.textHoehe = [this](int breite) { return Label2->TextHeight(breite); };
    const TMessageMasse m = BerechneMessageMasse(e, [this](int v) { return W(v); });
    if (m.umbruch) {
        Label2->SetWordWrap(true);
        Label2->SetWidth(m.labelWidth);
    }
    Label2->SetHeight(m.labelHeight);
    // Panel2 is aligned to the bottom of Panel1, so the button strip follows the new height by
    // itself.
    Panel1->SetWidth(m.clientWidth);
    Panel1->SetHeight(m.clientHeight);
    SetClientWidth(Panel1->Width());
    SetClientHeight(m.clientHeight);
}
