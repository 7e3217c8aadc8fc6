// The ADIF and Cabrillo names of the stored mode texts, and the ASCII form of their texts.
#pragma once

#include <string>
#include <string_view>

// The names one QSO's stored mode text has in the files the program writes, so that
// the ADIF and the Cabrillo file of a log name the same mode for it.
struct TDateiModus {
    std::string adif;      // ADIF MODE; empty where ADIF lists none ("sonstige", an unknown text)
    std::string adifUnter; // ADIF SUBMODE, where ADIF lists the text as a submode of `adif`
    std::string cabrillo;  // Cabrillo 3.0 mode (CW, PH, FM, RY, DG); empty where none fits
};

// ADIF: a text ADIF lists as a mode is that mode; one it lists as a submode is that
// submode of its mode ("USB": SSB/USB, "PSK31": PSK/PSK31, "FT4": MFSK/FT4); other texts
// go to the ADIF mode of their group ("PR": PKT). Cabrillo: the mode table's Cabrillo
// name ("CW", "PH", "FM", "RY"), else "DG" for a digital mode. The digital mode without
// a name of its own ("DIGI", and "Digita" of an earlier version) names no particular
// mode; ADIF knows no mode for "some digital mode", so both files name RTTY (RTTY, RY).
TDateiModus DateiModus(const std::string& gespeichert);

// A text in printable ASCII, as ADI values and Cabrillo lines must be: umlauts as
// Ae/ae/Oe/oe/Ue/ue (AE/OE/UE inside a word in capitals), ß as ss, accented letters without their accent, typographic quotes
// and dashes as ' " -, every other character "?".
std::string AsciiText(std::string_view s);
