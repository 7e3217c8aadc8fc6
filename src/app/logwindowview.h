// What the entry engine of the log window asks of the window around it: the log list,
// one turn of the message loop, the QSO lists and charts, the font-scaling dialog and the
// layout and scroll timers. The window implements it; tests record the calls. Messages,
// beeps and progress go through the program's seams instead.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class TContestLogCtrl;

class ILogFensterView {
public:
    virtual ~ILogFensterView() = default;
    // The log list moves to its last row and redraws.
    virtual void LogListeZumEnde() = 0;
    // The log list shows the QSO with that record reference (0: the band has none).
    virtual void PositioniereLog(std::int32_t ref) = 0;
    // The window shows the engine's model as it stands now: fields, score panel, strip.
    // For a message that waits for the user while the engine's operation still runs.
    virtual void ZeigeStand() {}
    // Pending window messages are processed once.
    virtual void Nachrichtenschleife() = 0;
    // The QSO list window: mode 0 correction list, 1 call search, 2 band log (band code).
    virtual void ZeigeKorrekturListe(std::uint8_t mode, char band) = 0;
    // The party chart (start date of the contest) and the strategy chart.
    virtual void ZeigePartyAuswertung(std::int32_t startDatum) = 0;
    virtual void ZeigeStrategieAuswertung() = 0;
    // The quick font-scaling dialog of the contest windows; true when confirmed.
    virtual bool FontScaleEinstellung() = 0;
    // The window applies the font scale of the layout settings.
    virtual void WendeSchriftgroesseAn() = 0;
    // The font scale (percent) the window shows: the layout's, or, where the window cannot
    // show its entry and log list whole at that scale, the largest of the font buttons'
    // sizes below it that it can. 0: no window, the layout's scale stands as it is.
    virtual std::int32_t GezeigteSchrift() const { return 0; }
    // The one-shot timers: lay the multiplier labels out, scroll the newest into view.
    virtual void StarteTimerAnordnen() = 0;
    virtual void StarteTimerMultiSichtbar() = 0;
    // The multiplier labels are laid out in their box; label i (from 0) is scrolled into view.
    virtual void OrdneMultiesAn() = 0;
    virtual void ScrolleZuMultiLabel(std::size_t i) = 0;
    // The band or mode list gets the focus.
    virtual void FokusAufListe(bool band) = 0;
    // The QSO edit dialog on the QSO the engine's QSO table stands on; true when it was
    // confirmed, dosetze when the log must be renumbered and recounted.
    virtual bool BearbeiteQSO(TContestLogCtrl& /*ctrl*/, bool& dosetze) {
        dosetze = false;
        return false;
    }
};

// A view that does nothing: the engine without a window (import, benchmarks).
class TLeereLogFensterView : public ILogFensterView {
public:
    void LogListeZumEnde() override {}
    void PositioniereLog(std::int32_t) override {}
    void Nachrichtenschleife() override {}
    void ZeigeKorrekturListe(std::uint8_t, char) override {}
    void ZeigePartyAuswertung(std::int32_t) override {}
    void ZeigeStrategieAuswertung() override {}
    bool FontScaleEinstellung() override { return false; }
    void WendeSchriftgroesseAn() override {}
    void StarteTimerAnordnen() override {}
    void StarteTimerMultiSichtbar() override {}
    void OrdneMultiesAn() override {}
    void ScrolleZuMultiLabel(std::size_t) override {}
    void FokusAufListe(bool) override {}
};
