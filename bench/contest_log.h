// Shared pieces of the benchmarks on a contest log in the log window's engine: the size
// of the logs, the engine opened on a stored logbook, and a QSO typed into its entry and
// stored with Enter.
#pragma once

#include "app/contestlogctrl.h"
#include "app/logentrymodel.h"
#include "base/dates.h"
#include "contest/contesttable.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zvbench {

// The number of QSOs of the benchmarks' logs: ZV_BENCH_QSOS when it is set (a smaller log
// for a quick run, or the figures of a slower build on a size it can open), else standard.
inline int LogGroesse(int standard = 20000) {
    const char* n = std::getenv("ZV_BENCH_QSOS");
    return n != nullptr && std::atoi(n) > 0 ? std::atoi(n) : standard;
}

// The log window's engine opened on logbook nr, as the main window starts it: header and
// tallies row found, the engine made and opened. Null when it did not open.
inline std::unique_ptr<TContestLogCtrl> OeffneLog(TdbContest& kopf, TdbContest& kopfZus, ILogFensterView& view,
                                                 std::int32_t nr) {
    kopf.FindeNr(nr);
    kopfZus.FindeNr(nr);
    auto ctrl = std::make_unique<TContestLogCtrl>(kopf, kopfZus, view);
    if (!ctrl->Oeffne()) return nullptr;
    return ctrl;
}

// The fields of a QSO typed after its call, each with its text.
using TFelder = std::vector<std::pair<TFeld, std::string>>;

// A QSO typed into the entry: the clock's tick, the call with Enter in its field, date and
// time where given (else the clock's), then the fields. Stored by SpeichereMitEnter.
inline void TippeQSO(TContestLogCtrl& c, const std::string& call, const TFelder& felder,
                     std::optional<std::pair<std::int32_t, std::int32_t>> datumZeit = std::nullopt) {
    c.timerzeitTimer();
    c.Fokussiere(TFeld::eCall);
    c.SetzeText(TFeld::eCall, call);
    c.Enter(TFeld::eCall);
    if (datumZeit) {
        c.Fokussiere(TFeld::eDatum);
        c.SetzeText(TFeld::eDatum, ToDates::EingabeDatumText(datumZeit->first));
        c.Fokussiere(TFeld::ezeit);
        c.SetzeText(TFeld::ezeit, ToDates::EingabeZeitText(datumZeit->second));
    }
    for (const auto& [feld, text] : felder) {
        c.Fokussiere(feld);
        c.SetzeText(feld, text);
    }
}

// The typed QSO stored with Enter: whether it was stored (the QSO count went up by one).
inline bool SpeichereMitEnter(TContestLogCtrl& c) {
    const std::int32_t vorher = c.wagQSO;
    return c.btnSpeichernaClick(TSpeicherAnlass::Knopf) && c.wagQSO == vorher + 1;
}

} // namespace zvbench
