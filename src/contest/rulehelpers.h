// The helpers every group of the contest catalogue uses to fill a rules record and to
// score a QSO: titles, dates and time windows, categories, modes and bands, DOK, district
// and call lists, exchange fields, Cabrillo values, the own station's data, and the small
// tests and splits the points rules share. They keep each block a plain list of the
// values its contest sets, in the order of its rules. Where two contests differ in a
// detail, the helper takes it as a parameter or there are two helpers with two names.
#pragma once

#include "contest/catalogue.h"
#include "contest/contestaccess.h"
#include "contest/contestrec.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace regelhilfe {

// ---- titles, dates, time windows and categories ----------------------------------------

// Help context of the catalogue kinds (a kind with another one sets it after Titel).
inline constexpr std::int32_t kHilfeindex = 500010401;

// Druckcaption, imgtitelcaption, Progname, the help context, and copyrightcaption:
// Progname followed by the maker's notice of rights of the year rechteJahr
// ("Copyright © 2012" for "2012").
void Titel(TContestRec& r, std::string druckcaption, std::string imgtitel, std::string progname,
           std::string_view rechteJahr);

// Start and end date ("dd.mm.yyyy") and start and end time of the edition; the second
// form also sets whether the contest offers the band choice by time window.
void Termin(TContestRec& r, std::string datumVon, std::string datumBis, std::string zeitvon, std::string zeitbis);
void Termin(TContestRec& r, std::string datumVon, std::string datumBis, std::string zeitvon, std::string zeitbis,
            bool zeitBandAuto);

// One time window: start date, times and its bands by name from the first slot
// (Datumbis stays empty).
TBandBisZeit Zeitfenster(std::string datumvon, std::string zeitvon, std::string zeitbis,
                         std::initializer_list<const char*> bandnamen);
// The time windows emptied, then filled from row 1.
void Zeitfenster(TContestRec& r, std::initializer_list<TBandBisZeit> zeilen);

// All 20 category rows emptied, then filled from row 1 ({s, BandBisZeitRef, sdatei}).
void Kategorien(TContestRec& r, std::initializer_list<TKategorie> zeilen);

// ---- modes, bands and lists -------------------------------------------------------------

// ModeArray emptied, then filled from slot 1 in the order given.
void Modi(TContestRec& r, std::initializer_list<const char*> modi);
// BandArray emptied, then filled from slot 1 with the codes of the named bands (a name
// the band table lacks gives 0).
void Baender(TContestRec& r, std::initializer_list<const char*> bandnamen);

// A DOK list emptied, then filled from slot 1; an empty text leaves its slot empty.
void DOKListe(TDOKArray& liste, std::initializer_list<const char*> doks);
void DOKListe(TDOKArray& liste, std::span<const char* const> doks);
// A district list emptied, then filled with one letter a slot from slot 1.
void Distrikte(TDistriktArray& liste, std::string_view buchstaben);
// A call list emptied, then filled from slot 1 with at most plaetze calls.
void CallListe(TDOKArray& liste, const std::vector<std::string>& calls, std::size_t plaetze = TDOKArray::size());
// The multiplier lists become copies of the points lists (all slots): DOKPunkteArray
// into DOKMultiErlaubtArray, DistriktPunkteArray into DistriktMultiErlaubtArray.
void MultiListenGleichPunkteListen(TContestRec& r);

// ---- exchange fields ----------------------------------------------------------------------

// Received and sent field 2, 3 or 4 of one value kind.
inline void Feld2(TContestRec& r, std::int32_t art) { r.ZweitRSTr = r.ZweitRSTs = art; }
inline void Feld3(TContestRec& r, std::int32_t art) { r.DrittRSTr = r.DrittRSTs = art; }
inline void Feld4(TContestRec& r, std::int32_t art) { r.ViertRSTr = r.ViertRSTs = art; }
// Field 2 is the DOK, received and sent, with the caption "DOK" and the header's own DOK
// as the sent default.
void DOKAustausch(TContestRec& r, const TContestKopf& kopf);

// ---- Cabrillo values ---------------------------------------------------------------------

// A single operator without assistance, with the power class given ("HIGH", "LOW", ...).
void CabrilloEinzel(TContestRec& r, std::string power);
// The Cabrillo band of a single-band category: the Cabrillo name of BandArray[1] ("-"
// when the slot holds no band).
void CabrilloEinBand(TContestRec& r);
// The hints for filling in the Cabrillo header by hand: the operators ("Operator
// eintragen", translated), and for multi-operator entries the operators, a line break
// and the transmitter class ("CATEGORY-TRANSMITTER festlegen", translated, and
// "(ONE,TWO,UNLIMITED)").
std::string CabrilloHinweisOperator();
std::string CabrilloHinweisMultiOp();

// ---- the own station --------------------------------------------------------------------

// The own name up to its first blank (the whole name when it has none; empty when it
// starts with a blank).
std::string Vorname(std::string_view name);
// The first n characters of s (all of s when shorter).
std::string Anfang(std::string_view s, std::size_t n);
// The own member number (header ODX) as plain decimal text when it is greater than 0,
// else the given text.
std::string Mitgliedsnummer(const TContestKopf& kopf, std::string_view sonst);
// The own call of the settings, trimmed; with dateiname in the form a file name takes.
std::string EigenerCall(bool dateiname);
// The own locator of the settings.
std::string_view EigenerLocator();
// Whether the own station of the header counts as German: never without an own call;
// a German call (KopfCallDeutsch), or else a district DOK.
bool DLTeilnehmer(const TContestKopf& kopf);

// ---- small tests and splits of the points rules ------------------------------------------

// Band codes the points rules compare a QSO's band with (the band table's fixed codes).
inline constexpr char kBand2m = 'k';
inline constexpr char kBand70cm = 'l';

// The header's Teilnahmeart (the chosen category row, 0 = none).
std::uint8_t Teilnahmeart(const TPunkteKontext& k);

inline bool IstZiffer(char c) { return c >= '0' && c <= '9'; }
// Whether s is one of the texts of the list.
template <std::size_t N>
bool EinsVon(std::string_view s, const std::array<std::string_view, N>& liste) {
    return std::find(liste.begin(), liste.end(), s) != liste.end();
}
// The DOKs that never count as DOKs.
inline constexpr std::array<std::string_view, 3> kGesperrteDOKs = {"M26", "M29", "M36"};
// The contest kind of the header a header table stands on.
inline char ContestTyp(const TContestKopfZugriff& kopf) { return kopf.getRecKopf().typ; }
// Whether multiplier kind or option bit `bit` is set in the contest's MultiSet.
inline bool MultiSetHat(const TContestRec& r, int bit) { return r.MultiSet.test(static_cast<std::size_t>(bit)); }
// No band: the code of none ('\0' or ' ').
inline bool IstKeinBand(char c) { return c == '\0' || c == ' '; }
// A band-change marker row of a QSO log (ZuBand holds the band it switches to).
inline bool IstBandwechsel(const TContLog& q) { return !IstKeinBand(q.ZuBand); }
// The same test as an SQL condition on a QSO table's stored record (column Rec).
std::string BandwechselSQL();
// A QSO stored without a band (as an older save could leave it): it counts nowhere
// (panel, recounts, files) until the correction list gives it one.
inline bool IstOhneBand(const TContLog& q) { return IstKeinBand(static_cast<char>(q.Bandcode)); }
// Whether band code c is one of the contest's bands (no code, '\0' or ' ', is none).
bool IstContestBand(const TContestRec& rec, char c);
// A QSO the contest does not count: stored without a band or on a band the contest does
// not have (by an import without the band check, another program or an older version). It
// is kept and listed in the log, but scores no points, claims no multiplier and counts in
// no total (panel, recount, header tallies, cover sheet, the totals of the files), until
// the QSO correction list gives it a band of the contest. The whole-log files write it
// with 0 points; band sections and the band log leave it out.
// A contest record that names no band (as the rules' own tests build them) restricts no
// band.
bool HatBaender(const TContestRec& rec);
inline bool AufKeinemContestBand(const TContestRec& rec, char band) {
    return IstKeinBand(band) || (HatBaender(rec) && !IstContestBand(rec, band));
}
inline bool AufKeinemContestBand(const TContestRec& rec, const TContLog& q) {
    return AufKeinemContestBand(rec, static_cast<char>(q.Bandcode));
}
// Whether a mode of a contest's mode list is the contest's digital mode: "DIGITAL" in
// any spelling ("Digital").
bool IstDigitalModus(std::string_view mode);
// Whether a QSO's stored mode is the contest's digital mode without a name of its own:
// "DIGI", the mode a digital category starts in, or "DIGITAL" as far as the stored six
// characters hold it ("Digita", as an earlier version stored it), in any spelling.
bool IstGespeicherterDigitalModus(std::string_view gespeichert);
// Whether the contest's mode list holds its digital mode.
bool HatDigitalModus(const TContestRec& rec);
// The mode a QSO in the contest's digital mode is stored with: the contest's own name
// of it cut to the stored 6 characters, else "DIGI".
std::string DigitalStartModus(const TContestRec& rec);
// Whether the contest names any mode (a category may leave the list empty).
bool HatModi(const TContestRec& rec);
// Whether mode (a stored mode, at most six characters) is one of the contest's modes: an
// entry of ModeArray as far as a stored mode holds it, or any mode but CW, SSB and FM
// where the contest has the digital mode ("DIGITAL" in any case). No mode is none.
bool IstContestModus(const TContestRec& rec, std::string_view mode);
// A DOK of a district: exactly three characters, a letter A..Z and two digits.
bool IstDistriktDOK(std::string_view dok);

// Whether call is one of the non-empty calls of the list (whole calls, as stored); an
// empty call matches nothing.
bool CallInListe(const std::vector<std::string>& liste, std::string_view call);
// The QSO's DOK is a points DOK, or else a DOK of a points district.
bool IstPunkteDOKOderDistrikt(const TPunkteKontext& k);

// The four parts of an exchange text: the report (first three characters), the second
// field (from the fourth character up to the first "/" after it), the third field
// (between that "/" and the next) and the fourth (after that one). Parts not present
// are empty.
struct TRSTTeile {
    std::string s1, s2, s3, s4;
};
TRSTTeile ZerlegeRST(std::string_view s);

// The exchange behind its report (from the fourth character on) without the blanks
// around it: what the rules that read "the characters behind the report" read. A QSO
// typed or imported stores its parts trimmed; a record stored with a blank before a part
// (by an earlier version, or another program) reads the same.
std::string NachRapport(std::string_view rst);

// The ring of locator squares between two locators of at least four characters: from
// the first four characters (field and square) of each, taken as character codes
// without case folding, the larger of the east-west and north-south square differences
// plus one. The same square is ring 1, a neighbouring square ring 2; characters 5 and 6
// do not count.
std::int32_t LocRingAbstand(std::string_view l1, std::string_view l2);
// The ring distance from the own locator of the settings to the QSO's locator when both
// have at least four characters; 0 otherwise.
std::int32_t LocRingVomEigenenLocator(const TPunkteKontext& k);
// 10 for a special DOK of the points list: the QSO's DOK is a points DOK and DOK1 has at
// least two characters and is no district DOK (the district DOKs of a points list count
// only as multipliers); 0 otherwise.
std::int32_t SonderDOKBonus(const TPunkteKontext& k);

} // namespace regelhilfe
