// Small helpers the catalogue groups share: filling the lists of a rules record from
// their first slot (modes, bands by name, categories, time windows, DOK and call lists),
// the titles every block sets, and the pieces of a received exchange text that points
// rules read. They keep each block a plain list of the values its contest sets.
#pragma once

#include "contest/contestrec.h"

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace regelhilfe {

// Help context shared by the catalogue kinds.
inline constexpr std::int32_t kHilfeindex = 500010401;

// Druckcaption, imgtitelcaption, Progname, copyrightcaption (Progname followed by the
// notice of rights) and the help context.
void Titel(TContestRec& r, std::string druckcaption, std::string imgtitel, std::string progname);

// ModeArray emptied, then filled from slot 1 in the order given.
void Modi(TContestRec& r, std::initializer_list<const char*> modi);
// BandArray emptied, then filled from slot 1 with the codes of the named bands.
void Baender(TContestRec& r, std::initializer_list<const char*> bandnamen);
// Kategorien emptied, then filled from row 1.
void Kategorien(TContestRec& r, std::initializer_list<TKategorie> zeilen);
// One time window: start date, times and its bands from the first slot (Datumbis stays empty).
TBandBisZeit Zeitfenster(std::string datumvon, std::string zeitvon, std::string zeitbis,
                         std::initializer_list<const char*> bandnamen);
// A DOK list emptied, then filled from slot 1.
void DOKListe(TDOKArray& liste, std::initializer_list<const char*> doks);
// A call list emptied, then filled from slot 1 with at most its 100 slots.
void CallListe(TDOKArray& liste, const std::vector<std::string>& calls);

// The first n characters of s (all of s when shorter).
std::string Anfang(std::string_view s, std::size_t n);
// The own member number (header ODX) as plain decimal text when it is greater than 0,
// else the given text.
std::string Mitgliedsnummer(const TContestKopf& kopf, std::string_view sonst);
// Whether call is one of the non-empty calls of the list (whole calls, as stored); an
// empty call matches nothing.
bool CallInListe(const std::vector<std::string>& liste, std::string_view call);

// The four parts of an exchange text: the report (first three characters), the second
// field (from the fourth character up to the first "/" after it), the third field
// (between that "/" and the next) and the fourth (after that one). Parts not present
// are empty.
struct TRSTTeile {
    std::string s1, s2, s3, s4;
};
TRSTTeile ZerlegeRSTTeile(std::string_view s);

} // namespace regelhilfe
