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
// ERROR_BAD_UNIT when there is none, or with the enumeration's own code when that failed.
bool FindHidDevice(HidPlatform& platform, std::uint16_t productId, std::string* pathOut);

}  // namespace zell
