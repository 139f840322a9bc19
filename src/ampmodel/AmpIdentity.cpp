// SPDX-License-Identifier: GPL-3.0-or-later
#include "ampmodel/AmpIdentity.h"

#include "zell/BuildConfig.h"

namespace zell::sim {

// Derives what a simulated amplifier states on the bus from its variant plus the serial number
// handed in by the caller.
AmpIdentity IdentityOf(const AmpVariant& variant, std::string serialNumber) {
    AmpIdentity identity;
    identity.vendorId = AMP_USB_VENDOR_ID;
    identity.productId = variant.productId;
    // Major goes in the high byte and minor in the low one, so firmware 1.5 becomes 0x0105.
    identity.versionNumber =
        static_cast<std::uint16_t>((variant.firmwareMajor << 8) | variant.firmwareMinor);
    identity.reportLength = variant.reportLength;
    identity.manufacturer = "Velmora";
    identity.product = "Zell Audio Control Module";
    identity.serialNumber = std::move(serialNumber);
    return identity;
}

}  // namespace zell::sim
