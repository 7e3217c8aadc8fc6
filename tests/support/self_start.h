// This test program started again to run one test of its own (a second program, another
// station): its environment is this process's without the variables by which a sharded
// run gives each process its part of the tests, so that the one test it names runs in
// whatever part this process was given.
#pragma once

#include <cstring>
#include <unistd.h>
#include <vector>

namespace zvtest {

inline constexpr const char* kShardVariables[] = {"GTEST_SHARD_INDEX", "GTEST_TOTAL_SHARDS", "GTEST_SHARD_STATUS_FILE"};

// Whether `entry` ("NAME=value") sets one of kShardVariables.
inline bool setsShard(const char* entry) {
    for (const char* v : kShardVariables) {
        const std::size_t n = std::strlen(v);
        if (std::strncmp(entry, v, n) == 0 && entry[n] == '=') return true;
    }
    return false;
}

// This process's environment as it is now (entries borrowed, not copied), without the
// shard variables; for posix_spawn and execve while the environment stays as it is.
class OwnTestEnvironment {
public:
    OwnTestEnvironment() {
        for (char** e = environ; e != nullptr && *e != nullptr; ++e)
            if (!setsShard(*e)) env_.push_back(*e);
        env_.push_back(nullptr);
    }
    char** get() { return env_.data(); }

private:
    std::vector<char*> env_;
};

} // namespace zvtest
