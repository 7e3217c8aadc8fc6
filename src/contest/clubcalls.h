// Club and station calls that the rules of a contest name but that only its organisers
// can supply: one table for the whole catalogue, by contest kind and purpose. A list
// stays empty until the organisers' published rules name its calls; no call is
// invented here. An empty list (or an empty entry) never matches a call; calls are
// compared as whole calls, exactly.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct TClubCallListe {
    char typ;                       // contest kind
    const char* zweck;              // what the calls are for in the rules of the kind
    std::vector<std::string> calls; // the calls as the organisers write them
};

// The calls of kind typ for this purpose; an empty list when nothing is known.
const std::vector<std::string>& ClubCalls(char typ, std::string_view zweck);
