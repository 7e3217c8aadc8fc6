/*
 * Does file work on POSIX behind path texts that may carry backslashes and drive letters: copying,
 * moving, deleting, searching, path splitting, dialogs and opening documents. Texts are turned
 * into filesystem paths by zv::paths::toFs before the disk is touched, while the path splitting
 * works on the string alone. Copies of file contents go through blockCopy, which commits a
 * replacement file at the end; TreeTransfer applies that copy, or a rename, to files and whole
 * folders. FindFirst lists a folder once, FindNext steps through that list and FindClose drops it.
 * Failures come back as return values, and some methods also show a message.
 */
#include "base/filebase.h"

#include "platform/atomicfile.h"

#include "base/messages.h"
#include "base/texttable.h"
#include "platform/atomicfile.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "platform/seams.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kBlock = 30000; // bytes per block of a copy
constexpr int kSkala = 27;            // full scale of a copy's progress

// ---- texts and messages -----------------------------------------------------------

const char* const kFehlerOeffnen = "Fehler beim Öffnen von";
const char* const kFehlerKopieren = "Fehler beim Kopieren von";
const char* const kFehlerOrdner = "Verzeichnis konnte nicht erstellt werden.";
const char* const kFrageErsetzen = "Die Datei ist bereits vorhanden. Soll sie ersetzt werden?";
const char* const kFrageOrdnerLoeschen = "Soll der Ordner mit seinem ganzen Inhalt endgültig gelöscht werden?";

// The German constant is translated only here, at the moment of display, and the path follows on a
// line of its own.
void fehler(const char* deutsch, const std::string& pfad) {
    ToMessages::zvFehler(TextUebersetzen(deutsch) + "\r\n" + zv::paths::shown(pfad));
}

bool frage(const char* deutsch, const std::string& pfad) {
    return ToMessages::zvJaNeinFrage("", "", TextUebersetzen(deutsch) + "\r\n" + zv::paths::shown(pfad), false);
}

// ---- path text helpers --------------------------------------------------------------

bool isSep(char c) { return c == '\\' || c == '/'; }

std::string upper(std::string_view s) { return zv::cp1252::upper(s); }

// The position of the last of the given characters, or npos.
std::size_t lastOf(const std::string& s, std::string_view chars) { return s.find_last_of(chars); }

// The last character stays even if it is a separator, so "\" remains the root while "data\"
// becomes "data".
std::string trimTrailingSep(std::string s) {
    while (s.size() > 1 && isSep(s.back())) s.pop_back();
    return s;
}

bool hasWildcard(std::string_view name) { return name.find_first_of("*?") != std::string_view::npos; }

// Splits "folder\pattern" when the last component holds a wildcard.
bool splitPattern(const std::string& text, std::string& folder, std::string& pattern) {
    // The outputs are set only when the answer is true. "C:\data\*.txt" gives the folder
    // "C:\data\" and the pattern "*.txt"; a bare "*.txt" gives an empty folder, which the callers
    // take as the current directory. A wildcard in an earlier component does not count.
    const std::size_t p = lastOf(text, "\\/");
    const std::string last = p == std::string::npos ? text : text.substr(p + 1);
    if (!hasWildcard(last)) return false;
    folder = p == std::string::npos ? std::string() : text.substr(0, p + 1);
    pattern = last;
    return true;
}

// Wildcard match with * and ?, letter case ignored.
bool globMatch(std::string_view pat, std::string_view name) {
    // Only the last star needs remembering: on a mismatch it takes one more character and matching
    // resumes behind it. With "a*b" against "aXbYb", the first b matches too early, so the star
    // grows until the final b fits.
    std::size_t p = 0, n = 0, starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        // The star is tested before the plain comparison; otherwise a name that itself contains
        // "*" would use up the star as an ordinary character.
        if (p < pat.size() && pat[p] == '*') {
            starP = p++;
            starN = n;
        } else if (p < pat.size() &&
                   (pat[p] == '?' || zv::cp1252::upper(static_cast<unsigned char>(pat[p])) ==
                                         zv::cp1252::upper(static_cast<unsigned char>(name[n])))) {
            ++p;
            ++n;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pat.size() && pat[p] == '*') ++p;
    return p == pat.size();
}

// As the platform's search: a pattern ending in ".*" also matches names without a dot.
bool wildMatch(std::string_view pat, std::string_view name) {
    if (globMatch(pat, name)) return true;
    // "*.*" fails on "README" in the plain match, so the last two characters are cut and "*" is
    // tried instead.
    return pat.size() >= 2 && pat.substr(pat.size() - 2) == ".*" && name.find('.') == std::string_view::npos &&
           globMatch(pat.substr(0, pat.size() - 2), name);
}

// Names on disk are read as UTF-8 and converted, so that they compare with the Windows-1252 texts
// of the callers.
std::string nameOf(const fs::path& p) { return zv::cp1252::fromUtf8(p.filename().string()); }

// True for whatever exists and is not a folder, devices and pipes included. A lookup error counts
// as not there.
bool isFile(const fs::path& p) {
    std::error_code ec;
    return !p.empty() && fs::exists(p, ec) && !fs::is_directory(p, ec);
}

bool isDir(const fs::path& p) {
    std::error_code ec;
    return !p.empty() && fs::is_directory(p, ec);
}

// The target of a rename or copy. When the stored name finds the source itself (a
// change of letter case only), the name as written is used.
fs::path targetFor(const std::string& stored, const fs::path& source) {
    fs::path t = zv::paths::toFs(stored);
    std::error_code ec;
    if (fs::exists(t, ec) && fs::equivalent(t, source, ec)) {
        // Keeps the resolved folder but takes the last component as written; with the resolved
        // name, a rename from "abc.txt" to "ABC.txt" would end on the source's own name. A text
        // without a last component falls through to the resolved path.
        fs::path literal(zv::paths::toNativeText(stored));
        if (!literal.filename().empty()) return t.parent_path() / literal.filename();
    }
    return t;
}

// Whether `inner` is `outer` or lies inside it.
bool within(const fs::path& inner, const fs::path& outer) {
    // Compares whole components of the resolved paths, so "/a/bc" is not inside "/a/b", and links
    // or ".." in either path are seen through. Parts that do not exist yet are allowed, since a
    // copy's target is often new.
    std::error_code ec;
    fs::path a = fs::weakly_canonical(fs::absolute(inner, ec), ec);
    fs::path b = fs::weakly_canonical(fs::absolute(outer, ec), ec);
    auto ia = a.begin(), ib = b.begin();
    for (; ib != b.end(); ++ia, ++ib) {
        if (ib->empty()) continue; // a trailing separator
        if (ia == a.end() || *ia != *ib) return false;
    }
    return true;
}

// Returns the whole listing at once, so callers may rename or delete entries while they walk it.
// The order ignores letter case and falls back to the exact name on a tie, which makes it
// independent of the file system. If reading fails, ec is set and the entries found so far are
// returned.
std::vector<fs::directory_entry> sortedEntries(const fs::path& dir, std::error_code& ec) {
    std::vector<fs::directory_entry> v;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) v.push_back(*it);
    std::sort(v.begin(), v.end(), [](const fs::directory_entry& a, const fs::directory_entry& b) {
        const std::string na = nameOf(a.path()), nb = nameOf(b.path());
        const std::string ua = upper(na), ub = upper(nb);
        return ua != ub ? ua < ub : na < nb;
    });
    return v;
}

// ---- block copy through a temporary file ----------------------------------------------

// A source opened for reading; only regular files (no folders, devices or pipes).
class Source {
public:
    ~Source() {
        if (fd_ >= 0) ::close(fd_);
    }
    // Call it once per object: the descriptor is kept even when a later check fails, and the
    // destructor closes it.
    bool open(const fs::path& p) {
        if (p.empty()) return false;
        // Without O_NONBLOCK, opening a pipe that has no writer would hang here before its type
        // could be checked. The flag is taken off again once the file is known to be regular.
        fd_ = ::open(p.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd_ < 0) return false;
        // Asks the open descriptor and not the name, so the type and size belong to the very file
        // that is read.
        if (::fstat(fd_, &st_) != 0 || !S_ISREG(st_.st_mode)) return false;
        const int flags = ::fcntl(fd_, F_GETFL);
        return flags >= 0 && ::fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK) == 0;
    }
    // Bytes read, 0 at the end, -1 on a read error.
    long read(char* buf, std::size_t n) {
        // A read interrupted by a signal is repeated. The count may be smaller than n, so only 0
        // means the end.
        for (;;) {
            const ssize_t r = ::read(fd_, buf, n);
            if (r < 0 && errno == EINTR) continue;
            return static_cast<long>(r);
        }
    }
    const struct stat& info() const { return st_; }

private:
    int fd_ = -1;
    struct stat st_ {};
};

// The copy's new file: written beside its final name and renamed over it when complete
// (zv::files::ReplacementFile), so a failed copy leaves no partial file and never
// touches an existing file of the final name.
using Target = zv::files::ReplacementFile;

// What a copy tells its caller along the way; each answer true asks to stop.
class CopyReport {
public:
    virtual ~CopyReport() = default;
    virtual bool opened() { return false; }  // the source step is done (either way)
    virtual bool started() { return false; } // the destination is open
    virtual bool block(int) { return false; } // a block was written; position on the scale
};

// Stopped is kept apart from the two errors because the callers show a message for those but not
// for a stop the user asked for.
enum class CopyCode { Ok, OpenError, CopyError, Stopped };

// Calls the report in a fixed order: opened once, started once if the destination could be
// created, then block after each written block. A report may rely on this, as the window report
// does when it creates its window in opened.
CopyCode blockCopy(const fs::path& from, const fs::path& to, CopyReport& report) {
    Source in;
    const bool opened = in.open(from);
    // Reported before the result of the opening is looked at, so the caller hears of the source
    // step on failure too. An open error then takes precedence over a stop.
    const bool stop = report.opened();
    if (!opened) return CopyCode::OpenError;
    if (stop) return CopyCode::Stopped;

    // Every return from here to the commit leaves the file under the final name as it was.
    Target out(to);
    if (!out.create()) return CopyCode::CopyError;
    if (report.started()) return CopyCode::Stopped;

    const std::int64_t size = in.info().st_size;
    std::int64_t done = 0;
    std::vector<char> buf(kBlock);
    for (;;) {
        const long n = in.read(buf.data(), buf.size());
        if (n < 0) return CopyCode::CopyError; // a read error is no end of the file
        if (n == 0) break;
        if (!out.write(buf.data(), static_cast<std::size_t>(n))) return CopyCode::CopyError;
        done += n;
        // A file of 100000 bytes read in full blocks gives the positions 8, 16, 24 and 27. The
        // size was taken at opening, so the cap holds the position at 27 if the file grows
        // meanwhile.
        const int position = size > 0 ? static_cast<int>(std::min<std::int64_t>(done * kSkala / size, kSkala)) : 0;
        if (report.block(position)) return CopyCode::Stopped;
    }
    return out.commit(&in.info()) ? CopyCode::Ok : CopyCode::CopyError;
}

// The base class answers false to each report, so this copy runs silently and cannot be stopped.
bool plainCopy(const fs::path& from, const fs::path& to) {
    CopyReport none;
    return blockCopy(from, to, none) == CopyCode::Ok;
}

// Moves a file in one step, or by copy and delete across file systems.
bool moveFile(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    // On POSIX the rename replaces an existing file of the target name, so callers that want to
    // ask first must do it before.
    fs::rename(from, to, ec);
    if (!ec) return true;
    // Only a move between file systems falls back to copying; other errors, such as missing
    // rights, are final. The source is removed after the copy is complete, and if that removal
    // fails the result is false with both files present.
    if (ec != std::errc::cross_device_link || !plainCopy(from, to)) return false;
    return fs::remove(from, ec);
}

// Copies a symbolic link as a link, replacing whatever has the target name.
bool copyLink(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    const fs::path target = fs::read_symlink(from, ec);
    if (ec) return false;
    // A link cannot be created over an existing name, but a rename can replace one. So the link is
    // made beside the target, for "abc" as ".abc.zvlink", and renamed over it; a leftover of that
    // name is cleared first.
    const fs::path temp = to.parent_path() / ("." + to.filename().string() + ".zvlink");
    fs::remove(temp, ec);
    fs::create_symlink(target, temp, ec);
    if (ec) return false;
    fs::rename(temp, to, ec);
    if (ec) fs::remove(temp, ec);
    return !ec;
}

// ---- folder copies and moves ------------------------------------------------------------

class TreeTransfer {
public:
    TreeTransfer(bool move, std::uint8_t overwrite) : move_(move), overwrite_(overwrite) {}
    // Once false it stays false: a failed or refused entry does not stop the others, but the whole
    // transfer then reports failure.
    bool ok = true;

    // Creates the target folder first, even if no entry matches later. Without recurse, only files
    // and links to files of this one folder are taken.
    void folder(const fs::path& from, const fs::path& to, const std::string& pattern, bool recurse) {
        std::error_code ec;
        if (!fs::is_directory(to, ec)) {
            fs::create_directories(to, ec);
            if (ec || !fs::is_directory(to, ec)) {
                ok = false;
                return;
            }
        }
        const auto entries = sortedEntries(from, ec);
        if (ec) {
            ok = false;
            return;
        }
        for (const auto& e : entries) {
            if (!pattern.empty() && !wildMatch(pattern, nameOf(e.path()))) continue;
            const fs::path target = to / e.path().filename();
            // Looks at the link itself and not its target, so a link to a folder is transferred as
            // a link and never descended into. That also keeps circular links from recursing
            // without end.
            const auto st = e.symlink_status(ec);
            if (fs::is_symlink(st)) {
                if (!recurse && fs::is_directory(e.path(), ec)) continue;
                if (!mayReplace(target)) continue;
                if (!(move_ ? moveFile(e.path(), target) : copyLink(e.path(), target))) ok = false;
            } else if (fs::is_directory(st)) {
                if (!recurse) continue;
                // The pattern is not handed down: it selects entries of the top folder only, and a
                // matching subfolder goes with its entire content.
                folder(e.path(), target, "", true);
                // Removes only an empty folder. If a file inside was refused or failed, the source
                // folder survives with it and the move counts as incomplete.
                if (move_ && !fs::remove(e.path(), ec)) ok = false;
            } else if (fs::is_regular_file(st)) {
                file(e.path(), target);
            }
        }
    }

    void file(const fs::path& from, const fs::path& to) {
        if (!mayReplace(to)) return;
        if (!(move_ ? moveFile(from, to) : plainCopy(from, to))) ok = false;
    }

private:
    // Whether `to` may be written: nothing there, or a file that may be replaced.
    bool mayReplace(const fs::path& to) {
        // Examines the name without following links, so a broken link counts as present and is not
        // overwritten unasked. A folder in the way is refused without a question. For other
        // entries an overwrite_ of 0 replaces silently, while other values ask each time.
        std::error_code ec;
        if (!fs::exists(fs::symlink_status(to, ec))) return true;
        if (fs::is_directory(fs::symlink_status(to, ec)) ||
            (overwrite_ != 0 && !frage(kFrageErsetzen, zv::paths::fromFs(to)))) {
            ok = false;
            return false;
        }
        return true;
    }

    bool move_;
    std::uint8_t overwrite_;
};

bool transferFolder(const std::string& fromDir, const std::string& toDir, bool komplett, std::uint8_t overwrite,
                    bool move) {
    if (fromDir.empty() || toDir.empty()) return false;
    std::string folderText, pattern;
    // With a wildcard the folder is the text before it; without one the whole text is the folder
    // and the pattern stays empty, which stands for all entries.
    if (!splitPattern(fromDir, folderText, pattern)) folderText = trimTrailingSep(fromDir);
    const fs::path from = folderText.empty() ? fs::path(".") : zv::paths::toFs(folderText);
    const fs::path to = zv::paths::toFs(trimTrailingSep(toDir));
    std::error_code ec;
    if (!isDir(from) || to.empty() || (fs::exists(to, ec) && !fs::is_directory(to, ec))) return false;
    if (within(to, from)) return false; // into itself: would never end

    // A whole folder with a free target name is moved by one rename. If that fails, for example
    // across file systems, the entry by entry transfer below takes over.
    if (move && komplett && pattern.empty() && !fs::exists(fs::symlink_status(to, ec))) {
        if (!to.parent_path().empty()) fs::create_directories(to.parent_path(), ec);
        fs::rename(from, to, ec);
        if (!ec) return true;
    }
    TreeTransfer t(move, overwrite);
    t.folder(from, to, pattern, komplett);
    // TreeTransfer removes the subfolders it has moved but not the top folder, which is left to
    // this line. It goes only after a complete move without a pattern.
    if (move && komplett && pattern.empty() && t.ok && !fs::remove(from, ec)) t.ok = false;
    return t.ok;
}

bool transferFile(const std::string& fromFile, const std::string& toFile, const std::string& title,
                  std::uint8_t overwrite, bool move) {
    if (fromFile.empty() || toFile.empty()) return false;
    const fs::path from = zv::paths::toFs(fromFile);
    std::error_code ec;
    if (!fs::is_regular_file(from, ec)) return false;
    fs::path to = targetFor(toFile, from);
    // A target that names a folder, by a trailing separator or because one exists there, receives
    // the file under its source name.
    if (isSep(toFile.back()) || fs::is_directory(to, ec)) to /= from.filename();
    if (!to.parent_path().empty() && !fs::is_directory(to.parent_path(), ec)) {
        fs::create_directories(to.parent_path(), ec);
        if (ec) return false;
    }
    std::unique_ptr<zv::seams::ProgressWindow> window;
    // The window is opened only when a title is given. It has a single step, taken after success,
    // and its abort answer has no effect because the file is already transferred.
    if (!title.empty()) {
        zv::seams::ProgressRequest r;
        r.caption = title;
        r.line = TFileBaseSS::ExtractFileName(fromFile);
        r.max = 1;
        window = zv::seams::progress().open(r);
    }
    TreeTransfer t(move, overwrite);
    t.file(from, to);
    if (window && t.ok) {
        bool abort = false;
        window->update(TFileBaseSS::ExtractFileName(fromFile), 1, abort, 0);
    }
    return t.ok;
}

// ---- directory search ----------------------------------------------------------------------

std::int32_t dosTime(std::time_t t) {
    struct tm lt {};
    if (!::localtime_r(&t, &lt) || lt.tm_year < 80) return (1 << 21) | (1 << 16); // 1980-01-01
    return ((lt.tm_year - 80) << 25) | ((lt.tm_mon + 1) << 21) | (lt.tm_mday << 16) | (lt.tm_hour << 11) |
           (lt.tm_min << 5) | (lt.tm_sec / 2);
}

// Results of FindFirst and FindNext, numbered like the Windows error codes of the same meaning.
// Loops in this code test for 0 only.
constexpr int kFound = 0;
constexpr int kFileNotFound = 2;
constexpr int kPathNotFound = 3;
constexpr int kNoMoreFiles = 18;

// A progress window through the seam, with the designed caption.
std::unique_ptr<zv::seams::ProgressWindow> openProgress(const std::string& line, int max, bool withCancel) {
    zv::seams::ProgressRequest r;
    r.line = line;
    r.max = max;
    r.withCancel = withCancel;
    return zv::seams::progress().open(r);
}

} // namespace

// The result of one search, complete when FindFirst returns. Files created or deleted afterwards
// do not change it, so a loop may delete what it finds.
struct TSearchRec::State {
    struct Entry {
        std::string name;
        std::int64_t size;
        std::int32_t attr;
        std::int32_t time;
    };
    std::vector<Entry> entries;
    std::size_t next = 0;
};

namespace {
// Needs an entry at the current position; both callers check that before. The position moves on
// with the same step.
void fill(TSearchRec& F) {
    const auto& e = F.state->entries[F.state->next++];
    F.Name = e.name;
    F.Size = e.size;
    F.Attr = e.attr;
    F.Time = e.time;
}
} // namespace

// ---- single files ----------------------------------------------------------------------------

bool TFileBaseSS::IsWindowsNT() { return true; }

bool TFileBaseSS::RenameDat(const std::string& altname, const std::string& neuname) {
    // Equal names succeed before the disk is looked at, so this also returns true for a file that
    // does not exist.
    if (altname == neuname) return true;
    if (altname.empty() || neuname.empty()) return false;
    const fs::path from = zv::paths::toFs(altname);
    if (!isFile(from)) return false;
    const fs::path to = targetFor(neuname, from);
    // A folder of the target name is refused, but an existing file there is replaced by the rename
    // without a question.
    if (isDir(to)) return false;
    return moveFile(from, to);
}

bool TFileBaseSS::EraseDat(const std::string& name) {
    if (name.empty()) return false;
    const fs::path p = zv::paths::toFs(name);
    if (!isFile(p)) return false;
    std::error_code ec;
    // remove answers false without an error when nothing was there, so true means that a file
    // really was deleted.
    return fs::remove(p, ec) && !ec;
}

// Gives 0 for an empty file as well as for a missing or unreadable one, so the result cannot tell
// these apart.
std::int64_t TFileBaseSS::SizeDat(const std::string& name) {
    if (name.empty()) return 0;
    std::error_code ec;
    const fs::path p = zv::paths::toFs(name);
    if (!fs::is_regular_file(p, ec)) return 0;
    const auto n = fs::file_size(p, ec);
    return ec ? 0 : static_cast<std::int64_t>(n);
}

bool TFileBaseSS::fileexists(const std::string& name) { return !name.empty() && isFile(zv::paths::toFs(name)); }

bool TFileBaseSS::directoryexists(const std::string& name) {
    return !name.empty() && isDir(zv::paths::toFs(name));
}

bool TFileBaseSS::kopiere(const std::string& source, const std::string& dest, const std::string& sourcekurz) {
    // Shows the copy in a window that can be cancelled. The update uses the window unchecked,
    // which holds because blockCopy calls opened before started and block.
    class WindowReport : public CopyReport {
    public:
        WindowReport(const std::string& source, const std::string& kurz) : source_(source), kurz_(kurz) {}
        bool opened() override {
            window = openProgress(source_, kSkala, true);
            return false;
        }
        bool started() override { return update(0); }
        bool block(int position) override { return update(position); }
        std::unique_ptr<zv::seams::ProgressWindow> window;

    private:
        bool update(int position) {
            bool abort = false;
            window->update(kurz_, position, abort, kSkala);
            return abort;
        }
        const std::string& source_;
        const std::string& kurz_;
    };

    WindowReport report(source, sourcekurz);
    const CopyCode code = blockCopy(zv::paths::toFs(source), zv::paths::toFs(dest), report);
    // The window is closed first so that it does not stand beside the error message.
    report.window.reset();
    if (code == CopyCode::OpenError) fehler(kFehlerOeffnen, source);
    if (code == CopyCode::CopyError) fehler(kFehlerKopieren, source);
    return code == CopyCode::Ok;
}

bool TFileBaseSS::Kopiere(const std::string& source, const std::string& dest, const std::string& sourcekurz,
                          const PFortschrittKopie& OnFortschritt) {
    // Forwards the steps to the caller's function: an init with the full source name, a second
    // init with the short name, then the progress. Without a function the copy simply runs
    // through.
    class CallbackReport : public CopyReport {
    public:
        CallbackReport(const PFortschrittKopie& cb, const std::string& source, const std::string& kurz)
            : cb_(cb), source_(source), kurz_(kurz) {}
        bool opened() override { return call(eKopieFInit, 0, kSkala, source_); }
        bool started() override { return call(eKopieFInit, 0, kSkala, kurz_); }
        bool block(int position) override { return call(eKopieFProgress, position, 0, ""); }
        void end() { call(eKopieFEnd, 0, 0, ""); }

    private:
        bool call(enumKopieFortschritt mode, int akt, int ges, const std::string& text) {
            if (cb_) cb_(mode, akt, ges, text, 0, 0, "", stop_);
            return stop_;
        }
        const PFortschrittKopie& cb_;
        const std::string& source_;
        const std::string& kurz_;
        bool stop_ = false; // one stop flag for the whole copy
    };

    CallbackReport report(OnFortschritt, source, sourcekurz);
    const CopyCode code = blockCopy(zv::paths::toFs(source), zv::paths::toFs(dest), report);
    if (code == CopyCode::OpenError) fehler(kFehlerOeffnen, source);
    if (code == CopyCode::CopyError) fehler(kFehlerKopieren, source);
    // Sent on every outcome, after any error message, so the caller can clean up its display even
    // when the copy failed or was stopped.
    report.end();
    return code == CopyCode::Ok;
}

bool TFileBaseSS::CopyFile(const std::string& source, const std::string& dest) {
    if (source.empty() || dest.empty()) return false;
    const fs::path from = zv::paths::toFs(source);
    // Shows neither progress nor a message and does not ask before replacing an existing target.
    return plainCopy(from, targetFor(dest, from));
}

// ---- folders ----------------------------------------------------------------------------------

bool TFileBaseSS::ChDir(const std::string& s, bool erstellen) {
    if (s.empty()) return false;
    const fs::path p = zv::paths::toFs(s);
    std::error_code ec;
    // Creates one level only, so a missing parent folder leads to the message and to false.
    if (erstellen && !isDir(p)) {
        fs::create_directory(p, ec);
        if (!isDir(p)) fehler(kFehlerOrdner, s);
    }
    if (!isDir(p)) return false;
    // The working directory belongs to the whole process, so the change also affects relative
    // paths used elsewhere in the program.
    fs::current_path(p, ec);
    return !ec;
}

std::string TFileBaseSS::GetDir() { return zv::paths::currentDir(); }

bool TFileBaseSS::CreateDir(const std::string& s) {
    if (s.empty()) return false;
    const fs::path p = zv::paths::toFs(s);
    // A folder that already exists counts as success. Unlike MkDir, a failure here is silent.
    if (isDir(p)) return true;
    std::error_code ec;
    fs::create_directory(p, ec);
    return !ec && isDir(p);
}

bool TFileBaseSS::MkDir(const std::string& s) {
    if (s.empty()) return false;
    const fs::path p = zv::paths::toFs(s);
    std::error_code ec;
    if (!isDir(p)) fs::create_directory(p, ec);
    // The folder is checked on disk again, so success means that it is there now, whether new or
    // old.
    const bool ok = !ec && isDir(p);
    if (!ok) fehler(kFehlerOrdner, s);
    return ok;
}

bool TFileBaseSS::RemoveDir(const std::string& s) {
    if (s.empty()) return false;
    // rmdir deletes only an empty folder; DelDirXP is the one that takes the content along.
    return ::rmdir(zv::paths::toFs(s).c_str()) == 0;
}

bool TFileBaseSS::ForceDirectories(const std::string& Dir) {
    if (Dir.empty()) return false;
    const fs::path p = zv::paths::toFs(trimTrailingSep(Dir));
    std::error_code ec;
    // Creates missing parent folders too, where MkDir and CreateDir make just the last level.
    if (!isDir(p)) fs::create_directories(p, ec);
    const bool ok = !ec && isDir(p);
    if (!ok) fehler(kFehlerOrdner, Dir);
    return ok;
}

int TFileBaseSS::FindFirst(const std::string& Path, std::int32_t Attr, TSearchRec& F) {
    // A fresh state replaces any earlier search before the first check, so FindNext after a failed
    // FindFirst finds an empty list and returns 18.
    F.state = std::make_shared<TSearchRec::State>();
    const std::size_t sep = lastOf(Path, "\\/");
    const std::string folderText = sep == std::string::npos ? std::string() : Path.substr(0, sep + 1);
    const std::string pattern = sep == std::string::npos ? Path : Path.substr(sep + 1);
    const fs::path folder = folderText.empty() ? fs::path(".") : zv::paths::toFs(folderText);
    if (!isDir(folder)) return kPathNotFound;
    if (pattern.empty()) return kFileNotFound;

    // Attributes missing from Attr exclude entries only for hidden, system and folder. With 0 only
    // ordinary visible entries remain; the archive, read-only and link marks do not filter.
    const std::int32_t exclude = ~Attr & (faHidden | faSysFile | faDirectory);
    std::error_code ec;
    for (const auto& e : sortedEntries(folder, ec)) {
        const std::string name = nameOf(e.path());
        if (!wildMatch(pattern, name)) continue;
        std::int32_t attr = 0;
        std::int64_t size = 0;
        std::error_code ec2;
        const bool link = e.is_symlink(ec2);
        struct stat st {};
        // Follows a link to describe its target. A broken link falls back to the link's own data,
        // which is neither folder nor regular file and so ends up marked as a system file.
        const bool known = ::stat(e.path().c_str(), &st) == 0 || ::lstat(e.path().c_str(), &st) == 0;
        if (known && S_ISDIR(st.st_mode)) attr |= faDirectory;
        else if (known && S_ISREG(st.st_mode)) {
            attr |= faArchive;
            size = st.st_size;
        } else attr |= faSysFile; // devices, pipes, sockets, broken links
        // Judged by the owner's write bit alone, not by whether this process could write the file.
        if (known && (st.st_mode & S_IWUSR) == 0) attr |= faReadOnly;
        if (name.size() > 0 && name[0] == '.') attr |= faHidden;
        if (link) attr |= faSymLink;
        if (attr & exclude) continue;
        // An entry that vanished between listing and stat is still reported, with size 0 and time
        // 0.
        F.state->entries.push_back({name, size, attr, known ? dosTime(st.st_mtime) : 0});
    }
    if (F.state->entries.empty()) return kFileNotFound;
    fill(F);
    return kFound;
}

int TFileBaseSS::FindNext(TSearchRec& F) {
    // Also covers a record that was never searched with or is already closed, so a call after
    // FindClose just ends the loop.
    if (!F.state || F.state->next >= F.state->entries.size()) return kNoMoreFiles;
    fill(F);
    return kFound;
}

void TFileBaseSS::FindClose(TSearchRec& F) { F.state.reset(); }

// ---- path texts -------------------------------------------------------------------------------

std::string TFileBaseSS::ExtractFileName(const std::string& FileName) {
    // The colon counts as a separator as well, so "C:x.txt" gives "x.txt".
    const std::size_t p = lastOf(FileName, "\\/:");
    return p == std::string::npos ? FileName : FileName.substr(p + 1);
}

std::string TFileBaseSS::ExtractFilePath(const std::string& FileName) {
    const std::size_t p = lastOf(FileName, "\\/:");
    return p == std::string::npos ? std::string() : FileName.substr(0, p + 1);
}

std::string TFileBaseSS::ExtractFileDir(const std::string& FileName) {
    // "C:\data\x.txt" gives "C:\data", "C:\x.txt" gives "C:\" and "C:x.txt" gives "C:".
    std::size_t p = lastOf(FileName, "\\/:");
    if (p == std::string::npos) return {};
    std::size_t len = p + 1;
    // A root ("C:\", "\") keeps its separator.
    if (p > 0 && isSep(FileName[p]) && !(isSep(FileName[p - 1]) || FileName[p - 1] == ':')) len = p;
    return FileName.substr(0, len);
}

std::string TFileBaseSS::ExtractFilePathOhneLW(const std::string& FileName) {
    const std::string path = ExtractFilePath(FileName);
    // "C:\data\x.txt" becomes "\data\": the file name and the drive are both cut off.
    const std::size_t colon = path.find(':');
    return colon == std::string::npos ? path : path.substr(colon + 1);
}

std::int64_t TFileBaseSS::DiskSize(std::uint8_t Drive) {
    // 0 stands for the file system of the current directory. The numbers 1 to 26 all lead to the
    // one root, as POSIX has no drives. -1 reports a bad number or a failed query.
    if (Drive > 26) return -1;
    std::error_code ec;
    const auto info = fs::space(Drive == 0 ? fs::current_path(ec) : fs::path("/"), ec);
    return ec ? -1 : static_cast<std::int64_t>(info.capacity);
}

std::int64_t TFileBaseSS::DiskFree(std::uint8_t Drive) {
    if (Drive > 26) return -1;
    std::error_code ec;
    const auto info = fs::space(Drive == 0 ? fs::current_path(ec) : fs::path("/"), ec);
    // This is the space an ordinary user may still fill, which can be less than the free space in
    // total.
    return ec ? -1 : static_cast<std::int64_t>(info.available);
}

// ---- copy, move and delete of files and folders -----------------------------------------------

bool TFileBaseSS::RenameDirXP(const std::string& DirFrom, const std::string& DirTo) {
    if (DirFrom.empty() || DirTo.empty()) return false;
    const fs::path from = zv::paths::toFs(trimTrailingSep(DirFrom));
    if (!isDir(from)) return false;
    const fs::path to = targetFor(trimTrailingSep(DirTo), from);
    std::error_code ec;
    // An existing target is refused unless it is the source folder itself, which allows a rename
    // that changes letter case only. The next test makes the same exception.
    if (fs::exists(fs::symlink_status(to, ec)) && !fs::equivalent(to, from, ec)) return false;
    if (within(to, from) && !fs::equivalent(to, from, ec)) return false;
    // There is no fallback to copying, so a target on another file system fails; MoveDirXP handles
    // that case.
    fs::rename(from, to, ec);
    return !ec;
}

bool TFileBaseSS::CopyFileXP(const std::string& fromFile, const std::string& toFile, const std::string& title,
                             std::uint8_t overwrite) {
    return transferFile(fromFile, toFile, title, overwrite, false);
}

bool TFileBaseSS::MoveFileXP(const std::string& fromFile, const std::string& toFile, const std::string& title,
                             std::uint8_t overwrite) {
    return transferFile(fromFile, toFile, title, overwrite, true);
}

bool TFileBaseSS::CopyDirXP(const std::string& fromDir, const std::string& toDir, bool komplett,
                            std::uint8_t overwrite) {
    // Without komplett, subfolders are left out and only the files of the top folder are copied.
    return transferFolder(fromDir, toDir, komplett, overwrite, false);
}

bool TFileBaseSS::MoveDirXP(const std::string& fromDir, const std::string& toDir, bool komplett,
                            std::uint8_t overwrite) {
    // Without komplett, or with a wildcard in fromDir, the source folder itself stays even if it
    // ends up empty.
    return transferFolder(fromDir, toDir, komplett, overwrite, true);
}

bool TFileBaseSS::DelDirXP(const std::string& dir, bool still) {
    if (dir.empty()) return false;
    std::string folderText, pattern;
    if (!splitPattern(dir, folderText, pattern)) folderText = trimTrailingSep(dir);
    const fs::path p = folderText.empty() ? fs::path(".") : zv::paths::toFs(folderText);
    std::error_code ec;
    if (!isDir(p)) return false;
    // The path is resolved before the comparison, so a text that reaches the root through ".." or
    // a link is refused as well. This comes before the question, so the user is not asked about a
    // deletion that will not happen.
    const fs::path real = fs::weakly_canonical(fs::absolute(p, ec), ec);
    if (ec || real == real.root_path()) return false; // never the whole file system
    if (!still && !frage(kFrageOrdnerLoeschen, dir)) return false;
    // Without a wildcard the folder goes with its content. With one, only matching entries of the
    // folder are deleted, subfolders included, and the folder stays; a failed entry does not stop
    // the rest.
    if (pattern.empty()) {
        fs::remove_all(p, ec);
        return !ec;
    }
    bool ok = true;
    for (const auto& e : sortedEntries(p, ec)) {
        if (!wildMatch(pattern, nameOf(e.path()))) continue;
        std::error_code ec2;
        fs::remove_all(e.path(), ec2);
        if (ec2) ok = false;
    }
    return ok && !ec;
}

// ---- dialogs ----------------------------------------------------------------------------------

bool TFileBaseSS::OpenSaveFileDialog(const std::string& DefExt, const std::string& Filter,
                                     const std::string& InitialDir, const std::string& Title, std::string& FileName,
                                     bool IsOpenDialog) {
    zv::seams::FileDialogRequest r;
    r.open = IsOpenDialog;
    r.title = Title;
    r.initialDir = InitialDir;
    r.filter = Filter;
    // The request takes the extension without its dot, so ".txt" and "txt" come to the same.
    r.defaultExt = !DefExt.empty() && DefExt[0] == '.' ? DefExt.substr(1) : DefExt;
    r.fileName = FileName;
    std::string chosen;
    // On cancel FileName keeps what the caller passed in; an empty choice is treated as a cancel.
    if (!zv::seams::fileDialogs().fileDialog(r, chosen) || chosen.empty()) return false;
    FileName = chosen;
    return true;
}

namespace {
bool runDialog(TDateiDialog& d, const std::string& frage, const std::string& dateiendung, bool open) {
    // Empty arguments fall back to the dialog's own title and extension. The name is written back
    // in both cases, which changes nothing after a cancel.
    std::string name = d.FileName;
    const bool ok = TFileBaseSS::OpenSaveFileDialog(dateiendung.empty() ? d.DefaultExt : dateiendung, d.Filter,
                                                    d.InitialDir, frage.empty() ? d.Title : frage, name, open);
    d.FileName = name;
    return ok;
}
} // namespace

bool TFileBaseSS::OpenFileOrOpenDialog(TDateiDialog& dialog, const std::string& frage,
                                       const std::string& dateiendung) {
    return runDialog(dialog, frage, dateiendung, true);
}

bool TFileBaseSS::SaveFileOrSaveDialog(TDateiDialog& dialog, const std::string& frage,
                                       const std::string& dateiendung) {
    return runDialog(dialog, frage, dateiendung, false);
}

bool TFileBaseSS::AdvSelectDirectory(const std::string& Caption, const std::string& Root, std::string& Directory,
                                     bool EditBox, bool ShowFiles, bool AllowCreateDirs) {
    // A start folder that does not exist is cleared in the caller's variable, and it stays cleared
    // if the dialog is then cancelled.
    if (!directoryexists(Directory)) Directory.clear();
    zv::seams::FolderDialogRequest r;
    r.caption = Caption;
    r.root = Root;
    r.directory = Directory;
    r.editBox = EditBox;
    r.showFiles = ShowFiles;
    r.allowCreateDirs = AllowCreateDirs;
    std::string chosen;
    if (!zv::seams::fileDialogs().folderDialog(r, chosen) || chosen.empty()) return false;
    Directory = chosen;
    return true;
}

bool TFileBaseSS::SelectDirectory(const std::string&, std::string& neudir) {
    // The working directory is noted and set again after the dialog, so a dialog that changes it
    // has no lasting effect on the program.
    const std::string vorher = GetDir();
    if (!directoryexists(neudir)) neudir.clear();
    const bool ok = AdvSelectDirectory(TextUebersetzen("Ordner wählen:"), "", neudir, false, false, true);
    ChDir(vorher, false);
    return ok;
}

std::string TFileBaseSS::HoleDateinameDlg(const std::string& Frage, const std::string& VorgabeDir,
                                          const std::string& Filter, const std::string& Testname,
                                          std::string& ErgebnisNurDir, std::string& ErgebnisNurName) {
    // Cleared before the dialog opens, so after a cancel no old values remain and all three
    // results are empty.
    ErgebnisNurDir.clear();
    ErgebnisNurName.clear();
    TDateiDialog d;
    d.InitialDir = VorgabeDir;
    d.Filter = Filter;
    if (!OpenFileOrOpenDialog(d, Frage, "")) return {};
    ErgebnisNurDir = ExtractFileDir(d.FileName);
    ErgebnisNurName = ExtractFileName(d.FileName);
    // Testname may occur anywhere in the chosen name, in any letter case. A mismatch only shows
    // the message; the choice is still returned.
    if (!Testname.empty() && upper(ErgebnisNurName).find(upper(Testname)) == std::string::npos)
        ToMessages::zvFehler(TextUebersetzen("Datei nicht gefunden:") + " " + Testname);
    return d.FileName;
}

std::string TFileBaseSS::SaveDateinameDlg(const std::string& Frage, const std::string& VorgabeDir,
                                          const std::string& VorgabeName, const std::string& Filter,
                                          const std::string& Ext) {
    // A folder that does not exist is dropped, and since AddBackSlash leaves an empty text empty,
    // the suggested name then stands without a path.
    const std::string dir = directoryexists(VorgabeDir) ? VorgabeDir : std::string();
    const std::string ext = !Ext.empty() && Ext[0] == '.' ? Ext.substr(1) : Ext;
    TDateiDialog d;
    d.InitialDir = dir;
    d.Filter = Filter;
    if (!VorgabeName.empty()) d.FileName = AddBackSlash(dir) + VorgabeName;
    if (!SaveFileOrSaveDialog(d, Frage, ext)) return {};
    // A name typed with an extension of its own is kept as typed ("elog_cover.TXT"); only a
    // name without one gets the default, as the desktop's save dialog itself does.
    std::string result = d.FileName;
    if (!ext.empty() && ExtractFileName(result).find('.') == std::string::npos) result += "." + ext;
    return result;
}

// ---- folder scans -----------------------------------------------------------------------------

void TFileBaseSS::LoescheDateien(const std::string& Verzeichnis, const std::string& Endung) {
    if (Verzeichnis.empty() || Endung.empty()) return;
    const std::string dir = AddBackSlash(Verzeichnis);
    const std::string endung = upper(Endung);

    // An entry matches when the first occurrence of the ending ends its name.
    std::vector<std::string> treffer;
    TSearchRec sr;
    // The names are collected first, because the progress window needs their number before the
    // first deletion.
    for (int r = FindFirst(dir + "*" + Endung, faAnyFile & ~faDirectory, sr); r == 0; r = FindNext(sr)) {
        // With the ending ".BAK", "A.BAK" matches (1 + 4 = 5), while "A.BAK.BAK" does not, as its
        // first occurrence is followed by more text.
        const std::size_t pos = upper(sr.Name).find(endung);
        if (pos != std::string::npos && pos + endung.size() == sr.Name.size()) treffer.push_back(sr.Name);
    }
    FindClose(sr);
    // Without a match the method ends here, so the table below is restored only after a run that
    // had something to delete.
    if (treffer.empty()) return;

    {
        // Opened without a cancel button, so the abort answer is ignored. The inner block closes
        // the window before the restore.
        auto window = openProgress("", static_cast<int>(treffer.size()), false);
        for (std::size_t i = 0; i < treffer.size(); ++i) {
            bool abort = false;
            window->update(dir + treffer[i], static_cast<int>(i + 1), abort, 0);
            EraseDat(dir + treffer[i]);
        }
    }

    // Restore the first saved table: NAME.SAV becomes NAME.DAT (replacing it).
    if (FindFirst(dir + "*.SAV", faAnyFile & ~faDirectory, sr) == 0) {
        // The pattern guarantees a dot in the name. The base ends at the first one: "KUNDEN.SAV"
        // gives "KUNDEN." and with it "KUNDEN.DAT". First means first in the sorted listing.
        const std::string base = sr.Name.substr(0, sr.Name.find('.') + 1);
        RenameDat(dir + sr.Name, dir + base + "DAT");
    }
    FindClose(sr);
}

std::int64_t TFileBaseSS::OrdnerGroesse(const std::string& Verzeichnis) {
    if (Verzeichnis.empty()) return 0;
    const fs::path root = zv::paths::toFs(Verzeichnis);
    std::int64_t sum = 0;
    std::error_code ec;
    for (const auto& e : sortedEntries(root, ec)) {
        std::error_code ec2;
        // Links are neither counted nor followed, so nothing outside the folder enters the sum and
        // circular links cannot cause endless recursion. Entries or folders that cannot be read
        // add 0.
        const auto st = e.symlink_status(ec2);
        if (fs::is_regular_file(st)) {
            const auto n = e.file_size(ec2);
            if (!ec2) sum += static_cast<std::int64_t>(n);
        } else if (fs::is_directory(st)) {
            sum += OrdnerGroesse(Verzeichnis + (isSep(Verzeichnis.back()) ? "" : "/") + nameOf(e.path()) + "/");
        }
    }
    return sum;
}

bool TFileBaseSS::HasExtension(const std::string& Name, std::uint16_t& DotPos) {
    const std::size_t p = Name.rfind('.');
    // DotPos counts from 1, which makes it the zero-based index of the first character after the
    // dot: 5 for "elog.txt", 0 without a dot. It is set even if the answer is false, as for
    // "a.b\c", so callers must check the result first.
    DotPos = p == std::string::npos ? 0 : static_cast<std::uint16_t>(std::min<std::size_t>(p + 1, 0xFFFF));
    if (p == std::string::npos) return false;
    // A dot inside a folder name is no extension dot.
    return Name.substr(p + 1, 64).find_first_of("\\/") == std::string::npos;
}

std::string TFileBaseSS::JustExtension(const std::string& Name) {
    std::uint16_t dot = 0;
    // At most three characters are returned, so "bild.jpeg" gives "jpe"; a name ending in its dot
    // gives an empty text.
    return HasExtension(Name, dot) ? Name.substr(dot, 3) : std::string();
}

std::string TFileBaseSS::JustPathname(const std::string& PathName) {
    // The result has no trailing separator except where it belongs to the root: "C:\data\x.txt"
    // gives "C:\data", but "C:\x.txt" gives "C:\" and "\x.txt" gives "\".
    const std::size_t p = lastOf(PathName, ":\\/");
    if (p == std::string::npos) return {};
    if (p == 0) return PathName.substr(0, 1);
    if (PathName[p] == ':') return PathName.substr(0, p + 1);
    if (PathName[p - 1] == ':') return PathName.substr(0, p + 1); // a drive root such as "C:\"
    return PathName.substr(0, p);
}

std::string TFileBaseSS::AddBackSlash(const std::string& DirName) {
    if (DirName.empty()) return {};
    const char last = DirName.back();
    // After "C:" nothing is added, because "C:\" would mean the root of the drive and not its
    // current folder.
    if (isSep(last) || last == ':' || last == '\0') return DirName;
    return DirName + "\\";
}

std::string TFileBaseSS::changeextension(const std::string& filename, const std::string& newext) {
    std::uint16_t dot = 0;
    if (!HasExtension(filename, dot)) return filename + newext;
    // The old dot is cut as well, so newext must bring its own: "a.txt" with ".bak" has dot 2,
    // keeps one character and gives "a.bak". A true answer means that dot is at least 1, so the
    // subtraction cannot wrap.
    return filename.substr(0, dot - 1u) + newext;
}

namespace {
// Calls `onEntry` with every entry of the folder whose extension is listed; stops when
// it answers true.
template <class F>
void scanListed(const std::string& ordner, const std::string& endungen, F onEntry) {
    // The list is one text of endings with their dots, such as ".BMP.JPG", searched without regard
    // to letter case. Entries without an extension are passed over. The search is closed on both
    // ways out of the loop.
    const std::string liste = upper(endungen);
    TSearchRec sr;
    for (int r = TFileBaseSS::FindFirst(TFileBaseSS::AddBackSlash(ordner) + "*.*", faAnyFile, sr); r == 0;
         r = TFileBaseSS::FindNext(sr)) {
        const std::string ext = TFileBaseSS::JustExtension(sr.Name);
        if (!ext.empty() && liste.find("." + upper(ext)) != std::string::npos && onEntry(sr.Name)) break;
    }
    TFileBaseSS::FindClose(sr);
}
} // namespace

int TFileBaseSS::AnzDateienImOrdner(const std::string& ordner, const std::string& endungen) {
    int n = 0;
    // Answering false lets the scan run to the end, so all matches are counted; a missing folder
    // gives 0.
    scanListed(ordner, endungen, [&](const std::string&) {
        ++n;
        return false;
    });
    return n;
}

std::string TFileBaseSS::DateiImOrdner(const std::string& ordner, int adirbildnr, const std::string& endungen) {
    std::string result;
    int n = 0;
    scanListed(ordner, endungen, [&](const std::string& name) {
        // Numbers start at 1 and follow the sorted listing with the same filter as
        // AnzDateienImOrdner, so 1 up to that count is valid while the folder is unchanged. Other
        // numbers give an empty text.
        if (++n != adirbildnr) return false;
        result = name;
        return true;
    });
    return result;
}

bool TFileBaseSS::IstRootDir(const std::string& adir) {
    // Tells whether the text is anchored and not whether it is a root itself: "C:\data",
    // "\\server\x" and "/home" all count, "data\x" does not.
    return adir.find(':') != std::string::npos || adir.rfind("\\\\", 0) == 0 || (!adir.empty() && adir[0] == '/');
}

namespace {
// Endings of programs and scripts: such files are never opened from here.
bool isProgramEnding(const std::string& name) {
    // Entries must be in upper case, as the name's ending is converted before comparing. Keep the
    // array size equal to their number: unfilled places would be null pointers, and comparing a
    // string with one is undefined.
    static const std::array<const char*, 44> kEndungen = {
        "SH",  "BASH", "CSH",  "KSH", "ZSH", "FISH", "COMMAND", "RUN", "BIN",  "EXE", "COM",
        "BAT", "CMD",  "MSI",  "SCR", "PIF", "CPL",  "JS",      "JSE", "VBS",  "VBE", "WSF",
        "WSH", "PS1",  "PSM1", "HTA", "JAR", "PY",   "PYW",     "PL",  "RB",   "PHP", "LUA",
        "TCL", "DESKTOP", "APPIMAGE", "APK", "DEB", "RPM", "LNK", "URL", "REG", "INF", "ELF"};
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos) return false;
    const std::string ext = upper(name.substr(dot + 1));
    return std::any_of(kEndungen.begin(), kEndungen.end(), [&](const char* e) { return ext == e; });
}

// "scheme:" at the start (two or more characters, so "C:" stays a drive), lower case.
std::string schemeOf(const std::string& s) {
    const std::size_t colon = s.find(':');
    // "C:\x" has its colon at index 1 and so gives no scheme, while "mailto:x" gives "mailto".
    // Without a scheme the caller goes on to treat the text as a file path.
    if (colon == std::string::npos || colon < 2 || !zv::cp1252::isLetter(static_cast<unsigned char>(s[0]))) return {};
    for (std::size_t i = 0; i < colon; ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' || c == '-' ||
              c == '.'))
            return {};
    }
    return zv::cp1252::lower(s.substr(0, colon));
}
} // namespace

bool TFileBaseSS::MimeAusfuehren(const std::string& Dateiname) {
    if (Dateiname.empty()) return false;
    // The cast matters where char is signed: umlauts would otherwise be negative and be taken for
    // control characters.
    if (std::any_of(Dateiname.begin(), Dateiname.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }))
        return false;
    const std::string scheme = schemeOf(Dateiname);
    if (!scheme.empty()) {
        const std::string low = zv::cp1252::lower(Dateiname);
        // Only these three schemes reach the browser or mail program. A text with another scheme,
        // "file:" for example, is refused here and is not tried as a path either.
        const bool web = (scheme == "http" && low.rfind("http://", 0) == 0) ||
                         (scheme == "https" && low.rfind("https://", 0) == 0) || scheme == "mailto";
        return web && zv::seams::shell().openUrl(Dateiname);
    }
    const fs::path p = zv::paths::toFs(Dateiname);
    std::error_code ec;
    if (!fs::is_regular_file(p, ec)) return false;
    // Links are resolved first, so the checks below and the opening concern the same final file.
    const fs::path real = fs::canonical(p, ec);
    if (ec) return false;
    struct stat st {};
    // A file that carries an execute permission for anyone is refused, whatever its ending.
    if (::stat(real.c_str(), &st) != 0 || (st.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0) return false;
    // Both names are tested, since a link called "brief.txt" may lead to a script, and a link with
    // a program ending may lead to a text.
    if (isProgramEnding(nameOf(p)) || isProgramEnding(nameOf(real))) return false;
    return zv::seams::shell().openDocument(zv::paths::fromFs(real));
}

std::string TFileBaseSS::GetNurDateiname(const std::string& Dateiname) {
    const std::string name = ExtractFileName(Dateiname);
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos) return name;
    // Cuts where the text of the last ending first occurs: "elog.txt" gives "elog", and
    // "a.txt.txt" gives "a".
    return name.substr(0, name.find(name.substr(dot)));
}

std::string TFileBaseSS::FileAge(const std::string& dateiname) {
    if (dateiname.empty()) return {};
    struct stat st {};
    // Despite the name, the result is the time of the last change in local time, such as
    // "05.03.2024 08:07:09", and not a duration. A missing file gives an empty text.
    if (::stat(zv::paths::toFs(dateiname).c_str(), &st) != 0) return {};
    struct tm lt {};
    if (!::localtime_r(&st.st_mtime, &lt)) return {};
    char buf[64];
    std::snprintf(buf, sizeof buf, "%02d.%02d.%04d %02d:%02d:%02d", lt.tm_mday, lt.tm_mon + 1, lt.tm_year + 1900,
                  lt.tm_hour, lt.tm_min, lt.tm_sec);
    return buf;
}
