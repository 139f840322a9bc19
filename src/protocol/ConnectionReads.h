// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The two reads made when an amplifier is connected. They are not logged and take no action
// lock of their own: the caller holds it around them, so that no other program's selector
// write and the report it selects for have them in between.
namespace zell {

class CAudioControllerHid;

struct FirmwareVersionNumber {
    std::uint8_t majorVersion = 0;
    std::uint8_t minorVersion = 0;
};

// Report 1; nothing when the read fails (the last error says why).
std::optional<FirmwareVersionNumber> ReadFirmwareVersion(CAudioControllerHid* session);

// "1.05": major, a point, the minor number with at least two digits.
std::string FormatFirmwareVersion(const FirmwareVersionNumber& version);

// Report 21: the network option counts as installed when the read succeeds and bit 0 of its
// first byte is set.
bool ReadNetworkOptionInstalled(CAudioControllerHid* session);

}  // namespace zell
