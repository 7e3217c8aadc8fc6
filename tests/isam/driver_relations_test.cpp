// Relations between drivers: the checks when a relation is declared, the read of the
// linked master record after a read of the dependent, the link test, the existence check
// before a write and the dependent check before a master record is deleted.
#include "driver_fixture.h"

#include "base/strings.h"

using namespace drivertest;

namespace {

// Masters: the automatic number at 4, key 1 its number key. Dependents: the link field at
// 4, a text at 8; key 1 the link's number key followed by the text, key 2 the text.
std::int32_t& num(std::uint8_t* rec) { return *reinterpret_cast<std::int32_t*>(rec + 4); }
std::int32_t numOf(const void* rec) {
    std::int32_t v = 0;
    std::memcpy(&v, static_cast<const std::uint8_t*>(rec) + 4, 4);
    return v;
}
IFDKeyStr masterKey(const void* rec, int) { return IFDLongToKey(numOf(rec)); }
IFDKeyStr depKey(const void* rec, int k) {
    const std::string text = field(rec, 8, 10);
    return k == 1 ? IFDLongToKey(numOf(rec)) + text : text;
}

class Relations : public DriverTest {
protected:
    Drv& make(const std::string& name, FuncBuildKey builder, const std::vector<KeyShape>& keys) {
        drivers.push_back(std::make_unique<Drv>());
        Drv& d = *drivers.back();
        EXPECT_TRUE(d.Init(name, path(name), false, false, false, false, kLen,
                           static_cast<std::uint16_t>(keys.size()), nullptr, kLen, std::move(builder), 0));
        for (std::size_t k = 0; k < keys.size(); ++k) {
            KeyDescriptorDef& kd = d.Key(static_cast<int>(k + 1));
            kd.Initialized = true;
            kd.KeyLen = keys[k].len;
            kd.AllowDupKey = keys[k].dup;
        }
        d.FuncYesNoRequest = answers.fn();
        create(d);
        return d;
    }
    Drv& master(const std::string& name) { return make(name, masterKey, {{5, false}}); }
    Drv& dependent(const std::string& name) { return make(name, depKey, {{15, false}, {10, true}}); }
    void put(Drv& d, std::int32_t n, const std::string& text = "") {
        d.RunOperation(0x400E, false, [&] {
            std::memset(d.WorkBuffer, 0, kLen);
            num(d.WorkBuffer) = n;
            std::memcpy(d.WorkBuffer + 8, text.data(), text.size());
            if (d.biAddRec() != 0) return d.PushErrorSelfM1IE00(99);
            for (std::uint16_t k = 1; k <= d.NrOfKeys; ++k)
                if (d.hbiAddKey(k) != 0) return d.PushErrorSelfM1IE00(99);
        });
        ASSERT_EQ(IFDMaxErrorClass, 0) << IFDDebug().GetFirstError();
    }
    // Declares a relation of dep to mas over the link field at 4 (or `link`); answers the
    // first error number, 0 when declared.
    int declare(Drv& dep, Drv& mas, std::uint16_t derivedKeyNr = 1, std::int32_t* link = nullptr) {
        std::int32_t& field = link ? *link : num(dep.WorkBuffer);
        try {
            dep.RunOperation(0x2001, false, [&] { dep.SetRelationDriverPrim(&mas, 1, field, derivedKeyNr, true); });
        } catch (const EDBError&) {
        }
        return IFDDebug().NrOfErrorsPending() ? IFDDebug().ErrorStack[0].Error : 0;
    }
    // Key 1 the number key of the field at 4, key 2 that number key followed by the text.
    Drv& both(const std::string& name) {
        return make(name, [](const void* rec, int k) { return k == 1 ? masterKey(rec, 1) : depKey(rec, 1); },
                    {{5, false}, {15, false}});
    }
};

TEST_F(Relations, DeclaringARelationChecksItsDrivers) {
    Drv& m = master("M");
    Drv& d = dependent("D");
    Drv& dup = make("X", masterKey, {{5, true}});
    Drv& wrongShape = make("W", depKey, {{15, false}});
    std::int32_t outside = 0;
    EXPECT_EQ(declare(d, d), 28734);
    EXPECT_EQ(declare(d, dup), 28758);
    EXPECT_EQ(declare(d, wrongShape), 28753);
    EXPECT_EQ(declare(d, m, 2), 28729) << "key 2 does not begin with the link";
    EXPECT_EQ(declare(d, m, 0, &outside), 28711);
    EXPECT_EQ(declare(d, m), 0);
    EXPECT_EQ(declare(d, m), 28719);
    EXPECT_TRUE(d.CheckRelationDriverInList(&m));
    EXPECT_TRUE(d.IsRelatedPrim(&m));
    EXPECT_FALSE(m.IsRelatedPrim(&d));
    EXPECT_EQ(m.GetNextDependentDriverPrim(nullptr), &d);
    EXPECT_EQ(m.GetNextDependentDriverPrim(&d), nullptr);
    // A cycle of automatic relations: the second is refused and leaves only the first.
    Drv& p = both("P");
    Drv& q = both("Q");
    EXPECT_EQ(declare(p, q, 2), 0);
    EXPECT_EQ(declare(q, p, 2), 28720);
    EXPECT_FALSE(q.CheckRelationDriverInList(&p));
    EXPECT_TRUE(p.CheckRelationDriverInList(&q));
    // A master reached twice along automatic relations: A to B, A to C, B to C.
    Drv& a = dependent("A");
    Drv& b = both("B");
    Drv& c = master("C");
    EXPECT_EQ(declare(a, b), 0);
    EXPECT_EQ(declare(b, c, 2), 0);
    EXPECT_EQ(declare(a, c, 0, reinterpret_cast<std::int32_t*>(a.WorkBuffer + 20)), 28720);
    EXPECT_FALSE(a.CheckRelationDriverInList(&c));
    // The master cannot go while the dependent relates to it.
    IFDDebug().InitErrorEnv();
    EXPECT_FALSE(m.Destroy());
    d.RemoveRelationDriverPrim(&m);
    EXPECT_FALSE(d.CheckRelationDriverInList(&m));
    for (Drv* x : {&p, &a, &b}) x->RemoveRelationDriverList();
}

TEST_F(Relations, ReadingADependentReadsItsMaster) {
    Drv& m = master("M");
    Drv& d = dependent("D");
    put(m, 7);
    put(m, 9);
    put(d, 9, "NINE");
    put(d, 0, "NONE");
    put(d, 5, "LOST");
    ASSERT_EQ(declare(d, m), 0);
    struct Case {
        const char* text;
        LastLinkResult link;
        std::int32_t masterNr;
    } cases[] = {
        {"NINE", LastLinkResult::LinkOk, 9},
        {"NONE", LastLinkResult::LinkNotReq, -1},
        {"LOST", LastLinkResult::LinkFailed, -1},
    };
    for (const auto& c : cases) {
        m.WorkRefNr = m.SaveRefNr = -1;
        IFDKeyStr k = c.text;
        d.RunOperation(0x4008, true, [&] { d.FindPrim(2, k); });
        EXPECT_EQ(IFDMaxErrorClass, 0) << c.text << " the main read succeeds";
        EXPECT_EQ(field(d.WorkBuffer, 8, 10), c.text);
        EXPECT_EQ(m.LastLinkOp, c.link) << c.text;
        EXPECT_EQ(IFDWorstLinkOp, c.link) << c.text;
        if (c.masterNr > 0) {
            EXPECT_EQ(numOf(m.WorkBuffer), c.masterNr);
            EXPECT_TRUE(d.CheckLinkOkPrim(&m, false));
        } else {
            EXPECT_EQ(m.WorkRefNr, -1) << c.text;
            EXPECT_FALSE(d.CheckLinkOkPrim(&m, false)) << c.text;
        }
    }
    // Before a write: the link must name a master record.
    num(d.WorkBuffer) = 7;
    EXPECT_TRUE(d.CheckRelationKeyExistance());
    num(d.WorkBuffer) = 8;
    IFDDebug().InitErrorEnv();
    IFDMaxErrorClass = 0;
    EXPECT_FALSE(d.CheckRelationKeyExistance());
    EXPECT_EQ(IFDDebug().ErrorStack[0].Error, 12372);
    // Before a master's delete: master 9 has a dependent record, master 7 none.
    IFDKeyStr k = IFDLongToKey(9);
    m.RunOperation(0x4008, false, [&] { m.FindPrim(1, k); });
    EXPECT_EQ(m.DependentExistPrim(), &d);
    k = IFDLongToKey(7);
    m.RunOperation(0x4008, false, [&] { m.FindPrim(1, k); });
    EXPECT_EQ(m.DependentExistPrim(), nullptr);
    d.RemoveRelationDriverPrim(&m);
}

TEST_F(Relations, AMasterWithDependentsIsNotDeleted) {
    Drv& m = master("M");
    Drv& d = dependent("D");
    put(m, 9);
    put(m, 7);
    put(d, 9, "NINE");
    ASSERT_EQ(declare(d, m), 0);
    m.CheckDepExOnDelete = true;
    const auto del = [&](std::int32_t n) {
        IFDKeyStr k = IFDLongToKey(n);
        m.RunOperation(0x4012, false, [&] { m.FindPrim(1, k); });
        try {
            m.RunOperation(0x400D, false, [&] { m.DeletePrim(IFDPositions::IPNone); });
        } catch (const EDBError&) {
        }
        return IFDDebug().NrOfErrorsPending() ? IFDDebug().ErrorStack[0].Error : 0;
    };
    EXPECT_EQ(del(9), 12353);
    EXPECT_EQ(del(7), 0);
    std::int32_t n = -1;
    m.RunOperation(0x3036, false, [&] { n = m.UsedRecsPrim(); });
    EXPECT_EQ(n, 1);
    d.RemoveRelationDriverPrim(&m);
}

} // namespace
