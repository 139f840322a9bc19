// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace zell::sim {

// Makes sure `directory` exists as a folder only this user can enter (created 0700 when it is
// missing); the simulator refuses to publish its socket anywhere others could reach or replace
// it. False with a sentence for the user in `error`.
bool PrepareSimulatorDirectory(const std::string& directory, std::string& error);

}  // namespace zell::sim
