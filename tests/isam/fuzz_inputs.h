// The old-file inputs that once broke the engine (tests/isam/fuzz). Each holds a flag
// byte and the data file's length (16 bits, little-endian), then the data file, then the
// index file (possibly empty).
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

namespace isamtest {

struct FuzzInput {
    std::string dat, ix;
};

inline FuzzInput fuzzInput(const std::string& name) {
    std::ifstream f(std::string(ZV_ISAM_FUZZ_DIR) + "/" + name, std::ios::binary);
    const std::string all((std::istreambuf_iterator<char>(f)), {});
    FuzzInput r;
    if (all.size() < 3) return r;
    const std::size_t len = static_cast<std::uint8_t>(all[1]) | (static_cast<std::size_t>(static_cast<std::uint8_t>(all[2])) << 8);
    r.dat = all.substr(3, len);
    r.ix = all.size() > 3 + len ? all.substr(3 + len) : std::string();
    return r;
}

} // namespace isamtest
