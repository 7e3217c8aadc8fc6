// The ADIF import dialog as a test fills it: each log field given its file field, as the
// user drags it across, and a message seam that keeps every message the run shows.
#pragma once

#include "app/contestadifimport.h"
#include "platform/seams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zvtest {

// Whether a pair whose field one of the lists lacks is passed over or fails the test.
enum class FeldFehlt { Uebergehen, Fehler };

// Gives each log field (first of a pair) the file field (second) from the dialog's lists.
template <class Paare>
void ordneZu(TAdifZuordnung& m, const Paare& paare, FeldFehlt fehlt = FeldFehlt::Uebergehen) {
    for (const auto& [rechts, links] : paare) {
        const auto r = std::find(m.rechts.begin(), m.rechts.end(), rechts);
        const auto l = std::find(m.links.begin(), m.links.end(), links);
        if (r == m.rechts.end() || l == m.links.end()) {
            if (fehlt == FeldFehlt::Fehler) ADD_FAILURE() << rechts << " <- " << links;
            continue;
        }
        m.Ablegen(static_cast<int>(r - m.rechts.begin()), static_cast<int>(l - m.links.begin()));
    }
}

// The same for fields of the same name in the file and in the log.
inline void ordneGleicheZu(TAdifZuordnung& m, std::initializer_list<const char*> felder,
                           FeldFehlt fehlt = FeldFehlt::Uebergehen) {
    std::vector<std::pair<std::string, std::string>> paare;
    for (const char* f : felder) paare.emplace_back(f, f);
    ordneZu(m, paare, fehlt);
}

// Keeps every message shown, answers each with its default.
struct AlleMeldungen : zv::seams::MessageDialogs {
    std::vector<zv::seams::MessageRequest> seen;
    bool show(const zv::seams::MessageRequest& r) override {
        seen.push_back(r);
        return false;
    }
};

} // namespace zvtest
