// The shell functions of the table driver: start and stop, finding a driver by name,
// closing every file block, the error kind for messages, the default yes/no question, the
// relation switch, and the exit procedure that dumps the error stack and closes every
// file block when the program ends.
#include "isam/isamtable.h"

#include "base/exitchain.h"
#include "isam/isamengine.h"

namespace {

enum : std::int32_t { ErrNoSuchDriver = 12364 };

constexpr std::uint16_t kInitShell = 0x0026, kExitShell = 0x0060, kFindDriver = 0x0065, kCloseAll = 0x0044;

bool g_exitProcInstalled = false;

} // namespace

void IFDInstallExitProc() {
    if (g_exitProcInstalled) return;
    g_exitProcInstalled = true;
    zv::InstallExitProc(&IFDExitProc);
}

void IFDExitProc() {
    g_exitProcInstalled = false;
    IFDDebug().ErrorDump(true, true);
    IFDCloseAllDirect();
}

void IFDInitShell(std::uint8_t lockMode, std::int32_t pageBuffers, std::uint16_t fileBlocks) {
    IFDInstallExitProc();
    IFDShellFrameBegin(kInitShell);
    if (IFDMaxErrorClass == 0) IFDShellStartCore(lockMode, pageBuffers, fileBlocks);
    IFDShellFrameEnd();
}

void IFDExitShell(std::string& openFile) {
    openFile.clear();
    IFDShellFrameBegin(kExitShell);
    if (IFDMaxErrorClass == 0) IFDShellStopCore(openFile);
    IFDShellFrameEnd();
}

IFDTableDriver* IFDFindDriver(const std::string& name) {
    const std::string folded = IFDFoldName(name);
    IFDTableDriver* found = nullptr;
    IFDShellFrameBegin(kFindDriver);
    if (IFDMaxErrorClass == 0) {
        for (IFDriverPtr d = IFDDriverList; d && !found; d = d->Next_)
            if (IFDFoldName(d->DriverName) == folded) found = IFDTableDriver::From(d);
        if (!found) IFDDebug().PushError(nullptr, -1, ErrNoSuchDriver, 0, 0, 1);
    }
    IFDShellFrameEnd();
    return found;
}

void IFDCloseAllFiles() {
    IFDShellFrameBegin(kCloseAll);
    if (IFDMaxErrorClass == 0) IFDCloseAllPrim();
    IFDShellFrameEnd();
}

bool IFDIsInitialized() { return IFDShellReady; }
bool IFDFunctionActive() { return IFDInFunction || IFDFunctionDepth > 0; }
void IFDSetYesNoRequestDefault(FuncUserYesNo question) { IFDYesNoDefault = std::move(question); }
void IFDSetFollowRelations(bool on) { IFDGetRelationsOn = on; }
bool IFDGetFollowRelations() { return IFDGetRelationsOn; }

std::uint8_t IFDErrorKind() {
    if (IFDMaxErrorClass == 0) return 0;
    if (IFDMaxErrorClass != 1) return 1;
    switch (IFDDebug().GetFirstError()) {
    case 10230: return 3;
    case 12309: return 4;
    case 12289: return 5;
    case 12372: return 6;
    case 12373: return 7;
    case 12323:
    case 12328: return 8;
    case 12353: return 9;
    default: return 2;
    }
}

// ---- the shell behind the interface ----

std::unique_ptr<IFDriver> IFDShellIsam::NeuerTreiber() { return std::make_unique<IFDTableDriver>(); }

IFDriver* IFDShellIsam::IFDFindDriver(const std::string& name) { return ::IFDFindDriver(name); }

void IFDShellIsam::IFDInitShell(int lockMode, int pageBuffers, int fileBlocks) {
    // The table layer's start answers a failure with its own message and the program's
    // exit code; the frame's end here does not stop the process. The exit procedure
    // still writes the dump at the end.
    IFDInstallExitProc();
    IFDShellFrameBegin(kInitShell);
    if (IFDMaxErrorClass == 0)
        IFDShellStartCore(static_cast<std::uint8_t>(lockMode), pageBuffers, static_cast<std::uint16_t>(fileBlocks));
    const bool nested = IFDFrameDepth > 1;
    if (IFDFrameDepth > 0) --IFDFrameDepth;
    if (nested) return;
    IFDDebug().SetActiveFunction(0);
    IFDInFunction = false;
}

void IFDShellIsam::IFDExitShell(bool force, std::string& openFile) {
    const bool old = IFDCloseForced;
    IFDCloseForced = force;
    ::IFDExitShell(openFile);
    IFDCloseForced = old;
}

bool IFDShellIsam::IFDIsInitialized() { return ::IFDIsInitialized(); }

void IFDShellIsam::IFDSetYesNoRequestDefault(IFDYesNoRequest request) {
    ::IFDSetYesNoRequestDefault(std::move(request));
}

void IFDShellIsam::SetDebugStack(DebugStack* stack) { IFDSetDebugStack(stack); }

void IFDShellIsam::SetErrorFileName(const std::string& name) { IFDDebug().SetErrorFileName(name); }
