// The page browser and the browse list over a real ISAM table: the cases of the scripted
// driver run again over the engine's public driver on a table made in a temporary
// folder. Another station is a child process holding a lock on the same file block.
#include "browse/kbrowser.h"
#include "browse/zvbrow.h"

#include "base/strings.h"
#include "base/texttable.h"
#include "isam/isamengine.h"
#include "isam/isamlocks.h"
#include "isam/isamshare.h"
#include "isam/isamtable.h"
#include "kit/base_window.h"
#include "store/treiber_isam.h"
#include "support/temp_dir.h"
#include "table_fixture.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace zv::vcl;

namespace {

// Records of 40 bytes: the deletion mark, then key 1 (up to 10 characters) at 4.
constexpr std::uint16_t kLen = 40;
IFDKeyStr keyOf(const void* rec, int) {
    const char* p = static_cast<const char*>(rec) + 4;
    return std::string(p, strnlen(p, 10));
}

// The driver layer as a fresh program finds it.
void resetLayer() {
    DebugStack& st = IFDDebug();
    st.InitErrorEnv();
    st.ResetInitialDriver();
    st.SetActiveFunction(0);
    st.SetSubFunction(0);
    st.MakeErrorFileName();
    IFDInFunction = false;
    IFDFrameDepth = 0;
    IFDCloseForced = false;
}

// The public driver with the calls the lists make counted.
class CountingDriver : public IFDTableDriver {
public:
    int leseSperren = 0, entsperren = 0;
    std::vector<std::uint16_t> skalen;
    void IFDReadLockFileBlock() override {
        ++leseSperren;
        IFDTableDriver::IFDReadLockFileBlock();
    }
    void IFDUnLockFileBlock() override {
        ++entsperren;
        IFDTableDriver::IFDUnLockFileBlock();
    }
    void IFDGetApprRelPos(std::uint16_t KeyNr, std::uint16_t& RelPos, std::uint16_t Scale, const IFDKeyStr& UserKey,
                          std::int32_t UserDatRef) override {
        skalen.push_back(Scale);
        IFDTableDriver::IFDGetApprRelPos(KeyNr, RelPos, Scale, UserKey, UserDatRef);
    }
};

std::vector<std::string> schluessel(int n, const char* muster = "K%04d", int ab = 1) {
    std::vector<std::string> k;
    for (int i = ab; i < ab + n; ++i) {
        char s[16];
        std::snprintf(s, sizeof s, muster, i);
        k.push_back(s);
    }
    return k;
}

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

// Another station: a child process that opens the table's file block shared, locks one
// record (record 0: the whole block for writing) and holds the lock until it is let go.
class AndereStation {
public:
    bool sperrt = false;
    AndereStation(const std::string& datei, std::int32_t satz) {
        if (pipe(zuKind_) != 0 || pipe(vomKind_) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            IsamFileBlock* fb = nullptr;
            IsamOpenFileBlock(fb, datei, false, false, false, true, false);
            if (fb && satz > 0) IsamLockRec(fb, satz);
            if (fb && satz == 0) IsamLockFileBlock(fb);
            const char ok = fb && IsamStatusOk ? 1 : 0;
            char c = 0;
            if (write(vomKind_[1], &ok, 1) == 1) (void)!read(zuKind_[0], &c, 1);
            _exit(0);
        }
        char ok = 0;
        sperrt = pid_ > 0 && read(vomKind_[0], &ok, 1) == 1 && ok == 1;
    }
    ~AndereStation() { gibFrei(); }
    // The child ends, and its lock with it.
    void gibFrei() {
        if (pid_ <= 0) return;
        const char c = 1;
        (void)!write(zuKind_[1], &c, 1);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = 0;
        for (int f : {zuKind_[0], zuKind_[1], vomKind_[0], vomKind_[1]}) close(f);
    }

private:
    pid_t pid_ = 0;
    int zuKind_[2] = {-1, -1};
    int vomKind_[2] = {-1, -1};
};

class RealIsam : public testing::Test {
protected:
    zvtest::TempDir dir;
    std::vector<int> pausen;
    std::vector<std::unique_ptr<CountingDriver>> treiber;
    std::vector<std::unique_ptr<IFDriver*>> zellen;
    std::vector<std::unique_ptr<TdbTreiber>> handles;
    std::uint8_t rec[kLen] = {};

    void SetUp() override { start(0); }
    void TearDown() override {
        stop();
        IsamSetDelayHook(nullptr);
        BrowseLockSaved() = nullptr;
        IsamLockDelay = 30;
    }
    // Closes the tables of the test and stops the shell.
    void stop() {
        handles.clear();
        treiber.clear();
        IFDDebug().InitErrorEnv();
        IFDCloseForced = true;
        std::string first;
        if (IFDShellReady) IFDExitShell(first);
        resetLayer();
    }
    void start(std::uint8_t lockMode) {
        stop();
        IFDInitShell(lockMode, 16, 7);
        ASSERT_TRUE(IFDIsInitialized());
        IsamSetDelayHook([this](int ms) { pausen.push_back(ms); });
        IsamLockDelay = 30;
        BrowseLockSaved() = nullptr;
    }
    // A new table of that name holding the keys as records 1..n in the given order.
    CountingDriver& tabelle(const std::string& name, const std::vector<std::string>& keys, bool net = false) {
        treiber.push_back(std::make_unique<CountingDriver>());
        CountingDriver& d = *treiber.back();
        IFDOeffnen w;
        w.DriverName = name;
        w.FileName = dir.file(name);
        w.Net = net;
        w.DatSLen = kLen;
        w.NrOfKeys = 1;
        w.WorkBuffer = rec;
        w.BufferSize = kLen;
        w.KeyBuild = keyOf;
        w.Retries = 0;
        EXPECT_TRUE(d.InitEMS(nullptr, w)) << IFDDebug().GetFirstError();
        d.IFDDefineKey(1, 10, false);
        d.IFDCreateFile();
        EXPECT_EQ(IFDMaxErrorClass, 0) << IFDDebug().GetFirstError();
        for (const std::string& k : keys) {
            std::memset(rec, 0, kLen);
            std::memcpy(rec + 4, k.data(), std::min<std::size_t>(k.size(), 10));
            d.IFDAddRec();
            EXPECT_EQ(IFDMaxErrorClass, 0) << IFDDebug().GetFirstError();
        }
        return d;
    }
    TdbTreiber* handle(CountingDriver& d) {
        zellen.push_back(std::make_unique<IFDriver*>(&d));
        handles.push_back(std::make_unique<TdbTreiber>());
        handles.back()->IsamTreiber = zellen.back().get();
        return handles.back().get();
    }
    TKBrowser neu(CountingDriver& d, std::uint16_t zeilen, const std::string& lo = "", const std::string& hi = "") {
        return TKBrowser(handle(d), 1, zeilen, 1, ToStrings::Str2KeyStr(lo), ToStrings::Str2KeyStr(hi), false);
    }
};

TEST_F(RealIsam, ATableWhoseFilesAreGoneCannotBeOpened) {
    CountingDriver& d = tabelle("T", schluessel(3));
    d.IFDCloseFile();
    ASSERT_EQ(IFDMaxErrorClass, 0);
    std::filesystem::remove(dir.path() / "T.DAT");
    std::filesystem::remove(dir.path() / "T.IX");
    try {
        TKBrowser b = neu(d, 250);
        FAIL() << "no exception";
    } catch (const EConstructorInvalid& e) {
        EXPECT_EQ(std::string(e.what()), TextUebersetzen("Datenbank kann nicht geöffnet werden!"));
    }
}

TEST_F(RealIsam, ALongWalkUnderAReadLockRenewsItEvery64Rows) {
    start(2);
    CountingDriver& d = tabelle("T", schluessel(200), true);
    TKBrowser b = neu(d, 250);
    ASSERT_TRUE(b.UseReadLock);
    b.SetNrOfDSRows(130);
    KeyOwner owner;
    bool changed = false;
    b.HBuildFirstPage(&owner, changed);
    ASSERT_TRUE(b.StatusOK);
    EXPECT_EQ(b.LastDSRow(), 130);
    EXPECT_EQ(b.BSA[1].Row, "K0001");
    EXPECT_EQ(b.BSA[130].Row, "K0130");
    // One lock, renewed after rows 64 and 128 with a 50 ms pause, one unlock; the
    // completion reads under a lock of its own.
    EXPECT_EQ(pausen, (std::vector<int>{50, 50}));
    EXPECT_EQ(d.leseSperren, 4);
    EXPECT_EQ(d.entsperren, 4);
    EXPECT_FALSE(d.biFileBlockIsReadLocked(true));
    EXPECT_EQ(b.NoReadLockCount, 0);
}

TEST_F(RealIsam, ASingleUserTableTakesNoLock) {
    KeyOwner owner;
    bool changed = false;
    CountingDriver& einzel = tabelle("U", schluessel(10));
    TKBrowser b2 = neu(einzel, 10);
    EXPECT_FALSE(b2.UseReadLock);
    b2.HBuildFirstPage(&owner, changed);
    EXPECT_EQ(b2.BSA[10].Row, "K0010");
    EXPECT_EQ(einzel.leseSperren, 0);
}

TEST_F(RealIsam, ALockOfAnotherStationIsReadInSpiteOfOrRetriedQuietly) {
    start(2);
    CountingDriver& d = tabelle("T", schluessel(10), true);
    int gefragt = 0;
    d.IFDSetLockRetries(32, [&](const std::string&, IFDUserMsgType) {
        ++gefragt;
        return true;
    });
    TKBrowser b = neu(d, 10);
    KeyOwner owner;
    bool changed = false;
    {
        // Under the read lock the engine reads a record another station locked in spite
        // of its lock: the page is whole, nothing waits and nobody is asked.
        AndereStation andere(d.FileName, 4);
        ASSERT_TRUE(andere.sperrt);
        pausen.clear();
        b.HBuildFirstPage(&owner, changed);
        EXPECT_TRUE(b.StatusOK);
        EXPECT_EQ(b.BSA[4].Row, "K0004");
        EXPECT_EQ(b.BSA[10].Row, "K0010");
        EXPECT_TRUE(pausen.empty());
    }

    // While another station writes, a row read waits for the read lock: the engine's
    // lock steps of 64 ms, quiet pauses of at most three times the lock-wait base of
    // 6 ms between the attempts, then the lock conflict without asking the user.
    AndereStation schreiber(d.FileName, 0);
    ASSERT_TRUE(schreiber.sperrt);
    pausen.clear();
    RowRec rr;
    rr.Ref = 4;
    EXPECT_EQ(b.BRGetRec(rr, false, false), 2);
    EXPECT_EQ(IFDMaxErrorClass, 2);
    int ruhig = 0;
    for (int p : pausen) {
        if (p == IsamLockWaitStep) continue;
        ++ruhig;
        EXPECT_GE(p, 1);
        EXPECT_LE(p, 18);
    }
    EXPECT_GE(ruhig, 1);
    EXPECT_EQ(gefragt, 0);
    // Everything is as it was afterwards.
    EXPECT_EQ(IsamLockDelay, 30);
    std::uint16_t versuche = 0;
    FuncUserYesNo frage;
    d.IFDGetLockRetries(versuche, frage);
    EXPECT_EQ(versuche, 32);
    ASSERT_TRUE(frage);
    EXPECT_TRUE(frage("X", IFDUserMsgType::IULockFile));
    EXPECT_EQ(gefragt, 1);
    EXPECT_FALSE(BrowseLockSaved());
    EXPECT_FALSE(d.biFileBlockIsReadLocked(true));

    // Once the other station lets go, the row reads.
    schreiber.gibFrei();
    EXPECT_EQ(b.BRGetRec(rr, false, false), 0);
}

TEST_F(RealIsam, AFilterIsNotAskedForKeysPastTheRangeGoingForward) {
    CountingDriver& d = tabelle("T", {"C1", "A1", "E1", "B1", "D1"});
    TKBrowser b = neu(d, 10, "B", "C");
    KeyOwner owner;
    owner.filter = true;
    RowRec rr;
    // The engine steps from the entry its index stands on: the list's last entry.
    const auto standOn = [&](const char* key, std::int32_t ref) {
        IFDKeyStr k = key;
        d.IFDFindKeyandRef(1, ref, k, 0);
        ASSERT_EQ(IFDMaxErrorClass, 0);
        rr.IKS = key;
        rr.Ref = ref;
    };
    standOn("C1", 1);
    EXPECT_EQ(b.BRNextKey(&owner, rr), 1);
    EXPECT_TRUE(owner.gefragt.empty());
    standOn("B1", 4);
    EXPECT_EQ(b.BRPrevKey(&owner, rr), 0);
    EXPECT_EQ(owner.gefragt, (std::vector<std::string>{"A1"}));
    EXPECT_EQ(rr.IKS, "A1");
    EXPECT_EQ(rr.Ref, 2);

    // Refused rows are passed over; the page holds what the filter takes.
    owner.gefragt.clear();
    owner.abgelehnt = {"B1"};
    TKBrowser alle = neu(d, 10);
    bool changed = false;
    alle.HBuildFirstPage(&owner, changed);
    EXPECT_EQ(alle.LastDSRow(), 4);
    EXPECT_EQ(alle.BSA[1].Row, "A1");
    EXPECT_EQ(alle.BSA[2].Row, "C1");
    EXPECT_EQ(alle.BSA[4].Row, "E1");
    // An exact find of a refused row fails without a direction, else walks on.
    rr.IKS = "B1";
    rr.Ref = 4;
    EXPECT_EQ(alle.BRFindKeyAndRef(&owner, rr, 0), 1);
    rr.IKS = "B1";
    rr.Ref = 4;
    EXPECT_EQ(alle.BRFindKeyAndRef(&owner, rr, -1), 0);
    EXPECT_EQ(rr.IKS, "A1");
}

TEST_F(RealIsam, PagesDropTheRowThatScrollsOut) {
    CountingDriver& d = tabelle("T", schluessel(20));
    TKBrowser b = neu(d, 5);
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

TEST_F(RealIsam, EstimatedPositionsWidenTheScaleAndCutHalfTheMargin) {
    // 10 keys in one leaf: the engine puts item p of 10 on scale S at p * (S + 1) / 11.
    // Scale 100: 100 div 10 = 10, the margin 100 div (100 div 25) = 25, even 24, half 12;
    // asked on 124, item p lies at p * 125 / 11 - 12.
    CountingDriver& zehn = tabelle("T", schluessel(10));
    TKBrowser b = neu(zehn, 10);
    struct Fall {
        const char* key;
        std::int32_t ref;
        std::uint16_t erwartet;
    };
    for (const Fall f : {Fall{"K0001", 1, 0}, Fall{"K0002", 2, 10}, Fall{"K0005", 5, 44}, Fall{"K0009", 9, 90},
                         Fall{"K0010", 10, 100}}) {
        zehn.skalen.clear();
        std::uint16_t pos = 999;
        b.HGetApprRelPos(pos, 100, f.key, f.ref);
        EXPECT_TRUE(b.StatusOK);
        EXPECT_EQ(pos, f.erwartet) << f.key;
        EXPECT_EQ(zehn.skalen, (std::vector<std::uint16_t>{124}));
    }

    // 3000 keys on scale 247: Scale div N is 0, the margin 2; the first key stands at 0,
    // the last at the end, and the positions never go back along the keys.
    CountingDriver& viele = tabelle("U", schluessel(3000));
    TKBrowser bv = neu(viele, 10);
    std::uint16_t vorher = 0;
    for (int i = 1; i <= 3000; i += 111) {
        char k[16];
        std::snprintf(k, sizeof k, "K%04d", i);
        viele.skalen.clear();
        std::uint16_t pos = 999;
        bv.HGetApprRelPos(pos, 247, k, i);
        ASSERT_TRUE(bv.StatusOK);
        EXPECT_EQ(viele.skalen, (std::vector<std::uint16_t>{249}));
        if (i == 1) {
            EXPECT_EQ(pos, 0);
        }
        EXPECT_GE(pos, vorher) << k;
        EXPECT_LE(pos, 247);
        vorher = pos;
    }
    std::uint16_t letzte = 0;
    bv.HGetApprRelPos(letzte, 247, "K3000", 3000);
    EXPECT_EQ(letzte, 247);
}

TEST_F(RealIsam, NoOrOneKeyIsPositionZero) {
    int i = 0;
    for (int n : {0, 1}) {
        CountingDriver& d = tabelle("T" + std::to_string(i++), schluessel(n));
        TKBrowser b = neu(d, 10);
        std::uint16_t pos = 5;
        b.HGetApprRelPos(pos, 247, "K0001", 1);
        EXPECT_EQ(pos, 0);
        EXPECT_TRUE(d.skalen.empty());
    }
}

TEST_F(RealIsam, TheKeyAtAPositionIsSearchedUnderOneLock) {
    start(2);
    CountingDriver& d = tabelle("T", schluessel(1000), true);
    TKBrowser b = neu(d, 10);
    KeyOwner owner;
    GenKeyStr key;
    std::int32_t ref = 0;
    b.HGetApprKeyAndRef(&owner, 100, 200, key, ref);
    EXPECT_TRUE(b.StatusOK);
    EXPECT_EQ(d.leseSperren, 1);
    EXPECT_EQ(d.entsperren, 1);
    EXPECT_EQ(b.NoReadLockCount, 0);
    EXPECT_FALSE(d.biFileBlockIsReadLocked(true));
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

TEST_F(RealIsam, TheListPagesInTheStringGridAndPlacesTheBarAtAKey) {
    CountingDriver& d = tabelle("T", schluessel(30, "K%d", 100));
    // "K115" is item 16 of the 30 in the one leaf: 16 * (30 + 1) / 31 = 16 on the scale of 30.
    browsetest::pruefeIsamListe(handle(d), 16);
}

} // namespace
