// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/FindHidDevice.h"

#include <vector>

#include "device/ErrorCodes.h"
#include "zell/BuildConfig.h"

namespace zell {

bool FindHidDevice(HidPlatform& platform, std::uint16_t productId, std::string* pathOut) {
    std::vector<HidInterfaceInfo> interfaces;
    const bool listed = platform.Enumerate(interfaces);
    // Why nothing was found: no such device, or a search that could not look everywhere.
    const ErrorCode notFound = listed ? ERROR_BAD_UNIT : GetLastError();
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
        if (IsAmplifierModel(attributes, productId)) {
            if (pathOut != nullptr) {
                *pathOut = candidate.path;
            }
            return true;
        }
    }
    SetLastError(notFound);
    return false;
}

FoundAmplifier FindAmplifier(HidPlatform& platform) {
    FoundAmplifier result;
    result.hasUsbInput = FindHidDevice(platform, PRODUCT_ID_WITH_USB_INPUT, &result.path);
    result.found =
        result.hasUsbInput || FindHidDevice(platform, PRODUCT_ID_WITHOUT_USB_INPUT, &result.path);
    if (!result.found) {
        result.path.clear();
    }
    return result;
}

bool IsAmplifierModel(const HidAttributes& attributes, std::uint16_t productId) {
    return attributes.vendorId == AMP_USB_VENDOR_ID && attributes.productId == productId;
}

bool IsAmplifier(const HidAttributes& attributes) {
    return IsAmplifierModel(attributes, PRODUCT_ID_WITH_USB_INPUT) ||
           IsAmplifierModel(attributes, PRODUCT_ID_WITHOUT_USB_INPUT);
}

}  // namespace zell
