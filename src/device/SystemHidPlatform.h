// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string>

#include "device/HidPlatform.h"
#include "device/SimSocketPlatform.h"

namespace zell {

// The folder in which simulated amplifiers publish their sockets: $ZELL_SIM_DIR, else
// $XDG_RUNTIME_DIR/zell-ampsim, else $HOME/.cache/zell-ampsim (never a fixed name in a folder
// that every user may write, which another user could take first). Empty when not even a home
// folder is known.
// On Windows: the prefix of the user's simulator pipes (SimPipeNames.h).
std::string SimulatorDirectory();

// Device paths of simulated amplifiers carry this prefix before the socket path.
inline constexpr const char* SIM_PATH_PREFIX = "sim:";

// Which kinds of device the tool looks for: ZELL_DEVICE_BACKEND=hidraw or =sim restricts it
// to one; anything else means both. The platform and the device watcher both ask here.
struct DeviceBackends {
    bool hidraw = true;
    bool simulator = true;
};
DeviceBackends ChosenDeviceBackends();

// The platform the tool uses: real hidraw devices first, then simulated amplifiers.
// ZELL_DEVICE_BACKEND=hidraw or =sim restricts it to one kind. The one place that chooses.
// `notice` hears why a simulator folder is ignored (CreateSimSocketPlatform).
std::unique_ptr<HidPlatform> CreateSystemHidPlatform(NoticeFunction notice = {});

// Real devices first, then simulated ones; either may be null. A path goes to the platform whose
// form it has. When one of them cannot enumerate, the other's devices are still listed and the
// enumeration fails with the first failure's code.
std::unique_ptr<HidPlatform> CreateCombinedHidPlatform(std::unique_ptr<HidPlatform> real,
                                                       std::unique_ptr<HidPlatform> simulated);

}  // namespace zell
