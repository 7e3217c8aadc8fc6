// The rules every contest log window shares (TContLogAlle): the checks of what is typed
// into the QSO entry (call, DOK, district, US state), the splitting and building of the
// received exchange text, the duplicate checks and the running numbers of a new QSO, and
// the small window state and member lists the log window keeps with it. The log window
// creates one instance when it opens and frees it when it closes; nothing of it is stored.
//
// Also the tables of the multipliers and tallies of an open contest log: TMultiesArray
// (multiplier kind k owns the slots (k-1)*1000+1 .. k*1000) and TArrLongint255 (one tally
// per band, indexed by the code of the band character; slot 1 pools all bands).
#pragma once

#include "contest/contestaccess.h"
#include "contest/contestrec.h"
#include "contest/mitgliederliste.h"
#include "contest/points.h"
#include "contest/wertindex.h"
#include "platform/sqlite_db.h"
#include "reference/prefixrecord.h"

class TdbContest;

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

// ---- multiplier and tally tables ------------------------------------------------------------

// TMultiItem and TMultiesArray (the multiplier table, element index = slot - 1) are
// declared with the stored records (contestrecords.h).
inline constexpr std::size_t kMultiArten = 100;       // multiplier kinds 1..100
inline constexpr std::size_t kMultiSlotsJeArt = 1000; // slots each kind owns
static_assert(kMultiArten * kMultiSlotsJeArt == std::tuple_size_v<TMultiesArray>);

// The first and last slot (counted from 1) of multiplier kind art (1..kMultiArten), and
// the table entry of a slot.
constexpr std::size_t MultiSlotErster(std::size_t art) { return (art - 1) * kMultiSlotsJeArt + 1; }
constexpr std::size_t MultiSlotLetzter(std::size_t art) { return art * kMultiSlotsJeArt; }
inline TMultiItem& MultiSlot(TMultiesArray& multies, std::size_t slot) {
    assert(slot >= 1 && slot <= multies.size());
    return multies[slot - 1];
}

// One Integer tally per band, indexed by the code of the band character ('a' at 97).
using TArrLongint255 = TArray1<std::int32_t, 255>;
// The slot used when multipliers and points count once for all bands.
inline constexpr std::size_t kTallyGepoolt = 1;
// The tally slot of a band code; 0 (no slot) for the NUL character.
constexpr std::size_t TallySlot(char bandcode) { return static_cast<unsigned char>(bandcode); }

// The multipliers new with the current QSO, as the log window lists them.
using TNeuMultiesArray = TArray1<std::string, 100>;

class TdbContest;

// The combined outcome of the duplicate chain (TContLogAlle::CheckDuplikatKette).
enum class TDuplikatErgebnis : std::uint8_t {
    Neu,       // no check found an earlier QSO of the station in its scope
    Abgelehnt, // a check refused the QSO (and showed why)
    Markiert,  // a check found a dupe that is taken: the caller stores the QSO marked
    Fehler,    // a search of the log failed: the check could not be done, which is no pass
};

// ---- the rules object ---------------------------------------------------------------------

class TdbContest;
namespace zv::seams {
class ProgressWindow;
}

class TdbCall;
class TdbPrefix;

class TContLogAlle {
public:
    TContLogAlle();
    ~TContLogAlle(); // frees the member lists and the second QSO-table handle with the object
    TContLogAlle(const TContLogAlle&) = delete;
    TContLogAlle& operator=(const TContLogAlle&) = delete;

    // The correction window as the user last left it; poskorrwidth 0: never shown.
    std::int32_t poskorrx = 0;
    std::int32_t poskorry = 0;
    std::int32_t poskorrwidth = 0;
    std::int32_t poskorrheight = 0;
    // The two member lists (slot 1 and slot 2), read on first use; null until then.
    std::unique_ptr<TMitgliederliste> tsqcwa1;
    std::unique_ptr<TMitgliederliste> tsqcwa2;
    // The call for which the prefix lookup last ran.
    std::string prefixmenuecall;
    // Set by the prefix lookup when it had to offer its choice of entities for that call.
    bool warprefmenue = false;

    // Answers of Callok.
    static constexpr std::uint8_t kCallOk = 0;
    static constexpr std::uint8_t kCallZuKurz = 1;       // empty or shorter than 3
    static constexpr std::uint8_t kCallUnplausibel = 2;  // implausible start or characters

    // Plausibility of a call, judged by its base call: 0 acceptable, 1 empty or too short,
    // 2 implausible (two digits or three letters first). Only A..Z, 0..9, "/" and the
    // slashed zero are taken, and at most as many characters as a QSO's call holds;
    // anything else answers 2. A call holding "STAYHOME" is always acceptable.
    static std::uint8_t Callok(std::string_view s);
    // The first character of s in A..Z; NUL when there is none.
    static char ersterBuchstabe(std::string_view s);
    // A German call (D, then A..H or J..R), or any call in the contest kinds 'K', 'B', 'z'.
    static bool IstDLCall(std::string_view s, const TContestKopfZugriff& dbContestKopf);
    // DOK syntax for every contest kind but Holyland (in kind 'z': the Swiss cantons).
    static bool DOKokalle(std::string_view s, const TContestKopfZugriff& dbContestKopf);
    // Holyland square: a letter, two digits and one of the 23 area codes.
    static bool dokokholyland(std::string_view s);
    // dokokholyland in contest kind 'H', else DOKokalle.
    static bool DOKok(std::string_view s, const TContestKopfZugriff& dbContestKopf);
    // s when it is the code of a US state or of the District of Columbia, else empty.
    static std::string USStaatok(std::string_view s);
    // The received exchange text split into the report (characters 1-3), the second field
    // and the third and fourth fields behind a "/" each.
    static void ZerlegeRST(std::string_view s, std::string& s1, std::string& s2, std::string& s3, std::string& s4);
    // The text again: s1 cut or blank-padded to 3, s2, "/" + s3 when s3 or s4 is set, then
    // "/" + s4 when s4 is set.
    static std::string ErstelleRST(std::string_view s1, std::string_view s2, std::string_view s3,
                                   std::string_view s4);

    // ---- member lists of the contest folder ----------------------------------------------
    // Loads list slot Nr (1 or 2) from the file Name in the contest folder when the slot
    // has no list yet; a slot keeps the list of the first name asked for. True when this
    // call loaded a file.
    bool LadeMitgliederliste(std::string_view Name, std::uint8_t Nr);
    // The list of slot Nr (loaded from Name when needed); null for any other slot.
    TMitgliederliste* Mitgliederliste(std::string_view Name, std::uint8_t Nr);
    // 0-based line of the base call of Call in slot Nr, or -1. The call is looked for in
    // the column that holds it in the layout of the file Name (the second for
    // "naval.csv", the first for every other list).
    int FindeInMitgliederliste(std::string_view Name, std::string_view Call, std::uint8_t Nr);
    // Adds a line for a call that slot Nr does not hold yet, in memory only. The line
    // takes the layout the file Name is read in (call and value in the columns they are
    // read from), so the next lookup of the call finds the value; a file of unknown
    // layout takes the call in column 1 and the value in column Spalte.
    void open_und_add_zu_Datei(std::string_view Wert, std::string_view Name, std::string_view Call, int Spalte,
                               std::uint8_t Nr);
    // The columns of the call and of the value in the layout a member list is read in.
    struct TListenLayout {
        int callSpalte;
        int wertSpalte;
    };
    static TListenLayout ListenLayout(std::string_view Name, int SpalteSonst);
    // Whether "dsw.csv" (slot 1) holds the trimmed text s in its third column.
    bool IstInDSWListe(std::string_view s);

    // ---- exchange prefill from the call book, the prefix table and the member lists ----
    // Fills what the contest exchanges and the program can know in advance (DOK, locator,
    // area, LDK, name, member number, zone) into the received exchange of the QSO in the
    // edit record of dbContestQSO, from the user's call book, then the suite's call data,
    // the prefix table or the member list of the contest. Only the edit record changes;
    // nothing is stored. aLoc answers the partner's locator from the call book (empty when
    // the user typed one, manuellloc, or none is known).
    void TrageDOKEin(const TContestRec& ContestRec, const TContestKopfZugriff& dbContestKopf,
                     TdbContest& dbContestQSO, std::string& aLoc, std::string_view manuellloc);
    // Name and QTH of a call from the call book, or from the call data when the call book
    // has no entry or no name for it; both empty when neither knows the call.
    void GetNameQTH(std::string_view Call, std::string& Name, std::string& QTH);

    // ---- multiplier tests and counts -------------------------------------------------------
    // Multiplier kinds are the members of TContestRec::MultiSet (1 prefix, 2 DXCC, 4 DOK,
    // 5 locator field, 10 call, 12 US state, 15 postcode, 16 and 19 member number or zone,
    // 18 district, 22 prefix of German stations); 3, 8, 9, 17 and 21 are option bits.

    // Does the value aMulti of kind Multi count for the QSO in the edit record of
    // dbContestQSO? altMulti: the value the field had before (an equal value is not new);
    // Modi: the mode codes already counted for the value (per band and mode only);
    // MitZaehlen: true during a recount, whose rules are those of the live test.
    bool TestMulti(std::uint8_t Multi, std::string_view aMulti, std::string_view altMulti,
                   const TContestRec& contestRec, std::string_view Modi, bool MitZaehlen,
                   const TContestKopfZugriff& dbContestKopf, const TContestQSOZugriff& dbContestQSO);
    // The permission tests of DOK, district and call multipliers.
    static bool DOKMultiErlaubt(std::string_view s, const TContestRec& contestrec,
                                const TContestKopfZugriff& dbContestKopf);
    static bool DistriktMultiErlaubt(std::string_view s, const TContestRec& contestrec,
                                     const TContestKopfZugriff& dbContestKopf);
    static bool CallMultiErlaubt(std::string_view s, const TContestRec& contestrec,
                                 const TContestKopfZugriff& dbContestKopf);
    // The keyword rule (KennwortInRSTrMulti) on the QSO's received exchange: the test
    // itself, "a keyword is set and the test fails", "no keyword, or the test holds".
    static bool TestKennwortInRSTr(const TContestRec& contestRec, const TContestQSOZugriff& dbContestQSO);
    static bool KennwortInRSTr_DaUndNichtErfuellt(const TContestRec& contestRec,
                                                  const TContestQSOZugriff& dbContestQSO);
    static bool KennwortInRSTr_LeerOderErfuellt(const TContestRec& contestRec,
                                                const TContestQSOZugriff& dbContestQSO);
    static bool TestKennwortInRSTr(const TContestRec& contestRec, const TContLog& qso);
    // Contest kind '6': does the received exchange hold a member number (its first two
    // characters behind the report, neither empty nor "NM")? Only then does the QSO's
    // entity count.
    static bool MitgliedImAustausch(const TContLog& qso);
    // Whether a QSO may bring its value of kind multi at all, whatever the value: a QSO
    // marked as a dupe brings none, nor one whose own exchange fails the keyword rule, nor
    // in kind '6' an entity without a member number received, nor with MultiSet bit 9 an
    // entity outside Europe, nor a DOK "NM" a DOK or district. The check and every count
    // pass ask the same.
    static bool QSOBringtWert(std::uint8_t multi, const TContLog& qso, const TContestRec& contestRec, char contesttyp);
    // Extra weight of a multiplier of kind multi: a counted multiplier weighs 1 + this.
    std::int32_t ZusatzMultiPunkte(std::uint8_t multi, const TContLog& aQSO, const TContestKopfZugriff& dbContestKopf,
                                   const TContestRec& contestrec);
    // Does kind multi feed multiplier column Nr (1..3)? A kind feeds the columns captioned
    // with one of its names; each kind of the contest that no caption names feeds a column
    // of its own among 1 and 2 that names no kind of the contest (captioned ones first), so
    // the column tallies hold every multiplier the score counts and no stored column holds
    // the values of two such kinds.
    static bool CheckMultiNamen(std::uint8_t multi, std::uint8_t Nr, const TContestRec& contestRec);
    // Does the QSO's Call2 hold what was received (a listener's second call, a member
    // number of exchange kind 16 or 19)? The third multiplier column is then not stored in
    // it: a new multiplier of that column leaves Call2 as received.
    static bool Call2Empfangen(const TContestRec& contestRec);
    // The value the member-number kinds (16 and 19) count for a QSO, trimmed. An operator's
    // log keeps the number received in Call2. A listener log keeps the second call there,
    // and the number the heard station gave stays in the exchange heard: the part of
    // exchange kind 16 or 19, of at most 4 and 6 characters; where the listener exchange
    // has no such part, Call2. "NM" (no member) is no value, nor, in the kinds that send
    // "0" for no member ("7nif8k"), a "0", wherever the record holds it.
    static std::string MitgliedsWert(const TContLog& q, const TContestRec& contestRec, char contesttyp);
    // The most characters a member value of exchange kind 16 (4) or 19 (6) has.
    static std::size_t MitgliedsBreite(std::int32_t art) { return art == 16 ? 4 : 6; }
    // What multiplier column 1 or 2 (CMulti, cmulti2) stores of a value: its first six
    // characters, all the record's column holds. A longer value (a listener's second call)
    // is stored whole in Call2 and counted whole; the column marks the QSO that claimed it.
    static std::string SpaltenText(std::string_view wert);
    // Whether a QSO's column 1 or 2 holds value wert as the column stores it (trimmed).
    static bool SpalteHaelt(std::string_view spalte, std::string_view wert);
    // The text of the third multiplier column of a QSO in lists and the log list: Call2
    // where the column is stored there; else, in kind 'k' and in a column of call
    // multipliers, the call when it is one of the contest's call multipliers, and nothing
    // for any other column.
    static std::string Spalte3Text(const TContLog& q, const TContestRec& contestRec, char contesttyp);
    // The text of multiplier column Nr (1 or 2) of a QSO in lists and the log list: as
    // stored, except that a column of the Call2 kinds (16, 19) that holds the QSO's Call2
    // shows all of it (the value counted, not the first six characters the column keeps).
    static std::string MultiSpalteText(const TContLog& q, std::uint8_t Nr, const TContestRec& contestRec);
    // Four characters: a country code of the EU list and a two-digit number.
    static bool IstEURegion(std::string_view s);
    // An ITU zone 1..75, or an HQ society abbreviation (3..6 characters, not a number).
    static bool IstITUZoneOderHQ(std::string_view s);
    // The tally slot of a QSO: kTallyGepoolt when poolen is asked and MultiPro pools
    // (neither 0 nor 2), else the band code's slot.
    static std::size_t BandFuerMulti(char bandcode, std::uint8_t MultiPro, bool poolen);
    // How the passes that fill the multiplier table of a band (kinds `arten`, with the table
    // filled) depend on the band: kTabelleOhneBand not at all (every kind that runs is counted
    // once for the contest, walking every band), kTabelleJeBand each kind on the band's QSOs
    // only, kTabelleGemischt both.
    enum TTabellenBand { kTabelleOhneBand, kTabelleJeBand, kTabelleGemischt };
    // The text a count puts into the multiplier table for value wert of the kind (a
    // district by its letter, each kind in its width).
    static std::string TabellenText(std::uint8_t multi, const std::string& wert);
    static TTabellenBand TabelleNachBand(const std::vector<std::uint8_t>& arten, const TContestRec& r);
    // The multiplier pass of kind multi on band aband (or over the whole log when the
    // contest pools). With SuchMulti set: 1 when that value is already in the log, else 0
    // (check use; pooled with aband NUL: in the whole log where the contest pools its
    // multipliers, else on any band of the contest). With SuchMulti
    // empty: the weighted count of distinct multipliers
    // (count use; where the QSO that brings a value decides its weight or its band, the
    // value is brought by its first QSO on a band of the contest, earliest by date, time
    // and number: counted on a band, a kind that counts once per contest in a contest that
    // counts its other kinds per band counts a value there only when that QSO lies on it);
    // with mitZaehlen the weights also go into multi1..multi3 by column and,
    // for kind 2, qso counts the QSOs walked; with mitMulties the values go into the
    // kind's slots of Multies (at most 1000). fortschritt may be null.
    std::int32_t _prim_Zaehle_Multi_auf_Band(std::uint8_t multi, char aband, std::uint16_t& qso, std::int16_t& multi1,
                                             std::int16_t& multi2, std::int16_t& multi3, bool mitZaehlen,
                                             bool mitMulties, const TContestRec& contestRec, TMultiesArray& Multies,
                                             const std::string& SuchMulti, const std::string& Suchmode,
                                             const TContestKopfZugriff& dbContestKopf, TdbContest& dbContestQSO,
                                             zv::seams::ProgressWindow* fortschritt);
    // Multiplier column Nr (1..3) by band, counted as the log's tallies count it (each
    // kind of the contest per band, or once in the whole log where the contest counts its
    // multipliers once): the weight of each value the count counts for that column goes to
    // the slot of proBand for the band of the QSO that claims it. The slots add up to the
    // column's total; proBand is emptied first.
    void ZaehleSpalteNachBand(std::uint8_t Nr, const TContestRec& contestRec, const TContestKopfZugriff& dbContestKopf,
                              TdbContest& dbContestQSO, TArrLongint255& proBand);

    // Whether which QSO brings a value of kind multi can move a figure of the tallies: where
    // its weight depends on the QSO (a DSW number with a club station's call), or where a
    // kind counted once per contest stands beside kinds counted per band (the value counts
    // on the band of its first QSO).
    static bool ReihenfolgeZaehlt(std::uint8_t multi, const TContestRec& contestRec, char typ);
    // For such a kind (ReihenfolgeZaehlt): the QSO that brought the value of neu, just
    // stored, before neu took it over by being earlier in time; none where neu brings no
    // value, where no other QSO brings it, or where that QSO is earlier than neu. The QSO
    // neu is told apart by its number.
    std::optional<TContLog> UebernommenVon(std::uint8_t multi, const TContLog& neu, const TContestRec& contestRec,
                                           const TContestKopfZugriff& dbContestKopf, TdbContest& dbContestQSO);
    // The check of a QSO as a log put in time order sees it: while a limit is set, the
    // check's search (_prim_Zaehle_Multi_auf_Band with SuchMulti) finds a value only at a
    // QSO earlier in time (date, time, number) than grenze. Null: at any QSO of the log.
    void SetzeZeitGrenze(const TContLog* grenze) { zeitGrenze_ = grenze; }
    // The QSOs of value wert of kind multi, as the check looks it up (on band bc; on every
    // band where bc is '\0'), whose multiplier columns a change of the QSO that brings it
    // can touch: per band and mode counted apart, the first QSO in time that may bring it,
    // and every QSO whose column of the kind holds a text. Their numbers go into nummern.
    // False on a database error (the table layer has reported it).
    bool SpaltenKandidaten(std::uint8_t multi, const std::string& wert, char bc, const TContestRec& contestRec,
                           const TContestKopfZugriff& dbContestKopf, TdbContest& dbContestQSO,
                           std::vector<std::int32_t>& nummern);

    // ---- recount and derived QSO values ------------------------------------------------------
    // Opens the QSO table of log LogNr (and the contest call-locator table), empties the
    // multiplier fields of every band-change marker; true when the log holds a record.
    bool OeffneDateien(std::unique_ptr<TdbContest>& dbContestQSO, std::int32_t LogNr);
    // Writes back header and header tallies (their edit records), closes the call-locator
    // table and frees the QSO table object. False when header or tallies could not be
    // written: the table layer tells the failure, or holds it back for a caller who tells it.
    [[nodiscard]] bool SchliesseDateien(std::unique_ptr<TdbContest>& dbContestQSO, TdbContest& dbContestKopf,
                          TdbContest& dbContestKopfZus);
    // Prefix, DXCC, continent and WAE of the QSO in the edit record of dbContestQSO, then
    // its points; false when no entity is found for a call longer than 2 characters.
    bool GetWerteStd(TdbContest& dbContestQSO, TdbContest& dbContestKopf, const TContestRec& contestrec,
                     const TBerechnePunkteFunc& f);
    // Distance in whole km from the own locator of the settings to Loc; 0 when it cannot
    // be computed.
    static std::int32_t GetContEntf(std::string_view Loc);
    // Recount of the points of the whole log, in one transaction. The tallies per band
    // slot, wagqso (the next QSO number) and wagstartband (the band of the last record on
    // a band of the contest) are set. A write that fails rolls everything back, leaves the
    // tallies as they came in and answers false. Records too short to read are passed over
    // and reported once. Without schreiben the points are counted as they come out and
    // nothing is written (a log that cannot be written is shown as stored).
    bool _prim_Zaehle_und_Punkte_alle(char& wagstartband, const TContestRec& contestRec, char contesttyp,
                                      TArrLongint255& arrPunkte, TArrLongint255& arrQSO, std::int32_t& wagqso,
                                      std::int32_t& wagqsoband, TdbContest& dbContestQSO, TdbContest& dbContestKopf,
                                      const TBerechnePunkteFunc& f, bool schreiben = true);
    // Positions the QSO table on the latest QSO of band aktband and prepares an empty edit
    // record (Datum and Zeit -1); answers the record reference the log list is to show
    // (0 when the band has no QSO).
    static std::int32_t _prim_SetzeBrowser_auf_erstesQSO(char aktband, TdbContest& dbContestQSO);
    // The entity the prefix lookup answered for prefixmenuecall (found or not), reused
    // when the same call is looked up again after the choice was offered.
    TPrefix prefixmenueergebnis{};
    bool prefixmenuegefunden = false;

private:
    // The QSOs of each multiplier kind in the order of its value (the member numbers,
    // which no key of the QSO table holds, and the keyed values alike), kept in memory and
    // up to date with the table from pass to pass: a pass walks them without a search of
    // the table per value. Indexed by the kind (the two member kinds share one).
    std::map<std::uint8_t, TWertIndex> wertIndizes_;
    TWertIndex& wertIndex(std::uint8_t multi);
    // While ZaehleSpalteNachBand runs: its column and tallies (null otherwise).
    std::uint8_t spalteNachBand_ = 0;
    TArrLongint255* nachBand_ = nullptr;
    // While set (SetzeZeitGrenze): the check finds a value only before this QSO in time.
    const TContLog* zeitGrenze_ = nullptr;
    // TestMulti on a given QSO; live adds the rules that only hold while a QSO is typed
    // (the contest-kind-8 entity test and the kind-7 zone test).
    bool multiZaehlt(std::uint8_t Multi, std::string_view aMulti, std::string_view altMulti,
                     const TContestRec& contestRec, std::string_view Modi,
                     const TContestKopfZugriff& dbContestKopf, const TContLog& qso, bool live);

public:
    // ---- duplicate checks and running numbers (contlogalle_duplicates.cpp) ----------------
    // Each check acts only under its own duplicate rule (contestRec.Callbegrenzung, and for
    // the two kind-special checks the contest kind; duplicaterules.h) and otherwise answers
    // new at once. It searches the log of dbContestQSO, the caller's QSO table whose edit
    // record holds the QSO being entered, through a second handle on the same table, so the
    // caller's position and edit record stay untouched; that handle is opened on first use
    // and kept for the next checks. Calls are compared by their base call: "DL1ABC/P" and
    // "DL1ABC" are one station. On a dupe a check sounds the message beep (also when it
    // stays silent) and warns through ToMessages::zvAchtung with an empty heading where the
    // rule says so. A search that fails with a database error has been reported by the
    // table layer (once); the check then answers new, so the entry goes on.

    // Answers of the byte checks.
    static constexpr std::uint8_t kDupNeu = 0;       // no earlier QSO in the scope
    static constexpr std::uint8_t kDupAbgelehnt = 1; // dupe, warned: the caller refuses the QSO
    static constexpr std::uint8_t kDupStill = 2;     // dupe, silent: taken and marked
    static constexpr std::uint8_t kDupMarkiert = 3;  // dupe, warned unless already marked: taken and marked

    // Rules 1, 7, 8: an earlier QSO of the station on the band in the mode.
    std::uint8_t _prim_Check_CallBandMode_nvorhanden(std::string_view Call, char aktBand, std::string_view aktMode,
                                                      const TContestRec& contestRec, TdbContest& dbContestQSO);
    // Rules 2, 9: an earlier QSO of the station on the band (kind '9': with the same
    // entity part of the call, so EA8/DL1ABC after DL1ABC is new there).
    std::uint8_t _prim_Check_CallBand_nvorhanden(std::string_view Call, char aktBand, const TContestRec& contestRec,
                                                  TdbContest& dbContestQSO, char typ);
    // Rule 3: an earlier QSO of the station in the same mode class (CW; SSB, USB, LSB, FM;
    // any other mode) on any band. True: new; false: dupe, refused.
    bool _prim_Check_CallModeCWSSBDigi_nvorhanden(std::string_view Call, std::string_view aMode,
                                                  const TContestRec& contestRec, TdbContest& dbContestQSO);
    // Rule 4 in kind '6': an earlier QSO of the station on the band in the same period
    // (before 15:00, or from 15:00 on; zeit: the time of the QSO being entered). True: new.
    bool _prim_Check_CallSpecial_HSC_nvorhanden(std::string_view Call, char aktband, std::int32_t zeit,
                                                const TContestRec& contestRec, TdbContest& dbContestQSO, char typ);
    // Rule 4 in kind 'o': an earlier QSO of the station on the band on the same day
    // (datum: the date of the QSO being entered). True: new.
    bool _prim_Check_CallSpecial_VFDBTage_nvorhanden(std::string_view Call, char aktband, std::int32_t datum,
                                                     const TContestRec& contestRec, TdbContest& dbContestQSO,
                                                     char typ);
    // Rules 5, 10: an earlier QSO of the station anywhere in the log.
    std::uint8_t _prim_Check_CallDoppelt_nvorhanden(std::string_view Call, const TContestRec& contestRec,
                                                     TdbContest& dbContestQSO);
    // Rules 11, 12, 13: an earlier QSO of the station on the day datum (kind 'h': on the
    // band of the caller's edit record too).
    std::uint8_t _prim_Check_CallTag_nvorhanden(std::string_view Call, std::int32_t datum,
                                                 const TContestRec& contestRec, TdbContest& dbContestQSO, char typ);

    // The chain the log window runs when the call field has changed and again before it
    // stores the QSO: band and mode; band; day; mode class; the period and the day-and-band
    // check (only under rule 4); whole contest. The first refusal stops the chain
    // (Abgelehnt); a dupe that is taken (answers 2 and 3) lets it go on, and the later
    // checks count the QSO as marked (Markiert); Neu otherwise. The day rules run at store
    // time as well, so a QSO whose date changed after its call was checked cannot slip
    // through; the kind-'h' day check takes the band aktBand. A database error (or a
    // second handle that cannot be opened) ends the chain with Fehler, whatever it had
    // found before: the table layer has reported it once. Neither the caller's table nor
    // its edit record changes: the caller marks the QSO.
    TDuplikatErgebnis CheckDuplikatKette(std::string_view Call, char aktBand, std::string_view aktMode,
                                         std::int32_t datum, std::int32_t zeit, const TContestRec& contestRec,
                                         TdbContest& dbContestQSO, char typ);

    // Under a rule that stores dupes marked, the later QSO in time is the dupe: the QSO neu,
    // just stored unmarked in the log of dbContestQSO, makes every unmarked QSO of its
    // station under the rule that is later in time (date, time, number) a dupe. Those are
    // written marked with 0 points, inside the caller's phase; markiert gets them as they
    // were before. False on a database error (the table layer has reported it).
    bool MarkiereSpaetereDuplikate(const TContLog& neu, const TContestRec& contestRec, TdbContest& dbContestQSO,
                                   char typ, std::vector<TContLog>& markiert);

    // The running numbers of a new QSO, from the log of dbContestQSO: with MitMaxNr maxnr
    // = the highest serial of the log + 1 (else maxnr stays); ibandnr and ibandnrintern =
    // the highest band serial and internal band number of band aktband + 1; iModeNr = the
    // highest serial of mode aktmode + 1; each 1 when there is none (an empty log gives
    // 1, 1, 1, 1). After a database error the numbers not yet read stay 1.
    void _prim_get_Maxnummern(bool MitMaxNr, char aktband, std::string_view aktmode, std::int32_t& maxnr,
                              std::int32_t& ibandnr, std::int32_t& ibandnrintern, std::int32_t& iModeNr,
                              TdbContest& dbContestQSO);

private:
    // The second handle on the log of dbContestQSO (a QSO log or the scratch table);
    // opened on first use and kept while the log stays the same; null when the table
    // cannot be opened.
    TdbContest* zweitHandle(const TdbContest& dbContestQSO);
    std::unique_ptr<TdbContest> zweitLog_;

    // The last chain that found nothing, and the database's stamp it read under: the same
    // QSO checked again before anything in the database changed (the save runs the check
    // the entry ran a moment before) finds nothing again, without searching.
    struct TLetzteKette {
        std::string call;
        char band = '\0';
        std::string mode;
        std::int32_t datum = -1, zeit = -1;
        std::uint8_t cb = 0;
        char typ = '\0';
        std::uint64_t log = 0; // the number (Kennung) of the second handle searched
        zv::sqlite::Connection::Stand stand; // its connection's stamp; names the opening too
        bool gueltig = false;
    };
    TLetzteKette letzteKette_;

    // The exchange prefill's handles on the user's call book, the suite's call data and
    // the prefix main list, opened on first use and kept with the object (opening one
    // costs more than a lookup).
    TdbCall& prefillCallbuch();
    TdbCall& prefillCalldaten();
    TdbPrefix& prefillPrefixe();
    std::unique_ptr<TdbCall> callbuch_;
    std::unique_ptr<TdbCall> calldaten_;
    std::unique_ptr<TdbPrefix> prefixe_;
    // The handle GetWerteStd looks a call's entity up with, opened on first use and kept:
    // it runs at every change of the call (and for every record of an import).
    std::unique_ptr<TdbPrefix> entitaet_;
};
