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
#include <vector>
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
    // Flushes the new file to the disk and closes it (the close checked) without putting
    // it in place yet; commitTogether does that. With `times` the file first gets these
    // access and modification times.
    bool finish(const struct stat* times = nullptr);
    // finish, then renames the new file over the target and flushes the folder.
    bool commit(const struct stat* times = nullptr);
    const std::filesystem::path& target() const { return target_; }

private:
    friend bool commitTogether(const std::vector<ReplacementFile*>& files);
    void discard();
    std::filesystem::path target_, temp_;
    int fd_ = -1;
    bool finished_ = false;
};

// Puts finished replacement files in place one after the other, then flushes their
// folders. When one cannot be put in place, the targets already replaced get their
// previous content back (a target that did not exist is removed again) and the answer
// is false: all the targets or none changed.
bool commitTogether(const std::vector<ReplacementFile*>& files);

// Removes the new files (and kept previous contents) that replacements of `target` left
// beside it when their process was killed: only those whose process is gone, never one
// of a running process or one whose name does not carry a process number. create does
// this for its own target.
void removeLeftovers(const std::filesystem::path& target);

// Replaces `target` with `content` as above; false (the old file unchanged) on any
// failure.
bool replaceFile(const std::filesystem::path& target, std::string_view content);

// For tests: every write of a replacement file goes through this function (as ::write
// does) while one is set; nullptr restores ::write.
using WriteFunction = std::function<long(int fd, const char* data, std::size_t n)>;
void setWriteFunction(WriteFunction f);
// For tests: every rename that puts a replacement in place goes through this function
// (as ::rename does, 0 or -1 with errno) while one is set; nullptr restores ::rename.
using RenameFunction = std::function<int(const char* from, const char* to)>;
void setRenameFunction(RenameFunction f);

} // namespace zv::files
