// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "ampmodel/AmpIdentity.h"
#include "ampmodel/SimulatedAmplifier.h"

namespace zell::sim {

// The simulator's answer to one request of the conversation in SimWire.h, whatever carries it
// (a socket on Linux, a pipe on Windows): the identity, or the amplifier's answer to one feature
// report. A malformed request is answered with ERROR_INVALID_PARAMETER.
std::vector<std::uint8_t> AnswerRequest(SimulatedAmplifier& amplifier, const AmpIdentity& identity,
                                        std::span<const std::uint8_t> request,
                                        SimulatedAmplifier::ClientId client);

}  // namespace zell::sim
