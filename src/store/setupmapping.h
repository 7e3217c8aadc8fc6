// Between the shared settings records and the settings in memory. Loading reads the
// main and the extra record into the groups of ToSetups and pushes a number of settings
// into other services (time offsets, window locking and font scaling, call suffixes,
// mode names, list colours) and derives the names of the regional fields from the
// country of the own callsign. Saving writes the groups back into the same records,
// which the caller read whole before: every byte that is not mapped here stays as read.
// Both work on record buffers only; reading and writing the settings tables is the
// caller's step.
#pragma once

#include "store/setuprecords.h"
#include "store/setups.h"
#include "store/setupservices.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Records into groups (and into the services and process-wide values).
void SetupsAusRecords(ToSetups& setups, const TSetupVo& rec, const TSetupVoZus& zus, SetupDienste& dienste);

// Groups into records. With behalteLayoutstil the layout-style byte LayoutVo5 stays as
// it is.
void SetupsInRecords(const ToSetups& setups, TSetupVo& rec, TSetupVoZus& zus, bool behalteLayoutstil,
                     const SetupDienste& dienste);

// A settings record from its stored bytes. A shorter image fills the rest of the record
// with 0 and writes one protocol line; a longer one is cut to the record. Answers
// whether the image held the whole record.
bool SetupSatzAusBild(const std::uint8_t* daten, std::size_t laenge, TSetupVo& satz);
bool SetupSatzAusBild(const std::uint8_t* daten, std::size_t laenge, TSetupVoZus& satz);
bool SetupSatzAusBild(const std::uint8_t* daten, std::size_t laenge, TSetupVl& satz);
bool SetupSatzAusBild(const std::uint8_t* daten, std::size_t laenge, TSetupVa& satz);

// The stored bytes of a settings record (always the whole record).
template <class R>
std::vector<std::uint8_t> SetupSatzBild(const R& satz) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(&satz);
    return std::vector<std::uint8_t>(p, p + sizeof(R));
}
