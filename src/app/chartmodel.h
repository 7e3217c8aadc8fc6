// The two evaluation charts of the log window as drawing models, free of widgets: the
// membership chart (QSOs by the age of the partner's club membership or licence, in one-,
// five- or ten-year steps) and the hour chart (QSOs and multipliers per hour of a 24-hour
// contest from 15:00 UTC). A model holds rectangles and texts in design pixels inside the
// chart panel; the chart windows paint it and show the warnings of the counting.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class TdbContest;

enum class TChartFarbe : std::uint8_t { Schwarz, Blau, Rot };

struct TChartRechteck {
    int x1, y1, x2, y2;
    TChartFarbe farbe;
    friend bool operator==(const TChartRechteck&, const TChartRechteck&) = default;
};

struct TChartText {
    int x, y;
    std::string text;
    bool fett;
    TChartFarbe farbe;
    friend bool operator==(const TChartText&, const TChartText&) = default;
};

struct TChartModell {
    std::vector<TChartRechteck> rechtecke;
    std::vector<TChartText> texte;
    // Set when nothing was counted: the chart shows only this message (bold).
    std::string meldung;
};

// ---- membership chart ------------------------------------------------------------------
// Counters 0..90 (90: ninety and more). schritt is 1, 5 or 10.
using TAlterZaehler = std::array<std::int32_t, 91>;
// Walks the QSO table by date and time with a handle of its own; markers and QSOs without
// points are skipped. Characters 4 and 5 of the received exchange: "XX" counts at 1, a
// number v at its own bar (in five- and ten-year steps the bar of the step that holds v),
// from 90 on at 90; anything else not at all.
TAlterZaehler ZaehleMitgliedschaft(const TdbContest& log, int schritt);
TChartModell MitgliedschaftChart(const TAlterZaehler& zaehler, int schritt);

// ---- hour chart ------------------------------------------------------------------------------
struct TStundenZaehlung {
    std::array<std::int32_t, 25> qso{}, multi{}; // slots 1..24
    std::int32_t frueh = 0;                      // QSOs before the start
    bool spaet = false;                          // a QSO after the end
};
// Slot 1 is the hour from 15:00 UTC of datumVon; the slot follows from date and hour.
TStundenZaehlung ZaehleStunden(const TdbContest& log, std::int32_t datumVon);
// The warnings about early and late QSOs.
void MeldeStundenZaehlung(const TStundenZaehlung& z);
TChartModell StundenChart(const TStundenZaehlung& z, std::int32_t datumVon);

// With no start date the warning is shown and false answered (no chart window opens).
bool ChartStartdatumPruefen(std::int32_t datumVon);
