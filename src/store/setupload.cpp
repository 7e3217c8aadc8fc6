#include "store/setupload.h"

#include "base/messages.h"
#include "base/protocol.h"
#include "store/stillefehler.h"
#include "store/heldfile.h"
#include "store/setupmapping.h"
#include "store/setuptables.h"

#include <memory>

namespace {

SetupReferenzDienste* gReferenz = nullptr;
SetupFensterDienste* gFenster = nullptr;

// Stands the table object on the row of its table; an empty table first gets one
// zero-filled row. A table that holds rows but cannot be read gets none added, so its
// row is still there for the next start.
bool aufZeile(TdbSetup& db) {
    if (!db.getDB()) return false; // not opened: the user was told
    if (db.Erste(0, eDBLimit1)) return true;
    if (db.UsedRecs() != 0) return false;
    db.Clear();
    return db.Add();
}

bool installiert() {
    if (gReferenz && gFenster) return true;
    SchreibeProtokoll("Einstellungen: keine Dienste eingerichtet, nichts gelesen oder geschrieben");
    return false;
}

} // namespace

void SetupDiensteInstallieren(SetupReferenzDienste* referenz, SetupFensterDienste* fenster) {
    gReferenz = referenz;
    gFenster = fenster;
}

bool SetupDiensteEingerichtet() { return gReferenz != nullptr && gFenster != nullptr; }

bool LadeSetups(ToSetups& setups, SetupDienste& dienste) {
    TdbSetup vo(eSetupVo, eTreiberSQLite);
    if (!aufZeile(vo)) return false;
    TdbSetup zus(eSetupVoZus, eTreiberSQLite);
    if (!aufZeile(zus)) return false;
    const auto rec = std::make_unique<TSetupVo>(vo.getRecVO());
    const auto zrec = std::make_unique<TSetupVoZus>(zus.getRecVOZus());
    SetupsAusRecords(setups, *rec, *zrec, dienste);
    return true;
}

bool SpeichereSetups(const ToSetups& setups, bool behalteLayoutstil, const SetupDienste& dienste) {
    TdbSetup vo(eSetupVo, eTreiberSQLite);
    if (!aufZeile(vo)) return false;
    TdbSetup zus(eSetupVoZus, eTreiberSQLite);
    if (!aufZeile(zus)) return false;
    const auto rec = std::make_unique<TSetupVo>(vo.getRecVO());
    const auto zrec = std::make_unique<TSetupVoZus>(zus.getRecVOZus());
    SetupsInRecords(setups, *rec, *zrec, behalteLayoutstil, dienste);
    vo.setRec(*rec);
    zus.setRec(*zrec);
    // Both records in one transaction: either both are stored or neither.
    // A transaction that cannot begin (another program holds the file; the table layer
    // has said so) stores neither.
    if (!vo.StartCache(true)) return false;
    if (!zus.StartCache(true)) {
        (void)vo.EndCache(false);
        return false;
    }
    const bool geschrieben = vo.Change(eDBChangeStd) && zus.Change(eDBChangeStd);
    const bool zusGespeichert = zus.EndCache(geschrieben);
    const bool voGespeichert = vo.EndCache(geschrieben);
    return geschrieben && zusGespeichert && voGespeichert;
}

bool LadeSetups() {
    if (!installiert()) return false;
    SetupDienste d{*gReferenz, *gFenster};
    return LadeSetups(Setups(), d);
}

bool SpeichereSetups(bool behalteLayoutstil) {
    if (!installiert()) return false;
    const SetupDienste d{*gReferenz, *gFenster};
    return SpeichereSetups(Setups(), behalteLayoutstil, d);
}

bool SpeichereSetupsOderMelde(const std::string& nichtGespeichert) {
    if (!SetupDiensteEingerichtet()) return true;
    // The program holds the settings file open since its start, or opens it now.
    TStilleFehler still(eTreiberTabUserEinstellungen);
    TdbSetup offen(eSetupVo, eTreiberSQLite);
    if (SpeichereSetups(false)) return true;
    std::string text = nichtGespeichert;
    if (still.anzahl() > 0)
        text += " (" + still.grund() + (still.gesperrt() ? ": " + DateiMitOrdner(still.datei()) : "") + ")";
    ToMessages::zvFehler(text + ".");
    return false;
}

void ToSetups::InitSetupAllg(bool erzwingen, enumSetup was) {
    if (was != eSetupVo || (SetupAllg.initialisiert && !erzwingen) || !installiert()) return;
    SetupDienste d{*gReferenz, *gFenster};
    LadeSetups(*this, d);
}
