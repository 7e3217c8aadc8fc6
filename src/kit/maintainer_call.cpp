/*
 * Checks the trimmed global callsign against two fixed calls; case counts.
 */
#include "kit/maintainer_call.h"

#include "base/strings.h"
#include "store/setups.h"

bool IstWartungsCall() {
    const std::string c = ToStrings::trim(Setups().GetGlobCall(false, false));
    return !c.empty() && (c == "ZZ9QXT" || c == "QX7VRB");
}
