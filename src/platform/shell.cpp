/*
 * Refuses by default: an address passes by its scheme and host, a document by its file mode and
 * extension. addressToUrl only rewrites the text and checks nothing, so its result still needs
 * isSafeUrl. No state is kept between calls.
 */
#include "platform/shell.h"

#include "platform/cp1252.h"

#include <algorithm>
#include <iterator>
#include <filesystem>
#include <sys/stat.h>

namespace zv::shell {
namespace {

bool hasControlCharacter(std::string_view s) {
    return std::any_of(s.begin(), s.end(), [](char c) {
        // Where char is signed, a byte from 0x80 up would be negative and count as below 0x20,
        // refusing every accented letter.
        auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7F;
    });
}

// Extensions the desktop would run rather than show.
constexpr std::string_view kProgramExtensions[] = {
    "exe", "com", "bat", "cmd", "msi", "msp", "scr", "pif", "cpl", "lnk", "jar", "vbs", "vbe",
    "js", "jse", "wsf", "wsh", "ps1", "psm1", "hta", "reg", "sh", "bash", "zsh", "csh", "ksh",
    "fish", "py", "pyw", "pl", "rb", "php", "desktop", "run", "bin", "appimage", "deb", "rpm",
    "command", "app"};

} // namespace

bool isSafeUrl(std::string_view url) {
    if (url.empty() || hasControlCharacter(url)) return false;
    size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return false;
    std::string scheme = cp1252::lower(url.substr(0, colon));
    std::string_view rest = url.substr(colon + 1);
    if (scheme == "mailto") return !rest.empty() && rest.find_first_not_of(' ') != std::string_view::npos;
    if (scheme != "http" && scheme != "https" && scheme != "ftp" && scheme != "news") return false;
    if (rest.substr(0, 2) != "//") return false;
    std::string_view authority = rest.substr(2);
    // Cut before looking for "@" and ":", which may also stand in a path: "//a.org/x@b" leaves
    // "a.org".
    authority = authority.substr(0, authority.find_first_of("/?#"));
    size_t at = authority.rfind('@');
    if (at != std::string_view::npos) authority = authority.substr(at + 1);
    std::string_view host = authority.substr(0, authority.find(':'));
    // The cut at the first colon leaves only "[" of "[::1]:80", so the closing bracket is sought
    // in the whole authority.
    if (!host.empty() && host.front() == '[') return authority.find(']') != std::string_view::npos;
    return !host.empty() && host.find(' ') == std::string_view::npos;
}

std::string addressToUrl(std::string_view target) {
    std::string s(target);
    if (s.find('@') != std::string::npos && s.find("http://") == std::string::npos &&
        s.find("https://") == std::string::npos && cp1252::upper(s).find("MAILTO") == std::string::npos)
        return "mailto:" + s;
    return s;
}

bool isSafeDocument(const std::string& pathUtf8) {
    if (pathUtf8.empty()) return false;
    struct stat st {};
    // stat follows symbolic links, so type and permissions are those of the target, while the
    // extension below comes from the path as given.
    if (::stat(pathUtf8.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    if (st.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) return false;
    std::string ext = std::filesystem::path(pathUtf8).extension().string();
    // The list has no dots: ".EXE" becomes "EXE", then "exe". A name without extension matches no
    // entry and passes.
    if (!ext.empty()) ext.erase(0, 1);
    ext = cp1252::lower(ext);
    return std::find(std::begin(kProgramExtensions), std::end(kProgramExtensions), ext) == std::end(kProgramExtensions);
}

} // namespace zv::shell
