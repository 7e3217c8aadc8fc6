// The save-mode journal: before a page or header changes within an operation, its old
// contents are appended to the dialogue file; a completed operation cuts the journal back
// to its first byte, a failed or interrupted one plays it back.
#pragma once

#include "isam/isamfileblock.h"
#include "isam/isampages.h"

#include <cstdint>

inline constexpr std::uint16_t IsamJournalHeaderCode = 1000;
inline constexpr std::uint16_t IsamJournalEndCode = 2000;
inline constexpr std::int32_t IsamNoLink = -2;

bool IsamJournalPage(IsamFileBlock& fb, IsamPageBuffer& p);
bool IsamJournalHeader(IsamFileBlock& fb, int file, const std::uint8_t* headerImage, std::int32_t link);
bool IsamFlushJournal(IsamFileBlock& fb, bool keepAtEnd);
bool IsamResetJournal(IsamFileBlock& fb);
bool IsamCreateJournal(IsamFile& f);
bool IsamReplayJournal(IsamFileBlock& fb);
// Ends a save-mode operation: success cuts the journal back; a failure plays it back and,
// when that succeeds, reports `undoneCode`.
void IsamCloseSaveOperation(IsamFileBlock& fb, std::int32_t undoneCode);
