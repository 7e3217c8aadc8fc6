// The dialog "Zeitangabe" of contest kind 'E', shown before every print or export: the
// points of every one-hour window starting between 08:00 and 17:00 as a decision aid,
// the best window proposed in two time fields the user may change. The controller
// works out the windows; the form shows them and refuses a time it cannot read (the
// field is marked and the dialog stays open).
#pragma once

#include "output/ausgabefenster.h"
#include "platform/vcl/edit_controls.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/std_controls.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct TzeitraumeutagCtrlRec {
    std::string evon_s, ebis_s;
};

enum class enumKopieFortschritt : std::uint8_t { eKopieFInit, eKopieFProgress, eKopieFEnd };
// Progress of the calculation: the step, the window's number and its line; at the end
// the proposal's start (text) and end (gesamttext).
using TZeitraumFortschritt =
    std::function<void(enumKopieFortschritt mode, int aktuellakt, const std::string& aktuelltext,
                       const std::string& gesamttext)>;

// Whether a time text of the dialog can be read ("hh:mm:ss", or "hh:mm" as ":00").
bool ZeitraumZeitLesbar(const std::string& text);

class TzeitraumeutagCtrl {
public:
    TzeitraumeutagCtrl(zv::vcl::TComponent* aowner, std::int32_t Nummer) : aowner(aowner), Nummer(Nummer) {}
    // Shows the dialog modally; true when it closed with "OK" (ErgebnisVon, ErgebnisBis set).
    bool Execute();
    // Scores the windows of the logbook's QSO table and reports them through OnFortschritt.
    void Berechne(const TZeitraumFortschritt& OnFortschritt) const;

    zv::vcl::TComponent* aowner;
    std::int32_t Nummer;
    std::string ErgebnisVon, ErgebnisBis;
};

class TzeitraumeutagForm : public zv::vcl::TForm {
public:
    TzeitraumeutagForm(zv::vcl::TComponent* aowner, TzeitraumeutagCtrl& Ctrl);
    void DatenInForm(const TzeitraumeutagCtrlRec& R);
    void DatenAusForm(TzeitraumeutagCtrlRec& R) const;
    void OnFortschritt(enumKopieFortschritt mode, int aktuellakt, const std::string& aktuelltext,
                       const std::string& gesamttext);
    void FormShow();
    // "OK": both times readable closes the dialog; else the first unreadable is marked.
    void Button1Click();

    TzeitraumeutagCtrl& Ctrl;
    zv::vcl::TLabel *Label1, *Label2, *Label3, *Label4;
    zv::vcl::TEdit *evon, *ebis;
    zv::vcl::TButton* Button1;
    zv::vcl::TProgressBar* ProgressBar1;
    zv::vcl::TMemo* Memo1;

private:
    std::vector<std::string> zeilen_;
};

// The output's windows as the program shows them: the scoring-hour dialog here, the
// participant dialog of the EDI export (uhfteilnehmer.h), the rest as the output
// library does them.
class TProgrammAusgabeFenster : public TAusgabeFenster {
public:
    bool Wertungsstunde(std::int32_t logNr, std::string& von, std::string& bis) override;
    bool Uhfteilnehmer(TUhfTeilnehmerDaten& d) override;
};
