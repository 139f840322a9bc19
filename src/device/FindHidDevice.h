// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "device/HidPlatform.h"

namespace zell {

inline constexpr std::uint16_t PRODUCT_ID_WITH_USB_INPUT = 0x10C2;
inline constexpr std::uint16_t PRODUCT_ID_WITHOUT_USB_INPUT = 0x10C1;

// Looks for a present HID interface with the amplifier's vendor id and `productId`. The first
// match in enumeration order wins and its path goes to `pathOut` (when not null). False with
// ERROR_BAD_UNIT when there is none, or with the enumeration's own code when that failed (a
// device found by the part of the enumeration that worked is still found).
bool FindHidDevice(HidPlatform& platform, std::uint16_t productId, std::string* pathOut);

// The amplifier a search found: the first of the model with the USB input, or else the first of
// the model without it.
struct FoundAmplifier {
    bool found = false;
    std::string path;
    bool hasUsbInput = false;

    std::uint16_t ProductId() const {
        return hasUsbInput ? PRODUCT_ID_WITH_USB_INPUT : PRODUCT_ID_WITHOUT_USB_INPUT;
    }
    bool operator==(const FoundAmplifier&) const = default;
};

// FindHidDevice for the model with the USB input, then for the other one. Every probe of a
// simulator waits up to its own deadline, so a search may take a while: the window runs it away
// from its own thread (AmplifierSearch).
FoundAmplifier FindAmplifier(HidPlatform& platform);

// Whether an opened device is the amplifier model `productId`: the amplifier's vendor id and
// that product id. Only such a device may receive the amplifier's reports.
bool IsAmplifierModel(const HidAttributes& attributes, std::uint16_t productId);

// Whether an opened device is either amplifier model.
bool IsAmplifier(const HidAttributes& attributes);

}  // namespace zell
