/*
 * Sets a contest's rules record to its starting state and supplies values for filling it from the
 * settings, logbook header, clock and band table. The functions keep no state between calls.
 * ContestRecRahmen must run before other writes to a record, since it replaces the whole of it.
 */
#include "contest/contestrec.h"

#include "base/dates.h"
#include "base/strings.h"
#include "reference/bands.h"
#include "store/setups.h"

namespace {

// The settings keep their texts in fixed-capacity fields; read the text whichever of
// the two field forms the settings use.
template <class F>
std::string feldText(const F& f) {
    // Resolved at compile time, so a field type needs only one of the two accessors.
    if constexpr (requires { f.str(); })
        return f.str();
    else
        return f.get();
}

} // namespace

// Members outside 0..255 are dropped silently; duplicates set the same bit.
TMenge256 Menge(std::initializer_list<int> glieder) {
    TMenge256 m;
    for (int g : glieder)
        if (g >= 0 && g <= 255) m.set(static_cast<std::size_t>(g));
    return m;
}

TEigeneStation EigeneStationAusSetups() {
    const ToSetupEigDaten* e = Setups().getEigDaten();
    return TEigeneStation{feldText(e->EigLoc), e->Name_, feldText(e->VOrt)};
}

// Integer division drops part hours: a bias of 330 gives 5, -210 gives -3.
void ContestRecRahmen(TContestRec& r, int utcBiasMinuten) {
    r = TContestRec{};
    r.UTCVersatz = utcBiasMinuten / 60;
    r.DOKMultiNichtErlaubt.clear();
    r.Drucken = Menge({1, 2, 3, 4, 5, 6, 7});
    r.DruckEmpfohlen.reset();
    r.MultiProAbweichendMulti4 = 4;
}

std::string Jahrestext(const TContestKopf& kopf) {
    if (kopf.DatumVon <= 0) return ToDates::TodayString("yyyy");
    return ToDates::DateToDateString(kopf.DatumVon, "yyyy");
}

std::string ODXNull2(const TContestKopf& kopf) { return ToStrings::NullStr(kopf.ODX, 2); }
std::string ODXPad5(const TContestKopf& kopf) { return ToStrings::Str(kopf.ODX, 5); }
std::string ODXText(const TContestKopf& kopf) { return ToStrings::Str(kopf.ODX, 0); }

std::string HeuteISO() { return ToDates::TodayString(ToDates::DatumBildISO); }

// The table's blank answer becomes '\0', the record's mark for an empty band slot.
char BandCode(const std::string& bandname) {
    const char c = Baender().BandName2Code(bandname);
    return c == ' ' ? '\0' : c;
}

bool KopfCallDeutsch(const TContestKopf& kopf) { return CallDeutsch(kopf.Call.view()); }

// Case-sensitive: "DL1" passes, while "DI1", "DS1" and "dl1" fail.
bool CallDeutsch(std::string_view call) {
    if (call.size() <= 1 || call[0] != 'D') return false;
    const char z = call[1];
    return (z >= 'A' && z <= 'H') || (z >= 'J' && z <= 'R');
}
