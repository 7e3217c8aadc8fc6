// The whole numbers a text holds, for tests that read figures off a line.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace zvtest {

// The whole numbers of a text, in their order.
inline std::vector<std::int64_t> zahlenIn(std::string_view t) {
    std::vector<std::int64_t> r;
    for (std::size_t i = 0; i < t.size();) {
        if (t[i] < '0' || t[i] > '9') {
            ++i;
            continue;
        }
        std::int64_t z = 0;
        for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) z = 10 * z + (t[i] - '0');
        r.push_back(z);
    }
    return r;
}

} // namespace zvtest
