// The string service of the whole program: trimming, padding and cutting to a field
// width, case, numbers to text (right-aligned, zero-padded or through a picture mask),
// tolerant reading of numbers typed with "," or ".", slicing between markers, values of
// ";"- and ","-separated lines and of ADIF records, key texts of the ISAM tables,
// record links, and registry strings.
//
// ToStrings keeps no state; every operation is a static member. Texts are Windows-1252
// std::strings. Positions are counted from 1 as in the stored formats. Parameters
// called "one-byte-length" in the comments take at most their first 255 characters, and
// such results are at most 255 characters long.
//
// Nothing here throws, except the reading of numbers (StrToInt, StrToFloat and the
// readers built on them), which throws EKonvertFehler for an unreadable text. Every
// reader of outside files catches it and reports file and line.
#pragma once

#include "base/zvstring.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// The 80-bit floating-point type of the stored formats and of the number operations.
using Extended = long double;

// A text that does not read as a number.
class EKonvertFehler : public std::runtime_error {
public:
    // The German message; callers translate it and add file and line.
    static constexpr const char* kText = "Ungültige Zahl";
    explicit EKonvertFehler(std::string_view wert);
    // The text that could not be read.
    const std::string& wert() const { return wert_; }

private:
    std::string wert_;
};

// Layouts of a floating-point number for ToStrings::FloatToStrF.
enum class TFloatFormat { ffGeneral, ffExponent, ffFixed, ffNumber, ffCurrency };

// The sortable 5-character key of a number: comparing two keys byte by byte orders
// them as the numbers. Byte 1 is the top four bits of L times 16 plus 0x81 (mod 256);
// bytes 2 to 5 hold bits 27..21, 20..14, 13..7 and 6..0, each with 0x80 set.
std::string IFDLongToKey(std::int32_t L);
// The number of a key made by IFDLongToKey, read from its first five characters; the low
// four bits of byte 1, bit 7 of bytes 2 to 5 and anything after byte 5 are not read. A
// text shorter than five characters is read as if padded with zero bytes.
std::int32_t IFDKeyToLong(std::string_view K);

class ToStrings {
public:
    ToStrings() = delete;

    // ---- trimming, padding, case -------------------------------------------------
    // Removes leading and trailing control characters and blanks (codes up to 32).
    static std::string trim(std::string_view s);
    // One-byte-length: trailing, then leading blanks and tabs removed.
    static std::string _TrimSpaces(std::string_view s);
    // One-byte-length: trailing blanks and tabs removed.
    static std::string _TrimLastSpaces(std::string_view s);
    // One-byte-length: trailing blanks, then leading blanks and NULs removed.
    static std::string TrimSpacesmit0(std::string_view s);
    // True when s is empty or holds only blanks and NULs.
    static bool Empty(std::string_view s);

    // Case through the Windows-1252 tables.
    static std::string AnsiUpperCase(std::string_view s);
    static std::string AnsiLowerCase(std::string_view s);
    static std::string StUpcase(std::string_view s); // one-byte-length
    static std::string StLocase(std::string_view s); // one-byte-length
    // Case of the ASCII letters only.
    static std::string FastUpperCase(std::string_view s);
    static std::string FastLowerCase(std::string_view s);
    static char UpCase(char c);

    // One-byte-length results.
    static std::string CharStr(char ch, std::uint8_t len);
    static std::string PadCh(std::string_view s, char ch, int len);
    static std::string Pad(std::string_view s, int len);
    static std::string LeftPadCh(std::string_view s, char ch, int len);
    // The variable-length form: no 255 limit.
    static std::string LeftPad(std::string_view s, int len);
    static std::string CenterCh(std::string_view s, char ch, int width);
    static std::string Center(std::string_view s, int width);

    static int StrLen(std::string_view s) { return static_cast<int>(s.size()); }
    static int StrLen(const TKeyStr& s) { return static_cast<int>(s.size()); }
    template <std::size_t N>
    static int StrLen(const zvstring<N>& s) {
        return static_cast<int>(s.size());
    }
    // New characters are NULs; SetLenShort keeps 0..255 characters.
    static void SetLenAnsi(std::string& s, int newLength);
    static void SetLenShort(std::string& s, int newLength);

    static std::string CharReplace(std::string_view source, char oldChar, char newChar);

    // ---- characters --------------------------------------------------------------
    // Texts already hold Windows-1252 bytes, so the low-byte and code-page conversions
    // of single characters are byte copies.
    static char Chr(std::uint8_t b) { return static_cast<char>(b); }
    // The one-character text; empty for NUL.
    static std::string char2str(char c);
    // A Unicode character as Windows-1252 ("?" when the code page lacks it).
    static std::string char2str(char32_t c);
    static char str2char(std::string_view s) { return s.empty() ? '\0' : s[0]; }
    static char str2zvansichar(std::string_view s) { return s.empty() ? '\0' : s[0]; }
    static char Char2zvAnsichar(char c) { return c; }
    static char zvAnsichar2Char(char c) { return c; }
    static char zvAnsichar2Char(std::uint8_t c) { return static_cast<char>(c); }

    // ---- fixed-capacity texts ----------------------------------------------------
    static std::string Str2zvShortString(std::string_view s); // cut to 255
    template <std::size_t N>
    static std::string Str(const zvstring<N>& s) {
        return s.str();
    }
    // Stores str into dest, at most max_len characters (and at most the capacity).
    template <std::size_t N>
    static void Short(zvstring<N>& dest, int max_len, std::string_view str) {
        const std::size_t n = max_len < 0 ? 0 : static_cast<std::size_t>(max_len);
        dest.assign(str.substr(0, std::min(n, str.size())));
    }
    static void Short(std::string& dest, int max_len, std::string_view str);

    static std::string Str(bool b, std::string_view ja, std::string_view nein) {
        return std::string(b ? ja : nein);
    }

    // Copies src with a closing NUL into dest of destSize bytes, cut to fit.
    static char* StrPCopy(char* dest, std::size_t destSize, std::string_view src);
    // Upper-case hexadecimal with at least `digits` digits; negative numbers as their
    // two's complement (8 or 16 digits).
    static std::string IntToHex(std::int32_t value, int digits);
    static std::string IntToHex(std::int64_t value, int digits);

    // ---- numbers to text ---------------------------------------------------------
    static std::string IntToStr(std::int32_t value);
    static std::string IntToStr(std::int64_t value);
    // Shortest text of up to 15 significant digits with the process-wide separator.
    static std::string FloatToStr(Extended value);
    static std::string FloatToStrF(Extended value, TFloatFormat format, int precision, int digits);
    // Amount with thousands separators and 2 decimals.
    static std::string GetStringPreis(Extended d);

    // Width 0: plain decimal text; width > 0: right-aligned in width places (all "*"
    // when it does not fit); negative width: empty. NullStr pads with "0" and drops
    // the sign of a negative number.
    static std::string Str(std::int32_t i, int width);
    static std::string Str(std::uint8_t i, int width);
    static std::string Str(std::int64_t i, int width);
    static std::string NullStr(std::int32_t i, int width);
    static std::string NullStr(std::int64_t i, int width);
    // Real with width places (0: as many as needed, trimmed), decimals after the
    // separator Komma; for Str decimals -1 means up to four decimals without trailing
    // zeros.
    static std::string Str(Extended e, int width, int decimals, char Komma);
    static std::string NullStr(Extended e, int width, int decimals, char Komma);
    static std::string Double2Str(double d) { return Str(static_cast<Extended>(d), 0, 7, ','); }

    // Picture masks: the numeric field is the first run of "#@*$-+,."; see strings.cpp.
    static std::string __Form(std::string_view sMask, Extended R);       // one-byte-length
    static std::string __LongIntForm(std::string_view sMask, std::int32_t L); // one-byte-length
    static std::string _Formansi(std::string_view mask, Extended R);     // any length

    // ---- reading numbers ---------------------------------------------------------
    // 0 for an empty text or one holding ","; otherwise a decimal (or "$"/"0x" hex)
    // integer with optional leading blanks and sign. Throws EKonvertFehler.
    static std::int32_t StrToInt(std::string_view s);
    // Tolerant decimal reading with "," or "."; empty or blank gives 0. Throws
    // EKonvertFehler.
    static Extended StrToFloat(std::string_view s);
    // Strict tolerant reading of digits with one "," or "."; never throws.
    static bool vals(std::string_view s, double& r);
    // Decimal number times 1,000,000, truncated ("14,074" gives 14074000).
    static bool vals1000000e(std::string_view s, Extended& r);
    static double Str2Double(std::string_view s);
    static Extended Str2Double1000000(std::string_view s);
    // Digits only (streng), or digits, blanks, "$", "," and "."; false when empty.
    static bool IstZahl(std::string_view s, bool streng);

    // ---- key counting and small text repairs -------------------------------------
    // The next key text after all texts that begin with s (b places).
    static std::string IncStr(std::string_view s, std::uint8_t b, char Leerz);
    // DOS-code-page letters read as Windows-1252, repaired.
    static std::string Konv2MW(std::string_view s);
    // "0" shown as "Ø" when GlobMitNull is on.
    static std::string DoStrichNull(std::string_view s);
    static std::string EntferneStrichNull(std::string_view s);
    // "/", "\" and ":" replaced by "_".
    static std::string Konvert2Filename(std::string_view s);

    // ---- raw record fields -------------------------------------------------------
    // l bytes of a record field, NULs as blanks, trimmed.
    static std::string dbStr(const char* a, std::uint8_t l);
    // l bytes unchanged.
    static std::string dbStrmove(const char* a, std::uint8_t l);
    // Writes s into l bytes, blank-filled.
    static void putdbStr(char* a, std::uint8_t l, std::string_view s);

    // ---- slicing -----------------------------------------------------------------
    static int strPos1(std::string_view s1, std::string_view s);
    static std::string strCopy1(std::string_view s, int i1, int i2);
    static void strinsert1(std::string_view was, std::string& wohin, int pos);
    static std::string strAb(std::string_view s, std::string_view s1, bool inklusive);
    static std::string strAb(std::string_view s, int Zeichen);
    static std::string strBis(std::string_view s, std::string_view s1, bool inklusive);
    static std::string strBis(std::string_view s, int Zeichen);
    static std::string strZwischen(std::string_view s, std::string_view s1, std::string_view s2, bool inklusive);
    static std::string strZwischen(std::string_view s, int a, std::string_view s2);
    static std::string strErsetze(std::string_view s, std::string_view was, std::string_view durch);
    static void strDelete1(std::string& s, int index, int count);
    static void strDelete1(TKeyStr& s, int index, int count);
    static void strDeleteIf(std::string& s, std::string_view s1, int pos);

    // ---- separated values --------------------------------------------------------
    // Value Spalte (from 1) of a plain ";"-separated line, as it stands.
    static std::string FindeWertCSVFast(int Spalte, std::string_view s);
    // The same; da tells whether the line has that value at all.
    static std::string FindeWertCSVFast(int Spalte, std::string_view s, bool& da);
    // Value Spalte of a plain, quoted-";" or quoted-"," line, cleaned of quotes.
    static std::string FindeWertCSVPrim(int Spalte, std::string_view s, bool dotrim, bool& da);
    static std::string FindeWertCSV(int Spalte, std::string_view s, bool dotrim);
    // Replaces value Spalte (1..100); the line is rebuilt plain, each value ending ";".
    static void SetzeWertCSV(int Spalte, std::string_view wert, std::string& s);
    // Value read as a number; 0 when it is no number. May throw EKonvertFehler.
    static std::int32_t GetIntCSV(int Spalte, std::string_view s);
    static Extended GetFloatCSV(int i, std::string_view s);
    static void Semikolon2Komma(std::vector<std::string>& TS);
    static void Komma2Semikolon(std::vector<std::string>& TS);
    // Values of a comma text (separated by "," or blanks, grouped by double quotes).
    static std::string FindeWertComma(int Spalte, std::string_view s);
    static void SetzeWertComma(int Spalte, std::string_view wert, std::string& s);

    // ---- ADIF --------------------------------------------------------------------
    static std::string FindeWertADIF(std::string_view strADIFVarName, std::string_view strLine,
                                     std::string_view strLineorig);
    static std::string StrADIF(std::string_view head, std::string_view wert, std::string_view typ);

    // ---- key texts and record links ----------------------------------------------
    // Texts longer than 200 characters are cut to 200.
    static TKeyStr Str2KeyStr(std::string_view s);
    static std::string KeyStr2Str(const TKeyStr& s);
    static int strCmp(std::string_view s1, std::string_view s2);
    static int strCmp(const TKeyStr& s1, const TKeyStr& s2);
    // Equal length and equal apart from ASCII case.
    static bool strEqual(std::string_view s1, std::string_view s2);
    // With isam: cut or blank-filled to exactly Laenge characters (text: at most 255
    // when filled, key: at most 200); without isam unchanged.
    static std::string PadCut(std::string_view S, int Laenge, bool isam);
    static TKeyStr PadCut(const TKeyStr& S, int Laenge, bool isam);
    static std::string PadCutUpcase(std::string_view S, int Laenge, bool isam);
    // Decimal text (SQLite) or the 5-character sortable key (ISAM) of a record number.
    static std::string int2link(std::int32_t i, bool isam);
    static std::string link2KeyStr(std::int32_t i, bool isam) { return int2link(i, isam); }
    // "" counts as 0, "sonstige" gives "". May throw EKonvertFehler.
    static std::string str2link(std::string_view s, bool isam);

    // ---- registry and files ------------------------------------------------------
    // Current user first, then machine-wide; true when a non-empty text was read.
    static bool LeseRegistryString(std::string_view key, std::string_view was, std::string& ergebnis);
    // iwert < 1: writes wert as text, else iwert as a number; true when a key opened.
    static bool SchreibeRegistryString(std::string_view key, std::string_view was, std::int32_t iwert,
                                       std::string_view wert);
    // Lines of a file (stored path), read without locking it and decoded by its
    // byte-order mark (UTF-8, UTF-16; none: Windows-1252); false when unreadable.
    static bool LoadIntoStringsReadOnly(std::string_view aFileName, std::vector<std::string>& aStrings);
};
