// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

namespace zell::sim {

// The hidraw node ("/dev/hidraw3") the kernel made for the HID device whose physical location
// (HID_PHYS) is `phys`, looked up in the sysfs mounted at `sysRoot`; nothing while there is
// none. uhid devices sit under the virtual misc device, not under a USB device, so the lookup
// goes through the HID bus.
std::optional<std::string> FindHidrawNode(const std::string& sysRoot, const std::string& phys);

}  // namespace zell::sim
