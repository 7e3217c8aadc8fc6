// TKBrowser: the side that talks to the storage engines: the row read with a short,
// silent lock retry, the read lock around a page operation (renewed every 64 rows so
// that other stations can write), the saved ISAM position around a completion, and the
// translation between scroll-bar positions and keys.
//
// Every step goes through the table layer's handle. For SQLite tables the locks do
// nothing, and a position is the row's place in the key order scaled to 0..Scale.
#include "browse/kbrowser.h"

#include "store/treiber.h"

#include <algorithm>
#include <cstdlib>

// ---- Row read --------------------------------------------------------------------------

int TKBrowser::BRGetRec(RowRec& RR, bool AskUser, bool ReadFull) {
    // Without a table the answer is 1, the class of a record not found, so callers treat the row
    // as unreadable and not as a fatal error.
    if (!UsedDriver) return 1;
    TLeseRegel regel;
    regel.fragen = AskUser;
    regel.versuche = RetriesOnGetRec;
    regel.pause = DelayTimeOnGetRec;
    regel.ganz = ReadFull;
    regel.teilLaenge = VarRecMaxReadLen;
    return UsedDriver->trLiesRef(RR.Ref, regel);
}

// ---- Read locks -----------------------------------------------------------------------------

int TKBrowser::BRSetReadLockUsage(bool& UseRL) {
    // The answer is in UseRL alone; the result is 0 in either case. Without a driver no read lock
    // is used.
    UseRL = UsedDriver && UsedDriver->trMitLesesperre();
    return 0;
}

int TKBrowser::BRDoReadLock() { return UsedDriver ? UsedDriver->trLesesperre() : 0; }

int TKBrowser::BRDoUnLock() { return UsedDriver ? UsedDriver->trEntsperre() : 0; }

bool TKBrowser::IsTableLocked() const { return UsedDriver && UsedDriver->trIstGesperrt(); }

bool TKBrowser::CanCallEngine() const { return TdbTreiber::trBereit(); }

// Brackets may nest. Only the outermost one takes the lock; an inner one finds the table locked
// and just counts itself in NoReadLockCount. Each successful call needs one EndReadLock. After a
// failed call EndReadLock must not follow, as nothing was locked or counted.
int TKBrowser::BeginReadLock() {
    ReadLockOpersCount = 0;
    if (!IsTableLocked()) return BRDoReadLock();
    ++NoReadLockCount;
    return 0;
}

// Undoes the innermost bracket first. With an outer and an inner bracket the count goes 0, 1, then
// back to 0 at the inner end, and only the outer end, finding 0, unlocks the table.
int TKBrowser::EndReadLock() {
    if (NoReadLockCount == 0) return BRDoUnLock();
    --NoReadLockCount;
    return 0;
}

// Asks the filter first; a result other than 0 ends the step at once and the row is not counted.
// UseIt is already set when an error of the lock renewal comes back.
int TKBrowser::CheckRowAndRelock(TKBrowserOwner* Owner, RowRec& RR, bool& UseIt) {
    RR.RowBuilt = false;
    UseIt = true;
    if (int c = PerformFilter(Owner, RR, UseIt); c != 0) return c;
    // The counter starts again at every 64th row even when no lock is in use, so the test below
    // runs once per 64 rows.
    if (++ReadLockOpersCount >= 64) {
        ReadLockOpersCount = 0;
        if (UseReadLock && IsTableLocked()) {
            // A long walk lets other stations write in between.
            int c = BRDoUnLock();
            if (c == 0) {
                // The pause has to lie between unlocking and locking; without it this station
                // could take the lock again before a waiting one gets its turn.
                TdbTreiber::trSperrpause(50);
                c = BRDoReadLock();
            }
            return c;
        }
    }
    return 0;
}

// ---- Saved position -----------------------------------------------------------------------------

int TKBrowser::BRLSaveStatus() { return UsedDriver ? UsedDriver->trSichereStand(KeyNr, SaveRecord) : 0; }

int TKBrowser::BRLRestoreStatus() { return UsedDriver ? UsedDriver->trStelleStandHer(SaveRecord) : 0; }

// ---- Positions ----------------------------------------------------------------------------------

int TKBrowser::UsedKeyCount(std::int32_t& Count) {
    // Cleared before the driver is checked, so Count holds a defined value on the early return
    // too.
    Count = 0;
    if (!UsedDriver) return 1;
    return UsedDriver->trZaehleKeys(static_cast<std::uint8_t>(KeyNr), Count);
}

// Answers 1 and leaves RelPos as it was when the key has no place. A table that is neither ISAM
// nor SQLite gets 0, also with RelPos untouched.
int TKBrowser::EngineApprRelPos(std::uint16_t& RelPos, std::uint16_t Scale, std::int32_t UserDatRef,
                                const GenKeyStr& UserKey) {
    if (istIsam()) return UsedDriver->trGeschaetztePos(KeyNr, RelPos, Scale, UserKey, UserDatRef);
    if (!IstSQLite()) return 0;
    // The row's place in the key order, scaled.
    std::int32_t n = 0;
    UsedKeyCount(n);
    const int platz = UsedDriver->trKeyPlatz(static_cast<std::uint8_t>(KeyNr), UserKey, UserDatRef);
    if (platz < 0) return 1;
    // With a single key the division by n - 1 below would be a division by zero.
    if (n < 2) {
        RelPos = 0;
        return 0;
    }
    // The place is capped at n - 1 so that the result cannot exceed Scale. The 64-bit type keeps p
    // * Scale from overflowing in large tables.
    const std::int64_t p = std::min<std::int64_t>(platz, n - 1);
    // Adding half the divisor rounds to the nearest position. With 4 keys and Scale 100, place 2
    // gives (200 + 1) / 3 = 67.
    RelPos = static_cast<std::uint16_t>((p * Scale + (n - 1) / 2) / (n - 1));
    return 0;
}

int TKBrowser::EngineApprKeyAndRef(std::uint16_t RelPos, std::uint16_t Scale, std::int32_t& UserDatRef,
                                   GenKeyStr& UserKey) {
    if (istIsam()) return UsedDriver->trGeschaetzterKey(KeyNr, RelPos, Scale, UserKey, UserDatRef);
    if (!IstSQLite()) return 0;
    std::int32_t n = 0;
    UsedKeyCount(n);
    if (n < 1) return 1;
    // The inverse of the scaling in EngineApprRelPos, also rounded: with 4 keys and Scale 100,
    // position 67 gives (201 + 50) / 100 = 2. A Scale of 0 leads to place 0 instead of a division
    // by zero.
    const std::int64_t platz = Scale == 0 ? 0 : (static_cast<std::int64_t>(RelPos) * (n - 1) + Scale / 2) / Scale;
    int ref = 0;
    std::string key;
    if (!UsedDriver->trKeyAnPlatz(static_cast<std::uint8_t>(KeyNr), static_cast<int>(std::min<std::int64_t>(platz, n - 1)),
                                  ref, key))
        return 1;
    UserDatRef = ref;
    UserKey = key.substr(0, kGenKeyLaenge);
    return 0;
}

void TKBrowser::HGetApprRelPos(std::uint16_t& RelPos, std::uint16_t Scale, const GenKeyStr& UserKey,
                               std::int32_t UserDatRef) {
    // This 0 stays the answer when a step fails or the table has fewer than two keys.
    RelPos = 0;
    const GenKeyStr key = UserKey.substr(0, kGenKeyLaenge);
    SetStatus(BeginReadLock());
    if (!StatusOK) return;
    std::int32_t N = 0;
    SetStatus(UsedKeyCount(N));
    if (StatusOK && N >= 2) {
        if (IstSQLite()) {
            // The place is exact: no margin is needed.
            SetStatus(EngineApprRelPos(RelPos, Scale, UserDatRef, key));
        } else {
            // Q is the number of scale units per key. Above 0xFFFF keys it is 0, which the
            // division would give as well because Scale has only 16 bits.
            const std::uint16_t Q = N > 0xFFFF ? 0 : static_cast<std::uint16_t>(Scale / N);
            // Yields roughly d, adjusted to a whole division of Scale: for Scale 100 and d 8, 100
            // / 8 = 12 and 100 / 12 = 8. A Scale smaller than d yields 2 and avoids dividing by
            // zero.
            auto teil = [&](std::uint16_t d) -> std::uint16_t {
                const std::uint16_t t = static_cast<std::uint16_t>(Scale / d);
                return t == 0 ? 2 : static_cast<std::uint16_t>(Scale / t);
            };
            std::uint16_t Margin;
            // The fewer keys share the scale, the wider the margin. For Scale 100, 40 keys give Q
            // 2 and margin 8, while 5 keys give Q 20 and margin 50.
            if (Q == 0) Margin = 2;
            else if (Q == 1) Margin = teil(4);
            else if (Q == 2) Margin = teil(8);
            else if (Q <= 4) Margin = teil(10);
            else if (Q <= 10) Margin = teil(25);
            else if (Q <= 20) Margin = teil(50);
            else if (Q <= 25) Margin = Scale;
            else if (Q <= 33) Margin = static_cast<std::uint16_t>(2 * Scale);
            else Margin = static_cast<std::uint16_t>(4 * Scale);
            if (Margin < 2) Margin = 2;
            // The margin has to be even so that it splits into two equal halves; 25 becomes 24. It
            // is at least 2 here, so it cannot drop to 0.
            Margin = static_cast<std::uint16_t>(Margin & ~1u);
            std::uint16_t pos = 0;
            SetStatus(EngineApprRelPos(pos, static_cast<std::uint16_t>(Scale + Margin), UserDatRef, key));
            if (StatusOK) {
                // The widened scale with half the margin cut off at both ends puts the first
                // records on 0 and the last ones on Scale.
                const std::uint16_t Half = static_cast<std::uint16_t>(Margin / 2);
                // With Scale 100 and margin 8 the engine answers on 0..108 and Half is 4: 3
                // becomes 0, 54 becomes 50, and 108 becomes 104 and is capped at 100.
                RelPos = pos <= Half ? 0 : std::min<std::uint16_t>(static_cast<std::uint16_t>(pos - Half), Scale);
            }
        }
    }
    // The lock is released after a failed step too, but the error of the step is kept and not
    // overwritten by the result of the unlock.
    const bool ok = StatusOK;
    const int e = EndReadLock();
    if (ok) SetStatus(e);
}

void TKBrowser::HGetApprKeyAndRef(TKBrowserOwner* Owner, std::uint16_t RelPos, std::uint16_t Scale,
                                  GenKeyStr& UserKey, std::int32_t& UserDatRef) {
    // A Scale of 0 also ends up here, since every RelPos is then 0 or at least Scale. On failure
    // UserKey and UserDatRef keep the caller's values.
    if (RelPos == 0 || RelPos >= Scale) {
        // The ends: the first or last row the key walk accepts.
        RowRec RR;
        int nfsd = 1;
        if (RelPos != 0) {
            RR.IKS.assign(kGenKeyLaenge, '\xFF');
            RR.Ref = kMaxInt;
            nfsd = -1;
        }
        SetStatus(BRFindKeyAndRef(Owner, RR, nfsd));
        if (StatusOK) {
            UserKey = RR.IKS;
            UserDatRef = RR.Ref;
        }
        return;
    }
    // From here on a failure answers an empty key and reference 0, unlike at the ends above.
    UserKey.clear();
    UserDatRef = 0;
    SetStatus(BeginReadLock());
    if (!StatusOK) return;
    if (IstSQLite()) {
        SetStatus(EngineApprKeyAndRef(RelPos, Scale, UserDatRef, UserKey));
        if (!StatusOK) {
            UserKey.clear();
            UserDatRef = 0;
        }
    } else {
        struct Kandidat {
            GenKeyStr key;
            std::int32_t ref = 0;
            std::uint16_t pos = 0;
            std::uint16_t rel = 0;
        };
        // Bisection over engine positions. Each tried position is turned into a key, the key is
        // measured with HGetApprRelPos, and the measured value, not the tried one, decides which
        // half goes on. Low and High start as artificial keys below and above the table's keys.
        Kandidat Low{GenKeyStr(), 0, 0, 0};
        Kandidat High{GenKeyStr(kGenKeyLaenge, '\xFF'), kMaxInt, Scale, Scale};
        std::uint16_t Pos = static_cast<std::uint16_t>(Scale / 2);
        bool gefunden = false;
        Kandidat Ergebnis;
        auto abstand = [&](const Kandidat& k) { return std::abs(static_cast<int>(k.rel) - static_cast<int>(RelPos)); };
        for (;;) {
            Kandidat p;
            p.pos = Pos;
            SetStatus(EngineApprKeyAndRef(Pos, Scale, p.ref, p.key));
            if (!StatusOK) break;
            // Opens a nested lock bracket and overwrites StatusOK, which is why the status is
            // tested again right after it.
            HGetApprRelPos(p.rel, Scale, p.key, p.ref);
            if (!StatusOK) break;
            if (p.rel == RelPos) {
                Ergebnis = p;
                gefunden = true;
                break;
            }
            if (RelPos < p.rel) High = p;
            else Low = p;
            // Both ends are the same record or measure the same, so further halving cannot come
            // closer to RelPos.
            if ((Low.key == High.key && Low.ref == High.ref) || Low.rel == High.rel) {
                Ergebnis = p;
                gefunden = true;
                break;
            }
            Pos = static_cast<std::uint16_t>((Low.pos + High.pos) / 2);
            // Between neighbours the midpoint falls on an end, as (30 + 31) / 2 = 30, and the loop
            // would repeat itself. The candidate measured closest to RelPos wins; on a tie the
            // last one tried stays.
            if (Pos == Low.pos || Pos == High.pos) {
                Ergebnis = p;
                if (abstand(Low) < abstand(Ergebnis)) Ergebnis = Low;
                if (abstand(High) < abstand(Ergebnis)) Ergebnis = High;
                gefunden = true;
                break;
            }
        }
        // If an error ended the loop, the cleared output values remain.
        if (gefunden) {
            UserKey = Ergebnis.key;
            UserDatRef = Ergebnis.ref;
        }
    }
    const bool ok = StatusOK;
    const int e = EndReadLock();
    if (ok) SetStatus(e);
}
