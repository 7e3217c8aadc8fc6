// The lines of the call-data file of the program's updates ("vo6callupd.csv"): one call
// per line, ";"-separated, Windows-1252. Field 1 the call, fields 2-15 the entry's data
// (name, DOK, locator, birth date, AGCW, DIG, -, MF, three former calls, e-mail or web,
// membership, QTH), field 16 the entry's change date. Every line is checked before the
// call-data table is touched; the merge then updates the entry of each call, or adds
// one, with the non-empty fields of its line.
#pragma once

#include <array>
#include <string>
#include <vector>

class TdbCall;
class TdbCallBase;

// One data line as it will be stored.
struct CallDatenZeile {
    std::string call;                // upper case, blanks removed
    std::array<std::string, 16> feld; // fields 2-15 (index = field number), treated; empty: not set
    std::string aendDatum;           // field 16, trimmed
};

enum class CallZeileArt { Daten, Ueberspringen, Fehler };

// Reads a line. Ueberspringen for an empty field 1, one holding "<", the list's marker
// and header lines; Fehler with the field and a German text for a call other than A-Z,
// 0-9 and "/", without a letter or a digit or longer than 14, a change date longer than
// 19 or with other than digits, "-", ":", "." and blanks, or a control character.
CallZeileArt CallZeileLesen(const std::string& zeile, CallDatenZeile& z, int& fehlerFeld, std::string& fehler);

// Sets the non-empty fields of z into the edit record and clears the entry's mark.
void CallZeileSetzen(const CallDatenZeile& z, TdbCallBase& db);

// Merges the lines into db (a call-data object) in one bulk phase: the entry of each
// call is updated, or added. False when a write failed; the phase is then rolled back.
bool CallDatenMischen(TdbCall& db, const std::vector<CallDatenZeile>& zeilen);
