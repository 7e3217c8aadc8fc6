// The QSO edit dialog "QSO ändern" of the log window: the controller fills a plain
// record from the stored QSO, the form (contesteingabestd2form.h) shows it and reads it
// back, and the controller writes it into the QSO, checks DOK and locator entries,
// rescores it and stores it. dosetze tells the caller whether numbering, multipliers or
// score may have changed.
//
// What the user did not touch stays as stored: the seconds of the time when the time
// was not edited, mode and band when their choice was not moved, the name/QTH text and
// the frequency when their fields were left alone, and the exchange texts when no part
// of them was edited. A QSO opened and closed untouched keeps its stored row.
#pragma once

#include "contest/contestrec.h"
#include "contest/contesttable.h"
#include "contest/contlogalle.h"
#include "contest/points.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zv::vcl {
class TComponent;
}

struct TContestEingabeStd2CtrlRec {
    std::string eCall_s, eDatum_s, ezeit_s, eRSTs1_s, eRSTr1_s, eMulti_s, lemulti_s, eRSTs2_s, eRSTr2_s;
    std::string eName_s, eQTH_s, eCall2_s, eRSTs3_s, eRSTr3_s, eRSTs4_s, eRSTr4_s, emode_s;
    bool eRSTr2_v = false, eRSTr3_v = false, eRSTr4_v = false;
    bool eCall2_v = false, lcall2_v = false;
    std::string lnummer_s, lerstr_s;
    float eFreq_si = 0;
    bool mitdigital = false;
    std::vector<std::string> mode_ts, band_ts;
    int mode_i = 0, band_i = 0;
    std::string band_tss, mode_tss;
    char eQSLw_c = '\0', eqslr_c = '\0';
    // Whether the user moved the mode or band choice, edited the frequency (set by the form).
    bool modeGewaehlt = false, bandGewaehlt = false, freqGeaendert = false;
};

// The entry-field helpers of the dialog, as pure functions on texts.
struct Teingcont2alle {
    // The report for CW ("59" gets "9" appended, a blank third character becomes "9") or
    // for phone (a third character "9" becomes a blank).
    static std::string setRST(bool cw, std::string rst);
    // The band index in bands (band names) for frequency f in MHz after the leave of the
    // frequency field: f is normalised (kilohertz become megahertz); on no band it becomes
    // the default frequency of the chosen band, on another band of the list the choice
    // moves there. Answers the new choice; f is set to the result.
    static int eFreq2Band(const std::vector<std::string>& bands, int gewaehlt, float& f);
    // The frequency after a band was chosen: kept when it lies on that band, else the
    // band's default frequency.
    static float BandGewaehlt(const std::string& band, float f);
};

// The prefix list in pick mode: true with the picked prefix and DXCC entity.
using THolePrefixFunc = std::function<bool(zv::vcl::TComponent* owner, std::string& prefix, std::string& dxcc)>;
// The prefix pick the dialog's DXCC button opens instead of the prefix list (tests).
void SetzeHolePrefix(THolePrefixFunc f);
const THolePrefixFunc& HolePrefix();

class TContestEingabeStd2Form;

class TContestEingabeStd2Ctrl {
public:
    void Init(zv::vcl::TComponent* aowner, const TContestRec& contestRec, TdbContest& dbQSO,
              TdbContest& dbContestKopf, bool eRSTr2, bool eRSTr3, bool eRSTr4, TContLogAlle& contlogalle,
              TBerechnePunkteFunc fBerechnePunkte);
    // Runs the dialog on the current record of dbQSO; true when the QSO was written back.
    bool Execute();
    // The call of R into the edit record, prefix lookup and points; eMulti_s and lemulti_s
    // of R get the new prefix or DXCC and its caption.
    void CallChange(TContestEingabeStd2CtrlRec& R);

    // The record from the stored QSO and back (the steps of Execute around the window).
    void DatenInRec(TContestEingabeStd2CtrlRec& R);
    // False when the table refused the change (the user was told; nothing changed).
    bool DatenAusRec(const TContestEingabeStd2CtrlRec& R);
    // Whether the date and the time text of R can be stored (an untouched one always can).
    bool DatumLesbar(const std::string& s) const;
    bool ZeitLesbar(const std::string& s) const;
    // What the date and the time field show once left: a text typed there completed and
    // written whole, as the log window shows it; one that is none, or the untouched text,
    // as it stands.
    std::string DatumGezeigt(const std::string& s) const;
    std::string ZeitGezeigt(const std::string& s) const;

    // The caption of the prefix/DXCC field: whether it shows the DXCC.
    bool ZeigtDXCC() const;

    bool dosetze = false;
    zv::vcl::TComponent* aowner = nullptr;
    TContestRec Contestrec;
    TdbContest* dbQSO = nullptr;
    TdbContest* dbContestKopf = nullptr;
    TContLog tempQSO{};
    bool eRSTr2 = false, eRSTr3 = false, eRSTr4 = false;
    TContLogAlle* ContLogAlle = nullptr;
    TBerechnePunkteFunc fBerechnePunkte;

private:
    char typ() const;
    bool prefixArt() const;
    // The record as DatenInRec filled it (what counts as untouched).
    TContestEingabeStd2CtrlRec start_;
};

class TContestLogCtrl;
// The log window's change action's dialog: the edit dialog on the QSO the engine's QSO
// table stands on, with the engine's rules, header, points method and the visibility of
// its received fields 2 to 4. True when the QSO was written back.
bool BearbeiteQSOImDialog(TContestLogCtrl& ctrl, zv::vcl::TComponent* owner, bool& dosetze);
