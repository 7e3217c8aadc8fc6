// A scripted DXCC chooser: answers the choices from a queue (a row number, or 0 for a
// cancelled choice), records what it was shown, and reports every choice nobody
// expected through the scripted seams' hook (tests make that hook fail the test).
#pragma once

#include "platform/scripted_seams.h"
#include "reference/dxccchoice.h"

#include <deque>
#include <vector>

class ScriptedDXCCWaehler : public TDXCCWaehler {
public:
    void expect(int antwort) { antworten_.push_back(antwort); }
    int Waehle(const TDXCCAuswahlAnfrage& anfrage) override {
        seen.push_back(anfrage);
        if (antworten_.empty()) {
            zv::seams::reportUnexpected("DXCC choice for " + anfrage.pref);
            return 0;
        }
        const int a = antworten_.front();
        antworten_.pop_front();
        return a;
    }
    bool allUsed() const { return antworten_.empty(); }
    void clear() {
        antworten_.clear();
        seen.clear();
    }
    std::vector<TDXCCAuswahlAnfrage> seen;

private:
    std::deque<int> antworten_;
};
