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
// folder. When one cannot be put in place, the targets already replaced get their
// previous content back (a target that did not exist is removed again) and the answer
// is false: all the targets or none changed. Also across a kill: before the first target
// changes, a set of more than one file is named in a journal beside its first target
// (flushed to the disk), which completeInterruptedSets reads when the process is gone.
// The targets of a set lie in one folder, each once (false, nothing changed, otherwise).
bool commitTogether(const std::vector<ReplacementFile*>& files);

// A set of files whose replacement a killed process left unfinished, as
// completeInterruptedSets left it.
struct InterruptedSet {
    std::filesystem::path journal;
    bool forward = false; // the targets got their new content; else they got their previous
    // Not a plain finish: the journal could not be trusted (the set was put back from the
    // previous contents its folder holds), a content was missing, or a target had been
    // replaced since (it was left as it was).
    bool damaged = false;
    bool failed = false; // a step failed: the journal stays for the next call
    // The files whose content the set's completion saw and which now hold the set's new
    // content (forward) or their previous one.
    std::vector<std::filesystem::path> targets;
    std::vector<std::filesystem::path> lost; // targets whose previous content was gone
    // A damaged journal that showed nothing to do, kept under this name (empty: none).
    std::filesystem::path keptAside;
};

// Finishes the sets whose journal lies in `folder` and whose process is gone. A journal
// is trusted only when it is whole and names, each once, plain files of its own folder
// by the set's own names; then the set gets its new contents, or, where one is missing,
// its previous ones (a target that did not exist is removed again). A target that holds
// neither of its set's contents stays as it is. A journal that cannot be trusted changes
// only what the folder shows by name: the previous contents kept under the set's names
// are put back. Nothing but regular files of the folder is ever renamed or removed. A
// journal naming no member goes without a word; a damaged one that proves nothing is
// kept aside. A step that fails leaves the journal for the next call.
std::vector<InterruptedSet> completeInterruptedSets(const std::filesystem::path& folder);

// Whether the journal of a set that is not finished (its process still runs, or a step
// of its completion failed) names `target`, or cannot be read whole: then `target` is
// not to be replaced.
bool claimedByUnfinishedSet(const std::filesystem::path& target);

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
