// Club and station calls that the rules of a contest name but that only its organisers
// can supply, by contest kind and purpose. They are kept in the program's resource file
// "clubcalls.txt" (one line per kind, purpose and call), so they can be kept up to date
// without touching the rules; a list stays empty until the organisers' published rules
// name its calls. An empty list never matches a call; calls are compared as whole calls,
// exactly.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The calls of kind typ for this purpose; an empty list when nothing is known.
const std::vector<std::string>& ClubCalls(char typ, std::string_view zweck);

// Whether the call multipliers of kind typ are the organisers' club calls of this table
// (kinds 'R', 'D', '!', 'h' and 'k'): while that list is empty no call counts as a call
// multiplier of the kind.
bool CallMultiAusClubCalls(char typ);

// Replaces the lists with those of a text in the resource file's form (lines
// "kind;purpose;call", Windows-1252; "#" lines and empty lines passed over, faulty lines
// as LadeClubCallDatei tells them). Answers the number of calls taken.
int InstalliereClubCalls(std::string_view text);
// Back to the lists of the program's resource file.
void InstalliereProgrammClubCalls();

// What reading a call-list file gave.
struct TClubCallDatei {
    bool gelesen = false;           // the file was there and read
    std::vector<int> fehlerZeilen;  // the numbers of the lines passed over
};
// The lists of a file of the resource file's form in place of the program's own, when
// the file is there. A line is passed over, by its number, unless it reads
// "kind;purpose;call" with a kind and purpose that a rule of the kind reads (the purpose
// written as the rule names it, see the resource file) and a call of 1 to 12 letters,
// digits and "/" (lower case taken as upper case); a line repeating a call of its list
// and the lines beyond the places the rule has for its list are passed over too. A
// missing or unreadable file leaves the lists as they are.
TClubCallDatei LadeClubCallDatei(const std::string& pfad);
