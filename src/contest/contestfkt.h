// TContestFkt: the plain services of the contest catalogue. Joining and splitting the
// exchange texts of a QSO record, the list caption and picture of each contest kind, the
// kind and captions of this edition, InitContestRec, which builds the rules record of
// a kind for a logbook header, and the actions the main window and the log window start
// on a contest logbook (contestfkt_actions.cpp). Stateless: every operation is a static
// member.
#pragma once

#include "contest/contestaccess.h"
#include "contest/contestrec.h"

#include <cstdint>
#include <string>
#include <string_view>

class TdbContest;
namespace zv::vcl {
class TForm;
}

// The notice of rights that follows the edition name in the footer.
inline constexpr const char* kRechteHinweis2012 = "Copyright © 2012";

class TContestFkt {
public:
    // The exchange texts. Sent: _wrsts (positions 1..9), wrstsZus (10..11), wrstsZus2
    // (12..13), RSTs (14..20). Received: _wrstr, wrstrZus, wrstrZus2, RSTr and wrstrZus3
    // (21..24). Joining appends the parts as stored (a short part moves the later ones
    // forward); splitting cuts at the fixed positions and drops what lies beyond 20
    // (sent) or 24 (received).
    static std::string GetRSTs(const TContLog& aQSO);
    static std::string GetRSTr(const TContLog& aQSO);
    static void SetRSTs(std::string_view s, TContLog& aQSO);
    static void SetRSTr(std::string_view s, TContLog& aQSO);

    // List caption (the list name in double quotes) and picture file of a kind; the
    // picture lies in the contest folder. Kind 'i' has no picture (img emptied), kind
    // 'j' names its file without a folder. For 'X', 't' and characters outside the
    // catalogue both stay as passed.
    static void GetListeCaptionLinksImg(char contesttyp, std::string& caption, std::string& img);

    // The kind this edition runs ('j'), the main window's caption, the footer caption and
    // the name of the title picture.
    static void InitTypCaptionTitelImg(char& contesttyp, std::string& caption, std::string& lcopyrightcaption,
                                       std::string& imgtitelcaption);

    // Fills the rules record of kind contesttyp for the header the object stands on:
    // the frame, then the block of the kind (a kind without a block keeps the frame). The
    // object's edit record receives the header as the block left it (a block may set
    // NutzeZus). With mitchange the object is positioned on the header by its number
    // and the header is written. The record is filled in every case; when the header
    // cannot be found again or written, the failure is shown and the answer is false.
    static bool InitContestRec(TContestRec& contestrec, TContestKopfZugriff& dbContestKopf, char contesttyp,
                               bool mitchange);

    // The record of a kind for a header, without any table: the frame from the clock's
    // time-zone bias (minutes to add to local time to get UTC), then the kind's block,
    // which may set kopf.NutzeZus.
    static void BaueContestRec(TContestRec& contestrec, TContestKopf& kopf, char contesttyp,
                               const TEigeneStation& eig, int utcBiasMinuten);

    // ---- actions on a contest logbook ----------------------------------------------------
    // Contest kind '0': no contest is set.
    static constexpr char kKeinContest = '0';

    // The configuration dialog of a logbook (ewie: new or change; ende: after the contest,
    // with the print and export menu); the header reference it answers. Kind '0' opens
    // no dialog and answers 0.
    static std::int32_t DoEingabeConteste(char ContestTyp, std::uint8_t ewie, bool ende, TdbContest& dbContestKopf,
                                          TdbContest& dbContestKopfZus);
    // Runs the log window of the header in the edit record of dbContestKopf, unless its
    // kind is '0'.
    static void StarteContest(zv::vcl::TForm* VonForm, TContestRec* ContestRec, TdbContest& dbContestKopf,
                              TdbContest& dbContestKopfZus);
    // Makes sure the tallies row of a header exists (Ref above 0: the header with that
    // reference, else the one dbContestKopf stands on). False when it is missing and
    // could not be added (the table layer has shown why).
    [[nodiscard]] static bool TestKopfZus(std::int32_t Ref, TdbContest& dbContestKopf, TdbContest& dbContestKopfZus);
    // Deletes the logbook with header reference Ref after two confirmations: its QSOs,
    // its tallies and its header. When the QSOs cannot be deleted, header and tallies
    // stay (the table layer has shown why).
    static void LoescheContest(TdbContest& dbContestKopf, TdbContest& dbContestKopfZus, std::int32_t Ref);
    // The two confirmations of deleting the logbook called name (the delete button and
    // the list's own delete ask the same); true only when both are answered Yes, and No
    // to the first skips the second.
    static bool FrageLoeschen(const std::string& name);
    // The deletion itself, without questions (the caller has asked them).
    static void LoescheLogbuch(TdbContest& dbContestKopf, TdbContest& dbContestKopfZus, std::int32_t Ref);
    // Puts a dated line with the call of the current QSO at the top of the note file and
    // opens the file in the memo tool at the place the header keeps for it; the place
    // the memo had when closed goes back into the header.
    static void ZeigeContestNotiz(const std::string& Dateiname, TdbContest& dbContestKopf,
                                  TdbContest& dbContestQSO);
    // The rules of a contest kind: the organiser's web page, or a rules file of the
    // contest folder.
    static void ZeigeContestRegeln(char contesttyp);
    // The maker's web page in the browser.
    static void InfoFensterProgramme();
    static void AufrufInternet();
    // Whether the own station of the header in the edit record counts as German.
    static bool DLTeilnehmer(const TContestKopfZugriff& dbContestKopf);
};
