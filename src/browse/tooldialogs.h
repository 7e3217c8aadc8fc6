// The tool dialogs' facade and their common pattern. Every small tool dialog is a form
// (...Form), a controller (...Ctrl) that fills a plain record (...CtrlRec) from the
// caller's arguments, shows the form modally and takes the record back on OK, and the
// record itself. TToolsFkt is the one entry: each operation builds the controller, runs
// it, copies the results to the caller and frees the controller again.
//
// An exception cannot cross Qt's event loop, so a handler of a tool dialog catches it
// where it is raised and closes the dialog as cancelled; the facade also turns an
// exception of Execute into a "not confirmed" answer and leaves the caller's values
// alone.
#pragma once

#include "kit/base_window.h"
#include "platform/printer_device.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TzvPanel;
namespace zv::vcl {
class TLabel;
}

// A window rectangle handed to a dialog (screen coordinates, right and bottom inclusive).
struct TFensterRechteck {
    int left = 0, top = 0, right = 0, bottom = 0;
};
using PPosition = TFensterRechteck*;

// The base of the tool dialog forms: keeps the controller that made it.
class TToolsForm : public TzvForm {
public:
    TToolsForm(zv::vcl::TComponent* aowner, void* ctrl);
    ~TToolsForm() override;

    // Runs a handler of the window; an exception closes the window as cancelled.
    void Sicher(const std::function<void()>& handler);
    // Tool dialog forms alive in the process (for the check that every run frees its form).
    static int Lebende();

protected:
    // The dialog font (Arial, 12 pixels, black) set on the form; the answer is that font.
    zv::vcl::TFont SetzeDialogSchrift();
    // A panel of width w and height h without bevel or caption, aligned on the form.
    TzvPanel* DialogPanel(const char* name, zv::vcl::TAlign align, int w, int h);
    // A label with its text at (l, t) on parent.
    zv::vcl::TLabel* DialogLabel(const char* name, zv::vcl::TWinControl* parent, int l, int t,
                                 const std::string& text);

    void* ctrl_;
};

// The base of the tool dialog controllers: counts the live ones.
class TToolsCtrlBasis {
public:
    explicit TToolsCtrlBasis(zv::vcl::TComponent* aowner);
    TToolsCtrlBasis(const TToolsCtrlBasis&) = delete;
    TToolsCtrlBasis& operator=(const TToolsCtrlBasis&) = delete;
    virtual ~TToolsCtrlBasis();
    static int Lebende();

protected:
    zv::vcl::TComponent* aowner;
};

// Shows a tool dialog modally and answers its modal result; an exception escaping the
// modal phase counts as cancel.
int ZeigeToolDialog(zv::vcl::TForm& f);

class TZDVonBis;

// The facade of the tool dialogs; one per process (ToolsFkt()).
class TToolsFkt {
public:
    // One line of text under a prompt; true when OK was pressed, then text holds the entry.
    bool EingabeZeile(const std::string& caption, const std::string& aufforderung, std::string& text,
                      const std::string& EMaildatei, bool SendeZeichenKeyer, std::uint8_t KeyerSchema,
                      int maxZeichen);
    // The memo on lines (may be null) or a text, or on the file Dateiname; true when OK
    // was pressed, then lines (when given) and text hold the edited text. False also when
    // the file cannot be loaded. Lines given with a file are shown in place of what the
    // file holds (which need not exist) and written to it on OK. Position (may be null)
    // gives and receives the place. caretAmEndeDerErstenZeile: the caret starts at the end
    // of the first line, else at the start of the text.
    bool EingabeMemo(const std::string& caption, std::vector<std::string>* lines, std::string& text,
                     const std::string& Dateiname, bool MitSpeichern, bool MitDrucken, bool MitEMail,
                     const std::string& EMailAdresse, PPosition Position, const std::string& hinweistext,
                     bool caretAmEndeDerErstenZeile = false);
    // The print settings before a print: the page parameters of the print service are
    // reset first (also when the dialog is then cancelled); after a confirmed dialog the
    // chosen font goes to the printer. True when the print button was pressed.
    bool DoDruckDialog(int Nr, int linksr, int rechtsr, int obrand, int untrand, bool oquer,
                       const std::string& afname, int afsize, zv::print::Color afcolor,
                       zv::print::FontStyle afstyle);
    // The question whether to overwrite, skip or add a QSO that exists already: the
    // button pressed (1 to 7), 0 when the dialog failed.
    int FrageEinfuegen(const std::string& Frage);
    // The list print of a range of a browse list.
    void DoListeDruck(int Nr, TZDVonBis& ZDVonBis);
    // The locator calculator: the locator taken over, empty when it was left otherwise.
    std::string ZeigeKalkloc();
};

TToolsFkt& ToolsFkt();
