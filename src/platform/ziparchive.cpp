/*
 * Unpacks wanted members of a zip archive into a folder, all together or not at all.
 * extractChecked goes through the archive twice: first over the directory alone, refusing bad
 * names, kinds and sizes before a file is made, then inflating every member, wanted or not, so
 * that damage in any of them refuses the whole archive. Wanted members go into new files
 * meanwhile, and commitSetInFolder puts these in place only after both passes. A refusal leaves
 * through the local helper fail, and the caller learns the reason from the Result.
 */
#include "platform/ziparchive.h"

#include "platform/atomicfile.h"
#include "platform/setlock.h"

#include <minizip/unzip.h>

#include <array>
#include <cerrno>
#include <memory>
#include <unordered_set>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace zv::zip {
namespace {

constexpr int kBlock = 64 * 1024;

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Only A to Z are folded, and unlike nameKey this keeps "\\" and "/" apart.
bool sameName(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

struct UnzCloser {
    void operator()(void* f) const {
        if (f) unzClose(f);
    }
};

// The key under which two member names count as the same: "\\" read as "/", letter case
// and a folder's closing "/" ignored.
std::string nameKey(const std::string& name) {
    // "Dir\\A.TXT" gives "dir/a.txt", and "data/" gives "data", so a folder and a file of the same
    // name clash.
    std::string k;
    k.reserve(name.size());
    for (char c : name) k.push_back(c == '\\' ? '/' : lower(c));
    while (!k.empty() && k.back() == '/') k.pop_back();
    return k;
}

int percent(std::int64_t part, std::int64_t whole) {
    // An empty whole counts as done, which also avoids dividing by zero.
    if (whole <= 0) return 100;
    return static_cast<int>(part * 100 / whole);
}

// Why this user may not list `folder` (EACCES, EPERM); 0 where it may, or where the
// system tells something else (a missing folder: the making then tells).
int folderReadError(const std::filesystem::path& folder) {
    // Opening the folder for reading tests the right to list it. An empty path stands for the
    // current folder, and O_DIRECTORY makes anything but a folder fail with another error, which
    // answers 0.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::close(fd);
        return 0;
    }
    return errno == EACCES || errno == EPERM ? errno : 0;
}

} // namespace

Fault checkMemberName(const std::string& raw) {
    if (raw.empty()) return Fault::ControlChar;
    // Read as unsigned, so the bytes of UTF-8 letters (0x80 and up) pass instead of counting as
    // negative and below 0x20.
    for (unsigned char c : raw)
        if (c < 0x20 || c == 0x7F) return Fault::ControlChar;
    std::string n = raw;
    for (char& c : n)
        if (c == '\\') c = '/';
    if (n[0] == '/') return Fault::AbsoluteName;
    // A colon in second place is taken as a drive, as in "C:x".
    if (n.size() >= 2 && n[1] == ':') return Fault::AbsoluteName;
    size_t start = 0;
    // Looks at whole parts between slashes: "a/../b" is refused, "a..b/c" passes. In the last part
    // end is the name's size, so start moves past it and the loop ends.
    while (start <= n.size()) {
        size_t end = n.find('/', start);
        if (end == std::string::npos) end = n.size();
        if (n.compare(start, end - start, "..") == 0) return Fault::ParentFolder;
        start = end + 1;
    }
    return Fault::None;
}

Result extractChecked(const std::filesystem::path& archive, const std::filesystem::path& folder,
                      const std::vector<Wanted>& wanted, const Hooks& hooks) {
    Result r;
    // Details such as refusal, error or waiting must be set on r before this is called, as it
    // returns a copy of r as it then stands.
    auto fail = [&r](Fault f, const std::string& member) {
        r.fault = f;
        r.member = member;
        r.written = 0;
        return r;
    };
    auto progress = [&hooks](const Progress& p) {
        if (hooks.onProgress) hooks.onProgress(p);
    };
    // The owner closes the archive on every early return below.
    std::unique_ptr<void, UnzCloser> zf(unzOpen64(archive.c_str()));
    if (!zf) return fail(Fault::NotAnArchive, {});
    unz_global_info64 gi{};
    if (unzGetGlobalInfo64(zf.get(), &gi) != UNZ_OK) return fail(Fault::NotAnArchive, {});

    // First look at the directory: names, kinds, flags and declared sizes.
    std::int64_t totalSize = 0;
    std::unordered_set<std::string> names;
    int rc = unzGoToFirstFile(zf.get());
    for (std::uint64_t i = 0; i < gi.number_entry; ++i) {
        // The stated number of entries must match the directory: too few show here, too many at
        // the last entry, where the end of the list has to follow.
        if (rc != UNZ_OK) return fail(Fault::NotAnArchive, {});
        unz_file_info64 fi{};
        std::array<char, 1024> name{};
        if (unzGetCurrentFileInfo64(zf.get(), &fi, name.data(), name.size() - 1, nullptr, 0, nullptr, 0) != UNZ_OK)
            return fail(Fault::NotAnArchive, {});
        // size_filename is the length the archive states and may exceed the buffer, so a name
        // stated as 5000 bytes is cut to 1023 here and then reported as too long.
        const std::string member(name.data(), std::min<size_t>(fi.size_filename, name.size() - 1));
        if (fi.size_filename >= kMaxNameBytes) return fail(Fault::NameTooLong, member);
        if (Fault f = checkMemberName(member); f != Fault::None) return fail(f, member);
        // A second copy under the same name would leave it open which one counts.
        if (!names.insert(nameKey(member)).second) return fail(Fault::DuplicateName, member);
        if (fi.flag & 1u) return fail(Fault::Encrypted, member);
        if ((fi.version >> 8) == 3) { // made on Unix: the high word holds the file mode
            // A mode without a file kind passes. A symbolic link is refused: attributes 0xA1FF0000
            // give 0xA1FF, and masked 0xA000, which is S_IFLNK.
            const unsigned mode = static_cast<unsigned>(fi.external_fa >> 16) & S_IFMT;
            if (mode != 0 && mode != S_IFREG && mode != S_IFDIR) return fail(Fault::NotAFile, member);
        }
        // Compared unsigned, before the cast below, so that a huge size cannot turn negative and
        // slip under the limit.
        if (fi.uncompressed_size > static_cast<std::uint64_t>(kMaxMemberBytes))
            return fail(Fault::TooLarge, member);
        totalSize += static_cast<std::int64_t>(fi.uncompressed_size);
        rc = unzGoToNextFile(zf.get());
        if (i + 1 == gi.number_entry && rc != UNZ_END_OF_LIST_OF_FILE) return fail(Fault::NotAnArchive, {});
    }

    Progress p;
    p.order = Progress::Order::TotalFiles2Process;
    p.totalCount = static_cast<std::int64_t>(gi.number_entry);
    progress(p);
    p.order = Progress::Order::TotalSize2Process;
    p.totalSize = totalSize;
    progress(p);

    // A folder where this user may make no file, or which it may not list (so that no
    // other copy's set there can be seen), refuses the archive before anything is made.
    if (!wanted.empty()) {
        if (const int e = zv::files::folderMakeError(folder); e != 0) {
            r.refusal = {folder, e, false};
            return fail(Fault::FolderNotWritable, {});
        }
        if (const int e = folderReadError(folder); e != 0) {
            r.refusal = {folder, e, false};
            return fail(Fault::FolderUnreadable, {});
        }
    }

    // Then inflate every member once, keeping the wanted ones in new files beside their
    // targets (removed again unless all are put in place).
    std::vector<std::unique_ptr<zv::files::ReplacementFile>> files;
    std::vector<bool> found(wanted.size(), false);
    std::vector<char> buf(kBlock);
    std::int64_t doneTotal = 0;
    rc = unzGoToFirstFile(zf.get());
    for (std::uint64_t i = 0; i < gi.number_entry && rc == UNZ_OK; ++i, rc = unzGoToNextFile(zf.get())) {
        unz_file_info64 fi{};
        std::array<char, 1024> name{};
        unzGetCurrentFileInfo64(zf.get(), &fi, name.data(), name.size() - 1, nullptr, 0, nullptr, 0);
        // The length is used uncut here, so kMaxNameBytes, checked in the first pass, must not be
        // larger than the name buffer.
        const std::string member(name.data(), fi.size_filename);
        const bool folderEntry = !member.empty() && (member.back() == '/' || member.back() == '\\');

        zv::files::ReplacementFile* out = nullptr;
        if (!folderEntry) {
            for (size_t w = 0; w < wanted.size(); ++w) {
                // Each wanted entry is filled once. If two ask for the same member, only the first
                // gets it, as the first pass let no member name occur twice.
                if (!sameName(member, wanted[w].memberName) || found[w]) continue;
                found[w] = true;
                files.push_back(std::make_unique<zv::files::ReplacementFile>(folder / wanted[w].fileName));
                // What killed unpackings left beside the target stays until the archive passed.
                if (!files.back()->create(false)) {
                    r.refusal = zv::files::refusalOf(folder / wanted[w].fileName, errno);
                    // No lock can be held on a new file there: the folder cannot keep a
                    // replacement safe, as its sets lock would tell.
                    if (files.back()->lockRefusal().refused()) {
                        r.error = files.back()->lockRefusal().record;
                        return fail(Fault::CannotLock, {});
                    }
                    return fail(Fault::WriteFailed, member);
                }
                // Stays valid while files grows, because the vector moves only the owning
                // pointers.
                out = files.back().get();
                break;
            }
        }

        // Starts afresh for each member; itemName then stays for the progress and end reports of
        // this member.
        p = {};
        p.order = Progress::Order::NewFile;
        p.itemName = member;
        progress(p);

        if (unzOpenCurrentFile(zf.get()) != UNZ_OK) return fail(Fault::Damaged, member);
        std::int64_t got = 0;
        const auto declared = static_cast<std::int64_t>(fi.uncompressed_size);
        for (;;) {
            const int n = unzReadCurrentFile(zf.get(), buf.data(), static_cast<unsigned>(buf.size()));
            if (n < 0) {
                unzCloseCurrentFile(zf.get());
                return fail(n == UNZ_CRCERROR ? Fault::CrcError : Fault::Damaged, member);
            }
            if (n == 0) break;
            got += n;
            doneTotal += n;
            // Checked before the write, so no more than the declared size reaches the disk: a
            // member declared at 100 bytes that yields 150 is refused with this block unwritten.
            if (got > declared) {
                unzCloseCurrentFile(zf.get());
                return fail(got > kMaxMemberBytes ? Fault::TooLarge : Fault::SizeMismatch, member);
            }
            if (out && !out->write(buf.data(), static_cast<size_t>(n))) {
                unzCloseCurrentFile(zf.get());
                return fail(Fault::WriteFailed, member);
            }
            if (hooks.onTick) hooks.onTick();
            p.order = Progress::Order::ProgressUpdate;
            p.itemPerCent = percent(got, declared);
            p.totalPerCent = percent(doneTotal, totalSize);
            progress(p);
        }
        // minizip compares the checksum when a fully read member is closed, so only now is the
        // content known to be whole.
        const int closed = unzCloseCurrentFile(zf.get());
        if (closed == UNZ_CRCERROR) return fail(Fault::CrcError, member);
        if (closed != UNZ_OK) return fail(Fault::Damaged, member);
        // Too many bytes were caught in the loop; this finds a member that ended early.
        if (got != declared) return fail(Fault::SizeMismatch, member);
        if (out && !out->finish()) return fail(Fault::WriteFailed, member);
        p.order = Progress::Order::EndOfItem;
        progress(p);
    }
    // The loop also ends when moving to the next member fails, which must not pass for the end of
    // the list.
    if (rc != UNZ_OK && rc != UNZ_END_OF_LIST_OF_FILE) return fail(Fault::Damaged, {});
    for (size_t w = 0; w < wanted.size(); ++w)
        if (wanted[w].required && !found[w]) return fail(Fault::MissingMember, wanted[w].memberName);

    // The archive passed: the new files take the targets' places, all or none, as one job
    // of the folder's sets (another copy's set is waited for, with the progress window).
    std::vector<zv::files::ReplacementFile*> all;
    for (const auto& f : files) all.push_back(f.get());
    // Holds all wanted names, also of members the archive lacks, so it can be longer than the list
    // of new files.
    std::vector<std::string> targets;
    for (const Wanted& w : wanted) targets.push_back(w.fileName);
    zv::files::FolderCommit c =
        zv::files::commitSetInFolder(folder, all, targets, hooks.waitForOtherCopy, hooks.onTick);
    // Taken over before the outcome is looked at, so that a refusal carries them too.
    r.interrupted = std::move(c.interrupted);
    r.notPutBack = std::move(c.notPutBack);
    using Outcome = zv::files::FolderCommit::Outcome;
    if (c.outcome == Outcome::BeingReplaced) return fail(Fault::BeingReplaced, c.claimed);
    if (c.outcome == Outcome::CannotLock) {
        r.error = c.refusal.error;
        return fail(Fault::CannotLock, {});
    }
    if (c.outcome == Outcome::JournalUnreadable) {
        r.error = c.unreadable.error;
        return fail(Fault::JournalUnreadable, c.unreadable.journal.filename().string());
    }
    if (c.outcome == Outcome::SetUnreadable) {
        r.waiting = std::move(c.waiting);
        // The name is read from r, since c.waiting has just been moved from.
        return fail(Fault::SetUnreadable, r.waiting.journal.filename().string());
    }
    if (c.outcome == Outcome::TargetUnreadable) {
        r.error = c.unreadableTarget.error;
        return fail(Fault::TargetUnreadable, c.unreadableTarget.file.filename().string());
    }
    if (c.outcome == Outcome::LockFileUnreadable) {
        r.error = c.unreadable.error;
        return fail(Fault::LockFileUnreadable, c.unreadable.journal.filename().string());
    }
    r.refusal = std::move(c.refusal);
    if (c.outcome == Outcome::NotReplaceable) return fail(Fault::NotReplaceable, r.refusal.file.filename().string());
    if (c.outcome == Outcome::FolderNotWritable) return fail(Fault::FolderNotWritable, {});
    if (c.outcome == Outcome::FolderUnreadable) return fail(Fault::FolderUnreadable, {});
    // Any outcome not handled above ends here as a failed write, also one added later.
    if (c.outcome != Outcome::Done) return fail(Fault::WriteFailed, {});
    // Counts the members found: with three wanted and one optional member missing, written is 2
    // and absent holds one name.
    r.written = static_cast<int>(files.size());
    for (size_t w = 0; w < wanted.size(); ++w)
        if (!found[w]) r.absent.push_back(wanted[w].fileName);
    // Sent only on success; a refused archive ends without this report.
    p = {};
    p.order = Progress::Order::EndOfBatch;
    progress(p);
    return r;
}

} // namespace zv::zip
