// Test frame of the engine: a fresh engine per test (lock mode and buffers chosen by the
// test), a temporary folder, raw access to the files' bytes, and a child process helper.
#pragma once

#include "isam/isamengine.h"
#include "isam/isamle.h"
#include "isam/isamlocks.h"
#include "platform/isamfile_posix.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace isamtest {

using Bytes = std::vector<std::uint8_t>;

inline void stopEngine() {
    if (IsamEngineStarted()) {
        IsamCloseAllFileBlocks();
        IsamExitEngine();
    }
    IsamSetDelayHook({});
    zv::isamos::injectWriteFault(0, zv::isamos::WriteFault::Fail);
}

class IsamTest : public testing::Test {
protected:
    zvtest::TempDir dir;

    void SetUp() override { start(0, 16); }
    void TearDown() override { stopEngine(); }

    void start(int lockMode, std::int32_t buffers) {
        stopEngine();
        ASSERT_EQ(IsamInitEngine(lockMode, buffers), buffers) << IsamStatusCode;
    }

    std::string name(const std::string& base = "T") const { return dir.file(base); }
    std::filesystem::path path(const std::string& file) const { return dir.path() / file; }

    Bytes bytes(const std::string& file) const {
        std::ifstream f(path(file), std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(f), {});
    }
    std::int64_t size(const std::string& file) const {
        std::error_code ec;
        const auto s = std::filesystem::file_size(path(file), ec);
        return ec ? -1 : static_cast<std::int64_t>(s);
    }
    // Overwrites bytes of a file in place.
    void patch(const std::string& file, std::int64_t at, const Bytes& b) const {
        std::fstream f(path(file), std::ios::binary | std::ios::in | std::ios::out);
        f.seekp(at);
        f.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    }
    static std::int32_t le32(const Bytes& b, std::size_t at) {
        return static_cast<std::int32_t>(b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) |
                                         (static_cast<std::uint32_t>(b[at + 3]) << 24));
    }

    // A block "T" with the given record length and keys (length, duplicates).
    void create(std::int32_t recLen, const std::vector<IsamKeyDef>& keys = {}, const std::string& base = "T") {
        IsamCreateFileBlock(name(base), recLen, static_cast<std::uint16_t>(keys.size()), keys);
        ASSERT_TRUE(IsamStatusOk) << IsamStatusCode;
    }
    IsamFileBlock* open(bool save = false, bool net = false, bool readOnly = false, const std::string& base = "T") {
        IsamFileBlock* fb = nullptr;
        IsamOpenFileBlock(fb, name(base), readOnly, false, save, net, false);
        EXPECT_TRUE(IsamStatusOk) << IsamStatusCode;
        return fb;
    }
    // A record of length len whose first four bytes are 0 (live) and the rest `fill`.
    static Bytes record(std::int32_t len, std::uint8_t fill) {
        Bytes r(static_cast<std::size_t>(len), fill);
        r[0] = r[1] = r[2] = r[3] = 0;
        return r;
    }
};

// Runs `body` in a child process and answers its exit status (as waitpid gives it).
inline int inChild(const std::function<int()>& body) {
    const pid_t pid = fork();
    if (pid == 0) _exit(body());
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

} // namespace isamtest
