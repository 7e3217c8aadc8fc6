// The update object: the information step (update information file and call-data
// summary), the download step (downloads, checked unpacking) and the imports of the
// prefix and call data. One instance per process (UpdateFkt()).
//
// The update server is a setting (registry value "UpdateServer" below the program's
// key; default the program's secure web address). Only an address of the form
// "https://host[:port]" is used; any other makes no request.
#pragma once

#include "app/update/update_records.h"

#include <memory>
#include <string>
#include <vector>

class TInetLabel;
class TInetProgressBar;
class TUpdateCtrl;
namespace zv::vcl {
class TComponent;
}

// The update server, "https://host[:port]", or empty when the setting is no such address.
std::string UpdateServer();
// Its host, as the notices name it.
std::string UpdateServerHost();

// The folder rule: an absolute folder (":" in it, or beginning with "\\" or "/") is used
// unchanged, any other is appended to DatenDir (with a "\" between when DatenDir lacks
// one; an empty DatenDir leaves it relative to the working folder).
std::string UpdateOrdner(const std::string& ordner, const std::string& DatenDir);

// A name (of a member or a file) as a message shows it: each control character as "?",
// so that a line break in it cannot make it read as two names.
std::string SichtbarerName(const std::string& name);

// The fields of one line of the update information: name, date text, size text.
struct UpdateInfoZeile {
    std::string name, datum, groesse;
};
UpdateInfoZeile ZerlegeInfoZeile(const std::string& zeile);
// Applies a line to an item (marks it when the server has something newer).
void SetzeUpdateEintrag(TUpdateRec& item, const UpdateInfoZeile& z);
// The size text of a call-data summary: entries x 100 / 1000, rounded half to even, "1"
// for a positive count that rounds to 0.
std::string CallGroesseText(std::int32_t anz);

// The lines of a text file (Windows-1252, or the encoding its byte-order mark names),
// LF or CR LF; false when the file cannot be read.
bool LeseTextZeilen(const std::string& datei, std::vector<std::string>& zeilen);

class TUpdateFkt {
public:
    bool InfoLaden(TUpdateCtrlRec& R, const std::string& DatenDir, TInetLabel* lanzbyte, TInetProgressBar* progress);
    void LadeDateien(TUpdateCtrlRec& R, const std::string& DatenDir, const PFortschrittUpdateForm& OnUpdateFortschritt,
                     TInetLabel* lAnzByte, TInetProgressBar* progress, TUpdateCtrl& ctrl, bool& autostartnotwendig);
    bool LadeUpdateDatei(TUpdateRec& item, std::int64_t minGroesse, TInetProgressBar* bar, TInetLabel* label,
                         const std::string& tempOrdner, const std::string& updateOrdner,
                         const PFortschrittUpdateForm& cb, bool& abbruch);
    bool EntpackeUpdateDatei(TUpdateRec& item, bool& abbruch, TUpdateCtrl& ctrl, const std::string& tempOrdner,
                             const std::string& updateOrdner, const PFortschrittUpdateForm& cb);
    // Both prefix files checked whole, then each table replaced in one bulk phase; false
    // (the user was told) when a file is missing or damaged or a write failed.
    bool ImportierePrefixDatei(const std::string& ordner);
    // The call-data file checked whole, then merged in one bulk phase; lCallaendDatum
    // is changed only on success.
    bool ImportiereCallDatei(const std::string& ordner, TInetLabel* label, std::string& lCallaendDatum,
                             std::int32_t erwartet, TInetProgressBar* bar);

    static std::string UpdateInfoDateiname(bool mitServer);
    static std::string UpdateDateiname() { return {}; }
    static std::string BetaDateiname() { return "vo6stdupdbeta"; }
    static std::string PrefixDateiname() { return "vo6prefix.csv"; }
    static std::string PrefixSpezialDateiname() { return "vo6prefixs.csv"; }

    // Without a caller in this program.
    bool StartUpdate(zv::vcl::TComponent* aowner);
    bool EntferneWennVohanden();

    bool sprachumschaltung = false;

private:
    std::unique_ptr<TUpdateCtrl> UpdateCtrl;
};

TUpdateFkt& UpdateFkt();

// The message window of the unpacking under way (none: nullptr).
TZipMeldungen* AktuelleZipMeldungen();
