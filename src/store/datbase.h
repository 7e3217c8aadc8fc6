// ToDatBase: base of the table-family openers. initTreiber opens one table with the
// driver asked for and puts the driver into a handle. When a SQLite table is opened for
// the first time and an old ISAM table of the same name lies beside it, the old records
// are copied in once (one unit of work: any failure undoes the whole copy, leaves the
// old files in place and reports it, so the next start tries again) and the old files
// move into the sub-folder "VOOLD".
//
// ToDBFkt starts the ISAM engine at program start and closes it and every database
// connection at the end; it owns the dummy handle that openers accept in place of a
// per-object handle.
#pragma once

#include "isam/isam_driver.h"
#include "store/connections.h"
#include "store/enums.h"
#include "store/keys.h"
#include "store/treiber.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TdbBase;

// The project whose layout an old table's key builder reads while that table is copied
// (the project service's IsamProject); nullptr otherwise. Set and cleared by the opener.
inline TdbBase* IsamProject = nullptr;

class ToDatBase {
public:
    virtual ~ToDatBase() = default;

    // No table of the family is migrated.
    bool nichtkonvertieren = false;

    // The record copy of a migration; false when it failed (nothing is kept then).
    virtual bool Konvertiere(TdbTreiber* TrIsam, TdbTreiber* TrSQLite, enumDBKonvertTyp Konverttyp, int SizeRec);

    // Opens one table: 0 newly opened, 1 already open (shared or the dummy), 2 failed.
    // Tr: the family's shared handle (for the ISAM driver); TrLocal: the object's handle
    // (for the SQLite driver). DateiName: the table's file name with folder, without
    // extension; sarray: the column definitions ("autore:longint:KEY", "Rec:BLOB:").
    std::uint8_t initTreiber(enumTreiberTyp TreiberTyp, TdbTreiber*& Tr, int SizeRec, int SizeVarRec,
                             const std::string& DatName, const std::string& DateiName, int AnzKey, FuncBuildKey KeyFunc,
                             bool Netz, enumTreiberTabelleGruppe TreiberTab, enumDBKonvertTyp Konverttyp,
                             const std::vector<std::string>& sarray, FelderZuordnenProc PZuordnen, TdbTreiber*& TrLocal,
                             TdbBase* Zusatzobject, const ToKeys* arrKey, const ToKeys* arrKeyIsam);
    std::uint8_t initTreiberIsam(TdbTreiber*& Tr, int SizeRec, int SizeVarRec, const std::string& DatName,
                                 const std::string& DateiName, int AnzKey, FuncBuildKey KeyFunc, bool Netz,
                                 const ToKeys* arrKey, bool nurLesen = false);
    std::uint8_t initTreiberSQLite(TdbTreiber*& Tr, enumTreiberTabelleGruppe TreiberTab, const std::string& DatName,
                                   const std::string& DateiPfad, int sizerec, const std::vector<std::string>& sarray,
                                   FelderZuordnenProc PZuordnen, const ToKeys* arrKey, bool varrec,
                                   TdbBase* Zusatzobject);
    void CloseTreiber(enumTreiberTyp TreiberTyp, TdbTreiber*& Tr, bool komplett, TdbTreiber*& TrLocal);
    static void FreigebenIsam(TdbTreiber* Tr);
    static void FreigebenSQLite(TdbTreiber* Tr);
    static void SetAutoKey_(TdbTreiber* Treiber, std::uint8_t KeyNr, std::int32_t& Wert, enumTreiberTyp TreiberTyp);
    static void InitFlush(TdbTreiber* Treiber, bool an, enumTreiberTyp TreiberTyp);
    static bool DBIstInitialisiert(enumTreiberTyp TreiberTyp);

private:
    // What is known of an old table while it is opened and migrated.
    struct AlteTabelle {
        std::string ordner, name;
        int SizeRec, SizeVarRec, anz;
        FuncBuildKey KeyFunc;
        bool Netz;
        const ToKeys* keys;
    };
    // Opens an old table (datei: its file name without extension) and its files: 0 open,
    // 1 another driver of that name is registered, 2 failed (indexDefekt_ tells whether
    // for a defective index or an unclean data file).
    std::uint8_t oeffneAlt(TdbTreiber*& Tr, const AlteTabelle& alt, const std::string& datei, bool nurLesen);
    // Copies the old table's files into a work folder, rebuilds the copy and migrates it;
    // the originals are never written. False (the user was told) when it failed.
    bool migriereRepariert(const AlteTabelle& alt, TdbTreiber* TrLocal, enumDBKonvertTyp Konverttyp,
                           TdbBase* Zusatzobject);
    bool indexDefekt_ = false;
    // The last copy failed on the old side (its walk or its count), not on the new one.
    bool altDefekt_ = false;
    // The engine's number of the last failed open of an old table (0: none).
    std::int32_t fehlerNr_ = 0;
    // Records the last copy took over.
    std::int32_t kopiert_ = 0;
    // Copies the old table (ISAM driver already open in Tr) into TrLocal; false when
    // the copy failed and was undone.
    bool migriere(TdbTreiber* Tr, TdbTreiber* TrLocal, enumDBKonvertTyp Konverttyp, int SizeRec, TdbBase* Zusatzobject);
};

class ToDBFkt {
public:
    ToDBFkt();
    ~ToDBFkt();
    ToDBFkt(const ToDBFkt&) = delete;
    ToDBFkt& operator=(const ToDBFkt&) = delete;

    // Starts the ISAM file manager; false (the user was told) when it cannot start.
    // Without an installed engine there is nothing to start and the answer is true.
    bool Initialisiere_Datenbanken();
    // Closes the ISAM engine (openfilename: a table still open then, else empty) and
    // every database connection.
    void Schliesse_Datenbanken(std::string& openfilename);

    TdbTreiber* DummyTreiber;
};

// The process-wide table-layer object.
ToDBFkt& DBFkt();

// The lock-retry question of the ISAM engine.
bool FrageWiederholen(const std::string& DrName, IFDUserMsgType Meldung);
// The ISAM index-rebuild report: window message 33232 to every window.
void IndexRebuildProgress(const std::string& DrName, ReXCallType CallType, int KeyNr, std::int32_t DatSNrR,
                          std::int32_t DatSNrW, const void* DatS, int Len);

// Sends a window message to every open window (installed by the window layer; nothing
// is sent while none is installed).
using FensterNachrichtProc = std::function<void(int msg, std::intptr_t wparam, std::intptr_t lparam)>;
void SendToAllFormsSetzen(FensterNachrichtProc proc);
void SendToAllForms(int msg, std::intptr_t wparam, std::intptr_t lparam);
