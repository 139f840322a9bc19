// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows platform: HID devices through SetupAPI and hid.dll, simulated amplifiers on the
// user's named pipes.
#include "device/SimPipeNames.h"
#include "device/SimSocketPlatform.h"
#include "device/SystemHidPlatform.h"
#include "device/WinHidPlatform.h"

namespace zell {

std::string SimulatorDirectory() {
    return SimulatorPipePrefix();
}

std::unique_ptr<HidPlatform> CreateSystemHidPlatform(NoticeFunction notice) {
    const DeviceBackends backends = ChosenDeviceBackends();
    std::unique_ptr<HidPlatform> real;
    std::unique_ptr<HidPlatform> simulated;
    if (backends.hidraw) {
        real = CreateWinHidPlatform();
    }
    if (backends.simulator) {
        simulated = CreateSimSocketPlatform(SimulatorDirectory(), std::move(notice));
    }
    return CreateCombinedHidPlatform(std::move(real), std::move(simulated));
}

}  // namespace zell
