// Loading and saving the program settings: the main and the extra settings record are
// read whole from their tables (an empty table first gets one zero-filled row), mapped
// into ToSetups and the services (setupmapping.h), and at exit mapped back and written
// whole, so every byte this program does not map stays as the suite wrote it.
//
// The services that loading and saving reach (prefix and mode service, window scaling,
// screen and colours) sit above the store: the program installs adapters over them at
// start with SetupDiensteInstallieren; tests pass doubles to the overloads that take
// them.
#pragma once

#include "store/setups.h"
#include "store/setupservices.h"

// Installs the services that LadeSetups() and SpeichereSetups(bool) use; nullptr for
// either removes them.
void SetupDiensteInstallieren(SetupReferenzDienste* referenz, SetupFensterDienste* fenster);
// Whether the services are installed (the program's set-up did it): only then do the
// process-wide settings have a file to be read from and written to.
bool SetupDiensteEingerichtet();

// Loads the settings records into `setups`. False (the settings stay as they were) when
// a settings table cannot be opened or read; a table that holds rows it cannot read
// gets no row added.
bool LadeSetups(ToSetups& setups, SetupDienste& dienste);
// Writes `setups` back into the settings records (read whole first). With
// behalteLayoutstil the stored layout-style byte stays as it is. Both records are
// written in one transaction. False (neither record changed) when a table cannot be
// opened, read or written.
bool SpeichereSetups(const ToSetups& setups, bool behalteLayoutstil, const SetupDienste& dienste);

// The same for the process-wide settings with the installed services; false (and
// nothing read or written) while no services are installed.
bool LadeSetups();
bool SpeichereSetups(bool behalteLayoutstil);

// Writes the process-wide settings as SpeichereSetups(false) does; where they cannot be
// written, the failures of the settings file (its opening's too) are held back and the
// user reads once `nichtGespeichert` (what was not saved) with the reason, another
// program holding the file with the file's name. False then. True, and nothing written,
// while no services are installed (a run without the program's set-up has no settings
// file).
bool SpeichereSetupsOderMelde(const std::string& nichtGespeichert);
