// The public table driver's further operations: steps to the next or previous different
// key value, searches by key and record number, the buffer, length and size inspectors,
// the inspection and options of relations with the reads of related records on request,
// and key writes that take the file-block lock of a shared table and give it back.
#include "table_fixture.h"

#include "isam/isamshare.h"

#include <functional>

using tabletest::field;
using tabletest::kLen;
using tabletest::Shape;
using tabletest::TableDriver;

namespace {

// Runs one operation; answers its class (a fatal class comes as EDBError).
int run(const std::function<void()>& op) {
    // The class is read from the global IFDMaxErrorClass, so an operation that only records an
    // error and one that also throws give the same kind of answer. An exception of another type is
    // not caught here and fails the test.
    try {
        op();
    } catch (const EDBError& e) {
        // The exception has to carry the class that was recorded globally, otherwise the value
        // answered below would not describe the error thrown.
        EXPECT_EQ(e.ErrorClass, IFDMaxErrorClass);
    }
    return IFDMaxErrorClass;
}

class Operations : public TableDriver {
protected:
    // Key 1 with repeats: a#1 a#2 b#3 c#4 c#5 cat#6, record number = automatic number.
    IFDTableDriver& sixRecords() {
        // The table has no buffer of its own, so its driver works in the test's rec. After the six
        // adds rec still holds cat#6, and tests that look for an untouched buffer have to clear it
        // first.
        IFDTableDriver& d = table("N", Shape{.dupText = true});
        int nr = 0;
        for (const char* t : {"a", "a", "b", "c", "c", "cat"}) put(d, t, ++nr);
        return d;
    }
};

// One key-only call and its outcome. refIn and keyIn give the position to start from; ref and key
// are what the same two variables must hold afterwards, since the operation takes them by
// reference.
struct KeyStep {
    const char* what;
    std::function<void(IFDTableDriver&, std::int32_t&, IFDKeyStr&)> op;
    std::int32_t refIn;
    IFDKeyStr keyIn;
    int cls;
    std::int32_t ref;
    IFDKeyStr key;
};

TEST_F(Operations, KeyOnlyStepsToADifferentKeyValue) {
    IFDTableDriver& d = sixRecords();
    const auto next = [](IFDTableDriver& t, std::int32_t& r, IFDKeyStr& k) { t.IFDNextDiffKey(1, r, k); };
    const auto prev = [](IFDTableDriver& t, std::int32_t& r, IFDKeyStr& k) { t.IFDPrevDiffKey(1, r, k); };
    // Entries are ordered by key and then by record number, which gives the expected numbers:
    // going back from b#3 meets a#2 first, so the last repeat is found, while going forward from
    // b#3 meets c#4, the first one. "cat" counts as different from "c" although it begins with it,
    // because whole keys are compared.
    const KeyStep cases[] = {
        {"next after a repeated key", next, 1, "a", 0, 3, "b"},
        {"next lands on the first of repeats", next, 3, "b", 0, 4, "c"},
        {"next of a prefix", next, 4, "c", 0, 6, "cat"},
        {"next after the last", next, 6, "cat", 1, 6, "cat"},
        {"previous lands on the last of repeats", prev, 3, "b", 0, 2, "a"},
        {"previous before repeats", prev, 5, "c", 0, 3, "b"},
        {"previous before the first", prev, 1, "a", 1, 1, "a"},
    };
    for (const KeyStep& c : cases) {
        // Each case works on copies, because the call overwrites both. The two steps off the end
        // expect class 1 and the starting position unchanged, for example 6 and "cat".
        std::int32_t ref = c.refIn;
        IFDKeyStr key = c.keyIn;
        // The setup or an earlier case may have left a text in rec. Zeroing it makes the check of
        // byte 4, where the text starts, show whether a record was read.
        std::memset(rec, 0, kLen);
        EXPECT_EQ(run([&] { c.op(d, ref, key); }), c.cls) << c.what;
        EXPECT_EQ(ref, c.ref) << c.what;
        EXPECT_EQ(key, c.key) << c.what;
        // Key-only: the work record stays as it was.
        EXPECT_EQ(rec[4], 0) << c.what;
    }
}

// One call that reads a record. After a miss, current names the record left by the case before it,
// so the rows of a table of these depend on their order.
struct RecStep {
    const char* what;
    std::function<void(IFDTableDriver&)> op;
    int cls;
    std::int32_t current; // number of the work record afterwards
};

TEST_F(Operations, RecordReadsByADifferentKeyValue) {
    IFDTableDriver& d = sixRecords();
    // The cases run on one driver and build on each other: "previous before b" reads record 2, and
    // the two misses after it expect 2 because the work record must stay. Moving or inserting a
    // row changes what the misses have to expect.
    const RecStep cases[] = {
        {"next after a", [](IFDTableDriver& t) { t.IFDNextDiffRec(1, "a"); }, 0, 3},
        {"next after b", [](IFDTableDriver& t) { t.IFDNextDiffRec(1, "b"); }, 0, 4},
        {"previous before c", [](IFDTableDriver& t) { t.IFDPrevDiffRec(1, "c"); }, 0, 3},
        {"previous before b", [](IFDTableDriver& t) { t.IFDPrevDiffRec(1, "b"); }, 0, 2},
        {"nothing after the last keeps the record", [](IFDTableDriver& t) { t.IFDNextDiffRec(1, "cat"); }, 1, 2},
        {"nothing before the first keeps the record", [](IFDTableDriver& t) { t.IFDPrevDiffRec(1, "a"); }, 1, 2},
    };
    for (const RecStep& c : cases) {
        EXPECT_EQ(run([&] { c.op(d); }), c.cls) << c.what;
        // number() reads the automatic number out of the shared buffer, and IFDGetWorkRefNr is the
        // driver's own record number. Both can be compared with one value only because the six
        // records were added with numbers equal to their record numbers.
        EXPECT_EQ(number(), c.current) << c.what;
        EXPECT_EQ(d.IFDGetWorkRefNr(), c.current) << c.what;
    }
    // The entry read is the driver's last key position.
    d.IFDNextDiffRec(1, "b");
    // The key after "b" that differs is "c", whose first entry is record 4, so the record read
    // must leave the key position at c#4 as well.
    EXPECT_EQ(d.IFDGetLastKeyRef(), 4);
    EXPECT_EQ(d.IFDGetLastUserKey(), "c");
}

TEST_F(Operations, SearchesByKeyAndRecordNumber) {
    IFDTableDriver& d = sixRecords();
    // Key-only search: the first entry at or after key and record number.
    const KeyStep keys[] = {
        {"exact entry", [](IFDTableDriver& t, std::int32_t& r, IFDKeyStr& k) { t.IFDSearchKeyandRef(1, r, k); }, 2,
         "a", 0, 2, "a"},
        {"past the key's entries", [](IFDTableDriver& t, std::int32_t& r, IFDKeyStr& k) { t.IFDSearchKeyandRef(1, r, k); },
         3, "a", 0, 3, "b"},
        {"first of repeats", [](IFDTableDriver& t, std::int32_t& r, IFDKeyStr& k) { t.IFDSearchKeyandRef(1, r, k); }, 0,
         "c", 0, 4, "c"},
    };
    // The start is compared as a pair, key first and number second. ("a", 3) lies behind a#2 and
    // so leads to b#3; ("c", 0) lies before both entries of "c" and leads to c#4.
    for (const KeyStep& c : keys) {
        std::int32_t ref = c.refIn;
        IFDKeyStr key = c.keyIn;
        EXPECT_EQ(run([&] { c.op(d, ref, key); }), c.cls) << c.what;
        EXPECT_EQ(ref, c.ref) << c.what;
        EXPECT_EQ(key, c.key) << c.what;
    }
    // Record reads: the record found becomes the work record; a miss leaves it.
    const RecStep recs[] = {
        {"find exact entry", [](IFDTableDriver& t) { t.IFDFindKeyAndRefRec(1, 2, "a", 0); }, 0, 2},
        {"find a missing entry without direction", [](IFDTableDriver& t) { t.IFDFindKeyAndRefRec(1, 3, "a", 0); }, 1, 2},
        {"find a missing entry, next neighbour", [](IFDTableDriver& t) { t.IFDFindKeyAndRefRec(1, 3, "a", 1); }, 0, 3},
        {"find a missing entry, previous neighbour", [](IFDTableDriver& t) { t.IFDFindKeyAndRefRec(1, 3, "a", -1); }, 0,
         2},
        {"search at or after", [](IFDTableDriver& t) { t.IFDSearchKeyAndRefRec(1, 5, "c"); }, 0, 5},
        {"search past the key's entries", [](IFDTableDriver& t) { t.IFDSearchKeyAndRefRec(1, 9, "b"); }, 0, 4},
        {"record number", [](IFDTableDriver& t) { t.IFDGetSequRec(3, 0); }, 0, 3},
        {"beyond the end, backward", [](IFDTableDriver& t) { t.IFDGetSequRec(9, -1); }, 0, 6},
        {"beyond the end, forward", [](IFDTableDriver& t) { t.IFDGetSequRec(9, 1); }, 1, 6},
    };
    // These rows also run in sequence. The pair ("a", 3) does not exist and falls between a#2 and
    // b#3: direction 0 is a miss that keeps record 2, 1 gives record 3 and -1 gives record 2.
    // Record number 9 is past the six records, so going back ends at 6, and going forward misses
    // and keeps 6.
    for (const RecStep& c : recs) {
        EXPECT_EQ(run([&] { c.op(d); }), c.cls) << c.what;
        EXPECT_EQ(number(), c.current) << c.what;
    }
    // Whether a key begins with a text.
    const struct {
        IFDKeyStr prefix;
        bool exists;
    } subs[] = {{"ca", true}, {"b", true}, {"cb", false}, {"d", false}};
    // "ca" is found through "cat", and "b" through a key equal to it. "cb" and "d" begin no key,
    // although "cb" would sort between existing data and the end.
    for (const auto& s : subs) EXPECT_EQ(d.IFDSubKeyExists(1, s.prefix), s.exists) << s.prefix;
}

TEST_F(Operations, BuffersLengthsAndSizesAreInspected) {
    IFDTableDriver& f = table("F");
    put(f, "one", 1);
    f.IFDFindRec(1, "one");
    auto* temp = static_cast<std::uint8_t*>(f.IFDGetTempBufferAddress());
    auto* save = static_cast<std::uint8_t*>(f.IFDGetSaveBufferAddress());
    ASSERT_NE(temp, nullptr);
    ASSERT_NE(save, nullptr);
    // The work buffer is the test's rec here. The other two have to be separate memory, or an edit
    // in rec would show up in them at once.
    EXPECT_NE(temp, rec);
    EXPECT_NE(save, rec);
    EXPECT_EQ(field(temp, 4, 50), "one");
    EXPECT_EQ(field(save, 4, 50), "one");
    EXPECT_EQ(f.IFDGetTempLen(), kLen);
    EXPECT_EQ(f.IFDGetSaveLen(), kLen);

    // A comparison that finds every record unchanged: a change writes nothing.
    std::uint16_t compared = 0;
    // The lambda stores the length into a local of this test, while the driver lives until
    // TearDown. The comparison therefore has to be reset before the test body ends, which happens
    // further down.
    f.IFDSetUserCompare([&](const void*, const void*, std::uint16_t n) {
        compared = n;
        return true;
    });
    // Byte 90 belongs to neither key, since the text ends at 53 and the number at 83. The edit
    // changes data only, and no index entry is involved.
    rec[90] = 'c';
    f.IFDChangeRec();
    EXPECT_EQ(compared, kLen);
    // Reading the record again replaces the edited rec with what the file holds. setText had
    // zeroed byte 90 before the add, so 0 here means the 'c' was not written.
    f.IFDFindRec(1, "one");
    EXPECT_EQ(rec[90], 0);
    // Back to the byte comparison: the change is written.
    f.IFDResetUserCompare();
    rec[90] = 'c';
    f.IFDChangeRec();
    f.IFDFindRec(1, "one");
    EXPECT_EQ(rec[90], 'c');
    // The pointer was fetched before these calls and is still used, so this also checks that the
    // save buffer stays in place and follows the latest read.
    EXPECT_EQ(save[90], 'c');

    // Variable records: the lengths of the record read, and the unused rest cleared.
    IFDTableDriver& v = table("V", true);
    setText("var");
    // The length has to be set before the add. 60 lies between the 40 that werte gives variable
    // records as DatSLen and the 100 bytes of the buffer, so it can be told from both.
    v.IFDSetWriteWorkLen(60);
    v.IFDAddRec();
    v.IFDFindRec(1, "var");
    ASSERT_EQ(IFDMaxErrorClass, 0) << first();
    EXPECT_EQ(v.IFDGetTempLen(), 60);
    EXPECT_EQ(v.IFDGetSaveLen(), 60);
    // The fill comes after the read, because the clearing goes by the length of the record read
    // last. With 60 bytes read, bytes 0 to 59 must keep 0xEE and bytes 60 to 99 become 0; the
    // checks look at both sides of the border and at the last byte.
    std::memset(rec, 0xEE, kLen);
    v.IFDClearWorkBufferUnused();
    EXPECT_EQ(rec[59], 0xEE);
    EXPECT_EQ(rec[60], 0);
    EXPECT_EQ(rec[kLen - 1], 0);

    // Sizes of the files' records and what fits into a space.
    EXPECT_EQ(f.IFDDatRecordSize(), kLen);
    // This is the DatSLen of the table, not the length 60 of the record stored in it.
    EXPECT_EQ(v.IFDDatRecordSize(), 40);
    const std::int32_t page = f.IFDKeyRecordSize();
    EXPECT_GT(page, 0);
    // The space is computed from the page size the driver reports, so the check holds whatever
    // that size is: two pages and one record of 100 bytes leave room for no guaranteed record.
    EXPECT_EQ(f.IFDMinimumDatKeys(2 * page + kLen), 0);
    const std::int32_t many = f.IFDMinimumDatKeys(1'000'000);
    EXPECT_GT(many, 0);
    // 1,000,000 / 100 = 10,000 records would fit if the data took all the space. The index needs a
    // part of it, so the answer has to be smaller.
    EXPECT_LT(many, 1'000'000 / kLen);
    // Alone on the table there is no station number.
    EXPECT_EQ(f.IFDGetInternalDialogID(), 0);
    EXPECT_EQ(IFDMaxErrorClass, 0);

    // A table that cannot be opened answers the error values.
    drivers.push_back(std::make_unique<IFDTableDriver>());
    IFDTableDriver& missing = *drivers.back();
    IFDOeffnen w = werte("MISSING");
    // InitEMS still succeeds, since the file is not needed until later. The keys are defined as in
    // table(), but IFDCreateFile is left out, so the calls below find no file.
    w.CreateOnFail = false;
    ASSERT_TRUE(missing.InitEMS(nullptr, w));
    missing.IFDDefineKey(1, 50, false);
    missing.IFDDefineKey(2, 5, false);
    // The start values differ from the expected ones, 0 against -1 and 1 against 0. If a call
    // threw, run would catch it but the assignment would not happen, so the checks also demand
    // that each call returns its error value.
    std::int32_t sizes[3] = {};
    std::uint16_t id = 1;
    run([&] { sizes[0] = missing.IFDDatRecordSize(); });
    run([&] { sizes[1] = missing.IFDKeyRecordSize(); });
    run([&] { sizes[2] = missing.IFDMinimumDatKeys(1'000'000); });
    run([&] { id = missing.IFDGetInternalDialogID(); });
    for (std::int32_t s : sizes) EXPECT_EQ(s, -1);
    EXPECT_EQ(id, 0);
}

// ---- relations ----

// Dependent records: the link to the first master is the record's own number at 80 (its
// key 2 begins with it), the link to the second master at 84, a secondary link at 88.
std::int32_t& at(IFDTableDriver& d, int offset) { return *reinterpret_cast<std::int32_t*>(d.WorkBuffer + offset); }

// Four tables with a work buffer each, because a dependent's record and its masters' records have
// to be in memory together. dep relates to m1 and m2; other stays unrelated for the error cases.
class TableRelations : public Operations {
protected:
    IFDTableDriver* m1 = nullptr;
    IFDTableDriver* m2 = nullptr;
    IFDTableDriver* dep = nullptr;
    IFDTableDriver* other = nullptr;
    void SetUp() override {
        Operations::SetUp();
        m1 = &table("M1", Shape{.ownBuffer = true});
        m2 = &table("M2", Shape{.ownBuffer = true});
        dep = &table("D", Shape{.ownBuffer = true});
        other = &table("X", Shape{.ownBuffer = true});
        // The link is passed as a reference into dep's work buffer, so whatever record is in that
        // buffer decides which master is meant. m1 is followed automatically and has derived key
        // 2; m2 is not and has derived key 0, which means none.
        dep->IFDSetRelationDriver(m1, 2, at(*dep, 80), 2, true);
        dep->IFDSetRelationDriver(m2, 2, at(*dep, 84), 0, false);
        ASSERT_EQ(IFDMaxErrorClass, 0) << first();
    }
    void TearDown() override {
        // The switch is global and a test may leave it off, so it is set back here for the next
        // test.
        IFDSetFollowRelations(true);
        // Dependents go before the drivers they relate to.
        while (!drivers.empty()) drivers.pop_back();
        Operations::TearDown();
    }
};

struct RelCase {
    const char* what;
    std::function<bool()> holds;
    std::int32_t error; // the first error number, 0 none
};

TEST_F(TableRelations, RelationsAreInspectedAndTheirOptionsSet) {
    IFDTableDriver& d = *dep;
    put(*m1, "m10", 10);
    std::int32_t secondary = 0;
    std::uint8_t ownSec[kLen] = {};
    IFDKeyStr key;
    std::uint16_t keyNr = 0;
    RelationDescRec descr;
    // The lambdas run later in the loop, in this order, and share state. Option byte 7 set by one
    // case is expected again in the copied description, and the cut of the automatic link comes
    // last because earlier cases need that link to be on.
    const RelCase cases[] = {
        {"first related driver", [&] { return d.IFDGetNextRelationDriver(nullptr) == m1; }, 0},
        {"the one after", [&] { return d.IFDGetNextRelationDriver(m1) == m2; }, 0},
        {"none after the last", [&] { return d.IFDGetNextRelationDriver(m2) == nullptr; }, 0},
        {"a driver without relation", [&] { return d.IFDGetNextRelationDriver(other) == nullptr; }, 12338},
        {"no related driver of a master", [&] { return m1->IFDGetNextRelationDriver(nullptr) == nullptr; }, 0},
        {"relation key", [&] { return d.IFDGetRelationKeyNr(m1) == 2; }, 0},
        {"derived key", [&] { return d.IFDGetDerivedKeyNr(m1) == 2 && d.IFDGetDerivedKeyNr(m2) == 0; }, 0},
        {"no relation, no key", [&] { return d.IFDGetRelationKeyNr(other) == 0; }, 12338},
        {"automatic links",
         [&] { return d.IFDGetRelationDriverLinkOption(m1) && !d.IFDGetRelationDriverLinkOption(m2); }, 0},
        {"link option switched",
         [&] {
             d.IFDSetRelationDriverLinkOption(m2, true);
             const bool on = d.IFDGetRelationDriverLinkOption(m2);
             // Switched back off, because the description copied in a later case expects m2
             // without an automatic link.
             d.IFDSetRelationDriverLinkOption(m2, false);
             return on && !d.IFDGetRelationDriverLinkOption(m2);
         },
         0},
        {"option byte starts at 0", [&] { return d.IFDGetLinkOptionByte(m2) == 0; }, 0},
        {"option byte kept",
         [&] {
             d.IFDSetLinkOptionByte(m2, 7);
             return d.IFDGetLinkOptionByte(m2) == 7 && d.IFDGetLinkOptionByte(m1) == 0;
         },
         0},
        {"related", [&] { return d.IFDIsRelated(m1) && d.IFDIsRelated(m2) && !m1->IFDIsRelated(&d); }, 0},
        {"root", [&] { return m1->IFDIsRootDriver() && !d.IFDIsRootDriver(); }, 0},
        {"dependents",
         [&] { return m1->IFDGetNextDependentDriver(nullptr) == &d && m1->IFDGetNextDependentDriver(&d) == nullptr; },
         0},
        {"no dependents", [&] { return d.IFDGetNextDependentDriver(nullptr) == nullptr; }, 0},
        {"secondary relation in the copy",
         [&] {
             d.IFDSetSecondaryRelation(m2, secondary, 1);
             d.IFDGetRelationDescrRec(m2, descr);
             // Links are compared by address: the copy has to point at the same variables that
             // were handed over, not at other memory with equal values.
             return descr.RelationDPtr == m2 && descr.RelationAutoKeyNr == 2 && descr.DerivedKey == &at(d, 84) &&
                    descr.DerivedKeyNr == 0 && descr.SecondaryLink == &secondary && descr.SecDerivedKeyNr == 1 &&
                    !descr.AutomaticLink && descr.LinkOptionByte == 7;
         },
         0},
        {"derived key of the master's record",
         [&] {
             // The read puts number 10 into m1's own buffer at 80. dep has no record at this
             // point, so the key for 10 can only come from the master's record.
             m1->IFDFindRec(1, "m10");
             d.IFDGetDerivedKeyAndNr(m1, key, keyNr);
             return key == IFDLongToKey(10) && keyNr == 2;
         },
         0},
        {"no derived key",
         [&] {
             // 99 is no key number of these tables. If it is still there afterwards, the refused
             // call left its output alone. The exception is caught inside the lambda so that this
             // can be checked; otherwise holds would stay false.
             keyNr = 99;
             try {
                 d.IFDGetDerivedKeyAndNr(m2, key, keyNr);
             } catch (const EDBError&) {
             }
             return keyNr == 99;
         },
         28750},
        {"secondary link buffer",
         [&] {
             // Until a buffer is set, the secondary link buffer is the temp buffer, and the reset
             // must bring that back.
             const bool temp = d.IFDGetSecondaryLinkBuffer() == d.IFDGetTempBufferAddress();
             d.IFDSetSecondaryLinkBuffer(ownSec);
             const bool own = d.IFDGetSecondaryLinkBuffer() == ownSec;
             d.IFDResetSecondaryLinkBuffer();
             return temp && own && d.IFDGetSecondaryLinkBuffer() == d.IFDGetTempBufferAddress() &&
                    d.IFDGetSecondaryLinkLen() == 0;
         },
         0},
        {"automatic link cut", [&] { return d.IFDCutAutoRelation(m1) == &d && !d.IFDGetRelationDriverLinkOption(m1); },
         0},
    };
    for (const RelCase& c : cases) {
        // Starts as false, so a case that throws before answering counts as failed.
        bool holds = false;
        run([&] { holds = c.holds(); });
        EXPECT_TRUE(holds) << c.what;
        // The first error is asked for only when one is pending. A row expecting 0 right after a
        // row with 12338 also shows that the old error does not carry over into the next call.
        EXPECT_EQ(IFDDebug().NrOfErrorsPending() ? first() : 0, c.error) << c.what;
    }
    // The missing derived key is recorded for both drivers.
    run([&] { d.IFDGetDerivedKeyAndNr(m2, key, keyNr); });
    // An assertion rather than an expectation, because the lines below read the second entry of
    // the error stack. The first entry is the 28750 seen above; the second names the master.
    ASSERT_GE(IFDDebug().NrOfErrorsPending(), 2);
    EXPECT_EQ(IFDDebug().ErrorStack[1].Error, 28751);
    EXPECT_EQ(IFDDebug().ErrorStack[1].ErrorDriverPtr, m2);
}

TEST_F(TableRelations, AnAutomaticLinkThatReachesADriverTwiceIsRefused) {
    // The second master follows the first; the dependent follows the first already.
    m2->IFDSetRelationDriver(m1, 2, at(*m2, 84), 0, true);
    ASSERT_EQ(IFDMaxErrorClass, 0) << first();
    // dep already follows m1, and m2 follows m1 too. Following m2 as well would reach m1 on two
    // paths, directly and through m2, so the option is refused and stays off.
    EXPECT_GT(run([&] { dep->IFDSetRelationDriverLinkOption(m2, true); }), 2);
    EXPECT_EQ(first(), 28720);
    EXPECT_FALSE(dep->IFDGetRelationDriverLinkOption(m2));
    // Without the first link the second may be followed.
    dep->IFDSetRelationDriverLinkOption(m1, false);
    // Now the only path is from dep to m2 to m1, and each driver is reached once.
    dep->IFDSetRelationDriverLinkOption(m2, true);
    EXPECT_EQ(IFDMaxErrorClass, 0);
    EXPECT_TRUE(dep->IFDGetRelationDriverLinkOption(m2));
}

TEST_F(TableRelations, RelatedRecordsAreReadOnRequest) {
    // Each master gets number 10 as record 1 and number 20 as record 2. The last add leaves the 20
    // record in the work buffer, so "m20" and "n20" later mean that the master was not read.
    for (IFDTableDriver* m : {m1, m2}) {
        put(*m, m == m1 ? "m10" : "n10", 10);
        put(*m, m == m1 ? "m20" : "n20", 20);
    }
    dep->IFDSetSecondaryRelation(m2, at(*dep, 88), 0);
    std::uint8_t sec[kLen] = {};
    // The buffer is set on the master, not on dep, since the secondary record read is one of m2's.
    m2->IFDSetSecondaryLinkBuffer(sec);
    // Without a current record there is nothing to follow.
    EXPECT_GT(run([&] { dep->IFDGetRelations(); }), 2);
    EXPECT_EQ(first(), 28715);
    EXPECT_GT(run([&] { dep->IFDGetRelationTo(m2, false); }), 2);
    EXPECT_EQ(first(), 28715);

    // setText zeroes the whole record, so the links have to be filled in after it.
    setText(dep->WorkBuffer, "d1");
    at(*dep, 80) = 10;
    at(*dep, 84) = 10;
    // The secondary link points to 20 and the primary link to 10, so "n20" or "n10" tells which of
    // the two was followed.
    at(*dep, 88) = 20;
    // With relations not followed, writes and reads leave the masters alone; asked for,
    // they are read, and the switch stays as it was.
    IFDSetFollowRelations(false);
    dep->IFDAddRec();
    ASSERT_EQ(IFDMaxErrorClass, 0) << first();
    dep->IFDFindRec(1, "d1");
    ASSERT_EQ(IFDMaxErrorClass, 0) << first();
    EXPECT_EQ(field(m1->WorkBuffer, 4, 50), "m20");
    dep->IFDGetRelations();
    EXPECT_EQ(IFDMaxErrorClass, 0) << first();
    EXPECT_EQ(field(m1->WorkBuffer, 4, 50), "m10");
    EXPECT_EQ(m1->IFDGetLastLinkOp(), LastLinkResult::LinkOk);
    EXPECT_FALSE(IFDGetFollowRelations());
    // IFDGetRelations reads only what is followed automatically. The relation to m2 is not, so its
    // buffer still holds the record from the setup.
    EXPECT_EQ(field(m2->WorkBuffer, 4, 50), "n20");

    // One relation, also one that is not followed automatically.
    dep->IFDGetRelationTo(m2, false);
    EXPECT_EQ(IFDMaxErrorClass, 0) << first();
    EXPECT_EQ(field(m2->WorkBuffer, 4, 50), "n10");
    // The secondary link reads into the secondary buffer and leaves the work record.
    dep->IFDGetRelationTo(m2, true);
    EXPECT_EQ(IFDMaxErrorClass, 0) << first();
    EXPECT_EQ(field(sec, 4, 50), "n20");
    EXPECT_EQ(m2->IFDGetSecondaryLinkLen(), kLen);
    EXPECT_EQ(field(m2->WorkBuffer, 4, 50), "n10");
    // n10 was m2's first record and n20 its second. The secondary read must not move the current
    // record to 2.
    EXPECT_EQ(m2->IFDGetWorkRefNr(), 1);
    EXPECT_FALSE(IFDSecondaryRead);
    // A relation without a secondary link, and a driver without relation.
    EXPECT_GT(run([&] { dep->IFDGetRelationTo(m1, true); }), 2);
    // Only m2 was given a secondary link, so asking for m1's is an error above class 2, while a
    // driver without any relation gives class 1.
    EXPECT_EQ(first(), 28762);
    EXPECT_EQ(run([&] { dep->IFDGetRelationTo(other, false); }), 1);
    EXPECT_EQ(first(), 12338);
    // A link to a record that is not there.
    at(*dep, 84) = 30;
    EXPECT_EQ(run([&] { dep->IFDGetRelationTo(m2, false); }), 1);
    // No master has number 30. The miss is class 1 and m2 keeps the record it had.
    EXPECT_EQ(field(m2->WorkBuffer, 4, 50), "n10");
}

// ---- key writes of a shared table ----

class SharedTable : public Operations {
protected:
    IsamFileBlock* station = nullptr;
    void SetUp() override {
        Operations::SetUp();
        // The base class has already started a shell with other settings; startShell ends that one
        // before it starts the new one.
        startShell(2, 16);
        IsamSetDelayHook([](int) {});
    }
    void TearDown() override {
        // The second station is opened past the drivers, so they do not close it. It has to go
        // before the base class ends the shell.
        if (station) IsamCloseFileBlock(station);
        Operations::TearDown();
    }
    // The same table opened by a second station.
    void openSecondStation(IFDTableDriver& d) {
        if (station) IsamCloseFileBlock(station);
        IsamOpenFileBlock(station, d.FileName, false, false, false, true, false);
        ASSERT_NE(station, nullptr) << IsamStatusCode;
    }
    // Whether the second station gets the write lock now (given back at once).
    bool secondStationLocks() {
        IsamLockFileBlock(station);
        // The status is global and the unlock below sets it anew, so it is saved first. It is
        // cleared at the end so that an expected refusal does not look like an error to later
        // calls.
        const bool ok = IsamStatusOk;
        if (ok) IsamUnLockFileBlock(station);
        IsamClearStatus();
        return ok;
    }
    static std::vector<IFDKeyStr> textKeys(IFDTableDriver& d) {
        std::vector<IFDKeyStr> r;
        // Clearing the position makes the first step land on the first key. The loop ends at the
        // first class other than 0, normally the 1 for no further key, so an empty index gives an
        // empty list.
        d.IFDClearKey(1);
        std::int32_t ref = 0;
        IFDKeyStr key;
        for (;;) {
            d.IFDNextKey(1, ref, key);
            if (IFDMaxErrorClass != 0) break;
            r.push_back(key);
        }
        return r;
    }
};

// One write to the index and its outcome. cls and keys hold when the lock can be had; with the
// lock at the other station the test expects class 2 and the old keys instead.
struct KeyWrite {
    const char* what;
    std::function<void(IFDTableDriver&)> op;
    int cls;
    std::vector<IFDKeyStr> keys; // of key 1 afterwards
};

// Who holds a lock on the table before the write. The failure text shows the state as its number,
// 0 for Nothing up to 3 for OtherStation.
enum class Held { Nothing, CallerReadLock, CallerWriteLock, OtherStation };

TEST_F(SharedTable, TheLockIsTakenAndGivenBackOnEveryPath) {
    using V = std::vector<IFDKeyStr>;
    // Key 1 allows no repeats here, so adding "one" again or changing "one" to "two" ends with
    // class 1 and the keys as they were. The lists are in key order, which puts "eins" before
    // "two" and "zwei" after it.
    const KeyWrite cases[] = {
        {"add", [](IFDTableDriver& d) { d.IFDAddKey(1, 2, "zwei"); }, 0, V{"one", "two", "zwei"}},
        {"add an existing key", [](IFDTableDriver& d) { d.IFDAddKey(1, 2, "one"); }, 1, V{"one", "two"}},
        {"delete", [](IFDTableDriver& d) { d.IFDDeleteKey(1, 1, "one"); }, 0, V{"two"}},
        {"change", [](IFDTableDriver& d) { d.IFDChangeKey(1, 1, "one", "eins"); }, 0, V{"eins", "two"}},
        {"change to an existing key", [](IFDTableDriver& d) { d.IFDChangeKey(1, 1, "one", "two"); }, 1, V{"one", "two"}},
        {"delete all", [](IFDTableDriver& d) { d.IFDDeleteAllKeys(1); }, 0, V{}},
    };
    int n = 0;
    for (const KeyWrite& c : cases) {
        for (Held held : {Held::Nothing, Held::CallerReadLock, Held::CallerWriteLock, Held::OtherStation}) {
            const std::string what = std::string(c.what) + " / " + std::to_string(static_cast<int>(held));
            // Each of the 6 writes meets each of the 4 states on a table of its own, K1 to K24,
            // because a write changes the index the next round would start from.
            IFDTableDriver& d = table("K" + std::to_string(++n), Shape{.net = true});
            put(d, "one", 1);
            put(d, "two", 2);
            openSecondStation(d);
            if (held == Held::CallerReadLock) d.IFDReadLockFileBlock();
            if (held == Held::CallerWriteLock) d.IFDLockFileBlock();
            if (held == Held::OtherStation) {
                IsamLockFileBlock(station);
                ASSERT_TRUE(IsamStatusOk) << IsamStatusCode;
            }
            ASSERT_EQ(IFDMaxErrorClass, 0) << what;

            const int cls = run([&] { c.op(d); });
            switch (held) {
            case Held::Nothing:
                EXPECT_EQ(cls, c.cls) << what;
                EXPECT_FALSE(d.LockIsLeft()) << what;
                // Asked from the other side as well: the driver's own state could say unlocked
                // while the file is still locked.
                EXPECT_TRUE(secondStationLocks()) << what;
                break;
            case Held::CallerReadLock:
                EXPECT_EQ(cls, c.cls) << what;
                // The write needs more than the caller's read lock. Afterwards the caller must
                // have that read lock again, neither lost nor left as a write lock.
                EXPECT_TRUE(d.IsReadLocked()) << what;
                EXPECT_FALSE(d.IsLocked()) << what;
                d.IFDUnLockFileBlock();
                break;
            case Held::CallerWriteLock:
                EXPECT_EQ(cls, c.cls) << what;
                EXPECT_TRUE(d.IsLocked()) << what;
                // The write must not give back a lock it did not take, so the other station is
                // still refused until the caller unlocks.
                EXPECT_FALSE(secondStationLocks()) << what;
                d.IFDUnLockFileBlock();
                break;
            case Held::OtherStation:
                // The write waits for the lock in vain and writes nothing.
                EXPECT_EQ(cls, 2) << what;
                EXPECT_FALSE(d.LockIsLeft()) << what;
                // Given back before the keys are read below, so that the check of the index does
                // not meet the lock.
                IsamUnLockFileBlock(station);
                ASSERT_TRUE(IsamStatusOk) << IsamStatusCode;
                break;
            }
            const V expected = held == Held::OtherStation ? V{"one", "two"} : c.keys;
            EXPECT_EQ(textKeys(d), expected) << what;
            // Both sides close in each round, so open file blocks do not add up over the 24
            // tables; the shell was started with 16 as its number of file blocks.
            IsamCloseFileBlock(station);
            d.IFDCloseFile();
        }
    }
}

TEST_F(SharedTable, EachStationHasItsOwnNumber) {
    IFDTableDriver& d = table("S", Shape{.net = true});
    drivers.push_back(std::make_unique<IFDTableDriver>());
    IFDTableDriver& e = *drivers.back();
    IFDOeffnen w = werte("S2");
    // Only the driver name is different. The file is the one table() has just made, so the second
    // driver joins it and creates nothing, but it has to define the same keys.
    w.FileName = dir.file("S");
    w.Net = true;
    ASSERT_TRUE(e.InitEMS(nullptr, w));
    e.IFDDefineKey(1, 50, false);
    e.IFDDefineKey(2, 5, false);
    const std::uint16_t a = d.IFDGetInternalDialogID();
    const std::uint16_t b = e.IFDGetInternalDialogID();
    EXPECT_EQ(IFDMaxErrorClass, 0) << first();
    // A shared table numbers its stations from above 0, unlike the table used alone, which answers
    // 0. Both drivers are on the table when asked, so the numbers must differ.
    EXPECT_GT(a, 0);
    EXPECT_GT(b, 0);
    EXPECT_NE(a, b);
}

} // namespace
