/*
 * Collects database errors on a stack of fixed size, together with the running function, the
 * utility in progress and the operating system's error, and writes them as text to the screen or
 * an error file. IFDDebug hands out the stack in use: an installed one, or else a built-in one.
 * Pushing an error raises a highest class that stays until the environment is reset. That class
 * controls the rest: above 2, ErrorDump prints the entries and ExitUtility stops the program.
 */
#include "isam/isamerrorstack.h"

#include "base/fileobject.h"
#include "isam/isam_driver.h"
#include "isam/isamdriverbase.h"
#include "isam/isamdriverlow.h"
#include "isam/isamstatus.h"
#include "platform/clock.h"

#include <cstdio>
#include <memory>

namespace {

DebugStack* g_installed = nullptr;

DebugStack& ownStack() {
    static DebugStack* s = new DebugStack; // outlives the exit chain
    return *s;
}

// Pads with blanks on the left; a number wider than the field is kept whole.
std::string rightAligned(int v, std::size_t width) {
    std::string s = std::to_string(v);
    if (s.size() < width) s.insert(0, width - s.size(), ' ');
    return s;
}

// A stack entry may hold a null driver or one no longer valid, so the pointer is checked before
// use and an empty name returned instead.
std::string fileNameOf(IFDriverPtr p) { return IFDDriverValid(p) ? p->FileName : std::string(); }

} // namespace

DebugStack& IFDDebug() { return g_installed ? *g_installed : ownStack(); }
// Only the pointer is kept, so the stack must live as long as it is installed. Null switches back
// to the built-in one.
void IFDSetDebugStack(DebugStack* stack) { g_installed = stack; }

DebugStack::DebugStack() {
    Tracer = [](FunctionType, IFDriverPtr) {};
    MakeErrorFileName();
}

void DebugStack::PushError(IFDriverPtr IFDPtr, std::int32_t ErrClass, std::int32_t Err, std::int32_t KeyNr,
                           std::int32_t RefNr, std::int32_t SubNumber) {
    // The pointer is also the number of entries. On a full stack it stays put and the last slot is
    // overwritten, so the first errors survive, and with them the likely cause, while the newest
    // one is still visible.
    if (ErrorStackPointer < kErrorStackSize) ++ErrorStackPointer;
    ErrorEntry& e = ErrorStack[ErrorStackPointer - 1];
    // A negative class asks for the class to be derived from the error number.
    e.ErrorClass = ErrClass >= 0 ? ErrClass : IsamErrorClassOf(Err);
    e.Error = Err;
    e.UsedKeyNr = static_cast<std::uint16_t>(KeyNr);
    e.UsedRefNr = RefNr;
    e.MainProc = ActiveFunction;
    e.SubProc = ActiveSubFunction;
    e.SubNr = SubNumber;
    e.UTNumber = 0;
    // The operating system's error and function are copied now, since a later operation can change
    // these globals.
    e.DOSError = static_cast<std::uint16_t>(IsamOsError);
    e.DOSFunc = IsamOsFunc;
    e.ErrorDriverPtr = IFDPtr;
    // The maximum only rises here; InitErrorEnv sets it back.
    if (e.ErrorClass > IFDMaxErrorClass) IFDMaxErrorClass = static_cast<std::uint8_t>(e.ErrorClass);
}

void DebugStack::PushUtilityError(IFDriverPtr IFDPtr, std::int32_t ErrClass, std::int32_t Err, std::int32_t KeyNr,
                                  std::int32_t RefNr, std::int32_t SubNumber) {
    PushError(IFDPtr, ErrClass, Err, KeyNr, RefNr, SubNumber);
    // PushError has just set UTNumber to 0, which remains when no utility is active.
    if (ErListPtr) ErrorStack[ErrorStackPointer - 1].UTNumber = static_cast<std::uint8_t>(ErListPtr->ulUtilityID);
}

// Also clears the engine status, but leaves the chain of active utilities alone, which InitUtility
// relies on when it calls this right after linking a new one.
void DebugStack::InitErrorEnv() {
    ErrorStack = ErrorStackDef{};
    ErrorStackPointer = 0;
    IFDMaxErrorClass = 0;
    IsamClearStatus();
}

std::uint16_t DebugStack::GetFirstError() const {
    return ErrorStackPointer > 0 ? static_cast<std::uint16_t>(ErrorStack[0].Error) : 0;
}

// Returns a position counted from 1. The comparison is strict, so the earliest of equal classes
// wins: classes 2, 4, 4 give 2. Entries of class 0 never count, and 0 means there is none above
// it.
std::uint8_t DebugStack::GetMaxErrorIndex() const {
    std::uint8_t best = 0;
    std::int32_t cls = 0;
    for (int i = 0; i < ErrorStackPointer; ++i) {
        if (ErrorStack[static_cast<std::size_t>(i)].ErrorClass > cls) {
            cls = ErrorStack[static_cast<std::size_t>(i)].ErrorClass;
            best = static_cast<std::uint8_t>(i + 1);
        }
    }
    return best;
}

std::uint16_t DebugStack::GetMaxError() const {
    const std::uint8_t i = GetMaxErrorIndex();
    return i == 0 ? 0 : static_cast<std::uint16_t>(ErrorStack[i - 1u].Error);
}

void DebugStack::GetErrorEntry(std::uint8_t StackNum, ErrorEntry& EE) const {
    // A number outside 1 to the entry count yields an empty entry instead of an error.
    EE = ErrorEntry{};
    if (StackNum >= 1 && StackNum <= ErrorStackPointer) EE = ErrorStack[StackNum - 1u];
}

std::string DebugStack::GetDriverName(IFDriverPtr IFDPtr) const {
    return IFDDriverValid(IFDPtr) ? IFDPtr->DriverName : std::string();
}

bool DebugStack::UtilityIsActive() const { return IFDDebug().ErListPtr != nullptr; }

// Links the caller's UTList as the new head of the chain. No copy is made, so it must stay alive
// until the matching ExitUtility. Starting a nested utility also discards the errors collected so
// far.
void DebugStack::InitUtility(IFDriverPtr IFDPtr, UtErList& UTList, std::uint16_t UID, std::uint16_t UTProc) {
    UTList.ulPrev = ErListPtr;
    UTList.ulUtilityID = UID;
    UTList.ulUtilitySubID = UTProc;
    UTList.ulDriverPtr = IFDPtr;
    ErListPtr = &UTList;
    InitErrorEnv();
    CallTrace(FunctionType::InitU, IFDPtr);
}

void DebugStack::ExitUtility() {
    // The trace runs before the utility is unlinked, so the tracer still finds it at the head of
    // the chain.
    CallTrace(FunctionType::ExitU, ErListPtr ? ErListPtr->ulDriverPtr : nullptr);
    if (IFDMaxErrorClass > 2) IFDStopProgram();
    if (ErListPtr) ErListPtr = ErListPtr->ulPrev;
}

void DebugStack::CallTrace(FunctionType FType, IFDriverPtr IFDPtr) {
    // Reached when the tracer itself triggers a trace. That inner call is not traced; it is
    // recorded as error 28760 and switches IFDTraceOn off.
    if (inTrace_) {
        PushError(IFDPtr, -1, 28760, 0, 0, 1);
        inTrace_ = false;
        IFDTraceOn = false;
        return;
    }
    inTrace_ = true;
    if (Tracer) Tracer(FType, IFDPtr);
    inTrace_ = false;
}

std::vector<std::string> DebugStack::DumpLines() const {
    std::vector<std::string> out;
    bool otherDriver = false;
    // The initial file block is named only if at least one error came from a different driver;
    // otherwise the entries' own lines say enough.
    for (int i = 0; i < ErrorStackPointer; ++i)
        if (ErrorStack[static_cast<std::size_t>(i)].ErrorDriverPtr != InitialDriver) otherDriver = true;
    if (otherDriver && IFDDriverValid(InitialDriver))
        out.push_back("     InitialFileblock  " + fileNameOf(InitialDriver));
    // Runs from the innermost utility outwards. Nested ones are put in brackets, and the
    // outermost, which has no predecessor, stands without.
    for (const UtErList* u = ErListPtr; u; u = u->ulPrev) {
        const std::string id = rightAligned(u->ulUtilityID, 3);
        out.push_back(u->ulPrev ? "     [Utility" + id + "]" : "     Utility" + id);
    }
    for (int i = 0; i < ErrorStackPointer; ++i) {
        const ErrorEntry& e = ErrorStack[static_cast<std::size_t>(i)];
        if (IFDDriverValid(e.ErrorDriverPtr)) out.push_back("     Fileblock  " + fileNameOf(e.ErrorDriverPtr));
        // Only the low 12 bits of MainProc are shown, so 4101 appears as 5.
        out.push_back("     - Err: " + std::to_string(IsamErrorInClass(e.Error)) + " (" +
                      std::to_string(e.ErrorClass) + ")" + "  MP: " + std::to_string(e.UTNumber) + "/" +
                      std::to_string(e.MainProc & 4095) + "  [SP: " + std::to_string(e.SubProc) +
                      "  SN: " + std::to_string(e.SubNr) + "]" + "  KN: " + std::to_string(e.UsedKeyNr) +
                      "  RN: " + std::to_string(e.UsedRefNr));
        char hex[8];
        // Four hex digits are split in two halves: 0x3D02 prints as DF $3D and DS $02.
        std::snprintf(hex, sizeof hex, "%04X", static_cast<unsigned>(e.DOSFunc));
        out.push_back(std::string("     - DF: $") + std::string(hex, 2) + "  DS: $" + std::string(hex + 2, 2) +
                      "  DE: " + std::to_string(e.DOSError));
    }
    out.push_back(ErListPtr ? "     - [AA: $]" : "     - AA: $");
    return out;
}

namespace {

// Opens the error file for appending (creating it when missing) and writes the empty
// line and the header with the clock's date and time.
std::unique_ptr<TFileSS> openErrorFile(const std::string& name) {
    // Returns null if the file cannot be opened or the header cannot be written, so callers need
    // just one test. Fields are padded with blanks, not zeros: five past nine reads " 9: 5".
    auto f = std::make_unique<TFileSS>(name, eFileText, false, false);
    if (!f->open_append()) return nullptr;
    const zv::LocalDateTime t = zv::clock().now();
    const std::string header = "*->  " + rightAligned(t.year, 4) + ":" + rightAligned(t.month, 2) + ":" +
                               rightAligned(t.day, 2) + "  " + rightAligned(t.hour, 2) + ":" +
                               rightAligned(t.minute, 2);
    if (!f->SetLn("") || !f->SetLn(header)) {
        f->close();
        return nullptr;
    }
    return f;
}

} // namespace

void DebugStack::ErrorDump(bool ScreenOut, bool FileOut) {
    if (IFDMaxErrorClass > 2) {
        const std::vector<std::string> lines = DumpLines();
        if (ScreenOut) {
            std::fputs("\n", stdout);
            for (const std::string& l : lines) {
                std::fputs(l.c_str(), stdout);
                std::fputs("\n", stdout);
            }
            std::fflush(stdout);
        }
        if (FileOut) {
            if (auto f = openErrorFile(ErrorFileName)) {
                // The first line that cannot be written ends the output, but the file is still
                // closed.
                for (const std::string& l : lines)
                    if (!f->SetLn(l)) break;
                f->close();
            }
        }
    }
    // This note does not depend on the error class, and it opens the file anew, so it gets a
    // header of its own even right after a dump.
    if (FileOut && PosErrorDelKey) {
        if (auto f = openErrorFile(ErrorFileName)) {
            f->SetLn("PosErrorDeleteKey");
            f->close();
        }
    }
}

// The text is put together for what(): class 4, Err "10010" and name "CUST" give "Datenbankfehler
// 4(10010) CUST". Class and name are also kept as members, so handlers need not parse it.
EDBError::EDBError(std::int32_t errorClass, const std::string& Err, const std::string& dbName)
    : std::runtime_error("Datenbankfehler " + std::to_string(errorClass) + "(" + Err + ") " + dbName),
      ErrorClass(errorClass), DBName(dbName) {}
