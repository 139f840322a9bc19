// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

#include "cli/CliContext.h"
#include "cli/Verb.h"
#include "protocol/Records.h"

// `zellctl eq fit|import|export`: the equaliser's bands from a measurement or a filter set, and
// back out as a filter set.
namespace zell::cli {

int RunEqFit(CliContext& context, VerbArgs args);
int RunEqImport(CliContext& context, VerbArgs args);
int RunEqExport(CliContext& context, VerbArgs args);

// Writes the five bands of the speaker (or microphone) equaliser as their controls would, one
// exchange per band under one hold of the amplifier; EXIT_OK, or EXIT_FAILED after the failure
// line of the first exchange that failed.
int WriteBands(CliContext& context, bool mic, const std::array<EqBandRecord, 5>& bands);

}  // namespace zell::cli
