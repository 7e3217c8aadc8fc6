// Club and special-station calls that the points rules or multiplier lists of some
// contest kinds compare with. The organisers' published rules name them; until they do,
// a list stays empty, and an empty list (or an empty entry) matches no call. Calls are
// compared as whole calls, exactly.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The calls of one kind for one purpose ("zweck" says what they are used for).
struct TClubCallListe {
    char typ;
    const char* zweck;
    std::vector<std::string> calls;
};

// The calls of kind typ for the purpose zweck; an empty list when nothing is known.
const std::vector<std::string>& ClubCalls(char typ, std::string_view zweck);
