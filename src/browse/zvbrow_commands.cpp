// The browse list's host hooks with their built-in fallbacks, the delete flow, the key
// commands and the routing of keys, double clicks, close buttons and drags from the
// list's own controls.
#include "browse/zvbrow.h"

#include "base/messages.h"
#include "base/strings.h"
#include "base/texttable.h"
#include "platform/vcl/dragdrop.h"
#include "store/treiber.h"

using namespace zv::vcl;

// Turns keystrokes and mouse events on the list into commands or actions and lets the host replace
// built-in behaviour through hooks. Grid, sort list and search field pass their keys to KeyDown;
// the mapping here turns a key with its modifiers into a command number, 0 meaning none. Hook
// wrappers ask for the host's handler first and use a fallback without one. iAktueller is the
// common gate: deletion and double click go ahead only with a current record. Drags begin in
// ZiehenBeimDruck, while ZiehenAnmelden must have set the handlers on the grids that accept and
// finish them.
void BrowKeyToCommand(std::uint16_t& command, TShiftState shift, std::uint16_t key) {
    command = 0;
    const int mods = (shift.shift ? 1 : 0) + (shift.ctrl ? 1 : 0) + (shift.alt ? 1 : 0);
    if (mods == 0) {
        switch (key) {
        case 9: command = 179; return;
        case 13: command = 3; return;
        case 27: command = 4; return;
        case 33: command = 14; return;
        case 34: command = 15; return;
        case 38: command = 12; return;
        case 40: command = 13; return;
        case 45: command = 187; return;
        case 46: command = 188; return;
        case 107: command = 197; return;
        case 109: command = 198; return;
        default: break;
        }
        // Keys 113 to 121 are F2 to F10 and run on from 150: F5 is 116 and gives 150 + 116 - 113 =
        // 153.
        if (key >= 113 && key <= 121) command = static_cast<std::uint16_t>(150 + key - 113);
        // Letters: A 1001 up to Z 1025 along the alphabet, C, J, X and Y without command.
        else if (key >= 'A' && key <= 'Z' && key != 'C' && key != 'J' && key != 'X' && key != 'Y') {
            static const std::uint16_t buchstabe[26] = {1001, 1002, 0,    1003, 1004, 1005, 1006, 1007, 1008,
                                                        0,    1010, 1011, 1012, 1013, 1014, 1015, 1016, 1017,
                                                        1018, 1019, 1020, 1021, 1022, 0,    0,    1025};
            command = buchstabe[key - 'A'];
        }
        return;
    }
    // Two modifiers together, or Alt alone, leave the command at 0. AltGr arrives as Ctrl plus Alt
    // on Windows and so ends here too.
    if (mods > 1 || shift.alt) return;
    if (shift.shift) {
        if (key == 112) command = 141;
        else if (key == 115) command = 140;
        return;
    }
    // Ctrl alone.
    if (key >= 112 && key <= 121) {
        // F1 is included here, unlike without Ctrl: 112 gives 169 and 121 gives 178.
        command = static_cast<std::uint16_t>(169 + key - 112);
        return;
    }
    switch (key) {
    case 'A': command = 183; break;
    case 'B': command = 182; break;
    case 'D': command = 184; break;
    case 'E': command = 149; break;
    case 'F': command = 189; break;
    case 'G': command = 145; break;
    case 'H': command = 143; break;
    case 'I': command = 180; break;
    case 'K': command = 193; break;
    case 'L': command = 181; break;
    case 'M': command = 191; break;
    case 'N': command = 146; break;
    case 'O': command = 147; break;
    case 'P': command = 194; break;
    case 'Q': command = 199; break;
    case 'R': command = 190; break;
    case 'S': command = 195; break;
    case 'T': command = 148; break;
    case 'U': command = 196; break;
    case 'V': command = 142; break;
    case 'W': command = 192; break;
    case 'Z': command = 185; break;
    default: break;
    }
}

// ---- Host hooks ------------------------------------------------------------------------------------

bool TzvBrow::ProcessPostCommand() { return PBrowser && OnProcessPostCommand ? OnProcessPostCommand() : false; }

std::string TzvBrow::Loesch_Feld() { return OnLoesch_Feld ? OnLoesch_Feld() : TextUebersetzen("Datensatz"); }

// A host handler replaces the driver's delete completely and its result is passed on. Without
// browser or driver the result is false.
bool TzvBrow::Datensatz_Loeschen() {
    if (OnDatensatz_Loeschen) return OnDatensatz_Loeschen();
    if (!PBrowser || !PBrowser->UsedDriver) return false;
    return PBrowser->UsedDriver->trLoesche(true, PBrowser->KeyNr);
}

void TzvBrow::AddSelectRow_Current(int mode) {
    if (EditorModus()) return;
    // The host's hook goes first whatever internselect says; the list's own marking is used only
    // for eInternSelectIntern.
    if (OnAddSelectRow) OnAddSelectRow(mode);
    else if (internselect == eInternSelectIntern) Browinternselect->AddSelectRow_Current(mode);
}

bool TzvBrow::GetSelectRow() { return OnGetSelectRow ? OnGetSelectRow() : Browinternselect->GetSelectRow(); }

bool TzvBrow::FindeSelectRow(std::int32_t Ref) {
    // The hook answers 0 for a row it has found, so its result is turned round into the bool.
    if (OnFindeSelectRow) return OnFindeSelectRow(Ref) == 0;
    return Browinternselect->istmarkiert_FindRef(Ref);
}

TKeyStr TzvBrow::SuchFeld2KeyStr() {
    if (OnSuchFeld2KeyStr) return OnSuchFeld2KeyStr();
    if (!SuchFeld) return TKeyStr{};
    // The typed text is upper-cased before it becomes a key, so the case used in the search field
    // makes no difference.
    return ToStrings::Str2KeyStr(ToStrings::AnsiUpperCase(SuchFeld->Text()));
}

std::string TzvBrow::brFS(const std::string& s, std::uint8_t) { return ToStrings::trim(s); }

bool TzvBrow::iAktueller() {
    if (!PBrowser || !PBrowser->UsedDriver || !lwFInitDone) return false;
    // An SQLite driver is not asked for its record count; with another driver a count of 0 ends
    // here before a row is fetched.
    if (BrowTreiberTyp != eTreiberSQLite && PBrowser->UsedDriver->trUsedRecs() <= 0) return false;
    // GetCurrentRec reports success as 0.
    return GetCurrentRec() == 0;
}

// ---- Deletion ------------------------------------------------------------------------------------------

void TzvBrow::iLoeschen_Datensatz() {
    // The order matters: Before_Loesch is not asked when there is no current record.
    if (!iAktueller() || !Before_Loesch()) return;
    // With a host handler neither the question nor the refresh below takes place; both are left to
    // the handler.
    if (OnDatensatz_Loeschen) {
        OnDatensatz_Loeschen();
        return;
    }
    // The record asked about: the list's own timers may move the table while the
    // question is open, and the delete must hit the row the user saw.
    const std::int32_t ref = GetCurrentDatRef();
    const std::string frage = TextUebersetzen("Löschen") + " \"" + Loesch_Feld() + "\"";
    if (!ToMessages::zvJaNeinFrage("", TextUebersetzen("Sicherheitsabfrage"), frage, true)) return;
    // Tested again although iAktueller did so above, because the binding may have changed while
    // the question was open.
    if (!PBrowser || !PBrowser->UsedDriver) return;
    TdbTreiber* h = PBrowser->UsedDriver;
    // Puts the driver back on the noted record; if it can no longer be found, nothing is deleted.
    if (ref <= 0 || !h->trFindByRef(ref)) return;
    if (!Datensatz_Loeschen()) return;
    // The driver's work record after the delete decides where the list goes: a reference above 0
    // becomes the new current row, found by key and reference; otherwise the list is only redrawn.
    const std::int32_t neu = h->trGetWorkRefNr();
    if (neu > 0) {
        const std::string key = h->trBuildkeywithnumber(static_cast<std::uint8_t>(PBrowser->KeyNr));
        SetAndUpdateBrowserEx(key, neu, eBrowRefExakt, true);
    }
    UpdateBrowserScreen();
    Repaint();
}

// ---- Keys, clicks, close and drag ---------------------------------------------------------------------

void TzvBrow::BrowGridOnKeyDown(TComponent*, std::uint16_t& Key, TShiftState Shift) { KeyDown(Key, Shift); }

void TzvBrow::SortListKeyDown(TComponent*, std::uint16_t& Key, TShiftState Shift) { KeyDown(Key, Shift); }

void TzvBrow::SuchfeldKeyDown(TComponent*, std::uint16_t& Key, TShiftState Shift) {
    const bool ohne = !Shift.shift && !Shift.ctrl && !Shift.alt;
    // Delete, digits, letters and the keypad codes stay with the edit field.
    if (ohne && (Key == 46 || (Key >= 48 && Key <= 57) || (Key >= 65 && Key <= 90) || (Key >= 97 && Key <= 122)))
        return;
    KeyDown(Key, Shift);
}

void TzvBrow::BrowGridOnDoubleClick(TComponent*) {
    // A double click without a current record, as in an empty list, does not reach the host.
    if (OnBrowDoppelKlick && iAktueller()) OnBrowDoppelKlick();
}

void TzvBrow::ClosebuttonClick(TComponent* Sender) {
    if (OnBrowCloseBtnKlick) OnBrowCloseBtnKlick(Sender);
}

void TzvBrow::BrowGridDragOver(TComponent*, TComponent* Source, int, int, bool& Accept) {
    // Only a drag that started in this list's grid in use is accepted.
    Accept = Source != nullptr && Source == getBrowGrid();
}

void TzvBrow::BrowGridEndDrag(TComponent*, TComponent*, int, int) { Browinternselect->LoescheImg(); }

void TzvBrow::ZiehenAnmelden() {
    // Both grids, whichever is in use now: a later layout change may bring the other
    // into use without binding the list again.
    std::vector<TControl*> grids;
    if (BrowStringGridCtrl) grids.push_back(BrowStringGridCtrl->BrowGridIsam);
    if (BrowDBGridCtrl) grids.push_back(BrowDBGridCtrl->BrowGridDB);
    for (TControl* g : grids) {
        if (!g) continue;
        TDragEvents& ev = DragEvents(g);
        // The handlers hold the bare list pointer, so the list must outlive them. They are
        // assigned, not added, so a repeated call replaces them.
        ev.OnDragOver = [this](TComponent* s, TComponent* q, int x, int y, TDragState, bool& a) {
            BrowGridDragOver(s, q, x, y, a);
        };
        ev.OnEndDrag = [this](TComponent* s, TComponent* z, int x, int y) { BrowGridEndDrag(s, z, x, y); };
    }
}

void TzvBrow::ZiehenBeimDruck(bool aufMarkierterZeile, TMouseButton Button, TShiftState Shift) {
    if (OhneDrag || EditorModus() || Button == TMouseButton::mbRight || Shift.shift) return;
    if (aufMarkierterZeile) {
        // Not immediate: the drag begins once the mouse has moved 5 pixels, so a plain click on a
        // marked row stays a click.
        if (TWinControl* g = getBrowGrid()) zv::vcl::BeginDrag(g, false, 5);
        return;
    }
    if (Browinternselect && Browinternselect->Band()) return;
    // The list itself is the source here, not its grid, so BrowGridDragOver does not accept this
    // drag.
    zv::vcl::BeginDrag(this, false);
}

void TzvBrow::CloseBrow(TComponent*, bool& CanClose) {
    CanClose = true;
    if (CloseFrage) {
        const std::string frage =
            TextUebersetzen("Modul") + " \"" + Caption() + "\" " + TextUebersetzen("beenden");
        CanClose = ToMessages::zvJaNeinFrage("", "", frage, true);
    }
    // The question is asked once per request: whatever the answer, CloseFrage has to be set again
    // before another close asks.
    CloseFrage = false;
}
