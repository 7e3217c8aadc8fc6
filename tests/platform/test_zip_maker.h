// Zip archives made by the tests with minizip's writer, and byte patches of their
// directory entries for the damaged forms (a wrong CRC, a changed size or flag).
#pragma once

#include <minizip/zip.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <vector>
#include <zlib.h>

namespace zvtest {

struct ZipMember {
    std::string name;
    std::string data;
    unsigned unixMode = 0; // e.g. S_IFLNK | 0777 for a link; 0: made on a non-Unix system
};

inline bool makeZip(const std::filesystem::path& file, const std::vector<ZipMember>& members) {
    zipFile z = zipOpen64(file.c_str(), APPEND_STATUS_CREATE);
    if (!z) return false;
    for (const ZipMember& m : members) {
        zip_fileinfo fi{};
        fi.external_fa = static_cast<uLong>(m.unixMode) << 16;
        const uLong madeBy = m.unixMode ? (3u << 8) | 20u : 20u;
        if (zipOpenNewFileInZip4_64(z, m.name.c_str(), &fi, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 6, 0,
                                    -MAX_WBITS, 8, Z_DEFAULT_STRATEGY, nullptr, 0, madeBy, 0, 0) != ZIP_OK)
            return false;
        zipWriteInFileInZip(z, m.data.data(), static_cast<unsigned>(m.data.size()));
        zipCloseFileInZip(z);
    }
    return zipClose(z, nullptr) == ZIP_OK;
}

inline std::string readBytes(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::filesystem::path& p, const std::string& b) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << b;
}

// Writes a 16- or 32-bit value at `offset` of every local header (signature PK\3\4,
// localOffset) and central entry (PK\1\2, centralOffset); an offset < 0 leaves that kind.
inline void patchHeaders(const std::filesystem::path& p, int localOffset, int centralOffset, std::uint32_t value,
                         int bytes) {
    std::string b = readBytes(p);
    auto put = [&](size_t at) {
        for (int i = 0; i < bytes; ++i) b[at + static_cast<size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    for (size_t i = 0; i + 4 <= b.size(); ++i) {
        if (b.compare(i, 4, std::string("PK\x03\x04", 4)) == 0 && localOffset >= 0) put(i + static_cast<size_t>(localOffset));
        if (b.compare(i, 4, std::string("PK\x01\x02", 4)) == 0 && centralOffset >= 0) put(i + static_cast<size_t>(centralOffset));
    }
    writeBytes(p, b);
}

} // namespace zvtest
