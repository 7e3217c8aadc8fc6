// Checked unpacking of zip archives over minizip.
//
// An archive from outside is read whole before any file is written: every member is
// inflated once and checked (name, kind, encryption, size, CRC, no second member of the
// same name). Only the members the caller names are kept, each streamed into a new file
// beside its target, flushed to the disk and closed; when the whole archive passed, the
// new files are renamed over their targets together (a link standing there is replaced,
// never followed) and the folder is flushed. When one cannot be put in place, those
// already replaced get their previous content back. After any refusal no target changed
// (unless a previous content could not be put back: Result::notPutBack tells what became
// of each target); an archive refused touches no file in the target folder.
#pragma once

#include "platform/atomicfile.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace zv::zip {

// The largest member accepted, declared or inflated.
constexpr std::int64_t kMaxMemberBytes = 64LL * 1024 * 1024;
// Member names this long or longer are refused.
constexpr std::size_t kMaxNameBytes = 1023;

enum class Fault {
    None,
    NotAnArchive,   // no zip archive, or cut short so that its directory is missing
    Damaged,        // a member could not be read or inflated
    AbsoluteName,   // "/", "\", "C:" or "\\host" at the start of a member name
    ParentFolder,   // a ".." part in a member name ("\" read as "/")
    ControlChar,    // a control character or an empty member name
    NameTooLong,    // a member name of kMaxNameBytes or more
    DuplicateName,  // a second member of the same name ("\" read as "/", letter case ignored)
    NotAFile,       // a link, device or other member that is neither file nor folder
    Encrypted,
    TooLarge,       // declared or inflated size above kMaxMemberBytes
    SizeMismatch,   // inflates past (or short of) its declared size
    CrcError,
    MissingMember,  // a member the caller requires is not in the archive
    WriteFailed,    // a target could not be written
    BeingReplaced,  // another running copy of the program is replacing this target (member: its file name)
    JournalUnreadable, // a journal in the target folder cannot be read (member: its file name; error: why)
    LockFileUnreadable, // the file that carries the folder's sets lock cannot be opened (member: its file name; error: why)
    CannotLock,     // no record lock can be taken in the target folder (refused by the system, or none to give): no replacement is safe there
    TargetUnreadable, // a target cannot be read (member: its file name; error: why)
    // A set a killed unpacking left in the target folder claims a target and waits until
    // all its files can be read (waiting tells which cannot; member: its journal's name).
    SetUnreadable,
    // A target cannot be replaced by this user (member: its file name; refusal: why);
    // nothing was made.
    NotReplaceable,
    // This user may make no file in the target folder (refusal: the folder and why);
    // nothing was made.
    FolderNotWritable,
    // This user may not read the target folder (it can be entered but not listed), so the
    // replacement cannot check it for another copy's (refusal: the folder and why);
    // nothing was made.
    FolderUnreadable,
};

struct Progress {
    enum class Order { NewFile, ProgressUpdate, EndOfItem, EndOfBatch, TotalFiles2Process, TotalSize2Process };
    Order order = Order::NewFile;
    std::string itemName;          // member name as stored (bytes)
    int itemPerCent = 0;
    int totalPerCent = 0;
    std::int64_t totalCount = 0;   // number of members
    std::int64_t totalSize = 0;    // declared bytes of all members
};

struct Hooks {
    std::function<void(const Progress&)> onProgress;
    std::function<void()> onTick;  // once per inflated block, and now and then while waiting
    // How long the unpacking waits for another copy's set of the same folder.
    std::chrono::milliseconds waitForOtherCopy = zv::files::SetsLock::kWait;
};

struct Result {
    Fault fault = Fault::None;
    std::string member;            // the member the fault concerns, when there is one
    int error = 0;                 // Fault::JournalUnreadable, TargetUnreadable, LockFileUnreadable: the system's reason (errno);
                                   // Fault::CannotLock: the system's own answer to the record lock (ENOLCK, EACCES, EAGAIN, ...)
    int written = 0;               // targets replaced
    std::vector<std::string> absent; // file names of the wanted members the archive lacks
    // Sets a killed unpacking left half replaced in the target folder, made whole before
    // the new files were put in place.
    std::vector<zv::files::InterruptedSet> interrupted;
    // Fault::WriteFailed after the first target changed, when the set could not be put
    // back whole: what became of each member changed (no members: nothing changed).
    zv::files::InterruptedSet notPutBack;
    // Fault::SetUnreadable: the set that waits (also among `interrupted`).
    zv::files::InterruptedSet waiting;
    // Fault::NotReplaceable: the target and why; Fault::WriteFailed: the file whose rename
    // failed and why (no file: no rename failed); Fault::FolderNotWritable and
    // Fault::FolderUnreadable: the folder and why.
    zv::files::Refusal refusal;
    bool ok() const { return fault == Fault::None; }
};

// A member to keep: its name inside the archive (compared without letter case, at the
// archive's top level) and the file name it is written to in the target folder.
struct Wanted {
    std::string memberName;
    std::string fileName;
    bool required = false;
};

// Once the archive passed, the new files are put in place as one job of the folder's
// sets (zv::files::commitSetInFolder): under the folder's lock, the sets of files that
// an unpacking killed half-way left in the target folder are finished or put back, what
// killed unpackings left beside the wanted targets is removed when their process is
// gone, and the new files are put in place unless another copy's unfinished set claims a
// target. Another copy's set there is waited for; one that does not end in time refuses
// with Fault::BeingReplaced; a folder whose file system cannot lock files with
// Fault::CannotLock; a journal there that cannot be read claims every target:
// Fault::JournalUnreadable; a set there that waits until all its files can be read claims
// its targets: Fault::SetUnreadable; a target of more than one that cannot be read:
// Fault::TargetUnreadable; a file carrying the folder's sets lock that cannot be opened
// (another user's) tells nothing of another copy: Fault::LockFileUnreadable; a target
// this user may not replace (another user's in a folder where only owners may replace
// files): Fault::NotReplaceable, before anything is made; a folder where this user may
// make no file: Fault::FolderNotWritable, and one this user may not read:
// Fault::FolderUnreadable, both asked once the archive's directory passed, before any
// member is inflated or any file made (and again as the new files are put in place).
Result extractChecked(const std::filesystem::path& archive, const std::filesystem::path& folder,
                      const std::vector<Wanted>& wanted, const Hooks& hooks = {});

// The fault of one member name alone (Fault::None when the name may be unpacked).
Fault checkMemberName(const std::string& name);

} // namespace zv::zip
