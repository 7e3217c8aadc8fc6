/*
 * Fills the fields of a contest's rules record and answers small questions about stored QSOs and
 * the own station. The list fillers empty their target and write from slot 1, so a second call
 * replaces the first instead of adding to it. Some helpers read what others wrote: CabrilloEinBand
 * needs the bands of Baender, and MultiListenGleichPunkteListen needs finished points lists.
 * Nothing is kept here between calls; the own call and locator come from Setups().
 */
#include "contest/rulehelpers.h"

#include "base/strings.h"
#include "base/texttable.h"
#include "contest/points.h"
#include "platform/cp1252.h"
#include "reference/bands.h"
#include "store/setups.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <utility>

namespace regelhilfe {

std::string BandwechselSQL() {
    // SQL counts characters from 1 and offsetof from 0, hence the + 1: a ZuBand at offset 12 is
    // read with substr(Rec, 13, 1). The two excluded bytes are the codes IstKeinBand tests, so
    // both must change together.
    return "substr(Rec, " + std::to_string(offsetof(TContLog, ZuBand) + 1) + ", 1) NOT IN (x'00', x'20')";
}

bool IstContestBand(const TContestRec& rec, char c) {
    // Unused slots can hold a no-band code themselves, so without this test an empty c would match
    // one of them.
    if (IstKeinBand(c)) return false;
    for (std::size_t i = 1; i <= 100; ++i)
        if (rec.BandArray[i] == c) return true;
    return false;
}

bool HatBaender(const TContestRec& rec) {
    return std::any_of(rec.BandArray.begin(), rec.BandArray.end(), [](char c) { return !IstKeinBand(c); });
}

bool IstDigitalModus(std::string_view mode) { return zv::cp1252::equalsNoCase(mode, "DIGITAL"); }

bool IstGespeicherterDigitalModus(std::string_view gespeichert) {
    const std::string m = ToStrings::trim(gespeichert);
    return zv::cp1252::equalsNoCase(m, "DIGI") || zv::cp1252::equalsNoCase(m, "DIGITA") || IstDigitalModus(m);
}

bool HatDigitalModus(const TContestRec& rec) {
    return std::any_of(rec.ModeArray.begin(), rec.ModeArray.end(), [](const std::string& m) { return IstDigitalModus(m); });
}

std::string DigitalStartModus(const TContestRec& rec) { return rec.Digimode.empty() ? "DIGI" : rec.Digimode.substr(0, 6); }

bool HatModi(const TContestRec& rec) {
    return std::any_of(rec.ModeArray.begin(), rec.ModeArray.end(), [](const std::string& m) { return !m.empty(); });
}

bool IstContestModus(const TContestRec& rec, std::string_view mode) {
    if (mode.empty()) return false;
    bool digital = false;
    for (std::size_t i = 1; i <= 100; ++i) {
        const std::string_view m = rec.ModeArray[i];
        if (m.empty()) continue;
        // A stored mode has at most six characters, so a longer entry is also compared by its
        // first six: "CONTESTIA" matches the stored "CONTES".
        if (m == mode || m.substr(0, 6) == mode) return true;
        if (IstDigitalModus(m)) digital = true;
    }
    // Decided only after the whole list was searched, because a named entry may follow the digital
    // one. With {"SSB", "DIGITAL"}, "FT8" is accepted here and "FM" is refused; with "FM" in the
    // list the loop has already returned true.
    return digital && mode != "CW" && mode != "SSB" && mode != "FM";
}

void Titel(TContestRec& r, std::string druckcaption, std::string imgtitel, std::string progname,
           std::string_view rechteJahr) {
    r.Druckcaption = std::move(druckcaption);
    r.imgtitelcaption = std::move(imgtitel);
    r.Progname = std::move(progname);
    // Reads r.Progname, because the parameter progname was moved from one line above.
    r.copyrightcaption = r.Progname + " Copyright © ";
    r.copyrightcaption.append(rechteJahr);
    r.Hilfeindex = kHilfeindex;
}

void Termin(TContestRec& r, std::string datumVon, std::string datumBis, std::string zeitvon, std::string zeitbis) {
    r.DatumVon = std::move(datumVon);
    r.Datumbis = std::move(datumBis);
    r.zeitvon = std::move(zeitvon);
    r.zeitbis = std::move(zeitbis);
}

void Termin(TContestRec& r, std::string datumVon, std::string datumBis, std::string zeitvon, std::string zeitbis,
            bool zeitBandAuto) {
    // The shorter form leaves ZeitBandAuto as it was; only this one sets it.
    Termin(r, std::move(datumVon), std::move(datumBis), std::move(zeitvon), std::move(zeitbis));
    r.ZeitBandAuto = zeitBandAuto;
}

TBandBisZeit Zeitfenster(std::string datumvon, std::string zeitvon, std::string zeitbis,
                         std::initializer_list<const char*> bandnamen) {
    TBandBisZeit z;
    z.Datumvon = std::move(datumvon);
    z.zeitvon = std::move(zeitvon);
    z.zeitbis = std::move(zeitbis);
    std::size_t i = 1;
    for (const char* b : bandnamen) z.band[i++] = BandCode(b);
    return z;
}

void Zeitfenster(TContestRec& r, std::initializer_list<TBandBisZeit> zeilen) {
    r.BandBisZeit.leeren();
    std::size_t i = 1;
    for (const TBandBisZeit& z : zeilen) r.BandBisZeit[i++] = z;
}

void Kategorien(TContestRec& r, std::initializer_list<TKategorie> zeilen) {
    r.Kategorien.leeren();
    std::size_t i = 1;
    for (const TKategorie& k : zeilen) r.Kategorien[i++] = k;
}

void Modi(TContestRec& r, std::initializer_list<const char*> modi) {
    r.ModeArray.leeren();
    std::size_t i = 1;
    for (const char* m : modi) r.ModeArray[i++] = m;
}

void Baender(TContestRec& r, std::initializer_list<const char*> bandnamen) {
    r.BandArray.leeren();
    std::size_t i = 1;
    for (const char* b : bandnamen) r.BandArray[i++] = BandCode(b);
}

void DOKListe(TDOKArray& liste, std::initializer_list<const char*> doks) {
    // The span only points at the list's own array, which lives until the call returns.
    DOKListe(liste, std::span<const char* const>(doks.begin(), doks.size()));
}

void DOKListe(TDOKArray& liste, std::span<const char* const> doks) {
    liste.leeren();
    std::size_t i = 1;
    for (const char* d : doks) liste[i++] = d;
}

void Distrikte(TDistriktArray& liste, std::string_view buchstaben) {
    liste.leeren();
    std::size_t i = 1;
    for (char c : buchstaben) liste[i++] = c;
}

void CallListe(TDOKArray& liste, const std::vector<std::string>& calls, std::size_t plaetze) {
    liste.leeren();
    // The smallest of the three limits wins: 5 calls with plaetze 3 fill slots 1 to 3. The source
    // counts from 0 and the list from 1, so calls[0] lands in slot 1.
    const std::size_t n = std::min({calls.size(), plaetze, TDOKArray::size()});
    for (std::size_t i = 0; i < n; ++i) liste[i + 1] = calls[i];
}

// Copies the state at the moment of the call, so fill the points lists first; later changes to
// them don't reach the multiplier lists.
void MultiListenGleichPunkteListen(TContestRec& r) {
    r.DOKMultiErlaubtArray = r.DOKPunkteArray;
    r.DistriktMultiErlaubtArray = r.DistriktPunkteArray;
}

void DOKAustausch(TContestRec& r, const TContestKopf& kopf) {
    Feld2(r, 4);
    r.RST2caption = "DOK";
    r.sZweitRSTs = kopf.DOK.view();
}

void CabrilloEinzel(TContestRec& r, std::string power) {
    r.CabrilloAssi = "NON-ASSISTED";
    r.CabrilloOperator = "SINGLE-OP";
    r.CabrilloPower = std::move(power);
}

// Call it after the bands are set, since it reads slot 1. The leading :: picks the global band
// table, which the Baender of this namespace would otherwise hide.
void CabrilloEinBand(TContestRec& r) { r.CabrilloBand = ::Baender().Code2CabName(r.BandArray[1], false); }

std::string CabrilloHinweisOperator() { return TextUebersetzen("Operator eintragen"); }

std::string CabrilloHinweisMultiOp() {
    return CabrilloHinweisOperator() + "\r\n" + TextUebersetzen("CATEGORY-TRANSMITTER festlegen") +
           "(ONE,TWO,UNLIMITED)";
}

// Without a blank, find gives npos and substr then takes the whole name.
std::string Vorname(std::string_view name) { return std::string(name.substr(0, name.find(' '))); }

std::string Anfang(std::string_view s, std::size_t n) { return std::string(s.substr(0, n)); }

std::string Mitgliedsnummer(const TContestKopf& kopf, std::string_view sonst) {
    if (kopf.ODX > 0) return ToStrings::Str(kopf.ODX, 0);
    return std::string(sonst);
}

std::string EigenerCall(bool dateiname) { return Setups().GetGlobCall(false, dateiname); }

std::string_view EigenerLocator() { return Setups().getEigDaten()->EigLoc.view(); }

bool DLTeilnehmer(const TContestKopf& kopf) {
    // Comes first so that a district DOK alone can't make a header without a call count as German.
    if (kopf.Call.empty()) return false;
    return KopfCallDeutsch(kopf) || IstDistriktDOK(kopf.DOK.view());
}

std::uint8_t Teilnahmeart(const TPunkteKontext& k) { return k.dbContestKopf.leseKopf().Teilnahmeart; }

bool IstDistriktDOK(std::string_view dok) {
    // The length test must stay in front, as it guards the three index reads. "I23" passes; "i23",
    // "Z1" and "40I23" don't.
    return dok.size() == 3 && dok[0] >= 'A' && dok[0] <= 'Z' && IstZiffer(dok[1]) && IstZiffer(dok[2]);
}

bool CallInListe(const std::vector<std::string>& liste, std::string_view call) {
    if (call.empty()) return false;
    for (const std::string& c : liste)
        if (!c.empty() && c == call) return true;
    return false;
}

bool IstPunkteDOKOderDistrikt(const TPunkteKontext& k) {
    return IstPunkteDOK(k.contestrec, k.dbContestQSO) || IstPunkteDistrikt(k.contestrec, k.dbContestQSO);
}

// "599007/JO42/I23" splits into "599", "007", "JO42" and "I23". The first three characters are
// taken as the report unchecked, and a further "/" stays in s4. Parts are not trimmed, so a caller
// comparing them has to do that, as BerechnePunkte_C6 does.
TRSTTeile ZerlegeRST(std::string_view s) {
    TRSTTeile t;
    t.s1 = Anfang(s, 3);
    if (s.size() <= 3) return t;
    std::string_view rest = s.substr(3);
    const std::size_t p2 = rest.find('/');
    t.s2 = std::string(rest.substr(0, p2));
    if (p2 == std::string_view::npos) return t;
    rest = rest.substr(p2 + 1);
    const std::size_t p3 = rest.find('/');
    t.s3 = std::string(rest.substr(0, p3));
    if (p3 != std::string_view::npos) t.s4 = std::string(rest.substr(p3 + 1));
    return t;
}

std::string NachRapport(std::string_view rst) {
    // The length test also keeps substr from throwing on a text shorter than three characters.
    // Slashes stay: "599007/JO42" gives "007/JO42".
    return rst.size() > 3 ? ToStrings::trim(rst.substr(3)) : std::string();
}

// A field is ten squares wide, so field and square differences are summed with their signs before
// abs, which keeps distances right across a field border. JO42 to JN59: dx = |0 - 1| = 1, dy = |10
// - 7| = 3, so ring 4. Both texts need four characters; nothing here checks that.
std::int32_t LocRingAbstand(std::string_view l1, std::string_view l2) {
    const auto c = [](std::string_view l, std::size_t i) { return static_cast<int>(static_cast<unsigned char>(l[i])); };
    const int dx = std::abs(10 * (c(l1, 0) - c(l2, 0)) + (c(l1, 2) - c(l2, 2)));
    const int dy = std::abs(10 * (c(l1, 1) - c(l2, 1)) + (c(l1, 3) - c(l2, 3)));
    return std::max(dx, dy) + 1;
}

std::int32_t LocRingVomEigenenLocator(const TPunkteKontext& k) {
    const std::string_view eigLoc = EigenerLocator();
    const std::string_view loc = k.qso.LOC.view();
    // Checks the length LocRingAbstand relies on. A real ring is at least 1, so 0 can only mean a
    // missing or short locator.
    return loc.size() >= 4 && eigLoc.size() >= 4 ? LocRingAbstand(eigLoc, loc) : 0;
}

std::int32_t SonderDOKBonus(const TPunkteKontext& k) {
    const std::string_view dok1 = k.qso.DOK1.view();
    // The form test looks at DOK1, while IstPunkteDOK judges the QSO's table row. In the
    // Nordsee-Contest "Z02" is on the points list but has the district form, so it adds 0; "DVI"
    // adds 10 if IstPunkteDOK accepts it, making 14 points with ring 4.
    return dok1.size() >= 2 && !IstDistriktDOK(dok1) && IstPunkteDOK(k.contestrec, k.dbContestQSO) ? 10 : 0;
}

} // namespace regelhilfe
