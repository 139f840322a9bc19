// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/HidrawPlatform.h"

#include "device/HidrawConnection.h"
#include "device/HidrawUdev.h"

namespace zell {
namespace {

// Joins the platform interface to the hidraw code: listing goes to the udev enumeration, opening
// to the hidraw connection. The class has no fields, so concurrent calls share nothing through it.
class HidrawPlatform final : public HidPlatform {
public:
    bool Enumerate(std::vector<HidInterfaceInfo>& out) override {
        return EnumerateHidrawNodes(out);
    }

    std::unique_ptr<HidConnection> Open(const std::string& path) override {
        return OpenHidrawConnection(path);
    }
};

}  // namespace

std::unique_ptr<HidPlatform> CreateHidrawPlatform() {
    return std::make_unique<HidrawPlatform>();
}

}  // namespace zell
