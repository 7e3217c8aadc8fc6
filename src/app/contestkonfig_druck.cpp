// The print and export menu of the configuration dialog: the button saves the dialog,
// enables the printouts and files the contest offers and opens the menu over itself;
// each item runs one job of the print and export run.
#include "app/contestkonfig.h"

#include "base/messages.h"
#include "base/texttable.h"
#include "kit/button.h"
#include "output/jobrun.h"
#include "platform/vcl/menus.h"

using namespace zv::vcl;

namespace {

// One menu item as data. The member pointer names the dialog field that receives the created item,
// so one loop can fill all the fields and another can find them again.
struct TDruckPunkt {
    TMenuItem* TEingContestStd::*feld;
    const char* name;
    const char* caption;
    // A negative value marks a separator, which gets no click handler and is never switched.
    int drucken; // the element of Drucken that enables it; 0: always on
    enumDruckContest job;
};

// The order of the rows is the order in the menu. The caption "-" makes a separator line; the job
// in such a row is only a filler that is never run. The German captions are also the keys for the
// translation, so changing one here loses its translated text.
const TDruckPunkt kPunkte[] = {
    {&TEingContestStd::DruckCabrillo, "DruckCabrillo", "Cabrillo-Datei (empfohlen)", 9, eDruckContest_Cabrillo},
    {&TEingContestStd::DruckSTF, "DruckSTF", "STF-Datei (empfohlen)", 3, eDruckContest_STF},
    {&TEingContestStd::DruckEDI, "DruckEDI", "EDI-Datei (empfohlen)", 13, eDruckContest_EDI},
    {&TEingContestStd::N3, "N3", "-", -1, eDruckContest_PapierDeckblatt},
    {&TEingContestStd::ELogGesamtdatei1, "ELogGesamtdatei1", "E-Log Gesamtdatei", 0, eDruckContest_EGesamt},
    {&TEingContestStd::DruckELogDeckblatt, "DruckELogDeckblatt", "E-Log Deckblatt", 1, eDruckContest_ELogDeckblatt},
    {&TEingContestStd::DruckELogListe, "DruckELogListe", "E-Log QSO-Liste", 2, eDruckContest_EListe},
    {&TEingContestStd::DruckEBandliste, "DruckEBandliste", "E-Log Band-Liste", 10, eDruckContest_EBandliste},
    {&TEingContestStd::DruckEMultiliste, "DruckEMultiliste", "E-Log Multi-Checkliste", 12,
     eDruckContest_EMultiListe},
    {&TEingContestStd::N1, "N1", "-", -1, eDruckContest_PapierDeckblatt},
    {&TEingContestStd::DruckADIF, "DruckADIF", "ADIF- Exportdatei der QSO-Liste", 4, eDruckContest_ADIF},
    {&TEingContestStd::DruckCSV, "DruckCSV", "CSV- Exportdatei der QSO-Liste", 0, eDruckContest_CSV},
    {&TEingContestStd::N2, "N2", "-", -1, eDruckContest_PapierDeckblatt},
    {&TEingContestStd::DruckPapierDeckblatt, "DruckPapierDeckblatt", "Papierlog - Deckblatt", 5,
     eDruckContest_PapierDeckblatt},
    {&TEingContestStd::DruckPapierListe, "DruckPapierListe", "Papierlog - QSO-Liste", 6, eDruckContest_PapierListe},
    {&TEingContestStd::DruckPapierBandliste, "DruckPapierBandliste", "Papierlog - Band-Liste", 7,
     eDruckContest_PapierBandliste},
    {&TEingContestStd::DruckPapierMultiListe, "DruckPapierMultiListe", "Papierlog - Multi-Checkliste", 8,
     eDruckContest_PapierMultiListe},
};

} // namespace

// Creates every item of the table and stores it in its field. SchalteDruckMenue reads those fields
// unchecked, so this has to run first.
void TEingContestStd::EntwurfDruckMenue() {
    druckwagpopup = new TPopupMenu(this);
    druckwagpopup->SetName("druckwagpopup");
    for (const TDruckPunkt& p : kPunkte) {
        auto* item = new TMenuItem(this);
        item->SetName(p.name);
        item->SetCaption(p.caption);
        druckwagpopup->Items()->Add(item);
        this->*(p.feld) = item;
        if (p.drucken < 0) continue;
        // The handler runs long after this loop has ended, so it captures its own copy of the job.
        const enumDruckContest job = p.job;
        // ADIF is the one job with a notice before it, telling the user to check whether the
        // contest rules accept such files.
        if (job == eDruckContest_ADIF) {
            item->OnClick = [this](TComponent*) {
                ToMessages::zvWeiter(TextUebersetzen("Contest"), TextUebersetzen("Exportdatei"),
                                     TextUebersetzen("Achtung: Bitte die Ausschreibung beachten, ob ADIF-Dateien "
                                                     "erwünscht sind und akzeptiert werden."),
                                     false);
                DruckeContest(eDruckContest_ADIF);
            };
        } else {
            item->OnClick = [this, job](TComponent*) { DruckeContest(job); };
        }
    }
    // Cabrillo stays off until SchalteDruckMenue has looked at element 9 of Drucken.
    DruckCabrillo->Enabled = false;
}

// Can run before each opening of the menu, since it sets state and caption afresh every time. If
// element 3 of Drucken is not set, the STF item is disabled and reads "STF-Datei"; once it is set
// again, the loop restores the caption with "(empfohlen)".
void TEingContestStd::SchalteDruckMenue() {
    for (const TDruckPunkt& p : kPunkte) {
        // Leaves out the separators (-1) and the items that are always on (0), neither of which
        // has an element in Drucken.
        if (p.drucken <= 0) continue;
        TMenuItem* item = this->*(p.feld);
        item->Enabled = ContestRec.Drucken.test(static_cast<std::size_t>(p.drucken));
        item->SetCaption(TextUebersetzen(p.caption));
    }
    // Without the file the word "(empfohlen)" goes; the whole caption is looked up, so
    // the English reads "STF file".
    if (!DruckSTF->Enabled) DruckSTF->SetCaption(TextUebersetzen("STF-Datei"));
    // This must follow the loop, which sets both Enabled and the long caption; run earlier, the
    // short caption would be overwritten.
    if (!DruckEDI->Enabled) DruckEDI->SetCaption(TextUebersetzen("EDI-Datei"));
}

void TEingContestStd::btnDruckClick() {
    // The menu opens whatever the save answered.
    btnOKClick(TSpeicherAnlass::Druck);
    // Comes after the save because the save can refill ContestRec, and Drucken is read from there.
    // With the sender Druck, btnOKClick sets no modal result, so the dialog stays open under the
    // menu.
    SchalteDruckMenue();
    if (!MenueZeigen) return;
    // Popup takes screen coordinates, so the button's upper left corner is converted first.
    const TPoint p = btnDruck->ClientToScreen({0, 0});
    druckwagpopup->Popup(p.X, p.Y);
}

// Every item ends up here. The job gets the live record and the caller's two tables, so it prints
// what they hold at the moment of the click.
void TEingContestStd::DruckeContest(enumDruckContest job) {
    DruckeContestJob(job, ContestRec, dbContestKopf, dbContestKopfZus);
}
