// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ampmodel/AmpState.h"
#include "device/ErrorCodes.h"

namespace zell::sim {

// What zell-ampsim was asked to simulate, from its command line.
struct SimOptions {
    AmpVariant variant;
    std::string name = "amp";           // the socket is <simulator directory>/<name>.sock
    std::optional<std::string> serial;  // the HID serial string; the name when not given
    std::string tracePath;              // empty: no trace file
    int failAt = 0;                     // 0: no injected failure
    ErrorCode failCode = ERROR_IO_DEVICE;
    int vanishAfter = -1;  // -1: never vanishes
    int latencyMs = 0;
    std::optional<std::uint8_t> answerAsReport;  // every get answered with this report id
    bool uhid = false;  // presented to the kernel through /dev/uhid instead of a socket
    bool help = false;
};

extern const char* const SIM_USAGE;

// The HID serial string the simulated amplifier reports.
inline std::string SerialNumberOf(const SimOptions& options) {
    return options.serial.value_or(options.name);
}

// Parses the arguments after the program name. False with the reason in `error`.
bool ParseSimOptions(const std::vector<std::string>& args, SimOptions& options, std::string& error);

}  // namespace zell::sim
