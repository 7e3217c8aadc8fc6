// Test frame of the public table driver: the shell started per test, drivers over new
// tables in a temporary folder whose records carry a text key and a number key, sharing
// the test's record buffer unless a table asks for its own.
#pragma once

#include "driver_fixture.h"

#include "base/strings.h"
#include "isam/isamtable.h"

#include <memory>
#include <string>
#include <vector>

namespace tabletest {

using drivertest::field;

// Records of 100 bytes: key 1 the text at 4 (50 characters), key 2 the number key of the
// automatic number at 80, a free byte at 90.
constexpr std::uint16_t kLen = 100;
inline IFDKeyStr build(const void* rec, int k) {
    std::int32_t n = 0;
    std::memcpy(&n, static_cast<const std::uint8_t*>(rec) + 80, 4);
    return k == 1 ? field(rec, 4, 50) : IFDLongToKey(n);
}

// How a test table is made.
struct Shape {
    bool varRec = false;
    // Key 1 takes repeated texts.
    bool dupText = false;
    bool net = false;
    // The driver gets a work buffer of its own instead of the test's.
    bool ownBuffer = false;
};

class TableDriver : public testing::Test {
protected:
    zvtest::TempDir dir;
    std::vector<std::unique_ptr<IFDTableDriver>> drivers;
    std::uint8_t rec[kLen] = {};

    void SetUp() override { startShell(0, 7); }
    void TearDown() override {
        drivers.clear();
        stopShell();
        drivertest::resetLayer();
        IFDSetYesNoRequestDefault([](const std::string&, IFDUserMsgType) { return false; });
        IsamSetDelayHook({});
    }
    void startShell(std::uint8_t lockMode, std::uint16_t fileBlocks) {
        stopShell();
        drivertest::resetLayer();
        IFDInitShell(lockMode, 16, fileBlocks);
        ASSERT_TRUE(IFDIsInitialized());
    }
    void stopShell() {
        drivers.clear();
        IFDDebug().InitErrorEnv();
        std::string first;
        IFDCloseForced = true;
        if (IFDShellReady) IFDExitShell(first);
        IFDCloseForced = false;
    }
    IFDOeffnen werte(const std::string& name, bool varRec = false) {
        IFDOeffnen w;
        w.DriverName = name;
        w.FileName = dir.file(name);
        w.VarRec = varRec;
        w.DatSLen = varRec ? 40 : kLen;
        w.NrOfKeys = 2;
        w.WorkBuffer = rec;
        w.BufferSize = kLen;
        w.KeyBuild = build;
        w.Retries = 0;
        return w;
    }
    // A driver over a new table of that name with its keys defined and its files made.
    IFDTableDriver& table(const std::string& name, bool varRec = false) { return table(name, Shape{.varRec = varRec}); }
    IFDTableDriver& table(const std::string& name, const Shape& shape) {
        drivers.push_back(std::make_unique<IFDTableDriver>());
        IFDTableDriver& d = *drivers.back();
        IFDOeffnen w = werte(name, shape.varRec);
        w.Net = shape.net;
        if (shape.ownBuffer) w.WorkBuffer = nullptr;
        EXPECT_TRUE(d.InitEMS(nullptr, w)) << IFDDebug().GetFirstError();
        d.IFDDefineKey(1, 50, shape.dupText);
        d.IFDDefineKey(2, 5, false);
        d.IFDCreateFile();
        EXPECT_EQ(IFDMaxErrorClass, 0) << IFDDebug().GetFirstError();
        return d;
    }
    void setText(const std::string& s) { setText(rec, s); }
    static void setText(std::uint8_t* buffer, const std::string& s) {
        std::memset(buffer, 0, kLen);
        std::memcpy(buffer + 4, s.data(), std::min<std::size_t>(s.size(), 50));
    }
    std::int32_t& number() { return number(rec); }
    static std::int32_t& number(std::uint8_t* buffer) { return *reinterpret_cast<std::int32_t*>(buffer + 80); }
    // Adds a record of text and number through the driver's own work buffer.
    static void put(IFDTableDriver& d, const std::string& text, std::int32_t nr) {
        setText(d.WorkBuffer, text);
        number(d.WorkBuffer) = nr;
        d.IFDAddRec();
        ASSERT_EQ(IFDMaxErrorClass, 0) << first();
    }
    static std::int32_t first() { return IFDDebug().GetFirstError(); }
};

} // namespace tabletest
