/*
 * Shows a small stay-on-top window while a long run works: a text line, a bar, an optional cancel
 * button and an optional chart of the rate. A controller owns the form; Execute creates, fills and
 * shows it, and each update then passes text, position and maximum to the form, which redraws what
 * changed and hands back the cancel flag. The controller afterwards lets window messages through,
 * since the run itself does not return to the event loop. At the end, an adapter offers the
 * controller to the rest of the program as a seams::ProgressWindow, and a shared list of shown
 * forms answers which one is the latest.
 */
#include "kit/progress_window.h"

#include "base/dates.h"
#include "platform/clock.h"
#include "base/texttable.h"
#include "kit/scaling.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QWidget>

#include <algorithm>

using namespace zv::vcl;

TFortschrittWinForm::TFortschrittWinForm(TComponent* aowner, TFortschrittWinCtrl* ctrl)
    : TzvForm(aowner), Ctrl(ctrl) {
    SetName("FortschrittWinForm");
    SetCaption("Fortschritt");
    SetBorderStyle(TBorderStyle::bsSingle);
    SetBorderIcons({false, false, false});
    SetFormStyle(TFormStyle::fsStayOnTop);
    Position = TPosition::poScreenCenter;
    SetColor(clWhite);
    TFont font;
    font.Name = "Arial";
    font.Height = 12;
    SetFont(font);
    SetClientWidth(389);
    SetClientHeight(145);

    lfortschritt = new TLabel(this);
    lfortschritt->SetName("lfortschritt");
    lfortschritt->SetParent(this);
    lfortschritt->SetBounds(8, 8, 0, 0);

    fortschritt = new TProgressBar(this);
    fortschritt->SetName("fortschritt");
    fortschritt->SetParent(this);
    fortschritt->SetBounds(8, 32, 369, 16);

    Button1 = new TButton(this);
    Button1->SetName("Button1");
    Button1->SetParent(this);
    Button1->SetBounds(304, 28, 75, 25);
    Button1->SetCaption("Abbrechen");
    // The click only sets a flag; the run learns of it through the Abbruch argument of an update
    // and has to stop by itself.
    Button1->OnClick = [this](TComponent*) { Abbruchverlangt = true; };

    Image1 = new TImage(this);
    Image1->SetName("Image1");
    Image1->SetParent(this);
    Image1->SetBounds(8, 64, 297, 73);

    Label1 = new TLabel(this);
    Label1->SetName("Label1");
    Label1->SetParent(this);
    Label1->SetAutoSize(false);
    Label1->SetWordWrap(true);
    Label1->SetBounds(312, 72, 65, 57);

    OnCreate = [this](TComponent*) { Scaled = ToWinskal::Skal10(this); };
    // Closing only hides the window: its controller frees it.
    OnClose = [](TComponent*, TCloseAction& action) { action = TCloseAction::caHide; };
}

// Called once per form, before it is shown: the steps shrink the bar and the window relative to
// their present size, so they build on each other.
void TFortschrittWinForm::DatenInForm(const TFortschrittWinRec& r) {
    if (!r.caption_text.empty()) SetCaption(r.caption_text);
    lfortschritt->SetCaption(r.lFortschritt_caption);
    lfortschritt->Repaint();
    fortschritt->SetMax(r.Fortschritt_max);
    fortschritt->SetPosition(0);
    Button1->SetVisible(r.MitAbbruch);
    // The bar ends 8 pixels before the button. With the unscaled bounds that is 304 - 8 - 8 = 288
    // pixels instead of 369.
    if (r.MitAbbruch) fortschritt->SetWidth(Button1->Left() - 8 - fortschritt->Left());
    // The chart takes over the bar's left edge and width, so this has to follow the narrowing
    // above.
    Image1->SetBounds(fortschritt->Left(), Image1->Top(), fortschritt->Width(), Image1->Height());
    mitgrafik = r.MitGrafik;
    if (!mitgrafik) {
        // No rate chart: the window is lower by the chart's height.
        SetClientHeight(ClientHeight() - Image1->Height());
        Image1->SetVisible(false);
        Label1->SetVisible(false);
        return;
    }
    QImage white(Image1->Width(), Image1->Height(), QImage::Format_ARGB32);
    white.fill(Qt::white);
    Image1->SetPicture(white);
}

namespace {

void jetzt(int (&t)[4]) { ToDates::GetTime(t[0], t[1], t[2], t[3]); }

// The width in pixels of the bar's filled part.
int fuellung(const TProgressBar& b) {
    // Computed in long long because both the span and the later product with the width can exceed
    // an int. Example: position 500 of 0 to 1000 on a 288 pixel bar gives 500 * 288 / 1000 = 144.
    const long long spanne = static_cast<long long>(b.Max()) - b.Min();
    if (spanne <= 0) return 0;
    const long long teil = std::clamp<long long>(static_cast<long long>(b.Position()) - b.Min(), 0, spanne);
    return static_cast<int>(teil * b.Width() / spanne);
}
int seit(const int (&t)[4]) { return ToDates::DiffTimeMS(t[0], t[1], t[2], t[3]); }

} // namespace

// Starts an empty chart and a new time measurement. The height imgy of an earlier curve is kept as
// the starting height; only a value of 0 is replaced by the middle.
void TFortschrittWinForm::restartChart() {
    const int W = Image1->Width(), H = Image1->Height();
    jetzt(startzeit_);
    jetzt(lastaktzeit_);
    jetzt(lastaktzeit2_);
    hatLetzteZeit_ = true;
    ersterSchritt_ = true;
    lastprogresspos = 0;
    if (imgy == 0) imgy = H / 2;
    imgx = 1;
    // The first two points are the lower right and lower left corners of the filled area, the
    // third is where the curve starts. Later samples are appended behind them, and point 0 moves
    // along with the newest one.
    punkte_ = {{double(W - 2), double(H - 2)}, {1, double(H - 2)}, {1, double(imgy)}};
    QImage img(W, H, QImage::Format_ARGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setPen(QColor(0xC0, 0xC0, 0xC0));
    p.drawRect(0, 0, W - 1, H - 1);
    p.end();
    Image1->SetPicture(img);
}

// Takes a sample only when more than 10 ms have passed and the curve moves on by more than a
// pixel, or is still at its start. A skipped call leaves time and position untouched, so its
// progress counts in the next sample. The time limit also keeps dt from being 0 in the division.
void TFortschrittWinForm::advanceChart(int position, int maximum) {
    const int W = Image1->Width(), H = Image1->Height();
    // A maximum of 0 gives no place on the chart.
    if (maximum <= 0) return;
    const int dt = seit(lastaktzeit_);
    const int dt2 = seit(lastaktzeit2_);
    const double neuX = static_cast<double>(W - 2) * position / maximum;
    if (dt <= 10 || !(imgx <= 1 || neuX > imgx + 1)) return;
    const double r = static_cast<double>(position - lastprogresspos) / dt;
    imgx = ToWinskal::NearD(neuX);
    if (ersterSchritt_) {
        skaly = r;
        ersterSchritt_ = false;
    } else if (r > skaly) {
        // The points drawn so far move to the new scale: y is rate / skaly x H / 2.
        for (size_t i = 2; i < punkte_.size(); ++i) punkte_[i].y = punkte_[i].y * skaly / r;
        skaly = r;
    }
    if (skaly == 0) skaly = 1;
    // A rate equal to skaly lands at half the height; the clamp keeps the point inside the
    // picture.
    imgy = std::clamp(ToWinskal::NearD(r / skaly * H * 0.5), 1, H - 1);
    punkte_.push_back({double(imgx), double(imgy)});
    // The base corner is put below the new point, so the filled area ends in a vertical edge
    // there.
    punkte_[0] = {double(imgx), double(H - 1)};
    drawChart();
    if (dt2 > 400) {
        // The rate covers just the latest sample, though the label changes only after more than
        // 400 ms: 50 steps in 200 ms read as 250 per second.
        std::string text = std::to_string(ToWinskal::NearD(static_cast<double>(position - lastprogresspos) * 1000 / dt)) +
                           " " + TextUebersetzen("QSOs pro sec");
        if (text != Label1->Caption()) Label1->SetCaption(text);
        jetzt(lastaktzeit2_);
    }
    jetzt(lastaktzeit_);
    lastprogresspos = position;
}

// Paints the whole chart anew from the points, because a change of scale moves the older ones too.
// Smoothing is on for the curve only, so the frame and the marker line stay sharp.
void TFortschrittWinForm::drawChart() {
    const int W = Image1->Width(), H = Image1->Height();
    QImage img(W, H, QImage::Format_ARGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setPen(QColor(0xC0, 0xC0, 0xC0));
    p.drawRect(0, 0, W - 1, H - 1);
    p.setRenderHint(QPainter::Antialiasing, true);
    QPolygonF poly;
    for (const Punkt& pt : punkte_) poly << QPointF(pt.x, pt.y);
    p.setPen(QPen(QColor(0, 0, 0xFF), 1));
    p.setBrush(QColor(0xBD, 0xD5, 0xDD));
    p.drawPolygon(poly, Qt::WindingFill);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QColor(0x80, 0x80, 0x80));
    p.drawLine(imgx, 10, imgx, H - 2);
    p.end();
    Image1->SetPicture(img);
}

// An empty line, a position of 0 or a maximum of 0 leaves the text, the bar or its maximum as it
// was.
void TFortschrittWinForm::UpdateAnzeige(const std::string& zeile, int Progresspos, int Progressmax, bool& Abbruch) {
    // What changed is drawn at once, before the run goes on.
    const bool neueZeile = !zeile.empty() && zeile != lfortschritt->Caption();
    if (neueZeile) lfortschritt->SetCaption(zeile);
    // The bar is drawn again when its filled part changes by a pixel: a run of many
    // steps moves it by a fraction of a pixel per step.
    const int alteFuellung = fuellung(*fortschritt);
    if (Progresspos > 0) fortschritt->SetPosition(Progresspos);
    if (Progressmax > 0 && Progressmax != fortschritt->Max()) fortschritt->SetMax(Progressmax);
    const bool neuerBalken = fuellung(*fortschritt) != alteFuellung;
    const int altePunkte = static_cast<int>(punkte_.size());
    const std::string alteRate = Label1->Caption();
    bool neuesBild = false;
    if (mitgrafik) {
        // The first update starts the chart whatever its position; later on a position of 0 starts
        // it again.
        if (hatLetzteZeit_ && Progresspos != 0) advanceChart(Progresspos, fortschritt->Max());
        else restartChart();
        // An accepted sample adds one point, so a changed count means a new picture. A restart
        // goes back to 3 points, which may equal the old count, hence the second test.
        neuesBild = static_cast<int>(punkte_.size()) != altePunkte || punkte_.size() == 3;
    }
    // One synchronous drawing of everything that changed.
    QRegion changed;
    auto mark = [&changed](TControl* c, bool on) {
        if (on && c->Visible()) changed += QRect(c->Left(), c->Top(), c->Width(), c->Height());
    };
    mark(lfortschritt, neueZeile);
    mark(fortschritt, neuerBalken);
    mark(Image1, neuesBild);
    mark(Label1, Label1->Caption() != alteRate);
    if (!changed.isEmpty() && Widget() && Widget()->isVisible()) Widget()->repaint(changed);
    // Read before the controller processes messages, so a click handled there is reported by the
    // next update.
    Abbruch = Abbruchverlangt;
}

TFortschrittWinCtrl::TFortschrittWinCtrl(TComponent* aowner, const std::string& Caption, const std::string& Zeile,
                                         int Progressmax, bool MitAbbruch, bool modal, bool mitgrafik)
    : aowner(aowner), caption(Caption), Zeile(Zeile), progressmax(Progressmax), MitAbbruch(MitAbbruch),
      modal(modal), MitGrafik(mitgrafik) {}

namespace {
// The progress windows shown and not yet freed, oldest first.
std::vector<TFortschrittWinForm*>& offeneLaeufe() {
    static std::vector<TFortschrittWinForm*> fenster;
    return fenster;
}
void vergiss(TFortschrittWinForm* f) { std::erase(offeneLaeufe(), f); }
} // namespace

// The entry leaves the list before the member that owns the form is destroyed, so the list holds
// no pointer to a freed window. Without a form the pointer is null and matches no entry.
TFortschrittWinCtrl::~TFortschrittWinCtrl() { vergiss(FortschrittWinForm.get()); }

bool TFortschrittWinCtrl::Execute() {
    // A repeated call replaces the form, so the old one is taken off the list first.
    vergiss(FortschrittWinForm.get());
    FortschrittWinForm = CreateForm<TFortschrittWinForm>(aowner, this);
    offeneLaeufe().push_back(FortschrittWinForm.get());
    TFortschrittWinRec r;
    r.caption_text = caption;
    r.lFortschritt_caption = Zeile;
    r.Fortschritt_max = progressmax;
    r.MitAbbruch = MitAbbruch;
    r.MitGrafik = MitGrafik;
    FortschrittWinForm->DatenInForm(r);
    // A modal call returns only after the window closes, so the form is filled and listed
    // beforehand.
    if (modal) FortschrittWinForm->ShowModal();
    else FortschrittWinForm->Show();
    return true;
}

void TFortschrittWinCtrl::UpdateAnzeige(const std::string& zeile, int Progresspos, bool& Abbruch, int Neuprogressmax) {
    // A new maximum is remembered and holds for later updates that pass 0.
    if (Neuprogressmax > 0) progressmax = Neuprogressmax;
    if (FortschrittWinForm) FortschrittWinForm->UpdateAnzeige(zeile, Progresspos, progressmax, Abbruch);
    // With a cancel button the user must be able to press it. Without one no input
    // reaches the program in the middle of a run; the window draws itself at each update,
    // and the desktop's own window events (showing, uncovering) are let through a few
    // times a second.
    if (MitAbbruch) {
        Application()->ProcessMessages();
    } else {
        const std::uint64_t now = zv::clock().ticksMs();
        // The first update always lets the events through, later ones after at least 100 ms, so at
        // most about ten times a second.
        if (!fensterEreignisse_ || now - letzteEreignisse_ >= 100) {
            Application()->ProcessPaintMessages();
            fensterEreignisse_ = true;
            letzteEreignisse_ = now;
        }
    }
}

void TFortschrittWinCtrl::Bringtofront() {
    if (FortschrittWinForm) FortschrittWinForm->BringToFront();
}

namespace zv::kit {

zv::vcl::TForm* OffenerLauf() { return offeneLaeufe().empty() ? nullptr : offeneLaeufe().back(); }

namespace {

// Owns the controller, so destroying this object also takes the window away.
class ProgressWindowImpl : public seams::ProgressWindow {
public:
    explicit ProgressWindowImpl(std::unique_ptr<TFortschrittWinCtrl> ctrl) : ctrl_(std::move(ctrl)) {}
    void update(const std::string& line, int position, bool& abort, int newMax) override {
        // Cleared first because the controller leaves the flag untouched when it has no form.
        abort = false;
        ctrl_->UpdateAnzeige(line, position, abort, newMax);
    }

private:
    std::unique_ptr<TFortschrittWinCtrl> ctrl_;
};

} // namespace

// Opened non-modal, since the caller needs control back to do its work and send updates.
std::unique_ptr<seams::ProgressWindow> QtProgress::open(const seams::ProgressRequest& request) {
    auto ctrl = std::make_unique<TFortschrittWinCtrl>(Application(), request.caption, request.line, request.max,
                                                      request.withCancel, false, request.withPicture);
    ctrl->Execute();
    return std::make_unique<ProgressWindowImpl>(std::move(ctrl));
}

} // namespace zv::kit
