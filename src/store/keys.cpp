#include "store/keys.h"

ToKeys::ToKeys() { arr.reserve(20); }

void ToKeys::add(std::uint8_t len, bool dup, const std::string& sql) {
    // The count is read as one byte: a list holds at most 255 keys.
    if (MaxIndex >= 255) return;
    arr.push_back(TRecKey{len, dup, sql});
    ++MaxIndex;
}

TRecKey ToKeys::get(std::uint8_t k) const {
    if (k < 1 || k > MaxIndex) return {};
    return arr[static_cast<std::size_t>(k - 1)];
}
