// TKBrowser: construction, the screen rows, the key range and the key steps.
#include "browse/kbrowser.h"

#include "base/strings.h"
#include "base/texttable.h"
#include "store/treiber.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

// Keys from the driver and range bounds go through the same cut, so neither is longer than
// kGenKeyLaenge when they are compared. Shorter texts stay as they are.
GenKeyStr cut50(std::string s) {
    if (s.size() > kGenKeyLaenge) s.resize(kGenKeyLaenge);
    return s;
}

// Byte-wise ordinal comparison of the first n characters of k with b (n = length of b).
int vergleichePrefix(const std::string& k, const std::string& b) {
    return std::string_view(k).substr(0, b.size()).compare(b);
}

} // namespace

// A row with a nonzero Status gets the fixed unreadable text and the answer 1, which keeps
// BuildBrowScreenRow from marking it as built.
int TKBrowserOwner::BuildRow(RowRec& RR) {
    if (RR.Status != 0) {
        RR.Row = kZeileNichtLesbar;
        return 1;
    }
    ZeilenText(RR, RR.Row);
    return 0;
}

TKBrowser::TKBrowser(TdbTreiber* DrvOrFileBlockPtr, std::uint16_t NumberOfEltsPerRow, std::uint16_t NumberOfDSRows,
                     std::uint16_t AKeyNr, const TKeyStr& LKey_, const TKeyStr& HKey_, bool SaveStat, void*, bool) {
    EnableRelinks = false;
    UsedDriver = DrvOrFileBlockPtr;
    // A null driver is accepted, and the key steps then answer 1. A driver that cannot open its
    // files ends construction here.
    if (UsedDriver && UsedDriver->trOeffneDateien() != 0)
        throw EConstructorInvalid(TextUebersetzen("Datenbank kann nicht geöffnet werden!"));
    VarRecMaxReadLen = 65520;
    KeyNr = 0;
    NoReadLockCount = 0;
    ReadLockOpersCount = 0;
    DelayTimeOnGetRec = 6;
    RetriesOnGetRec = 6;
    AllocNrOfEltsPerRow = NumberOfEltsPerRow;
    // The screen has 255 rows.
    AllocNrOfDSRows = std::clamp<std::uint16_t>(NumberOfDSRows, 1, kBrowScreenRows);
    BRSetReadLockUsage(UseReadLock);
    // Relies on AllocNrOfDSRows being set above, because it clears exactly that many rows.
    EmptyBrowScreen(1, true);
    DefNrOfDSRows = std::min<std::uint16_t>(20, AllocNrOfDSRows);
    KeyNr = AKeyNr;
    LowKey_ = LKey_;
    HighKey_ = HKey_;
    SaveStatus = SaveStat;
    SetNrOfDSRows(AllocNrOfDSRows);
    NrOfEltsPerRow = AllocNrOfEltsPerRow;
    FCurDSRow = 1;
    StatusOK = false;
    OtherAction = false;
}

bool TKBrowser::istIsam() const { return UsedDriver && UsedDriver->trIstIsam(); }

// True only with a driver whose SqLiteTreiber is set, so callers may use that pointer without
// testing it again.
bool TKBrowser::IstSQLite() const { return UsedDriver && UsedDriver->SqLiteTreiber && !istIsam(); }

// ---- Screen -------------------------------------------------------------------------------

void TKBrowser::ClearRowKey(RowRec& r) const {
    r.IKS.clear();
    // Ref 0 is what marks a row as unused; FirstDSRow and LastDSRow go by it alone.
    r.Ref = 0;
    r.Status = 0;
}

void TKBrowser::EmptyRowCompletely(RowRec& r) const {
    r.RowModified = false;
    r.RowBuilt = false;
    r.Row.clear();
    ClearRowKey(r);
}

// Rows count from 1, and a Start of 0 is taken as 1. The loop covers the allocated rows, including
// those beyond FNrOfDSRows. Without EmptyRow the texts and flags stay and just the keys go.
void TKBrowser::EmptyBrowScreen(std::uint16_t Start, bool EmptyRow) {
    for (int i = std::max<int>(Start, 1); i <= AllocNrOfDSRows; ++i) {
        if (EmptyRow) EmptyRowCompletely(BSA[i]);
        else ClearRowKey(BSA[i]);
    }
}

void TKBrowser::AdjustNrOfDSRows(std::uint16_t& NOR) const {
    // Both 0 and a number that is too large mean all allocated rows.
    if (NOR == 0 || NOR > AllocNrOfDSRows) NOR = AllocNrOfDSRows;
}

void TKBrowser::SetNrOfDSRows(std::uint16_t NewValue) {
    AdjustNrOfDSRows(NewValue);
    FNrOfDSRows = NewValue;
}

// Answers 0 when no row is used.
std::uint16_t TKBrowser::LastDSRow() const {
    for (int i = FNrOfDSRows; i >= 1; --i)
        if (BSA[i].Ref != 0) return static_cast<std::uint16_t>(i);
    return 0;
}

// On an empty screen the answer is one past the end. InsertRowAtTop relies on this: with 20 rows
// it gets 21 and stores the first row at 20, so a page fills from the bottom up.
std::uint16_t TKBrowser::FirstDSRow() const {
    for (int i = 1; i <= FNrOfDSRows; ++i)
        if (BSA[i].Ref != 0) return static_cast<std::uint16_t>(i);
    return static_cast<std::uint16_t>(FNrOfDSRows + 1);
}

// With ToUsed, row 12 becomes 5 when row 5 is the last used one, and 1 when the screen is empty.
std::uint16_t TKBrowser::ClampDSRow(std::uint16_t Row, bool ToUsed) const {
    if (Row == 0) return 1;
    if (ToUsed) {
        const std::uint16_t L = LastDSRow();
        if (Row > L) Row = L == 0 ? 1 : L;
    }
    if (Row > FNrOfDSRows) Row = FNrOfDSRows;
    return Row;
}

void TKBrowser::SetCurDSRow(std::uint16_t NewValue) { FCurDSRow = ClampDSRow(NewValue, true); }

GenKeyStr TKBrowser::GetCurrentKeyStr() const {
    // Rows can be cleared after the current row was set, so its position is checked again; past
    // the last used row the key is empty.
    return FCurDSRow >= 1 && FCurDSRow <= LastDSRow() ? BSA[FCurDSRow].IKS : GenKeyStr();
}

std::int32_t TKBrowser::GetCurrentDatRef_() const {
    return FCurDSRow >= 1 && FCurDSRow <= LastDSRow() ? BSA[FCurDSRow].Ref : 0;
}

void TKBrowser::GetBrowScreenState(BrowScreenState& BST) const {
    BST.STCurDSRow = FCurDSRow;
    BST.STNrOfDSRows = FNrOfDSRows;
    BST.STLastDSRow = LastDSRow();
}

bool TKBrowser::BrowScreenStateChanged(const BrowScreenState& BST) const {
    return BST.STCurDSRow != FCurDSRow || BST.STNrOfDSRows != FNrOfDSRows || BST.STLastDSRow != LastDSRow();
}

// ---- Key range -----------------------------------------------------------------------------

bool TKBrowser::KeyInRange(const RowRec& RR) const {
    std::string K = RR.IKS;
    std::string Lo = cut50(ToStrings::KeyStr2Str(LowKey_));
    const std::string Hi = cut50(ToStrings::KeyStr2Str(HighKey_));
    // A numeric SQLite key compares as a number with number bounds (an empty bound is
    // open), so "123" as both bounds holds 123 alone.
    if (IstSQLite() && UsedDriver->SqLiteTreiber->KeyIstNr(KeyNr) && ToStrings::IstZahl(K, true)) {
        const bool loZahl = Lo.empty() || ToStrings::IstZahl(Lo, true);
        const bool hiZahl = Hi.empty() || ToStrings::IstZahl(Hi, true);
        // If either bound is not a number, the comparison falls through to text.
        if (loZahl && hiZahl) {
            const long long k = std::atoll(K.c_str());
            return (Lo.empty() || k >= std::atoll(Lo.c_str())) && (Hi.empty() || k <= std::atoll(Hi.c_str()));
        }
    }
    // A SQLite key holding a comma is compared by its part before the first comma.
    if (IstSQLite()) {
        if (auto k = K.find(','); k != std::string::npos) {
            // With Lo "12,5" and key "12,7" both are reduced to "12", so the key counts as equal
            // to the lower bound.
            if (auto l = Lo.find(','); l != std::string::npos) Lo.resize(l);
            K.resize(k);
            K = ToStrings::PadCut(K, static_cast<int>(Lo.size()), true);
        }
    }
    // Only as many characters as the bound has are compared. With "AB" as both bounds "ABC" is
    // inside and "A" lies below; an empty bound limits nothing.
    return vergleichePrefix(K, Lo) >= 0 && vergleichePrefix(K, Hi) <= 0;
}

void TKBrowser::ClampKeyToRange(GenKeyStr& Key, std::int32_t& Ref) const {
    RowRec r;
    r.IKS = Key;
    if (KeyInRange(r)) return;
    const std::string Lo = cut50(ToStrings::KeyStr2Str(LowKey_));
    // Below the range the position becomes the lower bound with Ref 0, ahead of records that have
    // a positive reference under that key.
    if (vergleichePrefix(Key, Lo) < 0) {
        Key = Lo;
        Ref = 0;
    } else {
        Key = cut50(ToStrings::KeyStr2Str(HighKey_));
        // Filling up with 0xFF places the position behind longer keys that begin with the upper
        // bound. With bound "AB" the key "ABZ" is still in range, and a bare "AB" would sort
        // before it.
        Key.resize(kGenKeyLaenge, '\xFF');
        Ref = kMaxInt;
    }
}

// ---- Key steps -------------------------------------------------------------------------------

int TKBrowser::KeyStep(TKBrowserOwner* Owner, RowRec& RR, bool vorwaerts) {
    // Rejected rows are skipped by stepping on from the key just read, which RR carries. The
    // answer is 0 for a usable row, 1 at the end or without a driver, otherwise the code from
    // CheckRowAndRelock. The range is tested only when there is a filter, so 0 alone does not
    // prove the key is in range.
    for (;;) {
        if (!UsedDriver) return 1;
        int ref = RR.Ref;
        std::string ks = RR.IKS;
        const bool ok = vorwaerts ? UsedDriver->trNextKey(static_cast<std::uint8_t>(KeyNr), ref, ks)
                                  : UsedDriver->trPrevKey(static_cast<std::uint8_t>(KeyNr), ref, ks);
        RR.Ref = ref;
        RR.IKS = cut50(std::move(ks));
        if (!ok) return 1;
        // Forward, a filter is not asked about keys outside the range.
        if (vorwaerts && Owner && Owner->HatFilter() && !KeyInRange(RR)) continue;
        bool UseIt = true;
        if (int c = CheckRowAndRelock(Owner, RR, UseIt); c != 0) return c;
        if (UseIt) return 0;
    }
}

int TKBrowser::BRNextKey(TKBrowserOwner* Owner, RowRec& RR) { return KeyStep(Owner, RR, true); }

int TKBrowser::BRPrevKey(TKBrowserOwner* Owner, RowRec& RR) { return KeyStep(Owner, RR, false); }

int TKBrowser::BRFindKeyAndRef(TKBrowserOwner* Owner, RowRec& RR, int NFSD) {
    if (!UsedDriver) return 1;
    int ref = RR.Ref;
    std::string ks = RR.IKS;
    const bool ok = UsedDriver->trFindKeyAndRef(static_cast<std::uint8_t>(KeyNr), ref, ks, NFSD);
    RR.Ref = ref;
    RR.IKS = cut50(std::move(ks));
    if (!ok) return 1;
    bool UseIt = true;
    if (int c = CheckRowAndRelock(Owner, RR, UseIt); c != 0) return c;
    if (UseIt) return 0;
    // When the found row is rejected, the sign of NFSD gives the direction to search on; with 0
    // there is no substitute row.
    if (NFSD < 0) return BRPrevKey(Owner, RR);
    if (NFSD > 0) return BRNextKey(Owner, RR);
    return 1;
}

// ---- Row storage --------------------------------------------------------------------------------

void TKBrowser::StoreRow(RowRec& RR, std::uint16_t i) {
    RowRec& z = BSA[i];
    // A row that was not built hands over just key, reference and status, so the text on the
    // screen stays. A built row with the same text as before loses its modified mark.
    if (RR.RowBuilt) {
        if (RR.Row == z.Row) RR.RowModified = false;
        z = RR;
    } else {
        z.IKS = RR.IKS;
        z.Ref = RR.Ref;
        z.Status = RR.Status;
    }
}

void TKBrowser::AppendRowAtBottom(RowRec& RR, std::uint16_t Zusaetzlich) {
    const std::uint16_t L = LastDSRow();
    // With 20 rows and 5 used, the new row goes to 6. On a full screen the rows move up, row 1
    // drops out and the new one takes row 20.
    if (L < FNrOfDSRows && Zusaetzlich == 0) {
        StoreRow(RR, static_cast<std::uint16_t>(L + 1));
        return;
    }
    for (int i = 2; i <= FNrOfDSRows; ++i) BSA[i - 1] = std::move(BSA[i]);
    // L was taken before the shift. With a nonzero Zusaetzlich and L = 5 the old last row now
    // stands at 4 and the new one takes 5.
    BSA[Zusaetzlich != 0 ? L : FNrOfDSRows] = RR;
}

void TKBrowser::PutRowAt(std::uint16_t i, const RowRec& RR) {
    if (i >= 1 && i <= FNrOfDSRows) BSA[i] = RR;
}

void TKBrowser::InsertRowAtTop(RowRec& RR) {
    const std::uint16_t F = FirstDSRow();
    if (F >= 2) {
        StoreRow(RR, static_cast<std::uint16_t>(F - 1));
        return;
    }
    // Runs from the bottom so that each row is moved before it is overwritten; the last row drops
    // out.
    for (int i = FNrOfDSRows; i >= 2; --i) BSA[i] = std::move(BSA[i - 1]);
    BSA[1] = RR;
}

// Moves the used block up to row 1: rows 4 to 9 become 1 to 6, and the keys from row 7 on are
// cleared. Gaps inside the block remain, and an empty screen is left alone.
void TKBrowser::Compact() {
    const std::uint16_t F = FirstDSRow();
    const std::uint16_t L = LastDSRow();
    if (F > 1 && L >= F) {
        for (int i = F; i <= L; ++i) BSA[i - F + 1] = std::move(BSA[i]);
        for (int i = L - F + 2; i <= FNrOfDSRows; ++i) ClearRowKey(BSA[i]);
    } else if (F == 1 && L < FNrOfDSRows) {
        for (int i = L + 1; i <= FNrOfDSRows; ++i) ClearRowKey(BSA[i]);
    }
}

// ---- Rows -------------------------------------------------------------------------------------------

int TKBrowser::BuildRow(RowRec& RR, TKBrowserOwner* Owner) {
    if (Owner) return Owner->BuildRow(RR);
    // A plain base owner stands in, so the rule for unreadable rows holds without an owner too.
    TKBrowserOwner ohne;
    return ohne.BuildRow(RR);
}

int TKBrowser::BuildBrowScreenRow(TKBrowserOwner* Owner, RowRec& RR) {
    const std::string vorher = RR.Row;
    const int r = BuildRow(RR, Owner);
    if (r == 0) {
        // The flags change only on success, although a failed build may already have replaced the
        // text.
        RR.RowModified = RR.Row != vorher;
        RR.RowBuilt = true;
    }
    return r;
}

int TKBrowser::GetRowMatchingRec(TKBrowserOwner* Owner, RowRec& RR, bool AskUser, bool ReadFull, bool& Match) {
    Match = false;
    if (IstSQLite()) UsedDriver->SqLiteTreiber->Locatestattselect = true;
    int c = BRGetRec(RR, AskUser, ReadFull);
    if (c != 0) return c;
    // Built into a copy, because RR.Row holds the old text that the fresh one is compared with.
    RowRec kopie = RR;
    c = BuildRow(kopie, Owner);
    if (c == 0) Match = kopie.Row == RR.Row;
    return c;
}

int TKBrowser::PerformFilter(TKBrowserOwner* Owner, RowRec& RR, bool& UseIt) {
    // Preset so that a row counts as accepted unless the owner's filter says otherwise.
    UseIt = true;
    return Owner ? Owner->PerformFilter(RR, UseIt) : 0;
}

int TKBrowser::PreCompletePage(TKBrowserOwner* Owner) { return Owner ? Owner->PreCompletePage() : 0; }

int TKBrowser::PostCompletePage(TKBrowserOwner* Owner) { return Owner ? Owner->PostCompletePage() : 0; }
