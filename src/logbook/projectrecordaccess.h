// Reading and writing the project record's fields that need more than a plain copy:
// the multi-byte elements of its packed arrays, and which kinds of project object keep
// their settings in the project record. Shared by the files of the project table
// object.
#pragma once

#include "logbook/project.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace projektsatz {

// Multi-byte elements of the packed record's arrays are copied, never addressed.
template <typename T>
T liesElement(const void* rec, std::size_t offset, int i) {
    T v;
    std::memcpy(&v, static_cast<const std::uint8_t*>(rec) + offset + static_cast<std::size_t>(i) * sizeof(T), sizeof(T));
    return v;
}
template <typename T>
void schreibElement(void* rec, std::size_t offset, int i, T v) {
    std::memcpy(static_cast<std::uint8_t*>(rec) + offset + static_cast<std::size_t>(i) * sizeof(T), &v, sizeof(T));
}

// The project and its temporary copy hold their settings in the project record.
inline bool projektKind(enumProject typ) { return typ == eProjectProject || typ == eProjectProjectTemp; }

} // namespace projektsatz
