// Relations between drivers: a dependent driver's link field names a record of a related
// driver by its automatic number. Declaring and removing relations with their checks, the
// read of linked records after a read, the test whether a related driver holds the linked
// record, the existence check before a write and the dependent check before a delete.
#include "isam/isamdriverlow.h"

#include "base/strings.h"

#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <set>

namespace {

// Keeps, for each dependent driver, an owned linked list of RelationDescr entries that join a link
// field in its work buffer to a number key of another driver. SetRelationDriverPrim adds an entry
// only after probing both keys and searching for double automatic links, and the later steps rely
// on those checks. After a read, GetRelationData follows the automatic entries from driver to
// driver and leaves results in LastLinkOp and the shared IFDWorstLinkOp. Before a write,
// CheckRelationKeyExistance looks from the link to the related record, while DependentExistPrim
// looks the other way before a delete. Failures travel through the error stack and
// IFDMaxErrorClass.
enum : std::int32_t {
    ErrNotValid = 24607,
    ErrNoRelation = 12338,
    ErrRelatedIsSelf = 28734,
    ErrRelationExists = 28719,
    ErrAutoKeyUndefined = 28759,
    ErrAutoKeyDuplicates = 28758,
    ErrNeedDerivedKey = 28750,
    ErrNoRelationMemory = 24617,
    ErrSameLinkField = 28768,
    ErrSameDerivedKey = 28769,
    ErrDerivedKeyShape = 28729,
    ErrLinkNotInBuffer = 28711,
    ErrAutoKeyShape = 28753,
    ErrDoubleLink = 28720,
    ErrLinkNotFound = 12372,
    ErrLinkLocked = 12373,
    ErrDepNoDerivedKey = 28731,
    ErrDepNoSecDerivedKey = 28732,
};


// Records ErrNotValid against `self` when `d` is no valid driver.
bool checkValid(IFDriverLow& self, IFDriverPtr d, std::uint16_t sub) {
    // IFDDriverValid must come first, because the second test already calls through the pointer.
    // `sub` tells the calls within one method apart in the pushed error.
    if (IFDDriverValid(d) && d->IFDValid()) return true;
    IFDDebug().PushError(&self, -1, ErrNotValid, 0, 0, sub);
    return false;
}

// Turns an error of class 1 or 2 into a mere link result: the class goes back to 0 and the read
// can continue. A class above 2 stays set, so ExitFunctionGetRelation still sees it.
// IFDWorstLinkOp only rises here, so a later good link does not hide an earlier bad one.
void giveResult(IFDriverPtr related, LastLinkResult r) {
    related->LastLinkOp = r;
    if (r > IFDWorstLinkOp) IFDWorstLinkOp = r;
    if (IFDMaxErrorClass <= 2) IFDMaxErrorClass = 0;
}

// Only the size matters: it is the number of leading characters cut from a derived key before
// decoding it.
std::string lengthKey() { return IFDLongToKey(0); }

} // namespace

RelationDescr* IFDriverLow::FindRelationDescrInList(IFDriverPtr RDPtr) const {
    for (RelationDescr* r = RelationListPtr; r; r = r->NextRelationDsc)
        if (r->RelationDPtr == RDPtr) return r;
    return nullptr;
}

RelationDescr* IFDriverLow::CheckAndFindRelationDescrInList(IFDriverPtr RDPtr) {
    // A null result has two causes, an invalid driver (sub 1) or no relation to it (sub 2), and
    // both have already been pushed as errors.
    if (!checkValid(*this, RDPtr, 1)) return nullptr;
    RelationDescr* r = FindRelationDescrInList(RDPtr);
    if (!r) PushErrorSelfM100(ErrNoRelation, 2);
    return r;
}

void IFDriverLow::SetRelationDriverPrim(IFDriverPtr ParRDPtr, std::uint16_t ParRelationAutoKeyNr,
                                        std::int32_t& ParDerivedKey, std::uint16_t ParDerivedKeyNr,
                                        bool ParAutomaticLink) {
    if (!checkValid(*this, ParRDPtr, 1)) return;
    if (ParRDPtr == this) return PushErrorSelfM100(ErrRelatedIsSelf, 2);
    if (FindRelationDescrInList(ParRDPtr)) return PushErrorSelfM100(ErrRelationExists, 3);
    if (!ParRDPtr->KeyValid(ParRelationAutoKeyNr) || !ParRDPtr->Key(ParRelationAutoKeyNr).Initialized)
        return PushErrorSelfM100(ErrAutoKeyUndefined, 4);
    // A link value must name one record, so a key that admits duplicates cannot serve as the
    // target.
    if (ParRDPtr->Key(ParRelationAutoKeyNr).AllowDupKey) return PushErrorSelfM100(ErrAutoKeyDuplicates, 5);
    // The delete check of the related driver searches its dependents through their derived key,
    // and DependentExistPrim reports an error when that number is 0.
    if (ParRDPtr->CheckDepExOnDelete && ParDerivedKeyNr == 0) return PushErrorSelfM100(ErrNeedDerivedKey, 6);
    auto* descr = new (std::nothrow) RelationDescr;
    if (!descr) return PushErrorSelfM100(ErrNoRelationMemory, 7);
    // From here each early return frees the descriptor, until release() hands it to the list.
    std::unique_ptr<RelationDescr> owned(descr);
    for (RelationDescr* r = RelationListPtr; r; r = r->NextRelationDsc) {
        if (r->DerivedKey == &ParDerivedKey) return PushErrorSelfM100(ErrSameLinkField, 8);
        // Number 0 means no derived key and may occur in several relations; a real key number may
        // serve only one.
        if (ParDerivedKeyNr != 0 && r->DerivedKeyNr == ParDerivedKeyNr) return PushErrorSelfM100(ErrSameDerivedKey, 9);
    }
    const std::size_t n = lengthKey().size();
    if (ParDerivedKeyNr > 0) {
        // The derived key must begin with the number key of the link field.
        std::memset(WorkBuffer, 1, BufferSize);
        bool ok = FieldInBuffer(&ParDerivedKey) && KeyValid(ParDerivedKeyNr);
        if (ok) {
            // The field is written only after FieldInBuffer has accepted its address. Probing with
            // 0 and 2147483647 shows that the key prefix follows the field: a key of link field
            // plus name passes, while name plus link field does not decode to both values.
            ParDerivedKey = 0;
            ok = IFDKeyToLong(BuildKey(WorkBuffer, ParDerivedKeyNr).substr(0, n)) == 0;
        }
        if (ok) {
            ParDerivedKey = 2147483647;
            ok = IFDKeyToLong(BuildKey(WorkBuffer, ParDerivedKeyNr).substr(0, n)) == 2147483647;
        }
        // The probe has overwritten the work buffer, so it is restored before the error return as
        // well.
        RestoreWorkBuffer();
        if (!ok) return PushErrorSelfM100(ErrDerivedKeyShape, 10);
    } else if (!FieldInBuffer(&ParDerivedKey)) {
        return PushErrorSelfM100(ErrLinkNotInBuffer, 11);
    }
    // The related key must be the number key of a four-byte field and nothing else.
    IFDriverLow& rd = *ParRDPtr;
    // With every byte 0x01, a four-byte integer reads 0x01010101 at any offset and in either byte
    // order, so the field's position need not be known. An extra key part would make the key
    // differ from the plain number key, and the second pattern rules out a key that ignores the
    // buffer.
    std::memset(rd.WorkBuffer, 0x01, rd.BufferSize);
    bool ok = rd.BuildKey(rd.WorkBuffer, ParRelationAutoKeyNr) == IFDLongToKey(0x01010101);
    std::memset(rd.WorkBuffer, 0x7F, rd.BufferSize);
    ok = ok && rd.BuildKey(rd.WorkBuffer, ParRelationAutoKeyNr) == IFDLongToKey(0x7F7F7F7F);
    rd.RestoreWorkBuffer();
    if (!ok) return PushErrorSelfM100(ErrAutoKeyShape, 12);

    descr->RelationDPtr = ParRDPtr;
    descr->RelationAutoKeyNr = ParRelationAutoKeyNr;
    descr->DerivedKey = &ParDerivedKey;
    descr->DerivedKeyNr = ParDerivedKeyNr;
    descr->AutomaticLink = ParAutomaticLink;
    // Appending at the end keeps the relations in the order of their declaration, which is also
    // the order in which GetRelationData reads them.
    RelationDescr** tail = &RelationListPtr;
    while (*tail) tail = &(*tail)->NextRelationDsc;
    *tail = owned.release();
    // The search walks the relation lists, so the new entry has to be linked in first. If it
    // closes a double path, it is the last entry and can be cut off by clearing the tail pointer.
    if (ParAutomaticLink && IFDDoubleLinkExists()) {
        PushErrorSelfM100(ErrDoubleLink, 13);
        *tail = nullptr;
        delete descr;
    }
}

void IFDriverLow::RemoveRelationDriverPrim(IFDriverPtr RDPtr) {
    if (!checkValid(*this, RDPtr, 1)) return;
    // Walking the address of each link lets the first entry be unlinked in the same way as a later
    // one.
    for (RelationDescr** p = &RelationListPtr; *p; p = &(*p)->NextRelationDsc)
        if ((*p)->RelationDPtr == RDPtr) {
            RelationDescr* gone = *p;
            *p = gone->NextRelationDsc;
            delete gone;
            return;
        }
    PushErrorSelfM100(ErrNoRelation, 2);
}

void IFDriverLow::RemoveRelationDriverList() {
    while (RelationListPtr) {
        RelationDescr* gone = RelationListPtr;
        // The successor is taken before the delete, since it is stored in the entry being freed.
        RelationListPtr = gone->NextRelationDsc;
        delete gone;
    }
}

bool IFDriverLow::IsRelatedPrim(IFDriverPtr RDPtr) {
    // Relations of every kind may form cycles: each driver is visited once.
    std::set<IFDriverPtr> seen;
    // Depth-first search over automatic and other relations alike: with A linked to B and B to C,
    // asking A about C gives true. A driver already seen answers false, which ends cycles.
    std::function<bool(IFDriverLow&)> walk = [&](IFDriverLow& d) {
        if (!seen.insert(&d).second) return false;
        for (RelationDescr* r = d.RelationListPtr; r; r = r->NextRelationDsc) {
            if (!checkValid(*this, RDPtr, 1)) return false;
            if (r->RelationDPtr == RDPtr) return true;
            if (IFDDriverValid(r->RelationDPtr) && walk(*r->RelationDPtr)) return true;
        }
        return false;
    };
    return walk(*this);
}

IFDriverPtr IFDriverLow::CutAutoRelationPrim(IFDriverPtr RDPtr) {
    if (!checkValid(*this, RDPtr, 1)) return nullptr;
    std::set<IFDriverPtr> seen;
    // Searches only along automatic links and switches off the first one that leads to RDPtr. The
    // descriptor stays in the list as a non-automatic relation, and the driver that owns it is
    // returned. Other automatic links to RDPtr are untouched by this call.
    std::function<IFDriverPtr(IFDriverLow&)> walk = [&](IFDriverLow& d) -> IFDriverPtr {
        if (!seen.insert(&d).second) return nullptr;
        for (RelationDescr* r = d.RelationListPtr; r; r = r->NextRelationDsc) {
            if (!r->AutomaticLink) continue;
            if (r->RelationDPtr == RDPtr) {
                r->AutomaticLink = false;
                return &d;
            }
            if (IFDDriverValid(r->RelationDPtr))
                if (IFDriverPtr found = walk(*r->RelationDPtr)) return found;
        }
        return nullptr;
    };
    return walk(*this);
}

IFDriverPtr IFDriverLow::GetNextDependentDriverPrim(IFDriverPtr DDPtr) {
    IFDriverPtr d = IFDDriverList;
    // Null starts at the head of the driver list, otherwise the search resumes behind DDPtr.
    // Passing each answer back in therefore visits the dependents one by one; null at the end
    // differs from null on failure only by the pushed error.
    if (DDPtr) {
        if (!checkValid(*this, DDPtr, 1)) return nullptr;
        d = DDPtr->Next_;
        if (d && !checkValid(*this, d, 2)) return nullptr;
    }
    for (; d; d = d->Next_) {
        if (!checkValid(*this, d, 3)) return nullptr;
        if (d->FindRelationDescrInList(this)) return d;
    }
    return nullptr;
}

bool IFDriverLow::DerivedKeyExForAllDep() const {
    for (IFDriverPtr d = IFDDriverList; d; d = d->Next_) {
        const RelationDescr* r = d->FindRelationDescrInList(const_cast<IFDriverLow*>(this));
        // One dependent without a derived key is enough for false; with no dependents at all the
        // answer is true.
        if (r && r->DerivedKeyNr == 0) return false;
    }
    return true;
}

bool IFDriverLow::DriverIsRelationDriver() const {
    for (IFDriverPtr d = IFDDriverList; d; d = d->Next_)
        if (d != this && d->FindRelationDescrInList(const_cast<IFDriverLow*>(this))) return true;
    return false;
}

bool IFDriverLow::CheckDoubleLink() {
    if (!IFDValid()) {
        PushErrorSelfM100(ErrNotValid, 1);
        return false;
    }
    bool answer = false;
    for (RelationDescr* r = RelationListPtr; r && !answer; r = r->NextRelationDsc) {
        if (!r->AutomaticLink) continue;
        // A flag already set means that a second automatic path reaches the same driver. With A to
        // B, A to C, B to D and C to D, D is flagged through B and met again through C. A cycle is
        // found the same way, so the recursion ends.
        if (r->RelationDPtr->LinkFlag) return true;
        r->RelationDPtr->LinkFlag = true;
        answer = r->RelationDPtr->CheckDoubleLink();
    }
    return answer;
}

bool IFDDoubleLinkExists() {
    for (IFDriverPtr d = IFDDriverList; d; d = d->Next_) {
        // Flags left from the previous starting driver would look like second paths, so they are
        // all cleared before each start.
        for (IFDriverPtr c = IFDDriverList; c; c = c->Next_) c->LinkFlag = false;
        if (d->CheckDoubleLink()) return true;
    }
    return false;
}

bool IFDriverLow::CheckLinkOkPrim(IFDriverPtr RDPtr, bool UseSecond) {
    RelationDescr* r = CheckAndFindRelationDescrInList(RDPtr);
    if (!r) return false;
    IFDriverLow& rd = *RDPtr;
    if (!UseSecond) {
        if (rd.WorkRefNr <= 0) return false;
        // Compares number keys built from the buffers, without reading a file. With a link field
        // of 5, the related work buffer must hold the record numbered 5.
        return rd.BuildKey(rd.WorkBuffer, r->RelationAutoKeyNr) == IFDLongToKey(*r->DerivedKey);
    }
    if (!r->SecondaryLink || !rd.SecondaryLinkBuffer) return false;
    return rd.BuildKey(rd.SecondaryLinkBuffer, r->RelationAutoKeyNr) == IFDLongToKey(*r->SecondaryLink);
}

// ---- the relation read ----

void IFDriverLow::InitFunctionGetRelation() {
    if (!IFDValid()) {
        PushErrorSelfM100(ErrNotValid, 1);
        return;
    }
    OpenIFD(true);
    // The lock data is set only after an open without error, whereas ExitFunctionGetRelation
    // resets it for any valid driver.
    if (IFDMaxErrorClass == 0) SetExternLockData();
}

void IFDriverLow::ExitFunctionGetRelation(bool LinkReq) {
    if (IFDValid()) ResetExternLockData();
    if (IFDMaxErrorClass > 2) IFDStopProgram();
    // This call makes the read recursive: the related driver now reads its own automatic
    // relations. The ban on double automatic links keeps the recursion finite.
    if (IFDMaxErrorClass == 0 && LinkReq) GetRelationData();
}

void IFDriverLow::GetRelationData() {
    for (RelationDescr* r = RelationListPtr; r && IFDWorstLinkOp < LastLinkResult::LinkSecondaryHardError;
         r = r->NextRelationDsc) {
        if (!r->AutomaticLink) continue;
        IFDriverLow& rd = *r->RelationDPtr;
        rd.InitFunctionGetRelation();
        if (IFDMaxErrorClass != 0) {
            giveResult(&rd, LastLinkResult::LinkUnDef);
            // giveResult has cleared classes 1 and 2 by now, so only a class above 2 turns the
            // undefined result into a hard error.
            if (IFDMaxErrorClass != 0) giveResult(&rd, LastLinkResult::LinkHardError);
            rd.ExitFunctionGetRelation(false);
            continue;
        }
        bool alive = false;
        // A link value of 0 means no related record is wanted. `alive` stays false, so neither the
        // secondary link nor the related driver's own relations are read.
        if (*r->DerivedKey == 0) {
            giveResult(&rd, LastLinkResult::LinkNotReq);
        } else {
            IFDKeyStr key = IFDLongToKey(*r->DerivedKey);
            rd.FindPrim(r->RelationAutoKeyNr, key);
            // The class is saved before giveResult, which may reset it to 0.
            const std::uint8_t cls = IFDMaxErrorClass;
            giveResult(&rd, cls == 0   ? LastLinkResult::LinkOk
                            : cls == 1 ? LastLinkResult::LinkFailed
                            : cls == 2 ? LastLinkResult::LinkLockError
                                       : LastLinkResult::LinkHardError);
            alive = cls == 0;
            if (cls > 2) IFDMaxErrorClass = cls;
        }
        if (alive && r->SecondaryLink) {
            IFDSecondaryRead = true;
            IFDKeyStr key = IFDLongToKey(*r->SecondaryLink);
            rd.FindPrim(r->RelationAutoKeyNr, key);
            IFDSecondaryRead = false;
            const std::uint8_t cls = IFDMaxErrorClass;
            if (cls == 0)
                rd.CopyTempToSecBuffer();
            else
                giveResult(&rd, cls == 1   ? LastLinkResult::LinkSecondaryFailed
                                : cls == 2 ? LastLinkResult::LinkSecondaryLockError
                                           : LastLinkResult::LinkSecondaryHardError);
            if (cls > 2) IFDMaxErrorClass = cls;
        }
        rd.ExitFunctionGetRelation(alive);
    }
}

// ---- checks before writes ----

bool IFDriverLow::CheckRelationKeyExistance() {
    SubFunction s(210);
    bool ok = true;
    for (RelationDescr* r = RelationListPtr; r && ok; r = r->NextRelationDsc) {
        // An empty link passes unchecked; other links are checked whether or not the relation is
        // automatic.
        if (*r->DerivedKey == 0) continue;
        IFDriverLow& rd = *r->RelationDPtr;
        if (!checkValid(*this, &rd, 1)) return false;
        rd.OpenIFD(true);
        if (IFDMaxErrorClass != 0) return false;
        // Nobody is asked about locks of the related table during the check.
        FuncUserYesNo saved = rd.FuncYesNoRequest;
        rd.FuncYesNoRequest = [](const std::string&, IFDUserMsgType) { return false; };
        const auto exists = [&](std::int32_t value) {
            IFDKeyStr key = IFDLongToKey(value);
            bool found = false;
            const std::int32_t cls = rd.biKeyExists(r->RelationAutoKeyNr, 0, key, found);
            if (cls == 0 && found) return true;
            // Class 0 without a hit and class 1 both count as a missing record.
            if (cls <= 1)
                IFDDebug().PushError(&rd, -1, ErrLinkNotFound, r->RelationAutoKeyNr, 0, 2);
            else if (cls == 2)
                IFDDebug().PushError(&rd, -1, ErrLinkLocked, r->RelationAutoKeyNr, 0, 3);
            else
                IFDDebug().PushError(&rd, -1, IsamStatusCode, r->RelationAutoKeyNr, 0, 4);
            return false;
        };
        ok = exists(*r->DerivedKey);
        if (ok && r->SecondaryLink && *r->SecondaryLink != 0) ok = exists(*r->SecondaryLink);
        // Reached after a failed lookup too, because `ok` ends the loop only at its next test, so
        // the related driver gets its own question function back.
        rd.FuncYesNoRequest = saved;
    }
    OpenIFD(false);
    return ok && IFDMaxErrorClass == 0;
}

// Returns the first driver that holds a dependent record, but also the driver at which the check
// failed. The caller must look at IFDMaxErrorClass to tell the two apart, as DeletePrim does.
IFDriverPtr IFDriverLow::DependentExistPrim() {
    SubFunction s(196);
    IFDriverPtr answer = nullptr;
    for (IFDriverPtr d = IFDDriverList; d && !answer; d = d->Next_) {
        if (d == this) continue;
        for (RelationDescr* r = d->RelationListPtr; r && !answer; r = r->NextRelationDsc) {
            if (r->RelationDPtr != this) continue;
            if (r->DerivedKeyNr == 0) {
                IFDDebug().PushError(this, -1, ErrDepNoDerivedKey, 0, WorkRefNr, 1);
                answer = d;
                break;
            }
            // The number comes from the save buffer, the record as it was read. The search is for
            // a key beginning with it, since a derived key may carry further parts behind the
            // number.
            IFDKeyStr value = BuildKey(SaveBuffer, r->RelationAutoKeyNr);
            if (!checkValid(*this, d, 3)) {
                answer = d;
                break;
            }
            d->OpenIFD(false);
            if (IFDMaxErrorClass != 0) {
                answer = d;
                break;
            }
            // Gives 1 for a dependent found, 2 for an error and 0 for none. Both nonzero values
            // end the search, so an error cannot pass as the absence of dependents.
            const auto holds = [&](std::uint16_t keyNr) {
                IFDKeyStr k = value;
                bool found = false;
                const std::int32_t cls = d->biSubKeyExists(keyNr, k, found);
                if (found) return 1;
                if (cls > 1) {
                    IFDDebug().PushError(this, -1, IsamStatusCode, 0, 0, 1);
                    return 2;
                }
                IsamClearStatus();
                return 0;
            };
            int h = holds(r->DerivedKeyNr);
            // The secondary link is searched only when the first key gave a clear no.
            if (h == 0 && r->SecondaryLink) {
                if (r->SecDerivedKeyNr == 0) {
                    IFDDebug().PushError(d, -1, ErrDepNoSecDerivedKey, 0, d->WorkRefNr, 1);
                    h = 2;
                } else {
                    h = holds(r->SecDerivedKeyNr);
                }
            }
            if (h != 0) answer = d;
        }
    }
    OpenIFD(false);
    return answer;
}
