// The page browser over an ISAM table (a scripted driver): opening, the read lock and
// its renewal on long walks, quiet retries on a locked record, the lock question,
// the filter on key steps and the estimated scroll-bar positions.
#include "browse/kbrowser.h"

#include "base/strings.h"
#include "base/texttable.h"
#include "browse/scripted_isam.h"
#include "isam/isamlocks.h"
#include "store/treiber_isam.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

using browsetest::IsamHandle;
using browsetest::ScriptedIsam;

namespace {

std::vector<std::string> schluessel(int n) {
    std::vector<std::string> k;
    for (int i = 1; i <= n; ++i) {
        char s[16];
        std::snprintf(s, sizeof s, "K%04d", i);
        k.push_back(s);
    }
    return k;
}

// Row text: the key; a filter that counts what it is asked and refuses a set of keys.
struct KeyOwner : TKBrowserOwner {
    bool filter = false;
    std::set<std::string> abgelehnt;
    std::vector<std::string> gefragt;
    bool HatFilter() const override { return filter; }
    int PerformFilter(RowRec& RR, bool& UseIt) override {
        gefragt.push_back(RR.IKS);
        UseIt = !abgelehnt.count(RR.IKS);
        return 0;
    }
    void ZeilenText(RowRec& RR, std::string& Row) override { Row = RR.IKS; }
};

struct IsamBrowser : testing::Test {
    std::vector<int> pausen;
    void SetUp() override {
        IsamSetDelayHook([this](int ms) { pausen.push_back(ms); });
        IsamLockDelay = 30;
        BrowseLockSaved() = nullptr;
    }
    void TearDown() override { IsamSetDelayHook(nullptr); }
    static TKBrowser neu(IsamHandle& h, std::uint16_t zeilen, const std::string& lo = "", const std::string& hi = "") {
        return TKBrowser(&h.handle, 1, zeilen, 1, ToStrings::Str2KeyStr(lo), ToStrings::Str2KeyStr(hi), false);
    }
};

} // namespace

TEST_F(IsamBrowser, ATableThatCannotBeOpenedRaises) {
    ScriptedIsam d(schluessel(3));
    d.oeffnenKlasse = 3;
    IsamHandle h(d);
    try {
        TKBrowser b(&h.handle, 1, 250, 1, {}, {}, false);
        FAIL() << "no exception";
    } catch (const EConstructorInvalid& e) {
        EXPECT_EQ(std::string(e.what()), TextUebersetzen("Datenbank kann nicht geöffnet werden!"));
    }
}

TEST_F(IsamBrowser, ALongWalkUnderAReadLockRenewsItEvery64Rows) {
    ScriptedIsam d(schluessel(200));
    d.net = true;
    IsamHandle h(d);
    TKBrowser b(&h.handle, 1, 250, 1, {}, {}, false);
    ASSERT_TRUE(b.UseReadLock);
    b.SetNrOfDSRows(130);
    KeyOwner owner;
    bool changed = false;
    b.HBuildFirstPage(&owner, changed);
    ASSERT_TRUE(b.StatusOK);
    EXPECT_EQ(b.LastDSRow(), 130);
    EXPECT_EQ(b.BSA[130].Row, "K0130");
    // The walk: one lock, renewed after rows 64 and 128 with a 50 ms pause, one unlock;
    // the completion reads under a lock of its own.
    EXPECT_EQ(pausen, (std::vector<int>{50, 50}));
    EXPECT_EQ(d.leseSperren, 4);
    EXPECT_EQ(d.entsperren, 4);
    EXPECT_FALSE(d.gesperrtLesen);
    EXPECT_EQ(b.NoReadLockCount, 0);

    // A single-user table takes no lock.
    ScriptedIsam einzel(schluessel(10));
    IsamHandle h2(einzel);
    TKBrowser b2 = neu(h2, 10);
    EXPECT_FALSE(b2.UseReadLock);
    b2.HBuildFirstPage(&owner, changed);
    EXPECT_EQ(einzel.leseSperren, 0);
}

TEST_F(IsamBrowser, ALockedRecordReadsAsUnreadableWithoutAQuestion) {
    ScriptedIsam d(schluessel(10));
    d.gesperrt = {4};
    d.LockRetries = 32;
    int gefragt = 0;
    d.LockAnswer = [&](const std::string&, IFDUserMsgType) {
        ++gefragt;
        return true;
    };
    IsamHandle h(d);
    TKBrowser b = neu(h, 10);
    KeyOwner owner;
    bool changed = false;
    b.HBuildFirstPage(&owner, changed);
    // Six quiet retries with a lock-wait base of 6 ms, then the row is given up.
    EXPECT_EQ(d.gesehenVersuche, 6);
    EXPECT_EQ(d.gesehenVerzoegerung, 6);
    EXPECT_EQ(d.fragen, 1);
    EXPECT_EQ(gefragt, 0);
    EXPECT_EQ(b.BSA[4].Row, kZeileNichtLesbar);
    EXPECT_EQ(b.BSA[4].Status, -1);
    EXPECT_EQ(b.BSA[3].Row, "K0003");
    EXPECT_EQ(b.BSA[5].Row, ""); // the completion stopped at the unreadable row
    EXPECT_FALSE(b.StatusOK);
    // Everything is as it was afterwards.
    EXPECT_EQ(IsamLockDelay, 30);
    EXPECT_EQ(d.LockRetries, 32);
    ASSERT_TRUE(d.LockAnswer);
    EXPECT_TRUE(d.LockAnswer("X", IFDUserMsgType::IULockRec));
    EXPECT_FALSE(BrowseLockSaved());

    // Once the record is free again, the row shows it.
    d.gesperrt.clear();
    b.HBuildThisPage(&owner, changed);
    EXPECT_TRUE(b.StatusOK);
    EXPECT_EQ(b.BSA[4].Row, "K0004");
    EXPECT_EQ(b.BSA[10].Row, "K0010");
}

TEST_F(IsamBrowser, TheLockAnswerRefusesLockQuestionsAndPassesTheOthers) {
    std::vector<IFDUserMsgType> weitergegeben;
    BrowseLockSaved() = [&](const std::string& name, IFDUserMsgType m) {
        EXPECT_EQ(name.size(), 40u); // the table name is cut to 40 characters
        weitergegeben.push_back(m);
        return true;
    };
    const std::string name(60, 'T');
    const std::map<IFDUserMsgType, bool> erwartet = {
        {IFDUserMsgType::IUNone, true},          {IFDUserMsgType::IULockViolation, false},
        {IFDUserMsgType::IULockRec, false},      {IFDUserMsgType::IULockFile, false},
        {IFDUserMsgType::IURecDeleted, true},    {IFDUserMsgType::IUIndexDefect, true},
        {IFDUserMsgType::IUFileNotExist, true},  {IFDUserMsgType::IUDriveNotReady, true},
        {IFDUserMsgType::IUNoPathOrDriveNotReady, true},
    };
    for (const auto& [m, antwort] : erwartet) EXPECT_EQ(BrowseLockAnswer(name, m), antwort) << static_cast<int>(m);
    EXPECT_EQ(weitergegeben.size(), 6u);
    BrowseLockSaved() = nullptr;
}

TEST_F(IsamBrowser, AFilterIsNotAskedForKeysPastTheRangeGoingForward) {
    ScriptedIsam d({"A1", "B1", "C1", "D1", "E1"});
    IsamHandle h(d);
    TKBrowser b = neu(h, 10, "B", "C");
    KeyOwner owner;
    owner.filter = true;
    RowRec rr;
    rr.IKS = "C1";
    rr.Ref = 3;
    EXPECT_EQ(b.BRNextKey(&owner, rr), 1);
    EXPECT_TRUE(owner.gefragt.empty());
    rr.IKS = "B1";
    rr.Ref = 2;
    EXPECT_EQ(b.BRPrevKey(&owner, rr), 0);
    EXPECT_EQ(owner.gefragt, (std::vector<std::string>{"A1"}));
    EXPECT_EQ(rr.IKS, "A1");

    // Refused rows are passed over; the page holds what the filter takes.
    owner.gefragt.clear();
    owner.abgelehnt = {"B1"};
    TKBrowser alle = neu(h, 10);
    bool changed = false;
    alle.HBuildFirstPage(&owner, changed);
    EXPECT_EQ(alle.LastDSRow(), 4);
    EXPECT_EQ(alle.BSA[1].Row, "A1");
    EXPECT_EQ(alle.BSA[2].Row, "C1");
    // An exact find of a refused row fails without a direction, else walks on.
    rr.IKS = "B1";
    rr.Ref = 2;
    EXPECT_EQ(alle.BRFindKeyAndRef(&owner, rr, 0), 1);
    rr.IKS = "B1";
    rr.Ref = 2;
    EXPECT_EQ(alle.BRFindKeyAndRef(&owner, rr, -1), 0);
    EXPECT_EQ(rr.IKS, "A1");
}

TEST_F(IsamBrowser, PagesDropTheRowThatScrollsOut) {
    ScriptedIsam d(schluessel(20));
    IsamHandle h(d);
    TKBrowser b = neu(h, 5);
    b.SetNrOfDSRows(5);
    KeyOwner owner;
    bool changed = false;
    std::uint16_t moved = 0;
    b.HBuildFirstPage(&owner, changed);
    b.HBuildNextPage(&owner, 1, moved, true, 0, changed);
    EXPECT_EQ(b.BSA[1].Row, "K0002");
    EXPECT_EQ(b.BSA[5].Row, "K0006");
    b.HBuildPrevPage(&owner, 1, moved, true, 0, changed);
    EXPECT_EQ(b.BSA[1].Row, "K0001");
    EXPECT_EQ(b.BSA[5].Row, "K0005");
}

TEST_F(IsamBrowser, EstimatedPositionsWidenTheScaleAndCutHalfTheMargin) {
    ScriptedIsam d(schluessel(3000));
    IsamHandle h(d);
    TKBrowser b = neu(h, 10);
    // 3000 keys on scale 247: Scale div N is 0, the margin 2, the engine asked on 249.
    struct Fall {
        std::uint16_t antwort, erwartet;
    };
    for (const Fall f : {Fall{0, 0}, Fall{1, 0}, Fall{2, 1}, Fall{100, 99}, Fall{248, 247}, Fall{249, 247}}) {
        d.relPosAntwort = [&](std::uint16_t) { return f.antwort; };
        d.gefragteSkalen.clear();
        std::uint16_t pos = 999;
        b.HGetApprRelPos(pos, 247, "K1500", 1500);
        EXPECT_TRUE(b.StatusOK);
        EXPECT_EQ(pos, f.erwartet) << f.antwort;
        EXPECT_EQ(d.gefragteSkalen, (std::vector<std::uint16_t>{249}));
    }
    // 100 keys on scale 250: Scale div N is 2, the margin 250 div (250 div 8) = 8, half 4.
    ScriptedIsam hundert(schluessel(100));
    IsamHandle h100(hundert);
    TKBrowser b100 = neu(h100, 10);
    hundert.relPosAntwort = [](std::uint16_t) { return std::uint16_t{130}; };
    std::uint16_t pos = 0;
    b100.HGetApprRelPos(pos, 250, "K0050", 50);
    EXPECT_EQ(hundert.gefragteSkalen, (std::vector<std::uint16_t>{258}));
    EXPECT_EQ(pos, 126);
}

TEST_F(IsamBrowser, NoOrOneKeyIsPositionZero) {
    for (int n : {0, 1}) {
        ScriptedIsam d(schluessel(n));
        IsamHandle h(d);
        TKBrowser b = neu(h, 10);
        std::uint16_t pos = 5;
        b.HGetApprRelPos(pos, 247, "K0001", 1);
        EXPECT_EQ(pos, 0);
        EXPECT_TRUE(d.gefragteSkalen.empty());
    }
}

TEST_F(IsamBrowser, TheKeyAtAPositionIsSearchedUnderOneLock) {
    ScriptedIsam d(schluessel(1000));
    d.net = true;
    IsamHandle h(d);
    TKBrowser b = neu(h, 10);
    KeyOwner owner;
    GenKeyStr key;
    std::int32_t ref = 0;
    b.HGetApprKeyAndRef(&owner, 100, 200, key, ref);
    EXPECT_TRUE(b.StatusOK);
    EXPECT_EQ(d.leseSperren, 1);
    EXPECT_EQ(d.entsperren, 1);
    EXPECT_EQ(b.NoReadLockCount, 0);
    // The found entry lies where its estimated position says.
    std::uint16_t pos = 0;
    b.HGetApprRelPos(pos, 200, key, ref);
    EXPECT_EQ(pos, 100);
    // The ends take the first and the last entry.
    b.HGetApprKeyAndRef(&owner, 0, 200, key, ref);
    EXPECT_EQ(key, "K0001");
    b.HGetApprKeyAndRef(&owner, 200, 200, key, ref);
    EXPECT_EQ(key, "K1000");
}
