// Support for the tests of the contest rules: the fixture every rules test stands on (a
// fixed clock, the band table as shipped, the header and QSO table doubles the points
// rules read), building a kind's rules record for a header, reading its mode, band and
// category lists, scoring one QSO, and a DXCC lookup double over a small piece of the
// real DXCC list that counts what the rules open and free and records the state of the
// prefix-choice flag during each lookup.
#pragma once

#include "contest/contestfkt.h"
#include "contest/points.h"
#include "contest/pointslookup.h"
#include "contest_doubles.h"
#include "contestrec_diff.h"
#include "platform/clock.h"
#include "reference/bands.h"
#include "reference/callsign.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace contesttest {

// The frame of a rules test: the clock fixed at a local time with its UTC offset in
// minutes, the band table as shipped, and the header and QSO table doubles the points
// rules read.
class RegelnTest : public ::testing::Test {
protected:
    RegelnTest(zv::LocalDateTime zeit, int bias) {
        uhr.time = zeit;
        uhr.bias = bias;
    }
    void SetUp() override {
        zv::setClock(&uhr);
        ::Baender().reset();
    }
    void TearDown() override { zv::setClock(nullptr); }

    // The record of kind typ for header k and own station eig at the clock's offset; the
    // block may change k (its NutzeZus, for one).
    TContestRec baueFuer(char typ, TContestKopf& k, const TEigeneStation& eig) const {
        TContestRec r;
        TContestFkt::BaueContestRec(r, k, typ, eig, uhr.bias);
        return r;
    }
    // Points of q by the rule of kind typ with record r, over the header double as it
    // stands and the prefix tables passed on to the rule.
    std::int32_t punkteMit(char typ, const TContestRec& r, const TContLog& q, TdbPrefix* haupt = nullptr,
                           TdbPrefix* eig = nullptr, TdbPrefix* spezial = nullptr) {
        qsos.aktuell = q;
        return BerechnePunkte(typ, r, kopfTabelle, qsos, haupt, eig, spezial);
    }

    zv::FixedClock uhr;
    KopfTabelle kopfTabelle;
    QSOTabelle qsos;
};

// A rules test over one header and own station: `bau` builds the record of a kind for a
// category number, `pruefeAlle` compares it with the expected one for every number 0..255.
class KopfRegelnTest : public RegelnTest {
protected:
    KopfRegelnTest(zv::LocalDateTime zeit, int bias, TEigeneStation station)
        : RegelnTest(zeit, bias), eig(std::move(station)) {}

    // The record of kind typ for `kopf` with category number teilnahmeart; the header's
    // NutzeZus as the block set it goes to `nutzeZus`.
    TContestRec bau(char typ, std::uint8_t teilnahmeart) {
        TContestKopf k = kopf;
        k.Teilnahmeart = teilnahmeart;
        const TContestRec r = baueFuer(typ, k, eig);
        nutzeZus = k.NutzeZus;
        return r;
    }
    void pruefeAlle(char typ, const std::function<TContestRec(std::uint8_t)>& soll) {
        for (int t = 0; t <= 255; ++t) {
            const TContestRec ist = bau(typ, static_cast<std::uint8_t>(t));
            EXPECT_EQ(Unterschiede(ist, soll(static_cast<std::uint8_t>(t))), "")
                << "kind " << typ << ", Teilnahmeart " << t;
        }
    }

    // Points of q by the rule of kind typ with record rec.
    std::int32_t punkte(char typ, const TContestRec& rec, const TContLog& q) { return punkteMit(typ, rec, q); }

    TContestKopf kopf{};
    TEigeneStation eig;
    std::uint8_t nutzeZus = 0;
};

// The rules record of a kind for a header (the block may set kopf.NutzeZus); the own
// station of the settings plays no part in these kinds.
inline TContestRec baue(char typ, TContestKopf& kopf) {
    TContestRec r;
    TContestFkt::BaueContestRec(r, kopf, typ, TEigeneStation{"JO40HE", "Max", ""}, 0);
    return r;
}
inline TContestRec baue(char typ, const TContestKopf& kopf) {
    TContestKopf k = kopf;
    return baue(typ, k);
}

// The used slots of a list: everything up to the last non-empty slot.
inline std::vector<std::string> modi(const TContestRec& r) {
    std::vector<std::string> m(r.ModeArray.begin(), r.ModeArray.end());
    while (!m.empty() && m.back().empty()) m.pop_back();
    return m;
}
inline std::string baender(const TContestRec& r) {
    std::string b(r.BandArray.begin(), r.BandArray.end());
    return b.substr(0, b.find_last_not_of('\0') + 1);
}
using TKategorieZeilen = std::vector<std::pair<std::string, std::string>>;
// The categories and short names up to the last row used; every row refers to no time window.
inline TKategorieZeilen kategorien(const TContestRec& r) {
    TKategorieZeilen z;
    for (const TKategorie& k : r.Kategorien) {
        EXPECT_EQ(k.BandBisZeitRef, 0);
        z.emplace_back(k.s, k.sdatei);
    }
    while (!z.empty() && z.back().first.empty() && z.back().second.empty()) z.pop_back();
    return z;
}

// Fields that none of the short-wave and DX kinds sets keep the frame's values.
inline void erwarteRahmenfelder(const TContestRec& r, const std::string& was) {
    const TContestRec leer;
    EXPECT_TRUE(r.BandBisZeit == leer.BandBisZeit) << was;
    EXPECT_EQ(r.ViertRSTr, 0) << was;
    EXPECT_EQ(r.ViertRSTs, 0) << was;
    EXPECT_TRUE(r.sViertRSTs.empty()) << was;
    EXPECT_EQ(r.RST4caption, "") << was;
    EXPECT_TRUE(r.DOKErlaubtArray == leer.DOKErlaubtArray && r.DistriktErlaubtArray == leer.DistriktErlaubtArray)
        << was;
    EXPECT_TRUE(r.CallMultiErlaubtArray == leer.CallMultiErlaubtArray) << was;
    EXPECT_TRUE(r.DOKMultiErlaubtArray == leer.DOKMultiErlaubtArray) << was;
    EXPECT_TRUE(r.DistriktMultiErlaubtArray == leer.DistriktMultiErlaubtArray) << was;
    EXPECT_TRUE(r.DOKPunkteArray == leer.DOKPunkteArray && r.DistriktPunkteArray == leer.DistriktPunkteArray) << was;
    EXPECT_EQ(r.DOKMultiNichtErlaubt + r.KennwortInRSTrMulti + r.KennwortInRSTrPunkte + r.Digimode, "") << was;
    EXPECT_EQ(r.MultiProAbweichendMulti4, 4) << was;
    EXPECT_TRUE(r.DruckEmpfohlen.none()) << was;
    EXPECT_FALSE(r.nMultiMal || r.AlleSDOKalsMulti || r.MultiMalPunkteProBand || r.MultiSindPunkte) << was;
    EXPECT_EQ(r.UTCVersatz, 0) << was;
    EXPECT_EQ(r.Hilfeindex, 500010401) << was;
    EXPECT_EQ(r.copyrightcaption.rfind(r.Progname + " ", 0), 0u) << was;
    EXPECT_GT(r.copyrightcaption.size(), r.Progname.size() + 1) << was;
}

// A QSO with the fields the points rules read.
struct QSOWerte {
    const char* call = "DL1ABC";
    const char* dxcc = "";
    const char* cont = "";
    char band = 'c';
    const char* mode = "SSB";
    bool wae = false;
    std::int32_t km = 0;
    const char* rstr = ""; // the received exchange text
};
inline TContLog qso(const QSOWerte& w) {
    TContLog q = contesttest::qso(w.call, w.km);
    q.DXCC = w.dxcc;
    q.Cont = w.cont;
    q.Bandcode = w.band;
    q.Mode = w.mode;
    q.WAE = w.wae ? 1 : 0;
    TContestFkt::SetRSTr(w.rstr, q);
    return q;
}

// ---- the DXCC lookup double -------------------------------------------------------------------

// One entry of the fixture: a stored prefix with its entity as the DXCC list has it.
struct WeltPrefix {
    const char* prefix;
    const char* dxcc;
    const char* kontinent;
    const char* cq;
    const char* itu;
    const char* wae;
};

// A small piece of the real DXCC list, written for these tests.
inline const std::vector<WeltPrefix>& weltPrefixe() {
    static const std::vector<WeltPrefix> liste = {
        {"DA", "DL", "EU", "14", "28", ""},   {"DB", "DL", "EU", "14", "28", ""},
        {"DC", "DL", "EU", "14", "28", ""},   {"DD", "DL", "EU", "14", "28", ""},
        {"DF", "DL", "EU", "14", "28", ""},   {"DG", "DL", "EU", "14", "28", ""},
        {"DH", "DL", "EU", "14", "28", ""},   {"DJ", "DL", "EU", "14", "28", ""},
        {"DK", "DL", "EU", "14", "28", ""},   {"DL", "DL", "EU", "14", "28", ""},
        {"DM", "DL", "EU", "14", "28", ""},   {"DN", "DL", "EU", "14", "28", ""},
        {"DO", "DL", "EU", "14", "28", ""},   {"DP0", "DL", "EU", "14", "28", ""},
        {"OE", "OE", "EU", "15", "28", ""},   {"HB", "HB9", "EU", "14", "28", ""},
        {"HB0", "HB0", "EU", "14", "27", ""}, {"F", "F", "EU", "14", "27", ""},
        {"G", "G", "EU", "14", "27", ""},     {"M", "G", "EU", "14", "27", ""},
        {"GM", "GM", "EU", "14", "27", ""},   {"I", "I", "EU", "15", "28", ""},
        {"IT9", "I", "EU", "15", "28", "IT9"}, {"EA", "EA", "EU", "14", "37", ""},
        {"EA8", "EA8", "AF", "33", "36", ""}, {"UA", "UA", "EU", "16", "29", ""},
        {"UA9", "UA9", "AS", "17", "30", ""}, {"K", "K", "NA", "05", "08", ""},
        {"W", "K", "NA", "05", "08", ""},     {"N", "K", "NA", "05", "08", ""},
        {"AA", "K", "NA", "05", "08", ""},    {"KL7", "KL7", "NA", "01", "01", ""},
        {"KH6", "KH6", "OC", "31", "61", ""}, {"VE", "VE", "NA", "05", "09", ""},
        {"VA", "VE", "NA", "05", "09", ""},   {"XE", "XE", "NA", "06", "10", ""},
        {"JA", "JA", "AS", "25", "45", ""},   {"JH", "JA", "AS", "25", "45", ""},
        {"4X", "4X", "AS", "20", "39", ""},   {"ZS", "ZS", "AF", "38", "57", ""},
        {"VK", "VK", "OC", "30", "59", ""},   {"PY", "PY", "SA", "11", "15", ""},
        {"SP", "SP", "EU", "15", "28", ""},   {"OK", "OK", "EU", "15", "28", ""},
    };
    return liste;
}

// What the lookups of one test did.
struct PrefixProtokoll {
    struct Oeffnen {
        TdbPrefix* haupt;
        TdbPrefix* eig;
        TdbPrefix* spezial;
    };
    std::vector<Oeffnen> geoeffnet;     // every opening, with the tables passed
    int lebend = 0;                     // lookup objects not yet freed
    std::vector<std::string> gesucht;   // calls asked for
    std::vector<int> daten;             // dates asked for
    std::vector<bool> menueBeiSuche;    // GlobPrefixMenue during each lookup
    bool oeffnenScheitert = false;      // the opener answers no lookup
    bool suchtMitAusnahme = false;      // a lookup throws
};

// Longest stored prefix of the upper-cased call. A call that matches nothing answers
// false and leaves the entry of an earlier search (here: the German one) in `ergebnis`,
// as the table objects do, so a rule that reads it anyway is caught.
class WeltPrefixSuche : public TPrefixSuche {
public:
    explicit WeltPrefixSuche(PrefixProtokoll& p) : p_(p) { ++p_.lebend; }
    ~WeltPrefixSuche() override { --p_.lebend; }

    bool FindePrefix(const std::string& call, int datum, TPrefix& ergebnis) override {
        p_.gesucht.push_back(call);
        p_.daten.push_back(datum);
        p_.menueBeiSuche.push_back(Prefixe().GlobPrefixMenue);
        if (p_.suchtMitAusnahme) throw std::runtime_error("lookup failed");
        std::string c = call;
        std::transform(c.begin(), c.end(), c.begin(), [](char ch) { return ch >= 'a' && ch <= 'z' ? ch - 32 : ch; });
        const WeltPrefix* bester = nullptr;
        for (const WeltPrefix& w : weltPrefixe())
            if (c.starts_with(w.prefix) &&
                (bester == nullptr || std::string_view(w.prefix).size() > std::string_view(bester->prefix).size()))
                bester = &w;
        const WeltPrefix& e = bester != nullptr ? *bester : weltPrefixe().front();
        ergebnis.Prefix.assign(e.prefix);
        ergebnis.DXCC.assign(e.dxcc);
        ergebnis.Continent.assign(e.kontinent);
        ergebnis.WAZ.assign(e.cq);
        ergebnis.ITU.assign(e.itu);
        ergebnis.WAE.assign(e.wae);
        return bester != nullptr;
    }

private:
    PrefixProtokoll& p_;
};

// Installs the double as the rules' lookup opener while it lives; the opener before it
// comes back afterwards.
class WeltPrefixOeffner {
public:
    PrefixProtokoll protokoll;

    WeltPrefixOeffner() {
        vorher_ = SetzePrefixSucheOeffner([this](TdbPrefix* h, TdbPrefix* e, TdbPrefix* s) {
            protokoll.geoeffnet.push_back({h, e, s});
            std::unique_ptr<TPrefixSuche> suche;
            if (!protokoll.oeffnenScheitert) suche = std::make_unique<WeltPrefixSuche>(protokoll);
            return suche;
        });
    }
    ~WeltPrefixOeffner() { SetzePrefixSucheOeffner(std::move(vorher_)); }
    WeltPrefixOeffner(const WeltPrefixOeffner&) = delete;
    WeltPrefixOeffner& operator=(const WeltPrefixOeffner&) = delete;

private:
    TPrefixSucheOeffner vorher_;
};

// Stand-ins for the caller's open prefix tables: the rules only pass them on.
struct Tabellen {
    char haupt = 0, eig = 0, spezial = 0;
    TdbPrefix* h() { return reinterpret_cast<TdbPrefix*>(&haupt); }
    TdbPrefix* e() { return reinterpret_cast<TdbPrefix*>(&eig); }
    TdbPrefix* s() { return reinterpret_cast<TdbPrefix*>(&spezial); }
};

// The frame of the rules tests whose points depend on the DXCC entity: the rules tests'
// frame with a clean prefix state and the DXCC lookup double installed.
class WeltRegelnTest : public RegelnTest {
protected:
    using RegelnTest::RegelnTest;
    void SetUp() override {
        RegelnTest::SetUp();
        Prefixe().reset();
    }
    void TearDown() override {
        RegelnTest::TearDown();
        Prefixe().reset();
    }

    // Points of the QSO w (marked a duplicate when `doppelt`) by kind typ with the record
    // the block builds for header k, which the header double holds while it scores.
    std::int32_t punkte(char typ, const TContestKopf& k, const QSOWerte& w, TdbPrefix* haupt = nullptr,
                        TdbPrefix* eig = nullptr, TdbPrefix* spezial = nullptr, bool doppelt = false) {
        kopfTabelle.edit = k;
        TContLog q = qso(w);
        q.istdoppelt = doppelt ? 1 : 0;
        return punkteMit(typ, baue(typ, k), q, haupt, eig, spezial);
    }

    WeltPrefixOeffner welt;
};

} // namespace contesttest
