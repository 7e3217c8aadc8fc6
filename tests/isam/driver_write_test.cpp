// Record writes of the driver: automatic numbers within a key group, an add that takes
// itself back when a key exists, changes (nothing written without a difference, keys
// moved, another station's version refused, a record deleted meanwhile added anew on
// request) and deletes (edited records refused, the position afterwards).
#include "driver_fixture.h"

#include "base/strings.h"
#include "platform/isamfile_posix.h"

#include <climits>

using namespace drivertest;

namespace {

// Records: a group text at 4 (10 characters), a name at 20 (5 characters), the automatic
// number at 40. Key 1: group + number key of the number; key 2: the name (unique).
std::int32_t numOf(const void* rec) {
    std::int32_t v = 0;
    std::memcpy(&v, static_cast<const std::uint8_t*>(rec) + 40, 4);
    return v;
}
IFDKeyStr groupKey(const void* rec, int k) {
    return k == 1 ? field(rec, 4, 10) + IFDLongToKey(numOf(rec)) : field(rec, 20, 5);
}

class DriverWrite : public DriverTest {
protected:
    Drv& table(const std::string& name, bool net = false, const std::string& file = "") {
        drivers.push_back(std::make_unique<Drv>());
        Drv& d = *drivers.back();
        EXPECT_TRUE(d.Init(name, path(file.empty() ? name : file), false, net, false, false, kLen, 2, nullptr, kLen,
                           groupKey, 0));
        d.Key(1) = KeyDescriptorDef{true, 15, false, nullptr, 0, 0, 0, nullptr, {}};
        d.Key(2) = KeyDescriptorDef{true, 5, false, nullptr, 0, 0, 0, nullptr, {}};
        d.FuncYesNoRequest = answers.fn();
        if (file.empty()) create(d);
        return d;
    }
    static void fill(Drv& d, const std::string& group, const std::string& name, std::int32_t nr = 0) {
        std::memset(d.WorkBuffer, 0, kLen);
        std::memcpy(d.WorkBuffer + 4, group.data(), group.size());
        std::memcpy(d.WorkBuffer + 20, name.data(), name.size());
        std::memcpy(d.WorkBuffer + 40, &nr, 4);
    }
    static std::int32_t& autoField(Drv& d) { return *reinterpret_cast<std::int32_t*>(d.WorkBuffer + 40); }
    // One framed write; answers the class (a fatal class comes as EDBError).
    template <class Prim>
    static int op(Drv& d, std::int32_t code, Prim prim) {
        try {
            d.RunOperation(code, false, prim);
        } catch (const EDBError&) {
        }
        return IFDMaxErrorClass;
    }
    static int add(Drv& d) { return op(d, 0x400E, [&] { d.AddPrim(); }); }
    static int change(Drv& d) { return op(d, 0x4007, [&] { d.ChangePrim(); }); }
    static int remove(Drv& d, IFDPositions p) { return op(d, 0x400D, [&] { d.DeletePrim(p); }); }
    static int find(Drv& d, int key, IFDKeyStr k) { return op(d, 0x4012, [&] { d.FindPrim(static_cast<std::uint16_t>(key), k); }); }
    static std::int32_t usedRecs(Drv& d) {
        std::int32_t n = -1;
        d.RunOperation(0x3036, false, [&] { n = d.UsedRecsPrim(); });
        return n;
    }
    static std::int32_t usedKeys(Drv& d, std::uint16_t k) {
        std::int32_t n = -1;
        d.RunOperation(0x307B, false, [&] { n = d.UsedKeysPrim(k); });
        return n;
    }
    static std::int32_t firstError() { return IFDDebug().GetFirstError(); }
    static std::string name(const Drv& d) { return d.WorkRefNr > 0 ? field(d.WorkBuffer, 20, 5) : "-"; }
};

TEST_F(DriverWrite, AutomaticNumbersFollowTheHighestOfTheirGroup) {
    struct Case {
        const char* what;
        std::int32_t highest; // of group "A"; 0: the group is empty
        std::int32_t initial, increment;
        std::int32_t expected; // 0: refused with 24592
    } cases[] = {
        {"first of its group", 0, 1, 1, 1},
        {"first, Initial 100", 0, 100, 1, 100},
        {"after 10, step 5", 10, 1, 5, 15},
        {"after 10, step 5, Initial 100", 10, 100, 5, 100},
        {"no room above the highest", INT_MAX - 5 + 1, 1, 5, 0},
    };
    int i = 0;
    for (const Case& c : cases) {
        Drv& d = table("AUTO" + std::to_string(++i));
        // A lower group with a higher number never counts for group "A".
        fill(d, "0", "zero", 500);
        ASSERT_EQ(add(d), 0);
        if (c.highest) {
            fill(d, "A", "high", c.highest);
            ASSERT_EQ(add(d), 0);
        }
        ASSERT_EQ(op(d, 0x102A, [&] { d.SetAutoKeyPrim(1, autoField(d)); }), 0) << c.what;
        d.Key(1).Initial = c.initial;
        d.Key(1).Increment = c.increment;
        const std::int32_t before = usedRecs(d);
        fill(d, "A", "new", 7);
        const int cls = add(d);
        if (c.expected == 0) {
            EXPECT_EQ(cls, 4) << c.what;
            EXPECT_EQ(firstError(), 24592) << c.what;
            EXPECT_EQ(usedRecs(d), before) << c.what;
            EXPECT_EQ(autoField(d), 7) << c.what;
        } else {
            EXPECT_EQ(cls, 0) << c.what << " " << firstError();
            EXPECT_EQ(autoField(d), c.expected) << c.what;
            EXPECT_EQ(usedRecs(d), before + 1) << c.what;
            EXPECT_EQ(find(d, 1, "A" + IFDLongToKey(c.expected)), 0) << c.what;
            EXPECT_EQ(name(d), "new") << c.what;
        }
    }
}

TEST_F(DriverWrite, AnAutomaticNumberFieldMustEndItsKey) {
    Drv& d = table("T");
    std::int32_t outside = 0;
    struct Case {
        std::uint16_t key;
        std::int32_t* fieldPtr;
        int error;
    } cases[] = {
        {3, &autoField(d), 28721},                                            // no such key
        {1, &outside, 28711},                                                 // not in the buffer
        {2, reinterpret_cast<std::int32_t*>(d.WorkBuffer + 40), 28726},       // key 2 does not end in it
        {1, reinterpret_cast<std::int32_t*>(d.WorkBuffer + 44), 28726},       // another field
        {1, &autoField(d), 0},
    };
    for (const Case& c : cases) {
        op(d, 0x102A, [&] { d.SetAutoKeyPrim(c.key, *c.fieldPtr); });
        EXPECT_EQ(firstError(), c.error) << c.key;
    }
    EXPECT_EQ(d.Key(1).AutoKey, &autoField(d));
    EXPECT_EQ(d.Key(2).AutoKey, nullptr);
}

TEST_F(DriverWrite, AnAddWhoseSecondKeyExistsTakesItselfBack) {
    Drv& d = table("T");
    fill(d, "A", "dup", 1);
    ASSERT_EQ(add(d), 0);
    fill(d, "A", "mark", 3);
    std::memset(d.WorkBuffer, 1, 4);
    EXPECT_EQ(add(d), 5);
    EXPECT_EQ(firstError(), 28689);

    fill(d, "B", "dup", 2);
    EXPECT_EQ(add(d), 1);
    EXPECT_EQ(firstError(), 10230);
    EXPECT_EQ(d.WorkRefNr, -1);
    EXPECT_EQ(usedRecs(d), 1);
    EXPECT_EQ(usedKeys(d, 1), 1);
    EXPECT_EQ(usedKeys(d, 2), 1);
    EXPECT_EQ(find(d, 1, "B" + IFDLongToKey(2)), 1);
    // The file stays usable: the next add takes the free place.
    fill(d, "B", "other", 2);
    EXPECT_EQ(add(d), 0);
    EXPECT_EQ(usedRecs(d), 2);
}

TEST_F(DriverWrite, AChangeMovesTheChangedKeysOnly) {
    Drv& d = table("T");
    fill(d, "A", "one", 1);
    ASSERT_EQ(add(d), 0);
    fill(d, "A", "two", 2);
    ASSERT_EQ(add(d), 0);
    ASSERT_EQ(find(d, 2, "one"), 0);
    d.WorkBuffer[4] = 'C';
    EXPECT_EQ(change(d), 0);
    EXPECT_EQ(find(d, 1, "A" + IFDLongToKey(1)), 1);
    EXPECT_EQ(find(d, 1, "C" + IFDLongToKey(1)), 0);
    EXPECT_EQ(name(d), "one");
    EXPECT_EQ(usedKeys(d, 1), 2);
    // A change onto an existing unique key changes nothing, key 1 included.
    std::memcpy(d.WorkBuffer + 4, "D", 1);
    std::memcpy(d.WorkBuffer + 20, "two", 4);
    EXPECT_EQ(change(d), 1);
    EXPECT_EQ(firstError(), 10230);
    EXPECT_EQ(find(d, 1, "D" + IFDLongToKey(1)), 1);
    EXPECT_EQ(find(d, 1, "C" + IFDLongToKey(1)), 0);
    EXPECT_EQ(name(d), "one");
    EXPECT_EQ(usedKeys(d, 1), 2);
    EXPECT_EQ(usedKeys(d, 2), 2);
    // Without a current record or with a deletion mark nothing is written.
    d.WorkRefNr = -1;
    EXPECT_EQ(change(d), 5);
    EXPECT_EQ(firstError(), 28691);
}

TEST_F(DriverWrite, AChangeWithoutADifferenceWritesNothing) {
    Drv& d = table("T");
    d.FlushAfterWrite = true;
    fill(d, "A", "one", 1);
    ASSERT_EQ(add(d), 0);
    ASSERT_EQ(find(d, 2, "one"), 0);
    // Every write from now fails: an unchanged record still "changes" fine.
    zv::isamos::injectWriteFault(1, zv::isamos::WriteFault::Fail);
    EXPECT_EQ(change(d), 0);
    d.WorkBuffer[50] = 'x';
    EXPECT_GT(change(d), 0);
    zv::isamos::injectWriteFault(0, zv::isamos::WriteFault::Fail);
}

TEST_F(DriverWrite, DeletesRefuseEditedRecordsAndMoveAsAsked) {
    Drv& d = table("T");
    for (const char* n : {"a", "b", "c", "d"}) {
        fill(d, n, n, 1);
        ASSERT_EQ(add(d), 0);
    }
    ASSERT_EQ(find(d, 2, "b"), 0);
    d.WorkBuffer[60] = 'x';
    EXPECT_EQ(remove(d, IFDPositions::IPNone), 5);
    EXPECT_EQ(firstError(), 28752);
    EXPECT_EQ(usedRecs(d), 4);

    struct Case {
        const char* del;
        std::uint16_t activeKey;
        IFDPositions pos;
        const char* after;
    } cases[] = {
        {"b", 2, IFDPositions::IPNone, "-"},
        {"a", 0, IFDPositions::IPNextRec, "c"}, // record order: a (1) is followed by c (3)
        {"c", 2, IFDPositions::IPPrevRec, "-"}, // nothing before c by key 2 any more
    };
    std::int32_t left = 4;
    for (const Case& c : cases) {
        ASSERT_EQ(find(d, 2, c.del), 0);
        d.ActiveKeyNr = c.activeKey;
        const int cls = remove(d, c.pos);
        EXPECT_EQ(name(d), c.after) << c.del;
        EXPECT_EQ(cls, std::string(c.after) == "-" && c.pos != IFDPositions::IPNone ? 1 : 0) << c.del;
        EXPECT_EQ(usedRecs(d), --left) << c.del;
        EXPECT_EQ(find(d, 2, c.del), 1) << c.del;
    }
    d.WorkRefNr = d.SaveRefNr = -1;
    std::memcpy(d.WorkBuffer, d.SaveBuffer, kLen);
    EXPECT_EQ(remove(d, IFDPositions::IPNone), 5);
    EXPECT_EQ(firstError(), 28694);
}

class TwoStations : public DriverWrite {
protected:
    void SetUp() override {
        DriverWrite::SetUp();
        startShell(2, 16);
    }
};

TEST_F(TwoStations, AChangeFindsTheOtherStationsVersionOrItsDelete) {
    Drv& a = table("A", true);
    fill(a, "G", "one", 1);
    ASSERT_EQ(add(a), 0);
    Drv& b = table("B", true, "A");
    ASSERT_EQ(find(a, 2, "one"), 0);
    ASSERT_EQ(find(b, 2, "one"), 0);
    b.WorkBuffer[60] = 'b';
    ASSERT_EQ(change(b), 0);

    a.WorkBuffer[61] = 'a';
    EXPECT_EQ(change(a), 1);
    EXPECT_EQ(firstError(), 12309);
    EXPECT_EQ(a.WorkBuffer[60], 'b');
    EXPECT_EQ(a.WorkBuffer[61], 0);
    // A delete of a record the other station changed is refused the same way.
    ASSERT_EQ(find(b, 2, "one"), 0);
    b.WorkBuffer[62] = 'c';
    ASSERT_EQ(change(b), 0);
    EXPECT_EQ(remove(a, IFDPositions::IPNone), 1);
    EXPECT_EQ(firstError(), 12309);

    // Deleted meanwhile: "no" keeps it deleted, "yes" adds it anew.
    ASSERT_EQ(find(a, 2, "one"), 0);
    ASSERT_EQ(find(b, 2, "one"), 0);
    ASSERT_EQ(remove(b, IFDPositions::IPNone), 0);
    a.WorkBuffer[63] = 'n';
    answers.queue = {false};
    EXPECT_EQ(change(a), 1);
    EXPECT_EQ(firstError(), 12289);
    EXPECT_EQ(usedRecs(a), 0);
    answers.queue = {true};
    EXPECT_EQ(change(a), 0);
    EXPECT_EQ(usedRecs(a), 1);
    ASSERT_EQ(answers.asked.size(), 2u);
    EXPECT_EQ(answers.asked[1].second, IFDUserMsgType::IURecDeleted);
    EXPECT_EQ(find(b, 2, "one"), 0);
    EXPECT_EQ(b.WorkBuffer[63], 'n');
    // A record the other station deleted meanwhile is deleted without a word.
    ASSERT_EQ(find(a, 2, "one"), 0);
    ASSERT_EQ(remove(b, IFDPositions::IPNone), 0);
    EXPECT_EQ(remove(a, IFDPositions::IPNone), 0);
}

} // namespace
