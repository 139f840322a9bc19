// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ampmodel/AmpState.h"
#include "protocol/AmplifierSettings.h"

namespace zell::faults {

// Gives every setting of `state` a value far from the factory defaults, different for each
// `salt`, so that a value read into the wrong place, or not read at all, shows.
void SeedState(sim::AmpState& state, int salt);

// What a bulk read of an amplifier holding `state` delivers, worked out from the state itself
// (the factory equaliser of the main outputs).
AmplifierSettings SettingsOf(const sim::AmpState& state, bool hasUsbInput);

}  // namespace zell::faults
