/*
 * Shows a text in a modal editor and lets the user print it, save it under a name, mail it or
 * write it back to its file. The controller's Execute loads the file first, passes the settings to
 * the form in a record, and takes the edited text back after OK. The form's buttons call back into
 * the controller, which puts the lines into TSSpeichern before SpeichereListe writes them.
 * Printing and mailing are done by a shared function object. A file name switches the form from
 * the plain memo to the rich edit.
 */
#include "browse/memo.h"

#include "base/filebase.h"
#include "base/messages.h"
#include "base/printservice.h"
#include "base/texttable.h"
#include "base/webservice.h"
#include "kit/button.h"
#include "kit/look.h"
#include "kit/panel.h"
#include "kit/scaling.h"
#include "platform/atomicfile.h"
#include "platform/paths.h"
#include "platform/screen.h"
#include "platform/vcl/edit_controls.h"
#include "platform/vcl/ext_controls.h"
#include "store/setups.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

using namespace zv::vcl;
using zv::textcodec::Encoding;

// Splits at CR LF, a lone CR or a lone LF. When the file cannot be opened or read, it returns
// before touching `lines` and `enc`, so the caller's values stand.
bool LeseMemoDatei(const std::string& name, std::vector<std::string>& lines, Encoding& enc) {
    std::ifstream in(zv::paths::toFs(name), std::ios::binary);
    if (!in) return false;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return false;
    const std::string text = zv::textcodec::decode(bytes, enc);
    lines.clear();
    std::string zeile;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(zeile);
            zeile.clear();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            // A NUL would end the text in the controls; it shows as a blank.
            zeile += c == '\0' ? ' ' : c;
        }
    }
    // Only text behind the last line break makes another line: "a\r\n" gives one line, "a\r\n\r\n"
    // gives "a" and an empty one.
    if (!zeile.empty()) lines.push_back(zeile);
    return true;
}

// Ends every line with CR LF, the last one too, so a file read as "a\nb" is written back as
// "a\r\nb\r\n". An empty list gives an empty text.
std::string MemoDateiInhalt(const std::vector<std::string>& lines, Encoding enc) {
    std::string text;
    for (const std::string& l : lines) text += l + "\r\n";
    return zv::textcodec::encode(text, enc);
}

namespace {

// The form of the call used in file names and the mail subject; Call() is the one for running
// text. They differ only in the second argument.
std::string SichererCall() { return Setups().GetGlobCall(false, true); }
std::string Call() { return Setups().GetGlobCall(false, false); }

// Keeps the current folder and restores it, also after an error.
class OrdnerMerker {
public:
    OrdnerMerker() { alt_ = std::filesystem::current_path(ec_); }
    // Uses the error-code overload, because an exception leaving a destructor would end the
    // program. When the folder could not be read at the start, there is nothing to go back to and
    // it stays as it is.
    ~OrdnerMerker() {
        std::error_code ec;
        if (!ec_) std::filesystem::current_path(alt_, ec);
    }

private:
    std::error_code ec_;
    std::filesystem::path alt_;
};

// The full path of a file for the mail: as given when absolute, else under the current folder.
std::string VollerPfad(const std::string& name) {
    // The test for an empty `dir` is needed because an empty string is found in every name, which
    // would make each relative name pass as complete. With the folder "/log", "a.txt" becomes
    // "/log/a.txt", while "/tmp/a.txt" stays.
    const std::string dir = zv::paths::currentDir();
    if (name.find(':') != std::string::npos || name.rfind("\\\\", 0) == 0 || name.rfind('/', 0) == 0 ||
        (!dir.empty() && name.find(dir) != std::string::npos))
        return name;
    return dir + "/" + name;
}

// `adresse` goes in as the suggestion and comes back as typed; the callers send nothing on false.
bool FrageAdresse(std::string& adresse) {
    return ToolsFkt().EingabeZeile(TextUebersetzen("Datei mit EMail versenden"),
                                   TextUebersetzen("An welche EMail-Adresse soll die Datei verschickt werden?"),
                                   adresse, "", false, 0, 0);
}

// Copies the bytes because the offset into the block need not be aligned for a 16-bit read. The
// value is taken in the machine's byte order, and the caller must make sure that two bytes exist
// at `offset`.
std::int16_t Rand16(const std::uint8_t* block, int offset) {
    std::int16_t v = 0;
    std::memcpy(&v, block + offset, sizeof v);
    return v;
}

} // namespace

TToolsMemoForm::TToolsMemoForm(TComponent* aowner, TToolsMemoCtrl* c) : TToolsForm(aowner, c) {
    SetName("ToolsMemoForm");
    Scaled = false;
    SetCaption("Notizen");
    Position = TPosition::poScreenCenter;
    SetBounds(0, 0, 640, 480);
    KeyPreview = false;
    TFont font;
    font.Name = "Arial";
    font.Height = 12;
    font.Color = clBlack;
    SetFont(font);

    panelButtonsVo4 = new TzvPanel(this);
    panelButtonsVo4->SetName("panelButtonsVo4");
    panelButtonsVo4->SetParent(this);
    panelButtonsVo4->SetBounds(0, 430, 640, 50);
    panelButtonsVo4->SetBevelOuter(TBevelCut::bvNone);
    panelButtonsVo4->SetAlign(TAlign::alBottom);
    panelButtonsVo4->SetCaption("");

    lhinweistext = new TLabel(this);
    lhinweistext->SetName("lhinweistext");
    lhinweistext->SetParent(this);
    TFont fett = font;
    fett.Style.bold = true;
    lhinweistext->SetFont(fett);
    lhinweistext->SetWordWrap(true);
    lhinweistext->SetBounds(10, 10, 620, 20);
    lhinweistext->SetAlign(TAlign::alTop);
    lhinweistext->SetCaption("");
    lhinweistext->SetVisible(false);

    TFont fest = font;
    fest.Name = "Courier New";
    // Both editors take the same place and only this one starts visible. DatenInForm picks one and
    // aligns it to the client area, so no other code may assume which of them holds the text.
    Memo1 = new TMemo(this);
    Memo1->SetName("Memo1");
    Memo1->SetParent(this);
    Memo1->SetFont(fest);
    Memo1->SetWordWrap(false);
    Memo1->SetBounds(0, 0, 640, 430);
    richedit1 = new TRichEdit(this);
    richedit1->SetName("richedit1");
    richedit1->SetParent(this);
    richedit1->SetFont(fest);
    richedit1->SetWordWrap(false);
    richedit1->SetBounds(0, 0, 640, 430);
    richedit1->SetVisible(false);

    auto knopf = [this](const char* name, int left, int width) {
        auto* b = new TzvBitBtn(this);
        b->SetName(name);
        b->SetParent(panelButtonsVo4);
        b->SetBounds(left, 8, width, 34);
        return b;
    };
    btndruckvo4 = knopf("btndruckvo4", 8, 96);
    btndruckvo4->SetzvKind(TzvBitBtnKind::bkDruck);
    btndruckvo4->OnClick = [this](TComponent*) { Sicher([this] { Drucken(); }); };
    btnSpeichernVo4 = knopf("btnSpeichernVo4", 110, 96);
    btnSpeichernVo4->SetCaption("als Datei|speichern");
    btnSpeichernVo4->OnClick = [this](TComponent*) {
        Sicher([this] { ctrl()->SpeichereAlsDatei(Sichtbar()->Lines().Lines(), DateiName); });
    };
    bkEMailVo4 = knopf("bkEMailVo4", 212, 96);
    bkEMailVo4->SetCaption("per EMail|versenden");
    bkEMailVo4->OnClick = [this](TComponent*) {
        Sicher([this] { ctrl()->SendeAlsEMail(Sichtbar()->Lines().Lines(), DateiName); });
    };
    btnEndevo4 = knopf("btnEndevo4", 436, 96);
    btnEndevo4->SetzvKind(TzvBitBtnKind::bkOK);
    btnEndevo4->SetCaption("&OK");
    // A click must not close the dialog by itself: the handler below sets mrOk only after the file
    // was written. When saving fails the dialog stays open with the text still in it.
    btnEndevo4->SetModalResult(mrNone);
    btnEndevo4->SetDefault(false);
    btnEndevo4->OnClick = [this](TComponent*) {
        Sicher([this] {
            if (ctrl()->SpeichereDatei(Sichtbar()->Lines().Lines())) SetModalResult(mrOk);
        });
    };
    btnAbbrechen = knopf("btnAbbrechen", 536, 96);
    btnAbbrechen->SetzvKind(TzvBitBtnKind::bkCancel);
    btnAbbrechen->SetCaption("&Abbrechen");

    // Scaling and layout wait for OnCreate, so they meet the complete set of controls created
    // above with their unscaled bounds.
    OnCreate = [this](TComponent*) {
        Scaled = ToWinskal::Skal10(this);
        ToLayout::FormVo4(this, true, true, true, nullptr);
    };
}

// Every read of the edited text goes through here. The answer is right only once DatenInForm has
// set dateiModus_.
TMemo* TToolsMemoForm::Sichtbar() const { return dateiModus_ ? richedit1 : Memo1; }

// In file mode the text comes from the controller's geladen_, not from R.lines, so Execute must
// have filled it before. An empty caption keeps the one from the constructor.
void TToolsMemoForm::DatenInForm(const TToolsMemoCtrlRec& R) {
    btndruckvo4->SetVisible(R.Drucken_en);
    btnSpeichernVo4->SetVisible(R.Speichern_en);
    bkEMailVo4->SetVisible(R.EMail_en);
    dateiModus_ = !R.Dateiname_s.empty();
    DateiName = R.Dateiname_s;
    if (dateiModus_) {
        Memo1->SetVisible(false);
        richedit1->SetAlign(TAlign::alClient);
        richedit1->SetVisible(true);
        richedit1->SetText(ctrl()->geladen_);
        SetActiveControl(richedit1);
        if (ctrl()->CaretAmEndeDerErstenZeile) richedit1->SetCaretPos({INT_MAX, 0});
    } else {
        Memo1->Lines().Assign(R.lines);
        // A text that is not empty replaces the lines assigned just before; the lines show only
        // when no text was given.
        if (!R.text_s.empty()) Memo1->SetText(R.text_s);
        Memo1->SetAlign(TAlign::alClient);
        SetActiveControl(Memo1);
        if (ctrl()->CaretAmEndeDerErstenZeile) Memo1->SetCaretPos({INT_MAX, 0});
    }
    if (!R.caption_s.empty()) SetCaption(R.caption_s);
    if (!R.hinweistext.empty()) {
        lhinweistext->SetCaption(R.hinweistext);
        lhinweistext->SetVisible(true);
    }
}

void TToolsMemoForm::DatenAusForm(TToolsMemoCtrlRec& R) {
    R.lines = Sichtbar()->Lines().Lines();
    R.text_s = Sichtbar()->Text();
}

// The button panel is taken out of use while printing and must come back on every way out, hence
// the second InForm call before the exception is passed on.
void TToolsMemoForm::Drucken() {
    ToLayout::AusForm(panelButtonsVo4, nullptr);
    try {
        const std::string temp = Setups().DirTemp() + "MEMO.TMP";
        const std::vector<std::string> zeilen = Sichtbar()->Lines().Lines();
        // The text goes to the printer from its temporary copy; without the copy nothing is printed.
        if (!dateiModus_ && !zv::files::replaceFile(zv::paths::toFs(temp), MemoDateiInhalt(zeilen, Encoding::Ansi))) {
            ToMessages::zvFehler(TextUebersetzen("Die Datei konnte nicht geschrieben werden") + ": " +
                                 zv::paths::shown(temp));
        } else {
            ToolsMemoFkt().Drucke(zeilen, temp);
        }
    } catch (...) {
        ToLayout::InForm(panelButtonsVo4, nullptr);
        throw;
    }
    ToLayout::InForm(panelButtonsVo4, nullptr);
}

// The lines are copied, but Position stays the caller's pointer: Execute reads it and writes to
// it, so it must live until Execute has returned.
TToolsMemoCtrl::TToolsMemoCtrl(TComponent* owner, const std::string& caption_, const std::vector<std::string>* lines,
                               const std::string& text, const std::string& Dateiname_, bool MitSpeichern_,
                               bool MitDrucken_, bool MitEMail_, const std::string& EMailAdresse_, PPosition Position_,
                               const std::string& hinweistext_)
    : TToolsCtrlBasis(owner), Text(text), caption(caption_), MitSpeichern(MitSpeichern_), MitDrucken(MitDrucken_),
      MitEMail(MitEMail_), EMailAdresse(EMailAdresse_), Dateiname(Dateiname_), Position(Position_),
      hinweistext(hinweistext_) {
    if (lines) Lines = *lines;
    // Tells an empty list from no list. With a list handed in, even an empty one, Execute accepts
    // that the file cannot be read; without one it gives up.
    mitZeilen_ = lines != nullptr;
}

void TToolsMemoCtrl::DatenInRec(TToolsMemoCtrlRec& R) {
    R.caption_s = caption;
    R.text_s = Text;
    R.Drucken_en = MitDrucken;
    R.Speichern_en = MitSpeichern;
    R.EMail_en = MitEMail;
    R.lines = Lines;
    R.Dateiname_s = Dateiname;
    R.hinweistext = hinweistext;
}

void TToolsMemoCtrl::DatenAusRec(const TToolsMemoCtrlRec& R) {
    Lines = R.lines;
    Text = R.text_s;
}

// Returns true only after OK. In file mode the file has by then been written by the OK button,
// while the dialog was still open; Execute itself only hands the text back to Lines and Text.
bool TToolsMemoCtrl::Execute() {
    if (!Dateiname.empty()) {
        std::vector<std::string> zeilen;
        // Lines handed in stand for the file's text; the file, when there is one, still
        // gives the encoding it is written back in.
        if (!LeseMemoDatei(Dateiname, zeilen, kodierung_) && !mitZeilen_) return false;
        // The read above runs even when lines were handed in, since it sets kodierung_, which
        // SpeichereDatei later writes with.
        if (mitZeilen_) zeilen = Lines;
        geladen_.clear();
        for (const std::string& z : zeilen) geladen_ += z + "\r\n";
    }
    TToolsMemoCtrlRec R{};
    auto f = CreateForm<TToolsMemoForm>(aowner, this);
    DatenInRec(R);
    f->DatenInForm(R);
    // A bottom of 0 or less means that no place is known yet; the form then keeps its centred
    // position.
    if (Position && Position->bottom > 0) {
        f->Position = TPosition::poDesigned;
        // Right and bottom are inclusive, hence the + 1: left 100 and right 739 give a width of
        // 640. The screen is then chosen by the middle of this rectangle.
        const int breite = Position->right - Position->left + 1, hoehe = Position->bottom - Position->top + 1;
        // A place outside today's screens moves into the work area.
        const zv::screen::Rect a =
            zv::screen::screen().workArea({Position->left + (breite - 1) / 2, Position->top + (hoehe - 1) / 2});
        // The inner max keeps the upper limit from falling below the lower one, which std::clamp
        // does not allow. A work area 80 wide still gives a window of 100.
        const int w = std::clamp(breite, 100, std::max(100, a.width));
        const int h = std::clamp(hoehe, 80, std::max(80, a.height));
        // With a work area from 0 to 1920 and a width of 640, left may run from 0 to 1280, so a
        // stored 3000 becomes 1280. A window wider than the area starts at its left edge.
        const int l = std::clamp(Position->left, a.left, std::max(a.left, a.left + a.width - w));
        const int t = std::clamp(Position->top, a.top, std::max(a.top, a.top + a.height - h));
        f->SetBounds(l, t, w, h);
    }
    const int mr = ZeigeToolDialog(*f);
    // The place is stored after a cancel as well. The - 1 matches the inclusive edges read above,
    // so an unmoved window keeps its size from call to call.
    if (Position) {
        Position->left = f->Left();
        Position->top = f->Top();
        Position->right = f->Left() + f->Width() - 1;
        Position->bottom = f->Top() + f->Height() - 1;
    }
    if (mr != mrOk) return false;
    f->DatenAusForm(R);
    DatenAusRec(R);
    return true;
}

// Without a file there is nothing to write, and true lets OK close the dialog. Otherwise the file
// keeps the encoding it was read in.
bool TToolsMemoCtrl::SpeichereDatei(const std::vector<std::string>& ts) {
    if (Dateiname.empty()) return true;
    TSSpeichern = ts;
    if (!SpeichereListe(Dateiname, kodierung_)) return false;
    return true;
}

// Writes TSSpeichern, which the caller must have filled just before. The list is emptied and the
// name noted only on success; a failure is told here, so callers need no message of their own.
bool TToolsMemoCtrl::SpeichereListe(const std::string& name, Encoding enc) {
    const std::filesystem::path ziel = zv::paths::toFs(name);
    if (!zv::files::replaceFile(ziel, MemoDateiInhalt(TSSpeichern, enc))) {
        // The reason is copied at once, because the translation and message calls that follow may
        // change errno.
        const std::string grund = std::strerror(errno);
        ToMessages::zvFehler(TextUebersetzen("Datei konnte nicht gespeichert werden:") + " " + zv::paths::shown(name) + " (" + grund +
                             ")");
        return false;
    }
    TSSpeichern.clear();
    speicherDateiname = name;
    return true;
}

void TToolsMemoCtrl::SpeichereAlsDatei(const std::vector<std::string>& ts, const std::string& idateiname) {
    std::string vorschlag = idateiname;
    std::string ext;
    // The caption decides the kind of file, compared in its translated form. Whoever opens the
    // dialog for such a file must use the same translated text, or the suggested name and the
    // extension are lost.
    if (caption == TextUebersetzen("CFD-Datei")) {
        vorschlag = SichererCall() + ".CFD";
        ext = "CFD";
    }
    TSSpeichern = ts;
    const std::string name =
        TFileBaseSS::SaveDateinameDlg("", TFileBaseSS::ExtractFileDir(vorschlag),
                                      TFileBaseSS::ExtractFileName(vorschlag), "", ext);
    if (name.empty()) return;
    // An export is written as Ansi whatever encoding the loaded file had; kodierung_ counts only
    // for writing back to Dateiname.
    SpeichereListe(name, Encoding::Ansi);
}

void TToolsMemoCtrl::SendeAlsEMail(const std::vector<std::string>& ts, const std::string& idateiname) {
    TSSpeichern = ts;
    std::string name;
    if (caption != TextUebersetzen("CFD-Datei")) {
        name = TFileBaseSS::SaveDateinameDlg("", TFileBaseSS::ExtractFileDir(idateiname),
                                             TFileBaseSS::ExtractFileName(idateiname), "", "");
        if (name.empty()) return;
    } else {
        // This kind of file goes to the temporary folder under a fixed name without asking; for
        // any other text the user chooses the name, and an empty one ends the action.
        name = Setups().DirTemp() + SichererCall() + ".CFD";
    }
    SpeichereUndFrageEMail(name);
}

// Saves before asking, since both ways of mailing refer to the file on disk. Declining the first
// question leaves the file saved; the second chooses between a mail with the file attached and one
// that only names it.
void TToolsMemoCtrl::SpeichereUndFrageEMail(const std::string& name) {
    if (!SpeichereListe(name, Encoding::Ansi)) return;
    if (name.empty()) return;
    if (!ToMessages::zvJaNeinFrage(TextUebersetzen("Dateiexport"), TextUebersetzen("EMail-Versand"),
                                   TextUebersetzen("Datei per EMail versenden?"), true))
        return;
    const bool mapi = ToMessages::zvJaNeinFrage(
        TextUebersetzen("Dateiexport"), TextUebersetzen("Datei per MAPI versenden?"),
        TextUebersetzen("Empfohlen \"JA\", aber: Falls diese Versandart beim ersten Versuch nicht funktioniert, "
                        "drücken Sie hier beim nächsten Mal auf \"NEIN\""),
        true);
    if (mapi)
        ToolsMemoFkt().SendeEMailMitAnhang(name, EMailAdresse);
    else
        ToolsMemoFkt().SendeEMailEinfach(name, EMailAdresse);
}

void TToolsMemoFkt::SendeEMailMitAnhang(const std::string& Dateiname, const std::string& EMailAdresse) {
    // Declared first, so the folder is restored on every exit, the early return included. The path
    // is completed before the input dialog, while the current folder is still the one the name
    // refers to.
    OrdnerMerker ordner;
    const std::string pfad = VollerPfad(Dateiname);
    std::string adresse = EMailAdresse;
    if (!FrageAdresse(adresse)) return;
    WebSS().SendMail(TextUebersetzen("Datei") + " " + SichererCall(),
                     TextUebersetzen("In der Anlage dieser EMail befindet sich die Datei von") + " " + Call() + ".",
                     "", "", adresse, "SMTP:" + adresse, pfad, pfad, "", "", true);
}

// A mailto address has no standard way to carry an attachment, so the body gives the full path and
// asks the user to attach the file.
void TToolsMemoFkt::SendeEMailEinfach(const std::string& Dateiname, const std::string& EMailAdresse) {
    OrdnerMerker ordner;
    const std::string pfad = VollerPfad(Dateiname);
    std::string adresse = EMailAdresse;
    if (!FrageAdresse(adresse)) return;
    // Every part is percent-encoded, so a typed "&", "?", "#" or blank stays one value.
    // A mail no program could open is told with its address.
    OeffneAdresse(
        MailtoAdresse(adresse, "Datei von " + Call(),
                      TextUebersetzen("Fuegen Sie jetzt als EMail-Anlage die folgende Datei ein:") + " " + pfad));
}

// Draws the lines it is given; `datname` goes only to the start of the print job. A cancelled
// print dialog ends it before any page is begun.
void TToolsMemoFkt::Drucke(const std::vector<std::string>& lines, const std::string& datname) {
    if (!ToolsFkt().DoDruckDialog(22, 15, -1, 20, -1, false, "", 0, 0, {})) return;
    TPrintSS& ps = PrintSS();
    const std::uint8_t* block = Setups().getWeitere()->DruckdialogEinstellung;
    const int breite = ps.getPageWidthPix(), hoehe = ps.getPageHeightPix();
    // Margins outside the page are clamped so that a text area of at least a tenth remains.
    auto mm = [](std::int16_t v) { return std::max<int>(0, v); };
    // The stored margins are millimetres and become pixels here, so that they can be compared with
    // the page size. Negative values count as 0.
    int L = ps.konvmm2Pix(mm(Rand16(block, 2626)), true, true);
    int T = ps.konvmm2Pix(mm(Rand16(block, 2630)), false, true);
    int R = ps.konvmm2Pix(mm(Rand16(block, 2628)), true, true);
    int B = ps.konvmm2Pix(mm(Rand16(block, 2632)), false, true);
    // On a page 2000 pixels wide, margins of 1900 together exceed 1800 and both become 100.
    // Exactly 1800 is still accepted and leaves 200. The test for a positive width skips the rule
    // when no page size is known.
    if (breite > 0 && L + R > breite * 9 / 10) L = R = breite / 20;
    if (hoehe > 0 && T + B > hoehe * 9 / 10) T = B = hoehe / 20;
    // The print service takes its margins in millimetres, so the corrected pixel values are
    // converted back. This must happen before the document begins.
    ps.DruckLRandmm = ps.konvPix2mm(L, true);
    ps.DruckRRandmm = ps.konvPix2mm(R, true);
    ps.DruckORandmm = ps.konvPix2mm(T, false);
    ps.DruckURandmm = ps.konvPix2mm(B, false);
    ps.setFontParam("Courier New", 10, {}, 0);
    if (!ps.BegindocOderMelde(datname)) return;
    // At least one pixel, so a font height that rounds down to 0 does not give a line height of 0.
    const int h = std::max(1, static_cast<int>(ps.getZeilenhoehe(1.0)));
    ps.setlnParam(0, h);
    // Each line is drawn with its top at the current position, so the first line of a
    // page starts at the top margin and the last one ends above the bottom margin.
    for (const std::string& z : lines) {
        ps.TestNeueSeite(1, true);
        ps.textoutxypix(0, ps.getAktYPix(), z);
        ps.newln();
    }
    ps.EnddocOderMelde();
}

// Created at the first call and shared by all callers from then on.
TToolsMemoFkt& ToolsMemoFkt() {
    static TToolsMemoFkt fkt;
    return fkt;
}

// Passes a missing content on as a null pointer and an empty one as an empty list, since the two
// mean different things to the dialog. The edited text stays in the local variables; the caller
// receives the result and the window's place.
bool TToolsContestFenster::EingabeMemo(const TMemoAufruf& aufruf, TFensterPlatz* Position) {
    TFensterRechteck r;
    if (Position && Position->gesetzt) r = {Position->left, Position->top, Position->right, Position->bottom};
    std::string text;
    std::vector<std::string> inhalt = aufruf.Inhalt.value_or(std::vector<std::string>{});
    const bool ok = ToolsFkt().EingabeMemo(aufruf.caption, aufruf.Inhalt ? &inhalt : nullptr, text, aufruf.Dateiname,
                                           aufruf.MitSpeichern, aufruf.MitDrucken, aufruf.MitEMail,
                                           aufruf.EMailAdresse, Position ? &r : nullptr, aufruf.hinweistext,
                                           aufruf.CaretAmEndeDerErstenZeile);
    // The place is taken over whatever the result was, and marked as set so that the next call
    // passes it on. The bottom edge serves as the sign of a usable rectangle, as in Execute.
    if (Position && r.bottom > 0) {
        Position->gesetzt = true;
        Position->left = r.left;
        Position->top = r.top;
        Position->right = r.right;
        Position->bottom = r.bottom;
    }
    return ok;
}
