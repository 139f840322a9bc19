// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/SystemHidPlatform.h"

#include <unistd.h>

#include <cstdlib>
#include <string_view>
#include <vector>

#include "device/ErrorCodes.h"
#include "device/HidrawPlatform.h"
#include "device/SimSocketPlatform.h"

namespace zell {
namespace {

// Real devices first, then simulated amplifiers; a path goes to the platform whose form it has.
class CombinedHidPlatform final : public HidPlatform {
public:
    CombinedHidPlatform(std::unique_ptr<HidPlatform> real, std::unique_ptr<HidPlatform> simulated)
        : real_(std::move(real)), simulated_(std::move(simulated)) {}

    bool Enumerate(std::vector<HidInterfaceInfo>& out) override {
        out.clear();
        for (HidPlatform* platform : {real_.get(), simulated_.get()}) {
            std::vector<HidInterfaceInfo> found;
            if (platform != nullptr && platform->Enumerate(found)) {
                out.insert(out.end(), found.begin(), found.end());
            }
        }
        return true;
    }

    std::unique_ptr<HidConnection> Open(const std::string& path) override {
        const bool simulatedPath = std::string_view(path).starts_with(SIM_PATH_PREFIX);
        HidPlatform* platform = simulatedPath ? simulated_.get() : real_.get();
        if (platform == nullptr) {
            SetLastError(ERROR_FILE_NOT_FOUND);
            return nullptr;
        }
        return platform->Open(path);
    }

private:
    std::unique_ptr<HidPlatform> real_;
    std::unique_ptr<HidPlatform> simulated_;
};

}  // namespace

std::string SimulatorDirectory() {
    if (const char* dir = std::getenv("ZELL_SIM_DIR"); dir != nullptr && *dir != '\0') {
        return dir;
    }
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        runtime != nullptr && *runtime != '\0') {
        return std::string(runtime) + "/zell-ampsim";
    }
    return "/tmp/zell-ampsim-" + std::to_string(getuid());
}

DeviceBackends ChosenDeviceBackends() {
    const char* backend = std::getenv("ZELL_DEVICE_BACKEND");
    const std::string_view choice = backend != nullptr ? backend : "";
    return {choice != "sim", choice != "hidraw"};
}

std::unique_ptr<HidPlatform> CreateSystemHidPlatform() {
    const DeviceBackends backends = ChosenDeviceBackends();
    std::unique_ptr<HidPlatform> real;
    std::unique_ptr<HidPlatform> simulated;
    if (backends.hidraw) {
        real = CreateHidrawPlatform();
    }
    if (backends.simulator) {
        simulated = CreateSimSocketPlatform(SimulatorDirectory());
    }
    return std::make_unique<CombinedHidPlatform>(std::move(real), std::move(simulated));
}

}  // namespace zell
