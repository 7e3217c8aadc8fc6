// Small text helpers the reference services need. They stand in for the shared
// string helpers of the base library until those exist; each follows the rule the
// shared helper of the same name is meant to follow.
#pragma once

#include <string>
#include <string_view>

namespace zv::reference::text {

// Without leading and trailing blanks and control characters (bytes up to 0x20).
std::string_view trimView(std::string_view s);
std::string trim(std::string_view s);
// Upper case over the Windows-1252 case tables.
std::string upper(std::string_view s);
// Every slashed zero (Ø, 0xD8) replaced by the digit 0.
std::string entferneStrichNull(std::string_view s);

// Reads a decimal number written with "," or "." as separator (blanks around it,
// an optional sign and exponent allowed); false for anything else, infinity included.
bool vals(std::string_view s, double& r);
// The number of a text read with vals; 0 when unreadable.
double str2Double(std::string_view s);
// Shortest usual decimal text of a number (15 significant digits, "." separator).
std::string floatToStr(double v);
// Whether two numbers read the same when written with five decimals.
bool gleich5(double x, double y);
// Both numbers written with five decimals (the comparison text of gleich5).
std::string text5(double v);
// A whole number in decimal digits (blanks around it and a sign allowed);
// false for anything else and for values outside the 32-bit range.
bool ganzeZahl(std::string_view s, int& r);

} // namespace zv::reference::text
