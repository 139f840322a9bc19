// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

// How simulated amplifiers are named and found on Windows. Each serves one named pipe,
// "\\.\pipe\zell-ampsim.<user's SID>.<name>": the user's SID keeps one user's simulators apart
// from another's, and the pipe's access list admits its user alone. The device path is
// "sim:" and the pipe's path, as on Linux with the socket's.
//
// Windows can list the pipes of the machine, but not every system that runs Windows programs
// can, and the list is everyone's: so while it serves, a simulator also holds a marker file
// "<name>.pipe" in the user's own folder %LOCALAPPDATA%\ZellConfig\simulators, opened to be
// deleted on close, so that it goes when the simulator does, even one that crashes. The search
// lists the markers and asks each pipe; the device watcher watches that folder.
namespace zell {

// "\\.\pipe\zell-ampsim.<SID>." for the current user; empty when the SID cannot be read.
std::string SimulatorPipePrefix();

// The pipe path of the current user's simulator called `name`; empty when the name cannot be a
// pipe's and a file's (empty, or holding \ / : * ? " < > |) or the user is unknown.
std::string SimulatorPipePath(std::string_view name);

// The folder of the markers; empty when the user has no local folder.
std::wstring SimulatorMarkerFolder();

// The simulator name a marker file's name stands for; empty when it is no marker's name.
std::string SimulatorNameOfMarker(std::string_view fileName);

// The names of the simulators whose markers are in the folder, sorted.
std::vector<std::string> MarkedSimulatorNames();

}  // namespace zell
