// Replacing a file whole: the new content is written to a uniquely named file beside the
// target, flushed to the disk, renamed over the target and the folder flushed, so the
// target holds either its old content or the new one, never a part (a full disk, a crash
// or a failed write leave the old file as it was).
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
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
// (flushed to the disk, with the identity of the writing process), which
// completeInterruptedSets reads once that process is gone. The targets of a set lie in
// one folder, each once, and none is a database file of the program (false, nothing
// changed, otherwise).
bool commitTogether(const std::vector<ReplacementFile*>& files);

// A database file of the program (the log, the settings, the call book, ...: "*.db" in
// any letter case, and the files SQLite keeps beside one). No set has one as a member.
bool isDatabaseFileName(const std::string& name);

// A set of files whose replacement a killed process left unfinished, as
// completeInterruptedSets left it, told member by member.
struct InterruptedSet {
    enum class Outcome {
        Finished,      // holds the set's new content
        PutBack,       // holds its previous content again
        Removed,       // did not exist before the set: its new content was removed again
        Lost,          // holds the set's new content, its previous content was gone
        ReplacedSince, // was replaced by another content since and keeps that
        Left,          // left as it is for the user to check (the names below)
    };
    struct Member {
        std::filesystem::path target;
        Outcome outcome = Outcome::Left;
        // Left: where the set's files of this target lie (empty: none is there).
        std::vector<std::filesystem::path> previous;  // its previous content, kept
        std::vector<std::filesystem::path> newFiles;  // the set's new content
    };
    std::filesystem::path journal;
    std::vector<Member> members;
    bool failed = false; // a step failed: the journal stays for the next call
    // A journal that could not be trusted, or an entry named like one that is none,
    // kept under this name (empty: none). Nothing was moved or removed on its word.
    std::filesystem::path keptAside;
    // Whether the user is to learn of it: anything but a plain finish of every member
    // or a set that later replacements took over whole.
    bool worthTelling() const;
};

// Finishes the sets whose journal lies in `folder` and whose writer is gone: the very
// process that wrote it (the same number, boot and start time) no longer runs. A journal
// is trusted only when it is whole, names, each once, plain files of its own folder by
// the set's own names (no database file of the program), and the set's files it finds
// hold the contents it gives; then the set gets its new contents, or, where one is
// missing, its previous ones (a target that did not exist is removed again). A target
// that holds neither of its set's contents stays as it is. A journal that cannot be
// trusted, and an entry named like a journal that is no regular file, move and remove no
// content: the journal is kept aside and the set's files it leaves are told by name;
// only the set's new files go whose bytes another file of the folder holds. A journal
// naming no member and leaving no kept content goes without a word. A step that fails
// leaves the journal for the next call.
std::vector<InterruptedSet> completeInterruptedSets(const std::filesystem::path& folder);

// Whether a set whose writer still runs names `target`, or has a journal that cannot be
// read whole yet (it may name any file of its folder): then `target` is not to be
// replaced now. The set of a writer that is gone claims nothing.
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
