// TContestBrowCtrl: the controller behind the main window's list of contest logbooks.
// At program start it opens the tables the whole program works on (settings, project,
// prefix tables, contest headers), loads the settings and builds the live contest record
// of the build's kind; it supplies the list's rows, header, sort orders and calculated
// date columns, and carries out new, change, start, evaluation and delete of a logbook
// through the contest catalogue. Its destructor is the program's orderly shutdown of the
// data layer: every step runs even when an earlier one failed.
#pragma once

#include "browse/datenbrowctrl.h"
#include "browse/zvbrow.h"
#include "contest/contestrec.h"
#include "contest/contesttable.h"

#include <cstdint>
#include <memory>
#include <string>

class TzvForm;

// How the controller's start ended.
enum class TContestBrowStart : std::uint8_t {
    Ok,
    SetupFehlt,   // the settings tables could not be opened (the table layer said why)
    SetupGehalten, // another program holds the settings file and the user stopped (told once)
    ProjektFehlt, // the project table could not be opened (the user was told its file)
};

class TContestBrowCtrl : public TDatenBrowCtrl {
public:
    TContestBrowCtrl(TzvBrow* Brow, char welcher, zv::vcl::TForm* form, TzvForm* SkalForm, enumLayoutBrow eLayoutBrow);
    ~TContestBrowCtrl() override;
    TContestBrowCtrl(const TContestBrowCtrl&) = delete;
    TContestBrowCtrl& operator=(const TContestBrowCtrl&) = delete;

    // How the start went; only with Ok are the header tables there.
    TContestBrowStart Startergebnis() const { return start_; }
    // Set to true when the settings could not be written as the object goes (the program
    // ends then; the user was told).
    bool* EinstellungenNichtGespeichert = nullptr;

    // ---- list callbacks ---------------------------------------------------------------------
    void DoBrowBuildRow(RowRec& RR) override;
    void DoBrowSetHeaderFooter() override;
    void DoBrowInitSortList() override;
    int DoBrowSortList2Key(int i, TKeyStr& LKey, TKeyStr& HKey) override;
    // Sort choice i (0 "Name", 1 "Datum") becomes the list's key and the list is read anew.
    void WaehleSortierung(int i);
    // The text of a calculated date column ("DatumVon", "DatumBis") of the header the
    // table's edit record holds; a missing date (0 or -1) is an empty text.
    static std::string DoBrowGetCalcField(const std::string& Fieldname, const TdbContest& dbContestKopf);
    // Fills the calculated date columns of the database grid's row being calculated, under
    // their German names and under the captions the header shows in the user's language.
    void DoBrowCalcFields(TLiveTable& DataSet);

    // ---- row texts, by key ----------------------------------------------------------------------
    static std::string ZeilenText(const TContestKopf& k, std::uint16_t key);
    static std::string KopfzeilenText(std::uint16_t key, std::string& footer);

    // ---- actions ------------------------------------------------------------------------------
    // Whether the header table can be read. Where its file is damaged (told once when it
    // was first met), the button that needs it says why it cannot work, with what it did
    // not do.
    bool KopfOffen(const std::string& nichtGetan);
    // Opens the header tables of the log's file and puts the list on them; false (after
    // telling why, once) where the file cannot be read. nichtGetan: what the user's step
    // that needs them leaves undone; erneut: a damaged file is told again for that step.
    bool OeffneKopfTabellen(const std::string& nichtGetan, bool erneut);
    std::int32_t Neu();
    bool Aendern(std::int32_t aref);
    void Start(std::int32_t aref);
    void NachContest();
    void Loesche(std::int32_t aRef);
    // The logbook with that header reference goes whole: QSOs first, then tallies and
    // header (after the list's own two questions).
    void LoescheOhneFrage(std::int32_t aRef);

    // ---- fields -------------------------------------------------------------------------------
    std::unique_ptr<TdbContest> dbContestKopf;
    std::unique_ptr<TdbContest> dbContestKopfZus;
    TContestRec ContestRec{};

private:
    std::unique_ptr<TdbContest> dbContestbuildrow;
    char contesttyp = '\0';
    zv::vcl::TForm* Form = nullptr;
    TContestBrowStart start_ = TContestBrowStart::Ok;
    bool setupOffen_ = false, projektOffen_ = false, prefixOffen_ = false;
};
