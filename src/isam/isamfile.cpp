/*
 * Works in two layers on one IsamFile: the IsamOs functions carry out a request and leave the
 * operating-system error behind, and the IsamFile functions call them and turn a failure into an
 * engine number through failFromOs. Reading, seeking and sizing pick the mode from the object's
 * pointers: mem with MapPointer is mapped, mem alone is stream, neither is file mode. In file mode
 * the position lives in the object, so transfers pass it explicitly and advance it by the count
 * moved. IsamFileInit comes first, then open or create, the transfers, and close.
 */
#include "isam/isamfile.h"

#include "isam/isamlocks.h"
#include "isam/isamstatus.h"
#include "platform/isamfile_posix.h"

#include <algorithm>
#include <cstring>

namespace os = zv::isamos;

namespace {

// The operation a failure belongs to, because one operating-system error leads to different engine
// numbers: file not found gives 9903 when opening or erasing but stays 10140 when creating.
enum class OpKind { Open, Create, EraseRename, Transfer };

// Turns the latest failed operating-system call into the engine's error number.
bool failFromOs(OpKind kind) {
    // Stands for every pair of error and operation not singled out below, such as a path not found
    // during a transfer.
    std::int32_t code = 10140;
    switch (IsamLastOsError) {
    case os::kFileNotFound:
        if (kind == OpKind::Open || kind == OpKind::EraseRename) code = 9903;
        break;
    case os::kPathNotFound:
        if (kind != OpKind::Transfer) code = 9900;
        break;
    case os::kTooManyOpenFiles:
        if (kind == OpKind::Open || kind == OpKind::Create) code = 9901;
        break;
    case os::kInvalidHandle:
        if (kind == OpKind::Transfer) code = 9904;
        break;
    case os::kInvalidAccess:
        if (kind == OpKind::Open) code = 9908;
        break;
    default: break;
    }
    IsamFail(code);
    IsamKeepFirstOsError();
    return false;
}

// Turns a request down without asking the operating system, filling in function and error as if a
// call had failed, so that failFromOs can treat both cases alike.
bool refuse(std::uint16_t func, int osError) {
    IsamLastOsFunc = func;
    IsamLastOsError = osError;
    return false;
}

// The last addressable byte is kIsamMaxOffset itself, so a transfer may end one past it: at
// position 0x7FFFFFFF a length of 1 passes and 2 is refused. The sum is 64-bit and cannot wrap.
bool inRange(std::int64_t position, std::int64_t len) {
    return position >= 0 && position <= kIsamMaxOffset && position + len <= kIsamMaxOffset + 1;
}

} // namespace

// The old buffer is released before the new request, so p is empty after every failure, a size of
// zero or less included.
bool IsamGetMem(std::unique_ptr<std::uint8_t[]>& p, std::int64_t size) {
    p.reset();
    if (size <= 0) return false;
    p.reset(new (std::nothrow) std::uint8_t[static_cast<std::size_t>(size)]);
    return p != nullptr;
}

// ---- primitives ----

bool IsamOsOpen(const std::string& name, bool readWrite, bool shared, bool create, bool withMem, IsamFile& f) {
    const int fd = os::openFile(name, readWrite, shared, create);
    if (fd < 0) return IsamSetOsError(IsamFuncOpen);
    f.Handle_ = fd;
    f.pos = 0;
    if (withMem) {
        // A memory copy that cannot be made leaves no handle open behind it.
        auto fail = [&](int osError) {
            // Zero means an operating-system call has just failed and its own error is wanted; it
            // is recorded before closeFile makes another call.
            if (osError == 0)
                IsamSetOsError(IsamFuncOpen);
            else
                refuse(IsamFuncOpen, osError);
            os::closeFile(fd);
            f.Handle_ = -1;
            return false;
        };
        // A stream object left from an earlier use is kept; its data is resized and its position
        // reset below.
        if (!f.mem) {
            f.mem.reset(new (std::nothrow) IsamMemStream);
            if (!f.mem) return fail(os::kNotEnoughMemory);
        }
        std::int64_t size = 0;
        if (!os::fileSize(fd, size)) return fail(0);
        try {
            f.mem->data.resize(static_cast<std::size_t>(size));
        } catch (const std::bad_alloc&) {
            return fail(os::kNotEnoughMemory);
        }
        std::int32_t count = 0;
        // The last argument is false here, whereas IsamOsRead passes mandatoryLocks: the copy is
        // taken without regard to that flag.
        if (size > 0 && !os::readAt(fd, 0, f.mem->data.data(), static_cast<std::int32_t>(size), count, false))
            return fail(0);
        // A read can succeed with fewer bytes than asked for; a partial copy must not pass for the
        // whole file.
        if (count != size) return fail(os::kReadFault);
        f.mem->pos = 0;
    }
    return true;
}

// The memory copy is dropped, not written back, so its changes must have been stored beforehand.
// Copy and mapping are gone even when closing the handle fails.
bool IsamOsClose(IsamFile& f) {
    f.mem.reset();
    if (f.MapPointer) os::unmap(f.MapPointer, f.MapFSize);
    f.MapPointer = nullptr;
    f.MapHandle = false;
    if (!os::closeFile(f.Handle_)) return IsamSetOsError(IsamFuncClose);
    return true;
}

bool IsamOsRead(IsamFile& f, void* buf, std::int32_t len, std::int32_t& count) {
    count = 0;
    if (f.mem && f.MapPointer) {
        // A read across the end is shortened, not failed: with 100 bytes, position 90 and length
        // 20, count becomes 10. A position beyond the end would give a negative number, which the
        // outer max turns into 0.
        const std::int32_t n = std::max(0, std::min(len, f.MapFSize - f.MapPosition));
        if (n > 0) std::memcpy(buf, f.MapPointer + f.MapPosition, static_cast<std::size_t>(n));
        f.MapPosition += n;
        count = n;
        return true;
    }
    if (f.mem) {
        const auto size = static_cast<std::int64_t>(f.mem->data.size());
        const std::int64_t n = std::max<std::int64_t>(0, std::min<std::int64_t>(len, size - f.mem->pos));
        if (n > 0) std::memcpy(buf, f.mem->data.data() + f.mem->pos, static_cast<std::size_t>(n));
        f.mem->pos += n;
        count = static_cast<std::int32_t>(n);
        return true;
    }
    if (!inRange(f.pos, len)) return refuse(IsamFuncRead, os::kNegativeSeek);
    if (!os::readAt(f.Handle_, f.pos, buf, len, count, f.mandatoryLocks)) return IsamSetOsError(IsamFuncRead);
    f.pos += count;
    return true;
}

bool IsamOsWrite(IsamFile& f, const void* buf, std::int32_t len, std::int32_t& count) {
    count = 0;
    if (f.mem) {
        // A reference, so advancing p below moves the stream's own position; the early returns
        // leave it where it was.
        std::int64_t& p = f.mem->pos;
        if (!inRange(p, len)) return refuse(IsamFuncWrite, os::kNegativeSeek);
        try {
            // Writing beyond the end grows the copy, and resize fills the gap before p with zeros.
            // Data behind the written range stays.
            if (static_cast<std::size_t>(p + len) > f.mem->data.size())
                f.mem->data.resize(static_cast<std::size_t>(p + len));
        } catch (const std::bad_alloc&) {
            return refuse(IsamFuncWrite, os::kNotEnoughMemory);
        }
        if (len > 0) std::memcpy(f.mem->data.data() + p, buf, static_cast<std::size_t>(len));
        p += len;
        count = len;
        return true;
    }
    if (!inRange(f.pos, len)) return refuse(IsamFuncWrite, os::kNegativeSeek);
    if (!os::writeAt(f.Handle_, f.pos, buf, len, count, f.mandatoryLocks)) return IsamSetOsError(IsamFuncWrite);
    f.pos += count;
    return true;
}

// Seeking only stores the position, and one beyond the end of the file is accepted.
bool IsamOsSeek(IsamFile& f, std::int64_t position) {
    if (position < 0 || position > kIsamMaxOffset) return refuse(IsamFuncSeek, os::kNegativeSeek);
    if (f.mem && f.MapPointer)
        f.MapPosition = static_cast<std::int32_t>(position);
    else if (f.mem)
        f.mem->pos = position;
    else {
        // No system call is made here that would reveal a closed file, so the handle is checked by
        // hand.
        if (f.Handle_ < 0) return refuse(IsamFuncSeek, os::kInvalidHandle);
        f.pos = position;
    }
    return true;
}

bool IsamOsGetPos(IsamFile& f, std::int64_t& position) {
    if (f.mem && f.MapPointer)
        position = f.MapPosition;
    else if (f.mem)
        position = f.mem->pos;
    else {
        if (f.Handle_ < 0) return refuse(IsamFuncGetPos, os::kInvalidHandle);
        position = f.pos;
    }
    return true;
}

bool IsamOsSize(IsamFile& f, std::int64_t& size) {
    if (f.mem && f.MapPointer)
        size = f.MapFSize;
    else if (f.mem)
        size = static_cast<std::int64_t>(f.mem->data.size());
    else if (!os::fileSize(f.Handle_, size))
        return IsamSetOsError(IsamFuncSize);
    return true;
}

// Cuts or extends to the given length and leaves the position at the new end; a stream that grows
// is filled with zeros.
bool IsamOsSetEnd(IsamFile& f, std::int64_t position) {
    if (position < 0 || position > kIsamMaxOffset) return refuse(IsamFuncWrite, os::kNegativeSeek);
    if (f.mem) {
        try {
            f.mem->data.resize(static_cast<std::size_t>(position));
        } catch (const std::bad_alloc&) {
            return refuse(IsamFuncWrite, os::kNotEnoughMemory);
        }
        f.mem->pos = position;
        return true;
    }
    f.pos = position;
    if (!os::setEnd(f.Handle_, position)) return IsamSetOsError(IsamFuncWrite);
    return true;
}

bool IsamOsFlush(IsamFile& f) {
    // A memory copy has nothing pending in the operating system, so this succeeds without touching
    // the file.
    if (f.mem) return true;
    if (!os::flush(f.Handle_)) return IsamSetOsError(IsamFuncFlush);
    return true;
}

bool IsamOsDelete(const std::string& name) {
    if (!os::eraseFile(name)) return IsamSetOsError(IsamFuncDelete);
    return true;
}

bool IsamOsRename(const std::string& from, const std::string& to) {
    if (!os::renameFile(from, to)) return IsamSetOsError(IsamFuncRename);
    return true;
}

bool IsamOsLockRegion(int handle, std::int64_t start, std::int64_t len) {
    if (!os::lockRegion(handle, start, len)) return IsamSetOsError(IsamFuncLock);
    return true;
}

bool IsamOsUnlockRegion(int handle, std::int64_t start, std::int64_t len) {
    if (!os::unlockRegion(handle, start, len)) return IsamSetOsError(IsamFuncUnlock);
    return true;
}

// ---- file operations ----

void IsamFileInit(IsamFile& f, const std::string& name) {
    // Forgets the handle without closing it, so an open file has to be closed before it is
    // initialised again.
    f.Handle_ = -1;
    f._Name = name;
    f.mem.reset();
    f.MapPointer = nullptr;
    f.MapHandle = false;
    f.mitmem_ = false;
    f.pos = 0;
    f.mandatoryLocks = false;
}

bool IsamFileOpen(IsamFile& f, bool shared, bool readOnly, bool withMem) {
    // Remembered so that IsamFileFlush can reopen the file in the same mode.
    f.mitmem_ = withMem;
    if (!f.mem) {
        f.MapPointer = nullptr;
        f.MapHandle = false;
    }
    // A read-only open is always a shared one, whatever the caller passed.
    if (!IsamOsOpen(f._Name, !readOnly, shared || readOnly, false, withMem, f)) return failFromOs(OpKind::Open);
    return true;
}

bool IsamFileCreate(IsamFile& f, bool withMem) {
    f.mitmem_ = withMem;
    if (!IsamOsOpen(f._Name, true, false, true, withMem, f)) return failFromOs(OpKind::Create);
    return true;
}

bool IsamFileClose(IsamFile& f) {
    // Needs the handle while it is still valid, hence before the close.
    IsamUnlockAll(f.Handle_);
    if (!IsamOsClose(f)) return failFromOs(OpKind::Transfer);
    f.Handle_ = -1;
    f.mem.reset();
    return true;
}

bool IsamFileErase(const IsamFile& f) {
    if (!IsamOsDelete(f._Name)) return failFromOs(OpKind::EraseRename);
    return true;
}

bool IsamFileRename(const IsamFile& f, const std::string& newName) {
    if (!IsamOsRename(f._Name, newName)) return failFromOs(OpKind::EraseRename);
    return true;
}

// On success flushed tells how it was done: true for a plain flush, false when the file was closed
// and opened again instead. After a reopening the position is 0, so a caller that relies on it
// must seek again, as IsamFlushJournal does.
bool IsamFileFlush(IsamFile& f, bool& flushed, bool noReopen) {
    flushed = true;
    if (IsamOsFlush(f)) return true;
    if (IsamLastOsError == os::kTooManyOpenFiles) {
        flushed = false;
        // The caller forbids giving up the handle, so the flush fails with 10150 and the file
        // stays open.
        if (noReopen) {
            IsamFail(10150);
            IsamKeepFirstOsError();
            return false;
        }
        if (!IsamFileClose(f)) return false;
        return IsamFileOpen(f, false, false, f.mitmem_);
    }
    return failFromOs(OpKind::Transfer);
}

// Answers -1 on failure, which no valid position can be; callers test for a negative value.
std::int64_t IsamFilePos(IsamFile& f) {
    std::int64_t p = 0;
    if (!IsamOsGetPos(f, p)) {
        failFromOs(OpKind::Transfer);
        return -1;
    }
    return p;
}

bool IsamFileSeek(IsamFile& f, std::int64_t position) {
    if (!IsamOsSeek(f, position)) return failFromOs(OpKind::Transfer);
    return true;
}

bool IsamFileSize(IsamFile& f, std::int64_t& size) {
    if (!IsamOsSize(f, size)) return failFromOs(OpKind::Transfer);
    return true;
}

// Reaching the end of the file counts as success here; the caller has to compare count with len.
bool IsamFileReadAvail(IsamFile& f, void* buf, std::int32_t len, std::int32_t& count) {
    if (!IsamOsRead(f, buf, len, count)) return failFromOs(OpKind::Transfer);
    return true;
}

bool IsamFileReadExact(IsamFile& f, void* buf, std::int32_t len) {
    std::int32_t count = 0;
    if (!IsamFileReadAvail(f, buf, len, count)) return false;
    // A short read is its own error, 10070, with no operating-system failure behind it. The
    // journal reader relies on this number to recognise the end of its file.
    if (count != len) return IsamFail(10070);
    return true;
}

bool IsamFileReadAt(IsamFile& f, std::int64_t position, std::int32_t len, void* buf) {
    return IsamFileSeek(f, position) && IsamFileReadExact(f, buf, len);
}

bool IsamFileReadHere(IsamFile& f, void* buf, std::int32_t len) {
    const std::int64_t p = IsamFilePos(f);
    return p >= 0 && IsamFileReadAt(f, p, len, buf);
}

// Takes the current position as the new end of the file.
bool IsamFileTruncate(IsamFile& f) {
    const std::int64_t p = IsamFilePos(f);
    if (p < 0) return false;
    if (!IsamOsSetEnd(f, p)) return failFromOs(OpKind::Transfer);
    return true;
}

bool IsamFileWriteAt(IsamFile& f, std::int64_t position, std::int32_t len, const void* buf) {
    if (!IsamFileSeek(f, position)) return false;
    // A length of zero sets the end of the file at position instead of writing nothing; buf is not
    // used then and may be null. IsamResetJournal cuts the journal this way, and IsamFileWriteHere
    // inherits the rule.
    if (len == 0) return IsamFileTruncate(f);
    std::int32_t count = 0;
    if (!IsamOsWrite(f, buf, len, count)) return failFromOs(OpKind::Transfer);
    // The system can accept fewer bytes without reporting an error; that is 10075 here, and the
    // part written stays in the file.
    if (count != len) return IsamFail(10075);
    return true;
}

bool IsamFileWriteHere(IsamFile& f, const void* buf, std::int32_t len) {
    const std::int64_t p = IsamFilePos(f);
    return p >= 0 && IsamFileWriteAt(f, p, len, buf);
}

bool IsamFileExists(const std::string& name) {
    if (os::fileExists(name)) return true;
    // A missing file is an answer, not an engine failure: the operating-system error is recorded
    // but IsamFail is not called.
    IsamSetOsError(IsamFuncExists);
    IsamKeepFirstOsError();
    return false;
}
