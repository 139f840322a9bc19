// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ampmodel/SimulatedAmplifier.h"
#include "device/HidPlatform.h"

namespace zell::sim {

// A HID platform whose devices are simulated amplifiers living in this process: what tests
// and benchmarks plug and unplug. Connections opened before an unplug stay gone, even when an
// amplifier is plugged again under the same path, as with real hidraw nodes. As with real
// devices, the connections to one amplifier share its exclusive lock, and each is a client of
// its own in the amplifier's trace.
class InProcessHidPlatform final : public HidPlatform {
public:
    // Adds `amplifier` (owned by the caller) under `path`, with the HID serial string
    // `serialNumber` (none when empty); enumeration keeps plugging order.
    void Plug(SimulatedAmplifier& amplifier, std::string path, std::string serialNumber = {});
    void Unplug(const std::string& path);

    bool Enumerate(std::vector<HidInterfaceInfo>& out) override;
    std::unique_ptr<HidConnection> Open(const std::string& path) override;

    // The slot of one plugged amplifier; connections keep it to notice an unplug.
    struct Slot {
        SimulatedAmplifier* amplifier = nullptr;
        std::string path;
        std::string serialNumber;
        bool plugged = true;
        const void* lockHolder = nullptr;  // the connection holding the exclusive lock
    };

private:
    std::vector<std::shared_ptr<Slot>> slots_;
    SimulatedAmplifier::ClientId lastClient_ = 0;
};

}  // namespace zell::sim
