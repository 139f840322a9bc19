// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "device/HidPlatform.h"

namespace zell::faults {

// One feature report transfer as the device link made it, whether or not a device was there
// to take it.
struct ToolTransfer {
    bool set = false;
    std::uint8_t reportId = 0;
    bool ok = false;

    // "set 80", "get 32": the form the expected sequences are written in.
    std::string Name() const;
};

// A HID platform that passes everything to another one and records every feature report
// transfer the tool makes through the connections it opened. It shows what the tool sent from
// the tool's side, which still counts after the device has gone and the simulator sees nothing.
// Connections must not outlive the platform.
class RecordingPlatform final : public HidPlatform {
public:
    explicit RecordingPlatform(HidPlatform& inner) : inner_(inner) {}

    bool Enumerate(std::vector<HidInterfaceInfo>& out) override { return inner_.Enumerate(out); }
    std::unique_ptr<HidConnection> Open(const std::string& path) override;

    const std::vector<ToolTransfer>& Transfers() const { return transfers_; }
    void ClearTransfers() { transfers_.clear(); }

private:
    HidPlatform& inner_;
    std::vector<ToolTransfer> transfers_;
};

}  // namespace zell::faults
