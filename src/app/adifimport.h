// The ADIF import run of the log window's engine: after the dialog has read a file and
// the user has assigned file fields to log fields, each record goes through the entry
// fields and is stored with the multiplier check, record fill, entry check and save of a
// typed QSO. The whole run is one transaction: a database error in a save takes the
// import back. The engine's btnadifimportClick runs it.
#pragma once

#include "app/logentrymodel.h"
#include "contest/contestrecords.h"
#include "platform/seams.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TAdifSaetze;
class TContestLogCtrl;
namespace zv::vcl {
class TComponent;
}

// The warnings and notices of a record's entry check, held back while it runs (installed
// as the message seam while it lives): a record the check refuses is counted in the run's
// one closing notice and asks nothing of its own, nor does one it passes to be stored
// marked as a dupe (verwerfen); a record it passes to count shows them as a typed QSO
// does (zeigen). Every other dialog, an error above all, goes through at once, and so
// does a notice that offers "do not show again": its answer is its caller's, who acts on
// it when the call returns, so it cannot wait for the record's outcome.
class TPruefMeldungen : public zv::seams::MessageDialogs {
public:
    TPruefMeldungen();
    ~TPruefMeldungen() override;
    TPruefMeldungen(const TPruefMeldungen&) = delete;
    TPruefMeldungen& operator=(const TPruefMeldungen&) = delete;
    // A message held answers false, as a notice without its box does.
    bool show(const zv::seams::MessageRequest& r) override;
    // The seam back as it was, and the messages held shown through it, or dropped.
    void zeigen();
    void verwerfen();

private:
    zv::seams::MessageDialogs& weiter_;
    std::vector<zv::seams::MessageRequest> gehalten_;
};

class TAdifImportLauf {
public:
    explicit TAdifImportLauf(TContestLogCtrl& ctrl) : c_(ctrl) {}

    // The dialog (owned by owner), then the run over the chosen file.
    void Starte(zv::vcl::TComponent* owner);
    // Every record of saetze through the entry and the save, one transaction for all,
    // then one notice with the counts (or the error that took the import back).
    void Lauf(const TAdifSaetze& saetze, const std::vector<std::string>& zuordnung, bool check);

    // How the import of one record ended: stored (on a band of the contest, or on one it
    // does not have, where it counts nowhere), or refused by the entry check for what it
    // lacked (call, a date and time of its own, a listener's second call), as a dupe or
    // for a DOK or district the contest does not allow, for its band, for a FREQ and a
    // BAND that name different bands, for its mode or a value too long; or a database
    // error that ends the run.
    enum class TErgebnis : std::uint8_t {
        Importiert,
        ImportiertOhneContestBand,
        OhneCall,
        OhneDatumZeit,
        OhneCall2,
        Doppelt,
        Distrikt,
        Band,
        BandUneins,
        Mode,
        ZuLang,
        DBFehler
    };
    TErgebnis Satz(const std::vector<std::string>& zuordnung, bool check, std::string_view satz);

    // The value of one field of a record through the assignment list ("LOG (FILE)"
    // entries): a name the list holds reads the file field assigned to it (nothing when
    // none is), any other name reads the file field of that name. An empty value gives
    // the default; dates come as "DD.MM.YY", times as "HH:MM" or, where the file gives
    // seconds, "HH:MM:SS".
    static std::string Feld(const std::vector<std::string>& zuordnung, std::string_view satz, std::string_view name,
                            std::string_view vorgabe = {});
    // A record's own QSO_DATE and TIME_ON as the entry's date and time fields take them:
    // ADIF's YYYYMMDD (or YYMMDD) of a day the entry's two-digit year gives back as that
    // day, HHMM or HHMMSS of a time of day. Empty for a value that is none of these (an
    // empty one included): the record is refused for it, not stored at a time it lacks.
    static std::string EigenesDatum(std::string_view roh);
    static std::string EigeneZeit(std::string_view roh);

private:
    // The file field a log field name reads through the assignment list; false when the
    // list assigns it to no file field.
    static bool DateiFeld(const std::vector<std::string>& zuordnung, std::string_view name, std::string& feld);
    // A value as read from the record made into the field's value (default, date, time).
    static std::string FeldWert(std::string_view roh, std::string_view name, std::string_view vorgabe);
    // Feld over the record being imported: its fields are cut out once (satzFelder_), the
    // list is looked through once per name and run (dateiFelder_).
    std::string Feld(std::string_view name, std::string_view vorgabe = {});
    // The value of that field as the record holds it; nothing when the list assigns the
    // name to no file field.
    std::optional<std::string_view> Roh(std::string_view name);
    void LiesSatz(std::string_view satz);
    struct TDateiFeld {
        std::string name, feld;
        bool zugeordnet;
    };
    const std::vector<std::string>* zuordnung_ = nullptr;
    std::vector<TDateiFeld> dateiFelder_;
    std::vector<std::pair<std::string_view, std::string_view>> satzFelder_;

    // The list's entry for a log field name, looked up once per run.
    const TDateiFeld& Zuordnung(std::string_view name);
    // The file field the value of name came from in the record being imported: empty when
    // the record has no value there (the value, if any, is the entry's default).
    std::string DateiQuelle(std::string_view name);

    // x (read through the log field name) split at "/" into f2, f3 and f4 (the rest of the
    // text after the second "/").
    void teile(const std::string& x, TFeld f2, TFeld f3, TFeld f4, std::string_view name);
    // A value of the record, read through the log field name, into an entry field; the file
    // field it came from is kept in quelle_, and one longer than the field takes is noted
    // in zuLang_ (the first of the record).
    void setze(TFeld f, const std::string& wert, std::string_view name);
    // The file field the notice names for a value too long in these entry fields: of those
    // holding a value of the file, the one with the longest value; sonst when none does.
    std::string Quelle(std::initializer_list<TFeld> felder, const char* sonst) const;
    // The file field of the first value that, as the entry fields hold it, does not fit
    // where the record keeps it (call, name and QTH, the exchanges and the columns filled
    // from them); empty when all fit.
    std::string ZuLangesFeld() const;
    // For each entry field, the file field its value came from in the current record
    // (empty: not from the record).
    std::array<std::string, kAnzahlFelder> quelle_;
    // Where a record keeps the values: call, "name;QTH", sent and received exchange.
    static constexpr std::size_t kCallSpalte = 12, kNameQTHSpalte = 25, kGesendetSpalte = 20, kEmpfangenSpalte = 24;
    // The records the notice names for a value too long, at most.
    static constexpr std::int32_t kZuLangGenannt = 10;
    // The file field of the current record whose value is too long (empty: none).
    std::string zuLang_;

    // The entry as a record found it: what a refused record puts back, so that the entry
    // is again what the last save (or the user, before the run) left, and the next QSO
    // typed takes its band, mode and numbers from it.
    static constexpr std::size_t kEintragLabels = 14;
    struct TEingabeStand {
        std::array<TEingabeFeld, kAnzahlFelder> felder;
        // The labels the entry writes for a record (the engine's TLabelPlatz order).
        std::array<TLabelModell, kEintragLabels> labels;
        TContLog edit{};
        char aktBand = '\0';
        std::string aktMode, wagBand, AltCall, altdxcc, wagCallname, wagCallQTH, manuellloc;
        std::int32_t MaxNr = 0, aktwagnummer = 0, aktwagbandnr = 0, aktwagbandnrintern = 0, aktmodenr = 0;
        char aktqsls = '\0';
        float lastfreq = 0;
        bool multisGeprueft = false; // the entry claimed multipliers
    };
    void merke(TEingabeStand& s) const;
    void stelleHer(const TEingabeStand& s);
    // Whether the entry claims multipliers as new.
    static bool HatNeueMulties(const TContestLogCtrl& c);
    TEingabeStand vorher_;
    // The band and frequency text of the entry when the run began: where a record names
    // no band (without the check) it is stored there, and the entry goes back there after
    // a run whose last stored record lies on a band the contest lacks.
    char bandVorLauf_ = '\0';
    std::string freqVorLauf_;
    // After a run: the entry back on its band before the run where the run stored
    // nothing (gespeichert false: taken back) or left it on a band the contest lacks.
    void EintragAufContestBand(bool gespeichert, float lastfreqVorLauf);

    TContestLogCtrl& c_;
};
