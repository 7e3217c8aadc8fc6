// Test support for the rules of the regional DOK contests: builds the rules record of a
// kind for a header and own station data, writes the parts of a record that vary by
// category as short texts that the tables of the tests compare, and scores QSOs through
// the points dispatch over the header and QSO table doubles.
#pragma once

#include "base/dates.h"
#include "contest/catalogue.h"
#include "rules_support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace doktest {

// Modes in slot order, joined by ","; an empty slot between two modes shows as "_".
inline std::string modi(const TContestRec& r) {
    std::vector<std::string> m(r.ModeArray.begin(), r.ModeArray.end());
    while (!m.empty() && m.back().empty()) m.pop_back();
    std::string s;
    for (const std::string& x : m) s += (s.empty() ? "" : ",") + (x.empty() ? std::string("_") : x);
    return s;
}

// Band codes in slot order; an empty slot between two bands shows as ".".
template <class A> std::string baender(const A& a) {
    std::string s;
    for (char c : a) s += c == '\0' ? '.' : c;
    while (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

// DOKs in slot order up to the last one set; empty slots between them as "".
inline std::vector<std::string> doks(const TDOKArray& a) {
    std::vector<std::string> v(a.begin(), a.end());
    while (!v.empty() && v.back().empty()) v.pop_back();
    return v;
}

inline std::string distrikte(const TDistriktArray& a) { return baender(a); }

// Members of a set, "{2,4}".
inline std::string menge(const TMenge256& m) { return contesttest::MengeText(m); }

// The multiplier kinds and column captions: "{2,4} DOK|DXCC|".
inline std::string multis(const TContestRec& r) {
    return menge(r.MultiSet) + " " + r.cMultiName + "|" + r.cmulti2name + "|" + r.cmulti3name;
}

// One exchange field: received kind / sent kind, caption ("-" for none) and sent text:
// "4/4 DOK 'X07'".
inline std::string feld(std::int32_t rcv, std::int32_t snd, const std::string& caption, const zvstring255& text) {
    std::ostringstream o;
    o << rcv << "/" << snd << " " << (caption.empty() ? "-" : caption) << " '" << text.str() << "'";
    return o.str();
}
inline std::string feld2(const TContestRec& r) { return feld(r.ZweitRSTr, r.ZweitRSTs, r.RST2caption, r.sZweitRSTs); }
inline std::string feld3(const TContestRec& r) { return feld(r.DrittRSTr, r.DrittRSTs, r.RST3caption, r.sDrittRSTs); }
inline std::string feld4(const TContestRec& r) { return feld(r.ViertRSTr, r.ViertRSTs, r.RST4caption, r.sViertRSTs); }

// A time window: "20.03.2021 13:00:00-15:00:00 b" (the end date only when set).
inline std::string fenster(const TBandBisZeit& z) {
    std::string s = z.Datumvon + " " + z.zeitvon + "-" + z.zeitbis + " " + baender(z.band);
    if (!z.Datumbis.empty()) s += " bis " + z.Datumbis;
    return s;
}
inline std::vector<std::string> fenster(const TContestRec& r) {
    std::vector<std::string> v;
    for (const TBandBisZeit& z : r.BandBisZeit) v.push_back(fenster(z));
    while (!v.empty() && v.back() == fenster(TBandBisZeit{})) v.pop_back();
    return v;
}

// Categories as "s / sdatei / ref", up to the last row set.
inline std::vector<std::string> kategorien(const TContestRec& r) {
    std::vector<std::string> v;
    for (const TKategorie& k : r.Kategorien)
        v.push_back(k.s + " / " + k.sdatei + " / " + std::to_string(k.BandBisZeitRef));
    while (!v.empty() && v.back() == " /  / 0") v.pop_back();
    return v;
}

// The Cabrillo values: "band|mode|transmitter|name|power|assisted|hint|operator".
inline std::string cabrillo(const TContestRec& r) {
    return r.CabrilloBand + "|" + r.CabrilloMode + "|" + r.CabrilloTransmitter + "|" + r.CabrilloName + "|" +
           r.CabrilloPower + "|" + r.CabrilloAssi + "|" + r.CabrilloHinweis + "|" + r.CabrilloOperator;
}

// The header the tests build records for: own DOK and postcode, started on a date.
inline TContestKopf kopf(char typ, std::uint8_t teilnahmeart, std::string_view dok, std::string_view plz = "18055",
                         int datumVon = ToDates::DMYtoDate(20, 3, 2021)) {
    TContestKopf k{};
    k.Nummer = 3;
    k.typ = typ;
    k.Teilnahmeart = teilnahmeart;
    k.DOK = dok;
    k.PLZ = plz;
    k.DatumVon = datumVon;
    return k;
}

// The values a category branch sets. "weitere" names further fields of the branch as
// "Field=value" pairs separated by "; ".
struct Zweig {
    std::uint8_t art;
    const char* modi;
    const char* baender;
    const char* feld2;
    const char* feld3;
    const char* feld4;
    const char* multis;
    bool swl;
    const char* weitere = "";
};

// A field of the record by name, as text, for the "weitere" column of a branch.
inline std::string wert(const TContestRec& r, const std::string& name) {
    const std::map<std::string, std::string> w = {
        {"Callbegrenzung", std::to_string(r.Callbegrenzung)},
        {"CabrilloMode", r.CabrilloMode},
        {"CabrilloBand", r.CabrilloBand},
        {"CabrilloPower", r.CabrilloPower},
        {"ZeitBandAuto", r.ZeitBandAuto ? "1" : "0"},
        {"Digimode", r.Digimode},
        {"MultiPro", std::to_string(r.MultiPro)},
    };
    const auto it = w.find(name);
    return it == w.end() ? "?" + name : it->second;
}

// What the tests know of a kind to check every category byte: its number of category
// rows, whether its block sets the header's NutzeZus, and whether it keeps its modes
// beyond the category rows (a kind whose modes do not depend on the category).
struct ArtDaten {
    char typ;
    std::size_t kategorien;
    bool nutzeZus;
    bool modiOhneKategorie = false;
};

inline const TEigeneStation kEig{"JO54CD", "Hans Peter", "26506 Norden"};

// The rules tests' frame with a clock in summer at UTC+2.
class RulesFixture : public contesttest::RegelnTest {
protected:
    RulesFixture() : RegelnTest({2012, 8, 12, 14, 0, 0, 0}, -120) {}

    // The record of kind typ for header k at UTC+2, as the clock; the block may set
    // k.NutzeZus.
    static TContestRec recFuer(char typ, TContestKopf& k, const TEigeneStation& eig = kEig) {
        TContestRec r;
        TContestFkt::BaueContestRec(r, k, typ, eig, -120);
        return r;
    }
    static TContestRec rec(char typ, TContestKopf k, const TEigeneStation& eig = kEig) { return recFuer(typ, k, eig); }
    static TContestRec rec(char typ, std::uint8_t art, std::string_view dok = "X07") {
        return rec(typ, kopf(typ, art, dok));
    }

    // Points of one QSO by the rule of kind typ, scored with the record of the header's
    // category, as the log window scores it.
    std::int32_t punkte(char typ, std::uint8_t art, const TContLog& q, std::string_view eigenerDOK = "X07") {
        kopfTabelle.edit = kopf(typ, art, eigenerDOK);
        return punkteMit(typ, rec(typ, kopfTabelle.edit), q);
    }

    void pruefeZweige(char typ, std::string_view dok, const std::vector<Zweig>& zweige) {
        for (const Zweig& z : zweige) {
            SCOPED_TRACE(std::string("kind ") + typ + ", Teilnahmeart " + std::to_string(z.art));
            const TContestRec r = rec(typ, z.art, dok);
            EXPECT_EQ(modi(r), z.modi);
            EXPECT_EQ(baender(r.BandArray), z.baender);
            EXPECT_EQ(feld2(r), z.feld2);
            EXPECT_EQ(feld3(r), z.feld3);
            EXPECT_EQ(feld4(r), z.feld4);
            EXPECT_EQ(multis(r), z.multis);
            EXPECT_EQ(r.SWLMode, z.swl);
            std::istringstream weitere(z.weitere);
            std::string paar;
            while (std::getline(weitere, paar, ';')) {
                if (paar.starts_with(" ")) paar.erase(0, 1);
                const auto gleich = paar.find('=');
                ASSERT_NE(gleich, std::string::npos) << paar;
                EXPECT_EQ(wert(r, paar.substr(0, gleich)), paar.substr(gleich + 1)) << paar;
            }
        }
    }

    // Every value 0..255 of the stored category byte gives a defined record: the same one
    // each time, the category rows of the kind, bands the band table knows, category
    // references to existing time windows, and beyond the last category row no bands
    // (and no modes unless the kind's modes do not depend on the category).
    void pruefeJedesKategorieByte(const ArtDaten& a) {
        for (int art = 0; art <= 255; ++art) {
            SCOPED_TRACE(std::string("kind ") + a.typ + ", Teilnahmeart " + std::to_string(art));
            TContestKopf k = kopf(a.typ, static_cast<std::uint8_t>(art), "X07");
            const TContestRec r = recFuer(a.typ, k);
            EXPECT_EQ(k.NutzeZus, a.nutzeZus ? 1 : 0);
            EXPECT_TRUE(r == rec(a.typ, kopf(a.typ, static_cast<std::uint8_t>(art), "X07")));
            ASSERT_EQ(kategorien(r).size(), a.kategorien);
            // A band name the band table lacks would leave a gap in the lists.
            EXPECT_EQ(baender(r.BandArray).find('.'), std::string::npos);
            const std::vector<std::string> zeilen = fenster(r);
            for (const std::string& z : zeilen) EXPECT_EQ(z.find('.', 24), std::string::npos) << z;
            for (std::size_t i = 1; i <= a.kategorien; ++i) EXPECT_LE(r.Kategorien[i].BandBisZeitRef, zeilen.size());
            if (static_cast<std::size_t>(art) > a.kategorien) {
                EXPECT_EQ(baender(r.BandArray), "");
                if (!a.modiOhneKategorie) {
                    EXPECT_EQ(modi(r), "");
                }
            }
            EXPECT_EQ(r.UTCVersatz, -2);
            EXPECT_EQ(r.MultiProAbweichendMulti4, 4);
            EXPECT_TRUE(r.DruckEmpfohlen.none());
            EXPECT_EQ(r.copyrightcaption.rfind(r.Progname + " ", 0), 0u);
            EXPECT_FALSE(r.nMultiMal || r.MultiMalPunkteProBand || r.MultiSindPunkte || r.LfdNr000);
            EXPECT_EQ(r.KennwortInRSTrMulti + r.KennwortInRSTrPunkte + r.RST4caption, "");
            EXPECT_EQ(r.CabrilloTransmitter + r.CabrilloHinweis, "");
        }
    }

};

// A QSO with call, DOK, distance, band and mode.
inline TContLog qso(std::string_view call, std::string_view dok = "", std::int32_t km = 0, char band = 'b',
                    std::string_view mode = "SSB") {
    TContLog q = contesttest::qso(call, km);
    q.DOK1 = dok.substr(0, 6);
    if (dok.size() > 6) q.DOK2 = dok.substr(6, 2);
    q.Bandcode = band;
    q.Mode = mode;
    return q;
}

} // namespace doktest
