// A temporary folder for one test, removed with everything in it at the end. It can
// also make itself the current folder for the test's duration (the program keeps its
// data in the current folder).
#pragma once

#include <filesystem>
#include <string>

namespace zvtest {

class TempDir {
public:
    explicit TempDir(bool makeCurrent = false);
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Path of a file inside as a Windows-1252 text with "/" separators.
    std::string file(const std::string& name) const;
    // Writes bytes to a file inside and answers its text path.
    std::string write(const std::string& name, const std::string& bytes) const;
    std::string read(const std::string& name) const;

private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
    bool current_;
};

} // namespace zvtest
