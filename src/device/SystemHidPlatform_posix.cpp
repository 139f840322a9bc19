// SPDX-License-Identifier: GPL-3.0-or-later
// The Linux platform: hidraw nodes and simulated amplifiers on Unix sockets.
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "device/HidrawPlatform.h"
#include "device/SimSocketPlatform.h"
#include "device/SystemHidPlatform.h"

namespace zell {

std::string SimulatorDirectory() {
    if (const char* dir = std::getenv("ZELL_SIM_DIR"); dir != nullptr && *dir != '\0') {
        return dir;
    }
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        runtime != nullptr && *runtime != '\0') {
        return std::string(runtime) + "/zell-ampsim";
    }
    // Without a runtime folder, the user's home: a folder under /tmp would have a name that
    // another user could create first.
    std::string home;
    if (const char* value = std::getenv("HOME"); value != nullptr && *value == '/') {
        home = value;
    } else if (const passwd* user = ::getpwuid(::geteuid());
               user != nullptr && user->pw_dir != nullptr && *user->pw_dir == '/') {
        home = user->pw_dir;
    }
    return home.empty() ? std::string() : home + "/.cache/zell-ampsim";
}

std::unique_ptr<HidPlatform> CreateSystemHidPlatform(NoticeFunction notice) {
    const DeviceBackends backends = ChosenDeviceBackends();
    std::unique_ptr<HidPlatform> real;
    std::unique_ptr<HidPlatform> simulated;
    if (backends.hidraw) {
        real = CreateHidrawPlatform();
    }
    if (backends.simulator) {
        simulated = CreateSimSocketPlatform(SimulatorDirectory(), std::move(notice));
    }
    return CreateCombinedHidPlatform(std::move(real), std::move(simulated));
}

}  // namespace zell
