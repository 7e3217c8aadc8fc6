// The key list of a table: per key its ISAM length, whether duplicates are allowed and
// its SQLite column list ("Call,Datum", a column may carry " DESC", the list may end in
// " AUTOKEY" to mark the auto-number key). Keys are numbered from 1.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct TRecKey {
    std::uint8_t len = 0; // ISAM key length (1 to 50)
    bool dup = false;     // duplicates allowed
    std::string sql;      // SQLite column list
};

class ToKeys {
public:
    ToKeys();
    void add(std::uint8_t len, bool dup, const std::string& sql);
    // Key k (from 1); an empty definition for a number outside the list.
    TRecKey get(std::uint8_t k) const;
    // Number of keys (at most 255).
    std::uint8_t getLen() const { return static_cast<std::uint8_t>(MaxIndex); }

    std::vector<TRecKey> arr;
    std::int32_t MaxIndex = 0;
};
