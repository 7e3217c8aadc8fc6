// The public table driver and the shell of the ISAM engine. IFDTableDriver is one ISAM
// table as the table layer and the lists use it (the IFDriver interface): every IFD*
// operation opens the frame of IFDriverLow with its function code, runs one primitive and
// closes the frame, which raises EDBError for a fatal class. IFDShellIsam is the engine's
// shell behind the IFDShell interface; the shell functions below run in the shell frame,
// whose end stops the program on a fatal class.
#pragma once

#include "isam/isamdriverlow.h"

#include <cstdint>
#include <memory>
#include <string>

class IFDTableDriver : public IFDriverLow, public IFDriver {
public:
    IFDTableDriver() = default;
    // Unregisters and frees; never throws (a fatal class here ends the program) and never
    // leaves this driver in the driver list or in another driver's relation.
    ~IFDTableDriver() override;

    // ---- construction and files ----
    bool InitEMS(IFDriver** aIFDAdresse, const IFDOeffnen& werte) override;
    void IFDCreateFile();
    void IFDOpenFile() override;
    void IFDCloseFile();
    void IFDDeleteFile() override;
    void IFDRebuildIndex() override;

    // ---- keys, buffers and settings ----
    void IFDDefineKey(std::uint16_t PKeyNr, std::uint16_t PKeyLen, bool PAllowDupKey) override;
    void IFDSetKeyName(std::uint16_t PKeyNr, const std::string& PKeyName);
    std::string IFDGetKeyName(std::uint16_t PKeyNr);
    void IFDSetAutoKey(std::uint16_t AutoKeyNr, std::int32_t& AutoKey) override;
    void IFDSetAutoValues(std::uint16_t AutoKeyNr, std::int32_t InitValue, std::int32_t IncValue);
    void IFDSetActiveKeyNr(std::uint16_t KeyNr);
    std::uint16_t IFDGetActiveKeyNr();
    void IFDSetRetries(std::uint16_t NrOfRetries);
    void IFDSetLockRetries(std::uint16_t IDNrRetries, FuncUserYesNo IDUserAnswer) override;
    void IFDGetLockRetries(std::uint16_t& IDNrRetries, FuncUserYesNo& IDUserAnswer) override;
    void IFDSetReadOnlyMode(bool IDReadOnly, bool IDAllReadOnly);
    void IFDSetActBuffersOnDataChange(bool Act);
    bool IFDGetActBuffersOnDataChange();
    void IFDSetCheckDepExOnDelete(bool Check);
    bool IFDGetCheckDepExOnDelete();
    void IFDSetCheckRelations(bool Check);
    bool IFDGetCheckRelations();
    void IFDSetFlushAfterWrite_(bool FlushMode) override;
    bool IFDGetFlushAfterWrite_() override;
    void IFDSetReXUserProc(ReXUserProc proc) override;
    void IFDNoReXUserProc();
    void IFDSetWriteWorkLen(std::uint16_t Len) override;
    void IFDSetReadWorkLen(std::uint16_t Len) override;
    std::uint16_t IFDGetWorkLen() override;
    std::int32_t IFDGetWorkRefNr() override;
    void* IFDGetWorkBufferAddress() override;
    std::string IFDGetDriverName();
    IFDKeyStr IFDGetLastUserKey();
    std::int32_t IFDGetLastKeyRef();
    IFDKeyStr IFDBuildKeyWithNumber(int KeyNr) override;
    void IFDRestoreWorkBuffer();
    void IFDClearWorkBuffer() override;
    void IFDSaveDriverStatus(std::uint16_t KeyNr, DStat& DS) override;
    // The comparison of record buffers (true when equal); reset: byte by byte.
    void IFDSetUserCompare(BufferCompareFunc ProcCompare);
    void IFDResetUserCompare();
    // Zeroes the work buffer behind the work record's length.
    void IFDClearWorkBufferUnused();
    void* IFDGetTempBufferAddress();
    void* IFDGetSaveBufferAddress();
    std::uint16_t IFDGetTempLen();
    std::uint16_t IFDGetSaveLen();

    // ---- relations ----
    void IFDSetRelationDriver(IFDTableDriver* RelationDPtr, std::uint16_t RelationAutoKeyNr, std::int32_t& DerivedKey,
                              std::uint16_t DerivedKeyNr, bool AutomaticLink);
    void IFDRemoveRelationDriver(IFDTableDriver* RelationDPtr);
    bool IFDCheckLinkOk(IFDTableDriver* RelationDPtr, bool UseSecond);
    LastLinkResult IFDGetLastLinkOp();
    IFDriverPtr IFDDependentExist();
    // nullptr: the first related driver of this one; else the one after RelationDPtr.
    IFDriverPtr IFDGetNextRelationDriver(IFDriverPtr RelationDPtr);
    // The next registered driver after DependentDPtr (nullptr: from the first) that
    // relates to this one.
    IFDriverPtr IFDGetNextDependentDriver(IFDriverPtr DependentDPtr);
    void IFDGetRelationDescrRec(IFDriverPtr RelationDPtr, RelationDescRec& RelDRec);
    // RelationDPtr is reached along this driver's relations.
    bool IFDIsRelated(IFDriverPtr RelationDPtr);
    // Another registered driver relates to this one.
    bool IFDIsRootDriver();
    // Stops following the automatic relation to RelationDPtr along this driver's
    // relations; answers the driver whose relation it was.
    IFDriverPtr IFDCutAutoRelation(IFDriverPtr RelationDPtr);
    std::uint16_t IFDGetRelationKeyNr(IFDriverPtr RelationDPtr);
    std::uint16_t IFDGetDerivedKeyNr(IFDriverPtr RelationDPtr);
    // The related driver's number key of its work record and this driver's derived key.
    void IFDGetDerivedKeyAndNr(IFDriverPtr RelationDPtr, IFDKeyStr& KeyStr, std::uint16_t& KeyNr);
    void IFDSetSecondaryRelation(IFDriverPtr RelationDPtr, std::int32_t& ISecondaryLink,
                                 std::uint16_t ISecDerivedKeyNr);
    // Where a secondary link read puts the related record (reset: the temp buffer).
    void* IFDGetSecondaryLinkBuffer();
    void IFDSetSecondaryLinkBuffer(void* Buffer);
    void IFDResetSecondaryLinkBuffer();
    std::uint16_t IFDGetSecondaryLinkLen();
    void IFDSetRelationDriverLinkOption(IFDriverPtr RelationDPtr, bool DoLink);
    bool IFDGetRelationDriverLinkOption(IFDriverPtr RelationDPtr);
    void IFDSetLinkOptionByte(IFDriverPtr RelationDPtr, std::uint8_t Option);
    std::uint8_t IFDGetLinkOptionByte(IFDriverPtr RelationDPtr);

    // ---- locks and sizes ----
    void IFDLockRec(std::int32_t Rec);
    void IFDUnlockRec(std::int32_t Rec);
    void IFDUnLockAllRecs();
    void IFDLockFileBlock() override;
    void IFDReadLockFileBlock() override;
    void IFDUnLockFileBlock() override;
    // The station number of this station in the table's dialogue file (0 alone).
    std::uint16_t IFDGetInternalDialogID();
    // How many records with their keys fit into Space bytes at least.
    std::int32_t IFDMinimumDatKeys(std::int32_t Space);
    // The index page size and the data record size of the table's files.
    std::int32_t IFDKeyRecordSize();
    std::int32_t IFDDatRecordSize();
    bool biFileBlockIsReadLocked(bool Peek) override { return FileBlockPtr && IFbiDriver::biFileBlockIsReadLocked(Peek); }
    bool biFileBlockIsLocked(bool Peek) override { return FileBlockPtr && IFbiDriver::biFileBlockIsLocked(Peek); }

    // ---- keys and counts ----
    std::int32_t IFDCountKeys(std::uint16_t KeyNr, const IFDKeyStr& LowKey, const IFDKeyStr& HighKey,
                              std::int32_t MaxCount);
    void IFDClearKey(std::uint16_t KeyNr);
    void IFDNextKey(int KeyNr, std::int32_t& UserDatRef, IFDKeyStr& UserKey) override;
    void IFDPrevKey(int KeyNr, std::int32_t& UserDatRef, IFDKeyStr& UserKey) override;
    void IFDSearchKey(std::uint16_t KeyNr, std::int32_t& UserDatRef, IFDKeyStr& UserKey);
    void IFDFindKey(std::uint16_t KeyNr, std::int32_t& UserDatRef, const IFDKeyStr& UserKey);
    // The first entry at or after key and record number.
    void IFDSearchKeyandRef(std::uint16_t KeyNr, std::int32_t& UserDatRef, IFDKeyStr& UserKey);
    // The next or previous entry with a key value other than UserKey's.
    void IFDNextDiffKey(std::uint16_t KeyNr, std::int32_t& UserDatRef, IFDKeyStr& UserKey);
    void IFDPrevDiffKey(std::uint16_t KeyNr, std::int32_t& UserDatRef, IFDKeyStr& UserKey);
    void IFDFindKeyandRef(int KeyNr, std::int32_t& UserDatRef, IFDKeyStr& UserKey, int NotFoundSearchDirection) override;
    void IFDAddKey(std::uint16_t KeyNr, std::int32_t UserDatRef, const IFDKeyStr& UserKey);
    void IFDDeleteKey(std::uint16_t KeyNr, std::int32_t UserDatRef, const IFDKeyStr& UserKey);
    void IFDDeleteAllKeys(std::uint16_t KeyNr);
    void IFDChangeKey(std::uint16_t KeyNr, std::int32_t UserDatRef, const IFDKeyStr& OldKey, const IFDKeyStr& NewKey);
    // Some key of index KeyNr begins with UserKey.
    bool IFDSubKeyExists(std::uint16_t KeyNr, const IFDKeyStr& UserKey);
    void IFDCreateAutoKey(std::uint16_t KeyNr, const IFDKeyStr& MainLink, std::int32_t& AutoKey, std::int32_t InitValue,
                          std::int32_t IncValue);
    bool IFDKeyExists(std::uint16_t KeyNr, std::int32_t UserDatRef, const IFDKeyStr& UserKey);
    void IFDGetApprRelPos(std::uint16_t KeyNr, std::uint16_t& RelPos, std::uint16_t Scale, const IFDKeyStr& UserKey,
                          std::int32_t UserDatRef) override;
    void IFDGetApprKeyAndRef(std::uint16_t KeyNr, std::uint16_t RelPos, std::uint16_t Scale, IFDKeyStr& UserKey,
                             std::int32_t& UserDatRef) override;
    std::int32_t IFDUsedRecs() override;
    std::int32_t IFDFreeRecs();
    std::int32_t IFDUsedKeys(int KeyNr) override;
    std::int32_t IFDFileLen();

    // ---- records ----
    void IFDAddRec() override;
    void IFDChangeRec() override;
    void IFDDeleteRec(IFDPositions Position) override;
    void IFDGetRecByRefNr(std::int32_t RefNr) override;
    void IFDFirstRec(int KeyNr) override;
    void IFDLastRec(int KeyNr) override;
    void IFDNextRec(int KeyNr) override;
    void IFDPrevRec(int KeyNr) override;
    void IFDSearchRec(int KeyNr, const IFDKeyStr& UserKey) override;
    void IFDFindRec(int KeyNr, const IFDKeyStr& UserKey) override;
    void IFDNextDiffRec(std::uint16_t KeyNr, const IFDKeyStr& UserKey);
    void IFDPrevDiffRec(std::uint16_t KeyNr, const IFDKeyStr& UserKey);
    void IFDFindKeyAndRefRec(std::uint16_t KeyNr, std::int32_t UserRef, const IFDKeyStr& UserKey,
                             std::int32_t NotFoundSearchDirection);
    void IFDSearchKeyAndRefRec(std::uint16_t KeyNr, std::int32_t UserRef, const IFDKeyStr& UserKey);
    // Record RefNr, or with NFSD not 0 the nearest valid one in that direction.
    void IFDGetSequRec(std::int32_t RefNr, std::int32_t NFSD);
    // Reads the related records of the work record, also while relations are not followed.
    void IFDGetRelations();
    // Reads the record of RelationDPtr that the work record's (primary or secondary) link
    // names.
    void IFDGetRelationTo(IFDriverPtr RelationDPtr, bool UseSecond);
    void IFDGetFirstSequRec();
    void IFDGetLastSequRec();
    void IFDGetNextSequRec();
    void IFDGetPrevSequRec();
    void IFDRestoreDriverStatus(DStat& DS, IFDStatusRestoreOption SR) override;

    // ---- what the lists read ----
    bool IsNet() const override { return Net; }
    bool IsVarRec() const override { return VarRec; }
    int biSearchKey(int KeyNr, std::int32_t& UserDatRef, IFDKeyStr& UserKey) override;
    int biNextKey(int KeyNr, std::int32_t& UserDatRef, IFDKeyStr& UserKey) override;

    // The driver a saved position or a relation names, as the interface sees it.
    static IFDTableDriver* From(IFDriverPtr p);

private:
    // Key number 1..NrOfKeys, else 28709 (nothing runs).
    bool keyNrOk(int KeyNr);
};

// ---- shell functions ----
void IFDInitShell(std::uint8_t lockMode, std::int32_t pageBuffers, std::uint16_t fileBlocks);
void IFDExitShell(std::string& openFile);
IFDTableDriver* IFDFindDriver(const std::string& name);
void IFDCloseAllFiles();
bool IFDIsInitialized();
void IFDSetYesNoRequestDefault(FuncUserYesNo question);
void IFDSetFollowRelations(bool on);
bool IFDGetFollowRelations();
// The exit procedure: the error dump of the current stack, then every file block closed.
void IFDExitProc();
// Installs the exit procedure once (the shell's unit start).
void IFDInstallExitProc();

// The engine's shell behind the interface the table layer uses.
class IFDShellIsam : public IFDShell {
public:
    std::unique_ptr<IFDriver> NeuerTreiber() override;
    IFDriver* IFDFindDriver(const std::string& name) override;
    void IFDInitShell(int lockMode, int pageBuffers, int fileBlocks) override;
    void IFDExitShell(bool force, std::string& openFile) override;
    bool IFDIsInitialized() override;
    void IFDSetYesNoRequestDefault(IFDYesNoRequest request) override;
    void SetDebugStack(DebugStack* stack) override;
    void SetErrorFileName(const std::string& name) override;
};
