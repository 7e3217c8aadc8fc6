// What loading and saving the settings need of the reference data, over the real
// services: the call-suffix rules and the prefix menu mode of Prefixe(), the mode-name
// lists of Modi(). The program installs one at start (SetupDiensteInstallieren).
#pragma once

#include "store/setupservices.h"

class SetupReferenzAdapter : public SetupReferenzDienste {
public:
    void setCallSuffix(int i, const TCallSuffix& cs) override;
    TCallSuffix getCallSuffix(int i) const override;

    void ClearModiZus() override;
    void AddModiZus(const std::string& s, int i) override;
    std::string GetModiZus(int i) const override;

    void ClearEinzelModi() override;
    void AddEinzelModi(const std::string& s) override;
    int AnzEinzelModi() const override;
    std::string GetEinzelModi(int i) const override;

    void setModeRTTY(const std::string& s) override;
    void setModeAMTOR(const std::string& s) override;
    void setModePactor(const std::string& s) override;
    void setModeFAX(const std::string& s) override;
    void setModeSSTV(const std::string& s) override;
    void setModeATV(const std::string& s) override;
    std::string getModeRTTY() const override;
    std::string getModeAMTOR() const override;
    std::string getModePactor() const override;
    std::string getModeFAX() const override;
    std::string getModeSSTV() const override;
    std::string getModeATV() const override;

    bool GlobPrefixMenue() const override;
    void setGlobPrefixMenue(bool an) override;

    // The prefix table and its lookup do not exist yet: every call answers "not found"
    // (1), so the own country stays "DL" and the regional field names keep their
    // German defaults.
    std::uint8_t FindePrefix(const std::string& call, std::int32_t datum, std::string& dxcc) override;
};
