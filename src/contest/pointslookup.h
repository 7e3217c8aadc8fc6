// The DXCC lookup inside the points rules. A rule that needs the entity of the worked
// call looks it up over the prefix tables its caller passed: the main list, the own
// entities and the special calls, any of them null. The prefix subsystem installs the
// opener that turns those tables into a lookup; where the caller passed no main list
// the opener creates one, and the lookup object owns it, so the table is freed when the
// rule drops the lookup. The choice dialog between several entities of one prefix is
// switched off around every lookup of a rule and switched back afterwards.
#pragma once

#include "contest/contestaccess.h"
#include "contest/prefixsuche.h"

#include <functional>
#include <memory>
#include <string>

// Opens a lookup over the caller's prefix tables (any may be null): the own and special
// tables are consulted first (temporary ones where null), then the main list (one created
// for the lookup's lifetime where null). Null when no lookup can be opened.
using TPrefixSucheOeffner = std::function<std::unique_ptr<TPrefixSuche>(
    TdbPrefix* dPrefix, TdbPrefix* dbPrefixEig, TdbPrefix* dbPrefixSpezial)>;

// Installs the opener the rules use (an empty one removes it) and answers the one
// installed before.
TPrefixSucheOeffner SetzePrefixSucheOeffner(TPrefixSucheOeffner oeffner);

// Sets the prefix-choice dialog switch (ToPrefix::GlobPrefixMenue) while it lives (off
// unless asked otherwise) and restores the value it found when it goes, however the
// scope is left.
class TPrefixMenueSchalter {
public:
    explicit TPrefixMenueSchalter(bool an = false);
    ~TPrefixMenueSchalter();
    TPrefixMenueSchalter(const TPrefixMenueSchalter&) = delete;
    TPrefixMenueSchalter& operator=(const TPrefixMenueSchalter&) = delete;

private:
    bool vorher_;
};

// The DXCC code of `call` on today's local date, looked up without the choice dialog
// over the given tables. Empty when the call does not resolve (not found, not valid
// today) or no lookup can be opened: what an earlier search left behind is never taken.
std::string DXCCHeute(const std::string& call, TdbPrefix* dPrefix, TdbPrefix* dbPrefixEig,
                      TdbPrefix* dbPrefixSpezial);
