// The old-file inputs that once broke the engine (tests/isam/fuzz). Each ".bin" holds a
// flag byte and the data file's length (16 bits, little-endian), then the data file, then
// the index file (possibly empty); a ".DAT" is a data file alone.
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

namespace isamtest {

struct FuzzInput {
    std::string dat, ix;
};

// The bytes of an input kept as the file itself.
inline std::string fuzzFile(const std::string& name) {
    std::ifstream f(std::string(ZV_ISAM_FUZZ_DIR) + "/" + name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), {});
}

inline FuzzInput fuzzInput(const std::string& name) {
    const std::string all = fuzzFile(name);
    FuzzInput r;
    if (all.size() < 3) return r;
    const std::size_t len = static_cast<std::uint8_t>(all[1]) | (static_cast<std::size_t>(static_cast<std::uint8_t>(all[2])) << 8);
    r.dat = all.substr(3, len);
    r.ix = all.size() > 3 + len ? all.substr(3 + len) : std::string();
    return r;
}

} // namespace isamtest
