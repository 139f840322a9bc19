// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "cli/ConfigurationState.h"
#include "cli/ShownSettings.h"

// The settings a configuration file holds, by the names and text forms `show` and `set` use.
// A name stands for what the window's control holds: the first member of a stereo pair or of
// the two main outputs, the level of each input's first channel on mix bus 0. What the window
// writes to the other member follows from it; anything else a file holds is left to its bytes.
namespace zell::cli {

// The settings whose records `state` holds, in the order `show` prints them.
ShownSettings FileSettings(const ConfigurationState& state);

// How the names cover a record a file holds.
enum class Coverage {
    Named,         // every byte is shown by a name
    Partly,        // some bytes are shown by names; UnnamedBytes() gives the others
    SecondMember,  // of a pair: PairedRecords.h says what the window writes there
    Unnamed,       // only its report and bytes can show it
};

Coverage CoverageOf(const RecordKey& key, std::size_t payloadLength);

// A partly named record with the named bytes replaced by what the window writes beside them.
std::vector<std::uint8_t> UnnamedBytes(const RecordKey& key, std::span<const std::uint8_t> payload);

}  // namespace zell::cli
