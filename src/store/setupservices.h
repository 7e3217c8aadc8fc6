// What loading and saving the settings need of services that sit above the store: the
// prefix and mode services of the reference data, and the scaling, screen and colour
// services of the window kit. The settings code reaches them only through these
// interfaces; the program start hands in adapters over the real services, tests hand in
// doubles.
#pragma once

#include "store/setuprecords.h"
#include "store/setups.h"

#include <cstdint>
#include <string>

class SetupReferenzDienste {
public:
    virtual ~SetupReferenzDienste() = default;

    // The 18 call-suffix entries of the prefix service, numbers 1 to 18.
    virtual void setCallSuffix(int i, const TCallSuffix& cs) = 0;
    virtual TCallSuffix getCallSuffix(int i) const = 0;

    // The 13 additional mode-name lists of the mode service, positions 0 to 12.
    virtual void ClearModiZus() = 0;
    virtual void AddModiZus(const std::string& s, int i) = 0;
    virtual std::string GetModiZus(int i) const = 0;

    // The single user modes, positions 0 to AnzEinzelModi() - 1.
    virtual void ClearEinzelModi() = 0;
    virtual void AddEinzelModi(const std::string& s) = 0;
    virtual int AnzEinzelModi() const = 0;
    virtual std::string GetEinzelModi(int i) const = 0;

    // The user's names of six modes.
    virtual void setModeRTTY(const std::string& s) = 0;
    virtual void setModeAMTOR(const std::string& s) = 0;
    virtual void setModePactor(const std::string& s) = 0;
    virtual void setModeFAX(const std::string& s) = 0;
    virtual void setModeSSTV(const std::string& s) = 0;
    virtual void setModeATV(const std::string& s) = 0;
    virtual std::string getModeRTTY() const = 0;
    virtual std::string getModeAMTOR() const = 0;
    virtual std::string getModePactor() const = 0;
    virtual std::string getModeFAX() const = 0;
    virtual std::string getModeSSTV() const = 0;
    virtual std::string getModeATV() const = 0;

    // The menu mode of the prefix lookup (whether a lookup may open its choice window).
    virtual bool GlobPrefixMenue() const = 0;
    virtual void setGlobPrefixMenue(bool an) = 0;

    // Looks the call up in the prefix table on the day number datum (0 or less: today
    // in UTC). Answers 0 when a prefix record was found and then sets dxcc to its DXCC
    // prefix; any other value when none was found.
    virtual std::uint8_t FindePrefix(const std::string& call, std::int32_t datum, std::string& dxcc) = 0;
};

class SetupFensterDienste {
public:
    virtual ~SetupFensterDienste() = default;

    // Whether the windows follow the system font scaling.
    virtual std::uint8_t GlobFontScaleVonWindows() const = 0;
    virtual void setGlobFontScaleVonWindows(std::uint8_t wert) = 0;
    // Window-update locking switched off by the user.
    virtual void setnLockWindow(bool aus) = 0;
    // The colour made lighter (positive percent) or darker (negative percent).
    virtual TColor GetColorProzent_gc(TColor c, float prozent) const = 0;
};

struct SetupDienste {
    SetupReferenzDienste& referenz;
    SetupFensterDienste& fenster;
};
