// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/SystemHidPlatform.h"

#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

#include "device/ErrorCodes.h"

namespace zell {
namespace {

// Real devices first, then simulated amplifiers; a path goes to the platform whose form it has.
class CombinedHidPlatform final : public HidPlatform {
public:
    CombinedHidPlatform(std::unique_ptr<HidPlatform> real, std::unique_ptr<HidPlatform> simulated)
        : real_(std::move(real)), simulated_(std::move(simulated)) {}

    bool Enumerate(std::vector<HidInterfaceInfo>& out) override {
        out.clear();
        std::optional<ErrorCode> failure;
        for (HidPlatform* platform : {real_.get(), simulated_.get()}) {
            std::vector<HidInterfaceInfo> found;
            if (platform == nullptr) {
                continue;
            }
            // The code is read at once, because the next platform's calls may replace the last
            // error; a second failure does not overwrite it.
            if (!platform->Enumerate(found) && !failure) {
                failure = GetLastError();
            }
            // Runs after a failure too, so whatever a platform found before it failed stays in the
            // list.
            out.insert(out.end(), found.begin(), found.end());
        }
        if (failure) {
            SetLastError(*failure);
            return false;
        }
        return true;
    }

    std::unique_ptr<HidConnection> Open(const std::string& path) override {
        // The prefix only selects the platform and is not cut off: "sim:/run/a.sock" is handed
        // over whole.
        const bool simulatedPath = std::string_view(path).starts_with(SIM_PATH_PREFIX);
        HidPlatform* platform = simulatedPath ? simulated_.get() : real_.get();
        // A kind of device that was left out has no platform, so its paths are reported as not
        // found.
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

DeviceBackends ChosenDeviceBackends() {
    const char* backend = std::getenv("ZELL_DEVICE_BACKEND");
    // getenv returns null for an unset variable, and a string_view must not be built from null.
    const std::string_view choice = backend != nullptr ? backend : "";
    // The comparison is exact: "sim" gives {false, true}, "hidraw" gives {true, false}, and "SIM"
    // leaves both on.
    return {choice != "sim", choice != "hidraw"};
}

std::unique_ptr<HidPlatform> CreateCombinedHidPlatform(std::unique_ptr<HidPlatform> real,
                                                       std::unique_ptr<HidPlatform> simulated) {
    return std::make_unique<CombinedHidPlatform>(std::move(real), std::move(simulated));
}

}  // namespace zell
