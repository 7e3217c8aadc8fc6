// Replacing a file whole: the new content is written to a uniquely named file beside the
// target, flushed to the disk, renamed over the target and the folder flushed, so the
// target holds either its old content or the new one, never a part (a full disk, a crash
// or a failed write leave the old file as it was).
#pragma once

#include "platform/setjournal.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include <fcntl.h>
#include <sys/stat.h>

namespace zv::files {

// Why no lock could be held on a new file: the system's answers to its record lock and
// to its flock (errno values: EACCES, ENOLCK, EAGAIN, ...; both 0 where the file was not
// refused for its locks).
struct LockRefusal {
    int record = 0, flock = 0;
    bool refused() const { return record != 0; }
};

// A new file for `target`, written piece by piece and put in place by commit. A file
// that is not committed is removed again when the object goes.
class ReplacementFile {
public:
    explicit ReplacementFile(std::filesystem::path target);
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    // Creates the new file beside the target (with the target's permissions when it
    // exists), also in a folder this user may write and enter but not list; false when
    // the target is a folder or the file cannot be made, locked or checked, with the
    // system's reason in errno: a new file made is then removed at once. First it removes
    // what killed replacements of the target left (removeLeftovers), unless told not to.
    // The writer holds the new file's record lock, or where the system refuses record
    // locks there, its flock: a sweep of another copy (removeLeftovers) takes a new file
    // only where it can take both kinds of lock. Where neither lock can be held on it, nothing keeps
    // another copy from taking it for one a killed writer left, so it is not written:
    // false, errno the record lock's reason and lockRefusal() both system answers.
    bool create(bool removeLeftoversFirst = true);
    // Why create was refused for the new file's locks (refused() false where it was not).
    const LockRefusal& lockRefusal() const { return lockRefusal_; }
    bool write(const char* data, std::size_t n);
    // Flushes the new file to the disk and closes it (the close checked) without putting
    // it in place yet; commitTogether does that. With `times` the file first gets these
    // access and modification times.
    bool finish(const struct stat* times = nullptr);
    // finish, then renames the new file over the target and flushes the folder.
    bool commit(const struct stat* times = nullptr);
    const std::filesystem::path& target() const { return target_; }
    // The new file beside the target (after create), for a writer that writes it by its
    // name (a printer into a PDF file) before commit puts it in place.
    const std::filesystem::path& temp() const { return temp_; }

private:
    friend bool commitTogether(const std::vector<ReplacementFile*>& files, InterruptedSet* notPutBack, Refusal* why);
    void discard();
    // Lets go of the new file's lock: it is in place or removed.
    void unlock();
    std::filesystem::path target_, temp_;
    int fd_ = -1;
    int lock_ = -1; // holds the new file's lock from create until it is in place or removed
    bool finished_ = false;
    LockRefusal lockRefusal_;
};

// Puts finished replacement files in place one after the other, then flushes their
// folder. When one cannot be put in place, the targets already replaced get their
// previous content back (a target that did not exist is removed again) and the answer
// is false: all the targets or none changed. A set of one file keeps no previous
// content: its one rename changes the target whole or not at all. Also across a kill:
// before the first target changes, a set of more than one file is named in a journal
// beside its first target (flushed to the disk, locked by this process until it is
// removed), which completeInterruptedSets reads once that process is gone. The whole
// call holds the lock of the folder's sets (SetsLock, waiting for another process's set
// there); a target another process's set claims is not replaced (false). The targets of
// a set lie in one folder, each once, and none is a database file of the program (false,
// nothing changed, otherwise). A target this user may not replace (cannotReplace) refuses
// the set before anything is made. When the set cannot be put back whole, `notPutBack`
// (when given) gets what became of each member that was changed: put back, removed again
// (it did not exist before), or left as it is with the name that keeps its previous
// content; the journal stays for the next start. A second name of an unchanged target
// that cannot be removed again is told there too (NameKept); it keeps no journal. Its
// members stay empty when nothing changed and nothing was left. `why` (when given) gets
// the file that refused the set and the reason: the target that cannot be replaced, the
// file whose second name or rename failed, or the folder where this user may make no
// file (SetsLock::folderError).
bool commitTogether(const std::vector<ReplacementFile*>& files, InterruptedSet* notPutBack = nullptr,
                    Refusal* why = nullptr);

// Why this user may not replace (or remove) the existing `target`: it belongs to another
// user in a folder where only owners may replace files (the folder's sticky bit; its
// owner and a process that may act for every owner may); nullopt where nothing tells
// against it (a target that is not there is made, not replaced).
std::optional<Refusal> cannotReplace(const std::filesystem::path& target);

// The refusal of the file `file` that a rename or removal failed on with `error`: told as
// another user's file in a folder where only owners may replace files where that is why.
Refusal refusalOf(const std::filesystem::path& file, int error);

// A database file of the program (the log, the settings, the call book, ...: "*.db" in
// any letter case, and the files SQLite keeps beside one). No set has one as a member.
bool isDatabaseFileName(const std::string& name);

// Removes the new files (and kept previous contents) that replacements of `target` left
// beside it when their process was killed: a new file only when its writer's lock can be
// taken, record lock and flock both (a writer holds it from create until the file is in
// place or removed, its flock alone where the system refuses it record locks; where no
// record lock can be taken on it, or the system refuses this sweep its flock, it stays,
// whatever process number its name carries), a kept
// previous content only when no set is at work in the folder (SetsLock), whatever process
// number their names carry; never one whose name does not carry a process number, one of
// a set whose journal is still there, or one a journal kept aside leaves for the user.
// A kept previous content whose target is missing (a replacement killed after it moved
// its target aside) is put back there instead (never as a database file of the
// program), when no set is at work in the folder and no writer of its process holds a
// new file of the target: the answer's members are those targets (PutBack). The file
// that carried a killed copy's lock of the folder's sets goes as well (SetsLock). A kept
// previous content that cannot be removed (another user's file in a folder where only
// owners may remove files) is told with why (NameKept), at every call while it is there.
// create does this for its own target.
InterruptedSet removeLeftovers(const std::filesystem::path& target);
// The same for every target in `folder`.
InterruptedSet removeLeftoversIn(const std::filesystem::path& folder);

// Replaces `target` with `content` as above; false (the old file unchanged) on any
// failure.
bool replaceFile(const std::filesystem::path& target, std::string_view content);

// For tests: every write of a replacement file or a set's journal goes through this
// function (as ::write does) while one is set; nullptr restores ::write.
using WriteFunction = std::function<long(int fd, const char* data, std::size_t n)>;
void setWriteFunction(WriteFunction f);
// For tests: every rename that puts a replacement, or a set member's previous content
// after a failure, in place, or moves a target aside where no second name can be made
// for it, goes through this function (as ::rename does, 0 or -1 with errno) while one is
// set; nullptr restores ::rename.
using RenameFunction = std::function<int(const char* from, const char* to)>;
void setRenameFunction(RenameFunction f);
// For tests: every second name a set makes for a target's previous content goes through
// this function (as ::link does) while one is set; nullptr restores ::link.
using LinkFunction = std::function<int(const char* from, const char* to)>;
void setLinkFunction(LinkFunction f);

} // namespace zv::files
