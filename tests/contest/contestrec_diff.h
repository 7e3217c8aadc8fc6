// Comparing rules records field by field in the catalogue tests: the frame every kind
// starts from, small builders for mode, band and DOK lists, and a readable list of the
// fields in which two records differ (empty when they are equal).
#pragma once

#include "contest/contestrec.h"

#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace contesttest {

// The frame of InitContestRec with a UTC offset of 0.
inline TContestRec Rahmen() {
    TContestRec r;
    r.Drucken = Menge({1, 2, 3, 4, 5, 6, 7});
    r.MultiProAbweichendMulti4 = 4;
    return r;
}

// Modes by name as a mode list from slot 1.
inline TArray1<std::string, 100> Modi(std::initializer_list<const char*> modi) {
    TArray1<std::string, 100> a;
    std::size_t i = 1;
    for (const char* m : modi) a[i++] = m;
    return a;
}

// "SSB,CW,FM" as a mode list from slot 1.
inline TArray1<std::string, 100> Modi(std::string_view liste) {
    TArray1<std::string, 100> a;
    std::size_t i = 1;
    while (!liste.empty()) {
        const std::size_t p = liste.find(',');
        a[i++] = std::string(liste.substr(0, p));
        liste = p == std::string_view::npos ? std::string_view() : liste.substr(p + 1);
    }
    return a;
}

// Band codes from slot 1 ("bc" = 80 m, 40 m).
inline TBandArray Baender(std::string_view codes) {
    TBandArray a;
    for (std::size_t i = 0; i < codes.size(); ++i) a[i + 1] = codes[i];
    return a;
}

inline TDOKArray DOKs(std::initializer_list<const char*> doks) {
    TDOKArray a;
    std::size_t i = 1;
    for (const char* d : doks) a[i++] = d;
    return a;
}

inline TDistriktArray Distrikte(std::string_view buchstaben) {
    TDistriktArray a;
    for (std::size_t i = 0; i < buchstaben.size(); ++i) a[i + 1] = buchstaben[i];
    return a;
}

// The members of a set: "{2,4}".
inline std::string MengeText(const TMenge256& m) {
    std::string s = "{";
    for (std::size_t i = 0; i < m.size(); ++i)
        if (m.test(i)) s += (s.size() > 1 ? "," : "") + std::to_string(i);
    return s + "}";
}

namespace diffdetail {
inline std::string zeige(const std::string& s) { return "\"" + s + "\""; }
template <std::size_t N>
std::string zeige(const zvstring<N>& s) {
    return "\"" + s.str() + "\"";
}
inline std::string zeige(bool b) { return b ? "true" : "false"; }
inline std::string zeige(std::int32_t v) { return std::to_string(v); }
inline std::string zeige(std::uint8_t v) { return std::to_string(v); }
inline std::string zeige(const TMenge256& m) { return MengeText(m); }
inline std::string zeigeEintrag(const std::string& s) { return zeige(s); }
inline std::string zeigeEintrag(char c) { return c == '\0' ? "0" : std::string("'") + c + "'"; }
inline std::string zeigeEintrag(const TKategorie& k) {
    return "{" + zeige(k.s) + ", " + std::to_string(k.BandBisZeitRef) + ", " + zeige(k.sdatei) + "}";
}
inline std::string zeigeEintrag(const TBandBisZeit& z) {
    std::string b;
    for (char c : z.band) b += c == '\0' ? '.' : c;
    return "{" + zeige(z.Datumvon) + ", " + zeige(z.Datumbis) + ", " + zeige(z.zeitvon) + ", " + zeige(z.zeitbis) +
           ", " + b + "}";
}
template <class T, std::size_t N>
std::string zeige(const TArray1<T, N>& a) {
    std::string s;
    for (std::size_t i = 1; i <= N; ++i)
        if (!(a[i] == T{})) s += " [" + std::to_string(i) + "]=" + zeigeEintrag(a[i]);
    return s.empty() ? "(empty)" : s;
}
} // namespace diffdetail

// The fields in which ist differs from soll, one line each with both values.
inline std::string Unterschiede(const TContestRec& ist, const TContestRec& soll) {
    std::ostringstream o;
#define ZV_FELD(f)                                                                                                 \
    if (!(ist.f == soll.f))                                                                                        \
        o << "\n  " #f ": is " << diffdetail::zeige(ist.f) << ", expected " << diffdetail::zeige(soll.f);
    ZV_FELD(SWLMode) ZV_FELD(ModeArray) ZV_FELD(BandArray) ZV_FELD(MultiSet) ZV_FELD(BandBisZeit)
    ZV_FELD(Hilfeindex) ZV_FELD(cMultiName) ZV_FELD(cmulti2name) ZV_FELD(cmulti3name) ZV_FELD(copyrightcaption)
    ZV_FELD(ZweitRSTr) ZV_FELD(DrittRSTr) ZV_FELD(ViertRSTr) ZV_FELD(ZweitRSTs) ZV_FELD(DrittRSTs)
    ZV_FELD(ViertRSTs) ZV_FELD(sZweitRSTs) ZV_FELD(sDrittRSTs) ZV_FELD(sViertRSTs) ZV_FELD(Callbegrenzung)
    ZV_FELD(DOKErlaubtArray) ZV_FELD(DistriktErlaubtArray) ZV_FELD(CallMultiErlaubtArray)
    ZV_FELD(DOKMultiErlaubtArray) ZV_FELD(DistriktMultiErlaubtArray) ZV_FELD(DOKPunkteArray)
    ZV_FELD(DistriktPunkteArray) ZV_FELD(Druckcaption) ZV_FELD(Progname) ZV_FELD(imgtitelcaption)
    ZV_FELD(Kategorien) ZV_FELD(DatumVon) ZV_FELD(Datumbis) ZV_FELD(zeitvon) ZV_FELD(zeitbis) ZV_FELD(UTCVersatz)
    ZV_FELD(DOKMultiNichtErlaubt) ZV_FELD(SchalterAuswertungSichtbar) ZV_FELD(MultiPro)
    ZV_FELD(MultiProAbweichendMulti4) ZV_FELD(Drucken) ZV_FELD(DruckEmpfohlen) ZV_FELD(nMultiMal)
    ZV_FELD(AlleSDOKalsMulti) ZV_FELD(MultiMalPunkteProBand) ZV_FELD(KennwortInRSTrMulti)
    ZV_FELD(KennwortInRSTrPunkte) ZV_FELD(ZeitBandAuto) ZV_FELD(RST2caption) ZV_FELD(RST3caption)
    ZV_FELD(RST4caption) ZV_FELD(CabrilloBand) ZV_FELD(CabrilloMode) ZV_FELD(CabrilloTransmitter)
    ZV_FELD(CabrilloName) ZV_FELD(CabrilloPower) ZV_FELD(CabrilloAssi) ZV_FELD(CabrilloHinweis)
    ZV_FELD(CabrilloOperator) ZV_FELD(MultiSindPunkte) ZV_FELD(Digimode) ZV_FELD(LfdNr000)
#undef ZV_FELD
    const std::string s = o.str();
    // Every field is listed above: equal records must give no difference and vice versa.
    if (s.empty() && !(ist == soll)) return "\n  (a field missing from the comparison differs)";
    return s;
}

} // namespace contesttest
