// SPDX-License-Identifier: GPL-3.0-or-later
#include <fnmatch.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "zell/BuildConfig.h"

namespace zell {
namespace {

std::vector<std::string> RuleLines() {
    std::ifstream file(ZELL_UDEV_RULE_PATH);
    std::vector<std::string> rules;
    for (std::string line; std::getline(file, line);) {
        if (!line.empty() && line[0] != '#') {
            rules.push_back(line);
        }
    }
    return rules;
}

std::string KernelsPattern(const std::string& rule) {
    const std::string key = "KERNELS==\"";
    const auto start = rule.find(key);
    if (start == std::string::npos) {
        return {};
    }
    const auto end = rule.find('"', start + key.size());
    return rule.substr(start + key.size(), end - start - key.size());
}

// The kernel's name for a HID device: bus, vendor, product in upper-case hex, instance.
std::string HidDeviceName(unsigned bus, unsigned vendor, unsigned product) {
    char name[32];
    std::snprintf(name, sizeof name, "%04X:%04X:%04X.%04X", bus, vendor, product, 7U);
    return name;
}

// The seat's user through uaccess, and a login without a desktop session through the access
// group; the mode gives nothing to others.
TEST(UdevRule, GrantsTheSeatUserAndTheAccessGroupAmplifiersOnly) {
    const std::vector<std::string> rules = RuleLines();
    ASSERT_EQ(rules.size(), 1U);
    const std::string& rule = rules.front();
    EXPECT_NE(rule.find("SUBSYSTEM==\"hidraw\""), std::string::npos);
    EXPECT_NE(rule.find("TAG+=\"uaccess\""), std::string::npos);
    EXPECT_NE(rule.find("GROUP=\"" ZELL_ACCESS_GROUP "\""), std::string::npos);
    EXPECT_NE(rule.find("MODE=\"0660\""), std::string::npos) << "no access for others";

    const std::string pattern = KernelsPattern(rule);
    const unsigned vendor = AMP_USB_VENDOR_ID;
    const struct {
        std::string device;
        bool matches;
    } cases[] = {
        {HidDeviceName(0x0003, vendor, 0x10C2), true},   // USB, with USB input
        {HidDeviceName(0x0003, vendor, 0x10C1), true},   // USB, without
        {HidDeviceName(0x0006, vendor, 0x10C2), true},   // virtual HID device
        {HidDeviceName(0x0003, vendor, 0x10C3), false},  // another product of the vendor
        {HidDeviceName(0x0003, vendor ^ 0x0100, 0x10C2), false},
        {HidDeviceName(0x0003, 0x10C2, vendor), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fnmatch(pattern.c_str(), c.device.c_str(), 0) == 0, c.matches)
            << pattern << " against " << c.device;
    }
}

}  // namespace
}  // namespace zell
