// The error stack of the table driver: every operation empties it when it begins and
// records its failures on it (class, number, key, record, function and sub-function, the
// place of the failure, the last failed operating-system call, the driver concerned), at
// most four entries. The highest class pushed is IFDMaxErrorClass. A fatal class ends a
// driver operation with EDBError; the dump writes the stack to the error file.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

class IFDriverLow;
// A driver's identity: the driver object itself.
using IFDriverPtr = IFDriverLow*;

struct ErrorEntry {
    std::int32_t ErrorClass = 0;
    std::int32_t Error = 0;
    std::uint16_t UsedKeyNr = 0;
    std::int32_t UsedRefNr = 0;
    std::uint16_t MainProc = 0;
    std::uint16_t SubProc = 0;
    std::int32_t SubNr = 0;
    std::uint8_t UTNumber = 0;
    std::uint16_t DOSError = 0;
    std::uint16_t DOSFunc = 0;
    IFDriverPtr ErrorDriverPtr = nullptr;
};

inline constexpr int kErrorStackSize = 4;
using ErrorStackDef = std::array<ErrorEntry, kErrorStackSize>;

enum class FunctionType { InitF, ExitF, InitSubF, ExitSubF, InitU, ExitU };

// A registered utility (the caller owns it; the stack only links it).
struct UtErList {
    std::uint16_t ulUtilityID = 0;
    std::uint16_t ulUtilitySubID = 0;
    void* ulretAddr = nullptr;
    IFDriverPtr ulDriverPtr = nullptr;
    UtErList* ulPrev = nullptr;
};

using TraceProc = std::function<void(FunctionType, IFDriverPtr)>;

// Whether the driver is registered and valid (a destroyed driver never is).
bool IFDDriverValid(IFDriverPtr p);

class DebugStack {
public:
    DebugStack();
    virtual ~DebugStack() = default;

    std::uint16_t ReturnAdressOfs = 0;
    std::uint16_t ReturnAdressSeg = 0;
    std::uint8_t ErrorStackPointer = 0;
    // Entries 1..4 at indexes 0..3.
    ErrorStackDef ErrorStack{};
    bool PosErrorDelKey = false;
    IFDriverPtr InitialDriver = nullptr;
    std::string ErrorFileName;
    std::uint16_t ActiveFunction = 0;
    std::uint16_t ActiveSubFunction = 0;
    UtErList* ErListPtr = nullptr;
    TraceProc Tracer;

    void PushError(IFDriverPtr IFDPtr, std::int32_t ErrClass, std::int32_t Err, std::int32_t KeyNr,
                   std::int32_t RefNr, std::int32_t SubNumber);
    void PushUtilityError(IFDriverPtr IFDPtr, std::int32_t ErrClass, std::int32_t Err, std::int32_t KeyNr,
                          std::int32_t RefNr, std::int32_t SubNumber);
    void InitErrorEnv();
    void SetActiveFunction(std::uint16_t ActFunc) { ActiveFunction = ActFunc; }
    std::uint16_t SetSubFunction(std::uint16_t SF) {
        const std::uint16_t old = ActiveSubFunction;
        ActiveSubFunction = SF;
        return old;
    }
    void ResetSubFunction(std::uint16_t SF) { ActiveSubFunction = SF; }
    void SetInitialDriver(IFDriverPtr IFDPtr) {
        if (!InitialDriver) InitialDriver = IFDPtr;
    }
    void ResetInitialDriver() { InitialDriver = nullptr; }
    std::uint16_t GetFirstError() const;
    std::uint8_t GetMaxErrorIndex() const;
    std::uint16_t GetMaxError() const;
    std::uint8_t NrOfErrorsPending() const { return ErrorStackPointer; }
    void GetErrorEntry(std::uint8_t StackNum, ErrorEntry& EE) const;
    std::uint16_t GetActiveFunction() const { return ActiveFunction; }
    std::uint16_t GetActiveSubFunction() const { return ActiveSubFunction; }
    std::string GetInitialDriverName() const { return GetDriverName(InitialDriver); }
    std::string GetDriverName(IFDriverPtr IFDPtr) const;
    void SetErrorFileName(const std::string& ErrFName) { ErrorFileName = ErrFName; }
    std::string GetErrorFileName() const { return ErrorFileName; }
    void MakeErrorFileName() { ErrorFileName = "IFDErr.Dmp"; }
    bool UtilityIsActive() const;
    void InitUtility(IFDriverPtr IFDPtr, UtErList& UTList, std::uint16_t UID, std::uint16_t UTProc);
    // Ends the utility's frame (a fatal class stops the program) and unlinks it.
    void ExitUtility();

    virtual void CallTrace(FunctionType FType, IFDriverPtr IFDPtr);
    virtual void ErrorDump(bool ScreenOut, bool FileOut);

    // The lines of the stack as the dump writes them (without the header).
    std::vector<std::string> DumpLines() const;

private:
    bool inTrace_ = false;
};

// The shell's trace switch (never switched on by the program).
inline bool IFDTraceOn = false;

// The current error stack: the one the program installed, else the layer's own.
DebugStack& IFDDebug();

// Sets a sub-function of the process-wide debug stack for the lifetime of the object and
// puts the previous one back.
class SubFunction {
public:
    explicit SubFunction(std::uint16_t sf) : old_(IFDDebug().SetSubFunction(sf)) {}
    ~SubFunction() { IFDDebug().ResetSubFunction(old_); }
    SubFunction(const SubFunction&) = delete;
    SubFunction& operator=(const SubFunction&) = delete;

private:
    std::uint16_t old_;
};
// Installs an error stack (not owned); nullptr goes back to the layer's own.
void IFDSetDebugStack(DebugStack* stack);

// The exception that ends a driver operation with a fatal class.
class EDBError : public std::runtime_error {
public:
    EDBError(std::int32_t errorClass, const std::string& Err, const std::string& dbName);
    std::int32_t ErrorClass;
    std::string DBName;
};
