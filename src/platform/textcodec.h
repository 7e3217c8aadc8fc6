// Text files as the platform's string lists read and write them: a byte-order mark
// selects UTF-8 or UTF-16, a file without one is Windows-1252. Inside the program the
// lines are Windows-1252; characters that code page lacks become "?".
#pragma once

#include <string>
#include <string_view>

namespace zv::textcodec {

enum class Encoding { Ansi, Utf8Bom, Utf16LE, Utf16BE };

// The file's bytes as Windows-1252 text, and the encoding found by its byte-order mark.
std::string decode(std::string_view bytes, Encoding& found);
// Windows-1252 text as the bytes of a file in the given encoding (with its mark).
std::string encode(std::string_view text, Encoding encoding);

// Whether the bytes are valid UTF-8 with at least one multi-byte sequence (a line
// that is plain ASCII or Windows-1252 is not).
bool isUtf8WithMultibyte(std::string_view bytes);

} // namespace zv::textcodec
