// The engine of the configuration dialog (TEingContestStd), free of widgets: it fills the
// model (konfigmodel.h) from the header, its tallies row, the own station data and the
// live contest record; runs the checks of the save, maps the fields back onto the header
// and the station data and stores header and tallies together (both or neither); writes
// the station description file; reacts to the participation kind, the date and time
// fields, the call and the DOK; and works out the evaluation table's texts. The dialog
// keeps its operations as thin fronts that bind its widgets to the model and call these.
//
// The source files: konfigctrl.cpp (opening, participation kind, date and time fields,
// start modes), konfigctrl_save.cpp (the save and the station file),
// konfigctrl_zusatz.cpp (the extra question per contest kind), konfigctrl_auswertung.cpp
// (the evaluation table), konfigctrl_locator.cpp (a logbook's locator changed: the
// question, the new distances and the recount).
#pragma once

#include "app/konfigmodel.h"
#include "contest/contestrec.h"
#include "platform/textcodec.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class TdbContest;
struct TContestKopf;

// Who started the save: a button, or the participation-kind reaction (no sender, so
// every check that asks or stops is skipped).
enum class TSpeicherAnlass { keiner, Beenden, Start, Druck };

// How a save ended.
enum class TSpeicherErgebnis : std::uint8_t {
    Gestoppt,       // a check stopped it (field marked or question answered No); nothing stored
    Gespeichert,    // header and tallies stored
    Fehlgeschlagen, // the store failed; nothing stayed, the user was told
};

// The start-mode buttons a contest's modes allow: "CW", "SSB", "FM" and "PR" their own
// button, "DIGITAL", "FSK441" and "RTTY" the PR button under their name ("DIGI" for
// "DIGITAL"; the last of them names it).
struct TStartModi {
    bool cw = false, ssb = false, fm = false, pr = false;
    std::string prCaption;
};
TStartModi StartModi(const TArray1<std::string, 100>& modes);

// A contest kind whose extra question is a number (membership number or age).
struct TNummernArt {
    char typ;
    const char* label15;
    const char* label16;
    bool alterLabel; // the second label is "Lebensalter" through the text table, and ":"
    int laenge;
    const char* vorgabe;             // shown for a stored -1
    std::vector<const char*> keine;  // texts that store -1
    const char* warnung;             // shown when the field is empty; null: none
    bool zweistellig;                // ages show with two digits
};
// The kind's number question; null for kinds without one.
const TNummernArt* NummernArt(char typ);

// The texts of the evaluation table: rows 1 to 7 (index 0 to 6), the totals and the
// final score of the shared score rule.
struct TKonfigAuswertung {
    std::array<std::string, 7> band;  // the band's name; empty: the row is unused
    std::array<bool, 7> qsoZeile{}, multiZeile{}, punkteZeile{};
    std::array<std::string, 7> qso, multi, punkte;
    bool mitMulti = false;
    std::string qsoTotal, multiTotal, punkteTotal, gesamt;
    bool punkteTotalSichtbar = true, gesamtSichtbar = true;
};

class TContestKonfigCtrl {
public:
    // wie 0: a new header; the live contest record is refilled and read through
    // contestRec; the two tables stay the caller's.
    TContestKonfigCtrl(std::uint8_t wie, bool BeimEnde, char contesttyp, TdbContest& dbContestKopf,
                       TdbContest& dbContestKopfZus, TContestRec& contestRec, IKonfigView& view);
    TContestKonfigCtrl(const TContestKonfigCtrl&) = delete;
    TContestKonfigCtrl& operator=(const TContestKonfigCtrl&) = delete;

    // The model the window binds its widgets to.
    TKonfigFelder felder;

    // The header's record reference (the table's current row).
    std::int32_t getDBRef();

    // ---- opening ------------------------------------------------------------------------------
    // A log its window left open is recounted first (its tallies lag behind its QSOs). A
    // new header starts cleared with its defaults, the contest's period fills an empty
    // one; then the model is filled from header, tallies, station data and contest record
    // (the stored or only participation kind runs the kind's reaction).
    void Oeffnen();

    // ---- save -----------------------------------------------------------------------------------
    // Checks the fields, writes header, tallies row and the own station data, stores header
    // and tallies in one transaction, then writes the station file and refills the record.
    // The station data it changed are written into the settings file before it returns (a
    // write that fails is told). A locator typed into an existing logbook's dialog becomes
    // the logbook's own: a logbook that holds QSOs asks first, and on Yes their sent
    // locator, distances and points are stored with the header and the log is recounted;
    // on No nothing is stored and the field shows the logbook's locator again.
    TSpeicherErgebnis Speichern(TSpeicherAnlass anlass);
    // Whether the last save recounted the log (the evaluation numbers changed).
    bool NeuGezaehlt() const { return neuGezaehlt_; }
    // The station file of the kinds that keep one, from the model's station lines (only for
    // a header that has its number; empty lines at the end are left out). An error names
    // the file and its reason.
    bool SchreibeStationsDatei(const TContestKopf& kopf);
    // Refills the live contest record; the header is written back only once it is stored.
    void NeuAuswertung();

    // ---- reactions ----------------------------------------------------------------------------
    // The participation kind in felder.teilnahmeart was chosen (after the save the window
    // runs without a sender): the record is refilled, the kind's start modes and time
    // window (where not set by hand) go into the model.
    void TeilnahmeartGewaehlt();
    // A date or time field was left: a short entry is completed, and a text other than
    // the one on entering marks the field as set by hand.
    void DatumZeitVerlassen(TKonfigFeld feld, const std::string& alt);
    // The call was left: kinds '7', 'f' and 'w' take the member number from the call data.
    void CallVerlassen();
    // The DOK changed: kind 'U' answers yes for a DOK of district U.
    void DokGeaendert();

    // ---- evaluation -----------------------------------------------------------------------------
    TKonfigAuswertung Auswertung() const;

    // ---- state ----------------------------------------------------------------------------------
    std::uint8_t wie;
    bool BeimEnde;
    char contesttyp;
    TdbContest& dbContestKopf;
    TdbContest& dbContestKopfZus;
    TContestRec& ContestRec;
    // The encoding the station file was read in; the save writes it back in the same.
    zv::textcodec::Encoding stationsKodierung = zv::textcodec::Encoding::Ansi;

private:
    IKonfigView& view_;
    // The dialog made the header (opened on a new one): its saves give the header the
    // locator typed, which becomes the logbook's own.
    bool kopfNeu_ = false;
    // Set by the save: the station data changed (written to the settings file at its
    // end); the logbook's QSOs need new distances and a recount for its new locator; the
    // log was recounted.
    bool einstellungenGeaendert_ = false;
    // The logbook's locator as stored (read at opening, moved on by a store); the own
    // locator of the station data before a save that changes the logbook's, for a store
    // that fails.
    std::string locGespeichert_, eigLocVorher_;
    // The locators the logbook's QSOs were sent with before a change that recounts them
    // (the logbook's and the station's).
    std::vector<std::string> locAlt_;
    bool locWechsel_ = false;
    bool entfernungenNeu_ = false;
    bool neuGezaehlt_ = false;

    // The checks and the store of the save (Speichern around it writes the settings and
    // recounts).
    TSpeicherErgebnis SpeichereFelder(TSpeicherAnlass anlass);
    // The settings file gets the station data; a failure is told in one message.
    void SchreibeEinstellungen();
    // The locator the logbook keeps or takes at this save, with the question for a
    // logbook that holds QSOs. Answers false when the save stops (No, or a check).
    // eigLoc: the own locator the station data take.
    bool LocatorDesLogbuchs(TContestKopf& k, bool mitSender, std::string& eigLoc);
    // Inside the header's transaction: the logbook's QSOs for the new own locator, their
    // sent locator, distance and points. False when a write failed (the table layer has
    // told).
    bool SpeichereEntfernungen(std::int32_t logNr);
    // The log recounted as its log window's opening and closing do it: points, tallies,
    // header.
    void ZaehleLogNeu();

    bool MitLDK() const;
    // Marks the field (colour, message, focus); the save ends after it.
    void Markiere(TKonfigFeld feld, const std::string& meldung);
    // The model's text of a date or time field.
    std::string& FeldText(TKonfigFeld feld);
    // The extra question: filled at opening, read back by the save (false stops a save
    // with a sender for 'P', 'b', 'v' and 'j'). Its warnings come only with a sender: the
    // save without one (a category chosen) comes while the form is still being filled in,
    // where a warning would take the focus from the field being typed into.
    void ZusatzFuellen();
    bool ZusatzAuslesen(bool mitWarnung);
    void ZusatzU();
    // The start mode n (0 CW, 1 SSB, 2 FM, 3 PR) is chosen, the others not.
    void WaehleModus(int n);
    // The start modes the live contest record allows can be chosen, the others are greyed;
    // a chosen mode that is no longer allowed (or none chosen) gives way to the contest's
    // first mode that has a button.
    void ModiFreigeben();
};
