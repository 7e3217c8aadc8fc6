// Windows-1252 text: the one-byte encoding of every text inside the program and in
// the stored records. Conversions to Unicode (QString, UTF-8 file names) happen here
// and nowhere else; upper and lower case come from our own tables, never the C locale.
#pragma once

#include <string>
#include <string_view>

class QString;

namespace zv::cp1252 {

// Unicode code point of a byte (undefined bytes 0x81, 0x8D, 0x8F, 0x90, 0x9D map to
// the C1 control of the same value, as Windows does).
char32_t toUnicode(unsigned char c);
// The byte of a code point, or -1 when Windows-1252 has no such character.
int fromUnicode(char32_t u);

std::string toUtf8(std::string_view text);
// Characters Windows-1252 lacks become `replacement`; invalid UTF-8 bytes are taken
// as Windows-1252 bytes themselves.
std::string fromUtf8(std::string_view utf8, char replacement = '?');

QString toQString(std::string_view text);
std::string fromQString(const QString& text, char replacement = '?');

// Case as Windows maps it for code page 1252 (ß, µ and ÿ's partner rules included).
unsigned char upper(unsigned char c);
unsigned char lower(unsigned char c);
std::string upper(std::string_view text);
std::string lower(std::string_view text);
bool isUpper(unsigned char c);
bool isLower(unsigned char c);
bool isLetter(unsigned char c);

// Case-insensitive comparison over the Windows-1252 case tables.
bool equalsNoCase(std::string_view a, std::string_view b);

} // namespace zv::cp1252
