// Small building steps shared by the blocks of the regional DOK contests
// (rules_dok1.cpp, rules_dok2.cpp): lists filled from their first slot, time windows,
// categories, and the copy of the points lists into the multiplier lists.
#pragma once

#include "contest/contestrec.h"
#include "contest/contestrecords.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace dokregeln {

// The edition name followed by the maker's notice of rights of the edition's year.
inline std::string MitRechteHinweis(const std::string& progname, const char* jahr) {
    return progname + " Copyright © " + jahr;
}

// Modes from slot 1 in the order given.
inline void Modi(TContestRec& r, std::initializer_list<const char*> modi) {
    std::size_t i = 1;
    for (const char* m : modi) r.ModeArray[i++] = m;
}

// Bands by name from slot 1 in the order given (a name the band table lacks gives 0).
inline void BandListe(TBandArray& a, std::initializer_list<const char*> namen) {
    std::size_t i = 1;
    for (const char* n : namen) a[i++] = BandCode(n);
}
inline void BandListe(TContestRec& r, std::initializer_list<const char*> namen) { BandListe(r.BandArray, namen); }

// One time window; its end date stays empty.
inline TBandBisZeit Zeitfenster(const char* datum, const char* von, const char* bis,
                                std::initializer_list<const char*> baender) {
    TBandBisZeit z;
    z.Datumvon = datum;
    z.zeitvon = von;
    z.zeitbis = bis;
    std::size_t i = 1;
    for (const char* n : baender) z.band[i++] = BandCode(n);
    return z;
}

inline void Zeitfenster(TContestRec& r, std::initializer_list<TBandBisZeit> zeilen) {
    std::size_t i = 1;
    for (const TBandBisZeit& z : zeilen) r.BandBisZeit[i++] = z;
}

// All 20 category rows cleared, then the rows given from row 1.
inline void Kategorien(TContestRec& r, std::initializer_list<TKategorie> zeilen) {
    r.Kategorien.leeren();
    std::size_t i = 1;
    for (const TKategorie& k : zeilen) r.Kategorien[i++] = k;
}

// DOKs from slot 1; an empty text leaves its slot empty.
inline void DOKs(TDOKArray& a, std::initializer_list<const char*> doks) {
    std::size_t i = 1;
    for (const char* d : doks) a[i++] = d;
}

// District letters from slot 1.
inline void Distrikte(TDistriktArray& a, std::string_view buchstaben) {
    std::size_t i = 1;
    for (char c : buchstaben) a[i++] = c;
}

// The multiplier lists become copies of the points lists (all slots).
inline void MultiListenGleichPunkteListen(TContestRec& r) {
    r.DOKMultiErlaubtArray = r.DOKPunkteArray;
    r.DistriktMultiErlaubtArray = r.DistriktPunkteArray;
}

// Received and sent field 2, 3 or 4 of one value kind.
inline void Feld2(TContestRec& r, std::int32_t art) { r.ZweitRSTr = r.ZweitRSTs = art; }
inline void Feld3(TContestRec& r, std::int32_t art) { r.DrittRSTr = r.DrittRSTs = art; }
inline void Feld4(TContestRec& r, std::int32_t art) { r.ViertRSTr = r.ViertRSTs = art; }

// The Cabrillo values of a single operator with high power and no assistance.
inline void CabrilloEinzelHigh(TContestRec& r) {
    r.CabrilloAssi = "NON-ASSISTED";
    r.CabrilloOperator = "SINGLE-OP";
    r.CabrilloPower = "HIGH";
}

} // namespace dokregeln
