// SPDX-License-Identifier: GPL-3.0-or-later
#include "protocol/ConnectionReads.h"

#include "device/CAudioControllerHid.h"
#include "protocol/Reports.h"

namespace zell {

std::optional<FirmwareVersionNumber> ReadFirmwareVersion(CAudioControllerHid* session) {
    std::uint8_t bytes[2]{};
    if (!GenericGetReport(session, report::FirmwareVersion, bytes, 2)) {
        return std::nullopt;
    }
    // Byte 0 is the major number, byte 1 the minor.
    return FirmwareVersionNumber{bytes[0], bytes[1]};
}

std::string FormatFirmwareVersion(const FirmwareVersionNumber& version) {
    const std::string minor = std::to_string(version.minorVersion);
    // Pads to two digits without cutting longer numbers: minor 5 gives "05", 12 stays "12", 123
    // stays "123".
    return std::to_string(version.majorVersion) + '.' + (minor.size() < 2 ? "0" : "") + minor;
}

bool ReadNetworkOptionInstalled(CAudioControllerHid* session) {
    std::uint8_t bytes[2]{};
    // False also covers a failed read, so a caller cannot tell that from an absent option by the
    // result alone.
    return GenericGetReport(session, report::InstalledOptions, bytes, 2) && (bytes[0] & 1) != 0;
}

}  // namespace zell
