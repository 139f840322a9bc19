// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "ampmodel/SimulatedAmplifier.h"
#include "ampsim/SimOptions.h"

namespace zell::sim {

// zell-ampsim --uhid: presents `amplifier` to the kernel through /dev/uhid, prints the hidraw
// node the kernel made for it as the first line, and serves until `stopFd` becomes readable.
// Returns the exit code; a failure is explained on stderr.
int ServeOnUhid(SimulatedAmplifier& amplifier, const SimOptions& options, int stopFd);

}  // namespace zell::sim
