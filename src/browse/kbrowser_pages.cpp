// TKBrowser: building whole pages (first, last, next, previous, around the current row),
// completing their texts, growing and shrinking them and placing a record in a row.
// The H-operations record the outcome in StatusOK; after a failure the next move
// rebuilds the current page first.
#include "browse/kbrowser.h"

#include "base/strings.h"
#include "store/treiber.h"

#include <algorithm>
#include <utility>

namespace {

GenKeyStr cut50(std::string s) {
    if (s.size() > kGenKeyLaenge) s.resize(kGenKeyLaenge);
    return s;
}

} // namespace

// A return inside body leaves only the lambda, so the unlock below still runs. If the lock cannot
// be taken, body is not run at all. An error of body takes precedence over one of the unlock.
template <class F> int TKBrowser::MitLesesperre(F&& body) {
    if (!UseReadLock) return body();
    if (int c = BeginReadLock(); c != 0) return c;
    const int r = body();
    const int e = EndReadLock();
    return r != 0 ? r : e;
}

// Collects keys and references under one lock bracket; the texts follow in CompleteThisPage, which
// opens its own. The result is 1 when no row lies in the range.
int TKBrowser::BuildFirstPage(TKBrowserOwner* Owner, bool& Changed) {
    Changed = true;
    const int c = MitLesesperre([&]() -> int {
        EmptyBrowScreen(1, false);
        FCurDSRow = 1;
        RowRec RR;
        // The reference stays 0, so the search starts before the records that have exactly the
        // lower key, and 1 asks for the next entry when that pair is absent.
        RR.IKS = cut50(ToStrings::KeyStr2Str(LowKey_));
        int k = BRFindKeyAndRef(Owner, RR, 1);
        if (k != 0 || !KeyInRange(RR)) {
            EmptyBrowScreen(1, true);
            // A record found beyond the range leaves k at 0, but the page is empty all the same,
            // so the answer is turned into 1.
            return k != 0 ? k : 1;
        }
        int Row = 1;
        while (Row <= FNrOfDSRows && KeyInRange(RR) && k == 0) {
            StoreRow(RR, static_cast<std::uint16_t>(Row));
            // RR is reused for the next key; the text of the record just stored must not pass to
            // its successor.
            RR.Row.clear();
            ++Row;
            // The next key is only fetched while a row is still free, so a full page costs no
            // extra step. Reaching the end (k = 1) just ends the loop.
            if (Row <= FNrOfDSRows) {
                k = BRNextKey(Owner, RR);
                if (k > 1) return k;
            }
        }
        // Row is now the first row without a record: with 3 records on a page of 20 it is 4, and
        // the rows from 4 on are emptied.
        EmptyBrowScreen(static_cast<std::uint16_t>(Row), true);
        return 0;
    });
    if (c != 0) return c;
    return CompleteThisPage(Owner, Changed, 1, FNrOfDSRows);
}

int TKBrowser::BuildLastPage(TKBrowserOwner* Owner, bool& Changed) {
    Changed = true;
    const int c = MitLesesperre([&]() -> int {
        // Has to be read before the rows are emptied below, as it depends on their contents.
        std::uint16_t Target = LastDSRow();
        if (Target == 0) Target = 1;
        EmptyBrowScreen(1, false);
        RowRec RR;
        RR.IKS = cut50(ToStrings::KeyStr2Str(HighKey_));
        // Padding with the highest character and the largest reference places the search behind
        // every key that begins with the upper key text; -1 then steps back to the last of them.
        RR.IKS.resize(kGenKeyLaenge, '\xFF');
        RR.Ref = kMaxInt;
        int k = BRFindKeyAndRef(Owner, RR, -1);
        if (k != 0 || !KeyInRange(RR)) {
            EmptyBrowScreen(1, true);
            SetCurDSRow(1);
            return k != 0 ? k : 1;
        }
        StoreRow(RR, Target);
        // The last record already has its row, so at most one row less than the page holds is
        // fetched from before it, each inserted at the top.
        int Count = FNrOfDSRows - 1;
        while (Count > 0) {
            RR.Row.clear();
            k = BRPrevKey(Owner, RR);
            if (k > 1) return k;
            --Count;
            if (k != 0 || !KeyInRange(RR)) break;
            InsertRowAtTop(RR);
        }
        Compact();
        SetCurDSRow(LastDSRow());
        return 0;
    });
    if (c != 0) return c;
    return CompleteThisPage(Owner, Changed, 1, FNrOfDSRows);
}

// Continues after the last used row: up to Nr rows are appended at the bottom, then up to
// Zusaetzlich more are put below them. Moved counts both kinds. An empty page answers 1; reaching
// the end of the range is no error and only makes Moved smaller.
int TKBrowser::BuildNextPage(TKBrowserOwner* Owner, std::uint16_t Nr, std::uint16_t& Moved, bool CompletePage,
                             std::uint16_t ModifyCurDSRow, bool& Changed, std::uint16_t Zusaetzlich) {
    Changed = false;
    Moved = 0;
    if (!UsedDriver) return 1;
    Changed = true;
    const int c = MitLesesperre([&]() -> int {
        const std::uint16_t L = LastDSRow();
        if (L == 0) return 1;
        RowRec RR = BSA[L];
        RR.Row.clear();
        RR.Status = 0;
        // A result of 1, the record of the last row being gone, is accepted: the step that follows
        // goes on from where the search left off.
        int k = BRFindKeyAndRef(Owner, RR, 0);
        if (k >= 2) return k;
        k = BRNextKey(Owner, RR);
        if (k >= 2) return k;
        int I = 1;
        while (I <= Nr && KeyInRange(RR) && k == 0) {
            AppendRowAtBottom(RR, Zusaetzlich);
            RR.Row.clear();
            ++I;
            // The limit includes Zusaetzlich because the second loop expects its first row to be
            // in RR already.
            if (I <= Nr + Zusaetzlich) {
                k = BRNextKey(Owner, RR);
                if (k > 1) return k;
            }
        }
        const std::uint16_t D = LastDSRow();
        int J = 1;
        while (J <= Zusaetzlich && KeyInRange(RR) && k == 0) {
            PutRowAt(static_cast<std::uint16_t>(D + J), RR);
            RR.Row.clear();
            ++J;
            if (J <= Zusaetzlich) {
                k = BRNextKey(Owner, RR);
                if (k > 1) return k;
            }
        }
        Moved = static_cast<std::uint16_t>(I + J - 2);
        // 0 leaves the current row alone. Otherwise a move that found nothing goes to the last
        // row, and a value above 1 goes to the first new row: with last row 20 and 5 moved, row
        // 16.
        if (ModifyCurDSRow != 0) {
            if (Moved == 0)
                SetCurDSRow(LastDSRow());
            else if (ModifyCurDSRow > 1)
                SetCurDSRow(static_cast<std::uint16_t>(LastDSRow() - Moved + 1));
        }
        for (int i = LastDSRow() + 1; i <= AllocNrOfDSRows; ++i) EmptyRowCompletely(BSA[i]);
        return 0;
    });
    if (c != 0 || !CompletePage) return c;
    const int L = LastDSRow();
    // Only the rows that came in need a text. With last row 20 and 5 moved, completion starts at
    // 16; if more moved than there are rows, it starts at 1.
    const int Start = Moved < L + 1 ? L + 1 - Moved : 1;
    return CompleteThisPage(Owner, Changed, static_cast<std::uint16_t>(Start), FNrOfDSRows);
}

// Mirror of BuildNextPage: goes back from the first used row and inserts at the top. The start of
// the range is no error, it only makes Moved smaller.
int TKBrowser::BuildPrevPage(TKBrowserOwner* Owner, std::uint16_t Nr, std::uint16_t& Moved, bool CompletePage,
                             std::uint16_t ModifyCurDSRow, bool& Changed) {
    Changed = true;
    Moved = 0;
    const int c = MitLesesperre([&]() -> int {
        const std::uint16_t F = FirstDSRow();
        if (F > FNrOfDSRows) return 1;
        RowRec RR = BSA[F];
        RR.Row.clear();
        RR.Status = 0;
        int k = BRFindKeyAndRef(Owner, RR, -1);
        // Steps back only if the search hit the very record of the first row. If that is gone, the
        // search already stands on its predecessor, and another step would skip a record.
        if (k == 0 && RR.Ref == BSA[F].Ref && RR.IKS == BSA[F].IKS) k = BRPrevKey(Owner, RR);
        if (k >= 2) return k;
        int I = 1;
        while (I <= Nr && KeyInRange(RR) && k == 0) {
            InsertRowAtTop(RR);
            RR.Row.clear();
            ++I;
            if (I <= Nr) {
                k = BRPrevKey(Owner, RR);
                if (k > 1) return k;
            }
        }
        Moved = static_cast<std::uint16_t>(I - 1);
        if (ModifyCurDSRow != 0) {
            // Without new rows the current row becomes 1. Otherwise a value above 1 selects row
            // Moved, the new row next to the old first one.
            if (Moved == 0)
                SetCurDSRow(1);
            else if (ModifyCurDSRow > 1)
                SetCurDSRow(Moved);
        }
        return 0;
    });
    if (c != 0 || !CompletePage) return c;
    return CompleteThisPage(Owner, Changed, 1, Moved);
}

// Rebuilds the page around the record of the current row: find it or a neighbour, fill below, fill
// above, then close gaps. The inner page calls run without completion, so the texts are built
// once, at the end. The answer is 1 when the range holds no row.
int TKBrowser::BuildThisPage(TKBrowserOwner* Owner, bool& Changed) {
    Changed = true;
    FCurDSRow = ClampDSRow(FCurDSRow, false);
    // Kept to detect further down that the rows above could not all be filled and the current row
    // has moved up.
    const std::uint16_t Gemerkt = FCurDSRow;
    // This copy is the only anchor of the rebuild and must be taken before the screen is emptied.
    RowRec RR = BSA[FCurDSRow];
    EmptyBrowScreen(1, false);
    RR.Status = 0;
    int k = BRFindKeyAndRef(Owner, RR, 0);
    if (k >= 2) return k;
    // A record found outside the range counts as gone.
    if (k == 0 && !KeyInRange(RR)) k = 1;
    if (k == 1) {
        // The record is gone or no longer wanted: its successor, else its predecessor.
        k = BRNextKey(Owner, RR);
        if (k >= 2) return k;
        if (!(k == 0 && KeyInRange(RR))) {
            k = BRPrevKey(Owner, RR);
            if (k >= 2) return k;
            if (!(k == 0 && KeyInRange(RR))) {
                EmptyBrowScreen(1, true);
                SetCurDSRow(1);
                return 1;
            }
        }
    }
    BSA[FCurDSRow] = RR;
    bool chg = false;
    std::uint16_t unten = 0;
    // Rows below the current one. If fewer than these are found, the range ends on this page and
    // Short is set.
    const std::uint16_t frei = static_cast<std::uint16_t>(FNrOfDSRows - FCurDSRow);
    k = BuildNextPage(Owner, frei, unten, false, 0, chg, 0);
    if (k >= 2) return k;
    const bool Short = unten != frei;
    if (FCurDSRow != 1 || Short) {
        std::uint16_t oben = 0;
        // Asks for everything not yet filled, so rows missing below are made up above. On a page
        // of 10 with current row 6 and only 2 of 4 rows found below, 7 are requested; if all come,
        // the current row becomes 8.
        k = BuildPrevPage(Owner, static_cast<std::uint16_t>(FNrOfDSRows - unten - 1), oben, false, 0, chg);
        if (k > 1) return k;
        FCurDSRow = static_cast<std::uint16_t>(oben + 1);
    }
    // The rows below were full but the range began too early above, leaving free rows at the top.
    // As many are now appended at the bottom to fill the page.
    if (!Short && FCurDSRow != Gemerkt) {
        std::uint16_t m = 0;
        k = BuildNextPage(Owner, static_cast<std::uint16_t>(FirstDSRow() - 1), m, false, 0, chg, 0);
        if (k > 1) return k;
    }
    Compact();
    return CompleteThisPage(Owner, Changed, 1, FNrOfDSRows);
}

// Reads and builds the texts for StartDSRow to EndDSRow, both limited to the allocated rows; an
// end before the start builds nothing. Changed tells whether a text in that span differs from
// before. A failing PreCompletePage stops it before anything is touched.
int TKBrowser::CompleteThisPage(TKBrowserOwner* Owner, bool& Changed, std::uint16_t StartDSRow,
                                std::uint16_t EndDSRow) {
    if (int c = PreCompletePage(Owner); c != 0) return c;
    if (SaveStatus) BRLSaveStatus();
    const bool sqlite = IstSQLite();
    const int Start = std::min<int>(std::max<int>(StartDSRow, 1), AllocNrOfDSRows);
    const int Ende = std::min<int>(EndDSRow, AllocNrOfDSRows);
    const int r = MitLesesperre([&]() -> int {
        Changed = false;
        for (int i = Start; i <= Ende; ++i) {
            RowRec& z = BSA[i];
            // A free row may still carry the text of an earlier record; removing it counts as a
            // change.
            if (z.Ref <= 0) {
                if (!z.Row.empty()) {
                    EmptyRowCompletely(z);
                    Changed = true;
                }
                continue;
            }
            // A row whose text was already built during the page operation is not read again; only
            // its change is taken over.
            if (!z.RowBuilt) {
                if (z.Status > -10) {
                    if (sqlite) UsedDriver->SqLiteTreiber->Locatestattselect = true;
                    const int g = BRGetRec(z, false, false);
                    // Classes 1 and 2 concern this row alone: it gets Status -1 and thus the
                    // unreadable text, and the page goes on. Only a fatal class ends the
                    // completion.
                    if (g > 2) return g;
                    // A row read again after a failure shows its record again.
                    z.Status = g == 0 ? 0 : -1;
                }
                if (sqlite) UsedDriver->SqLiteTreiber->Locatestattselect = true;
                if (int b = BuildBrowScreenRow(Owner, z); b != 0) return b;
            }
            // Cleared once used, so that the next completion reads and builds the row anew.
            z.RowBuilt = false;
            Changed = Changed || z.RowModified;
        }
        for (int i = 1; i <= AllocNrOfDSRows; ++i) BSA[i].RowModified = false;
        return 0;
    });
    // The position is put back after a failure as well, before the result is looked at.
    if (SaveStatus) BRLRestoreStatus();
    if (r != 0) {
        PostCompletePage(Owner);
        return r;
    }
    return 0;
}

// Fills the added rows from below first and takes what is missing from above. Growing from 10 to
// 15 full rows with 2 records left below asks for 3 above; the current row then moves down by the
// number found and keeps its record. A size beyond the allocation is ignored with result 0.
int TKBrowser::ExpandPage(TKBrowserOwner* Owner, std::uint16_t NewNrOfDSRows) {
    if (NewNrOfDSRows > AllocNrOfDSRows) return 0;
    SetNrOfDSRows(NewNrOfDSRows);
    const std::uint16_t Nr = static_cast<std::uint16_t>(FNrOfDSRows - LastDSRow());
    bool chg = false;
    std::uint16_t moved = 0;
    int c = BuildNextPage(Owner, Nr, moved, true, 0, chg, 0);
    if (c != 0 || moved >= Nr) return c;
    std::uint16_t oben = 0;
    c = BuildPrevPage(Owner, static_cast<std::uint16_t>(Nr - moved), oben, true, 0, chg);
    if (c == 0) FCurDSRow = static_cast<std::uint16_t>(FCurDSRow + oben);
    return c;
}

// Keeps the current record on the page by moving the rows up when it would fall off. Going from 20
// to 10 rows with current row 15, the shift is 5: rows 6..15 become 1..10 and the current row is
// 10. A size of 0 is ignored.
int TKBrowser::ShrinkPage(std::uint16_t NewNrOfDSRows) {
    if (NewNrOfDSRows == 0) return 0;
    const std::uint16_t shift = NewNrOfDSRows < FCurDSRow ? static_cast<std::uint16_t>(FCurDSRow - NewNrOfDSRows) : 0;
    SetNrOfDSRows(NewNrOfDSRows);
    if (shift > 0) {
        FCurDSRow = static_cast<std::uint16_t>(FCurDSRow - shift);
        // Ascending swaps push the rows that leave the page behind its new end, where the next
        // loop empties them.
        for (int i = 1; i <= FNrOfDSRows && i + shift <= kBrowScreenRows; ++i) std::swap(BSA[i], BSA[i + shift]);
    }
    for (int i = FNrOfDSRows + 1; i <= AllocNrOfDSRows; ++i) EmptyRowCompletely(BSA[i]);
    return 0;
}

int TKBrowser::NewPage(TKBrowserOwner* Owner, std::uint16_t NewKeyNr, const GenKeyStr& NewKeyStr, std::int32_t NewRef,
                       std::uint16_t NewCurDSRow, std::uint16_t NewNrOfDSRows, bool& Changed) {
    Changed = false;
    if (NewNrOfDSRows > AllocNrOfDSRows) return 1;
    SetNrOfDSRows(NewNrOfDSRows);
    FCurDSRow = ClampDSRow(NewCurDSRow, false);
    KeyNr = NewKeyNr;
    GenKeyStr k = cut50(NewKeyStr);
    std::int32_t r = NewRef;
    // A key outside the range would be treated as gone by BuildThisPage, so it is moved into the
    // range first.
    ClampKeyToRange(k, r);
    // The current row serves as input: BuildThisPage takes the key and reference it is to look for
    // from there.
    BSA[FCurDSRow].IKS = k;
    BSA[FCurDSRow].Ref = r;
    return BuildThisPage(Owner, Changed);
}

// ---- H-operations --------------------------------------------------------------------------------

void TKBrowser::SetStatus(int EClass) {
    OtherAction = false;
    StatusOK = EClass == 0;
    if (EClass != 0) ShowErrorOccured(EClass);
}

void TKBrowser::HBuildFirstPage(TKBrowserOwner* Owner, bool& Changed) { SetStatus(BuildFirstPage(Owner, Changed)); }

void TKBrowser::HBuildLastPage(TKBrowserOwner* Owner, bool& Changed) { SetStatus(BuildLastPage(Owner, Changed)); }

void TKBrowser::HBuildThisPage(TKBrowserOwner* Owner, bool& Changed) {
    Changed = true;
    // After a failure the current row may hold no record to rebuild around; then the first page is
    // built instead.
    if (!StatusOK && (FCurDSRow == 0 || FCurDSRow > LastDSRow()))
        HBuildFirstPage(Owner, Changed);
    else
        SetStatus(BuildThisPage(Owner, Changed));
}

// After an earlier failure the page is rebuilt before the move. If the rebuild fails too, there is
// no move and Moved stays 0. OtherAction tells the caller that more than the move took place.
void TKBrowser::HBuildNextPage(TKBrowserOwner* Owner, std::uint16_t Nr, std::uint16_t& Moved, bool CompletePage,
                               std::uint16_t ModifyCurDSRow, bool& Changed, std::uint16_t Zusaetzlich) {
    Moved = 0;
    bool neu = false;
    if (!StatusOK) {
        HBuildThisPage(Owner, Changed);
        neu = true;
    }
    if (StatusOK) SetStatus(BuildNextPage(Owner, Nr, Moved, CompletePage, ModifyCurDSRow, Changed, Zusaetzlich));
    OtherAction = neu;
}

void TKBrowser::HBuildPrevPage(TKBrowserOwner* Owner, std::uint16_t Nr, std::uint16_t& Moved, bool CompletePage,
                               std::uint16_t ModifyCurDSRow, bool& Changed) {
    Moved = 0;
    bool neu = false;
    if (!StatusOK) {
        HBuildThisPage(Owner, Changed);
        neu = true;
    }
    if (StatusOK) SetStatus(BuildPrevPage(Owner, Nr, Moved, CompletePage, ModifyCurDSRow, Changed));
    OtherAction = neu;
}

void TKBrowser::HExpandPage(TKBrowserOwner* Owner, std::uint16_t NewNrOfDSRows) {
    if (StatusOK) {
        SetStatus(ExpandPage(Owner, NewNrOfDSRows));
    } else if (NewNrOfDSRows <= AllocNrOfDSRows) {
        SetNrOfDSRows(NewNrOfDSRows);
        bool chg = false;
        HBuildThisPage(Owner, chg);
    }
}

void TKBrowser::HShrinkPage(TKBrowserOwner* Owner, std::uint16_t NewNrOfDSRows) {
    if (StatusOK) {
        SetStatus(ShrinkPage(NewNrOfDSRows));
    } else if (NewNrOfDSRows != 0) {
        SetNrOfDSRows(NewNrOfDSRows);
        bool chg = false;
        HBuildThisPage(Owner, chg);
    }
}

// Needs no rebuild after an earlier failure, because the page is placed anew from the given key
// and reference.
void TKBrowser::HBuildNewPage(TKBrowserOwner* Owner, std::uint16_t NewKeyNr, const GenKeyStr& NewKeyStr,
                              std::int32_t NewRef, std::uint16_t NewCurDSRow, std::uint16_t NewNrOfDSRows) {
    bool chg = false;
    SetStatus(NewPage(Owner, NewKeyNr, NewKeyStr, NewRef, NewCurDSRow, NewNrOfDSRows, chg));
}
