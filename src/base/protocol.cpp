#include "base/protocol.h"

#include "base/globals.h"
#include "platform/clock.h"
#include "platform/paths.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {
const char* const kProtokollDatei = "protokoll.dat";

std::string two(int v) {
    char b[8];
    std::snprintf(b, sizeof b, "%02d", v % 100);
    return b;
}
} // namespace

void SchreibeProtokoll(const std::string& s) {
    if (!GlobSetupsVorhanden) return; // start-up calls are dropped and decide nothing
    if (GlobProtokollStatus == 0) {
        std::error_code ec;
        auto file = zv::paths::toFs(kProtokollDatei);
        if (std::filesystem::is_regular_file(file, ec)) {
            GlobProtokollStatus = 1;
            std::filesystem::remove(file, ec); // every run starts a fresh protocol
        } else {
            GlobProtokollStatus = 2;
        }
    }
    if (GlobProtokollStatus != 1) return;
    const zv::LocalDateTime t = zv::clock().now();
    // Opened and closed for every line, so the protocol survives a crash.
    std::ofstream out(zv::paths::toFs(kProtokollDatei), std::ios::binary | std::ios::app);
    out << " " << two(t.day) << "." << two(t.month) << " " << two(t.hour) << ":" << two(t.minute) << ":"
        << two(t.second) << " " << s << "\r\n";
}

void ProtokollSchritt(const std::string&, const std::string&) {}
