#include "contest/rulehelpers.h"

#include "base/strings.h"
#include "contest/contestfkt.h"

#include <utility>

namespace regelhilfe {

void Titel(TContestRec& r, std::string druckcaption, std::string imgtitel, std::string progname) {
    r.Druckcaption = std::move(druckcaption);
    r.imgtitelcaption = std::move(imgtitel);
    r.Progname = std::move(progname);
    r.copyrightcaption = r.Progname + " " + kRechteHinweis2012;
    r.Hilfeindex = kHilfeindex;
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

void Kategorien(TContestRec& r, std::initializer_list<TKategorie> zeilen) {
    r.Kategorien.leeren();
    std::size_t i = 1;
    for (const TKategorie& k : zeilen) r.Kategorien[i++] = k;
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

void DOKListe(TDOKArray& liste, std::initializer_list<const char*> doks) {
    liste.leeren();
    std::size_t i = 1;
    for (const char* d : doks) liste[i++] = d;
}

void CallListe(TDOKArray& liste, const std::vector<std::string>& calls) {
    liste.leeren();
    for (std::size_t i = 0; i < calls.size() && i < TDOKArray::size(); ++i) liste[i + 1] = calls[i];
}

std::string Anfang(std::string_view s, std::size_t n) { return std::string(s.substr(0, n)); }

std::string Mitgliedsnummer(const TContestKopf& kopf, std::string_view sonst) {
    if (kopf.ODX > 0) return ToStrings::Str(kopf.ODX, 0);
    return std::string(sonst);
}

bool CallInListe(const std::vector<std::string>& liste, std::string_view call) {
    if (call.empty()) return false;
    for (const std::string& c : liste)
        if (!c.empty() && c == call) return true;
    return false;
}

TRSTTeile ZerlegeRSTTeile(std::string_view s) {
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

} // namespace regelhilfe
