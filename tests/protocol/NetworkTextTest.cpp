// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "protocol/ConnectionReads.h"
#include "protocol/NetworkSettings.h"

namespace zell {
namespace {

// Checks how addresses, MAC addresses, firmware versions and subnet masks are turned into text or
// numbers, calling the functions with fixed values and no amplifier.
TEST(NetworkText, AddressesAndMacsInTheirDisplayForms) {
    EXPECT_EQ(FormatIpv4Address({192, 168, 1, 20}), "192.168.1.20");
    EXPECT_EQ(FormatIpv4Address({0, 0, 0, 0}), "0.0.0.0");
    EXPECT_EQ(FormatMacAddress({0, 29, 193, 10, 255, 1}), "00:1D:C1:0A:FF:01");
}

// The second number is padded to two digits, so {1, 5} does not read like 1.50, and a three-digit
// one is shown whole.
TEST(NetworkText, FirmwareVersionShowsTwoMinorDigits) {
    EXPECT_EQ(FormatFirmwareVersion({1, 5}), "1.05");
    EXPECT_EQ(FormatFirmwareVersion({2, 10}), "2.10");
    EXPECT_EQ(FormatFirmwareVersion({0, 255}), "0.255");
}

struct MaskCase {
    std::uint32_t mask;
    bool valid;
    unsigned prefix;  // leading one bits
};

void PrintTo(const MaskCase& c, std::ostream* os) {
    *os << std::hex << c.mask;
}

class SubnetMask : public ::testing::TestWithParam<MaskCase> {};

// The prefix stops at the first zero bit even in an invalid mask: FF00FF00 gives 8. Turning 8 back
// gives FF000000, so only valid masks are expected to survive the round trip.
TEST_P(SubnetMask, ValidityAndPrefixLength) {
    const MaskCase& c = GetParam();
    EXPECT_EQ(IsValidSubnetMask(c.mask), c.valid);
    EXPECT_EQ(MaskToPrefixLength(c.mask), c.prefix);
    if (c.valid) {
        EXPECT_EQ(PrefixLengthToMask(c.prefix), c.mask);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Masks, SubnetMask,
    ::testing::Values(MaskCase{0x00000000U, true, 0}, MaskCase{0xFFFFFFFFU, true, 32},
                      MaskCase{0xFFFFFE00U, true, 23}, MaskCase{0xFFFFFF00U, true, 24},
                      MaskCase{0x80000000U, true, 1}, MaskCase{0xFF00FF00U, false, 8},
                      MaskCase{0x00FFFFFFU, false, 0}, MaskCase{0xFFFFFF01U, false, 24}));

// The length fits a byte and can exceed 32; it is then treated as 32.
TEST(SubnetMask, PrefixAbove32GivesTheFullMask) {
    EXPECT_EQ(PrefixLengthToMask(33), 0xFFFFFFFFU);
    EXPECT_EQ(PrefixLengthToMask(255), 0xFFFFFFFFU);
}

TEST(NetworkText, AddressNumbersKeepTheFirstOctetMostSignificant) {
    EXPECT_EQ(AddressToNumber({255, 255, 254, 0}), 0xFFFFFE00U);
    EXPECT_EQ(NumberToAddress(0xC0A80114U), (Ipv4Address{192, 168, 1, 20}));
}

}  // namespace
}  // namespace zell
