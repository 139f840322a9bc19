// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "device/HidPlatform.h"

// zellctl --all ... --json: one JSON object per amplifier on a line of its own (JSON Lines), so
// that a program reads the round line by line and every line parses on its own.
namespace zell::cli {

// `json` (a verb's JSON document, indented over several lines) on one line. A raw line break
// can only stand between tokens (strings carry theirs escaped), so it goes with the indentation
// after it.
std::string OneLineJson(std::string_view json);

// {"path": ..., "serial": ... or null, "exit": N, "result": the verb's JSON document or null,
//  "errors": [its error lines]}
std::string AmplifierJsonLine(const HidInterfaceInfo& amplifier, int exitStatus,
                              std::string_view verbJson, std::string_view errorText);

}  // namespace zell::cli
