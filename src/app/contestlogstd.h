// TContestLogStd: the frame of the log window of one contest logbook. It holds every
// component and timer of the window, opens over the hidden calling window with its state
// or bounds, lays itself out on resize, applies the font scale of the layout settings and,
// when it closes, stores the log list's column widths in the header and lets the engine
// recount, renumber and write header and tallies. The QSO logic is the engine's
// (contestlogctrl.h); the window implements the engine's view and binds.
#pragma once

#include "app/contestlogctrl.h"
#include "app/korrekturliste.h"
#include "app/logwindowview.h"
#include "browse/zvbrow.h"
#include "kit/base_window.h"
#include "kit/button.h"
#include "kit/edit.h"
#include "kit/font_scale.h"
#include "kit/panel.h"
#include "platform/vcl/containers.h"
#include "platform/vcl/drawn_controls.h"
#include "platform/vcl/edit_controls.h"
#include "platform/vcl/ext_controls.h"
#include "platform/vcl/std_controls.h"

#include <functional>
#include <map>
#include <optional>
#include <string_view>
#include <vector>
#include <memory>

// The vertical layout of the resize handler as plain arithmetic; S converts a 96-dpi
// design value to pixels.
struct TContestLogMasse {
    // In
    int clientHeight = 0;
    int panelEingabeTop = 0;
    int panelContLogTop = 0, menueTop = 0, menueHeight = 0;
    // Out (also in: the current values)
    int panelContLogHeight = 0;
    int panelauswertungTop = 0;
};
void RechneContestLogLayout(TContestLogMasse& m, const std::function<int(int)>& S);

class TContestLogStd : public TzvForm, public ILogFensterView {
public:
    // The window of logbook _logNr over the two header tables of the main window's
    // controller, with its own copy of the contest record.
    TContestLogStd(zv::vcl::TComponent* owner, std::int32_t _logNr, const TContestRec* _contestRec,
                   TdbContest& dbContestKopf, TdbContest& dbContestKopfZus);
    ~TContestLogStd() override;

    void FormCreate();
    void FormShow();
    void FormResize();
    void FormDestroy();
    void FormCloseQuery(bool& CanClose);
    void PasseSkalierungAn();
    void btnLDKDiplomClick();
    // Widens the controls of the entry panel so that the multiplier box ends S(20) before
    // its right edge.
    void SpreizeEingabe();
    // The splitter between the upper area and the log list was dragged: the entry panel
    // (and the multiplier box in it) follow the new height of the upper area.
    void Splitter1Moved();
    // The upper button row laid out for the window's width (more lines when narrow).
    void OrdneKnopfzeile();

    // ---- the engine's view ---------------------------------------------------------------
    void LogListeZumEnde() override;
    void ZeigeStand() override;
    void PositioniereLog(std::int32_t ref) override;
    void Nachrichtenschleife() override;
    void ZeigeKorrekturListe(std::uint8_t mode, char band) override;
    void ZeigePartyAuswertung(std::int32_t startDatum) override;
    void ZeigeStrategieAuswertung() override;
    bool FontScaleEinstellung() override;
    void WendeSchriftgroesseAn() override;
    std::int32_t GezeigteSchrift() const override { return gezeigteSchrift_; }
    bool BearbeiteQSO(TContestLogCtrl& ctrl, bool& dosetze) override;
    // The quick font scaling of the upper area at the font scale prozent (percent) and its
    // controller.
    void SkaliereEingabemaske(std::int32_t prozent);
    // Whether every caption, field and number of the entry stands whole and apart inside
    // its panels, and the log list keeps rows to read at the list scale listenSkala.
    bool EingabeGanz(double listenSkala);
    // The whole rows the log list has room for under its header row at the list scale
    // listenSkala.
    int ListenZeilen(double listenSkala);
    // The log list's columns after a change of its font scale: each holds its longest
    // value and its head whole.
    void PasseListenspaltenAn();
    TFontScaleCtrl FontScaleCtrl;
    void StarteTimerAnordnen() override;
    void StarteTimerMultiSichtbar() override;
    void OrdneMultiesAn() override;
    void ScrolleZuMultiLabel(std::size_t i) override;
    void FokusAufListe(bool band) override;

    // ---- fields --------------------------------------------------------------------------
    double LEScaleAlle = 1.0;
    zv::vcl::TForm* VonForm = nullptr;
    std::int32_t LogNr = 0;
    TContestRec ContestRec{};
    bool formskaliert = false;
    bool InitContLogPrimok = false;
    TdbContest& dbContestKopf;
    TdbContest& dbContestKopfZus;
    std::unique_ptr<TContestLogCtrl> ctrl;
    // How often the multiplier labels were laid out (the layout itself comes with the
    // entry mask).
    int anordnungen = 0;

    // ---- components ----------------------------------------------------------------------
    zv::vcl::TPanel* panellinks;
    zv::vcl::TLabel* MenueBeenden;
    zv::vcl::TPanel* panelauswertung;
    TzvBitBtn* btnLDKDiplom;
    TzvBitBtn* btnadifimport;
    TzvBitBtn* btnweitere;
    zv::vcl::TLabel* lCopyright;
    zv::vcl::TPanel* panelContLog;
    zv::vcl::TPanel* panelObenUntergrund;
    zv::vcl::TPanel* panelButtonsa;
    zv::vcl::TPanel* panelButtonsb;
    zv::vcl::TPanel* panelButtonsC;
    TzvBitBtn* btnSpeicherna;
    TzvBitBtn* btnSpeichernb;
    TzvBitBtn* btnHilfea;
    TzvBitBtn* btnHilfeb;
    TzvBitBtn* btnBanda;
    TzvBitBtn* btnModea;
    TzvBitBtn* btnCallsuchea;
    TzvBitBtn* btnKorrektura;
    TzvBitBtn* btnauswertunga;
    TzvBitBtn* btnCleara;
    TzvBitBtn* btncat;
    // The own call, three labels in a panel of each button row.
    zv::vcl::TPanel* panelGlobCalla;
    zv::vcl::TPanel* panelglobcallb;
    zv::vcl::TLabel* lglobcall1a;
    zv::vcl::TLabel* lglobcall2a;
    zv::vcl::TLabel* lglobcall3a;
    zv::vcl::TLabel* lglobcall1b;
    zv::vcl::TLabel* lglobcall2b;
    zv::vcl::TLabel* lglobcall3b;
    zv::vcl::TPanel* panelSchriftgroessea;
    zv::vcl::TPanel* panelSchriftgroesseb;
    TzvBitBtn* btnSchriftkleina;
    TzvBitBtn* btnSchriftgrossa;
    TzvBitBtn* btnSchrifteinstellunga;
    TzvBitBtn* btnSchriftkleinb;
    TzvBitBtn* btnSchriftgrossb;
    TzvBitBtn* btnSchrifteinstellungb;
    zv::vcl::TPanel* panelEingabe;
    TzvEdit* eCall;
    TzvEdit* eRSTs1;
    TzvEdit* eRSTs2;
    TzvEdit* eRSTs3;
    TzvEdit* eRSTs4;
    TzvEdit* eRSTr1;
    TzvEdit* eRSTr2;
    TzvEdit* eRSTr3;
    TzvEdit* eRSTr4;
    TzvEdit* eDatum;
    TzvEdit* ezeit;
    TzvEdit* eCall2;
    TzvEdit* eFreq;
    TzvEdit* eName;
    TzvEdit* eQTH;
    TzvEdit* emode;
    // The frequency-scan switch beside the frequency field.
    zv::vcl::TImage* imgfreqscan;
    zv::vcl::TListBox* listband;
    zv::vcl::TListBox* listmode;
    zv::vcl::TPanel* panelmulties;
    zv::vcl::TScrollBox* ScrollBoxMulties;
    zv::vcl::TPanel* panelpunktemultiqso;
    zv::vcl::TImage* imgLegende_deu;
    zv::vcl::TImage* imgLegende_eng;
    zv::vcl::TCheckBox* checkboxmulti;
    zv::vcl::TSplitter* Splitter1;
    zv::vcl::TPanel* panelLog;
    zv::vcl::TPanel* PanelDXOben;
    zv::vcl::TLabel* lContestCaption;
    TzvBrow* Brow;
    zv::vcl::TPanel* PanelUnten;
    TzvBitBtn* btnAendern;
    TzvBitBtn* btnLoeschen;
    TzvBitBtn* btnBandliste;
    zv::vcl::TPanel* paneluntenrechts1;
    TzvBrow* BrowCluster;
    zv::vcl::TRadioGroup* radiounten;
    zv::vcl::TTimer* timerzeit;
    zv::vcl::TTimer* TimerCAT;
    zv::vcl::TTimer* TimerCATUeberwachung;
    zv::vcl::TTimer* timeranordnen;
    zv::vcl::TTimer* TimerMultiInScrollboxsichtbar;


    // ---- entry mask, score panel, entry road, band and mode switch ----------------------
    // (contestlogstd_maske.cpp: the controls of the entry mask and side table and their
    // layout; contestlogstd_eingabe.cpp: the binding to the engine's entry model, the
    // Enter road and the band and mode switch.)
    // The set-up of the window for its logbook, run once by the create handler after the
    // engine has opened the QSO table.
    void InitEingabemaske();
    // The placement and visibility of the exchange fields (the first steps of the set-up);
    // run again it gives the same layout before the spread of the resize.
    void InitMaskeFelder();
    // The crowded mask, the beam labels, frequency, name and QTH, the digital-mode field.
    void InitMaskeRest();
    // Score captions, multiplier box with its 1000 labels, the layout without multipliers.
    void InitPunkteUndMulties();
    void InitBandtabelle();
    void PlatziereScorebox();
    // After the spread and the font scale: every caption and value of the entry whole and
    // apart. What a larger text reaches is moved right on its row, the QSO number stands
    // beside its caption and the group at the right edge inside the panel, the score box
    // takes its values after their captions and stays inside the panel.
    void HalteMaskeAuseinander();
    void PlatziereLabel(zv::vcl::TControl* l, int spalte, int zeile, int dx, int dy);
    void PlatziereEdit(zv::vcl::TControl* e, int spalte, int zeile, int dx, int dy, int spalten, int pixel);
    void SetzeRSTName(int slot, bool zeigen, const std::string& caption);
    // Design value v (96 dpi) in pixels; sF for font values.
    int s(int v) { return Wert2ScreenX(v, false); }
    int sF(int v) { return Wert2ScreenX(v, true); }
    // The grid of the entry mask: one column and one row in pixels.
    int spaltenEinheit() { return s(8); }
    int zeilenEinheit() { return s(17); }
    void MerkeLetztenMulti(const std::string& text);
    void ZeigeLetztenMulti();
    // The label of that name on the window (nullptr when there is none).
    zv::vcl::TLabel* LabelNamens(std::string_view name) const;

    // Binding: the engine's model shown in the widgets, a widget's text handed to the
    // engine, the key and exit handlers of the sixteen entry fields.
    void ZeigeModell();
    TzvEdit* FeldEdit(TFeld f) const;
    std::optional<TFeld> FeldVon(const zv::vcl::TComponent* c) const;
    void eCallKeyDown(zv::vcl::TComponent* Sender, std::uint16_t& Key, zv::vcl::TShiftState Shift);
    void eCallExit(zv::vcl::TComponent* Sender);
    // The field Enter moves to from f (the fixed jumps, then the tab order); nullptr when
    // the focus stays.
    TzvEdit* EnterZiel(TzvEdit* f);
    // What Tab walks: the focusable entry fields in the entry's tab order, then the save
    // button of the shown button row; after the last the first again.
    std::vector<zv::vcl::TWinControl*> TabReihe() const;
    // Tab (vor) or Shift+Tab from von: the focus to its neighbour in TabReihe. False when
    // von is not in it.
    bool TabWeiter(zv::vcl::TWinControl* von, bool vor);
    // The focus into entry field f with its text selected (no exit processing meanwhile).
    void FokusInFeld(TFeld f);
    void WechsleBand(char band);
    void WechsleMode(const std::string& mode);
    void panelpunktemultiqsoResize();

    std::string EnterStr;
    std::uint8_t& GetLastCommand() { return ctrl->GetLastCommand; }
    zv::vcl::TPanel* Panel2 = nullptr;
    zv::vcl::TLabel *leCall = nullptr, *lersts = nullptr, *lerstr = nullptr, *leCall2 = nullptr, *leFreq = nullptr,
                    *leName = nullptr, *leQTH = nullptr, *leDatum = nullptr, *lezeit = nullptr, *leMode = nullptr,
                    *leBand = nullptr, *lMode = nullptr, *lband = nullptr, *lRSTs1 = nullptr, *lRSTs2 = nullptr,
                    *lRSTr1 = nullptr, *lRSTr2 = nullptr, *lDatum = nullptr, *lZeit = nullptr, *lRST2Name = nullptr,
                    *lRST3Name = nullptr, *lRST4Name = nullptr, *leNummer = nullptr, *lNummer = nullptr,
                    *lenter = nullptr, *lebeam = nullptr, *lbeam = nullptr, *lqsopartner = nullptr,
                    *lcallname = nullptr, *lQSLs = nullptr;
    zv::vcl::TLabel *lePunkte_ = nullptr, *lPunkte_ = nullptr, *lemulti_ = nullptr, *lmulti_ = nullptr,
                    *leqso_ = nullptr, *lqso_ = nullptr;
    zv::vcl::TCheckBox* rqsls = nullptr;
    TzvBitBtn *btnNameqtha = nullptr, *btnNameqthb = nullptr, *btnKorrekturb = nullptr, *btnBandb = nullptr,
              *btnModeb = nullptr, *btnauswertungb = nullptr;
    // The 1000 labels of the multiplier box, "TE1".."TE1000".
    std::vector<zv::vcl::TLabel*> multiLabels;
    // How often OrdneMultiesAn ran and the base height of its cells.
    int multiZellHoehe = 0;

private:
    void ErzeugeMaskenteile();
    void BindeFelder();
    void ZeigeStrip();
    // The exit processing of field f with the focus going to neu.
    void laufeExit(TFeld f, std::optional<TFeld> neu);
    bool bindet_ = false;
    std::vector<TStripLabel> stripGezeigt_;
    bool exitSperre_ = false;
    bool exitLief_ = false;
    std::int64_t stripStand_ = -1;
    std::map<std::string, zv::vcl::TLabel*, std::less<>> labelNamen_;
    // The moves of the last HalteMaskeAuseinander (how far each control went).
    std::map<zv::vcl::TControl*, int> gerueckt_;
    // How far each field was widened for its larger text.
    std::map<zv::vcl::TControl*, int> verbreitert_;
    // The factor of all spreads of the entry panel since its controls were placed on the
    // grid, and that factor at the last HalteMaskeAuseinander.
    double spreizung_ = 1.0;
    double spreizungBeimRuecken_ = 1.0;
    // The factor the entry's fonts were scaled by (1: as designed).
    double schriftFaktor_ = 1.0;
    // The font scale the window shows (percent).
    std::int32_t gezeigteSchrift_ = 100;
    // The font scale applied to the entry and the other controls (the log list takes it
    // once the shown size is chosen).
    void WendeSchriftAn(std::int32_t prozent);


public:
    // ---- log list, entry and list mode, deletion, keys and buttons --------------------------
    // (contestlogstd_liste.cpp: the list and the two modes, the deletion;
    //  contestlogstd_tasten.cpp: the key table, the buttons and the entry handlers)
    // The list over the QSO table with its events, and the buttons' and keys' bindings.
    void InitLogListe();
    void BindeTastenUndKnoepfe();
    // Entry mode (true) or list mode, through the engine; the widgets follow.
    void SchalterObenAktiv(bool en);
    void panelEingabeEnter();
    void BrowEnter(zv::vcl::TComponent* Sender);
    void btnListeaClick();
    int BrowBrowColWidths(int i);
    // The narrowest width of column i: its longest value whole in the grid's font.
    int BrowColMindestBreite(int i);
    void BrowBrowDoppelKlick();
    void BrowInitSortList();
    int BrowSortList2Key(int i, TKeyStr& LKey, TKeyStr& HKey);
    bool BrowDatensatz_Loeschen();
    void btnLoeschenClick();
    // Deletes the current QSO of browprim (the log list or the QSO list window's list).
    TLoeschErgebnis LoeschenPrim(TzvBrow& browprim);
    // The QSO list window's deletion of the QSO with that reference.
    bool LoescheRef(std::int32_t ref);
    // What the QSO list window asks of this window: the deletion, the log list redrawn
    // after its edit, and its registration to follow every change of the log.
    TKorrekturAnbindung KorrekturAnbindung();
    // The QSO list window open over this log reads its rows anew (after every change of
    // the log the log list is told of).
    void FolgeListeNeu();
    void FormKeyDown(std::uint16_t& Key, zv::vcl::TShiftState Shift);
    void btnClearaClick();
    void btndefaultClick();
    void btnbeendenaClick();
    void MenueBeendenMouseMove(zv::vcl::TComponent* Sender);
    void btnAendernClick();
    void btnNameqthaClick();
    void btnNotizaClick();
    void panelEingabeClick();
    void eCallEnter(zv::vcl::TComponent* Sender);
    // The mouse over an entry field or over a field's caption: maroon cue.
    void eCallMouseMove(zv::vcl::TComponent* Sender);
    void lerstsMouseMove(zv::vcl::TComponent* Sender);
    void listbandKeyDown(std::uint16_t& Key);
    void listbandDblClick();
    void listmodeKeyDown(std::uint16_t& Key);
    void listmodeDblClick();
    void btnSchriftgrossClick();
    void btnSchriftkleinClick();
    void btnSchrifteinstellungClick();
    // Both save buttons: the QSO stored as by Enter in the last field.
    void btnSpeichernaClick();
    // "Import von ADIF-Dateien": the import dialog, then every record into the log.
    void btnadifimportClick();
    // A key typed into the call field, the second call or the digital mode: the slashed
    // zero, and "#" as "/P" followed by Enter.
    void ewagcallKeyPress(zv::vcl::TComponent* Sender, char& Key);
    // The three own-call labels take the width of their panel.
    void panelGlobCallaResize();
    void panelglobcallbResize();
    void imgfreqscanClick();
    void rqslsClick();
    // The focus into the call field when it can take it.
    void FokusAufCall();
    // The engine's state shown by the widgets of the list area, then the focus put in the
    // entry field the engine names.
    void ZeigeModus();
    // The engine's state shown by the widgets of the list area; the focus is left alone.
    void ZeigeListenbereich();

    TzvBitBtn* btnListea;
    TzvBitBtn* btnListeb;
    TzvBitBtn* btnNotiza;
    TzvBitBtn* btnNotizb;
    TzvBitBtn* btnClearb;
    TzvBitBtn* btnbeendena;
    TzvBitBtn* btnbeendenb;
    TzvBitBtn* btnbeenden2;
    zv::vcl::TButton* btndefault;
    zv::vcl::TButton* Button1;
    zv::vcl::TButton* Button2;

private:
    void SpeicherSpalten();
    // The components of the list area and the key table (contestlogstd_tasten.cpp).
    void ErzeugeTastenKnoepfe();
    // Esc in a pick list: hidden, the focus back where it was.
    void schliesseListe(bool band);
    // Shows a pick list at its label, whole and over everything else of the entry panel.
    void ZeigeListe(bool band);
    bool zerstoert_ = false;
    // The entry field that had the focus last (for the QSL box's click).
    std::optional<TFeld> letztesFeld_;
    // How the open QSO list window reads its rows anew (empty: none is open).
    std::function<void()> folgeListe_;
};

// Sort choice i of the log list to key number and key range (isam: the ISAM key form).
// Any other i than 0..6 answers key 1 and leaves the range as passed in.
int LogSortList2Key(int i, char band, bool isam, TKeyStr& LKey, TKeyStr& HKey);

// A picture button of the log window's button rows, 26 pixels high.
TzvBitBtn* LogFensterKnopf(zv::vcl::TComponent* owner, const char* name, zv::vcl::TWinControl* parent,
                           const std::string& caption, int left, int top, int w = 90);

// The log window while StarteContestLogStd runs (nullptr otherwise).
extern TContestLogStd* ContestLogStd;

// Runs the log window of logbook logNr modally over VonForm (hidden meanwhile).
void StarteContestLogStd(zv::vcl::TForm* VonForm, std::int32_t logNr, const TContestRec* contestRec,
                         TdbContest& dbContestKopf, TdbContest& dbContestKopfZus);
