/*
 * Looks up the DXCC code of a call through a replaceable opener function held in one shared
 * static. DXCCHeute switches the choice dialog off, asks the opener for a lookup and searches with
 * today's date; a failure at either step gives an empty text. SetzePrefixSucheOeffner must have
 * run before, or every lookup stays empty.
 */
#include "contest/pointslookup.h"

#include "base/dates.h"
#include "reference/callsign.h"

#include <utility>

namespace {

TPrefixSucheOeffner& installierterOeffner() {
    static TPrefixSucheOeffner oeffner;
    return oeffner;
}

} // namespace

TPrefixSucheOeffner SetzePrefixSucheOeffner(TPrefixSucheOeffner oeffner) {
    return std::exchange(installierterOeffner(), std::move(oeffner));
}

// Saves the old value before the body overwrites it, so nested guards restore correctly in reverse
// order.
TPrefixMenueSchalter::TPrefixMenueSchalter(bool an) : vorher_(Prefixe().GlobPrefixMenue) {
    Prefixe().GlobPrefixMenue = an;
}

TPrefixMenueSchalter::~TPrefixMenueSchalter() { Prefixe().GlobPrefixMenue = vorher_; }

std::string DXCCHeute(const std::string& call, TdbPrefix* dPrefix, TdbPrefix* dbPrefixEig,
                      TdbPrefix* dbPrefixSpezial) {
    const TPrefixMenueSchalter menueAus;
    const TPrefixSucheOeffner& oeffner = installierterOeffner();
    if (!oeffner) return {};
    // Declared after the guard: a table the opener created is freed before the flag
    // is restored, on every way out.
    const std::unique_ptr<TPrefixSuche> suche = oeffner(dPrefix, dbPrefixEig, dbPrefixSpezial);
    if (!suche) return {};
    TPrefix eintrag{};
    if (!suche->FindePrefix(call, ToDates::Today(), eintrag)) return {};
    return eintrag.DXCC.str();
}
