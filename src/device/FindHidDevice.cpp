// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/FindHidDevice.h"

#include <vector>

#include "device/ErrorCodes.h"
#include "zell/BuildConfig.h"

namespace zell {

bool FindHidDevice(HidPlatform& platform, std::uint16_t productId, std::string* pathOut) {
    std::vector<HidInterfaceInfo> interfaces;
    if (!platform.Enumerate(interfaces)) {
        return false;
    }
    for (const HidInterfaceInfo& candidate : interfaces) {
        // The enumeration already knows every interface's ids; only a likely match is opened,
        // and it counts only when it opens and confirms its identity. Interfaces that cannot be
        // opened (held exclusively, no permission, just removed) are skipped.
        if (candidate.vendorId != AMP_USB_VENDOR_ID || candidate.productId != productId) {
            continue;
        }
        const std::unique_ptr<HidConnection> device = platform.Open(candidate.path);
        HidAttributes attributes;
        if (!device || !device->ReadAttributes(attributes)) {
            continue;
        }
        if (attributes.vendorId == AMP_USB_VENDOR_ID && attributes.productId == productId) {
            if (pathOut != nullptr) {
                *pathOut = candidate.path;
            }
            return true;
        }
    }
    SetLastError(ERROR_BAD_UNIT);
    return false;
}

}  // namespace zell
