// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "device/HidPlatform.h"

// The amplifiers attached right now, as `list` shows them and `--all` visits them.
namespace zell::cli {

// `--device serial:XYZ` names the amplifier whose HID serial string is XYZ.
inline constexpr std::string_view SERIAL_DEVICE_PREFIX = "serial:";

// Every present interface of either amplifier model, in the platform's enumeration order. False
// with the last error when the enumeration failed (`out` then holds what it could list).
bool ListAmplifiers(HidPlatform& platform, std::vector<HidInterfaceInfo>& out);

// How zellctl names one amplifier to a person: its path, and its serial number when it has one
// ("sim:/run/a.sock (serial A1)"), with control characters escaped.
std::string AmplifierName(const HidInterfaceInfo& amplifier);

}  // namespace zell::cli
