// A reusable modal list window over one table, in three classes: TDatenFkt, the record
// operations of a table kind (open, close, change, new, delete, search) wrapped around
// the list controller's before and after hooks; TDatenListeCtrl, the controller that
// creates the window, binds a list controller to its browse list, shows it and reports
// whether a record was picked; and the window itself (datenlisteform.h). A table's own
// list derives from TDatenFkt, TDatenBrowCtrl and TDatenListeCtrl.
#pragma once

#include "browse/datenbrowctrl.h"
#include "store/dbbase.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zv::vcl {
class TComponent;
}
class TDatenListeForm;

// Progress of a long extra function; the handler sets abbruchangefordert to ask the
// function to stop.
enum enumDatenListeFormFortschritt { eDatenListeFormFInit, eDatenListeFormFProgress, eDatenListeFormFEnd };
using PFortschrittDatenListeForm =
    std::function<void(enumDatenListeFormFortschritt mode, int aktuell, int gesamt, bool& abbruchangefordert)>;

// The record operations of one table kind. The table-specific operations answer false in
// the base; the operations that take a list controller call its hooks around them.
// (Subclasses overriding one overload bring the others in with a using-declaration.)
class TDatenFkt {
public:
    TDatenFkt() = default;
    TDatenFkt(const TDatenFkt&) = delete;
    TDatenFkt& operator=(const TDatenFkt&) = delete;
    virtual ~TDatenFkt();

    // Changes the record aref.
    virtual bool Aendern(std::int32_t aref, zv::vcl::TComponent* aowner);
    // Makes a new record and answers its reference in aref.
    virtual bool Neu(std::int32_t& aref, zv::vcl::TComponent* aowner);
    // Deletes the records whose references TS holds as decimal texts.
    virtual bool Loeschen(const std::vector<std::string>& TS);
    virtual bool Open();
    virtual void Close();
    // With the list hooks: VorAendern gives the reference; without a list controller
    // there is no reference and nothing is changed (false).
    virtual bool Aendern(zv::vcl::TComponent* aowner, TDatenBrowCtrl* BrowCtrl);
    virtual bool Neu(zv::vcl::TComponent* aowner, TDatenBrowCtrl* BrowCtrl);
    // NachLoeschen runs also when VorLoeschen said no; false without a list controller.
    virtual bool Loeschen(TDatenBrowCtrl* BrowCtrl);
    // The extended search; nothing in the base.
    virtual void Suche(TDatenBrowCtrl* BrowCtrl);

    PFortschrittDatenListeForm OnFortschritt;
};

class TDatenListeCtrl {
public:
    // Offers new, change, delete, search and print; opens the record operations, which
    // the subclass hands in (not owned). Subclasses set caption, help, the table
    // object, the extra functions and the hint line afterwards.
    TDatenListeCtrl(zv::vcl::TComponent* AOwner, bool MitUebernahme, const std::string& Kuerzel, TDatenFkt* DatenFkt);
    TDatenListeCtrl(const TDatenListeCtrl&) = delete;
    TDatenListeCtrl& operator=(const TDatenListeCtrl&) = delete;
    // Frees list controller and table object and closes the record operations.
    virtual ~TDatenListeCtrl();

    // Makes BrowCtrl on the window's list; nothing in the base.
    virtual void ErstelleBrowCtrl();
    // Help context, buttons and menu items as offered.
    virtual void PostCreate();
    virtual void PostShow(bool result);
    virtual void Neu();
    virtual void Aendern();
    virtual void Suche();
    virtual void Loeschen();
    virtual void Drucken();
    // Keeps the current row's reference in UebernahmeRef; false when there is none.
    virtual bool Uebernahme();
    virtual bool ListeZusatzfunktion1();
    virtual bool ListeZusatzfunktion2();
    // Work started by the window's first timer tick, and undone when it closes.
    virtual void StartePreloads();
    virtual void EntfernePreloads();

    // Shows the window modally; true when it closed with OK (in pick mode: a record was
    // taken over, UebernahmeRef holds it). An error while the window is being built
    // reaches the caller and no window is left; one while it is shown ends it.
    bool Execute();
    // Opens the hint line's address.
    void LinkUnterSchalternClick();

    std::unique_ptr<TdbBase> browdbfeld;
    bool MitUebernahme = false;
    zv::vcl::TComponent* AOwner = nullptr;
    int HelpIndex = 0;
    std::string Caption;
    TDatenListeForm* DatenListeForm = nullptr;
    bool MitNeu = true, MitAendern = true, MitLoeschen = true, MitSuche = true, MitDruck = true;
    bool MitZusatzfunktion1 = false, MitZusatzfunktion2 = false;
    std::string Zusatzfunktion1caption, Zusatzfunktion2caption;
    std::string ListeKuerzel;
    TDatenFkt* DatenFkt = nullptr;
    std::unique_ptr<TDatenBrowCtrl> BrowCtrl;
    std::int32_t UebernahmeRef = 0;
    PFortschrittDatenListeForm OnFortschritt;
    bool InZusatzFunktion = false;
    std::string HinweisUnterSchaltern;
    std::string LinkUnterSchaltern;
};
