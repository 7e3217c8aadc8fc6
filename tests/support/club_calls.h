// The organisers' club-call lists of a test: installed from a text of the resource file's
// form for the test's life, the program's own lists again afterwards.
#pragma once

#include "contest/clubcalls.h"

#include <string_view>

namespace zvtest {

class ClubCallsGeladen {
public:
    explicit ClubCallsGeladen(std::string_view text) : anzahl(InstalliereClubCalls(text)) {}
    ~ClubCallsGeladen() { InstalliereProgrammClubCalls(); }
    ClubCallsGeladen(const ClubCallsGeladen&) = delete;
    ClubCallsGeladen& operator=(const ClubCallsGeladen&) = delete;

    const int anzahl; // the calls taken
};

} // namespace zvtest
