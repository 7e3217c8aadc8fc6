// Replacing a file whole: the new content is written to a uniquely named file beside the
// target, flushed to the disk, renamed over the target and the folder flushed, so the
// target holds either its old content or the new one, never a part (a full disk, a crash
// or a failed write leave the old file as it was).
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>
#include <sys/stat.h>

namespace zv::files {

// A new file for `target`, written piece by piece and put in place by commit. A file
// that is not committed is removed again when the object goes.
class ReplacementFile {
public:
    explicit ReplacementFile(std::filesystem::path target);
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    // Creates the new file beside the target (with the target's permissions when it
    // exists); false when the target is a folder or the file cannot be made.
    bool create();
    bool write(const char* data, std::size_t n);
    // Flushes the new file, renames it over the target and flushes the folder. With
    // `times` the file first gets these access and modification times.
    bool commit(const struct stat* times = nullptr);

private:
    void discard();
    std::filesystem::path target_, temp_;
    int fd_ = -1;
};

// Replaces `target` with `content` as above; false (the old file unchanged) on any
// failure.
bool replaceFile(const std::filesystem::path& target, std::string_view content);

// For tests: every write of a replacement file goes through this function (as ::write
// does) while one is set; nullptr restores ::write.
using WriteFunction = std::function<long(int fd, const char* data, std::size_t n)>;
void setWriteFunction(WriteFunction f);

} // namespace zv::files
