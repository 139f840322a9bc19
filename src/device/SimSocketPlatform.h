// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "device/HidPlatform.h"

namespace zell {

// A sentence for the person running the program, printed by the program (on standard error).
using NoticeFunction = std::function<void(const std::string& sentence)>;

// Simulated amplifiers (zell-ampsim) reached through the Unix sockets in `directory`; each socket
// is one HID interface with the path "sim:<socket path>". Only the user's own sockets in a folder
// of the user's that nobody else may enter count (PrivateFolder.h). When the folder is there but
// refused, `notice` hears why, once until the reason changes; the search then finds no simulated
// amplifier. Opening a path elsewhere than in such a folder fails with ERROR_ACCESS_DENIED.
std::unique_ptr<HidPlatform> CreateSimSocketPlatform(const std::string& directory,
                                                     NoticeFunction notice = {});

}  // namespace zell
