// Doubles of the services that loading and saving the settings reach: a prefix and mode
// service that keeps what it is given, and a window service that records its calls.
#pragma once

#include "store/setupservices.h"

#include <map>
#include <string>
#include <vector>

// Plain memory behind the service interface: what loading hands over can be read from the fields,
// and what a test puts there is what saving picks up.
class ReferenzDouble : public SetupReferenzDienste {
public:
    TCallSuffix suffixe[19]{}; // 1..18
    // Thirteen slots, 0 to 12. Access goes through at(), so an index outside them throws instead
    // of touching foreign memory.
    std::vector<std::string> modiZus = std::vector<std::string>(13);
    std::vector<std::string> einzelModi;
    std::string rtty, amtor, pactor, fax, sstv, atv;
    bool menue = true;
    std::map<std::string, std::string> dxccVonCall; // calls the prefix table knows
    // What the lookups saw.
    std::vector<std::string> gesuchteCalls;
    // The menu switch as it stood at the moment of each lookup; the caller may have set it back by
    // the time the test looks.
    std::vector<bool> menueBeiSuche;
    std::vector<std::int32_t> datumBeiSuche;

    void setCallSuffix(int i, const TCallSuffix& cs) override { suffixe[i] = cs; }
    TCallSuffix getCallSuffix(int i) const override { return suffixe[i]; }
    // Empties the texts but keeps thirteen slots, so that at() still finds every index afterwards.
    void ClearModiZus() override { modiZus.assign(13, ""); }
    void AddModiZus(const std::string& s, int i) override { modiZus.at(static_cast<std::size_t>(i)) = s; }
    std::string GetModiZus(int i) const override { return modiZus.at(static_cast<std::size_t>(i)); }
    void ClearEinzelModi() override { einzelModi.clear(); }
    void AddEinzelModi(const std::string& s) override { einzelModi.push_back(s); }
    int AnzEinzelModi() const override { return static_cast<int>(einzelModi.size()); }
    std::string GetEinzelModi(int i) const override { return einzelModi.at(static_cast<std::size_t>(i)); }
    void setModeRTTY(const std::string& s) override { rtty = s; }
    void setModeAMTOR(const std::string& s) override { amtor = s; }
    void setModePactor(const std::string& s) override { pactor = s; }
    void setModeFAX(const std::string& s) override { fax = s; }
    void setModeSSTV(const std::string& s) override { sstv = s; }
    void setModeATV(const std::string& s) override { atv = s; }
    std::string getModeRTTY() const override { return rtty; }
    std::string getModeAMTOR() const override { return amtor; }
    std::string getModePactor() const override { return pactor; }
    std::string getModeFAX() const override { return fax; }
    std::string getModeSSTV() const override { return sstv; }
    std::string getModeATV() const override { return atv; }
    bool GlobPrefixMenue() const override { return menue; }
    void setGlobPrefixMenue(bool an) override { menue = an; }
    // Logs call, switch and date before searching, so failed lookups are recorded too. A known
    // call gives 0 and fills dxcc; an unknown one gives 3 and leaves dxcc as the caller passed it.
    std::uint8_t FindePrefix(const std::string& call, std::int32_t datum, std::string& dxcc) override {
        gesuchteCalls.push_back(call);
        menueBeiSuche.push_back(menue);
        datumBeiSuche.push_back(datum);
        auto it = dxccVonCall.find(call);
        if (it == dxccVonCall.end()) return 3;
        dxcc = it->second;
        return 0;
    }
};

class FensterDouble : public SetupFensterDienste {
public:
    std::uint8_t fontScale = 1;
    bool lockAus = false;
    std::uint8_t GlobFontScaleVonWindows() const override { return fontScale; }
    void setGlobFontScaleVonWindows(std::uint8_t wert) override { fontScale = wert; }
    void setnLockWindow(bool aus) override { lockAus = aus; }
    // A recognisable stand-in for the lighter colour.
    TColor GetColorProzent_gc(TColor c, float prozent) const override {
        // Adds the whole percent from bit 16 upwards: 0x2F7D2C0 with 30 gives 0x2F7D2C0 + 0x1E0000
        // = 0x315D2C0. The fraction is cut off, and the result depends on both arguments, so a
        // wrong colour or percentage shows.
        return c + static_cast<TColor>(prozent) * 0x10000;
    }
};
