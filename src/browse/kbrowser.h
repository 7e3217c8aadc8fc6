// TKBrowser: the page browser under the string grid of a browse list. It walks one key
// of one open table handle between a lower and an upper key text and keeps the keys and
// references of the rows on screen in a fixed array of 255 rows. It never draws: for
// every row it finds it asks its owner whether the row is wanted and for its text.
//
// The browser reaches its table only through the TdbTreiber it is given; the calls only
// an ISAM table has (locks, retries, saved position, estimated positions) do nothing for
// SQLite.
//
// Every operation that touches the table answers the error class of the step: 0 ok,
// 1 not found or past the range, 2 lock conflict, above 2 fatal.
//
// Files: kbrowser.cpp (screen rows, key range, key steps), kbrowser_pages.cpp (page
// building), kbrowser_engine.cpp (row reads, read locks, approximate positions).
#pragma once

#include "base/zvstring.h"
#include "store/treiber.h"

#include <array>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

class TdbTreiber;

// A key text of the browser: at most 50 one-byte characters.
using GenKeyStr = std::string;
inline constexpr std::size_t kGenKeyLaenge = 50;
inline constexpr std::int32_t kMaxInt = std::numeric_limits<std::int32_t>::max();

// The text a row shows when its record cannot be read.
inline const char* const kZeileNichtLesbar = " ***** Datensatz nicht lesbar *****";

// A constructor could not complete; the message says why.
class EConstructorInvalid : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One screen row.
struct RowRec {
    GenKeyStr IKS;            // key text of the row in the browser's key
    std::int32_t Ref = 0;     // record reference; 0 = the row is free
    std::int32_t Status = 0;  // 0 read, -1 the last read failed, -10 and below: build without reading
    bool RowModified = false; // the text changed at the last build
    bool RowBuilt = false;    // the text was built during the current page operation
    std::string Row;          // display text, cells separated by ";"
};

inline constexpr int kBrowScreenRows = 255;
// Rows 1..255 (element 0 is unused).
using BRBrowScreen = std::array<RowRec, kBrowScreenRows + 1>;

struct BrowScreenState {
    std::uint16_t STCurDSRow = 0;
    std::uint16_t STNrOfDSRows = 0;
    std::uint16_t STLastDSRow = 0;
};

// What the browser asks its owner (the string-grid driver of the browse list). Every
// hook is optional; the defaults take every row and build an empty text.
class TKBrowserOwner {
public:
    virtual ~TKBrowserOwner() = default;
    // Whether a filter is installed (then key steps forward skip keys outside the range
    // without asking it).
    virtual bool HatFilter() const { return false; }
    // The filter: UseIt false skips the row; a result other than 0 ends the step.
    virtual int PerformFilter(RowRec& /*RR*/, bool& UseIt) {
        UseIt = true;
        return 0;
    }
    // The text of a row: a row whose record could not be read gets the unreadable text
    // and result 1; otherwise ZeilenText is asked and the result is 0.
    virtual int BuildRow(RowRec& RR);
    // The host's row text (the record is in the table object's buffer).
    virtual void ZeilenText(RowRec& /*RR*/, std::string& /*Row*/) {}
    virtual int PreCompletePage() { return 0; }
    virtual int PostCompletePage() { return 0; }
};

class TKBrowser {
public:
    // Opens an ISAM table's files (EConstructorInvalid when that fails). DatS and IsVarRec
    // are accepted and have no effect.
    TKBrowser(TdbTreiber* DrvOrFileBlockPtr, std::uint16_t NumberOfEltsPerRow, std::uint16_t NumberOfDSRows,
              std::uint16_t AKeyNr, const TKeyStr& LKey_, const TKeyStr& HKey_, bool SaveStat, void* DatS = nullptr,
              bool IsVarRec = false);
    TKBrowser(const TKBrowser&) = delete;
    TKBrowser& operator=(const TKBrowser&) = delete;
    ~TKBrowser() = default;

    // ---- H-operations: outcome in StatusOK and OtherAction -----------------------------
    void HBuildFirstPage(TKBrowserOwner* Owner, bool& Changed);
    void HBuildLastPage(TKBrowserOwner* Owner, bool& Changed);
    void HBuildNextPage(TKBrowserOwner* Owner, std::uint16_t Nr, std::uint16_t& Moved, bool CompletePage,
                        std::uint16_t ModifyCurDSRow, bool& Changed, std::uint16_t Zusaetzlich = 0);
    void HBuildPrevPage(TKBrowserOwner* Owner, std::uint16_t Nr, std::uint16_t& Moved, bool CompletePage,
                        std::uint16_t ModifyCurDSRow, bool& Changed);
    void HBuildThisPage(TKBrowserOwner* Owner, bool& Changed);
    void HExpandPage(TKBrowserOwner* Owner, std::uint16_t NewNrOfDSRows);
    void HShrinkPage(TKBrowserOwner* Owner, std::uint16_t NewNrOfDSRows);
    void HBuildNewPage(TKBrowserOwner* Owner, std::uint16_t NewKeyNr, const GenKeyStr& NewKeyStr,
                       std::int32_t NewRef, std::uint16_t NewCurDSRow, std::uint16_t NewNrOfDSRows);
    // Scroll-bar position 0..Scale of a record, and the record at a position.
    void HGetApprRelPos(std::uint16_t& RelPos, std::uint16_t Scale, const GenKeyStr& UserKey,
                        std::int32_t UserDatRef);
    void HGetApprKeyAndRef(TKBrowserOwner* Owner, std::uint16_t RelPos, std::uint16_t Scale, GenKeyStr& UserKey,
                           std::int32_t& UserDatRef);

    // ---- Page operations answering the error class --------------------------------------
    int BuildFirstPage(TKBrowserOwner* Owner, bool& Changed);
    int BuildLastPage(TKBrowserOwner* Owner, bool& Changed);
    int BuildNextPage(TKBrowserOwner* Owner, std::uint16_t Nr, std::uint16_t& Moved, bool CompletePage,
                      std::uint16_t ModifyCurDSRow, bool& Changed, std::uint16_t Zusaetzlich = 0);
    int BuildPrevPage(TKBrowserOwner* Owner, std::uint16_t Nr, std::uint16_t& Moved, bool CompletePage,
                      std::uint16_t ModifyCurDSRow, bool& Changed);
    int BuildThisPage(TKBrowserOwner* Owner, bool& Changed);
    int CompleteThisPage(TKBrowserOwner* Owner, bool& Changed, std::uint16_t StartDSRow, std::uint16_t EndDSRow);

    // ---- Key steps on KeyNr ---------------------------------------------------------------
    int BRNextKey(TKBrowserOwner* Owner, RowRec& RR);
    int BRPrevKey(TKBrowserOwner* Owner, RowRec& RR);
    // NFSD: 1 the next entry when (key, ref) is absent, -1 the previous one, 0 none.
    int BRFindKeyAndRef(TKBrowserOwner* Owner, RowRec& RR, int NFSD);

    // ---- Rows -------------------------------------------------------------------------------
    int BuildRow(RowRec& RR, TKBrowserOwner* Owner);
    int BuildBrowScreenRow(TKBrowserOwner* Owner, RowRec& RR);
    int GetRowMatchingRec(TKBrowserOwner* Owner, RowRec& RR, bool AskUser, bool ReadFull, bool& Match);
    int PerformFilter(TKBrowserOwner* Owner, RowRec& RR, bool& UseIt);
    int PreCompletePage(TKBrowserOwner* Owner);
    int PostCompletePage(TKBrowserOwner* Owner);
    void ShowErrorOccured(int /*EClass*/) {}

    // ---- Screen -------------------------------------------------------------------------------
    std::uint16_t LastDSRow() const;
    std::uint16_t FirstDSRow() const;
    void EmptyBrowScreen(std::uint16_t Start, bool EmptyRow);
    void SetCurDSRow(std::uint16_t NewValue);
    void SetNrOfDSRows(std::uint16_t NewValue);
    void AdjustNrOfDSRows(std::uint16_t& NOR) const;
    std::uint16_t CurDSRow() const { return FCurDSRow; }
    std::uint16_t NrOfDSRows() const { return FNrOfDSRows; }
    GenKeyStr GetCurrentKeyStr() const;
    std::int32_t GetCurrentDatRef_() const;
    void GetBrowScreenState(BrowScreenState& BST) const;
    bool BrowScreenStateChanged(const BrowScreenState& BST) const;
    // Whether a row lies in the key range; the key a page is placed on, clamped into it.
    bool KeyInRange(const RowRec& RR) const;
    void ClampKeyToRange(GenKeyStr& Key, std::int32_t& Ref) const;

    // ---- Engine side ------------------------------------------------------------------------
    int BRGetRec(RowRec& RR, bool AskUser, bool ReadFull);
    int BRSetReadLockUsage(bool& UseRL);
    int BRDoReadLock();
    int BRDoUnLock();
    int BeginReadLock();
    int EndReadLock();
    int CheckRowAndRelock(TKBrowserOwner* Owner, RowRec& RR, bool& UseIt);
    bool IsTableLocked() const;
    bool CanCallEngine() const;
    int BRLSaveStatus();
    int BRLRestoreStatus();
    int UsedKeyCount(std::int32_t& Count);
    int EngineApprRelPos(std::uint16_t& RelPos, std::uint16_t Scale, std::int32_t UserDatRef,
                         const GenKeyStr& UserKey);
    int EngineApprKeyAndRef(std::uint16_t RelPos, std::uint16_t Scale, std::int32_t& UserDatRef,
                            GenKeyStr& UserKey);
    bool IstSQLite() const;

    // ---- Fields -------------------------------------------------------------------------------
    std::uint16_t VarRecMaxReadLen = 65520;
    std::uint16_t DelayTimeOnGetRec = 6;
    std::uint16_t RetriesOnGetRec = 6;
    TTreiberStand SaveRecord;
    bool EnableRelinks = false;
    std::uint16_t ReadLockOpersCount = 0;
    std::uint16_t NoReadLockCount = 0;
    bool UseReadLock = false;
    std::uint16_t NrOfEltsPerRow = 1;
    std::uint16_t DefNrOfDSRows = 20;
    bool SaveStatus = false;
    std::uint16_t FCurDSRow = 1;
    std::uint16_t FNrOfDSRows = 1;
    std::uint16_t KeyNr = 0;
    BRBrowScreen BSA;
    TdbTreiber* UsedDriver = nullptr;
    std::uint16_t AllocNrOfDSRows = 1;
    std::uint16_t AllocNrOfEltsPerRow = 1;
    TKeyStr LowKey_;
    TKeyStr HighKey_;
    bool OtherAction = false;
    bool StatusOK = false;
    bool SperreNachUebernahme = false;

private:
    bool istIsam() const;
    void SetStatus(int EClass);
    std::uint16_t ClampDSRow(std::uint16_t Row, bool ToUsed) const;
    // The lock bracket of one page operation around body.
    template <class F> int MitLesesperre(F&& body);
    int ExpandPage(TKBrowserOwner* Owner, std::uint16_t NewNrOfDSRows);
    int ShrinkPage(std::uint16_t NewNrOfDSRows);
    int NewPage(TKBrowserOwner* Owner, std::uint16_t NewKeyNr, const GenKeyStr& NewKeyStr, std::int32_t NewRef,
                std::uint16_t NewCurDSRow, std::uint16_t NewNrOfDSRows, bool& Changed);
    int KeyStep(TKBrowserOwner* Owner, RowRec& RR, bool vorwaerts);
    void StoreRow(RowRec& RR, std::uint16_t i);
    void AppendRowAtBottom(RowRec& RR, std::uint16_t Zusaetzlich);
    void PutRowAt(std::uint16_t i, const RowRec& RR);
    void InsertRowAtTop(RowRec& RR);
    void Compact();
    void ClearRowKey(RowRec& r) const;
    void EmptyRowCompletely(RowRec& r) const;
};
