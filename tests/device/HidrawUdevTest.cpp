// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/HidrawUdev.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace zell {
namespace {

// Checks two text readers: one splits a HID ID string into bus, vendor and product, the other
// takes the number out of a hidraw node path. Both answer malformed text with nullopt, so a case
// needs only the text and the expected optional.
struct HidIdCase {
    std::string name;
    std::string text;
    std::optional<HidId> ids;
};

std::ostream& operator<<(std::ostream& os, const HidIdCase& c) {
    return os << '"' << c.text << '"';
}

class ReadingHidId : public ::testing::TestWithParam<HidIdCase> {};

TEST_P(ReadingHidId, GivesBusVendorAndProduct) {
    EXPECT_EQ(ParseHidId(GetParam().text), GetParam().ids);
}

// VendorBeyond16Bits is refused for its value, 0x11209, which exceeds 0xFFFF. NineDigits is
// refused for its length alone, as its value 0x1209 would fit.
const HidIdCase HID_ID_CASES[] = {
    {"Usb", "0003:00001209:000010C2", HidId{0x0003, 0x1209, 0x10C2}},
    {"VirtualLowerCase", "0006:0000abcd:000010c1", HidId{0x0006, 0xABCD, 0x10C1}},
    {"ShortFields", "3:1209:10C2", HidId{0x0003, 0x1209, 0x10C2}},
    {"VendorBeyond16Bits", "0003:00011209:000010C2", std::nullopt},
    {"NineDigits", "0003:000001209:000010C2", std::nullopt},
    {"ProductMissing", "0003:00001209", std::nullopt},
    {"EmptyField", "0003::000010C2", std::nullopt},
    {"TrailingText", "0003:00001209:000010C2:1", std::nullopt},
    {"NotHex", "0003:0000120G:000010C2", std::nullopt},
    {"Empty", "", std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Texts, ReadingHidId, ::testing::ValuesIn(HID_ID_CASES),
                         [](const auto& row) { return row.param.name; });

TEST(HidrawNodeNumber, NumbersOnlyHidrawNodes) {
    EXPECT_EQ(HidrawNodeNumber("/dev/hidraw0"), 0U);
    EXPECT_EQ(HidrawNodeNumber("/dev/hidraw12"), 12U);
    EXPECT_EQ(HidrawNodeNumber("/dev/hidraw"), std::nullopt);
    // Digits followed by other text must not be read as node 1.
    EXPECT_EQ(HidrawNodeNumber("/dev/hidraw1a"), std::nullopt);
    EXPECT_EQ(HidrawNodeNumber("/dev/null"), std::nullopt);
}

}  // namespace
}  // namespace zell
