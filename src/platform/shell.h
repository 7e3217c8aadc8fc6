// What the program may hand to the desktop: web and mail addresses and documents. The
// desktop opens whatever it is given with the program registered for it, so an address
// or a file name that came from a file or a server could otherwise start a program.
// These checks are the one place that decides; the Qt shell refuses everything else.
#pragma once

#include <string>
#include <string_view>

namespace zv::shell {

// True for an absolute http, https, ftp, news or mailto address (scheme in any case)
// without control characters; all but mailto need a host. Everything else (file:,
// javascript:, custom schemes, relative names, paths) is refused.
bool isSafeUrl(std::string_view url);

// The address a web or mail target is opened as: a text with "@" that names neither
// "http://" nor "https://" nor a "mailto" scheme becomes "mailto:" + text; any other
// text is answered unchanged.
std::string addressToUrl(std::string_view target);

// True for an existing regular file (file-system path, UTF-8) that is no program: it has
// no execute permission and its extension is not one of a script, program, installer or
// desktop launcher.
bool isSafeDocument(const std::string& pathUtf8);

} // namespace zv::shell
