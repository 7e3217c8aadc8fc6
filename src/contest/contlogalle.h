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

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <memory>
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
};

// ---- the rules object ---------------------------------------------------------------------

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
    std::unique_ptr<std::vector<std::string>> tsqcwa1;
    std::unique_ptr<std::vector<std::string>> tsqcwa2;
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
    // through; the kind-'h' day check takes the band aktBand. A database error ends the
    // chain with what it had found so far (the table layer has shown its message once).
    // Neither the caller's table nor its edit record changes: the caller marks the QSO.
    TDuplikatErgebnis CheckDuplikatKette(std::string_view Call, char aktBand, std::string_view aktMode,
                                         std::int32_t datum, std::int32_t zeit, const TContestRec& contestRec,
                                         TdbContest& dbContestQSO, char typ);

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
};
