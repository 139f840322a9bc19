// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

// How simulated amplifiers are named on Windows. Each serves one named pipe,
// "\\.\pipe\zell-ampsim.<user's SID>.<name>": the user's SID keeps one user's simulators apart
// from another's, and the pipe's access list admits its user alone. The device path is
// "sim:" and the pipe's path, as on Linux with the socket's.
namespace zell {

// "\\.\pipe\zell-ampsim.<SID>." for the current user; empty when the SID cannot be read.
std::string SimulatorPipePrefix();

// The pipe path of the current user's simulator called `name`; empty when the name cannot be a
// pipe's (empty, or holding a backslash) or the user unknown.
std::string SimulatorPipePath(std::string_view name);

// Whether a pipe name, as the pipe folder lists it (without "\\.\pipe\"), is one of the
// current user's simulators, given that user's prefix.
bool IsUserSimulatorPipe(std::string_view listedName, std::string_view prefix);

}  // namespace zell
