// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ostream>

#include "cli/CliContext.h"
#include "cli/Verb.h"
#include "device/HidPlatform.h"

// zellctl --all: one verb on every attached amplifier in turn.
namespace zell::cli {

// Runs `verb` on each amplifier of `list`, in its order, every line it prints prefixed with the
// amplifier's name ("PATH: ", "PATH (serial XYZ): "); with --json, each amplifier's result is
// one line of JSON instead (see AmplifierJsonLine.h). Ends with a line naming the amplifiers on
// which it did not succeed (diff: "differs" or "failed") and returns the highest exit status
// among them (so diff's 2, not compared, outranks its 1, different); no amplifier at all is
// diff's 2 as well. A signal that stopped one ends the round there. A wrong command line is
// found on the first amplifier: `usageWasBad` is then set and nothing else runs.
int RunOnEveryAmplifier(const Verb& verb, VerbArgs args, HidPlatform& platform, std::ostream& out,
                        std::ostream& err, const CliEnvironment& environment, bool& usageWasBad);

}  // namespace zell::cli
