// An in-memory stand-in for the ISAM engine: it serves the records of "old tables" that
// a test puts in by file name, in key-1 order, through the ISAM driver interface.
#pragma once

#include "isam/isam_driver.h"
#include "store/datbase.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <tuple>
#include <string>
#include <vector>

namespace storetest {

// Driver and shell refer to each other: the shell creates drivers, and a driver reads its records
// from the shell. Driver methods that need the shell's members are therefore defined below both
// classes.
class MemIsamShell;

// Keeps a cursor, pos, into the record list that the shell holds for its file name. Reference
// numbers are pos + 1, and before the first read pos is -1. Movements go through gehe(), which
// copies the record into the caller's work buffer and reports through IFDMaxErrorClass. Key
// numbers are ignored because there is one order for all of them. Adding, changing and deleting
// report success and leave the records as they are.
class MemIsamDriver : public IFDriver {
public:
    explicit MemIsamDriver(MemIsamShell& shell) : shell_(shell) {}
    ~MemIsamDriver() override;

    bool InitEMS(IFDriver** aIFDAdresse, const IFDOeffnen& w) override;
    void IFDDefineKey(std::uint16_t nr, std::uint16_t len, bool dup) override { keys.push_back({nr, len, dup}); }
    void IFDSetReXUserProc(ReXUserProc p) override { rex = std::move(p); }
    void IFDSetAutoKey(std::uint16_t, std::int32_t&) override {}
    void IFDSetFlushAfterWrite_(bool f) override { flush = f; }
    bool IFDGetFlushAfterWrite_() override { return flush; }
    void* IFDGetWorkBufferAddress() override { return werte.WorkBuffer; }

    void IFDFirstRec(int) override { gehe(0); }
    // With no records this asks for position -1, which gehe() refuses like any other place outside
    // the list.
    void IFDLastRec(int) override { gehe(static_cast<int>(saetze().size()) - 1); }
    // A refused step leaves pos alone. With three records, a step beyond the last one fails at pos
    // 2, and a step back then reaches the second record.
    void IFDNextRec(int) override { gehe(pos + 1); }
    void IFDPrevRec(int) override { gehe(pos - 1); }
    void IFDFindRec(int, const IFDKeyStr& k) override;
    void IFDSearchRec(int k, const IFDKeyStr& s) override { IFDFindRec(k, s); }
    void IFDGetRecByRefNr(std::int32_t r) override { gehe(r - 1); }
    void IFDSetWriteWorkLen(std::uint16_t) override {}
    void IFDChangeRec() override { IFDMaxErrorClass = 0; }
    void IFDAddRec() override { IFDMaxErrorClass = 0; }
    // Needs a successful InitEMS, which supplies both the buffer and its size.
    void IFDClearWorkBuffer() override { std::memset(werte.WorkBuffer, 0, werte.BufferSize); }
    void IFDDeleteRec(IFDPositions) override { IFDMaxErrorClass = 0; }
    void IFDDeleteFile() override {}
    std::int32_t IFDUsedRecs() override { return static_cast<std::int32_t>(saetze().size()); }
    std::int32_t IFDUsedKeys(int) override { return IFDUsedRecs(); }
    std::int32_t IFDGetWorkRefNr() override { return pos + 1; }
    // ref and key are set even when the step was refused; ref then still names the old place. The
    // caller has to look at IFDMaxErrorClass to know whether there was another entry.
    void IFDNextKey(int, std::int32_t& ref, IFDKeyStr& key) override { gehe(pos + 1), ref = pos + 1, key = "K"; }
    void IFDPrevKey(int, std::int32_t& ref, IFDKeyStr& key) override { gehe(pos - 1), ref = pos + 1, key = "K"; }
    // Notes the key asked for and answers reference 1, without moving the cursor or touching the
    // error class.
    void IFDFindKeyandRef(int, std::int32_t& ref, IFDKeyStr& key, int) override { letzterSchluessel = key, ref = 1; }
    IFDKeyStr IFDBuildKeyWithNumber(int) override { return "K" + std::to_string(pos + 1); }
    // Both kinds of lock share one counter, so a test can see from sperren being 0 that locks and
    // unlocks balance.
    void IFDLockFileBlock() override { ++sperren; }
    void IFDReadLockFileBlock() override { ++sperren; }
    void IFDUnLockFileBlock() override { --sperren; }
    int biSearchKey(int, std::int32_t& ref, IFDKeyStr& key) override;
    int biNextKey(int, std::int32_t& ref, IFDKeyStr& key) override;

    IFDOeffnen werte;
    std::vector<std::tuple<int, int, bool>> keys;
    ReXUserProc rex;
    bool flush = true;
    int pos = -1;
    int sperren = 0;
    IFDKeyStr letzterSchluessel;

private:
    const std::vector<std::string>& saetze() const;
    void gehe(int p);
    MemIsamShell& shell_;
};

class MemIsamShell : public IFDShell {
public:
    // Old tables by file name (folder and name, without extension): records in key-1 order.
    std::map<std::string, std::vector<std::string>> dateien;
    // Drivers by DriverName, not owned: InitEMS enters them and their destructor takes them out.
    std::map<std::string, MemIsamDriver*> treiber;
    // Reading record number `fehlerBei` (from 1) fails with error class 3.
    int fehlerBei = 0;
    // An error class other than 0 makes IFDInitShell fail with that class and leaves the shell
    // uninitialised.
    int initFehlerklasse = 0;
    bool initialisiert = false;
    std::string fehlerDatei;
    IFDYesNoRequest frage;
    // IsamProject as the key builder sees it while records are read.
    std::vector<const void*> projekteBeimLesen;

    // The caller owns the driver, but the driver keeps a reference to this shell, so the shell
    // must outlive it.
    std::unique_ptr<IFDriver> NeuerTreiber() override { return std::make_unique<MemIsamDriver>(*this); }
    IFDriver* IFDFindDriver(const std::string& name) override {
        auto it = treiber.find(name);
        return it == treiber.end() ? nullptr : it->second;
    }
    void IFDInitShell(int, int, int) override {
        IFDMaxErrorClass = static_cast<std::uint8_t>(initFehlerklasse);
        initialisiert = initFehlerklasse == 0;
    }
    void IFDExitShell(bool, std::string& openFile) override {
        // Names the file of the first driver still registered, in the order of driver names, or
        // gives an empty text when none is left.
        openFile = treiber.empty() ? std::string() : treiber.begin()->second->werte.FileName;
        initialisiert = false;
    }
    bool IFDIsInitialized() override { return initialisiert; }
    void IFDSetYesNoRequestDefault(IFDYesNoRequest f) override { frage = std::move(f); }
    void SetDebugStack(DebugStack*) override {}
    void SetErrorFileName(const std::string& name) override { fehlerDatei = name; }
};

inline MemIsamDriver::~MemIsamDriver() {
    auto it = shell_.treiber.find(werte.DriverName);
    // A later driver may have been entered under the same name. The comparison with this keeps the
    // older one from removing that newer entry.
    if (it != shell_.treiber.end() && it->second == this) shell_.treiber.erase(it);
}

inline bool MemIsamDriver::InitEMS(IFDriver** a, const IFDOeffnen& w) {
    // A file the test did not put in fails with class 3 before anything is stored or registered.
    if (!shell_.dateien.count(w.FileName)) {
        IFDMaxErrorClass = 3;
        return false;
    }
    werte = w;
    adresse = a;
    shell_.treiber[w.DriverName] = this;
    IFDMaxErrorClass = 0;
    return true;
}

// at() throws for an unknown name, so this needs a successful InitEMS, and the entry must stay in
// dateien while the driver is in use.
inline const std::vector<std::string>& MemIsamDriver::saetze() const { return shell_.dateien.at(werte.FileName); }

inline void MemIsamDriver::gehe(int p) {
    const auto& s = saetze();
    // Outside the list the answer is class 1 with number 10250; pos and the work buffer keep the
    // last record read.
    if (p < 0 || p >= static_cast<int>(s.size())) {
        IFDMaxErrorClass = 1;
        IFDErrorNumber = 10250;
        return;
    }
    // fehlerBei counts from 1, so its default 0 matches no record. The failing read leaves pos
    // where it was, and the next step forward meets the same record again.
    if (shell_.fehlerBei == p + 1) {
        IFDMaxErrorClass = 3;
        return;
    }
    pos = p;
    // Copies no more than the buffer holds. A record shorter than the buffer leaves the bytes
    // behind it untouched.
    std::memcpy(werte.WorkBuffer, s[static_cast<std::size_t>(p)].data(),
                std::min<std::size_t>(werte.BufferSize, s[static_cast<std::size_t>(p)].size()));
    // One entry for each successful read, in the order of reading.
    shell_.projekteBeimLesen.push_back(IsamProject);
    IFDMaxErrorClass = 0;
}

inline void MemIsamDriver::IFDFindRec(int, const IFDKeyStr& k) {
    // No key is ever found: the search notes the key for the test and answers class 1.
    letzterSchluessel = k;
    IFDMaxErrorClass = 1;
}

inline int MemIsamDriver::biSearchKey(int, std::int32_t& ref, IFDKeyStr& key) {
    // Goes to the first record whatever key was asked for, and answers 0 for success. With no
    // records it answers 1 and number 10210, although ref and key are filled in all the same, so
    // the result decides.
    IFDErrorNumber = saetze().empty() ? 10210 : 0;
    pos = 0;
    ref = 1;
    key = "K1";
    return saetze().empty() ? 1 : 0;
}

inline int MemIsamDriver::biNextKey(int, std::int32_t& ref, IFDKeyStr& key) {
    // Walks the keys without reading records, so the work buffer and fehlerBei play no part. With
    // three records, after biSearchKey it gives "K2" and "K3", then 1 with number 10210, while ref
    // and key keep their last values.
    if (pos + 1 >= static_cast<int>(saetze().size())) {
        IFDErrorNumber = 10210;
        return 1;
    }
    ++pos;
    ref = pos + 1;
    key = "K" + std::to_string(pos + 1);
    IFDErrorNumber = 0;
    return 0;
}

} // namespace storetest
