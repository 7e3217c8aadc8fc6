// The journal of a set of files replaced together (zv::files::commitTogether): its form,
// its reading, the completion of a set whose writer is gone, the claim of a set whose
// writer still works on it; the locks that tell the one from the other are in
// platform/setlock.h.
//
// A writer holds an exclusive lock on its journal from before the journal names anything
// until it is removed, and the lock of the journal's folder from its check for other sets
// to that removal. The system drops the locks of a process that ended, so a journal whose
// lock can be taken has no live writer, whatever became of the writer's process number
// (taken again, in another PID namespace, after a reboot, in a copied folder) and
// whatever the system tells of its processes.
#pragma once

#include "platform/setlock.h"

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace zv::files {

// Why a file could not be replaced or removed: the file and the system's reason (errno).
// `othersFile`: it belongs to another user in a folder where only owners may replace
// files (the folder's sticky bit), which the system tells as a plain EPERM.
struct Refusal {
    std::filesystem::path file;
    int error = 0;
    bool othersFile = false;
};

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
        NotAFile,      // is no file now (a folder, a FIFO, a link, ...): left as it is
        // Is missing; its previous content lies beside it (previous) and was not put back:
        // its folder can take no lock, so whether a set is at work there cannot be told.
        NotPutBack,
        // Left as it is with every file of its set until all of them can be read (see
        // filesCannotRead): its set claims it meanwhile.
        Waiting,
        // Holds its content as it should; a second name a set made of its previous content
        // could not be removed (notRemoved tells the names and why): it stays for the user.
        NameKept,
    };
    struct Member {
        std::filesystem::path target;
        Outcome outcome = Outcome::Left;
        // Left, NotAFile, NotPutBack: where the set's files of this target lie (empty:
        // none is there).
        std::vector<std::filesystem::path> previous;  // its previous content, kept
        std::vector<std::filesystem::path> newFiles;  // the set's new content
        std::vector<Refusal> notRemoved;              // NameKept: the names and why
    };
    std::filesystem::path journal;
    std::vector<Member> members;
    bool failed = false; // a step failed: the journal stays for the next call
    // A journal that could not be trusted, or an entry named like one that is none,
    // kept under this name (empty: none). Nothing was moved or removed on its word; the
    // members are the files it leaves for the user.
    std::filesystem::path keptAside;
    // A journal that is there but cannot be read: the system's reason (errno; 0: none).
    // It claims every target of its folder until it can be read (its writer may run
    // under another user), and nothing is moved or removed on its word.
    int cannotRead = 0;
    // Files of the set that are there but cannot be read (another user's, without read
    // permission for this one), each with the system's reason (errno). A set whose
    // journal can be read waits whole (its members Waiting): nothing is moved or removed,
    // its journal stays and claims its targets until a start that can read every file
    // finishes or undoes the set. Beside a journal that cannot be read (cannotRead): the
    // files of its process that cannot be read either.
    struct Unreadable {
        std::filesystem::path file;
        int error = 0;
    };
    std::vector<Unreadable> filesCannotRead;
    // Its journal was kept aside by an earlier call and taken up again by this one: the
    // user, told of it then, learns what became of it.
    bool takenUp = false;
    // Whether the user is to learn of it: anything but a plain finish of every member
    // or a set that later replacements took over whole.
    bool worthTelling() const;
};

// Finishes the sets whose journal lies in `folder` and whose writer is gone: a journal
// whose writer's lock can be taken (journals of the earlier forms, which had no lock:
// whose writing process no longer runs). A journal is trusted only when it is whole,
// names, each once, plain files of its own folder by the set's own names (no database
// file of the program), names no file twice (no new file for two members, no kept
// previous content that is a new file), the set's new files it finds are files of their
// own (no second name anywhere) and the set's files it finds hold the contents it gives; then the
// set gets its new contents, or, where one is missing, its previous ones (a target that
// did not exist is removed again). A target that is the very file the journal names as
// its previous content holds that content; one that never lost it is not told. A kept
// previous content whose name cannot be removed is told (NameKept, with why); the set is
// done all the same. A target that holds neither of its set's
// contents stays as it is. A journal that cannot be trusted, and an entry named like a
// journal that is no regular file, move and remove no content: the journal is kept aside
// and the set's files it leaves are told by name (no database file of the program among
// them); they stay until the user removes them. A journal naming no member and leaving
// no kept content goes without a word. A step that fails leaves the journal for the next
// call. A journal that cannot be read is told (cannotRead) where no other process is at a
// set of the folder, and left as it is with the set's files. A trusted journal some of
// whose set's files (new files, kept contents, targets) cannot be read is no untrusted
// one: its set waits whole, told with those files (filesCannotRead), until a call that
// can read them all. Where no other process is at a set of the folder, a journal an
// earlier version kept aside only because it could not read the set's files is taken up
// again: one of a form with sums that is whole, whose set's files can all be read now,
// hold the contents it gives, and let the set be finished or undone whole.
std::vector<InterruptedSet> completeInterruptedSets(const std::filesystem::path& folder);

// The journals kept aside in `folder` by earlier calls, each with the set's files it left
// for the user that are still there: told at every start while they remain.
std::vector<InterruptedSet> keptAsideSets(const std::filesystem::path& folder);

// Whether a set whose writer still works names `target`, or has a journal that cannot be
// read whole yet (it may name any file of its folder), or a journal of `target`'s folder
// cannot be read at all (see unreadableJournalBeside): then `target` is not to be
// replaced now. The set of a writer that is gone claims nothing, unless it waits because
// some of its files cannot be read (see completeInterruptedSets): it keeps its targets.
bool claimedByUnfinishedSet(const std::filesystem::path& target);

// A journal in `target`'s folder that is there but cannot be read (its name and the
// system's reason, errno), the first by name; nullopt when there is none. Until it can
// be read it claims every target of its folder.
struct UnreadableJournal {
    std::filesystem::path journal;
    int error = 0;
};
std::optional<UnreadableJournal> unreadableJournalBeside(const std::filesystem::path& target);

class ReplacementFile;

// What commitSetInFolder did.
struct FolderCommit {
    enum class Outcome {
        Done,          // the set is in place (a set of no file: nothing to do)
        BeingReplaced, // another process's set there did not end in time; nothing changed
        CannotLock,    // the folder's file system cannot lock files; nothing changed
        JournalUnreadable, // a journal in the folder cannot be read (unreadable); nothing changed
        // A set a killed replacement left claims a target and waits because some of its
        // files cannot be read (waiting tells which); nothing changed.
        SetUnreadable,
        // A target of a set of more than one file cannot be read, so its previous content
        // cannot be told in the journal (unreadableTarget); nothing changed.
        TargetUnreadable,
        LockFileUnreadable, // the file beside the sets cannot be opened (unreadable); nothing changed
        // This user may make no file in the folder, so not the file beside the sets either
        // (refusal: the folder and the system's reason); nothing changed.
        FolderNotWritable,
        // This user may not read the folder (it can be entered but not listed), so no set
        // there can be checked (refusal: the folder and the system's reason); nothing changed.
        FolderUnreadable,
        // A target cannot be replaced by this user (refusal: it and why); nothing was made.
        NotReplaceable,
        // A file could not be put in place (refusal: it and why, where a rename failed;
        // notPutBack tells what was not put back, or a second name not removed).
        Failed,
    };
    Outcome outcome = Outcome::Done;
    // BeingReplaced: the target the other process's set claims (its first target when
    // its journal names none yet).
    std::string claimed;
    // Sets a killed replacement left half done in the folder, and previous contents put
    // back where a killed replacement left their target missing: made whole first.
    std::vector<InterruptedSet> interrupted;
    InterruptedSet notPutBack; // Failed: as commitTogether tells it
    // JournalUnreadable: the journal and the system's reason; LockFileUnreadable: the
    // file beside the sets and the system's reason.
    UnreadableJournal unreadable;
    InterruptedSet waiting;       // SetUnreadable: the set that waits (also in interrupted)
    InterruptedSet::Unreadable unreadableTarget; // TargetUnreadable: the target and the system's reason
    Refusal refusal;              // NotReplaceable, Failed: the file and why; FolderNotWritable, FolderUnreadable: the folder and why;
                                  // CannotLock: the folder and the system's own answer to the record lock
};

// Puts the finished replacement files of one folder in place as one set
// (commitTogether), as one job under the folder's lock (SetsLock, waiting up to
// `waitForOtherCopy` for another process's set there, calling `onTick` now and then):
// first the sets a killed replacement left in the folder are finished or put back
// (completeInterruptedSets), what killed replacements left beside the set's targets and
// beside the targets named in `alsoSwept` (file names in the folder) is removed
// (removeLeftovers), a journal there that cannot be read refuses the set (it claims every
// target until it can be read), and so does a set that waits because some of its files
// cannot be read and claims one of the targets; a set another running process is still
// replacing is waited for as long again. A set of more than one file whose target cannot
// be read is refused as such, and so is a set with a target this user may not replace
// (NotReplaceable, see cannotReplace).
FolderCommit commitSetInFolder(const std::filesystem::path& folder, const std::vector<ReplacementFile*>& files,
                               const std::vector<std::string>& alsoSwept = {},
                               std::chrono::milliseconds waitForOtherCopy = SetsLock::kWait,
                               const std::function<void()>& onTick = {});

namespace journal {

// The names a replacement makes beside its target: "." + the target's name + tag + "-" +
// process + "-" + count.
inline constexpr const char* kNew = ".zvtmp";      // the new content until it is put in place
inline constexpr const char* kPrevious = ".zvold"; // the previous content while a set is replaced
inline constexpr const char* kJournal = ".zvset";  // the journal of a set being replaced
inline constexpr const char* kDamaged = ".zvbad";  // a journal that proved nothing, kept aside
inline constexpr const char* kLeft = ".zvleft";    // the names of the files a kept-aside journal left

// "-" + this process + "-" + a number drawn at random (whoever makes a name with it
// makes it only where none is).
std::string uniqueSuffix();
std::filesystem::path besideName(const std::filesystem::path& target, const char* tag, const std::string& suffix);
// A folder entry made by besideName with `tag`: the target's name and the process number
// (0 when the entry is no such name).
struct Beside {
    std::string target;
    long pid = 0;
};
Beside besideOf(const std::string& entry, const char* tag);
// The process number of a name besideName made from `prefix` ("." target tag "-"), 0 for
// any other name.
long processOf(const std::string& name, const std::string& prefix);
// A process of that number still runs (or cannot be asked): for journals of the earlier
// forms only.
bool processRuns(long pid);
std::filesystem::path folderOf(const std::filesystem::path& file);
bool syncFolder(const std::filesystem::path& folder);
// Writes all n bytes through the replacement's write function.
bool writeAll(int fd, const char* data, std::size_t n);

// The files of the folder that journals kept aside leave for the user (they stay while
// their journal does), and the process numbers of journals kept aside without a list of
// them (all files of such a process stay). A list whose journal is gone goes.
struct KeptForUser {
    std::set<std::string> names;
    std::set<long> processes;
};
KeptForUser keptForUser(const std::filesystem::path& folder);

// The targets the journals of the folder claim, whoever their writer: those a journal
// that can be read names, and every target of the folder (`all`) while a journal cannot
// be read, or not read whole (it may name any file there). No previous content is put
// back under a name a journal claims.
struct Claims {
    bool all = false;
    std::set<std::string> targets;
};
Claims claimsOfJournals(const std::filesystem::path& folder);

// Why the regular file `name` of the folder open at `dir` cannot be opened for reading
// (errno); 0 where it can, or is no regular file, or is not there.
int readError(int dir, const std::string& name);

// The journal of a set this process is replacing, made under the lock of its folder:
// locked before it names anything, and removed when the object goes unless the set was
// written down and could not be put back (then it is left for the next start).
class Writing {
public:
    // Makes a new journal beside `firstTarget`, locked (open() false when it cannot).
    explicit Writing(const std::filesystem::path& firstTarget);
    ~Writing();
    Writing(const Writing&) = delete;
    Writing& operator=(const Writing&) = delete;
    bool open() const { return fd_ >= 0; }
    // The set's suffix: its kept previous contents share it with the journal.
    const std::string& suffix() const { return suffix_; }
    // Who besides the owner may read the journal: the read bits of group and others of
    // the set's targets and new files (of its folder before a target is known).
    unsigned readBits() const { return readBits_; }
    // Names a member by its target, its finished new file and, when the target exists,
    // the name that keeps its previous content (empty: none); false when the files
    // cannot be read.
    bool add(const std::filesystem::path& target, const std::filesystem::path& temp,
             const std::filesystem::path& previous);
    // Writes the members and flushes the journal and its folder to the disk.
    bool write();
    // The set is done or put back whole: the journal goes.
    void remove();

private:
    std::filesystem::path file_;
    std::string suffix_, lines_;
    std::size_t count_ = 0;
    int fd_ = -1, dir_ = -1;
    unsigned readBits_ = 0; // who besides the owner may read the journal (as the targets)
    bool written_ = false, removed_ = false;
};

} // namespace journal
} // namespace zv::files
