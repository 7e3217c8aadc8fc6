// A scripted ISAM driver for the list tests: one key of sorted (key, reference) entries
// in memory, records that a test marks as locked by another station, a read lock it
// counts, and estimated positions it answers from a script. Every operation leaves its
// error class in IFDMaxErrorClass as the engine does.
#pragma once

#include "isam/isam_driver.h"
#include "store/treiber.h"

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace browsetest {

class ScriptedIsam : public IFDriver {
public:
    using Eintrag = std::pair<std::string, std::int32_t>;

    // Entries "key" with references 1..n in the given order (sorted afterwards).
    explicit ScriptedIsam(const std::vector<std::string>& keys) {
        for (std::size_t i = 0; i < keys.size(); ++i) eintraege.emplace_back(keys[i], static_cast<std::int32_t>(i + 1));
        std::sort(eintraege.begin(), eintraege.end());
        DriverName = "SCRIPTED";
    }

    std::vector<Eintrag> eintraege;
    std::set<std::int32_t> gesperrt; // records locked by another station
    bool net = false;
    int oeffnenKlasse = 0;
    int leseSperren = 0, entsperren = 0;
    bool gesperrtLesen = false;
    // What a read of a locked record saw.
    std::uint16_t gesehenVersuche = 0, gesehenVerzoegerung = 0;
    int fragen = 0;
    std::int32_t letzterSatz = 0;
    // Estimated positions: the scale asked for, and the script's answer.
    std::vector<std::uint16_t> gefragteSkalen;
    std::function<std::uint16_t(std::uint16_t scale)> relPosAntwort;

    void IFDOpenFile() override { IFDMaxErrorClass = static_cast<std::uint8_t>(oeffnenKlasse); }
    bool IsNet() const override { return net; }
    bool biFileBlockIsReadLocked(bool) override { return gesperrtLesen; }
    void IFDReadLockFileBlock() override {
        ++leseSperren;
        gesperrtLesen = true;
        IFDMaxErrorClass = 0;
    }
    void IFDUnLockFileBlock() override {
        ++entsperren;
        gesperrtLesen = false;
        IFDMaxErrorClass = 0;
    }
    void IFDGetRecByRefNr(std::int32_t RefNr) override {
        letzterSatz = RefNr;
        if (!gesperrt.count(RefNr)) {
            IFDMaxErrorClass = 0;
            return;
        }
        // The engine retries, then asks whether to go on.
        gesehenVersuche = LockRetries;
        gesehenVerzoegerung = IsamLockDelay;
        for (int runde = 0; runde < 3; ++runde) {
            ++fragen;
            if (!LockAnswer || !LockAnswer(DriverName, IFDUserMsgType::IULockRec)) break;
        }
        IFDMaxErrorClass = 2;
    }
    std::int32_t IFDUsedRecs() override { return static_cast<std::int32_t>(eintraege.size()); }
    std::int32_t IFDUsedKeys(int) override {
        IFDMaxErrorClass = 0;
        return IFDUsedRecs();
    }
    void IFDNextKey(int, std::int32_t& ref, IFDKeyStr& key) override {
        auto it = std::upper_bound(eintraege.begin(), eintraege.end(), Eintrag{key, ref});
        setze(it, ref, key);
    }
    void IFDPrevKey(int, std::int32_t& ref, IFDKeyStr& key) override {
        auto it = std::lower_bound(eintraege.begin(), eintraege.end(), Eintrag{key, ref});
        if (it == eintraege.begin()) {
            IFDMaxErrorClass = 1;
            return;
        }
        setze(std::prev(it), ref, key);
    }
    void IFDFindKeyandRef(int k, std::int32_t& ref, IFDKeyStr& key, int nfsd) override {
        auto it = std::lower_bound(eintraege.begin(), eintraege.end(), Eintrag{key, ref});
        if (it != eintraege.end() && it->first == key && it->second == ref) return setze(it, ref, key);
        if (nfsd > 0) return IFDNextKey(k, ref, key);
        if (nfsd < 0) return IFDPrevKey(k, ref, key);
        IFDMaxErrorClass = 1;
    }
    void IFDGetApprRelPos(std::uint16_t, std::uint16_t& RelPos, std::uint16_t Scale, const IFDKeyStr& key,
                          std::int32_t ref) override {
        gefragteSkalen.push_back(Scale);
        if (relPosAntwort) {
            RelPos = relPosAntwort(Scale);
        } else {
            // The place of the entry, spread over the scale.
            auto it = std::lower_bound(eintraege.begin(), eintraege.end(), Eintrag{key, ref});
            const auto platz = static_cast<std::int64_t>(it - eintraege.begin());
            const auto n = static_cast<std::int64_t>(eintraege.size());
            RelPos = static_cast<std::uint16_t>(n < 2 ? 0 : platz * Scale / (n - 1));
        }
        IFDMaxErrorClass = 0;
    }
    void IFDGetApprKeyAndRef(std::uint16_t, std::uint16_t RelPos, std::uint16_t Scale, IFDKeyStr& key,
                             std::int32_t& ref) override {
        const auto n = static_cast<std::int64_t>(eintraege.size());
        if (n == 0) {
            IFDMaxErrorClass = 1;
            return;
        }
        const auto platz = Scale == 0 ? 0 : RelPos * (n - 1) / Scale;
        key = eintraege[static_cast<std::size_t>(platz)].first;
        ref = eintraege[static_cast<std::size_t>(platz)].second;
        IFDMaxErrorClass = 0;
    }

    // Not used by the lists.
    bool InitEMS(IFDriver**, const IFDOeffnen&) override { return true; }
    void IFDDefineKey(std::uint16_t, std::uint16_t, bool) override {}
    void IFDSetReXUserProc(ReXUserProc) override {}
    void IFDSetAutoKey(std::uint16_t, std::int32_t&) override {}
    void IFDSetFlushAfterWrite_(bool) override {}
    bool IFDGetFlushAfterWrite_() override { return false; }
    void* IFDGetWorkBufferAddress() override { return nullptr; }
    void IFDFirstRec(int) override { IFDMaxErrorClass = 1; }
    void IFDLastRec(int) override { IFDMaxErrorClass = 1; }
    void IFDNextRec(int) override { IFDMaxErrorClass = 1; }
    void IFDPrevRec(int) override { IFDMaxErrorClass = 1; }
    void IFDFindRec(int, const IFDKeyStr&) override { IFDMaxErrorClass = 1; }
    void IFDSearchRec(int, const IFDKeyStr&) override { IFDMaxErrorClass = 1; }
    void IFDSetWriteWorkLen(std::uint16_t) override {}
    void IFDChangeRec() override {}
    void IFDAddRec() override {}
    void IFDClearWorkBuffer() override {}
    void IFDDeleteRec(IFDPositions) override {}
    void IFDDeleteFile() override {}
    std::int32_t IFDGetWorkRefNr() override { return letzterSatz; }
    IFDKeyStr IFDBuildKeyWithNumber(int) override { return {}; }
    void IFDLockFileBlock() override {}
    int biSearchKey(int, std::int32_t&, IFDKeyStr&) override { return 1; }
    int biNextKey(int, std::int32_t&, IFDKeyStr&) override { return 1; }

private:
    void setze(std::vector<Eintrag>::const_iterator it, std::int32_t& ref, IFDKeyStr& key) {
        if (it == eintraege.end()) {
            IFDMaxErrorClass = 1;
            return;
        }
        key = it->first;
        ref = it->second;
        IFDMaxErrorClass = 0;
    }
};

// A table handle over a scripted driver (the handle does not own it).
struct IsamHandle {
    explicit IsamHandle(ScriptedIsam& d) : zelle(&d) { handle.IsamTreiber = &zelle; }
    IFDriver* zelle;
    TdbTreiber handle;
};

} // namespace browsetest
