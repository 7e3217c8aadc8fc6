// Paths: stored paths are Windows-1252 texts with "\" separators and sometimes a drive
// letter. The file system wants UTF-8 names with "/". Where the exact name is missing
// (".DAT" stored, ".dat" on disk) the existing entry is found ignoring case.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace zv::paths {

// A stored path as the user is shown it (messages, captions): the file system's own
// separator "/" for "\", a leading drive ("C:") dropped, as toFs names the file; the text
// stays Windows-1252. Every path a window or message shows passes through here.
std::string shown(std::string_view storedPath);

// A stored path as a message names a file: as shown, and where it is relative, after the
// current folder it names the file in ("./" and ".." resolved by name), so that the
// message names the file's folder too. Empty and ":memory:" stay as they are.
std::string shownFull(std::string_view storedPath);

// The shown path in UTF-8 (no file lookup).
std::string toNativeText(std::string_view storedPath);

// The file-system path of a stored path. When the path does not exist as written, each
// component that is missing is looked up case-insensitively in its folder; components
// that are found nowhere are kept as written (so a new file can be created there).
std::filesystem::path toFs(std::string_view storedPath);

// A file-system path back into a Windows-1252 text with "/" separators.
std::string fromFs(const std::filesystem::path& p);

// The current folder as a Windows-1252 text with "/" separators, without trailing "/".
std::string currentDir();

// Creates an empty file where none exists yet. With ownerOnly the new file is readable
// and writable by its owner alone (for files that hold passwords), else the process's
// file-creation mask decides. An existing file is left as it is. False when the file
// neither exists nor can be created.
bool createFileIfMissing(const std::filesystem::path& file, bool ownerOnly);

} // namespace zv::paths
