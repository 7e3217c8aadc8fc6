// The output object of the contest log (TAlleRout): every print and export of a contest
// logbook writes through it. It hides the two devices: a printed page, where each line
// is drawn at a printer-pixel position and pages break by height, and a text file, where
// each line becomes one line ending in CR LF (Windows-1252 bytes). The section writers
// (lists, Cabrillo, STF, ADIF, EDI) are further methods of the object; the job run
// (jobrun.h) chooses the target, opens the device, runs the sections and releases the
// device. The object also carries the job's language flag, the log's totals and the list
// column widths that the writers share.
#pragma once

#include "contest/contestrec.h"
#include "contest/contestrecords.h"
#include "contest/finalscore.h"
#include "output/ausgabedatei.h"
#include "output/seitengeraet.h"
#include "platform/textcodec.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TdbContest;

// The print and export jobs.
enum enumDruckContest : std::uint8_t {
    eDruckContest_PapierDeckblatt = 0,
    eDruckContest_PapierDuplikatListe = 1,
    eDruckContest_PapierMultiListe = 2,
    eDruckContest_PapierBandliste = 3,
    eDruckContest_PapierListe = 4,
    eDruckContest_PapierKomplett = 5,
    eDruckContest_ELogDeckblatt = 6,
    eDruckContest_EListe = 7,
    eDruckContest_STF = 8,
    eDruckContest_ADIF = 9,
    eDruckContest_Cabrillo = 10,
    eDruckContest_EBandliste = 11,
    eDruckContest_EGesamt = 12,
    eDruckContest_CSV = 13,
    eDruckContest_EMultiListe = 14,
    eDruckContest_EDI = 15,
    eDruckContest_EGesamtFunkertag = 16,
};

// The output targets; every one but paper is a text file.
enum enumPrinterContest : std::uint8_t {
    ePrinterContest_Papier = 0,
    ePrinterContest_ELog = 1,
    ePrinterContest_STF = 2,
    ePrinterContest_ADIF = 3,
    ePrinterContest_Cabrillo = 4,
    ePrinterContest_CSV = 5,
    ePrinterContest_EDI = 6,
};

// The scoring period: up to four windows from date dv/time zv to date db/time zb, both
// ends included. A window whose date from is 0 holds on every date between the two
// times; window 1 always takes part (time from 0: every QSO), windows 2 to 4 only when
// their time from is above 0. All zero: the whole log.
struct TZeitraumVonBis {
    std::int32_t zv1 = 0, zv2 = 0, zv3 = 0, zv4 = 0;
    std::int32_t zb1 = 0, zb2 = 0, zb3 = 0, zb4 = 0;
    std::int32_t dv1 = 0, dv2 = 0, dv3 = 0, dv4 = 0;
    std::int32_t db1 = 0, db2 = 0, db3 = 0, db4 = 0;
};

// One Integer per band-code character (1..255).
using TInt255 = TArray1<std::int32_t, 255>;

// A read of the log that failed during a job: the rows read are not the whole log, so the
// job writes, prints and claims nothing (the table layer told the user why).
struct TLesenFehlgeschlagen {};

class TAlleRout {
public:
    // ---- device (paper or file) -----------------------------------------------------------
    // Starts a job: the target, and for paper the print dialog, font and page geometry;
    // false when the print dialog was cancelled or the printer cannot begin. dateiName:
    // the name the print dialog proposes for printing into a PDF file (DruckDateiName).
    bool InitDrucker(enumDruckContest wasdrucken, const std::string& dateiName = {});
    // The name (no folder, no extension) a paper job of the log is proposed under for
    // printing into a PDF file: the export files' name (own call and the header's
    // category), a dash and the job ("DL1ABC-QSO-list").
    static std::string DruckDateiName(enumDruckContest wasdrucken, const TContestKopf& kopf,
                                      const TContestRec& contestRec);
    // For a file job: asks for the file (default name from the own call and the header's
    // category, whose file part comes from contestRec) and creates it; false on cancel
    // or when the file cannot be created (shown). True for jobs without a file.
    bool InitDatei(enumDruckContest wasdrucken, const TContestKopf& kopf, const TContestRec& contestRec);
    // Emits one line: drawn on paper at the current position, else one file line (E-log
    // with five leading blanks; STF and Cabrillo upper-cased).
    void StrOut(const std::string& s, bool neuzeile, bool linefeed);
    // A field of width b (cut or blank-filled); for ADIF and CSV the text trimmed.
    std::string FS(std::string_view s, int b) const;
    // The band column of the plain lists and STF: the band's name without its last
    // character through FS with width 4, a "c" taken out and a blank appended ("2 m"
    // gives "2", "70 cm" gives "70"). Empty for a QSO stored without a band.
    std::string BandSpalte(char bandcode) const;
    void SetTopXY();
    // Paper: starts a new page when fewer than two lines fit; true when it did.
    bool TestSeitenende();
    void setBold();
    void setBoldUnderline();
    void setNormal();
    // Paper: a new page without the page-end test (between the parts of a job).
    void NeueSeite();
    // Ends the print document (paper only); false, after an error message, when the
    // document could not be finished (a PDF file that could not be written).
    bool Entferne_Drucker();
    // Closes the file (every write and the close checked). A job the user cancelled
    // after its file was created (Abgebrochen) removes the file and says so. On success and with
    // mitFertigMeldung the completion notice follows, then the memo tool for the jobs
    // that show their file. A failure shows an error with path and reason; no notice.
    // False when the file could not be written.
    bool Entferne_Datei(const TContestRec& contestRec, bool mitFertigMeldung);
    // Drops the file of a job that broke off: a file standing under its name stays as it was.
    void VerwirfDatei() { datei_.reset(); }
    // Drops the print document of a job that broke off: nothing is printed, and a PDF file
    // it would have printed into stays as it was.
    void VerwirfDrucker();
    void FertigMeldung();

    // Hands every QSO record of the table to f in the order of its first key (date and
    // time), band-change markers included. SQLite tables are read in one statement. A
    // read that fails (another program holds the file and the user stopped, the disk
    // refused it) is told by the table layer and ends the walk with TLesenFehlgeschlagen:
    // the rows handed so far are not the log.
    static void JederQSO(TdbContest& dbContestQSO, const std::function<void(const TContLog&)>& f);
    // Marks where the running job began reading (an: a job runs; false when it ended);
    // while a job runs, PruefeGelesen throws TLesenFehlgeschlagen where any read of a
    // table failed since it began.
    void BeginneLesen(bool an);
    void PruefeGelesen() const;

    // ---- scoring windows and totals ---------------------------------------------------------
    static bool inzeit(std::int32_t azeit, std::int32_t adatum, const TZeitraumVonBis& zvb);
    void Deckblatt_ZaehleGesamt(const TContestRec& contestRec, const TContestKopf& kopf,
                                const TContestKopfZus& kopfZus);
    // The points inside the scoring period of the QSOs the contest counts (none on a band
    // it does not have, see regelhilfe::AufKeinemContestBand).
    void Deckblatt_ZaehlePunkte_im_Wertungszeitraum(const TContestRec& contestRec, const TZeitraumVonBis& zvb,
                                                    TdbContest& dbContestQSO);
    // Best QSO by points ("CALL;LOC;Pkt") and the numbers of distinct non-empty DXCC
    // entities and locator squares, of the QSOs the contest counts.
    void Deckblatt_Get_GesODX_Loc_DXCC(const TContestRec& contestRec, std::int32_t& gesodx, std::int32_t& gesloc,
                                       std::int32_t& gesdxcc, std::string& gesodxs, TdbContest& dbContestQSO);
    void Deckblatt_Vorbereitung_VFDBTage(std::string& sdokk, const TContestKopf& kopf, TdbContest& dbContestQSO);
    // Kind 'i': QSOs and points per band code from the QSOs the contest counts, and the
    // multipliers of the first column per band code as the header tallies count them (each
    // value on the band of the QSO that claims it), so the rows add up to the total.
    void Deckblatt_Vorbereitung_Naval(TInt255& arrqsoanz, TInt255& arrmulti, TInt255& arrpts,
                                      const TContestRec& contestRec, TdbContest& dbContestKopf,
                                      TdbContest& dbContestQSO);

    // ---- cover sheet ----------------------------------------------------------------------------
    void Deckblatt_Drucke_Adresse(const TContestKopf& kopf);
    void Deckblatt_Drucke_Titel(const TContestRec& contestRec, const TContestKopf& kopf);
    void Deckblatt_Drucke_Nummern(const TContestRec& contestRec, const TContestKopf& kopf);
    void Deckblatt_Drucke_Teilnahmeart(const TContestRec& contestRec, const TContestKopf& kopf);
    void Deckblatt_Drucke_KopfWeitere(const TContestRec& contestRec, const TContestKopf& kopf);
    void Deckblatt_DruckeWertungszeitraum(const TZeitraumVonBis& zvb);
    void Deckblatt_DruckeTabelle_Titelzeile(const TContestRec& contestRec, const TContestKopf& kopf);
    void Deckblatt_DruckeTabelle_Bandzeile(std::size_t i, const TContestRec& contestRec, const TInt255& arrqsoanz,
                                           const TInt255& arrpts, const TInt255& arrmulti, const TContestKopf& kopf,
                                           const TContestKopfZus& kopfZus);
    void Deckblatt_DruckeLinie(const TContestRec& contestRec, const TContestKopf& kopf);
    void Deckblatt_DruckeSummenzeile(const TContestRec& contestRec, const TContestKopf& kopf);
    void Deckblatt_DruckeEndergebnis(const TContestRec& contestRec, const TContestKopf& kopf,
                                     const TContestKopfZus& kopfZus);
    void Deckblatt_DruckeZusatz(const TContestRec& contestRec, std::int32_t gesdxcc, std::int32_t gesloc,
                                const std::string& gesodxs, const std::string& sdokk, const TContestKopf& kopf);
    void Deckblatt_DruckeErklaerung(const TContestRec& contestRec, const TContestKopf& kopf);

    // ---- plain lists (paper, E-log, CSV) ----------------------------------------------------
    void Liste_GetSpaltenbreiten(const TContestRec& contestRec, TdbContest& dbContestQSO);
    void Liste_DruckeKopf_Papier(const TContestRec& contestRec, const TContestKopf& kopf, char bandlogband);
    std::string Liste_GetZeile_Papier_ELog_CSV(int lfdnr, const TContestRec& contestRec, const TContestKopf& kopf,
                                               const TContLog& q) const;
    void Liste_DruckeEnde_Papier_ELog(int MaxZeilenlaenge, const TContestRec& contestRec, const TContestKopf& kopf,
                                      const TContestKopfZus& kopfZus);

    // ---- Cabrillo 3.0 -------------------------------------------------------------------------
    void Liste_DruckeKopf_Cabrillo(const std::string& steilnahmeart, const TContestRec& contestRec,
                                   const TContestKopf& kopf, const TContestKopfZus& kopfZus);
    std::string Liste_GetZeile_Cabrillo(const TContestRec& contestRec, const TContestKopf& kopf,
                                        const TContLog& q) const;
    void Liste_DruckeEnde_Cabrillo();
    // The final score of the log from the totals (multges, pktges, qsoges) and, for
    // contests multiplying per band, the tallies record: the one score every output shows.
    TEndergebnis Endergebnis(const TContestRec& contestRec, const TContestKopfZus& kopfZus) const;
    // The claimed score of Cabrillo and STF (kind 'R': tenths with a comma).
    std::string ClaimedScore(const TContestRec& contestRec, const TContestKopf& kopf,
                             const TContestKopfZus& kopfZus) const;

    // ---- STF1 -----------------------------------------------------------------------------------
    void Liste_DruckeKopf_STF(const std::string& steilnahmeart, const TContestRec& contestRec,
                              const TContestKopf& kopf, const TContestKopfZus& kopfZus);
    std::string Liste_GetZeile_STF(const TContestRec& contestRec, const TContestKopf& kopf, const TContLog& q) const;
    void Liste_DruckeEnde_STF();

    // ---- ADIF -----------------------------------------------------------------------------------
    void Liste_DruckeKopf_ADIF(const TContestRec& contestRec);
    // dxccNr: the ADIF entity number of the QSO's DXCC code (empty when unknown).
    std::string Liste_GetZeile_ADIF(bool _vollrst, const TContestRec& contestRec, const TContestKopf& kopf,
                                    const TContLog& q, const std::string& dxccNr) const;

    // ---- EDI (REG1TEST) ---------------------------------------------------------------------
    // Statistics over the QSO table, the participant dialog (hook), the header. The
    // counts of QSO records are the lines the section will write (qsoZeilen). False when
    // the participant dialog was cancelled: nothing is written and the job is marked
    // cancelled (Abgebrochen), so that its file is not kept.
    bool Liste_DruckeKopf_EDI(const TContestRec& contestRec, const TContestKopf& kopf, const TContestKopfZus& kopfZus,
                              TdbContest& dbContestQSO,
                              const std::string& edoktext, const std::string& ebandtext, const std::string& epwrtext,
                              const std::string& etrxtext, const std::string& eanttext,
                              std::uint8_t eeinmannitemindex, std::int32_t qsoZeilen);
    std::string Liste_GetZeile_EDI(const TContestRec& contestRec, const TContestKopf& kopf, const TContLog& q) const;

    // ---- state ----------------------------------------------------------------------------------
    enumPrinterContest Drucker = ePrinterContest_Papier;
    bool englisch = false;
    enumDruckContest wasdrucken = eDruckContest_PapierDeckblatt;
    std::string DateiName;
    // The user cancelled the running job after its device was opened (set by a section,
    // cleared when a job starts).
    bool Abgebrochen = false;

    // The failures of the tables when the running job began reading (BeginneLesen).
    std::uint64_t lesenAb = 0;
    bool liestJob = false;

    // Paper: a line that would pass the page's end goes to the top of a new page (the
    // cover sheet, which has no page-end tests of its own, sets this while it prints).
    bool zeilenUmbruch = false;

    // Totals (filled by the counting operations) and list widths (by the measuring).
    std::int32_t zcmultiges = 0, zcmulti2ges = 0, zcmulti3ges = 0;
    std::int32_t multges = 0, pktges = 0, qsoges = 0;
    std::int32_t MaxRSTs = 0, MaxRSTr = 0, MaxCall = 0, MaxPkt = 0;
    std::int32_t MaxCMulti = 0, MaxCMulti2 = 0, MaxCMulti3 = 0;

    // The running print document (paper jobs); null otherwise.
    TSeitenGeraet* Geraet() const { return geraet_.get(); }
    // The open output file (file jobs); null otherwise.
    const TAusgabeDatei* Datei() const { return datei_.get(); }

private:
    int aktpixx = 0, aktpixy = 0, lineheight = 1, linksrand = 1;
    double printerpixelsperinch = 1.0;
    std::unique_ptr<TSeitenGeraet> geraet_;
    std::unique_ptr<TAusgabeDatei> datei_;
};

// The one output object of the process.
TAlleRout& AlleRout();

// The cover sheet of a logbook on the output object's open device, in its fixed order
// from the address block to the declaration.
void DruckeStdDeckblatt(const TContestRec& contestRec, const TZeitraumVonBis& zvb, TdbContest& dbContestKopf,
                        TdbContest& dbContestKopfZus);

// The multiplier check list of a logbook on the output object's open device: DOK-type
// values, then DXCC entities, by band. Answers false (the list was written).
bool DruckeStdMultiListe(const TContestRec& contestRec, TdbContest& dbContestKopf, TdbContest& dbContestKopfZus);

// The file name of the station description of logbook nummer of kind typ (in the program
// folder); empty for kinds without one.
std::string StationsDateiName(char typ, std::int32_t nummer);
// The lines of that file; empty when it is missing or unreadable. The one reader of the
// file for the dialog, the cover sheet and the STF writer: a byte-order mark selects
// UTF-8 or UTF-16 (found tells which), CR, LF and CR LF each end a line.
std::vector<std::string> StationsDatei(char typ, std::int32_t nummer);
bool LeseStationsDatei(char typ, std::int32_t nummer, std::vector<std::string>& zeilen,
                       zv::textcodec::Encoding& found);
// Writes the lines, each ended by CR LF, in the given encoding: through a new file put in
// place by a rename, so the old file stays whole on any failure. False with the reason in
// fehler (the path is the caller's to name).
bool SchreibeStationsDatei(char typ, std::int32_t nummer, const std::vector<std::string>& zeilen,
                           zv::textcodec::Encoding enc, std::string& fehler);
