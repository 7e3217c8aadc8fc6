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
    // exists); false when the target is a folder or the file cannot be made. First it
    // removes what killed replacements of the target left (removeLeftovers), unless told
    // not to.
    bool create(bool removeLeftoversFirst = true);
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
// is false: all the targets or none changed. Also across a kill: before the first target
// changes, a set of more than one file is named in a journal beside its first target
// (flushed to the disk), which completeInterruptedSets reads when the process is gone.
bool commitTogether(const std::vector<ReplacementFile*>& files);

// A set of files whose replacement a killed process left unfinished, as
// completeInterruptedSets left it.
struct InterruptedSet {
    std::filesystem::path journal;
    bool forward = false; // every target got its new content; else they got their previous
    // The journal was cut or named files that are not there: the set was put back from
    // what exists (or finished, where only the new contents were all there).
    bool damaged = false;
    std::vector<std::filesystem::path> targets;   // as far as known
    std::vector<std::filesystem::path> lost;      // targets whose previous content was gone
};

// Finishes the sets whose journal lies in `folder` and whose process is gone: a set
// whose journal is whole and whose files are all there gets its new contents; any other
// gets its previous contents back as far as they exist (a target that did not exist is
// removed again). A step that fails leaves the journal for the next call.
std::vector<InterruptedSet> completeInterruptedSets(const std::filesystem::path& folder);

// Removes the new files (and kept previous contents) that replacements of `target` left
// beside it when their process was killed: only those whose process is gone, never one
// of a running process, one whose name does not carry a process number, or one of a set
// whose journal is still there. create does this for its own target.
void removeLeftovers(const std::filesystem::path& target);
// The same for every target in `folder`.
void removeLeftoversIn(const std::filesystem::path& folder);

// Replaces `target` with `content` as above; false (the old file unchanged) on any
// failure.
bool replaceFile(const std::filesystem::path& target, std::string_view content);

// For tests: every write of a replacement file or a set's journal goes through this
// function (as ::write does) while one is set; nullptr restores ::write.
using WriteFunction = std::function<long(int fd, const char* data, std::size_t n)>;
void setWriteFunction(WriteFunction f);
// For tests: every rename that puts a replacement in place goes through this function
// (as ::rename does, 0 or -1 with errno) while one is set; nullptr restores ::rename.
using RenameFunction = std::function<int(const char* from, const char* to)>;
void setRenameFunction(RenameFunction f);

} // namespace zv::files
