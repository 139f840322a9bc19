// SPDX-License-Identifier: GPL-3.0-or-later
// Placeholder until the hidraw backend lands: finds no devices.
#include "HidrawPlatform.h"

#include "ErrorCodes.h"

namespace zell {
namespace {
class NoHidraw final : public HidPlatform {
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
std::unique_ptr<HidPlatform> CreateHidrawPlatform() {
    return std::make_unique<NoHidraw>();
}
}  // namespace zell
