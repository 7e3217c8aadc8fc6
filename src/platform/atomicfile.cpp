#include "platform/atomicfile.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <string>
#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace zv::files {
namespace {

WriteFunction& writeFunction() {
    static WriteFunction f;
    return f;
}

long writeSome(int fd, const char* data, std::size_t n) {
    if (writeFunction()) return writeFunction()(fd, data, n);
    return static_cast<long>(::write(fd, data, n));
}

RenameFunction& renameFunction() {
    static RenameFunction f;
    return f;
}

int putInPlace(const fs::path& from, const fs::path& to) {
    if (renameFunction()) return renameFunction()(from.c_str(), to.c_str());
    return ::rename(from.c_str(), to.c_str());
}

// A name beside `target` that no other file has: "." + its name + tag + process and count.
fs::path besideName(const fs::path& target, const char* tag) {
    static std::atomic<unsigned> counter{0};
    char suffix[64];
    std::snprintf(suffix, sizeof suffix, "%s-%ld-%u", tag, static_cast<long>(::getpid()), counter++);
    return target.parent_path() / ("." + target.filename().string() + suffix);
}

// The process number of a name made by besideName for `target` with `tag`, 0 when the
// name is not one of those (the process and count parts must be decimal numbers).
long processOf(const std::string& name, const std::string& prefix) {
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return 0;
    const std::string rest = name.substr(prefix.size());
    const std::size_t dash = rest.find('-');
    const auto digits = [](const std::string& s, std::size_t most) {
        return !s.empty() && s.size() <= most && s.find_first_not_of("0123456789") == std::string::npos;
    };
    if (dash == std::string::npos || !digits(rest.substr(0, dash), 9) || !digits(rest.substr(dash + 1), 10)) return 0;
    return std::stol(rest.substr(0, dash));
}

// A process of that number still runs (or cannot be asked): its file may be in use.
bool processRuns(long pid) { return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH; }

// The rename is only durable once the folder's entry is on the disk.
bool syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

} // namespace

void removeLeftovers(const fs::path& target) {
    const std::string name = target.filename().string();
    if (name.empty()) return;
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    const std::string temp = "." + name + ".zvtmp-", previous = "." + name + ".zvold-";
    std::error_code ec, ec2;
    // A previous content left by a kill is only a second name while the target stands:
    // without it, it is the only copy.
    const bool targetStands = fs::is_regular_file(fs::symlink_status(target, ec2));
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        long pid = processOf(entry, temp);
        if (pid == 0 && targetStands) pid = processOf(entry, previous);
        if (pid <= 0 || !fs::is_regular_file(it->symlink_status(ec2)) || processRuns(pid)) continue;
        ::unlink(it->path().c_str());
    }
}

void setWriteFunction(WriteFunction f) { writeFunction() = std::move(f); }
void setRenameFunction(RenameFunction f) { renameFunction() = std::move(f); }

ReplacementFile::ReplacementFile(fs::path target) : target_(std::move(target)) {}

ReplacementFile::~ReplacementFile() { discard(); }

bool ReplacementFile::create() {
    std::error_code ec;
    if (target_.empty() || target_.filename().empty() || fs::is_directory(target_, ec)) return false;
    removeLeftovers(target_);
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path t = besideName(target_, ".zvtmp");
        fd_ = ::open(t.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ >= 0) {
            temp_ = t;
            struct stat old {};
            if (::stat(target_.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd_, old.st_mode & 07777);
            return true;
        }
        if (errno != EEXIST) return false;
    }
    return false;
}

bool ReplacementFile::write(const char* data, std::size_t n) {
    if (fd_ < 0) return false;
    while (n > 0) {
        const long w = writeSome(fd_, data, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        data += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

bool ReplacementFile::finish(const struct stat* times) {
    if (fd_ < 0) return finished_ && !temp_.empty();
    bool ok = true;
    if (times) {
        const struct timespec t[2] = {times->st_atim, times->st_mtim};
        ok = ::futimens(fd_, t) == 0;
    }
    ok = ::fsync(fd_) == 0 && ok;
    ok = (::close(fd_) == 0) && ok;
    fd_ = -1;
    finished_ = ok;
    return ok;
}

bool ReplacementFile::commit(const struct stat* times) {
    if (!finish(times) || putInPlace(temp_, target_) != 0) return false;
    temp_.clear();
    // The new content is in place; a folder that cannot be flushed changes nothing of that.
    syncFolder(target_.parent_path());
    return true;
}

bool commitTogether(const std::vector<ReplacementFile*>& files) {
    for (const ReplacementFile* f : files)
        if (f == nullptr || !f->finished_ || f->temp_.empty()) return false;
    struct Replaced {
        ReplacementFile* file;
        fs::path previous; // where the previous content waits; empty when there was none
    };
    std::vector<Replaced> done;
    bool ok = true;
    for (ReplacementFile* f : files) {
        Replaced r{f, {}};
        bool linked = false;
        struct stat st {};
        if (::lstat(f->target_.c_str(), &st) == 0) {
            // A second name keeps the previous content while the target is replaced;
            // where the file system has no hard links, it is moved there instead.
            r.previous = besideName(f->target_, ".zvold");
            linked = ::link(f->target_.c_str(), r.previous.c_str()) == 0;
            if (!linked && ::rename(f->target_.c_str(), r.previous.c_str()) != 0) {
                ok = false;
                break;
            }
        }
        if (putInPlace(f->temp_, f->target_) != 0) {
            // The target still holds its previous content, or gets it back.
            if (linked)
                ::unlink(r.previous.c_str());
            else if (!r.previous.empty())
                ::rename(r.previous.c_str(), f->target_.c_str());
            ok = false;
            break;
        }
        f->temp_.clear();
        done.push_back(std::move(r));
    }
    for (auto it = done.rbegin(); it != done.rend(); ++it) {
        if (ok) {
            if (!it->previous.empty()) ::unlink(it->previous.c_str());
        } else if (it->previous.empty()) {
            ::unlink(it->file->target_.c_str());
        } else {
            ::rename(it->previous.c_str(), it->file->target_.c_str());
        }
    }
    std::vector<fs::path> folders;
    for (const ReplacementFile* f : files)
        if (std::find(folders.begin(), folders.end(), f->target_.parent_path()) == folders.end())
            folders.push_back(f->target_.parent_path());
    for (const fs::path& folder : folders) syncFolder(folder);
    return ok;
}

void ReplacementFile::discard() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temp_.empty()) ::unlink(temp_.c_str());
    temp_.clear();
    finished_ = false;
}

bool replaceFile(const fs::path& target, std::string_view content) {
    ReplacementFile f(target);
    return f.create() && f.write(content.data(), content.size()) && f.commit();
}

} // namespace zv::files
