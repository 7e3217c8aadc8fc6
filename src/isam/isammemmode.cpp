// Memory mode of a driver: the engine works on memory copies of the index and data file
// (reads may come from a read-only mapping of each file), and the driver takes no network
// locks meanwhile. The pool leaves a file block in memory mode open (see closable()).
#include "isam/isamdriverlow.h"

#include "isam/isamfile.h"
#include "platform/isamfile_posix.h"

#include <new>

namespace {

namespace os = zv::isamos;

// Loads the whole file into its memory copy and maps it for reading when possible. A
// failed mapping leaves the file without a view; the memory copy stays.
void toMemory(IsamFile& f) {
    if (f.Handle_ < 0) return;
    if (!f.mem) {
        f.mem.reset(new (std::nothrow) IsamMemStream);
        if (!f.mem) return;
    }
    std::int64_t size = 0;
    if (!os::fileSize(f.Handle_, size)) size = 0;
    try {
        f.mem->data.assign(static_cast<std::size_t>(size), 0);
    } catch (const std::bad_alloc&) {
        f.mem.reset();
        return;
    }
    std::int32_t count = 0;
    if (size > 0 && (!os::readAt(f.Handle_, 0, f.mem->data.data(), static_cast<std::int32_t>(size), count, false) ||
                     count != size))
        f.mem->data.resize(static_cast<std::size_t>(count));
    f.mem->pos = 0;
    if (!f.MapPointer) {
        f.MapFSize = static_cast<std::int32_t>(size);
        const std::uint8_t* view = nullptr;
        std::int64_t mapped = 0;
        if (size > 0 && os::mapReadOnly(f.Handle_, view, mapped)) {
            f.MapPointer = view;
            f.MapHandle = true;
        } else {
            f.MapPointer = nullptr;
            f.MapHandle = false;
        }
        f.MapPosition = 0;
    }
}

void toFile(IsamFile& f) {
    f.mem.reset();
    if (f.MapPointer) os::unmap(f.MapPointer, f.MapFSize);
    f.MapPointer = nullptr;
    f.MapHandle = false;
    f.MapPosition = 0;
}

} // namespace

bool IFDriverLow::WechselZuMem() {
    const bool old = Net;
    if (MitMem) return old;
    MitMem = true;
    Net = false;
    if (FileBlockPtr) {
        toMemory(FileBlockPtr->IndF);
        toMemory(FileBlockPtr->DatF);
    }
    return old;
}

void IFDriverLow::WechselZuFile(bool altnet, bool mitspeichern) {
    if (!MitMem) return;
    if (mitspeichern && FileBlockPtr) biFlushBuffer();
    MitMem = false;
    Net = altnet;
    if (FileBlockPtr) {
        toFile(FileBlockPtr->IndF);
        toFile(FileBlockPtr->DatF);
    }
}
