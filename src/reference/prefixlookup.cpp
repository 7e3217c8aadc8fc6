// The DXCC lookup of a call on a date: own prefixes and special calls first, then the
// longest stored prefix of the main list that matches the call (ranges and wildcards
// included), its validity dates, its former entities, its redirect to another prefix, and
// the choice between several entities of one prefix (dxccchoice.h).
//
// Two counters bound the recursion of one lookup (prefix search and date-and-redirect
// step, each at most 5 deep), and the walk over the shortened candidates of one search is
// bounded too, so no table content can make a lookup run away.
#include "base/dates.h"
#include "base/strings.h"
#include "reference/callsign.h"
#include "reference/dxccchoice.h"
#include "reference/prefixtable.h"

#include <algorithm>

namespace {

constexpr std::string_view kFindePrefix = "FindePrefix";
// Candidates tried by one prefix search at most.
constexpr int kMaxSchritte = 1000;

bool istBuchstabe(char c) { return c >= 'A' && c <= 'Z'; }
bool istZiffer(char c) { return c >= '0' && c <= '9'; }
bool istJoker(char c) { return c == '#' || c == '?' || c == '~'; }

// The order of the prefix key: ASCII capitals and small letters sort alike.
int ordnung(char c) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return static_cast<unsigned char>(c);
}

std::size_t ersterJoker(const std::string& p) {
    for (char j : {'?', '#', '~'})
        if (auto n = p.find(j); n != std::string::npos) return n;
    return std::string::npos;
}

// The character a one- or two-letter prefix takes from the call; 0 for none.
char anhangAusCall(const std::string& c) {
    if (c.size() <= 2) return 0;
    if (istBuchstabe(c[0]) && istBuchstabe(c[1]) && istZiffer(c[2])) return c[2];
    if (istBuchstabe(c[0]) && istZiffer(c[1])) return c[1];
    if (istZiffer(c[0]) && istBuchstabe(c[1]) && istZiffer(c[2])) return c[2];
    return 0;
}

} // namespace

struct TdbPrefix::Suche {
    std::int32_t z1 = 0; // depth of the prefix search
    std::int32_t z2 = 0; // depth of the date-and-redirect step
    const TPrefixQSODaten* qso = nullptr;
    bool menue = false;     // the entity was settled by the choice
    bool keinDatum = false; // the lookup was given no date
};

std::uint8_t TdbPrefix::FindePrefix(const std::string& Call, std::int32_t Datum, const TPrefixQSODaten* qso,
                                    bool& MMenue, TdbPrefix* dbPrefixEig, TdbPrefix* dbPrefixSpec, bool MitEigSpec) {
    std::string call = ToStrings::AnsiUpperCase(Call);
    ToPrefix& pf = Prefixe();
    if (LastCall == call && LastDatum == Datum && LastPMenue == pf.GlobPrefixMenue && ausCache(kFindePrefix))
        return static_cast<std::uint8_t>(LastResultI);

    Runde runde(*this);
    MMenue = false;
    auswahlOffen_ = false;
    Suchschritte = 0;
    std::uint8_t r = 1;
    std::int32_t datum = Datum;
    Suche su;
    su.qso = qso;

    auto ende = [&]() {
        // Nobody reads the entity of an earlier search after "not found".
        if (r == 1) leereSatz();
        LoescheLetztesErgebnis();
        LastCall = call;
        LastDatum = datum;
        LastPMenue = pf.GlobPrefixMenue;
        LastResultI = r;
        merkeErgebnis(kFindePrefix);
        return r;
    };

    if (MitEigSpec && Typ != ePrefixAll && FindePrefixEigSpec(call, dbPrefixEig, dbPrefixSpec) == 0) {
        r = 0;
        return ende();
    }
    if (datum <= 0) {
        datum = ToDates::TodayUTC();
        su.keinDatum = true;
    }
    // Portable calls of a special entity (JW5XX/B) become that entity's form (JW/B).
    if (auto p = call.find('/'); p != std::string::npos) {
        const std::string teil = call.substr(p + 1);
        std::uint8_t laenge = 0;
        if (ToPrefix::SpecialCall(call, teil, laenge)) call = call.substr(0, laenge) + "/" + teil;
    }
    // German calls by the licensing periods, from the entries the prefix list provides.
    if (tscache && istHaupt() && call.size() > 3 && call[0] == 'D') {
        static const std::int32_t bis1973 = ToDates::DateStringToDate("16.09.1973", "yyyy-mm-dd");
        static const std::int32_t bis1979 = ToDates::DateStringToDate("31.12.1979", "yyyy-mm-dd");
        const char z = call[1];
        const TPrefix* satz = nullptr;
        if (z >= 'A' && z <= 'L')
            satz = datum > bis1973 ? &pf.PrefixDL : &pf.PrefixDLDM;
        else if (z == 'M' || z == 'N' || z == 'O' || z == 'Q' || z == 'R')
            satz = datum <= bis1973 ? &pf.PrefixDLDM : datum <= bis1979 ? &pf.PrefixDMY2 : &pf.PrefixDL;
        if (satz) {
            SetRecPrefix(*satz);
            SetPrefix(call.substr(0, 3));
            r = 0;
            return ende();
        }
    }

    const std::uint8_t s = SuchePrefix(su, call, datum);
    if (s == 0) {
        std::string p = Prefix();
        if (!p.empty() && p.back() == '-') p.pop_back();
        if (auto n = ersterJoker(p); n != std::string::npos && call.size() > n) p[n] = call[n];
        const bool zweiBuchstaben = p.size() == 2 && istBuchstabe(p[0]) && istBuchstabe(p[1]);
        const bool einBuchstabe = p.size() == 1 && istBuchstabe(p[0]);
        if (zweiBuchstaben || einBuchstabe)
            if (char a = anhangAusCall(call)) p += a;
        SetPrefix(p);
        MMenue = su.menue;
        r = 0;
    } else {
        r = s == 2 ? 2 : 1;
    }
    return ende();
}

std::uint8_t TdbPrefix::FindePrefixHeute(const std::string& Call, bool Menue, TdbPrefix* dbPrefixEig,
                                         TdbPrefix* dbPrefixSpec, bool MitEigSpec) {
    ToPrefix& pf = Prefixe();
    const bool vorher = pf.GlobPrefixMenue;
    if (!Menue) pf.GlobPrefixMenue = false;
    bool m = false;
    const std::uint8_t r = FindePrefix(Call, ToDates::Today(), nullptr, m, dbPrefixEig, dbPrefixSpec, MitEigSpec);
    pf.GlobPrefixMenue = vorher;
    return r;
}

std::uint8_t TdbPrefix::SuchePrefix(Suche& su, const std::string& call, std::int32_t datum) {
    if (++su.z1 > 5) return 1;
    std::string s = call;
    // Candidates made from wildcard hits; one that comes round again makes no progress.
    std::vector<std::string> versucht;
    for (int schritte = 0; !s.empty(); ++schritte) {
        if (schritte >= kMaxSchritte) return 1;
        ++Suchschritte;
        char wc = 0;
        if (PrefixTreffer(s, wc, false)) {
            if (wc == 0) return PruefePrefixDatum(su, call, call, datum, false);
            std::string neu = call;
            neu[s.size() - 1] = wc;
            if (std::find(versucht.begin(), versucht.end(), neu) == versucht.end()) {
                versucht.push_back(neu);
                s = std::move(neu);
                continue;
            }
        }
        s.pop_back();
    }
    return 1;
}

bool TdbPrefix::PrefixTreffer(const std::string& eingabe, char& wc, bool dxccModus) {
    wc = 0;
    if (eingabe.empty()) return false;
    if (dxccModus) {
        // s is a DXCC code: the entry whose prefix is that code (with the forms the main
        // list stores for the French islands and Franz Josef Land).
        std::string dxcc = eingabe, prefix = eingabe;
        const auto strich = eingabe.find('-');
        if (strich != std::string::npos && strich == eingabe.size() - 1 && eingabe.compare(0, 2, "PJ") != 0)
            dxcc.pop_back();
        if (prefix.compare(0, 3, "FT5") == 0) prefix[2] = '?';
        if (prefix == "RA2") prefix = "RA2F";
        return FindeDXCCPrefix(dxcc, prefix);
    }

    LoescheLetztesErgebnis();
    std::string s = eingabe;
    bool gefunden = false;
    const auto strich = s.find('-');
    if (strich != std::string::npos && strich + 1 < s.size() && istZiffer(s[strich + 1])) {
        // "prefix-menu code": that entry, and no choice is asked.
        if (!FindePrefixMenue(s.substr(0, strich), s.substr(strich + 1))) return false;
        SetMenue(std::string());
        s.resize(strich);
        gefunden = true;
    } else {
        gefunden = SearchPrefixPrim(s, eDBLimit1, true, eDBSearchCheckedAlle);
    }
    if (!gefunden) return false;

    const std::string p = Prefix();
    if (p == s) return true;
    const std::size_t n = s.size();
    if (p.size() == n) {
        if (p.compare(0, n - 1, s, 0, n - 1) != 0 || ordnung(p.back()) < ordnung(s.back())) return false;
        const char von = VonChar();
        if (istZiffer(von) || istBuchstabe(von)) {
            // A range: the last place of the stored prefix is its upper end.
            if (ordnung(s.back()) < ordnung(von)) return false;
            SetPrefix(p.substr(0, n - 1) + s.back());
            return true;
        }
        if (istJoker(p.back())) {
            wc = p.back();
            return true;
        }
        return false;
    }
    if (p.size() > n && istJoker(p[n - 1]) && p.compare(0, n - 1, s, 0, n - 1) == 0) {
        wc = p[n - 1];
        return true;
    }
    return false;
}

std::uint8_t TdbPrefix::PruefePrefixDatum(Suche& su, const std::string& text, const std::string& call,
                                          std::int32_t datum, bool umleitung) {
    if (++su.z2 > 5) return 1;
    if (!Menue().empty()) {
        const TPrefixQSODaten leer;
        const TPrefixQSODaten& q = su.qso ? *su.qso : leer;
        su.menue = DXCCAuswahl(*this, q.call, q.name, q.qth, q.dxcc, datum, su.keinDatum);
        // The choice may have written an own prefix: the copies are checked again.
        abbildGeprueft_ = false;
    }
    if (!umleitung) {
        // A former entity that still applies on the date: the entry of that entity.
        auto ehemals = [&](const std::string& code) -> std::uint8_t {
            const std::string gemerkt = Prefix();
            const bool prefixModus = code.find("RA") != std::string::npos && code != "RA2";
            char wc = 0;
            if (PrefixTreffer(code, wc, !prefixModus) && PruefePrefixDatum(su, text, call, datum, true) == 0) {
                SetPrefix(gemerkt);
                return 0;
            }
            return 1;
        };
        if (!DXCC3().empty() && DXCC3bis() >= datum) return ehemals(DXCC3());
        if (!DXCC2().empty() && DXCC2bis() >= datum) {
            std::string code = DXCC2();
            if (code == "RA" && call.size() >= 3 && istZiffer(call[2])) code += call[2];
            return ehemals(code);
        }
        if ((datum > 0 && datum < seit()) || (bis() > 0 && datum > bis())) return 2;
    }

    const std::string w = wiePref();
    if (w.empty()) return 0;
    const std::string p = Prefix();
    // Redirects a. and b.: search the call again with the redirect's beginning.
    auto umleiten = [&](const std::string& anfang, const std::string& rest, const std::string& behalten) -> std::uint8_t {
        if (SuchePrefix(su, anfang + rest, datum) != 0) return 1;
        const std::string neu = Prefix();
        if (neu.compare(0, anfang.size(), anfang) == 0) SetPrefix(behalten + neu.substr(anfang.size()));
        return 0;
    };
    auto restAb = [&text](std::size_t n) { return n < text.size() ? text.substr(n) : std::string(); };
    if (w.size() == p.size() && w.find('#') == std::string::npos) return umleiten(w, restAb(p.size()), p);
    if (w.back() == '#') {
        const std::string anfang = w.substr(0, w.find('#'));
        if (auto n = ersterJoker(p); n != std::string::npos) return umleiten(anfang, restAb(n), p.substr(0, n));
        return umleiten(anfang, restAb(p.size()), p);
    }
    // c.: resolve like the prefix named, "-NT" meaning on today's date.
    std::string kandidat = w;
    const auto nt = w.find("-NT");
    if (nt != std::string::npos) kandidat.resize(nt);
    char wc = 0;
    if (!PrefixTreffer(kandidat, wc, false)) return 1;
    const std::int32_t d = (nt != std::string::npos || umleitung) ? ToDates::TodayUTC() : datum;
    const std::uint8_t r = PruefePrefixDatum(su, kandidat, call, d, false);
    SetPrefix(p);
    return r;
}

std::uint8_t TdbPrefix::FindePrefixEigSpec(const std::string& Call, TdbPrefix* dbPrefixEig, TdbPrefix* dbPrefixSpec) {
    for (enumPrefix typ : {ePrefixEig, ePrefixSpecial}) {
        TdbPrefix& t = eigenObjekt(typ == ePrefixEig ? dbPrefixEig : dbPrefixSpec, typ);
        if (SucheEigenPrefix(t, Call)) {
            t.SetADIFNr(ToPrefix::DXCC2ADIFNr(t.DXCC()));
            CopyFromEig(t);
            return 0;
        }
    }
    return 1;
}

bool TdbPrefix::SucheEigenPrefix(TdbPrefix& db, const std::string& call) {
    Runde runde(db);
    for (std::size_t n = 2; n <= call.size(); ++n) {
        if (!db.SearchPrefixPrim(call.substr(0, n), eDBLimit1, false, eDBSearchCheckedAlle)) {
            // No entry begins so: a shorter beginning stored as a prefix for all its calls.
            for (std::size_t k = n - 1; k >= 2; --k)
                if (db.FindePrefixPrim(call.substr(0, k)) && db.IstPref() == 'J') return true;
            return false;
        }
        if (db.Prefix() == call) return true;
    }
    return false;
}

std::uint8_t TdbPrefix::nachschlagen(const std::string& code, std::int32_t datum) {
    if (code.find("RA") != std::string::npos) {
        bool m = false;
        return FindePrefix(code, datum, nullptr, m, nullptr, nullptr, true);
    }
    return FindeDXCC(code);
}

void TdbPrefix::GetPref(std::int32_t Dat) {
    if (seit() > Dat) {
        SetCountry("not current");
        return;
    }
    if (!DXCC3().empty() && DXCC3bis() >= Dat) {
        nachschlagen(DXCC3(), Dat);
    } else if (!DXCC2().empty() && DXCC2bis() >= Dat) {
        nachschlagen(DXCC2(), Dat);
    } else if (!wiePref().empty()) {
        bool m = false;
        FindePrefix(wiePref(), Dat, nullptr, m, nullptr, nullptr, true);
    }
}

std::string TdbPrefix::GetPrefDXCC(std::int32_t Dat) {
    std::string r = DXCC();
    if (Dat < seit()) return r;
    std::uint8_t a = 1;
    if (!DXCC3().empty() && DXCC3bis() >= Dat) {
        a = nachschlagen(DXCC3(), Dat);
    } else if (!DXCC2().empty() && DXCC2bis() >= Dat) {
        a = nachschlagen(DXCC2(), Dat);
    } else if (!wiePref().empty()) {
        bool m = false;
        a = FindePrefix(wiePref(), Dat, nullptr, m, nullptr, nullptr, true);
    }
    if (a == 0) r = DXCC();
    return r;
}

void TdbPrefix::InitPrefixCache(bool i) {
    if (!i) {
        tscache.reset();
        return;
    }
    if (!tscache) tscache = std::make_unique<std::vector<std::string>>();
    ToPrefix& pf = Prefixe();
    const int key = istEigen() ? 13 : 1;
    for (bool da = Erste(key, eDBLimitCache); da; da = Naechste(false, true)) {
        const std::string p = Prefix();
        tscache->push_back(p);
        if (p == DXCC()) {
            if (p == "DL") pf.PrefixDL = GetRecPrefix();
            if (p == "DLDM") pf.PrefixDLDM = GetRecPrefix();
            if (p == "DMY2") pf.PrefixDMY2 = GetRecPrefix();
        }
    }
    // Sorted as the table compares prefixes; one line per prefix.
    using zv::reference::PrefixAbbild;
    auto& t = *tscache;
    std::sort(t.begin(), t.end(), [](const std::string& a, const std::string& b) {
        return PrefixAbbild::falte(a) < PrefixAbbild::falte(b);
    });
    t.erase(std::unique(t.begin(), t.end(),
                        [](const std::string& a, const std::string& b) { return PrefixAbbild::falte(a) == PrefixAbbild::falte(b); }),
            t.end());
}
