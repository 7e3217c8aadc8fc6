#include "platform/paths.h"

#include "platform/cp1252.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace zv::paths {

std::string shown(std::string_view storedPath) {
    std::string_view p = storedPath;
    if (p.size() >= 2 && p[1] == ':' &&
        ((p[0] >= 'A' && p[0] <= 'Z') || (p[0] >= 'a' && p[0] <= 'z')))
        p.remove_prefix(2);
    std::string text(p);
    for (auto& c : text)
        if (c == '\\') c = '/';
    return text;
}

std::string shownFull(std::string_view storedPath) {
    std::string text = shown(storedPath);
    if (text.empty() || text == ":memory:" || text.front() == '/') return text;
    // The bytes as they are: the Windows-1252 text is only split at its "/".
    return fs::path(currentDir() + "/" + text).lexically_normal().generic_string();
}

std::string toNativeText(std::string_view storedPath) { return cp1252::toUtf8(shown(storedPath)); }

fs::path toFs(std::string_view storedPath) {
    fs::path exact(toNativeText(storedPath));
    std::error_code ec;
    if (exact.empty() || fs::exists(exact, ec)) return exact;

    // Walk the components and fix the case of each missing one.
    fs::path built = exact.has_root_path() ? exact.root_path() : fs::path();
    bool lost = false; // once a component is not found, the rest is kept as written
    for (const auto& part : exact.relative_path()) {
        if (lost || part == "." || part == "..") {
            built /= part;
            continue;
        }
        fs::path candidate = built / part;
        if (fs::exists(candidate, ec)) {
            built = candidate;
            continue;
        }
        const std::string want = cp1252::fromUtf8(part.string());
        fs::path folder = built.empty() ? fs::path(".") : built;
        bool found = false;
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            if (cp1252::equalsNoCase(cp1252::fromUtf8(it->path().filename().string()), want)) {
                built /= it->path().filename();
                found = true;
                break;
            }
        }
        if (!found) {
            built /= part;
            lost = true;
        }
    }
    return built;
}

std::string fromFs(const fs::path& p) { return cp1252::fromUtf8(p.generic_string()); }

std::string currentDir() {
    std::error_code ec;
    auto p = fs::current_path(ec);
    if (ec) return {};
    return fromFs(p);
}

bool createFileIfMissing(const std::filesystem::path& file, bool ownerOnly) {
    const mode_t mode = ownerOnly ? S_IRUSR | S_IWUSR : S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH;
    // O_EXCL: a file that appeared meanwhile is not touched.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0) return errno == EEXIST;
    // The mask may only take bits away; the owner must still be able to use the file.
    if (ownerOnly) ::fchmod(fd, S_IRUSR | S_IWUSR);
    ::close(fd);
    return true;
}

} // namespace zv::paths
