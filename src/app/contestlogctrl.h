// The QSO engine of the log window (TContestLogCtrl), free of widgets: it works on the
// entry model (logentrymodel.h) and the QSO edit record of the logbook's QSO table, runs
// the checks while a QSO is typed (duplicates, prefix, multipliers, call book, distance
// and beam), stores the QSO with its points, resets the entry, keeps date, time and band
// on the clock and the running tallies, the multiplier strip and the score panel. The
// routines carry the names the log window's handlers call them by; the window binds its
// widgets to the model and implements the view (logwindowview.h).
//
// The source files: contestlogctrl.cpp (opening, accessors, aids, layout, clock, band
// switch), contestlogctrl_entry.cpp (record fill, entry check, reset, display, field
// exits), contestlogctrl_save.cpp (the save), contestlogctrl_multi.cpp (multiplier table,
// tallies, strip and score panel).
#pragma once

#include "app/logentrymodel.h"
#include "app/loglist.h"
#include "app/logwindowview.h"
#include "contest/contesttable.h"
#include "contest/contlogalle.h"
#include "contest/contestrec.h"
#include "contest/points.h"
#include "kit/scaling.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

// Who started a save.
enum class TSpeicherAnlass : std::uint8_t {
    Knopf,       // a save button or F12
    Automatisch, // Enter in the last visible entry field
    Import,      // the ADIF import (no clock step)
};

// How a deletion from a log list ended.
enum class TLoeschErgebnis : std::uint8_t {
    KeineZeile, // the list has no current row
    Fehlt,      // the row's record is gone: nothing asked, the list drawn anew
    Marker,     // a band-change marker: never deleted
    Abgelehnt,  // the question was answered No
    Geloescht,  // deleted, renumbered and recounted
};

// The geometry the splitter handler reads and the one it sets, in pixels.
struct TSplitterEingabe {
    int splitterTop = 0;
    int panelButtonsbHeight = 0;
    bool panelButtonsCVisible = false;
    int panelButtonsCHeight = 0;
    bool panelmultiesVisible = true;
    int panelmultiesTop = 0;
    int panelpunktemultiqsoHeight = 0;
    int imgLegendeDeuHeight = 0;
};
struct TSplitterErgebnis {
    int panelEingabeHeight = 0;
    bool multiesGesetzt = false;
    int panelmultiesHeight = 0;
    int panelpunktemultiqsoTop = 0;
    int imgLegendeTop = 0;
    int checkboxmultiTop = 0;
};

namespace zv::vcl {
class TComponent;
}
class TdbCall;
class TStilleFehler;

class TContestLogCtrl {
public:
    // The header table stands on the logbook's header; the tallies table on its row.
    TContestLogCtrl(TdbContest& dbContestKopf, TdbContest& dbContestKopfZus, ILogFensterView& view);
    ~TContestLogCtrl();
    TContestLogCtrl(const TContestLogCtrl&) = delete;
    TContestLogCtrl& operator=(const TContestLogCtrl&) = delete;

    // ---- opening and closing ----------------------------------------------------------
    // The engine's share of the window's set-up: rules record, QSO table, start band and
    // mode, band and mode lists, field visibility, tallies, one clock tick, entry reset.
    // A contest whose call multipliers are the organisers' club calls tells once that none
    // are known while its list is empty. The failures of the log's file are told once, at
    // the end. False when the QSO table cannot be opened; a damaged file is told (with what
    // the user can do) and the table is closed again, so that nothing reads it further.
    bool Oeffne();
    // Writes the tallies into the header records and closes the QSO table.
    // Answers whether header and tallies were written.
    bool Schliesse();
    // Visibility of the entry fields and labels by the rules, header and tallies record.
    void SetzeFeldSichtbarkeit();

    // ---- input from the window ----------------------------------------------------------
    // A text typed into or written to a field: cut to the field's length, control
    // characters dropped, upper-cased where the field is; then the field's change handler
    // runs unless the mute flags hold it.
    void SetzeText(TFeld f, std::string_view text);
    // A text the user typed into the window's field f: as SetzeText, and a changed exchange
    // part is then shown again from the record, so that a "/" splits it over the next
    // exchange fields.
    void TippeText(TFeld f, std::string_view text);
    // The focus moves to f (without leaving a field).
    void Fokussiere(TFeld f);
    // Enter in field f: the focus moves to the next visible field and f is left with
    // GetLastCommand 1.
    void Enter(TFeld f);
    // f is left without Enter (Tab, click) for field ziel (none: outside the entry).
    void Verlasse(TFeld f, std::optional<TFeld> ziel);
    // The OnExit handler of all entry fields.
    void eCallExit(TFeld f);

    // ---- field exit, typing, checks ----------------------------------------------------
    void FeldVerlassen(TFeld Sender);
    void eCallChange();
    // A change of exchange field F (received or sent slot 2 to 4).
    void eRSTr2Change(TFeld F);
    void CheckSchonGearbeitet();
    void CheckMulti();
    void ZeigeBeamEntfernung();
    // The record fill. verlassen: the field the user leaves (else the focused field is the
    // one being typed in). Answers the received part (2 to 4) of that field whose text its
    // kind refuses, 0 when none; nothing is told here.
    int EingabeInDatensatz(std::optional<TFeld> verlassen = std::nullopt);
    // Before a save: every received part whose field shows is taken as its field holds it
    // (the locator and DOK follow the text, not what an earlier key filled in). The first
    // part its kind refuses is told, naming the text, and its field answered; none when
    // every part passes.
    std::optional<TFeld> PruefeEmpfangeneTeile();
    // Before a save: the time and the date field as shown. The first that holds a text that
    // is no time or date is told, naming the text, and answered; none when both read.
    std::optional<TFeld> PruefeDatumZeit();
    // The first shown of the time and the date field that holds a text that is none.
    std::optional<TFeld> UnlesbaresFeld() const;
    // The field of received part n (2 to 4): the sent row's in listener mode.
    TFeld TeilFeld(int n) const;
    bool CheckDistrikt();
    // Answers whether the QSO was stored.
    bool btnSpeichernaClick(TSpeicherAnlass Sender);
    // The field whose text the last save refused (a received part its kind refuses): the
    // cursor goes there, on the text. None after a save that stored or stopped otherwise.
    std::optional<TFeld> zuBessern;
    void LeereEingabe(std::uint8_t wie);
    void ZeigeDatensatz();
    void timerzeitTimer();

    // ---- multipliers, tallies, strip, panel ------------------------------------------------
    void PruefeQSOMulties(TContLog& aQSO, TdbContest* dbQSO);
    void EntferneNeueMulties();
    void PruefeNeueMulties(TContLog& aQSO, TdbContest* dbQSO) { PruefeQSOMulties(aQSO, dbQSO); }
    void NimmNeueMultiesZurueck() { EntferneNeueMulties(); }
    void ZaehleAktMulties(bool start);
    // A stored QSO with its points into the running tallies: on the band it is stored on,
    // nowhere for a band-change marker or a QSO without a band.
    void ZaehleGespeichertes(const TContLog& q, std::int32_t punkte);
    // The date and time of the latest QSO in the log (key 1); false when the log has none
    // or it could not be read.
    bool SpaetesteZeit(std::tuple<std::int32_t, std::int32_t>& zeit);
    // What a QSO stored earlier in time than a stored one changes besides itself, written
    // in the save's phase and put into the tallies once the save is committed.
    struct TFruehFolgen {
        // QSOs whose points changed: as they were, and their new points.
        std::vector<std::pair<TContLog, std::int32_t>> punkte;
        // Values the QSO took over (their kind and the QSO that brought them before).
        std::vector<std::pair<std::uint8_t, TContLog>> uebernommen;
        // A change the tallies cannot follow QSO by QSO: the multipliers are counted anew.
        bool neuZaehlen = false;
        // The numbers of the stored QSOs the save made dupes.
        std::vector<std::int32_t> markiert;
    };
    // The QSO q, just stored in the save's phase, is earlier in time than a stored QSO:
    // under a rule that marks dupes, the later QSOs of its station become the dupes; the
    // points that read the first QSO of a DOK are scored anew; the values whose bringing
    // QSO moves a figure are taken over. False on a database error (reported).
    bool FolgenDesFrueherenQSOs(const TContLog& q, TFruehFolgen& folgen);
    // The tallies after a committed save of f.
    void ZaehleFruehFolgen(const TContLog& q, const TFruehFolgen& f);
    // Under a rule that stores dupes marked: the first QSO in time (date, time, number) of
    // each station counts, every other is marked with 0 points, whatever order the QSOs
    // were stored in. Run where the log is put in order (renumbering, opening). The marks
    // that move, the multiplier columns of their values and the points of the log (a
    // recount) are written in one transaction. False on a database error (reported once):
    // nothing is written, and markenGeschrieben_ is false.
    bool MarkiereDuplikateNachZeit();
    // Whether the last run of MarkiereDuplikateNachZeit left the marks as the time order
    // gives them (nothing to move, or written).
    bool markenGeschrieben_ = true;
    // Whether ZaehleAktMulties(true) writes the points it counts: not in an opening whose
    // marks could not be written (the log opens as stored, told once).
    bool recountSchreibt_ = true;
    // The QSOs given changed who brings their values (stored earlier in time than others,
    // or marked as dupes, or no longer): the multiplier columns of every QSO of those values
    // that may be touched are written as the check of the log put in time order writes
    // them, the value in the columns of the QSO that brings it, none in a dupe's. Inside
    // the caller's phase; false on a database error (reported).
    bool SchreibeSpaltenNachZeit(const std::vector<TContLog>& quellen);
    void BerechneAlleMultiesUndAnzQSO();
    void ZeigePunkteMultiQSO();
    void AktualisiereMultiesUndPunkteImEditor(bool erzwingen);
    // The captions of the entry's QSO, multiplier and points figures on band `band`.
    struct EditorKoepfe {
        std::string qso, multi, punkte;
    };
    static EditorKoepfe KoepfeImEditor(char typ, std::uint8_t multiPro, const std::string& band);
    void MerkeLetztenMulti(const std::string& text);

    // ---- renumbering ----------------------------------------------------------------------
    // Puts the table and serial numbers of the QSO table right (the run is
    // TContestNeuNummerierung, renumbering.h): erzwingen forces the rebuild,
    // cmultianpassen lets the multiplier check rewrite CMulti.
    // False when the run stopped on a damaged file (told).
    bool NeuNummerierung(bool erzwingen, bool cmultianpassen);
    // The log that did not open, with the failure held back meanwhile when there is one.
    static void meldeNichtGeoeffnet(const TStilleFehler& still);
    // Whether the logbook sends its overall QSO number (then the table numbers stay).
    bool NummertQSOs() const;

    // ---- deletion (contestlogctrl_delete.cpp) -------------------------------------------------
    // Deletes the current QSO of browprim after a warning and a question, renumbers the
    // log and recounts every total; the list then stands on its last row.
    TLoeschErgebnis LoeschenPrim(ILogListe& browprim);

    // ---- ADIF import (the run is TAdifImportLauf, adifimport.h) ---------------------------------
    // "Import von ADIF-Dateien": the dialog (owned by owner), then every record of the
    // chosen file through the entry fields and the save of a typed QSO, one transaction
    // for the whole file, and one notice with the counts.
    void btnadifimportClick(zv::vcl::TComponent* owner = nullptr);

    // ---- log list (contestlogctrl_list.cpp) -------------------------------------------------
    // The header line of the list (cells, then 200 blanks); sFelder gets the SQL field list.
    std::string GetHeaderPrim(std::string& sFelder) const;
    void BrowSetHeaderFooterPrim(ILogListe& browprim) const;
    // The widest values column i (1-based) of the log list can show, as the cells of the
    // string grid (the SQL grid: sqlRaster) show them: every column of the header line;
    // empty beyond it.
    std::vector<std::string> LaengsteSpaltenWerte(int i, bool sqlRaster = false) const;
    // The longest sent (received) exchange a QSO of the contest holds.
    std::size_t AustauschLaenge(bool gesendet) const;
    // The text of a named column for the QSO edit record of table.
    std::string SpaltenText(const std::string& name, const TdbContest& table) const;
    // The string-grid row of the record RR.Ref.
    void BrowBuildRowPrim(TLogZeile& RR, ILogListe& browPrim) const;
    // The calculated columns of the SQL grid's current row.
    void LogBrowOnCalcFieldsPrim(ILogListe& browprim, ILogDatenZeile& DataSet);
    // Edits the QSO under the cursor of brow; true when the edit was confirmed.
    bool browAendernClick(ILogListe& brow);

    // ---- accessors and entry aids ---------------------------------------------------------
    char GetContestTyp() const;
    void HoleQSO(TContLog& aQSO) const;
    void SchalterObenAktiv(bool en);
    bool FrequenzImBandplan() const;
    void btnBandaClick();
    void btnModeaClick();
    void listbandDblClick();
    void listmodeDblClick();
    // The mode the choice "DIGITAL" stands for.
    std::string DigitalModus() const;
    void btnBandlisteClick();
    void btnKorrekturaClick();
    void btnCallsucheaClick();
    void btnauswertungaClick();
    void btnClearaClick();
    void lQSLsClick();
    void rqslsClick();
    // A key typed into a received report field; false when it is dropped.
    bool eRSTr3KeyPress(char Key) const;
    void eNameChange();
    void emodeChange();
    void eRSTs1MouseDown(TFeld f);
    void eFreqChange();
    void imgfreqscanClick();
    void WechsleBand(char band, bool flag);
    // The mode the entry starts in: the contest's first mode, then the header's start flags.
    static std::string StartModus(const TContestRec& rec, const TContestKopf& k);
    // The frequency field's text of a frequency in MHz; empty for none.
    static std::string FreqFeldText(double mhz);
    // A serial number as it goes out: at least three digits with leading zeros, and as
    // many as it needs beyond ("007", "999", "1000").
    static std::string NummerText(std::int32_t nr);
    // The band of the first active time window of the contest (the band stays when it is
    // one of the window's); false when no window is active.
    bool ZeitfensterBand(char& band) const;
    // Makes mode (its first 6 characters) the current mode (contestlogctrl_mode.cpp).
    void WechsleMode(const std::string& mode);

    // ---- layout, font size, timers ---------------------------------------------------------
    int SkaliereWert(int wert, bool schrift) const;
    TSplitterErgebnis Splitter1Moved(const TSplitterEingabe& e) const;
    // The new vertical scroll position of the multiplier box.
    static int ScrollBoxMultiesMouseWheel(int position, int increment, int wheelDelta);
    // The smallest font scale the smaller "A" gives (percent): two steps below 100, where
    // the entry's text is still readable. Each step is a sixth larger or smaller; the
    // larger "A" has no limit of its own: it stops where the window cannot show the entry
    // and the log list whole (the window's answer to GezeigteSchrift).
    static constexpr std::int32_t kKleinsteSchrift = 69;
    void btnSchriftgrossClick();
    void btnSchriftkleinClick();
    void btnSchrifteinstellungClick();
    void checkboxmultiClick();
    void timeranordnenTimer();
    void TimerMultiInScrollboxsichtbarTimer();
    // Applies the font scale of the layout settings and starts the layout timer.
    void WendeSchriftgroesseAn();
    // Scrolls the strip label of the newest multiplier into view.
    void ZeigeLetztenMulti();
    // Esc in the cluster text line gives "ESC "; other keys leave the text.
    static std::string eclustertextKeyDown(const std::string& text, bool esc) { return esc ? "ESC " : text; }
    void TimerCATUeberwachungTimer() { timerCATAktiv = false; }
    void TimerCATTimer() {}
    void SendeCWTaste(int) {}

    // ---- state (the window's fields) ------------------------------------------------------
    TLogEingabeModell modell;
    TContestRec ContestRec{};
    TdbContest& dbContestKopf;
    TdbContest& dbContestKopfZus;
    std::unique_ptr<TdbContest> dbContestQSO;
    // The handle the calculated list columns read with (made on first use).
    std::unique_ptr<TdbContest> dbContestQSOBuildrow;
    TContLogAlle contlogalle;
    TBerechnePunkteFunc BerechnePunkte;

    char aktBand = 'a';
    std::string aktMode;
    std::string wagBand;
    char wagstartband = '\0';
    char lastBand = '\0';
    std::string AltCall, altdxcc, wagCallname, wagCallQTH, manuellloc, lastmulti;
    std::int32_t AltDatum = -1, altzeit = -1, MaxNr = 0;
    std::int32_t aktwagnummer = 0, aktmodenr = 0, aktwagbandnr = 0, aktwagbandnrintern = 0;
    char aktqsls = '\0';
    float lastfreq = 0;
    double freqscanorig = 0, LEScaleAlle = 1;
    bool freqscan = false;
    std::uint8_t ewie = 0, GetLastCommand = 0;
    bool CallChangeSperre = false, RSTChangeSperre = false, wagcallchecked = false, zeitauto = false;
    bool showcw = false, formskaliert = true, inNameChange = false, leercall = false;
    std::optional<TFeld> vorband, qslvorcontrol;
    double listenSkalierung = 1; // font scale of the log list
    std::int32_t wagPunkte = 0, wagMulti = 0, wagQSO = 0, wagQSOBand = 0;
    TArrLongint255 arrPunkte{}, arrQSO{}, arrMulties{};
    std::unique_ptr<TMultiesArray> Multies;
    TNeuMultiesArray NeuMulties;
    // The tally slot each kind's entry of NeuMulties was counted in (0: none); taking it
    // back lowers that slot, whatever band the entry is on by then.
    std::array<std::size_t, 101> neuMultiSlot_{};
    // The weight each kind's entry of NeuMulties was claimed with (1 + its extra points, as
    // the QSO's value gave them); taking it back lowers the tallies by just that.
    std::array<std::int32_t, 101> neuMultiGewicht_{};
    std::array<TMultiItem, 1000> altallMulties{};
    std::int32_t posauswx = 0, posauswy = 0, posauswwidth = 0, posauswheight = 0;
    bool timerzeitAktiv = true, timerCATAktiv = false, timeranordnenAktiv = false, timerMultiSichtbarAktiv = false;
    // The window's scaling state that SkaliereWert reads.
    TSkalZustand skalierung{true, false, false, false, 96};
    // The score of the panel as last shown (M after the one-multiplier rule, P, Q, S).
    std::int64_t panelMulti = 0, panelPunkte = 0, panelQSO = 0, panelScore = 0;

private:
    ILogFensterView& view_;
    // Whether the entry sends its overall serial number (set by the entry reset).
    bool nummerGesendet_ = false;
    // Whether the last entry check could not be done (a search of the log failed) and
    // whether the last multiplier check of the entry could not search the log: neither is
    // a pass, so the save stores nothing while it stands.
    bool pruefFehler_ = false;
    bool multiesFehler_ = false;
    // The stamp of the log's table when the multiplier table was last counted from the log,
    // and whether a save just left that table and the band's count as a count would give
    // them (set by the save, read by the entry reset that follows it).
    zv::sqlite::Connection::Stand multiesStand_{};
    bool multiesNachSpeichern_ = false;
    // Why the last entry check refused the QSO: what it lacked (call, date, time, a
    // listener's second call), an earlier QSO of the station, a DOK or district the
    // contest does not allow (Keiner: it did not refuse, or could not search the log).
    enum class TPruefGrund : std::uint8_t { Keiner, Call, Datum, Zeit, Call2, Doppelt, Distrikt };
    TPruefGrund pruefGrund_ = TPruefGrund::Keiner;
    // The edit record as the last multiplier check of the entry read it; none once the
    // entry's multipliers are taken back. The save checks a record that differs again.
    std::optional<TContLog> multiGeprueft_;
    // Whether the multipliers the entry claims are those of the edit record as it stands.
    bool multiesAktuell() const;
    // What the received exchange parts 2 to 4 fill beyond the exchange text (DOK, locator
    // and distance, state, second call), each part checked as its kind asks. imFeld[n - 2]:
    // part n is its field's text as the user has it (typing in it, leaving it, saving), so
    // what it fills follows that text: a refused or unfinished locator leaves no locator
    // and no distance. Answers the first part marked imFeld that its kind refuses (2 to 4),
    // 0 when none.
    int austauschInDatensatz(TContLog& q, const std::array<std::string, 3>& teile,
                             const std::array<bool, 3>& imFeld) const;
    // Tells that the kind of received part n refuses text.
    void meldeAbgelehnt(int n, const std::string& text) const;
    // The refused text of each received part 2 to 4 as last told (a field left again with
    // it unchanged is not told twice); emptied by the entry reset.
    std::array<std::string, 3> gemeldet_;
    // The text of the date and of the time field when it is no date or time, empty as well
    // (none when it reads): the QSO has none then and the field keeps the text. And each
    // such text as last told (not told twice when left again unchanged). Both emptied by
    // the entry reset.
    std::optional<std::string> datumUnlesbar_, zeitUnlesbar_;
    std::string datumGemeldet_, zeitGemeldet_;
    // The text of field f (date or time) when it is no date or time, else none.
    const std::optional<std::string>& unlesbar(TFeld f) const {
        return f == TFeld::eDatum ? datumUnlesbar_ : zeitUnlesbar_;
    }
    std::string& gemeldet(TFeld f) { return f == TFeld::eDatum ? datumGemeldet_ : zeitGemeldet_; }
    // Tells that the date or time field f holds a text that is none, naming it, or that
    // it is empty.
    void meldeUnlesbar(TFeld f);
    // The entry check of a field exit, which stores the QSO when it passes and speichern
    // is set: a check that cannot be done is then told once, as a save that stored nothing.
    bool pruefeFuerSpeichern(bool speichern);
    // Whether q has a band and a mode of the contest (the import's own check has passed
    // its record: any band and mode then); when not, told, and the save stores nothing.
    bool bandUndModeOk(const TContLog& q, TSpeicherAnlass Sender) const;
    // Tells once that a save stored nothing, and why (the first failure held back).
    static void meldeNichtsGespeichert(const TStilleFehler& still);
    // Inside the save's write transaction: whether the entry's serial numbers are still
    // free; when another station took one meanwhile, the operator chooses. True: the
    // transaction is open and the save goes on. False: the transaction is closed, nothing
    // is stored, the entry holds the next free numbers (or the phase could not begin again).
    bool pruefeNummern();
    // After a deletion renumbered the log: the numbers the next QSO is stored and sent
    // under read anew, and a sent serial number the entry holds moved with them.
    void NummernNachLoeschen();
    // The second handle on the QSO table that the counting walks move.
    std::unique_ptr<TdbContest> zaehlQSO_;
    TdbContest& zaehlHandle();
    // Set while a save, a full recount or a band switch runs: a clock tick then waits.
    int beschaeftigt_ = 0;
    // Marks the engine busy while it lives (a clock tick then waits).
    struct Beschaeftigt {
        explicit Beschaeftigt(TContestLogCtrl& c) : c_(c) { ++c_.beschaeftigt_; }
        ~Beschaeftigt() { --c_.beschaeftigt_; }
        Beschaeftigt(const Beschaeftigt&) = delete;
        Beschaeftigt& operator=(const Beschaeftigt&) = delete;
        TContestLogCtrl& c_;
    };

    TContLog edit() const { return dbContestQSO->getRecQSO(); }
    void setEdit(const TContLog& q) { dbContestQSO->setRec(q); }
    TContestKopf kopf() const { return dbContestKopf.getRecKopf(); }
    // Writes a field without the model's input path (no cut, no handler).
    void schreibe(TFeld f, std::string_view text);
    void schreibeLabel(std::string_view name, std::string_view caption);
    // The labels the entry writes for every record (each save's reset and display, each
    // change of an exchange field), found by name once and then reached directly: the
    // model never removes a label, and its map keeps every entry where it is.
    enum class TLabelPlatz : std::uint8_t {
        lMode, lband, lDatum, lZeit, lRSTs1, lRSTs2, lRSTr1, lRSTr2, lcallname, lbeam, lebeam, lqsopartner, leCall,
        lQSLs, Anzahl
    };
    std::array<TLabelModell*, static_cast<std::size_t>(TLabelPlatz::Anzahl)> labelPlaetze_{};
    TLabelModell& label(TLabelPlatz p);
    void schreibeLabel(TLabelPlatz p, std::string_view caption) { label(p).caption.assign(caption); }
    // The last two results of a function that depends on its argument alone: the same
    // argument gives its result again without the work. The entry reads and shows the
    // same date, time and frequency several times for each record (the date alternates
    // between the import's and the display's form).
    template <class K, class T>
    class TLetztes {
    public:
        template <class A, class F>
        const T& hole(const A& a, F&& rechne) {
            for (Eintrag& e : e_)
                if (e.da && e.arg == a) return e.wert;
            Eintrag& neu = e_[naechster_];
            naechster_ = 1 - naechster_;
            neu.da = false;
            neu.wert = rechne(a);
            neu.arg = K(a);
            neu.da = true;
            return neu.wert;
        }

    private:
        struct Eintrag {
            K arg{};
            T wert{};
            bool da = false;
        };
        std::array<Eintrag, 2> e_{};
        std::size_t naechster_ = 0;
    };
    TLetztes<std::string, std::int32_t> datumGelesen_, zeitGelesen_;
    TLetztes<std::string, double> freqGelesen_;
    TLetztes<std::int32_t, std::string> datumText_, zeitText_;
    TLetztes<double, std::string> freqText_;
    // The received exchange cut to its report (blank-padded to 3).
    static std::string nurRapport(const std::string& rst);
    // The default report of the entry by mode.
    std::string standardRapport() const;
    // The log window's QSL caption for aktqsls.
    void zeigeQSLs();
    // The clock and the top buttons of the log window, acting on the model here.
    void alleZeitTimer();
    void EnableButtonsOben(bool en);
    // Multiplier table helpers.
    std::uint8_t poolModus(std::uint8_t art) const;
    void markiereVorhanden(std::uint8_t art, const std::string& v, const TContLog& q);
    void trageEin(std::uint8_t art, const std::string& gepolstert);
    void schreibeInSpalten(std::uint8_t art, const std::string& gepolstert, const std::string& dokText, TContLog& q);
    // The values the multiplier kinds of the check read of a QSO (by kind), and the DOK as
    // the columns write it.
    void multiWerte(TContLog& aQSO, std::array<std::string, 23>& wert, std::string& dokText) const;
    // The check of one QSO; with nurSpalten only its multiplier columns are written
    // (nothing claimed in the table, the strip or the tallies). False when a search of
    // the log failed.
    bool pruefeMulties(TContLog& aQSO, TdbContest* dbQSO, bool nurSpalten);
    void nimmZurueck(std::uint8_t art);
    void leereMultiesArt(std::uint8_t art);
    // One band's pass over all kinds (the header recount).
    std::int32_t zaehleBandAlleArten(char band, std::uint16_t& qso, std::int16_t& m1, std::int16_t& m2,
                                     std::int16_t& m3, zv::seams::ProgressWindow* fortschritt);
    void schreibeFrequenzFarbe();
    void aendereSchrift(bool groesser);
    // While the ADIF import runs (set by TAdifImportLauf): the entry reset after each save
    // leaves the multiplier table as the checks left it (multiesVeraltet_, with the band
    // of that reset) instead of refilling it from the log, nothing is drawn, and the
    // saves write the call book through the run's handle. HoleMultiesNach refills the
    // table as that reset would have; the run calls it where the table is read again.
    bool importLauf_ = false;
    // While TippeText runs: the exchange change shows the record again.
    bool getippt_ = false;
    bool multiesVeraltet_ = false;
    // During the import: a save left a change the tallies could not follow QSO by QSO;
    // the run counts the multipliers anew at its end.
    bool importNeuZaehlen_ = false;
    // During the import: the latest date and time of the log, followed by the saves.
    std::tuple<std::int32_t, std::int32_t> importSpaeteste_{};
    // During the import: the numbers of the QSOs the saves stored, and of those the saves
    // marked as dupes (a save's own QSO, or a stored later QSO of its station), so the
    // run's notice can count its records that are marked.
    struct TImportNummern {
        std::vector<std::int32_t> gespeichert, markiert;
    } importNummern_;
    char multiesBand_ = '\0';
    // During the import, where a band's multiplier table does not change with the saves on
    // other bands (WechsleBand): the table and band count of each band left, and the
    // stamps they hold for. The saves whose QSOs changed others (marked dupes, took a value
    // over where the contest pools its multipliers, asked for a count) are counted: a table
    // from before one of them is counted anew.
    struct TBandTabelle {
        std::unique_ptr<TMultiesArray> tabelle;
        std::int32_t multi = 0;
        zv::sqlite::Connection::Stand stand{};
        std::uint64_t folgen = 0;
    };
    std::map<char, TBandTabelle> importTabellen_;
    std::uint64_t importFolgen_ = 0;
    std::uint64_t multiesFolgen_ = 0; // importFolgen_ when the table was last counted
    TdbCall* importCallBuch_ = nullptr;
    void HoleMultiesNach();
    // The band's points and QSOs (wagPunkte, wagQSOBand) from the tallies of aktBand.
    void LiesBandTallies();
    // During the import: takes the table of band neu where it is known as a count would give
    // it, keeping that of band alt for the way back; false where the table is to be counted.
    bool NimmImportTabelle(char alt, char neu);
    // During the import: no table entry is marked new or met again, so the clearing of
    // the marks can be left out. Outside the import the marks are always cleared.
    bool keineMarken_ = false;
    // Clears the new/met marks of every multiplier kind.
    void LoescheMarken();
    // During the import: the serial numbers the last entry reset read from the log (for
    // its band and mode) and the numbers of the QSO stored after it. When that QSO took
    // exactly those numbers on that band and mode, it is the log's highest in each, so
    // the next numbers follow from it without reading the log again (a number of 1, where
    // the log may hold rows that do not count, is always read).
    struct TNummernStand {
        bool gelesen = false, gespeichert = false;
        char band = '\0';
        std::string mode;
        std::int32_t nr = 0, bandnr = 0, bandnrintern = 0, modenr = 0;
        // The stored QSO.
        char qsoBand = '\0';
        std::string qsoMode;
        std::int32_t qsoNr = 0, qsoBandnr = 0, qsoBandnrintern = 0, qsoModenr = 0;
    } nummern_;
    // The next serial numbers after the stored QSO, when nummern_ gives them.
    bool NaechsteNummern();
    // The renumbering and the ADIF import runs work on the engine's fields and handles.
    friend class TContestNeuNummerierung;
    friend class TAdifImportLauf;
    // The name of the SQLite table behind t (empty for none), for error messages.
    static std::string tabelle(TdbContest& t);
    // The reference of the stored QSO with the date, time, call, band and mode of q (0: none).
    std::int32_t findeWieder(const TContLog& q) const;
    // The handle the string-grid rows read with (made on first use).
    mutable std::unique_ptr<TdbContest> zeilenHandle_;
};
