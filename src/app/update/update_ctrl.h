// The update controller: fills the update list of one run from the settings, runs the
// information step and the download step of the update object for it, writes the
// update dates back into the settings record, and drives the "Zip Messages" window
// while an archive is unpacked.
#pragma once

#include "app/update/update_records.h"

class TInetLabel;
class TInetProgressBar;
namespace zv::vcl {
class TComponent;
}

class TUpdateCtrl {
public:
    explicit TUpdateCtrl(zv::vcl::TComponent* aowner); // Init
    ~TUpdateCtrl();
    TUpdateCtrl(const TUpdateCtrl&) = delete;
    TUpdateCtrl& operator=(const TUpdateCtrl&) = delete;

    // Resets R, fills it (BaueUpdateListe) and loads the update information into it;
    // false when the information could not be loaded (the user was told).
    bool InfoLaden(TUpdateCtrlRec& R, TInetLabel* lanzbyte, TInetProgressBar* progress);
    // Downloads and imports the marked items, then writes the dates into the settings
    // record in memory (SpeichereUpdateDaten).
    void LadeDateien(TUpdateCtrlRec& R, const PFortschrittUpdateForm& OnUpdateFortschritt, TInetLabel* lanzbyte,
                     TInetProgressBar* progress);

    void BaueUpdateListe(TUpdateCtrlRec& R);
    void SpeichereUpdateDaten(TUpdateCtrlRec& R);

    // The zip events while an archive is unpacked; they act on the message window of
    // the unpacking (none: nothing shown).
    void ZipMasterProgress(const TZMProgressDetails& details);
    void ZipMasterTick();

    // Without a caller in this program.
    bool Execute();
    void DoAutostart() {}
    void ResizePanelButtons() {}
    bool BehandleKey() { return false; }
    std::string InfoDatei() const;
    void InfoGross();
    void InstallHinweis();

    std::string sDirDaten;
    std::string DatenDir;
    zv::vcl::TComponent* aowner = nullptr;
    bool autostart = false;
    int FNewCount = 0;
    bool UpdateFehler = false;
    std::string UpdateFehlerDir;
    std::string UpdateZielDir;
};
