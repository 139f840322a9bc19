// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "device/HidPlatform.h"

namespace zell {

// The report capabilities of an open device; the tool uses only the feature report length.
struct HidCaps {
    std::uint16_t featureReportByteLength = 0;
};

// A generic open HID device interface: its handle, identity and report capabilities.
class CDozHid {
public:
    CDozHid() = default;
    virtual ~CDozHid() = default;
    CDozHid(const CDozHid&) = delete;
    CDozHid& operator=(const CDozHid&) = delete;

    // Opens `path` and reads the identity, strings and capabilities. An empty path fails with
    // ERROR_BAD_PATHNAME; a path that cannot be opened fails with the open's code.
    bool Open(HidPlatform& platform, const std::string& path);

    const HidAttributes& Attributes() const { return attributes; }
    const HidCaps& Caps() const { return caps; }

protected:
    std::unique_ptr<HidConnection> handle;  // null while closed
    HidAttributes attributes;
    HidCaps caps;
    std::string manufacturerString;
    std::string productString;
    std::string serialNumberString;
};

}  // namespace zell
