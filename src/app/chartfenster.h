// The two evaluation chart windows of the log window: "Übersicht" (QSOs by the age of the
// partner's membership or licence, one-, five- or ten-year steps chosen by radio buttons)
// and "Auswertung / Contest-Strategie" (QSOs and multipliers per hour of a 24-hour
// contest from 15:00 UTC). Each paints its chart model (chartmodel.h) on its chart panel
// through the canvas; the models fix every coordinate in design pixels.
#pragma once

#include "app/chartmodel.h"
#include "kit/button.h"
#include "platform/vcl/canvas.h"
#include "platform/vcl/containers.h"
#include "platform/vcl/drawn_controls.h"
#include "platform/vcl/ext_controls.h"
#include "platform/vcl/forms.h"

#include <cstdint>

class TdbContest;

// Paints a chart model: rectangles filled in their colour, texts at their top-left corner.
void MaleChart(const TChartModell& m, zv::vcl::TCanvas& canvas);

// The place both chart windows share (the log window keeps it): width 0 means none yet.
struct TAuswertungsPlatz {
    std::int32_t& x;
    std::int32_t& y;
    std::int32_t& breite;
    std::int32_t& hoehe;
};

// The chart panel: white, painting the current model.
class TChartPanel : public zv::vcl::TPanel {
public:
    explicit TChartPanel(zv::vcl::TComponent* owner);
    zv::vcl::TPaintBox* Flaeche;
    TChartModell Modell;
};

class Tpartyauswertungform : public zv::vcl::TForm {
public:
    Tpartyauswertungform(zv::vcl::TComponent* owner, TdbContest& dbContestQSO);
    // Counts in the chosen steps and draws the chart anew.
    void Zeichne();
    int Schritt() const;

    TdbContest& dbContestQSO;
    TChartPanel* panelausw;
    zv::vcl::TPanel* Panel1;
    zv::vcl::TRadioButton* r1;
    zv::vcl::TRadioButton* r5;
    zv::vcl::TRadioButton* r10;
    TzvBitBtn* btnOK;
};

class Twagauswertungform : public zv::vcl::TForm {
public:
    explicit Twagauswertungform(zv::vcl::TComponent* owner);
    // Counts the log of the header's logbook by hour and draws the chart; the warnings
    // about early and late QSOs are shown.
    void Init(TdbContest& dbContestKopf, TdbContest& dbContestKopfZus);

    TdbContest* dbContestKopf = nullptr;
    TdbContest* dbContestKopfZus = nullptr;
    TChartPanel* panelausw;
    zv::vcl::TPanel* Panel1;
    TzvBitBtn* btnOK;
};

// The membership chart of the QSO table, for a contest that starts on startDatum (none:
// the warning and no window).
void ZeigeMitgliedschaftsAuswertung(zv::vcl::TComponent* owner, std::int32_t startDatum, TdbContest& dbContestQSO,
                                    TAuswertungsPlatz platz);
// The hour chart of the header's logbook (no start date in the header: the warning).
void ZeigeStundenAuswertung(zv::vcl::TComponent* owner, TdbContest& dbContestKopf, TdbContest& dbContestKopfZus,
                            TAuswertungsPlatz platz);
