// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/AttachedAmplifiers.h"

#include "device/FindHidDevice.h"
#include "protocol/TextEscapes.h"
#include "zell/BuildConfig.h"

namespace zell::cli {

// Filters the platform's enumeration down to the amplifiers by vendor and product id, and builds
// their display names. A failed enumeration is still filtered, so the caller gets the partial list
// along with false.
bool ListAmplifiers(HidPlatform& platform, std::vector<HidInterfaceInfo>& out) {
    std::vector<HidInterfaceInfo> interfaces;
    const bool listed = platform.Enumerate(interfaces);
    out.clear();
    for (HidInterfaceInfo& found : interfaces) {
        if (found.vendorId == AMP_USB_VENDOR_ID &&
            (found.productId == PRODUCT_ID_WITH_USB_INPUT ||
             found.productId == PRODUCT_ID_WITHOUT_USB_INPUT)) {
            out.push_back(std::move(found));
        }
    }
    return listed;
}

std::string AmplifierName(const HidInterfaceInfo& amplifier) {
    // Path and serial number are escaped so that control characters in them cannot reach the
    // terminal.
    std::string name = WithoutControls(amplifier.path);
    if (!amplifier.serialNumber.empty()) {
        name += " (serial " + WithoutControls(amplifier.serialNumber) + ")";
    }
    return name;
}

}  // namespace zell::cli
