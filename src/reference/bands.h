// The band table: the 25 amateur bands, each named everywhere else by its one-character
// band code ('a' 160 m ... 't' 6 mm, '0' all bands). Turns codes into display, ADIF and
// Cabrillo names and standard frequencies, and typed frequencies, band values and band
// names back into codes; keeps the band limits of the chosen IARU region and the FT8 and
// FT4 calling frequencies. One process-wide instance: Baender().
#pragma once

#include <array>
#include <cstdint>
#include <string>

// One band (in memory only).
struct TVo5Band {
    char cCode = ' ';
    std::string sName;      // display name ("2 m")
    std::string sNameADIF;  // ADIF band name ("2m")
    double dWert = 0;       // wavelength in metres
    double dWertAlt1 = -1;  // further values that select the band; -1 = none
    double dWertAlt2 = -1;
    std::string sFreqName;  // frequency name ("144MHz")
    double dFreqWert = 0;   // standard frequency, MHz
    double dFreqMin = 0, dFreqMax = 0;  // limits in force: dFreqMin < f <= dFreqMax
    double dFreqMin1 = 0, dFreqMin2 = 0, dFreqMin3 = 0;
    double dFreqMax1 = 0, dFreqMax2 = 0, dFreqMax3 = 0;
    std::string sNameCAB;   // Cabrillo band text
    std::string sFreqCAB;   // Cabrillo band text in frequency form
    std::array<std::string, 20> sNameAlt;  // upper-case aliases; unused slots empty
};

using TarrVo5Band = std::array<TVo5Band, 25>;

enum enumBandname {
    eBandnameADIF,
    eBandname5Zeichen,
    eBandName4Zeichen,
    eBandnameOhneLZ,
    eBandnameMitFrageZeichen,
    eBandnameNormal,
    eBandnameMin
};

struct TFTFreq {
    double freq = 0;  // MHz; 0 = empty entry
    char code = ' ';
};

class ToBaender {
public:
    ToBaender();

    // Back to the state after creation (region 1 limits, settings value defaults).
    void reset();

    static int MinIndex() { return 0; }
    static int MaxIndex() { return 24; }

    char Index2BandCode(int i) const;
    int BandCode2Index(char c) const;
    int BandC2Index(char c) const { return BandCode2Index(c); }
    std::string Index2Bandname(int i, enumBandname e) const;
    std::string BandCode2Freqname(char c) const;
    std::string Code2BandName(char c, bool adif) const;
    std::string Code2CabName(char c, bool Freq) const;
    double Code2Freq(char c, char modecode) const;

    char Freq2Code(double r) const;
    char FreqS2Code(const std::string& s) const;
    double Freq2Band(double f) const;
    char Band2Code(double b) const;
    std::string Band2Name(double B, bool adif) const;
    double Band2Freq(double B, const std::string& mode = {}) const;
    char BandName2Code(const std::string& s) const;
    double BandName2Freq(const std::string& band, const std::string& mode = {}) const;
    std::string BandName2FreqS(const std::string& band, const std::string& mode = {}) const;
    std::string FreqName2BandName(const std::string& s) const;
    double FreqName2Freq(const std::string& s) const;
    std::string Freq2BandName(double d, enumBandname Mode) const;
    std::string Freq2BandName(const std::string& s, enumBandname Mode) const;
    double FreqGrenzen(double f, bool zehn, const std::string& Mode = {}) const;
    std::string FreqGrenzenStr(const std::string& fs, bool zehn, const std::string& Mode = {}) const;

    // Region 0 or 1, 2 or 3; any other value changes nothing.
    void SetBandgrenzenIARU(int region);

    bool TestFT8Freq(std::int64_t KHz) const;
    bool TestFT4Freq(std::int64_t KHz) const;
    std::int64_t RoundFT8Freq(std::int64_t KHz) const;
    std::int64_t RoundFT4Freq(std::int64_t KHz) const;

    // Whether band c is offered: 33 cm and 1.25 m only in IARU region 2 (settings value).
    bool Mitband(char c) const;

    // Settings value `BandgrenzenIARU` (further settings), filled by the settings loader.
    // It governs Mitband only; the limits change through SetBandgrenzenIARU.
    void setSetupBandgrenzenIARU(std::uint8_t region) { setupBandgrenzenIARU_ = region; }
    std::uint8_t getSetupBandgrenzenIARU() const { return setupBandgrenzenIARU_; }

    const TarrVo5Band& arrBaender() const { return arrBaender_; }
    const std::array<TFTFreq, 20>& FT8Freqs() const { return ft8_; }
    const std::array<TFTFreq, 20>& FT4Freqs() const { return ft4_; }

private:
    const TVo5Band* byCode(char c) const;
    int indexOfFreq(double d) const;
    int indexOfAlias(const std::string& s) const;

    TarrVo5Band arrBaender_;
    std::array<TFTFreq, 20> ft8_{};
    std::array<TFTFreq, 20> ft4_{};
    std::array<std::int64_t, 20> ft8kHz_{};
    std::array<std::int64_t, 20> ft4kHz_{};
    std::array<signed char, 256> codeIndex_{};
    // dWert, dWertAlt1 and dWertAlt2 of each band as ZahlenVergleich(5, 5) writes them,
    // so that a lookup writes only the value it was given.
    struct VergleichsTexte {
        std::string wert, alt1, alt2;
    };
    std::array<VergleichsTexte, 25> vergleich_;
    std::uint8_t setupBandgrenzenIARU_ = 1;
};

// The process-wide band table.
ToBaender& Baender();

// A frequency in MHz as the program's windows show it, every one through here: nachkomma
// places behind a decimal point, right-aligned in vorkomma places before it (0: as many
// as it has; a frequency with more keeps them all). A point whatever the language flag
// says: the windows speak English through the text table; the flag picks the language of
// the log output only. A frequency typed or shown reads back with a point or a comma.
std::string FrequenzText(double mhz, int nachkomma, int vorkomma = 0);
