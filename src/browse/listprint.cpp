// The QSO table headers come before any Qt header, whose "slots" keyword they use as a name.
#include "logbook/project.h"
#include "logbook/qso.h"

#include "browse/listprint.h"

#include "base/dates.h"
#include "base/globals.h"
#include "base/messages.h"
#include "base/printservice.h"
#include "base/screenservice.h"
#include "base/strings.h"
#include "base/texttable.h"
#include "browse/brow_hostops.h"
#include "kit/button.h"
#include "kit/look.h"
#include "kit/panel.h"
#include "kit/scaling.h"
#include "platform/vcl/edit_controls.h"
#include "platform/vcl/ext_controls.h"
#include "platform/vcl/std_controls.h"
#include "store/setups.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <exception>

using namespace zv::vcl;

namespace {

std::string trim(const std::string& s) { return ToStrings::_TrimSpaces(s); }

// Text that does not start with a number gives 0 and trailing text is ignored: " 12a" becomes 12.
// Check reads a bound of 0 as no bound.
std::int32_t zahl(const std::string& s) { return static_cast<std::int32_t>(std::atol(trim(s).c_str())); }

} // namespace

// ---- TZDVonBis ---------------------------------------------------------------------------------

TZDVonBis::TZDVonBis(TzvBrow* brow_, TdbProject* dbProject_, TdbBase* dbObject_, const std::string& header)
    : dbProject(dbProject_), dbObject(dbObject_), brow(brow_), browheader(header) {
    // Read once here. Erste, Check and Naechste branch on this flag, so marking rows afterwards
    // does not by itself move a running walk from one mode to the other.
    MitSelect = brow && brow->internselect_markiert();
}

TZDVonBis::~TZDVonBis() {
    if (brow) brow->UpdateBrowserScreen();
}

// These defaults are for lists that override nothing. An empty text sorts below any lower text
// bound, so such rows are skipped when one is set, but it never exceeds an upper bound.
std::string TZDVonBis::HoleVergleichsText(std::int32_t) { return {}; }
std::int32_t TZDVonBis::HoleVergleichsZahl(std::int32_t) { return 0; }
std::int32_t TZDVonBis::HoleVergleichsDatum(std::int32_t) { return 0; }

// With PVBConst set, the walk runs on the QSO table, which is null until Erste has opened it.
// Erste therefore has to come before Check and Naechste.
TdbBase* TZDVonBis::tabelle() const { return PVBConst != 0 ? static_cast<TdbBase*>(dbQSO.get()) : dbObject; }

std::int32_t TZDVonBis::aktuelleRef() const {
    TdbBase* t = tabelle();
    return t ? t->getWorkRefNr() : 0;
}

// Brings the print's own tables to the marked row that the browser has just loaded, matching by
// reference number. dbObject is left alone when it is the browser's own table, which already
// stands there. The result is the gefunden passed in, not the outcome of the lookups.
bool TZDVonBis::ladeMarkierte(bool gefunden) {
    if (gefunden && brow && browhost::MarkierteLaden(*brow) && brow->dbFeld) {
        const int ref = brow->dbFeld->getWorkRefNr();
        if (dbObject && dbObject != brow->dbFeld) dbObject->FindByRef(ref);
        if (dbQSO) dbQSO->FindByRef(ref);
    }
    return gefunden;
}

bool TZDVonBis::Erste() {
    // Opened on the first walk and kept, so a second print from the same dialog reuses the table.
    if (PVBConst != 0 && dbProject && !dbQSO)
        dbQSO = std::make_unique<TdbQSO>(dbProject, eLbLog, eDBFlushNein, "", eTreiberSQLite, true);
    if (MitSelect) return brow ? ladeMarkierte(browhost::MarkierteErste(*brow)) : false;

    GKN = brow ? brow->GetCurrentKeyNr() : 1;
    if (GKN == 19 && PVBConst == 59) GKN = 1;
    TdbBase* t = tabelle();
    if (!t) return false;
    // Positions on the first row of the key; the extra SQL condition applies to the QSO table
    // only. Without VonSprung this is the starting point, and Check skips the rows below the lower
    // bound one by one.
    bool gefunden = dbQSO ? dbQSO->Erste(GKN, eDBLimitAll, sqlzusatz) : t->Erste(GKN, eDBLimitAll);
    if (!gefunden || !VonSprung) return gefunden;

    const bool isam = t->getTreiberTyp() == eTreiberIsam;
    const std::string lkey = ToStrings::KeyStr2Str(LKey);
    const std::string trenner = t->sqlTrenner();
    // ISAM text keys are brought to the fixed length Laenge before the search. Other drivers get
    // the text as it is, and so does ISAM when Laenge is 0.
    auto aufLaenge = [&](std::string s) {
        if (isam && Laenge > 0) s = ToStrings::PadCut(s, Laenge, true);
        return s;
    };
    std::string key;
    bool suchen = !lkey.empty();
    switch (VBTyp) {
    case eVonBisString:
        // The key is the LKey prefix, the driver's separator and the lower bound: LKey "A" with
        // VStr "K" gives A, separator, K. With PVBConst 0 and no prefix it is just "K"; on the QSO
        // table the separator stays in front even if LKey is empty.
        if (PVBConst == 0 && lkey.empty()) key = aufLaenge(VStr);
        else key = aufLaenge(lkey + trenner + VStr);
        suchen = suchen || !VStr.empty();
        break;
    case eVonBisLong:
        key = lkey + trenner + ToStrings::int2link(Vlong, isam);
        suchen = suchen || Vlong != 0;
        break;
    case eVonBisDate: {
        // The search key uses the compact form, so 1 March 2024 becomes "20240301", unlike the
        // dashed form used in the dialog. Without a lower date this part stays empty.
        const std::string datum = VDate > 0 ? std::string(ToDates::DateToDateString(VDate, "yyyymmdd")) : "";
        key = !isam && lkey.empty() ? datum : lkey + trenner + datum;
        suchen = suchen || VDate > 0;
        break;
    }
    case eVonBisNone: suchen = false; break;
    }
    // With neither a prefix nor a lower bound there is nothing to look for, and the first row
    // found above stands. Otherwise the search result decides whether there is a row to begin
    // with.
    if (suchen) gefunden = t->SearchPrim(key, GKN, eDBLimitAll, eDBSearchAlle);
    return gefunden;
}

std::uint8_t TZDVonBis::Check(RowRec& RR) {
    TdbBase* t = tabelle();
    bool ausserhalb = false, stopp = false;
    if (!MitSelect && t) {
        const std::string key = t->getCurrentKeyStr(static_cast<std::uint8_t>(GKN));
        const std::string hkey = ToStrings::KeyStr2Str(HKey);
        // Only as many characters as HKey has are compared, so keys that begin with HKey still
        // belong to the range: with HKey "B", "B7" is cut to "B" and stays, while "C1" is cut to
        // "C" and ends the walk. This return comes before RR is rebuilt, so RR still holds what
        // the caller passed in.
        if (!hkey.empty() && key.substr(0, hkey.size()) > hkey) return 3;
        const std::string lkey = ToStrings::KeyStr2Str(LKey);
        // A key below LKey is skipped and does not end the walk, because keys inside the range can
        // still follow.
        if (!lkey.empty() && key < lkey) ausserhalb = true;

        const std::int32_t ref = aktuelleRef();
        switch (VBTyp) {
        case eVonBisString: {
            const std::string v =
                trim(dbQSO ? dbQSO->LbGet(static_cast<std::uint8_t>(PVBConst)) : HoleVergleichsText(ref));
            // An empty bound is open. Bounds compare as whole strings and not as prefixes: with
            // bis "C", the value "C" is inside but "C1" is already above it.
            const std::string von = trim(VStr), bis = trim(BStr);
            // Above the upper bound, BisAbbruch chooses between ending the walk and skipping the
            // row. Ending is right only if the walk runs in ascending order of the compared value;
            // otherwise later rows that lie in the range would be lost.
            if (!von.empty() && v < von) ausserhalb = true;
            else if (!bis.empty() && v > bis) (BisAbbruch ? stopp : ausserhalb) = true;
            break;
        }
        case eVonBisLong: {
            // On the QSO table a number range is compared with the row's reference number, not
            // with the field named by PVBConst.
            const std::int32_t v = dbQSO ? ref : HoleVergleichsZahl(ref);
            if (Vlong != 0 && v < Vlong) ausserhalb = true;
            else if (BLong != 0 && v > BLong) (BisAbbruch ? stopp : ausserhalb) = true;
            break;
        }
        case eVonBisDate: {
            // QSO dates are stored as text and must be parsed first; the hook for other lists
            // returns a date number directly. A bound of 0 or less is open.
            const std::int32_t v =
                dbQSO ? ToDates::DateStringToDate(trim(dbQSO->LbGet(static_cast<std::uint8_t>(PVBConst))), "yyyy-mm-dd")
                      : HoleVergleichsDatum(ref);
            if (VDate > 0 && v < VDate) ausserhalb = true;
            else if (BDate > 0 && v > BDate) (BisAbbruch ? stopp : ausserhalb) = true;
            break;
        }
        case eVonBisNone: break;
        }
    }
    // The row is built even if it will be skipped, because the caller shows its text as progress
    // for codes 1 and 2.
    RR = RowRec{};
    RR.Ref = aktuelleRef();
    if (brow) brow->BrowStringGridCtrl->BuildRow(RR);
    if (MitSelect || (!ausserhalb && !stopp)) return 0;
    if (stopp) return 3;
    // Skipping already moves to the next row. After code 1 the caller must call Check again
    // without Naechste, or it would miss a row; after code 0 it has to advance itself.
    return Naechste() ? 1 : 2;
}

bool TZDVonBis::Naechste() {
    if (MitSelect) return brow ? ladeMarkierte(browhost::MarkierteNaechste(*brow)) : false;
    TdbBase* t = tabelle();
    return t && t->NaechstePrim(static_cast<std::uint8_t>(GKN));
}

// ---- Printing --------------------------------------------------------------------------------------

namespace {

constexpr int kMaxSpalten = 52;

// One print run: column widths, the page head, the rows and the vertical lines.
class Listendruck {
public:
    Listendruck(TZDVonBis& zd, bool senkrecht) : zd_(zd), ps_(PrintSS()), senkrecht_(senkrecht) {}

    void Spalten(TzvMouseGrid* grid) {
        grid_ = grid;
        const int gridPunkte = grid && grid->Font().Size() > 0 ? grid->Font().Size() : 9;
        // The scale joins the ratio of print font to grid font, at least 0.5, with the printer
        // resolution. Equal font sizes at 300 dpi give 300, and a 100 pixel column on a 96 ppi
        // screen becomes 100 * 300 / (96 * 1.1), cut to 284 printer pixels.
        double s = std::max(0.5, static_cast<double>(ps_.DruckFSize) / gridPunkte);
        const int dpi = ps_.getAktPrinterLogpixelsX();
        s *= dpi > 0 ? dpi : 100;
        const int bildschirm = ScreenSS.pixelsperinch() > 0 ? ScreenSS.pixelsperinch() : 96;
        // Starting at 2 leaves the first grid column off the page. The titles, values and lines
        // all loop from erste_ to letzte_, so they stay in step.
        erste_ = Setups().getAnimation().Flaggenlist && zd_.PVBConst > 0 ? 2 : 1;
        const int anzahl = grid ? grid->ColCount() - grid->FixedCols() : 0;
        letzte_ = std::min(kMaxSpalten, anzahl);
        bool breit = false;
        for (int i = 1; i <= kMaxSpalten; ++i) {
            int w = 0;
            if (i <= anzahl) w = static_cast<int>(grid->ColWidths(spalte(i)) * s / (bildschirm * 1.1));
            breiten_[static_cast<std::size_t>(i)] = w;
            if (i >= erste_ && i <= letzte_ && w > 0) breit = true;
        }
        // If no column to be printed has a width, a fixed 200 is used; otherwise the columns would
        // start just 10 pixels apart and print over each other.
        if (!breit) breiten_.fill(200);
    }

    // Needs the widths from Spalten and an open document, since it prints the first page head at
    // once.
    void Start() {
        h_ = static_cast<int>(ps_.getZeilenhoehe(1.1));
        // With VStr "A" and BStr "C" the line ends in "A-C"; if one bound is missing, its side of
        // the dash stays empty.
        if (!zd_.VStr.empty() || !zd_.BStr.empty()) bereich_ = zd_.FrageName + "  " + zd_.VStr + "-" + zd_.BStr;
        Seitenkopf();
    }

    void Seitenkopf() {
        ps_.setlnParam(0, h_);
        ps_.printPageNumber(true);
        ps_.textoutxpixln(0, zd_.browheader + "  (" + Setups().GetGlobCall(false, false) + ")");
        ps_.textoutxpixln(0, "  ");
        if (!bereich_.empty()) {
            ps_.textoutxpixln(0, bereich_);
            ps_.textoutxpixln(0, "  ");
            // Emptying the text is what keeps the range off the following pages.
            bereich_.clear();
        }
        int x = 0;
        for (int i = erste_; i <= letzte_; ++i) {
            const int w = breite(i);
            const std::string titel = grid_ ? grid_->Cells(spalte(i), 0) : std::string();
            // The text box is 8 pixels wider than the column and the next column starts 10 after
            // it: width 100 gives a box from 0 to 108 and the next start at 110. Zeile uses the
            // same steps, which keeps values under their titles.
            if (!titel.empty()) ps_.textrectxpix({x, 0, x + w + 8, h_}, x, 0, titel);
            x += w + 10;
        }
        // The lines are drawn from the current vertical position, so this has to happen before
        // newln moves on.
        SenkrechteLinien();
        ps_.newln();
        ps_.textoutxpixln(0, "  ");
    }

    void Zeile(const std::string& zeile) {
        // The service's own head callback is switched off during the run, so a new page gets its
        // head here before the row is printed.
        if (ps_.TestNeueSeite(2, true)) Seitenkopf();
        std::string text = zeile;
        // A leading \x01 is removed before the values are split, or it would stay in front of the
        // first one.
        if (!text.empty() && text[0] == '\x01') text.erase(0, 1);
        int x = 0;
        for (int i = erste_; i <= letzte_; ++i) {
            const int w = breite(i);
            // The position in the row text is the print column number, so value i goes with width
            // i and title i. An empty value prints nothing but still takes up its space.
            const std::string wert = trim(ToStrings::FindeWertCSV(i, text, true));
            if (!wert.empty()) ps_.textrectxpix({x, 0, x + w + 8, h_}, x, 0, wert);
            x += w + 10;
        }
        SenkrechteLinien();
        ps_.newln();
    }

private:
    int breite(int i) const { return breiten_[static_cast<std::size_t>(i)]; }
    // Turns the print column, counted from 1, into a grid column behind the fixed ones: with one
    // fixed column, 1 maps to 1 and 2 to 2.
    int spalte(int i) const { return i - 1 + (grid_ ? grid_->FixedCols() : 0); }

    void SenkrechteLinien() {
        if (!senkrecht_) return;
        int x = 0;
        for (int i = erste_; i <= letzte_; ++i) {
            x += breite(i) + 10;
            // The line stands 5 pixels before the next column: after a first column of width 100
            // it is at 105 and the next text starts at 110. Columns of width 0 get no line but
            // still move x by 10.
            if (breite(i) > 0) ps_.linepix(x - 5, ps_.getAktYPix(), x - 5, ps_.getAktYPix() + h_);
        }
    }

    TZDVonBis& zd_;
    TPrintSS& ps_;
    bool senkrecht_;
    TzvMouseGrid* grid_ = nullptr;
    // Indexed from 1 like the print columns; slot 0 is not read.
    std::array<int, kMaxSpalten + 1> breiten_{};
    int erste_ = 1, letzte_ = 0, h_ = 1;
    std::string bereich_;
};

} // namespace

bool TToolsListeDruckFkt::DruckeListe(TZDVonBis& zd, bool Liniensenkrecht, const PFortschrittListendruck& OnFortschritt) {
    if (!zd.brow || zd.brow->brLayout != ebrLayoutLang) {
        ToMessages::zvHinweis(TextUebersetzen("Drucken"), TextUebersetzen("Druck nur in der Detailansicht möglich"),
                              TextUebersetzen("Um die Liste auszudrucken, ändern Sie die Ansicht der Liste in \"Details\"."),
                              false);
        return false;
    }
    // Shared with the progress callback, which can set it at any message; the loop looks at it
    // after each one.
    bool abbruch = false;
    auto melde = [&](enumListendruckFortschritt m, const std::string& z) {
        if (OnFortschritt) OnFortschritt(m, z, abbruch);
    };
    // From here on, both ways out send eListendruckFEnd. The form disables its print button on
    // this message and enables it again on that one.
    melde(eListendruckFInit, "");
    TPrintSS& ps = PrintSS();
    // The page head is printed here, not through the service's callback.
    const TonPrintKopf kopf = std::move(ps.onPrintKopf);
    // Cleared explicitly, so that nothing depends on what the move leaves behind.
    ps.onPrintKopf = nullptr;
    try {
        ps.setFontParam("", 0, ps.DruckFStyle, ps.DruckFColor);
        Listendruck druck(zd, Liniensenkrecht);
        druck.Spalten(zd.brow->BrowStringGridCtrl->BrowGridIsam);
        if (ps.BegindocOderMelde("")) {
            druck.Start();
            RowRec RR;
            bool weiter = zd.Erste();
            while (weiter && !abbruch) {
                switch (zd.Check(RR)) {
                case 0:
                    melde(eListendruckFProgress2, RR.Row);
                    // This break leaves only the switch; the loop condition then ends the run, and
                    // the row just announced is not printed.
                    if (abbruch) break;
                    druck.Zeile(RR.Row);
                    weiter = zd.Naechste();
                    break;
                // No Naechste here, because Check has already moved to the next row.
                case 1: melde(eListendruckFProgress1, RR.Row); break;
                case 2:
                    melde(eListendruckFProgress1, RR.Row);
                    weiter = false;
                    break;
                // Code 3 sends no progress message, since RR may not hold the current row.
                default: weiter = false; break;
                }
            }
            // Also reached after a cancel, so the document is closed with the rows printed up to
            // then.
            ps.EnddocOderMelde();
        }
    } catch (...) {
        // On an exception the open document is closed, the head callback restored and the end
        // reported before rethrowing, so the print service and the dialog can be used again.
        if (ps.IsPrinting()) (void)ps.Enddoc();
        ps.onPrintKopf = kopf;
        melde(eListendruckFEnd, "");
        throw;
    }
    ps.onPrintKopf = kopf;
    melde(eListendruckFEnd, "");
    return true;
}

TToolsListeDruckFkt& ToolsListeDruckFkt() {
    static TToolsListeDruckFkt fkt;
    return fkt;
}

// ---- Dialog ------------------------------------------------------------------------------------------

TToolsListeDruckForm::TToolsListeDruckForm(TComponent* aowner, TToolsListeDruckCtrl* c) : TToolsForm(aowner, c) {
    SetName("ToolsListeDruckForm");
    Scaled = false;
    SetCaption("ToolsListeDruckForm");
    SetBorderStyle(TBorderStyle::bsDialog);
    Position = TPosition::poScreenCenter;
    SetBounds(0, 0, 400, 300);
    TFont fett = SetzeDialogSchrift();
    fett.Style.bold = true;

    auto panel = [this](const char* name, TAlign align, int h) { return DialogPanel(name, align, 400, h); };
    auto label = [this](const char* name, TWinControl* parent, int l, int t, const std::string& text) {
        return DialogLabel(name, parent, l, t, text);
    };
    auto edit = [this](const char* name, TWinControl* parent, int l, int t, int w) {
        auto* e = new TEdit(this);
        e->SetName(name);
        e->SetParent(parent);
        e->SetBounds(l, t, w, 22);
        return e;
    };
    // The heights of the three panels, 36, 46 and 218, add up to the 300 of the dialog.
    auto* kopf = panel("panelCaption1", TAlign::alTop, 36);
    label("lCaption1", kopf, 12, 10, "Druckeinstellungen")->SetFont(fett);
    auto* knoepfe = panel("panelButtonsVo4", TAlign::alBottom, 46);
    auto* body = panel("panelAllgemein", TAlign::alClient, 218);

    ldruckbereich = label("ldruckbereich", body, 12, 10, "");
    ldruckbereich->SetFont(fett);
    lvon = label("lvon", body, 12, 40, "von");
    eVon = edit("eVon", body, 50, 36, 130);
    // Lies at the same place as eVon, as dbis does with eBis. The visibility flags from DatenInRec
    // let just one of the two pairs show.
    dvon = edit("dvon", body, 50, 36, 90);
    // Ten characters are the length of a yyyy-mm-dd date.
    dvon->SetMaxLength(10);
    lbis = label("lbis", body, 200, 40, "bis");
    eBis = edit("eBis", body, 230, 36, 130);
    dbis = edit("dbis", body, 230, 36, 90);
    dbis->SetMaxLength(10);
    lalle = label("lalle", body, 12, 40, "");
    lalle->SetFont(fett);
    lalle->SetAutoSize(false);
    lalle->SetBounds(12, 40, 376, 18);
    lalle->SetAlignment(TAlignment::taCenter);
    label("lweitere", body, 12, 80, "weitere")->SetFont(fett);
    eSenkrecht = new TCheckBox(this);
    eSenkrecht->SetName("eSenkrecht");
    eSenkrecht->SetParent(body);
    eSenkrecht->SetBounds(12, 102, 180, 20);
    eSenkrecht->SetCaption("senkrechte Linien");
    btnEinstellungen = new TzvBitBtn(this);
    btnEinstellungen->SetName("btnEinstellungen");
    btnEinstellungen->SetParent(body);
    btnEinstellungen->SetCaption("Einstellungen");
    btnEinstellungen->SetBounds(230, 98, 130, 26);
    btnEinstellungen->OnClick = [this](TComponent*) { Sicher([this] { btnEinstellungenClick(); }); };
    lmeldung = label("lmeldung", body, 12, 140, "wird gedruckt...");
    TFont rot = fett;
    rot.Color = clRed;
    lmeldung->SetFont(rot);
    lmeldung->SetVisible(false);

    btnEndevo4 = new TzvBitBtn(this);
    btnEndevo4->SetName("btnEndevo4");
    btnEndevo4->SetParent(knoepfe);
    btnEndevo4->SetzvKind(TzvBitBtnKind::bkDruck);
    // The button carries no result of its own; its click handler closes the dialog only once the
    // print call has returned true.
    btnEndevo4->SetModalResult(mrNone);
    btnEndevo4->SetDefault(true);
    btnEndevo4->SetBounds(196, 8, 96, 30);
    btnEndevo4->OnClick = [this](TComponent*) { Sicher([this] { btnendevo3Click(); }); };
    btnAbbruch = new TzvBitBtn(this);
    btnAbbruch->SetName("btnAbbruch");
    btnAbbruch->SetParent(knoepfe);
    btnAbbruch->SetzvKind(TzvBitBtnKind::bkCancel);
    // The cancel button closes only when no print runs; during one it asks it to stop.
    btnAbbruch->SetModalResult(mrNone);
    btnAbbruch->SetCancel(true);
    btnAbbruch->SetBounds(296, 8, 96, 30);
    btnAbbruch->OnClick = [this](TComponent*) { btnabbruchvo3Click(); };

    SetActiveControl(btnEndevo4);
    OnCreate = [this](TComponent*) {
        Scaled = ToWinskal::Skal10(this);
        ToLayout::FormLayout(this, true);
    };
}

void TToolsListeDruckForm::DatenInForm(const TToolsListeDruckCtrlRec& R) {
    ldruckbereich->SetCaption(R.lDruckBereich_s);
    eVon->SetVisible(R.eVon_v);
    eBis->SetVisible(R.eBis_v);
    dvon->SetVisible(R.dVon_v);
    dbis->SetVisible(R.dBis_v);
    lvon->SetVisible(R.lVon_v);
    lbis->SetVisible(R.lBis_v);
    eVon->SetText(R.eVon_s);
    eBis->SetText(R.eBis_s);
    dvon->SetText(R.dVon_s);
    dbis->SetText(R.dBis_s);
    lalle->SetVisible(R.lalle_v);
    lalle->SetCaption(R.lalle_s);
    eSenkrecht->SetChecked(R.eSenkrecht_b);
}

void TToolsListeDruckForm::DatenAusForm(TToolsListeDruckCtrlRec& R) {
    R.lDruckBereich_s = ldruckbereich->Caption();
    // Visibility is read back as well because DatenAusRec uses it to decide which pair of edits
    // holds the bounds.
    R.eVon_v = eVon->Visible();
    R.eBis_v = eBis->Visible();
    R.dVon_v = dvon->Visible();
    R.dBis_v = dbis->Visible();
    R.lVon_v = lvon->Visible();
    R.lBis_v = lbis->Visible();
    // The text bounds are compared with keys in upper case.
    R.eVon_s = ToStrings::AnsiUpperCase(eVon->Text());
    R.eBis_s = ToStrings::AnsiUpperCase(eBis->Text());
    R.dVon_s = dvon->Text();
    R.dBis_s = dbis->Text();
    R.lalle_v = lalle->Visible();
    R.lalle_s = lalle->Caption();
    R.eSenkrecht_b = eSenkrecht->Checked();
}

void TToolsListeDruckForm::btnendevo3Click() {
    SetModalResult(mrNone);
    // A cancel left over from an earlier run would otherwise stop the new print at its first
    // progress message.
    druckabbruchangefordert = false;
    TToolsListeDruckCtrlRec R;
    DatenAusForm(R);
    // False means the list is not in its detail view; the dialog then stays open.
    if (ctrl()->DruckeListe(R, [this](enumListendruckFortschritt m, const std::string& z, bool& a) {
            ListendruckFortschritt(m, z, a);
        }))
        SetModalResult(mrOk);
}

void TToolsListeDruckForm::btnabbruchvo3Click() {
    druckabbruchangefordert = true;
    // During a print the click only leaves the flag for ListendruckFortschritt to pass on, because
    // closing now would end the dialog while the print loop still reports to it.
    if (!ctrl()->InDruck) SetModalResult(mrCancel);
}

void TToolsListeDruckForm::btnEinstellungenClick() {
    ToLayout::AusForm(this, nullptr);
    try {
        ctrl()->DruckDialog();
    } catch (...) {
        // Repeated in the error path so that each AusForm is matched by an InForm.
        ToLayout::InForm(this, btnEndevo4);
        throw;
    }
    ToLayout::InForm(this, btnEndevo4);
}

void TToolsListeDruckForm::ListendruckFortschritt(enumListendruckFortschritt mode, const std::string& zeile,
                                                  bool& abbruchangefordert) {
    // Checked before messages are processed, so a click handled at the end of this call takes
    // effect at the next one: cancel while row 5 is announced, and row 5 is still printed but row
    // 6 is not.
    if (druckabbruchangefordert) abbruchangefordert = true;
    TFont f = lmeldung->Font();
    switch (mode) {
    case eListendruckFInit:
        // ProcessMessages below lets clicks through while printing, and a second print must not
        // start inside the first.
        btnEndevo4->SetEnabled(false);
        lmeldung->SetCaption("");
        lmeldung->SetVisible(true);
        break;
    case eListendruckFProgress1:
    case eListendruckFProgress2:
        f.Color = mode == eListendruckFProgress1 ? clBlue : clRed;
        lmeldung->SetFont(f);
        lmeldung->SetCaption(zeile);
        break;
    case eListendruckFEnd:
        lmeldung->SetVisible(false);
        btnEndevo4->SetEnabled(true);
        break;
    }
    // The print loop runs inside the button's click handler, so without this call the message
    // label would not repaint and a click on cancel would not arrive.
    Application()->ProcessMessages();
}

// Keeps a reference, so the range object must outlive the controller; the bounds entered by the
// user are written into it.
TToolsListeDruckCtrl::TToolsListeDruckCtrl(TComponent* owner, int Nr_, TZDVonBis& zd)
    : TToolsCtrlBasis(owner), Nr(Nr_), ZDVonBis(zd) {}

void TToolsListeDruckCtrl::DatenInRec(TToolsListeDruckCtrlRec& R) {
    TZDVonBis& zd = ZDVonBis;
    // Changes the range object itself, because the range line in the page head is built from the
    // same FrageName.
    zd.FrageName = SprachText(TextUebersetzen("Auswahlbereich") + " : ", "range : ") + zd.FrageName;
    if (zd.VBTyp == eVonBisDate) zd.Laenge = 10;
    R.lDruckBereich_s = zd.FrageName;
    R.eVon_v = R.eBis_v = R.dVon_v = R.dBis_v = R.lVon_v = R.lBis_v = true;
    if (zd.VBTyp == eVonBisNone || zd.MitSelect) {
        // Marked rows and lists without a range are walked in full, so the jump to the lower bound
        // and the stop at the upper one are switched off.
        zd.VonSprung = false;
        zd.BisAbbruch = false;
        R.eVon_v = R.eBis_v = R.dVon_v = R.dBis_v = R.lVon_v = R.lBis_v = false;
        R.lalle_v = true;
        R.lalle_s = zd.MitSelect ? TextUebersetzen("Druck der selektierten Einträge")
                                 : TextUebersetzen("Druck der angezeigten Liste");
    } else if (zd.VBTyp == eVonBisDate) {
        R.eVon_v = R.eBis_v = false;
        // The date fields start from the text bounds; VDate and BDate are derived from the edited
        // text later, in DatenAusRec.
        R.dVon_s = zd.VStr;
        R.dBis_s = zd.BStr;
    } else {
        // Text and number ranges share the plain edits, so a number is shown and read back as
        // text.
        R.dVon_v = R.dBis_v = false;
        R.eVon_s = zd.VStr;
        R.eBis_s = zd.BStr;
    }
    R.eSenkrecht_b = false;
}

void TToolsListeDruckCtrl::DatenAusRec(const TToolsListeDruckCtrlRec& R) {
    TZDVonBis& zd = ZDVonBis;
    // If neither edit was visible, the text bounds keep the values they had.
    if (R.dVon_v) zd.VStr = R.dVon_s;
    else if (R.eVon_v) zd.VStr = R.eVon_s;
    if (R.dBis_v) zd.BStr = R.dBis_s;
    else if (R.eBis_v) zd.BStr = R.eBis_s;
    if (zd.VBTyp == eVonBisDate) {
        zd.VDate = ToDates::DateStringToDate(trim(zd.VStr), "yyyy-mm-dd");
        zd.BDate = ToDates::DateStringToDate(trim(zd.BStr), "yyyy-mm-dd");
    } else if (zd.VBTyp == eVonBisLong) {
        // An empty field keeps the number already set, while an entered 0 is stored and means no
        // bound in Check.
        if (!trim(zd.VStr).empty()) zd.Vlong = zahl(zd.VStr);
        if (!trim(zd.BStr).empty()) zd.BLong = zahl(zd.BStr);
    }
}

bool TToolsListeDruckCtrl::DruckeListe(const TToolsListeDruckCtrlRec& R, const PFortschrittListendruck& OnFortschritt) {
    DatenAusRec(R);
    InDruck = true;
    // Resets InDruck on every way out, exceptions included. If it stayed true, the cancel button
    // could no longer close the dialog.
    struct Ende {
        bool& b;
        ~Ende() { b = false; }
    } ende{InDruck};
    return ToolsListeDruckFkt().DruckeListe(ZDVonBis, R.eSenkrecht_b, OnFortschritt);
}

void TToolsListeDruckCtrl::DruckDialog() { ToolsFkt().DoDruckDialog(Nr, 10, 10, 10, 10, false, "", 9, 0, {}); }

bool TToolsListeDruckCtrl::Execute() {
    // This record only fills the form; each print reads the form into a record of its own in
    // btnendevo3Click.
    TToolsListeDruckCtrlRec R;
    auto f = CreateForm<TToolsListeDruckForm>(aowner, this);
    DatenInRec(R);
    f->DatenInForm(R);
    return ZeigeToolDialog(*f) == mrOk;
}
