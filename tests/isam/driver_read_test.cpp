// Key and record reads of the driver: reads by key and the step to the next or previous
// record (re-positioned from the current record when another index was read last),
// key-only operations, key counts with the read lock given back now and then, reads in
// record-number order and saved positions found again after their record went.
#include "driver_fixture.h"

using namespace drivertest;

namespace {

// Runs the driver's read, key and position primitives and checks which record is current
// afterwards. The op helper puts a primitive into an operation and turns both ways of ending, a
// normal return and EDBError, into one class number. Most tests start from the small table of
// fourRecords and look at the current record through current(), which reads WorkRefNr and
// WorkBuffer. The current record, the engine's position in each index and the error state carry
// over from one call to the next, so the steps within a test depend on their order.
class DriverRead : public DriverTest {
protected:
    // One operation around a primitive; answers the class.
    // A fatal class ends the operation with EDBError.
    template <class Prim>
    int op(Drv& d, Prim prim) {
        try {
            d.RunOperation(0x4008, true, prim);
        } catch (const EDBError& e) {
            EXPECT_EQ(e.ErrorClass, IFDMaxErrorClass);
            EXPECT_GT(e.ErrorClass, 2);
        }
        // The class is still set after a raise, so a test can expect 5 in the same way as 0 or 1.
        return IFDMaxErrorClass;
    }
    // Deletes record nr with its two keys.
    void erase(Drv& d, std::int32_t nr) {
        d.RunOperation(0x400E, false, [&] {
            bool fb = false;
            std::int32_t rec = 0;
            d.LockFBAndRec(true, fb, 0, rec);
            // The record is read first because the delete calls name no record and work on the
            // current one. The chain stops at the first failure, and the locks are given back
            // below either way.
            if (d.hbiGetRec(nr) != 0 || d.hbiDeleteKey(1) != 0 || d.hbiDeleteKey(2) != 0 || d.hbiDeleteRec() != 0)
                d.PushErrorSelfM1IE00(99);
            d.DepUnLockFBAndRec(fb, rec);
        });
        // A failed ASSERT leaves only this helper, which is why callers wrap it in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_EQ(IFDMaxErrorClass, 0) << IFDDebug().GetFirstError();
    }
    static std::string current(const Drv& d) { return d.WorkRefNr > 0 ? field(d.WorkBuffer, 4, 10) : "-"; }
    static ErrorEntry top() {
        ErrorEntry e;
        IFDDebug().GetErrorEntry(1, e);
        return e;
    }
    // Records 1 to 4: A/q, B/p, C/r, D/p (key 1 unique, key 2 with repeats).
    Drv& fourRecords(const std::string& name = "T") {
        Drv& d = driver(name);
        create(d);
        // By key 1 the order is A, B, C, D; by key 2 it is B, D, A, C, with the p of record 2
        // before that of record 4.
        EXPECT_EQ(add(d, "A", "q"), 1);
        EXPECT_EQ(add(d, "B", "p"), 2);
        EXPECT_EQ(add(d, "C", "r"), 3);
        EXPECT_EQ(add(d, "D", "p"), 4);
        return d;
    }
};

struct ReadStep {
    const char* what;
    std::function<void(Drv&)> prim;
    int cls;
    const char* after; // key 1 of the current record afterwards
};

// The rows form one chain: each starts from the record and index the row before left, so moving or
// removing one changes what the later ones should find. A failed row expects the record of the row
// before it.
TEST_F(DriverRead, ReadsByKeyMakeTheRecordFoundCurrentAndFailuresLeaveIt) {
    Drv& d = fourRecords();
    // Shared by the rows and passed to primitives that may change the text, so each row sets the
    // key again before using it.
    IFDKeyStr k;
    std::int32_t ref = 0;
    const ReadStep steps[] = {
        {"first by key 1", [](Drv& x) { x.FirstRecPrim(1); }, 0, "A"},
        {"next by key 1", [](Drv& x) { x.NextPrim(1); }, 0, "B"},
        {"find p by key 2: the first of two", [&](Drv& x) { k = "p"; x.FindPrim(2, k); }, 0, "B"},
        {"find C by key 1", [&](Drv& x) { k = "C"; x.FindPrim(1, k); }, 0, "C"},
        {"read by key 2 (q)", [&](Drv& x) { k = "q"; x.FindPrim(2, k); }, 0, "A"},
        // Key 1's engine position stands on C, but key 2 was read last: the step starts
        // from the current record A, not from the position of key 1.
        {"next by key 1 after a read by key 2", [](Drv& x) { x.NextPrim(1); }, 0, "B"},
        {"next by key 2 from B/p: D/p", [](Drv& x) { x.NextPrim(2); }, 0, "D"},
        {"next by key 2 from D/p: A/q", [](Drv& x) { x.NextPrim(2); }, 0, "A"},
        {"last by key 1", [](Drv& x) { x.LastRecPrim(1); }, 0, "D"},
        {"previous by key 1", [](Drv& x) { x.PrevPrim(1); }, 0, "C"},
        {"next by key 1 again", [](Drv& x) { x.NextPrim(1); }, 0, "D"},
        {"next after the last: end, D stays", [](Drv& x) { x.NextPrim(1); }, 1, "D"},
        {"find C again", [&](Drv& x) { k = "C"; x.FindPrim(1, k); }, 0, "C"},
        {"search BB: the next key", [&](Drv& x) { k = "BB"; x.SearchPrim(1, k); }, 0, "C"},
        {"find BB: nothing, C stays", [&](Drv& x) { k = "BB"; x.FindPrim(1, k); }, 1, "C"},
        {"search past the last key", [&](Drv& x) { k = "Z"; x.SearchPrim(1, k); }, 1, "C"},
        {"next different key after p", [&](Drv& x) { k = "p"; x.NextDiffPrim(2, k); }, 0, "A"},
        {"key p with record 4", [&](Drv& x) { ref = 4; k = "p"; x.FindKeyAndRefRecPrim(2, ref, k, 0); }, 0, "D"},
        {"the first key of 2: B/p", [](Drv& x) { x.FirstRecPrim(2); }, 0, "B"},
        {"previous by key 2 from the first: begin", [](Drv& x) { x.PrevPrim(2); }, 1, "B"},
        {"a key over 50 characters is cut", [&](Drv& x) { k = std::string(60, 'A'); x.FindPrim(1, k); }, 1, "B"},
    };
    for (const auto& s : steps) {
        EXPECT_EQ(op(d, [&] { s.prim(d); }), s.cls) << s.what << " " << IFDDebug().GetFirstError();
        EXPECT_EQ(current(d), s.after) << s.what;
        // The saved number follows the current one after failures too; the two buffers are
        // compared only after a success.
        EXPECT_EQ(d.SaveRefNr, d.WorkRefNr) << s.what;
        if (s.cls == 0) {
            EXPECT_EQ(std::memcmp(d.WorkBuffer, d.SaveBuffer, kLen), 0) << s.what;
        }
    }
    // The cut is made in the caller's own string: the last row passed 60 characters and gets 50
    // back.
    EXPECT_EQ(k.size(), 50u);
}

TEST_F(DriverRead, StepsWithoutACurrentRecordAreRefused) {
    Drv& d = fourRecords();
    // Deleting the current record leaves none.
    ASSERT_NO_FATAL_FAILURE(erase(d, 4));
    // A step without a starting record is not an end of data (class 1) but a fatal class 5, which
    // op catches. Steps by key and by record number report different errors.
    EXPECT_EQ(op(d, [&] { d.NextPrim(1); }), 5);
    EXPECT_EQ(top().Error, 28715);
    EXPECT_EQ(top().SubNr, 1);
    EXPECT_EQ(op(d, [&] { d.GetNextSequRecPrim(); }), 5);
    EXPECT_EQ(top().Error, 28742);
    EXPECT_EQ(current(d), "-");
}

TEST_F(DriverRead, AStepAfterAKeyOnlyMoveGoesOnFromTheEnginesPosition) {
    Drv& d = fourRecords();
    ASSERT_EQ(op(d, [&] { d.FirstRecPrim(1); }), 0);
    std::int32_t ref = 0;
    IFDKeyStr k;
    ASSERT_EQ(op(d, [&] { d.NextKeyPrim(1, ref, k); }), 0);
    EXPECT_EQ(k, "B");
    EXPECT_EQ(ref, 2);
    EXPECT_EQ(current(d), "A") << "a key-only move leaves the current record";
    // From the current record A the step would give B. It gives C because key 1 was also the last
    // index used, so the engine's position on B counts and nothing is re-positioned.
    ASSERT_EQ(op(d, [&] { d.NextPrim(1); }), 0);
    EXPECT_EQ(current(d), "C");
}

TEST_F(DriverRead, KeyOnlyChanges) {
    Drv& d = fourRecords();
    IFDKeyStr oldKey = "B", newKey = "BX", same = "C", missing = "NONE";
    // Unchanged text: nothing is done.
    EXPECT_EQ(op(d, [&] { d.ChangeKeyPrim(1, 3, same, same); }), 0);
    // Only the index entry of record 2 changes, from B to BX, so the number of keys stays 4.
    EXPECT_EQ(op(d, [&] { d.ChangeKeyPrim(1, 2, oldKey, newKey); }), 0);
    IFDKeyStr probe = "BX";
    EXPECT_TRUE(d.KeyExistsPrim(1, 2, probe));
    probe = "B";
    EXPECT_FALSE(d.KeyExistsPrim(1, 2, probe));
    EXPECT_EQ(d.UsedKeysPrim(1), 4);
    // A key that is not in the index: noted, no failure, nothing changed.
    IFDDebug().PosErrorDelKey = false;
    EXPECT_EQ(op(d, [&] { d.DeleteKeyPrim(1, 2, missing); }), 0);
    EXPECT_TRUE(IFDDebug().PosErrorDelKey);
    EXPECT_EQ(d.UsedKeysPrim(1), 4);
    // A key beginning with the text; none: class 1.
    probe = "B";
    bool found = false;
    // The index now holds A, BX, C and D: the text B finds BX, while X begins none of them.
    EXPECT_EQ(op(d, [&] { found = d.SubKeyExistsPrim(1, probe); }), 0);
    EXPECT_TRUE(found);
    probe = "X";
    EXPECT_EQ(op(d, [&] { found = d.SubKeyExistsPrim(1, probe); }), 1);
    EXPECT_FALSE(found);
}

struct CountCase {
    const char* low;
    const char* high;
    std::int32_t max;
    std::int32_t expected;
};

// Both bounds belong to the range. With K00 to K44 present, K40 to ZZ gives the 5 keys K40 to K44,
// and K055 to K07 gives 2, K06 and K07, since a bound need not exist as a key. A low bound above
// the high one answers -1, which keeps it apart from an empty range with 0.
TEST_F(DriverRead, KeysAreCountedInARangeUpToAMaximum) {
    Drv& d = driver("T");
    create(d);
    char k[8];
    for (int i = 0; i < 45; ++i) {
        std::snprintf(k, sizeof k, "K%02d", i);
        ASSERT_EQ(add(d, k, "x"), i + 1);
    }
    const CountCase cases[] = {
        {"K00", "K39", 100, 40}, {"K10", "K19", 100, 10}, {"K10", "K19", 4, 4}, {"K10", "K19", 0, 0},
        {"K40", "ZZ", 100, 5},   {"A", "K00", 100, 1},    {"L", "ZZ", 100, 0},  {"K05", "K04", 100, -1},
        {"K055", "K07", 100, 2},
    };
    for (const auto& c : cases) {
        // No case expects -2, so a count that never ran would show.
        std::int32_t n = -2;
        EXPECT_EQ(op(d, [&] { n = d.CountKeysPrim(1, c.low, c.high, c.max); }), 0) << c.low << ".." << c.high;
        EXPECT_EQ(n, c.expected) << c.low << ".." << c.high << " max " << c.max;
    }
    EXPECT_TRUE(waits.empty()) << "no read lock outside network mode";
}

TEST_F(DriverRead, ALongCountUnderTheReadLockGivesItBackEverySixteenKeys) {
    // The shell is restarted in another lock mode before the driver is made, because SetUp started
    // it with mode 0.
    startShell(2, 16);
    Drv& d = driver("T", true);
    create(d);
    char k[8];
    for (int i = 0; i < 41; ++i) {
        std::snprintf(k, sizeof k, "K%02d", i);
        ASSERT_EQ(add(d, k, "x"), i + 1);
    }
    waits.clear();
    std::int32_t n = 0;
    // 40 of the 41 keys lie in the range, so the lock is given back after 16 and after 32; 48 is
    // never reached.
    EXPECT_EQ(op(d, [&] { n = d.CountKeysPrim(1, "K00", "K39", 1000); }), 0);
    EXPECT_EQ(n, 40);
    ASSERT_EQ(waits.size(), 2u) << "after 16 and 32 keys";
    for (int w : waits) {
        EXPECT_GE(w, 1);
        EXPECT_LE(w, 30);
    }
    EXPECT_FALSE(d.IsReadLocked());
    // Under the caller's own write lock it is kept.
    waits.clear();
    // The count may give back only a lock it took itself. Letting go of the caller's write lock
    // halfway would let another station write in the middle of the caller's operation.
    d.RunOperation(0x4008, false, [&] {
        bool fb = false;
        std::int32_t rec = 0;
        d.LockFBAndRec(true, fb, 0, rec);
        n = d.CountKeysPrim(1, "K00", "K39", 1000);
        d.DepUnLockFBAndRec(fb, rec);
    });
    EXPECT_EQ(n, 40);
    EXPECT_TRUE(waits.empty());
}

// The sign of nfsd sets the direction, with 0 for the start record alone; other allows the
// opposite direction when the first finds nothing.
struct SequCase {
    const char* what;
    std::int32_t start;
    std::int32_t nfsd;
    bool other;
    std::int32_t found; // 0: nothing (12357)
};

TEST_F(DriverRead, ReadsInRecordNumberOrderSkipDeletedRecords) {
    Drv& d = fourRecords();
    ASSERT_NO_FATAL_FAILURE(erase(d, 2));
    // Records 1, 3 and 4 are valid; the file is 5 records long with its header record.
    EXPECT_EQ(d.FileLenPrim(), 5);
    EXPECT_EQ(op(d, [&] { d.GetFirstSequRecPrim(); }), 0);
    EXPECT_EQ(d.WorkRefNr, 1);
    EXPECT_EQ(op(d, [&] { d.GetNextSequRecPrim(); }), 0);
    EXPECT_EQ(d.WorkRefNr, 3);
    EXPECT_EQ(op(d, [&] { d.GetPrevSequRecPrim(); }), 0);
    EXPECT_EQ(d.WorkRefNr, 1);
    EXPECT_EQ(op(d, [&] { d.GetPrevSequRecPrim(); }), 1);
    EXPECT_EQ(top().Error, 12357);
    EXPECT_EQ(d.WorkRefNr, 1);
    EXPECT_EQ(op(d, [&] { d.GetLastSequRecPrim(); }), 0);
    EXPECT_EQ(current(d), "D");
    EXPECT_EQ(op(d, [&] { d.GetNextSequRecPrim(); }), 1);
    EXPECT_EQ(d.WorkRefNr, 4);

    // The start record itself counts when it is valid, so forward from 4 finds 4. Start 9 lies
    // past the end, where backward comes to 4 and forward finds nothing unless other is set.
    // Record 0 is the header and is refused even then.
    const SequCase cases[] = {
        {"record 2 itself", 2, 0, false, 0},
        {"record 3 itself", 3, 0, false, 3},
        {"forward from 2", 2, 1, false, 3},
        {"backward from 2", 2, -1, false, 1},
        {"forward from the last record", 4, 1, false, 4},
        {"forward beyond the end", 9, 1, false, 0},
        {"forward beyond the end, then backward", 9, 1, true, 4},
        {"backward beyond the end", 9, -1, false, 4},
        {"record 0", 0, 1, true, 0},
    };
    for (const auto& c : cases) {
        // The primitive is called here without an operation around it, so the error state of the
        // row before has to be cleared by hand.
        IFDDebug().InitErrorEnv();
        IFDMaxErrorClass = 0;
        std::int32_t ref = c.start;
        const bool ok = d.FindSequRecStartPrim(ref, c.nfsd, c.other);
        EXPECT_EQ(ok, c.found != 0) << c.what;
        if (ok) {
            EXPECT_EQ(ref, c.found) << c.what;
        } else {
            EXPECT_EQ(top().Error, 12357) << c.what;
        }
    }
    // Record 2 is deleted, so the search goes back to record 1, which holds A.
    EXPECT_EQ(op(d, [&] { d.GetSequRecPrim(2, -1); }), 0);
    EXPECT_EQ(current(d), "A");
}

struct RestoreCase {
    const char* what;
    std::uint16_t keyNr;
    std::int32_t savedAt; // the record saved, deleted afterwards when 3 or 1
    IFDStatusRestoreOption option;
    const char* after;    // "" when not found again (12351 or 12357)
};

// Once record 3 is gone, key 1 holds A, B and D, so the saved C leads back to B or forward to D.
// Once record 1 is gone nothing lies before A, so backward alone fails, while the preferring
// option turns round and finds B.
TEST_F(DriverRead, ASavedPositionIsFoundAgainAfterItsRecordWent) {
    using O = IFDStatusRestoreOption;
    const RestoreCase cases[] = {
        {"by key, exact only", 1, 3, O::ISNoAlternativ, ""},
        {"by key, backward only", 1, 3, O::ISOnlyBackward, "B"},
        {"by key, forward only", 1, 3, O::ISOnlyForward, "D"},
        {"by key, backward only from the first", 1, 1, O::ISOnlyBackward, ""},
        {"by key, backward first, then forward", 1, 1, O::ISPreferBackward, "B"},
        {"by record number, forward", 0, 3, O::ISOnlyForward, "D"},
        {"by record number, backward", 0, 3, O::ISOnlyBackward, "B"},
        {"by record number, exact only", 0, 3, O::ISNoAlternativ, ""},
    };
    int table = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row needs a table of its own: it deletes a record, and the drivers of earlier rows
        // are still registered under their names.
        Drv& d = fourRecords("T" + std::to_string(++table));
        ASSERT_EQ(op(d, [&] { d.GetSequRecPrim(c.savedAt, 0); }), 0);
        IFDriverLow::SavedPos pos;
        ASSERT_EQ(op(d, [&] { d.SaveDriverStatusPrim(c.keyNr, pos); }), 0);
        EXPECT_EQ(pos.SaveSRefNr, c.savedAt);
        // Saved with key number 0, a position holds the record number only and its key text stays
        // empty.
        EXPECT_EQ(pos.SaveSKey, c.keyNr ? (c.savedAt == 3 ? "C" : "A") : "");
        ASSERT_NO_FATAL_FAILURE(erase(d, c.savedAt));
        // Record 2 is made current in between, so a failed restore can be seen to leave B in
        // place.
        ASSERT_EQ(op(d, [&] { d.GetSequRecPrim(2, 0); }), 0);
        const int cls = op(d, [&] { d.RestoreDriverStatusPrim(pos, c.option); });
        if (*c.after) {
            EXPECT_EQ(cls, 0) << IFDDebug().GetFirstError();
            EXPECT_EQ(current(d), c.after);
        } else {
            EXPECT_EQ(cls, 1);
            // The error tells which way was tried: 12351 by key, 12357 by record number, the same
            // as for the sequential reads.
            EXPECT_EQ(top().Error, c.keyNr ? 12351 : 12357);
            EXPECT_EQ(current(d), "B") << "the current record stays";
        }
        EXPECT_FALSE(d.IsReadLocked());
    }
}

TEST_F(DriverRead, SavedPositionsCheckKeyNumberAndDriver) {
    Drv& d = fourRecords();
    IFDriverLow::SavedPos pos;
    // The driver has two keys, so number 3 is refused with a fatal class.
    EXPECT_EQ(op(d, [&] { d.SaveDriverStatusPrim(3, pos); }), 5);
    EXPECT_EQ(top().Error, 28709);
    // No current record: restoring clears it.
    ASSERT_EQ(op(d, [&] { d.SaveDriverStatusPrim(1, pos); }), 0);
    EXPECT_EQ(pos.SaveSKey, "");
    // Makes a record current first, so that the clearing by the restore below can be seen.
    ASSERT_EQ(op(d, [&] { d.FirstRecPrim(1); }), 0);
    EXPECT_EQ(op(d, [&] { d.RestoreDriverStatusPrim(pos, IFDStatusRestoreOption::ISNoAlternativ); }), 0);
    EXPECT_EQ(current(d), "-");
    // A position of a driver that is gone.
    Drv& other = driver("U");
    create(other);
    ASSERT_EQ(add(other, "X", "x"), 1);
    ASSERT_EQ(op(other, [&] { other.FirstRecPrim(1); }), 0);
    ASSERT_EQ(op(other, [&] { other.SaveDriverStatusPrim(1, pos); }), 0);
    IFDDebug().InitErrorEnv();
    // Destroy ends only the registration; the object stays in drivers until TearDown. The position
    // taken from U is therefore refused because its driver is no longer registered.
    ASSERT_TRUE(other.Destroy());
    EXPECT_EQ(op(d, [&] { d.RestoreDriverStatusPrim(pos, IFDStatusRestoreOption::ISNoAlternativ); }), 5);
    EXPECT_EQ(top().Error, 28736);
}

} // namespace
