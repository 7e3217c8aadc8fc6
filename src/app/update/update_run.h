// The two update runs of the main window's buttons "Präfixdatei aktualisieren" and
// "Calldatei aktualisieren": announce the download, load the update information, and
// when the server holds something newer than the last update of the button's item,
// close that item's reference tables, download and import, report and save the
// settings. The button's caption shows the progress of the run.
#pragma once

#include <string>

namespace zv::vcl {
class TComponent;
}

// What the main window supplies to a run: its update button and the saving of the
// settings.
class TUpdateKnopf {
public:
    virtual ~TUpdateKnopf() = default;
    virtual void SetCaption(const std::string& s) = 0;
    // The caption of the window's design ("Präfixdatei aktualisieren", ...), put back
    // after a failed run.
    virtual std::string DesignCaption() const = 0;
    // Writes the settings to their tables (the program: SpeichereSetups).
    virtual bool SpeichereEinstellungen();
    // The owner of the run's controller (the main window).
    virtual zv::vcl::TComponent* Owner() { return nullptr; }
};

void PrefixUpdateLauf(TUpdateKnopf& knopf);
void CallUpdateLauf(TUpdateKnopf& knopf);
