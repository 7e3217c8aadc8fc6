// Record access to the project tables: TdbProjectBase keeps the record of its kind as
// read (iRec) and as edited (neuRec) and writes it back with Change and Add; TdbProject
// adds the flush mode, finding by number, the slots the QSO tables gave the project,
// and the look-ups of the field list that the QSO tables key on. ToProjecte holds the
// current project and the default field list.
//
// Every change of the edited record and every row read or written builds a new read view
// (Sicht()), which the field codec and the QSO tables share.
#pragma once

#include "logbook/evaluationrecords.h"
#include "logbook/projectrecord.h"
#include "logbook/projecttables.h"
#include "logbook/projectview.h"
#include "store/dbbase.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The web services of the project record.
enum enumExternWebdb : std::uint8_t {
    eExternWebDBEQSL,
    eExternWebDBLotW,
    eExternWebDBOnlineLog,
    eExternWebDBClubLog,
    eExternWebDBQRZ,
    eExternWebDBDCL,
    eExternWebDB4,
    eExternWebDB5,
    eExternWebDBBildertausch,
    eExternWebDBNone
};

class TdbProjectBase : public TdbBase {
public:
    // Opens the kind's table unless a driver for it is present.
    TdbProjectBase(enumProject Typ, std::uint8_t Nr, enumTreiberTyp TreiberTyp);
    ~TdbProjectBase() override;

    TdbTreiber* getDB() override;
    void reload_(bool updateNeuRec, bool updateIRec, bool erzwingen) override;
    std::string getHauptKeyStr() override;
    std::uint8_t getHauptKeyNr() override { return 1; }

    // Stores the edited record over the current row / as a new row (the new number is
    // then the row's). Kind eProjectProjectVo2 writes nothing and answers false.
    virtual bool Change(enumDBChangeTyp Fast);
    virtual bool Add(enumDBAddTyp Fast);
    // Clears the driver's buffer and zeroes both records of the kind.
    virtual void Clear();

    enumProject GetTyp() const { return Typ; }
    std::int32_t autore() const;
    std::string Name() const;
    std::string LogbuchProgramm() const;
    std::uint8_t DateiTyp() const;
    std::string ImportDatei() const;
    std::int32_t LogbuchAnzahl() const;
    std::int32_t QSOAnzahl() const;
    void setLogbuchAnzahl(std::int32_t i);
    void setQSOAnzahl(std::int32_t i);

    // The plain accessors of the project record (projectfields.def): the getter reads
    // the edited record of a project (the zero value for other kinds unless the row
    // says otherwise), the setter writes it; neither touches the table.
    using PFBool = bool;
    using PFInt = std::int32_t;
    using PFU8 = std::uint8_t;
    using PFText = std::string;
    using PFChar = char;
    using PFBoolArg = bool;
    using PFIntArg = std::int32_t;
    using PFU8Arg = std::uint8_t;
    using PFTextArg = const std::string&;
    using PFCharArg = char;
    using PFI16 = std::int16_t;
    using PFI16Arg = std::int16_t;
    using PFI8 = std::int8_t;
    using PFI8Arg = std::int8_t;
    using PFF64 = double;
    using PFF64Arg = double;
    using TarrByteMaxDBBlock_ = std::array<std::uint8_t, 52>;
    using TarrSmallIntMaxDBBlock_ = std::array<std::int16_t, 52>;
#define ZV_PF(art, feld, GET, SET, regeln) \
    PF##art GET() const;                    \
    void SET(PF##art##Arg v);
#define ZV_PFA(art, feld, GET, SET, regeln, ausw) ZV_PF(art, feld, GET, SET, regeln)
#define ZV_RF(rec, art, feld, GET, SET, regeln) ZV_PF(art, feld, GET, SET, regeln)
#include "logbook/projectfields.def"
#include "logbook/recordfields.def"
#undef ZV_RF
#undef ZV_PFA
#undef ZV_PF

    // The note reference of an evaluation or label.
    std::int32_t RefNotiz() const;
    void setRefNotiz(std::int32_t i);
    // The five column lists of an evaluation, told on the first: the 52 column indexes,
    // the 52 widths, and one width (index 1..52; true when it changed).
#define ZV_SPALTEN(L)                                           \
    TarrByteMaxDBBlock_ L##SpaltenIndexe() const;               \
    void set##L##SpaltenIndexe(const TarrByteMaxDBBlock_& t);   \
    TarrSmallIntMaxDBBlock_ L##Spalten_() const;                \
    void set##L##Spalten_(const TarrSmallIntMaxDBBlock_& t);    \
    bool set##L##Spalte(int index, int wert);
    ZV_SPALTEN(Vorauswahl)
    ZV_SPALTEN(Auswahl)
    ZV_SPALTEN(Eingereicht)
    ZV_SPALTEN(Bestaetigt)
    ZV_SPALTEN(Gesperrt)
#undef ZV_SPALTEN
    // The printer name of a label: 15 + 14 characters in two fields.
    std::string drucker() const;
    void setdrucker(const std::string& s);
    // The label block (its used length is LBlockgroesse).
    std::vector<std::uint8_t> getLBB() const;
    void setLBB(const std::vector<std::uint8_t>& b);
    void clearLBB();
    // The text of a note (at most 60000 characters are kept).
    std::string SNotiz() const;
    void setSNotiz(const std::string& s);

    // Accessors with rules of their own. Name: project 20, evaluation 100, label 20
    // characters; Bemerkung: project 200, evaluation 100.
    void setName(const std::string& s);
    std::string Bemerkung() const;
    void setBemerkung(const std::string& s);
    // The record counters: the project's for projects, the label's for labels.
    std::int32_t LBlockgroesse() const;
    void setLBlockgroesse(std::int32_t i);
    std::int32_t lfdNummer() const;
    void setlfdNummer(std::int32_t i);
    std::int32_t DSAnzahl() const;
    void setDSAnzahl(std::int32_t i);
    // The font scale in percent (stored as 16 bits; 0 reads as 100).
    std::int32_t LEScaleI() const;
    void setLEScaleI(std::int32_t i);
    bool AutoCheck() const { return false; }
    void setAutoCheck(bool) {}

    // Single-mode names 1..30 of the statistics (12 characters each).
    std::string getStabnEinzelModi(int index) const;
    void setStabnEinzelModi(int index, const std::string& s);
    std::string getStatalleEinzelModi(int index) const;
    void setStatalleEinzelModi(int index, const std::string& s);
    // The export target address: two halves of 30 on a project, 60 on an evaluation.
    std::string exportnachadresse() const;
    void setExportnachAdresse(const std::string& s);

    // The web services, selected by e (each service keeps its own fields).
    std::string webdbcall(enumExternWebdb e) const;
    void setwebdbcall(enumExternWebdb e, const std::string& s);
    std::string webdbpasswort(enumExternWebdb e) const;
    void setwebdbpasswort(enumExternWebdb e, const std::string& s);
    std::string webdbspezial(enumExternWebdb e) const;
    void setwebdbspezial(enumExternWebdb e, const std::string& s);
    std::string webdbqsosince(enumExternWebdb e) const;
    void setwebdbqsosince(enumExternWebdb e, const std::string& s);
    std::int32_t webdbletztdatum(enumExternWebdb e) const;
    void setwebdbletztdatum(enumExternWebdb e, std::int32_t d);
    bool webdbauto(enumExternWebdb e) const;
    void setwebdbauto(enumExternWebdb e, bool b);
    std::string webdbexportnicht(enumExternWebdb e) const;
    void setwebdbexportnicht(enumExternWebdb e, const std::string& s);
    char webdbexportsent(enumExternWebdb e) const;
    void setwebdbexportsent(enumExternWebdb e, char c);
    // Export at program end: switch wo (1..3) of the service; when (1..3) it runs.
    bool webdbprogrammende(enumExternWebdb e, int wo) const;
    void setwebdbProgrammende(enumExternWebdb e, int wo, bool b);
    std::uint8_t webdbprogrammendeWann(enumExternWebdb e, int wo) const;
    void setwebdbProgrammendeWann(enumExternWebdb e, int wo, std::uint8_t b);

    // The log-entry window's layouts (standard, paper, express).
    enumLELayoutMode aktlbmode() const;
    void setaktlbmode(enumLELayoutMode m);
    enumLEFenster LEAnzeigeUnten1(enumLELayoutMode lbmode) const;
    enumLEFenster LEAnzeigeUnten2(enumLELayoutMode lbmode) const;
    enumLEFenster LEAnzeigeUnten3(enumLELayoutMode lbmode) const;
    enumLEFenster LEAnzeigerechts1(enumLELayoutMode lbmode) const;
    enumLEFenster LEAnzeigerechts2(enumLELayoutMode lbmode) const;
    void setLEAnzeigeUnten1(enumLEFenster fenster, enumLELayoutMode lbmode);
    void setLEAnzeigeUnten2(enumLEFenster fenster, enumLELayoutMode lbmode);
    void setLEAnzeigeUnten3(enumLEFenster fenster, enumLELayoutMode lbmode);
    void setLEAnzeigerechts1(enumLEFenster fenster, enumLELayoutMode lbmode);
    void setLEAnzeigerechts2(enumLEFenster fenster, enumLELayoutMode lbmode);
    bool splittervh_unten(enumLELayoutMode lbmode) const;
    void setSplittervh_unten(bool b, enumLELayoutMode lbmode);
    bool LEEingabeunten(enumLELayoutMode lbmode) const;
    void setLEEingabeunten(bool b, enumLELayoutMode lbmode);
    std::uint8_t externauto(enumLELayoutMode lbmode) const;
    void setexternauto(std::uint8_t b, enumLELayoutMode lbmode);
    std::uint8_t externclusternichtschliessen(enumLELayoutMode lbmode) const;
    void setexternclusternichtschliessen(std::uint8_t b, enumLELayoutMode lbmode);
    // Splitter positions per window (standard layout only).
    std::uint16_t getSplitterrechts1(enumLEFenster f, enumLELayoutMode m) const;
    std::uint16_t getSplitterrechts2(enumLEFenster f, enumLELayoutMode m) const;
    std::uint16_t getSplitterrechtsv1(enumLEFenster f, enumLELayoutMode m) const;
    std::uint16_t getSplitterrechtsv2(enumLEFenster f, enumLELayoutMode m) const;
    std::uint16_t getsplitterunten1(enumLEFenster f, enumLELayoutMode m) const;
    std::uint16_t getsplitterunten2(enumLEFenster f, enumLELayoutMode m) const;
    std::uint16_t getsplitterunten3(enumLEFenster f, enumLELayoutMode m) const;
    std::uint16_t getsplitteruntenv1(enumLEFenster f, enumLELayoutMode m) const;
    std::uint16_t getsplitteruntenv2(enumLEFenster f, enumLELayoutMode m) const;
    std::uint16_t getsplitteruntenv3(enumLEFenster f, enumLELayoutMode m) const;
    void setsplitterrechts1(enumLEFenster f, int wert, enumLELayoutMode m);
    void setsplitterrechts2(enumLEFenster f, int wert, enumLELayoutMode m);
    void setsplitterrechtsv1(enumLEFenster f, int wert, enumLELayoutMode m);
    void setsplitterrechtsv2(enumLEFenster f, int wert, enumLELayoutMode m);
    void setsplitterunten1(enumLEFenster f, int wert, enumLELayoutMode m);
    void setsplitterunten2(enumLEFenster f, int wert, enumLELayoutMode m);
    void setsplitterunten3(enumLEFenster f, int wert, enumLELayoutMode m);
    void setsplitteruntenv1(enumLEFenster f, int wert, enumLELayoutMode m);
    void setsplitteruntenv2(enumLEFenster f, int wert, enumLELayoutMode m);
    void setsplitteruntenv3(enumLEFenster f, int wert, enumLELayoutMode m);
    // The stored byte codes of the windows, both ways.
    static enumLEFenster Byte2LEFenster(std::uint8_t b);
    static std::uint8_t LEFenster2byte(enumLEFenster f);

    // The log-entry defaults (an evaluation uses the current project's); PL addresses the
    // legacy QSO part at their start.
    TLogVorgabe* getLogVorgabeP();
    TLogBuchK2000* getLogVorgabePL();
    TLogVorgabe getLogVorgabe_();
    virtual void setLogVorgabe(const TLogVorgabe& LV);

    // The field list bounds and search: the first index from LBFeldMin to LBFeldMax
    // whose entry has code wert, -1 when none.
    int LBFeldMin() const;
    int LBFeldMax() const;
    int FindeLBFeld(int wert, bool EGB);
    // Stores entries 1..60 of a 100-entry list into the edited record.
    void setLBFelder(const TLBFeld* felder);

    // The log layout inside the edited record (kinds 0, 1, 11 the project, 2 the
    // evaluation, 3..7 the label); nullptr for the note kinds.
    TLLogbuch* getLLP();
    void getLL_(TLLogbuch& LL);
    void setLL(const TLLogbuch& LL);

    // Entry index of the field list. Kinds 0 and 11: 1..50 from the edited record, an
    // entry without field code first taking the default entry; 51..60 from the edited
    // record, or the default entry (not copied) while its code is 0. Kind 2: 1..50 as
    // stored, 51..60 as for a project. Label kinds: the default entry of 1..100. A default
    // entry is answered as this object's copy, so a write through the answer changes
    // neither the record nor the program's default list. nullptr for any other index or
    // kind; egb does not change the answer.
    TLBFeld* getLBFeldP(int index, bool egb);
    TLBFeld getLBFeld(int index, bool EGB);
    // The field list of kinds 0 and 11 packed into aLBFelder: entries 1..50 and 51..60 of
    // the row as last read or written (not the edit image), the default entries 51..60
    // when that row's entry 51 has no code, the rest zero. Other kinds leave the list as
    // it is.
    void PackLBFelder(TLBFelderVO3_100& aLBFelder);
    // The 100-entry field list: kinds 0 and 11 packed afresh at every call from the row
    // as last read or written; an evaluation its status entries 48..50 (filled with egb,
    // without key otherwise); the label kinds the program's default list. nullptr for the
    // note kinds.
    const TLBFeld* getLBFelderP(bool egb);
    std::array<TLBFeld, 100> getLBFelder(bool EGB);
    // getLBFelderP, or an empty list for the kinds without one.
    const TLBFeld* LBFelderOderLeer(bool egb);

    // The read view of the edited record, with the field list of getLBFelderP.
    const TProjektSicht& Sicht();

    // The edited records of the kinds (nullptr for another kind).
    TRecProject* neuProject() { return neuRecProject.get(); }
    TAuswertung* neuAuswertung() { return neuRecAuswertung.get(); }
    TRecLabel* neuLabel() { return neuRecLabel.get(); }
    TRecLabelNotiz* neuNotiz() { return neuRecNotiz.get(); }

protected:
    enumProject Typ;
    std::uint8_t Nr;
    bool mitopendb = false;
    int refNr_ = -1;

    std::unique_ptr<TRecProject> iRecProject, neuRecProject;
    std::unique_ptr<TAuswertung> iRecAuswertung, neuRecAuswertung;
    std::unique_ptr<TRecLabel> iRecLabel, neuRecLabel;
    std::unique_ptr<TRecLabelNotiz> iRecNotiz, neuRecNotiz;

    void* iRec();
    void* neuRec();
    // The bytes handed to the table on a write (0: the whole record).
    int schreibLaenge() const;
    void geaendert() { sichtAlt_ = true; }

private:
    // The 50 and 10 field-list entries of the edited record; false for kinds without them.
    bool feldListen(TLBFeld*& f50, TLBFeld*& f10);
    TLBFelderVO3_100 LBFelderIntern{};
    TLBFelderVO3_100 vorgabeKopie_{}; // default entries answered by getLBFeldP
    TProjektSicht sicht_;
    bool sichtAlt_ = true;
};

class TdbProject : public TdbProjectBase {
public:
    TdbProject(enumProject Typ, std::uint8_t Nr, enumDBFlushMode flush, enumTreiberTyp TreiberTyp);

    bool Change(enumDBChangeTyp Fast) override;
    bool Add(enumDBAddTyp Fast) override;
    bool Loesche() override;
    // Clears the record; the list positions become 0.
    void Clear() override;
    // The next record; on success the list positions become 0.
    bool Naechste(bool mitFindeIntern, bool mitFuelleRec) override;
    // Positions on the record with number i (project, evaluation and note kinds).
    bool FindeNr(std::int32_t i);
    // Positions on a label record by group, name and running number (label kinds).
    bool FindeGruppeName(const std::string& Gruppe, const std::string& Name, std::int32_t lfdNummer);
    bool FindeName(const std::string&) { return false; }

    // The note of an evaluation, label or template. setNotiz answers the note's number;
    // when the note can be neither found nor added, the record keeps its reference and
    // the answer is 0.
    std::string getNotiz();
    std::int32_t setNotiz(const std::string& s, bool speichern);

    // The whole edited label record (label kinds).
    TRecLabel getRecLabel() const;
    void setRecLabel(const TRecLabel& trec);
    // Copies the edited record of another object of the same family (projects or labels)
    // and adds it or writes it over the current row as wie says.
    bool copyFrom_(TdbProject* d, enumDBcopyWie wie);

    // Resets the record's field list to the defaults.
    void InitProjectVO3();
    // The defaults of a new project (statistics columns by screen height, log defaults,
    // field list).
    void InitProjectVonNull();

    enumDBFlushMode getFlush() const { return flush; }
    void setFlush(enumDBFlushMode b) { flush = b; }

    // The start-up repair of label records: pass 1 moves label definitions to the
    // current layout version; examples are moved on every pass; templates lose their
    // duplicates (same name and group).
    void Korrektur(std::uint8_t Durchgang);

    // The slots (1..100) the QSO tables gave the project's logbook, QSO list and
    // second logbook handle; 0 when none.
    int getLogitemindex() const { return logitemindex; }
    void setLogitemindex(int i) { logitemindex = i; }
    int getQsoitemindex() const { return qsoitemindex; }
    void setQsoitemindex(int i) { qsoitemindex = i; }
    int getLog2itemindex() const { return log2itemindex; }
    void setLog2itemindex(int i) { log2itemindex = i; }
    int getLogVorauswahlitemindex() const { return logVorauswahlitemindex; }
    void setLogVorauswahlitemindex(int i) { logVorauswahlitemindex = i; }
    int getLogAuswahlitemindex() const { return logAuswahlitemindex; }
    void setLogAuswahlitemindex(int i) { logAuswahlitemindex = i; }
    int getLogEingereichtitemindex() const { return logEingereichtitemindex; }
    void setLogEingereichtitemindex(int i) { logEingereichtitemindex = i; }
    int getLogBestaetigtitemindex() const { return logBestaetigtitemindex; }
    void setLogBestaetigtitemindex(int i) { logBestaetigtitemindex = i; }
    int getLogGesperrtitemindex() const { return logGesperrtitemindex; }
    void setLogGesperrtitemindex(int i) { logGesperrtitemindex = i; }
    // Keeps the eight list positions across a temporary move, and brings them back.
    void SaveLogIndexe();
    void ResetLogIndexe();

    // The names (as e asks) of the keyed entries of the field list, in list order; with
    // eProjectFeldMitNr each is preceded by "(" + two-digit position + ")  ". Other
    // layouts: the column names of the layout, or the fixed list of the older record.
    void getSortItems(std::vector<std::string>& list, bool LC, enumsetProjectFeldOptions e);
    // The field code of the sortlistindex-th (from 0) keyed entry with a name; 0 when none.
    int SortlistIndex2GlobCNr_(int sortlistindex, enumsetProjectFeldOptions e, bool egb, bool LC);
    // The key number of a field code in a packed-layout QSO table: 4 for other layouts,
    // else 4 + the keyed entries up to the first keyed one with the code; -1 when none.
    int GlobCNr2KeyNr_neu(int GlobCNr, bool EGB);

    // The field code a column (from 1) of a list shows: the layout's stored column list
    // when it is in use, else the default order of the layout.
    int SpaltenNr2GlobCNr(int index, enumLbWas was);
    // Whether the field is a column of its own in the project's QSO table.
    bool IstSQLFeld(int GlobCNr);
    // The 0-based place of a code among the named keyed entries; -1 when none or the
    // layout is not packed.
    int GlobCNr2SortListIndex(int GlobCNr, bool LC, bool EGB);
    // The key number of the sortlistindex-th named keyed entry (0 when none); other
    // layouts: 4 for index 2, 17 for index 3, else index + 1.
    int SortlistIndex2KeyNr(int sortlistindex, enumLbWas was, bool& neuschluessel, bool LC, bool EGB);
    int GlobCNr2KeyNr_(int GlobCNr, enumLbWas was, bool LC);
    // The field code of a key number (1, the date, when no entry has it).
    int KeyNr2GlobCNr(int key);
    // The short sort caption of a key.
    std::string getSortStringmin(int index);
    // The match list: every named field (1..100 packed, 1..52 otherwise), optionally only
    // the fields with a column of their own; and the code of its matchfeldnr-th item.
    void getMatchItems(std::vector<std::string>& ts, bool LC, enumsetProjectFeldOptions e, bool EGB, bool nurSQLFelder);
    int Matchliste2GlobCNr(int matchfeldnr, bool EGB, bool nurSQLFelder);
    // The fields of a list's columns, each as "(code)  name".
    void getMatchItemsFromIndex(std::vector<std::string>& ts, enumLbWas was, bool LC, enumsetProjectFeldOptions e);
    // Writes the index counts and column numbers of the program's own generations into
    // the layout.
    void setIndexe_und_Feldnummern();

    std::string GlobCNr2Feldname(int GlobCNr, bool logcheck, enumsetProjectFeldOptions e, bool EGB,
                                 bool GlobCUmsetzungBeiADIF) {
        return Sicht().GlobCNr2Feldname(GlobCNr, logcheck, e, EGB, GlobCUmsetzungBeiADIF);
    }
    int GlobCNr2Feldindex(int GlobCNr) { return Sicht().GlobCNr2Feldindex(GlobCNr); }
    std::uint8_t GlobCNr2Internindex(std::uint8_t GlobCNr) { return Sicht().GlobCNr2Internindex(GlobCNr); }
    // The display and edit picture of a field: by field code in the packed layout, by
    // column in the older record and in foreign layouts ("" when none is known).
    std::string getFormatString(int index);
    // The key length of the field-list entry that holds the code (0 when none).
    std::uint8_t getKeyLen(std::uint8_t GlobCNr, bool EGB);
    // The place in ts of the name of the field with key number key (the last equal item);
    // 1 when ts lacks it, the size of ts for the log-check key with LC. Other layouts:
    // 4 gives 2, 17 gives 3, any other key key - 1.
    int Key2SortlistIndex(int key, bool LC, const std::vector<std::string>& ts, bool EGB);

private:
    void nullePositionen();

    // Answers of the sort and column lookups, kept per object: lists and windows ask
    // them for every row. They hold while the record's log layout and field list and the
    // field names of the settings are byte for byte those they were worked out from;
    // any change drops them all.
    struct FeldMerker {
        std::vector<std::uint8_t> bild;           // log layout, then entries 1..60
        std::vector<std::string> einstellungen;   // the settings' field names read
        std::map<std::uint32_t, std::vector<std::string>> sortItems;
        std::map<std::uint32_t, std::vector<std::uint8_t>> sortCodes;
        std::array<std::int8_t, 256> sqlFeld;    // -1 not yet asked
    };
    FeldMerker& merker();
    void sortItemsNeu(std::vector<std::string>& list, bool LC, enumsetProjectFeldOptions e);
    void merkerBild(std::vector<std::uint8_t>& ziel);
    bool merkerGilt();
    std::unique_ptr<FeldMerker> merker_;

    enumDBFlushMode flush;
    int logitemindex = 0;
    int logVorauswahlitemindex = 0;
    int logAuswahlitemindex = 0;
    int logEingereichtitemindex = 0;
    int logBestaetigtitemindex = 0;
    int logGesperrtitemindex = 0;
    int log2itemindex = 0;
    int qsoitemindex = 0;
    std::array<int, 8> gespeichert_{};
};

class ToProjecte {
public:
    ToProjecte();
    ~ToProjecte();
    ToProjecte(const ToProjecte&) = delete;
    ToProjecte& operator=(const ToProjecte&) = delete;

    // The current project, made on first use and positioned on the first project; later
    // calls answer the object on whatever record it holds.
    TdbProject* getAktProject();
    // The current label object, made on first use on the first label.
    TdbProject* getAktLabel();
    // Saves the current label record and moves to the label Gruppe/Name; false when it
    // is not found (group and name are kept all the same).
    bool setAktLabel(const std::string& Gruppe, const std::string& Name);
    // Saves (when it holds a record) and frees the current label object.
    void closeAktLabel();
    // Saves the current record (a failed save is not reported) and moves to project Nr;
    // false when the table holds no project or Nr is not found (the object then stays on
    // its record). GlobAktProject holds Nr in every case.
    bool setAktProject(std::int32_t Nr);
    // Reads project Nr anew into the current object (only when it exists and Nr is found).
    void reloadAktProject(std::int32_t Nr);
    // Saves and frees the current project object.
    void closeAktProject();
    // Forgets the current project object without freeing it (the caller took it over).
    TdbProject* AktProjectNil();
    // Frees the current project object without saving (the next getAktProject makes a new one).
    void FreigebenAktProject();
    // Frees the current project and label objects without saving.
    void EntferneTreiber();

    // Writes default entries into a field list: nr 0 the entries 1..55, nr 1..55 that
    // entry alone, any other nr nothing. Entries 48..50 are the evaluation's status
    // fields for eProjectAuswertung, else reserve entries. Only the defined parts of an
    // entry are written (Optionen, Datei and the reserved bytes stay).
    static void InitProjectVO3(int nr, TLBFeld* LBFelder, enumProject eProj);

    std::int32_t GlobAktProject = 0;
    std::string GlobAktLabelGruppe;
    std::string GlobAktLabelName;
    // The default field list (entries 48..50 in their reserve form).
    TLBFeld VO3LBFelder[100]{};

private:
    // Positions the current object on project Nr, or leaves it on its record.
    bool positioniere(std::int32_t Nr);

    std::unique_ptr<TdbProject> akt_;
    std::unique_ptr<TdbProject> aktLabel;
};

// The process-wide project service.
ToProjecte& Projecte();
