/*
 * Connects the settings code to the reference data by forwarding its calls to the shared objects
 * behind Prefixe() and Modi(). The adapter keeps no state of its own, so the getters return what
 * those objects hold at that moment, including changes made elsewhere. Only FindePrefix does more
 * than forward, as it opens the main prefix table for a lookup.
 */
#include "reference/setup_reference_adapter.h"

#include "reference/callsign.h"
#include "reference/modes.h"
#include "reference/prefixtable.h"

void SetupReferenzAdapter::setCallSuffix(int i, const TCallSuffix& cs) { Prefixe().setCallSuffix(i, cs); }
TCallSuffix SetupReferenzAdapter::getCallSuffix(int i) const { return Prefixe().getCallSuffix(i); }

void SetupReferenzAdapter::ClearModiZus() { Modi().ClearModiZus(); }
void SetupReferenzAdapter::AddModiZus(const std::string& s, int i) { Modi().AddModiZus(s, i); }
std::string SetupReferenzAdapter::GetModiZus(int i) const { return Modi().GetModiZus(i); }

void SetupReferenzAdapter::ClearEinzelModi() { Modi().ClearEinzelModi(); }
void SetupReferenzAdapter::AddEinzelModi(const std::string& s) { Modi().AddEinzelModi(s); }
int SetupReferenzAdapter::AnzEinzelModi() const { return Modi().AnzEinzelModi(); }
std::string SetupReferenzAdapter::GetEinzelModi(int i) const { return Modi().GetEinzelModi(i); }

void SetupReferenzAdapter::setModeRTTY(const std::string& s) { Modi().setModeRTTY(s); }
void SetupReferenzAdapter::setModeAMTOR(const std::string& s) { Modi().setModeAMTOR(s); }
void SetupReferenzAdapter::setModePactor(const std::string& s) { Modi().setModePactor(s); }
void SetupReferenzAdapter::setModeFAX(const std::string& s) { Modi().setModeFAX(s); }
void SetupReferenzAdapter::setModeSSTV(const std::string& s) { Modi().setModeSSTV(s); }
void SetupReferenzAdapter::setModeATV(const std::string& s) { Modi().setModeATV(s); }
std::string SetupReferenzAdapter::getModeRTTY() const { return Modi().getModeRTTY(); }
std::string SetupReferenzAdapter::getModeAMTOR() const { return Modi().getModeAMTOR(); }
std::string SetupReferenzAdapter::getModePactor() const { return Modi().getModePactor(); }
std::string SetupReferenzAdapter::getModeFAX() const { return Modi().getModeFAX(); }
std::string SetupReferenzAdapter::getModeSSTV() const { return Modi().getModeSSTV(); }
std::string SetupReferenzAdapter::getModeATV() const { return Modi().getModeATV(); }

bool SetupReferenzAdapter::GlobPrefixMenue() const { return Prefixe().GlobPrefixMenue; }
// Writes the shared flag directly, so the change affects all code that reads it through Prefixe(),
// not just the settings.
void SetupReferenzAdapter::setGlobPrefixMenue(bool an) { Prefixe().GlobPrefixMenue = an; }

// Returns 0 when the call was found. Only then is dxcc written; otherwise it keeps the caller's
// value, so the result must be checked first.
std::uint8_t SetupReferenzAdapter::FindePrefix(const std::string& call, std::int32_t datum, std::string& dxcc) {
    // The table object lives for this one call, so each lookup pays for an opening.
    TdbPrefix db(ePrefix, eTreiberSQLite);
    // The lookup requires this variable, but its value is not passed on to the caller.
    bool menue = false;
    const std::uint8_t ergebnis = db.FindePrefix(call, datum, nullptr, menue, nullptr, nullptr, true);
    if (ergebnis == 0) dxcc = db.GetRecPrefix().DXCC.str();
    return ergebnis;
}
