// The choice of entity when one prefix stands for several DXCC entities (entries of the
// main list told apart by menu codes). DXCCAuswahl settles it from the DXCC code already
// in the QSO, silently when only one candidate is valid on the date or when no window
// may be shown, and otherwise by asking the user through the chooser seam (the window
// "Auswahl DXCC", installed by the program; tests install a scripted one). A choice the
// user made for a call of more than 3 characters is remembered as an own prefix, so the
// next lookup of that call finds it at once.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TdbPrefix;

// One candidate row of the choice (texts of at most 50 characters).
struct PrefArrayEl {
    std::int32_t Nr = 0; // row number from 1
    std::string dxcc, Country, waz, itu, Bemerk;
};

// What the choice window shows: the prefix, the QSO (call empty: the prefix alone is
// being settled), the date (day number) and the candidate rows, at most 30.
struct TDXCCAuswahlAnfrage {
    std::string pref, call, name, qth;
    std::int32_t datum = 0;
    std::vector<PrefArrayEl> zeilen;
};

// The chooser seam: shows the candidates modally and answers the row number (from 1) the
// user took, or 0 when the choice was cancelled. The window keeps its own position.
class TDXCCWaehler {
public:
    virtual ~TDXCCWaehler() = default;
    virtual int Waehle(const TDXCCAuswahlAnfrage& anfrage) = 0;
};

// The installed chooser (until one is installed, a chooser that reports every request as
// a seam nobody installed and answers it as cancelled); nullptr restores that default.
TDXCCWaehler& DXCCWaehler();
void InstalliereDXCCWaehler(TDXCCWaehler* w);
bool DXCCWaehlerInstalliert();

// The candidates of a prefix on a date, as the choice shows them: the entries from menu
// code "1" on, each resolved to the entity valid on the date; an entry not valid then is
// marked "  (deleted)" in its remark.
std::vector<PrefArrayEl> DXCCKandidaten(const std::string& pref, std::int32_t datum);

// Settles the entity of the entry dbPrefix stands on (an entry with a menu code). True
// when an entity was settled (dbPrefix then holds it); false when none was (dbPrefix is
// then cleared, or, when no window may be shown, positioned on the prefix's default
// entry). Datum: the lookup's date; AlleZaehlen: the lookup was given no date, so even
// entries not valid today are offered.
bool DXCCAuswahl(TdbPrefix& dbPrefix, const std::string& Call, const std::string& Name, const std::string& QTH,
                 const std::string& DXCC, std::int32_t Datum, bool AlleZaehlen);
