// Text files as the platform's string lists read and write them: a byte-order mark
// selects UTF-8 or UTF-16, a file without one is Windows-1252. Inside the program the
// lines are Windows-1252; characters that code page lacks become "?".
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zv::textcodec {

enum class Encoding { Ansi, Utf8Bom, Utf16LE, Utf16BE };

// The file's bytes as Windows-1252 text, and the encoding found by its byte-order mark.
std::string decode(std::string_view bytes, Encoding& found);
// Windows-1252 text as the bytes of a file in the given encoding (with its mark).
std::string encode(std::string_view text, Encoding encoding);

// The lines of a text: CR, LF and CR LF each end a line; a break at the very end adds
// no empty line.
std::vector<std::string> splitLines(std::string_view text);
// A text file's lines as Windows-1252, decoded by its byte-order mark (found tells
// which). False when the file cannot be opened or read.
bool readLines(const std::filesystem::path& file, std::vector<std::string>& lines, Encoding& found);

// Whether the bytes are valid UTF-8 with at least one multi-byte sequence (a line
// that is plain ASCII or Windows-1252 is not).
bool isUtf8WithMultibyte(std::string_view bytes);

} // namespace zv::textcodec
