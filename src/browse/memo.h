// The memo dialog: shows a text for reading and editing and, as the caller allows,
// prints it, saves it as a file and sends it by e-mail. In file mode it loads a text file
// and writes the edits back to that file on OK (in the file's own encoding, the old file
// replaced only once the new one is complete); in text mode it edits lines handed in
// and hands them back.
#pragma once

#include "browse/tooldialogs.h"
#include "contest/contestfenster.h"
#include "platform/textcodec.h"

#include <memory>
#include <string>
#include <vector>

namespace zv::vcl {
class TLabel;
class TMemo;
class TRichEdit;
class TPanel;
} // namespace zv::vcl
class TzvBitBtn;

struct TToolsMemoCtrlRec {
    std::string caption_s;
    std::vector<std::string> lines;
    std::string text_s;
    bool Drucken_en = false, Speichern_en = false, EMail_en = false;
    std::string Dateiname_s;
    std::string hinweistext;
};

class TToolsMemoCtrl;

class TToolsMemoForm : public TToolsForm {
public:
    TToolsMemoForm(zv::vcl::TComponent* aowner, TToolsMemoCtrl* ctrl);
    void DatenInForm(const TToolsMemoCtrlRec& R);
    void DatenAusForm(TToolsMemoCtrlRec& R);
    // The control that shows the text (the rich edit in file mode, else the memo).
    zv::vcl::TMemo* Sichtbar() const;

    zv::vcl::TLabel* lhinweistext = nullptr;
    zv::vcl::TMemo* Memo1 = nullptr;
    zv::vcl::TRichEdit* richedit1 = nullptr;
    zv::vcl::TPanel* panelButtonsVo4 = nullptr;
    TzvBitBtn* btndruckvo4 = nullptr;
    TzvBitBtn* btnSpeichernVo4 = nullptr;
    TzvBitBtn* bkEMailVo4 = nullptr;
    TzvBitBtn* btnEndevo4 = nullptr;
    TzvBitBtn* btnAbbrechen = nullptr;

private:
    TToolsMemoCtrl* ctrl() const { return static_cast<TToolsMemoCtrl*>(ctrl_); }
    void Drucken();
    bool dateiModus_ = false;
    std::string DateiName; // default name of the save and mail buttons: the shown file
};

class TToolsMemoCtrl : public TToolsCtrlBasis {
public:
    TToolsMemoCtrl(zv::vcl::TComponent* aowner, const std::string& caption, const std::vector<std::string>* lines,
                   const std::string& text, const std::string& Dateiname, bool MitSpeichern, bool MitDrucken,
                   bool MitEMail, const std::string& EMailAdresse, PPosition Position, const std::string& hinweistext);
    // False also when the file of file mode cannot be loaded.
    bool Execute();
    // Writes the lines to the shown file (file mode); false with a message naming the
    // file and the reason when it cannot be written.
    bool SpeichereDatei(const std::vector<std::string>& ts);
    void SpeichereAlsDatei(const std::vector<std::string>& ts, const std::string& idateiname);
    void SendeAlsEMail(const std::vector<std::string>& ts, const std::string& idateiname);

    std::vector<std::string> Lines;
    std::string Text;
    std::string speicherDateiname;
    // The caret starts at the end of the first line.
    bool CaretAmEndeDerErstenZeile = false;

private:
    friend class TToolsMemoForm;
    void DatenInRec(TToolsMemoCtrlRec& R);
    void DatenAusRec(const TToolsMemoCtrlRec& R);
    bool SpeichereListe(const std::string& name, zv::textcodec::Encoding enc);
    void SpeichereUndFrageEMail(const std::string& name);

    std::string caption;
    bool MitSpeichern, MitDrucken, MitEMail;
    std::string EMailAdresse;
    std::string Dateiname;
    PPosition Position;
    std::vector<std::string> TSSpeichern;
    std::string hinweistext;
    zv::textcodec::Encoding kodierung_ = zv::textcodec::Encoding::Ansi;
    std::string geladen_;
    bool ladefehler_ = false;
    // Lines were handed in: in file mode they stand in place of the file's text.
    bool mitZeilen_ = false;
};

// The memo's printing and mailing; one per process.
class TToolsMemoFkt {
public:
    void SendeEMailMitAnhang(const std::string& Dateiname, const std::string& EMailAdresse);
    void SendeEMailEinfach(const std::string& Dateiname, const std::string& EMailAdresse);
    // Asks for the print settings and prints the lines with the stored memo margins.
    void Drucke(const std::vector<std::string>& lines, const std::string& datname);
};

TToolsMemoFkt& ToolsMemoFkt();

// Reads a text file into lines as the memo shows it: the encoding from its mark, lines
// ended by CR LF, LF or CR; false when the file cannot be read.
bool LeseMemoDatei(const std::string& name, std::vector<std::string>& lines, zv::textcodec::Encoding& enc);
// The lines as file bytes: each line ended by CR LF, in the encoding given.
std::string MemoDateiInhalt(const std::vector<std::string>& lines, zv::textcodec::Encoding enc);

// The memo behind the contest actions' hook; the configuration and log windows open
// nothing here.
class TToolsContestFenster : public TContestFenster {
public:
    std::int32_t ZeigeContestKonfiguration(std::uint8_t, bool, char, TdbContest&, TdbContest&) override { return 0; }
    void StarteContestLogStd(zv::vcl::TForm*, std::int32_t, TContestRec*, TdbContest&, TdbContest&) override {}
    bool EingabeMemo(const TMemoAufruf& aufruf, TFensterPlatz* Position) override;
};
