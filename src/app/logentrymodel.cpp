/*
 * Fills the entry model with its starting state and answers lookups on it. The constructor writes
 * one row of limits, case, tab position and visibility into each entry field, then tags the labels
 * that keep their own colour, creating them as it goes. Later calls work on that state: focus
 * moves by the tab positions set here, and labels are found by name or made on demand.
 */
#include "app/logentrymodel.h"
#include "contest/contestrecords.h"

#include <algorithm>

namespace {

// Indexed by FeldIndex, so the names must stand in the order of the TFeld enumerators.
constexpr std::array<std::string_view, kAnzahlFelder> kNamen = {
    "eCall", "eCall2", "eDatum", "ezeit", "eName", "eQTH", "eFreq", "emode",
    "eRSTs1", "eRSTs2", "eRSTs3", "eRSTs4", "eRSTr1", "eRSTr2", "eRSTr3", "eRSTr4",
};

} // namespace

std::string_view FeldName(TFeld f) { return kNamen[FeldIndex(f)]; }

// Counts on the four enumerators being consecutive and n being 1 to 4, as nothing checks it: n = 3
// gives 8 + 2 = 10, eRSTs3.
TFeld RSTsFeld(int n) { return static_cast<TFeld>(FeldIndex(TFeld::eRSTs1) + static_cast<std::size_t>(n - 1)); }
TFeld RSTrFeld(int n) { return static_cast<TFeld>(FeldIndex(TFeld::eRSTr1) + static_cast<std::size_t>(n - 1)); }

TLogEingabeModell::TLogEingabeModell() {
    // Lengths, case and tab order as the window definition has them; the two call fields
    // take no more than the log's call columns hold, so no typed call is cut when stored.
    struct Def {
        TFeld f;
        std::size_t len;
        bool gross;
        int tab;
        bool sichtbar;
    };
    const Def defs[] = {
        {TFeld::eCall, decltype(TContLog::CALL)::capacity, true, 0, true},    {TFeld::eRSTs1, 3, true, 1, true},
        {TFeld::eRSTs2, 10, true, 2, true},   {TFeld::eRSTs3, 10, true, 3, true},
        {TFeld::eRSTs4, 10, true, 4, true},   {TFeld::eRSTr1, 3, true, 5, true},
        {TFeld::eRSTr2, 21, true, 6, true},   {TFeld::eRSTr3, 21, true, 7, true},
        {TFeld::eRSTr4, 21, true, 8, true},   {TFeld::eCall2, decltype(TContLog::Call2)::capacity, true, 9, true},
        {TFeld::eFreq, 10, true, 10, false},  {TFeld::eName, 25, false, 11, false},
        {TFeld::eQTH, 25, false, 12, false},  {TFeld::ezeit, 14, true, 14, true},
        {TFeld::eDatum, 10, true, 16, true},  {TFeld::emode, 6, true, 20, false},
    };
    for (const Def& d : defs) {
        TEingabeFeld& e = feld(d.f);
        e.maxLen = d.len;
        e.grossbuchstaben = d.gross;
        e.tabOrder = d.tab;
        e.visible = d.sichtbar;
    }
    // Labels whose colours the engine sets itself keep them when a record is shown; the
    // others (captions and values of the entry) take the entry's colour.
    for (const char* name : {"lqsopartner", "leCall", "lcallname", "lNummer", "lbeam", "lebeam", "lContestCaption",
                             "lQSLs", "Label19", "Label20", "Label21", "Label28", "lePunkte_", "lPunkte_", "lemulti_",
                             "lmulti_", "leqso_", "lqso_"})
        label(name).tag = kTagEigeneFarbe;
    for (int n = 1; n <= 7; ++n)
        for (const char* name : {"lQSO", "lPunkte", "lMulti", "leQSO", "lePunkte", "leMulti"})
            label(std::string(name) + std::to_string(n)).tag = kTagEigeneFarbe;
}

TLabelModell& TLogEingabeModell::label(std::string_view name) {
    auto it = labels.find(name);
    // A map keeps its nodes in place, so references handed out earlier stay valid when a new label
    // is added.
    if (it == labels.end()) it = labels.emplace(std::string(name), TLabelModell{}).first;
    return it->second;
}

const TLabelModell* TLogEingabeModell::findeLabel(std::string_view name) const {
    auto it = labels.find(name);
    return it == labels.end() ? nullptr : &it->second;
}

std::optional<TFeld> TLogEingabeModell::naechstesFeld(TFeld f) const {
    std::optional<TFeld> best;
    const int ab = feld(f).tabOrder;
    for (std::size_t i = 0; i < kAnzahlFelder; ++i) {
        const TFeld k = static_cast<TFeld>(i);
        // Strictly greater, so f itself is never returned; gaps in the numbering do no harm. With
        // the starting values, eCall2 (9) leads to ezeit (14), because the fields at 10 to 12 are
        // hidden.
        if (!kannFokus(k) || felder[i].tabOrder <= ab) continue;
        if (!best || felder[i].tabOrder < feld(*best).tabOrder) best = k;
    }
    return best;
}
