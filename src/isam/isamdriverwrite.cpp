// The record writes of the driver: add (with automatic numbers), change and delete. Each
// keeps the data file and every key index consistent: an add that fails half-way takes
// its keys and its record back, a change that fails half-way changes its keys back, and a
// delete removes the keys before the record. In network mode a change or delete first
// reads the record again under lock and refuses to overwrite another station's version.
#include "isam/isamdriverlow.h"

#include "base/strings.h"
#include "isam/isamle.h"

#include <climits>
#include <cstring>

namespace {

enum : std::int32_t {
    ErrAddDeleted = 28689,       // the record to add carries a deletion mark
    ErrChangeBackShort = 28690,  // fewer differing keys than were changed
    ErrNoCurrentChange = 28691,  // no current record to change
    ErrChangeDeleted = 28692,    // the record to change carries a deletion mark
    ErrNoCurrentDelete = 28694,  // no current record to delete
    ErrAutoFieldOutside = 28711, // the automatic-number field lies outside the work buffer
    ErrActiveKeyNr = 28714,      // the active key number is above the number of keys
    ErrAutoKeyUndefined = 28721, // the automatic-number key is not defined
    ErrAutoKeyShape = 28726,     // the key does not end in the number key of the field
    ErrEditedSinceRead = 28752,  // the record to delete was edited since it was read
    ErrChangedElsewhere = 12309, // another station changed the record
    ErrDependentsExist = 12353,  // dependent records exist
    ErrNoNextNumber = 24592,     // no next automatic number can be made
    ErrChangeBackFailed = 24642, // a key could not be changed back
    EngKeyNotThere = 10220,
};

constexpr std::size_t kNumberKeyLen = 5;

void writeField(std::int32_t* field, std::int32_t v) { std::memcpy(field, &v, sizeof v); }

} // namespace

bool IFDriverLow::KeyChanged(std::uint16_t KeyNr) {
    return BuildKey(WorkBuffer, KeyNr) != BuildKey(SaveBuffer, KeyNr);
}

// ---- automatic numbers ----

void IFDriverLow::CreateAKPrim(std::uint16_t KeyNr, const IFDKeyStr& MainLink, std::int32_t& AutoKey,
                               std::int32_t InitValue, std::int32_t IncValue) {
    SubFunction s(160);
    DebugStack& st = IFDDebug();
    const IFDKeyStr group = MainLink.substr(0, kIFDKeyLaenge);
    IFDKeyStr key = group;
    key.resize(kIFDKeyLaenge, static_cast<char>(0xFF));
    std::int32_t ref = INT_MAX;
    const std::int32_t r = biFindKeyAndRef(KeyNr, ref, key, -1);
    if (r >= 2) {
        st.PushError(this, -1, IsamStatusCode, KeyNr, ref, 1);
        return;
    }
    if (r == 1 || key.compare(0, group.size(), group) != 0 || key.size() < group.size()) {
        IsamClearStatus();
        writeField(&AutoKey, InitValue);
        return;
    }
    if (key.size() != group.size() + kNumberKeyLen) {
        st.PushError(this, -1, ErrNoNextNumber, KeyNr, ref, 2);
        return;
    }
    const std::int32_t n = IFDKeyToLong(std::string_view(key).substr(group.size()));
    if (n > INT_MAX - IncValue) {
        st.PushError(this, -1, ErrNoNextNumber, KeyNr, ref, 2);
        return;
    }
    writeField(&AutoKey, std::max(n + IncValue, InitValue));
}

void IFDriverLow::SetAutoKeyPrim(std::uint16_t AutoKeyNr, std::int32_t& AutoKey) {
    DebugStack& st = IFDDebug();
    if (AutoKeyNr == 0 || AutoKeyNr > NrOfKeys || !KeyValid(AutoKeyNr)) {
        st.PushError(this, -1, ErrAutoKeyUndefined, AutoKeyNr, 0, 1);
        return;
    }
    if (!FieldInBuffer(&AutoKey) || !FieldInBuffer(reinterpret_cast<std::uint8_t*>(&AutoKey) + 3)) {
        st.PushError(this, -1, ErrAutoFieldOutside, AutoKeyNr, 0, 2);
        return;
    }
    // The key must end in the number key of the field: with every other byte fixed, the
    // last five characters follow the field's extreme values.
    const auto tail = [&](std::int32_t v) {
        writeField(&AutoKey, v);
        const IFDKeyStr k = BuildKey(WorkBuffer, AutoKeyNr);
        if (k.size() < kNumberKeyLen) return false;
        return IFDKeyToLong(std::string_view(k).substr(k.size() - kNumberKeyLen)) == v;
    };
    std::memset(WorkBuffer, 1, BufferSize);
    const bool ok = tail(0) && tail(INT_MAX);
    std::memcpy(WorkBuffer, SaveBuffer, BufferSize);
    if (!ok) {
        st.PushError(this, -1, ErrAutoKeyShape, AutoKeyNr, 0, 3);
        return;
    }
    Key(AutoKeyNr).AutoKey = &AutoKey;
}

// ---- add ----

namespace {
// Everything a write gives back on each way out.
struct WriteCloseDown {
    IFDriverLow& d;
    std::uint16_t sf;
    bool fbLocked = false;
    std::int32_t recLocked = 0;
    bool done = false;
    void run() {
        if (done) return;
        done = true;
        SubFunction s(sf);
        IsamClearStatus();
        if (d.FlushAfterWrite && d.FileBlockPtr) {
            d.biFlushBuffer();
            if (!IsamStatusOk) d.PushErrorSelfM1IE00(1);
        }
        d.DepUnLockFBAndRec(fbLocked, recLocked);
    }
    ~WriteCloseDown() { run(); }
};
} // namespace

void IFDriverLow::AddPrim() {
    SubFunction s(164);
    DebugStack& st = IFDDebug();
    WriteCloseDown down{*this, 161};
    if (IsamGetLe32(WorkBuffer) != 0) {
        st.PushError(this, -1, ErrAddDeleted, 0, 0, 1);
        return;
    }
    if (Net) {
        const std::int32_t r = LockFileBlockAndCheck();
        if (r > 0) {
            PushErrorSelfM1IE00(2);
            return;
        }
        down.fbLocked = r == 0;
    }
    for (std::uint16_t i = 1; i <= NrOfKeys; ++i) {
        KeyDescriptorDef& kd = Key(i);
        if (!kd.AutoKey) continue;
        const IFDKeyStr k = BuildKey(WorkBuffer, i);
        const IFDKeyStr group = k.size() >= kNumberKeyLen ? k.substr(0, k.size() - kNumberKeyLen) : IFDKeyStr();
        CreateAKPrim(i, group, *kd.AutoKey, kd.Initial, kd.Increment);
        if (IFDMaxErrorClass != 0) return;
    }
    if (CheckRelations && !CheckRelationKeyExistance()) return;
    if (biAddRec() > 0) {
        PushErrorSelfM1IE00(3);
        return;
    }
    {
        SubFunction ks(163);
        for (std::uint16_t i = 1; i <= NrOfKeys; ++i) {
            if (hbiAddKey(i) <= 0) continue;
            st.PushError(this, -1, IsamStatusCode, i, WorkRefNr, 1);
            // Taken back whole: the keys already added, then the record.
            SubFunction tb(162);
            for (std::uint16_t j = 1; j < i; ++j)
                if (hbiDeleteKey(j) > 0) st.PushError(this, 4, IsamStatusCode, j, WorkRefNr, 1);
            const std::int32_t ref = WorkRefNr;
            if (hbiDeleteRec() > 0) st.PushError(this, 4, IsamStatusCode, 0, ref, 2);
            WorkRefNr = -1;
            break;
        }
    }
    if (IFDMaxErrorClass == 0) SaveWorkBuffer();
}

// ---- change ----

namespace {
// Changes the keys that differ between work and save buffer back from the work value to
// the save value, until `count` keys have been changed back.
void changeKeysBack(IFDriverLow& d, int count) {
    SubFunction s(168);
    DebugStack& st = IFDDebug();
    int back = 0;
    for (std::uint16_t i = 1; i <= d.NrOfKeys && back < count; ++i) {
        if (!d.KeyChanged(i)) continue;
        IFDKeyStr oldKey = d.BuildKey(d.SaveBuffer, i);
        IFDKeyStr newKey = d.BuildKey(d.WorkBuffer, i);
        std::int32_t ref = d.WorkRefNr;
        if (d.biAddKey(i, ref, oldKey) > 0 && IsamStatusCode != 10230) {
            st.PushError(&d, -1, ErrChangeBackFailed, i, d.WorkRefNr, 1);
            return;
        }
        ref = d.WorkRefNr;
        if (d.biDeleteKey(i, ref, newKey) > 0 && IsamStatusCode != EngKeyNotThere) {
            st.PushError(&d, -1, ErrChangeBackFailed, i, d.WorkRefNr, 1);
            return;
        }
        IsamClearStatus();
        ++back;
    }
    if (back < count) st.PushError(&d, -1, ErrChangeBackShort, 0, d.WorkRefNr, 2);
}
} // namespace

void IFDriverLow::ChangePrim() {
    SubFunction s(170);
    DebugStack& st = IFDDebug();
    WriteCloseDown down{*this, 167};
    if (WorkRefNr <= 0) {
        st.PushError(this, -1, ErrNoCurrentChange, 0, 0, 1);
        return;
    }
    if (IsamGetLe32(WorkBuffer) != 0) {
        st.PushError(this, -1, ErrChangeDeleted, 0, WorkRefNr, 2);
        return;
    }
    if (CompareWorkSave()) return;
    bool keyChanged = false;
    for (std::uint16_t i = 1; i <= NrOfKeys && !keyChanged; ++i) keyChanged = KeyChanged(i);
    if (Net) {
        LockFBAndRec(keyChanged || VarRec || CheckRelations, down.fbLocked, WorkRefNr, down.recLocked);
        if (IFDMaxErrorClass != 0) return;
        const std::int32_t ref = WorkRefNr;
        const std::int32_t r = biGetRec(ref);
        WorkRefNr = ref;
        if (r == 0) {
            if (CompareSaveTemp()) {
                if (CompareWorkTemp()) return;
            } else {
                if (ActBuffersOnDataChange) CopyTempBuffer();
                st.PushError(this, -1, ErrChangedElsewhere, 0, ref, 5);
                return;
            }
        } else if (IsamStatusCode == IFDErrRecDeleted && !ExternLock && down.recLocked > 0) {
            down.done = true;
            DepUnLockFBAndRec(down.fbLocked, down.recLocked);
            if (askUser(IFDUserMsgType::IURecDeleted)) {
                IsamClearStatus();
                AddPrim();
            } else {
                st.PushError(this, -1, IFDErrRecDeleted, 0, ref, 4);
                IsamClearStatus();
            }
            return;
        } else {
            st.PushError(this, -1, IsamStatusCode, 0, TempRefNr, 3);
            return;
        }
    }
    if (CheckRelations && !CheckRelationKeyExistance()) return;
    int changed = 0;
    if (keyChanged) {
        SubFunction ks(169);
        for (std::uint16_t i = 1; i <= NrOfKeys; ++i) {
            if (!KeyChanged(i)) continue;
            IFDKeyStr oldKey = BuildKey(SaveBuffer, i);
            IFDKeyStr newKey = BuildKey(WorkBuffer, i);
            // The new key first, then the old one out; when the old one stays, the new
            // one goes again, so the key counts as unchanged.
            AddKeyPrim(i, WorkRefNr, newKey);
            if (IFDMaxErrorClass == 0) {
                DeleteKeyPrim(i, WorkRefNr, oldKey);
                if (IFDMaxErrorClass != 0) {
                    IFDKeyStr added = BuildKey(WorkBuffer, i);
                    std::int32_t ref = WorkRefNr;
                    biDeleteKey(i, ref, added);
                }
            }
            if (IFDMaxErrorClass != 0) {
                IsamClearStatus();
                changeKeysBack(*this, changed);
                return;
            }
            ++changed;
        }
    }
    if (biPutRec() > 0) {
        st.PushError(this, -1, IsamStatusCode, 0, WorkRefNr, 6);
        changeKeysBack(*this, changed);
        return;
    }
    if (IFDMaxErrorClass == 0) SaveWorkBuffer();
}

// ---- delete ----

void IFDriverLow::DeletePrim(IFDPositions Position) {
    SubFunction s(186);
    DebugStack& st = IFDDebug();
    WriteCloseDown down{*this, 183};
    if (!CompareWorkSave() || WorkRefNr != SaveRefNr) {
        st.PushError(this, -1, ErrEditedSinceRead, 0, WorkRefNr, 1);
        return;
    }
    if (WorkRefNr <= 0) {
        st.PushError(this, -1, ErrNoCurrentDelete, 0, 0, 2);
        return;
    }
    const std::int32_t ref = WorkRefNr;
    if (Net) {
        LockFBAndRec(true, down.fbLocked, ref, down.recLocked);
        if (IFDMaxErrorClass != 0) return;
        const std::int32_t r = biGetRec(ref);
        WorkRefNr = ref;
        if (r != 0 && IsamStatusCode == IFDErrRecDeleted) {
            IsamClearStatus();
            return;
        }
        if (r != 0) {
            st.PushError(this, -1, IsamStatusCode, 0, TempRefNr, 3);
            return;
        }
        if (!CompareSaveTemp()) {
            st.PushError(this, -1, ErrChangedElsewhere, 0, ref, 4);
            return;
        }
    }
    if (CheckDepExOnDelete && DependentExistPrim() && IFDMaxErrorClass == 0) {
        st.PushError(this, -1, ErrDependentsExist, 0, ref, 5);
        return;
    }
    if (IFDMaxErrorClass != 0) return;
    {
        SubFunction ks(184);
        for (std::uint16_t i = 1; i <= NrOfKeys; ++i) {
            if (hbiDeleteKey(i) <= 0) continue;
            if (IsamStatusCode == EngKeyNotThere) {
                st.PosErrorDelKey = true;
                IsamClearStatus();
                continue;
            }
            st.PushError(this, -1, IsamStatusCode, i, ref, 1);
            return;
        }
    }
    {
        SubFunction rs(185);
        if (hbiDeleteRec() > 0) st.PushError(this, -1, IsamStatusCode, 0, ref, 1);
        SaveRefNr = TempRefNr = -1;
    }
    if (IFDMaxErrorClass != 0) return;
    WorkRefNr = SaveRefNr = ref;
    const std::uint16_t k = ActiveKeyNr;
    if (k > NrOfKeys && Position != IFDPositions::IPNone) {
        const std::int32_t sub = Position == IFDPositions::IPEOF   ? 8
                                 : Position == IFDPositions::IPBOF ? 9
                                 : Position == IFDPositions::IPNextRec ? 6
                                                                       : 7;
        st.PushError(this, -1, ErrActiveKeyNr, k, ref, sub);
    } else {
        switch (Position) {
        case IFDPositions::IPNone: break;
        case IFDPositions::IPEOF: k ? LastRecPrim(k) : GetLastSequRecPrim(); break;
        case IFDPositions::IPBOF: k ? FirstRecPrim(k) : GetFirstSequRecPrim(); break;
        case IFDPositions::IPNextRec: k ? NextPrim(k) : GetNextSequRecPrim(); break;
        case IFDPositions::IPPrevRec: k ? PrevPrim(k) : GetPrevSequRecPrim(); break;
        }
    }
    if (Position == IFDPositions::IPNone || IFDMaxErrorClass != 0) WorkRefNr = SaveRefNr = -1;
}
