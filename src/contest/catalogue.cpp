#include "contest/catalogue.h"

#include <cassert>

namespace {

using TGruppe = std::span<const TKatalogEintrag> (*)();

// Every group of the catalogue, in catalogue order.
constexpr TGruppe kGruppen[] = {
    &KatalogDOK1,
    &KatalogDOK2,
    &KatalogMSSprint,
    &KatalogQSOParty,
    &KatalogDistrikt,
    &KatalogVFDBFieldday,
    &KatalogCWQRP,
    &KatalogClubAktivitaet,
    &KatalogKurzwelle,
    &KatalogDX,
};

struct TKatalogIndex {
    std::array<const TKatalogEintrag*, 256> eintrag{};
    std::array<bool, 256> art{};
};

std::size_t platz(char c) { return static_cast<unsigned char>(c); }

const TKatalogIndex& index() {
    static const TKatalogIndex idx = [] {
        TKatalogIndex i;
        for (char c : kContestArten) i.art[platz(c)] = true;
        for (TGruppe g : kGruppen)
            for (const TKatalogEintrag& e : g()) {
                // A group names only kinds of the catalogue, each once, with its block
                // and its points rule.
                assert(i.art[platz(e.typ)] && i.eintrag[platz(e.typ)] == nullptr);
                assert(e.block != nullptr && e.punkte != nullptr);
                i.eintrag[platz(e.typ)] = &e;
            }
        // Every kind of the catalogue has its entry.
        for (char c : kContestArten) assert(i.eintrag[platz(c)] != nullptr);
        return i;
    }();
    return idx;
}

} // namespace

bool IstContestArt(char c) { return index().art[platz(c)]; }

const TKatalogEintrag* KatalogEintrag(char typ) { return index().eintrag[platz(typ)]; }
