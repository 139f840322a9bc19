// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ostream>
#include <span>
#include <string>

#include "HidPlatform.h"

namespace zell::cli {

// zellctl without its process: `args` are the arguments after the program name. Returns the exit
// code: 0 done, 1 the amplifier or the system failed (the failure line is on `err`), 2 the
// command line was wrong (the usage text is on `err`).
int RunZellctl(std::span<const std::string> args, HidPlatform& platform, std::ostream& out,
               std::ostream& err);

// The usage text, one line per verb of the table.
std::string ZellctlUsage();

}  // namespace zell::cli
