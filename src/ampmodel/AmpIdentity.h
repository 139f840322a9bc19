// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "ampmodel/AmpState.h"

namespace zell::sim {

// How a simulated amplifier presents itself on the bus: what the HID attributes, strings and
// report descriptor of a real one would say.
struct AmpIdentity {
    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;
    std::uint16_t versionNumber = 0;  // firmware major.minor as 0xMMmm
    std::size_t reportLength = 0;     // feature report frame length, report id included
    std::string manufacturer;
    std::string product;
    std::string serialNumber;
};

AmpIdentity IdentityOf(const AmpVariant& variant, std::string serialNumber);

}  // namespace zell::sim
