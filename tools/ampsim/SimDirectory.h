// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace zell::sim {

// Makes sure `directory` exists as a folder only this user can enter (created 0700 when it is
// missing, with any missing folders above it, also 0700); the simulator refuses to publish its
// socket anywhere others could reach or replace it. It decides with the same check as the tool
// that looks for its socket. False with a sentence for the user in `error`.
bool PrepareSimulatorDirectory(const std::string& directory, std::string& error);

}  // namespace zell::sim
