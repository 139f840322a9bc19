// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "cli/ConfigurationState.h"

// Settings that exist for both channels of a stereo input, both mix buses or both main outputs:
// the window shows the first member and writes the second from it. A file whose second member
// holds what the window would have written there says nothing the first one does not.
namespace zell::cli {

// Whether `key` (with a payload of its report's length) is the second member of a pair.
bool IsPairedRecord(const RecordKey& key, std::size_t payloadLength);

// The first member that a second member follows.
RecordKey FirstMemberOf(const RecordKey& second);

// What the window writes to the second member when the first holds `first`: the same payload,
// except for bus 1 of the mix, where each input's level moves from its first channel to its
// second and every other channel is silent.
std::vector<std::uint8_t> SecondMemberPayload(const RecordKey& second,
                                              std::span<const std::uint8_t> first);

}  // namespace zell::cli
