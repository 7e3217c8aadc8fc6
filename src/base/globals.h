// Process-wide values shared by the whole program. They are plain globals so that a
// test fixture can set and reset them; each says who sets it.
#pragma once

#include <cstdint>
#include <string>

// Language flag: 1 German, 0 English (set by the contest logic and the main window;
// the settings loader resets values above 1 to 1).
inline std::uint8_t GlobDeutsch = 1;
// The program folder: the current folder at start followed by "\".
inline std::string GlobProgDir;
// Two switches nothing changes; the prefix service takes its plain path with both 0.
inline std::uint8_t GlobSchalter1 = 0;
inline std::uint8_t GlobSchalter2 = 0;

// Clock offsets in whole hours: local clock to UTC, and to the user's local time.
inline std::int32_t GlobUTCVersatz = -2;
inline std::int32_t GlobLokalVersatz = 0;
// Whether the UTC offset follows the system's time zone.
inline bool GlobUTCVonWindows = true;

// Debug protocol state for this run: 0 undecided, 1 on, 2 off.
inline std::int32_t GlobProtokollStatus = 0;
// Set while the program settings object exists; the debug protocol stays silent
// (and undecided) before that.
inline bool GlobSetupsVorhanden = false;

// Settings switch "MitNull" (group "Weitere"): zeros are shown slashed ("Ø") by
// ToStrings::DoStrichNull. The settings loader sets it.
inline bool GlobMitNull = false;
// Decimal separator of the user's number format (German: ","), used wherever numbers
// are written or read "by the user's locale". The thousands separator is the other
// one of "," and ".". Tests may set it to ".".
inline char GlobDezimalTrenner = ',';
// List colours, set by the settings loader and read by the browse lists: the background
// of the lists, its 30 % lighter accent, odd and even rows, and the row text.
inline std::int32_t GlobListenHintergrund = static_cast<std::int32_t>(0xFF00000Fu);
inline std::int32_t GlobListenHintergrund2 = 0x800000;
inline std::int32_t GlobListenColor1 = 0xFFFFFF;
inline std::int32_t GlobListenColor2 = 0xEFFFFF;
inline std::int32_t GlobListenSchriftColor = 0;
// A list row is this many times the text height of "X".
inline double GlobZeilenFaktor = 1.2;
