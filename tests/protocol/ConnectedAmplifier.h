// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ampmodel/InProcessHidPlatform.h"
#include "ampmodel/SimulatedAmplifier.h"
#include "device/CAudioControllerHid.h"
#include "log/OperationLog.h"

namespace zell {

inline constexpr std::uint16_t MODEL_WITH_USB = 0x10C2;
inline constexpr std::uint16_t MODEL_WITHOUT_USB = 0x10C1;

// A simulated amplifier plugged in and opened as the session, with an empty trace and an
// operation log without a window.
class ConnectedAmplifier {
public:
    explicit ConnectedAmplifier(std::uint16_t productId = MODEL_WITH_USB)
        : ConnectedAmplifier(sim::AmpVariant{.productId = productId}) {}

    explicit ConnectedAmplifier(const sim::AmpVariant& variant) : amp(variant) {
        platform.Plug(amp, "sim:test");
        session = std::make_unique<CAudioControllerHid>(platform, "sim:test");
        amp.ClearTrace();
    }

    bool HasUsbInput() const { return amp.Variant().productId == MODEL_WITH_USB; }
    std::vector<std::string> Trace() const { return amp.TraceSummary(); }

    sim::SimulatedAmplifier amp;
    sim::InProcessHidPlatform platform;
    std::unique_ptr<CAudioControllerHid> session;
    OperationLog log;
};

// The summary line of `line` when that exchange fails with `code`: a write keeps the payload
// it sent, a read has none to show.
inline std::string FailedLine(const std::string& line, std::uint32_t code) {
    const std::string error = " error " + std::to_string(code);
    if (line.rfind("set ", 0) == 0) {
        return line + error;
    }
    return line.substr(0, line.find(' ', 4)) + error;
}

}  // namespace zell
