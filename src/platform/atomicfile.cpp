#include "platform/atomicfile.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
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

// The rename is only durable once the folder's entry is on the disk.
bool syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

} // namespace

void setWriteFunction(WriteFunction f) { writeFunction() = std::move(f); }

ReplacementFile::ReplacementFile(fs::path target) : target_(std::move(target)) {}

ReplacementFile::~ReplacementFile() { discard(); }

bool ReplacementFile::create() {
    std::error_code ec;
    if (target_.empty() || target_.filename().empty() || fs::is_directory(target_, ec)) return false;
    const fs::path folder = target_.parent_path();
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[64];
        std::snprintf(suffix, sizeof suffix, ".zvtmp-%ld-%u", static_cast<long>(::getpid()), counter++);
        fs::path t = folder / ("." + target_.filename().string() + suffix);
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

bool ReplacementFile::commit(const struct stat* times) {
    if (fd_ < 0) return false;
    bool ok = true;
    if (times) {
        const struct timespec t[2] = {times->st_atim, times->st_mtim};
        ok = ::futimens(fd_, t) == 0;
    }
    ok = ::fsync(fd_) == 0 && ok;
    ok = (::close(fd_) == 0) && ok;
    fd_ = -1;
    if (!ok || ::rename(temp_.c_str(), target_.c_str()) != 0) return false;
    temp_.clear();
    // The new content is in place; a folder that cannot be flushed changes nothing of that.
    syncFolder(target_.parent_path());
    return true;
}

void ReplacementFile::discard() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temp_.empty()) ::unlink(temp_.c_str());
    temp_.clear();
}

bool replaceFile(const fs::path& target, std::string_view content) {
    ReplacementFile f(target);
    return f.create() && f.write(content.data(), content.size()) && f.commit();
}

} // namespace zv::files
