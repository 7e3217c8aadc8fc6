// Shared pieces of the contest-rule benchmarks: a header and a QSO source in memory, a
// 20,000-QSO log, and a prefix table of 30,000 entries with a longest-prefix lookup
// standing in for the caller's open prefix tables.
#pragma once

#include "contest/contestfkt.h"
#include "contest_kopf.h"
#include "contest/points.h"
#include "contest/pointslookup.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace zvbench {

using Kopf = zvbench::KopfImSpeicher;

class QSOs : public TContestQSOZugriff {
public:
    TContLog aktuell{};
    TContLog getRecQSO() const override { return aktuell; }
    std::int32_t GetLogNummer() const override { return 1; }
    bool FindeErstenDOK(const std::string&, std::int32_t&) override { return false; }
};

struct Land {
    const char* prefix;
    const char* dxcc;
    const char* kontinent;
};
inline const std::vector<Land>& laender() {
    static const std::vector<Land> l = {
        {"DL", "DL", "EU"}, {"DK", "DL", "EU"}, {"DO", "DL", "EU"}, {"OE", "OE", "EU"}, {"HB9", "HB9", "EU"},
        {"F", "F", "EU"},   {"G", "G", "EU"},   {"OK", "OK", "EU"}, {"SP", "SP", "EU"}, {"IT9", "I", "EU"},
        {"W", "K", "NA"},   {"VE", "VE", "NA"}, {"JA", "JA", "AS"}, {"ZS", "ZS", "AF"}, {"VK", "VK", "OC"},
        {"PY", "PY", "SA"},
    };
    return l;
}

// A contest log: calls of the countries above with their stored entity, continent,
// bands, modes and received exchanges.
inline std::vector<TContLog> log20000() {
    std::vector<TContLog> log;
    const char baender[] = {'a', 'b', 'c', 'e', 'g', 'i'};
    const char* modi[] = {"CW", "SSB"};
    const char* austausch[] = {"59928", "599DARC", "59908", "599123", "5991", "599"};
    for (int i = 0; i < 20000; ++i) {
        const Land& l = laender()[static_cast<std::size_t>(i) % laender().size()];
        TContLog q{};
        q.Nummer = i + 1;
        q.CALL = std::string(l.prefix) + std::to_string(i % 10) + static_cast<char>('A' + i % 26) +
                 static_cast<char>('A' + (i / 26) % 26);
        q.DXCC = l.dxcc;
        q.Cont = l.kontinent;
        q.WAE = l.kontinent[0] == 'E' ? 1 : 0;
        q.Bandcode = baender[i % 6];
        q.Mode = modi[i % 2];
        q.km = i % 2000;
        TContestFkt::SetRSTr(austausch[i % 6], q);
        log.push_back(q);
    }
    return log;
}

// 30,000 stored prefixes, sorted; the lookup takes the longest one a call begins with.
class PrefixTabelle : public TPrefixSuche {
public:
    PrefixTabelle() {
        for (const Land& l : laender()) eintrag(l.prefix, l.dxcc, l.kontinent);
        for (int i = 0; eintraege_.size() < 30000; ++i) {
            std::string p{static_cast<char>('A' + i % 26), static_cast<char>('A' + (i / 26) % 26),
                          static_cast<char>('0' + (i / 676) % 10)};
            if (i / 6760 > 0) p += static_cast<char>('A' + (i / 6760) % 26);
            eintrag(p, "X" + p.substr(0, 2), "AS");
        }
        std::sort(eintraege_.begin(), eintraege_.end(),
                  [](const TPrefix& a, const TPrefix& b) { return a.Prefix.view() < b.Prefix.view(); });
    }
    bool FindePrefix(const std::string& call, int, TPrefix& ergebnis) override {
        for (std::size_t n = std::min<std::size_t>(call.size(), 6); n > 0; --n) {
            const std::string_view s(call.data(), n);
            auto it = std::lower_bound(eintraege_.begin(), eintraege_.end(), s,
                                       [](const TPrefix& e, std::string_view v) { return e.Prefix.view() < v; });
            if (it != eintraege_.end() && it->Prefix.view() == s) {
                ergebnis = *it;
                return true;
            }
        }
        return false;
    }

private:
    void eintrag(const std::string& p, const std::string& dxcc, const char* kontinent) {
        TPrefix e{};
        e.Prefix.assign(p);
        e.DXCC.assign(dxcc);
        e.Continent.assign(kontinent);
        eintraege_.push_back(e);
    }
    std::vector<TPrefix> eintraege_;
};

// The caller's open tables: one prefix table, handed to every lookup.
class OffeneTabellen {
public:
    OffeneTabellen() {
        vorher_ = SetzePrefixSucheOeffner([this](TdbPrefix*, TdbPrefix*, TdbPrefix*) {
            return std::unique_ptr<TPrefixSuche>(std::make_unique<Sicht>(tabelle_));
        });
    }
    ~OffeneTabellen() { SetzePrefixSucheOeffner(std::move(vorher_)); }

private:
    // A lookup over the open table, owning nothing.
    struct Sicht : TPrefixSuche {
        explicit Sicht(PrefixTabelle& t) : t_(t) {}
        bool FindePrefix(const std::string& c, int d, TPrefix& e) override { return t_.FindePrefix(c, d, e); }
        PrefixTabelle& t_;
    };
    PrefixTabelle tabelle_;
    TPrefixSucheOeffner vorher_;
};

} // namespace zvbench
