/*
 * Keeps the engine's global status: a failing system call is noted as the latest, can be promoted
 * to the first, and the status can be cleared, saved and put back.
 */
#include "isam/isamstatus.h"

#include "platform/isamfile_posix.h"

bool IsamSetOsError(std::uint16_t func) {
    IsamLastOsFunc = func;
    IsamLastOsError = zv::isamos::lastError();
    return false;
}

void IsamKeepFirstOsError() {
    // Zero stands for "no first error yet".
    if (IsamOsError != 0) return;
    IsamOsFunc = IsamLastOsFunc;
    IsamOsError = IsamLastOsError;
}

void IsamClearStatus() {
    IsamStatusOk = true;
    IsamStatusCode = 0;
    IsamOsError = 0;
    IsamOsFunc = 0;
}

IsamSavedStatus IsamSaveStatus() {
    return IsamSavedStatus{IsamStatusOk, IsamStatusCode, static_cast<std::uint16_t>(IsamOsError), IsamOsFunc};
}

void IsamRestoreStatus(const IsamSavedStatus& s) {
    IsamStatusOk = s.ok;
    IsamStatusCode = s.code;
    IsamOsError = s.osError;
    IsamOsFunc = s.osFunc;
}
