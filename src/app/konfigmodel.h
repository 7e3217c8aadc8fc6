// The model of the configuration dialog, without any widget: the value of every field the
// user edits, the participation kinds and the choices the engine makes for the window
// (which start modes and kinds can be chosen, the caption of the DOK field). The dialog
// binds its widgets to it; the tests read and write it directly. What the engine asks of
// the window beyond the values is the view: a field that failed a check is marked, a field
// gets the focus.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The fields a check of the save can stop at or send the focus to.
enum class TKonfigFeld : std::uint8_t {
    Name,
    DatumVon,
    DatumBis,
    ZeitVon,
    ZeitBis,
    Call,
    Dok,
    Plz,
    Loc,
    EMail,
    Computerzeit, // the choice of local time or UTC
    Teilnahmeart,
    Jahre,        // the number field of the extra question
    Stationsmemo, // the station description
};

struct TKonfigFelder {
    // ---- contest ----------------------------------------------------------------------------
    std::string name, datumVon, datumBis, zeitVon, zeitBis;

    // ---- participant ------------------------------------------------------------------------
    std::string call, dok, swl, cname, strasse, plz, ort, land, loc, email;
    // The caption of the DOK field; empty: as designed.
    std::string dokText;

    // ---- participation kind -----------------------------------------------------------------
    std::vector<std::string> kategorien;
    int teilnahmeart = -1; // index into kategorien; -1: none chosen
    bool teilnahmeartAn = true; // false once a kind is stored: it cannot be changed

    // ---- start mode ---------------------------------------------------------------------------
    bool cw = true, ssb = false, fm = false, pr = false;
    bool cwAn = true, ssbAn = true, fmAn = true, prAn = true;
    std::string prText = "PR";

    // ---- computer time -------------------------------------------------------------------
    bool zeitOrt = false, zeitUTC = false;
    bool zeitWahlAn = true;

    // ---- program options ------------------------------------------------------------------
    bool datumAuto = false, zeitAuto = false, aktRSTs = false, aktRSTr = false, bandAuto = false,
         rstsNichtSperren = false, doppelQso = false, prefixMenue = false;
    std::string qslw, qslr;

    // ---- the extra question of the contest kind ---------------------------------------------
    std::string jahre;      // membership number, age or club number
    bool wertungSingle = true, wertungMulti = false, wertungSWL = false; // scoring group
    bool frageJa = true, frageNein = false; // the yes/no question
    std::string lizenzDatum;
    std::vector<std::string> stationsZeilen; // the station description
    bool bausatz = false, unikat = false;    // kit built by hand, one-off
    std::string mrrNummer;

    bool operator==(const TKonfigFelder&) const = default;
};

// What the configuration engine asks of its window. Messages go through the program's
// seams; the view only paints and focuses.
class IKonfigView {
public:
    virtual ~IKonfigView() = default;
    // The field failed a check of the save: it is painted in the error colour.
    virtual void Markiere(TKonfigFeld feld) = 0;
    // The field gets the focus where it can take it.
    virtual void Fokus(TKonfigFeld feld) = 0;
};

// A view that does nothing: the engine without a window.
class TLeereKonfigView : public IKonfigView {
public:
    void Markiere(TKonfigFeld) override {}
    void Fokus(TKonfigFeld) override {}
};
