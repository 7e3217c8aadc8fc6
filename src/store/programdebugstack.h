// The program's own error stack of the ISAM engine: at a fatal end of the program it
// appends the stack to the error file in the data folder, tells the user in German or
// English that the program is cancelled (with hints for the numbers that have them),
// deletes the index file concerned after a short read, and closes every file block.
// Created by the table layer's start and handed to the engine's shell.
#pragma once

#include "isam/isamerrorstack.h"

#include <functional>
#include <string>
#include <vector>

class SpecialDebugStack : public DebugStack {
public:
    using TSpecialExitProc = std::function<void()>;

    SpecialDebugStack() = default;

    TSpecialExitProc UserSpecialExitProc;
    std::int32_t StationNummer = 0;

    void SetUserSpecialExitProc(TSpecialExitProc ESP) { UserSpecialExitProc = std::move(ESP); }
    void ErrorDump(bool ScreenOut, bool FileOut) override;

    // The six lines of the fatal message for printable number n in the current language.
    static std::vector<std::string> MessageLines(std::int32_t n);
    // The folder of the error file (the settings' data folder; empty: the current folder).
    static std::string DataFolder();

private:
    void writeFile();
};
