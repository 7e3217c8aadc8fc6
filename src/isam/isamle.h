// Little-endian reading and writing of the integers in the engine's files.
#pragma once

#include <cstdint>

// Assembles the value byte by byte, so p needs no alignment and the host's byte order has no
// effect. Each byte is widened to unsigned first, because a promoted int shifted by 24 could run
// into the sign bit.
inline std::int32_t IsamGetLe32(const std::uint8_t* p) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                                     (static_cast<std::uint32_t>(p[2]) << 16) |
                                     (static_cast<std::uint32_t>(p[3]) << 24));
}
inline std::uint16_t IsamGetLe16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
inline void IsamPutLe32(std::uint8_t* p, std::int32_t v) {
    // Shifting the unsigned form keeps negative values well defined: -2 is stored as FE FF FF FF.
    const auto u = static_cast<std::uint32_t>(v);
    p[0] = static_cast<std::uint8_t>(u);
    p[1] = static_cast<std::uint8_t>(u >> 8);
    p[2] = static_cast<std::uint8_t>(u >> 16);
    p[3] = static_cast<std::uint8_t>(u >> 24);
}
inline void IsamPutLe16(std::uint8_t* p, std::uint16_t v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}
