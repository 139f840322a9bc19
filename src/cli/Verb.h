// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "cli/CliContext.h"

// zellctl's verbs. A verb is a function and a row in the table of VerbTable.cpp; the usage text
// and the dispatch come from that table.
namespace zell::cli {

using VerbArgs = std::span<const std::string>;

struct Verb {
    std::string_view name;
    std::string_view arguments;  // as shown in the usage text, e.g. "ID LENGTH"
    std::string_view summary;    // one line for the usage text
    // Returns the exit code; EXIT_USAGE after BadUsage() makes zellctl add the usage text.
    int (*run)(CliContext& context, VerbArgs args);
};

// One row per form of a verb; a verb with two forms has two rows with the same function.
std::span<const Verb> Verbs();

int RunList(CliContext& context, VerbArgs args);
int RunShow(CliContext& context, VerbArgs args);
int RunGet(CliContext& context, VerbArgs args);
int RunSet(CliContext& context, VerbArgs args);  // a named setting, or RunRawSet
int RunRawSet(CliContext& context, VerbArgs args);
int RunSave(CliContext& context, VerbArgs args);
int RunLoad(CliContext& context, VerbArgs args);
int RunReset(CliContext& context, VerbArgs args);
int RunDump(CliContext& context, VerbArgs args);
int RunMonitor(CliContext& context, VerbArgs args);
int RunEqResponse(CliContext& context, VerbArgs args);
int RunEq(CliContext& context, VerbArgs args);  // fit, import, export
int RunDiff(CliContext& context, VerbArgs args);

}  // namespace zell::cli
