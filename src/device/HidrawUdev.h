// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "device/HidPlatform.h"

// What udev and sysfs tell about hidraw nodes: which exist, whose they are, and the strings of
// the USB device behind one, when there is a USB device behind it.
namespace zell {

struct HidId {
    std::uint16_t bus = 0;
    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;

    bool operator==(const HidId&) const = default;
};

// The ids in a HID device's HID_ID property ("0003:00001209:000010C2": bus, vendor, product in
// hex); nothing when the text has another form or an id does not fit 16 bits.
std::optional<HidId> ParseHidId(std::string_view text);

// The number of a hidraw device node ("/dev/hidraw12" gives 12); nothing for another name.
std::optional<unsigned> HidrawNodeNumber(std::string_view devnode);

// Every hidraw node present, ordered by node number, with the ids of the HID device it belongs
// to. Nodes whose HID device has no readable ids are left out: they cannot be an amplifier.
// False with the last error when udev cannot list devices at all.
bool EnumerateHidrawNodes(std::vector<HidInterfaceInfo>& out);

// What the USB device behind a hidraw node tells in sysfs. Virtual HID devices have none.
struct UsbDeviceStrings {
    std::optional<std::string> manufacturer;
    std::optional<std::string> product;
    std::optional<std::string> serialNumber;
    std::uint16_t versionNumber = 0;  // bcdDevice
};

// The kernel subsystem a character device belongs to ("hidraw", "mem", ...), from sysfs; nothing
// when sysfs does not know the device (it is gone, or sysfs is not there).
std::optional<std::string> CharDeviceSubsystem(dev_t devnum);

// The USB device behind the hidraw character device `devnum`; nothing when it has none or
// udev cannot tell.
std::optional<UsbDeviceStrings> UsbDeviceOfHidraw(dev_t devnum);

}  // namespace zell
