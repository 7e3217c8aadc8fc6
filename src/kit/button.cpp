/*
 * Turns a button kind into caption, modal result, default or cancel role and picture, and draws
 * and operates the button from there. SetzvKind pulls these values from the tables at the top and
 * hands the picture to glyph_. The mouse handlers keep the hover and press flags, ask for a
 * repaint and lead a press on the menu part straight to Click. Paint reads those flags in layers:
 * background, edges, rounded face, picture with caption, edges again, focus mark; with themes in
 * use PaintStyled replaces that sequence. Both ways store the width of the drawn box, which
 * SetzvautoWidth later uses.
 */
#include "kit/button.h"

#include "kit/button_pictures.h"
#include "kit/look.h"
#include "platform/vcl/forms.h"

#include <QImage>
#include <array>

using K = TzvBitBtnKind;
using namespace zv::vcl;

namespace {

// One row of the kind table. An empty caption is a real value that blanks the button, unlike a
// kind without a row; a modalResult of 0 is the VCL's mrNone.
struct KindEntry {
    K kind;
    const char* caption;
    int modalResult;
};

// The kinds with a caption of their own ("|" is a line break when drawn).
constexpr KindEntry kKinds[] = {
    {K::bkOK, "OK", mrOk},
    {K::bkCancel, "Abbrechen", mrCancel},
    {K::bkHelp, "&Hilfe", 0},
    {K::bkYes, "&Ja", mrYes},
    {K::bkNo, "&Nein", mrNo},
    {K::bkClose, "&Schließen", 0},
    {K::bkAbort, "Abbruch", mrAbort},
    {K::bkRetry, "&Wiederholen", mrRetry},
    {K::bkIgnore, "&Ignorieren", mrIgnore},
    {K::bkAll, "&Alles", mrAll},
    {K::bkWeiter, "&Weiter", 15},
    {K::bkZurueck, "&Zurück", 16},
    {K::bkEdit, "&Eigenschaften", 17},
    {K::bkUebernahme, "&Übernehmen", mrOk},
    {K::bkDruck, "&Drucken", 0},
    {K::bkGDruck, "&Drucken", 0},
    {K::bkNeu, "&Neu", 0},
    {K::bkGNeu, "&Neu", 0},
    {K::bkAendern, "&Ändern", 0},
    {K::bkGAendern, "&Ändern", 0},
    {K::bkLoeschen, "&Löschen", 0},
    {K::bkGLoeschen, "&Löschen", 0},
    {K::bkZusatz, "&Zusatz-|funktionen", 0},
    {K::bkSuche, "&erweiterte|Suche", 0},
    {K::bkGSuche, "&erweiterte Suche", 0},
    {K::bkStat, "&Statistik", 0},
    {K::bkGStatistik, "&Statistik", 0},
    {K::bkGHelp, "&Hilfe", 0},
    {K::bkGClose, "&Schließen", 0},
    {K::bkGEinlesen, "&Einlesen", 0},
    {K::bkOption, "&Optionen", 0},
    {K::bkGOption, "&Optionen", 0},
    {K::bkGHistory, "&History", 0},
    {K::bkGAuswahlblau, "&Auswahl", 0},
    {K::bkGZF, "&ZF", 0},
    {K::bkGExport, "&Export", 0},
    {K::bkExport, "&Export", 0},
    {K::bkGMoveLR, "&Verschieben", 0},
    {K::bkGCopyLR, "&Kopieren", 0},
    {K::bkGKopie, "&Kopie", 0},
    {K::bkGAmpelgelb, "Warte", 0},
    {K::bkGAmpelrot, "Stop", 0},
    {K::bkGAmpelgruen, "&QSO auflisten", 0},
    {K::bkGListe, "&Liste", 0},
    {K::bkGTabelle, "&Tabelle", 0},
    {K::bkGMatrix, "&Matrix", 0},
    {K::bkGStart, "&Start", 0},
    {K::bkGDiagramm, "&Diagramm", 0},
    {K::bkGHTML, "&HTML", 0},
    {K::bkHTML, "&HTML", 0},
    {K::bkGKarte, "&Karte", 0},
    {K::bkGLabel, "&QSL-Label", 0},
    // The small picture kinds have an empty caption.
    {K::bkKSchliessen, "", 0},
    {K::bkKZurueck, "", 0},
    {K::bkKVorwaerts, "", 0},
    {K::bkKAbbruch, "", 0},
    {K::bkKReset, "", 0},
    {K::bkKFAV, "", 0},
    {K::bkKOption, "", 0},
    {K::bkKEditDown, "", 0},
    {K::bkKEditUp, "", 0},
};

// Linear search. A kind without a row, such as bkCustom or bkGSpalten, gives nullptr, which
// KindCaption and KindModalResult turn into "no caption" and 0.
const KindEntry* entry(K kind) {
    for (const KindEntry& e : kKinds)
        if (e.kind == kind) return &e;
    return nullptr;
}

// Indexed by the kind's ordinal, so the order must match TzvBitBtnKind entry for entry. The
// spelling matters too: KindBitmapName builds resource names from these texts, so renaming one of
// the early kinds changes which picture is looked up.
constexpr const char* kKindNames[194] = {
    "bkCustom", "bkOK", "bkCancel", "bkHelp", "bkYes", "bkNo", "bkClose", "bkAbort", "bkRetry", "bkIgnore",
    "bkAll", "bkWeiter", "bkZurueck", "bkEdit", "bkUebernahme", "bkDruck", "bkNeu", "bkAendern",
    "bkLoeschen", "bkZusatz", "bkSuche", "bkStat", "bkGHelp", "bkGClose", "bkGDruck", "bkGNeu", "bkGAendern",
    "bkGLoeschen", "bkGSuche", "bkGEinlesen", "bkOption", "bkGOption", "bkGHistory", "bkGAuswahlblau",
    "bkGZF", "bkGExport", "bkExport", "bkGMoveLR", "bkGCopyLR", "bkGKopie", "bkGAmpelgelb", "bkGAmpelrot",
    "bkGAmpelgruen", "bkGListe", "bkGTabelle", "bkGStatistik", "bkGMatrix", "bkGStart", "bkGDiagramm",
    "bkGHTML", "bkHTML", "bkGKarte", "bkGLabel", "bkKSchliessen", "bkKZurueck", "bkKVorwaerts", "bkKAbbruch",
    "bkKReset", "bkKFAV", "bkKOption", "bkKEditDown", "bkKEditUp", "bkGAuswahlblauAlle", "bkGAuswahlKeine",
    "bkSpeichernAlsDatei", "bkExportEMail", "bkExportWeb", "bkGAuswahlrot", "bkGAuswahlrotAlle",
    "bkGSpalten", "bkGDruckvorschau", "bkGExportEMail", "bkGSat", "bkGReset", "bkGZurueck", "bkGUhrzeit",
    "bkGNotiz", "bkGCallbook", "bkGLex", "bkGSpeichern", "bkSpeichern", "bkKClose", "bkKClose12", "bkGF11",
    "bkUhrzeit", "bkSAT", "bkCallbook", "bkLabel", "bkTabelle", "bkF11", "bkReset", "bkKarte", "bkNotiz",
    "bkListe", "bkGRundeNeu", "bkGRundeAendern", "bkGRundeAbmelden", "bkGRundeAlleabmelden", "bkGQSLsetzen",
    "bkGweitereFunktionen", "bkweitereFunktionen", "bkAward", "bkGAward", "bkGBackup", "bkGRestore",
    "bkGAutorestore", "bkKHilfe", "bkKNeu", "bkKLoeschen", "bkKDatum", "bkKUhrzeit", "bkKSpeichern",
    "bkKUebernahme", "bkKAuswahl", "bkKDocAuswahl", "bkKWeblink", "bkGAktivieren", "bkAktivieren",
    "bkGhaken1blau", "bkhaken1blau", "bkGhaken1rot", "bkhaken1rot", "bkGhaken1gruen", "bkHaken1gruen",
    "bkGhaken3blau", "bkhaken3blau", "bkGhaken3rot", "bkhaken3rot", "bkGhaken3gruen", "bkHaken3gruen",
    "bkGAbgleich", "bkAbgleich", "bkHome", "bkGHome", "bkGArchiv", "bkArchiv", "bkCluster", "bkUpload",
    "bkGUpload", "bkDownload", "bkGDownload", "bkInfo", "bkGInfo", "bkKZoom", "bkGKarteWelt", "bkGKarteEU",
    "bkGStatErweitert", "bkDNLog", "bkGDNLog", "bkGHinzufuegen", "bkGOK", "bkDateiSuchen", "bkGDateiSuchen",
    "bkOrdnerSuchen", "bkGOrdnerSuchen", "bkEinlesen", "bkKopie", "bkkKopie", "bkkPfeilschwarz",
    "bkGNetzwerk", "bkGSlide", "bkSlide", "bkkSlide", "bkGvor", "bkVor", "bkkVor", "bkGzur", "bkZur",
    "bkkZur", "bkGPause", "bkPause", "bkkPause", "bkGStop", "bkStop", "bkkStop", "bkGLupe", "bkLupe",
    "bkqslvaendern", "bkqslvansicht32", "bkqslvingruppe32", "bkqslvausgruppe32", "bkqslvgruppeneu32",
    "bkqslvloeschen32", "bkqslvneu32", "bkqslvslide32", "bkLeuchtpunktgrau", "bkLeuchtpunktGruen",
    "bkLeuchtpunktHellgruen", "bkLeuchtpunktRot", "bkLeuchtstrichgrau", "bkLeuchtstrichGruen",
    "bkLeuchtstrichRot", "bkLeuchtpunktGelb", "bkGEQSLFotobox",
};

} // namespace

TzvBitBtn::TzvBitBtn(TComponent* owner) : TDrawnButton(owner) {
    glyph_.OnChange = [this] { Invalidate(); };
    // Painting puts several layers over each other, edges even twice; buffering keeps the
    // intermediate steps off the screen.
    DoubleBuffered = true;
    WordWrap = true;
    SetHeight(35);
}

// Callers must tell nullopt from an empty string: SetzvKind keeps the old caption for the first
// and clears it for the second, as with bkKReset.
std::optional<std::string> TzvBitBtn::KindCaption(TzvBitBtnKind kind) {
    const KindEntry* e = entry(kind);
    if (!e) return std::nullopt;
    return std::string(e->caption);
}

int TzvBitBtn::KindModalResult(TzvBitBtnKind kind) {
    const KindEntry* e = entry(kind);
    return e ? e->modalResult : 0;
}

// Range check for numbers from outside. KindName and KindBitmap index their tables without a
// check, so an untested ordinal must pass through here first.
TzvBitBtnKind TzvBitBtn::KindOfOrdinal(int ordinal) {
    return ordinal >= 0 && ordinal < 194 ? static_cast<K>(ordinal) : K::bkCustom;
}

std::string TzvBitBtn::KindName(TzvBitBtnKind kind) { return kKindNames[static_cast<int>(kind)]; }

// The name is "ZVBB" plus the kind's name without "bk" in capitals: bkGSuche gives "ZVBBGSUCHE".
std::string TzvBitBtn::KindBitmapName(TzvBitBtnKind kind) {
    const int o = static_cast<int>(kind);
    // These kinds have ordinals above 61 and borrow the picture of another kind, so they must be
    // answered before the range check below, which would give them an empty name.
    if (kind == K::bkSpeichernAlsDatei || kind == K::bkExportEMail || kind == K::bkExportWeb) return "ZVBBEXPORT";
    if (kind == K::bkGSpalten) return "ZVBBGOPTION";
    if (o < 1 || o > 61) return {};
    std::string name = "ZVBB";
    // Adding 2 skips the "bk" prefix; subtracting 32 turns an ASCII small letter into its capital,
    // and digits or capitals pass unchanged.
    for (const char* p = kKindNames[o] + 2; *p; ++p) name += static_cast<char>(*p >= 'a' && *p <= 'z' ? *p - 32 : *p);
    return name;
}

const TBitmap& TzvBitBtn::KindBitmap(TzvBitBtnKind kind) {
    // Loaded once per kind on first use and kept for the run.
    static std::array<std::unique_ptr<TBitmap>, 194> tabelle;
    // A reference into the table, so the bitmap created below stays stored for later calls. Kinds
    // without a picture name get an empty bitmap stored the same way, and the returned reference
    // is never to a missing object.
    auto& b = tabelle[static_cast<size_t>(kind)];
    if (!b) {
        b = std::make_unique<TBitmap>();
        const std::string name = KindBitmapName(kind);
        if (!name.empty()) {
            // The pictures must be registered before one can be found by name. This runs again for
            // each further kind loaded for the first time.
            RegisterButtonPictures();
            b->LoadFromResourceName(name);
        }
    }
    return *b;
}

// Not a plain getter: after SetGlyph it writes bkCustom into kind_, so the loss of the old kind is
// permanent. Setting a kind other than bkCustom afterwards clears the flag again.
TzvBitBtnKind TzvBitBtn::zvKind() {
    if (modifiedGlyph_) kind_ = K::bkCustom;
    return kind_;
}

// Changing to bkCustom alters the kind alone; caption, roles, modal result and picture stay as the
// former kind left them.
void TzvBitBtn::SetzvKind(TzvBitBtnKind kind) {
    if (kind == kind_) return;
    if (kind != K::bkCustom) {
        // Both roles are written for each new kind, so changing from bkOK to bkHelp also takes the
        // default role away.
        SetDefault(kind == K::bkOK || kind == K::bkYes || kind == K::bkUebernahme);
        SetCancel(kind == K::bkCancel || kind == K::bkNo);
        std::optional<std::string> caption = KindCaption(kind);
        // While the window is loading, a caption that is already there wins: "Senden" stays with
        // kind bkOK. After loading, the same change of kind overwrites it with "OK".
        if (caption && !(Loading() && !Caption().empty())) SetCaption(*caption);
        // Filled by the first kind other than bkCustom and kept through later changes of kind; a
        // different value then needs SetzvKindVo5.
        if (kindVo5_ == K::bkCustom) kindVo5_ = kind;
        SetModalResult(KindModalResult(kind));
        // Goes to glyph_ directly. The button's own SetGlyph would mark the picture as assigned by
        // hand, and zvKind would then answer bkCustom.
        glyph_.SetGlyph(KindBitmap(kind));
        glyph_.SetNumGlyphs(2);
        modifiedGlyph_ = false;
    }
    kind_ = kind;
    Invalidate();
}

void TzvBitBtn::SetLayout(TButtonLayout l) {
    if (l == layout_) return;
    layout_ = l;
    Invalidate();
}

void TzvBitBtn::SetSpacing(int v) {
    if (v == spacing_) return;
    spacing_ = v;
    Invalidate();
}

void TzvBitBtn::SetMargin(int v) {
    if (v == margin_ || v < -1) return;
    margin_ = v;
    Invalidate();
}

// Cuts the upper end alone: 7 becomes 4, while smaller numbers are passed on as they are.
void TzvBitBtn::SetNumGlyphs(int n) { glyph_.SetNumGlyphs(std::min(n, 4)); }

void TzvBitBtn::SetGlyph(const TBitmap& b) {
    glyph_.SetGlyph(b);
    modifiedGlyph_ = true;
}

// The menu is held as a plain pointer and not owned here; it must outlive the button or be
// replaced with nullptr before it goes. Together with OnClick it decides between a pure menu
// button and a split button.
void TzvBitBtn::SetzvMenue(TPopupMenu* m) {
    menu_ = m;
    Invalidate();
}
void TzvBitBtn::SetzvDeaktiviert(bool on) {
    deaktiviert_ = on;
    Invalidate();
}
void TzvBitBtn::SetzvnichtTransparent(bool on) {
    nichtTransparent_ = on;
    Invalidate();
}
void TzvBitBtn::SetzvnichtTransparentColor(TColor c) {
    nichtTransparentColor_ = c;
    Invalidate();
}
void TzvBitBtn::SetzvnichtTransparentRahmenColor(TColor c) {
    rahmenColor_ = c;
    Invalidate();
}
// Keeps the raised edge visible without the mouse over the button; see Kanten.
void TzvBitBtn::SetzvnichtFlat(bool on) {
    nichtFlat_ = on;
    Invalidate();
}
void TzvBitBtn::SetzvFlatround(bool on) {
    flatround_ = on;
    Invalidate();
}

// Paint calls this each time, so the comparison is essential: without it every paint would
// invalidate the button and request the next one. The flag is set for the focus as well as for the
// default role.
void TzvBitBtn::SetButtonStyle(bool ADefault) {
    if (ADefault == isFocused_) return;
    isFocused_ = ADefault;
    Invalidate();
}

void TzvBitBtn::SetzvautoWidth(int Value) {
    int w = 0;
    if (Value > 0) {
        // Uses the width from the last paint when there is one. Example: a box of 60, Value 20,
        // picture on the left and spacing 4 give 60 + 20 + 24 + 4 = 108.
        if (textWidth_ > 1) w = textWidth_ + Value;
        else {
            // Before the first paint the caption is measured in the font of the form that owns the
            // button, directly or one owner further up. If neither is a form, the text counts as
            // 0.
            TForm* form = dynamic_cast<TForm*>(Owner());
            if (!form && Owner()) form = dynamic_cast<TForm*>(Owner()->Owner());
            if (form) {
                TRecordingCanvas messung;
                messung.Font = form->Font();
                w = messung.TextWidth(Caption()) + Value;
            }
        }
    }
    // Added for a Value of 0 or less as well: with the default spacing of 4 the button then
    // becomes 28 wide, while other layouts give 0.
    if (layout_ == TButtonLayout::blGlyphLeft) w += 24 + spacing_;
    if (w != Width()) {
        SetWidth(w);
        Invalidate();
    }
}

namespace {

// The focus mark: a dotted frame in the caption's colour. Drawn over the face rather than
// inverting it, it shows on every face colour and in every picture of the window.
void fokusRahmen(TCanvas& c, const TRect& r, TColor farbe) {
    // Pen and brush are saved and put back, so the caller's further drawing is not affected.
    const TPen pen = c.Pen;
    const TBrush brush = c.Brush;
    c.Pen = {farbe, 1, TPenStyle::psDot};
    // With a solid brush Rectangle would fill the inside and cover the caption already drawn.
    c.Brush.Style = TBrushStyle::bsClear;
    c.Rectangle(r);
    c.Pen = pen;
    c.Brush = brush;
}

// The disabled picture: every alpha value divided by 3; a palette picture unchanged.
TPngImage deaktiviertesBild(const TPngImage& normal) {
    TPngImage out;
    if (normal.FromPalette()) {
        out = normal;
        return out;
    }
    // ARGB32 stores colours not multiplied by alpha, so alpha can be cut alone without changing
    // the colour: 255 becomes 85, 128 becomes 42. It also guarantees the 32-bit pixels that the
    // cast to QRgb below relies on.
    QImage img = normal.Image().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y) {
        auto* zeile = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            zeile[x] = qRgba(qRed(zeile[x]), qGreen(zeile[x]), qBlue(zeile[x]), qAlpha(zeile[x]) / 3);
    }
    out.SetImage(img);
    return out;
}

} // namespace

void TzvBitBtn::SetImageNormal(const TPngImage& p) {
    imageNormal_ = p;
    if (!p.Empty()) imageDisabled_ = deaktiviertesBild(p);
    Invalidate();
}
void TzvBitBtn::SetImageDown(const TPngImage& p) {
    imageDown_ = p;
    Invalidate();
}
void TzvBitBtn::SetImageOver(const TPngImage& p) {
    imageOver_ = p;
    Invalidate();
}

// The kind is tested before the menu, so a help or close button does its own task first. A help
// button without any help context up the parents, or a close button without a form, falls through
// to the ordinary click.
void TzvBitBtn::Click() {
    pressedState_ = false;
    if (kind_ == K::bkHelp) {
        for (TControl* c = this; c; c = c->Parent())
            if (c->HelpContext != 0) {
                // The search ends at the first help context found, even when no help hook is
                // installed; the ordinary click does not run then.
                if (HelpHook()) HelpHook()(c->HelpContext);
                return;
            }
    } else if (kind_ == K::bkClose) {
        if (TForm* f = ParentForm()) {
            f->Close();
            return;
        }
    } else if (menu_ && (downInMenue_ || !OnClick)) {
        // Cleared before the menu opens, so that the next click of a split button, for instance
        // from the keyboard, reaches its click event again.
        downInMenue_ = false;
        const TPoint p = ClientToScreen({0, Height()});
        menu_->Popup(p.X, p.Y);
        return;
    }
    TDrawnButton::Click();
}

void TzvBitBtn::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    // Drops a mark left from an earlier press, which would otherwise send a later click to the
    // menu.
    downInMenue_ = false;
    if (button == TMouseButton::mbLeft) {
        pressedState_ = true;
        if (menu_) {
            // Without a click event the whole button opens the menu. With one, just the right
            // strip does: at a width of 100, x from 88 to 99.
            downInMenue_ = !OnClick || (Width() - 13 < x && x < Width());
            if (downInMenue_) {
                // The menu takes this press: the button itself is not pressed by it.
                SwallowPress();
                TDrawnButton::MouseDown(button, shift, x, y);
                // Opens the menu on the press, not on the release; downInMenue_ must already be
                // set, because Click uses it to choose the menu over the click event.
                Click();
                return;
            }
        }
    }
    TDrawnButton::MouseDown(button, shift, x, y);
}

void TzvBitBtn::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    pressedState_ = false;
    TDrawnButton::MouseUp(button, shift, x, y);
}

void TzvBitBtn::MouseMove(TShiftState shift, int x, int y) {
    // Catches up on hovering when MouseEnter did not set the flag, for instance because the button
    // was disabled at that moment. The bounds are tested because moves can also arrive with
    // coordinates outside the button while the mouse is captured.
    if (!mouseOverControl_ && !pressedState_ && x >= 0 && y >= 0 && x < Width() && y < Height()) {
        mouseOverControl_ = true;
        Invalidate();
    }
    TDrawnButton::MouseMove(shift, x, y);
}

// Two hover flags with different uses: mmouse_ is set in any case and drives the raised edge,
// mouseOverControl_ needs an enabled button and selects the picture.
void TzvBitBtn::MouseEnter() {
    mmouse_ = true;
    Invalidate();
    if (Enabled()) {
        TDrawnButton::MouseEnter();
        mouseOverControl_ = true;
        Invalidate();
    }
}

void TzvBitBtn::MouseLeave() {
    mmouse_ = false;
    Invalidate();
    if (Enabled()) {
        TDrawnButton::MouseLeave();
        mouseOverControl_ = false;
        Invalidate();
    }
}

// The order is the rule: a disabled button never looks pressed, but one with zvDeaktiviert still
// does while held down and goes back to the disabled look on release.
TButtonState TzvBitBtn::DrawState(bool pressed) const {
    if (!Enabled()) return TButtonState::bsDisabled;
    if (pressed) return TButtonState::bsDown;
    if (deaktiviert_) return TButtonState::bsDisabled;
    return TButtonState::bsUp;
}

namespace {

// The thin raised (or sunken) edge on all four sides.
void kante(TCanvas& c, const TRect& r, bool gesenkt) {
    // Light comes from the upper left; swapping the two colours makes the same lines look sunken.
    const TColor hell = gesenkt ? clBtnShadow : clBtnHighlight, dunkel = gesenkt ? clBtnHighlight : clBtnShadow;
    const TPen vorher = c.Pen;
    c.Pen = {hell, 1, TPenStyle::psSolid};
    c.MoveTo(r.Left, r.Bottom - 1);
    c.LineTo(r.Left, r.Top);
    c.LineTo(r.Right - 1, r.Top);
    c.Pen.Color = dunkel;
    c.LineTo(r.Right - 1, r.Bottom - 1);
    // Runs to Left - 1 because a VCL line leaves out its end point; stopping at Left would miss
    // the corner pixel.
    c.LineTo(r.Left - 1, r.Bottom - 1);
    c.Pen = vorher;
}

} // namespace

void TzvBitBtn::Pfeil(TCanvas& c, const TRect& client, bool mittig, bool hervorgehoben) {
    const TColor vorher = c.Pen.Color;
    TColor farbe = c.Font.Color;
    if (hervorgehoben) {
        // System colours are resolved first, so a caption colour that merely resolves to black or
        // white is caught too. Other colours stay unhighlighted.
        if (ColorToRGB(farbe) == clBlack) farbe = clBlue;
        else if (ColorToRGB(farbe) == clWhite) farbe = clSilver;
    }
    c.Pen.Color = farbe;
    c.Pen.Style = TPenStyle::psSolid;
    c.Pen.Width = 1;
    const int r = client.Right;
    if (mittig) {
        // Five shrinking rows form the triangle. For a client of 100 by 35, m is 17: the first row
        // covers x 88 to 96 at y 15, the last the single pixel 92 at y 19.
        const int m = (client.Top + client.Bottom) / 2;
        for (int i = 0; i < 5; ++i) {
            c.MoveTo(r - 12 + i, m - 2 + i);
            c.LineTo(r - 3 - i, m - 2 + i);
        }
    } else {
        const int t = client.Top;
        for (int i = 0; i < 5; ++i) {
            c.MoveTo(r - 14 + i, t + 6 + i);
            c.LineTo(r - 5 - i, t + 6 + i);
        }
    }
    c.Pen.Color = hervorgehoben ? 0x00C56A31 : vorher;
}

// Paint calls this twice, and setzen is true the first time alone, so wardown_ changes once per
// paint. wardown_ remembers a painted press and gives the next unpressed paint a raised edge even
// when the mouse has gone.
void TzvBitBtn::Kanten(TCanvas& c, const TRect& client, bool pressed, bool setzen) {
    const bool split = menu_ && OnClick;
    int kantenArt = 0; // 0 none, 1 raised, 2 sunken
    if (!pressed && (mmouse_ || nichtFlat_ || wardown_)) {
        if (setzen) wardown_ = false;
        kantenArt = 1;
    } else if (pressed) {
        kantenArt = 2;
        if (setzen) wardown_ = true;
    }
    if (kantenArt != 0) {
        const bool gesenkt = kantenArt == 2;
        if (split) {
            // A split button gets two separate frames: at a width of 100 the main part spans 0 to
            // 83 and the arrow part 83 to 100.
            kante(c, {client.Left, client.Top, client.Right - 17, client.Bottom}, gesenkt);
            kante(c, {client.Right - 17, client.Top, client.Right, client.Bottom}, gesenkt);
            Pfeil(c, client, true, true);
        } else {
            kante(c, client, gesenkt);
            if (menu_) Pfeil(c, client, false, true);
        }
    } else if (menu_) {
        Pfeil(c, client, split, false);
    }
}

// The order of the tests decides. A missing down picture falls through to the hover tests, and
// hovering shows a zvDeaktiviert button with its normal picture instead of the pale one. The
// result is never nullptr but may point to an empty picture; it belongs to the button.
const TPngImage* TzvBitBtn::PngDesZustands(bool pressed, TButtonState state) const {
    if (pressed && !imageDown_.Empty()) return &imageDown_;
    if (mouseOverControl_ && Enabled() && !imageOver_.Empty()) return &imageOver_;
    if (mouseOverControl_ && Enabled()) return &imageNormal_;
    if (state == TButtonState::bsDisabled) return imageDisabled_.Empty() ? &imageNormal_ : &imageDisabled_;
    return &imageNormal_;
}

void TzvBitBtn::Paint(TCanvas& c, const TButtonDrawState& st) {
    if (OnDrawButton) {
        TDrawnButton::Paint(c, st);
        return;
    }
    // Stands before the theme branch so that both ways of painting keep isFocused_ current.
    SetButtonStyle(st.focused || st.isDefault);
    if (ToLayout::UseThemes()) {
        PaintStyled(c, st);
        return;
    }
    if (!Enabled()) mmouse_ = false;
    const bool pressed = st.down;
    const TButtonState state = DrawState(pressed);
    const TRect client = Bounds(0, 0, Width(), Height());

    // Background and frame.
    c.Pen = {clBtnFace, 1, TPenStyle::psSolid};
    c.Brush = {clBtnFace, TBrushStyle::bsSolid};
    // Taking over the parent's colour makes the button seem transparent; nothing behind it is
    // really shown through.
    if (!nichtTransparent_ && Parent()) {
        c.Pen.Color = Parent()->Color();
        c.Brush.Color = Parent()->Color();
    }
    // 0 means "no frame colour", which is also the value of black, so black cannot be chosen here;
    // the same holds for the background colour below.
    if (rahmenColor_ != 0) {
        c.Pen.Color = rahmenColor_;
        c.Pen.Width = 2;
    }
    if (nichtTransparent_ && nichtTransparentColor_ != 0) c.Brush.Color = nichtTransparentColor_;
    // Saved before the style may be switched to clear, so that the drawing after the frame starts
    // with the solid brush again.
    const TBrush hintergrund = c.Brush;
    if (zeigehauptuntergrund_startseiten != 0) c.Brush.Style = TBrushStyle::bsClear;
    c.Rectangle(client);
    if (rahmenColor_ != 0) {
        c.Brush.Style = TBrushStyle::bsClear;
        c.Rectangle(client.Left + 2, client.Top + 2, client.Right - 2, client.Bottom - 2);
    }
    c.Brush = hintergrund;
    c.Pen.Width = 1;

    Kanten(c, client, pressed, true);

    if (flatround_) {
        c.Brush = {qelcolor, TBrushStyle::bsSolid};
        c.Pen = {clSilver, 1, TPenStyle::psSolid};
        if (state == TButtonState::bsDisabled) c.Font.Color = clSilver;
        c.RoundRect({1, 1, Width() - 1, Height() - 1}, 6, 6);
    }

    TRect text = client;
    // Focus shrinks the box on all sides, a press moves it right and down. From {0, 0, 100, 35}
    // focus gives {1, 1, 99, 34}, and a press on top of that {2, 2, 100, 35}.
    if (isFocused_) text = {text.Left + 1, text.Top + 1, text.Right - 1, text.Bottom - 1};
    if (pressed) text = {text.Left + 1, text.Top + 1, text.Right + 1, text.Bottom + 1};

    TGlyphDrawParams p;
    p.Png = PngDesZustands(pressed, state);
    p.MMouse = mmouse_;
    p.Deaktiviert = deaktiviert_;
    p.MitMenue = menu_ != nullptr;
    p.NurMenue = menu_ && !OnClick;
    p.IstDefault = Default();
    p.State = state;
    p.Spacing = spacing_;
    p.Margin = margin_;
    p.Layout = layout_;
    p.Caption = Caption();
    const TRect box = glyph_.Draw(c, text, p);

    // Drawn again so that edges and arrow lie above the rounded face, the picture and the caption;
    // false keeps wardown_ as the first call left it.
    Kanten(c, client, pressed, false);
    textWidth_ = box.Width();
    if (isFocused_ && st.focused) {
        TRect f{client.Left + 4, client.Top + 4, client.Right - 4, client.Bottom - 4};
        // Keeps the focus mark inside the main part, clear of the arrow part that Kanten frames.
        if (menu_ && OnClick) f.Right -= 17;
        fokusRahmen(c, f, Font().Color);
    }
}

void TzvBitBtn::PaintStyled(TCanvas& c, const TButtonDrawState& st) {
    // The style's push button: its colour by state over the whole button.
    const TRect client = Bounds(0, 0, Width(), Height());
    TStyleColor farbe = TStyleColor::scButtonNormal;
    // Pressed, hovered, focused and default buttons share one colour; a disabled button keeps the
    // normal one even if it is the default.
    if (Enabled() && (st.down || st.hot || st.focused || Default())) farbe = TStyleColor::scButtonFocused;
    c.Pen = {clBtnShadow, 1, TPenStyle::psSolid};
    c.Brush = {ToLayout::ColorSwitch_gc(clBtnFace, farbe), TBrushStyle::bsSolid};
    c.Rectangle(client);
    c.Font = Font();
    TGlyphDrawParams p;
    const TButtonState state = !Enabled() ? TButtonState::bsDisabled : st.down ? TButtonState::bsDown : TButtonState::bsUp;
    // No down picture under a style.
    TPngImage ausListe;
    // A picture from the list wins in all states, disabled included. If the index is out of range
    // or the list delivers nothing, the button's own pictures follow. ausListe must live until
    // glyph_.Draw is done, since p.Png points to it.
    if (Images && ImageIndex >= 0 && ImageIndex < Images->Count() && Images->GetBitmap(ImageIndex, ausListe))
        p.Png = &ausListe;
    else if (mouseOverControl_ && Enabled() && !imageOver_.Empty()) p.Png = &imageOver_;
    else if (state == TButtonState::bsDisabled && !imageDisabled_.Empty()) p.Png = &imageDisabled_;
    else p.Png = &imageNormal_;
    p.StyleTextColor = true;
    p.StyleTextColorValue = ToLayout::ColorSwitch_gc(Font().Color, TStyleFont::sfButtonTextNormal);
    p.MMouse = mmouse_;
    p.Deaktiviert = deaktiviert_;
    p.MitMenue = menu_ != nullptr;
    p.NurMenue = menu_ && !OnClick;
    p.IstDefault = Default();
    p.State = state;
    p.Spacing = spacing_;
    p.Margin = margin_;
    p.Layout = layout_;
    p.Caption = Caption();
    const TRect box = glyph_.Draw(c, client, p);
    textWidth_ = box.Width();
    // The style's colour alone marks a button under the mouse as well: the focus has its mark.
    if (st.focused && Enabled())
        fokusRahmen(c, {client.Left + 3, client.Top + 3, client.Right - 3, client.Bottom - 3}, p.StyleTextColorValue);
    if (menu_ && MenuePfeil != TMenuePfeil::mpKeiner) {
        // The arrow "▼": a small filled triangle behind the caption, or centred alone.
        const int b = 7, h = 4;
        // Alone, the arrow is centred: at a width of 100, x is (100 - 7) / 2 = 46. Behind a
        // caption it starts 4 pixels after the box that glyph_.Draw returned, so it can be placed
        // only after that call.
        const int x = MenuePfeil == TMenuePfeil::mpNur || Caption().empty() ? (Width() - b) / 2 : box.Right + 4;
        const int y = (Height() - h) / 2;
        c.Pen = {p.StyleTextColorValue, 1, TPenStyle::psSolid};
        // Each row loses one pixel on both sides, giving widths of 7, 5, 3 and 1.
        for (int i = 0; i < h; ++i) {
            c.MoveTo(x + i, y + i);
            c.LineTo(x + b - i, y + i);
        }
    }
}
