// ADIF names of the stored mode texts, and the ASCII form of ADI values.
#pragma once

#include <string>
#include <string_view>

// The ADIF MODE of a stored mode text and, where ADIF lists the text as a submode of
// a mode, that SUBMODE ("USB": SSB/USB, "PSK31": PSK/PSK31, "FT4": MFSK/FT4). Texts
// that are no ADIF mode go to the ADIF mode of their group ("PR": PKT, "DIGI": the
// digital group's mode); mode stays empty where there is none.
void AdifModus(const std::string& gespeichert, std::string& mode, std::string& submode);

// An ADI value in printable ASCII: umlauts as Ae/ae/Oe/oe/Ue/ue, ß as ss, accented
// letters without their accent, every other character "?".
std::string AdifAscii(std::string_view s);
