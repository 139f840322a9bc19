// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

#include "ampmodel/AmpState.h"

namespace zell::sim {

// The HID report descriptor the simulated amplifier shows the kernel: one vendor-defined
// collection declaring a feature report for every report id the amplifier serves, each as long
// as the variant's frame minus the report id byte, so that a host sizes the feature frame
// exactly as it does for the amplifier (variant.reportLength bytes).
std::vector<std::uint8_t> BuildReportDescriptor(const AmpVariant& variant);

}  // namespace zell::sim
