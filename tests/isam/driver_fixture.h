// Test frame of the table driver: the shell's core started per test (lock mode and slots
// chosen by the test), drivers over tables in a temporary folder with a record layout of
// their own, a yes/no question that answers from a queue and records what it was asked,
// and the engine's wait replaced by a recorder so that no retry sleeps.
#pragma once

#include "isam/isamdriverlow.h"
#include "isam/isamengine.h"
#include "isam/isamlocks.h"
#include "isam/isamrebuild.h"
#include "isam/isamvarrec.h"
#include "platform/clock.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace drivertest {

// A driver whose retry loop and callback guard a test may run directly.
class Drv : public IFDriverLow {
public:
    using IFDriverLow::guardedCall;
    using IFDriverLow::retried;
};

// Records: bytes 0-3 the deletion mark, key 1 (up to 10 characters) at 4, key 2 (up to 5
// characters) at 20, the rest free.
constexpr std::uint16_t kLen = 100;
inline std::string field(const void* rec, int at, int len) {
    const char* p = static_cast<const char*>(rec) + at;
    return std::string(p, strnlen(p, static_cast<std::size_t>(len)));
}
inline IFDKeyStr buildKey(const void* rec, int keyNr) {
    return keyNr == 1 ? field(rec, 4, 10) : field(rec, 20, 5);
}
inline void setRecord(IFbiDriver& d, const std::string& k1, const std::string& k2) {
    std::memset(d.WorkBuffer, 0, d.BufferSize);
    std::memcpy(d.WorkBuffer + 4, k1.data(), std::min<std::size_t>(k1.size(), 10));
    std::memcpy(d.WorkBuffer + 20, k2.data(), std::min<std::size_t>(k2.size(), 5));
}

struct KeyShape {
    std::uint8_t len;
    bool dup;
};
inline const std::vector<KeyShape> kTwoKeys = {{10, false}, {5, true}};

// The yes/no question: answers from the queue; a question nobody expected fails the test.
struct Answers {
    std::deque<bool> queue;
    std::vector<std::pair<std::string, IFDUserMsgType>> asked;
    FuncUserYesNo fn() {
        return [this](const std::string& name, IFDUserMsgType kind) {
            asked.emplace_back(name, kind);
            if (queue.empty()) {
                ADD_FAILURE() << "unexpected question " << static_cast<int>(kind) << " for " << name;
                return false;
            }
            const bool a = queue.front();
            queue.pop_front();
            return a;
        };
    }
};

inline void resetLayer() {
    DebugStack& st = IFDDebug();
    st.InitErrorEnv();
    st.ResetInitialDriver();
    st.SetActiveFunction(0);
    st.SetSubFunction(0);
    st.PosErrorDelKey = false;
    st.MakeErrorFileName();
    IFDInFunction = false;
    IFDFrameDepth = 0;
    IFDAllocFaultAt = 0;
    IFDCloseForced = false;
    IFDErrorNumber = 0;
}

class DriverTest : public testing::Test {
protected:
    zvtest::TempDir dir;
    std::vector<std::unique_ptr<Drv>> drivers;
    std::vector<int> waits;
    Answers answers;

    void SetUp() override { startShell(0, 7); }
    void TearDown() override {
        for (auto& d : drivers)
            if (d->Registered()) {
                IFDDebug().InitErrorEnv();
                d->Destroy();
            }
        drivers.clear();
        stopShell();
        IsamSetDelayHook({});
        zv::setClock(nullptr);
        resetLayer();
    }

    void startShell(int lockMode, std::uint16_t slots) {
        stopShell();
        resetLayer();
        IFDShellStartCore(static_cast<std::uint8_t>(lockMode), 16, slots);
        ASSERT_EQ(IFDMaxErrorClass, 0) << IFDDebug().GetFirstError();
        IsamSetDelayHook([this](int ms) { waits.push_back(ms); });
    }
    static void stopShell() {
        if (IFDShellReady) {
            IFDCloseForced = true;
            std::string first;
            IFDShellStopCore(first);
            IFDCloseForced = false;
        }
        if (IsamEngineStarted()) {
            IsamCloseAllFileBlocks();
            IsamExitEngine();
        }
    }

    std::string path(const std::string& base) const { return dir.file(base); }

    // A registered driver over table `base` with the given keys (key builder above).
    Drv& driver(const std::string& base, bool net = false, const std::vector<KeyShape>& keys = kTwoKeys,
                std::uint16_t len = kLen, std::uint16_t retries = 0, bool createOnFail = false, bool varRec = false) {
        drivers.push_back(std::make_unique<Drv>());
        Drv& d = *drivers.back();
        const std::uint16_t buffer = varRec ? static_cast<std::uint16_t>(len * 4) : len;
        const bool ok = d.Init(base, path(base), false, net, varRec, createOnFail, len,
                               static_cast<std::uint16_t>(keys.size()), nullptr, buffer, buildKey, retries);
        EXPECT_TRUE(ok) << IFDDebug().GetFirstError();
        for (std::size_t k = 0; ok && k < keys.size(); ++k) {
            KeyDescriptorDef& kd = d.Key(static_cast<int>(k + 1));
            kd.Initialized = true;
            kd.KeyLen = keys[k].len;
            kd.AllowDupKey = keys[k].dup;
        }
        d.FuncYesNoRequest = answers.fn();
        return d;
    }
    // Creates the driver's files (outside any operation).
    void create(Drv& d) {
        IFDDebug().InitErrorEnv();
        ASSERT_EQ(d.biCreateFileBlock(), 0) << IsamStatusCode;
    }
    // Adds a record with its keys in one operation; answers its number.
    std::int32_t add(Drv& d, const std::string& k1, const std::string& k2) {
        std::int32_t nr = -1;
        d.RunOperation(0x400E, false, [&] {
            bool fb = false;
            std::int32_t rec = 0;
            d.LockFBAndRec(true, fb, 0, rec);
            setRecord(d, k1, k2);
            if (IFDMaxErrorClass == 0 && d.biAddRec() == 0 && d.hbiAddKey(1) == 0 && d.hbiAddKey(2) == 0)
                nr = d.WorkRefNr;
            else if (!IsamStatusOk)
                d.PushErrorSelfM1IE00(99);
            d.DepUnLockFBAndRec(fb, rec);
        });
        return nr;
    }
    // Reads record nr in one operation (read lock bracket around the read).
    std::int32_t read(Drv& d, std::int32_t nr) {
        std::int32_t r = -1;
        d.RunOperation(0x4008, true, [&] {
            bool rl = false;
            std::uint16_t sf = 0;
            if (!d.RLFBInitSF(rl, sf, 180)) return;
            r = d.hbiGetRec(nr);
            if (r != 0) d.PushErrorSelfM1IE00(1);
            d.LeaveRLExitSub(rl, sf);
        });
        return r;
    }
    static std::vector<std::int32_t> stackNumbers() {
        std::vector<std::int32_t> r;
        const DebugStack& st = IFDDebug();
        for (int i = 0; i < st.ErrorStackPointer; ++i) r.push_back(st.ErrorStack[static_cast<std::size_t>(i)].Error);
        return r;
    }
};

} // namespace drivertest
