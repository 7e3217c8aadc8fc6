// Club and special-event calls that contest rules name but whose values only the
// organisers' published rules can give: calls that earn extra points, call multipliers
// and club stations. One table for the whole catalogue, keyed by contest kind and the
// purpose of the list within that kind. A list stays empty until the organisers' rules
// name its calls; no call is invented. An empty list, and an empty entry, never match.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct TClubCallListe {
    char typ;           // contest kind
    const char* zweck;  // what the list is for within the kind
    std::vector<std::string> calls;
};

// The calls of the list of kind typ for zweck; an empty list when none is known.
const std::vector<std::string>& ClubCalls(char typ, std::string_view zweck);
