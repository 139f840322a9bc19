// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "device/SystemHidPlatform.h"

// How simulated amplifiers show up in the simulator directory and which device path each gets.
// The enumeration and the device watcher both go through here, so that the path a removal
// names is the path the search found.
namespace zell {

// A simulated amplifier publishes a Unix socket named "<name>.sock".
inline bool IsSimulatorSocketName(std::string_view name) {
    constexpr std::string_view suffix = ".sock";
    return name.size() > suffix.size() && name.ends_with(suffix);
}

// "sim:<directory>/<socket name>".
inline std::string SimulatorDevicePath(std::string_view directory, std::string_view socketName) {
    std::string path(SIM_PATH_PREFIX);
    path.append(directory).append("/").append(socketName);
    return path;
}

}  // namespace zell
