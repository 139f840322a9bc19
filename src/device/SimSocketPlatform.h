// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string>

#include "device/HidPlatform.h"

namespace zell {

// Simulated amplifiers (zell-ampsim) reached through the Unix sockets in `directory`; each socket
// is one HID interface with the path "sim:<socket path>".
std::unique_ptr<HidPlatform> CreateSimSocketPlatform(const std::string& directory);

}  // namespace zell
