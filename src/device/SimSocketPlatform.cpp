// SPDX-License-Identifier: GPL-3.0-or-later
// Placeholder until the simulator client lands: finds no devices.
#include "SimSocketPlatform.h"

#include "ErrorCodes.h"

namespace zell {
namespace {
class NoSim final : public HidPlatform {
public:
    bool Enumerate(std::vector<HidInterfaceInfo>& out) override {
        out.clear();
        return true;
    }
    std::unique_ptr<HidConnection> Open(const std::string&) override {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return nullptr;
    }
};
}  // namespace
std::unique_ptr<HidPlatform> CreateSimSocketPlatform(const std::string&) {
    return std::make_unique<NoSim>();
}
}  // namespace zell
