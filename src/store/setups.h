// The program settings in memory (ToSetups): the look of the windows, call books and
// external programs, data folders, QSL marks, further options, the extra QSO fields,
// the own station data, the animation and sound switches and the own callsign. One
// process-wide object exists from ErzeugeSetups to FreigebenSetups; it starts with the
// defaults below, is filled from the shared settings records at start and written back
// at exit (setupmapping.h).
//
// Colours whose names end in _gc hold converted colours (the conversion is the identity
// in this program); the other colour fields hold the stored value.
#pragma once

#include "base/fieldtypes.h"
#include "base/zvstring.h"
#include "store/setuprecords.h"

#include <cstdint>
#include <string>

using TColor = std::int32_t;

struct ToSetupLayoutSpalten {
    std::uint8_t ClusterKleinSpalten[200];
    std::uint8_t ClusterGrossSpalten[200];
    std::uint8_t WAGSpalten[400];
    std::uint8_t WAGKorrSpalten[260];
    std::uint8_t ClusterWAGSpalten[200];
    std::uint8_t XMASSpalten[400];
    std::uint8_t LabelLinksSpalten[104];
    std::uint8_t LabelRechtsSpalten[104];
    std::uint8_t LabelLinksSpaltenIndexe[52];
    std::uint8_t LabelRechtsSpaltenIndexe[52];
};

struct ToSetupLayoutWeitere {
    std::int32_t clusterSplitter1;
    std::int32_t clusterSplitterobenunten;
    std::uint8_t GlobusZeigen; // byte flag
};

struct ToSetupLayout {
    bool Blinde; // accessible mode: no owner-drawn menus
    zvstring<255> HGName;
    std::uint8_t HGStretch, HGStandard; // byte flags
    TColor UeberschriftColor;
    TColor HGColor_gc;
    TColor SchriftColor;
    TColor Hintergrund_gc;
    TColor MenueColor_gc;
    TColor EingCaptionPanelColor_gc;
    TColor EingPanelColor_gc;
    TColor EingSchriftColor_gc;
    TColor SchalterColor_gc;
    std::uint8_t LayoutNr;
    std::uint8_t LayoutVo5;
    bool ZeigeLBName;
    bool ZeigeVELMARLex;
    std::int32_t HauptWinTop, HauptWinLeft, HauptWinState, HauptWinWidth, HauptWinHeight;
    std::string Bildname;
    bool EigBild;
    std::int32_t ListenColor1;
    std::int32_t Listencolor2;
    std::string Farbschema;
    std::int32_t ContScalei; // percent
    bool ContScaleFelder, ContScaleListe, ContScaleAndere, ContScaleSpeichern;
    std::int32_t ListenSchriftColor;
    std::string FontName;
    std::int32_t FontSize;
    std::uint8_t Schnellstartleiste;
    bool nSchnellstartunterseiten;
    ToSetupLayoutSpalten spalten;
    ToSetupLayoutWeitere weitere;
};

struct ToSetupExternCallBook {
    std::string CallbookPfad2, CallbookPfad3, CallbookPfad4, CallbookPfad5;
    std::string CallbookName2, CallbookName3, CallbookName4, CallbookName5;
    bool CallbookParse2, CallbookParse3, CallbookParse4, CallbookParse5;
    bool CallbookWeb2, CallbookWeb3, CallbookWeb4, CallbookWeb5;
    // The user's account at a call-book service; the password is a secret.
    std::string QRZcom_user, QRZcom_pw;
    std::uint8_t CallbookAF8;
    std::string CallbookReihenfolge;
    bool CallBookImmerUeberschreiben;
    std::string CallbookPfad;
    bool QRZscroll;
};

struct ToSetupExternWeb {
    bool https_alle;
};

struct ToSetupExternProgramme {
    // Program and data folders of the suite's other programs.
    std::string VELMARLabelPfadProg, VELMARLabelPfadDaten;
    std::string VELMARAtlasPfadProg, VELMARAtlasPfadDaten;
    std::string VEZARAZizudiPfadProg, VEZARAZizudiPfadDaten;
    bool NutzeVELMARLabel, NutzeVELMARAtlas, NutzeVELMARAtlas3;
    std::string LotWTQSLPfad;
};

struct ToSetupExtern {
    ToSetupExternCallBook Callbook;
    ToSetupExternWeb Web;
    ToSetupExternProgramme Programme;
};

// The data folders. They stay empty in this program, so every table and database file
// named from them lies in the current folder.
struct ToSetupDirs {
    std::string DirDaten, DirEinstellungen, DirLogbuch, DirStatistik, DirBackup, DirHilfe, DirContest, DirExport,
        DirDiplom, DirWAV, DirTemp, DirEMailQSL, DirUpdate, DirImport, DirBildertauschQSL, DirEQSLKarten,
        DirBildertauschOP, DirEtc, DirLotW, AutobackupPfad;
};

struct ToSetupWeitereUpd {
    // Day numbers of the last updates.
    std::int32_t UpdLetztUpd_, UpdLetztUpdBeta, UpdLetztCall, UpdLetztPrefix, UpdLetztIOTA, UpdLetztDOK, UpdLetztLDK,
        UpdLetztSAT, UpdLetztQSLM, UpdLetztHilfe, UpdLetztDXCCFotos, UpdLetztBildertausch;
    std::string UpdLetztCallAendDatum;
};

// One import group (eQSL, LoTW, online log): byte flags and two mark characters.
struct ToSetupImportGruppe {
    std::uint8_t eqslssetzen, neqslrsetzen, eqslutcsetzen, eqslaendern;
    char eqslsc, eqslrc;
    std::uint8_t neqslrsttausch;
};

struct ToSetupWeitere {
    std::uint8_t GrossKlein;
    std::uint8_t AnzNachkomma;
    bool CallInQSO;
    bool FrageEnde;
    std::uint8_t KalenderSeitebeiStart;
    std::uint8_t ClustertabbeiStart;
    bool ZahlRechts, MitNull, NullZeit, DatumESC, StartInfo;
    std::string StartInfoDatum;
    bool ZeigeKalender, MonthKalender;
    std::uint8_t Kalenderporvenna; // byte flag
    std::int32_t KalenderLetztDatum;
    std::string ImportPfad;
    std::uint8_t ImportArt;
    std::string ImportDatei;
    // The names of the regional award fields in the interface.
    std::string DOK, DOKLang, LDK, LDKLang;
    std::string DokImportdatei;
    std::uint8_t DokImportart, DokImportfeld;
    std::uint8_t LdkImportart, LdkImportfeld;
    std::string LdkImportdatei;
    bool SucheLDKFuzzy, SucheIOTAFuzzy, SucheCallEditFuzzy, SuchePrefixFuzzy;
    std::uint8_t ExportdialogEinstellungcsv[30];
    std::uint8_t HTMLdialogEinstellung[20400];
    std::int32_t ProjectNr;
    std::uint8_t lbwahlSortierung;
    ToSetupImportGruppe eqslImport, lotwImport, OnlineLogImport;
    std::int32_t lexLeft, lexTop, lexHeight, lexWidth;
    std::uint8_t lexState;
    std::int8_t AuswFeldnur1, AuswFeldnur2, AuswFeldnur3, AuswFeldnur4;
    std::int8_t AuswOpnur1, AuswOpnur2, AuswOpnur3, AuswOpnur4;
    zvstring<20> AuswWertnur1, AuswWertnur2, AuswWertnur3, AuswWertnur4;
    std::int8_t AuswFeldnicht1, AuswFeldnicht2, AuswFeldnicht3, AuswFeldnicht4;
    std::int8_t AuswOpnicht1, AuswOpnicht2, AuswOpnicht3, AuswOpnicht4;
    zvstring<20> AuswWertnicht1, AuswWertnicht2, AuswWertnicht3, AuswWertnicht4;
    zvstring<255> hgdatenImportdatei;
    std::uint8_t hgdatenImportart, hgdatenImportfeld;
    std::uint8_t DruckdialogEinstellung[6250];
    ToSetupWeitereUpd Upd;
    std::uint8_t BandgrenzenIARU;
};

struct ToSetupZusatzfelderRec {
    std::string Name, Liste;
    bool auto_; // "auto" in the stored naming
    bool vis;
    std::uint8_t schreibweise;
    bool doc, link;
};

// The user-defined extra fields M1..M10 and L1..L10 (entries 0..9 here).
struct ToSetupZusatzfelder {
    ToSetupZusatzfelderRec M[10];
    ToSetupZusatzfelderRec L[10];
};

// The QSL marks; the arrays of 5 are the QSL kinds 1..5 at indexes 0..4, the flag
// arrays likewise count from index 0.
struct ToSetupQSL {
    zvstring<20> QSLart[5];
    char QSLbestaetigt[5], QSLversenden[5], QSLgesendet[5], QSLempfangen[5];
    TColor QSLfarbe_gc[5];
    std::string BestaetigtZeichen; // every character that counts as "confirmed"
    std::uint8_t AutoQSLFelder[19];
    std::uint8_t AutoQSLModi[7];
    std::uint8_t AutoQSLBaender[17];
    std::uint8_t AutoQSLQSOEing, AutoQSLImport, AutoQSLNfuerkeine, AutoQSLFrage, AutoQSL_neues_Call,
        AutoQSL_nicht_gearbeitet, AutoQSL_nicht_im_band_gearbeitet, AutoQSL_nicht_im_band_bestaetigt,
        AutoQSL_nicht_in_bandmode_gearbeitet, AutoQSL_nicht_in_bandmode_bestaetigt; // byte flags
    char LastQSLsentExport, QSLsentAutoQSL, LastQSLsentDruck;
    std::string sQSLversendenDruck;
};

struct ToSetupEigDaten {
    zvstring<255> EigLoc;        // own locator
    double eigBreite, eigLaenge; // own latitude and longitude in degrees
    zvstring<255> CallPrefix;
    std::string Name_, SWLNr;
    zvstring<14> VRufzeichen;
    zvstring<50> VName, VStrasse, VOrt, VLand;
    zvstring<10> VDOK;
    zvstring<6> VLocator;
    zvstring<2> VWAZ, VITU;
    zvstring<50> VEMail;
    zvstring<100> Vwww;
    zvstring<14> VQSLManager;
    zvstring<14> VExCall1, VExCall2, VExCall3, VExCall4;
    zvstring<20> VMitglied1, VMitglied2, VMitglied3, VMitglied4, VMitglied5;
    zvstring<25> VStation1, VStation2, VStation3;
    zvstring<3> VLDK;
};

struct ToSetupAnimation {
    bool AnimPos, AnimFlagge, CWTon;
    std::uint8_t CWSpeed;
    bool StartMusik, StartCW, Flaggenlist, GlobusAnimieren, HauptfensterWegbeiLE, keineFlaggenDatenedit, GlobusZeigen,
        LEListesofortaktualisieren, SatGrayline, LEVerzoegerung, StartmitEditor, MitSchatten, nSuchfeldSQL;
};

struct ToSetupAllg {
    bool initialisiert;
};

class ToSetups {
public:
    ToSetups();

    ToSetupLayout Layout;
    ToSetupExtern Extern;
    ToSetupDirs Dirs;
    ToSetupWeitere Weitere;
    ToSetupZusatzfelder Zusatzfelder;
    ToSetupQSL QSL;
    ToSetupEigDaten EigDaten;
    ToSetupAnimation Animation;
    ToSetupAllg SetupAllg;
    TColor FarbeStatEmpfang_gc;   // status colour "worked"
    TColor FarbeStatBestaetigt_gc; // status colour "confirmed"
    zvstring<17> GlobCall_;        // the own callsign
    std::string _GlobDOKDXCC;      // DXCC prefix of the own callsign
    TColor globBrowColorvo5_gc;
    // The nine field-list widths of the extra settings record, kept as they were read.
    std::int32_t FeldListeWidth[9];

    // Group access: a pointer lets the caller change the group in place; a setter
    // replaces the whole group.
    ToSetupLayout* getLayout() { return &Layout; }
    void setLayout(const ToSetupLayout& t) { Layout = t; }
    ToSetupExtern* getExtern() { return &Extern; }
    void setExtern(const ToSetupExtern& t) { Extern = t; }
    ToSetupDirs getDirs() const { return Dirs; }
    void setDirs(const ToSetupDirs& t) { Dirs = t; }
    ToSetupQSL* getQSL() { return &QSL; }
    void setQSL(const ToSetupQSL& t) { QSL = t; }
    ToSetupZusatzfelder getZusatzfelder() const { return Zusatzfelder; }
    ToSetupZusatzfelder* getZusatzfelderP() { return &Zusatzfelder; }
    void setZusatzfelder(const ToSetupZusatzfelder& t) { Zusatzfelder = t; }
    ToSetupEigDaten* getEigDaten() { return &EigDaten; }
    void setEigDaten(const ToSetupEigDaten& t) { EigDaten = t; }
    ToSetupAnimation getAnimation() const { return Animation; }
    void setAnimation(const ToSetupAnimation& t) { Animation = t; }
    ToSetupWeitere* getWeitere() { return &Weitere; }
    void setWeitere(const ToSetupWeitere& t) { Weitere = t; }

    // Loads the settings (setupload.h) for eSetupVo when they were not loaded yet or
    // erzwingen; nothing for the other kinds. initialisiert is never set, so every call
    // for eSetupVo loads.
    void InitSetupAllg(bool erzwingen, enumSetup was);

    void ResetSetupAllg();
    void ResetLayout();
    void resetLayoutFarben();
    void ResetAllgExtern();
    void ResetAllgExternCallbook();
    void ResetAllgDirs();
    void ResetAllgQSL();
    void ResetAllgWeitere();
    void ResetAllgZusatzfelder();
    void ResetAllgEigDaten();
    void ResetAllgAnimation();

    std::string DirDaten() const { return Dirs.DirDaten; }
    std::string DirTemp() const { return Dirs.DirTemp; }
    // The own callsign without surrounding blanks; with unterstrich every "/", "\" and
    // ":" becomes "_". lang has no effect (nor has the project the suite passes along).
    std::string GetGlobCall(bool lang, bool unterstrich) const;
    // The case rule GrossKlein is passed along and not applied: s comes back unchanged.
    std::string FuncGrossKlein(const std::string& s) const { return s; }
    std::string FuncGrossKleinPrim(const std::string& s, std::uint8_t wie) const { return s; }
    TColor HintergrundColor_gc() const { return Layout.Hintergrund_gc; }
    // The web address of the program's site, the same for all arguments.
    std::string DomainHTTPS(bool https, bool onlinelog) const;
};

// The process-wide settings object. ErzeugeSetups creates it with the defaults (a
// second call changes nothing) and FreigebenSetups frees it; GlobSetupsVorhanden is
// true while it exists. Setups() answers it (creating it when it is missing).
void ErzeugeSetups();
void FreigebenSetups();
ToSetups& Setups();
