// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ostream>
#include <span>
#include <string>

#include "cli/Catalogue.h"
#include "cli/CliContext.h"
#include "device/HidPlatform.h"

namespace zell::cli {

// zellctl without its process: `args` are the arguments after the program name. Returns the exit
// code: 0 done, 1 the amplifier or the system failed (the failure line is on `err`), 2 the
// command line was wrong (the reason and the usage text are on `err`), 128 + a signal's number
// when that signal stopped a save or load (environment.stopOnSignals).
int RunZellctl(std::span<const std::string> args, HidPlatform& platform, std::ostream& out,
               std::ostream& err, const CliEnvironment& environment = {});

// The short usage text printed after a command line error, in the catalogue's language.
std::string ZellctlUsage(const Catalogue& texts = {});

// The whole --help text: usage, options, verbs, settings, exit status and examples, laid out
// so that help2man can turn it into a manual page, in the catalogue's language: every line
// holds at most 79 characters in any language.
std::string ZellctlHelp(const Catalogue& texts = {});

// "zellctl 1.0.0".
std::string ZellctlVersion();

}  // namespace zell::cli
