// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/HidrawUdev.h"

#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>

#include "device/ErrorCodes.h"
#include "device/UdevPtr.h"

namespace zell {
namespace {

// Answers questions about hidraw nodes from udev and sysfs without opening the nodes themselves.
// The enumeration climbs from each hidraw device to its HID parent, parses the ids found there and
// sorts the results by node number. Two other lookups start from a device number: one reads the
// subsystem from a sysfs link, the other climbs to the USB device for its strings. The enumeration
// and the USB lookup each make their own udev context and release it on return, so no state
// outlives a call.
constexpr std::string_view HIDRAW_NODE_PREFIX = "/dev/hidraw";

// One hexadecimal field of at most 8 digits, fitting `limit`.
std::optional<std::uint32_t> ParseHexField(std::string_view field, std::uint32_t limit) {
    // Eight hex digits fill exactly 32 bits, so a field cannot overflow before the limit is
    // tested: "00001209" gives 0x1209, while "00012345" parses but exceeds a limit of 0xFFFF.
    if (field.empty() || field.size() > 8) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value, 16);
    // Parsing stops at the first character that is no hex digit, so the end must be checked too;
    // "12x4" would otherwise pass as 0x12.
    if (ec != std::errc() || end != field.data() + field.size() || value > limit) {
        return std::nullopt;
    }
    return value;
}

// Copies the text, because libudev owns it and frees it with the device. A missing attribute gives
// nothing, which stays distinct from an empty one.
std::optional<std::string> SysattrOf(udev_device* device, const char* name) {
    const char* value = udev_device_get_sysattr_value(device, name);
    if (value == nullptr) {
        return std::nullopt;
    }
    return std::string(value);
}

// A node can vanish between the scan and this lookup; it then gives nothing and is skipped, and
// the enumeration goes on.
std::optional<HidInterfaceInfo> InterfaceOf(udev* context, const char* syspath) {
    const UdevDevicePtr node(udev_device_new_from_syspath(context, syspath));
    if (!node) {
        return std::nullopt;
    }
    const char* devnode = udev_device_get_devnode(node.get());
    // The parent is borrowed from the node and lives as long as it.
    udev_device* hid = udev_device_get_parent_with_subsystem_devtype(node.get(), "hid", nullptr);
    const char* hidId = hid != nullptr ? udev_device_get_property_value(hid, "HID_ID") : nullptr;
    if (devnode == nullptr || hidId == nullptr) {
        return std::nullopt;
    }
    const std::optional<HidId> ids = ParseHidId(hidId);
    if (!ids) {
        return std::nullopt;
    }
    // The HID device's unique string: a USB device's serial number, also for virtual devices.
    const char* uniq = udev_device_get_property_value(hid, "HID_UNIQ");
    return HidInterfaceInfo{devnode, ids->vendorId, ids->productId, uniq != nullptr ? uniq : ""};
}

}  // namespace

std::optional<HidId> ParseHidId(std::string_view text) {
    const std::size_t first = text.find(':');
    // A missing first colon is passed on as a missing second one, so one check covers both. In
    // "0003:00001209:000010C2" the colons are at 4 and 13, and the vendor is the 13 - 4 - 1 = 8
    // characters from 5.
    const std::size_t second = first == std::string_view::npos ? first : text.find(':', first + 1);
    if (second == std::string_view::npos) {
        return std::nullopt;
    }
    const auto bus = ParseHexField(text.substr(0, first), 0xFFFF);
    const auto vendor = ParseHexField(text.substr(first + 1, second - first - 1), 0xFFFF);
    // Takes everything after the second colon, so a third colon makes the hex parse fail.
    const auto product = ParseHexField(text.substr(second + 1), 0xFFFF);
    if (!bus || !vendor || !product) {
        return std::nullopt;
    }
    return HidId{static_cast<std::uint16_t>(*bus), static_cast<std::uint16_t>(*vendor),
                 static_cast<std::uint16_t>(*product)};
}

std::optional<unsigned> HidrawNodeNumber(std::string_view devnode) {
    if (!devnode.starts_with(HIDRAW_NODE_PREFIX)) {
        return std::nullopt;
    }
    const std::string_view digits = devnode.substr(HIDRAW_NODE_PREFIX.size());
    unsigned number = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // Refuses "/dev/hidraw" (no digits), "/dev/hidraw1a" (text left over) and a number too large
    // for unsigned.
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return number;
}

bool EnumerateHidrawNodes(std::vector<HidInterfaceInfo>& out) {
    out.clear();
    const UdevPtr context(udev_new());
    const UdevEnumeratePtr enumeration(context ? udev_enumerate_new(context.get()) : nullptr);
    if (!enumeration) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return false;
    }
    // No filter on initialised devices: without a running udevd none counts as initialised.
    if (const int r = udev_enumerate_add_match_subsystem(enumeration.get(), "hidraw"); r < 0) {
        // libudev returns a negated errno value, so the sign is turned back before the
        // translation.
        SetLastError(ErrorFromErrno(-r));
        return false;
    }
    if (const int r = udev_enumerate_scan_devices(enumeration.get()); r < 0) {
        SetLastError(ErrorFromErrno(-r));
        return false;
    }
    udev_list_entry* entry = nullptr;
    udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(enumeration.get())) {
        if (auto found = InterfaceOf(context.get(), udev_list_entry_get_name(entry))) {
            out.push_back(std::move(*found));
        }
    }
    // By node number, so that "the first amplifier" is the one attached longest, on every run.
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
        // Comparing numbers puts hidraw2 before hidraw10, which text order would not. A path
        // without a node number counts as the largest unsigned value and goes last.
        return HidrawNodeNumber(a.path).value_or(~0U) < HidrawNodeNumber(b.path).value_or(~0U);
    });
    return true;
}

std::optional<std::string> CharDeviceSubsystem(dev_t devnum) {
    const std::string link = "/sys/dev/char/" + std::to_string(major(devnum)) + ":" +
                             std::to_string(minor(devnum)) + "/subsystem";
    std::array<char, 256> target{};
    const ssize_t length = readlink(link.c_str(), target.data(), target.size());
    // readlink cuts a long target without an error, so a completely filled buffer may hold only
    // part of it and counts as unknown.
    if (length <= 0 || static_cast<std::size_t>(length) >= target.size()) {
        return std::nullopt;
    }
    const std::string_view path(target.data(), static_cast<std::size_t>(length));
    // Keeps the last path component: a target ending in "/class/hidraw" gives "hidraw". Without a
    // slash, npos + 1 wraps to 0 and the whole text stays.
    return std::string(path.substr(path.rfind('/') + 1));
}

std::optional<UsbDeviceStrings> UsbDeviceOfHidraw(dev_t devnum) {
    const UdevPtr context(udev_new());
    const UdevDevicePtr node(context ? udev_device_new_from_devnum(context.get(), 'c', devnum)
                                     : nullptr);
    udev_device* usb =
        node ? udev_device_get_parent_with_subsystem_devtype(node.get(), "usb", "usb_device")
             : nullptr;
    if (usb == nullptr) {
        return std::nullopt;
    }
    UsbDeviceStrings strings;
    strings.manufacturer = SysattrOf(usb, "manufacturer");
    strings.product = SysattrOf(usb, "product");
    strings.serialNumber = SysattrOf(usb, "serial");
    if (const auto bcd = SysattrOf(usb, "bcdDevice")) {
        // The attribute is hex text, so "0210" becomes 0x0210. Unreadable text gives 0, the same
        // as a missing attribute.
        strings.versionNumber = static_cast<std::uint16_t>(ParseHexField(*bcd, 0xFFFF).value_or(0));
    }
    return strings;
}

}  // namespace zell
