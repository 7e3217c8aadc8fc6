// The engine's status: every engine operation reports success or its error number here
// (the engine never throws), together with the first and the latest failing
// operating-system call since the status was last cleared.
#pragma once

#include <cstdint>
#include <new>

// DOS-style function codes of the operating-system calls (high byte the function).
enum : std::uint16_t {
    IsamFuncClose = 0x3E00,
    IsamFuncRead = 0x3F00,
    IsamFuncWrite = 0x4000,
    IsamFuncDelete = 0x4100,
    IsamFuncSeek = 0x4200,
    IsamFuncGetPos = 0x4201,
    IsamFuncSize = 0x4202,
    IsamFuncExists = 0x4300,
    IsamFuncRename = 0x5600,
    IsamFuncLock = 0x5C00,
    IsamFuncUnlock = 0x5C01,
    IsamFuncFlush = 0x6800,
    IsamFuncOpen = 0x6C00,
};

inline bool IsamStatusOk = true;
inline std::int32_t IsamStatusCode = 0;
inline std::uint16_t IsamOsFunc = 0;
inline std::int32_t IsamOsError = 0;
inline std::uint16_t IsamLastOsFunc = 0;
inline std::int32_t IsamLastOsError = 0;

struct IsamSavedStatus {
    bool ok = true;
    std::int32_t code = 0;
    std::uint16_t osError = 0;
    std::uint16_t osFunc = 0;
};

// Records a failed operating-system call as the latest one; answers false.
bool IsamSetOsError(std::uint16_t func);
// Keeps the latest failed call as the first one unless one is recorded already.
void IsamKeepFirstOsError();
void IsamClearStatus();
IsamSavedStatus IsamSaveStatus();
void IsamRestoreStatus(const IsamSavedStatus& s);

// Sets the status to failed with the given number; answers false.
inline bool IsamFail(std::int32_t code) {
    IsamStatusOk = false;
    IsamStatusCode = code;
    return false;
}

// A memory request that answers nullptr instead of throwing.
template <class T, class... A>
T* IsamNew(A&&... a) {
    return new (std::nothrow) T(static_cast<A&&>(a)...);
}
