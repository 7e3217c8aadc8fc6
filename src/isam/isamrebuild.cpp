/*
 * Rewrites a data file without its deleted records and builds its index anew from the records that
 * are left. IsamReorganise moves the old file aside as a save copy, passes its records through an
 * optional conversion into a new file without keys, and erases the copy at the very end.
 * IsamRebuildIndex reads the data file once per key, adds that key for each live record and dumps
 * what the index rejects. The two wrappers at the end run both steps in this order. Errors travel
 * in the engine's global status, so cleanup code saves it first and restores it afterwards.
 */
#include "isam/isamrebuild.h"

#include "isam/isambulk.h"
#include "isam/isamkeys.h"
#include "isam/isamle.h"
#include "isam/isamstatus.h"
#include "isam/isamvarrec.h"
#include "platform/isamfile_posix.h"

#include <algorithm>
#include <cstring>

namespace {

struct Names {
    std::string data, index, save, dat, ix, sav, msg;
    bool threeParts = false;
};

// Splits "data;index;save". An empty or absent part falls back to the data name, so "A;B" gives
// A.DAT, B.IX, A.SAV and A.MSG. The second semicolon alone sets threeParts, even with nothing
// behind it.
Names namesOf(const std::string& name) {
    Names n;
    const auto p = name.find(';');
    n.data = name.substr(0, p);
    if (p != std::string::npos) {
        std::string rest = name.substr(p + 1);
        const auto q = rest.find(';');
        n.index = rest.substr(0, q);
        if (q != std::string::npos) {
            n.save = rest.substr(q + 1);
            n.threeParts = true;
        }
    }
    if (n.index.empty()) n.index = n.data;
    if (n.save.empty()) n.save = n.data;
    n.dat = IsamForceExtension(n.data, "DAT");
    n.ix = IsamForceExtension(n.index, "IX");
    n.sav = IsamForceExtension(n.save, "SAV");
    n.msg = IsamForceExtension(n.data, "MSG");
    return n;
}

bool exists(const std::string& f) { return zv::isamos::fileExists(f); }

// Sets the status byte of a data file (1: the index needs a rebuild at the next open).
void writeStatusByte(const std::string& dat, std::uint8_t v) {
    // This runs after a failure, so the status that tells its cause is put back whatever happens
    // here. A file that cannot be opened just keeps its old byte.
    const IsamSavedStatus s = IsamSaveStatus();
    IsamFile f;
    IsamFileInit(f, dat);
    if (IsamFileOpen(f, false, false, false)) {
        IsamFileWriteAt(f, 20, 1, &v);
        IsamFileClose(f);
    }
    IsamRestoreStatus(s);
}

// Stores the key count at bytes 16 to 19 of the header and clears the status byte at 20.
// IsamRebuildIndex needs this before it opens the file block, because IsamReorganise creates the
// data file with 0 keys.
bool writeKeyCount(const std::string& dat, int keys) {
    IsamFile f;
    IsamFileInit(f, dat);
    if (!IsamFileOpen(f, false, false, false)) return false;
    std::uint8_t h[IsamDataHeaderLen];
    bool ok = IsamFileReadAt(f, 0, IsamDataHeaderLen, h);
    if (ok) {
        IsamPutLe32(h + 16, keys);
        h[20] = 0;
        ok = IsamFileWriteAt(f, 0, IsamDataHeaderLen, h);
    }
    // An error of the read or write outlives the close; when both went well, an error of the close
    // itself makes the answer false.
    const IsamSavedStatus s = IsamSaveStatus();
    IsamFileClose(f);
    if (!ok) IsamRestoreStatus(s);
    return ok && IsamStatusOk;
}

// The new, empty index file; a throw-away data file beside it goes again at once.
bool createEmptyIndex(const Names& n, std::int32_t recLen, int keys, const std::vector<IsamKeyDef>& defs) {
    // The scratch name differs from the data name before its extension, so the real
    // data file is never the one created and erased.
    std::string base = n.data;
    // Only a dot behind the last path separator starts an extension: "a.b/CUST" stays whole,
    // "a.b/CUST.DAT" loses ".DAT".
    const auto dot = base.rfind('.');
    if (dot != std::string::npos && base.find_first_of("\\/", dot) == std::string::npos) base.resize(dot);
    const std::string scratch = base + "~rb";
    IsamCreateFileBlock(scratch + ";" + n.index, recLen, static_cast<std::uint16_t>(keys), defs);
    if (!IsamStatusOk) return false;
    IsamFile f;
    IsamFileInit(f, IsamForceExtension(scratch, "DAT"));
    return IsamFileErase(f);
}

// The dump file is opened at the first rejected key, so a run without one creates no file.
struct Dump {
    IsamFile f;
    bool open = false;
    bool written = false;

    // Appends; an existing dump (the only copy of records deleted before) is kept.
    bool write(const std::string& text) {
        if (!open) {
            if (!(exists(f._Name) ? IsamFileOpen(f, false, false, false) : IsamFileCreate(f, false))) return false;
            open = true;
        }
        // The size is asked for before each write, so the text lands behind what is already there.
        // The flag is set before the write, so one that fails halfway still counts as a dump.
        std::int64_t size = 0;
        if (!IsamFileSize(f, size)) return false;
        written = true;
        return IsamFileWriteAt(f, size, static_cast<std::int32_t>(text.size()), text.data());
    }
    void close() {
        if (!open) return;
        const IsamSavedStatus s = IsamSaveStatus();
        IsamFileClose(f);
        IsamRestoreStatus(s);
        open = false;
    }
};

std::string cut(std::string k) {
    if (k.size() > IsamMaxKeyLen) k.resize(IsamMaxKeyLen);
    return k;
}

} // namespace

// A record in use has 0 in its first four bytes; another value there marks it deleted, and newRec
// is then left alone. Both buffers must hold len bytes.
bool IsamCopyIfUsed(const void* oldRec, void* newRec, std::uint16_t& len) {
    if (IsamGetLe32(static_cast<const std::uint8_t*>(oldRec)) != 0) return false;
    std::memcpy(newRec, oldRec, len);
    return true;
}

bool IsamCheckDataHeader(const std::string& dataName, std::int32_t& recLen) {
    IsamFile f;
    IsamFileInit(f, IsamForceExtension(dataName, "DAT"));
    if (!IsamFileOpen(f, false, false, false)) return false;
    std::int64_t size = 0;
    std::uint8_t h[IsamDataHeaderLen];
    bool ok = IsamFileSize(f, size) && IsamFileReadAt(f, 0, IsamDataHeaderLen, h);
    if (ok) {
        // The header holds the first deleted record at byte 0 (-1 for none), the number of records
        // at 8 and the record length at 12. It takes the place of record 0, so length 100 with 5
        // records means a file of exactly 600 bytes. The test for L <= 0 must stay first, as the
        // size is divided by L after it.
        const std::int32_t first = IsamGetLe32(h);
        const std::int32_t alloc = IsamGetLe32(h + 8);
        const std::int32_t L = IsamGetLe32(h + 12);
        if (L <= 0 || size % L != 0 || size / L - 1 != alloc || (first != -1 && first <= 0) || first > alloc) {
            ok = IsamFail(10215);
        } else if (first > 0) {
            // The first record of the chain must itself carry the deleted mark. The rest of the
            // chain is not followed here.
            std::uint8_t lead[4];
            ok = IsamFileReadAt(f, std::int64_t{first} * L, 4, lead) &&
                 (IsamGetLe32(lead) != 0 || IsamFail(10215));
        }
        if (ok) recLen = L;
    }
    const IsamSavedStatus s = IsamSaveStatus();
    IsamFileClose(f);
    if (!ok) IsamRestoreStatus(s);
    return ok && IsamStatusOk;
}

// With deleteRejected false, a record whose key is a duplicate stays in the file without that key
// and only a line is dumped. With true, the record is dumped, then taken out of the keys built so
// far and out of the file.
void IsamRebuildIndex(const std::string& name, int nrOfKeys, const std::vector<IsamKeyDef>& keys, bool varRecs,
                      const IsamBuildKey& build, bool deleteRejected, bool& dumpWritten, ProcBTCharConvert cc,
                      void* hook, IsamRebuildCounts* counts) {
    IsamClearStatus();
    dumpWritten = false;
    const Names n = namesOf(name);
    std::int32_t L = 0;
    if (!IsamCheckDataHeader(n.data, L)) return;
    if (L > (varRecs ? 0xFFF0 : 0xFFFF)) return void(IsamFail(10412));
    if (varRecs && !IsamEnsureVarRecBuffer(static_cast<std::uint16_t>(L))) return void(IsamFail(10411));
    if (!createEmptyIndex(n, L, nrOfKeys, keys) || !writeKeyCount(n.dat, nrOfKeys)) return;
    IsamFileBlock* fb = nullptr;
    IsamOpenFileBlock(fb, n.data + ";" + n.index, false, false, false, false, false);
    if (!fb) return;
    // Until every key is in, the data file says its index needs a rebuild.
    if (!IsamMarkModified(*fb)) {
        const IsamSavedStatus s = IsamSaveStatus();
        IsamCloseFileBlock(fb);
        IsamRestoreStatus(s);
        return;
    }
    Dump dump;
    IsamFileInit(dump.f, n.msg);
    IsamStartBuffering(L, nullptr);
    std::vector<std::uint8_t> rec;
    // The way out once buffering has started. Code 0 keeps the status as it stands, another code
    // is set first. The status byte is written after the file block is closed, so nothing the
    // close writes to the header can replace the 1.
    auto end = [&](std::int32_t code) {
        if (code != 0) IsamFail(code);
        const IsamSavedStatus s = IsamSaveStatus();
        dump.close();
        IsamStopBuffering();
        IsamCloseFileBlock(fb);
        IsamRestoreStatus(s);
        if (!IsamStatusOk) writeStatusByte(n.dat, 1);
        dumpWritten = dump.written;
    };
    try {
        rec.assign(static_cast<std::size_t>(L), 0);
    } catch (const std::bad_alloc&) {
        return end(10411);
    }
    for (int k = 1; k <= nrOfKeys; ++k) {
        IsamRewindReadAhead();
        std::int32_t nr = 0;
        std::int32_t read = 0;
        std::int32_t added = 0;
        for (;;) {
            std::uint16_t len = 0;
            std::int32_t at = nr;
            if (varRecs) {
                bool fits = false;
                const bool ok = IsamReadVarSequential(fb->DatF, L, nr, len, fits,
                                                      static_cast<std::int32_t>(rec.size()), rec.data());
                // A damaged chain or a cut end costs this record only; the loop relies on the
                // reader having moved nr on. Later passes meet the same damage again, so it is
                // counted in the first one alone.
                if (!ok && (IsamStatusCode == 10415 || IsamStatusCode == 10070)) {
                    if (counts && k == 1) ++counts->dropped;
                    IsamClearStatus();
                    continue;
                }
                if (!ok) return end(0);
                if (len == 0) break;
                // The record is longer than the buffer: rec grows to len bytes and the read is
                // repeated before anything is counted.
                if (!fits) {
                    try {
                        rec.assign(len, 0);
                    } catch (const std::bad_alloc&) {
                        return end(10411);
                    }
                    continue;
                }
                at = nr;
            } else {
                // Record 0 is the header, so with L = 100 the first record lies at byte 100. A
                // read past the end gives 10070, which ends the pass and is no error.
                at = ++nr;
                if (!IsamReadBuffered(fb->DatF, std::int64_t{nr} * L, L, rec.data())) {
                    if (IsamStatusCode != 10070) return end(0);
                    IsamClearStatus();
                    break;
                }
                if (IsamGetLe32(rec.data()) != 0) continue;
                len = static_cast<std::uint16_t>(L);
            }
            ++read;
            cc(rec.data(), len, true, hook);
            // The key comes from the converted record and must come out the same each time,
            // because the delete loop below builds it again to find it in the index.
            const std::string key = cut(build(rec.data(), k));
            if (!IsamStatusOk) return end(10470);
            IsamAddKey(fb, k, at, key);
            if (IsamStatusOk) {
                ++added;
            } else if (IsamStatusCode == 10230) {
                // 10230 is the rejected duplicate, after which the run goes on; another error ends
                // it.
                IsamClearStatus();
                std::string text = "Key:<" + key + "> KeyNr: " + std::to_string(k) + " Ref: " + std::to_string(at) +
                                   " not added\r\n";
                if (deleteRejected) {
                    text += "Data record deleted - Dump follows\r\n";
                    text.append(reinterpret_cast<const char*>(rec.data()), len);
                    text += "\r\n\r\n";
                }
                // The dump comes before the deletion, so a record that could not be dumped is
                // still in the file. The code carries the low byte of the system's error: 28 gives
                // 9528.
                if (!dump.write(text)) return end(9500 + (IsamOsError & 0xFF));
                if (deleteRejected) {
                    // For this record the index holds only the keys of earlier passes: rejected at
                    // key 3, it loses keys 1 and 2. They go before the record does, so no key is
                    // left pointing at a deleted record.
                    for (int j = 1; j < k; ++j) {
                        IsamDeleteKey(fb, j, at, cut(build(rec.data(), j)));
                        if (!IsamStatusOk) return end(0);
                    }
                    if (varRecs)
                        IsamDeleteVarRec(fb, at);
                    else
                        IsamDeleteRec(fb, at);
                    if (!IsamStatusOk) return end(0);
                    // The read-ahead may still hold the record as it was; without the mark a later
                    // pass could take it for a live one.
                    IsamMarkBufferedDeleted(at);
                    if (counts) ++counts->deleted;
                }
            } else {
                return end(0);
            }
            if (IsamRebuildProgress) {
                IsamRebuildProgress(k, read, added, rec.data(), len);
                if (!IsamStatusOk) return end(10460);
            }
        }
    }
    end(0);
}

void IsamReorganise(const std::string& name, std::int32_t newLen, std::int32_t oldLen, bool varRecs,
                    std::int32_t extraLen, const IsamConvertProc& convert, ProcBTCharConvert cc, void* hook,
                    IsamRebuildCounts* counts) {
    IsamClearStatus();
    const Names n = namesOf(name);
    const std::int32_t limit = varRecs ? 0xFFF0 : 0xFFFF;
    if (oldLen > limit || newLen > limit || oldLen <= 0 || newLen <= 0) return void(IsamFail(10412));
    // With both files present, moving the data file would put the save copy at risk, and that copy
    // may hold records the data file lacks.
    if (exists(n.sav) && exists(n.dat)) return void(IsamFail(10465));
    if (varRecs && !IsamGrowVarRecBuffer(static_cast<std::uint16_t>(std::max(oldLen, newLen))))
        return void(IsamFail(10411));
    if (!varRecs) extraLen = 0;
    bool saveExisted = false;
    {
        IsamFile d;
        IsamFileInit(d, n.dat);
        // A rename is tried first. If there is no data file but a save copy, as a broken-off run
        // leaves behind, the copy becomes the source. With a third name part the save name may lie
        // where a rename cannot reach, so the file is copied instead.
        if (exists(n.dat) && IsamFileRename(d, n.sav)) {
        } else if (IsamStatusCode == 10140) {
            return void(IsamFail(10399));
        } else if (exists(n.sav)) {
            IsamClearStatus();
            saveExisted = true;
        } else if (n.threeParts) {
            IsamClearStatus();
            IsamFile ix;
            IsamFileInit(ix, n.ix);
            IsamFileErase(ix);
            IsamClearStatus();
            if (!IsamCopyFile(n.dat, n.sav, true)) return;
        } else {
            return void(IsamFail(10410));
        }
    }
    IsamCreateFileBlock(n.data + ";" + n.index, newLen, 0, {});
    if (!IsamStatusOk) return;
    IsamFileBlock* fb = nullptr;
    IsamFile save;
    std::vector<std::uint8_t> oldRec, newRec;
    // Takes back the work up to a stage: 1 new files created, 2 file block open, 3 buffering
    // started, 4 save copy open. A save copy made by this run becomes the data file again; one
    // that was there before keeps its name, so the next run can start from it. The status of the
    // first error survives all this.
    auto undo = [&](int stage, std::int32_t code) {
        if (code != 0) IsamFail(code);
        const IsamSavedStatus s = IsamSaveStatus();
        if (stage >= 4) IsamFileClose(save);
        if (stage >= 3) IsamStopBuffering();
        if (stage >= 2 && fb) IsamCloseFileBlock(fb);
        IsamDeleteFileBlock(n.data + ";" + n.index);
        if (!saveExisted) {
            IsamFile sf;
            IsamFileInit(sf, n.sav);
            IsamClearStatus();
            if (!IsamFileRename(sf, n.dat)) {
                IsamClearStatus();
                IsamCopyFile(n.sav, n.dat, true);
            }
        }
        IsamRestoreStatus(s);
    };
    IsamOpenFileBlock(fb, n.data + ";" + n.index, false, false, false, false, false);
    if (!fb) return undo(1, 0);
    IsamStartBuffering(oldLen, fb);
    // Room for a converted variable record: with len 200, an extraLen of 50 gives 250 bytes, while
    // -400 gives 400 for each length.
    auto newSize = [&](std::int32_t len) { return extraLen < 0 ? -extraLen : len + extraLen; };
    // When memory is short, the engine's buffers are made smaller and both records tried again,
    // until IsamShrinkBuffers answers false.
    for (;;) {
        try {
            oldRec.assign(static_cast<std::size_t>(oldLen), 0);
            newRec.assign(static_cast<std::size_t>(varRecs ? newSize(oldLen) : newLen), 0);
            break;
        } catch (const std::bad_alloc&) {
            if (!IsamShrinkBuffers()) return undo(3, 10411);
        }
    }
    IsamFileInit(save, n.sav);
    if (!IsamFileOpen(save, false, false, false)) return undo(3, 0);
    std::int32_t nr = 0;
    std::int32_t read = 0;
    std::int32_t written = 0;
    std::int64_t saveSize = 0;
    // With oldLen 100, a file of 650 bytes ends in half a record, which counts as one dropped.
    if (!varRecs && IsamFileSize(save, saveSize) && saveSize % oldLen != 0 && counts) ++counts->dropped;
    for (;;) {
        std::uint16_t len = 0;
        if (varRecs) {
            bool fits = false;
            const bool ok = IsamReadVarSequential(save, oldLen, nr, len, fits,
                                                  static_cast<std::int32_t>(oldRec.size()), oldRec.data());
            if (!ok && (IsamStatusCode == 10415 || IsamStatusCode == 10070)) {
                if (counts) ++counts->dropped;
                IsamClearStatus();
                continue;
            }
            if (!ok) return undo(4, 0);
            if (len == 0) break;
            if (!fits) {
                try {
                    oldRec.assign(len, 0);
                    newRec.assign(static_cast<std::size_t>(newSize(len)), 0);
                } catch (const std::bad_alloc&) {
                    return undo(4, 10411);
                }
                continue;
            }
        } else {
            ++nr;
            if (!IsamReadBuffered(save, std::int64_t{nr} * oldLen, oldLen, oldRec.data())) {
                if (IsamStatusCode != 10070) return undo(4, 0);
                IsamClearStatus();
                break;
            }
            len = static_cast<std::uint16_t>(oldLen);
        }
        ++read;
        cc(oldRec.data(), len, true, hook);
        const std::uint16_t asRead = len;
        // For fixed records the plain copy may take only what both lengths hold: from 100 to 120
        // it copies 100 bytes, from 100 to 80 only 80.
        std::uint16_t outLen = varRecs ? len : static_cast<std::uint16_t>(std::min(newLen, oldLen));
        bool keep = false;
        if (convert)
            keep = convert(oldRec.data(), newRec.data(), outLen);
        else
            keep = IsamCopyIfUsed(oldRec.data(), newRec.data(), outLen);
        // A fixed record is written in full, whatever length the conversion left in outLen.
        if (!varRecs) outLen = static_cast<std::uint16_t>(newLen);
        if (!IsamStatusOk) return undo(4, 10475);
        if (keep) {
            cc(newRec.data(), outLen, false, hook);
            const bool ok = varRecs ? IsamWriteVarBuffered(fb, newRec.data(), outLen) : IsamWriteBuffered(fb, newRec.data());
            if (!ok) return undo(4, 0);
            ++written;
        }
        if (IsamRebuildProgress) {
            IsamRebuildProgress(0, read, written, oldRec.data(), asRead);
            if (!IsamStatusOk) return undo(4, 10460);
        }
    }
    // The save copy is erased only after buffering has stopped and both files have closed without
    // error; until then it is the only complete set of the old records.
    IsamStopBuffering();
    bool ok = IsamStatusOk;
    IsamCloseFileBlock(fb);
    ok = ok && IsamStatusOk;
    const IsamSavedStatus s = IsamSaveStatus();
    IsamFileClose(save);
    ok = ok && IsamStatusOk;
    if (!ok) return IsamRestoreStatus(s);
    IsamFileErase(save);
}

namespace {
// Equal lengths and no conversion make the first step a plain copy of the live records. Both steps
// add to the same counts, which are not reset here. With no keys asked for, only the data file is
// rewritten.
void rebuild(const std::string& name, std::int32_t recLen, int nrOfKeys, const std::vector<IsamKeyDef>& keys,
             const IsamBuildKey& build, bool varRecs, IsamRebuildCounts* counts) {
    IsamReorganise(name, recLen, recLen, varRecs, 0, nullptr, IsamNoCharConvert, nullptr, counts);
    if (!IsamStatusOk || nrOfKeys <= 0) return;
    bool dumped = false;
    IsamRebuildIndex(name, nrOfKeys, keys, varRecs, build, true, dumped, IsamNoCharConvert, nullptr, counts);
}
} // namespace

void IsamRebuildFixed(const std::string& name, std::int32_t recLen, int nrOfKeys, const std::vector<IsamKeyDef>& keys,
                      const IsamBuildKey& build, IsamRebuildCounts* counts) {
    rebuild(name, recLen, nrOfKeys, keys, build, false, counts);
}

void IsamRebuildVar(const std::string& name, std::int32_t recLen, int nrOfKeys, const std::vector<IsamKeyDef>& keys,
                    const IsamBuildKey& build, IsamRebuildCounts* counts) {
    rebuild(name, recLen, nrOfKeys, keys, build, true, counts);
}
